#!/usr/bin/env python3
"""Times the web version in one headless Chromium, as docs/performance.md reports.

    web_benchmark.py [--rounds N] [--expectations EXPORTER] SITE

1. Start: from navigation to the main window's buttons answering a click
   (the message box of a button whose calculator is still under
   development shows; the first of those that the tests' expected layouts
   list, exported by EXPORTER, by default the web build's
   build/wasm/tests/web/export_expectations.wasm), against two static pages
   with the same 13 buttons: the page itself made static (its head, style
   sheet and font, and the main window's elements as the program made
   them, taken from the running page) and a bare page of 13 plain buttons
   (bench/web_bare), which the goal of 1.5 times is measured against.
   Alternated first visits: each in a new tab, and so a new page process,
   with the caches and the service worker bypassed, so that every file
   comes from the server on 127.0.0.1 (web/serve.mjs). A button is clicked
   once it shows: the page's style sheets are in and it has its place,
   where a user's click would land.
2. A press of 계산하기 on 천명 경험치 계산: the click's handler and the layout
   it causes, with 0 and with 1,000 lines in the list; the first one, in
   each of several new tabs, once the page has done its idle work and the
   window has shown, as a player's first press comes.
3. Everything the page loads, compressed with gzip -9.
Chromium is the one on PATH or named by KODELCALC_CHROMIUM.
"""

import argparse
import gzip
import json
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
import browser_test  # noqa: E402  (the tests' server and browser)

ROOT = pathlib.Path(__file__).resolve().parents[1]
BARE = pathlib.Path(__file__).resolve().parent / "web_bare"
FIRST_PRESSES = 9  # first presses, each in a new tab

# Clicks the button BUTTON, whose calculator is still under development,
# as soon as it shows, again at each change of the page and every
# millisecond or so, until the click is answered; records when, from
# navigation.
PROBE = """
(() => {
  const answered = () => document.querySelector('[role="alertdialog"]') ||
    (document.body && document.body.dataset.answered);
  // The style sheets first: a layout forced before they are in would be
  // one that no user's click causes.
  const shows = (button) =>
    [...document.querySelectorAll('link[rel="stylesheet"]')].every((link) => link.sheet) &&
    button.checkVisibility({ visibilityProperty: true }) &&
    button.getBoundingClientRect().width > 0;
  const tryClick = () => {
    if (window.__answeredAt !== undefined) return;
    const button = document.querySelector('[data-name="BUTTON"], #BUTTON');
    if (!button || !shows(button)) return;
    button.click();
    if (answered()) window.__answeredAt = performance.now();
  };
  new MutationObserver(tryClick).observe(document, { childList: true, subtree: true });
  // A page's script may make the buttons answer later than they appear.
  const timer = setInterval(() => {
    tryClick();
    if (window.__answeredAt !== undefined) clearInterval(timer);
  }, 1);
  document.addEventListener('DOMContentLoaded', tryClick);
})();
"""

# The main window as the page shows it: its elements, whose places move
# from their style attributes (which the page's security policy keeps out
# of markup) to rules of a style sheet.
MAIN_WINDOW = """
const copy = document.getElementById('desktop').cloneNode(true);
const rules = [];
copy.querySelectorAll('[style]').forEach((element, i) => {
  element.dataset.placed = String(i);
  rules.push(`[data-placed="${i}"] { ${element.getAttribute('style')} }`);
  element.removeAttribute('style');
});
return [copy.outerHTML, rules.join('\\n')];
"""


def unfinished_button(exporter):
    """The first of the main window's buttons that open no window, as the
    tests' expected layouts list them."""
    expected = json.loads(subprocess.run(
        ["node", "--experimental-wasi-unstable-preview1", str(ROOT / "cmake" / "node-wasi-run.mjs"),
         str(exporter)], capture_output=True, text=True, check=True).stdout)
    if not expected["unfinishedButtons"]:
        raise RuntimeError("no button of the main window answers with a message box")
    return expected["unfinishedButtons"][0]


def static_page(site, driver, address, folder, button):
    """Writes into `folder` the page of `site` as it shows its main window,
    made static: the same head and style sheet, the main window's elements,
    and bench/web_bare's script, which makes each button answer a click."""
    driver.get(address)
    browser_test.WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return document.querySelector(arguments[0])", f'[data-name="{button}"]'))
    desktop, places = driver.execute_script(MAIN_WINDOW)
    page = (site / "index.html").read_text(encoding="utf-8")
    if '<div id="desktop"></div>' not in page:
        raise RuntimeError("the page has changed: no empty desktop in its index.html")
    page = page.replace('<div id="desktop"></div>', desktop)
    page = page.replace(" 'wasm-unsafe-eval'", "")
    # The program's script and the preloads of its files give way to the
    # bare script, at the end, where the buttons are there when it runs.
    page = re.sub(r'<script [^>]*src="kodelcalc.js"[^>]*></script>\n', "", page)
    page = re.sub(r'<link rel="(modulepreload|preload)"[^>]*>\n', "", page)
    page = page.replace("</body>", '<script src="bare.js" async></script>\n</body>')
    (folder / "index.html").write_text(page, encoding="utf-8")
    style = (site / "kodelcalc.css").read_text(encoding="utf-8")
    (folder / "kodelcalc.css").write_text(style + "\n" + places + "\n", encoding="utf-8")
    shutil.copy(site / "manifest.webmanifest", folder)
    shutil.copytree(site / "icons", folder / "icons")
    shutil.copy(BARE / "bare.js", folder)


