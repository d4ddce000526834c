// Sound may start only after a gesture: the game's audio context waits for the first touch
// or click, and is resumed while the browser still allows it.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { phoneAutoplayPolicy, audioContextStates } = require('./lib/phone_audio');

for (const [profile, gesture] of [['android', 'touch'], ['desktop', 'click']]) {
  test(`${profile}: the audio context runs after the first ${gesture}`, async (t) => {
    const game = await launch(t, { profile, initScript: phoneAutoplayPolicy });
    await game.open();
    await game.frames(3);
    assert.deepEqual(await audioContextStates(game.page), ['suspended'], 'silent before any gesture');
    const press = gesture === 'touch' ? (x, y) => game.tap(x, y) : (x, y) => game.page.mouse.click(x, y);
    await press(300, 200);
    await game.waitForLog(/^audio resumed$/);
    await game.page.waitForFunction(() => window.hrAudioContexts[0].state === 'running');
    await press(350, 250);
    await game.frames(2);
    assert.equal(game.logs.filter((line) => line === 'audio resumed').length, 1, 'only the first gesture');
  });
}
