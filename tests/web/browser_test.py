#!/usr/bin/env python3
"""The web version in a real headless Chromium, used as a player would.

    browser_test.py --site build/web --expectations NODE_RUNNER EXPORTER.wasm [unittest args]

The site is served on 127.0.0.1 (web/serve.mjs); Debian's Chromium is driven
through chromium-driver with Selenium. What the windows must show comes from
the layout table and the expected texts that every toolkit's tests use,
exported by EXPORTER.wasm. Chromium is found on PATH (chromium or
chromium-browser) or named by KODELCALC_CHROMIUM; the driver likewise
(chromedriver, KODELCALC_CHROMEDRIVER).
"""

import argparse
import base64
import gzip
import hashlib
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parents[2]
SITE = None
EXPECTED = None

# 2008-04-04 15:04:05 on the page's clock, wherever the test runs; and a
# record of what the page's security policy refused.
FIXED_CLOCK = """
globalThis.__violations = [];
document.addEventListener('securitypolicyviolation',
  (event) => __violations.push(`${event.violatedDirective} ${event.blockedURI}`));
(() => {
  const fixed = new Date(2008, 3, 4, 15, 4, 5).getTime();
  const RealDate = Date;
  class FixedDate extends RealDate {
    constructor(...args) { super(...(args.length ? args : [fixed])); }
    static now() { return fixed; }
  }
  globalThis.Date = FixedDate;
})();
"""

# The font the tests run with unless they name another: the one that
# fonts-nanum installs.
TEST_FONT = "NanumGothic"


def font_script(family):
    """A script that makes `family` the page's font, over its style sheet's
    list of fonts, from the document's start (a sheet made by script, which
    the page's security policy allows, as it allows the page's own)."""
    rule = f":root {{ font-family: {json.dumps(family)} !important; }}"
    return f"""
(() => {{
  const sheet = new CSSStyleSheet();
  sheet.replaceSync({json.dumps(rule)});
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
}})();
"""


# Each control's place in its client area (or frame), its size, its text
# and names, read from the page.
CONTROL_FACTS = """
const element = arguments[0];
const kind = element.matches('fieldset') ? 'frame'
  : element.matches('.option-button') ? 'option'
  : element.matches('.combo-box') ? 'combo'
  : element.matches('input') ? 'input'
  : element.matches('[role="listbox"]') ? 'list'
  : element.matches('img') ? 'picture' : 'text';
let text = element.textContent;
if (kind === 'frame') text = element.querySelector('legend').textContent;
if (kind === 'input') text = element.value;
if (kind === 'combo') text = element.querySelector('input').value;
return { kind, text, left: element.offsetLeft, top: element.offsetTop,
         width: element.offsetWidth, height: element.offsetHeight };
"""


def collapsed(text):
    """A text as browsers compute an accessible name of it: each run of
    blanks one blank."""
    return " ".join(text.split())


def find_program(setting, names):
    if os.environ.get(setting):
        return os.environ[setting]
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise unittest.SkipTest(f"none of {', '.join(names)} on PATH and no {setting}")


class Server:
    """web/serve.mjs on 127.0.0.1, on a free port or `port`; with `max_age`,
    as a host that lets browsers keep its files that many seconds; with
    `isolated`, cross-origin isolated (the benchmark's precise clocks)."""

    def __init__(self, folder, port=0, max_age=None, isolated=False):
        options = ["--port", str(port)] + (["--max-age", str(max_age)] if max_age else [])
        options += ["--isolated"] if isolated else []
        self.process = subprocess.Popen(
            ["node", str(ROOT / "web" / "serve.mjs"), *options, str(folder)],
            stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise RuntimeError("the server did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class HoldingServer:
    """The site as web/serve.mjs serves it, through a proxy on 127.0.0.1
    that holds back the module (every .wasm) until release(): the page then
    shows what it shows before its module is there, as long as a test
    needs."""

    def __init__(self, folder):
        self.upstream = Server(folder)
        self.released = threading.Event()
        outer = self

        class Forward(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):  # noqa: N802 (the server's own name)
                outer.forward(self)

            def log_message(self, *args):
                pass

        self.proxy = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Forward)
        self.proxy.daemon_threads = True
        threading.Thread(target=self.proxy.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.proxy.server_address[1]}/"

    def hold(self):
        self.released.clear()

    def release(self):
        self.released.set()

    def forward(self, handler):
        if urllib.parse.urlsplit(handler.path).path.endswith(".wasm"):
            self.released.wait(60)
        headers = {name: value for name, value in handler.headers.items()
                   if name.lower() not in ("host", "connection", "accept-encoding")}
        request = urllib.request.Request(self.upstream.address.rstrip("/") + handler.path,
                                         headers=headers)
        try:
            response = urllib.request.urlopen(request)
        except urllib.error.HTTPError as error:
            response = error
        body = response.read()
        handler.send_response(response.status)
        for name, value in response.headers.items():
            if name.lower() not in ("connection", "content-length", "transfer-encoding"):
                handler.send_header(name, value)
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        handler.wfile.write(body)

    def stop(self):
        self.release()
        self.proxy.shutdown()
        self.proxy.server_close()
        self.upstream.stop()


class Browser:
    """One headless Chromium with its own profile and download folder."""

    def __init__(self, language="ko-KR"):
        self.profile = tempfile.mkdtemp(prefix="kodelcalc-chromium-")
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix="kodelcalc-downloads-"))
        options = webdriver.ChromeOptions()
        options.binary_location = find_program("KODELCALC_CHROMIUM", ["chromium", "chromium-browser"])
        for flag in ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--user-data-dir={self.profile}",
                     "--window-size=1280,800", f"--lang={language}"]:
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {
            "intl.accept_languages": language,
            "download.default_directory": str(self.downloads),
            "download.prompt_for_download": False,
        })
        service = Service(find_program("KODELCALC_CHROMEDRIVER", ["chromedriver"]))
        self.driver = webdriver.Chrome(options=options, service=service)
        self.language = language
        self.cdp("Emulation.setLocaleOverride", locale=language)
        self.cdp("Emulation.setFocusEmulationEnabled", enabled=True)
        self.desktop_screen()
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIXED_CLOCK)
        self.cdp("Browser.setDownloadBehavior", behavior="allow",
                 downloadPath=str(self.downloads))
        self.font = None

    def use_font(self, family):
        """Pages loaded from now on show their texts in `family`."""
        if self.font:
            self.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=self.font)
        self.font = self.cdp("Page.addScriptToEvaluateOnNewDocument",
                             source=font_script(family))["identifier"]

    def desktop_screen(self):
        """A page of 1280 x 800 CSS pixels, whatever the browser's frame takes."""
        self.cdp("Emulation.setDeviceMetricsOverride", width=1280, height=800,
                 deviceScaleFactor=1, mobile=False)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)


class PageTest(unittest.TestCase):
    """A fresh program in the page for each test."""

    language = "ko-KR"
    font = TEST_FONT

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.browser = Browser(cls.language)
        cls.driver = cls.browser.driver
        cls.browser.use_font(cls.font)
        origin = cls.server.address.rstrip("/")
        cls.browser.cdp("Browser.grantPermissions", origin=origin,
                        permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def setUp(self):
        for file in self.browser.downloads.iterdir():
            file.unlink()
        self.load()

    def load(self):
        self.driver.get(self.server.address + "?run=" + str(time.monotonic_ns()))
        main = self.wait_for(lambda: self.window("Kocalc"), "the main window")
        self.wait_for(lambda: self.has_focus(main), "the focus in the main window")

    # -- finding things ---------------------------------------------------

    def wait_for(self, condition, what, timeout=10):
        try:
            return WebDriverWait(self.driver, timeout).until(lambda _: condition())
        except TimeoutException:
            self.fail(f"no {what} after {timeout} s")

    # The program's windows shown: not the one the page's HTML shows until
    # the program has made its own.
    def windows(self):
        return self.driver.find_elements(
            By.CSS_SELECTOR, "#desktop > section.window:not(.unshown):not([data-prerendered])")

    def window(self, name):
        found = self.driver.find_elements(By.CSS_SELECTOR, f'#desktop > section.window'
                                          f'[data-form="{name}"]:not(.unshown):not([data-prerendered])')
        return found[0] if found else None

    def control(self, window, name):
        return self.window(window).find_element(By.CSS_SELECTOR, f'[data-name="{name}"]')

    def input_of(self, window, name):
        element = self.control(window, name)
        return element if element.tag_name == "input" else element.find_element(
            By.CSS_SELECTOR, "input")

    def focused_name(self):
        return self.driver.execute_script(
            "const e = document.activeElement;"
            "return e && e.closest('[data-name]') ? e.closest('[data-name]').dataset.name : null;")

    def message_box(self):
        found = self.driver.find_elements(By.CSS_SELECTOR, '[role="alertdialog"]')
        return found[0] if found else None

    def list_lines(self, window):
        return [row.get_attribute("textContent") for row in
                self.control(window, "List1").find_elements(By.CSS_SELECTOR, '[role="option"]')]

    # -- doing things -----------------------------------------------------

    def open(self, name):
        opener = next(w["openedBy"] for w in EXPECTED["windows"] if w["name"] == name)
        self.control("Kocalc", opener).click()
        window = self.wait_for(lambda: self.window(name), f"window {name}")
        self.wait_for(lambda: self.has_focus(window), f"the focus in {name}")
        return window

    def has_focus(self, window):
        return self.driver.execute_script(
            "return arguments[0].contains(document.activeElement)", window)

    def type_into(self, window, name, text):
        box = self.input_of(window, name)
        box.click()
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.DELETE)
        if text:
            box.send_keys(text)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def close_window(self, name):
        self.window(name).find_element(By.CSS_SELECTOR, ".close-box").click()
        self.wait_for(lambda: self.window(name) is None, f"closed {name}")

    def expect_message(self, message):
        box = self.wait_for(self.message_box, "message box")
        self.assertEqual(box.get_attribute("aria-modal"), "true")
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".message-text").get_attribute(
            "textContent"), message["text"])
        icon = box.find_element(By.CSS_SELECTOR, "img")
        self.assertEqual(icon.accessible_name, {"information": "정보", "error": "오류"}[message["kind"]])
        buttons = box.find_elements(By.CSS_SELECTOR, "button")
        self.assertEqual([b.get_attribute("textContent") for b in buttons], ["확인"])
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".title").text, EXPECTED["messageTitle"])
        # The page behind takes no input while it is shown.
        self.assertTrue(self.driver.execute_script("return document.getElementById('desktop').inert"))
        return box

    def dismiss(self, key=Keys.ENTER):
        self.keys(key)
        self.wait_for(lambda: self.message_box() is None, "dismissed message box")

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], () => arguments[0](null));")

    def set_clipboard(self, text):
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1]);", text)

    def expected_window(self, name):
        return next(w for w in EXPECTED["windows"] if w["name"] == name)


