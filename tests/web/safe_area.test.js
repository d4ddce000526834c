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

test('the loading screen keeps its bar and spinner inside the safe area, clear of the text', async (t) => {
  const game = await launch(t, { profile: 'iphone', site: 'site' });
  await game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCHED });
  await game.page.route('**/*.wasm', () => {});  // the program never comes: loading stays up
  await game.open({ query: 'ads=off', waitForFrame: false });
  await game.page.waitForSelector('#loading', { state: 'visible' });
  await game.page.waitForFunction(() => document.querySelector('.splash-title').complete);
  const boxes = await game.page.evaluate(() => {
    const box = (selector) => {
      const r = document.querySelector(selector).getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    // The spinner turns: its unturned box is its layout box.
    const spinner = document.querySelector('.spinner');
    const top = spinner.offsetParent.getBoundingClientRect().top + spinner.offsetTop -
      spinner.offsetHeight / 2;
    const r = box('.spinner');
    const middle = (r.left + r.right) / 2;
    const half = spinner.offsetWidth / 2;
    return {
      window: [innerWidth, innerHeight],
      bar: box('.bar'),
      text: box('#loading-text'),
      spinner: { left: middle - half, right: middle + half, top, bottom: top + spinner.offsetHeight },
    };
  });
  await game.screenshot('loading-notched');
  const [width, height] = boxes.window;
  for (const name of ['bar', 'text', 'spinner']) {
    const b = boxes[name];
    assert.ok(b.left >= NOTCHED.left && b.right <= width - NOTCHED.right &&
              b.top >= NOTCHED.top && b.bottom <= height - NOTCHED.bottom,
              `the ${name} is inside the safe area: ${JSON.stringify(b)}`);
  }
  const glyphs = await game.page.evaluate(() => {
    // The text's own glyphs, not its line box.
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('loading-text'));
    const r = range.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom };
  });
  assert.ok(boxes.spinner.bottom < glyphs.top, `the spinner (to ${boxes.spinner.bottom}) clears the text (from ${glyphs.top})`);
  assert.ok(glyphs.bottom < boxes.bar.top, `the text (to ${glyphs.bottom}) clears the bar (from ${boxes.bar.top})`);
});
