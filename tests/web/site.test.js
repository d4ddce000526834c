// The built site folders: every file the page needs, within the size budget.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { REPO } = require('./lib/harness');

const ROOT = path.resolve(REPO, process.env.HR_WEB_ROOT || 'build/web');
const CODE_BUDGET = 500 * 1000;      // .wasm + .js, gzip
const TOTAL_BUDGET = 2500 * 1000;    // everything, gzip

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

for (const [site, program] of [['site', 'horse-riding'], ['page-probe', 'page_probe']]) {
  test(`${site}: a complete static site within the size budget`, () => {
    const folder = path.join(ROOT, site);
    // The compressed copies beside the files are other forms of them, not counted.
    const files = fs.readdirSync(folder, { recursive: true })
      .filter((file) => fs.statSync(path.join(folder, file)).isFile() && !/\.(br|gz)$/.test(file));
    for (const needed of ['index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'sw.js',
                          `${program}.js`, `${program}.wasm`, `${program}.data`,
                          'icons/icon-192.png', 'icons/icon-512.png']) {
      assert.ok(files.includes(needed), `${site} has ${needed}`);
    }
    const sizes = files.map((file) => ({ file, gzip: gzipSize(path.join(folder, file)) }));
    const code = sizes.filter(({ file }) => /\.(wasm|js)$/.test(file)).reduce((sum, { gzip }) => sum + gzip, 0);
    const total = sizes.reduce((sum, { gzip }) => sum + gzip, 0);
    assert.ok(code <= CODE_BUDGET, `code is ${code} bytes gzip, budget ${CODE_BUDGET}`);
    assert.ok(total <= TOTAL_BUDGET, `the site is ${total} bytes gzip, budget ${TOTAL_BUDGET}`);
    const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    for (const file of files.filter((file) => file !== 'sw.js')) {
      assert.ok(worker.includes(`'${file}'`), `the service worker caches ${file}`);
    }
  });
}
