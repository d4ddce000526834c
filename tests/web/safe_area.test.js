// Safe areas (notches, rounded corners): the page keeps the game out of them, and what still
// reaches over the canvas is reported to the engine in framebuffer pixels.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

// A notch on the left in landscape, the home indicator below (CSS pixels).
const NOTCHED = { left: 47, right: 47, top: 0, bottom: 21 };

test('the page keeps the game clear of a notch and the home indicator', async (t) => {
  const game = await launch(t, { profile: 'iphone' });
  await game.open();
  await game.waitForLog(/^safe area left 0 right 0 top 0 bottom 0$/);
  await game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCHED });
  // Two framebuffer pixels per CSS pixel on this phone.
  await game.waitForLog(/^framebuffer 1500x738$/);
  const box = await game.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  assert.deepEqual(box, [47, 0, 844 - 94, 390 - 21], 'the canvas is the safe area');
  await game.frames(3);
  const lines = game.logs.filter((line) => /^safe area /.test(line));
  assert.equal(lines[lines.length - 1], 'safe area left 0 right 0 top 0 bottom 0',
               'nothing of the canvas is under the notch');
  await game.screenshot('notch');
});

test('insets that reach over the canvas reach the engine in framebuffer pixels', async (t) => {
  const game = await launch(t, { profile: 'iphone' });
  await game.open();
  // A page whose canvas fills the whole window, notch and all.
  await game.page.addStyleTag({ content: '#canvas { left: 0; top: 0; width: 100%; height: 100%; }' });
  await game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCHED });
  const line = await game.waitForLog(/^safe area left [1-9]/);
  assert.equal(await game.page.evaluate(() => devicePixelRatio), 3);
  assert.equal(line, 'safe area left 94 right 94 top 0 bottom 42');
});
