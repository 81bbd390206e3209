// One-off: the page's stills in Firefox against the desktop renderer's.
//   node firefox_try.mjs BUILD_WEB REFERENCE_DIR OUT_DIR
import { createServer } from 'node:http';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { pngPixels } from './png_pixels.mjs';

const [buildWeb, reference, out] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.bmp': 'image/bmp' };
const server = createServer(async (request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
  try {
    const body = await readFile(path.join(buildWeb, path.normalize(name)));
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    response.end(body);
  } catch { response.writeHead(404); response.end(); }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const site = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
  extraPrefsFirefox: { 'webgl.force-enabled': true, 'media.autoplay.default': 0 } });
console.log('browser', await browser.version());
const page0 = await browser.newPage();
await page0.setViewport({ width: 900, height: 700 });
await page0.goto(site + 'index.html');
await new Promise((r) => setTimeout(r, 3000));
await page0.screenshot({ path: path.join(out, 'firefox-page.png') });
const info = await page0.evaluate(() => {
  const gl = document.createElement('canvas').getContext('webgl2');
  if (!gl) return 'no webgl2';
  const ext = gl.getExtension('WEBGL_debug_renderer_info');
  return (ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) +
    ' | clip control: ' + !!gl.getExtension('EXT_clip_control');
});
console.log('webgl2:', info);
await page0.close();
for (const seconds of [12, 45, 124, 175]) {
  for (const fsaa of [0, 2]) {
    const page = await browser.newPage();
    page.on('console', (m) => { if (/error|fail/i.test(m.text())) console.log('  console:', m.text()); });
    await page.goto(site + `index.html?still=${seconds}&size=320x240&fsaa=${fsaa}&fps=30`);
    await page.waitForFunction(() => document.title.startsWith('still '), { timeout: 300000 });
    const title = await page.title();
    const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    await page.close();
    if (title !== 'still ready') { console.log(`${seconds} s FSAA ${fsaa}: ${title}`); continue; }
    const bytes = Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
    await writeFile(path.join(out, `firefox-${seconds}-fsaa${fsaa}.png`), bytes);
    const web = pngPixels(bytes);
    const desk = pngPixels(await readFile(path.join(reference, `still-${seconds}-fsaa${fsaa}.png`)));
    let pixels = 0, most = 0;
    for (let i = 0; i < web.rgb.length; i += 3) {
      const d = Math.max(...[0, 1, 2].map((c) => Math.abs(web.rgb[i + c] - desk.rgb[i + c])));
      if (d) ++pixels;
      most = Math.max(most, d);
    }
    console.log(`${seconds} s FSAA ${fsaa}: ${pixels} pixels differ (${(100 * pixels / 76800).toFixed(3)} %), by at most ${most}`);
  }
}
await browser.close();
server.close();
