#!/usr/bin/env python3
"""Whole-process figures of `practice` on a pseudo-terminal of 80 by 25, with GNU Typist run
through the same harness as the reference: CPU while a key is awaited, CPU and terminal bytes
while a race is typed at 10 keys a second, the time from a key to the first byte of its
update, start-up to the first full screen, peak memory, and the chaser's pace."""

import argparse
import os
import re
import statistics
import sys
import tempfile

from pty_session import PtySession, now_ns

KEY_INTERVAL_S = 0.1  # 10 keys a second
IDLE_S = 10.0
BURST_GAP_NS = 2_000_000  # an update is the bytes that follow each other within 2 ms
STARTS = 15


def terminal_env(home, extra=None):
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "HOME": home, "PATH": "/usr/bin:/bin"}
    env.update(extra or {})
    return env


# --- the two programs --------------------------------------------------------------------


class Practice:
    name = "Keywise practice"

    def __init__(self, program, course, home):
        self.program, self.course, self.home = program, course, home
        colour, table = course_files(course)
        # Lessons (menu choice 7) on machine type 2, quiet, with the course's colours and table.
        self.block = f"7,4,1,0,1,1,0,2,{colour},{table},0,1,0,10,0"
        self.speeds = speed_list(os.path.join(course, table))

    def start(self):
        env = terminal_env(self.home, {"KEYWISE_SHARED": self.block})
        return PtySession([self.program], env, self.course)

    def ready(self, s):
        return s.wait_for_key_wait()

    def to_race(self, s, speed_index):
        """Walks the lesson pages to the race's wait for its first key: Enter, level 1, the
        speed's letter, Enter as the line-end key, Enter at the wall."""
        for key in [b"\r", b"1", bytes([ord("A") + speed_index]), b"\r", b"\r"]:
            if not s.wait_for_key_wait():
                return None
            s.send(key)
        if not s.wait_for_key_wait():
            return None
        lines = [s.row_text(3 * r)[20:].rstrip() for r in range(1, 7)]
        return lines if all(lines) else None

    def race_keys(self, lines):
        return [ch.encode("cp437") for line in lines for ch in line + "\r"]


class GnuTypist:
    name = "GNU Typist"
    lines = ["the quick brown fox jumps over the lazy dog and then runs far away",
             "from the farmer who keeps many sheep in a field beside the green river",
             "a small boat sails past the hills while the children wave from the shore",
             "every evening the old baker sells warm bread to the people of the town"]

    def __init__(self, program, home):
        self.program, self.home = program, home
        self.script = os.path.join(home, "bench.typ")
        with open(self.script, "w") as f:
            f.write("S:" + "\n :".join(self.lines) + "\n")

    def start(self):
        # -t: the terminal's own cursor (no blinking of its own); -s: no beeps.
        return PtySession([self.program, "-t", "-s", self.script], terminal_env(self.home),
                          self.home)

    def ready(self, s):
        return s.wait_quiet(1.0)

    def race_keys(self, lines):
        return [ch.encode() for line in lines for ch in line + "\r"]


def course_files(course):
    """The colour scheme and test table named in the course's settings file, or the first
    of each kind in the directory."""
    names = sorted(os.listdir(course))
    colour = next((n for n in names if re.fullmatch(r"CTABLE\d\.DAT", n)), "")
    table = next((n for n in names if re.fullmatch(r"TIME\w*\.DAT", n)), "")
    try:
        with open(os.path.join(course, "LOGO1.DAT"), encoding="latin-1") as f:
            f.readline()
            m = re.search(r"(CTABLE\d\.DAT)(TIME\w*\.DAT)", f.readline())
            if m:
                colour, table = m.groups()
    except OSError:
        pass
    return colour, table


def speed_list(table_path):
    """The twelve speeds offered, the last twelve numbers of the test table."""
    with open(table_path) as f:
        numbers = [int(n) for n in re.findall(r"-?\d+", f.read())]
    return numbers[-12:]


# --- the measurements ---------------------------------------------------------------------


