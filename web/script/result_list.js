// The calculators' result lists: a list that only grows, whose lines are
// selected as in any list (click, Shift and Ctrl, the arrows, Ctrl+A) and
// copied by Ctrl+C or its context menu; the copied text comes from the
// module (kodelcalc_list_command).
//
// Decided by the module: the lines (CalculatorForm::Present, ui/), the
// menu's captions (kResultListMenu, ui/result_copy.h) and what each command
// copies (CopiedLines). The page's own, as the desktop's own list: selecting
// lines by pointer and keys.

import { controlId } from './controls.js';
import { COMMAND, kodelcalcListCommand } from './page_interface.js';
import { giveBytes } from './program.js';
import { desktop, windows } from './windows.js';

// How many lines of a result list are laid out together.
const ROWS_PER_BLOCK = 64;

// A block of a result list's lines, or a group of blocks: laid out on its
// own, and no part of what a screen reader reads.
function rowsElement() {
  const rows = document.createElement('div');
  rows.className = 'rows';
  rows.setAttribute('role', 'none');
  return rows;
}
let listMenu = { copy: '', copyAll: '' };

// The captions of the context menu's two commands, from now on.
export function setListMenu(copy, copyAll) {
  listMenu = { copy, copyAll };
}

// A result list, empty; its lines come by appendLine().
export function makeResultList(record, control, fields) {
  control.element = resultList(record, control);
  control.element.setAttribute('aria-label', fields.description);
}

// Adds `line` to the result list `index` of window `number`, if it is
// there.
export function appendLine(number, index, line) {
  windows.get(number)?.controls.get(index)?.appendLine?.(line);
}

// The element of the result list `control` of `record`; its lines come by
// control.appendLine, its copies by control.copy.
function resultList(record, control) {
  const list = document.createElement('div');
  list.className = 'list-box';
  list.setAttribute('role', 'listbox');
  list.setAttribute('aria-multiselectable', 'true');
  // Its context menu, from the keyboard.
  list.setAttribute('aria-keyshortcuts', 'Shift+F10');
  list.tabIndex = 0;
  control.lines = [];
  control.selected = new Set();
  control.anchor = -1;
  control.active = -1;

  // The lines' elements, in order.
  const rows = () => control.rows;
  control.rows = [];
  // Each line's selection and the current line, as the list's state says.
  const show = () => {
    Array.from(rows()).forEach((row, i) => {
      row.setAttribute('aria-selected', String(control.selected.has(i)));
      row.classList.toggle('current', i === control.active);
    });
    if (control.active >= 0) {
      list.setAttribute('aria-activedescendant', rows()[control.active].id);
    }
  };
  // Line `i` (kept to the list) becomes current: the one selected line,
  // the end of the range from the anchor (`extend`), or toggled (`toggle`),
  // and scrolled into view.
  const moveTo = (i, extend, toggle) => {
    if (control.lines.length === 0) return;
    const row = Math.max(0, Math.min(i, control.lines.length - 1));
    if (extend && control.anchor >= 0) {
      control.selected = new Set();
      for (let r = Math.min(control.anchor, row); r <= Math.max(control.anchor, row); r += 1) {
        control.selected.add(r);
      }
    } else if (toggle) {
      if (control.selected.has(row)) control.selected.delete(row); else control.selected.add(row);
      control.anchor = row;
    } else {
      control.selected = new Set([row]);
      control.anchor = row;
    }
    control.active = row;
    show();
    rows()[row].scrollIntoView({ block: 'nearest' });
  };
  // Has the module copy for `command` (COMMAND), with the selected rows
  // in its buffer; lines are joined by CR LF on Windows.
  const copy = (command) => {
    const selected = [...control.selected].sort((a, b) => a - b);
    const buffer = new Uint8Array(4 * selected.length);
    const view = new DataView(buffer.buffer);
    selected.forEach((row, i) => view.setInt32(4 * i, row, true));
    giveBytes(buffer);
    const crlf = /Win/.test(navigator.platform);
    kodelcalcListCommand(record.number, control.index, command, selected.length, crlf);
  };
  control.copy = copy;

  list.addEventListener('pointerdown', (event) => {
    const row = event.target.closest('[role="option"]');
    if (row && (event.button === 0 || !control.selected.has(Number(row.dataset.row)))) {
      moveTo(Number(row.dataset.row), event.shiftKey, event.ctrlKey || event.metaKey);
    }
  });
  list.addEventListener('keydown', (event) => {
    const page = Math.max(1, Math.floor(list.clientHeight / 16) - 1);
    const extend = event.shiftKey;
    const keys = {
      ArrowDown: control.active + 1, ArrowUp: control.active - 1, Home: 0,
      End: control.lines.length - 1, PageDown: control.active + page,
      PageUp: control.active - page,
    };
    if (event.key in keys && !event.altKey) {
      moveTo(keys[event.key], extend, false);
    } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a') {
      control.selected = new Set(control.lines.map((_, i) => i));
      show();
    } else if ((event.ctrlKey || event.metaKey) && (event.key.toLowerCase() === 'c'
      || event.key === 'Insert')) {
      copy(COMMAND.COPY);
    } else if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
      const row = rows()[Math.max(control.active, 0)];
      const rect = (row || list).getBoundingClientRect();
      openListMenu(control, list, rect.left, rect.bottom);
    } else {
      return;
    }
    event.preventDefault();
  });
  list.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    list.focus();
    openListMenu(control, list, event.clientX, event.clientY);
  });
  // `line` after the lines there; the list does not scroll to it.
  control.appendLine = (line) => {
    const row = document.createElement('div');
    row.setAttribute('role', 'option');
    row.setAttribute('aria-selected', 'false');
    row.dataset.row = String(control.lines.length);
    row.id = `${controlId(record.number, control.name)}-${control.lines.length}`;
    row.textContent = line;
    // Rows go in blocks of ROWS_PER_BLOCK, and blocks in groups of as many:
    // a new row lays out its block and its group alone, and the list its
    // groups, so a press costs about the same however long the list is.
    const count = control.lines.length;
    if (count % (ROWS_PER_BLOCK * ROWS_PER_BLOCK) === 0) list.append(rowsElement());
    if (count % ROWS_PER_BLOCK === 0) list.lastElementChild.append(rowsElement());
    list.lastElementChild.lastElementChild.append(row);
    control.rows.push(row);
    control.lines.push(line);
  };
  return list;
}

