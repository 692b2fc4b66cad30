#!/usr/bin/env python3
"""Whole-process figures of builds of `practice` on a pseudo-terminal of 80 by 25, with GNU Typist
and a floor program (one that only answers each key with 3 bytes) run through the same harness
in the same rounds: CPU while a key is awaited, CPU, wake-ups and terminal bytes while a race is
typed at 10 keys a second, the time from a key to the first byte of its update, a tutorial page
turn, a full repaint after a resize, start-up to the first full screen, peak memory, and the
chaser's pace and bytes a step, idle and while the typist types, without the keyboard guide and
with it drawn (a terminal of 80 by 33, the US layout). Every program is measured once
in each round; the table gives each figure's min / median / max over the rounds, and those of
its ratios, round by round, to GNU Typist's and to the floor's."""

import argparse
import copy
import os
import re
import shutil
import statistics
import sys
import tempfile

from pty_session import ROWS, PtySession, now_ns

KEY_INTERVAL_S = 0.1  # 10 keys a second
IDLE_S = 5.0
BURST_GAP_NS = 2_000_000  # an update is the bytes that follow each other within 2 ms
STARTS = 15
PACE_STEPS = 10  # the least number of chaser steps a pace is measured over, in each round
PAGE_TURNS = 10
HUB_STARTS = 5
FLOOR_KEYS = 250  # about as many as a race
ROUNDS = 5
GUIDE_ROWS = 33  # the 80 by 25 screen and the keyboard guide's 8 rows below it
GUIDE_LAYOUT = "us"


def terminal_env(home, extra=None):
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "HOME": home, "PATH": "/usr/bin:/bin"}
    env.update(extra or {})
    return env


# --- the programs ------------------------------------------------------------------------


class Practice:
    def __init__(self, name, program, course, home):
        self.name = name
        self.program, self.course, self.home = program, course, home
        self.hub = os.path.join(os.path.dirname(program), "keywise")  # built beside it
        colour, table = course_files(course)
        # Lessons (menu choice 7) or the tutorial (8) on machine type 2, quiet, with the
        # course's colours and table.
        self.block = f"7,4,1,0,1,1,0,2,{colour},{table},0,1,0,10,0"
        self.tutorial_block = "8" + self.block[1:]
        self.speeds = speed_list(os.path.join(course, table))
        self.guide = None  # the layout of the keyboard guide, drawn in a terminal with room

    def guided(self):
        """The same build started with the keyboard guide below the screen."""
        tool = copy.copy(self)
        tool.guide = GUIDE_LAYOUT
        return tool

    def start(self, block=None):
        extra = {"KEYWISE_SHARED": block or self.block}
        if self.guide:
            extra["KEYWISE_GUIDE"] = self.guide
        return PtySession([self.program], terminal_env(self.home, extra), self.course,
                          GUIDE_ROWS if self.guide else ROWS)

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

    def tutorial(self):
        """A session at the tutorial's first page, and the key that turns to the next."""
        s = self.start(self.tutorial_block)
        return (s, b"+") if s.wait_for_key_wait() else (s, None)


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
        # Tutorial pages of fifteen lines each, turned with the space bar.
        self.pages = os.path.join(home, "pages.typ")
        with open(self.pages, "w") as f:
            for page in range(1, PAGE_TURNS + 3):
                f.write(f"T:Page {page} of the tutorial\n")
                for line in self.lines * 4:
                    f.write(" :" + line[:60] + "\n")
            f.write("X:\n")

    def start(self, script=None):
        # -t: the terminal's own cursor (no blinking of its own); -s: no beeps.
        return PtySession([self.program, "-t", "-s", script or self.script],
                          terminal_env(self.home), self.home)

    def ready(self, s):
        return s.wait_quiet(1.0)

    def race_keys(self, lines):
        return [ch.encode() for line in lines for ch in line + "\r"]

    def tutorial(self):
        s = self.start(self.pages)
        return (s, b" ") if s.wait_quiet(1.0) else (s, None)


class Floor:
    """The floor: a program that answers each key with 3 bytes and does nothing else."""
    name = "floor"

    def __init__(self, program, home):
        self.program, self.home = program, home

    def start(self):
        return PtySession([self.program], terminal_env(self.home), self.home)

    def ready(self, s):
        return s.wait_quiet(0.3)

    def keys(self):
        text = " ".join(GnuTypist.lines)
        return [ch.encode() for ch in (text * 2)[:FLOOR_KEYS]]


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


