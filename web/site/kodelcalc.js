//# allFunctionsCalledOnLoad
// (The line above has the browser compile this script's functions while the
// script loads, rather than one by one as they are first called at start.)
//
// The page's side of the web version: it makes and changes the elements of
// the windows as the program (kodelcalc.wasm, the same C++ as the desktop
// programs) asks, and passes the user's clicks, picks, keys and drags back
// to it. It decides nothing about the windows' content: texts, layout,
// placement, tab order and behaviour come from the program. Every text is
// set as text, never as markup. The first part of the file is the little of
// WASI that the module asks for.

// The module compiles as its file streams in (the page preloads it), from
// the first moment of this script on; the rest of the script runs meanwhile.
const compiling = WebAssembly.compileStreaming(fetch('kodelcalc.wasm'));

// --- WASI ------------------------------------------------------------------

// The little of WASI (preview 1) that the program asks for, in the page:
// standard output and error go to the console, and the only folder is
// /downloads, in memory. A file that the program completes there (closed
// after writing, or renamed to its name) is handed over as a download by
// takeCompleted(), which empties the folder.

const ERRNO = {
  SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOSYS: 52, NOTDIR: 54,
  SPIPE: 70,
};
const FILETYPE = { CHARACTER_DEVICE: 2, DIRECTORY: 3, REGULAR_FILE: 4 };
const OFLAGS = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const FOLDER_FD = 3;
const ALL_RIGHTS = 0xffffffffffffffffn;

class ProgramExit extends Error {
  constructor(code) {
    super(`the program ended with ${code}`);
    this.code = code;
  }
}

class PageWasi {
  constructor(folderName = '/downloads') {
    this.folderName = folderName;
    this.memory = null;
    this.files = new Map(); // name -> Uint8Array
    this.open = new Map(); // fd -> { name, data, length, position, written }
    this.nextFd = FOLDER_FD + 1;
    this.completed = new Set();
    this.output = ['', '', ''];
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
  }

  // The files completed since the last call, oldest first, as
  // { name, bytes }; the folder is empty afterwards.
  takeCompleted() {
    const completed = [];
    for (const name of this.completed) {
      if (this.files.has(name)) completed.push({ name, bytes: this.files.get(name) });
    }
    this.completed.clear();
    this.files.clear();
    return completed;
  }

