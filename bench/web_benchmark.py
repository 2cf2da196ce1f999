#!/usr/bin/env python3
"""Times the web version in one headless Chromium, as the README reports.

    web_benchmark.py [--rounds N] SITE

1. Start: from navigation to the main window's buttons answering a click
   (the placeholder button's message box shows), against a bare static page
   with the same 13 buttons (bench/web_bare), alternated: first visits, with
   the caches and the service worker bypassed, so that every file comes from
   the server on 127.0.0.1 (web/serve.mjs).
2. A press of 계산하기 on 천명 경험치 계산: the click's handler and the layout
   it causes, with 0 and with 1,000 lines in the list.
3. Everything the page loads, compressed with gzip -9.
Chromium is the one on PATH or named by KODELCALC_CHROMIUM.
"""

import argparse
import gzip
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
import browser_test  # noqa: E402  (the tests' server and browser)

# Clicks the placeholder button as soon as it exists, again at each change
# of the page and every millisecond or so, until the click is answered;
# records when, from navigation.
PROBE = """
(() => {
  const answered = () => document.querySelector('[role="alertdialog"]') ||
    (document.body && document.body.dataset.answered);
  const tryClick = () => {
    if (window.__answeredAt !== undefined) return;
    const button = document.querySelector('[data-name="kocalclv"], #kocalclv');
    // A button the user can see.
    if (!button || !button.checkVisibility({ visibilityProperty: true })) return;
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
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("site", type=pathlib.Path)
    args = parser.parse_args()

    site = browser_test.Server(args.site)
    bare = browser_test.Server(pathlib.Path(__file__).resolve().parent / "web_bare")
    browser = browser_test.Browser()
    driver = browser.driver
    try:
        browser.cdp("Network.enable")
        browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
        browser.cdp("Network.setBypassServiceWorker", bypass=True)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=PROBE)

        def start_time(address):
            driver.get(address)
            for _ in range(500):
                at = driver.execute_script("return window.__answeredAt")
                if at is not None:
                    return at
            raise RuntimeError(f"no answer from {address}")

        start_time(bare.address)
        start_time(site.address)  # a first load of each, not counted
        bare_times, page_times = [], []
        for _ in range(args.rounds):
            bare_times.append(start_time(bare.address))
            page_times.append(start_time(site.address))
        bare_median = statistics.median(bare_times)
        page_median = statistics.median(page_times)

        driver.get(site.address)
        browser_test.WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "return document.querySelector('[data-name=kocalcmi]')"))
        driver.execute_script("document.querySelector('[data-name=kocalcmi]').click()")
        button = driver.execute_script(
            "return document.querySelector('[data-form=komi] [data-name=Command1]')")
        first = driver.execute_script(PRESS, button, 1)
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

    def quantile(values, q):
        ordered = sorted(values)
        return ordered[min(len(ordered) - 1, int(q * len(ordered)))]

    print(f"Start, navigation to the buttons answering a click (first visits; "
          f"{args.rounds} rounds, medians):")
    print(f"  bare page with 13 buttons  {bare_median:7.1f} ms")
    print(f"  the program                {page_median:7.1f} ms   "
          f"{page_median / bare_median:.2f} x the bare page (at most 1.5 x)")
    print("A press of 계산하기 on 천명 경험치 계산 (median / 95th percentile; at most 2 ms):")
    print(f"  the first press            {first[0]:7.2f} ms")
    print(f"  list of 5 to 500 lines     {statistics.median(short):7.2f} / {quantile(short, 0.95):.2f} ms")
    print(f"  list of 1,005 to 1,500     {statistics.median(long):7.2f} / {quantile(long, 0.95):.2f} ms")
    total = sum(compressed.values())
    print(f"Everything the page loads, gzip -9: {total / 1024:.1f} KiB (at most 300 KB)")
    for name, size in sorted(compressed.items(), key=lambda item: -item[1]):
        print(f"  {name:28} {size / 1024:7.1f} KiB")


if __name__ == "__main__":
    main()
