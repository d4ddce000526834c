// A tap so short that its start and end reach the page between two frames (a quick finger,
// or a slow phone that drew late) still presses and releases the button under it.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { buttonAt, canvasImage, imageChange } = require('./lib/game_screens');

// Notes the frame count the page had drawn when each touch event arrived.
function frameOfTouches() {
  window.hrTouchFrames = [];
  for (const type of ['touchstart', 'touchend']) {
    window.addEventListener(type, () => window.hrTouchFrames.push([type, window.hrFrames]), true);
  }
}

for (const profile of ['android', 'iphone']) {
test(`${profile}: a tap down and up within one frame presses Play`, async (t) => {
  const game = await launch(t, { profile, site: 'site', initScript: frameOfTouches });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1500);
  const menu = await canvasImage(game);
  const at = await buttonAt(game, 'mainMenu.play');
  // The page is kept busy while the finger lands and lifts, as a slow phone is: both events
  // wait and are handled one after the other, before the next frame.
  await game.page.evaluate(() => setTimeout(() => {
    const until = performance.now() + 600;
    while (performance.now() < until) { /* a long frame */ }
  }, 100));
  await game.page.waitForTimeout(200);
  await Promise.all([game.touch.start(1, at.x, at.y), game.touch.end(1)]);
  const seen = await game.page.evaluate(() => window.hrTouchFrames);
  assert.deepEqual(seen.map(([type]) => type), ['touchstart', 'touchend']);
  assert.equal(seen[0][1], seen[1][1], 'both touch events reached the page within one frame');
  await game.page.waitForTimeout(1500);
  await game.screenshot('after-tap');
  assert.ok(imageChange(menu, await canvasImage(game)) > 10, 'Play leads on to the horses');
});
}