def measure_start(tool, starts):
    """Median time from starting the process to the end of its first screen, in ms."""
    times = []
    for _ in range(starts):
        s = tool.start()
        end = s.first_burst_end_ns()
        if end is not None:
            times.append((end - s.started_ns) / 1e6)
        s.close()
    return statistics.median(times) if times else None


def measure_idle(tool):
    """CPU in % of one core and bytes written while the program waits for a key."""
    s = tool.start()
    try:
        if not tool.ready(s):
            return None
        cpu0, t0 = s.cpu_ns(), now_ns()
        s.pump(IDLE_S)
        cpu1, t1 = s.cpu_ns(), now_ns()
        return {"cpu": 100.0 * (cpu1 - cpu0) / (t1 - t0), "bytes": s.bytes_between(t0, t1),
                "cpu_ns": cpu1 - cpu0, "seconds": (t1 - t0) / 1e9}
    finally:
        s.close()


def responses(s, sent):
    """For each key after the first: the time to the first byte of its update (ms) and the
    bytes of that update."""
    latencies, sizes = [], []
    for i in range(1, len(sent)):
        start = sent[i]
        stop = sent[i + 1] if i + 1 < len(sent) else start + int(KEY_INTERVAL_S * 1e9)
        burst = [(t, len(d)) for t, d in s.chunks if start <= t < stop]
        if not burst:
            sizes.append(0)
            continue
        latencies.append((burst[0][0] - start) / 1e6)
        size, last = 0, burst[0][0]
        for t, n in burst:
            if t - last > BURST_GAP_NS:
                break
            size, last = size + n, t
        sizes.append(size)
    return latencies, sizes


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def measure_typing(s, keys):
    """Types `keys` at 10 a second: CPU over the typing, bytes per key, key-to-byte times."""
    sent = []
    cpu0 = s.cpu_ns()
    first = now_ns()
    for i, key in enumerate(keys):
        s.pump_until(first + int(i * KEY_INTERVAL_S * 1e9))
        sent.append(s.send(key))
    s.pump(KEY_INTERVAL_S)
    cpu1, last = s.cpu_ns(), now_ns()
    latencies, sizes = responses(s, sent)
    return {
        "keys": len(keys),
        "cpu": 100.0 * (cpu1 - cpu0) / (last - first),
        "bytes_per_key": statistics.median(sizes),
        "latency_median": statistics.median(latencies) if latencies else None,
        "latency_p95": percentile(latencies, 95) if latencies else None,
        "rss_mib": s.peak_rss_kib() / 1024,
    }


def measure_race(tool, speed_index):
    s = tool.start()
    try:
        lines = tool.to_race(s, speed_index)
        if lines is None:
            return None
        return measure_typing(s, tool.race_keys(lines))
    finally:
        s.close()


def measure_reference_typing(tool):
    s = tool.start()
    try:
        if not tool.ready(s):
            return None
        return measure_typing(s, tool.race_keys(tool.lines))
    finally:
        s.close()


CHASER_HEAD = re.compile(r"O:")


def measure_pace(tool, speed_index, limit_s=60.0):
    """The chaser's speed in words a minute (six characters a word, one column a step) for a
    typist who types the first letter and then nothing."""
    s = tool.start()
    try:
        lines = tool.to_race(s, speed_index)
        if lines is None:
            return None
        s.send(lines[0][0].encode("cp437"))
        steps = []  # (time, column of the head) at each step on line 1
        seen = 0
        deadline = now_ns() + int(limit_s * 1e9)
        while now_ns() < deadline and s.read_ready(1000):
            if len(s.chunks) == seen:
                if steps and now_ns() - steps[-1][0] > 3e9 + 3 * interval(steps):
                    break  # no step for a while: the chaser has caught the cursor
                continue
            seen = len(s.chunks)
            m = CHASER_HEAD.search(s.row_text(3))
            if m and (not steps or m.start() > steps[-1][1]):
                steps.append((s.chunks[-1][0], m.start()))
        # The first step's budget also pays for the first key: the pace is an idle typist's
        # from the second step on.
        if len(steps) < 4:
            return None
        (t0, c0), (t1, c1) = steps[1], steps[-1]
        steps_per_s = (c1 - c0) / ((t1 - t0) / 1e9)
        return {"wpm": steps_per_s * 60 / 6, "steps": c1 - c0}
    finally:
        s.close()