class LayoutTest(PageTest):
    """Every window against the expected layout table."""

    def check_window(self, expected):
        window = self.window(expected["name"])
        self.assertEqual(window.aria_role, "dialog")
        self.assertEqual(window.accessible_name, expected["title"])
        client = window.find_element(By.CSS_SELECTOR, ".client")
        self.assertEqual((client.get_property("offsetWidth"), client.get_property("offsetHeight")),
                         (expected["width"], expected["height"]))
        # Nothing of the window lies outside the page.
        rect = self.driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()",
                                          window)
        self.assertGreaterEqual(rect["left"], 0)
        self.assertGreaterEqual(rect["top"], 0)
        self.assertLessEqual(rect["right"], 1280)
        self.assertLessEqual(rect["bottom"], 800)
        for control in expected["controls"]:
            with self.subTest(window=expected["name"], control=control["name"]):
                element = self.control(expected["name"], control["name"])
                facts = self.driver.execute_script(CONTROL_FACTS, element)
                box = (facts["left"], facts["top"], facts["width"], facts["height"])
                table = (control["left"], control["top"], control["width"], control["height"])
                # A box too low for its text in this font has grown round
                # its place (TextFitTest checks by how much); any other is
                # the table's.
                if facts["height"] > control["height"]:
                    self.assertEqual((box[0], box[2]), (table[0], table[2]))
                    self.assertLessEqual(box[1], table[1])
                    self.assertGreaterEqual(box[1] + box[3], table[1] + table[3])
                else:
                    self.assertEqual(box, table)
                if control["text"] is not None:
                    self.assertEqual(facts["text"], control["text"])
                named = element.find_element(By.CSS_SELECTOR, "input") \
                    if facts["kind"] in ("combo", "option") else element
                if control["namedBy"]:
                    label = self.control(expected["name"], control["namedBy"])
                    self.assertEqual(named.accessible_name, collapsed(label.get_attribute("textContent")))
                    self.assertEqual(label.tag_name, "label")
                elif element.tag_name in ("button", "a") or facts["kind"] in ("frame", "option"):
                    # A button's name is its text as shown: its lines, one
                    # blank between them; its text is its caption exactly.
                    self.assertEqual(named.accessible_name, collapsed(control["text"]))
                    if element.tag_name == "button":
                        self.assertIsNone(element.get_attribute("aria-label"))
                        self.assertEqual(element.get_attribute("textContent"), control["text"])
                elif facts["kind"] == "list":
                    self.assertEqual(element.accessible_name, expected["title"] + " 결과")
                if facts["kind"] == "combo":
                    self.assertEqual(named.aria_role, "combobox")
        # The focus when it opens, then Tab after Tab, round once.
        self.assertEqual(self.focused_name(), expected["focus"][0])
        for name in expected["focus"][1:]:
            self.keys(Keys.TAB)
            self.assertEqual(self.focused_name(), name)

    def test_every_window_is_laid_out_as_its_table_says(self):
        for expected in EXPECTED["windows"]:
            with self.subTest(window=expected["name"]):
                if expected["openedBy"]:
                    self.open(expected["name"])
                self.check_window(expected)
                if expected["openedBy"]:
                    self.window(expected["name"]).find_element(By.CSS_SELECTOR, ".close-box").click()
                    self.wait_for(lambda: self.window(expected["name"]) is None, "closed window")

    def test_controls_are_what_screen_readers_expect(self):
        komi = self.open("komi")
        for name in ("Command1", "Command2", "Command3"):
            self.assertEqual(self.control("komi", name).tag_name, "button")
        self.assertEqual(self.control("komi", "List1").aria_role, "listbox")
        self.control("komi", "Command1").click()
        rows = self.control("komi", "List1").find_elements(By.CSS_SELECTOR, "[role='option']")
        self.assertEqual([r.accessible_name for r in rows], EXPECTED["heavenDefaultLines"])
        # A wrapped caption keeps its blanks and has no line break; screen
        # readers hear its lines with one blank between them.
        button = self.control("Kocalc", "kocalcmi")
        self.assertEqual(button.get_attribute("textContent"), "천명 경험치  계 산")
        self.assertEqual(button.accessible_name, "천명 경험치 계 산")
        self.assertEqual(self.control("Kocalc", "kocalcex").accessible_name, "캐시↔코돈 환산")
        self.assertNotIn("\n", button.get_attribute("textContent"))
        lines = button.find_elements(By.CSS_SELECTOR, ".line")
        self.assertEqual([l.text for l in lines], ["천명 경험치", "계 산"])
        self.assertGreater(lines[1].location["y"], lines[0].location["y"])
        self.assertIsNotNone(komi)
        self.close_window("komi")
        koex = self.open("koex")
        frame = koex.find_element(By.CSS_SELECTOR, "fieldset")
        self.assertEqual(frame.accessible_name, "환산 구분")
        radios = frame.find_elements(By.CSS_SELECTOR, "input[type='radio']")
        self.assertEqual([r.accessible_name for r in radios], ["캐시→코돈", "코돈→캐시"])


# Each control of a window that shows a text: where its text lies as the
# browser draws it (the union of its text's boxes), where the control shows
# text (a label's box, a button's or a text field's inside its border and
# padding, an option button's beside its circle, a frame's box), its box,
# and a label's or button's lines; in CSS pixels of the page. A text
# field's own text is not in the page's document: `field` names the input
# whose text the test finds through the DevTools protocol.
SHOWN_TEXTS = """
const window = arguments[0];
const rectOf = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
const textOf = (element) => {
  const range = document.createRange();
  const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  let union = null;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    range.selectNodeContents(node);
    for (const r of range.getClientRects()) {
      union = union ? {
        left: Math.min(union.left, r.left), top: Math.min(union.top, r.top),
        right: Math.max(union.right, r.right), bottom: Math.max(union.bottom, r.bottom),
      } : rectOf(r);
    }
  }
  return union;
};
const inside = (element) => {
  const r = element.getBoundingClientRect();
  const style = getComputedStyle(element);
  const side = (name) => parseFloat(style[`border${name}Width`]) + parseFloat(style[`padding${name}`]);
  return { left: r.left + side('Left'), top: r.top + side('Top'),
           right: r.right - side('Right'), bottom: r.bottom - side('Bottom') };
};
const controls = [];
for (const element of window.querySelectorAll('.client [data-name]')) {
  const box = rectOf(element.getBoundingClientRect());
  const lines = [...element.querySelectorAll(':scope > .line')].map((line) => line.textContent);
  const control = { name: element.dataset.name, box, text: null, shown: null, field: null,
                    lines, whole: element.textContent };
  if (element.matches('.label')) {
    Object.assign(control, { text: textOf(element), shown: box });
  } else if (element.matches('button')) {
    Object.assign(control, { text: textOf(element), shown: inside(element) });
  } else if (element.matches('input')) {
    Object.assign(control, { field: element.id, shown: inside(element) });
  } else if (element.matches('.combo-box')) {
    const input = element.querySelector('input');
    Object.assign(control, { field: input.id, shown: inside(input) });
  } else if (element.matches('.option-button')) {
    const caption = element.querySelector('span');
    Object.assign(control, { text: textOf(caption),
                             shown: { ...box, left: caption.getBoundingClientRect().left } });
  } else if (element.matches('fieldset')) {
    Object.assign(control, { text: textOf(element.querySelector('legend')), shown: box });
  } else {
    continue;  // a list or the picture: no text of its own
  }
  controls.push(control);
}
return { client: rectOf(window.querySelector('.client').getBoundingClientRect()), controls };
"""

# Layout works in 64ths of a pixel.
LAYOUT_UNIT = 1 / 64


def rect_text(rect):
    return "{%.2f, %.2f, %.2f, %.2f}" % (rect["left"], rect["top"], rect["right"] - rect["left"],
                                         rect["bottom"] - rect["top"])


def inside(rect, area):
    return (rect["left"] >= area["left"] - LAYOUT_UNIT and rect["top"] >= area["top"] - LAYOUT_UNIT
            and rect["right"] <= area["right"] + LAYOUT_UNIT
            and rect["bottom"] <= area["bottom"] + LAYOUT_UNIT)


def overlap(a, b):
    return (min(a["right"], b["right"]) - max(a["left"], b["left"]) > LAYOUT_UNIT
            and min(a["bottom"], b["bottom"]) - max(a["top"], b["top"]) > LAYOUT_UNIT)


def broken_at_blanks_only(text, lines):
    """Whether `lines` are runs of `text`'s words, in order, with only
    blanks between them, and no line but the first starts with a mark that
    closes the words before it, as a colon alone on a line would."""
    at = 0
    for line in lines:
        if at > 0 and line[:1] and line[0] in ":;,.!?)]}":
            return False
        while at < len(text) and text[at] == " ":
            at += 1
        end = at + len(line)
        if not line or text[at:end] != line or (end < len(text) and text[end] != " "):
            return False
        at = end
    return text[at:].strip(" ") == ""


