#!/usr/bin/env python3
"""Chromium's own screenshots of every window of the web version.

    docs/web/make-screenshots.py SITE OUTDIR [EXPORTER] [--manifest FOLDER]

    docs/web/make-screenshots.py build/web docs/web --manifest web/site/screenshots

For each window of the expected layouts (EXPORTER, by default the web
build's build/wasm/tests/web/export_expectations.wasm): the page at
1280 x 800 (a desktop browser), 768 x 1024 (a tablet) and on two touch
phones, 360 x 640 and 390 x 844, each window opened from the main window
(on a phone, one sheet at a time), each calculator with the results of one
press of 계산하기. Uses the browser tests' server and browser; writes
OUTDIR/<window>-<width>x<height>.png. With --manifest, also the install
dialog's screenshots that the manifest names: FOLDER/narrow.png (천명 경험치
계산 on the 390 x 844 phone) and FOLDER/wide.png (the desktop page).
"""

import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
import browser_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# Width, height, device pixels to a CSS pixel, a touch phone.
SCREENS = {"1280x800": (1280, 800, 1, False), "768x1024": (768, 1024, 2, True),
           "360x640": (360, 640, 2, True), "390x844": (390, 844, 2, True)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("exporter", nargs="?", default=str(
        ROOT / "build" / "wasm" / "tests" / "web" / "export_expectations.wasm"))
    parser.add_argument("--manifest", type=pathlib.Path)
    args = parser.parse_args()
    expected = json.loads(subprocess.run(
        ["node", "--experimental-wasi-unstable-preview1", str(ROOT / "cmake" / "node-wasi-run.mjs"),
         args.exporter], capture_output=True, text=True, check=True).stdout)
    server = browser_test.Server(args.site)
    browser = browser_test.Browser()
    driver = browser.driver
    try:
        for screen, (width, height, scale, touch) in SCREENS.items():
            if touch:
                browser_test.emulate_phone(browser, width, height, scale)
            else:
                browser_test.emulate_desktop(browser)
            for window in expected["windows"]:
                name, opener = window["name"], window["openedBy"]
                driver.get(server.address + "?shot=" + str(time.monotonic_ns()))
                browser_test.WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                    "return document.querySelector('[data-form=Kocalc]:not(.unshown)')"))
                if opener:
                    driver.execute_script(
                        f"document.querySelector('[data-name=\"{opener}\"]').click()")
                    computes = driver.find_elements(
                        By.CSS_SELECTOR, f'[data-form="{name}"] [data-name="Command1"]')
                    if computes and any(c["name"] == "List1" for c in window["controls"]):
                        driver.execute_script("arguments[0].click()", computes[0])
                        # A refusal's message stays in the picture too.
                time.sleep(0.3)  # the picture and the fonts
                shot = args.out / f"{name}-{screen}.png"
                driver.save_screenshot(str(shot))
                if args.manifest and (name, screen) in (("komi", "390x844"), ("Kocalc", "1280x800")):
                    args.manifest.mkdir(parents=True, exist_ok=True)
                    shutil.copyfile(shot, args.manifest / ("narrow.png" if name == "komi" else "wide.png"))
    finally:
        browser.quit()
        server.stop()


if __name__ == "__main__":
    main()
