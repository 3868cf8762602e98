#!/usr/bin/env python3
"""Key latency of qv-surv on a pseudo-terminal, beside another full-screen program.

Starts the suite on an 80x25 pseudo-terminal in a temporary folder holding a job of 9999 points,
loads it, and sends keys one at a time: menu switches, digits typed into a point-number field,
zooms of the plot view and the points list from 1 to 9999. For each key it takes the time to the
first byte of the answer, the time until the output is quiet (the last byte before a gap of
--quiet-ms) and the bytes sent. Then it types characters into another full-screen program of the
system (nano, vim or less, the first installed) on the same terminal type, as the yardstick.

    bench/latency.py [--binary build/app/qv-surv ...] [--term xterm-256color] [--switches E]

Several --binary options measure each build in the same run (a build before a change beside the
one after). Times are milliseconds; p50 and p99 over the keys of each kind. The machine is shared
and noisy: compare the rows of one run, not figures from different runs.
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80

def terminal_keys(term):
    """What the keys send on this terminal type (in keypad mode, as curses sets it up)."""
    import curses

    with open(os.devnull, "w") as null:
        curses.setupterm(term, null.fileno())
    keys = {"Esc": b"\x1b", "Enter": b"\r", "BS": b"\x7f", "Alt-G": b"\x1bg"}
    # Alt and a digit where the terminal has no such function key (a VT100 has F1 to F4).
    for name, cap, alt in [("F1", "kf1", b"\x1b1"), ("F2", "kf2", b"\x1b2"), ("F8", "kf8", b"\x1b8")]:
        keys[name] = curses.tigetstr(cap) or alt
    return keys


class Session:
    """One program on a pseudo-terminal of 80x25."""

    def __init__(self, argv, term, cwd):
        env = dict(os.environ, TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        self.started = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
                os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.out = b""

    def _read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        if not ready:
            return None
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            raise EOFError("the program ended")
        self.out += data
        return data

    def expect(self, text, timeout=30.0):
        """Waits for text in what arrives from now on, then until the output is quiet."""
        start = len(self.out)
        deadline = time.monotonic() + timeout
        while text.encode() not in self.out[start:]:
            if time.monotonic() > deadline:
                raise TimeoutError(f"{text!r} did not appear")
            self._read(deadline - time.monotonic())
        self.settle()

    def first_frame(self, text, quiet, timeout=30.0):
        """Ms from the start to the last byte of the first screen: the one that shows `text`,
        once the output is quiet after it."""
        deadline = time.monotonic() + timeout
        last = None
        while text.encode() not in self.out:
            if time.monotonic() > deadline:
                raise TimeoutError(f"{text!r} did not appear")
            if self._read(deadline - time.monotonic()) is not None:
                last = time.perf_counter()
        while self._read(quiet) is not None:
            last = time.perf_counter()
        return (last - self.started) * 1e3

    def resident(self):
        """The resident memory in kB: all of it, and the part that is mapped files (the
        program and its shared libraries), from /proc."""
        fields = {}
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                name, _, value = line.partition(":")
                fields[name] = value.split()[0] if value.split() else "0"
        return int(fields.get("VmRSS", 0)), int(fields.get("RssFile", 0))

    def settle(self, quiet=0.15):
        while self._read(quiet) is not None:
            pass

    def key(self, keys, quiet, until=None, timeout=30.0):
        """Sends keys; returns (ms to the first byte, ms to the last before quiet, bytes).

        With `until`, the answer is over once that text has come and the output is quiet."""
        start = len(self.out)
        sent = time.perf_counter()
        os.write(self.fd, keys)
        first = last = None
        deadline = sent + timeout
        while True:
            answered = until is None or until.encode() in self.out[start:]
            wait = quiet if first is not None and answered else deadline - time.perf_counter()
            data = self._read(wait)
            now = time.perf_counter()
            if data is None:
                if first is not None and answered:
                    break
                if now > deadline:
                    raise TimeoutError(f"no answer to {keys!r}")
                continue
            if first is None:
                first = now
            last = now
        return (first - sent) * 1e3, (last - sent) * 1e3, len(self.out) - start

    def close(self, quit_keys=None):
        """Ends the program: with its own quit keys when given, else (or when they fail) a kill."""
        if quit_keys:
            os.write(self.fd, quit_keys)
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                try:
                    self._read(0.1)
                except EOFError:
                    break
                if os.waitpid(self.pid, os.WNOHANG)[0] == self.pid:
                    os.close(self.fd)
                    return
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def write_job(folder, points=9999):
    """A coordinate file JOB.QVC of `points` points on a grid, with elevations and lines."""
    lines = []
    for p in range(1, points + 1):
        north = 5000.0 + (p // 100) * 10.0 + (p % 7) * 0.123
        east = 4000.0 + (p % 100) * 10.0 + (p % 11) * 0.217
        lines.append(f" {p}    {north:.8f}    {east:.8f}")
    lines.append("0 0 0")
    for p in range(1, points + 1):
        lines.append(f" {p}  {100 + (p % 50) * 0.5:.3f} P{p}")
    lines.append("0 -1 0")
    run = []
    for start in range(1, 2000, 20):  # 100 polylines of 9 points, within the 1000 entries
        run.extend(str(p) for p in range(start, start + 9))
        run.append("-1")
    lines.extend(run)
    lines.append("-999")
    with open(os.path.join(folder, "JOB.QVC"), "w") as f:
        f.write("\n".join(lines) + "\n")


def other_argv(name, path, text):
    if name == "nano":
        return [path, "--ignorercfiles", text]
    if name.startswith("vi"):
        return [path, "-u", "NONE", "-i", "NONE", "-N", "-n", text]
    return [path, text]


def median(values):
    return sorted(values)[len(values) // 2]


def measure_starts(binaries, name, path, term, folder, args):
    """Start to first frame, each build and the other program started in turn, args.starts
    times: rows of (what, times in ms), and per build the ratios of its starts to the other
    program's of the same round."""
    text = os.path.join(folder, "start.txt")
    with open(text, "w") as f:
        f.write("".join(f"line {i}\n" for i in range(1, 500)))
    quiet = args.quiet_ms / 1e3
    others, suites = [], [[] for _ in binaries]
    for _ in range(args.starts):
        if path:
            s = Session(other_argv(name, path, text), term, folder)
            try:
                # The last text line of nano's and vim's first screen, less's page.
                others.append(s.first_frame("line 21", quiet))
            finally:
                s.close()
        for i, binary in enumerate(binaries):
            s = Session([binary] + ([args.switches] if args.switches else []), term, folder)
            try:
                # The title box, which stays a moment before the File menu opens.
                suites[i].append(s.first_frame("QUALVEN SURVEYOR", quiet))
            finally:
                s.close()  # nothing typed: nothing to keep
    return others, suites


