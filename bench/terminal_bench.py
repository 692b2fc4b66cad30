#!/usr/bin/env python3
"""Whole-process figures of `practice` on a pseudo-terminal of 80 by 25, with GNU Typist and a
floor program (one that only answers each key with 3 bytes) run through the same harness in the
same run: CPU while a key is awaited, CPU and terminal bytes while a race is typed at 10 keys a
second, the time from a key to the first byte of its update, a tutorial page turn, a full
repaint after a resize, start-up to the first full screen, peak memory, and the chaser's pace
and bytes a step, idle and while the typist types. Prints the table of the README."""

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
PACE_STEPS = 50  # the least number of chaser steps a pace is measured over
PAGE_TURNS = 20
FLOOR_KEYS = 250  # about as many as a race
TYPING_ROUNDS = 3


def terminal_env(home, extra=None):
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "HOME": home, "PATH": "/usr/bin:/bin"}
    env.update(extra or {})
    return env


# --- the programs ------------------------------------------------------------------------


class Practice:
    name = "Keywise practice"

    def __init__(self, program, course, home):
        self.program, self.course, self.home = program, course, home
        colour, table = course_files(course)
        # Lessons (menu choice 7) or the tutorial (8) on machine type 2, quiet, with the
        # course's colours and table.
        self.block = f"7,4,1,0,1,1,0,2,{colour},{table},0,1,0,10,0"
        self.tutorial_block = "8" + self.block[1:]
        self.speeds = speed_list(os.path.join(course, table))

    def start(self, block=None):
        env = terminal_env(self.home, {"KEYWISE_SHARED": block or self.block})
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
    cpu0 = s.cpu_ns()
    first = now_ns()
    for i, key in enumerate(keys):
        s.pump_until(first + int(i * interval_s * 1e9))
        sent.append(s.send(key))
    s.pump(interval_s)
    cpu1, last = s.cpu_ns(), now_ns()
    latencies, sizes = responses(s, sent, interval_s)
    return {"keys": len(keys), "cpu_ns": cpu1 - cpu0, "ns": last - first,
            "latencies": latencies, "sizes": sizes, "rss_mib": s.peak_rss_kib() / 1024}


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


# --- the report --------------------------------------------------------------------------


def fmt(value, digits, unit=""):
    return "n/a" if value is None else f"{value:.{digits}f}{unit}"


def ratio(ours, ref):
    if ours is None or ref is None or ref == 0:
        return "—"
    return f"{ours / ref:.2f}"


