// The windows: each a frame with a title bar, a close box and a client area
// on the page's desktop, made, placed, shown, raised, dragged and removed
// as the module says, and kept on top of one another as a window manager
// would.
//
// Decided by the module: where a window goes and at what scale (its
// description's placement, kept on the page by FitOnScreen, ui/screen_fit.h;
// web/window_system.cpp), the control that has the focus first (the first
// of TabOrder, ui/form.h), which window is activated or removed and when
// (WindowLifecycle, app/). The order Tab goes in is the order the controls
// are made in (CreationOrder, ui/form.h), of a frame's option buttons the
// selected one, as TabOrder says; whether the windows are sheets, for a
// phone (ShowsSheets, ui/phone_layout.h). The page's own, as a window
// manager's: raising on a click, keeping a dragged window on the page, the
// list of the open windows in a sheet's title bar to switch to (in the order
// they were opened, the main window first), and the keys: Ctrl+F6 and
// Ctrl+Shift+F6 go to the next and the previous open window, Ctrl+Shift+F4
// closes the active one, as its close box does.

import {
  FrameInsets, KIND, Viewport, kodelcalcClose, kodelcalcMoved,
} from './page_interface.js';
import { closeListMenu } from './result_list.js';

export const desktop = document.getElementById('desktop');
export const windows = new Map(); // number -> window record
let topZ = 1;
let sheetsShown = false;
// What screen readers call a sheet's list of open windows.
const SWITCH_NAME = '열린 창';


// Puts `record` in front of every other window, and marks it the active one.
function raise(record) {
  topZ += 1;
  record.element.style.zIndex = String(topZ);
  for (const other of windows.values()) other.element.classList.toggle('active', other === record);
}

// The windows shown, in the order they were opened: the main window first.
function shownWindows() {
  return [...windows.values()].filter((record) => !record.element.classList.contains('unshown'))
    .sort((a, b) => a.number - b.number);
}

// Each shown window's list of the open windows by their titles, its own
// chosen; hidden where it is the only one.
function listOpenWindows() {
  const shown = shownWindows();
  for (const record of shown) {
    const options = shown.map((other) => {
      const option = document.createElement('option');
      option.value = String(other.number);
      option.textContent = other.title;
      option.selected = other === record;
      return option;
    });
    record.switcher.replaceChildren(...options);
    record.switcher.hidden = shown.length < 2;
  }
}

// Shows every window as a sheet (a phone) or as a window.
export function showSheets(sheets) {
  sheetsShown = sheets;
  document.documentElement.dataset.layout = sheets ? 'sheets' : 'windows';
}

// The active window, if one is shown.
function activeWindow() {
  return shownWindows().find((record) => record.element.classList.contains('active')) ?? null;
}

// Ctrl+F6 and Ctrl+Shift+F6: the next and the previous open window, round;
// Ctrl+Shift+F4: the active one closed, as its close box would.
document.addEventListener('keydown', (event) => {
  // Not while a message box holds the page.
  if (!event.ctrlKey || event.altKey || event.metaKey || desktop.inert) return;
  const active = activeWindow();
  if (event.key === 'F6') {
    const shown = shownWindows();
    if (shown.length === 0) return;
    const at = shown.indexOf(active);
    const step = event.shiftKey ? shown.length - 1 : 1;
    activateWindow(shown[at < 0 ? 0 : (at + step) % shown.length].number);
  } else if (event.key === 'F4' && event.shiftKey) {
    if (active) kodelcalcClose(active.number);
  } else {
    return;
  }
  event.preventDefault();
});

// The element that takes the focus for the control in row `index`: of a
// frame's option buttons the selected one; null for no such control.
function focusTarget(record, index) {
  const control = record.controls.get(index);
  if (!control) return null;
  if (control.kind === KIND.OPTION_BUTTON) {
    const checked = control.element.closest('fieldset')?.querySelector('input:checked');
    return checked || control.input;
  }
  return control.input || control.element;
}

// The elements that Tab stops at in `record`, in order: as the browser
// goes, with one option button of each frame, the selected one.
function tabStops(record) {
  const stops = [];
  for (const element of record.client.querySelectorAll('input, button, a[href], [tabindex="0"]')) {
    if (element.tabIndex < 0 || element.disabled || element.closest('[hidden]')) continue;
    if (element.type === 'radio' && !element.checked) continue;
    stops.push(element);
  }
  return stops;
}

