#!/usr/bin/env python3
"""Puts a release together: the folder players download from, and the
manifests of the package managers players use on Windows.

    make-release.py --version 0.2+g1a2b3c4 --deb build/release/kodelcalc_..._amd64.deb \\
                    --windows-zip build/windows/kodelcalc-...-windows-x64.zip \\
                    --web build/web --changelog CHANGELOG.md \\
                    --out dist --manifests build/manifests

dist/ gets, and holds nothing else:
  kodelcalc-VERSION-windows-x64.zip   the Windows program, as built
  kodelcalc_VERSION_ARCH.deb          the Debian package, as built
  kodelcalc-VERSION-web.zip           the web folder, every file at the root
  kodelcalc-VERSION-release-notes.md  this version's section of the
                                      changelog, in Korean and English, the
                                      files and how to check them
  SHA256SUMS                          every other file, as sha256sum -c reads
The manifests, from the Windows ZIP's name and checksum:
  winget/kodelcalc.kodelcalc{,.installer,.locale.ko-KR,.locale.en-US}.yaml
  scoop/kodelcalc.json
Every file is written whole, with fixed modes and no time but
SOURCE_DATE_EPOCH's, so the same inputs give the same bytes.
"""

import argparse
import datetime
import hashlib
import json
import os
import pathlib
import re
import runpy
import sys
import zipfile

# The project's public addresses, as packaging/Packaging.cmake and the
# AppStream metadata give them.
HOMEPAGE = "https://github.com/kodelcalc/kodelcalc"
RELEASES = HOMEPAGE + "/releases"
ISSUES = HOMEPAGE + "/issues"
WEB_VERSION = "https://kodelcalc.github.io/kodelcalc/"
WINGET_ID = "kodelcalc.kodelcalc"
WINGET_MANIFEST_VERSION = "1.6.0"

