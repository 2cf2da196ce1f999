#!/usr/bin/env python3
"""Checks a release that make-release.py put together, as a player and a
package manager would take it.

    check-release.py dist build/manifests

- dist/ holds the Windows ZIP, the .deb, the web ZIP and the release notes,
  each named with one version, and SHA256SUMS, which names every other
  file there once, nothing else, and passes sha256sum -c as it lies;
- the version names a commit or is a release, and is the version of each:
  the .deb's control field, the web folder's version.txt, the Windows
  program's version information, the release notes;
- each artefact carries its third-party notices: THIRD-PARTY-NOTICES.txt
  in both ZIPs naming what is linked in, the .deb's copyright file;
- the web ZIP's entries and the Windows ZIP's are dated alike and have the
  modes of their kind, whatever the umask of the build;
- the winget and Scoop manifests name the same version, the Windows ZIP's
  name and its checksum, and Scoop keeps 결과저장.txt.
Needs dpkg-deb and sha256sum.
"""

import hashlib
import io
import json
import pathlib
import re
import subprocess
import sys
import tarfile
import zipfile

faults = []


def fault(text):
    faults.append(text)


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def version_info_strings(exe):
    """The VERSIONINFO string values of a PE program, key -> value."""
    text = exe.decode("utf-16-le", errors="replace")
    values = {}
    for key in ("FileVersion", "ProductVersion"):
        at = text.find(key + "\0")
        if at >= 0:
            values[key] = text[at + len(key) + 1:].lstrip("\0").split("\0")[0]
    return values


def yaml_value(text, key):
    match = re.search(rf"^\s*-?\s*{key}: (.*)$", text, re.M)
    return match.group(1).strip() if match else None


