#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for a program from its linker map.

    make-notices.py --map kodelcalc.map --program kodelcalc.exe --out FILE [--windows]

The map (GNU ld's or lld's -Map) names every object file and archive member
that went into the program. Each one from outside the build is looked up
with dpkg: the Debian package it came from must be one of PACKAGES below,
and its notices are those of that package's copyright file in
/usr/share/doc, reproduced as its licence asks (the copyright lines and the
licence text of the parts named there). A linked file of another package,
or of none, stops it: the notices would not name it. --windows writes CR LF
lines with a UTF-8 byte order mark, as Notepad reads them.

    make-notices.py --map kodelcalc.map --list
prints the packages the map's program links from, one a line.
"""

import argparse
import os
import re
import subprocess
import sys

# What each package gives the programs, and which parts of its copyright
# file apply to what it links in: the paragraphs of a machine-readable
# copyright file by the first pattern of their Files field, or the text
# between two lines of one that is not machine-readable.
PACKAGES = [
    {
        "match": r"mingw-w64-x86-64-dev",
        "libraries": r"(?!lib(win)?pthread\.a$).*",
        "title": "The mingw-w64 runtime",
        "what": "the program's start-up code, the C runtime's additions (formatted"
                " output and number conversion, file and mathematical functions),"
                " the loading of DLLs when first called, and the stubs through"
                " which the program calls the Windows DLLs",
        "files": ["*", "mingw-w64-crt/crt/*", "mingw-w64-crt/gdtoa/*",
                  "mingw-w64-crt/gdtoa/qnan.c", "mingw-w64-crt/misc/basename.c"],
    },
    {
        "match": r"mingw-w64-x86-64-dev",
        "libraries": r"lib(win)?pthread\.a",
        "title": "winpthreads (of mingw-w64)",
        "what": "the threads, locks and once-only calls of the C++ library",
        "files": ["mingw-w64-libraries/winpthreads/*",
                  "mingw-w64-libraries/winpthreads/include/pthread.h"],
    },
    {
        "match": r"g(cc|\+\+)-mingw-w64-x86-64-posix",
        "title": "libstdc++, libgcc and libgcc_eh (of GCC)",
        "what": "the GNU C++ library and the compiler's support code, under"
                " the GNU General Public License version 3 with the GCC Runtime"
                " Library Exception, version 3.1, which lets a program compiled"
                " with GCC be handed out under its own terms; it asks for no"
                " notice, and is given here for what it grants",
        "between": ("GCC RUNTIME LIBRARY EXCEPTION",
                    "requirements of the license of GCC."),
    },
    {
        "match": r"wasi-libc",
        "title": "wasi-libc, with its parts from musl and cloudlibc",
        "what": "the C library of WebAssembly's system interface: memory, text"
                " formatting, number conversion and the files of the download"
                " folder",
        "files": ["*", "libc-top-half/musl/*", "libc-bottom-half/cloudlibc/*",
                  "libc-bottom-half/libpreopen/*"],
    },
    {
        "match": r"libc\+\+(abi)?-[0-9]+-dev-wasm32",
        # libc++abi only where the module needs it.
        "title": "{libraries} (of LLVM)",
        "what": "the C++ standard library",
        "files": ["*"],
        "apache": True,
    },
    {
        "match": r"libclang-rt-[0-9]+-dev-wasm32",
        "title": "compiler-rt's builtins (of LLVM)",
        "what": "the compiler's support code",
        "files": ["*"],
        "apache": True,
    },
]

HEADER = """\
THIRD-PARTY-NOTICES.txt: {program}

{program}에는 아래 다른 프로젝트의 코드가 함께 들어 있습니다. 각각의
저작권 표시와 라이선스를 그 라이선스가 요구하는 대로 적었습니다.

{program} is the kodelcalc developers' work under the MIT License
(LICENSE.txt). Built with Debian's compilers, it also holds parts of the
projects below, linked in from Debian's packages; their copyright notices
and licences follow, as their licences ask, taken from each package's
copyright file.
"""

APACHE = "/usr/share/common-licenses/Apache-2.0"


def linked_files(map_path):
    """The files from outside the build that the map says were linked in."""
    found = set()
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            # An archive's member "(member.o)", or an object file loaded whole.
            for path, member in re.findall(r"(/usr/[^\s():]+\.(?:a|o|obj))(\([^)\s]+\))?", line):
                if path.endswith(".a") and not member:
                    continue  # an archive searched, not necessarily used
                found.add(os.path.normpath(path))
    return sorted(found)


def owner(path):
    for candidate in (path, os.path.realpath(path)):
        result = subprocess.run(["dpkg-query", "--search", candidate],
                                capture_output=True, text=True)
        if result.returncode == 0:
            return result.stdout.split(":")[0].split(",")[0].strip()
    return None


def package_version(package):
    return subprocess.run(["dpkg-query", "--show", "--showformat=${Version}", package],
                          capture_output=True, text=True, check=True).stdout


def paragraphs(text):
    """The paragraphs of a machine-readable copyright file: field -> value."""
    result = []
    for block in re.split(r"\n\s*\n", text):
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            result.append(fields)
    return result


def unfold(value):
    """A field's continuation lines as text: the indent gone, " ." blank."""
    lines = []
    for line in value.splitlines():
        line = line[1:] if line[:1] in (" ", "\t") else line
        lines.append("" if line.strip() == "." else line.rstrip())
    return "\n".join(lines).strip("\n")


