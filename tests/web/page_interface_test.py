#!/usr/bin/env python3
"""The site's build refuses a page's script that does not keep to the
page's interface, or whose modules do not join.

    page_interface_test.py [unittest args]

Each case changes one thing in a copy of web/script or of
web/page_interface.txt, as a change made on one side only would, and checks
that joining the script (page_interface.joined_script, as make_site.py
does) fails, naming the fault. The C++ side's own refusals (a call, a
record or an export that the declaration does not have) are the
compiler's and the linker's.
"""

import pathlib
import shutil
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "web"))
import join_script  # noqa: E402
import page_interface  # noqa: E402

DECLARATION = ROOT / "web" / "page_interface.txt"
SCRIPT = ROOT / "web" / "script"

# (what changes, file, text there, its replacement, part of the refusal)
SCRIPT_CHANGES = [
    ("a function answering an import takes its parameters in another order", "windows.js",
     "export function placeWindow(number, left, top, scale)",
     "export function placeWindow(number, top, left, scale)",
     "placeWindow, which answers PlaceWindow, takes 'top' where 'left' is declared"),
    ("a function answering an import takes one parameter fewer", "windows.js",
     "export function showWindow(number, focus)", "export function showWindow(number)",
     "showWindow, which answers ShowWindow, takes 1 parameters, not 2"),
    ("a record handed to the script is taken without one of its fields", "controls.js",
     "selected, openEntries, row, order, part, keypad,\n}) {",
     "selected, openEntries, row, order, part,\n}) {",
     "createControl, which answers CreateControl, takes '{ index,"),
    ("a record given back is made without one of its fields", "measure.js",
     "height: roundedUp(bounds.height), lines,", "height: roundedUp(bounds.height),",
     "TextExtent({ width: roundedUp(bounds.width), height: roundedUp(bounds.height), "
     "insets: Insets({ left, top, right, bottom }), }) is not TextExtent"),
    ("a record given back is not made by its maker", "services.js",
     "return Moment({ date, time });", "return `${date}\\n${time}`;",
     "localeNow, which answers Now, gives back a Moment it does not make with Moment()"),
    ("an export called with an argument fewer", "windows.js",
     "kodelcalcMoved(record.number, record.element.offsetLeft, record.element.offsetTop)",
     "kodelcalcMoved(record.number, record.element.offsetLeft)",
     "kodelcalcMoved called with 2 arguments, not 3"),
    ("an export called by its name", "windows.js",
     "kodelcalcClose(number))", "send('kodelcalc_close', number))",
     "kodelcalc_close by its name, not by kodelcalcClose()"),
    ("an export that the module does not have", "program.js",
     "program.kodelcalc_buffer(bytes.length)", "program.kodelcalc_buffers(bytes.length)",
     "kodelcalc_buffers is not an export of the module"),
    ("a kind that is not declared", "measure.js", "case KIND.BUTTON:", "case KIND.PUSH_BUTTON:",
     "KIND.PUSH_BUTTON is not declared"),
    ("a kind without its maker", "controls.js", "export function makePicture(",
     "export function makeImage(", "controls.js has no function makePicture"),
    ("a maker that takes other parameters", "controls.js",
     "export function makeFrame(record, control, fields)",
     "export function makeFrame(record, fields)",
     "makeFrame takes (record, fields), not (record, control, fields)"),
    ("a name of another module used without its import", "start.js",
     "  startFromThePage();\n  // The program", "  startFromThePage();\n  closeListMenu();\n  // The program",
     "start.js: uses 'closeListMenu' of result_list.js without importing it"),
    ("a name declared at the top of two modules", "start.js",
     "function whenIdle(work) {", "function place(work) {",
     "is declared at the top of"),
    ("an import that is not used", "start.js",
     "import { endPage } from './services.js';",
     "import { endPage, openTab } from './services.js';",
     "start.js: imports 'openTab' and does not use it"),
    ("an import of a name that the module does not export", "start.js",
     "import { closeEveryWindow, desktop } from './windows.js';",
     "import { closeEveryWindow, desktop, topZ } from './windows.js';",
     "start.js: windows.js does not export 'topZ'"),
]

