// A manual tool, not run by CI: the page's stills against the desktop
// renderer's across the whole show, one line a time, FSAA 0 and 2.
//   xvfb-run -a -s "-screen 0 1280x1024x24" node tests/web/sweep_stills.mjs [SECONDS ...]
// from the tree's top, after scripts/test-web (or scripts/build-web, build/quorvel-render
// and npm ci in tests/web). Without times: 2 s, every 5 s from 5 to 210 s, and 213 s.
// QUORVEL_SWEEP_JOBS (default 4) bounds the stills drawn at once, desktop and page together.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { pngPixels } from './png_pixels.mjs';
import { compare, launchChromium, pageStill, serve } from './web_page.mjs';

const kWidth = 320, kHeight = 240, kFps = 30;
const kFsaa = [0, 2];
const kTimeout = 600000;
const given = process.argv.slice(2).map(Number);
const times = given.length ? given
  : [2, ...Array.from({ length: 42 }, (_, i) => 5 * (i + 1)), 213];
const jobs = Math.max(2, Number(process.env.QUORVEL_SWEEP_JOBS) || 4);

async function desktopStill(folder, { seconds, fsaa }) {
  const out = path.join(folder, `still-${seconds}-fsaa${fsaa}.png`);
  await promisify(execFile)('build/quorvel-render', ['--still', String(seconds), '--size', `${kWidth}x${kHeight}`,
    '--fps', String(kFps), '--fsaa', String(fsaa), '--out', out]);
  return pngPixels(await readFile(out));
}

// Runs `work` on every item, at most `count` at a time.
async function eachAtMost(count, items, work) {
  const queue = [...items];
  const worker = async () => {
    while (queue.length) await work(queue.shift());
  };
  await Promise.all(Array.from({ length: count }, worker));
}

const differences = (web, desktop) => {
  if (!web) return 'page failed';
  if (!desktop) return 'desktop failed';
  if (web.width !== desktop.width || web.height !== desktop.height) return 'sizes differ';
  const { pixels, most } = compare(web, desktop);
  return `${pixels} ${(100 * pixels / (web.width * web.height)).toFixed(3)}% ${most}`;
};

const folder = await mkdtemp(path.join(tmpdir(), 'quorvel-sweep-'));
const browser = await launchChromium();
const site = await serve('build-web');
const stills = times.flatMap((seconds) => kFsaa.map((fsaa) => ({ seconds, fsaa })));
const web = new Map(), desktop = new Map();
const key = ({ seconds, fsaa }) => `${seconds}/${fsaa}`;
try {
  // Half the jobs to each side; every still replays the show from 0 on one core.
  await Promise.all([
    eachAtMost(jobs >> 1, stills, async (still) => {
      const { title, pixels } = await pageStill(browser, site.url,
        { ...still, width: kWidth, height: kHeight, fps: kFps }, kTimeout).catch((error) => ({ title: error.message }));
      if (!pixels) console.error(`page still at ${still.seconds} s, FSAA ${still.fsaa}: ${title}`);
      web.set(key(still), pixels);
    }),
    eachAtMost(jobs - (jobs >> 1), stills, async (still) => {
      desktop.set(key(still), await desktopStill(folder, still).catch((error) => {
        console.error(`desktop still at ${still.seconds} s, FSAA ${still.fsaa}: ${error.message}`);
      }));
    }),
  ]);
} finally {
  await browser.close();
  site.server.close();
  await rm(folder, { recursive: true, force: true });
}
console.log(`${kWidth}x${kHeight}, ${kFps} fps; per FSAA: differing pixels, their share, largest difference in levels`);
console.log(['seconds', ...kFsaa.map((fsaa) => `FSAA ${fsaa}`)].join('\t'));
for (const seconds of times)
  console.log([seconds, ...kFsaa.map((fsaa) => differences(web.get(key({ seconds, fsaa })),
    desktop.get(key({ seconds, fsaa }))))].join('\t'));
