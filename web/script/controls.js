// The controls of a window, made from the module's description of each:
// the element of its kind at its place, its text, its accessible name, and
// what its events send (a click, Enter). What a control shows, where it
// goes and what a click does, the module decides.

import { comboBox } from './drop_down.js';
import { probe } from './measure.js';
import { KIND } from './page_interface.js';
import { giveText, send, takeText } from './program.js';
import { resultList } from './result_list.js';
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

// The control in row `index` of window `number`, of `kind` (KIND), in its
// frame `parent` (or the client area for -1), at its place, after the
// controls made before it; a label that names the input `names` becomes
// its label once that input is made. An unknown kind makes nothing.
export function createControl(number, index, kind, name, text, left, top, width, height, parent,
  names, address, description, lines) {
  const record = windows.get(number);
  const container = parent >= 0 ? record.controls.get(parent).element : record.client;
  const control = { index, kind, name, element: null, input: null };
  const id = controlId(number, name);
  const click = () => send('kodelcalc_click', number, index);

  switch (kind) {
    case KIND.LABEL: {
      const label = document.createElement(names >= 0 ? 'label' : 'span');
      // Its `for` is set once the input it names is made.
      if (names >= 0) label.dataset.names = String(names);
      label.className = 'label';
      label.textContent = text;
      label.addEventListener('click', click);
      control.element = label;
      break;
    }
    case KIND.LINK_LABEL: {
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
      break;
    }
    case KIND.TEXT_BOX: {
      const input = singleLineInput('text-box', text);
      control.probe = probe(record, text);
      input.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.altKey && !event.ctrlKey && !event.metaKey) {
          event.preventDefault();
          send('kodelcalc_enter', number, index);
        }
      });
      control.element = input;
      control.input = input;
      break;
    }
    case KIND.BUTTON: {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'button';
      button.setAttribute('aria-label', text);
      showLines(button, text, lines);
      button.addEventListener('click', click);
      control.element = button;
      break;
    }
    case KIND.LIST_BOX:
      control.element = resultList(record, control);
      break;
    case KIND.COMBO_BOX:
      comboBox(record, control, text, click);
      control.probe = probe(record, text);
      break;
    case KIND.FRAME: {
      const frame = document.createElement('fieldset');
      frame.className = 'frame';
      const legend = document.createElement('legend');
      legend.textContent = text;
      frame.append(legend);
      control.element = frame;
      break;
    }
    case KIND.OPTION_BUTTON: {
      const option = document.createElement('label');
      option.className = 'option-button';
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = `w${number}-${record.controls.get(parent)?.name ?? 'options'}`;
      input.checked = container.querySelector('input[type="radio"]') === null;
      input.addEventListener('change', click);
      const caption = document.createElement('span');
      caption.textContent = text;
      option.append(input, caption);
      control.element = option;
      control.input = input;
      break;
    }
    case KIND.PICTURE: {
      const picture = document.createElement('img');
      picture.className = 'picture';
      picture.src = text;
      picture.alt = '';
      picture.draggable = false;
      control.element = picture;
      break;
    }
    default:
      return;
  }
  (control.input || control.element).id = id;
  control.element.dataset.name = name;
  place(control.element, left, top, width, height);
  record.controls.set(index, control);
  container.append(control.element);
  // The label made before this input names it now, and its opened list.
  for (const label of record.client.querySelectorAll(`label[data-names="${index}"]`)) {
    label.htmlFor = id;
    control.element.querySelector('[role="listbox"]')?.setAttribute('aria-labelledby', label.id);
  }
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
// without NUL characters, as the module says.
function singleLine(input) {
  const insert = (event, text) => {
    event.preventDefault();
    const length = send('kodelcalc_single_line', giveText(text));
    const kept = takeText(length);
    input.setRangeText(kept, input.selectionStart ?? input.value.length,
      input.selectionEnd ?? input.value.length, 'end');
    input.dispatchEvent(new Event('input', { bubbles: true }));
  };
  input.addEventListener('paste', (event) => {
    insert(event, event.clipboardData?.getData('text/plain') ?? '');
  });
  input.addEventListener('drop', (event) => {
    const text = event.dataTransfer?.getData('text/plain');
    if (text === undefined) return;
    input.focus();
    insert(event, text);
  });
}
