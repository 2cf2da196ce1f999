// The page's side of the web version: it makes and changes the elements of
// the windows as the program (kodelcalc.wasm, the same C++ as the desktop
// programs) asks, and passes the user's clicks, picks, keys and drags back
// to it. It decides nothing about the windows' content: texts, layout,
// placement, tab order and behaviour come from the program. Every text is
// set as text, never as markup.
//
// This module starts it all; the site's build joins it and the modules it
// imports into the script at the end of the page, after head.js, which the
// page's head runs alone (web/join_script.py).

import { firstFrame, takeEarlyClicks } from './head.js';
import { showPageMessage } from './message_box.js';
import { kodelcalcStart, kodelcalcViewportChanged, pageImports } from './page_interface.js';
import { instantiate } from './program.js';
import { endPage } from './services.js';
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

// The program's first start, which makes the windows the page's HTML
// shows: the focus stays on the control that has it, and the clicks kept
// since the page showed them are handled, in order, by the windows made.
function startFromThePage() {
  const { activeElement } = document;
  const focused = activeElement?.closest('[data-prerendered]') ? activeElement.id : '';
  start();
  if (focused) document.getElementById(focused)?.focus();
  for (const click of takeEarlyClicks()) {
    const target = click.id ? document.getElementById(click.id)
      : desktop.querySelector(`[data-form="${click.closeOf}"] .close-box`);
    target?.click();
  }
}

// After an event that failed: every window gone, the message, and the
// program again from its start in a new instance once it is dismissed.
async function startAgain() {
  closeEveryWindow();
  await instantiate(pageImports, startAgain);
  showPageMessage(FAILURE_TITLE, FAILURE_TEXT, start);
}

// Settles once the page has drawn what its HTML shows (its first frame), or
// is not shown: the program's start, where its module is there before the
// page has painted, comes after that paint rather than holding it up.
function pageShown() {
  if (document.visibilityState === 'hidden') return Promise.resolve();
  return Promise.race([firstFrame, new Promise((resolve) => {
    document.addEventListener('visibilitychange', resolve, { once: true });
  })]);
}

// Runs `work` once the page is idle, after the frame that shows what is
// there now.
function whenIdle(work) {
  if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 1000 });
  else setTimeout(work, 50);
}

// The module instantiated, the page's events connected, the program
// started, and the idle work after.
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
  await pageShown();
  startFromThePage();
  // The program is there: its windows are its own.
  document.documentElement.dataset.ready = 'true';
  // Once the main window is up, nothing that a click would wait for: the
  // service worker, whose first install fetches every file of the page
  // once more, and the browser's locale data, which the calculators'
  // windows need for their numbers (the main window shows none), loaded by
  // a worker.
  whenIdle(() => {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('service-worker.js').catch(() => {});
    }
    if (window.Worker) new Worker('locale-data.js');
  });
}

load();