# --- the chaser on the screen ---------------------------------------------------------------


CHASER_HEAD = re.compile(r"O:")


class ChaserSteps:
    """Watches a race session and notes the time of each chaser step: the chaser is the
    topmost head ("O:") on the six race rows (the lower one, when there are two, is its picture
    entering the next line); a step moves it one column right or down to a later line."""

    def __init__(self):
        self.steps = []  # (time of the chunk that drew it, row, column)
        self.ended = False

    def __call__(self, s):
        if self.ended:
            return
        head = None
        for row in range(3, 19, 3):
            m = CHASER_HEAD.search(s.row_text(row))
            if m:
                head = (row, m.start())
                break
        if head is None:
            self.ended = bool(self.steps)  # the picture is gone: the race is over
            return
        if self.steps and self.steps[-1][1:] == head:
            return
        if self.steps:
            row, col = self.steps[-1][1:]
            if not ((head[0] == row and head[1] == col + 1) or head[0] > row):
                self.ended = True  # no chaser step: the race is over
                return
        self.steps.append((s.chunks[-1][0],) + head)

    def pace(self):
        """Steps per second from the second step on (the first one's budget also pays for the
        first key), and the number of steps that is over."""
        if len(self.steps) < 4:
            return None
        t0, t1 = self.steps[1][0], self.steps[-1][0]
        n = len(self.steps) - 2
        return n / ((t1 - t0) / 1e9), n

    def bytes(self, s):
        """The bytes of each step's update but the last (the catch draws more)."""
        return [burst_size(s, t) for t, _, _ in self.steps[1:-1]]


def burst_size(s, start, stop=None):
    """The bytes written from `start` on, up to the first pause of 2 ms (or `stop`)."""
    size, last = 0, None
    for t, data in s.chunks:
        if t < start or (stop is not None and t >= stop):
            continue
        if last is not None and t - last > BURST_GAP_NS:
            break
        size, last = size + len(data), t
    return size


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


def measure_hub(tool, starts=HUB_STARTS):
    """`keywise` started with a fresh home to its first screen: the median time to the end of
    that screen (ms), and the largest peak memory (MiB) once it waits for a key."""
    times, peaks = [], []
    for _ in range(starts):
        home = tempfile.mkdtemp(prefix="kw_hub_")
        s = PtySession([tool.hub], terminal_env(home), home)
        try:
            end = s.first_burst_end_ns()
            if end is not None and s.wait_for_key_wait():
                times.append((end - s.started_ns) / 1e6)
                peaks.append(s.peak_rss_kib() / 1024)
        finally:
            s.close()
            shutil.rmtree(home, ignore_errors=True)
    return (statistics.median(times), max(peaks)) if times else (None, None)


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


def responses(s, sent, interval_s, skip_first=True):
    """For each key (after the first, which starts what is typed, unless `skip_first` is
    false): the time to the first byte of its update (ms) and the bytes of that update."""
    latencies, sizes = [], []
    for i in range(1 if skip_first else 0, len(sent)):
        start = sent[i]
        stop = sent[i + 1] if i + 1 < len(sent) else start + int(interval_s * 1e9)
        first = next((t for t, _ in s.chunks if start <= t < stop), None)
        if first is None:
            sizes.append(0)
            continue
        latencies.append((first - start) / 1e6)
        sizes.append(burst_size(s, first, stop))
    return latencies, sizes


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def measure_typing(s, keys, interval_s=KEY_INTERVAL_S):
    """Types `keys` `interval_s` apart: CPU over the typing, bytes per key, key-to-byte times."""
    sent = []
    cpu0, woken0 = s.cpu_ns(), s.wake_ups()
    first = now_ns()
    for i, key in enumerate(keys):
        s.pump_until(first + int(i * interval_s * 1e9))
        sent.append(s.send(key))
    s.pump(interval_s)
    cpu1, woken1, last = s.cpu_ns(), s.wake_ups(), now_ns()
    latencies, sizes = responses(s, sent, interval_s)
    return {"keys": len(keys), "cpu_ns": cpu1 - cpu0, "ns": last - first,
            "latencies": latencies, "sizes": sizes, "rss_mib": s.peak_rss_kib() / 1024,
            "output": s.bytes_between(first, last + 1), "wake_ups": woken1 - woken0}


