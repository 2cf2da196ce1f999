// The page's side of the web version: it makes and changes the elements of
// the windows as the program (kodelcalc.wasm, the same C++ as the desktop
// programs) asks, and passes the user's clicks, picks, keys and drags back
// to it. It decides nothing about the windows' content: texts, layout,
// placement, tab order and behaviour come from the program. Every text is
// set as text, never as markup.
//
// This module starts it all; the site's build joins it and the modules it
// imports into the one script the page loads (web/join_script.py).

// The program first: its module compiles from the first moment of the
// script on.
import { instantiate } from './program.js';
import { showPageMessage } from './message_box.js';
import { kodelcalcStart, kodelcalcViewportChanged, pageImports } from './page_interface.js';
import { endPage, localeSeparators } from './services.js';
import { closeEveryWindow, desktop } from './windows.js';

// What the page says when the program failed during an event: it starts
// again.
const FAILURE_TITLE = '코델 종합 계산기';
const FAILURE_TEXT = '프로그램에 오류가 생겼습니다. 열려 있던 창을 닫고 처음부터 다시 시작합니다.';

// The program from its start: the end page hidden, the main window open.
function start() {
  endPage.hidden = true;
  desktop.hidden = false;
  kodelcalcStart();
}

// After an event that failed: every window gone, the message, and the
// program again from its start in a new instance once it is dismissed.
async function startAgain() {
  closeEveryWindow();
  await instantiate(pageImports, startAgain);
  showPageMessage(FAILURE_TITLE, FAILURE_TEXT, start);
}

// Runs `work` once the page is idle, after the frame that shows what is
// there now.
function whenIdle(work) {
  if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 1000 });
  else setTimeout(work, 50);
}

// The module instantiated, the page's events connected, the program
// started once the style sheet is there, and the idle work after.
async function load() {
  await instantiate(pageImports, startAgain);
  endPage.querySelector('button').addEventListener('click', start);
  let resizing = false;
  window.addEventListener('resize', () => {
    if (resizing) return;
    resizing = true;
    requestAnimationFrame(() => {
      resizing = false;
      kodelcalcViewportChanged();
    });
  });
  document.documentElement.dataset.ready = 'true';
  // The windows' texts are measured as they are made: with the style sheet.
  const style = document.querySelector('link[rel="stylesheet"]');
  if (style && !style.sheet) {
    await new Promise((loaded) => {
      style.addEventListener('load', loaded, { once: true });
      style.addEventListener('error', loaded, { once: true });
    });
  }
  start();
  // Once the main window is up: the service worker, whose first install
  // fetches every file of the page once more, and the browser's number
  // formats, whose first use takes tens of milliseconds and which the
  // calculators' windows need (the main window shows no number).
  whenIdle(() => {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('service-worker.js').catch(() => {});
    }
    localeSeparators();
  });
}

load();
