// A first visit on a slow phone line downloads the game once: the service worker's offline
// copy comes from what the page has already fetched. The second start works offline.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { launch, REPO } = require('./lib/harness');
const { slowServer } = require('./lib/slow_server');

const LINE = 0.4e6 / 8;  // bytes per second

test('android: a first visit on a slow line sends each file once; the next starts offline', async (t) => {
  const root = path.resolve(REPO, process.env.HR_WEB_ROOT || 'build/web');
  const server = await slowServer(root, LINE);
  t.after(() => server.close());
  const game = await launch(t, { profile: 'android', site: 'site' });
  // As a player comes: no query, so the page is the worker's './' too.
  const address = `${server.url}/site/`;
  await game.page.goto(address, { waitUntil: 'domcontentloaded' });
  await game.waitForFirstFrame(400000);
  const shown = Date.now();
  await game.page.waitForFunction(() => Boolean(navigator.serviceWorker.controller), null,
                                  { timeout: 120000 });
  const twice = [...server.sent].filter(([, times]) => times > 1);
  assert.deepEqual(twice, [], 'no file is sent twice');
  for (const file of ['horse-riding.wasm', 'horse-riding.data', 'horse-riding.js']) {
    assert.equal(server.sent.get(`/site/${file}`), 1, `${file} is sent once`);
  }
  console.log(`worker ready ${((Date.now() - shown) / 1000).toFixed(1)} s after the first frame`);

  await game.context.setOffline(true);
  await game.page.goto(address, { waitUntil: 'domcontentloaded' });
  await game.waitForFirstFrame(60000);
  await game.screenshot('offline-start');
  const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
  assert.deepEqual(errors, [], 'no errors on the page');
});