class TextFitTest(PageTest):
    """Every text whole, with three Korean fonts of different metrics, on
    a desktop page at two device scale factors and on a low page at a
    phone's scale, where the about window is drawn smaller: for every control of every window, its text
    as the browser draws it, broken into lines as the control breaks it,
    lies inside what the control shows it in; no two texts overlap; and a
    box that is taller than its table says is no taller than its text
    needs."""

    FONTS = ("NanumGothic", "Noto Sans CJK KR", "UnDotum")
    # Width and height in CSS pixels, device pixels to a CSS pixel, mobile.
    SCREENS = ((1280, 800, 1, False), (1280, 800, 1.25, False), (640, 300, 2, True))

    def setUp(self):
        pass  # each font and screen loads the page anew

    def test_every_text_lies_whole_in_what_its_control_shows_and_overlaps_no_other(self):
        try:
            for family in self.FONTS:
                self.browser.use_font(family)
                for width, height, scale, mobile in self.SCREENS:
                    self.browser.cdp("Emulation.setDeviceMetricsOverride", width=width,
                                     height=height, deviceScaleFactor=scale, mobile=mobile)
                    self.load()
                    # Every window open at once, each over the ones before.
                    for expected in EXPECTED["windows"]:
                        if expected["openedBy"]:
                            self.driver.execute_script(
                                "arguments[0].click()", self.control("Kocalc", expected["openedBy"]))
                            self.wait_for(lambda: self.window(expected["name"]), expected["name"])
                    screen = f"{width}x{height}@{scale}"
                    with self.subTest(font=family, screen=screen):
                        self.assertEqual(self.fonts_shown(), [family], "the font is not installed "
                                         "(fonts-nanum, fonts-noto-cjk, fonts-unfonts-core)")
                    fields = self.field_texts()
                    for expected in EXPECTED["windows"]:
                        with self.subTest(font=family, screen=screen, window=expected["name"]):
                            self.assertEqual(self.check_texts(expected, fields), [])
        finally:
            self.browser.use_font(self.font)
            self.browser.desktop_screen()

    def check_texts(self, expected, fields):
        """What is wrong with the texts of the window `expected` describes,
        given where the page's text fields draw their texts."""
        shown = self.driver.execute_script(SHOWN_TEXTS, self.window(expected["name"]))
        tables = {control["name"]: control for control in expected["controls"]}
        problems = []
        # How much smaller than its CSS pixels the page draws the window.
        client = shown["client"]
        drawn = (client["right"] - client["left"]) / expected["width"]
        self.assertGreaterEqual((client["bottom"] - client["top"]) / drawn + LAYOUT_UNIT,
                                expected["height"])
        texts = []
        for control in shown["controls"]:
            name = control["name"]
            text = fields.get(control["field"]) if control["field"] else control["text"]
            if text is None:
                problems.append(f"{name} shows no text")
                continue
            area = control["shown"]
            if not inside(control["box"], shown["client"]):
                problems.append(f"{name} {rect_text(control['box'])} is not inside the client area")
            if not inside(text, area):
                problems.append(f"{name}'s text {rect_text(text)} is not inside {rect_text(area)}")
            # Grown for its text, by no more than it needs.
            grown = (control["box"]["bottom"] - control["box"]["top"]) / drawn \
                > tables[name]["height"] + LAYOUT_UNIT
            if grown and not name.startswith("Frame") and (
                    area["bottom"] - area["top"]) - (text["bottom"] - text["top"]) >= drawn:
                problems.append(f"{name} has grown to {rect_text(control['box'])} for its text "
                                f"{rect_text(text)}")
            if control["lines"] and not broken_at_blanks_only(control["whole"], control["lines"]):
                problems.append(f"{name} breaks {control['whole']!r} as {control['lines']}")
            texts.append((name, text))
        for i, (name, text) in enumerate(texts):
            for other, other_text in texts[i + 1:]:
                if overlap(text, other_text):
                    problems.append(f"{name}'s text {rect_text(text)} overlaps {other}'s "
                                    f"{rect_text(other_text)}")
        return problems

    def field_texts(self):
        """Where each text field of the page draws its text, by the input's
        id: its inner text as the DevTools protocol finds it."""
        document = self.browser.cdp("DOM.getDocument", depth=-1, pierce=True)["root"]
        found = {}

        def walk(node, field):
            if node.get("localName") == "input":
                attributes = node.get("attributes", [])
                field = dict(zip(attributes[::2], attributes[1::2])).get("id")
            if node.get("nodeType") == 3 and field and node.get("nodeValue"):
                for quad in self.browser.cdp("DOM.getContentQuads", nodeId=node["nodeId"])["quads"]:
                    xs, ys = quad[0::2], quad[1::2]
                    rect = {"left": min(xs), "top": min(ys), "right": max(xs), "bottom": max(ys)}
                    old = found.get(field, rect)
                    found[field] = {"left": min(old["left"], rect["left"]),
                                    "top": min(old["top"], rect["top"]),
                                    "right": max(old["right"], rect["right"]),
                                    "bottom": max(old["bottom"], rect["bottom"])}
            for child in node.get("children", []) + node.get("shadowRoots", []):
                walk(child, field)

        walk(document, None)
        return found

    def fonts_shown(self):
        """The fonts that draw most of the text of the windows' labels,
        buttons and frame titles, by family."""
        self.browser.cdp("DOM.enable")
        self.browser.cdp("CSS.enable")
        document = self.browser.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        families = set()
        for selector in (".label", "button.button", "legend"):
            node = self.browser.cdp("DOM.querySelector", nodeId=document,
                                    selector=f"#desktop {selector}")
            if node["nodeId"]:
                fonts = self.browser.cdp("CSS.getPlatformFontsForNode", nodeId=node["nodeId"])["fonts"]
                families.add(max(fonts, key=lambda font: font["glyphCount"])["familyName"])
        return sorted(families)


