// The message box: a modal alertdialog over the window that shows it, with
// its title, icon, text and one "확인" button. The module shows one at a
// time and hears of its dismissal (kodelcalc_message_dismissed).
//
// Decided by the module: the text and its icon (the window's Message,
// numeric/), the title (kProgramTitle, ui/form_view.h), which message shows next
// (web/window_system.cpp). The page's own: the box over its window.

import { kodelcalcMessageDismissed } from './page_interface.js';
import { handOverDownloads } from './program.js';
import { desktop, windows } from './windows.js';

const OK_CAPTION = '확인';
const ICONS = {
  information: { file: 'icons/information.svg', name: '정보' },
  error: { file: 'icons/error.svg', name: '오류' },
};
const modalLayer = document.getElementById('modal-layer');
let message = null; // the message box shown, if any

// Shows `title` and `text` with the error or the information icon over
// window `number` (or the page), kept on the page, the rest of the page
// inert until "확인", Enter or Escape dismisses it; the focus then goes
// back where it was, and the module hears of it.
export function showMessage(number, title, text, error) {
  showBox(number, title, text, error, kodelcalcMessageDismissed);
}

// The page's own message, as showMessage shows the module's, over the
// page; once it is dismissed, `dismissed` runs. It takes the place of a
// message box that the module showed.
export function showPageMessage(title, text, dismissed) {
  showBox(null, title, text, true, dismissed);
}

function showBox(number, title, text, error, dismissed) {
  // A file saved just before is handed over before its message shows.
  handOverDownloads();
  if (message) {
    message.remove();
    message = null;
  }
  const owner = windows.get(number);
  const returnFocus = document.activeElement;
  const icon = error ? ICONS.error : ICONS.information;
  const box = document.createElement('div');
  box.className = 'message-box';
  box.setAttribute('role', 'alertdialog');
  box.setAttribute('aria-modal', 'true');
  const titleBar = document.createElement('div');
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

  // Removes the box, once, gives the focus back and tells the module.
  const dismiss = () => {
    if (message !== box) return;
    message = null;
    box.remove();
    modalLayer.hidden = true;
    desktop.inert = false;
    if (returnFocus && document.contains(returnFocus)) returnFocus.focus();
    dismissed();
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
