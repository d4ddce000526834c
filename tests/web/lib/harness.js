// Browser-test harness: Debian's Chromium driven by playwright-core, with phone profiles.
//
//   const { launch } = require('./lib/harness');
//   test('a tap reaches the engine', async (t) => {
//     const game = await launch(t, { profile: 'android', site: 'page-probe' });
//     await game.seedStorage({ 'horse-riding:UnlockedLevels': '3' });  // optional
//     await game.open();                          // waits for the first frame (window.hrReady)
//     await game.tap(200, 100);                   // game pixels: framebuffer, origin bottom left
//     await game.waitForLog(/^touch down 0 at/);  // console lines of the page
//     const state = await game.state();           // the game's state dump (the game only)
//     await game.screenshot('tapped');            // build/web-test-output/<test>-tapped.png
//   });
//
// Every launch gets a fresh browser profile and is closed when the test ends. Touches go
// through the browser's input layer (CDP Input.dispatchTouchEvent), never into the game.
// The site is served by tests/web/run (HR_WEB_URL); run alone, the harness serves the web
// build folder (HR_WEB_ROOT, default build/web) itself.
'use strict';

const { chromium } = require('playwright-core');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const REPO = path.resolve(__dirname, '../../..');
const OUTPUT = path.join(REPO, 'build/web-test-output');

const PROFILES = {
  android: {
    viewport: { width: 915, height: 412 },
    deviceScaleFactor: 2.625,
    isMobile: true,
    hasTouch: true,
    userAgent:
      'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/126.0.0.0 Mobile Safari/537.36',
  },
  iphone: {
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    userAgent:
      'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 ' +
      '(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1',
  },
  // Safari on an iPad by default: a desktop page that names a Mac, on a touch screen.
  ipad: {
    viewport: { width: 1180, height: 820 },
    deviceScaleFactor: 2,
    isMobile: false,
    hasTouch: true,
    userAgent:
      'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
      'Version/17.5 Safari/605.1.15',
  },
  // An Android tablet showing the desktop site: a Linux user agent, on a touch screen.
  tablet: {
    viewport: { width: 1280, height: 800 },
    deviceScaleFactor: 2,
    isMobile: false,
    hasTouch: true,
    userAgent:
      'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/126.0.0.0 Safari/537.36',
  },
  desktop: {
    viewport: { width: 960, height: 640 },
    deviceScaleFactor: 1,
    isMobile: false,
    hasTouch: false,
  },
};

const CHROMIUM_ARGS = [
  '--use-gl=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
  // As on a phone: sound only after a gesture.
  '--autoplay-policy=user-gesture-required',
];

function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  if (fs.existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  throw new Error('chromium is not installed (tools/install-deps.sh --test installs it)');
}

let ownServer = null;
// The address of the served build folder; starts web/serve.py when no runner serves it.
async function baseUrl() {
  if (process.env.HR_WEB_URL) return process.env.HR_WEB_URL.replace(/\/$/, '');
  if (!ownServer) {
    const root = path.resolve(REPO, process.env.HR_WEB_ROOT || 'build/web');
    ownServer = new Promise((resolve, reject) => {
      const server = spawn('python3', [path.join(REPO, 'web/serve.py'), root, '0'], {
        stdio: ['ignore', 'pipe', 'inherit'],
      });
      process.on('exit', () => server.kill());
      server.on('exit', (code) => reject(new Error(`web/serve.py ${root} ended (${code})`)));
      server.stdout.on('data', (chunk) => {
        const match = /http:\/\/127\.0\.0\.1:(\d+)/.exec(String(chunk));
        if (match) resolve(`http://127.0.0.1:${match[1]}`);
      });
      server.unref();
      server.stdout.unref();
    });
  }
  return ownServer;
}

function safeName(text) {
  return text.replace(/[^a-z0-9]+/gi, '-').replace(/^-|-$/g, '').toLowerCase();
}

// Fingers on the touch screen, by CDP touch id, in CSS pixels. Starts and moves send every
// finger down, as a real screen reports them; an end sends the finger that lifts.
class TouchScreen {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  static point(id, { x, y }) {
    return { id, x, y, radiusX: 4, radiusY: 4, force: 1 };
  }
  points() {
    return [...this.down].map(([id, at]) => TouchScreen.point(id, at));
  }
  async start(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async end(id) {
    const lifted = TouchScreen.point(id, this.down.get(id));
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [lifted] });
  }
  async cancel() {
    this.down.clear();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  }
}

class GamePage {
  constructor(t, context, page, cdp, options) {
    this.testName = safeName(t.name);
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.options = options;
    this.touch = new TouchScreen(cdp);
    this.logs = [];
    this.waiters = [];
    page.on('console', (message) => this.addLog(message.text()));
    page.on('pageerror', (error) => this.addLog(`page error: ${error.message}`));
  }

