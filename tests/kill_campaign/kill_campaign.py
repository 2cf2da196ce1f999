#!/usr/bin/env python3
"""Kills saves of large result lists at random moments and checks the file
after every kill: it must be the whole old file or the whole new one.

The saves are tests/kill_campaign/save_loop's, which saves the list again and
again into its working folder through the program's own ResultFileWriter,
each save of the next generation; a kill (SIGKILL, which no handler sees)
comes at a random moment within the next few saves. After it the file must
be exactly the file of the last generation reported saved (old) or of the
next one (new); every other file, a missing one among them, is a finding,
but for a file that a killed rewrite in place left half rewritten with the
whole old file in its copy beside it, which the next save puts back (that
is counted apart).
What a killed save left beside the file is counted; the next save must
settle it. Each round alternates the layouts: one name, which a save
replaces by a rename, and two hard links, which it rewrites in place with
the old content kept in a copy beside it.

  tests/kill_campaign/kill_campaign.py linux [--kills 1000] [--lines 20000]
  tests/kill_campaign/kill_campaign.py windows [--kills 300] [--lines 20000]

`linux` runs build/ci/tests/save_loop, `windows` build/windows/tests/
save_loop.exe under Wine (cmake/wine-run.sh, in the prefix
build/windows/wineprefix-kill); build the ci or the windows preset first.
The folder is build/kill-campaign-<platform> (on the disk, not in memory).
Prints what it found and exits 1 when any file was neither old nor new.
"""

import argparse
import collections
import os
import random
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NAME = "결과저장.txt"
OTHER = "other.txt"
LEFT_STEM = "." + NAME + "."


def expected_bytes(generation, lines):
    """The file that save_loop writes for `generation`, as it writes it."""
    text = [f"kill campaign, generation {generation} (2008-04-04 오후 3:04:05)", "", ""]
    text += [f"클리어 경험치 : {1350000000 + i} (세대 {generation})" for i in range(lines)]
    text += ["", "Made by Nebrix (푸른돌@가람)"]
    return "".join(line + "\r\n" for line in text).encode("cp949")


def generation_of(content):
    """The generation that the first line of `content` names, or None."""
    first = content.split(b"\r\n", 1)[0]
    prefix = b"kill campaign, generation "
    if not first.startswith(prefix):
        return None
    number = first[len(prefix):].split(b" ", 1)[0]
    return int(number) if number.isdigit() else None


