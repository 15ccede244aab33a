// Plays the browser build in Debian's chromium as a phone: start, a lane, units deployed by touch
// at the real controls, level 1 won and continued, then a reload (offline, from the service
// worker's copy) that starts on level 2. Checks the canvas's pixels and that the console stays
// free of errors. Usage: node browser-test.mjs DIST_DIR [SHOTS_DIR]
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {inflateSync} from 'node:zlib';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const [dist = 'web/dist', shots = 'build/web/shots'] = process.argv.slice(2);
const chromiumPath = process.env.PATHRIFT_CHROMIUM || '/usr/bin/chromium';
const LEVEL_MS = Number(process.env.PATHRIFT_WEB_LEVEL_MS || 600000);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
  if (!ok) failures++;
  return ok;
}

// The RGB of a pixel of a PNG screenshot (8-bit RGB or RGBA, not interlaced).
function decodePng(buffer) {
  const width = buffer.readUInt32BE(16), height = buffer.readUInt32BE(20);
  const colorType = buffer[25], channels = colorType === 6 ? 4 : 3;
  if (buffer[24] !== 8 || (colorType !== 2 && colorType !== 6) || buffer[28] !== 0)
    throw new Error('unexpected PNG format');
  const idat = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('ascii', at + 4, at + 8);
    if (type === 'IDAT') idat.push(buffer.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return {width, height, at(x, y) {
    const i = Math.round(y) * stride + Math.round(x) * channels;
    return [pixels[i], pixels[i + 1], pixels[i + 2]];
  }};
}

const server = await serve(dist, 0);
const url = `http://127.0.0.1:${server.address().port}/?test`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  // WebGL 2 without a GPU: ANGLE on SwiftShader.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
});
const scale = 3;
const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: scale,
                                          isMobile: true, hasTouch: true});
const page = await context.newPage();
const errors = [];
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
page.on('pageerror', (e) => errors.push(String(e)));
mkdirSync(shots, {recursive: true});

const targets = () => page.evaluate(() => window.pathrift.tapTargets());
const tap = (p) => page.touchscreen.tap(p.x, p.y);
async function screenshot(name) {
  const png = await page.screenshot();
  writeFileSync(join(shots, name), png);
  return decodePng(png);
}
async function firstFrame() {
  await page.waitForFunction(() => window.pathrift && window.pathrift.firstFrameMs !== null, null,
                             {timeout: 180000});
  return page.evaluate(() => window.pathrift.firstFrameMs);
}
const isGreen = ([r, g, b]) => g > r + 60 && g > b + 60;

