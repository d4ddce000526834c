// The game's sound in the browser: silent until the first touch, then the music plays; the
// sound toggle of the main menu stops it.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { tapButton } = require('./lib/game_screens');
const {
  phoneAutoplayPolicy, watchPlayingSounds, audioContextStates, longestPlaying,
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
