// The development server sends the compressed copies the build writes, as a real host does:
// brotli or gzip to a client that accepts it, the plain file otherwise, and 304 for an
// unchanged file in either form. The browser plays from what it gets.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { launch, baseUrl, REPO } = require('./lib/harness');

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                          body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };

test('compressed copies go to clients that accept them; sizes count the plain files', async () => {
  const root = path.resolve(REPO, process.env.HR_WEB_ROOT || 'build/web');
  const plain = fs.readFileSync(path.join(root, 'site/horse-riding.wasm'));
  const url = `${await baseUrl()}/site/horse-riding.wasm`;
  for (const [accept, encoding] of [
    ['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['', undefined],
  ]) {
    const reply = await get(url, { 'Accept-Encoding': accept });
    assert.equal(reply.status, 200);
    assert.equal(reply.headers['content-encoding'], encoding, `Accept-Encoding: ${accept}`);
    assert.equal(reply.headers['content-type'], 'application/wasm');
    assert.match(reply.headers.vary, /Accept-Encoding/);
    const body = encoding ? unpack[encoding](reply.body) : reply.body;
    assert.ok(body.equals(plain), `the same program (${accept})`);
    if (encoding === 'br') assert.ok(reply.body.length < plain.length / 2, 'brotli halves it at least');
    const again = await get(url, { 'Accept-Encoding': accept,
                                   'If-Modified-Since': reply.headers['last-modified'] });
    assert.equal(again.status, 304, `unchanged, so not sent again (${accept})`);
  }
  // The page's own address gets its index.html compressed too; pictures are sent as they are.
  assert.equal((await get(`${await baseUrl()}/site/`, { 'Accept-Encoding': 'br' }))
    .headers['content-encoding'], 'br');
  assert.equal((await get(`${await baseUrl()}/site/splash/title.png`, { 'Accept-Encoding': 'br' }))
    .headers['content-encoding'], undefined);
  // The worker lists only the plain files.
  assert.ok(!/\.(br|gz)'/.test(fs.readFileSync(path.join(root, 'site/sw.js'), 'utf8')));
});

test('android: the game loads from compressed files', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site' });
  await game.open({ query: 'ads=off' });
  const sizes = await game.page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => /horse-riding\.(wasm|data)$/.test(entry.name))
    .map((entry) => [entry.encodedBodySize, entry.decodedBodySize]));
  assert.equal(sizes.length, 2);
  for (const [sent, size] of sizes) assert.ok(sent < size * 0.7, `${sent} bytes sent of ${size}`);
});