class BehaviourTest(PageTest):
    """Typing, clicking, picking, messages, Enter, copying and saving."""

    def test_typed_input_is_checked_and_reported_in_a_modal_box(self):
        self.open("koac")
        self.type_into("koac", "Text1", "abc")
        self.control("koac", "Command1").click()
        self.expect_message(EXPECTED["messages"]["defenseNotNumber"])
        self.dismiss(Keys.ESCAPE)
        self.assertEqual(self.list_lines("koac"), [])
        # The focus comes back where it was, and the page takes input again.
        self.assertEqual(self.focused_name(), "Command1")
        self.type_into("koac", "Text1", "-95")
        self.control("koac", "Command1").click()
        self.assertGreater(len(self.list_lines("koac")), 0)

    def test_enter_computes_and_each_press_appends(self):
        self.open("komi")
        self.control("komi", "Command1").click()
        self.assertEqual(self.list_lines("komi"), EXPECTED["heavenDefaultLines"])
        self.input_of("komi", "Text1").click()
        self.keys(Keys.ENTER)
        self.assertEqual(self.list_lines("komi"), EXPECTED["heavenDefaultLines"] * 2)
        self.assertIsNone(self.message_box())
        # Enter in a box that gives a message: one message, Enter closes it
        # and computes nothing more.
        self.type_into("komi", "Text2", "x")
        self.keys(Keys.ENTER)
        self.wait_for(self.message_box, "message box")
        self.dismiss(Keys.ENTER)
        self.assertEqual(len(self.list_lines("komi")), 10)

    def test_placeholders_say_so_every_time(self):
        self.assertTrue(EXPECTED["unfinishedButtons"])
        for button in EXPECTED["unfinishedButtons"]:
            for _ in range(2):
                with self.subTest(button=button):
                    self.control("Kocalc", button).click()
                    self.expect_message(EXPECTED["messages"]["underDevelopment"])
                    self.dismiss(Keys.SPACE)
        self.assertEqual([w.get_attribute("data-form") for w in self.windows()], ["Kocalc"])

    def test_only_a_pick_from_the_list_counts(self):
        self.open("kora")
        entries = [option.get_attribute("textContent") for option in
                   self.control("kora", "Combo1").find_elements(By.CSS_SELECTOR, "[role='option']")]
        self.assertGreater(len(entries), 1)
        # Typed text that names an entry is no choice.
        self.type_into("kora", "Combo1", entries[1])
        self.control("kora", "Command1").click()
        self.expect_message(EXPECTED["messages"]["noHelmet"])
        self.dismiss()
        # Picks by a click (Combo1), by Alt+Down and Enter (Combo2), and by
        # Down on the closed list (Combo3).
        combo = self.control("kora", "Combo1")
        combo.find_element(By.CSS_SELECTOR, ".combo-button").click()
        listbox = combo.find_element(By.CSS_SELECTOR, "[role='listbox']")
        self.assertTrue(listbox.is_displayed())
        self.assertEqual(combo.find_element(By.CSS_SELECTOR, "input").get_attribute(
            "aria-expanded"), "true")
        listbox.find_elements(By.CSS_SELECTOR, "[role='option']")[1].click()
        self.assertFalse(listbox.is_displayed())
        self.assertEqual(self.input_of("kora", "Combo1").get_attribute("value"), entries[1])
        self.input_of("kora", "Combo2").click()
        self.chord(Keys.ALT, Keys.ARROW_DOWN)
        self.keys(Keys.ARROW_DOWN, Keys.ENTER)
        self.input_of("kora", "Combo3").click()
        self.keys(Keys.ARROW_DOWN)
        self.assertIsNone(self.message_box())
        self.control("kora", "Command1").click()
        self.assertIsNone(self.message_box())
        self.assertGreater(len(self.list_lines("kora")), 0)
        # Enter on the closed list computes again.
        before = len(self.list_lines("kora"))
        self.input_of("kora", "Combo3").click()
        self.keys(Keys.ENTER)
        self.assertEqual(len(self.list_lines("kora")), 2 * before)

    def test_an_opened_list_starts_from_what_the_box_shows(self):
        """As Windows' editable drop-down lists: the entry that begins with
        what the box shows is highlighted (ignoring case), or none; with
        none, the first arrow key highlights the first entry. Enter picks
        what is highlighted, or nothing."""
        self.open("kora")

        def highlighted(name):
            options = self.control("kora", name).find_elements(By.CSS_SELECTOR, "[role='option']")
            return [o.get_attribute("textContent") for o in options
                    if o.get_attribute("aria-selected") == "true"]

        def open_list(name):
            self.input_of("kora", name).click()
            self.keys(Keys.F4)
            listbox = self.control("kora", name).find_element(By.CSS_SELECTOR, "[role='listbox']")
            self.wait_for(listbox.is_displayed, f"the opened list of {name}")

        def value(name):
            return self.input_of("kora", name).get_attribute("value")

        # The prompt begins no entry: F4, Down, Down, Enter picks the second.
        open_list("Combo1")
        self.assertEqual(highlighted("Combo1"), [])
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ENTER)
        self.assertEqual(value("Combo1"), "세시투구")
        # From the entry picked, Down goes on to the next.
        open_list("Combo1")
        self.keys(Keys.ARROW_DOWN, Keys.ENTER)
        self.assertEqual(value("Combo1"), "연청투구")
        # A typed beginning of an entry: opened, the list highlights that
        # entry, and Enter picks it.
        self.type_into("kora", "Combo2", "금")
        open_list("Combo2")
        self.assertEqual(highlighted("Combo2"), ["금장패"])
        self.keys(Keys.ENTER)
        self.assertEqual(value("Combo2"), "금장패")
        self.control("kora", "Command1").click()
        self.expect_message(EXPECTED["messages"]["noLeftHand"])
        self.dismiss()
        # Typed over a pick, the list starts from the text, not the pick.
        self.type_into("kora", "Combo2", "강철")
        open_list("Combo2")
        self.assertEqual(highlighted("Combo2"), ["강철손목보호대"])
        self.keys(Keys.ENTER)
        self.assertEqual(value("Combo2"), "강철손목보호대")
        # A text that begins none: Enter closes the list and picks nothing.
        self.type_into("kora", "Combo3", "없는")
        open_list("Combo3")
        self.assertEqual(highlighted("Combo3"), [])
        self.keys(Keys.ENTER)
        self.assertEqual(value("Combo3"), "없는")
        self.control("kora", "Command1").click()
        self.expect_message(EXPECTED["messages"]["noLeftHand"])
        self.dismiss()

    def test_an_opened_list_shows_its_entries_up_to_twelve(self):
        """kosu's ten levels whole; a list of more, twelve of them and a
        scroll bar for the rest."""
        self.open("kosu")
        combo = self.control("kosu", "Combo1")
        listbox = combo.find_element(By.CSS_SELECTOR, "[role='listbox']")
        rows = """
const list = arguments[0];
const row = list.querySelector('[role="option"]').offsetHeight;
return [Math.floor(list.clientHeight / row), list.scrollHeight > list.clientHeight];
"""

        def shown():
            self.input_of("kosu", "Combo1").click()
            self.keys(Keys.F4)
            self.wait_for(listbox.is_displayed, "the opened list")
            seen = self.driver.execute_script(rows, listbox)
            self.keys(Keys.ESCAPE)
            self.wait_for(lambda: not listbox.is_displayed(), "the list closed")
            return seen

        self.assertEqual(shown(), [10, False])
        # Five entries more, as the list's own entries are made.
        self.driver.execute_script("""
const list = arguments[0];
for (let i = 0; i < 5; i += 1) list.append(list.querySelector('[role="option"]').cloneNode(true));
""", listbox)
        self.assertEqual(shown(), [12, True])

    def test_option_buttons_choose_the_direction(self):
        self.open("koex")
        radios = self.window("koex").find_elements(By.CSS_SELECTOR, "input[type='radio']")
        self.assertEqual([r.is_selected() for r in radios], [True, False])
        self.control("koex", "Command1").click()
        cash_to_money = self.list_lines("koex")
        self.control("koex", "op(1)").click()
        self.assertEqual([r.is_selected() for r in radios], [False, True])
        self.control("koex", "Command1").click()
        both = self.list_lines("koex")
        self.assertEqual(both[:len(cash_to_money)], cash_to_money)
        self.assertNotEqual(both[len(cash_to_money):], cash_to_money)
        self.assertGreater(len(both), len(cash_to_money))

    def test_errors_show_the_error_icon(self):
        self.open("kosu")
        self.type_into("kosu", "Text1", "")
        self.control("kosu", "Command1").click()
        self.expect_message(EXPECTED["messages"]["noTalent"])
        self.dismiss()

    def test_result_lines_select_and_copy(self):
        self.open("komi")
        self.control("komi", "Command1").click()
        rows = self.control("komi", "List1").find_elements(By.CSS_SELECTOR, "[role='option']")
        lines = EXPECTED["heavenDefaultLines"]
        rows[0].click()
        ActionChains(self.driver).key_down(Keys.SHIFT).click(rows[2]).key_up(Keys.SHIFT).perform()
        self.assertEqual([r.get_attribute("aria-selected") for r in rows],
                         ["true", "true", "true", "false", "false"])
        self.chord(Keys.CONTROL, "c")
        self.assertEqual(self.clipboard(), "\n".join(lines[:3]))
        # Ctrl+click adds a line; the context menu copies all of them.
        ActionChains(self.driver).key_down(Keys.CONTROL).click(rows[4]).key_up(Keys.CONTROL).perform()
        self.chord(Keys.CONTROL, "c")
        self.assertEqual(self.clipboard(), "\n".join(lines[:3] + lines[4:]))
        ActionChains(self.driver).context_click(rows[1]).perform()
        menu = self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, "[role='menu']"),
                             "context menu")[0]
        items = menu.find_elements(By.CSS_SELECTOR, "[role='menuitem']")
        self.assertEqual([i.text for i in items], ["복사(C)", "모두 복사(A)"])
        items[1].click()
        self.assertEqual(self.clipboard(), "\n".join(lines))
        # From the keyboard: the menu key, then the access key of 복사.
        self.control("komi", "List1").click()
        self.keys(Keys.HOME)
        self.chord(Keys.SHIFT, Keys.F10)
        self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, "[role='menu']"), "menu")
        self.keys("c")
        self.assertEqual(self.clipboard(), lines[0])

    def test_a_paste_keeps_one_line_and_the_browser_undoes_it(self):
        self.open("komi")
        box = self.input_of("komi", "Text1")
        for pasted, kept in [("12\r\n34", "12"), ("5\u00006", "56"), ("\n9", ""), ("78", "78")]:
            with self.subTest(pasted=pasted):
                self.set_clipboard(pasted)
                box.click()
                box.send_keys(Keys.CONTROL, "a")
                before = box.get_attribute("value")
                box.send_keys(Keys.CONTROL, "v")
                self.assertEqual(box.get_attribute("value"), kept)
                box.send_keys(Keys.CONTROL, "z")
                self.assertEqual(box.get_attribute("value"), before)
                box.send_keys(Keys.CONTROL, "v")
        # Pasted at the caret, as typed text goes.
        self.set_clipboard("9\n0")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys("15")
        box.send_keys(Keys.ARROW_LEFT)
        box.send_keys(Keys.CONTROL, "v")
        self.assertEqual(box.get_attribute("value"), "195")

    def test_the_save_downloads_the_desktop_bytes_then_says_so(self):
        self.open("komi")
        self.control("komi", "Command2").click()
        self.expect_message(EXPECTED["messages"]["noResults"])
        self.dismiss()
        self.control("komi", "Command1").click()
        self.control("komi", "Command2").click()
        self.expect_message(EXPECTED["messages"]["saved"])
        saved = self.browser.downloads / "결과저장.txt"
        self.wait_for(saved.exists, "download of 결과저장.txt")
        # The browser's Korean short date and long time forms.
        text = EXPECTED["heavenSaved"].replace(EXPECTED["savedMoment"], "08. 4. 4. 오후 3:04:05")
        # The bytes the desktop programs write: this machine's iconv, as the
        # Linux program converts.
        expected = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP949"], input=text.encode(),
                                  capture_output=True, check=True).stdout
        self.assertEqual(saved.read_bytes(), expected)
        self.dismiss()
        self.assertEqual(sorted(p.name for p in self.browser.downloads.iterdir()), ["결과저장.txt"])

    def test_the_about_links_open_a_new_tab_each(self):
        self.open("kointro")
        picture = self.control("kointro", "Picture1")
        self.assertTrue(self.driver.execute_script(
            "return arguments[0].complete && arguments[0].naturalWidth === 197", picture))
        for link in EXPECTED["links"]:
            with self.subTest(link=link["label"]):
                element = self.control("kointro", link["label"])
                self.assertEqual(element.tag_name, "a")
                self.assertEqual(element.get_attribute("rel"), "noopener noreferrer")
                self.assertEqual(element.get_attribute("target"), "_blank")
                self.assertEqual(element.accessible_name, element.get_attribute("textContent"))
                self.assertEqual(element.get_attribute("aria-description"),
                                 "웹 페이지 열기: " + link["address"])
                element.click()
                address = urllib.parse.unquote(link["address"])
                self.wait_for(lambda: address in self.tab_addresses(), f"a tab at {address}")
        # A label without a link does nothing; the window stays as it is.
        tabs = len(self.tab_addresses())
        self.control("kointro", "Label18").click()
        time.sleep(0.3)
        self.assertEqual(len(self.tab_addresses()), tabs)
        self.assertIsNotNone(self.window("kointro"))

    def tab_addresses(self):
        targets = self.browser.cdp("Target.getTargets")["targetInfos"]
        return [urllib.parse.unquote(t["url"]) for t in targets if t["type"] == "page"]

    def tearDown(self):
        # Tabs the links opened.
        main = self.driver.current_window_handle
        for handle in self.driver.window_handles:
            if handle != main:
                self.driver.switch_to.window(handle)
                self.driver.close()
        self.driver.switch_to.window(main)


class LifecycleTest(PageTest):
    """One instance of each window, raised by a second click, defaults on
    reopening; dragging, raising; the end page and a new start."""

    def test_a_second_click_raises_the_open_window(self):
        self.open("koac")
        self.type_into("koac", "Text1", "12")
        self.control("koac", "Command1").click()
        lines = self.list_lines("koac")
        self.open("komi")
        self.assertIn("active", self.window("komi").get_attribute("class"))
        self.control("Kocalc", "kocalcac").click()
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, 'section[data-form="koac"]')), 1)
        koac = self.window("koac")
        self.assertIn("active", koac.get_attribute("class"))
        self.assertEqual(self.input_of("koac", "Text1").get_attribute("value"), "12")
        self.assertEqual(self.list_lines("koac"), lines)
        # Closing discards it: reopened, it has its defaults.
        self.control("koac", "Command2").click()
        self.wait_for(lambda: self.window("koac") is None, "closed koac")
        self.open("koac")
        self.assertEqual(self.input_of("koac", "Text1").get_attribute("value"), "-95")
        self.assertEqual(self.list_lines("koac"), [])

    def test_reopened_lists_hold_their_entries_once(self):
        self.open("kora")
        count = len(self.control("kora", "Combo1").find_elements(By.CSS_SELECTOR, "[role='option']"))
        self.window("kora").find_element(By.CSS_SELECTOR, ".close-box").click()
        self.open("kora")
        self.assertEqual(
            len(self.control("kora", "Combo1").find_elements(By.CSS_SELECTOR, "[role='option']")), count)
        self.assertEqual(self.input_of("kora", "Combo1").get_attribute("value"), "아이템 선택")

    def test_windows_drag_by_their_title_bar_and_stay_on_the_page(self):
        main = self.window("Kocalc")
        title = main.find_element(By.CSS_SELECTOR, ".title")
        before = main.rect
        ActionChains(self.driver).drag_and_drop_by_offset(title, -100, -50).perform()
        after = main.rect
        self.assertEqual((after["x"] - before["x"], after["y"] - before["y"]), (-100, -50))
        # As far as the pointer goes: to the page's bottom right corner.
        centre = self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]",
            title)
        ActionChains(self.driver).drag_and_drop_by_offset(
            title, int(1279 - centre[0]), int(799 - centre[1])).perform()
        rect = main.rect
        self.assertAlmostEqual(rect["x"] + rect["width"], 1280, delta=1)
        self.assertAlmostEqual(rect["y"] + rect["height"], 800, delta=1)
        # A click on a window behind raises it.
        self.open("kointro")
        self.assertIn("active", self.window("kointro").get_attribute("class"))
        self.control("Kocalc", "Label1").click()
        self.assertIn("active", main.get_attribute("class"))
        z = lambda w: int(self.window(w).value_of_css_property("z-index"))
        self.assertGreater(z("Kocalc"), z("kointro"))

    def test_a_smaller_page_fits_its_windows_again(self):
        self.open("kointro")
        self.assertEqual(self.window("kointro").value_of_css_property("transform"), "none")
        try:
            self.browser.cdp("Emulation.setDeviceMetricsOverride", width=400, height=300,
                             deviceScaleFactor=1, mobile=False)

            def inside(name):
                rect = self.driver.execute_script(
                    "return arguments[0].getBoundingClientRect().toJSON()", self.window(name))
                return (rect["left"] >= 0 and rect["top"] >= 0 and rect["right"] <= 400.5
                        and rect["bottom"] <= 300.5)

            self.wait_for(lambda: inside("kointro") and inside("Kocalc"), "windows fitted")
        finally:
            self.browser.desktop_screen()
        # Back at full size once the page is large enough again.
        self.wait_for(lambda: self.window("kointro").value_of_css_property("transform") == "none",
                      "kointro at its own size")

    def test_keys_move_between_the_open_windows_and_close_the_active_one(self):
        self.open("koac")
        self.open("komi")
        active = lambda: [w.get_attribute("data-form") for w in self.windows()
                          if "active" in w.get_attribute("class")]
        # In the order they were opened, the main window first, and round.
        for expected in ("Kocalc", "koac", "komi", "Kocalc"):
            self.chord(Keys.CONTROL, Keys.F6)
            self.assertEqual(active(), [expected])
            self.assertTrue(self.has_focus(self.window(expected)))
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys(
            Keys.F6).key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        self.assertEqual(active(), ["komi"])
        # The focus comes back where it was in each.
        self.type_into("komi", "Text1", "7")
        self.chord(Keys.CONTROL, Keys.F6)
        self.chord(Keys.CONTROL, Keys.F6)
        self.chord(Keys.CONTROL, Keys.F6)
        self.assertEqual(self.focused_name(), "Text1")
        self.assertTrue(self.has_focus(self.window("komi")))
        # Ctrl+Shift+F4 closes the active window, as its close box would.
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys(
            Keys.F4).key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        self.wait_for(lambda: self.window("komi") is None, "closed komi")
        self.assertEqual(len(active()), 1)
        self.assertEqual(self.window("Kocalc").find_element(By.CSS_SELECTOR, ".close-box")
                         .get_attribute("aria-keyshortcuts"), "Control+Shift+F4")
        # Not while a message box holds the page.
        self.control("Kocalc", EXPECTED["unfinishedButtons"][0]).click()
        self.wait_for(self.message_box, "message box")
        before = active()
        self.chord(Keys.CONTROL, Keys.F6)
        self.assertEqual(active(), before)
        self.dismiss()

    def test_the_last_window_closed_ends_the_program_and_it_starts_again(self):
        self.open("komi")
        # komi lies over the main window's close box: a click on the main
        # window brings it to the front first.
        self.control("Kocalc", "Label1").click()
        self.close_window("Kocalc")
        # The calculator goes on working without the main window.
        self.control("komi", "Command1").click()
        self.assertEqual(self.list_lines("komi"), EXPECTED["heavenDefaultLines"])
        self.control("komi", "Command3").click()
        end = self.driver.find_element(By.ID, "end-page")
        self.wait_for(end.is_displayed, "end page")
        self.assertEqual(self.windows(), [])
        restart = end.find_element(By.CSS_SELECTOR, "button")
        self.assertEqual(restart.text, "다시 시작")
        restart.click()
        self.wait_for(lambda: self.window("Kocalc"), "main window again")
        self.assertFalse(end.is_displayed())
        self.assertEqual([w.get_attribute("data-form") for w in self.windows()], ["Kocalc"])


