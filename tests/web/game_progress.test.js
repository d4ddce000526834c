// Progress won by touch on a phone: from a fresh profile, level 1 is played and won with the
// joystick (and a jump or two from another finger); level 2 then opens in the level
// selection, also after the page is loaded again. And on a fresh profile it stays locked.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const {
  press, tapButton, canvasImage, imageChange, dialogShown, waitForDialog, closeDialog,
  waitForMainMenu, enterLevel1,
} = require('./lib/game_screens');
const { rideForCarrots } = require('./lib/carrot_rider');

const UNLOCKED = 'horse-riding:UnlockedLevels';

// Past the loading screen, then by touch to the level selection. `frames`: see press().
async function openLevelSelection(game, frames = 0) {
  await waitForMainMenu(game);
  await press(game, 'mainMenu.play', 1500, frames, 'HorseSelection');
  await press(game, 'horses.select', 1500, frames, 'ModeSelection');
  await press(game, 'modes.challenge', 1500, frames, 'LevelSelection');
}

// Menus at the game's own pace on a page that steps frames by a fixed time.
const MENU_FRAMES = 60;

const stored = (game) => game.page.evaluate((key) => localStorage.getItem(key), UNLOCKED);

// On both phones the buttons answer to every finger, so the jump taps count while the thumb
// holds the joystick.
for (const profile of ['android', 'iphone']) {
test(`${profile}: level 1 won by touch opens level 2, also after a reload`, async (t) => {
  const game = await launch(t, { profile, site: 'site' });
  // Every frame a sixtieth of a second: the test's software renderer draws slowly, and the
  // horse turns by so much a frame.
  await game.open({ query: 'ads=off&step=fixed' });
  await game.page.waitForTimeout(1500);
  await game.frames(120);  // the loading screen
  await enterLevel1(game, { frames: MENU_FRAMES });
  await closeDialog(game, 'objective.ok', 'objective closes');
  await game.screenshot('6-riding');
  // A player who runs out of time tries again.
  let end = 'failed';
  for (let attempt = 1; attempt <= 3 && end === 'failed'; ++attempt) {
    if (attempt > 1) {
      await game.screenshot(`failed-${attempt - 1}`);
      await tapButton(game, 'failed.retry');
      await waitForDialog(game, true, 20000, 'objective of the retry');
      await closeDialog(game, 'objective.ok', 'objective closes');
    }
    end = await rideForCarrots(game, { seconds: 300 });
  }
  await game.screenshot('7-level-complete');
  assert.equal(end, 'won');
  assert.equal(await stored(game), '2', 'the win is stored');

  await game.reload();
  await openLevelSelection(game, MENU_FRAMES);
  await game.screenshot('8-levels-after-reload');
  await tapButton(game, 'levels.level2');
  await waitForDialog(game, true, 20000, 'objective of level 2');
  await game.screenshot('9-level-2');

  await game.reload();
  assert.equal(await stored(game), '2', 'still stored after another reload');
  await openLevelSelection(game, MENU_FRAMES);
  await game.screenshot('10-levels-after-second-reload');
  await tapButton(game, 'levels.level2');
  await waitForDialog(game, true, 20000, 'objective of level 2 after the second reload');

  const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
  assert.deepEqual(errors, [], 'no errors on the page');
});
}

test('android: on a fresh profile level 2 stays locked', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'ads=off' });
  await openLevelSelection(game);
  const levels = await canvasImage(game);
  await tapButton(game, 'levels.level2');
  await game.page.waitForTimeout(4000);
  await game.screenshot('levels');
  assert.equal(await dialogShown(game), false, 'no level started');
  assert.ok(imageChange(levels, await canvasImage(game)) < 3, 'still the level selection');
  assert.equal(await stored(game), '1');
});