def typing_figures(runs):
    """The figures of typing runs taken together: CPU over all their time, the key-to-byte
    times and update sizes of all their keys, the largest memory and the chaser's pace over
    all their steps."""
    runs = [r for r in runs if r]
    if not runs:
        return None
    latencies = [t for r in runs for t in r["latencies"]]
    paces = [r["pace"] for r in runs if r.get("pace")]
    steps = sum(n for _, n in paces)
    return {
        "runs": len(runs),
        "keys": sum(r["keys"] for r in runs),
        "cpu": 100.0 * sum(r["cpu_ns"] for r in runs) / sum(r["ns"] for r in runs),
        "bytes_per_key": statistics.median([b for r in runs for b in r["sizes"]]),
        "latency_median": statistics.median(latencies) if latencies else None,
        "latency_p95": percentile(latencies, 95) if latencies else None,
        "rss_mib": max(r["rss_mib"] for r in runs),
        "output_per_key": sum(r["output"] for r in runs) / sum(r["keys"] for r in runs),
        "wake_ups_per_key": sum(r["wake_ups"] for r in runs) / sum(r["keys"] for r in runs),
        "pace": (steps / sum(n / rate for rate, n in paces), steps) if paces else None,
    }


def measure_race(tool, speed_index, interval_s=KEY_INTERVAL_S):
    """A race typed `interval_s` a key: the typing figures and the chaser's pace meanwhile."""
    s = tool.start()
    try:
        lines = tool.to_race(s, speed_index)
        if lines is None:
            return None
        chaser = ChaserSteps()
        s.watch = chaser
        typed = measure_typing(s, tool.race_keys(lines), interval_s)
        typed["pace"] = chaser.pace()
        return typed
    finally:
        s.close()


def measure_reference_typing(tool, keys=None):
    s = tool.start()
    try:
        if not tool.ready(s):
            return None
        return measure_typing(s, keys or tool.race_keys(tool.lines))
    finally:
        s.close()


def measure_idle_pace(tool, speed_index, least_steps=PACE_STEPS, limit_s=60.0):
    """The chaser's steps a second for a typist who types the first letter and then nothing,
    over races until `least_steps` steps are measured; and the bytes of a step's update."""
    steps, seconds, sizes = 0, 0.0, []
    while steps < least_steps:
        s = tool.start()
        try:
            lines = tool.to_race(s, speed_index)
            if lines is None:
                return None
            chaser = ChaserSteps()
            s.watch = chaser
            s.send(lines[0][0].encode("cp437"))
            deadline = now_ns() + int(limit_s * 1e9)
            while now_ns() < deadline and not chaser.ended and s.read_ready(1000):
                if chaser.steps and now_ns() - chaser.steps[-1][0] > 3e9:
                    break  # no step for a while: the chaser has caught the cursor
            pace = chaser.pace()
            if pace is None:
                return None
            steps += pace[1]
            seconds += pace[1] / pace[0]
            sizes += chaser.bytes(s)
        finally:
            s.close()
    return {"steps_per_s": steps / seconds, "steps": steps,
            "step_bytes": statistics.median(sizes)}


def measure_page_turns(tool, turns=PAGE_TURNS, interval_s=0.3):
    """Key to the first byte of the next tutorial page, median over `turns` pages, in ms."""
    s, key = tool.tutorial()
    try:
        if key is None:
            return None
        sent = [turn(s, key, interval_s) for _ in range(turns)]
        latencies, _ = responses(s, sent, interval_s, skip_first=False)
        return statistics.median(latencies) if latencies else None
    finally:
        s.close()


def turn(s, key, interval_s):
    sent = s.send(key)
    s.pump(interval_s)
    return sent


def measure_repaint(tool, start_typing):
    """The bytes of a full repaint of the typing screen, after the terminal was made one row
    larger and then 80 by 25 again."""
    s = tool.start()
    try:
        keys = start_typing(s)
        if keys is None:
            return None
        for key in keys[:3]:
            s.send(key)
            s.pump(0.2)
        s.resize(26, 80)
        s.pump(0.5)
        t = s.resize(25, 80)
        s.pump(0.5)
        return burst_size(s, t)
    finally:
        s.close()


# --- the rounds and the report ---------------------------------------------------------------


