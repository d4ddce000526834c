#!/usr/bin/env bash
# The size of a built web site against its budget, and where the bytes go: every file with its
# raw, gzip and brotli sizes (as a host would send them), the asset package split by folder
# and its largest files, then the totals. The budget: code (.wasm + .js) at most 400 KB gzip,
# everything at most 1.6 MB gzip and 1.5 MB brotli. The compressed copies the build writes
# beside the files (.br, .gz) are not counted.
#   tools/web-size.sh [--warn] [site folder]     (default build/web/site)
# Exits 1 when the site is over its budget; with --warn (the build's own listing) it only says so.
set -euo pipefail
warn_only=0
if [[ "${1:-}" == "--warn" ]]; then
  warn_only=1
  shift
fi
site=${1:-build/web/site}

if [[ ! -d "$site" ]]; then
  echo "web-size: no site folder at $site (build with: cmake --build --preset web)" >&2
  exit 1
fi
status=0
node --input-type=module - "$site" <<'EOF' || status=$?
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { execFileSync } from 'node:child_process';
import { brotliCompressSync, constants } from 'node:zlib';

const budget = { code: 400000, gzip: 1600000, brotli: 1500000 };
const site = process.argv[2];

function sizes(body) {
  const brotli = brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  // gzip's own command, as the budget was first measured with.
  const gzip = execFileSync('gzip', ['-9', '-c'], { input: body, maxBuffer: 1 << 30 });
  return { raw: body.length, gzip: gzip.length, brotli: brotli.length };
}
function row(name, s, indent = '  ') {
  const cells = [s.raw, s.gzip, s.brotli].map((n) => String(n).padStart(10));
  console.log(`${indent}${name.padEnd(40 - indent.length)}${cells.join(' ')}`);
}
function add(sum, s) {
  for (const key of ['raw', 'gzip', 'brotli']) sum[key] = (sum[key] ?? 0) + s[key];
  return sum;
}

const files = readdirSync(site, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile() && !/\.(br|gz)$/.test(entry.name))
  .map((entry) => relative(site, join(entry.parentPath ?? entry.path, entry.name)))
  .sort();
const total = {};
const code = {};
console.log(`${site.padEnd(40)}${['raw', 'gzip', 'brotli'].map((h) => h.padStart(10)).join(' ')}`);
const packages = [];
for (const file of files) {
  const body = readFileSync(join(site, file));
  const s = sizes(body);
  row(file, s);
  add(total, s);
  if (/\.(wasm|js)$/.test(file)) add(code, s);
  if (file.endsWith('.data')) packages.push({ file, body });
}

// The asset package: the program's .js holds its table of contents, the file packager's
// {filename, start, end} of each file (minified, so the keys may have lost their quotes).
// Each part is compressed on its own here, so the parts add up to a little more than the
// package sent whole.
const entry = /"?filename"?:"([^"]+)","?start"?:(\d+),"?end"?:(\d+)/g;
for (const { file, body } of packages) {
  const program = readFileSync(join(site, file.replace(/\.data$/, '.js')), 'utf8');
  const parts = [...program.matchAll(entry)].map(([, name, start, end]) => ({
    name: name.replace(/^\//, ''),
    ...sizes(body.subarray(Number(start), Number(end))),
  }));
  if (parts.length === 0) continue;
  const folders = new Map();
  for (const part of parts) {
    const folder = part.name.split('/').slice(0, -1).join('/');
    folders.set(folder, add(folders.get(folder) ?? { files: 0 }, part));
    folders.get(folder).files += 1;
  }
  console.log(`${file} by folder (each file compressed alone):`);
  for (const [folder, s] of [...folders].sort((a, b) => b[1].gzip - a[1].gzip)) {
    row(`${folder}/ (${s.files})`, s, '    ');
  }
  console.log(`${file}, its ten largest files:`);
  for (const part of parts.sort((a, b) => b.gzip - a.gzip).slice(0, 10)) row(part.name, part, '    ');
}

row('total', total);
console.log(`  code (.wasm + .js) gzip ${code.gzip ?? 0} of ${budget.code}, everything gzip ` +
            `${total.gzip} of ${budget.gzip}, brotli ${total.brotli} of ${budget.brotli}`);
const over = (code.gzip ?? 0) > budget.code || total.gzip > budget.gzip ||
             total.brotli > budget.brotli;
if (over) console.log(`web-size: ${site} is over its size budget`);
process.exit(over ? 3 : 0);
EOF
if ((status == 3)); then
  ((warn_only)) && exit 0
  exit 1
fi
exit "$status"
