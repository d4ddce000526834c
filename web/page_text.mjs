// Writes the page's own texts (web/page.js) as a small script, so the page speaks the player's
// language before the game has loaded: the game's list of language codes, in its order, and of
// each language's strings table the page's keys (those beginning "page_", and "loading", the
// loading screen's word, which the page shows in the game's place until it starts).
//
//   node web/page_text.mjs game/text/languages.h assets/strings OUT.js
//
// A table that is missing, damaged or lacks one of English's page keys stops the build with a
// message naming the file: the game's tests hold every table complete.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [header, stringsDir, out] = process.argv.slice(2);
const fail = (message) => {
  console.error(`page_text: ${message}`);
  process.exit(1);
};
if (!out) fail('usage: page_text.mjs LANGUAGES_HEADER STRINGS_DIR OUT.js');

const list = /kLanguageCodes\s*=\s*\{([^}]*)\}/.exec(readFileSync(header, 'utf8'));
if (!list) fail(`${header}: no kLanguageCodes = {...} list`);
const codes = [...list[1].matchAll(/"([^"]+)"/g)].map((match) => match[1]);
if (codes.length === 0) fail(`${header}: kLanguageCodes names no language`);

const isPageKey = (key) => key === 'loading' || key.startsWith('page_');

function pageStrings(code) {
  const file = join(stringsDir, `${code}.json`);
  let strings;
  try {
    strings = JSON.parse(readFileSync(file, 'utf8')).strings;
  } catch (error) {
    fail(`${file}: ${error.message}`);
  }
  if (typeof strings !== 'object' || strings === null) fail(`${file}: no "strings" object`);
  return Object.fromEntries(Object.entries(strings).filter(([key]) => isPageKey(key)));
}

const english = pageStrings(codes[0]);
const strings = {};
for (const code of codes) {
  const table = pageStrings(code);
  for (const key of Object.keys(english)) {
    if (typeof table[key] !== 'string') fail(`${join(stringsDir, `${code}.json`)}: no "${key}"`);
  }
  strings[code] = table;
}

writeFileSync(out,
              '// The page\'s own texts, from the game\'s strings tables (web/page_text.mjs).\n' +
              `window.hrPageText = ${JSON.stringify({ codes, strings })};\n`);
