#!/usr/bin/env node
// The page's first paint, made by the site's build: the page's own scripts
// and module run here, under Node.js, on a document of the build's
// (prerender_dom.mjs), and start the program as the page does; the main
// window they make is written out as the page's HTML would hold it.
//   node web/prerender.mjs HEAD.js MAIN.js kodelcalc.wasm
// HEAD.js and MAIN.js are the page's two joined scripts (join_script.py).
// Prints JSON: `root`, the attributes the start gave the document's
// element; `html`, the desktop's windows, each marked
// data-prerendered and each element with a style numbered by data-p;
// `style`, a rule for each of those styles, and one that hides the
// windows where the program would place them otherwise: on a page smaller
// than the smallest that the scripts, run here at many sizes, place them
// the same on, or with a finger's coarse pointer; `focus`, the id of
// the element that has the focus once the window is shown, which the
// page's HTML focuses by `autofocus`.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

import { FakeDocument, FakeElement, FakeText } from './prerender_dom.mjs';

const [headFile, mainFile, wasmFile] = process.argv.slice(2);
if (!wasmFile) {
  console.error('usage: prerender.mjs HEAD.js MAIN.js kodelcalc.wasm');
  process.exit(2);
}

const wasm = new WebAssembly.Module(readFileSync(wasmFile));
const head = readFileSync(headFile, 'utf8');
const main = readFileSync(mainFile, 'utf8');

// The page's scripts run as the page runs them, strict as its module is,
// in a page of `width` x `height` CSS pixels on a screen of that size,
// without a finger's coarse pointer (as a mouse, or no pointer at all); gives the document once the program has shown its main
// window and the frame after it has given it the focus.
async function started(width, height) {
  // The page's body as the script finds it: the desktop, the message
  // boxes' layer and the end page with its button.
  const document = new FakeDocument([
    { tag: 'div', id: 'desktop', hidden: false, children: [] },
    { tag: 'div', id: 'modal-layer', hidden: true, children: [] },
    { tag: 'main', id: 'end-page', hidden: true, children: ['button'] },
  ]);
  const frames = [];
  const context = {
    document,
    Text: FakeText,
    Element: FakeElement,
    innerWidth: width,
    innerHeight: height,
    screen: { width, height },
    isSecureContext: false,
    navigator: {},
    addEventListener() {},
    requestAnimationFrame: (work) => frames.push(work),
    // The page's idle work is no part of its first paint.
    requestIdleCallback() {},
    getComputedStyle: () => new Proxy({}, { get: () => '0px' }),
    matchMedia(query) {
      if (query !== '(pointer: coarse)') throw new Error(`prerender: no answer to ${query}`);
      return { matches: false, addEventListener() {}, removeEventListener() {} };
    },
    // The module as the page fetches it, compiled once for every run.
    fetch: async () => new Response(new Uint8Array(0)),
    WebAssembly: {
      ...Object.fromEntries(Object.getOwnPropertyNames(WebAssembly).map((n) => [n, WebAssembly[n]])),
      compileStreaming: async () => wasm,
    },
    TextEncoder,
    TextDecoder,
    URL,
    Blob,
    Intl,
    Date,
    console,
    setTimeout,
    clearTimeout,
    MessageChannel,
    performance,
  };
  context.window = context;
  vm.createContext(context);
  vm.runInContext(`'use strict';\n${head}`, context, { filename: headFile });
  vm.runInContext(`'use strict';\n${main}`, context, { filename: mainFile });
  const desktop = document.getElementById('desktop');
  // Frames come as the scripts ask for them, until the program has shown
  // its main window and the frame after it.
  for (let waited = 0; !desktop.children.some((w) => !w.classList.contains('unshown')); waited += 1) {
    if (waited > 500) throw new Error('prerender: the program showed no window');
    for (const work of frames.splice(0)) work(performance.now());
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  for (const work of frames.splice(0)) work(performance.now());
  return { document, windows: desktop.children };
}

// The windows of a start as HTML, with their places and sizes: what tells
// two starts apart.
function placed({ windows }) {
  return windows.map((w) => w.html((element) => [['style', element.styleText()]])).join('');
}

// A page large enough that the main window sits at its own place, at its
// own size; then the smallest width and height at which the program still
// places it so, found by halving, each with the other at its largest.
const PAGE = 100000;
const reference = await started(PAGE, PAGE);
const same = async (width, height) => placed(await started(width, height)) === placed(reference);
async function smallest(sameAt) {
  let low = 0;
  let high = PAGE;  // the same at high, not at low
  while (high - low > 1) {
    const middle = Math.floor((low + high) / 2);
    if (await sameAt(middle)) high = middle; else low = middle;
  }
  return high;
}
let width = await smallest((w) => same(w, PAGE));
let height = await smallest((h) => same(PAGE, h));
// Both at once must hold too; where they do not, more room until they do.
while (!(await same(width, height))) {
  width += 1;
  height += 1;
}

const { document } = reference;
const styles = [];
const rules = [];
const html = reference.windows.map((window) => window.html((element) => {
  const extra = [];
  if (element === window) extra.push(['data-prerendered', '']);
  const declarations = element.styleText();
  if (declarations) {
    extra.push(['data-p', String(styles.length)]);
    rules.push(`[data-p="${styles.length}"] { ${declarations}; }`);
    styles.push(declarations);
  }
  if (element === document.activeElement) extra.push(['autofocus', '']);
  return extra;
})).join('\n');
rules.push(`@media (max-width: ${width - 1}px), (max-height: ${height - 1}px), (pointer: coarse) {
  [data-prerendered] { visibility: hidden; }
}`);
const focused = document.activeElement;
// The document's own attributes as the start left them (the layout it
// chose), but those that say the page takes clicks and that the module is
// there, which the page's scripts set themselves.
const root = [...document.documentElement.attributes]
  .filter(([name]) => name !== 'data-live' && name !== 'data-ready');
console.log(JSON.stringify({
  html,
  root,
  style: rules.join('\n'),
  focus: focused instanceof FakeElement && focused !== document.body ? focused.id : null,
}));
