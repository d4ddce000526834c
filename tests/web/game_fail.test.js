// A level that runs out of time fails and is tried again, on an iPhone, by touch. Dialogs
// are told by their cream panels.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const {
  tapButton, canvasImage, imageChange, dialogShown, waitForDialog, closeDialog, enterLevel1,
} = require('./lib/game_screens');

test('iphone: level 1 runs out of time, fails and is retried', async (t) => {
  const game = await launch(t, { profile: 'iphone', site: 'site' });
  await game.open({ query: 'ads=off' });
  assert.ok(await game.page.evaluate(() => devicePixelRatio) > 2, 'a high pixel ratio');
  await game.page.waitForTimeout(1500);
  await enterLevel1(game);
  // Nobody rides: the 25 s run out (game time: slow frames take at most 0.1 s each).
  await closeDialog(game, 'objective.ok', 'objective closes');
  await waitForDialog(game, true, 60000, 'level failed');
  await game.page.waitForTimeout(500);
  await game.screenshot('failed');
  const failed = await canvasImage(game);
  await tapButton(game, 'failed.retry');
  // The level starts again with its objective: another dialog, soon after.
  const until = Date.now() + 20000;
  while (!(imageChange(failed, await canvasImage(game)) > 8 && (await dialogShown(game)))) {
    assert.ok(Date.now() < until, 'retry shows the objective of level 1 again');
    await game.page.waitForTimeout(250);
  }
  await game.screenshot('retried');
  const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
  assert.deepEqual(errors, [], 'no errors on the page');
});
