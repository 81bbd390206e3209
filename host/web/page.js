// page.js: the show's page. It checks that the browser can draw the show and
// loads its data, then shows the setup dialog, whose rules are the program's
// own (SetupDialog, run in the wasm): every change is handed to it and the
// controls show what it says. "Show" starts the show in the canvas; Escape or
// the show's end come back to the page.
//
// index.html?still=SECONDS&size=WxH[&fsaa=N][&fps=N] draws that one frame of
// the show, replayed from 0 at N frames a second (60, as the desktop
// renderer's still), into the canvas and sets the title to "still ready" (or
// "still failed: <reason>"); index.html?samples=SECONDS renders the song's
// first seconds as the player does and sets the title to "samples ready".
'use strict';

const kDataFile = 'quorvel.data';
const kScriptFile = 'quorvel.js';
const kEvents = { selectResolution: 0, selectAspectRatio: 1, selectFsaa: 2, checkFullscreen: 3, checkSound: 4,
                  checkAlwaysOnTop: 5, show: 6, noShow: 7 };

const page = {
  setup: document.getElementById('setup'),
  message: document.getElementById('message'),
  canvas: document.getElementById('canvas'),
  control: (id) => document.getElementById(id),
};
const query = new URLSearchParams(location.search);
const errorLines = [];

function say(text) {
  page.message.textContent = text;
  page.message.hidden = false;
}

function fail(text) {
  page.setup.hidden = true;
  page.canvas.hidden = true;
  say(text);
  if (query.has('still')) document.title = 'still failed: ' + text;
}

function webGl2Missing() {
  const probe = document.createElement('canvas');
  return !probe.getContext('webgl2');
}

async function fetchData() {
  const url = new URL(kDataFile, location.href).href;
  let response;
  try {
    response = await fetch(url);
  } catch (error) {
    throw new Error(`The show's data file ${kDataFile} could not be loaded from ${url}: ${error.message}.`);
  }
  if (!response.ok) {
    throw new Error(`The show's data file ${kDataFile} could not be loaded from ${url}: ` +
                    `the server answered ${response.status} ${response.statusText}.`);
  }
  return response.arrayBuffer();
}

function cString(pointer) { return pointer ? UTF8ToString(pointer) : ''; }

// The dialog's controls as SetupDialog shows them.
function showControls() {
  const c = Module._quorvel_setup_controls() >> 2;
  page.control('resolution').selectedIndex = HEAP32[c];
  page.control('aspect-ratio').selectedIndex = HEAP32[c + 1];
  page.control('fsaa').selectedIndex = HEAP32[c + 2];
  page.control('fullscreen').checked = HEAP32[c + 3] !== 0;
  page.control('sound').checked = HEAP32[c + 4] !== 0;
  page.control('always-on-top').checked = HEAP32[c + 5] !== 0;
  page.control('always-on-top').disabled = HEAP32[c + 6] === 0;
}

function setupEvent(kind, value) {
  Module._quorvel_setup_event(kind, value ? Number(value) : 0);
  showControls();
}

function fillList(id, list) {
  const select = page.control(id);
  for (const entry of cString(Module._quorvel_setup_entries(list)).split('\n')) select.add(new Option(entry));
}

function openSetupDialog() {
  fillList('resolution', 0);
  fillList('aspect-ratio', 1);
  fillList('fsaa', 2);
  showControls();
  const lists = { resolution: kEvents.selectResolution, 'aspect-ratio': kEvents.selectAspectRatio,
                  fsaa: kEvents.selectFsaa };
  for (const [id, kind] of Object.entries(lists))
    page.control(id).addEventListener('change', (e) => setupEvent(kind, e.target.selectedIndex));
  const boxes = { fullscreen: kEvents.checkFullscreen, sound: kEvents.checkSound,
                  'always-on-top': kEvents.checkAlwaysOnTop };
  for (const [id, kind] of Object.entries(boxes))
    page.control(id).addEventListener('change', (e) => setupEvent(kind, e.target.checked));
  page.setup.addEventListener('submit', (e) => { e.preventDefault(); startShow(); });
  page.control('no-show').addEventListener('click', () => {
    setupEvent(kEvents.noShow);
    page.setup.hidden = true;
    say('No show.');
  });
  page.setup.hidden = false;
  page.control('show').focus();
}

// Runs inside the click: browsers allow sound and full screen only there.
function startShow() {
  const fullscreen = page.control('fullscreen').checked;
  page.setup.hidden = true;
  page.message.hidden = true;
  page.canvas.hidden = false;
  if (fullscreen && page.canvas.requestFullscreen) page.canvas.requestFullscreen().catch(() => {});
  page.canvas.focus();
  setupEvent(kEvents.show);
}

// Called by the program when the show is over: Escape, its end or a failure.
function showEnded(failure) {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  page.canvas.hidden = true;
  if (failure) fail('The show stopped: ' + failure);
  else say('The show has ended. Reload the page to see it again.');
}

function runStill() {
  const seconds = Number(query.get('still'));
  const size = /^(\d+)x(\d+)$/.exec(query.get('size') || '640x480');
  const fsaa = Number(query.get('fsaa') || '2');
  const fps = Number(query.get('fps') || '60');
  if (!Number.isFinite(seconds) || !size || !(fps > 0)) {
    fail('still needs ?still=SECONDS&size=WIDTHxHEIGHT[&fsaa=N][&fps=N]');
    return;
  }
  page.canvas.hidden = false;
  const problem = cString(Module._quorvel_still(seconds, Number(size[1]), Number(size[2]), fsaa, fps));
  if (problem) fail(problem);
  else document.title = 'still ready';
}

function runSamples() {
  const seconds = Number(query.get('samples'));
  const problem = cString(Module._quorvel_song_samples(seconds));
  if (problem) {
    fail(problem);
    return;
  }
  window.songSamples = FS.readFile('/song-samples.f32');
  document.title = 'samples ready';
}

// A trap in the program (a WebGL call it should not make) is named on the
// page, and in a still's title, instead of only in the console.
function started() {
  try {
    if (query.has('still')) runStill();
    else if (query.has('samples')) runSamples();
    else openSetupDialog();
  } catch (error) {
    fail(`The program stopped: ${error.message}. ${errorLines.join(' ')}`);
  }
}

async function load() {
  if (webGl2Missing()) {
    fail('This browser cannot give the page WebGL 2, which the show needs to draw. ' +
         'A current Chrome, Edge, Firefox or Safari with hardware acceleration turned on has it.');
    return;
  }
  let data;
  try {
    data = await fetchData();
  } catch (error) {
    fail(error.message);
    return;
  }
  window.Module = {
    canvas: page.canvas,
    getPreloadedPackage: () => data,
    print: (text) => console.log(text),
    printErr: (text) => { errorLines.push(text); console.error(text); },
    postRun: [started],
    onAbort: (what) => fail(`The program stopped (${what}). ${errorLines.join(' ')}`),
    showEnded: (failure) => showEnded(failure),
  };
  const script = document.createElement('script');
  script.src = kScriptFile;
  script.onerror = () => fail(`The show's program ${kScriptFile} could not be loaded.`);
  document.body.appendChild(script);
}

window.addEventListener('error', (e) => fail(`The program stopped: ${e.message}`));
load();
