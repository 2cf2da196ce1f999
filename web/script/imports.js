// What the module calls: the functions it imports from "kodelcalc", as
// declared in web/page.cpp, each doing what its function in web/page.h
// promises. Each takes numbers and texts (a pointer and a length in bytes
// into the module's memory) and hands them to the part of the page that
// does it; a text given back goes into the module's buffer, and the
// function returns its length.

import { createControl, place, showLines } from './controls.js';
import { lineWidth, measureTexts } from './measure.js';
import { showMessage } from './message_box.js';
import { giveText, numbersAt, textAt } from './program.js';
import { setListMenu } from './result_list.js';
import { localeNow, localeSeparators, openTab, showEndPage, writeClipboard } from './services.js';
import {
  FRAME, activateWindow, createWindow, placeWindow, removeWindow, showWindow, windows,
} from './windows.js';

export const pageImports = {
  window_create: (number, name, nameLength, title, titleLength, width, height) => {
    createWindow(number, textAt(name, nameLength), textAt(title, titleLength), width, height);
  },
  control_create: (number, index, kind, name, nameLength, text, textLength, left, top, width,
    height, parent, names, address, addressLength, description, descriptionLength, lines,
    linesLength) => {
    createControl(number, index, kind, textAt(name, nameLength), textAt(text, textLength), left,
      top, width, height, parent, names, textAt(address, addressLength),
      textAt(description, descriptionLength), textAt(lines, linesLength));
  },
  line_width: (number, index, line, length) => {
    const record = windows.get(number);
    return lineWidth(record, record.controls.get(index), textAt(line, length));
  },
  lines_show: (number, index, lines, length) => {
    const { element } = windows.get(number).controls.get(index);
    showLines(element, element.textContent, textAt(lines, length));
  },
  texts_measure: (number, count, pointer) => {
    const numbers = measureTexts(windows.get(number), count);
    numbersAt(pointer, numbers.length).set(numbers);
  },
  control_place: (number, index, left, top, width, height) => {
    place(windows.get(number).controls.get(index).element, left, top, width, height);
  },
  client_height_set: (number, height) => {
    windows.get(number).client.style.height = `${height}px`;
  },
  window_insets: (number, pointer) => {
    numbersAt(pointer, 4).set(FRAME);
  },
  viewport_size: (pointer) => {
    // The desktop fills the page's viewport.
    numbersAt(pointer, 2).set([window.innerWidth, window.innerHeight]);
  },
  window_place: placeWindow,
  window_show: showWindow,
  window_activate: activateWindow,
  window_remove: removeWindow,
  text_of: (number, index) => {
    const control = windows.get(number)?.controls.get(index);
    return giveText(control?.input?.value ?? '');
  },
  is_checked: (number, index) => (windows.get(number)?.controls.get(index)?.input?.checked ? 1 : 0),
  entry_add: (number, index, entry, length) => {
    windows.get(number)?.controls.get(index)?.addEntry?.(textAt(entry, length));
  },
  line_append: (number, index, line, length) => {
    windows.get(number)?.controls.get(index)?.appendLine?.(textAt(line, length));
  },
  message_show: (number, title, titleLength, text, textLength, error) => {
    showMessage(number, textAt(title, titleLength), textAt(text, textLength), error !== 0);
  },
  end_page_show: showEndPage,
  tab_open: (address, length) => {
    openTab(textAt(address, length));
    return 1;
  },
  clipboard_write: (text, length) => writeClipboard(textAt(text, length)),
  list_menu_set: (copy, copyLength, copyAll, copyAllLength) => {
    setListMenu(textAt(copy, copyLength), textAt(copyAll, copyAllLength));
  },
  locale_separators: () => giveText(localeSeparators()),
  locale_now: () => giveText(localeNow()),
};
