"""A program run in a pseudo-terminal of 80 by 25 (or more rows), with every byte it writes
time-stamped and fed to a screen model, and its CPU time and memory read from /proc."""

import copy
import fcntl
import os
import select
import signal
import struct
import termios
import time

import pyte

COLUMNS, ROWS = 80, 25


def now_ns():
    return time.perf_counter_ns()


class TerminalScreen(pyte.Screen):
    """pyte's screen with the saved cursor of xterm, tmux and the Linux console: one saved
    cursor, which a restore leaves saved (pyte keeps a stack, and a second restore without a
    save between goes to the first row's first column)."""

    def save_cursor(self):
        self.savepoints.clear()
        super().save_cursor()

    def restore_cursor(self):
        kept = self.savepoints[-1] if self.savepoints else None
        super().restore_cursor()
        if kept:
            self.cursor = copy.copy(self.cursor)  # moving on leaves the saved one as it is
            self.savepoints.append(kept)


class PtySession:
    """One program on the slave side of a fresh pty of 80 columns and `rows` rows; the harness
    holds the master."""

    def __init__(self, argv, env, cwd, rows=ROWS):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, COLUMNS, 0, 0))
        self.screen = TerminalScreen(COLUMNS, rows)
        self._stream = pyte.ByteStream(self.screen)
        self.chunks = []  # (time in ns, bytes) of everything the program wrote
        self.watch = None  # called after each chunk is read, once the screen model has it
        self.started_ns = now_ns()
        self.pid = os.fork()
        if self.pid == 0:  # the child: the pty becomes its controlling terminal
            try:
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                os.close(master)
                os.close(slave)
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.master = master
        self.ended = False
        self._poll = select.poll()
        self._poll.register(master, select.POLLIN)

    # --- output ---------------------------------------------------------------------------

    def read_ready(self, timeout_ms):
        """Reads what the program wrote within `timeout_ms`; False once the program is gone."""
        if self.ended:
            return False
        if not self._poll.poll(max(0, timeout_ms)):
            return True
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        if not data:
            self.ended = True
            return False
        self.chunks.append((now_ns(), data))
        self._stream.feed(data)
        if self.watch:
            self.watch(self)
        return True

    def pump_until(self, deadline_ns):
        while now_ns() < deadline_ns and self.read_ready((deadline_ns - now_ns()) / 1e6):
            pass

    def pump(self, seconds):
        self.pump_until(now_ns() + int(seconds * 1e9))

    def wait_quiet(self, quiet_s, limit_s=10.0):
        """Reads until the program has written nothing for `quiet_s` (at most `limit_s`)."""
        limit = now_ns() + int(limit_s * 1e9)
        while now_ns() < limit and not self.ended:
            last = self.chunks[-1][0] if self.chunks else self.started_ns
            quiet_until = max(last, now_ns() - int(quiet_s * 1e9)) + int(quiet_s * 1e9)
            if now_ns() >= quiet_until:
                return True
            self.read_ready((min(quiet_until, limit) - now_ns()) / 1e6)
        return False

    def first_burst_end_ns(self, gap_s=0.02, limit_s=5.0):
        """Time of the last byte of the program's first burst of output (its first screen):
        the output that ends with a pause of `gap_s`."""
        while not self.chunks and not self.ended and now_ns() < self.started_ns + limit_s * 1e9:
            self.read_ready(10)
        self.wait_quiet(gap_s, limit_s)
        end = None
        for t, _ in self.chunks:
            if end is not None and t - end > gap_s * 1e9:
                break
            end = t
        return end

    def bytes_between(self, start_ns, end_ns):
        return sum(len(d) for t, d in self.chunks if start_ns <= t < end_ns)

    def row_text(self, row):
        """Row `row` (from 1) of the screen model."""
        return self.screen.display[row - 1]

    # --- input ----------------------------------------------------------------------------

    def send(self, data):
        """Writes `data` to the program's terminal; returns the time it was written."""
        t = now_ns()
        os.write(self.master, data)
        return t

    def resize(self, rows, columns):
        """Gives the terminal a new size; the program is told with SIGWINCH."""
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.screen.resize(rows, columns)
        return now_ns()

    # --- the process ----------------------------------------------------------------------

    def _tasks(self):
        try:
            return os.listdir(f"/proc/{self.pid}/task")
        except OSError:
            return []

    def cpu_ns(self):
        """CPU time used so far by all threads of the program (from schedstat)."""
        total = 0
        for task in self._tasks():
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except OSError:
                pass
        return total

    def wake_ups(self):
        """The voluntary context switches of all threads so far: each wait that ended."""
        total = 0
        for task in self._tasks():
            try:
                with open(f"/proc/{self.pid}/task/{task}/status") as f:
                    for line in f:
                        if line.startswith("voluntary_ctxt_switches:"):
                            total += int(line.split()[1])
            except OSError:
                pass
        return total

    def peak_rss_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def blocked_without_timeout(self):
        """True while the program sits in ppoll or poll with no time limit: it waits for a
        key and nothing else."""
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                fields = f.read().split()
        except OSError:
            return False
        if not fields or not fields[0].isdigit():
            return False
        number = int(fields[0])
        if number == 271:  # ppoll(fds, nfds, timeout, sigmask): no timespec
            return fields[3] == "0x0"
        if number == 7:  # poll(fds, nfds, timeout in ms): -1
            return int(fields[3], 16) in (0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF)
        return False

    def wait_for_key_wait(self, limit_s=10.0, settle_s=0.05):
        """Reads output until the program waits for a key with nothing else due."""
        limit = now_ns() + int(limit_s * 1e9)
        while now_ns() < limit and not self.ended:
            if self.blocked_without_timeout():
                self.pump(settle_s)
                if self.blocked_without_timeout():
                    return True
            self.pump(0.01)
        return False

    def close(self):
        if not self.ended:
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.pump(0.2)
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.master)