DECLARATION_CHANGES = [
    ("a field added to a record handed to the script",
     "  lines text\n", "  lines text\n  selected int\n",
     "createControl, which answers CreateControl, takes '{ index,"),
    ("an import's parameter renamed", "import ShowWindow(number int, focus int)",
     "import ShowWindow(number int, control int)",
     "showWindow, which answers ShowWindow, takes 'focus' where 'control' is declared"),
    ("an import answered by a function the script lacks",
     "  windows.js setClientHeight", "  windows.js setHeight",
     "windows.js has no function setHeight, which answers SetClientHeight"),
    ("a field added to a record given back", "  screenShortSide int\n\n# The browser's",
     "  screenShortSide int\n  scale int\n\n# The browser's",
     "Viewport({ width: window.innerWidth, height: window.innerHeight, coarse: matchMedia("),
    ("a kind added", "kind Picture = 8               controls.js makePicture\n",
     "kind Picture = 8               controls.js makePicture\n"
     "kind Slider = 9                controls.js makeSlider\n",
     "controls.js has no function makeSlider, which answers a kind"),
    ("two kinds of one number", "kind Picture = 8", "kind Picture = 7",
     "two of Kind's members have the same name or number"),
]


class PageInterfaceTest(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="kodelcalc-script-"))
        self.addCleanup(shutil.rmtree, self.folder)
        self.script = self.folder / "script"
        shutil.copytree(SCRIPT, self.script)
        self.declaration = self.folder / "page_interface.txt"
        shutil.copy(DECLARATION, self.declaration)

    def change(self, path, old, new):
        text = path.read_text(encoding="utf-8")
        self.assertEqual(text.count(old), 1, f"{old!r} once in {path.name}")
        path.write_text(text.replace(old, new), encoding="utf-8")

    def refusal(self):
        with self.assertRaises((page_interface.InterfaceError, join_script.JoinError)) as caught:
            page_interface.joined_script(self.declaration, self.script)
        return str(caught.exception)

    def test_the_script_as_it_is_joins_into_one_script_without_imports_or_exports(self):
        script = page_interface.joined_script(self.declaration, self.script)
        self.assertTrue(script.startswith("//# allFunctionsCalledOnLoad\n"))
        self.assertNotRegex(script, r"(?m)^\s*(import|export)\b")
        # Each module once, the one that starts the module's download
        # first, the program's before any that calls it, the one that
        # starts it all last.
        order = [line[len("// --- "):] for line in script.splitlines() if line.startswith("// --- ")]
        self.assertEqual(sorted(order),
                         sorted([p.name for p in SCRIPT.glob("*.js")] + ["page_interface.js"]))
        self.assertEqual(order[:3], ["head.js", "wasi.js", "program.js"])
        self.assertEqual(order[-1], "start.js")

    def test_the_page_runs_its_head_alone_first_then_the_rest(self):
        head, main = page_interface.joined_scripts(self.declaration, self.script,
                                                   ["head.js", "start.js"])
        modules = [[line[len("// --- "):] for line in text.splitlines() if line.startswith("// --- ")]
                   for text in (head, main)]
        self.assertEqual(modules[0], ["head.js"])
        self.assertEqual(sorted(modules[0] + modules[1]),
                         sorted([p.name for p in SCRIPT.glob("*.js")] + ["page_interface.js"]))
        self.assertEqual(modules[1][-1], "start.js")

    def test_a_change_to_the_script_alone_is_refused(self):
        for what, module, old, new, refusal in SCRIPT_CHANGES:
            with self.subTest(what):
                self.setUp()
                self.change(self.script / module, old, new)
                self.assertIn(refusal, self.refusal())

    def test_a_change_to_the_declaration_alone_is_refused(self):
        for what, old, new, refusal in DECLARATION_CHANGES:
            with self.subTest(what):
                self.setUp()
                self.change(self.declaration, old, new)
                self.assertIn(refusal, self.refusal())


if __name__ == "__main__":
    unittest.main()
