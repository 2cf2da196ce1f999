#!/usr/bin/env node
// The page's first paint, made by the site's build: the page's own scripts
// and module run here, under Node.js, on a document of the build's
// (prerender_dom.mjs), and start the program as the page does; the main
// window they make is written out as the page's HTML would hold it.
//   node web/prerender.mjs HEAD.js MAIN.js kodelcalc.wasm
// HEAD.js and MAIN.js are the page's two joined scripts (join_script.py).
// Prints JSON: `html`, the desktop's windows, each marked
// data-prerendered and each element with a style numbered by data-p;
// `style`, a rule for each of those styles, and one that hides the
// windows on a page smaller than they were placed for (where the module
// would place them otherwise); `focus`, the id of the element that has
// the focus once the window is shown, which the page's HTML focuses by
// `autofocus`.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

import { FakeDocument, FakeElement, FakeText } from './prerender_dom.mjs';

const [headFile, mainFile, wasmFile] = process.argv.slice(2);
if (!wasmFile) {
  console.error('usage: prerender.mjs HEAD.js MAIN.js kodelcalc.wasm');
  process.exit(2);
}

// The page's body as the script finds it: the desktop, the message boxes'
// layer and the end page with its button.
const document = new FakeDocument([
  { tag: 'div', id: 'desktop', hidden: false, children: [] },
  { tag: 'div', id: 'modal-layer', hidden: true, children: [] },
  { tag: 'main', id: 'end-page', hidden: true, children: ['button'] },
]);
// A page large enough that the main window sits at its own place, at its
// own size.
const PAGE = 100000;
const frames = [];
const wasm = readFileSync(wasmFile);
const context = {
  document,
  Text: FakeText,
  Element: FakeElement,
  innerWidth: PAGE,
  innerHeight: PAGE,
  isSecureContext: false,
  navigator: {},
  addEventListener() {},
  requestAnimationFrame: (work) => frames.push(work),
  getComputedStyle: () => new Proxy({}, { get: () => '0px' }),
  fetch: async () => new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } }),
  WebAssembly,
  TextEncoder,
  TextDecoder,
  URL,
  Blob,
  Intl,
  Date,
  console,
  setTimeout,
  clearTimeout,
};
context.window = context;
vm.createContext(context);
// Both scripts run as the page runs them: strict, as its module is.
vm.runInContext(`'use strict';\n${readFileSync(headFile, 'utf8')}`, context, { filename: headFile });
vm.runInContext(`'use strict';\n${readFileSync(mainFile, 'utf8')}`, context, { filename: mainFile });

const desktop = document.getElementById('desktop');
const shown = () => desktop.children.filter((w) => !w.classList.contains('unshown'));
for (let waited = 0; shown().length === 0; waited += 1) {
  if (waited > 500) throw new Error('prerender: the program showed no window');
  await new Promise((resolve) => setTimeout(resolve, 10));
}
// The frame after the window shows, which gives it the focus.
for (const work of frames.splice(0)) work(performance.now());

const frame = vm.runInContext('FRAME', context);
const styles = [];
const rules = [];
const bounds = [];
const html = shown().map((window) => {
  const client = window.querySelector('.client');
  bounds.push([
    parseInt(window.style.left, 10) + parseInt(client.style.width, 10) + frame[0] + frame[2],
    parseInt(window.style.top, 10) + parseInt(client.style.height, 10) + frame[1] + frame[3]]);
  return window.html((element) => {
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
  });
}).join('\n');
const [width, height] = bounds.reduce(([w, h], [x, y]) => [Math.max(w, x), Math.max(h, y)], [0, 0]);
rules.push(`@media not ((min-width: ${width}px) and (min-height: ${height}px)) {
  [data-prerendered] { visibility: hidden; }
}`);
const focused = document.activeElement;
console.log(JSON.stringify({
  html,
  style: rules.join('\n'),
  focus: focused instanceof FakeElement && focused !== document.body ? focused.id : null,
}));