  imports() {
    const view = () => new DataView(this.memory.buffer);
    const bytes = (pointer, length) => new Uint8Array(this.memory.buffer, pointer, length);
    const pathOf = (pointer, length) => {
      const path = this.decoder.decode(bytes(pointer, length));
      return path === '.' ? '' : path.replace(/^\.\//, '');
    };
    const file = (fd) => this.open.get(fd);
    const writeFilestat = (pointer, type, size) => {
      const v = view();
      for (let i = 0; i < 64; i += 8) v.setBigUint64(pointer + i, 0n, true);
      v.setUint8(pointer + 16, type);
      v.setBigUint64(pointer + 24, 1n, true);
      v.setBigUint64(pointer + 32, BigInt(size), true);
    };
    return {
      wasi_snapshot_preview1: {
        fd_prestat_get: (fd, pointer) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          view().setUint32(pointer, 0, true); // a folder
          view().setUint32(pointer + 4, this.encoder.encode(this.folderName).length, true);
          return ERRNO.SUCCESS;
        },
        fd_prestat_dir_name: (fd, pointer, length) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          bytes(pointer, length).set(this.encoder.encode(this.folderName).subarray(0, length));
          return ERRNO.SUCCESS;
        },
        fd_fdstat_get: (fd, pointer) => {
          let type;
          if (fd <= 2) type = FILETYPE.CHARACTER_DEVICE;
          else if (fd === FOLDER_FD) type = FILETYPE.DIRECTORY;
          else if (file(fd)) type = FILETYPE.REGULAR_FILE;
          else return ERRNO.BADF;
          const v = view();
          v.setUint8(pointer, type);
          v.setUint16(pointer + 2, 0, true);
          v.setBigUint64(pointer + 8, ALL_RIGHTS, true);
          v.setBigUint64(pointer + 16, ALL_RIGHTS, true);
          return ERRNO.SUCCESS;
        },
        path_open: (fd, dirflags, pathPointer, pathLength, oflags, rightsBase, rightsInheriting,
          fdflags, openedPointer) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          const name = pathOf(pathPointer, pathLength);
          if (name === '' || name.includes('/')) {
            return name === '' && (oflags & OFLAGS.DIRECTORY) === 0 ? ERRNO.ISDIR : ERRNO.NOENT;
          }
          if (oflags & OFLAGS.DIRECTORY) return ERRNO.NOTDIR;
          const exists = this.files.has(name);
          if (exists && (oflags & OFLAGS.EXCL)) return ERRNO.EXIST;
          if (!exists && !(oflags & OFLAGS.CREAT)) return ERRNO.NOENT;
          if (!exists || (oflags & OFLAGS.TRUNC)) this.files.set(name, new Uint8Array(0));
          const data = this.files.get(name);
          const opened = this.nextFd++;
          this.open.set(opened, { name, data, length: data.length, position: 0, written: false });
          view().setUint32(openedPointer, opened, true);
          return ERRNO.SUCCESS;
        },
        fd_write: (fd, iovs, count, writtenPointer) => {
          const v = view();
          let written = 0;
          for (let i = 0; i < count; i += 1) {
            const chunk = bytes(v.getUint32(iovs + 8 * i, true), v.getUint32(iovs + 8 * i + 4, true));
            if (fd === 1 || fd === 2) {
              this.print(fd, chunk);
            } else {
              const f = file(fd);
              if (!f) return ERRNO.BADF;
              const end = f.position + chunk.length;
              if (end > f.data.length) {
                const grown = new Uint8Array(Math.max(end, 2 * f.data.length));
                grown.set(f.data.subarray(0, f.length));
                f.data = grown;
              }
              f.data.set(chunk, f.position);
              f.position = end;
              f.length = Math.max(f.length, end);
              f.written = true;
              this.files.set(f.name, f.data.subarray(0, f.length));
            }
            written += chunk.length;
          }
          view().setUint32(writtenPointer, written, true);
          return ERRNO.SUCCESS;
        },
        fd_seek: (fd, offset, whence, positionPointer) => {
          const f = file(fd);
          if (!f) return fd <= 2 ? ERRNO.SPIPE : ERRNO.BADF;
          const base = [0, f.position, f.length][whence];
          if (base === undefined) return ERRNO.INVAL;
          const position = base + Number(offset);
          if (position < 0) return ERRNO.INVAL;
          f.position = position;
          view().setBigUint64(positionPointer, BigInt(position), true);
          return ERRNO.SUCCESS;
        },
        fd_sync: (fd) => (file(fd) ? ERRNO.SUCCESS : ERRNO.BADF),
        fd_close: (fd) => {
          const f = file(fd);
          if (!f) return ERRNO.BADF;
          this.open.delete(fd);
          if (f.written) this.completed.add(f.name);
          return ERRNO.SUCCESS;
        },
        path_filestat_get: (fd, flags, pathPointer, pathLength, statPointer) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          const name = pathOf(pathPointer, pathLength);
          if (name === '') {
            writeFilestat(statPointer, FILETYPE.DIRECTORY, 0);
            return ERRNO.SUCCESS;
          }
          if (!this.files.has(name)) return ERRNO.NOENT;
          writeFilestat(statPointer, FILETYPE.REGULAR_FILE, this.files.get(name).length);
          return ERRNO.SUCCESS;
        },
        path_rename: (fd, oldPointer, oldLength, newFd, newPointer, newLength) => {
          if (fd !== FOLDER_FD || newFd !== FOLDER_FD) return ERRNO.BADF;
          const from = pathOf(oldPointer, oldLength);
          const to = pathOf(newPointer, newLength);
          if (!this.files.has(from)) return ERRNO.NOENT;
          this.files.set(to, this.files.get(from));
          this.files.delete(from);
          this.completed.delete(from);
          this.completed.add(to);
          return ERRNO.SUCCESS;
        },
        path_unlink_file: (fd, pathPointer, pathLength) => {
          if (fd !== FOLDER_FD) return ERRNO.BADF;
          const name = pathOf(pathPointer, pathLength);
          if (!this.files.delete(name)) return ERRNO.NOENT;
          this.completed.delete(name);
          return ERRNO.SUCCESS;
        },
        proc_exit: (code) => {
          throw new ProgramExit(code);
        },
      },
    };
  }

  // Standard output and error, a line at a time.
  print(fd, chunk) {
    this.output[fd] += this.decoder.decode(chunk, { stream: true });
    const lines = this.output[fd].split('\n');
    this.output[fd] = lines.pop();
    for (const line of lines) (fd === 1 ? console.log : console.error)(line);
  }
}

