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

// A phone on a so-so mobile connection: 4 Mbit/s down, 1 up, 100 ms each way.
const PHONE_NETWORK = {
  offline: false, latency: 100, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8,
};

test('android: the loading screen shows within a second on a phone connection', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.cdp.send('Network.enable');
  await game.cdp.send('Network.emulateNetworkConditions', PHONE_NETWORK);
  await game.open({ query: 'ads=off', waitForFrame: false });
  await game.page.waitForFunction(() => document.querySelector('.splash-title').complete &&
    performance.getEntriesByType('resource').filter((e) => e.name.includes('/splash/')).length === 3);
  const shown = await game.page.evaluate(() => ({
    loading: getComputedStyle(document.getElementById('loading')).display !== 'none',
    title: document.querySelector('.splash-title').naturalWidth,
    // When each picture of the loading screen had arrived, from the start of the navigation.
    arrived: ['bg_loading', 'title', 'loading_spinner'].map((name) => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith(`splash/${name}.png`));
      return entry ? entry.responseEnd : Infinity;
    }),
  }));
  await game.screenshot('page-loading-screen');
  assert.ok(shown.loading, 'the loading screen is up');
  assert.ok(shown.title > 0, 'the title picture is drawn');
  for (const at of shown.arrived) assert.ok(at < 1000, `the loading screen's pictures by ${at.toFixed(0)} ms`);
  // The game then takes over with its own loading screen, drawn from the same pictures.
  await game.waitForFirstFrame(120000);
  await game.screenshot('game-loading-screen');
});
