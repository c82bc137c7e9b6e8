// The web build in headless Chromium, served by scripts/serve-web.py and driven through the
// DevTools protocol with real touch events: the server sends compressed, cached files; the canvas
// is sharp (device pixels); a tap on Continue reaches the menu, a tap on Play reaches the sea, a
// touch drag to the right turns the boat to heading 90, a hidden page pauses the game, a reload
// keeps the privacy consent and the save, and a second visit with the network cut plays from the
// service worker. Prints the goal lines: the first download, the start at 4x CPU (time to the
// menu, longest task, total blocking time), the longest task of a restart after a game over at 4x
// CPU and, when asked, the frame pace of a 390 x 844 phone at device pixel ratio 3 with the
// render scale it chose and the game's own work a frame.
//
//   node browser_test.cjs BUILD_WEB_DIR NODE_MODULES_DIR
// Environment: SALTWAKE_BROWSER_STEER_SECONDS (steering time of the frame measure; it steers by
// the clock, so it runs only when set: the bench runs 60), SALTWAKE_BROWSER_SLOW4G=1 (also time a
// first visit over slow 4G), SALTWAKE_BROWSER_SHOTS=DIR (screenshots of the menu and a run at four phone sizes).
// Exits 77 (skipped) where Chromium, the web build or puppeteer-core is missing. The game runs with
// --exact-frames, so it advances by frames, not by the clock: every wait is for a game state, and
// the time limits only end a run that has gone wrong. Speed goals print ok or MISSED; they never
// fail the test (this machine's speed is not the code's fault).
'use strict';
const childProcess = require('child_process');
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
if (!webDir || !fs.existsSync(path.join(webDir, 'index.html')) || !fs.existsSync(path.join(webDir, 'saltwake.js')))
  skip('no web build (make web)');
let puppeteer;
try {
  puppeteer = require(require.resolve('puppeteer-core', { paths: [modulesDir] }));
} catch (e) {
  skip('no puppeteer-core (scripts/install-web-test-deps.sh)');
}

const kLimit = Number(process.env.SALTWAKE_BROWSER_LIMIT_MS || 120000); // ms: only a broken run gets near this
const kSteerSeconds = Number(process.env.SALTWAKE_BROWSER_STEER_SECONDS || 0);
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED ') + what);
  if (!ok) failures++;
  return ok;
}
function goal(what, value, unit, limit) {
  console.log('goal: ' + what + ' ' + value + ' ' + unit + ' (goal <= ' + limit + ' ' + unit + ') ' +
              (Number(value) <= limit ? 'ok' : 'MISSED'));
}

// The project's own server on a free port.
function serve(root) {
  const script = path.join(__dirname, '..', '..', 'scripts', 'serve-web.py');
  const server = childProcess.spawn('python3', [script, root], {
    env: { ...process.env, PORT: '0', HOST: '127.0.0.1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ port: Number(m[1]), stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('serve-web.py ended (' + code + ')')));
  });
}

function get(port, name, headers) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: name, headers }, (res) => {
      res.resume();
      res.on('end', () => resolve(res));
    }).on('error', reject);
  });
}

// What the server says about the page and a hashed file: compressed, cached as it should be.
async function checkServing(port) {
  const files = JSON.parse(/var files = (\{.*\});/.exec(fs.readFileSync(path.join(webDir, 'index.html'), 'utf8'))[1]);
  const wasm = '/' + files['saltwake.wasm'].name;
  const br = await get(port, wasm, { 'Accept-Encoding': 'gzip, deflate, br' });
  const gz = await get(port, wasm, { 'Accept-Encoding': 'gzip' });
  const plain = await get(port, wasm, {});
  check(br.statusCode === 200 && br.headers['content-encoding'] === 'br' && gz.headers['content-encoding'] === 'gzip' &&
          !plain.headers['content-encoding'] && /application\/wasm/.test(br.headers['content-type']) &&
          /Accept-Encoding/.test(br.headers.vary || ''),
        'the server sends the .br or .gz the browser accepts, as application/wasm');
  const page = await get(port, '/', { 'Accept-Encoding': 'br' });
  const again = await get(port, '/', { 'Accept-Encoding': 'br', 'If-None-Match': page.headers.etag });
  check(/immutable/.test(br.headers['cache-control']) && /max-age=31536000/.test(br.headers['cache-control']) &&
          page.headers['cache-control'] === 'no-cache' && again.statusCode === 304 && br.httpVersion === '1.1',
        'hashed files are immutable for a year, index.html is revalidated (304), over HTTP/1.1');
}

