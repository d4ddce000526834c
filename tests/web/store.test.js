// The persistent store in the browser's localStorage: a never-written key reads 0, writes
// survive a reload, a corrupt value is reported once and reads 0.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launch } = require('./lib/harness');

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
