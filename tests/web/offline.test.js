// An installable web app that plays offline after one visit.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

test('after one visit the page loads offline', async (t) => {
  const game = await launch(t);
  await game.open();
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.context.setOffline(true);
  assert.equal(await game.page.evaluate(() => fetch('index.html?probe').then(() => 'cached', () => 'failed')),
               'cached');
  await game.reload();
  await game.waitForLog(/^launches 2$/);
  await game.waitForLog(/^asset probe\.txt: packaged with the page probe$/);
  await game.screenshot('offline');
  const offline = await game.page.evaluate(() => fetch('/never-cached').then(() => 'fetched', () => 'failed'));
  assert.equal(offline, 'failed', 'the browser really is offline');
});

test('the manifest makes it installable, in landscape, with its icons', async (t) => {
  const game = await launch(t);
  await game.open();
  const manifest = await game.page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const response = await fetch(link.href);
    const body = await response.json();
    const icons = await Promise.all(body.icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      return { sizes: icon.sizes, actual: `${image.naturalWidth}x${image.naturalHeight}` };
    }));
    return { ...body, icons };
  });
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(manifest.start_url, './');
  for (const icon of manifest.icons) assert.equal(icon.actual, icon.sizes);
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
  assert.ok(manifest.icons.some((icon) => icon.sizes === '192x192'));
});