// Runs in the page before its own scripts: long tasks, paints and the moment the menu is ready.
function watchPage() {
  window.saltwakeLongTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.saltwakeLongTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  window.saltwakePaints = 0;
  window.saltwakeIntervals = null; // filled while a frame measure runs
  // The game's own work a frame (its callback's time on the main thread; the GPU's pixel fill runs
  // elsewhere), filled while a frame measure runs. The test's own paint counter is left out.
  window.saltwakeWork = null;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((now) => {
      const start = performance.now();
      callback(now);
      if (window.saltwakeWork) window.saltwakeWork.push(performance.now() - start);
    });
  let last = 0;
  const paint = (now) => {
    window.saltwakePaints++;
    if (window.saltwakeIntervals && last) window.saltwakeIntervals.push(now - last);
    last = now;
    if (window.saltwakeMenuMs === undefined && window.Module && Module.saltwakeActiveScene &&
        Module.saltwakeActiveScene() === 'MainMenu' && Module.saltwakeTouchPoint('PlayButton'))
      window.saltwakeMenuMs = now;
    raf(paint);
  };
  raf(paint);
}

function blocking(tasks) {
  let longest = 0, total = 0;
  for (const t of tasks) {
    longest = Math.max(longest, t.duration);
    total += Math.max(0, t.duration - 50);
  }
  return { longest, total };
}

