// How soon the web build shows its first game frame, in headless Chromium (SwiftShader, no
// GPU), served on 127.0.0.1 by web/serve.py with its compressed copies. No pass or fail: it
// prints the figures.
//
// The first game frame is the end of the requestAnimationFrame callback in which the engine
// drew its first frame and told the page so (window.hrReady): the loading scene, the first
// thing the player sees drawn by the game (before it the page shows only its own splash
// pictures). Times are from the navigation's start (performance.now()).
//
// Cold: a fresh browser profile each time (empty cache, no service worker). Warm: the same
// browser loading the page again once the service worker controls it, as on a second visit.
// Each load also says where the time went: the files' downloads (resource timing), the wasm
// compile and instantiation, the run dependencies (files the program waits for), main() and
// the wait for the first animation frame.
//
//   node tests/web/bench_first_frame.mjs [--runs N] [--profile android|desktop] [--verbose]
//   (after a web build; serves build/web, or HR_WEB_ROOT / HR_WEB_URL)
import { createRequire } from 'node:module';
import { parseArgs } from 'node:util';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const { PROFILES, baseUrl, findChromium } = require('./lib/harness.js');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { values: options } = parseArgs({
  options: {
    runs: { type: 'string', default: '7' },
    profile: { type: 'string', multiple: true },
    verbose: { type: 'boolean', default: false },
  },
});
const runs = Number(options.runs);
const profiles = options.profile || ['android', 'desktop'];
const ARGS = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--no-first-run', '--disable-quic'];

// Runs in the page before its own scripts: notes when each step of the start happens.
function recordStart() {
  const marks = {};
  window.hrStartMarks = marks;
  const mark = (name) => {
    if (!(name in marks)) marks[name] = performance.now();
  };
  for (const name of ['instantiateStreaming', 'instantiate', 'compileStreaming', 'compile']) {
    const original = WebAssembly[name];
    if (!original) continue;
    WebAssembly[name] = function (...args) {
      mark(`wasm ${name} called`);
      return original.apply(this, args).then((result) => {
        mark(`wasm ${name} done`);
        return result;
      });
    };
  }
  // Keeps what the page gives window[name] and hands it to onSet.
  const onAssign = (name, onSet) => {
    let kept;
    Object.defineProperty(window, name, {
      configurable: true,
      get: () => kept,
      set: (value) => {
        kept = value;
        onSet(value);
      },
    });
  };
  onAssign('Module', (value) => {
    if (!value || value.hrMarked) return;
    value.hrMarked = true;
    mark('Module set');
    const monitor = value.monitorRunDependencies;
    value.monitorRunDependencies = function (left) {
      if (left === 0) mark('run dependencies met');
      if (monitor) monitor.call(this, left);
    };
    const initialized = value.onRuntimeInitialized;
    value.onRuntimeInitialized = function () {
      mark('main starts');
      if (initialized) initialized.call(this);
    };
    value.postRun = [value.postRun || []].flat().concat(() => mark('main returned'));
  });
  onAssign('hrReady', () => mark('first game frame'));
}

function readStart() {
  const files = {};
  for (const entry of performance.getEntriesByType('resource')) {
    const name = new URL(entry.name).pathname.split('/').pop();
    files[name] = { start: entry.startTime, end: entry.responseEnd, sent: entry.transferSize };
  }
  const navigation = performance.getEntriesByType('navigation')[0];
  const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
  return {
    marks: window.hrStartMarks,
    files,
    page: navigation.responseEnd,
    painted: paint ? paint.startTime : null,
  };
}

async function load(page, url) {
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.hrReady === true, null, { timeout: 60000 });
  return page.evaluate(readStart);
}

async function browser(profile, userDataDir) {
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args: ARGS,
    ...PROFILES[profile],
  });
  await context.addInitScript(recordStart);
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  return { context, page };
}

async function measure(profile, url) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; ++i) {
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hr-web-bench-'));
    const { context, page } = await browser(profile, userDataDir);
    try {
      cold.push(await load(page, url));
      // The second visit: once the worker (registered at the first frame) controls the page.
      if (i === 0) {
        await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller), null,
                                   { timeout: 60000 });
        for (let j = 0; j < runs; ++j) warm.push(await load(page, url));
      }
    } finally {
      await context.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    }
  }
  return { cold, warm };
}

const median = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => (value === undefined || value === null ? '   -' : value.toFixed(0).padStart(4));

// The steps of a start, each as the median over the loads of the moment it ended.
function steps(loads) {
  const rows = new Map();
  const add = (name, value) => {
    if (value === undefined || value === null) return;
    if (!rows.has(name)) rows.set(name, []);
    rows.get(name).push(value);
  };
  for (const start of loads) {
    add('page received', start.page);
    add('first paint (the page\'s splash)', start.painted);
    for (const [file, timing] of Object.entries(start.files)) {
      add(`${file} requested`, timing.start);
      add(`${file} received`, timing.end);
    }
    for (const [name, at] of Object.entries(start.marks)) add(name, at);
  }
  return [...rows].map(([name, values]) => [name, median(values)]).sort((a, b) => a[1] - b[1]);
}

function report(profile, kind, loads) {
  const firsts = loads.map((start) => start.marks['first game frame']);
  const sorted = [...firsts].sort((a, b) => a - b);
  console.log(`${profile} ${kind}: first game frame ${median(firsts).toFixed(0)} ms median ` +
              `(${sorted[0].toFixed(0)}-${sorted.at(-1).toFixed(0)}, ${loads.length} loads)`);
  if (options.verbose) {
    console.log(`  all: ${firsts.map((v) => v.toFixed(0)).join(' ')}`);
    for (const [name, at] of steps(loads)) console.log(`  ${ms(at)} ms  ${name}`);
  }
}

// The harness's own server does not hold node open; until the browser does, this does.
const holdOpen = setInterval(() => {}, 1000);
const url = `${await baseUrl()}/site/`;
for (const profile of profiles) {
  if (!PROFILES[profile]) throw new Error(`unknown profile ${profile}`);
  const { cold, warm } = await measure(profile, url);
  report(profile, 'cold', cold);
  report(profile, 'warm', warm);
}
clearInterval(holdOpen);
process.exit(0);