// A hidden window numbered `number` for the form `name`, titled `title`,
// with a client area of `width` x `height` CSS pixels, in place of the one
// for that form that the page's HTML shows, if it does; its close box
// sends kodelcalc_close, and Tab goes round its controls.
export function createWindow(number, name, title, width, height) {
  const element = document.createElement('section');
  element.className = 'window unshown';
  element.setAttribute('role', 'dialog');
  element.dataset.form = name;
  const titleBar = document.createElement('div');
  titleBar.className = 'title-bar';
  const titleText = document.createElement('span');
  titleText.className = 'title';
  titleText.id = `w${number}-title`;
  titleText.textContent = title;
  const switcher = document.createElement('select');
  switcher.className = 'window-switch';
  switcher.hidden = true;
  switcher.setAttribute('aria-label', SWITCH_NAME);
  const closeBox = document.createElement('button');
  closeBox.type = 'button';
  closeBox.className = 'close-box';
  closeBox.tabIndex = -1;
  closeBox.setAttribute('aria-label', '닫기');
  closeBox.setAttribute('aria-keyshortcuts', 'Control+Shift+F4');
  titleBar.append(titleText, switcher, closeBox);
  const client = document.createElement('div');
  client.className = 'client';
  client.style.width = `${width}px`;
  client.style.height = `${height}px`;
  element.append(titleBar, client);
  element.setAttribute('aria-labelledby', titleText.id);
  // In place of the same window as the page's HTML showed it.
  const shown = desktop.querySelector(`[data-prerendered][data-form="${name}"]`);
  if (shown) shown.replaceWith(element); else desktop.append(element);

  const record = {
    number, title, element, client, switcher, controls: new Map(), lastFocus: null, scale: 1,
  };
  windows.set(number, record);

  closeBox.addEventListener('click', () => kodelcalcClose(number));
  switcher.addEventListener('change', () => {
    const chosen = Number(switcher.value);
    // Back to its own title, for when it is shown again.
    switcher.value = String(number);
    if (windows.has(chosen)) activateWindow(chosen);
  });
  element.addEventListener('pointerdown', () => raise(record), { capture: true });
  element.addEventListener('focusin', (event) => {
    record.lastFocus = event.target;
    if (!element.classList.contains('active')) raise(record);
  });
  element.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    // Tab goes round the window's controls, as in a desktop window.
    const stops = tabStops(record);
    if (stops.length === 0) return;
    const at = stops.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1)
      : (at < 0 || at === stops.length - 1 ? 0 : at + 1);
    event.preventDefault();
    stops[next].focus();
  });
  dragByTitleBar(record, titleBar);
}

// Dragging `titleBar` moves the window, kept on the page; where it is let
// go is sent as kodelcalc_moved.
function dragByTitleBar(record, titleBar) {
  let start = null;
  titleBar.addEventListener('pointerdown', (event) => {
    // A sheet stays where it is.
    if (sheetsShown || event.button !== 0 || event.target.closest('.close-box, .window-switch')) {
      return;
    }
    start = {
      x: event.clientX, y: event.clientY,
      left: record.element.offsetLeft, top: record.element.offsetTop,
    };
    titleBar.setPointerCapture(event.pointerId);
    event.preventDefault();
  });
  titleBar.addEventListener('pointermove', (event) => {
    if (!start) return;
    const rect = record.element.getBoundingClientRect();
    // The window stays on the page: whole where it fits, its top left
    // corner where it does not.
    const left = Math.max(0, Math.min(start.left + event.clientX - start.x,
      desktop.clientWidth - rect.width));
    const top = Math.max(0, Math.min(start.top + event.clientY - start.y,
      desktop.clientHeight - rect.height));
    record.element.style.left = `${Math.round(left)}px`;
    record.element.style.top = `${Math.round(top)}px`;
  });
  const end = () => {
    if (!start) return;
    start = null;
    kodelcalcMoved(record.number, record.element.offsetLeft, record.element.offsetTop);
  };
  titleBar.addEventListener('pointerup', end);
  titleBar.addEventListener('pointercancel', end);
}

// The window's frame with its top-left corner at `left`, `top` of the
// desktop, drawn at `scale` (below 1: smaller, from that corner).
export function placeWindow(number, left, top, scale) {
  const record = windows.get(number);
  record.scale = scale;
  record.element.style.left = `${left}px`;
  record.element.style.top = `${top}px`;
  record.element.style.transform = scale < 1 ? `scale(${scale})` : '';
}

// Shows the window in front; at the next frame the control in row `focus`
// has the focus, unless the user gave it to another first.
export function showWindow(number, focus) {
  const record = windows.get(number);
  record.element.classList.remove('unshown');
  raise(record);
  listOpenWindows();
  // The focus at the next frame, which lays the page out anyway: a focus
  // now would lay it out once more, before the page could answer a click.
  requestAnimationFrame(() => {
    if (!windows.has(number) || record.lastFocus) return;  // closed, or the user was quicker
    const target = focusTarget(record, focus);
    // A sheet shows its top, wherever its first control is.
    const options = { preventScroll: sheetsShown };
    if (target) target.focus(options); else record.element.focus(options);
  });
}

// Brings the window to the front, with the focus where it was last (or on
// its first tab stop).
export function activateWindow(number) {
  const record = windows.get(number);
  raise(record);
  const target = record.lastFocus && record.element.contains(record.lastFocus)
    ? record.lastFocus : tabStops(record)[0];
  target?.focus();
}

// Removes every window and any open context menu, as when the program
// starts again.
export function closeEveryWindow() {
  closeListMenu();
  for (const record of windows.values()) record.element.remove();
  windows.clear();
}

// Removes the window, if it is there, and any open context menu; the
// window in front is activated.
export function removeWindow(number) {
  const record = windows.get(number);
  if (!record) return;
  closeListMenu();
  record.element.remove();
  windows.delete(number);
  listOpenWindows();
  // The window in front takes the focus, as on the desktop.
  let front = null;
  for (const other of windows.values()) {
    if (!front || Number(other.element.style.zIndex) > Number(front.element.style.zIndex)) {
      front = other;
    }
  }
  if (front) activateWindow(front.number);
}

// The client area of window `number` `height` CSS pixels high.
export function setClientHeight(number, height) {
  windows.get(number).client.style.height = `${height}px`;
}

// A window's frame around its client area, as the style sheet draws it:
// a border of 1 pixel and a title bar of 24. Given as numbers, so that
// placing a window needs no layout.
export function frameInsets(number) {
  return FrameInsets({ left: 1, top: 25, right: 1, bottom: 1 });
}

// The desktop's size (it fills the page's viewport), whether the pointer
// is a finger, and the screen's shorter side.
export function viewportSize() {
  return Viewport({
    width: window.innerWidth,
    height: window.innerHeight,
    coarse: matchMedia('(pointer: coarse)').matches ? 1 : 0,
    screenShortSide: Math.min(window.screen.width, window.screen.height),
  });
}