// --- the page's state -----------------------------------------------------

const KIND = {
  LABEL: 0, LINK_LABEL: 1, TEXT_BOX: 2, BUTTON: 3, LIST_BOX: 4, COMBO_BOX: 5, FRAME: 6,
  OPTION_BUTTON: 7, PICTURE: 8,
};
const COMMAND = { COPY: 0, COPY_ALL: 1 };
const OK_CAPTION = '확인';
const ICONS = {
  information: { file: 'icons/information.svg', name: '정보' },
  error: { file: 'icons/error.svg', name: '오류' },
};
// A window's frame around its client area, as the style sheet draws it:
// a border of 1 pixel and a title bar of 24. Given as numbers, so that
// placing a window needs no layout.
const FRAME = [1, 25, 1, 1];
// How many lines of a result list are laid out together.
const ROWS_PER_BLOCK = 64;
// How many entries an opened drop-down list shows before it scrolls.
const DROPPED_ENTRIES = 12;

const desktop = document.getElementById('desktop');
const endPage = document.getElementById('end-page');
const modalLayer = document.getElementById('modal-layer');
const encoder = new TextEncoder();
const decoder = new TextDecoder();
const wasi = new PageWasi();

let program = null; // the module's exports
const windows = new Map(); // number -> window record
let topZ = 1;
let listMenu = { copy: '', copyAll: '' };
let message = null; // the message box shown, if any

// --- texts between the page and the module ----------------------------

function textAt(pointer, length) {
  return decoder.decode(new Uint8Array(program.memory.buffer, pointer, length));
}

// Puts `bytes` into the module's buffer; gives their length.
function giveBytes(bytes) {
  const pointer = program.kodelcalc_buffer(bytes.length);
  new Uint8Array(program.memory.buffer, pointer, bytes.length).set(bytes);
  return bytes.length;
}

function giveText(text) {
  return giveBytes(encoder.encode(text));
}

function takeText(length) {
  const pointer = program.kodelcalc_buffer(length);
  return textAt(pointer, length);
}

// Runs one event in the module, then hands over the files it saved.
function send(name, ...args) {
  if (!program) return undefined;
  const result = program[name](...args);
  handOverDownloads();
  return result;
}

function handOverDownloads() {
  for (const { name, bytes } of wasi.takeCompleted()) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
}

// --- windows -------------------------------------------------------------

function raise(record) {
  topZ += 1;
  record.element.style.zIndex = String(topZ);
  for (const other of windows.values()) other.element.classList.toggle('active', other === record);
}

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

