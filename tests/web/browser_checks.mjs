// Drives the web build in Chromium (under Xvfb, WebGL 2 through ANGLE on
// Mesa) and checks it against the desktop build. scripts/test-web runs it:
//   node browser_checks.mjs BUILD_WEB DESKTOP_REFERENCE_DIR
// The reference folder holds the desktop player's song opening (song-opening.f32)
// and the desktop renderer's stills (still-SECONDS-fsaaN.png, see stills.txt).
import { readFile } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import path from 'node:path';
import { pngPixels } from './png_pixels.mjs';
import { compare, launchChromium, openPage, pageStill, serve } from './web_page.mjs';

const [buildWeb, reference] = process.argv.slice(2);
// One time in each part of the show, written by scripts/test-web as "SECONDS ..." with the size and rate.
const [kStillWidth, kStillHeight, kStillFps, ...kStills] =
  (await readFile(path.join(reference, 'stills.txt'), 'utf8')).trim().split(/\s+/).map(Number);
const stillName = (seconds, fsaa) => `still-${seconds}-fsaa${fsaa}.png`;
const kStillTimeout = 300000;
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

const browser = await launchChromium();
const site = await serve(buildWeb);
const timeout = 120000;

const open = (query = '', url = site.url) => openPage(browser, url, query);
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Every still must be byte-identical to the desktop's, as measured with
// Chromium on Mesa's llvmpipe through ANGLE: the page draws each frame
// upside down into framebuffers of its own, its clip origin at the upper
// left, and copies it into the canvas top to bottom, so every sample, pixel
// centre and tie falls as in the desktop's window, which Mesa keeps top row
// first (engine/frame_target_web.cpp).

async function checkStill({ seconds, fsaa }) {
  const { title, pixels: web } = await pageStill(browser, site.url, { seconds, width: kStillWidth,
    height: kStillHeight, fsaa, fps: kStillFps }, kStillTimeout);
  const what = `still at ${seconds} s, FSAA ${fsaa}`;
  if (title !== 'still ready') {
    check(false, `${what}: ${title}`);
    return;
  }
  const desktop = pngPixels(await readFile(path.join(reference, stillName(seconds, fsaa))));
  if (web.width !== desktop.width || web.height !== desktop.height) {
    check(false, `${what}: ${web.width}x${web.height} in the page, ${desktop.width}x${desktop.height} on the desktop`);
    return;
  }
  const { pixels, most } = compare(web, desktop);
  const share = (100 * pixels) / (web.width * web.height);
  const seen = `${pixels} pixels differ (${share.toFixed(3)} %), by at most ${most}`;
  check(pixels === 0, `${what} equals the desktop's: ${seen}`);
}

// A few at a time: each replays the show from 0 on one core.
async function checkStills() {
  const queue = kStills.flatMap((seconds) => [0, 2].map((fsaa) => ({ seconds, fsaa })));
  const worker = async () => {
    while (queue.length) await checkStill(queue.shift());
  };
  await Promise.all([worker(), worker()]);
}

async function checkSongOpening() {
  const page = await open('?samples=10');
  await page.waitForFunction(() => document.title.endsWith('ready') || document.title.includes('failed'),
                             { timeout });
  const web = await page.evaluate(async () => {
    const digest = await crypto.subtle.digest('SHA-256', window.songSamples);
    return { length: window.songSamples.length, hash: [...new Uint8Array(digest)].map((b) =>
      b.toString(16).padStart(2, '0')).join('') };
  });
  await page.close();
  const desktop = await readFile(path.join(reference, 'song-opening.f32'));
  check(web.length === 10 * 44100 * 2 * 4 && web.length === desktop.length && web.hash === sha256(desktop),
        `the song's first 10 s in the page equal the desktop player's (${web.length / 8} frames)`);
}

const titleSeconds = (title) => Number((/^Time: ([\d.]+) s \| FPS: [\d.]+$/.exec(title) || [])[1]);

async function chooseInDialog(page, resolution, fsaa) {
  await page.waitForSelector('#setup:not([hidden])', { timeout });
  await page.select('#resolution', resolution);
  await page.select('#fsaa', fsaa);
  await page.click('#fullscreen');
}

