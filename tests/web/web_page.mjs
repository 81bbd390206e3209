// What the web checks and the stills sweep share: the build folder served as
// a static host serves it, Chromium with WebGL 2 through ANGLE on Mesa, a
// still taken from the page, and how two pictures differ.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { pngPixels } from './png_pixels.mjs';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.bmp': 'image/bmp' };
// `without` names a file the host lacks.
export function serve(root, without) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    try {
      if (path.basename(name) === without) throw new Error('left out');
      const body = await readFile(path.join(root, path.normalize(name)));
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404, 'Not Found');
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

// Under Xvfb: headless Chromium would draw with SwiftShader, not Mesa.
export function launchChromium() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: false,
    args: ['--use-angle=gl', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required',
           '--window-size=1100,900', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
}

export async function openPage(browser, url, query = '') {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`  page error: ${error.message}`));
  await page.goto(url + 'index.html' + query);
  return page;
}

// The page's still at `seconds`: { title, pixels } (pixels only when the title is "still ready").
export async function pageStill(browser, url, { seconds, width, height, fsaa, fps }, timeout) {
  const page = await openPage(browser, url, `?still=${seconds}&size=${width}x${height}&fsaa=${fsaa}&fps=${fps}`);
  try {
    await page.waitForFunction(() => document.title.startsWith('still '), { timeout });
    const title = await page.title();
    if (title !== 'still ready') return { title };
    const png = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    return { title, pixels: pngPixels(Buffer.from(png.slice(png.indexOf(',') + 1), 'base64')) };
  } finally {
    await page.close();
  }
}

// What differs between two pictures of the same size: how many pixels, and
// by how many levels at most in any channel.
export function compare(web, desktop) {
  let pixels = 0, most = 0;
  for (let i = 0; i < web.rgb.length; i += 3) {
    const d = Math.max(Math.abs(web.rgb[i] - desktop.rgb[i]), Math.abs(web.rgb[i + 1] - desktop.rgb[i + 1]),
                       Math.abs(web.rgb[i + 2] - desktop.rgb[i + 2]));
    if (d > 0) ++pixels;
    most = Math.max(most, d);
  }
  return { pixels, most };
}