function createWindow(number, name, title, width, height) {
  const element = document.createElement('section');
  element.className = 'window unshown';
  element.setAttribute('role', 'dialog');
  element.dataset.form = name;
  const titleBar = document.createElement('header');
  titleBar.className = 'title-bar';
  const titleText = document.createElement('span');
  titleText.className = 'title';
  titleText.id = `w${number}-title`;
  titleText.textContent = title;
  const closeBox = document.createElement('button');
  closeBox.type = 'button';
  closeBox.className = 'close-box';
  closeBox.tabIndex = -1;
  closeBox.setAttribute('aria-label', '닫기');
  titleBar.append(titleText, closeBox);
  const client = document.createElement('div');
  client.className = 'client';
  client.style.width = `${width}px`;
  client.style.height = `${height}px`;
  element.append(titleBar, client);
  element.setAttribute('aria-labelledby', titleText.id);
  desktop.append(element);

  const record = { number, element, client, controls: new Map(), lastFocus: null, scale: 1 };
  windows.set(number, record);

  closeBox.addEventListener('click', () => send('kodelcalc_close', number));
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

function dragByTitleBar(record, titleBar) {
  let start = null;
  titleBar.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || event.target.closest('.close-box')) return;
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
    send('kodelcalc_moved', record.number, record.element.offsetLeft, record.element.offsetTop);
  };
  titleBar.addEventListener('pointerup', end);
  titleBar.addEventListener('pointercancel', end);
}

// --- controls ------------------------------------------------------------

function place(element, left, top, width, height) {
  element.style.left = `${left}px`;
  element.style.top = `${top}px`;
  element.style.width = `${width}px`;
  element.style.height = `${height}px`;
}

function controlId(number, name) {
  return `w${number}-${name}`;
}

