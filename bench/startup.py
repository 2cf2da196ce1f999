#!/usr/bin/python3
"""Start-up of a program against a bare one, alternated in one run.

Starts each program in turn, RUNS times, on the X display of $DISPLAY, and
takes the time from starting it to its main window (the top-level window
titled TITLE) being mapped, as the X server reports it. Each window is then
left SETTLE seconds to paint and closed as a close box closes it
(WM_DELETE_WINDOW); the program must end by itself, and the peak of its
resident memory over the whole run is the kernel's (ru_maxrss).

    startup.py --title TITLE [--runs N] [--warm-up N] [--settle S]
               [--keep 'COMMAND'] NAME='COMMAND'... BARE='COMMAND'

Each program is measured against the last one, the yardstick. --keep
starts a command first that runs until the end (under Wine: a process that
keeps the prefix's own services running, as a desktop session would).
Prints, for each program, the median with the quartiles and the extremes
of both figures, and the ratios of the medians.
"""

import argparse
import os
import select
import shlex
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, Xatom, display, error, protocol


class Program:
    def __init__(self, name, command):
        self.name = name
        self.command = command
        self.milliseconds = []
        self.kilobytes = []


def window_title(screen, window):
    utf8 = screen.intern_atom("UTF8_STRING")
    try:
        name = window.get_full_property(screen.intern_atom("_NET_WM_NAME"), utf8)
        if name is not None:
            value = name.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else value
        name = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if name is not None:
            value = name.value
            return value.decode("latin-1") if isinstance(value, bytes) else value
    except error.XError:
        pass
    return None


def next_event(screen, deadline):
    """The next X event, or None once the deadline has passed."""
    while True:
        if screen.pending_events():
            return screen.next_event()
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        select.select([screen.fileno()], [], [], left)


def close_window(screen, window):
    close = protocol.event.ClientMessage(
        window=window,
        client_type=screen.intern_atom("WM_PROTOCOLS"),
        data=(32, [screen.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    window.send_event(close)
    screen.flush()


def wait_for_exit(pid, timeout):
    """The process's rusage once it has ended, or None if it did not in time."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ended, _, usage = os.wait4(pid, os.WNOHANG)
        if ended == pid:
            return usage
        time.sleep(0.005)
    return None


def run_once(screen, root, program, title, settle):
    """Milliseconds to the mapped main window and the peak kilobytes."""
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    while screen.pending_events():
        screen.next_event()
    start = time.perf_counter_ns()
    child = subprocess.Popen(program.command, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30
    window = None
    while window is None:
        event = next_event(screen, deadline)
        if event is None:
            child.kill()
            os.waitpid(child.pid, 0)
            child.returncode = -1
            sys.exit(f"startup: no window '{title}' from {program.name} within 30 s")
        if event.type == X.MapNotify and window_title(screen, event.window) == title:
            window = event.window
    mapped = time.perf_counter_ns()
    root.change_attributes(event_mask=X.NoEventMask)
    time.sleep(settle)
    close_window(screen, window)
    usage = wait_for_exit(child.pid, 20)
    child.returncode = 0
    if usage is None:
        os.kill(child.pid, signal.SIGKILL)
        os.waitpid(child.pid, 0)
        sys.exit(f"startup: {program.name} kept running after its window was closed")
    return (mapped - start) / 1e6, usage.ru_maxrss


def summary(values, unit, digits):
    ordered = sorted(values)
    q1, median, q3 = statistics.quantiles(ordered, n=4, method="inclusive")
    form = f"{{:.{digits}f}}"
    unit = f" {unit}" if unit else ""
    return (f"median {form.format(median)}{unit} (quartiles {form.format(q1)}-"
            f"{form.format(q3)}, range {form.format(ordered[0])}-{form.format(ordered[-1])})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--title", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--warm-up", type=int, default=2)
    parser.add_argument("--settle", type=float, default=0.3)
    parser.add_argument("--keep")
    parser.add_argument("--each", action="store_true", help="print every run's figures")
    parser.add_argument("programs", nargs="+", metavar="NAME='COMMAND'")
    arguments = parser.parse_args()
    programs = []
    for given in arguments.programs:
        name, _, command = given.partition("=")
        programs.append(Program(name, shlex.split(command)))

    screen = display.Display()
    root = screen.screen().root
    keeper = None
    if arguments.keep:
        keeper = subprocess.Popen(shlex.split(arguments.keep), stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    try:
        for _ in range(arguments.warm_up):
            for program in programs:
                run_once(screen, root, program, arguments.title, arguments.settle)
        for _ in range(arguments.runs):
            for program in programs:
                milliseconds, kilobytes = run_once(screen, root, program, arguments.title,
                                                   arguments.settle)
                program.milliseconds.append(milliseconds)
                program.kilobytes.append(kilobytes)
    finally:
        if keeper is not None:
            try:
                keeper.communicate(b"exit\r\n", timeout=20)
            except subprocess.TimeoutExpired:
                keeper.kill()
                keeper.wait()

    if len(programs) < 2:
        parser.error("a program and the bare one to measure it against")
    bare = programs[-1]
    width = max(len(program.name) for program in programs)
    print(f"start-up to the main window mapped, {arguments.runs} runs of each, alternated")
    for program in programs:
        print(f"  {program.name:<{width}}  {summary(program.milliseconds, 'ms', 1)}")
        print(f"  {'':<{width}}  peak memory {summary(program.kilobytes, 'KiB', 0)}")
        if arguments.each:
            print(f"  {'':<{width}}  each: " + " ".join(f"{m:.0f}" for m in program.milliseconds))
    for ours in programs[:-1]:
        time_ratio = statistics.median(ours.milliseconds) / statistics.median(bare.milliseconds)
        memory_ratio = statistics.median(ours.kilobytes) / statistics.median(bare.kilobytes)
        # Each run against the bare one just after it, which the machine's
        # load changed least.
        paired = [a / b for a, b in zip(ours.milliseconds, bare.milliseconds)]
        print(f"  ratio {ours.name} / {bare.name}: start-up {time_ratio:.2f}, "
              f"peak memory {memory_ratio:.3f}")
        print(f"  {'':<{width}}  start-up run by run: {summary(paired, '', 2)}")


if __name__ == "__main__":
    main()
