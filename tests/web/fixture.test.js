// The renderer's fixture scene in the web page: the lit cubes and the sphere show their colours,
// as they do in the desktop window.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { canvasImage } = require('./lib/game_screens');

function count(image, match) {
  return image.rgb.filter(([r, g, b]) => match(r, g, b)).length;
}

test('android: the fixture scene renders its coloured objects', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'scene=Fixture&ads=off' });
  await game.frames(10);
  await game.screenshot('fixture');
  const image = await canvasImage(game, 192, 128);
  assert.ok(count(image, (r, g, b) => r > 140 && g < 80 && b < 80) >= 3, 'the red cube shows');
  assert.ok(count(image, (r, g, b) => b > 140 && r < 90 && g < 140) >= 3, 'the blue cube shows');
  assert.ok(count(image, (r, g, b) => r > 170 && g > 140 && b < 90) >= 3, 'the yellow sphere shows');
});
