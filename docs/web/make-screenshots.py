#!/usr/bin/env python3
"""Chromium's own screenshots of every window of the web version.

    docs/web/make-screenshots.py build/web docs/web

For each window: the page at 1280 x 800 (a desktop browser) and at 360 x 640
(a phone), with that window open over the main window, and 천명 경험치 계산
with its results. Uses the browser tests' server and browser.
"""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import browser_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

OPENERS = {
    "Kocalc": None, "koac": "kocalcac", "koti": "kocalcti", "komi": "kocalcmi",
    "kosg": "kocalcsg", "kocl": "kocalccl", "koex": "kocalcex", "kora": "kocalcra",
    "kosu": "kocalcsu", "kointro": "intro",
}
SCREENS = {"1280x800": (1280, 800, 1, False), "360x640": (360, 640, 2, True)}


def main():
    site, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    server = browser_test.Server(site)
    browser = browser_test.Browser()
    driver = browser.driver
    try:
        for screen, (width, height, scale, mobile) in SCREENS.items():
            browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=scale, mobile=mobile)
            for name, opener in OPENERS.items():
                driver.get(server.address + "?shot=" + str(time.monotonic_ns()))
                browser_test.WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                    "return document.querySelector('[data-name=kocalcac]')"))
                if opener:
                    driver.execute_script(
                        f"document.querySelector('[data-name={opener}]').click()")
                if name == "komi":
                    driver.find_element(
                        By.CSS_SELECTOR, "[data-form=komi] [data-name=Command1]").click()
                time.sleep(0.3)  # the picture and the fonts
                driver.save_screenshot(str(out / f"{name}-{screen}.png"))
    finally:
        browser.quit()
        server.stop()


if __name__ == "__main__":
    main()