def keywise_round(tool, speeds, starts):
    """One round of every figure of a Keywise build; None where a measurement failed."""
    middle = (len(speeds) - 1) // 2
    f = {}
    f["start"] = measure_start(tool, starts)
    f["hub_start"], f["hub_rss"] = measure_hub(tool)
    idle = measure_idle(tool)
    f["idle_cpu"], f["idle_bytes"] = (idle["cpu"], idle["bytes"]) if idle else (None, None)
    f.update(typing_round(measure_race(tool, middle)))
    f["page"] = measure_page_turns(tool)
    f["repaint"] = measure_repaint(tool, lambda s: race_start(tool, s, middle))
    for i in (0, middle, len(speeds) - 1):
        pace = measure_idle_pace(tool, i)
        f[f"idle_pace_{i}"] = pace and pace_off(pace["steps_per_s"], speeds[i])
        if i == middle:
            f["step_bytes"] = pace and pace["step_bytes"]
    f.update(middle_pace(tool.guided(), speeds, "guide_"))
    return f


def middle_pace(tool, speeds, prefix=""):
    """The race at the middle speed: the chaser's pace while the typist types at 10 keys/s and
    the bytes of a correct key, then the pace off the speed with an idle typist and the bytes of
    a step; the figures' keys begin with `prefix`."""
    middle = (len(speeds) - 1) // 2
    typed = typing_round(measure_race(tool, middle))
    pace = measure_idle_pace(tool, middle)
    return {prefix + "typed_pace": typed.get("typed_pace"),
            prefix + "per_key": typed.get("per_key"),
            f"{prefix}idle_pace_{middle}": pace and pace_off(pace["steps_per_s"], speeds[middle]),
            prefix + "step_bytes": pace and pace["step_bytes"]}


def pace_round(tool, speeds, n):
    """The middle speed's pace figures without the keyboard guide and with it, the one measured
    first taking turns round by round (`n`)."""
    halves = [lambda: middle_pace(tool, speeds), lambda: middle_pace(tool.guided(), speeds,
                                                                        "guide_")]
    f = {}
    for half in halves if n % 2 == 0 else halves[::-1]:
        f.update(half())
    return f


def reference_round(tool, starts):
    f = {"start": measure_start(tool, starts)}
    idle = measure_idle(tool)
    f["idle_cpu"], f["idle_bytes"] = (idle["cpu"], idle["bytes"]) if idle else (None, None)
    f.update(typing_round(measure_reference_typing(tool)))
    f["page"] = measure_page_turns(tool)
    f["repaint"] = measure_repaint(
        tool, lambda s: tool.race_keys(tool.lines) if tool.ready(s) else None)
    return f


def floor_round(tool):
    return typing_round(measure_reference_typing(tool, tool.keys()))


def typing_round(run):
    t = typing_figures([run])
    if not t:
        return {}
    return {"cpu": t["cpu"], "per_key": t["bytes_per_key"], "output_per_key": t["output_per_key"],
            "wake_ups_per_key": t["wake_ups_per_key"], "latency": t["latency_median"],
            "latency_p95": t["latency_p95"], "rss": t["rss_mib"],
            "typed_pace": t["pace"] and t["pace"][0] * 60 / 6}


def pace_off(steps_per_s, speed):
    """How far the chaser's pace is off the speed chosen, in %."""
    return 100.0 * abs(steps_per_s * 60 / 6 / speed - 1)


def spread(values):
    """min / median / max of the values measured (None where not measured)."""
    values = [v for v in values if v is not None]
    if not values:
        return None
    return min(values), statistics.median(values), max(values)


def show(triple, digits, unit=""):
    if triple is None:
        return "n/a"
    lo, mid, hi = triple
    return f"{lo:.{digits}f} / {mid:.{digits}f} / {hi:.{digits}f}{unit}"


def show_ratio(triple, digits=2):
    """A ratio's spread over the rounds, and what it shows: "on a par" where it covers 1."""
    if triple is None:
        return "—"
    lo, _, hi = triple
    verdict = "on a par" if lo <= 1 <= hi else ("lower in every round" if hi < 1
                                                else "higher in every round")
    return show(triple, digits) + f" ({verdict})"


def ratios(rounds, name, base, key):
    values = []
    for r in rounds:
        ours, ref = r.get(name, {}).get(key), r.get(base, {}).get(key)
        if ours is not None and ref:
            values.append(ours / ref)
    return spread(values)