class PageRulesTest(PageTest):
    """The page loads only its own files, under its security policy, and
    works offline after the first visit."""

    def test_the_page_keeps_to_its_own_files_and_policy(self):
        self.open("kointro")
        self.control("Kocalc", "intro").click()
        resources = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)")
        origin = self.server.address.rstrip("/")
        self.assertTrue(resources)
        self.assertEqual([r for r in resources if not r.startswith(origin)], [])
        self.assertEqual(self.driver.execute_script("return window.__violations"), [])

    def test_the_policy_allows_the_page_own_inline_code_by_its_hashes_only(self):
        with urllib.request.urlopen(self.server.address) as response:
            header = response.headers["Content-Security-Policy"]
            page = response.read().decode("utf-8")
        meta = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', page)
        self.assertIsNotNone(meta)
        policy = meta.group(1)
        # The server sends the page's own policy (and may add to it what
        # only a header can say).
        self.assertTrue(header.startswith(policy), header)
        directives = {d.split()[0]: d.split()[1:] for d in policy.split(";") if d.strip()}
        self.assertEqual(directives["default-src"], ["'self'"])
        for sources in directives.values():
            self.assertNotIn("'unsafe-inline'", sources)
            self.assertNotIn("'unsafe-eval'", sources)
            self.assertNotIn("'unsafe-hashes'", sources)

        def source_of(text):
            digest = base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()
            return f"'sha256-{digest}'"

        scripts = re.findall(r"<script\b([^>]*)>(.*?)</script>", page, re.S)
        styles = re.findall(r"<style\b[^>]*>(.*?)</style>", page, re.S)
        self.assertEqual(len(scripts), 2)
        self.assertEqual(len(styles), 1)
        # Each inline script and style sheet has its hash in the policy, and
        # the policy no other: nothing inline runs that the build did not put.
        self.assertEqual(sorted(source_of(text) for attributes, text in scripts),
                         sorted(s for s in directives["script-src"] if s.startswith("'sha256-")))
        self.assertEqual([source_of(text) for text in styles],
                         [s for s in directives["style-src"] if s.startswith("'sha256-")])
        self.assertTrue(all("src=" not in attributes for attributes, text in scripts))
        # No inline event handlers or style attributes, which no hash allows.
        self.assertIsNone(re.search(r"<[^>]*\s(on[a-z]+|style)=", page))
        # And the browser refused nothing while the page was used.
        self.open("komi")
        self.control("komi", "Command1").click()
        self.assertEqual(self.driver.execute_script("return window.__violations"), [])

    def test_the_server_compresses_and_sends_the_headers_a_host_should(self):
        policy = self.driver.find_element(
            By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        for name, encoding in [("kodelcalc.wasm", "br"), ("index.html", "br"),
                               ("manifest.webmanifest", "gzip"), ("kointro_picture.png", None)]:
            with self.subTest(file=name):
                accepted = "gzip, br" if encoding == "br" else "gzip"
                request = urllib.request.Request(self.server.address + name,
                                                 headers={"Accept-Encoding": accepted})
                with urllib.request.urlopen(request) as response:
                    body = response.read()
                    headers = response.headers
                self.assertEqual(headers["Content-Encoding"], encoding)
                self.assertEqual(headers["Content-Security-Policy"],
                                 policy + "; frame-ancestors 'none'")
                self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                self.assertEqual(headers["Referrer-Policy"], "no-referrer")
                plain = (SITE / name).read_bytes()
                if encoding == "gzip":
                    body = gzip.decompress(body)
                if encoding == "br":
                    self.assertLess(len(body), len(plain) / 2)
                else:
                    self.assertEqual(body, plain)
                # Asked again with what it has: not sent again.
                again = urllib.request.Request(self.server.address + name, headers={
                    "Accept-Encoding": accepted, "If-None-Match": headers["ETag"]})
                with self.assertRaises(urllib.error.HTTPError) as refused:
                    urllib.request.urlopen(again)
                self.assertEqual(refused.exception.code, 304)

    def test_the_manifest_installs_with_its_icons_and_screenshots(self):
        manifest = json.loads((SITE / "manifest.webmanifest").read_text(encoding="utf-8"))
        self.assertIn("id", manifest)

        def png_size(name):
            data = (SITE / name).read_bytes()
            self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n", name)
            return f"{int.from_bytes(data[16:20], 'big')}x{int.from_bytes(data[20:24], 'big')}"

        pngs = [icon for icon in manifest["icons"] if icon["type"] == "image/png"]
        for icon in pngs:
            self.assertEqual(png_size(icon["src"]), icon["sizes"], icon["src"])
        sizes = {icon["sizes"] for icon in pngs if icon.get("purpose", "any") == "any"}
        self.assertLessEqual({"192x192", "512x512"}, sizes)
        self.assertTrue(any(icon.get("purpose") == "maskable" for icon in pngs))
        factors = set()
        for shot in manifest["screenshots"]:
            self.assertEqual(png_size(shot["src"]), shot["sizes"], shot["src"])
            factors.add(shot["form_factor"])
        self.assertEqual(factors, {"narrow", "wide"})

    def test_a_new_version_replaces_the_old_one_and_its_cache(self):
        scratch = pathlib.Path(tempfile.mkdtemp(prefix="kodelcalc-versions-"))
        one, two = scratch / "one", scratch / "two"
        shutil.copytree(SITE, one)
        shutil.copytree(SITE, two)
        # The second version: another worker's version and a page that
        # says which it is.
        worker = (two / "service-worker.js").read_text(encoding="utf-8")
        old_cache = re.search(r"const CACHE = '([^']+)'", worker).group(1)
        new_cache = old_cache + "-two"
        (two / "service-worker.js").write_text(worker.replace(old_cache, new_cache), encoding="utf-8")
        page = (two / "index.html").read_text(encoding="utf-8")
        self.assertEqual(page.count("<html "), 1)
        (two / "index.html").write_text(page.replace("<html ", '<html data-version="two" ', 1),
                                        encoding="utf-8")
        caches = "caches.keys().then(arguments[0])"
        port = int(urllib.parse.urlsplit(self.server.address).port)
        self.server.stop()
        # A host that lets the browser keep every file for an hour.
        server = Server(one, port, max_age=3600)
        try:
            # A first visit: no worker yet, so that the browser keeps what
            # the host sends.
            self.driver.execute_async_script(
                "navigator.serviceWorker.getRegistrations()"
                ".then((all) => Promise.all(all.map((r) => r.unregister())))"
                ".then(() => caches.keys()).then((keys) => Promise.all(keys.map((k) => caches.delete(k))))"
                ".then(arguments[0])")
            self.load()
            self.wait_for(lambda: self.driver.execute_script(
                "return navigator.serviceWorker.controller !== null"), "service worker", timeout=20)
            self.assertEqual(self.driver.execute_async_script(caches), [old_cache])
            server.stop()
            server = Server(two, port, max_age=3600)
            self.load()
            self.wait_for(lambda: self.driver.execute_async_script(caches) == [new_cache],
                          "the new version's cache alone", timeout=20)
            self.load()
            self.assertEqual(self.driver.execute_script(
                "return document.documentElement.dataset.version"), "two")
            self.open("koac").find_element(By.CSS_SELECTOR, "[data-name='Command1']").click()
            self.assertGreater(len(self.list_lines("koac")), 0)
        finally:
            server.stop()
            shutil.rmtree(scratch, ignore_errors=True)
            type(self).server = Server(SITE, port)

    def test_it_works_offline_after_the_first_visit(self):
        self.wait_for(lambda: self.driver.execute_script(
            "return navigator.serviceWorker.controller !== null"), "service worker", timeout=20)
        self.server.stop()
        try:
            self.load()
            self.open("komi").find_element(By.CSS_SELECTOR, "[data-name='Command1']").click()
            self.assertEqual(self.list_lines("komi"), EXPECTED["heavenDefaultLines"])
        finally:
            type(self).server = Server(SITE)


# A window's elements as a screen reader and the eye meet them: each
# element's tag, attributes (but the build's marks, styles, autofocus, and
# the window's number in ids), the state it holds (a list's pick, a field's
# text), own text and place on the page.
WINDOW_FACTS = """
const window = arguments[0];
const skipped = new Set(['data-prerendered', 'data-p', 'style', 'autofocus', 'selected',
  'checked', 'value']);
const numbered = (text) => text.replace(/\\bw\\d+-/g, 'w-');
return [window, ...window.querySelectorAll('*')].map((element) => {
  const r = element.getBoundingClientRect();
  return {
    tag: element.localName,
    attributes: [...element.attributes].filter((a) => !skipped.has(a.name))
      .map((a) => [a.name, numbered(a.value)]).sort(),
    // What an element holds, whether the page's HTML or a script set it.
    state: ['selected', 'checked', 'value'].filter((p) => p in element).map((p) => element[p]),
    text: [...element.childNodes].filter((n) => n.nodeType === 3).map((n) => n.data).join(''),
    place: [r.left, r.top, r.width, r.height],
  };
});
"""

# Counts the message boxes the page shows, from the document's start.
MESSAGE_COUNTER = """
window.__messages = 0;
new MutationObserver((records) => {
  for (const record of records) {
    for (const node of record.addedNodes) {
      if (node.nodeType === 1 && node.matches('[role="alertdialog"]')) window.__messages += 1;
    }
  }
}).observe(document, { childList: true, subtree: true });
"""


class FirstPaintTest(PageTest):
    """The main window as the page's HTML shows it before the module is
    there (the test's server holds the module back): the live window's
    elements, texts, names, places and focus; and a click or a key on it
    handled once, when the module is there."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server.stop()
        cls.server = HoldingServer(SITE)
        # Every load asks the server for the module, past the caches and
        # the service worker.
        cls.browser.cdp("Network.enable")
        cls.browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
        cls.browser.cdp("Network.setBypassServiceWorker", bypass=True)
        cls.counter = cls.browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                                      source=MESSAGE_COUNTER)["identifier"]

    @classmethod
    def tearDownClass(cls):
        cls.browser.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=cls.counter)
        super().tearDownClass()

    def setUp(self):
        self.server.hold()
        self.driver.get(self.server.address + "?run=" + str(time.monotonic_ns()))
        self.shown = self.wait_for(lambda: self.prerendered(), "the page's own main window")
        self.wait_for(lambda: self.shown.is_displayed(), "the main window shown")
        self.assertFalse(self.module_ready())

    def tearDown(self):
        self.server.release()

    def prerendered(self):
        found = self.driver.find_elements(By.CSS_SELECTOR, "#desktop > [data-prerendered]")
        return found[0] if found else None

    def module_ready(self):
        return self.driver.execute_script("return document.documentElement.dataset.ready === 'true'")

    def release_module(self):
        self.server.release()
        self.wait_for(lambda: self.module_ready() and self.prerendered() is None,
                      "the program's own main window")

    def facts(self, window):
        """What the window shows and tells a screen reader, and which of its
        controls has the focus."""
        elements = self.driver.execute_script(WINDOW_FACTS, window)
        names = [(c.get_attribute("data-name"), c.aria_role, c.accessible_name)
                 for c in window.find_elements(By.CSS_SELECTOR, "[data-name]")]
        return {"elements": elements, "names": [(window.aria_role, window.accessible_name)] + names,
                "focus": self.focused_name()}

    def test_the_first_paint_is_the_window_the_program_makes(self):
        before = self.facts(self.shown)
        self.assertEqual(before["focus"], "kocalcac")
        self.assertEqual(len(before["names"]), 15)
        self.release_module()
        # The program's window in its place, as it was shown.
        self.assertEqual(self.facts(self.window("Kocalc")), before)
        # And as the program makes it again, after its last window closed.
        self.window("Kocalc").find_element(By.CSS_SELECTOR, ".close-box").click()
        end = self.driver.find_element(By.ID, "end-page")
        self.wait_for(end.is_displayed, "end page")
        end.find_element(By.CSS_SELECTOR, "button").click()
        main = self.wait_for(lambda: self.window("Kocalc"), "main window again")
        self.wait_for(lambda: self.has_focus(main), "the focus in the main window")
        self.assertEqual(self.facts(main), before)

    def test_a_click_before_the_module_is_answered_once_it_is_there(self):
        self.control_shown("kocalclv").click()
        time.sleep(0.3)
        self.assertIsNone(self.message_box())
        self.assertFalse(self.module_ready())
        self.release_module()
        self.expect_message(EXPECTED["messages"]["underDevelopment"])
        self.dismiss()
        time.sleep(0.3)
        self.assertIsNone(self.message_box())
        self.assertEqual(self.driver.execute_script("return window.__messages"), 1)
        # The focus is where the click left it, on the program's button.
        self.assertEqual(self.focused_name(), "kocalclv")

    def test_keys_before_the_module_are_handled_once_it_is_there(self):
        # Tab from the first button to 승급 경험치 계산, Enter on it; then Tab
        # on to 방어력 계산's row and Space on 재생력 계산.
        self.assertEqual(self.focused_name(), "kocalcac")
        self.keys(*[Keys.TAB] * 5)
        self.assertEqual(self.focused_name(), "kocalclv")
        self.keys(Keys.ENTER)
        self.keys(Keys.TAB, Keys.SPACE)
        self.assertEqual(self.focused_name(), "kocalcti")
        time.sleep(0.3)
        self.assertFalse(self.module_ready())
        self.assertEqual(self.windows(), [])
        self.assertIsNone(self.message_box())
        self.release_module()
        # In order: the message first, over nothing else; then 재생력 계산.
        self.expect_message(EXPECTED["messages"]["underDevelopment"])
        self.dismiss()
        self.wait_for(lambda: self.window("koti"), "window koti")
        self.assertEqual([w.get_attribute("data-form") for w in self.windows()], ["Kocalc", "koti"])
        self.assertEqual(self.driver.execute_script("return window.__messages"), 1)

    def control_shown(self, name):
        return self.shown.find_element(By.CSS_SELECTOR, f'[data-name="{name}"]')


# Phones as the tests emulate them: CSS pixels wide and high, and device
# pixels to a CSS pixel.
PHONES = ((360, 640, 2), (390, 844, 3), (412, 915, 2))


def emulate_phone(browser, width, height, scale):
    """A touch screen of `width` x `height` CSS pixels, held upright."""
    browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                deviceScaleFactor=scale, mobile=True, screenWidth=width, screenHeight=height)
    browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


def emulate_desktop(browser):
    browser.desktop_screen()
    browser.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


# What a finger and an eye find on the sheet shown: for each control, its
# text's computed size and the size of what a finger taps, in CSS pixels;
# and how wide the page, the sheet and each control are against the page.
SHEET_FACTS = """
const sheet = arguments[0];
const size = (element) => parseFloat(getComputedStyle(element).fontSize);
const rect = (element) => element.getBoundingClientRect();
const facts = { pageWidth: document.documentElement.scrollWidth, innerWidth,
                clientOverflow: 0, texts: [], targets: [], fields: [], outside: [] };
const client = sheet.querySelector('.client');
facts.clientOverflow = client.scrollWidth - client.clientWidth;
const closeBox = sheet.querySelector('.close-box');
facts.targets.push({ name: 'close box', width: rect(closeBox).width, height: rect(closeBox).height });
const switcher = sheet.querySelector('.window-switch');
if (!switcher.hidden) {
  facts.targets.push({ name: 'window list', width: rect(switcher).width, height: rect(switcher).height });
  facts.texts.push({ name: 'window list', size: size(switcher), least: 16 });
}
facts.texts.push({ name: 'title', size: size(sheet.querySelector('.title')), least: 16 });
for (const element of client.querySelectorAll('[data-name]')) {
  const name = element.dataset.name;
  const r = rect(element);
  if (r.left < -0.5 || r.right > innerWidth + 0.5) facts.outside.push(name);
  if (element.matches('.list-box')) {
    for (const row of element.querySelectorAll('[role="option"]')) {
      facts.texts.push({ name: `${name} line`, size: size(row), least: 14 });
    }
    continue;
  }
  if (element.matches('img')) continue;
  const text = element.matches('.combo-box') ? element.querySelector('input') : element;
  facts.texts.push({ name, size: size(text), least: 16 });
  if (element.matches('button, input, .combo-box, .option-button, a')) {
    facts.targets.push({ name, width: r.width, height: r.height });
  }
  const input = element.matches('input') ? element : element.querySelector('input:not([type="radio"])');
  if (input) {
    facts.fields.push({ name, value: input.value, inputMode: input.inputMode,
                        enterKeyHint: input.enterKeyHint, combo: element.matches('.combo-box') });
  }
}
return facts;
"""


class PhoneTest(PageTest):
    """The page on a touch phone, used by taps."""

    phone = PHONES[0]

    def setUp(self):
        emulate_phone(self.browser, *self.phone)
        super().setUp()

    def tearDown(self):
        emulate_desktop(self.browser)

    def sheet(self):
        """The window shown, which must be the only one."""
        shown = [w for w in self.windows() if w.is_displayed()]
        self.assertEqual(len(shown), 1, [w.get_attribute("data-form") for w in shown])
        return shown[0]

    def tap(self, element):
        """A finger's tap on the middle of `element`, scrolled into view first;
        fails where something else lies there."""
        rect = self.driver.execute_script(
            "arguments[0].scrollIntoView({block: 'center'});"
            "return arguments[0].getBoundingClientRect().toJSON()", element)
        point = {"x": rect["left"] + rect["width"] / 2, "y": rect["top"] + rect["height"] / 2}
        hit = self.driver.execute_script(
            "const e = document.elementFromPoint(arguments[0], arguments[1]);"
            "return e === arguments[2] || arguments[2].contains(e);", point["x"], point["y"], element)
        self.assertTrue(hit, f"something lies over {element.get_attribute('outerHTML')[:80]}")
        self.browser.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.browser.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def type_by_keyboard(self, window, name, text):
        """The field tapped, emptied and `text` typed as an on-screen keyboard
        types it."""
        box = self.input_of(window, name)
        self.tap(box)
        self.driver.execute_script("arguments[0].select()", box)
        self.browser.cdp("Input.insertText", text=text)

    def open_by_tap(self, name):
        opener = self.expected_window(name)["openedBy"]
        self.tap(self.control("Kocalc", opener))
        window = self.wait_for(lambda: self.window(name), f"window {name}")
        self.wait_for(lambda: self.sheet() == window, f"{name} shown")
        return window

    def close_by_tap(self, name):
        self.tap(self.window(name).find_element(By.CSS_SELECTOR, ".close-box"))
        self.wait_for(lambda: self.window(name) is None, f"closed {name}")

    def pick_by_tap(self, window, name, entry):
        """Opens the drop-down list by a tap on its text and taps `entry`."""
        combo = self.control(window, name)
        self.tap(combo.find_element(By.CSS_SELECTOR, "input"))
        listbox = combo.find_element(By.CSS_SELECTOR, "[role='listbox']")
        self.wait_for(listbox.is_displayed, f"{name}'s list open")
        option = next(o for o in listbox.find_elements(By.CSS_SELECTOR, "[role='option']")
                      if o.get_attribute("textContent") == entry)
        self.tap(option)
        self.wait_for(lambda: not listbox.is_displayed(), f"{name}'s list closed")
        self.assertEqual(self.input_of(window, name).get_attribute("value"), entry)


class PhoneSheetTest(PhoneTest):
    """Every window on each phone: one sheet as wide as the page, its texts
    large enough to read and its targets to tap, the keypad of each field,
    nothing sideways; the message box and the context menu too."""

    def check_sheet(self, name, phone):
        sheet = self.sheet()
        self.assertEqual(sheet.get_attribute("data-form"), name)
        rect = self.driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", sheet)
        self.assertEqual((rect["left"], rect["top"], rect["width"], rect["height"]),
                         (0, 0, phone[0], phone[1]))
        facts = self.driver.execute_script(SHEET_FACTS, sheet)
        self.assertLessEqual(facts["pageWidth"], facts["innerWidth"], "the page scrolls sideways")
        self.assertLessEqual(facts["clientOverflow"], 0, "the sheet scrolls sideways")
        self.assertEqual(facts["outside"], [], "controls beyond the page's sides")
        for text in facts["texts"]:
            self.assertGreaterEqual(text["size"], text["least"], f"{text['name']}'s text")
        for target in facts["targets"]:
            self.assertGreaterEqual(target["height"], 44 - LAYOUT_UNIT, f"{target['name']}'s height")
            self.assertGreaterEqual(target["width"], 44 - LAYOUT_UNIT, f"{target['name']}'s width")
        for field in facts["fields"]:
            if field["combo"]:
                # A tap opens the list; typed text never counts.
                self.assertEqual(field["inputMode"], "none", field["name"])
            else:
                # Numbers: the decimal keypad, but where the default is
                # negative, the full keyboard with its minus sign.
                self.assertEqual(field["inputMode"], "" if field["value"].startswith("-")
                                 else "decimal", field["name"])
                self.assertEqual(field["enterKeyHint"], "go", field["name"])
        return facts

    def test_every_window_is_a_sheet_to_read_and_tap_on_every_phone(self):
        for phone in PHONES:
            emulate_phone(self.browser, *phone)
            self.load()
            for expected in EXPECTED["windows"]:
                with self.subTest(phone=phone, window=expected["name"]):
                    if expected["openedBy"]:
                        self.tap(self.control("Kocalc", expected["openedBy"]))
                        self.wait_for(lambda: self.window(expected["name"]), expected["name"])
                        compute = self.window(expected["name"]).find_elements(
                            By.CSS_SELECTOR, "[data-name='Command1']")
                        if compute and not self.window(expected["name"]).find_elements(
                                By.CSS_SELECTOR, ".combo-box"):
                            self.tap(compute[0])  # result lines to measure
                    try:
                        self.check_sheet(expected["name"], phone)
                        if expected["name"] == "kosg" and phone[0] == 360:
                            # Its long lines scroll the list sideways, not
                            # the page.
                            self.assertTrue(self.driver.execute_script(
                                "const l = arguments[0]; return l.scrollWidth > l.clientWidth",
                                self.control("kosg", "List1")))
                    finally:
                        if expected["openedBy"]:
                            self.close_by_tap(expected["name"])

    def test_message_boxes_and_the_context_menu_are_for_a_finger(self):
        for phone in PHONES:
            emulate_phone(self.browser, *phone)
            self.load()
            with self.subTest(phone=phone):
                self.tap(self.control("Kocalc", EXPECTED["unfinishedButtons"][0]))
                box = self.expect_message(EXPECTED["messages"]["underDevelopment"])
                facts = self.driver.execute_script(
                    "const b = arguments[0]; const ok = b.querySelector('button').getBoundingClientRect();"
                    "const r = b.getBoundingClientRect();"
                    "return { text: parseFloat(getComputedStyle(b.querySelector('.message-text')).fontSize),"
                    " ok: [ok.width, ok.height], left: r.left, right: r.right }", box)
                self.assertGreaterEqual(facts["text"], 14)
                self.assertGreaterEqual(min(facts["ok"]), 44)
                self.assertGreaterEqual(facts["left"], 0)
                self.assertLessEqual(facts["right"], phone[0])
                self.tap(box.find_element(By.CSS_SELECTOR, "button"))
                self.wait_for(lambda: self.message_box() is None, "dismissed message box")
                self.open_by_tap("komi")
                self.tap(self.control("komi", "Command1"))
                self.driver.execute_script(
                    "arguments[0].dispatchEvent(new MouseEvent('contextmenu', {bubbles: true,"
                    " clientX: 20, clientY: 300}))",
                    self.control("komi", "List1").find_element(By.CSS_SELECTOR, "[role='option']"))
                items = self.wait_for(lambda: self.driver.find_elements(
                    By.CSS_SELECTOR, "[role='menuitem']"), "context menu")
                for item in items:
                    height = self.driver.execute_script(
                        "return arguments[0].getBoundingClientRect().height", item)
                    self.assertGreaterEqual(height, 44)
                self.tap(items[1])
                self.assertEqual(self.clipboard(), "\n".join(EXPECTED["heavenDefaultLines"]))


class PhoneTapsTest(PhoneTest):
    """Every window used by taps alone, on the narrowest phone."""

    def test_each_calculator_computes_from_taps(self):
        for expected in [w for w in EXPECTED["windows"]
                         if any(c["name"] == "List1" for c in w["controls"])]:
            name = expected["name"]
            with self.subTest(window=name):
                self.open_by_tap(name)
                if name == "kora":
                    for combo in ("Combo1", "Combo2", "Combo3"):
                        first = self.control(name, combo).find_element(
                            By.CSS_SELECTOR, "[role='option']").get_attribute("textContent")
                        self.pick_by_tap(name, combo, first)
                if name == "kosu":
                    entries = [o.get_attribute("textContent") for o in self.control(
                        name, "Combo1").find_elements(By.CSS_SELECTOR, "[role='option']")]
                    # Every entry of the list, each a pick.
                    for entry in entries:
                        self.pick_by_tap(name, "Combo1", entry)
                self.tap(self.control(name, "Command1"))
                self.assertIsNone(self.message_box())
                lines = self.list_lines(name)
                if name == "komi":
                    self.assertEqual(lines, EXPECTED["heavenDefaultLines"])
                self.assertGreater(len(lines), 0)
                # A refusal from what the keyboard typed, dismissed by a tap.
                boxes = [c["name"] for c in expected["controls"] if c["name"].startswith("Text")]
                if boxes:
                    self.type_by_keyboard(name, boxes[0], "abc")
                    self.tap(self.control(name, "Command1"))
                    box = self.wait_for(self.message_box, "message box")
                    self.tap(box.find_element(By.CSS_SELECTOR, "button"))
                    self.wait_for(lambda: self.message_box() is None, "dismissed message box")
                    self.assertEqual(self.list_lines(name), lines)
                self.close_by_tap(name)

    def test_every_drop_down_list_opens_from_a_tap_and_only_a_pick_counts(self):
        for name in ("kora", "kosu"):
            window = self.open_by_tap(name)
            for combo in window.find_elements(By.CSS_SELECTOR, ".combo-box"):
                control = combo.get_attribute("data-name")
                with self.subTest(window=name, combo=control):
                    listbox = combo.find_element(By.CSS_SELECTOR, "[role='listbox']")
                    # A tap on its text opens it, a second closes it; no pick.
                    field = combo.find_element(By.CSS_SELECTOR, "input")
                    prompt = field.get_attribute("value")
                    self.tap(field)
                    self.wait_for(listbox.is_displayed, "open list")
                    self.assertEqual(self.driver.execute_script(
                        "return document.activeElement"), field)
                    heights = self.driver.execute_script(
                        "return [...arguments[0].querySelectorAll('[role=option]')]"
                        ".map(o => o.getBoundingClientRect().height)", listbox)
                    self.assertGreaterEqual(min(heights), 44)
                    self.tap(field)
                    self.wait_for(lambda: not listbox.is_displayed(), "closed list")
                    self.assertEqual(field.get_attribute("value"), prompt)
                    # Its arrow opens it too; the last entry picked.
                    self.tap(combo.find_element(By.CSS_SELECTOR, ".combo-button"))
                    self.wait_for(listbox.is_displayed, "open list")
                    options = listbox.find_elements(By.CSS_SELECTOR, "[role='option']")
                    self.tap(options[-1])
                    self.assertEqual(field.get_attribute("value"),
                                     options[-1].get_attribute("textContent"))
            self.close_by_tap(name)

    def test_option_buttons_and_the_about_links_answer_taps(self):
        self.open_by_tap("koex")
        radios = self.window("koex").find_elements(By.CSS_SELECTOR, "input[type='radio']")
        self.tap(self.control("koex", "op(1)"))
        self.assertEqual([r.is_selected() for r in radios], [False, True])
        self.tap(self.control("koex", "op(0)"))
        self.assertEqual([r.is_selected() for r in radios], [True, False])
        self.close_by_tap("koex")
        self.open_by_tap("kointro")
        # The picture as wide as the sheet allows, its shape kept.
        picture = self.driver.execute_script(
            "const p = arguments[0]; const r = p.getBoundingClientRect();"
            "return [r.width, r.height, p.naturalWidth, p.naturalHeight]",
            self.control("kointro", "Picture1"))
        self.assertGreater(picture[0], 197)
        self.assertAlmostEqual(picture[0] / picture[1], picture[2] / picture[3], delta=0.01)
        for link in EXPECTED["links"]:
            with self.subTest(link=link["label"]):
                element = self.control("kointro", link["label"])
                self.assertEqual(element.value_of_css_property("text-decoration-line"), "underline")
                self.tap(element)
                address = urllib.parse.unquote(link["address"])
                self.wait_for(lambda: address in BehaviourTest.tab_addresses(self),
                              f"a tab at {address}")

    def tearDown(self):
        BehaviourTest.tearDown(self)  # the links' tabs
        super().tearDown()

    def test_windows_switch_close_and_reopen_by_taps(self):
        self.open_by_tap("koac")
        self.type_by_keyboard("koac", "Text1", "12")
        # Back to the main window through the sheet's list of open windows.
        switcher = self.window("koac").find_element(By.CSS_SELECTOR, ".window-switch")
        titles = [o.text for o in switcher.find_elements(By.CSS_SELECTOR, "option")]
        self.assertEqual(titles, [self.expected_window("Kocalc")["title"],
                                  self.expected_window("koac")["title"]])
        self.assertEqual(switcher.accessible_name, "열린 창")
        self.tap(switcher)
        self.driver.execute_script(
            "arguments[0].value = arguments[0].options[0].value;"
            "arguments[0].dispatchEvent(new Event('change'))", switcher)
        self.wait_for(lambda: self.sheet().get_attribute("data-form") == "Kocalc", "main window")
        self.open_by_tap("komi")
        self.assertEqual([o.text for o in self.window("komi").find_elements(
            By.CSS_SELECTOR, ".window-switch option")],
            [self.expected_window(n)["title"] for n in ("Kocalc", "koac", "komi")])
        # A second tap on its button shows the open window as it was.
        self.tap(self.window("komi").find_element(By.CSS_SELECTOR, ".close-box"))
        self.wait_for(lambda: self.window("komi") is None, "closed komi")
        self.tap(self.control("Kocalc", "kocalcac"))
        self.wait_for(lambda: self.sheet().get_attribute("data-form") == "koac", "koac again")
        self.assertEqual(self.input_of("koac", "Text1").get_attribute("value"), "12")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "[data-form='koac']")), 1)
        # Closed and opened again: its defaults.
        self.close_by_tap("koac")
        self.open_by_tap("koac")
        self.assertEqual(self.input_of("koac", "Text1").get_attribute("value"), "-95")
        self.close_by_tap("koac")
        # The last window closed: the end page, and a tap starts again.
        self.tap(self.window("Kocalc").find_element(By.CSS_SELECTOR, ".close-box"))
        end = self.driver.find_element(By.ID, "end-page")
        self.wait_for(end.is_displayed, "end page")
        self.tap(end.find_element(By.CSS_SELECTOR, "button"))
        self.wait_for(lambda: self.window("Kocalc"), "main window again")


class TabletTest(PageTest):
    """A tablet of 768 x 1024: the windows as on the desktop, the main window
    in the middle of the page."""

    def setUp(self):
        emulate_phone(self.browser, 768, 1024, 2)
        super().setUp()

    def tearDown(self):
        emulate_desktop(self.browser)

    def test_the_desktop_layout_with_the_main_window_centred(self):
        self.assertEqual(self.driver.execute_script("return document.documentElement.dataset.layout"),
                         "windows")
        rect = self.driver.execute_script(
            "return arguments[0].getBoundingClientRect().toJSON()", self.window("Kocalc"))
        self.assertAlmostEqual(rect["left"], 768 - rect["right"], delta=1)
        self.assertAlmostEqual(rect["top"], 1024 - rect["bottom"], delta=1)
        self.open("koac")
        self.assertEqual(len([w for w in self.windows() if w.is_displayed()]), 2)


# axe-core, from the npm package that tests/web/axe pins (npm ci there;
# ./kodelcalc.sh test installs it), or named by KODELCALC_AXE.
AXE = pathlib.Path(os.environ.get("KODELCALC_AXE") or
                   ROOT / "tests" / "web" / "axe" / "node_modules" / "axe-core" / "axe.min.js")


class AccessibilityTest(PageTest):
    """axe-core finds nothing wrong with any window, message box or context
    menu, on a desktop page and on a phone."""

    def audit(self, what):
        """axe's violations of the page as it is, as readable lines."""
        if not self.driver.execute_script("return typeof axe !== 'undefined'"):
            self.driver.execute_script(self.axe)
        found = self.driver.execute_async_script(
            "axe.run(document).then((r) => arguments[0](r.violations.map((v) =>"
            " `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)))")
        self.assertEqual(found, [], what)

    def setUp(self):
        if not AXE.exists():
            self.fail(f"no {AXE}: run npm ci in tests/web/axe (./kodelcalc.sh test does)")
        self.axe = AXE.read_text(encoding="utf-8")
        super().setUp()

    def tearDown(self):
        emulate_desktop(self.browser)

    def audit_every_part(self, layout):
        for expected in EXPECTED["windows"]:
            with self.subTest(layout=layout, window=expected["name"]):
                if expected["openedBy"]:
                    self.driver.execute_script(
                        "arguments[0].click()", self.control("Kocalc", expected["openedBy"]))
                    window = self.wait_for(lambda: self.window(expected["name"]), expected["name"])
                    compute = window.find_elements(By.CSS_SELECTOR, "[data-name='Command1']")
                    if compute:
                        self.driver.execute_script("arguments[0].click()", compute[0])
                        if self.message_box():
                            self.dismiss()
                self.audit(f"{expected['name']} on the {layout}")
                if layout == "phone" and expected["openedBy"]:
                    self.close_window(expected["name"])
        click = lambda element: self.driver.execute_script("arguments[0].click()", element)
        with self.subTest(layout=layout, part="message boxes"):
            self.load()
            click(self.control("Kocalc", EXPECTED["unfinishedButtons"][0]))
            self.wait_for(self.message_box, "message box")
            self.audit(f"the information message box on the {layout}")
            self.dismiss()
            click(self.control("Kocalc", "kocalcsu"))
            self.wait_for(lambda: self.window("kosu"), "kosu")
            self.driver.execute_script("arguments[0].value = ''", self.input_of("kosu", "Text1"))
            click(self.control("kosu", "Command1"))
            self.wait_for(self.message_box, "message box")
            self.audit(f"the error message box on the {layout}")
            self.dismiss()
        with self.subTest(layout=layout, part="context menu"):
            self.load()
            click(self.control("Kocalc", "kocalcmi"))
            self.wait_for(lambda: self.window("komi"), "komi")
            click(self.control("komi", "Command1"))
            row = self.control("komi", "List1").find_element(By.CSS_SELECTOR, "[role='option']")
            self.driver.execute_script(
                "arguments[0].dispatchEvent(new MouseEvent('contextmenu', {bubbles: true,"
                " clientX: 20, clientY: 300}))", row)
            self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, "[role='menu']"), "menu")
            self.audit(f"the context menu on the {layout}")
            self.keys(Keys.ESCAPE)

    def test_nothing_wrong_on_a_desktop_page(self):
        self.audit_every_part("desktop")

    def test_nothing_wrong_on_a_phone(self):
        emulate_phone(self.browser, *PHONES[0])
        self.load()
        self.audit_every_part("phone")


