#!/usr/bin/env python3
"""Rewrites a ZIP in place so that the same files give the same bytes.

Each entry keeps its name (UTF-8, and marked so), its content and its
permission bits; the entries go in the byte order of their names, all dated
SOURCE_DATE_EPOCH (in UTC, as the DOS date of a ZIP entry carries no zone;
without it, the newest entry's date), with no extra fields: no owner, group
or local time stamps. Compressed with zlib at level 9.

    normalize-zip.py PACKAGE.zip
"""

import os
import stat
import sys
import time
import zipfile

DOS_EPOCH = (1980, 1, 1, 0, 0, 0)  # the earliest date a ZIP entry holds


def entry_date(entries):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        date = tuple(time.gmtime(int(epoch))[:6])
    else:
        date = max(info.date_time for info, _ in entries)
    return max(date, DOS_EPOCH)


def normalize(path):
    with zipfile.ZipFile(path) as original:
        entries = [(info, original.read(info)) for info in original.infolist()]
    date = entry_date(entries)
    entries.sort(key=lambda entry: entry[0].filename.encode("utf-8"))
    rewritten = path + ".normalizing"
    with zipfile.ZipFile(rewritten, "w") as out:
        for info, data in entries:
            fixed = zipfile.ZipInfo(info.filename, date_time=date)
            fixed.create_system = 3  # Unix: the permission bits below count
            mode = stat.S_IMODE(info.external_attr >> 16)
            kind = stat.S_IFDIR if info.is_dir() else stat.S_IFREG
            fixed.external_attr = (kind | mode) << 16
            if info.is_dir():
                fixed.external_attr |= 0x10  # the MS-DOS folder attribute
            fixed.compress_type = zipfile.ZIP_DEFLATED
            out.writestr(fixed, data, compresslevel=9)
    os.replace(rewritten, path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: normalize-zip.py PACKAGE.zip")
    normalize(sys.argv[1])