  addLog(line) {
    this.logs.push(line);
    for (const waiter of [...this.waiters]) {
      if (waiter.pattern.test(line)) {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        waiter.resolve(line);
      }
    }
  }

  // The page's address: SITE/ with ?test=1 (keeps the canvas readable) and any query asked.
  async url(query = '', readable = true) {
    const search = [readable && 'test=1', query].filter(Boolean).join('&');
    return `${await baseUrl()}/${this.options.site}/?${search}`;
  }

  // Opens (or reloads) the page and waits for its first frame.
  async open({ query = '', waitForFrame = true, readable = true } = {}) {
    await this.page.goto(await this.url(query, readable), { waitUntil: 'domcontentloaded' });
    if (waitForFrame) await this.waitForFirstFrame();
  }

  // Writes localStorage entries of the site's origin before the program runs (a stored
  // progress to start from), by way of a page of the site that runs no program.
  async seedStorage(entries) {
    await this.page.goto(`${await baseUrl()}/${this.options.site}/manifest.webmanifest`);
    await this.page.evaluate((pairs) => {
      for (const [key, value] of Object.entries(pairs)) localStorage.setItem(key, value);
    }, entries);
  }

  async reload() {
    this.logs.length = 0;
    await this.page.reload();
    await this.waitForFirstFrame();
  }

  async waitForFirstFrame(timeout = 30000) {
    await this.page.waitForFunction(() => window.hrReady === true, null, { timeout });
  }

  // Resolves with the first console line (already seen or still to come) that matches.
  waitForLog(pattern, timeout = 10000) {
    const seen = this.logs.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { pattern, resolve };
      this.waiters.push(waiter);
      setTimeout(() => {
        const index = this.waiters.indexOf(waiter);
        if (index < 0) return;
        this.waiters.splice(index, 1);
        reject(new Error(`no console line matched ${pattern} in ${timeout} ms; lines:\n  ` +
                         this.logs.join('\n  ')));
      }, timeout);
    });
  }

  // Waits for `count` frames to be drawn from now.
  async frames(count = 2) {
    const start = await this.page.evaluate(() => window.hrFrames || 0);
    await this.page.waitForFunction((until) => (window.hrFrames || 0) >= until, start + count);
  }

  // The game's state dump (engine/platform/runtime/state_dump.h), read without touching it.
  async state() {
    return this.page.evaluate(() => {
      window.Module._hr_publish_state();
      return JSON.parse(window.hrState);
    });
  }

  // Canvas geometry: framebuffer pixels and CSS pixels.
  async canvas() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
    });
  }

  // Game pixels (framebuffer, origin bottom left) to the page's CSS pixels.
  async toCss(x, y) {
    const c = await this.canvas();
    return { x: (x * c.cssWidth) / c.width, y: ((c.height - y) * c.cssHeight) / c.height };
  }

  async tap(x, y, id = 1) {
    const at = await this.toCss(x, y);
    await this.touch.start(id, at.x, at.y);
    await this.touch.end(id);
  }

  // A one-finger drag in game pixels, in `steps` moves.
  async drag(from, to, { steps = 10, id = 1 } = {}) {
    const a = await this.toCss(from.x, from.y);
    const b = await this.toCss(to.x, to.y);
    await this.touch.start(id, a.x, a.y);
    for (let i = 1; i <= steps; ++i) {
      await this.touch.move(id, a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    }
    await this.touch.end(id);
  }

  async screenshot(step) {
    fs.mkdirSync(OUTPUT, { recursive: true });
    const file = path.join(OUTPUT, `${this.testName}-${safeName(step)}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }
}

// A fresh browser with a phone (or desktop) profile, closed when the test ends.
//   profile: 'android' | 'iphone' | 'ipad' | 'tablet' | 'desktop'; site: the folder under the served root
//   initScript: a function (or a list of them) the page runs before its own scripts
async function launch(t, { profile = 'android', site = 'page-probe', initScript } = {}) {
  const settings = PROFILES[profile];
  if (!settings) throw new Error(`unknown profile ${profile}`);
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hr-web-test-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args: CHROMIUM_ARGS,
    ...settings,
  });
  t.after(async () => {
    await context.close().catch(() => {});
    fs.rmSync(userDataDir, { recursive: true, force: true });
  });
  for (const script of [initScript || []].flat()) await context.addInitScript(script);
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  if (settings.hasTouch) {
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }
  return new GamePage(t, context, page, cdp, { profile, site });
}

// The expected engine position of a touch at integer CSS pixels (the browser reports
// whole CSS pixels), as the page log writes it.
function expectedPixels(canvas, cssX, cssY) {
  const x = (cssX * canvas.width) / canvas.cssWidth;
  const y = canvas.height - (cssY * canvas.height) / canvas.cssHeight;
  return { x, y };
}

module.exports = { launch, PROFILES, REPO, OUTPUT, expectedPixels, baseUrl, findChromium };
