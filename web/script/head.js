// The page's first script, in its head: the module's download and
// compilation start before the page is parsed, a click on a window that
// the page's HTML shows before the program has made it (the main window,
// which the site's build puts there: web/prerender.mjs) is kept, to be
// handled once the program is there, and the page's first frame is
// watched for.

// The module, compiled as its file streams in. A failure is the program's
// to handle, once it waits for it.
export const compiling = WebAssembly.compileStreaming(fetch('kodelcalc.wasm'));
compiling.catch(() => {});

// What was clicked in the page's own windows, in order: an element by its
// id, a close box by its window's form name.
const earlyClicks = [];

// Keeps `event`, a click, if it is on one of the page's own windows.
function keepEarlyClick(event) {
  const target = event.target instanceof Element ? event.target : null;
  const shown = target?.closest('[data-prerendered]');
  if (!shown) return;
  const closeBox = target.closest('.close-box');
  const clicked = closeBox ? null : target.closest('[id]');
  if (closeBox) earlyClicks.push({ closeOf: shown.dataset.form });
  else if (clicked && shown.contains(clicked)) earlyClicks.push({ id: clicked.id });
}
document.addEventListener('click', keepEarlyClick, { capture: true });
// From now on the page takes clicks (kept, until the program is there).
document.documentElement.dataset.live = 'true';

// Settles right after the page's first frame, which shows what its HTML
// holds.
export const firstFrame = new Promise((resolve) => {
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(0);
  });
});

// The clicks kept so far, oldest first; none is kept from now on.
export function takeEarlyClicks() {
  document.removeEventListener('click', keepEarlyClick, { capture: true });
  return earlyClicks.splice(0);
}
