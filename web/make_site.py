#!/usr/bin/env python3
"""Puts the web version's static files together in one folder.

    make_site.py --source web/site --script web/script --interface web/page_interface.txt \\
                 --wasm kodelcalc.wasm [--picture ui/NAME.bmp ...] \\
                 --icons packaging/icons [--version 0.2+g1a2b3c4] \\
                 [--document NAME=PATH ...] --out build/web

The folder gets the page, its script (the modules of --script and the one
made from the page's interface, checked against it and joined into
kodelcalc.js: page_interface.py, join_script.py), style sheet, manifest and
icons, the module, the windows' pictures as PNGs of the same names (from
the desktop programs' BMPs), and the service worker, which lists every file
the page needs (not the install dialog's screenshots) and is versioned by
the content of all. Beside them, for those who host it and not for the
page, which neither loads nor keeps them: version.txt, the version, and
each document (the licence, the third-party notices). Files of an earlier
build that are not made again go. Every file is 0644 and every folder 0755,
whatever the umask, so that any web host serves them.
"""

import argparse
import hashlib
import os
import pathlib
import shutil
import struct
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--script", type=pathlib.Path, required=True)
    parser.add_argument("--interface", type=pathlib.Path, required=True)
    parser.add_argument("--wasm", type=pathlib.Path, required=True)
    parser.add_argument("--picture", type=pathlib.Path, action="append", default=[])
    parser.add_argument("--icons", type=pathlib.Path, required=True)
    parser.add_argument("--version")
    parser.add_argument("--document", action="append", default=[], metavar="NAME=PATH")
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    files = {}  # name in the site -> bytes
    for path in sorted(args.source.rglob("*")):
        if path.is_file() and path.suffix != ".in":
            files[path.relative_to(args.source).as_posix()] = path.read_bytes()
    try:
        files["kodelcalc.js"] = page_interface.joined_script(args.interface, args.script).encode("utf-8")
    except (join_script.JoinError, page_interface.InterfaceError) as error:
        raise SystemExit(f"make_site: the page's script: {error}")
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
