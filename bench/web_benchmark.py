#!/usr/bin/env python3
"""Times the web version in one headless Chromium, as docs/performance.md reports.

    web_benchmark.py [--rounds N] [--throttled-rounds N] [--presses N] [--variant NAME=SITE]
                     [--expectations EXPORTER] SITE

1. Start, in one run, alternating four pages: a bare page of 13 plain
   buttons (bench/web_bare, the goals' baseline), a plain form page with
   its script inline (bench/web_form, as community calculator pages are
   made), the page made static (the site's index.html with its main window
   and style sheet but no script; bench/web_bare's script makes its buttons
   answer) and the program. Three kinds of visits, each in a new tab (a new
   page process, as a player's visit has):
   - first visits, with the caches and the service worker bypassed, every
     file from the server (web/serve.mjs on 127.0.0.1);
   - repeat visits, after one visit that filled the HTTP cache and, for
     the program, installed its service worker, which is stopped before
     each visit, as it is when a player comes back;
   - first visits on a throttled network: 40 ms latency, 10 Mbit/s.
   Each visit gives three times from navigation, for a button of the main
   window whose calculator is still under development (the first of those
   that the tests' expected layouts list, exported by EXPORTER, by default
   the web build's build/wasm/tests/web/export_expectations.wasm), or the
   form's button:
   - painted: the button shown, by the browser's Element Timing of its
     text (or, where the program's start replaced the page's own button
     before that paint reached the screen, the first contentful paint, if
     the frame that drew the button was the first with content);
   - live: the page takes clicks (it says so by <html data-live>); the
     program keeps a click until its module has made the window;
   - answered: a click made at the first paint (or once the page is live,
     if later) answered: the message box "개발중입니다." shows, or the page
     marks the click as answered.
   "Painted and live" is the later of the first two.
2. A press of 계산하기 on 천명 경험치 계산 with the layout it causes: the first
   one in each of several new tabs, after the page's idle work, as a
   player's first press comes; then --presses presses in one window, the
   list growing by five lines each.
3. Everything a first visit loads, each file compressed with gzip -9, and
   what the service worker adds for offline use (the files it lists).
--variant adds another build of the site as one more page of the same run,
to compare a change with what it changes. Chromium is the one on PATH or
named by KODELCALC_CHROMIUM.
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
HERE = pathlib.Path(__file__).resolve().parent
BARE = HERE / "web_bare"
FORM = HERE / "web_form"
FIRST_PRESSES = 9  # first presses, each in a new tab
THROTTLED = {"offline": False, "latency": 40, "downloadThroughput": 10e6 / 8,
             "uploadThroughput": 10e6 / 8}

# Measures one visit from the document's start, into window.__visit: when
# the target's text is painted (Element Timing: the attribute is set on the
# elements that hold its text as soon as it is in the page, before any paint
# of it), when the page says it takes clicks, and when the one click, made
# right after the first frame that drew the target (or once the page is
# live, if later), was answered.
PROBE = """
(() => {
  const target = %s;
  const visit = window.__visit = {
    painted: null, contentful: null, live: null, drawn: null, clicked: null, answered: null };
  const answered = () => document.querySelector('[role="alertdialog"]') ||
    (document.body && document.body.dataset.answered);
  let button = null;
  const clickOnce = () => {
    if (visit.clicked !== null || visit.drawn === null || visit.live === null) return;
    visit.clicked = performance.now();
    button.click();
    if (answered()) visit.answered = performance.now();
  };
  const check = () => {
    if (visit.live === null && document.documentElement?.dataset.live !== undefined) {
      visit.live = performance.now();
      clickOnce();
    }
    if (!button || !button.isConnected) {
      // The program makes its button again once its module is there; the
      // first of them painted counts.
      const found = document.querySelector(target);
      if (found && visit.painted === null) {
        const walker = document.createTreeWalker(found, NodeFilter.SHOW_TEXT);
        for (let text = walker.nextNode(); text; text = walker.nextNode()) {
          if (!text.data.trim()) continue;
          for (let at = text.parentElement; at && found.contains(at); at = at.parentElement) {
            at.setAttribute('elementtiming', 'target');
          }
          break;
        }
      }
      if (found) button = found;
    }
    if (visit.clicked !== null && visit.answered === null && answered()) {
      visit.answered = performance.now();
    }
  };
  new MutationObserver(check).observe(document, {
    childList: true, subtree: true, attributes: true, attributeFilter: ['data-live', 'data-answered'],
  });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.identifier === 'target' && visit.painted === null) {
        visit.painted = entry.renderTime || entry.loadTime;
      }
    }
  }).observe({ type: 'element', buffered: true });
  // A button removed before its paint reached the screen (the program
  // makes its window in place of the page's own) has no Element Timing:
  // then the first contentful paint counts, where the frame that drew the
  // button was the first with content (it came before that paint).
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'first-contentful-paint') visit.contentful = entry.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
  // The first frame that draws the button: the click comes in the task
  // right after it, as a player's click on what the page shows.
  const frame = () => {
    if (visit.drawn !== null) return;
    requestAnimationFrame(frame);
    if (button && button.isConnected && button.checkVisibility({ visibilityProperty: true })) {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        if (visit.drawn !== null) return;
        visit.drawn = performance.now();
        clickOnce();
      };
      channel.port2.postMessage(0);
    }
  };
  requestAnimationFrame(frame);
})();
"""

# Each page's name in the report, and its button to click (BUTTON: the
# main window's, by its form name).
PAGES = {
    "bare": ("a bare page of 13 buttons", "#BUTTON"),
    "form": ("a plain form page", "#compute"),
    "static": ("the page made static", '[data-name="BUTTON"]'),
    "program": ("the program", '[data-name="BUTTON"]'),
}
# On repeat visits, also the program with its service worker bypassed: what
# the browser's HTTP cache alone gives it.
HTTP_CACHE_ALONE = ("the program, HTTP cache alone", '[data-name="BUTTON"]')


def unfinished_button(exporter):
    """The first of the main window's buttons that open no window, as the
    tests' expected layouts list them."""
    expected = json.loads(subprocess.run(
        ["node", "--experimental-wasi-unstable-preview1", str(ROOT / "cmake" / "node-wasi-run.mjs"),
         str(exporter)], capture_output=True, text=True, check=True).stdout)
    if not expected["unfinishedButtons"]:
        raise RuntimeError("no button of the main window answers with a message box")
    return expected["unfinishedButtons"][0]


