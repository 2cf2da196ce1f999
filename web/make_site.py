#!/usr/bin/env python3
"""Puts the web version's static files together in one folder.

    make_site.py --source web/site --script web/script --interface web/page_interface.txt \\
                 --wasm kodelcalc.wasm [--picture ui/NAME.bmp ...] \\
                 --icons packaging/icons --node node [--version 0.2+g1a2b3c4] \\
                 [--document NAME=PATH ...] --out build/web

The folder gets the page, its manifest and icons, the module, the windows'
pictures as PNGs of the same names (from the desktop programs' BMPs), and
the service worker, which lists every file the page needs (not the install
dialog's screenshots) and is versioned by the content of all. The page
(index.html, from index.html.in) is one file with all that its first paint
and start need besides the module: its style sheet, the script that starts
the module's download from its head, its main window as the program makes
it (made here by web/prerender.mjs, which runs the page's scripts and
module under Node.js), and the page's script (the modules of --script and
the one made from the page's interface, checked against it and joined:
page_interface.py, join_script.py); its Content-Security-Policy allows
those inline parts by their SHA-256 hashes and nothing else inline. Beside
them, for those who host it and not for the page, which neither loads nor
keeps them: version.txt, the version, and each document (the licence, the
third-party notices). Files of an earlier build that are not made again
go. Every file is 0644 and every folder 0755, whatever the umask, so that
any web host serves them.
"""

import argparse
import base64
import hashlib
import html
import json
import os
import pathlib
import re
import subprocess
import struct
import tempfile
import zlib

import join_script
import page_interface


def png_of_bmp(bmp):
    """A PNG of the same picture as an uncompressed 24-bit BMP."""
    if bmp[:2] != b"BM":
        raise SystemExit("make_site: the picture is not a BMP")
    offset = struct.unpack_from("<I", bmp, 10)[0]
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", bmp, 18)
    if bits != 24 or compression != 0:
        raise SystemExit("make_site: the picture is not an uncompressed 24-bit BMP")
    stride = (width * 3 + 3) & ~3
    bottom_up = height > 0
    height = abs(height)
    raw = bytearray()
    previous = bytes(width * 3)
    for y in range(height):
        source = height - 1 - y if bottom_up else y
        start = offset + source * stride
        row = bytearray(width * 3)
        for x in range(width):
            blue, green, red = bmp[start + 3 * x:start + 3 * x + 3]
            row[3 * x:3 * x + 3] = bytes((red, green, blue))
        # Of the filters none, sub and up, the one that leaves the smallest
        # values, as PNG encoders usually choose.
        candidates = [
            (0, bytes(row)),
            (1, bytes((row[i] - (row[i - 3] if i >= 3 else 0)) & 0xFF for i in range(len(row)))),
            (2, bytes((row[i] - previous[i]) & 0xFF for i in range(len(row)))),
        ]
        kind, filtered = min(candidates, key=lambda c: sum(b if b < 128 else 256 - b for b in c[1]))
        raw.append(kind)
        raw += filtered
        previous = bytes(row)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, abs(height), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hash_source(text):
    """The policy's source that allows an inline script or style sheet."""
    digest = base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")
    return f"'sha256-{digest}'"


def prerendered(node, head, main, wasm):
    """The main window as web/prerender.mjs makes it from the page's scripts
    and module: {html, style, focus}."""
    with tempfile.TemporaryDirectory(prefix="kodelcalc-prerender-") as folder:
        paths = []
        for name, text in (("head.js", head), ("main.js", main)):
            path = pathlib.Path(folder) / name
            path.write_text(text, encoding="utf-8")
            paths.append(str(path))
        made = subprocess.run(
            [node, str(pathlib.Path(__file__).with_name("prerender.mjs")), *paths, str(wasm)],
            capture_output=True, text=True)
    if made.returncode != 0:
        raise SystemExit(f"make_site: the main window could not be made:\n{made.stderr}")
    return json.loads(made.stdout)


