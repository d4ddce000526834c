// The page itself: it loads, shows its first frame on each phone profile, tells the platform
// from the user agent and reads its packaged assets.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

for (const [profile, platform] of [
  ['android', 'android'], ['iphone', 'iphone'], ['ipad', 'iphone'], ['desktop', 'other'],
]) {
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
    // Up to two pixels per CSS pixel: more costs a phone's GPU dearly and hardly shows.
    const scale = Math.min(page.ratio, 2);
    assert.deepEqual(
      [canvas.width, canvas.height],
      [Math.round(page.inner[0] * scale), Math.round(page.inner[1] * scale)],
      'the canvas has one pixel per device pixel, up to two per CSS pixel');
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

test('the WebGL 2 context: opaque, antialiased, readable only for tests', async (t) => {
  const game = await launch(t);
  const attributes = () => game.page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const { alpha, antialias, preserveDrawingBuffer } = gl.getContextAttributes();
    return { version: gl.getParameter(gl.VERSION).slice(0, 9), alpha, antialias, preserveDrawingBuffer };
  });
  await game.open({ readable: false });
  assert.deepEqual(await attributes(),
                   { version: 'WebGL 2.0', alpha: false, antialias: true, preserveDrawingBuffer: false });
  await game.open();
  assert.equal((await attributes()).preserveDrawingBuffer, true);
  // A readable canvas shows what the frame drew: no finger down, the probe's dark blue.
  const pixel = await game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = copy.height = 1;
    copy.getContext('2d').drawImage(canvas, 10, 10, 1, 1, 0, 0, 1, 1);
    return [...copy.getContext('2d').getImageData(0, 0, 1, 1).data];
  });
  assert.deepEqual(pixel.map((c) => Math.round(c / 8)), [3, 5, 11, 32]);  // 0.10, 0.16, 0.35
});