// "Show" with 640x480 and FSAA 0, in a window: the canvas, the context and
// the show get them; 10 s of show in 10 s with the sound running; Escape ends it.
async function checkShowPlays() {
  const page = await open();
  await chooseInDialog(page, '640x480', '0');
  check(await page.$eval('#always-on-top', (box) => !box.disabled && box.checked),
        'unchecking Fullscreen enables Always on top, still checked');
  await page.click('#show');
  const started = Date.now();
  await page.waitForFunction(() => document.title.startsWith('Time:'), { timeout });
  const seen = await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const sdl = Module.SDL2 || {};
    const audio = sdl.audioContext;
    window.audioBlocks = 0;
    if (sdl.audio && sdl.audio.scriptProcessorNode)
      sdl.audio.scriptProcessorNode.addEventListener('audioprocess', () => ++window.audioBlocks);
    window.audioStart = audio ? audio.currentTime : -1;
    const chosen = Module._quorvel_show_settings() >> 2;
    return { width: gl.drawingBufferWidth, height: gl.drawingBufferHeight, samples: gl.getParameter(gl.SAMPLES),
             chosen: Array.from(HEAP32.subarray(chosen, chosen + 4)), audio: audio ? audio.state : 'none' };
  });
  check(seen.width === 640 && seen.height === 480 && seen.samples === 0 && seen.chosen.join() === '640,480,0,1',
        `the dialog's choices reach the show (${seen.width}x${seen.height}, ${seen.samples} samples, ` +
        `settings ${seen.chosen})`);
  check(seen.audio === 'running', `the sound runs (${seen.audio})`);
  const times = [];
  for (let second = 0; second < 10; ++second) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    times.push(titleSeconds(await page.title()));
  }
  const wall = (Date.now() - started) / 1000;
  const counting = times.every((t, i) => i === 0 || t > times[i - 1]);
  check(counting && Math.abs(times[9] - wall) < 1.0,
        `the title counts the show's time in real time (${times[9].toFixed(2)} s shown after ${wall.toFixed(2)} s)`);
  const audio = await page.evaluate(() => {
    const sdl = Module.SDL2;
    return { blocks: window.audioBlocks, played: sdl.audioContext.currentTime - window.audioStart,
             size: sdl.audio.scriptProcessorNode.bufferSize, rate: sdl.audioContext.sampleRate };
  });
  // Every block the browser asked for was filled in time, within the two it buffers.
  const delivered = audio.blocks * audio.size / audio.rate;
  check(delivered >= audio.played - 2 * audio.size / audio.rate,
        `no audio underrun: ${delivered.toFixed(2)} s of sound given for ${audio.played.toFixed(2)} s played`);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#message:not([hidden])', { timeout });
  const ended = await page.$eval('#message', (m) => m.textContent);
  check(/has ended/.test(ended) && await page.$eval('#canvas', (c) => c.hidden), `Escape ends the show: "${ended}"`);
  await page.close();
}

async function checkNoShow() {
  const page = await open();
  await page.waitForSelector('#setup:not([hidden])', { timeout });
  await page.click('#no-show');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const after = await page.evaluate(() => ({
    title: document.title, canvas: document.getElementById('canvas').hidden,
    chosen: Array.from(HEAP32.subarray(Module._quorvel_show_settings() >> 2, (Module._quorvel_show_settings() >> 2) + 4)),
  }));
  check(after.title === 'Quorvel Invitation' && after.canvas && after.chosen.join() === '0,0,0,0',
        '"No Show" starts nothing');
  await page.close();
}

async function checkMissingData() {
  const bare = await serve(buildWeb, 'quorvel.data');
  const page = await open('', bare.url);
  await page.waitForSelector('#message:not([hidden])', { timeout });
  const text = await page.$eval('#message', (m) => m.textContent);
  check(text.includes('quorvel.data') && text.includes('404') && await page.$eval('#setup', (s) => s.hidden),
        `without its data file the page says so: "${text}"`);
  await page.close();
  bare.server.close();
}

try {
  await Promise.all([checkStills(), checkSongOpening(), checkNoShow(), checkMissingData()]);
  await checkShowPlays();
} finally {
  await browser.close();
  site.server.close();
}
if (failures.length) {
  console.log(`${failures.length} web check(s) failed`);
  process.exit(1);
}
console.log('every web check passed');