here = pathlib.Path(__file__).resolve().parent
# The ZIP rules of the packages, for the web folder's ZIP too.
_normalize = runpy.run_path(str(here / "normalize-package.py"))
write_zip, zip_entry_date = _normalize["write_zip"], _normalize["zip_entry_date"]


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def changelog_section(changelog, release):
    """The Korean and the English text of `release`'s section."""
    text = changelog.read_text(encoding="utf-8")
    match = re.search(rf"^## {re.escape(release)}\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    if not match:
        sys.exit(f"make-release: {changelog} has no section '## {release}'")
    parts = dict(re.findall(r"^### (한국어|English)\n(.*?)(?=^### |\Z)", match.group(1), re.M | re.S))
    if set(parts) != {"한국어", "English"}:
        sys.exit(f"make-release: the section {release} of {changelog} needs '### 한국어' and '### English'")
    return parts["한국어"].strip(), parts["English"].strip()


def release_notes(version, release, commit, changes, files, exe_checksum):
    korean, english = changes
    windows_zip, deb, web_zip = files
    built_from = []
    if version != release:
        changed = commit.endswith(".dirty")
        commit = commit.removesuffix(".dirty")
        built_from = [
            f"이 빌드는 {release} 릴리스가 아니라 커밋 {commit}"
            + ("에 아직 커밋하지 않은 변경을 더해" if changed else "에서") + " 만든 것입니다.",
            f"This is a build of commit {commit}" + (" with changes not committed" if changed else "")
            + f", not the release {release}.",
            "",
        ]
    return "\n".join([
        f"# 코델 종합 계산기 {version}",
        "",
        *built_from,
        "## 바뀐 점",
        "",
        korean,
        "",
        "## 파일",
        "",
        f"- `{windows_zip}`: Windows 10, 11(64비트)용 프로그램입니다. 압축을 푼 뒤"
        " `kodelcalc.exe`를 더블클릭하면 시작합니다. 설치는 필요 없습니다.",
        f"- `{deb}`: Debian 12, Ubuntu 24.04 이상용 패키지입니다. 다운로드한 폴더에서"
        f" `sudo apt-get install ./{deb}`로 설치합니다.",
        f"- `{web_zip}`: 웹 버전의 파일입니다. 웹 버전은 {WEB_VERSION} 에서 바로 쓸 수"
        " 있고, 이 파일은 직접 웹 서버에 올려 쓰려는 분을 위한 것입니다.",
        "- `SHA256SUMS`: 위 파일들의 SHA-256 체크섬입니다.",
        "",
        "## 다운로드한 파일 확인하기",
        "",
        "다운로드한 파일이 있는 폴더에서 PowerShell로 다음처럼 확인합니다.",
        "",
        f"    Get-FileHash .\\{windows_zip} -Algorithm SHA256",
        "",
        "나온 값이 `SHA256SUMS`에서 그 파일 이름 옆의 값과 같으면 됩니다(대문자와 소문자는"
        " 구별하지 않습니다). 다르면 그 파일을 실행하지 말고 지우세요. Linux에서는 파일과"
        " `SHA256SUMS`를 같은 폴더에 두고 `sha256sum -c SHA256SUMS --ignore-missing`을"
        " 실행합니다.",
        "",
        f"ZIP 안의 `kodelcalc.exe`의 SHA-256: `{exe_checksum}`",
        "",
        f"버그나 틀린 계산 결과는 {ISSUES} 에 알려 주세요.",
        "",
        "---",
        "",
        f"# Kodel Calculator {version}",
        "",
        "## Changes",
        "",
        english,
        "",
        "## Files",
        "",
        f"- `{windows_zip}`: the program for 64-bit Windows 10 and 11; unpack it"
        " and double-click `kodelcalc.exe`, nothing to install.",
        f"- `{deb}`: the package for Debian 12 and Ubuntu 24.04 or newer; install it"
        f" with `sudo apt-get install ./{deb}`.",
        f"- `{web_zip}`: the web version's files, for hosting it yourself; it is"
        f" also at {WEB_VERSION}.",
        "- `SHA256SUMS`: the SHA-256 checksums of the files above.",
        "",
        "## Checking a download",
        "",
        f"On Windows, `Get-FileHash .\\{windows_zip} -Algorithm SHA256` in"
        " PowerShell must print the value that `SHA256SUMS` gives beside the file's"
        " name (in any case); on Linux, `sha256sum -c SHA256SUMS --ignore-missing`"
        " beside the files. The `kodelcalc.exe` in the ZIP has the SHA-256"
        f" `{exe_checksum}`.",
        "",
        f"Report a bug or a wrong result at {ISSUES}.",
        "",
    ])


def winget_manifests(version, zip_name, checksum, date):
    common = f"PackageIdentifier: {WINGET_ID}\nPackageVersion: {version}\n"
    footer = f"ManifestVersion: {WINGET_MANIFEST_VERSION}\n"
    header = "# Made by ./kodelcalc.sh release from the release's ZIP.\n"
    url = f"{RELEASES}/download/v{version}/{zip_name}"
    locale = {
        "ko-KR": ("코델 종합 계산기", "온라인 게임 코델 플레이어를 위한 계산기 모음",
                  "방어력, 재생력, 천명·공성·연대기 경험치, 캐시↔코돈 환산, 내구 보호율,"
                  " 강화 성공률 계산기. 결과저장.txt는 프로그램을 시작한 폴더에 저장됩니다."),
        "en-US": ("Kodel Calculator", "Calculators for players of the online game Kodel",
                  "Defense, regeneration, 천명, siege and chronicle experience, cash and"
                  " game-money conversion, durability protection and enhancement success"
                  " rates. 결과저장.txt is saved in the folder the program was started in."),
    }
    files = {
        f"{WINGET_ID}.yaml": header + common + "DefaultLocale: ko-KR\nManifestType: version\n" + footer,
        f"{WINGET_ID}.installer.yaml": header + common + "".join([
            "MinimumOSVersion: 10.0.0.0\n",
            "InstallerType: zip\n",
            "NestedInstallerType: portable\n",
            "NestedInstallerFiles:\n",
            "- RelativeFilePath: kodelcalc.exe\n",
            "  PortableCommandAlias: kodelcalc\n",
            f"ReleaseDate: {date}\n",
            "Installers:\n",
            "- Architecture: x64\n",
            f"  InstallerUrl: {url}\n",
            f"  InstallerSha256: {checksum.upper()}\n",
            "ManifestType: installer\n",
        ]) + footer,
    }
    for tag, (name, short, description) in locale.items():
        kind = "defaultLocale" if tag == "ko-KR" else "locale"
        files[f"{WINGET_ID}.locale.{tag}.yaml"] = header + common + "".join([
            f"PackageLocale: {tag}\n",
            "Publisher: kodelcalc\n",
            f"PublisherUrl: {HOMEPAGE}\n",
            f"PublisherSupportUrl: {ISSUES}\n",
            f"PackageName: {name}\n",
            f"PackageUrl: {HOMEPAGE}\n",
            "License: MIT\n",
            f"LicenseUrl: {HOMEPAGE}/blob/main/LICENSE\n",
            f"ShortDescription: {short}\n",
            f"Description: {description}\n",
            *(["Moniker: kodelcalc\n", "Tags:\n- kodel\n- 코델\n- calculator\n- 계산기\n"]
              if kind == "defaultLocale" else []),
            f"ReleaseNotesUrl: {RELEASES}/tag/v{version}\n",
            f"ManifestType: {kind}\n",
        ]) + footer
    return files


def scoop_manifest(version, zip_name, checksum):
    manifest = {
        "version": version,
        "description": "코델 종합 계산기: 온라인 게임 코델 플레이어를 위한 계산기 모음"
                       " (Calculators for players of the online game Kodel)",
        "homepage": HOMEPAGE,
        "license": "MIT",
        "architecture": {"64bit": {
            "url": f"{RELEASES}/download/v{version}/{zip_name}",
            "hash": checksum,
        }},
        "bin": "kodelcalc.exe",
        "shortcuts": [["kodelcalc.exe", "코델 종합 계산기"]],
        # Kept across updates. Scoop links a file it keeps by a hard link,
        # which each save keeps, and would make a folder of a name that
        # does not exist yet: the empty file comes first.
        "pre_install": "if (!(Test-Path \"$persist_dir\\결과저장.txt\")) "
                       "{ New-Item \"$dir\\결과저장.txt\" -ItemType File | Out-Null }",
        "persist": "결과저장.txt",
        "checkver": "github",
        "autoupdate": {"architecture": {"64bit": {
            "url": f"{RELEASES}/download/v$version/kodelcalc-$version-windows-x64.zip",
        }}},
    }
    return json.dumps(manifest, ensure_ascii=False, indent=2) + "\n"


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    os.chmod(path, 0o644)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--version", required=True)
    parser.add_argument("--commit", default="")
    parser.add_argument("--deb", type=pathlib.Path, required=True)
    parser.add_argument("--windows-zip", type=pathlib.Path, required=True)
    parser.add_argument("--web", type=pathlib.Path, required=True)
    parser.add_argument("--changelog", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--manifests", type=pathlib.Path, required=True)
    args = parser.parse_args()

    version = args.version
    release = version.split("+")[0]
    commit = args.commit or (version.split("+g", 1)[1] if "+g" in version else "?")
    for made, name in ((args.deb, "the .deb"), (args.windows_zip, "the Windows ZIP"),
                       (args.web / "index.html", "the web folder")):
        if not made.is_file():
            sys.exit(f"make-release: no {made} ({name})")
    if version not in args.windows_zip.name or version not in args.deb.name:
        sys.exit(f"make-release: {args.windows_zip.name} and {args.deb.name} are not of version {version}")
    web_version = (args.web / "version.txt").read_text(encoding="utf-8").strip()
    if web_version != version:
        sys.exit(f"make-release: the web folder is of version {web_version}, not {version}")

    date = zip_entry_date()
    files = {}
    files[args.windows_zip.name] = args.windows_zip.read_bytes()
    files[args.deb.name] = args.deb.read_bytes()

    web_zip = f"kodelcalc-{version}-web.zip"
    entries = []
    for path in sorted(args.web.rglob("*")):
        name = path.relative_to(args.web).as_posix()
        entries.append((name + "/", b"") if path.is_dir() else (name, path.read_bytes()))
    scratch = args.out.parent / (args.out.name + ".web-zip")
    write_zip(str(scratch), entries, date)
    files[web_zip] = scratch.read_bytes()
    scratch.unlink()

    with zipfile.ZipFile(args.windows_zip) as archive:
        exe_checksum = sha256(archive.read("kodelcalc.exe"))
    notes = f"kodelcalc-{version}-release-notes.md"
    files[notes] = release_notes(
        version, release, commit, changelog_section(args.changelog, release),
        (args.windows_zip.name, args.deb.name, web_zip), exe_checksum).encode("utf-8")

    files["SHA256SUMS"] = "".join(
        f"{sha256(data)}  {name}\n"
        for name, data in sorted(files.items(), key=lambda item: item[0].encode())).encode()

    # The folder holds what this release made, and nothing of an earlier one.
    if args.out.exists():
        for old in args.out.iterdir():
            if old.is_dir() and not old.is_symlink():
                sys.exit(f"make-release: {old} is a folder; dist/ holds files only")
            old.unlink()
    args.out.mkdir(parents=True, exist_ok=True)
    os.chmod(args.out, 0o755)
    for name, data in files.items():
        write(args.out / name, data)

    zip_checksum = sha256(files[args.windows_zip.name])
    day = datetime.datetime(*date[:3]).strftime("%Y-%m-%d")
    for name, text in winget_manifests(version, args.windows_zip.name, zip_checksum, day).items():
        write(args.manifests / "winget" / name, text.encode("utf-8"))
    write(args.manifests / "scoop" / "kodelcalc.json",
          scoop_manifest(version, args.windows_zip.name, zip_checksum).encode("utf-8"))
    for folder in (args.manifests, args.manifests / "winget", args.manifests / "scoop"):
        os.chmod(folder, 0o755)
    print(f"make-release: {args.out}/ holds {len(files)} files, SHA256SUMS among them; "
          f"manifests in {args.manifests}/")


if __name__ == "__main__":
    main()
