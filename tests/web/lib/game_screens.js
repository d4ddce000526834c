// Where the game's buttons are, for browser tests that press them with real touches.
//
//   const { tapButton, holdKnob } = require('./lib/game_screens');
//   await tapButton(game, 'mainMenu.play');          // a tap at the button's centre
//   const knob = await holdKnob(game, 0);            // finger 0 on the joystick knob
//   await knob.push(1, 0); ...; await knob.lift();
//   await enterLevel1(game);                         // menus by touch, up to the objective
//   await waitForDialog(game, true, 5000, 'pause');  // polls the canvas; throws on time out
//   await dialogShown(game);                         // a cream dialog panel over the middle
//   const before = await canvasImage(game);  ...  imageChange(before, await canvasImage(game))
//
// The interface is laid out on a 960x640 reference screen and its places spread with the screen
// (tools/scenes/menus.py, level_hud.py), so a button's reference pixel, as a fraction of the
// reference screen, is where it shows. Positions are the buttons' centres.
'use strict';

const REFERENCE = { width: 960, height: 640 };

const BUTTONS = {
  'mainMenu.play': [480, 215],
  'mainMenu.sound': [890, 570],
  'mainMenu.settings': [785, 570],
  'horses.forward': [890, 320],
  'horses.select': [480, 70],
  'modes.challenge': [685, 300],
  'levels.level1': [180, 390],
  'levels.level2': [330, 390],
  'levels.level3': [480, 390],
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
// Buttons of the settings dialog, which keeps its proportions in the middle of the screen: its
// reference pixels are placed from the screen's middle in screen heights.
const DIALOG_BUTTONS = {
  'settings.close': [866, 559],
  'settings.leftHanded': [690, 439],
  'settings.bigStick': [375, 203],
  'settings.languagePrevious': [120, 85],
};
// The joystick knob's rest position, normalised to the screen.
const KNOB = { x: 0.16, y: 0.26 };

// A button's centre in the page's CSS pixels. Worked out from fractions of the page, not
// from the canvas's pixels: the game may change its drawing resolution at any frame.
async function buttonAt(game, name) {
  const canvas = await game.canvas();
  const inDialog = DIALOG_BUTTONS[name];
  if (inDialog) {
    return {
      x: canvas.cssWidth / 2 + ((inDialog[0] - REFERENCE.width / 2) / REFERENCE.height) *
        canvas.cssHeight,
      y: (1 - inDialog[1] / REFERENCE.height) * canvas.cssHeight,
    };
  }
  const at = BUTTONS[name];
  if (!at) throw new Error(`no button ${name}`);
  return {
    x: (at[0] / REFERENCE.width) * canvas.cssWidth,
    y: (1 - at[1] / REFERENCE.height) * canvas.cssHeight,
  };
}

async function tapButton(game, name, id = 1) {
  const at = await buttonAt(game, name);
  await game.touch.start(id, at.x, at.y);
  await game.touch.end(id);
}

// A finger on the joystick knob; push(dx, dy) moves it by a fraction of the screen height
// from the rest position (dy up), lift() releases it. Placed in fractions of the page, so a
// finger stays put when the game changes its drawing resolution.
async function holdKnob(game, id = 0, { leftHanded = false } = {}) {
  const restX = leftHanded ? 1 - KNOB.x : KNOB.x;  // the left-handed layout mirrors the stick
  const at = async (dx, dy) => {
    const c = await game.canvas();
    return {
      x: (restX + (dx * c.cssHeight) / c.cssWidth) * c.cssWidth,
      y: (1 - KNOB.y - dy) * c.cssHeight,
    };
  };
  const rest = await at(0, 0);
  await game.touch.start(id, rest.x, rest.y);
  return {
    async push(dx, dy) {
      const to = await at(dx, dy);
      await game.touch.move(id, to.x, to.y);
    },
    async lift() {
      await game.touch.end(id);
    },
  };
}

// The canvas as the browser shows it (the page keeps it readable with ?test=1), scaled
// down to a small grid of RGB values, rows from the top.
async function canvasImage(game, width = 96, height = 64) {
  return game.page.evaluate(([w, h]) => {
    const scratch = document.createElement('canvas');
    scratch.width = w;
    scratch.height = h;
    const context = scratch.getContext('2d');
    context.drawImage(document.getElementById('canvas'), 0, 0, w, h);
    const rgba = context.getImageData(0, 0, w, h).data;
    const rgb = [];
    for (let i = 0; i < rgba.length; i += 4) rgb.push([rgba[i], rgba[i + 1], rgba[i + 2]]);
    return { width: w, height: h, rgb };
  }, [width, height]);
}

// The mean colour difference of two images of canvasImage, 0..255.
function imageChange(a, b) {
  let sum = 0;
  for (let i = 0; i < a.rgb.length; ++i) {
    for (let c = 0; c < 3; ++c) sum += Math.abs(a.rgb[i][c] - b.rgb[i][c]);
  }
  return sum / (a.rgb.length * 3);
}

// The game's dialogs (objective, pause, level failed, level complete) are cream panels over
// the middle of the screen; grass, sky and menus hardly have that colour there.
function creamShare(image) {
  let cream = 0, all = 0;
  for (let y = Math.floor(image.height * 0.3); y < image.height * 0.7; ++y) {
    for (let x = Math.floor(image.width * 0.3); x < image.width * 0.7; ++x) {
      const [r, g, b] = image.rgb[y * image.width + x];
      all += 1;
      if (r > 215 && g > 195 && b > 150 && b < r - 15 && g < r + 5) cream += 1;
    }
  }
  return cream / all;
}

async function dialogShown(game) {
  return creamShare(await canvasImage(game)) > 0.3;
}

// Polls until the canvas shows (or stops showing) a dialog.
async function waitForDialog(game, shown, timeout, what) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if ((await dialogShown(game)) === shown) return;
    await game.page.waitForTimeout(250);
  }
  await game.screenshot(`no-${what}`);
  throw new Error(`${what}: the dialog is ${shown ? 'not shown' : 'still shown'} after ${timeout} ms`);
}

