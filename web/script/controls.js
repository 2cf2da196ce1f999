// The controls of a window, made from the module's description of each:
// the element of its kind at its place, its text, its accessible name, and
// what its events send (a click, Enter).
//
// Decided by the module: each control's place (ui/twips.h, then FitTexts),
// its first text (InitialText, ui/form.h), a button's caption lines
// (WrapAtBlanks, ui/caption_wrap.h), a link's description (LinkDescription),
// the label that names an input (the control table's namedBy), what a click
// or Enter does (Form::Click, Form::EnterPressed, ui/form.h), and what a
// paste or a drop keeps (SingleLine, ui/single_line.h), each control's row
// and place in a phone's sheet (PhoneRows, ui/phone_layout.h) and the
// keyboard a field brings up (KeypadOf). The page's own for now: the first
// option button of a frame starts selected.

import { probe } from './measure.js';
import {
  MAKERS, kodelcalcClick, kodelcalcEnter, kodelcalcSingleLine,
} from './page_interface.js';
import { giveText, takeText } from './program.js';
import { windows } from './windows.js';

// `element` at `left`, `top`, `width` x `height` CSS pixels of its container.
export function place(element, left, top, width, height) {
  element.style.left = `${left}px`;
  element.style.top = `${top}px`;
  element.style.width = `${width}px`;
  element.style.height = `${height}px`;
}

// The id of the element of the control `name` of window `number`, unique
// in the page.
export function controlId(number, name) {
  return `w${number}-${name}`;
}

// By number, the data-row value that the style sheet lays a control of a
// phone's sheet out by (ControlElement's part), and the keyboards
// (ControlElement's keypad).
const ROW_PARTS = ['label', 'box', 'unit', 'button', 'text', 'frame', 'option', 'list',
  'picture'];
const KEYPAD = { NONE: 0, TEXT: 1, DECIMAL: 2, PICKER: 3 };

// The control in row `index` of window `number`, of `kind`, in its frame
// `parent` (or the client area for -1), at its place, after the controls
// made before it; a label that names the input `names` becomes its label
// once that input is made. On a phone's sheet it goes in row `row` as
// `part`, `order`th in the order of reading, and a text field brings up
// `keypad`. A kind without a maker makes nothing.
export function createControl(number, {
  index, kind, name, text, left, top, width, height, parent, names, address, description, lines,
  selected, openEntries, row, order, part, keypad,
}) {
  const record = windows.get(number);
  const container = parent >= 0 ? record.controls.get(parent).element : record.client;
  const control = { index, kind, name, element: null, input: null };
  const id = controlId(number, name);
  const make = MAKERS[kind];
  if (!make) return;
  make(record, control, {
    text, parent, names, address, description, lines, selected, openEntries, container, keypad,
  });
  (control.input || control.element).id = id;
  control.element.dataset.name = name;
  control.element.dataset.row = ROW_PARTS[part] ?? 'text';
  place(control.element, left, top, width, height);
  record.controls.set(index, control);
  container.append(control.element);
  if (parent < 0) inRow(record, control.element, row, order);
  // The label made before this input names it now, and its opened list.
  for (const label of record.client.querySelectorAll(`label[data-names="${index}"]`)) {
    label.htmlFor = id;
    control.element.querySelector('[role="listbox"]')?.setAttribute('aria-labelledby', label.id);
  }
}

// `element` in row `row` of `record`'s sheet, `order`th in reading, each
// row ended by an element after its last control, where the style sheet
// breaks the line.
function inRow(record, element, row, order) {
  element.style.order = String(2 * order);
  if (!record.rowEnds) record.rowEnds = new Map();
  let end = record.rowEnds.get(row);
  if (!end) {
    end = document.createElement('div');
    end.className = 'row-end';
    end.setAttribute('aria-hidden', 'true');
    record.client.append(end);
    record.rowEnds.set(row, end);
  }
  end.style.order = String(Math.max(Number(end.style.order || 0), 2 * order + 1));
}

// What a click on `control` of `record` does: the module's kodelcalc_click.
export function clickOf(record, control) {
  return () => kodelcalcClick(record.number, control.index);
}

// A label of `fields.text`; a click on it is the label's click. Naming an
// input (`fields.names`), it is that input's <label>.
export function makeLabel(record, control, fields) {
  const { text, names } = fields;
  const label = document.createElement(names >= 0 ? 'label' : 'span');
  // Its `for` is set once the input it names is made.
  if (names >= 0) label.dataset.names = String(names);
  label.className = 'label';
  label.textContent = text;
  label.addEventListener('click', clickOf(record, control));
  control.element = label;
}

// A link to `fields.address` that screen readers describe as
// `fields.description`; a click, a tap or Space is the module's click
// (which opens the tab), not the browser's.
export function makeLinkLabel(record, control, fields) {
  const { text, address, description } = fields;
  const click = clickOf(record, control);
  const link = document.createElement('a');
  link.className = 'label link';
  link.href = address;
  link.target = '_blank';
  link.rel = 'noopener noreferrer';
  link.textContent = text;
  link.setAttribute('aria-description', description);
  link.addEventListener('click', (event) => {
    event.preventDefault();
    click();
  });
  link.addEventListener('keydown', (event) => {
    if (event.key === ' ') {
      event.preventDefault();
      click();
    }
  });
  control.element = link;
}