// Opens the result list's context menu at `x`, `y` of the page, kept on the
// page, its first command focused: 복사 (greyed while nothing is selected)
// and 모두 복사, by click, tap, arrows and Enter, or their access keys; it
// closes on a pick, Escape, Tab or a pointer outside.
function openListMenu(control, list, x, y) {
  closeListMenu();
  const menu = document.createElement('div');
  menu.className = 'context-menu';
  menu.setAttribute('role', 'menu');
  const items = [
    { caption: listMenu.copy, command: COMMAND.COPY, enabled: control.selected.size > 0 },
    { caption: listMenu.copyAll, command: COMMAND.COPY_ALL, enabled: control.lines.length > 0 },
  ];
  // Closes the menu and runs `item`'s command, if it is enabled.
  const run = (item) => {
    closeListMenu();
    list.focus();
    if (item.enabled) control.copy(item.command);
  };
  for (const item of items) {
    const entry = document.createElement('div');
    entry.setAttribute('role', 'menuitem');
    entry.tabIndex = -1;
    entry.textContent = item.caption;
    if (!item.enabled) entry.setAttribute('aria-disabled', 'true');
    entry.addEventListener('click', () => run(item));
    item.element = entry;
    menu.append(entry);
  }
  menu.addEventListener('keydown', (event) => {
    const at = items.findIndex((item) => item.element === document.activeElement);
    const key = event.key.toLowerCase();
    const access = items.find((item) => item.caption.toLowerCase().includes(`(${key})`));
    if (event.key === 'ArrowDown') items[(at + 1) % items.length].element.focus();
    else if (event.key === 'ArrowUp') items[(at + items.length - 1) % items.length].element.focus();
    else if (event.key === 'Enter' || event.key === ' ') { if (at >= 0) run(items[at]); } else if (event.key === 'Escape' || event.key === 'Tab') { closeListMenu(); list.focus(); } else if (access) run(access);
    else return;
    event.preventDefault();
  });
  // In the page's main part, with the windows, where screen readers look.
  desktop.append(menu);
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
  menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
  items[0].element.focus();
  setTimeout(() => document.addEventListener('pointerdown', closeOnOutside, { capture: true }));
}

// Closes the context menu on a pointer outside it.
function closeOnOutside(event) {
  if (!event.target.closest('.context-menu')) closeListMenu();
}

// Closes any open context menu.
export function closeListMenu() {
  document.removeEventListener('pointerdown', closeOnOutside, { capture: true });
  for (const menu of document.querySelectorAll('.context-menu')) menu.remove();
}