def page(template, style, head, window, main):
    """index.html: the template with its parts inline, the attributes that
    the program's start gives the document's element, and the policy that
    allows exactly those parts."""
    for name, text, end in (("style sheet", style, "</style"), ("head script", head, "</script"),
                            ("script", main, "</script")):
        if end in text.lower():
            raise SystemExit(f"make_site: the {name} holds '{end}', which would end it in the page")
    policy = (f"default-src 'self'; script-src 'self' 'wasm-unsafe-eval' {hash_source(head)} "
              f"{hash_source(main)}; style-src 'self' {hash_source(style)}")
    parts = {
        "@POLICY@": policy,
        "@STYLE@": f"<style>{style}</style>",
        "@HEAD_SCRIPT@": f"<script>{head}</script>",
        "@MAIN_WINDOW@": window["html"],
        "@SCRIPT@": f'<script type="module">{main}</script>',
    }
    for marker, text in parts.items():
        if template.count(marker) != 1:
            raise SystemExit(f"make_site: index.html.in must hold {marker} once")
    # One pass, so that no part's text is taken for a marker.
    made = re.sub("|".join(parts), lambda m: parts[m.group(0)], template)
    root = "".join(f' {name}="{html.escape(value)}"' for name, value in window["root"])
    if made.count("<html ") != 1:
        raise SystemExit("make_site: index.html.in must have one <html> element")
    return made.replace("<html ", f"<html{root} ", 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--script", type=pathlib.Path, required=True)
    parser.add_argument("--interface", type=pathlib.Path, required=True)
    parser.add_argument("--wasm", type=pathlib.Path, required=True)
    parser.add_argument("--picture", type=pathlib.Path, action="append", default=[])
    parser.add_argument("--icons", type=pathlib.Path, required=True)
    parser.add_argument("--node", default="node")
    parser.add_argument("--version")
    parser.add_argument("--document", action="append", default=[], metavar="NAME=PATH")
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    files = {}  # name in the site -> bytes
    for path in sorted(args.source.rglob("*")):
        if path.is_file() and path.suffix != ".in":
            files[path.relative_to(args.source).as_posix()] = path.read_bytes()
    try:
        head, script = page_interface.joined_scripts(args.interface, args.script,
                                                     ["head.js", "start.js"])
    except (join_script.JoinError, page_interface.InterfaceError) as error:
        raise SystemExit(f"make_site: the page's script: {error}")
    window = prerendered(args.node, head, script, args.wasm)
    style = files.pop("kodelcalc.css").decode("utf-8").rstrip("\n") + "\n" + window["style"] + "\n"
    template = (args.source / "index.html.in").read_text(encoding="utf-8")
    files["index.html"] = page(template, style, head, window, script).encode("utf-8")
    files["kodelcalc.wasm"] = args.wasm.read_bytes()
    for picture in args.picture:
        files[picture.with_suffix(".png").name] = png_of_bmp(picture.read_bytes())
    application = "io.github.kodelcalc.kodelcalc"
    files["icons/kodelcalc.svg"] = (args.icons / f"{application}.svg").read_bytes()
    for size in (128, 256):
        files[f"icons/kodelcalc-{size}.png"] = (
            args.icons / "hicolor" / f"{size}x{size}" / "apps" / f"{application}.png").read_bytes()

    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + files[name] + b"\0")
    # The install dialog's screenshots are no part of what the page needs.
    listed = ["./"] + sorted(name for name in files if not name.startswith("screenshots/"))
    worker = (args.source / "service-worker.js.in").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", ", ".join(f"'{name}'" for name in listed))
    files["service-worker.js"] = worker.encode("utf-8")

    # Not the page's: neither in the worker's list nor in its version.
    if args.version:
        files["version.txt"] = (args.version + "\n").encode("utf-8")
    for document in args.document:
        name, _, path = document.partition("=")
        files[name] = pathlib.Path(path).read_bytes()

    args.out.mkdir(parents=True, exist_ok=True)
    for old in sorted(args.out.rglob("*"), reverse=True):
        name = old.relative_to(args.out).as_posix()
        if old.is_file() and name not in files:
            old.unlink()
        elif old.is_dir() and not any(old.iterdir()):
            old.rmdir()
    for name, data in files.items():
        target = args.out / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)
        os.chmod(target, 0o644)
    for folder in [args.out, *(path for path in args.out.rglob("*") if path.is_dir())]:
        os.chmod(folder, 0o755)


if __name__ == "__main__":
    main()