def interval(steps):
    if len(steps) < 2:
        return 1e9
    return (steps[-1][0] - steps[0][0]) / (len(steps) - 1)


# --- the report --------------------------------------------------------------------------


def fmt(value, digits):
    return "n/a" if value is None else f"{value:.{digits}f}"


def ratio(ours, ref):
    if ours is None or ref is None or ref == 0:
        return "n/a"
    return f"{ours / ref:.2f}"


def report(rows):
    header = ("figure", "Keywise", "GNU Typist", "ratio", "target", "met")
    table = [header] + rows
    widths = [max(len(str(r[i])) for r in table) for i in range(len(header))]
    for r in table:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())


def row(label, ours, ref, digits, target, at_most=True):
    met = "n/a" if ours is None else ("yes" if (ours <= target if at_most else ours >= target)
                                      else "NO")
    return (label, fmt(ours, digits), fmt(ref, digits), ratio(ours, ref),
            f"<= {target}" if at_most else f">= {target}", met)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--practice", required=True, help="the practice program")
    parser.add_argument("--course", required=True, help="the course directory")
    parser.add_argument("--gtypist", help="GNU Typist, the reference (none: no reference)")
    parser.add_argument("--starts", type=int, default=STARTS, help="start-ups to time")
    parser.add_argument("--only", default="start,idle,typing,pace",
                        help="the measurements to make, separated by commas")
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="kw_bench_")
    ours = Practice(os.path.abspath(args.practice), os.path.abspath(args.course), home)
    ref = GnuTypist(args.gtypist, home) if args.gtypist else None
    speeds = ours.speeds
    middle = (len(speeds) - 1) // 2

    only = args.only.split(",")

    def both(measure_ours, measure_ref, name):
        if name not in only:
            return None, None
        a = measure_ours()
        b = measure_ref() if ref else None
        return a, b

    print(f"course {args.course}, test table speeds {speeds}", flush=True)
    start = both(lambda: measure_start(ours, args.starts), lambda: measure_start(ref, args.starts),
                 "start")
    idle = both(lambda: measure_idle(ours), lambda: measure_idle(ref), "idle")
    typing = both(lambda: measure_race(ours, middle), lambda: measure_reference_typing(ref),
                  "typing")
    paces = [(speeds[i], measure_pace(ours, i) if "pace" in only else None)
             for i in (0, middle, len(speeds) - 1)]

    get = lambda pair, key: tuple(None if x is None else x[key] for x in pair)
    rows = [
        row("CPU while waiting for a key, % of a core", *get(idle, "cpu"), 3, 0.01),
        row("bytes written while waiting for a key", *get(idle, "bytes"), 0, 0),
        row("CPU while typing a race at 10 keys/s, %", *get(typing, "cpu"), 3, 0.12),
        row("bytes written per correct key (median)", *get(typing, "bytes_per_key"), 0, 12),
        row("key to first byte, median, ms", *get(typing, "latency_median"), 3, 0.30),
        row("key to first byte, 95th percentile, ms", *get(typing, "latency_p95"), 3, 0.36),
        row("start-up to the first full screen, ms", *start, 1, 10),
        row("peak resident memory, MiB", *get(typing, "rss_mib"), 2, 3),
    ]
    for speed, pace in paces:
        off = None if pace is None else 100.0 * abs(pace["wpm"] / speed - 1)
        rows.append(row(f"chaser pace at {speed} wpm, % off", off, None, 2, 1))
    print()
    report(rows)
    print()
    for speed, pace in paces:
        if pace:
            print(f"chaser at {speed} wpm: {pace['wpm']:.2f} wpm over {pace['steps']} steps")
    for name, waited, typed in zip(("Keywise", "GNU Typist"), idle, typing):
        if waited:
            print(f"{name}: {waited['cpu_ns']} ns of CPU in {waited['seconds']:.1f} s waiting")
        if typed:
            print(f"{name}: {typed['keys']} keys typed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
