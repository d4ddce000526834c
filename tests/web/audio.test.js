// Sound may start only after a gesture: the game's audio context waits for the first touch
// or click, and is resumed while the browser still allows it.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

// A phone blocks sound until a gesture; headless Chromium does not, so the page's audio
// contexts start suspended here and resume() works only while a gesture is being handled,
// as on a phone. The game itself is not touched.
function phoneAutoplayPolicy() {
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
}

const states = (page) => page.evaluate(() => window.hrAudioContexts.map((context) => context.state));

for (const [profile, gesture] of [['android', 'touch'], ['desktop', 'click']]) {
  test(`${profile}: the audio context runs after the first ${gesture}`, async (t) => {
    const game = await launch(t, { profile, initScript: phoneAutoplayPolicy });
    await game.open();
    await game.frames(3);
    assert.deepEqual(await states(game.page), ['suspended'], 'silent before any gesture');
    const press = gesture === 'touch' ? (x, y) => game.tap(x, y) : (x, y) => game.page.mouse.click(x, y);
    await press(300, 200);
    await game.waitForLog(/^audio resumed$/);
    await game.page.waitForFunction(() => window.hrAudioContexts[0].state === 'running');
    await press(350, 250);
    await game.frames(2);
    assert.equal(game.logs.filter((line) => line === 'audio resumed').length, 1, 'only the first gesture');
  });
}
