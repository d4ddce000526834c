// A gamepad on the web page: the browser's gamepad list is replaced by a scripted pad in the
// standard layout, so the test plays as a player holding one would. A moves the menu focus
// onto Play and presses it; in level 1, A takes the objective, the left stick rides and
// turns the horse, Start pauses and resumes. The game is read from its state dump.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { objectAt } = require('./lib/game_screens');

// The page's one gamepad, driven by window.hrPad: 17 buttons and four axes, all at rest.
function scriptedGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.hrPad = {
    id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
    timestamp: 0, axes: [0, 0, 0, 0], buttons,
  };
  navigator.getGamepads = () => [window.hrPad, null, null, null];
}

async function setButton(game, index, pressed) {
  await game.page.evaluate(([i, down]) => {
    window.hrPad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
    window.hrPad.timestamp += 1;
  }, [index, pressed]);
}

async function pressButton(game, index) {
  await setButton(game, index, true);
  await game.frames(3);
  await setButton(game, index, false);
  await game.frames(3);
}

async function tilt(game, x, y) {  // y up, as a player pushes; the browser's axis grows down
  await game.page.evaluate(([ax, ay]) => { window.hrPad.axes = [ax, -ay, 0, 0]; }, [x, y]);
}

async function waitFor(game, what, check, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const state = await game.state();
    if (check(state)) return state;
    if (Date.now() > until) {
      await game.screenshot(`no-${what}`);
      throw new Error(`${what}: not reached; scene ${state.scene}, focus "${state.focus}"`);
    }
    await game.page.waitForTimeout(200);
  }
}

const A = 0, START = 9;

test('desktop: the gamepad focuses Play and presses it', async (t) => {
  const game = await launch(t, { profile: 'desktop', site: 'site', initScript: scriptedGamepad });
  await game.open({ query: 'ads=off' });
  await waitFor(game, 'main menu', (s) => s.scene === 'MainMenuScene');
  await game.frames(10);
  await pressButton(game, A);
  await waitFor(game, 'focus on Play', (s) => s.focus === 'Play');
  await game.screenshot('pad-focus-play');
  await pressButton(game, A);
  await waitFor(game, 'horse selection', (s) => s.scene === 'HorseSelection');
});

test('desktop: the gamepad takes the objective, rides, turns and pauses level 1', async (t) => {
  const game = await launch(t, { profile: 'desktop', site: 'site', initScript: scriptedGamepad });
  await game.open({ query: 'ads=off&scene=Level1' });
  await waitFor(game, 'objective', (s) => objectAt(s, 'Objective')?.activeInHierarchy);
  await game.frames(30);
  await pressButton(game, A);  // the dialog's one button: pressed at once
  const start = await waitFor(game, 'riding', (s) => !objectAt(s, 'Objective').activeInHierarchy);
  const from = objectAt(start, 'Horse');

  await tilt(game, 0, 1);
  await game.frames(60);
  const ahead = objectAt(await game.state(), 'Horse');
  const moved = Math.hypot(ahead.position[0] - from.position[0], ahead.position[2] - from.position[2]);
  assert.ok(moved > 1, `the stick pushed ahead rides the horse (moved ${moved.toFixed(2)})`);

  await tilt(game, 1, 0.4);
  await game.frames(40);
  const turned = objectAt(await game.state(), 'Horse');
  let d = (((turned.rotation[1] - ahead.rotation[1]) % 360) + 360) % 360;
  if (d > 180) d -= 360;
  if (Math.abs(turned.rotation[0]) > 90) d = -d;  // the dump may give the heading mirrored
  assert.ok(Math.abs(d) > 10, `the stick to the side turns the horse (by ${d.toFixed(1)} degrees)`);
  await game.screenshot('pad-riding');

  await tilt(game, 0, 0);
  await pressButton(game, START);
  await waitFor(game, 'pause', (s) => objectAt(s, 'PauseDialog')?.activeInHierarchy);
  await pressButton(game, START);
  await waitFor(game, 'resume', (s) => !objectAt(s, 'PauseDialog').activeInHierarchy);
});
