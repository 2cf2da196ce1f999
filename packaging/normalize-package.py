#!/usr/bin/env python3
"""Rewrites a package in place so that the same files give the same bytes.

    normalize-package.py PACKAGE.zip|PACKAGE.deb

A ZIP: each entry keeps its name (UTF-8, and marked so) and its content;
the entries go in the byte order of their names, all dated
SOURCE_DATE_EPOCH (in UTC, as the DOS date of a ZIP entry carries no zone;
without it, the newest entry's date), with no extra fields: no owner, group
or local time stamps, and modes of their kind, whatever the umask of the
build: 0755 for a folder and a program (.exe), 0644 for any other file.
Compressed with zlib at level 9. write_zip makes such a ZIP of any files
(make-release.py, for the web folder).

A .deb (an ar archive): its members' headers get the owner root, the mode
0644 that dpkg-deb gives them, whatever the umask of the build, and the date
SOURCE_DATE_EPOCH when it is set. Their contents are left as they are.
"""

import os
import stat
import sys
import time
import zipfile

DOS_EPOCH = (1980, 1, 1, 0, 0, 0)  # the earliest date a ZIP entry holds


def zip_entry_date(entries=()):
    """SOURCE_DATE_EPOCH as a ZIP entry's date; without it, the newest of
    `entries` (ZipInfo, bytes)."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        date = tuple(time.gmtime(int(epoch))[:6])
    else:
        date = max((info.date_time for info, _ in entries), default=DOS_EPOCH)
    return max(date, DOS_EPOCH)


def entry_mode(name):
    if name.endswith("/"):
        return stat.S_IFDIR | 0o755
    return stat.S_IFREG | (0o755 if name.endswith(".exe") else 0o644)


def write_zip(path, entries, date):
    """Writes the ZIP `path` of `entries`, (name, bytes) pairs, a folder's
    name ending in "/", in the byte order of their names, all dated `date`."""
    rewritten = path + ".normalizing"
    with zipfile.ZipFile(rewritten, "w") as out:
        for name, data in sorted(entries, key=lambda entry: entry[0].encode("utf-8")):
            fixed = zipfile.ZipInfo(name, date_time=date)
            fixed.create_system = 3  # Unix: the permission bits below count
            fixed.external_attr = entry_mode(name) << 16
            if name.endswith("/"):
                fixed.external_attr |= 0x10  # the MS-DOS folder attribute
            fixed.compress_type = zipfile.ZIP_DEFLATED
            out.writestr(fixed, data, compresslevel=9)
    os.replace(rewritten, path)


def normalize_zip(path):
    with zipfile.ZipFile(path) as original:
        entries = [(info, original.read(info)) for info in original.infolist()]
    write_zip(path, [(info.filename, data) for info, data in entries], zip_entry_date(entries))


AR_MAGIC = b"!<arch>\n"
AR_HEADER = 60  # name 16, date 12, owner 6, group 6, mode 8, size 10, "`\n"


def ar_field(value, width):
    return str(value).encode("ascii").ljust(width)


def normalize_deb(path):
    with open(path, "rb") as package:
        data = bytearray(package.read())
    if not data.startswith(AR_MAGIC):
        sys.exit(f"normalize-package: {path} is no ar archive")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    at = len(AR_MAGIC)
    while at < len(data):
        header = data[at:at + AR_HEADER]
        if len(header) != AR_HEADER or header[58:60] != b"`\n":
            sys.exit(f"normalize-package: {path} has a broken member header at {at}")
        if epoch:
            data[at + 16:at + 28] = ar_field(int(epoch), 12)
        data[at + 28:at + 40] = ar_field(0, 6) + ar_field(0, 6)
        data[at + 40:at + 48] = ar_field("100644", 8)
        size = int(header[48:58])
        at += AR_HEADER + size + size % 2
    with open(path + ".normalizing", "wb") as out:
        out.write(data)
    os.replace(path + ".normalizing", path)


if __name__ == "__main__":
    if len(sys.argv) != 2 or not sys.argv[1].endswith((".zip", ".deb")):
        sys.exit("usage: normalize-package.py PACKAGE.zip|PACKAGE.deb")
    (normalize_zip if sys.argv[1].endswith(".zip") else normalize_deb)(sys.argv[1])
