// The game's own site on a phone: the turn notice in portrait, and offline play after one
// visit, as far as riding level 1.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { tapButton, canvasImage, imageChange, enterLevel1 } = require('./lib/game_screens');

const noticeShown = (page) =>
  page.evaluate(() => getComputedStyle(document.getElementById('turn-notice')).display !== 'none');

test('android: portrait covers the game with the notice, landscape shows it again', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1000);
  assert.equal(await noticeShown(game.page), false);
  await game.page.setViewportSize({ width: 412, height: 915 });
  await game.waitForLog(/^game paused while the page asks to turn the phone$/);
  assert.equal(await noticeShown(game.page), true);
  const frozen = await game.page.evaluate(() => window.hrFrames);
  await game.page.waitForTimeout(500);
  assert.equal(await game.page.evaluate(() => window.hrFrames), frozen, 'no frames in portrait');
  await game.screenshot('portrait');
  await game.page.setViewportSize({ width: 915, height: 412 });
  await game.waitForLog(/^game resumed$/);
  assert.equal(await noticeShown(game.page), false);
  await game.frames(3);
  await game.screenshot('landscape');
  // Still the main menu: Play leads on to the horses.
  const menu = await canvasImage(game);
  await tapButton(game, 'mainMenu.play');
  await game.page.waitForTimeout(1500);
  assert.ok(imageChange(menu, await canvasImage(game)) > 10, 'the menu answers after turning back');
});

test('android: after one visit the game loads and plays offline', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'ads=off' });
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  // The worker caches the whole site while it installs; the page is controlled after that.
  await game.page.waitForFunction(() => Boolean(navigator.serviceWorker.controller), null,
                                  { timeout: 30000 });
  await game.context.setOffline(true);
  await game.open({ query: 'ads=off' });
  const offline = await game.page.evaluate(() => fetch('/never-cached').then(() => 'fetched', () => 'failed'));
  assert.equal(offline, 'failed', 'the browser really is offline');
  await game.page.waitForTimeout(1500);
  await game.screenshot('offline-menu');
  await enterLevel1(game);
  const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
  assert.deepEqual(errors, [], 'no errors on the page');
});
