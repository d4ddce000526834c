// Touches reach the engine through the browser's own input layer, in framebuffer pixels with
// the origin at the bottom left, with small stable finger ids; no browser gesture takes them.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch, expectedPixels } = require('./lib/harness');

// "touch down 0 at 262.5,950.7" -> { phase, id, x, y }
function parseTouch(line) {
  const match = /^touch (down|move|up|cancel) (\d+) at (-?[\d.]+),(-?[\d.]+)$/.exec(line);
  assert.ok(match, `not a touch line: ${line}`);
  return { phase: match[1], id: Number(match[2]), x: Number(match[3]), y: Number(match[4]) };
}

function assertAt(touch, expected, what) {
  assert.ok(Math.abs(touch.x - expected.x) < 0.06 && Math.abs(touch.y - expected.y) < 0.06,
            `${what}: engine saw ${touch.x},${touch.y}, expected ${expected.x.toFixed(1)},${expected.y.toFixed(1)}`);
}

for (const profile of ['android', 'iphone']) {
  test(`${profile}: a touch arrives at framebuffer pixels from the bottom left`, async (t) => {
    const game = await launch(t, { profile });
    await game.open();
    const canvas = await game.canvas();
    const ratio = await game.page.evaluate(() => devicePixelRatio);
    assert.ok(ratio > 2, 'the phone has a high pixel ratio');

    await game.touch.start(1, 100, 50);  // near the top left of the page
    await game.touch.move(1, 130, 80);
    await game.frames(2);
    await game.screenshot('one-finger');
    await game.touch.end(1);

    const down = parseTouch(await game.waitForLog(/^touch down /));
    assert.equal(down.id, 0);
    assertAt(down, expectedPixels(canvas, 100, 50), 'down');
    assert.ok(down.y > canvas.height * 0.8, 'a touch near the top is high up in engine pixels');
    const move = parseTouch(await game.waitForLog(/^touch move /));
    assertAt(move, expectedPixels(canvas, 130, 80), 'move');
    const up = parseTouch(await game.waitForLog(/^touch up /));
    assert.equal(up.id, 0);
    assertAt(up, expectedPixels(canvas, 130, 80), 'up');
  });
}

test('two fingers keep distinct, stable ids; a new finger takes the free id', async (t) => {
  const game = await launch(t);
  await game.open();
  const canvas = await game.canvas();
  // Browser touch ids 7 and 3 become engine fingers 0 and 1.
  await game.touch.start(7, 200, 300);
  await game.frames(1);
  await game.touch.start(3, 700, 100);
  await game.frames(2);
  await game.screenshot('two-fingers');
  await game.touch.move(7, 220, 290);
  await game.touch.move(3, 680, 120);
  await game.waitForLog(/^touch move 1 at/);
  await game.touch.end(7);
  await game.waitForLog(/^touch up 0 at/);
  await game.touch.move(3, 660, 140);  // the other finger goes on
  await game.touch.start(9, 400, 200);  // a new finger takes the free id 0
  await game.frames(2);
  await game.touch.end(9);
  await game.touch.end(3);
  await game.waitForLog(/^touch up 1 at/);
  await game.frames(2);

  const touches = game.logs.filter((line) => line.startsWith('touch ')).map(parseTouch);
  const downs = touches.filter((touch) => touch.phase === 'down');
  assert.deepEqual(downs.map((touch) => touch.id), [0, 1, 0]);
  assertAt(downs[0], expectedPixels(canvas, 200, 300), 'first finger');
  assertAt(downs[1], expectedPixels(canvas, 700, 100), 'second finger');
  assertAt(downs[2], expectedPixels(canvas, 400, 200), 'third finger');
  const second = touches.filter((touch) => touch.id === 1);
  assert.deepEqual(second.map((touch) => touch.phase), ['down', 'move', 'move', 'up']);
  assertAt(second.at(-1), expectedPixels(canvas, 660, 140), 'second finger lifts where it was');
});

test('no browser gesture takes a touch: no scroll, zoom, menu or selection', async (t) => {
  const game = await launch(t, {
    initScript: () => {
      // Watches, after the game's handlers, whether each touch event was kept from the browser.
      window.hrSeen = { allowed: [], menus: 0 };
      for (const type of ['touchstart', 'touchmove', 'touchend']) {
        window.addEventListener(type, (event) => {
          if (!event.defaultPrevented) window.hrSeen.allowed.push(type);
        });
      }
      window.addEventListener('contextmenu', (event) => {
        if (!event.defaultPrevented) window.hrSeen.menus += 1;
      });
    },
  });
  await game.open();
  // Pinch outwards.
  await game.touch.start(1, 400, 200);
  await game.touch.start(2, 500, 200);
  for (let step = 1; step <= 10; ++step) {
    await game.touch.move(1, 400 - step * 20, 200);
    await game.touch.move(2, 500 + step * 20, 200);
  }
  await game.touch.end(1);
  await game.touch.end(2);
  // Double tap, swipe up, long press.
  for (let i = 0; i < 2; ++i) {
    await game.touch.start(1, 300, 300);
    await game.touch.end(1);
  }
  await game.touch.start(1, 450, 350);
  for (let step = 1; step <= 10; ++step) await game.touch.move(1, 450, 350 - step * 30);
  await game.touch.end(1);
  await game.touch.start(1, 600, 200);
  await new Promise((resolve) => setTimeout(resolve, 1200));
  await game.touch.end(1);
  await game.frames(2);

  const page = await game.page.evaluate(() => ({
    seen: window.hrSeen,
    scale: window.visualViewport.scale,
    scroll: [window.scrollX, window.scrollY],
    selection: String(window.getSelection()),
    styles: ['touchAction', 'userSelect', 'overscrollBehavior'].map(
      (name) => getComputedStyle(document.body)[name]),
  }));
  assert.deepEqual(page.seen.allowed, [], 'every touch event on the canvas is kept from the browser');
  assert.equal(page.seen.menus, 0, 'no long-press menu');
  assert.equal(page.scale, 1, 'no zoom');
  assert.deepEqual(page.scroll, [0, 0], 'no scroll');
  assert.equal(page.selection, '', 'no text selected');
  assert.deepEqual(page.styles, ['none', 'none', 'none']);
  assert.ok(game.logs.filter((line) => /^touch down /.test(line)).length >= 6, 'the game got them all');
  await game.screenshot('after-gestures');
});