class Campaign:
    def __init__(self, platform, lines, seed):
        self.platform = platform
        self.lines = lines
        self.random = random.Random(seed)
        self.folder = ROOT / "build" / f"kill-campaign-{platform}"
        self.environment = dict(os.environ)
        if platform == "windows":
            self.program = [str(ROOT / "cmake" / "wine-run.sh"),
                            str(ROOT / "build" / "windows" / "tests" / "save_loop.exe")]
            self.environment["WINEPREFIX"] = str(ROOT / "build" / "windows" / "wineprefix-kill")
            # Hangul file names need a UTF-8 locale on the Unix side.
            self.environment["KODELCALC_WINE_LOCALE"] = "C.UTF-8"
        else:
            self.program = [str(ROOT / "build" / "ci" / "tests" / "save_loop")]
        self.expected = {}
        self.found = collections.Counter()
        self.findings = []

    @staticmethod
    def kill(process):
        """Kills the run of saves and waits until none of its processes is
        left (under Wine, the program is a child of the one started)."""
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        while True:
            try:
                os.killpg(process.pid, 0)
            except ProcessLookupError:
                return output
            time.sleep(0.01)

    def bytes_of(self, generation):
        if generation not in self.expected:
            self.expected[generation] = expected_bytes(generation, self.lines)
        return self.expected[generation]

    def start(self, generation, saves=None):
        command = self.program + [str(generation), str(self.lines)]
        if saves is not None:
            command.append(str(saves))
        return subprocess.Popen(command, cwd=self.folder, env=self.environment,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                start_new_session=True)

    def run_saves(self, generation, saves):
        """Runs `saves` saves to their end; gives the last generation saved."""
        process = self.start(generation, saves)
        output, _ = process.communicate(timeout=300)
        text = output.decode("utf-8", "replace")
        if process.returncode != 0 or f"saved {generation + saves - 1}" not in text:
            sys.exit(f"save_loop failed ({process.returncode}): {text[-500:]}")
        return generation + saves - 1

    def layout(self, hard_links):
        """Makes the folder hold the file of one generation, with a second
        name when `hard_links`; gives that generation."""
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        last = self.run_saves(1, 1)
        if hard_links:
            os.link(self.folder / NAME, self.folder / OTHER)
        return last

    def save_time(self):
        """How long one save of the list takes, in seconds, from the start
        of a run of saves."""
        self.layout(False)
        process = self.start(2)
        process.stdout.readline()  # ready
        begun = time.monotonic()
        for _ in range(5):
            process.stdout.readline()
        elapsed = (time.monotonic() - begun) / 5
        self.kill(process)
        return elapsed

    def round(self, last, hard_links, longest_delay):
        """One kill; gives the generation the file holds after it."""
        process = self.start(last + 1)
        if process.stdout.readline().strip() != b"ready":
            sys.exit("save_loop did not start")
        time.sleep(self.random.uniform(0, longest_delay))
        output = self.kill(process)
        for line in output.decode("utf-8", "replace").splitlines():
            if line.startswith("saved "):
                last = max(last, int(line.split()[1]))
            elif line.startswith("failed "):
                self.findings.append(f"a save failed: {line}")
        layout = "two hard links" if hard_links else "one name"
        left = sorted(p.name for p in self.folder.iterdir() if p.name.startswith(LEFT_STEM))
        if left:
            self.found[f"{layout}: left files beside it for the next save"] += 1
        file = self.folder / NAME
        if not file.exists():
            self.found[f"{layout}: no file"] += 1
            self.findings.append(f"{layout}: no file after a kill; beside it: {left}")
            return last
        content = file.read_bytes()
        generation = generation_of(content)
        if generation is None or content != self.bytes_of(generation):
            # A rewrite in place that was killed: the next save puts the old
            # file back from its copy, if the copy is whole.
            copies = [name for name in left if name.endswith(".bak")
                      and (self.folder / name).read_bytes() == self.bytes_of(last)]
            if copies:
                self.found[f"{layout}: half rewritten, the old file whole in a copy beside it"] += 1
            else:
                self.found[f"{layout}: broken"] += 1
                self.findings.append(f"{layout}: a broken file of {len(content)} bytes, "
                                     f"first line {content[:60]!r}; beside it: {left}")
            return last
        if hard_links and (self.folder / OTHER).read_bytes() != content:
            self.found[f"{layout}: the second name differs"] += 1
            self.findings.append(f"{layout}: the second name differs from the first")
        if generation == last:
            self.found[f"{layout}: old"] += 1
        elif generation == last + 1:
            self.found[f"{layout}: new"] += 1
        else:
            self.found[f"{layout}: another generation"] += 1
            self.findings.append(f"{layout}: generation {generation} after {last} was saved")
        return max(last, generation)

    def settle(self, last, hard_links):
        """A save after the kills leaves the file and nothing else."""
        last = self.run_saves(last + 1, 1)
        names = sorted(p.name for p in self.folder.iterdir())
        wanted = sorted([NAME] + ([OTHER] if hard_links else []))
        if names != wanted:
            self.findings.append(f"after the last save the folder holds {names}")
        if (self.folder / NAME).read_bytes() != self.bytes_of(last):
            self.findings.append("the last save's file is not whole")

    def run(self, kills, rounds_per_layout):
        save = self.save_time()
        print(f"{self.platform}: one save of {self.lines} lines takes {save * 1000:.0f} ms; "
              f"kills within the first {4 * save * 1000:.0f} ms of a run")
        done = 0
        hard_links = False
        while done < kills:
            last = self.layout(hard_links)
            for _ in range(min(rounds_per_layout, kills - done)):
                last = self.round(last, hard_links, 4 * save)
                done += 1
            self.settle(last, hard_links)
            hard_links = not hard_links
        print(f"{done} kills:")
        for what, count in sorted(self.found.items()):
            print(f"  {what}: {count}")
        for finding in self.findings:
            print(f"  FOUND {finding}")
        return not self.findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("platform", choices=["linux", "windows"])
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--lines", type=int, default=20000)
    parser.add_argument("--rounds-per-layout", type=int, default=25)
    parser.add_argument("--seed", type=int, default=None)
    arguments = parser.parse_args()
    seed = arguments.seed if arguments.seed is not None else random.randrange(1 << 30)
    print(f"seed {seed}")
    campaign = Campaign(arguments.platform, arguments.lines, seed)
    held = campaign.run(arguments.kills, arguments.rounds_per_layout)
    sys.exit(0 if held else 1)


if __name__ == "__main__":
    main()
