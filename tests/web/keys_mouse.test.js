// Keys and the mouse reach the engine; keys the game uses are kept from the browser (space
// must not scroll), browser shortcuts are left alone.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch, expectedPixels } = require('./lib/harness');

// Records, after every handler ran, which key presses the page kept from the browser.
function watchKeys() {
  window.hrKeys = [];
  window.addEventListener('keydown', (event) => {
    setTimeout(() => window.hrKeys.push([event.key, event.defaultPrevented]));
  });
}

test('keys arrive by their engine names', async (t) => {
  const game = await launch(t, { profile: 'desktop', initScript: watchKeys });
  await game.open();
  const keys = [
    ['Space', 'space'], ['f', 'f'], ['Shift+A', 'a'], ['Escape', 'escape'], ['Enter', 'enter'],
    ['ArrowLeft', 'left'], ['ArrowRight', 'right'], ['ArrowUp', 'up'], ['ArrowDown', 'down'],
    ['Tab', 'tab'], ['Shift', 'shift'],
  ];
  for (const [press, name] of keys) {
    await game.page.keyboard.press(press);
    await game.waitForLog(new RegExp(`^key down ${name}$`));
    await game.waitForLog(new RegExp(`^key up ${name}$`));
  }
  await game.page.keyboard.press('Control+r');  // a shortcut stays the browser's...
  await game.page.keyboard.press('F1');         // ...and so does a key the game has no name for
  await game.frames(2);
  const kept = Object.fromEntries(await game.page.evaluate(() => window.hrKeys));
  assert.equal(kept[' '], true, 'space does not scroll the page');
  assert.equal(kept.ArrowDown, true);
  assert.equal(kept.Tab, true, "Tab moves the game's focus, not the page's");
  assert.equal(kept.r, false);
  assert.equal(kept.F1, false);
  assert.ok(!game.logs.some((line) => line === 'key down r'));
});

test('the mouse button and wheel arrive in framebuffer pixels', async (t) => {
  const game = await launch(t, { profile: 'desktop' });
  await game.open();
  const canvas = await game.canvas();
  await game.page.mouse.move(120, 40);
  await game.page.mouse.down();
  await game.page.mouse.up();
  assert.equal(await game.waitForLog(/^mouse down at/), `mouse down at 120.0,${(canvas.height - 40).toFixed(1)}`);
  await game.waitForLog(/^mouse up at/);
  await game.page.mouse.wheel(0, -100);  // one notch away from the user
  assert.match(await game.waitForLog(/^scroll /), /^scroll 1\.0+$/);
  await game.page.mouse.wheel(0, 200);
  assert.match(await game.waitForLog(/^scroll -/), /^scroll -2\.0+$/);
  assert.ok(!game.logs.some((line) => line.startsWith('touch ')), 'a mouse is no finger here');
});

// Asked for, or on a touch screen (an iPad's mouse, a touch laptop's trackpad), where the game
// reads touches only.
for (const [profile, query] of [['desktop', 'touchFromMouse=1'], ['ipad', '']]) {
test(`${profile}${query ? ' with ' + query : ''}: the left button acts as finger 0`, async (t) => {
  const game = await launch(t, { profile });
  await game.open({ query });
  await game.page.mouse.move(200, 100);
  await game.page.mouse.down();
  await game.page.mouse.move(260, 120, { steps: 3 });
  await game.page.mouse.up();
  const canvas = await game.canvas();
  const at = (x, y) => {
    const p = expectedPixels(canvas, x, y);
    return `${p.x.toFixed(1)},${p.y.toFixed(1)}`;
  };
  assert.equal(await game.waitForLog(/^touch down/), `touch down 0 at ${at(200, 100)}`);
  await game.waitForLog(/^touch move 0 at/);
  assert.equal(await game.waitForLog(/^touch up/), `touch up 0 at ${at(260, 120)}`);
});
}

test('a web address opens in a new tab, without a way back to the game', async (t) => {
  const game = await launch(t, { profile: 'desktop' });
  await game.open();
  const opened = game.context.waitForEvent('page');
  await game.page.keyboard.press('o');
  const tab = await opened;
  await tab.waitForLoadState('domcontentloaded');
  assert.match(tab.url(), /\/page-probe\/manifest\.webmanifest$/);
  assert.equal(await tab.evaluate(() => window.opener), null);
  assert.match(await game.waitForLog(/^opened /), /manifest\.webmanifest$/);
  assert.equal(game.page.url().includes('manifest'), false, 'the game stays where it was');
});