# (key, label, digits, unit, goal, compared with GNU Typist, compared with the floor)
FIGURES = [
    ("start", "start-up to the first full screen (median of 15 starts)", 1, " ms",
     "≤ GNU Typist's", True, False),
    ("rss", "peak resident memory while typing a race (VmHWM)", 2, " MiB", "≤ 3 MiB", True,
     False),
    ("hub_start", "`keywise`: start-up to its first screen (median of 5 starts)", 1, " ms", "—",
     False, False),
    ("hub_rss", "`keywise`: peak resident memory at its first screen", 2, " MiB", "≤ 3 MiB",
     False, False),
    ("idle_cpu", "CPU while waiting 5 s for a key", 3, " %", "≤ 0.01 %", False, False),
    ("idle_bytes", "bytes written while waiting for a key", 0, "", "0", False, False),
    ("cpu", "CPU while typing a race at 10 keys/s, chaser moving", 3, " %",
     "≤ 1.0 × GNU Typist's", True, True),
    ("wake_ups_per_key", "wake-ups (voluntary switches) per key while typing", 2, "", "—", True,
     True),
    ("per_key", "terminal bytes per correct race key (median)", 0, "", "3", True, True),
    ("output_per_key", "all output per race key (bytes written while typing / keys)", 1, "",
     "≤ GNU Typist's", True, True),
    ("latency", "key written to first byte back, median", 3, " ms", "≤ floor + 0.05 ms", True,
     True),
    ("latency_p95", "key written to first byte back, 95th percentile", 3, " ms",
     "≤ floor + 0.05 ms", True, True),
    ("page", "tutorial page turn, key to first byte (median)", 3, " ms", "≤ 1 ms", True, False),
    ("repaint", "full repaint of the typing screen after a resize", 0, " B", "< 1.5 KB", True,
     False),
    ("step_bytes", "chaser step, bytes (median, idle race, middle speed)", 0, " B", "≤ 40 B",
     False, False),
    ("typed_pace", "chaser's pace while typing at 10 keys/s, middle speed", 2, " wpm",
     "within 1 %", False, False),
    ("guide_per_key", "with the keyboard guide (80 by 33): bytes per correct race key (median)",
     0, "", "< 40", False, False),
    ("guide_step_bytes", "with the keyboard guide: chaser step, bytes (median, idle race)", 0,
     " B", "≤ 40 B", False, False),
    ("guide_typed_pace", "with the keyboard guide: chaser's pace while typing at 10 keys/s", 2,
     " wpm", "within 1 %", False, False),
]

# The figures with the keyboard guide beside the same without it: (key, key without the guide,
# digits of the ratio).
GUIDE_PAIRS = [("guide_per_key", "per_key", 2), ("guide_step_bytes", "step_bytes", 2),
               ("guide_typed_pace", "typed_pace", 4)]


def report(rounds, names, speeds):
    """The table: each figure's min / median / max over the rounds for each program, and the
    same of its ratio (round by round) to GNU Typist's and to the floor's."""
    middle = (len(speeds) - 1) // 2
    figures = FIGURES + [(f"idle_pace_{i}", f"chaser's pace off the speed, idle typist, "
                          f"{speeds[i]} wpm", 2, " %", "within 1 %", False, False)
                         for i in (0, middle, len(speeds) - 1)] + [
        (f"guide_idle_pace_{middle}", f"with the keyboard guide: chaser's pace off the speed, "
         f"idle typist, {speeds[middle]} wpm", 2, " %", "within 1 %", False, False)]
    print("| figure | program | min / median / max | ÷ GNU Typist's | ÷ floor's | goal |")
    print("|---|---|---|---|---|---|")
    for key, label, digits, unit, goal, by_ref, by_floor in figures:
        for name in names + ["GNU Typist", "floor"]:
            triple = spread([r.get(name, {}).get(key) for r in rounds])
            if triple is None:
                continue
            to_ref = ratios(rounds, name, "GNU Typist", key) if by_ref and name in names else None
            to_floor = (ratios(rounds, name, "floor", key) if by_floor and name != "floor"
                        else None)
            print(f"| {label} | {name} | {show(triple, digits, unit)} | {show_ratio(to_ref)} | "
                  f"{show_ratio(to_floor)} | {goal} |")
    print()
    print("With the keyboard guide ÷ without it, round by round:")
    print()
    print("| figure | program | min / median / max |")
    print("|---|---|---|")
    labels = {key: label for key, label, *_ in FIGURES}
    for guided, plain, digits in GUIDE_PAIRS:
        for name in names:
            values = []
            for r in rounds:
                ours, base = r.get(name, {}).get(guided), r.get(name, {}).get(plain)
                if ours is not None and base:
                    values.append(ours / base)
            print(f"| {labels[plain]} | {name} | {show_ratio(spread(values), digits)} |")