def measure_memory(binaries, name, path, term, folder, args):
    """Resident memory (kB: all, mapped files) of each build with the 9999-point job loaded,
    and of the other program holding a text file of about 1 MB."""
    quiet = args.quiet_ms / 1e3
    KEYS = terminal_keys(term)
    other = None
    if path:
        text = os.path.join(folder, "megabyte.txt")
        with open(text, "w") as f:
            f.write("".join(f"line {i:>7} of a text file of about one megabyte, as typed\n"
                            for i in range(1, 17000)))
        s = Session(other_argv(name, path, text), term, folder)
        try:
            s.first_frame("line", quiet)
            s.settle(0.5)
            other = s.resident()
        finally:
            s.close()
    suites = []
    for binary in binaries:
        job = tempfile.mkdtemp(dir=folder)
        write_job(job)
        s = Session([binary] + ([args.switches] if args.switches else []), term, job)
        try:
            s.expect("Select FILE function")
            s.key(KEYS["F1"], quiet, until="Enter file name")
            s.key(b"job", quiet)
            s.key(KEYS["Enter"], quiet, until="Select FILE function")
            s.settle(0.5)
            suites.append(s.resident())
        finally:
            s.close(b"qyn")
    return other, suites


def percentile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def measure_suite(binary, term, folder, args):
    """Rows of (what, [(first, quiet, bytes), ...]) for one build of the suite."""
    KEYS = terminal_keys(term)
    rows = []
    folder = tempfile.mkdtemp(dir=folder)  # a folder of its own: no recovery file of another run
    write_job(folder)
    s = Session([binary] + ([args.switches] if args.switches else []), term, folder)
    quit_keys = None
    try:
        s.expect("Select FILE function")
        s.key(KEYS["F1"], args.quiet_ms / 1e3, until="Enter file name")
        s.key(b"job", args.quiet_ms / 1e3)  # Caps Lock is held on: this arrives as JOB
        start = len(s.out)
        s.key(KEYS["Enter"], args.quiet_ms / 1e3, until="Select FILE function")
        if b"DOES NOT EXIST" in s.out[start:]:
            raise RuntimeError("the job file was not found")
        quiet = args.quiet_ms / 1e3

        menu = [b"F"]  # the File menu is open after the load

        def open_menu(letter):  # a letter of the menu already open has no answer to wait for
            if menu[0] != letter:
                s.key(letter, quiet)
                menu[0] = letter

        for letters, what in [(b"ECF", "menu switch (E C F)"),
                              (b"ECBRKTUF", "menu switch (all 8, 4 programs)")]:
            open_menu(b"F")
            keys = [letters[i % len(letters):][:1] for i in range(args.keys)]
            rows.append((what, [s.key(k, quiet) for k in keys]))
            menu[0] = keys[-1]

        open_menu(b"C")
        s.key(KEYS["F2"], quiet, until="Inverse FROM Point #")
        digits = []
        for i in range(args.keys):
            digits.append(s.key(str(1 + i % 9).encode(), quiet))
            if i % 4 == 3:
                for _ in range(4):
                    s.key(KEYS["BS"], quiet)
        rows.append(("digit typed into a field", digits))
        s.key(KEYS["Esc"], quiet, until="Select COGO function")

        s.key(KEYS["Alt-G"], quiet)
        s.settle(0.3)
        zooms = [s.key(b"+" if i % 2 == 0 else b"-", quiet) for i in range(max(2, args.keys // 4))]
        rows.append(("plot zoom, 9999 points", zooms))
        s.key(KEYS["Esc"], quiet)
        s.settle(0.3)

        open_menu(b"F")
        lists = []
        for _ in range(args.lists):
            s.key(KEYS["F8"], quiet, until="First Point to List")
            s.key(b"1", quiet)
            s.key(KEYS["Enter"], quiet, until="Last Point")
            s.key(b"9999", quiet)
            lists.append(s.key(KEYS["Enter"], max(quiet, 0.1), until="to exit", timeout=120))
            s.key(KEYS["Esc"], quiet)
        rows.append(("points list 1 to 9999", lists))
        quit_keys = b"qyn"  # in the File menu: quit, yes, do not save
    finally:
        s.close(quit_keys)
    return rows


def other_program(name):
    for candidate in [name] if name else ["nano", "vim", "less"]:
        path = shutil.which(candidate)
        if path:
            return candidate, path
    return None, None


def measure_other(name, path, term, folder, args):
    text = os.path.join(folder, "typed.txt")
    with open(text, "w") as f:
        f.write("".join(f"line {i}\n" for i in range(1, 500)))
    quiet = args.quiet_ms / 1e3
    s = Session(other_argv(name, path, text), term, folder)
    try:
        s.settle(1.0)
        if name.startswith("vi"):
            s.key(b"i", quiet)
        if name == "less":
            keys = [s.key(b"j", quiet) for _ in range(args.keys)]
            what = f"{name}: a line down (j)"
        else:
            keys = [s.key(b"x", quiet) for _ in range(args.keys)]
            what = f"{name}: a character typed"
    finally:
        s.close()
    return [(what, keys)]


def report(label, rows, yardstick=None):
    for what, keys in rows:
        first = [k[0] for k in keys]
        done = [k[1] for k in keys]
        sent = [k[2] for k in keys]
        versus = f"{percentile(done, 0.99) / yardstick:>7.2f}" if yardstick else f"{'':>7}"
        print(f"{label:<12} {what:<32} {len(keys):>4} "
              f"{percentile(first, 0.5):>7.2f} {percentile(first, 0.99):>7.2f} "
              f"{percentile(done, 0.5):>7.2f} {percentile(done, 0.99):>7.2f} {versus} "
              f"{sum(sent) / len(sent):>9.1f} {max(sent):>6}")


def report_start(binaries, name, path, args, folder):
    """The start to the first frame and the resident memory, beside the other program's."""
    binaries = [os.path.abspath(b) for b in binaries]
    labels = ["qv-surv" if len(binaries) == 1 else f"qv-surv #{i + 1}" for i in range(len(binaries))]
    others, suites = measure_starts(binaries, name, path, args.term, folder, args)
    print(f"start to the first frame, {args.starts} starts each, in turns: ms min / median / max; "
          f"x_other the ratio to {name or 'the other program'}'s start of the same turn")
    if others:
        print(f"{name:<12} {min(others):>8.2f} {median(others):>8.2f} {max(others):>8.2f}")
    for label, times in zip(labels, suites):
        line = f"{label:<12} {min(times):>8.2f} {median(times):>8.2f} {max(times):>8.2f}"
        if others:
            ratios = [t / o for t, o in zip(times, others)]
            line += f"   x_other {min(ratios):.2f} / {median(ratios):.2f} / {max(ratios):.2f}"
        print(line)
    other, memory = measure_memory(binaries, name, path, args.term, folder, args)
    print("resident memory, MB: all (mapped files: the program and its shared libraries); "
          f"the suite with the 9999-point job loaded, {name or 'the other program'} with 1 MB of text")
    if other:
        print(f"{name:<12} {other[0] / 1024:>8.1f} ({other[1] / 1024:.1f})")
    for label, (rss, files) in zip(labels, memory):
        line = f"{label:<12} {rss / 1024:>8.1f} ({files / 1024:.1f})"
        if other:
            line += f"   x_other {rss / other[0]:.2f}"
        print(line)
    print()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", action="append",
                        help="qv-surv to measure (repeat to compare builds; default build/app/qv-surv)")
    parser.add_argument("--term", default="xterm-256color", help="TERM of the pseudo-terminal")
    parser.add_argument("--keys", type=int, default=200, help="keys of each kind")
    parser.add_argument("--lists", type=int, default=5, help="runs of the points list")
    parser.add_argument("--quiet-ms", type=float, default=30.0,
                        help="a gap this long ends the answer to a key")
    parser.add_argument("--switches", default="",
                        help="switch characters for the suite (E: the colour screen)")
    parser.add_argument("--other", help="the other program (default: nano, vim or less)")
    parser.add_argument("--starts", type=int, default=11,
                        help="starts of each program for the start-up and memory rows")
    parser.add_argument("--only-start", action="store_true",
                        help="only the start to the first frame and the resident memory")
    args = parser.parse_args()
    binaries = args.binary or [os.path.join(here, "..", "build", "app", "qv-surv")]

    name, path = other_program(args.other)
    with tempfile.TemporaryDirectory(prefix="qv-latency-") as folder:
        for binary in binaries:
            if not os.path.exists(binary):
                sys.exit(f"{binary} is not built: cmake -S . -B build && cmake --build build -j4")
        print(f"TERM={args.term}, {COLS}x{ROWS}, switches '{args.switches}'")
        report_start(binaries, name, path, args, folder)
        if args.only_start:
            for i, binary in enumerate(binaries if len(binaries) > 1 else []):
                print(f"qv-surv #{i + 1}: {binary}")
            return
        print(f"times in ms from the key to the first byte (first) and "
              f"to the last byte before {args.quiet_ms:g} ms of quiet (quiet); p50, p99; x_other is "
              "quiet p99 over the other program's")
        print(f"{'program':<12} {'keys':<32} {'n':>4} {'first50':>7} {'first99':>7} "
              f"{'quiet50':>7} {'quiet99':>7} {'x_other':>7} {'bytes/key':>9} {'max':>6}")
        # The yardstick first, so that every row of the suite can be set beside it.
        yardstick = None
        if path is None:
            print("no other full-screen program is installed; for one: apt-get install nano",
                  file=sys.stderr)
        else:
            other = measure_other(name, path, args.term, folder, args)
            yardstick = percentile([k[1] for k in other[0][1]], 0.99)
            report(name, other)
        for i, binary in enumerate(binaries):
            label = "qv-surv" if len(binaries) == 1 else f"qv-surv #{i + 1}"
            report(label, measure_suite(os.path.abspath(binary), args.term, folder, args),
                   yardstick)
    if len(binaries) > 1 and not args.only_start:
        for i, binary in enumerate(binaries):
            print(f"qv-surv #{i + 1}: {binary}")


if __name__ == "__main__":
    main()
