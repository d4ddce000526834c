// Settings by touch on a phone: the main menu's gear opens the settings, a tap switches the
// left-handed layout on and another picks the big stick; in level 1 the stick then waits on
// the right, bigger, and a thumb there rides the horse. The layout is read from the game's
// state dump; the game hears only real touches.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { press, tapButton, holdKnob, closeDialog, enterLevel1 } = require('./lib/game_screens');

const MENU_FRAMES = 60;

test('android: left-handed with the big stick, chosen by touch, rides from the right', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'ads=off&step=fixed&lang=de' });
  await game.page.waitForTimeout(1500);
  await game.frames(120);  // the loading screen
  await press(game, 'mainMenu.settings', 1500, MENU_FRAMES);
  await game.screenshot('settings-de');
  await tapButton(game, 'settings.leftHanded');
  await game.frames(20);
  await tapButton(game, 'settings.bigStick');
  await game.frames(20);
  await game.screenshot('settings-chosen');
  await press(game, 'settings.close', 1500, MENU_FRAMES);
  const stored = await game.page.evaluate(() => [localStorage.getItem('horse-riding:LeftHanded'),
                                                 localStorage.getItem('horse-riding:StickSize')]);
  assert.deepEqual(stored, ['1', '2'], 'both stored in the browser at once');

  await enterLevel1(game, { frames: MENU_FRAMES });
  await closeDialog(game, 'objective.ok', 'objective closes');
  await game.frames(10);
  await game.screenshot('left-handed-big-stick');
  const state = await game.state();
  const buttons = state.objects.find((o) => o.name === 'Buttons');
  const controls = buttons.children.find((o) => o.name === 'Controls');
  const ring = controls.children.find((o) => o.name === 'JoystickBase');
  assert.ok(ring.position[0] > 0.8, `the ring on the right: ${ring.position}`);
  const inset = ring.components.find((c) => c.type === 'ScreenImage').fields.pixelInset;
  assert.ok(Math.abs(inset[2] - 240 * 1.3) < 1e-3, `the big ring: ${inset}`);

  const horseAt = async () =>
    (await game.state()).objects.find((o) => o.name === 'Horse').position;
  const start = await horseAt();
  const knob = await holdKnob(game, 0, { leftHanded: true });
  await knob.push(0, 0.05);
  await knob.push(0, 0.1);
  await game.frames(90);
  await game.screenshot('riding-from-the-right');
  await knob.lift();
  const end = await horseAt();
  const moved = Math.hypot(end[0] - start[0], end[2] - start[2]);
  assert.ok(moved > 2, `the horse rode ${moved.toFixed(2)} units`);

  const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
  assert.deepEqual(errors, [], 'no errors on the page');
});
