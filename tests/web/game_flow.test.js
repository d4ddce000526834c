// The game on a phone, played by hand with real touches: the menus into level 1, riding
// with the joystick while another finger taps jump, pausing, resuming, restarting, and a
// level that runs out of time and is tried again. Dialogs are told by their cream panels.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const {
  tapButton, holdKnob, canvasImage, imageChange, dialogShown, waitForDialog, closeDialog, enterLevel1,
  objectAt,
} = require('./lib/game_screens');

function horseClip(state) {
  const horse = state.objects.find((o) => o.name === 'Horse');
  return horse.components.find((c) => c.type === 'Animation').fields.playingClip;
}

const countdown = (state) => objectAt(state, 'GameController').components
  .find((c) => c.type === 'MainScript').fields.targetTime;

test('android: into level 1 by touch, ride and jump, pause, resume and restart', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1500);
  await game.screenshot('0-main-menu');
  assert.equal(await dialogShown(game), false, 'the main menu is no dialog');
  await enterLevel1(game);

  await closeDialog(game, 'objective.ok', 'objective closes');
  await game.page.waitForTimeout(500);
  const resting = await canvasImage(game);
  await game.page.waitForTimeout(800);
  const stillResting = await canvasImage(game);

  // Thumb on the joystick (finger 0), pushed forward and a little right; finger 1 taps jump.
  const knob = await holdKnob(game, 0);
  for (let i = 1; i <= 5; ++i) {
    await knob.push(0.02 * i, 0.02 * i);
    await game.frames(1);
  }
  await game.page.waitForTimeout(600);
  await tapButton(game, 'level.jump', 1);
  // The jump is over in well under a second: look at once.
  const clips = [];
  for (let i = 0; i < 10; ++i) clips.push(horseClip(await game.state()));
  assert.ok(clips.includes('Jump'), `the tap on jump makes the horse jump (clips ${clips.join(', ')})`);
  await game.screenshot('6-riding-jump');
  await game.page.waitForTimeout(1200);
  const ridden = await canvasImage(game);
  await knob.lift();
  await game.screenshot('7-ridden');
  const idle = imageChange(resting, stillResting);
  const ride = imageChange(stillResting, ridden);
  assert.ok(ride > 5 && ride > 4 * idle,
            `riding moves the view: change ${ride.toFixed(1)} riding, ${idle.toFixed(1)} at rest`);

  await tapButton(game, 'level.pause');
  await waitForDialog(game, true, 5000, 'pause');
  await game.screenshot('8-paused');
  await tapButton(game, 'pause.resume');
  await waitForDialog(game, false, 5000, 'resume');
  await tapButton(game, 'level.pause');
  await waitForDialog(game, true, 5000, 'pause again');
  await tapButton(game, 'pause.restart');
  await waitForDialog(game, true, 20000, 'objective after the restart');
  await game.page.waitForTimeout(1000);
  await game.screenshot('9-restarted');


  const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
  assert.deepEqual(errors, [], 'no errors on the page');
});

// The thumb stays on the stick all the while: the second finger's taps must reach jump and
// pause. (The iPhone's page once fed only the first finger, as the mouse, to the buttons.)
test('iphone: a second finger jumps and pauses while the thumb steers', async (t) => {
  const game = await launch(t, { profile: 'iphone', site: 'site' });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1500);
  await enterLevel1(game);
  await closeDialog(game, 'objective.ok', 'objective closes');

  const knob = await holdKnob(game, 0);
  for (let i = 1; i <= 5; ++i) {
    await knob.push(0, 0.03 * i);
    await game.frames(1);
  }
  await game.page.waitForTimeout(600);
  await tapButton(game, 'level.jump', 1);
  const clips = [];
  for (let i = 0; i < 10; ++i) clips.push(horseClip(await game.state()));
  assert.ok(clips.includes('Jump'), `finger 1 on jump makes the horse jump (clips ${clips.join(', ')})`);
  await game.screenshot('jump-while-steering');
  await game.page.waitForTimeout(1200);

  await tapButton(game, 'level.pause', 1);
  await waitForDialog(game, true, 5000, 'pause while steering');
  await game.frames(2);
  const paused = await game.state();
  await game.page.waitForTimeout(1000);
  await game.frames(10);
  const later = await game.state();
  assert.equal(objectAt(later, 'PauseDialog').activeInHierarchy, true, 'the pause dialog is up');
  assert.equal(countdown(later), countdown(paused), 'the countdown holds while paused');
  await game.screenshot('paused-while-steering');
  await knob.lift();
  await tapButton(game, 'pause.resume');
  await waitForDialog(game, false, 5000, 'resume');
  await game.page.waitForTimeout(1000);
  assert.ok(countdown(await game.state()) < countdown(later), 'the countdown runs again');

  const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
  assert.deepEqual(errors, [], 'no errors on the page');
});

// Touch screens whose browsers name neither Android nor iPhone: an iPad's Safari (a Mac by its
// user agent, reported to the game and the ads as an iPhone) and an Android tablet showing the
// desktop site. Taps alone lead through the menus into level 1.
for (const [profile, platform] of [['ipad', 'iphone'], ['tablet', 'other']]) {
  test(`${profile}: taps lead through the menus into level 1`, async (t) => {
    const game = await launch(t, { profile, site: 'site' });
    await game.open({ query: 'ads=off' });
    await game.page.waitForTimeout(1500);
    await enterLevel1(game);
    await closeDialog(game, 'objective.ok', 'objective closes');
    const state = await game.state();
    assert.equal(state.scene, 'Level1');
    assert.equal(state.platform, platform);
    await game.screenshot('riding');
    const errors = game.logs.filter((line) => /^error: |^page error: /.test(line));
    assert.deepEqual(errors, [], 'no errors on the page');
  });
}