function createControl(number, index, kind, name, text, left, top, width, height, parent, names,
  address, description, lines) {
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

// The text stays the element's text, as it is; its lines are shown one
// below the other, and the blanks at a break are kept but not shown.
function showLines(element, text, lines) {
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

// --- measuring texts ------------------------------------------------------
//
// The module fits each window's controls to their texts as the browser
// draws them: it asks how wide runs of a label's text are, breaks the
// label's lines at blanks, and has every text measured after creating the
// controls, in one layout of the page; then it moves and sizes those that
// need more room. Sizes are CSS pixels of the window, rounded up.

function roundedUp(pixels) {
  return Math.ceil(pixels - 1 / 64);
}

// The same text as a text field shows, in its font, laid out on its own:
// the field's text has no element to measure. An empty field is measured
// as high as its font's line, which it keeps for what is typed into it.
// Removed once measured.
function probe(record, text) {
  if (!record.probe) {
    record.probe = document.createElement('div');
    record.probe.className = 'probe';
    record.probe.setAttribute('aria-hidden', 'true');
    record.client.append(record.probe);
  }
  const line = document.createElement('span');
  line.textContent = text || '\u200b';
  record.probe.append(line);
  return line;
}

// The extent of `element`'s text as drawn, in CSS pixels of the window
// drawn at `scale`; null without text. The boxes of its text and of the
// lines that hold it (which the style sheet makes as wide as their text),
// from one range.
function textBounds(element, scale) {
  const range = document.createRange();
  range.selectNodeContents(element);
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const rect of range.getClientRects()) {
    left = Math.min(left, rect.left);
    top = Math.min(top, rect.top);
    right = Math.max(right, rect.right);
    bottom = Math.max(bottom, rect.bottom);
  }
  if (left === Infinity) return null;
  return { width: (right - left) / scale, height: (bottom - top) / scale };
}

// The room that `element`'s borders and padding take on each side: the
// same for every element of its kind and class, which `known` keeps.
function contentInsets(element, known) {
  const key = `${element.tagName}.${element.className}`;
  let insets = known.get(key);
  if (!insets) {
    const style = getComputedStyle(element);
    const side = (name) => parseFloat(style[`border${name}Width`]) + parseFloat(style[`padding${name}`]);
    insets = [side('Left'), side('Top'), side('Right'), side('Bottom')];
    known.set(key, insets);
  }
  return insets;
}

// Where a control shows its text, as room between its box's edges and that
// area, and the element that holds its text as drawn.
function textArea(control, known) {
  const { element } = control;
  switch (control.kind) {
    case KIND.LABEL:
    case KIND.LINK_LABEL:
    case KIND.BUTTON:
      return { insets: contentInsets(element, known), text: element };
    case KIND.TEXT_BOX:
      return { insets: contentInsets(element, known), text: control.probe };
    case KIND.COMBO_BOX: {
      // Its text field, beside the arrow button.
      const { input } = control;
      const [left, top, right, bottom] = contentInsets(input, known);
      return {
        insets: [input.offsetLeft + left, input.offsetTop + top,
          element.offsetWidth - input.offsetLeft - input.offsetWidth + right,
          element.offsetHeight - input.offsetTop - input.offsetHeight + bottom],
        text: control.probe,
      };
    }
    case KIND.OPTION_BUTTON: {
      // Its caption, after the circle.
      const caption = element.querySelector('span');
      return { insets: [caption.offsetLeft, 0, 0, 0], text: caption };
    }
    case KIND.FRAME: {
      // Its title, on its top edge; the rest of the frame is its options'.
      const legend = element.querySelector('legend');
      const [left, top, right] = contentInsets(legend, known);
      return {
        insets: [legend.offsetLeft + left, legend.offsetTop + top,
          element.offsetWidth - legend.offsetLeft - legend.offsetWidth + right, 0],
        text: legend,
      };
    }
    default:
      return null;
  }
}

// Of each of the first `count` controls of `record`, by row: the width and
// height of its text, its number of lines and the insets of its text area.
function measureTexts(record, count) {
  const numbers = new Int32Array(7 * count);
  const known = new Map();
  for (let i = 0; i < count; i += 1) {
    const control = record.controls.get(i);
    const area = control && textArea(control, known);
    const bounds = area && textBounds(area.text, record.scale);
    if (!bounds) continue;
    const lines = Math.max(1, area.text.querySelectorAll(':scope > .line').length);
    numbers.set([roundedUp(bounds.width), roundedUp(bounds.height), lines,
      ...area.insets.map(Math.round)], 7 * i);
  }
  record.probe?.remove();
  record.probe = null;
  return numbers;
}

// The width of `line`, a run of the text of the label `control`, as the
// label draws it on one line: where it lies in the label's text.
function lineWidth(record, control, line) {
  const text = control.element.firstChild;
  const at = control.element.textContent.indexOf(line);
  if (!(text instanceof Text) || at < 0 || line === '') return 0;
  const range = document.createRange();
  range.setStart(text, at);
  range.setEnd(text, at + line.length);
  return roundedUp(range.getBoundingClientRect().width / record.scale);
}

// A text field that shows `text`: typed, pasted and dropped text keeps to
// one line.
function singleLineInput(className, text) {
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

// --- drop-down lists (the ARIA combobox pattern) -----------------------

function comboBox(record, control, prompt, picked) {
  const box = document.createElement('div');
  box.className = 'combo-box';
  const input = singleLineInput('combo-text', prompt);
  input.setAttribute('role', 'combobox');
  input.setAttribute('aria-autocomplete', 'none');
  input.setAttribute('aria-expanded', 'false');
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

  const options = () => list.querySelectorAll('[role="option"]');
  const highlight = (i) => {
    active = i;
    options().forEach((option, j) => option.setAttribute('aria-selected', String(j === i)));
    if (i >= 0) {
      input.setAttribute('aria-activedescendant', options()[i].id);
      options()[i].scrollIntoView({ block: 'nearest' });
    } else {
      input.removeAttribute('aria-activedescendant');
    }
  };
  const open = () => {
    if (!list.hidden || control.entries.length === 0) return;
    list.hidden = false;
    list.style.maxHeight = `${DROPPED_ENTRIES * 16 + 2}px`;
    input.setAttribute('aria-expanded', 'true');
    highlight(control.current);
  };
  const close = () => {
    if (list.hidden) return;
    list.hidden = true;
    input.setAttribute('aria-expanded', 'false');
    highlight(-1);
  };
  const pick = (i) => {
    if (i < 0 || i >= control.entries.length) return;
    control.current = i;
    input.value = control.entries[i];
    close();
    picked();
  };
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

  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    input.focus();
    if (list.hidden) open(); else close();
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
    else if (key === 'Enter' && !event.ctrlKey && !event.metaKey) send('kodelcalc_enter', record.number, control.index);
    else return;
    event.preventDefault();
  });
  input.addEventListener('blur', close);
}

