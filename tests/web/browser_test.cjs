// The web build in headless Chromium, driven through the DevTools protocol with real touch events:
// a tap on Continue reaches the menu, a tap on Play reaches the sea, a touch drag to the right
// turns the boat to heading 90, and a reload keeps the privacy consent and the save.
//
//   node browser_test.cjs BUILD_WEB_DIR NODE_MODULES_DIR
// Exits 77 (skipped) where Chromium, the web build or puppeteer-core is missing. The game runs with
// --exact-frames, so it advances by frames, not by the clock: every wait is for a game state, and
// the time limits only end a run that has gone wrong.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [webDir, modulesDir] = process.argv.slice(2);
const chromium = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => fs.existsSync(p));
function skip(why) {
  console.log('skipped: ' + why);
  process.exit(77);
}
if (!chromium) skip('no chromium');
if (!webDir || !fs.existsSync(path.join(webDir, 'saltwake.js'))) skip('no web build (make web)');
let puppeteer;
try {
  puppeteer = require(require.resolve('puppeteer-core', { paths: [modulesDir] }));
} catch (e) {
  skip('no puppeteer-core (scripts/install-web-test-deps.sh)');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const kLimit = Number(process.env.SALTWAKE_BROWSER_LIMIT_MS || 120000); // ms: only a broken run gets near this
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED ') + what);
  if (!ok) failures++;
  return ok;
}

// What a first visit downloads, compressed as a server would send it.
function downloadSize(root) {
  const zlib = require('zlib');
  let total = 0;
  for (const name of ['index.html', 'saltwake.js', 'saltwake.wasm', 'saltwake.data'])
    total += zlib.gzipSync(fs.readFileSync(path.join(root, name)), { level: 9 }).length;
  return total;
}

async function main() {
  const download = downloadSize(webDir);
  console.log('first download (gzip): ' + (download / 1e6).toFixed(2) + ' MB (goal <= 1.2 MB) ' +
              (download <= 1.2e6 ? 'ok' : 'MISSED'));
  const server = await serve(path.resolve(webDir));
  const url = 'http://127.0.0.1:' + server.address().port + '/?--exact-frames';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'saltwake-browser-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox cannot start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    if (process.env.SALTWAKE_BROWSER_LOG) page.on('console', (m) => console.log('page: ' + m.text()));
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

    const until = (fn, ...args) => page.waitForFunction(fn, { timeout: kLimit, polling: 100 }, ...args);
    const boat = () =>
      page.evaluate(() => {
        const find = (objects) => {
          for (const o of objects) {
            if (o.name === 'PlayerBoat') return o;
            const f = find(o.children || []);
            if (f) return f;
          }
          return null;
        };
        const s = Module.saltwakeSnapshot();
        for (const sc of s.scenes) {
          const b = find(sc.objects);
          if (b) return b;
        }
        return null;
      });
    // Taps a button with a real touch until the scene it leads to is active. A tap that was not
    // taken (the menu still animating in) shows as the button still there two game seconds later.
    async function tapUntil(button, scene) {
      const state = (b, n) => {
        const s = Module.saltwakeSnapshot();
        return {
          frame: s.frame,
          reached: s.scenes.some((sc) => sc.name === n && sc.active),
          at: Module.saltwakeTouchPoint(b),
        };
      };
      for (let i = 0; i < 10; i++) {
        await until((b, n) => Module.saltwakeSnapshot && (Module.saltwakeSnapshot().scenes.some((sc) => sc.name === n && sc.active) || Module.saltwakeTouchPoint(b)), button, scene);
        const now = await page.evaluate(state, button, scene);
        if (now.reached) return true;
        await page.touchscreen.tap(now.at.x, now.at.y);
        await until((b, n, f) => {
          const s = Module.saltwakeSnapshot();
          if (s.scenes.some((sc) => sc.name === n && sc.active)) return true;
          return s.frame > f + 120 && Module.saltwakeTouchPoint(b) !== null;
        }, button, scene, now.frame);
      }
      return false;
    }

    await page.goto(url);
    await until(() => Module.saltwakeFirstFrameMs !== undefined);
    const firstFrame = await page.evaluate(() => Module.saltwakeFirstFrameMs);
    console.log('page start to first frame: ' + firstFrame.toFixed(0) + ' ms');
    check(await page.evaluate(() => Module.canvas.width === 720 && Module.canvas.height === 1280),
          'the canvas is its CSS size times the device pixel ratio (720 x 1280)');

    check(await tapUntil('ContinueButton', 'MainMenu'), 'a tap on Continue reaches the menu');
    check(await tapUntil('PlayButton', 'DayMode'), 'a tap on Play reaches the sea');

    // Drag to the right from the middle of the screen and hold: the boat turns to heading 90.
    await page.touchscreen.touchStart(180, 420);
    for (let x = 190; x <= 300; x += 10) await page.touchscreen.touchMove(x, 420);
    const turned = await page
      .waitForFunction(
        () => {
          const find = (objects) => {
            for (const o of objects) {
              if (o.name === 'PlayerBoat') return o;
              const f = find(o.children || []);
              if (f) return f;
            }
            return null;
          };
          for (const sc of Module.saltwakeSnapshot().scenes) {
            const b = find(sc.objects);
            if (b) return Math.abs(b.rotation[1] - 90) < 0.5;
          }
          return false;
        },
        { timeout: kLimit, polling: 100 })
      .then(() => true, () => false);
    await page.touchscreen.touchEnd();
    const heading = ((await boat()) || { rotation: [0, NaN, 0] }).rotation[1];
    check(turned, 'a touch drag to the right turns the boat to heading 90 (' + heading.toFixed(1) + ')');

    // Everything written is in the browser's store: a reload starts at the menu, the save kept.
    await page.evaluate(() => Module.saltwakeFilesStored());
    const saveBefore = await page.evaluate(() => {
      try {
        return FS.readFile('/persist/saltwake/GameData.json', { encoding: 'utf8' });
      } catch (e) {
        return null;
      }
    }).catch(() => null);
    await page.reload();
    await until(() => Module.saltwakeFirstFrameMs !== undefined);
    await page.waitForFunction(() => Module.saltwakeSnapshot().frame > 30, { timeout: kLimit, polling: 100 });
    const after = await page.evaluate(() => ({
      consent: Module.saltwakeTouchPoint('ContinueButton') === null,
      stored: Module.saltwakeStoredText ? Module.saltwakeStoredText('GameData.json') : null,
      prefs: Module.saltwakeStoredText ? Module.saltwakeStoredText('preferences.txt') : null,
    }));
    check(after.consent && /ReadPolicy=1/.test(after.prefs || ''), 'a reload keeps the privacy consent');
    check(!!after.stored && /"boolData"/.test(after.stored) && (saveBefore === null || after.stored === saveBefore),
          'a reload keeps the save');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures === 0 ? '1 passed, 0 failed' : '0 passed, 1 failed');
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log('FAILED ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