def report(rows):
    print("| figure | Keywise | GNU Typist | ratio | target |")
    print("|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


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
            rows.append((f"in-process: {label} (`{name}`)", time(b) + extra(b), "—", "—", "—"))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--practice", required=True, help="the practice program")
    parser.add_argument("--course", required=True, help="the course directory")
    parser.add_argument("--floor", required=True, help="the floor program")
    parser.add_argument("--gtypist", help="GNU Typist, the reference (none: no reference)")
    parser.add_argument("--in-process", help="the JSON output of kw_bench, for its rows")
    parser.add_argument("--starts", type=int, default=STARTS, help="start-ups to time")
    parser.add_argument("--only", default="start,idle,typing,pages,repaint,pace",
                        help="the measurements to make, separated by commas")
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="kw_bench_")
    ours = Practice(os.path.abspath(args.practice), os.path.abspath(args.course), home)
    ref = GnuTypist(args.gtypist, home) if args.gtypist else None
    floor = Floor(os.path.abspath(args.floor), home)
    speeds = ours.speeds
    middle = (len(speeds) - 1) // 2
    only = args.only.split(",")

    def both(name, measure_ours, measure_ref):
        if name not in only:
            return None, None
        return measure_ours(), (measure_ref() if ref else None)

    print(f"course {args.course}, test table speeds {speeds}", flush=True)
    start = both("start", lambda: measure_start(ours, args.starts),
                 lambda: measure_start(ref, args.starts))
    idle = both("idle", lambda: measure_idle(ours), lambda: measure_idle(ref))
    # The three in turn, round after round, so that each meets the machine as the others do.
    typed = {"floor": [], "ours": [], "ref": []}
    for _ in range(TYPING_ROUNDS if "typing" in only else 0):
        typed["floor"].append(measure_reference_typing(floor, floor.keys()))
        typed["ours"].append(measure_race(ours, middle))
        if ref:
            typed["ref"].append(measure_reference_typing(ref))
    typing = (typing_figures(typed["ours"]), typing_figures(typed["ref"]))
    floor_typing = typing_figures(typed["floor"])
    pages = both("pages", lambda: measure_page_turns(ours), lambda: measure_page_turns(ref))
    repaint = both("repaint", lambda: measure_repaint(ours, lambda s: race_start(ours, s, middle)),
                   lambda: measure_repaint(ref, lambda s: (
                       ref.race_keys(ref.lines) if ref.ready(s) else None)))
    idle_paces = [(speeds[i], measure_idle_pace(ours, i) if "pace" in only else None)
                  for i in (0, middle, len(speeds) - 1)]
    typed_pace = (typing_figures([measure_race(ours, middle, 0.2)]) if "pace" in only
                  else None)

    get = lambda pair, key: tuple(None if x is None else x[key] for x in pair)
    rows = []
    cpu_idle = get(idle, "cpu")
    rows.append(("CPU while waiting 10 s for a key", fmt(cpu_idle[0], 3, " %"),
                 fmt(cpu_idle[1], 3, " %"), "—", "≤ 0.01 %"))
    idle_bytes = get(idle, "bytes")
    rows.append(("bytes written while waiting for a key", fmt(idle_bytes[0], 0),
                 fmt(idle_bytes[1], 0), "—", "0"))
    cpu = get(typing, "cpu")
    rows.append(("CPU while typing a race at 10 keys/s, chaser moving", fmt(cpu[0], 3, " %"),
                 fmt(cpu[1], 3, " %"), ratio(*cpu), "—"))
    if floor_typing:
        f = floor_typing
        rows.append((f"… as a multiple of the floor's ({f['cpu']:.3f} %)",
                     fmt(None if cpu[0] is None else cpu[0] / f["cpu"], 2, " ×"),
                     fmt(None if cpu[1] is None else cpu[1] / f["cpu"], 2, " ×"), "—",
                     "≤ 1.2 ×"))
    per_key = get(typing, "bytes_per_key")
    rows.append(("terminal bytes per correct race key (median)", fmt(per_key[0], 0),
                 fmt(per_key[1], 0), ratio(*per_key), "3"))
    for key, label in (("latency_median", "median"), ("latency_p95", "95th percentile")):
        lat = get(typing, key)
        rows.append((f"key written to first byte back, {label}", fmt(lat[0], 3, " ms"),
                     fmt(lat[1], 3, " ms"), ratio(*lat), "—"))
        if floor_typing:
            base = floor_typing[key]
            beyond = lambda v: "n/a" if v is None else f"{v - base:+.3f} ms ({v / base:.2f} ×)"
            rows.append((f"… beyond the floor's ({base:.3f} ms)", beyond(lat[0]),
                         beyond(lat[1]), "—", "≤ +0.05 ms"))
    rows.append(("tutorial page turn, key to first byte (median)", fmt(pages[0], 3, " ms"),
                 fmt(pages[1], 3, " ms"), ratio(*pages), "≤ 1 ms"))
    rows.append(("full repaint of the typing screen after a resize", fmt(repaint[0], 0, " B"),
                 fmt(repaint[1], 0, " B"), ratio(*repaint), "< 1.5 KB"))
    middle_pace = dict(idle_paces).get(speeds[middle])
    rows.append(("chaser step, bytes (median, idle race)",
                 fmt(middle_pace and middle_pace["step_bytes"], 0, " B"), "—", "—", "≤ 40 B"))
    rows.append(("start-up to the first full screen (median of 15)", fmt(start[0], 1, " ms"),
                 fmt(start[1], 1, " ms"), ratio(*start), "≤ 10 ms"))
    rss = get(typing, "rss_mib")
    rows.append(("peak resident memory (VmHWM)", fmt(rss[0], 2, " MiB"), fmt(rss[1], 2, " MiB"),
                 ratio(*rss), "≤ 3 MiB"))

    def pace_row(label, speed, steps_per_s, steps):
        wpm = steps_per_s * 60 / 6
        off = 100.0 * abs(wpm / speed - 1)
        return (f"{label}, {speed} wpm ({steps} steps)", f"{wpm:.2f} wpm ({off:.2f} % off)",
                "—", "—", "within 1 %")

    for speed, pace in idle_paces:
        if pace:
            rows.append(pace_row("chaser's pace, idle typist", speed, pace["steps_per_s"],
                                 pace["steps"]))
    for label, race in (("chaser's pace, typing 5 keys/s", typed_pace),
                        ("chaser's pace, typing 10 keys/s", typing[0])):
        if race and race.get("pace"):
            rows.append(pace_row(label, speeds[middle], *race["pace"]))
    if args.in_process:
        rows += in_process_rows(args.in_process)
    print()
    report(rows)
    print()
    for name, waited, keys in zip(("Keywise", "GNU Typist"), idle, typing):
        if waited:
            print(f"{name}: {waited['cpu_ns']} ns of CPU in {waited['seconds']:.1f} s waiting")
        if keys:
            print(f"{name}: {keys['keys']} keys typed in {keys['runs']} runs")
    if floor_typing:
        f = floor_typing
        print(f"floor: {f['keys']} keys typed in {f['runs']} runs, {f['cpu']:.3f} % CPU, key to "
              f"first byte {f['latency_median']:.3f} ms median, {f['latency_p95']:.3f} ms p95")
    return 0


def race_start(tool, s, speed_index):
    """The keys of the race that `s` has been walked to, or nothing."""
    lines = tool.to_race(s, speed_index)
    return None if lines is None else tool.race_keys(lines)


if __name__ == "__main__":
    sys.exit(main())