try {
  await page.goto(url);
  const firstMs = await firstFrame();
  console.log(`first frame ${firstMs.toFixed(0)} ms after navigation`);
  // The start screen, once its intro has played.
  let t;
  for (let i = 0; i < 40; i++) {
    t = await targets();
    if (t.startShown && t.start) break;
    await page.waitForTimeout(250);
  }
  check(t.startShown && t.start !== null, 'the start screen shows its start button');
  check(t.savedLevel === 1, `a new player starts on level 1 (saved level ${t.savedLevel})`);
  await page.waitForTimeout(1500);
  t = await targets();
  const start = await screenshot('start.png');
  // The green button, sampled across its lower part (the label is in the middle).
  const row = [-90, -45, 45, 90].map((dx) => start.at((t.start.x + dx) * scale, (t.start.y + 18) * scale));
  check(row.every(isGreen), `the start button is drawn green where it is (${JSON.stringify(row)})`);
  const above = start.at(t.start.x * scale, (t.start.y - 200) * scale);
  check(!isGreen(above), `above the button is not the button (${above})`);

  // Level 1, played by touch.
  await tap(t.start);
  let deployed = 0, battleShot = null, laneAt = null;
  const deadline = Date.now() + LEVEL_MS;
  let lastLog = 0, tutorialTaps = 0, tutorialTapped = 0;
  while (Date.now() < deadline) {
    t = await targets();
    if (process.env.PATHRIFT_WEB_VERBOSE && Date.now() - lastLog > 3000) {
      lastLog = Date.now();
      console.log(JSON.stringify({...t, status: await page.evaluate(() => window.pathrift.status())}));
    }
    if (t.resultShown) break;
    if (t.popup) await tap(t.popup);
    else if (t.tutorialShown && Date.now() - tutorialTapped >= 1000 &&
             (t.tutorial.length || t.lanes.length) && !t.cards.some((c) => c.at && c.price <= t.energy)) {
      // A tutorial step waits for one of its buttons or for a lane: each in turn, as a person
      // tries what the hint points at.
      const choices = [...t.tutorial, ...t.lanes.map((l) => l.at)].filter((p) => p);
      if (choices.length) await tap(choices[tutorialTaps++ % choices.length]);
      tutorialTapped = Date.now();
    }
    else if (t.startShown && t.start) await tap(t.start);
    else if (t.lanes.length) {
      const selected = t.lanes.find((l) => l.selected);
      const lane = selected || t.lanes.find((l) => l.at);
      if (!selected && lane) { await tap(lane.at); laneAt = lane.at; }
      else if (!t.deploymentBlocked) {
        const card = t.cards.filter((c) => c.at && c.price <= t.energy).sort((a, b) => b.price - a.price)[0];
        if (card) {
          const before = t.energy;
          await tap(card.at);
          await page.waitForTimeout(300);
          if ((await targets()).energy < before) deployed++;
        }
      }
      if (deployed >= 3 && !battleShot) battleShot = await screenshot('battle.png');
    }
    await page.waitForTimeout(200);
  }
  check(t.resultShown, 'level 1 ended');
  check(deployed > 0, `units were deployed by tapping their cards (${deployed})`);
  if (check(battleShot !== null, 'a battle was photographed')) {
    const at = laneAt || {x: 195, y: 422};
    const lanePixel = battleShot.at(at.x * scale, at.y * scale);
    check(lanePixel.some((v) => v > 40), `the lane is drawn where it is tapped (${lanePixel})`);
    // The player's blue units on the lane, where the start screen had none.
    const isBlue = ([r, g, b]) => b > r + 50 && b > g + 20;
    const blues = (shot) => {
      let n = 0;
      for (let y = at.y - 150; y <= at.y + 150; y += 2)
        for (let x = at.x - 40; x <= at.x + 40; x += 2) n += isBlue(shot.at(x * scale, y * scale)) ? 1 : 0;
      return n;
    };
    const before = blues(start), during = blues(battleShot);
    check(during > 2 * before + 100, `units are drawn on the lane (${before} blue samples before, ${during} in battle)`);
  }
  for (let i = 0; i < 40 && !(t.continue); i++) { await page.waitForTimeout(250); t = await targets(); }
  check(t.continue !== null, 'the level end shows its continue button');
  await tap(t.continue);
  for (let i = 0; i < 40 && t.savedLevel !== 2; i++) { await page.waitForTimeout(250); t = await targets(); }
  check(t.savedLevel === 2, `level 1 won: the game is on level 2 (${t.savedLevel})`);
  // The level reached is saved to IndexedDB at once (a reload's own pause has no time to store
  // it); the service worker must have the files for the reload to work offline.
  await page.waitForFunction(() => {
    const s = window.pathrift.status().saves;
    return s.settled && s.copies > 0;
  }, null, {timeout: 30000});
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    for (const key of await caches.keys())
      if (await (await caches.open(key)).match('pathrift.wasm')) return true;
    return false;
  }, null, {timeout: 60000});

  // Tomorrow, without a network.
  await context.setOffline(true);
  await page.reload();
  await firstFrame();
  for (let i = 0; i < 40; i++) {
    t = await targets();
    if (t.startShown && t.start) break;
    await page.waitForTimeout(250);
  }
  check(t.startShown && t.savedLevel === 2, `after a reload offline the game starts on level 2 (${t.savedLevel})`);

  // A desktop browser: the mouse works the game in its 9:16 column.
  const desk = await (await browser.newContext({viewport: {width: 1280, height: 720}})).newPage();
  desk.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  desk.on('pageerror', (e) => errors.push(String(e)));
  await desk.goto(url);
  await desk.waitForFunction(() => window.pathrift && window.pathrift.firstFrameMs !== null, null, {timeout: 180000});
  let d;
  for (let i = 0; i < 40; i++) {
    d = await desk.evaluate(() => window.pathrift.tapTargets());
    if (d.startShown && d.start) break;
    await desk.waitForTimeout(250);
  }
  await desk.mouse.click(d.start.x, d.start.y);
  for (let i = 0; i < 20 && d.startShown; i++) {
    await desk.waitForTimeout(250);
    d = await desk.evaluate(() => window.pathrift.tapTargets());
  }
  check(!d.startShown, 'on a desktop a mouse click on the start button starts the level');
} catch (e) {
  check(false, `the run went through: ${e.stack || e}`);
} finally {
  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
