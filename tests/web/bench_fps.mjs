// The game's frame rate in headless Chromium (SwiftShader, no GPU), in the Android phone
// profile: opens a level straight away (default Level10, the heaviest), lets it settle and
// counts the frames the game draws (window.hrFrames) and the browser's animation frames over
// a stretch of seconds. No pass or fail: it prints the figures (and leaves a screenshot in
// build/web-test-output/bench-fps-LEVEL.png).
//   node tests/web/bench_fps.mjs [LevelN] [seconds] [pixel ratio]   (after a web build; serves
//                                              build/web, or HR_WEB_ROOT / HR_WEB_URL)
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const { PROFILES, REPO, baseUrl, findChromium } = require('./lib/harness.js');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const level = process.argv[2] || 'Level10';
const seconds = Number(process.argv[3] || 10);
const pixelRatio = Number(process.argv[4] || PROFILES.android.deviceScaleFactor);

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'hr-web-bench-'));
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath: findChromium(),
  headless: true,
  args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--no-first-run'],
  ...PROFILES.android,
  deviceScaleFactor: pixelRatio,
});
try {
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${await baseUrl()}/site/?ads=off&scene=${level}`);
  await page.waitForFunction(() => window.hrReady === true, null, { timeout: 60000 });
  await page.waitForTimeout(3000);  // loading hitches are not the steady rate
  const result = await page.evaluate(async (ms) => {
    let animationFrames = 0;
    let counting = true;
    const count = () => {
      animationFrames += 1;
      if (counting) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    const start = performance.now();
    const gameStart = window.hrFrames;
    await new Promise((resolve) => setTimeout(resolve, ms));
    counting = false;
    const elapsed = (performance.now() - start) / 1000;
    return { elapsed, gameFrames: window.hrFrames - gameStart, animationFrames };
  }, seconds * 1000);
  fs.mkdirSync(path.join(REPO, 'build/web-test-output'), { recursive: true });
  await page.screenshot({ path: path.join(REPO, `build/web-test-output/bench-fps-${level}.png`) });
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    return [element.width, element.height];
  });
  console.log(`${level} at ${canvas[0]}x${canvas[1]} for ${result.elapsed.toFixed(1)} s: ` +
              `${(result.gameFrames / result.elapsed).toFixed(1)} game frames/s, ` +
              `${(result.animationFrames / result.elapsed).toFixed(1)} animation frames/s`);
} finally {
  await context.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
process.exit(0);
