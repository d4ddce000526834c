// Stored progress (level 1 won: two levels open) shows in the level selection, by touch,
// and the browser keeps it across a reload.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const {
  press, tapButton, canvasImage, imageChange, dialogShown, waitForDialog,
} = require('./lib/game_screens');

const UNLOCKED = 'horse-riding:UnlockedLevels';

async function openLevelSelection(game) {
  await game.page.waitForTimeout(1500);
  await press(game, 'mainMenu.play');
  await press(game, 'horses.select');
  await press(game, 'modes.challenge');
}

test('android: level 2 opens after level 1 was won, also after a reload', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.seedStorage({ [UNLOCKED]: '2' });
  await game.open({ query: 'ads=off' });
  await openLevelSelection(game);
  await game.screenshot('levels');
  await game.reload();
  assert.equal(await game.page.evaluate((key) => localStorage.getItem(key), UNLOCKED), '2');
  await openLevelSelection(game);
  await game.screenshot('levels-after-reload');
  await tapButton(game, 'levels.level2');
  await waitForDialog(game, true, 20000, 'objective of level 2');
  await game.screenshot('level-2');
});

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
  assert.equal(await game.page.evaluate((key) => localStorage.getItem(key), UNLOCKED), '1');
});
