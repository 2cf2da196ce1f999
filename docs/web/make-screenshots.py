#!/usr/bin/env python3
"""Chromium's own screenshots of every window of the web version.

    docs/web/make-screenshots.py SITE OUTDIR [EXPORTER]

    docs/web/make-screenshots.py build/web docs/web

For each window of the expected layouts (EXPORTER, by default the web
build's build/wasm/tests/web/export_expectations.wasm): the page at
1280 x 800 (a desktop browser) and at 360 x 640 (a phone), with that window
open over the main window, each calculator with the results of one press
of 계산하기. Uses the browser tests' server and browser; writes
OUTDIR/<window>-1280x800.png and OUTDIR/<window>-360x640.png.
"""

import json
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
import browser_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

SCREENS = {"1280x800": (1280, 800, 1, False), "360x640": (360, 640, 2, True)}


def main():
    site, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    exporter = sys.argv[3] if len(sys.argv) > 3 else str(
        ROOT / "build" / "wasm" / "tests" / "web" / "export_expectations.wasm")
    expected = json.loads(subprocess.run(
        ["node", "--experimental-wasi-unstable-preview1", str(ROOT / "cmake" / "node-wasi-run.mjs"),
         exporter], capture_output=True, text=True, check=True).stdout)
    server = browser_test.Server(site)
    browser = browser_test.Browser()
    driver = browser.driver
    try:
        for screen, (width, height, scale, mobile) in SCREENS.items():
            browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=scale, mobile=mobile)
            for window in expected["windows"]:
                name, opener = window["name"], window["openedBy"]
                driver.get(server.address + "?shot=" + str(time.monotonic_ns()))
                browser_test.WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                    "return document.querySelector('[data-form=Kocalc]')"))
                if opener:
                    driver.execute_script(
                        f"document.querySelector('[data-name=\"{opener}\"]').click()")
                    computes = driver.find_elements(
                        By.CSS_SELECTOR, f'[data-form="{name}"] [data-name="Command1"]')
                    if computes and any(c["name"] == "List1" for c in window["controls"]):
                        computes[0].click()
                        # A refusal's message stays in the picture too.
                time.sleep(0.3)  # the picture and the fonts
                driver.save_screenshot(str(out / f"{name}-{screen}.png"))
    finally:
        browser.quit()
        server.stop()


if __name__ == "__main__":
    main()
