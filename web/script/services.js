// The page's services to the program: the browser's locale (number
// separators, date and time), the clipboard, and the end page. What they
// are for, the module decides: the separators of number texts (numeric/),
// the result file's date and time (report/), what is copied (CopiedLines),
// and when the program has ended (its last window closed, app/).

import { LocaleSeparators, Moment } from './page_interface.js';
import { closeListMenu } from './result_list.js';
import { desktop } from './windows.js';

export const endPage = document.getElementById('end-page');

// The locale's separators, worked out once and again when the browser's
// languages change: a number format costs tenths of a millisecond at each
// press, and the windows ask for the separators at each press.
let separators = null;
window.addEventListener('languagechange', () => { separators = null; });

// The browser's decimal and grouping separators (no grouping: '').
export function localeSeparators() {
  if (separators !== null) return separators;
  let decimal = '.';
  let grouping = '';
  for (const part of new Intl.NumberFormat().formatToParts(1234567.5)) {
    if (part.type === 'decimal') decimal = part.value;
    if (part.type === 'group') grouping = part.value;
  }
  separators = LocaleSeparators({ decimal, grouping });
  return separators;
}

// Today in the locale's short date form, and the time in its long form
// without the time zone (CLDR's medium time: hours, minutes, seconds).
export function localeNow() {
  const now = new Date();
  const date = new Intl.DateTimeFormat(undefined, { dateStyle: 'short' }).format(now);
  const time = new Intl.DateTimeFormat(undefined, { timeStyle: 'medium' }).format(now);
  return Moment({ date, time });
}

// The page that says the program has ended, instead of the windows, its
// "다시 시작" focused.
export function showEndPage() {
  closeListMenu();
  desktop.hidden = true;
  endPage.hidden = false;
  endPage.querySelector('button').focus();
}

// `text` on the clipboard as plain text. In the user's own event: the copy
// command, which needs no permission; the asynchronous clipboard where it
// is refused.
export function writeClipboard(text) {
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

// `address` in a new tab, which has no link back to this page; true.
export function openTab(address) {
  window.open(address, '_blank', 'noopener,noreferrer');
  return true;
}
