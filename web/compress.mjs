// Writes FILE.br and FILE.gz beside every file of a built site, as a real host serves them
// to browsers that accept them (web/serve.py does). A copy that would not be smaller (a PNG)
// is not written; the copies themselves are left alone, so it can run again over the folder.
//   node web/compress.mjs SITE_DIR
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node web/compress.mjs SITE_DIR');
  process.exit(2);
}

for (const entry of readdirSync(site, { recursive: true, withFileTypes: true })) {
  if (!entry.isFile() || /\.(br|gz)$/.test(entry.name)) continue;
  const file = join(entry.parentPath ?? entry.path, entry.name);
  const body = readFileSync(file);
  const copies = {
    br: brotliCompressSync(body, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      },
    }),
    gz: gzipSync(body, { level: 9 }),
  };
  for (const [extension, packed] of Object.entries(copies)) {
    const copy = `${file}.${extension}`;
    if (packed.length < body.length * 0.95) {
      writeFileSync(copy, packed);
    } else {
      rmSync(copy, { force: true });
    }
  }
}
