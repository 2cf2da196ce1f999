// The drop-down lists, as the ARIA combobox pattern: a text field, its
// arrow button and the list of entries that opens below it, worked by
// pointer and keys as Windows' own; a tap anywhere on it opens or closes
// it, without the on-screen keyboard. A pick sends a click; Enter on the
// closed list sends kodelcalc_enter.
//
// Decided by the module: the entries (the control table), what a pick and
// Enter do (Form::Click, Form::EnterPressed, ui/form.h), what a paste keeps
// (SingleLine). The page's own for now, as the desktop's own box: the keys
// of the open and the closed list, the entry highlighted when the list
// opens (the one picked last) and how many entries it shows.

import { clickOf, controlId, singleLineInput } from './controls.js';
import { probe } from './measure.js';
import { kodelcalcEnter, kodelcalcHighlightOnOpen } from './page_interface.js';
import { windows } from './windows.js';

// A drop-down list whose field shows `fields.text` (its prompt), whose
// opened list shows `fields.openEntries` entries before it scrolls, and
// whose entries come by addEntry(); a pick is the list's click.
export function makeComboBox(record, control, fields) {
  comboBox(record, control, fields.text, fields.openEntries, clickOf(record, control));
  control.probe = probe(record, fields.text);
}

// Adds `entry` to the drop-down list `index` of window `number`, if it is
// there.
export function addEntry(number, index, entry) {
  windows.get(number)?.controls.get(index)?.addEntry?.(entry);
}

// Makes `control` of `record` a drop-down list whose field shows `prompt`,
// whose opened list shows `shown` entries before it scrolls, and whose
// entries come by control.addEntry; `picked` runs after a pick.
// Its list opens with the entry highlighted that the module says
// (kodelcalc_highlight_on_open), from what the field shows.
function comboBox(record, control, prompt, shown, picked) {
  const box = document.createElement('div');
  box.className = 'combo-box';
  const input = singleLineInput('combo-text', prompt);
  input.setAttribute('role', 'combobox');
  input.setAttribute('aria-autocomplete', 'none');
  input.setAttribute('aria-expanded', 'false');
  // Typed text never counts: a finger gets no keyboard for it.
  input.inputMode = 'none';
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'combo-button';
  button.tabIndex = -1;
  button.setAttribute('aria-hidden', 'true');
  const list = document.createElement('div');
  list.className = 'combo-list';
  list.setAttribute('role', 'listbox');
  list.id = `${controlId(record.number, control.name)}-list`;
  list.hidden = true;
  input.setAttribute('aria-controls', list.id);
  box.append(input, button, list);

  control.element = box;
  control.input = input;
  control.entries = [];
  control.current = -1; // the entry picked last
  let active = -1; // the entry highlighted in the opened list

  // The entries' elements, in order.
  const options = () => list.querySelectorAll('[role="option"]');
  // Highlights entry `i` (none for -1), scrolled into the open list.
  const highlight = (i) => {
    active = i;
    options().forEach((option, j) => option.setAttribute('aria-selected', String(j === i)));
    if (i >= 0) {
      const option = options()[i];
      input.setAttribute('aria-activedescendant', option.id);
      // Into the list's view, and only the list's: a page that scrolled as
      // a tap opens the list would put another control under the finger.
      if (option.offsetTop < list.scrollTop) list.scrollTop = option.offsetTop;
      const bottom = option.offsetTop + option.offsetHeight;
      if (bottom > list.scrollTop + list.clientHeight) list.scrollTop = bottom - list.clientHeight;
    } else {
      input.removeAttribute('aria-activedescendant');
    }
  };
  // Opens the list, unless open or empty, with the module's entry
  // highlighted.
  const open = () => {
    if (!list.hidden || control.entries.length === 0) return;
    list.hidden = false;
    list.style.maxHeight = `${shown * 16 + 2}px`;
    input.setAttribute('aria-expanded', 'true');
    highlight(kodelcalcHighlightOnOpen(record.number, control.index) ?? -1);
  };
  // Closes the list, unless closed, with nothing highlighted.
  const close = () => {
    if (list.hidden) return;
    list.hidden = true;
    input.setAttribute('aria-expanded', 'false');
    highlight(-1);
  };
  // Entry `i` becomes the field's text and the current entry, the list
  // closes and `picked` runs; no entry `i`, nothing happens.
  const pick = (i) => {
    if (i < 0 || i >= control.entries.length) return;
    control.current = i;
    input.value = control.entries[i];
    close();
    picked();
  };
  // `entry` after the entries there, picked by a click or a tap.
  control.addEntry = (entry) => {
    const option = document.createElement('div');
    option.setAttribute('role', 'option');
    option.setAttribute('aria-selected', 'false');
    option.id = `${list.id}-${control.entries.length}`;
    option.textContent = entry;
    const i = control.entries.length;
    option.addEventListener('pointerdown', (event) => event.preventDefault());
    option.addEventListener('click', () => pick(i));
    list.append(option);
    control.entries.push(entry);
  };

  // Opens or closes the list, the focus in its field.
  const toggle = (event) => {
    event.preventDefault();
    input.focus();
    if (list.hidden) open(); else close();
  };
  button.addEventListener('pointerdown', toggle);
  // A finger or a pen on the field: as on its button; a mouse selects text
  // in it, as on the desktop.
  input.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') toggle(event);
  });
  input.addEventListener('keydown', (event) => {
    const { key, altKey } = event;
    if (!list.hidden) {
      if (key === 'ArrowDown' && !altKey) highlight(Math.min(active + 1, control.entries.length - 1));
      else if (key === 'ArrowUp' && !altKey) highlight(Math.max(active - 1, 0));
      else if (key === 'Home') highlight(0);
      else if (key === 'End') highlight(control.entries.length - 1);
      else if (key === 'Enter' || (altKey && (key === 'ArrowUp' || key === 'ArrowDown'))
        || key === 'F4') {
        if (active >= 0) pick(active); else close();
      } else if (key === 'Escape') close();
      else if (key === 'Tab') { close(); return; } else return;
      event.preventDefault();
      return;
    }
    if ((altKey && key === 'ArrowDown') || key === 'F4') open();
    // Up and Down on the closed list pick the entry before or after, as
    // on the desktop.
    else if (key === 'ArrowDown' && !altKey) pick(Math.min(control.current + 1, control.entries.length - 1));
    else if (key === 'ArrowUp' && !altKey) pick(Math.max(control.current - 1, 0));
    else if (key === 'Enter' && !event.ctrlKey && !event.metaKey) kodelcalcEnter(record.number, control.index);
    else return;
    event.preventDefault();
  });
  input.addEventListener('blur', close);
}
