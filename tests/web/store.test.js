// The persistent store in the browser's localStorage: a never-written key reads 0, writes
// survive a reload, a corrupt value is reported once and reads 0; stored files come back whole
// and a damaged one is kept aside.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');
const { closeDialog, enterLevel1 } = require('./lib/game_screens');

test('a stored value survives a page reload', async (t) => {
  const game = await launch(t);
  await game.open();
  await game.waitForLog(/^launches 1$/);  // never written: read 0, stored 1
  assert.equal(await game.page.evaluate(() => localStorage.getItem('horse-riding:launches')), '1');
  await game.reload();
  await game.waitForLog(/^launches 2$/);
  await game.reload();
  await game.waitForLog(/^launches 3$/);
  assert.equal(await game.page.evaluate(() => localStorage.getItem('horse-riding:launches')), '3');
});

test('a stored file comes back whole after a reload, and a damaged one is set aside', async (t) => {
  const game = await launch(t);
  await game.open();
  await game.waitForLog(/^file absent$/);
  await game.reload();
  await game.waitForLog(/^file whole from launch 1$/);

  const damaged = await launch(t);
  await damaged.seedStorage({ 'horse-riding:file:visits.bin': 'not base64 at all!' });
  await damaged.open();
  await damaged.waitForLog(/^file absent$/);
  const complaints = damaged.logs.filter((line) => line.includes('visits.bin'));
  assert.equal(complaints.length, 1, complaints.join('\n'));
  assert.equal(await damaged.page.evaluate(
    () => localStorage.getItem('horse-riding:file:visits.bin.corrupt-1')), 'not base64 at all!');
  await damaged.reload();
  await damaged.waitForLog(/^file whole from launch 1$/);
});

test('a corrupt stored value gives one clear message and reads 0', async (t) => {
  const game = await launch(t);
  await game.seedStorage({
    'horse-riding:launches': '12abc',
    'horse-riding:other': '99999999999',  // beyond 32 bits
    'someone-else:launches': 'not ours',
  });
  await game.open();
  await game.waitForLog(/^launches 1$/);
  const complaints = game.logs.filter((line) => /browser's storage/.test(line));
  assert.equal(complaints.length, 2, complaints.join('\n'));
  assert.match(complaints.find((line) => line.includes('"launches"')),
               /^error: .*"12abc" for "launches", which is not a whole number: it reads as 0/);
  assert.ok(complaints.some((line) => line.includes('"99999999999" for "other"')));
  assert.equal(await game.page.evaluate(() => localStorage.getItem('horse-riding:launches')), '1');
});

// Storage that a browser refuses as a whole (disabled, some private modes) or that is full.
const STORAGE_TROUBLE = {
  blocked: () => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
    });
  },
  full: () => {
    Storage.prototype.setItem = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  },
};

// Notes every message the page is given (each sets the message's text anew).
function countNotices() {
  window.hrNotices = [];
  document.addEventListener('DOMContentLoaded', () => {
    const notice = document.getElementById('notice');
    new MutationObserver(() => window.hrNotices.push(notice.textContent))
      .observe(notice, { childList: true });
  });
}

const noticeShown = (page) =>
  page.evaluate(() => getComputedStyle(document.getElementById('notice')).display !== 'none');

// Into level 1, which stores the level chosen and more on the way: every write fails when
// storage is full.
for (const [trouble, initScript] of Object.entries(STORAGE_TROUBLE)) {
  test(`storage ${trouble}: the player is told once on the page, and plays on`, async (t) => {
    const game = await launch(t, { site: 'site', initScript: [initScript, countNotices] });
    await game.open({ query: 'ads=off' });
    await game.page.waitForTimeout(1500);
    await enterLevel1(game);
    await closeDialog(game, 'objective.ok', 'objective closes');
    assert.equal((await game.state()).scene, 'Level1', 'the game plays on');
    const notices = await game.page.evaluate(() => window.hrNotices);
    assert.equal(notices.length, 1, `told once: ${JSON.stringify(notices)}`);
    assert.match(notices[0], /cannot keep your progress/);
    // It goes after a while.
    await game.page.waitForFunction(() =>
      getComputedStyle(document.getElementById('notice')).display === 'none', null, { timeout: 15000 });
  });
}

test('storage blocked: the message shows over the game', async (t) => {
  const game = await launch(t, { site: 'site', initScript: STORAGE_TROUBLE.blocked });
  await game.open({ query: 'ads=off' });
  await game.page.waitForTimeout(1000);
  assert.equal(await noticeShown(game.page), true);
  await game.screenshot('told');
});