// A single-line text box showing `fields.text`, bringing up
// `fields.keypad`; Enter (without Alt, Ctrl or Meta) is the module's
// kodelcalc_enter, which the keyboard's Enter key says.
export function makeTextBox(record, control, fields) {
  const { text, keypad } = fields;
  const input = singleLineInput('text-box', text);
  input.enterKeyHint = 'go';
  if (keypad === KEYPAD.DECIMAL) input.inputMode = 'decimal';
  control.probe = probe(record, text);
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      kodelcalcEnter(record.number, control.index);
    }
  });
  control.element = input;
  control.input = input;
}

// A button of the caption `fields.text`, showing it as `fields.lines` and
// named by them as shown, one blank between them; a click is the button's
// click.
export function makeButton(record, control, fields) {
  const { text, lines } = fields;
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'button';
  showLines(button, text, lines);
  button.addEventListener('click', clickOf(record, control));
  control.element = button;
}

// A frame titled `fields.text`, which holds its option buttons.
export function makeFrame(record, control, fields) {
  const frame = document.createElement('fieldset');
  frame.className = 'frame';
  const legend = document.createElement('legend');
  legend.textContent = fields.text;
  frame.append(legend);
  control.element = frame;
}

// An option button captioned `fields.text`, one of its frame's group,
// selected at first where `fields.selected` is 1. Selecting it is its
// click.
export function makeOptionButton(record, control, fields) {
  const { text, parent, selected } = fields;
  const option = document.createElement('label');
  option.className = 'option-button';
  const input = document.createElement('input');
  input.type = 'radio';
  input.name = `w${record.number}-${record.controls.get(parent)?.name ?? 'options'}`;
  input.checked = selected !== 0;
  input.addEventListener('change', clickOf(record, control));
  const caption = document.createElement('span');
  caption.textContent = text;
  option.append(input, caption);
  control.element = option;
  control.input = input;
}

// The picture in the file `fields.text`, which says nothing to screen
// readers and is not dragged.
export function makePicture(record, control, fields) {
  const picture = document.createElement('img');
  picture.className = 'picture';
  picture.src = fields.text;
  picture.alt = '';
  picture.draggable = false;
  control.element = picture;
}

// The label `index` of window `number` shows `lines` (each ended by "\n");
// its text stays its text.
export function showLabelLines(number, index, lines) {
  const { element } = windows.get(number).controls.get(index);
  showLines(element, element.textContent, lines);
}

// The control `index` of window `number` at `box`, in CSS pixels of its
// client area or frame.
export function placeControl(number, index, { left, top, width, height }) {
  place(windows.get(number).controls.get(index).element, left, top, width, height);
}

// What the text field of the control `index` of window `number` holds; ''
// where there is none.
export function textOf(number, index) {
  return windows.get(number)?.controls.get(index)?.input?.value ?? '';
}

// Whether the control `index` of window `number` is a selected option
// button.
export function isChecked(number, index) {
  return Boolean(windows.get(number)?.controls.get(index)?.input?.checked);
}

// `element` shows `lines` (each ended by "\n", runs of `text`) one below
// the other; its text stays `text`, and the blanks at a break are kept
// but not shown.
export function showLines(element, text, lines) {
  const parts = lines.split('\n').filter((line) => line !== '');
  element.replaceChildren();
  let at = 0;
  parts.forEach((line, i) => {
    const start = text.indexOf(line, at);
    if (start < 0) return;
    if (start > at) {
      const gap = document.createElement('span');
      gap.className = 'gap';
      gap.textContent = text.slice(at, start);
      element.append(gap);
    }
    const span = document.createElement('span');
    span.className = 'line';
    span.textContent = line;
    element.append(span);
    at = start + line.length;
    if (i === parts.length - 1 && at < text.length) {
      const rest = document.createElement('span');
      rest.className = 'gap';
      rest.textContent = text.slice(at);
      element.append(rest);
    }
  });
  if (parts.length === 0) element.textContent = text;
}

// A text field that shows `text`: typed, pasted and dropped text keeps to
// one line.
export function singleLineInput(className, text) {
  const input = document.createElement('input');
  input.type = 'text';
  input.className = className;
  input.value = text;
  input.spellcheck = false;
  input.autocomplete = 'off';
  singleLine(input);
  return input;
}

// Pasted or dropped text keeps what comes before its first line break,
// without NUL characters, as the module says. Text that keeps as it is goes
// in as the browser puts it; other text goes in as typed text would, in
// place of the selection, so that the browser's undo takes either back.
function singleLine(input) {
  const insert = (event, text) => {
    const length = kodelcalcSingleLine(giveText(text));
    if (length === undefined) return;
    const kept = takeText(length);
    if (kept === text) return;
    event.preventDefault();
    input.focus();
    if (kept !== '') document.execCommand('insertText', false, kept);
    else if (input.selectionStart !== input.selectionEnd) document.execCommand('delete');
  };
  input.addEventListener('paste', (event) => {
    const text = event.clipboardData?.getData('text/plain');
    if (text !== undefined) insert(event, text);
  });
  input.addEventListener('drop', (event) => {
    const text = event.dataTransfer?.getData('text/plain');
    if (text !== undefined) insert(event, text);
  });
}