// --- result lists ----------------------------------------------------------

function resultList(record, control) {
  const list = document.createElement('div');
  list.className = 'list-box';
  list.setAttribute('role', 'listbox');
  list.setAttribute('aria-multiselectable', 'true');
  list.tabIndex = 0;
  control.lines = [];
  control.selected = new Set();
  control.anchor = -1;
  control.active = -1;

  const rows = () => control.rows;
  control.rows = [];
  const show = () => {
    Array.from(rows()).forEach((row, i) => {
      row.setAttribute('aria-selected', String(control.selected.has(i)));
      row.classList.toggle('current', i === control.active);
    });
    if (control.active >= 0) {
      list.setAttribute('aria-activedescendant', rows()[control.active].id);
    }
  };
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
  const copy = (command) => {
    const selected = [...control.selected].sort((a, b) => a - b);
    const buffer = new Uint8Array(4 * selected.length);
    const view = new DataView(buffer.buffer);
    selected.forEach((row, i) => view.setInt32(4 * i, row, true));
    giveBytes(buffer);
    const crlf = /Win/.test(navigator.platform) ? 1 : 0;
    send('kodelcalc_list_command', record.number, control.index, command, selected.length, crlf);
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
  control.appendLine = (line) => {
    const row = document.createElement('div');
    row.setAttribute('role', 'option');
    row.setAttribute('aria-selected', 'false');
    row.dataset.row = String(control.lines.length);
    row.id = `${controlId(record.number, control.name)}-${control.lines.length}`;
    row.textContent = line;
    // Rows go in blocks of ROWS_PER_BLOCK: a new row lays out its block
    // alone, so a press costs the same however long the list is.
    if (control.lines.length % ROWS_PER_BLOCK === 0) {
      const block = document.createElement('div');
      block.className = 'rows';
      block.setAttribute('role', 'none');
      list.append(block);
    }
    list.lastElementChild.append(row);
    control.rows.push(row);
    control.lines.push(line);
  };
  return list;
}

// The result list's context menu: 복사 (greyed while nothing is selected)
// and 모두 복사, by click, tap, arrows and Enter, or their access keys.
function openListMenu(control, list, x, y) {
  closeListMenu();
  const menu = document.createElement('div');
  menu.className = 'context-menu';
  menu.setAttribute('role', 'menu');
  const items = [
    { caption: listMenu.copy, command: COMMAND.COPY, enabled: control.selected.size > 0 },
    { caption: listMenu.copyAll, command: COMMAND.COPY_ALL, enabled: control.lines.length > 0 },
  ];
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
  document.body.append(menu);
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
  menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
  items[0].element.focus();
  setTimeout(() => document.addEventListener('pointerdown', closeOnOutside, { capture: true }));
}

function closeOnOutside(event) {
  if (!event.target.closest('.context-menu')) closeListMenu();
}

function closeListMenu() {
  document.removeEventListener('pointerdown', closeOnOutside, { capture: true });
  for (const menu of document.querySelectorAll('.context-menu')) menu.remove();
}

function writeClipboard(text) {
  // A copy in the user's own event: the copy command, which needs no
  // permission; the asynchronous clipboard where it is refused.
  let written = false;
  const onCopy = (event) => {
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
    written = true;
  };
  document.addEventListener('copy', onCopy, { capture: true });
  try {
    document.execCommand('copy');
  } finally {
    document.removeEventListener('copy', onCopy, { capture: true });
  }
  if (!written) navigator.clipboard?.writeText(text).catch(() => {});
}

// --- the message box -------------------------------------------------------

function showMessage(number, title, text, error) {
  // A file saved just before is handed over before its message shows.
  handOverDownloads();
  const owner = windows.get(number);
  const returnFocus = document.activeElement;
  const icon = error ? ICONS.error : ICONS.information;
  const box = document.createElement('div');
  box.className = 'message-box';
  box.setAttribute('role', 'alertdialog');
  box.setAttribute('aria-modal', 'true');
  const titleBar = document.createElement('header');
  titleBar.className = 'title-bar';
  const titleText = document.createElement('span');
  titleText.className = 'title';
  titleText.id = 'message-title';
  titleText.textContent = title;
  titleBar.append(titleText);
  const body = document.createElement('div');
  body.className = 'message-body';
  const image = document.createElement('img');
  image.className = 'message-icon';
  image.src = icon.file;
  image.alt = icon.name;
  image.width = 32;
  image.height = 32;
  const paragraph = document.createElement('p');
  paragraph.className = 'message-text';
  paragraph.id = 'message-text';
  paragraph.textContent = text;
  body.append(image, paragraph);
  const buttons = document.createElement('div');
  buttons.className = 'message-buttons';
  const ok = document.createElement('button');
  ok.type = 'button';
  ok.className = 'button';
  ok.textContent = OK_CAPTION;
  buttons.append(ok);
  box.append(titleBar, body, buttons);
  box.setAttribute('aria-labelledby', titleText.id);
  box.setAttribute('aria-describedby', paragraph.id);

  desktop.inert = true;
  modalLayer.hidden = false;
  modalLayer.append(box);
  // Over the window that shows it, inside the page.
  const around = owner ? owner.element.getBoundingClientRect() : desktop.getBoundingClientRect();
  const left = around.left + (around.width - box.offsetWidth) / 2;
  const top = around.top + (around.height - box.offsetHeight) / 2;
  box.style.left = `${Math.round(Math.max(0, Math.min(left, window.innerWidth - box.offsetWidth)))}px`;
  box.style.top = `${Math.round(Math.max(0, Math.min(top, window.innerHeight - box.offsetHeight)))}px`;

  const dismiss = () => {
    if (message !== box) return;
    message = null;
    box.remove();
    modalLayer.hidden = true;
    desktop.inert = false;
    if (returnFocus && document.contains(returnFocus)) returnFocus.focus();
    send('kodelcalc_message_dismissed');
  };
  ok.addEventListener('click', dismiss);
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' || event.key === 'Enter') {
      event.preventDefault();
      dismiss();
    } else if (event.key === 'Tab') {
      event.preventDefault();
      ok.focus();
    }
  });
  message = box;
  ok.focus();
}

