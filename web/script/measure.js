// Measuring texts. The module fits each window's controls to their texts
// as the browser draws them: it asks how wide runs of a label's text are,
// breaks the label's lines at blanks, and has every text measured after
// creating the controls, in one layout of the page; then it moves and
// sizes those that need more room. Sizes are CSS pixels of the window,
// rounded up.
//
// Decided by the module: the lines of a label (WrapAtBlanks,
// ui/caption_wrap.h) and every control's place and the client area's
// height once fitted (FitTexts, ui/text_fit.h). The page only measures.

import { Insets, KIND, TextExtent } from './page_interface.js';
import { windows } from './windows.js';

// `pixels` rounded up to a whole pixel; up to a 64th above a whole one
// (the browser's layout unit) counts as that one.
function roundedUp(pixels) {
  return Math.ceil(pixels - 1 / 64);
}

// An element that shows `text` as a text field of `record` shows it, in its
// font, laid out on its own: the field's text has no element to measure.
// An empty field is measured as high as its font's line, which it keeps
// for what is typed into it. Removed once measured.
export function probe(record, text) {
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

// Of each of the first `count` controls of window `number`, by row, the
// TextExtent of its text (null for none): the width and height of its
// text, its number of lines and the insets of its text area.
export function measureTexts(number, count) {
  const record = windows.get(number);
  const extents = new Array(count).fill(null);
  const known = new Map();
  for (let i = 0; i < count; i += 1) {
    const control = record.controls.get(i);
    const area = control && textArea(control, known);
    const bounds = area && textBounds(area.text, record.scale);
    if (!bounds) continue;
    const lines = Math.max(1, area.text.querySelectorAll(':scope > .line').length);
    const [left, top, right, bottom] = area.insets.map(Math.round);
    extents[i] = TextExtent({
      width: roundedUp(bounds.width), height: roundedUp(bounds.height), lines,
      insets: Insets({ left, top, right, bottom }),
    });
  }
  record.probe?.remove();
  record.probe = null;
  return extents;
}

// The width of `line`, a run of the text of the label `index` of window
// `number`, as the label draws it on one line: where it lies in the
// label's text.
export function lineWidth(number, index, line) {
  const record = windows.get(number);
  const control = record.controls.get(index);
  const text = control.element.firstChild;
  const at = control.element.textContent.indexOf(line);
  if (!(text instanceof Text) || at < 0 || line === '') return 0;
  const range = document.createRange();
  range.setStart(text, at);
  range.setEnd(text, at + line.length);
  return roundedUp(range.getBoundingClientRect().width / record.scale);
}