async function main() {
  const server = await serve(path.resolve(webDir));
  const url = 'http://127.0.0.1:' + server.port + '/?--exact-frames';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'saltwake-browser-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox cannot start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  try {
    await checkServing(server.port);
    if (process.env.SALTWAKE_BROWSER_SLOW4G) await slowFirstVisit(browser, url);

    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    if (process.env.SALTWAKE_BROWSER_LOG) page.on('console', (m) => console.log('page: ' + m.text()));
    await page.evaluateOnNewDocument(watchPage);
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    let downloaded = 0;
    cdp.on('Network.loadingFinished', (e) => (downloaded += e.encodedDataLength));

    const until = (fn, ...a) => page.waitForFunction(fn, { timeout: kLimit, polling: 100 }, ...a);
    const scene = () => page.evaluate(() => (Module.saltwakeActiveScene ? Module.saltwakeActiveScene() : null));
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
    // taken (the menu still animating in) shows as the button still there 120 paints later. Asks
    // the page only cheap questions, so it can run while the CPU is throttled.
    const state = (b) => ({
      paints: window.saltwakePaints,
      scene: Module.saltwakeActiveScene ? Module.saltwakeActiveScene() : null,
      at: Module.saltwakeTouchPoint ? Module.saltwakeTouchPoint(b) : null,
    });
    async function tapUntil(button, target) {
      for (let i = 0; i < 10; i++) {
        await until((b, n) => Module.saltwakeActiveScene && (Module.saltwakeActiveScene() === n || Module.saltwakeTouchPoint(b)),
                    button, target);
        const now = await page.evaluate(state, button);
        if (now.scene === target) return true;
        if (!now.at) continue;
        await page.touchscreen.tap(now.at.x, now.at.y);
        await until((b, n, p) => Module.saltwakeActiveScene() === n ||
                                   (window.saltwakePaints > p + 120 && Module.saltwakeTouchPoint(b) !== null),
                    button, target, now.paints);
      }
      return false;
    }
    // Taps a button until it is gone (the screen that holds it has closed).
    async function tapUntilGone(button) {
      for (let i = 0; i < 10; i++) {
        const now = await page.evaluate(state, button);
        if (!now.at) return true;
        await page.touchscreen.tap(now.at.x, now.at.y);
        await until((b, p) => !Module.saltwakeTouchPoint(b) || window.saltwakePaints > p + 120, button, now.paints);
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
    goal('first download (as served, compressed)', (downloaded / 1e6).toFixed(2), 'MB', 0.75);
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

    // Hidden, the page draws on but the game stands still; shown again, it goes on.
    const paints = (n) =>
      page.evaluate((k) => new Promise((done) => {
        let left = k;
        const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }), n);
    const setHidden = (hidden) =>
      page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
        return Module.saltwakeSnapshot().frame;
      }, hidden);
    const hiddenAt = await setHidden(true);
    await paints(10);
    const whileHidden = await page.evaluate(() => Module.saltwakeSnapshot().frame);
    await setHidden(false);
    await paints(10);
    const shownAgain = await page.evaluate(() => Module.saltwakeSnapshot().frame);
    check(whileHidden === hiddenAt && shownAgain > whileHidden,
          'a hidden page pauses the game and a shown one resumes it (frames ' + hiddenAt + ', ' + whileHidden +
            ', ' + shownAgain + ')');

    // Everything written is in the browser's store: a reload starts at the menu, the save kept.
    await page.evaluate(() => Module.saltwakeFilesStored());
    const saveBefore = await page.evaluate(() => Module.saltwakeStoredText('GameData.json')).catch(() => null);
    await page.reload();
    await until(() => Module.saltwakeFirstFrameMs !== undefined);
    await until(() => window.saltwakeMenuMs !== undefined);
    const after = await page.evaluate(() => ({
      consent: Module.saltwakeTouchPoint('ContinueButton') === null,
      stored: Module.saltwakeStoredText('GameData.json'),
      prefs: Module.saltwakeStoredText('preferences.txt'),
    }));
    check(after.consent && /ReadPolicy=1/.test(after.prefs || ''), 'a reload keeps the privacy consent');
    check(!!after.stored && /"boolData"/.test(after.stored) && (saveBefore === null || after.stored === saveBefore),
          'a reload keeps the save');

    // A returning player at 4x CPU: page start to a menu that takes taps, then the sea's load.
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.reload();
    await until(() => window.saltwakeMenuMs !== undefined);
    const menuMs = await page.evaluate(() => window.saltwakeMenuMs);
    const reachedSea = await tapUntil('PlayButton', 'DayMode');
    const seaPaints = await page.evaluate(() => window.saltwakePaints);
    await until((p) => window.saltwakePaints > p + 60, seaPaints);
    const slow = blocking(await page.evaluate(() => window.saltwakeLongTasks));
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    check(reachedSea, 'at 4x CPU a tap on Play reaches the sea');
    goal('at 4x CPU, page start to an interactive menu', (menuMs / 1000).toFixed(2), 's', 2.5);
    goal('at 4x CPU, the longest task (start, menu, sea load)', slow.longest.toFixed(0), 'ms', 200);
    goal('at 4x CPU, total blocking time (start, menu, sea load)', slow.total.toFixed(0), 'ms', 600);

    // At 4x CPU a run ends (the revive declined) and Play again starts the next: no long freeze.
    // Each run starts its music, so the count of those calls tells a new run from the old one.
    const runsStarted = () =>
      page.evaluate(() => Module.saltwakeSnapshot().audio.filter((r) => r.call === 'playMusic').length);
    const runsBefore = await runsStarted();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const died = await page.evaluate(() => Module.saltwakeCall('PlayerHealth.TakeDamage', 1000));
    const offered = () => Module.saltwakeTouchPoint('PlayAgainButton') || Module.saltwakeTouchPoint('NoWatchAdButton');
    if (died) await until(offered);
    if (died && (await page.evaluate(() => !!Module.saltwakeTouchPoint('NoWatchAdButton'))))
      await tapUntilGone('NoWatchAdButton');
    if (died) await until(() => Module.saltwakeTouchPoint('PlayAgainButton'));
    await page.evaluate(() => (window.saltwakeLongTasks = []));
    const restarted = died && (await tapUntilGone('PlayAgainButton'));
    const restartPaints = await page.evaluate(() => window.saltwakePaints);
    await until((p) => window.saltwakePaints > p + 60, restartPaints);
    const again = blocking(await page.evaluate(() => window.saltwakeLongTasks));
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    check(restarted && (await scene()) === 'DayMode' && (await runsStarted()) > runsBefore,
          'at 4x CPU a game over and a tap on Play again start the next run');
    goal('at 4x CPU, the longest task of a restart after a game over', again.longest.toFixed(0), 'ms', 200);

    // A 390 x 844 phone at device pixel ratio 3, steering in circles.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    if (kSteerSeconds > 0) {
      await page.touchscreen.touchStart(195, 422);
      await page.evaluate(() => ((window.saltwakeIntervals = []), (window.saltwakeWork = [])));
      const steerStart = Date.now();
      for (let i = 0; Date.now() - steerStart < kSteerSeconds * 1000; i++) {
        const a = i * 0.05;
        await page.touchscreen.touchMove(195 + 90 * Math.cos(a), 422 + 90 * Math.sin(a));
        await new Promise((r) => setTimeout(r, 30));
      }
      await page.touchscreen.touchEnd();
      const pace = await page.evaluate(() => {
        const sorted = (a) => a.slice().sort((x, y) => x - y);
        const v = sorted(window.saltwakeIntervals), work = sorted(window.saltwakeWork);
        window.saltwakeIntervals = window.saltwakeWork = null;
        const s = Module.saltwakeSnapshot();
        return { median: v[Math.floor(v.length / 2)], frames: v.length, scale: s.render.renderScale,
                 work: work[Math.floor(work.length / 2)], work90: work[Math.floor(work.length * 0.9)],
                 ratio: window.devicePixelRatio, canvas: [Module.canvas.width, Module.canvas.height],
                 cssWidth: Module.canvas.getBoundingClientRect().width };
      });
      // The canvas itself may be coarser than the device (2 pixels per CSS pixel on a slow GPU).
      const scenePerCss = (pace.scale * pace.canvas[0]) / pace.cssWidth;
      console.log('render scale chosen: ' + scenePerCss.toFixed(2) + ' scene pixels per CSS pixel (' +
                  pace.scale.toFixed(3) + ' of the ' + pace.canvas.join(' x ') + ' canvas, device pixel ratio ' +
                  pace.ratio + ')');
      console.log('the game\'s own work a frame: median ' + pace.work.toFixed(2) + ' ms, 90th percentile ' +
                  pace.work90.toFixed(2) + ' ms');
      goal('390 x 844 at DPR 3, median frame interval over ' + kSteerSeconds + ' s of steering (' + pace.frames +
             ' frames)', pace.median.toFixed(1), 'ms', 20);
    }

    if (process.env.SALTWAKE_BROWSER_SHOTS) await screenshots(page, tapUntil, process.env.SALTWAKE_BROWSER_SHOTS);

    // A second visit with the network cut: the service worker serves the build.
    const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller));
    server.stop();
    await page.setOfflineMode(true);
    await page.reload();
    await until(() => Module.saltwakeFirstFrameMs !== undefined);
    check(controlled && (await tapUntil('PlayButton', 'DayMode')), 'a second visit with the network cut plays from the service worker');
    await page.setOfflineMode(false);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures === 0 ? '1 passed, 0 failed' : '0 passed, 1 failed');
  process.exit(failures === 0 ? 0 : 1);
}

