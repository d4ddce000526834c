// Where the game's buttons are, for browser tests that press them with real touches.
//
//   const { tapButton, holdKnob } = require('./lib/game_screens');
//   await tapButton(game, 'mainMenu.play');          // a tap at the button's centre
//   const knob = await holdKnob(game, 0);            // finger 0 on the joystick knob
//   await knob.push(1, 0); ...; await knob.lift();
//
// The interface is laid out on a 960x640 reference screen and stretched to the screen
// (tools/scenes/menus.py, level_hud.py), so a button's reference pixel, scaled by the
// framebuffer's size, is where it shows. Positions are the buttons' centres.
'use strict';

const REFERENCE = { width: 960, height: 640 };

const BUTTONS = {
  'mainMenu.play': [480, 215],
  'mainMenu.sound': [890, 570],
  'horses.forward': [890, 320],
  'horses.select': [480, 70],
  'modes.challenge': [660, 300],
  'levels.level1': [180, 390],
  'levels.level2': [330, 390],
  'level.jump': [845, 115],
  'level.pause': [905, 585],
  'objective.ok': [480, 202],
  'pause.mainMenu': [480, 402],
  'pause.resume': [480, 302],
  'pause.restart': [480, 202],
  'failed.mainMenu': [360, 196],
  'failed.retry': [600, 196],
  'complete.next': [480, 190],
};
// The joystick knob's rest position, normalised to the screen.
const KNOB = { x: 0.16, y: 0.26 };

async function buttonPixel(game, name) {
  const at = BUTTONS[name];
  if (!at) throw new Error(`no button ${name}`);
  const canvas = await game.canvas();
  return { x: (at[0] * canvas.width) / REFERENCE.width, y: (at[1] * canvas.height) / REFERENCE.height };
}

async function tapButton(game, name, id = 1) {
  const at = await buttonPixel(game, name);
  await game.tap(at.x, at.y, id);
}

// A finger on the joystick knob; push(dx, dy) moves it by a fraction of the screen height
// from the rest position (dy up), lift() releases it.
async function holdKnob(game, id = 0) {
  const canvas = await game.canvas();
  const rest = { x: KNOB.x * canvas.width, y: KNOB.y * canvas.height };
  const css = await game.toCss(rest.x, rest.y);
  await game.touch.start(id, css.x, css.y);
  return {
    async push(dx, dy) {
      const to = await game.toCss(rest.x + dx * canvas.height, rest.y + dy * canvas.height);
      await game.touch.move(id, to.x, to.y);
    },
    async lift() {
      await game.touch.end(id);
    },
  };
}

module.exports = { BUTTONS, buttonPixel, tapButton, holdKnob };
