// The page's own words in the player's language: before the game runs it takes ?lang when that
// is one of the game's codes, else the browser's first language the game has, else English;
// once the game runs the page follows it, the language picked in its settings too. The texts
// are the strings tables' and go in as plain text, whatever the address holds.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { launch, REPO } = require('./lib/harness');
const { objectAt, press, tapButton, waitForMainMenu } = require('./lib/game_screens');

function tableText(code, key) {
  const file = path.join(REPO, 'assets/strings', `${code}.json`);
  const table = JSON.parse(fs.readFileSync(file, 'utf8'));
  return table.strings[key];
}

// A browser set to these languages, the most wanted first.
function browserLanguages(list) {
  const [languages, first] = [JSON.stringify(list), JSON.stringify(list[0])];
  return `Object.defineProperty(Navigator.prototype, 'languages', { get: () => ${languages} });
          Object.defineProperty(Navigator.prototype, 'language', { get: () => ${first} });`;
}

const PORTRAIT = { width: 412, height: 915 };
const LANDSCAPE = { width: 915, height: 412 };

const pageTexts = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  loading: document.getElementById('loading-text').textContent,
  turn: document.querySelector('#turn-notice p').textContent,
  turnShown: getComputedStyle(document.getElementById('turn-notice')).display !== 'none',
  notice: document.getElementById('notice').textContent,
  noticeShown: getComputedStyle(document.getElementById('notice')).display !== 'none',
  // Nothing the address held became an element.
  elements: document.querySelectorAll('#loading-text *, #turn-notice p *, #notice *, img').length,
  alerted: Boolean(window.hrAlerted),
}));

const labelText = (state, at) =>
  objectAt(state, at).components.find((c) => c.type === 'TextLabel').fields.text;

const HOSTILE = '<img src=x onerror="window.hrAlerted=1">';

const CASES = [
  { name: '?lang=de on an English phone', query: 'lang=de', languages: ['en-US', 'en'],
    code: 'de' },
  { name: 'a Russian phone', languages: ['ru-RU'], code: 'ru' },
  { name: 'Austrian German after a language the game lacks', languages: ['ja-JP', 'de-AT'],
    code: 'de' },
  { name: 'Portuguese of Portugal', languages: ['pt-PT', 'pt'], code: 'pt-BR' },
  { name: 'markup as ?lang, on a French phone', query: `lang=${encodeURIComponent(HOSTILE)}`,
    languages: ['fr-FR'], code: 'fr' },
  { name: 'a code in the wrong case, on a phone in languages the game lacks', query: 'lang=PT-br',
    languages: ['ja', 'zh-CN'], code: 'en' },
];

for (const c of CASES) {
  test(`android, ${c.name}: the page speaks ${c.code}, as the game does`, async (t) => {
    const game = await launch(t, { profile: 'android', site: 'site',
                                   initScript: browserLanguages(c.languages) });
    await game.page.setViewportSize(PORTRAIT);
    await game.open({ query: ['ads=off', c.query].filter(Boolean).join('&'), waitForFrame: false });
    // Before the program has loaded: the page's own pick.
    const early = await pageTexts(game.page);
    assert.equal(early.lang, c.code);
    assert.equal(early.loading, tableText(c.code, 'loading'));
    assert.equal(early.turn, tableText(c.code, 'page_turn_phone'));
    assert.ok(early.turnShown, 'portrait: the turn notice covers the page');
    await game.screenshot(`portrait-${c.code}`);

    // The game starts in landscape, in the same language, and the page keeps to it.
    await game.page.setViewportSize(LANDSCAPE);
    await game.waitForFirstFrame();
    await waitForMainMenu(game);
    assert.equal(labelText(await game.state(), 'Play/Label'), tableText(c.code, 'play'));
    await game.page.setViewportSize(PORTRAIT);
    const running = await pageTexts(game.page);
    assert.deepEqual({ lang: running.lang, turn: running.turn, turnShown: running.turnShown },
                     { lang: c.code, turn: tableText(c.code, 'page_turn_phone'), turnShown: true });
    assert.equal(running.elements, 2, 'only the splash pictures');
    assert.equal(running.alerted, false);
  });
}

test('iphone, ?lang=uk: a program that cannot be fetched is told in Ukrainian', async (t) => {
  const game = await launch(t, { profile: 'iphone', site: 'site' });
  await game.page.route(/horse-riding\.js$/, (route) => route.abort());
  await game.open({ query: 'lang=uk', waitForFrame: false });
  await game.page.waitForFunction(() => document.documentElement.classList.contains('hr-failed'));
  assert.equal((await pageTexts(game.page)).loading, tableText('uk', 'page_load_failed'));
});

// Storage the browser refuses as a whole, or full. Only on the game's page: the seeding page
// writes as ever.
const STORAGE_BLOCKED = () => {
  Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
  });
};
const STORAGE_FULL = () => {
  if (location.pathname.endsWith('manifest.webmanifest')) return;
  Storage.prototype.setItem = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
};

test('android, a Russian phone that refuses storage: the notice says so in Russian', async (t) => {
  const initScript = [browserLanguages(['ru-RU', 'en']), STORAGE_BLOCKED];
  const game = await launch(t, { profile: 'android', site: 'site', initScript });
  await game.open({ query: 'ads=off' });
  const texts = await pageTexts(game.page);
  assert.equal(texts.notice, tableText('ru', 'page_progress_not_kept'));
  assert.ok(texts.noticeShown);
  await game.screenshot('storage-notice-ru');
});

test('android: the language picked in settings carries the page\'s later messages', async (t) => {
  const game = await launch(t, { profile: 'android', site: 'site',
                                 initScript: [browserLanguages(['de-DE']), STORAGE_FULL] });
  // The stored choice, Turkish, goes before the browser's German once the game runs.
  await game.seedStorage({ 'horse-riding:Language': '7' });
  await game.open({ query: 'ads=off&step=fixed', waitForFrame: false });
  assert.equal((await pageTexts(game.page)).loading, tableText('de', 'loading'), 'its guess');
  await game.waitForFirstFrame();
  await waitForMainMenu(game);
  assert.equal((await pageTexts(game.page)).lang, 'tr');

  // Polish, the one before Turkish, by a tap on the language's left arrow.
  await press(game, 'mainMenu.settings', 1500, 60);
  await tapButton(game, 'settings.languagePrevious');
  await game.frames(20);
  const shown = labelText(await game.state(), 'SettingsDialog/Row4/Name');
  assert.equal(shown, tableText('pl', 'language'));
  // Storing the choice failed: the notice says so, in the language just picked.
  const texts = await pageTexts(game.page);
  assert.deepEqual({ lang: texts.lang, notice: texts.notice, shown: texts.noticeShown },
                   { lang: 'pl', notice: tableText('pl', 'page_progress_not_kept'), shown: true });
  await game.screenshot('storage-notice-pl');
  await game.page.setViewportSize(PORTRAIT);
  assert.equal((await pageTexts(game.page)).turn, tableText('pl', 'page_turn_phone'));
  await game.screenshot('portrait-pl');
});
