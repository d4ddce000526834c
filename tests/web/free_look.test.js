// The free look on a phone: riding level 1 by touch, the follow camera keeps behind the horse;
// with the stick let go, one finger dragged across the right of the screen turns the view
// around the horse; the stick taken again brings the follow camera back behind it. The camera
// and the horse are read from the game's state dump; the game hears only real touches.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { holdKnob, closeDialog, enterLevel1 } = require('./lib/game_screens');

// Where around the horse the camera stands (degrees), the horse's heading, and which camera
// component is on.
async function view(game) {
  const state = await game.state();
  const top = (name) => state.objects.find((o) => o.name === name);
  const horse = top('Horse');
  const camera = top('MainCamera');
  const on = (type) => camera.components.find((c) => c.type === type).enabled !== false;
  const dx = camera.position[0] - horse.position[0];
  const dz = camera.position[2] - horse.position[2];
  return {
    bearing: (Math.atan2(dx, dz) * 180) / Math.PI,
    heading: horse.rotation[1],
    follow: on('SmoothFollowCS'),
    orbit: on('OrbitCamera'),
  };
}

// a - b in (-180, 180].
function turn(a, b) {
  let d = (((a - b) % 360) + 360) % 360;
  if (d > 180) d -= 360;
  return d;
}

async function ride(game, frames) {
  const knob = await holdKnob(game, 0);
  await knob.push(0, 0.03);
  await knob.push(0, 0.06);
  await game.frames(frames);
  return knob;
}

test('android: let go of the stick, drag, the view turns; the stick brings the follow camera back', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'ads=off&step=fixed' });
  await game.page.waitForTimeout(1500);
  await game.frames(120);  // the loading screen
  await enterLevel1(game, { frames: 60 });
  await closeDialog(game, 'objective.ok', 'objective closes');

  let knob = await ride(game, 90);
  const riding = await view(game);
  assert.ok(riding.follow && !riding.orbit, 'the follow camera drives while the stick is held');
  assert.ok(Math.abs(turn(riding.bearing, riding.heading + 180)) < 20,
            `behind the horse while riding: camera at ${riding.bearing}, horse heading ${riding.heading}`);
  await knob.lift();
  await game.frames(20);
  const before = await view(game);
  await game.screenshot('1-let-go');

  // The heading turns by 1.2 degrees a pixel of the canvas, which the page sizes by how fast it
  // draws (915 to 1,830 pixels wide on this phone): a twentieth of its width turns the view by
  // 55 to 110 degrees, never the half turn past which the bearing reads the other way.
  const canvas = await game.canvas();
  const y = canvas.height * 0.5;
  await game.drag({ x: canvas.width * 0.6, y }, { x: canvas.width * 0.65, y }, { steps: 6 });
  await game.frames(60);
  const looked = await view(game);
  await game.screenshot('2-looked-around');
  assert.ok(looked.orbit && !looked.follow, 'the free-look camera has the view');
  const turned = turn(looked.bearing, before.bearing);
  assert.ok(turned > 30, `the view turned around the horse: by ${turned.toFixed(1)} degrees`);

  knob = await ride(game, 150);
  const back = await view(game);
  await game.screenshot('3-following-again');
  await knob.lift();
  assert.ok(back.follow && !back.orbit, 'the stick hands the view back to the follow camera');
  assert.ok(Math.abs(turn(back.bearing, back.heading + 180)) < 20,
            `behind the horse again: camera at ${back.bearing}, horse heading ${back.heading}`);
});
