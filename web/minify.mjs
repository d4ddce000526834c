// Shortens the names of the program's JavaScript in place with Debian's terser (Emscripten's
// own minifier, closure, is not packaged): a fifth off the file sent. Property names never
// change, and of the script's own globals only Module is known to the page, which the page
// fills in before the script runs; everything else the page and its tests reach
// (Module._hr_publish_state, window.hrReady, ...) is a property.
//   node web/minify.mjs FILE.js        (NODE_PATH must reach /usr/share/nodejs)
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const file = process.argv[2];
if (!file) {
  console.error('usage: node web/minify.mjs FILE.js');
  process.exit(2);
}
const { minify } = createRequire(import.meta.url)('terser');
const result = await minify(readFileSync(file, 'utf8'), {
  toplevel: true,
  mangle: { reserved: ['Module'] },
  compress: true,
});
writeFileSync(file, result.code);
