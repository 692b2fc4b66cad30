#!/usr/bin/env python3
"""Writes the start-up order of `keywise` and `practice` (cmake/start_order/PROGRAM.txt): the
functions of the program that run from its start to its first screen, and for `practice`
through a race typed at 10 keys a second, as callgrind records them on a pseudo-terminal of 80
by 25. Linked with lld, these functions stand together at the start of the program's code, so
that the pages the kernel maps around each one it runs hold other functions that run too.

    usage: bench/start_order.py BUILD_DIR     (a Release build with its course built; needs
                                               valgrind and the screen model python3-pyte)
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import terminal_bench as tb
from pty_session import PtySession

HEADER = """\
# The functions that `{program}` runs {what}, by their
# link names: linked with lld, they stand together at the start of the program's code (see
# KEYWISE_START_ORDER in CMakeLists.txt). Names the program no longer has are passed over.
# Made by bench/start_order.py; run it again after a large change to what {what_short}.
"""
WHAT = {
    "keywise": ("from its start to its first screen", "the first screen runs"),
    "practice": ("from its start through a race typed at 10 keys a second",
                 "a race runs"),
}


def recorded(program, drive, work):
    """The functions of `program` that callgrind saw run while `drive(session)` ran."""
    out = os.path.join(work, "callgrind.out")
    wrapper = os.path.join(work, "run.sh")
    with open(wrapper, "w") as f:
        f.write(f'#!/bin/sh\nexec valgrind -q --tool=callgrind --demangle=no '
                f'--callgrind-out-file={out} {program} "$@"\n')
    os.chmod(wrapper, 0o755)
    drive(wrapper)
    dumps = sorted(n for n in os.listdir(work) if n.startswith("callgrind.out."))
    if not dumps:
        sys.exit(f"start_order: callgrind wrote nothing for {program}")
    return functions_of(os.path.join(work, dumps[-1]), os.path.realpath(program))


def functions_of(path, binary):
    """The names of the functions of `binary` in the callgrind file `path`: those it ran and
    those it called."""
    objects, names, found = {}, {}, set()

    def named(table, rest):
        m = re.match(r"\((\d+)\)(?: (.*))?", rest)
        if m.group(2) is not None:
            table[m.group(1)] = m.group(2)
        return table[m.group(1)]

    current, callee_object = None, None
    with open(path) as f:
        for line in f:
            key, _, rest = line.rstrip("\n").partition("=")
            if key == "ob":
                current = named(objects, rest)
            elif key == "cob":
                callee_object = named(objects, rest)
            elif key in ("fn", "cfn"):
                name = named(names, rest)
                where = callee_object if key == "cfn" and callee_object else current
                if where == binary:
                    found.add(re.sub(r"'\d+$", "", name))
                callee_object = None
    return sorted(n for n in found if not n.startswith("0x") and " " not in n)


def dump_and_close(session):
    subprocess.run(["callgrind_control", "-d", str(session.pid)], capture_output=True,
                   check=False)
    time.sleep(1)
    session.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    args = parser.parse_args()
    for tool in ("valgrind", "callgrind_control"):
        if not shutil.which(tool):
            sys.exit(f"start_order: {tool} is needed (apt-get install valgrind)")
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    bin_dir = os.path.join(os.path.abspath(args.build_dir), "bin")
    course = os.path.join(os.path.abspath(args.build_dir), "courses", "everyday")
    work = tempfile.mkdtemp(prefix="kw_order_")
    try:
        def hub(program):
            home = tempfile.mkdtemp(dir=work)
            s = PtySession([program], tb.terminal_env(home), home)
            s.first_burst_end_ns()
            s.wait_for_key_wait()
            dump_and_close(s)

        def race(program):
            practice = tb.Practice("practice", program, course, tempfile.mkdtemp(dir=work))
            s = practice.start()
            lines = practice.to_race(s, len(practice.speeds) // 2)
            if lines is None:
                sys.exit("start_order: practice did not come to its race")
            tb.measure_typing(s, practice.race_keys(lines))
            dump_and_close(s)

        for program, drive in (("keywise", hub), ("practice", race)):
            names = recorded(os.path.join(bin_dir, program), drive, tempfile.mkdtemp(dir=work))
            target = os.path.join(source, "cmake", "start_order", f"{program}.txt")
            what, what_short = WHAT[program]
            with open(target, "w") as f:
                f.write(HEADER.format(program=program, what=what, what_short=what_short))
                f.writelines(n + "\n" for n in names)
            print(f"{target}: {len(names)} functions")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
