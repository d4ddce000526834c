// The game's sound in the browser: silent until the first touch, then the music plays; the
// sound toggle of the main menu stops it.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { tapButton } = require('./lib/game_screens');

// As on a phone: the page's audio contexts start suspended and resume only inside a gesture.
// The sound that plays is seen at the Web Audio nodes: buffer sources started and not yet
// stopped or ended, with their buffer's length (the music is long, clicks are short).
function watchAudio() {
  const Original = window.AudioContext;
  window.hrAudioContexts = [];
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      this.suspend();
      window.hrAudioContexts.push(this);
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume() : Promise.resolve();
    }
  };
  window.hrPlaying = new Set();
  const proto = AudioBufferSourceNode.prototype;
  const start = proto.start;
  const stop = proto.stop;
  proto.start = function (...args) {
    window.hrPlaying.add(this);
    this.addEventListener('ended', () => window.hrPlaying.delete(this));
    return start.apply(this, args);
  };
  proto.stop = function (...args) {
    window.hrPlaying.delete(this);
    return stop.apply(this, args);
  };
}

// Seconds of the longest sound playing now, 0 for silence.
const longestPlaying = (page) => page.evaluate(() => Math.max(0, ...[...window.hrPlaying]
  .map((node) => (node.buffer ? node.buffer.duration : 0))));
const contextStates = (page) => page.evaluate(() => window.hrAudioContexts.map((c) => c.state));

test('android: music after the first touch, none after the sound toggle', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site', initScript: watchAudio });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1000);
  assert.ok((await contextStates(game.page)).every((state) => state !== 'running'), 'silent before a touch');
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