# The module's instance with a press that fails inside the module: once
# __failNextPress is set, the next click first asks the module for a buffer
# larger than it can hold, which ends it in a trap.
FAILING_PRESS = """
(() => {
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...args) => {
    const made = await instantiate.apply(WebAssembly, args);
    const exports = { ...made.exports };
    const click = exports.kodelcalc_click;
    exports.kodelcalc_click = (...event) => {
      if (globalThis.__failNextPress) {
        globalThis.__failNextPress = false;
        exports.kodelcalc_buffer(0xffffffff);
      }
      return click(...event);
    };
    return { exports };
  };
})();
"""

FAILURE_TEXT = "프로그램에 오류가 생겼습니다. 열려 있던 창을 닫고 처음부터 다시 시작합니다."


class ModuleFailureTest(PageTest):
    """The module failing during a press: an error message, and the program
    again from its start."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=FAILING_PRESS)

    def test_a_failed_press_says_so_and_the_program_starts_again(self):
        self.open("komi").find_element(By.CSS_SELECTOR, "[data-name='Command1']").click()
        self.type_into("komi", "Text1", "5")
        self.driver.execute_script("globalThis.__failNextPress = true")
        self.control("komi", "Command1").click()
        box = self.wait_for(self.message_box, "message box")
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".message-text").get_attribute(
            "textContent"), FAILURE_TEXT)
        self.assertEqual(box.find_element(By.CSS_SELECTOR, "img").accessible_name, "오류")
        self.assertEqual(self.windows(), [])
        self.dismiss()
        main = self.wait_for(lambda: self.window("Kocalc"), "the main window again")
        self.wait_for(lambda: self.has_focus(main), "the focus in the main window")
        # A new program: the calculator from its defaults, computing.
        self.open("komi").find_element(By.CSS_SELECTOR, "[data-name='Command1']").click()
        self.assertEqual(self.input_of("komi", "Text1").get_attribute("value"), "1000000")
        self.assertEqual(self.list_lines("komi"), EXPECTED["heavenDefaultLines"])
        self.control("komi", "Command2").click()
        self.expect_message(EXPECTED["messages"]["saved"])
        self.dismiss()


class GermanLocaleTest(PageTest):
    """A German browser: its decimal comma in defaults and results, and its
    date and time forms in the saved file."""

    language = "de-DE"

    def test_defaults_and_results_use_the_decimal_comma(self):
        self.open("kosg")
        self.assertEqual(self.input_of("kosg", "Text3").get_attribute("value"), "2,5")
        self.control("kosg", "Command1").click()
        lines = self.list_lines("kosg")
        self.assertTrue(lines[0].startswith("2,5초당"), lines[0])
        self.close_window("kosg")
        self.open("koex")
        self.assertEqual(self.input_of("koex", "Text3").get_attribute("value"), "1,1")
        self.control("koex", "Command1").click()
        self.assertRegex(self.list_lines("koex")[0], r"\d,\d\d")

    def test_the_saved_file_has_the_german_forms(self):
        self.open("komi")
        self.control("komi", "Command1").click()
        self.control("komi", "Command2").click()
        self.expect_message(EXPECTED["messages"]["saved"])
        saved = self.browser.downloads / "결과저장.txt"
        self.wait_for(saved.exists, "download of 결과저장.txt")
        lines = saved.read_bytes().split(b"\r\n")
        title = EXPECTED["heavenSaved"].split("\r\n")[0].replace(EXPECTED["savedMoment"],
                                                                "04.04.08 15:04:05")
        self.assertEqual(lines[0].decode("cp949"), title)
        self.assertEqual(lines[2].decode("cp949"), "입력된 체력 :1.000.000")


def main():
    global SITE, EXPECTED
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--expectations", nargs=2, required=True,
                        metavar=("NODE_RUNNER", "EXPORTER"))
    args, rest = parser.parse_known_args()
    SITE = args.site
    exported = subprocess.run(["node", "--experimental-wasi-unstable-preview1", *args.expectations],
                              capture_output=True, text=True, check=True)
    EXPECTED = json.loads(exported.stdout)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