def in_process_rows(path):
    """The rows of the in-process figures, from the JSON output of kw_bench."""
    import json
    with open(path) as f:
        found = {b["name"]: b for b in json.load(f)["benchmarks"]}

    def time(b):
        return f"{b['cpu_time'] / 1000:.2f} µs" if b["time_unit"] == "ns" else "n/a"

    rows = []
    for name, label, extra in (
            ("BM_RefreshAfterOneCell", "one changed cell to the host", lambda b: ""),
            ("BM_PaintCursorStep", "drawing a cursor step",
             lambda b: f", {b['bytes_per_update']:.0f} B"),
            ("BM_RepaintRaceScreen", "drawing the whole race screen",
             lambda b: f", {b['bytes']:.0f} B"),
            ("BM_PaintChaserStep", "drawing an idle race's chaser steps",
             lambda b: f" for {b['steps']:.0f}; a step {b['bytes_median']:.0f} B median, "
                       f"{b['bytes_max']:.0f} B most (the catch)")):
        b = found.get(name)
        if b and not b.get("error_occurred"):
            rows.append((f"`{name}`: {label}", time(b) + extra(b)))
    return rows


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--practice", action="append", required=True, metavar="NAME=PROGRAM",
                        help="a build of the practice program to measure, by name (repeatable)")
    parser.add_argument("--course", required=True, help="the course directory")
    parser.add_argument("--floor", required=True, help="the floor program")
    parser.add_argument("--gtypist", help="GNU Typist, the reference (none: no reference)")
    parser.add_argument("--in-process", help="the JSON output of kw_bench, for its rows")
    parser.add_argument("--starts", type=int, default=STARTS, help="start-ups to time a round")
    parser.add_argument("--rounds", type=int, default=ROUNDS, help="rounds of every figure")
    parser.add_argument("--pace-only", action="store_true",
                        help="only the chaser's pace and bytes at the middle speed, without the "
                             "keyboard guide and with it (no reference, no floor)")
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="kw_bench_")
    course = os.path.abspath(args.course)
    builds = []
    for spec in args.practice:
        name, _, program = spec.partition("=")
        builds.append(Practice(name, os.path.abspath(program), course, home))
    ref = GnuTypist(args.gtypist, home) if args.gtypist else None
    floor = Floor(os.path.abspath(args.floor), home)
    speeds = builds[0].speeds
    print(f"course {args.course}, test table speeds {speeds}", flush=True)
    print(f"load average at the start: {load()} ({os.cpu_count()} cores)", flush=True)

    # Every program in turn within a round, the order turned by one each round, so that each
    # meets the machine as the others do.
    if args.pace_only:
        runs = [(b.name, lambda n, b=b: pace_round(b, speeds, n)) for b in builds]
    else:
        runs = [(b.name, lambda n, b=b: keywise_round(b, speeds, args.starts)) for b in builds]
        if ref:
            runs.append(("GNU Typist", lambda n: reference_round(ref, args.starts)))
        runs.append(("floor", lambda n: floor_round(floor)))
    rounds = []
    for n in range(args.rounds):
        figures = {}
        order = runs[n % len(runs):] + runs[:n % len(runs)]
        for name, measure in order:
            figures[name] = measure(n)
        rounds.append(figures)
        print(f"round {n + 1} of {args.rounds} done, load average {load()}", flush=True)
    print(f"load average at the end: {load()}")
    print()
    report(rounds, [b.name for b in builds], speeds)
    if args.in_process:
        print()
        print("In-process (Google Benchmark, its own repetitions; build of the first program):")
        print()
        print("| figure | time, bytes |")
        print("|---|---|")
        for label, value in in_process_rows(args.in_process):
            print(f"| {label} | {value} |")
    return 0


def race_start(tool, s, speed_index):
    """The keys of the race that `s` has been walked to, or nothing."""
    lines = tool.to_race(s, speed_index)
    return None if lines is None else tool.race_keys(lines)


if __name__ == "__main__":
    sys.exit(main())