def static_page(site, folder):
    """Writes into `folder` the site's page with its main window and style
    sheet but without its scripts, and bench/web_bare's script, which makes
    each button answer a click."""
    page = (site / "index.html").read_text(encoding="utf-8")
    page, scripts = re.subn(r"<script\b[^>]*>.*?</script>", "", page, flags=re.S)
    if scripts != 2 or 'data-prerendered' not in page:
        raise RuntimeError("the page has changed: not two inline scripts and its main window")
    page = page.replace("</body>", '<script src="bare.js" defer></script>\n</body>')
    (folder / "index.html").write_text(page, encoding="utf-8")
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


def quantile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


class Bench:
    def __init__(self, site, variants, button):
        self.site = site
        self.button = button
        self.servers = {}
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="kodelcalc-static-page-"))
        static_page(site, self.folder)
        for name, folder in (("bare", BARE), ("form", FORM), ("static", self.folder),
                             ("program", site), *variants.items()):
            self.servers[name] = browser_test.Server(folder, isolated=True)
        self.browser = browser_test.Browser()
        self.driver = self.browser.driver

    def close(self):
        self.browser.quit()
        for server in self.servers.values():
            server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def new_tab(self, fresh, network=None, bypass_worker=None):
        """A new tab in place of the one open: `fresh` bypasses the caches
        and the service worker (or `bypass_worker` says); `network`
        throttles it."""
        driver = self.driver
        old = driver.current_window_handle
        driver.switch_to.new_window("tab")
        new = driver.current_window_handle
        driver.switch_to.window(old)
        driver.close()
        driver.switch_to.window(new)
        cdp = self.browser.cdp
        cdp("Network.enable")
        cdp("Network.setCacheDisabled", cacheDisabled=fresh)
        cdp("Network.setBypassServiceWorker",
            bypass=fresh if bypass_worker is None else bypass_worker)
        cdp("Network.emulateNetworkConditions", **(network or {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}))
        self.browser.desktop_screen()

    def visit(self, name, kind):
        """One visit of page `name` of `kind` (first, repeat, throttled):
        its times, and the files it loaded as (name, transferred)."""
        cdp = self.browser.cdp
        if kind == "repeat":
            cdp("ServiceWorker.enable")
            cdp("ServiceWorker.stopAllWorkers")
        alone = name == "http-cache"
        self.new_tab(kind != "repeat", THROTTLED if kind == "throttled" else None,
                     bypass_worker=True if alone else None)
        target = (HTTP_CACHE_ALONE if alone else PAGES[name])[1].replace("BUTTON", self.button)
        cdp("Page.addScriptToEvaluateOnNewDocument", source=PROBE % json.dumps(target))
        self.driver.get(self.servers["program" if alone else name].address)
        visit = None
        for _ in range(2000):
            visit = self.driver.execute_script("return window.__visit")
            if visit and visit["answered"] is not None and visit["drawn"] is not None:
                contentful = visit["contentful"]
                if contentful is not None and contentful >= visit["drawn"]:
                    visit["painted"] = min(visit["painted"] or contentful, contentful)
                if visit["painted"] is not None:
                    break
        else:
            raise RuntimeError(f"no answer from {name} ({kind}): {visit}")
        files = self.driver.execute_script(
            "return performance.getEntriesByType('navigation').concat("
            "performance.getEntriesByType('resource'))"
            ".map((e) => [e.name, e.transferSize, e.workerStart > 0])")
        if kind != "repeat":
            kept = [f[0] for f in files if f[1] == 0]
            if kept:
                raise RuntimeError(f"not a first visit: {', '.join(kept)} came from a cache")
        return visit, files

    def warm(self, name):
        """A visit that fills the HTTP cache and, for the program, installs
        its service worker, which then controls the page."""
        self.new_tab(False)
        self.driver.get(self.servers[name].address)
        if name not in ("bare", "form", "static"):
            browser_test.WebDriverWait(self.driver, 20).until(lambda d: d.execute_script(
                "return navigator.serviceWorker.controller !== null"))

    def visits(self, kind, rounds):
        pages = [*PAGES, "http-cache"] if kind == "repeat" else list(PAGES)
        times = {name: [] for name in pages}
        files = {}
        for name in pages:
            self.visit(name, kind)  # a first load of each, not counted
        for _ in range(rounds):
            for name in pages:
                visit, files[name] = self.visit(name, kind)
                times[name].append(visit)
        return times, files

    def presses(self, count):
        """The first press in each of FIRST_PRESSES new tabs, and `count`
        presses in one window."""
        driver = self.driver
        firsts = []
        for _ in range(FIRST_PRESSES):
            self.new_tab(True)
            driver.get(self.servers["program"].address)
            browser_test.WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return document.documentElement.dataset.ready === 'true'"))
            driver.execute_async_script(
                "requestIdleCallback(() => requestIdleCallback(arguments[0]))")
            driver.execute_script("document.querySelector('[data-name=kocalcmi]').click()")
            driver.execute_async_script(
                "requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
            button = driver.execute_script(
                "return document.querySelector('[data-form=komi] [data-name=Command1]')")
            firsts += driver.execute_script(PRESS, button, 1)
        later = []
        while len(later) < count:
            later += driver.execute_script(PRESS, button, min(500, count - len(later)))
        lines = driver.execute_script(
            "return document.querySelectorAll('[data-form=komi] [role=option]').length")
        return firsts, later, lines


def label(name):
    return HTTP_CACHE_ALONE[0] if name == "http-cache" else PAGES[name][0]


def spread(values):
    return (f"{statistics.median(values):6.1f} ms ({quantile(values, 0.25):.1f} to "
            f"{quantile(values, 0.75):.1f})")


def report(title, times, rounds):
    print(f"{title} ({rounds} rounds; medians, middle half in brackets):")
    print(f"  {'':28} {'painted':24} {'painted and live':24} {'answered click':24}")
    figures = {}
    for name, visits in times.items():
        painted = [v["painted"] for v in visits]
        live = [max(v["painted"], v["live"]) for v in visits]
        answered = [v["answered"] for v in visits]
        figures[name] = [statistics.median(x) for x in (painted, live, answered)]
        print(f"  {label(name):28} {spread(painted):24} {spread(live):24} {spread(answered):24}")
    bare = figures["bare"]
    for name in times:
        if name == "bare":
            continue
        ratios = "  ".join(f"{f / b:5.2f} x" for f, b in zip(figures[name], bare))
        print(f"  {'  / bare':28} {ratios}" if name == "http-cache" else
              f"  {label(name) + ' / bare':28} {ratios}")
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--throttled-rounds", type=int, default=15)
    parser.add_argument("--presses", type=int, default=10000)
    parser.add_argument("--variant", action="append", default=[], metavar="NAME=SITE",
                        help="another build of the site, timed as a fifth page in the same run")
    parser.add_argument("--expectations", type=pathlib.Path,
                        default=ROOT / "build" / "wasm" / "tests" / "web" / "export_expectations.wasm")
    parser.add_argument("site", type=pathlib.Path)
    args = parser.parse_args()
    variants = {}
    for variant in args.variant:
        name, _, folder = variant.partition("=")
        PAGES[name] = (f"variant {name}", '[data-name="BUTTON"]')
        variants[name] = pathlib.Path(folder)

    bench = Bench(args.site, variants, unfinished_button(args.expectations))
    try:
        first, first_files = bench.visits("first", args.rounds)
        for name in PAGES:
            bench.warm(name)
        repeat, _ = bench.visits("repeat", args.rounds)
        throttled, _ = bench.visits("throttled", args.throttled_rounds)
        firsts, later, lines = bench.presses(args.presses)
    finally:
        bench.close()

    print("Chromium, each visit in a new tab; times from navigation.")
    f = report("First visits", first, args.rounds)
    r = report("Repeat visits (HTTP cache; the program's service worker stopped before each)",
               repeat, args.rounds)
    t = report("First visits, throttled to 40 ms and 10 Mbit/s", throttled, args.throttled_rounds)
    print("Goals against the bare page:")
    goals = [
        ("first visit, painted", f["program"][0] / f["bare"][0], 1.1),
        ("first visit, painted and live", f["program"][1] / f["bare"][1], 1.4),
        ("first visit, a click at the first paint answered", f["program"][2] / f["bare"][2], 2.0),
        ("repeat visit, painted and live", r["program"][1] / r["bare"][1], 1.2),
        ("throttled, painted", t["program"][0] / t["bare"][0], 1.0),
        ("throttled, live (answered click)", t["program"][2] / t["bare"][2], 2.0),
    ]
    for what, ratio, goal in goals:
        verdict = "met" if ratio <= goal else f"missed by {ratio / goal - 1:.0%}"
        print(f"  {what:52} {ratio:5.2f} x (at most {goal} x: {verdict})")

    print("A press of 계산하기 on 천명 경험치 계산 with its layout:")
    print(f"  the first press            {statistics.median(firsts):6.2f} ms "
          f"({min(firsts):.2f} to {max(firsts):.2f}, {len(firsts)} new tabs)")
    print(f"  {len(later):,} presses after it, to {lines:,} lines: median "
          f"{statistics.median(later):.2f} ms, 95th percentile {quantile(later, 0.95):.2f}, "
          f"99th {quantile(later, 0.99):.2f}, largest {max(later):.2f}; "
          f"{sum(1 for t in later if t > 1)} above 1 ms (at most 1 ms)")
    tail = later[-max(1, len(later) // 100):]
    print(f"  the last {len(tail)}: median {statistics.median(tail):.2f} ms, "
          f"95th percentile {quantile(tail, 0.95):.2f}")

    origin = bench.servers["program"].address
    loaded = sorted({name[len(origin):] or "index.html" for name, _, _ in first_files["program"]})
    sizes = {}
    for path in sorted(args.site.rglob("*")):
        if path.is_file():
            sizes[path.relative_to(args.site).as_posix()] = len(gzip.compress(path.read_bytes(), 9))
    first_total = sum(sizes[name] for name in loaded if name in sizes)
    print(f"A first visit loads, each file with gzip -9: {first_total / 1000:.1f} KB "
          f"(at most 150 KB); the module {sizes['kodelcalc.wasm'] / 1000:.1f} KB (at most 100 KB)")
    for name in loaded:
        print(f"  {name:28} {sizes.get(name, 0) / 1000:7.1f} KB")
    # What the service worker keeps (its list of files) besides.
    worker = (args.site / "service-worker.js").read_text(encoding="utf-8")
    kept = re.findall(r"'([^']+)'", re.search(r"const FILES = \[([^\]]*)\]", worker).group(1))
    rest = {name: sizes[name] for name in kept if name in sizes and name not in loaded}
    print(f"The service worker's install adds, for offline use: {sum(rest.values()) / 1000:.1f} KB "
          f"(the site's files in all {sum(sizes.values()) / 1000:.1f} KB)")
    for name, size in sorted(rest.items(), key=lambda item: -item[1]):
        print(f"  {name:28} {size / 1000:7.1f} KB")


if __name__ == "__main__":
    main()