// --- the page's services -------------------------------------------------

// The locale's separators, worked out once and again when the browser's
// languages change: a number format costs tenths of a millisecond at each
// press, and the windows ask for the separators at each press.
let separators = null;
window.addEventListener('languagechange', () => { separators = null; });

function localeSeparators() {
  if (separators !== null) return separators;
  let decimal = '.';
  let grouping = '';
  for (const part of new Intl.NumberFormat().formatToParts(1234567.5)) {
    if (part.type === 'decimal') decimal = part.value;
    if (part.type === 'group') grouping = part.value;
  }
  separators = `${decimal}\n${grouping}`;
  return separators;
}

// Today in the locale's short date form, and the time in its long form
// without the time zone (CLDR's medium time: hours, minutes, seconds).
function localeNow() {
  const now = new Date();
  const date = new Intl.DateTimeFormat(undefined, { dateStyle: 'short' }).format(now);
  const time = new Intl.DateTimeFormat(undefined, { timeStyle: 'medium' }).format(now);
  return `${date}\n${time}`;
}

function showEndPage() {
  closeListMenu();
  desktop.hidden = true;
  endPage.hidden = false;
  endPage.querySelector('button').focus();
}

// --- what the module calls ---------------------------------------------

const pageImports = {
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
    new Int32Array(program.memory.buffer, pointer, numbers.length).set(numbers);
  },
  control_place: (number, index, left, top, width, height) => {
    place(windows.get(number).controls.get(index).element, left, top, width, height);
  },
  client_height_set: (number, height) => {
    windows.get(number).client.style.height = `${height}px`;
  },
  window_insets: (number, pointer) => {
    new Int32Array(program.memory.buffer, pointer, 4).set(FRAME);
  },
  viewport_size: (pointer) => {
    // The desktop fills the page's viewport.
    new Int32Array(program.memory.buffer, pointer, 2).set([window.innerWidth, window.innerHeight]);
  },
  window_place: (number, left, top, scale) => {
    const record = windows.get(number);
    record.scale = scale;
    record.element.style.left = `${left}px`;
    record.element.style.top = `${top}px`;
    record.element.style.transform = scale < 1 ? `scale(${scale})` : '';
  },
  window_show: (number, focus) => {
    const record = windows.get(number);
    record.element.classList.remove('unshown');
    raise(record);
    // The focus at the next frame, which lays the page out anyway: a focus
    // now would lay it out once more, before the page could answer a click.
    requestAnimationFrame(() => {
      if (!windows.has(number) || record.lastFocus) return;  // closed, or the user was quicker
      const target = focusTarget(record, focus);
      if (target) target.focus(); else record.element.focus();
    });
  },
  window_activate: (number) => {
    const record = windows.get(number);
    raise(record);
    const target = record.lastFocus && record.element.contains(record.lastFocus)
      ? record.lastFocus : tabStops(record)[0];
    target?.focus();
  },
  window_remove: (number) => {
    const record = windows.get(number);
    if (!record) return;
    closeListMenu();
    record.element.remove();
    windows.delete(number);
    // The window in front takes the focus, as on the desktop.
    let front = null;
    for (const other of windows.values()) {
      if (!front || Number(other.element.style.zIndex) > Number(front.element.style.zIndex)) {
        front = other;
      }
    }
    if (front) pageImports.window_activate(front.number);
  },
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
    window.open(textAt(address, length), '_blank', 'noopener,noreferrer');
    return 1;
  },
  clipboard_write: (text, length) => writeClipboard(textAt(text, length)),
  list_menu_set: (copy, copyLength, copyAll, copyAllLength) => {
    listMenu = { copy: textAt(copy, copyLength), copyAll: textAt(copyAll, copyAllLength) };
  },
  locale_separators: () => giveText(localeSeparators()),
  locale_now: () => giveText(localeNow()),
};

// --- start ---------------------------------------------------------------

function start() {
  endPage.hidden = true;
  desktop.hidden = false;
  send('kodelcalc_start');
}

// Runs `work` once the page is idle, after the frame that shows what is
// there now.
function whenIdle(work) {
  if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 1000 });
  else setTimeout(work, 50);
}

async function load() {
  const imports = { kodelcalc: pageImports, ...wasi.imports() };
  let module;
  try {
    module = await compiling;
  } catch {
    // A host that serves the module with another type than application/wasm.
    module = await WebAssembly.compile(await (await fetch('kodelcalc.wasm')).arrayBuffer());
  }
  const instance = await WebAssembly.instantiate(module, imports);
  program = instance.exports;
  wasi.memory = program.memory;
  program._initialize();
  endPage.querySelector('button').addEventListener('click', start);
  let resizing = false;
  window.addEventListener('resize', () => {
    if (resizing) return;
    resizing = true;
    requestAnimationFrame(() => {
      resizing = false;
      send('kodelcalc_viewport_changed');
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