// A first visit (empty cache) over slow 4G: 1.6 Mbps down, 150 ms latency.
async function slowFirstVisit(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.saltwakeFirstFrameMs !== undefined, { timeout: kLimit, polling: 100 });
  const ms = await page.evaluate(() => Module.saltwakeFirstFrameMs);
  console.log('slow 4G first visit, page start to first frame: ' + (ms / 1000).toFixed(1) + ' s');
  await context.close();
}

// The menu and a run at four phone sizes (CSS pixels), one of them again with a notch and a home
// bar (the browser's safe-area insets), and a phone held sideways (the game waits behind its
// prompt there), for a person to look at.
async function screenshots(page, tapUntil, dir) {
  fs.mkdirSync(dir, { recursive: true });
  const cdp = await page.target().createCDPSession();
  const notch = { top: 47, bottom: 34, left: 0, right: 0 };
  const sizes = [[390, 844, 3], [360, 800, 3], [768, 1024, 2], [1080, 2400, 1], [390, 844, 3, notch], [844, 390, 3]];
  for (const [w, h, ratio, insets] of sizes) {
    await page.setViewport({ width: w, height: h, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: insets || {} });
    const name = w + 'x' + h + (insets ? '-notch' : '');
    await page.reload();
    if (w > h) {
      // The game does not start its first frame behind the prompt, so wait for the prompt itself.
      await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'flex',
                                 { timeout: kLimit, polling: 100 });
      await page.screenshot({ path: path.join(dir, 'sideways-' + name + '.png') });
      continue;
    }
    await page.waitForFunction(() => window.saltwakeMenuMs !== undefined || (window.Module && Module.saltwakeActiveScene &&
                                      Module.saltwakeActiveScene() === 'MainMenu'), { timeout: kLimit, polling: 100 });
    await page.evaluate(() => new Promise((r) => setTimeout(r, 1500)));
    await page.screenshot({ path: path.join(dir, 'menu-' + name + '.png') });
    if (await tapUntil('PlayButton', 'DayMode')) {
      await page.evaluate(() => new Promise((r) => setTimeout(r, 3000)));
      await page.screenshot({ path: path.join(dir, 'run-' + name + '.png') });
    }
  }
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
}

main().catch((e) => {
  console.log('FAILED ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
