// Landscape only: in portrait a friendly notice covers the game and no frames run; turned
// back, the game resumes as it was.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

const noticeShown = (page) =>
  page.evaluate(() => getComputedStyle(document.getElementById('turn-notice')).display !== 'none');

test('portrait shows the turn-your-phone notice and pauses; landscape hides it and resumes', async (t) => {
  const game = await launch(t);
  await game.open();
  assert.equal(await noticeShown(game.page), false);
  await game.touch.start(1, 300, 200);  // a finger is down when the phone turns
  await game.frames(2);

  await game.page.setViewportSize({ width: 412, height: 915 });
  await game.waitForLog(/^game paused while the page asks to turn the phone$/);
  assert.equal(await noticeShown(game.page), true);
  const frozen = await game.page.evaluate(() => window.hrFrames);
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await game.page.evaluate(() => window.hrFrames), frozen, 'no frames run in portrait');
  await game.screenshot('portrait');

  await game.page.setViewportSize({ width: 915, height: 412 });
  await game.waitForLog(/^game resumed$/);
  await game.waitForLog(/^touch cancel 0 at/);  // the finger down when it turned is let go
  assert.equal(await noticeShown(game.page), false);
  await game.frames(2);
  const sizes = game.logs.filter((line) => /^framebuffer /.test(line));
  assert.equal(sizes[sizes.length - 1], 'framebuffer 1830x824', 'landscape at two pixels per CSS pixel again');
  assert.equal(game.logs.filter((line) => /^launches /.test(line)).length, 1, 'not restarted');
  await game.touch.end(1);
  await game.touch.start(2, 100, 100);
  await game.touch.end(2);
  await game.waitForLog(/^touch down 0 at/);
  await game.screenshot('landscape-again');
});

test('the page never covers the game on a desktop, whatever the window shape', async (t) => {
  const game = await launch(t, { profile: 'desktop' });
  await game.open();
  await game.page.setViewportSize({ width: 500, height: 900 });
  await game.frames(3);
  assert.equal(await noticeShown(game.page), false);
  assert.ok(!game.logs.some((line) => /game paused/.test(line)));
});

test('the first touch asks for full screen and a landscape lock', async (t) => {
  const game = await launch(t, {
    initScript: () => {
      window.hrLocks = [];
      screen.orientation.lock = (orientation) => {
        window.hrLocks.push([orientation, Boolean(document.fullscreenElement)]);
        return Promise.resolve();
      };
    },
  });
  await game.open();
  assert.equal(await game.page.evaluate(() => document.fullscreenElement), null);
  await game.tap(500, 500);
  await game.page.waitForFunction(() => window.hrLocks.length > 0);
  const page = await game.page.evaluate(() => ({
    fullscreen: document.fullscreenElement === document.documentElement,
    locks: window.hrLocks,
  }));
  assert.deepEqual(page, { fullscreen: true, locks: [['landscape', true]] });
  await game.tap(600, 500);
  await game.frames(2);
  assert.equal((await game.page.evaluate(() => window.hrLocks)).length, 1, 'asked once');
  await game.screenshot('full-screen');
});
