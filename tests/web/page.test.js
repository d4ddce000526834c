// The page itself: it loads, shows its first frame on each phone profile, tells the platform
// from the user agent and reads its packaged assets.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

for (const [profile, platform] of [['android', 'android'], ['iphone', 'iphone'], ['desktop', 'other']]) {
  test(`${profile}: the page shows its first frame and knows the platform`, async (t) => {
    const game = await launch(t, { profile });
    await game.open();
    await game.waitForLog(new RegExp(`^platform ${platform}$`));
    await game.waitForLog(/^asset probe\.txt: packaged with the page probe$/);
    const page = await game.page.evaluate(() => ({
      loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
      ratio: devicePixelRatio,
      inner: [innerWidth, innerHeight],
    }));
    assert.equal(page.loadingShown, false, 'the loading indicator goes once a frame is drawn');
    const canvas = await game.canvas();
    assert.deepEqual([canvas.cssWidth, canvas.cssHeight], page.inner, 'the canvas fills the window');
    assert.deepEqual(
      [canvas.width, canvas.height],
      [Math.round(page.inner[0] * page.ratio), Math.round(page.inner[1] * page.ratio)],
      'the canvas has one pixel per device pixel');
    await game.waitForLog(new RegExp(`^framebuffer ${canvas.width}x${canvas.height}$`));
    await game.screenshot('first-frame');
  });
}

test('the loading indicator shows at once, before the program arrives', async (t) => {
  const game = await launch(t);
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await game.page.route('**/*.wasm', async (route) => {
    await held;
    await route.continue();
  });
  await game.open({ waitForFrame: false });
  await game.page.waitForSelector('#loading', { state: 'visible' });
  await game.screenshot('loading');
  assert.equal(await game.page.evaluate(() => window.hrReady), undefined);
  release();
  await game.waitForFirstFrame();
  await game.page.waitForSelector('#loading', { state: 'hidden' });
  await game.screenshot('first-frame');
});