def from_copyright_file(package, entry):
    path = f"/usr/share/doc/{package}/copyright"
    with open(path, encoding="utf-8") as file:
        text = file.read()
    out = []
    if "between" in entry:
        start, end = entry["between"]
        first = text.find(start)
        last = text.find(end, first)
        if first < 0 or last < 0:
            sys.exit(f"make-notices: {path} no longer has the text from '{start}' to '{end}'")
        out.append(text[first:last + len(end)].strip("\n"))
        return path, out
    all_paragraphs = paragraphs(text)
    licences = {p["License"].split("\n")[0].strip(): unfold(p["License"].split("\n", 1)[1])
                for p in all_paragraphs
                if "License" in p and "Files" not in p and "\n" in p["License"]}
    for pattern in entry["files"]:
        chosen = [p for p in all_paragraphs
                  if "Files" in p and unfold(p["Files"]).split()[0] == pattern]
        if not chosen:
            sys.exit(f"make-notices: {path} has no paragraph for the files {pattern}")
        paragraph = chosen[0]
        name, _, text_here = paragraph.get("License", "").partition("\n")
        name = name.strip()
        licence = unfold(text_here) if text_here.strip() else licences.get(name)
        if licence is None:
            sys.exit(f"make-notices: {path} gives no text for the licence {name}")
        files = unfold(paragraph["Files"]).split()
        files = " ".join(files[:4]) + (f" and {len(files) - 4} more" if len(files) > 4 else "")
        holders = [line.strip() for line in unfold(paragraph.get("Copyright", "")).splitlines()
                   if line.strip()]
        copyright = "\n".join("No copyright: public domain" if holder == "public-domain"
                              else "Copyright " + holder for holder in holders)
        out.append(f"Files: {files}\n{copyright}\nLicence: {name}\n\n{licence}")
    return path, out


def notices(map_path, program):
    linked = linked_files(map_path)
    owners = {}
    for path in linked:
        package = owner(path)
        if package is None:
            sys.exit(f"make-notices: {path} is linked into {program} but belongs to no Debian package")
        owners.setdefault(package, []).append(path)
    used = set()
    sections = []
    for entry in PACKAGES:
        libraries, packages = set(), []
        for package in sorted(owners):
            if not re.fullmatch(entry["match"], package):
                continue
            here = {os.path.basename(p) for p in owners[package]
                    if re.fullmatch(entry.get("libraries", r".*"), os.path.basename(p))}
            if here:
                libraries |= here
                packages.append(package)
        if not packages:
            continue
        used.update(packages)
        source, texts = from_copyright_file(packages[0], entry)
        named = " and ".join(f"{package} {package_version(package)}" for package in packages)
        plural = "s" if len(packages) > 1 else ""
        section = [
            "=" * 72,
            entry["title"].format(libraries=" and ".join(
                name[:-2] for name in sorted(libraries) if name.endswith(".a"))),
            "=" * 72,
            "",
            wrap(f"In {program}: {entry['what']}. Linked in from "
                 f"{', '.join(sorted(libraries))} of Debian's package{plural} {named}; "
                 f"the notices below are from {source}."),
        ]
        for text in texts:
            section += ["", "-" * 72, "", text]
        sections.append(("\n".join(section), entry.get("apache", False)))
    unnamed = sorted(set(owners) - used)
    if unnamed:
        sys.exit(f"make-notices: {program} links files of {', '.join(unnamed)}, "
                 "which the notices do not name yet (PACKAGES in make-notices.py)")
    text = HEADER.format(program=program)
    for section, _ in sections:
        text += "\n\n" + section + "\n"
    if any(apache for _, apache in sections):
        with open(APACHE, encoding="utf-8") as file:
            text += ("\n\n" + "=" * 72 + "\nThe Apache License, version 2.0 (" + APACHE + ")\n"
                     + "=" * 72 + "\n\n" + file.read().strip("\n") + "\n")
    return text, sorted(used)


def wrap(text, width=72):
    lines, line = [], ""
    for word in text.split():
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    return "\n".join(lines + [line])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--map", required=True)
    parser.add_argument("--program", default="the program")
    parser.add_argument("--out")
    parser.add_argument("--windows", action="store_true")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    text, used = notices(args.map, args.program)
    if args.list:
        print("\n".join(used))
        return
    if not args.out:
        parser.error("--out or --list")
    data = text.encode("utf-8")
    if args.windows:
        data = b"\xef\xbb\xbf" + data.replace(b"\n", b"\r\n")
    with open(args.out + ".new", "wb") as out:
        out.write(data)
    os.replace(args.out + ".new", args.out)


if __name__ == "__main__":
    main()