// Taps a button that leads on and gives the next screen a moment to load and draw: `settle`
// milliseconds, and at least `frames` frames (a page that steps frames by a fixed time runs
// its menus slower than the clock). A tap that changed nothing is tried once more, as a
// player would: a tap in the very frame a screen comes up can go unheard. With `next`, the
// tap counts as heard only once the game is in that scene (a picture that changes, as a
// menu's own animation does, is not enough); without, when the picture changes.
async function press(game, button, settle = 1500, frames = 0, next = null) {
  const before = await canvasImage(game);
  for (let attempt = 0; attempt < 2; ++attempt) {
    await tapButton(game, button);
    await game.page.waitForTimeout(settle);
    if (frames > 0) await game.frames(frames);
    const heard = next ? await inScene(game, next, 4 * settle)
      : imageChange(before, await canvasImage(game)) > 2;
    if (heard) return;
    await game.screenshot(`unheard-${button}`);
  }
}

// Polls the game's state until it is in the scene `name`; false after `timeout` ms.
async function inScene(game, name, timeout) {
  const until = Date.now() + timeout;
  for (;;) {
    if ((await game.state()).scene === name) return true;
    if (Date.now() >= until) return false;
    await game.page.waitForTimeout(200);
  }
}

// Waits for the main menu to be up (past the loading screen, however slow the machine).
async function waitForMainMenu(game, timeout = 60000) {
  if (!(await inScene(game, 'MainMenuScene', timeout))) {
    await game.screenshot('no-main-menu');
    throw new Error(`the main menu is not up after ${timeout} ms`);
  }
}

// From the main menu through horse (the second one), mode and level selection into level 1.
async function enterLevel1(game, { frames = 0 } = {}) {
  await waitForMainMenu(game);
  await press(game, 'mainMenu.play', 1500, frames, 'HorseSelection');
  await game.screenshot('1-horses');
  await press(game, 'horses.forward', 800, frames);
  await game.screenshot('2-second-horse');
  await press(game, 'horses.select', 1500, frames, 'ModeSelection');
  await game.screenshot('3-modes');
  await press(game, 'modes.challenge', 1500, frames, 'LevelSelection');
  await game.screenshot('4-levels');
  await tapButton(game, 'levels.level1');
  await waitForDialog(game, true, 20000, 'objective');
  await game.screenshot('5-objective');
}

// Taps a dialog's button until the dialog goes: a tap while the dialog is still growing in can
// go unheard, and a player would tap again.
async function closeDialog(game, button, what) {
  for (let attempt = 0; attempt < 2; ++attempt) {
    await tapButton(game, button);
    try {
      await waitForDialog(game, false, 2500, what);
      return;
    } catch (error) {
      if (attempt === 1) throw error;
    }
  }
}

// An object of the dump by its path ("PauseDialog", "HUD/Buttons").
function objectAt(state, path) {
  let found = { children: state.objects };
  for (const name of path.split('/')) {
    found = (found.children || []).find((o) => o.name === name);
    if (!found) return undefined;
  }
  return found;
}

module.exports = {
  BUTTONS, buttonAt, tapButton, holdKnob, canvasImage, imageChange, creamShare, dialogShown,
  waitForDialog, press, closeDialog, waitForMainMenu, enterLevel1, objectAt,
};
