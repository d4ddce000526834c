// The game's sound in the browser: silent until the first touch, then the music plays; the
// sound toggle of the main menu stops it.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { tapButton } = require('./lib/game_screens');
const {
  phoneAutoplayPolicy, watchAudioContexts, watchPlayingSounds, hideablePage, setPageHidden,
  audioContextStates, longestPlaying,
} = require('./lib/phone_audio');

test('android: music after the first touch, none after the sound toggle', async (t) => {
  const game = await launch(t, {
    profile: 'android', site: 'site', initScript: [phoneAutoplayPolicy, watchPlayingSounds],
  });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1000);
  assert.ok((await audioContextStates(game.page)).every((state) => state !== 'running'), 'silent before a touch');
  await game.tap(100, 100);  // on the menu's background
  await game.page.waitForFunction(() => window.hrAudioContexts.some((c) => c.state === 'running'));
  await game.page.waitForTimeout(1500);
  const music = await longestPlaying(game.page);
  assert.ok(music > 5, `music plays after the first touch (longest sound playing: ${music} s)`);
  await tapButton(game, 'mainMenu.sound');
  await game.page.waitForTimeout(1500);
  await game.screenshot('sound-off');
  const after = await longestPlaying(game.page);
  assert.ok(after < 5, `the toggle stops the music (longest sound playing: ${after} s)`);
});

// The music as the state dump lists it: what the game has sounding.
const sounds = async (game) => (await game.state()).sounds.map((sound) => sound.clip);

test('android: the sound holds while the page is hidden or turned, and goes on after', async (t) => {
  const game = await launch(t, {
    profile: 'android', site: 'site', initScript: [watchAudioContexts, hideablePage],
  });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1000);
  await game.tap(100, 100);  // on the menu's background
  await game.page.waitForFunction(() => window.hrAudioContexts.some((c) => c.state === 'running'));
  await game.page.waitForTimeout(500);
  const music = await sounds(game);
  assert.ok(music.length > 0, 'music plays after the first touch');

  await setPageHidden(game.page, true);
  await game.page.waitForFunction(() => window.hrAudioContexts.every((c) => c.state !== 'running'));
  const frames = await game.page.evaluate(() => window.hrFrames);
  await game.page.waitForTimeout(500);
  assert.deepEqual(await sounds(game), [], 'nothing sounds while the page is hidden');
  assert.ok((await audioContextStates(game.page)).every((state) => state === 'suspended'));
  assert.equal(await game.page.evaluate(() => window.hrFrames), frames, 'no frames while hidden');
  await setPageHidden(game.page, false);
  await game.page.waitForFunction(() => window.hrAudioContexts.some((c) => c.state === 'running'));
  await game.frames(2);
  assert.deepEqual(await sounds(game), music, 'the music goes on when the page is back');

  await game.page.setViewportSize({ width: 412, height: 915 });
  await game.waitForLog(/^game paused while the page asks to turn the phone$/);
  await game.page.waitForFunction(() => window.hrAudioContexts.every((c) => c.state !== 'running'));
  assert.deepEqual(await sounds(game), [], 'nothing sounds under the turn notice');
  await game.page.setViewportSize({ width: 915, height: 412 });
  await game.waitForLog(/^game resumed$/);
  await game.page.waitForFunction(() => window.hrAudioContexts.some((c) => c.state === 'running'));
  await game.frames(2);
  assert.deepEqual(await sounds(game), music, 'the music goes on in landscape');
});