PRESS = """
const [button, presses] = arguments;
const times = [];
for (let i = 0; i < presses; i += 1) {
  const start = performance.now();
  button.click();
  void document.body.offsetHeight;  // the layout the new lines cause
  times.push(performance.now() - start);
}
return times;
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--expectations", type=pathlib.Path,
                        default=ROOT / "build" / "wasm" / "tests" / "web" / "export_expectations.wasm")
    parser.add_argument("site", type=pathlib.Path)
    args = parser.parse_args()
    button = unfinished_button(args.expectations)
    probe = PROBE.replace("BUTTON", button)

    site = browser_test.Server(args.site)
    bare = browser_test.Server(BARE)
    folder = pathlib.Path(tempfile.mkdtemp(prefix="kodelcalc-static-page-"))
    browser = browser_test.Browser()
    driver = browser.driver
    static = None
    try:
        static_page(args.site, driver, site.address, folder, button)
        static = browser_test.Server(folder)

        def new_tab():
            """A new tab in place of the one open, with the caches and the
            service worker bypassed."""
            old = driver.current_window_handle
            driver.switch_to.new_window("tab")
            new = driver.current_window_handle
            driver.switch_to.window(old)
            driver.close()
            driver.switch_to.window(new)
            browser.cdp("Network.enable")
            browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
            browser.cdp("Network.setBypassServiceWorker", bypass=True)
            browser.desktop_screen()

        def first_visit(address):
            """The time to the answer of a first visit of `address`, in a
            new tab."""
            new_tab()
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=probe)
            driver.get(address)
            for _ in range(500):
                at = driver.execute_script("return window.__answeredAt")
                if at is not None:
                    break
            else:
                raise RuntimeError(f"no answer from {address}")
            # Every file from the server: nothing from a cache or a worker.
            kept = driver.execute_script(
                "return performance.getEntriesByType('navigation').concat("
                "performance.getEntriesByType('resource'))"
                ".filter((e) => e.transferSize === 0).map((e) => e.name)")
            if kept:
                raise RuntimeError(f"not a first visit: {', '.join(kept)} came from a cache")
            return at

        pages = {"bare": bare.address, "static": static.address, "program": site.address}
        for address in pages.values():
            first_visit(address)  # a first load of each, not counted
        times = {name: [] for name in pages}
        for _ in range(args.rounds):
            for name, address in pages.items():
                times[name].append(first_visit(address))

        # A player's first press comes after the main window has shown and
        # the page has done the work it leaves for its idle time (a second
        # idle period comes after it), and after the calculator's window has
        # shown: one in each of FIRST_PRESSES new tabs; the presses that
        # follow in the last of them.
        firsts = []
        for _ in range(FIRST_PRESSES):
            new_tab()
            driver.get(site.address)
            browser_test.WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return document.querySelector('[data-name=kocalcmi]')"))
            driver.execute_async_script(
                "requestIdleCallback(() => requestIdleCallback(arguments[0]))")
            driver.execute_script("document.querySelector('[data-name=kocalcmi]').click()")
            driver.execute_async_script(
                "requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
            button = driver.execute_script(
                "return document.querySelector('[data-form=komi] [data-name=Command1]')")
            firsts += driver.execute_script(PRESS, button, 1)
        short = driver.execute_script(PRESS, button, 100)
        driver.execute_script(PRESS, button, 100)  # 1,005 lines, with the first press
        long = driver.execute_script(PRESS, button, 100)

        compressed = {}
        for path in sorted(args.site.rglob("*")):
            if path.is_file():
                compressed[path.relative_to(args.site).as_posix()] = len(
                    gzip.compress(path.read_bytes(), 9))
    finally:
        browser.quit()
        site.stop()
        bare.stop()
        if static:
            static.stop()
        shutil.rmtree(folder, ignore_errors=True)

    def quantile(values, q):
        ordered = sorted(values)
        return ordered[min(len(ordered) - 1, int(q * len(ordered)))]

    def spread(values):
        ordered = sorted(values)
        return (f"{statistics.median(values):5.1f} ms (middle half "
                f"{quantile(ordered, 0.25):.1f} to {quantile(ordered, 0.75):.1f})")

    program = statistics.median(times["program"])
    print(f"Start, navigation to the buttons answering a click (first visits in new tabs; "
          f"{args.rounds} rounds, medians):")
    print(f"  bare page of 13 buttons      {spread(times['bare'])}")
    print(f"  the page made static         {spread(times['static'])}")
    print(f"  the program                  {spread(times['program'])}")
    print(f"  the program against the bare page  "
          f"{program / statistics.median(times['bare']):.2f} x (at most 1.5 x); "
          f"against the page made static {program / statistics.median(times['static']):.2f} x")
    print("A press of 계산하기 on 천명 경험치 계산 (median / 95th percentile; at most 2 ms):")
    print(f"  the first press            {statistics.median(firsts):7.2f} ms "
          f"({min(firsts):.2f} to {max(firsts):.2f}, {len(firsts)} new tabs)")
    print(f"  list of 5 to 500 lines     {statistics.median(short):7.2f} / {quantile(short, 0.95):.2f} ms")
    print(f"  list of 1,005 to 1,500     {statistics.median(long):7.2f} / {quantile(long, 0.95):.2f} ms")
    total = sum(compressed.values())
    print(f"Everything the page loads, gzip -9: {total / 1024:.1f} KiB (at most 300 KB)")
    for name, size in sorted(compressed.items(), key=lambda item: -item[1]):
        print(f"  {name:28} {size / 1024:7.1f} KiB")


if __name__ == "__main__":
    main()
