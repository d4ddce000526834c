// Shortens the local names of the program's JavaScript in place (Debian's terser; Emscripten's
// own minifier, closure, is not packaged): a seventh off the file sent. Only names inside
// functions change, and property names never, so the page's hooks (Module, hrReady, ...) and
// the wasm's imports keep theirs.
//   node web/minify.mjs FILE.js        (NODE_PATH must reach /usr/share/nodejs)
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const file = process.argv[2];
if (!file) {
  console.error('usage: node web/minify.mjs FILE.js');
  process.exit(2);
}
const { minify } = createRequire(import.meta.url)('terser');
const result = await minify(readFileSync(file, 'utf8'), { mangle: true, compress: true });
writeFileSync(file, result.code);