def check(dist, manifests):
    names = sorted(path.name for path in dist.iterdir())
    folders = [path.name for path in dist.iterdir() if path.is_dir()]
    if folders:
        fault(f"dist/ holds folders: {folders}")

    # SHA256SUMS: every other file, once, and passes where it lies.
    listed = []
    for line in (dist / "SHA256SUMS").read_text(encoding="utf-8").splitlines():
        match = re.fullmatch(r"([0-9a-f]{64})  (\S+)", line)
        if not match:
            fault(f"SHA256SUMS has the line {line!r}")
            continue
        listed.append(match.group(2))
    others = [name for name in names if name != "SHA256SUMS"]
    if sorted(listed) != others or len(set(listed)) != len(listed):
        fault(f"SHA256SUMS lists {listed}, dist/ holds {others}")
    check = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=dist,
                           capture_output=True, text=True)
    if check.returncode != 0:
        fault(f"sha256sum -c SHA256SUMS in dist/: {check.stdout}{check.stderr}")

    notes = [name for name in names if name.endswith("-release-notes.md")]
    if len(notes) != 1:
        sys.exit(f"check-release: dist/ holds the release notes {notes}")
    version = notes[0][len("kodelcalc-"):-len("-release-notes.md")]
    if not re.fullmatch(r"[0-9]+(\.[0-9]+)+(\+(g[0-9a-f]{7}(\.dirty)?|unknown))?", version):
        fault(f"the version {version} neither is a release nor names a commit")
    deb_names = [name for name in names if name.endswith(".deb")]
    expected = sorted([f"kodelcalc-{version}-windows-x64.zip", f"kodelcalc-{version}-web.zip",
                       notes[0], "SHA256SUMS", *deb_names])
    if names != expected or len(deb_names) != 1 or \
            not re.fullmatch(rf"kodelcalc_{re.escape(version)}_[a-z0-9]+\.deb", deb_names[0]):
        fault(f"dist/ holds {names}")
        return None
    files = {name: (dist / name).read_bytes() for name in names}
    sums = dict(reversed(line.split("  ")) for line in files["SHA256SUMS"].decode().splitlines())

    # The Windows ZIP: the program of this version, its notices.
    windows_zip = f"kodelcalc-{version}-windows-x64.zip"
    with zipfile.ZipFile(io.BytesIO(files[windows_zip])) as archive:
        members = archive.namelist()
        for needed in ("kodelcalc.exe", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "읽어보기.txt"):
            if needed not in members:
                fault(f"{windows_zip} lacks {needed}")
        exe = archive.read("kodelcalc.exe")
        strings = version_info_strings(exe)
        if strings != {"FileVersion": version, "ProductVersion": version}:
            fault(f"kodelcalc.exe's version information says {strings}, not {version}")
        notices = archive.read("THIRD-PARTY-NOTICES.txt").decode("utf-8-sig")
        for named in ("The mingw-w64 runtime", "winpthreads", "libstdc++",
                      "Files: mingw-w64-libraries/winpthreads/*", "Lockless Inc."):
            if named not in notices:
                fault(f"{windows_zip}'s THIRD-PARTY-NOTICES.txt does not name {named!r}")
        readme = archive.read("읽어보기.txt").decode("utf-8-sig")
        if f"코델 종합 계산기 {version}" not in readme:
            fault(f"읽어보기.txt does not name the version {version}")
        windows_dates = {info.date_time for info in archive.infolist()}
    notes_text = files[notes[0]].decode("utf-8")
    for needed in (f"# 코델 종합 계산기 {version}", f"# Kodel Calculator {version}",
                   "## 바뀐 점", "## Changes", sha256(exe), windows_zip, deb_names[0]):
        if needed not in notes_text:
            fault(f"the release notes lack {needed!r}")

    # The web ZIP: the whole folder, its version, licence and notices, modes
    # a web host serves.
    web_zip = f"kodelcalc-{version}-web.zip"
    with zipfile.ZipFile(io.BytesIO(files[web_zip])) as archive:
        members = archive.namelist()
        for needed in ("index.html", "kodelcalc.wasm", "service-worker.js", "version.txt",
                       "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"):
            if needed not in members:
                fault(f"{web_zip} lacks {needed}")
        if archive.read("version.txt").decode() != version + "\n":
            fault(f"{web_zip}'s version.txt is not {version}")
        notices = archive.read("THIRD-PARTY-NOTICES.txt").decode("utf-8")
        for named in ("libc++", "wasi-libc", "Files: libc-top-half/musl/*", "Rich Felker",
                      "Apache License"):
            if named not in notices:
                fault(f"{web_zip}'s THIRD-PARTY-NOTICES.txt does not name {named!r}")
        for info in archive.infolist():
            mode = info.external_attr >> 16
            wanted = 0o40755 if info.is_dir() else 0o100644
            if mode != wanted:
                fault(f"{web_zip}: {info.filename} has the mode {mode:o}, not {wanted:o}")
        if members != sorted(members, key=str.encode):
            fault(f"{web_zip}'s entries are not in the byte order of their names")
        if {info.date_time for info in archive.infolist()} != windows_dates or len(windows_dates) != 1:
            fault(f"the two ZIPs' entries are not all dated alike")

    # The .deb: its version, its copyright file's notices.
    deb = dist / deb_names[0]
    field = subprocess.run(["dpkg-deb", "--field", str(deb), "Version"], capture_output=True,
                           text=True, check=True).stdout.strip()
    if field != version:
        fault(f"the .deb's version is {field}, not {version}")
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(deb)], capture_output=True,
                          check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        copyright = tar.extractfile("./usr/share/doc/kodelcalc/copyright").read().decode()
        for member in tar.getmembers():
            wanted = 0o755 if member.isdir() or member.name == "./usr/bin/kodelcalc" else 0o644
            if member.mode != wanted:
                fault(f"{deb.name}: {member.name} has the mode {member.mode:o}, not {wanted:o}")
    if "Third-party notices" not in copyright or "LGPL-3" not in copyright:
        fault("the .deb's copyright file has no third-party notices")

    # The package managers' manifests: this version, this ZIP, its checksum.
    checksum = sums[windows_zip]
    winget = {path.name: path.read_text(encoding="utf-8")
              for path in sorted((manifests / "winget").glob("*.yaml"))}
    if len(winget) != 4:
        fault(f"the winget manifests are {sorted(winget)}")
    for name, text in winget.items():
        if yaml_value(text, "PackageVersion") != version:
            fault(f"winget {name}: PackageVersion {yaml_value(text, 'PackageVersion')}, not {version}")
    installer = winget.get("kodelcalc.kodelcalc.installer.yaml", "")
    if yaml_value(installer, "InstallerSha256") != checksum.upper():
        fault(f"winget's InstallerSha256 is not the ZIP's {checksum.upper()}")
    if not (yaml_value(installer, "InstallerUrl") or "").endswith("/" + windows_zip):
        fault(f"winget's InstallerUrl is not of {windows_zip}")
    if yaml_value(installer, "NestedInstallerType") != "portable":
        fault("winget's installer is not a portable program in a ZIP")
    scoop = json.loads((manifests / "scoop" / "kodelcalc.json").read_text(encoding="utf-8"))
    bits = scoop.get("architecture", {}).get("64bit", {})
    if scoop.get("version") != version or bits.get("hash") != checksum or \
            not bits.get("url", "").endswith("/" + windows_zip):
        fault(f"the Scoop manifest names {scoop.get('version')}, {bits}, not {version} and {windows_zip}")
    if scoop.get("persist") != "결과저장.txt":
        fault("the Scoop manifest does not keep 결과저장.txt")
    return version, others


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check-release.py DIST MANIFESTS")
    dist, manifests = map(pathlib.Path, sys.argv[1:3])
    version, others = check(dist, manifests) or (None, [])
    for text in faults:
        print("check-release:", text, file=sys.stderr)
    if faults:
        sys.exit(1)
    print(f"check-release: {dist}/ holds the release {version}: {', '.join(others)};"
          " SHA256SUMS passes; the manifests match it")


if __name__ == "__main__":
    main()
