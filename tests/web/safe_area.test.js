// Safe areas (notches, rounded corners) are reported to the engine in framebuffer pixels.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

test('the safe area insets reach the engine in framebuffer pixels', async (t) => {
  const game = await launch(t, { profile: 'iphone' });
  await game.open();
  await game.waitForLog(/^safe area left 0 right 0 top 0 bottom 0$/);
  // A notch on the left in landscape, the home indicator below (CSS pixels).
  await game.cdp.send('Emulation.setSafeAreaInsetsOverride', {
    insets: { left: 47, right: 47, top: 0, bottom: 21 },
  });
  const line = await game.waitForLog(/^safe area left [1-9]/);
  const ratio = await game.page.evaluate(() => devicePixelRatio);
  assert.equal(ratio, 3);
  // Framebuffer pixels, drawn at two per CSS pixel on this phone.
  assert.equal(line, 'safe area left 94 right 94 top 0 bottom 42');
  await game.screenshot('notch');
});
