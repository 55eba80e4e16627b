"""Runs GENFORM, TUTOR and their kin in a real terminal: a detached tmux session.

A program runs in its own tmux server (a private socket), in a pane of the
size asked for (80 x 25 by default, no status line), with GENFORM_DELAY_SCALE=0
unless told otherwise. A small wrapper around it (it runs the program as a job-control shell
runs a job: own process group, in the foreground) records the terminal
modes (`stty -g`) before the program starts and after it ended, its process id,
its exit status (128 + n after signal n, as the shell gives it) and what it
wrote on standard error; then it keeps the pane open, so the last screen can
still be read.

    with TmuxProgram([binary], cwd=folder) as p:
        p.wait_for_text("Your Name")
        p.send_text("Joe")
        p.send_keys("Enter")
        screen = p.screen()           # 25 lines of plain text
        p.wait_while_text("Your Name")
        p.record_output(path)         # every byte sent to the terminal from now on
        coloured = p.screen(escapes=True)
        p.send_signal(signal.SIGTERM)
        status = p.wait_exit()
        assert p.stty_before() == p.stty_after()

Besides tmux: run_without_terminal and run_on_pty start a program with
standard input/output that are not a terminal, or on a pseudo-terminal of a
given size, and return what it wrote. For the test scripts: Scratch (a folder
that goes away), write_file, run_in_folder, and programs_from_command_line
with run_tests for their main.
"""

import fcntl
import itertools
import json
import os
import pty
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

_counter = itertools.count()

_WRAPPER = r"""
# Runs in the pane as a job-control shell would run a job: the program in a
# process group of its own, in the foreground of the terminal, so that Ctrl-C
# reaches the program only and Ctrl-Z really stops it.
# argv: folder for the records, then the program and its arguments.
import os, resource, signal, subprocess, sys, time

records, argv = sys.argv[1], sys.argv[2:]

def record(name, text):
    with open(os.path.join(records, name + ".part"), "w") as f:
        f.write(text)
    os.rename(os.path.join(records, name + ".part"), os.path.join(records, name))

def modes():
    return subprocess.run(["stty", "-g"], stdout=subprocess.PIPE, text=True).stdout

for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGQUIT, signal.SIGHUP):
    signal.signal(signum, lambda *_: None)
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
record("wrapper_pid", str(os.getpid()))
record("stty_before", modes())
stderr = os.open(os.path.join(records, "stderr"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpgrp())
    for signum in range(1, signal.NSIG):
        try:
            signal.signal(signum, signal.SIG_DFL)
        except (OSError, ValueError):
            pass
    os.dup2(stderr, 2)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # an abort leaves no core file behind
    os.execvp(argv[0], argv)
try:
    os.setpgid(pid, pid)
except OSError:
    pass
record("pid", str(pid))
_, status = os.waitpid(pid, 0)
try:
    os.tcsetpgrp(0, os.getpgrp())
except OSError:
    pass  # the terminal was closed under the program: its status is still recorded
code = 128 + os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
record("stty_after", modes())
record("status", str(code))
# Keep the pane open for the last screen; the server's hang-up at the end of
# the test ends the wait.
signal.signal(signal.SIGHUP, signal.SIG_DFL)
signal.signal(signal.SIGTERM, signal.SIG_DFL)
while True:
    time.sleep(1000)
"""


def have_tmux():
    return shutil.which("tmux") is not None


def skip_without_tmux():
    """Ends the test script with success and a note when tmux is missing."""
    if not have_tmux():
        print("SKIPPED: tmux is not installed; the terminal tests need it")
        sys.exit(0)


class TmuxProgram:
    def __init__(self, argv, cwd=None, width=80, height=25, delay_scale="0", env=None):
        self.argv = [os.path.abspath(argv[0])] + list(argv[1:])
        self.cwd = cwd or os.getcwd()
        self.width = width
        self.height = height
        self.records = tempfile.mkdtemp(prefix="genform-e2e-")
        self.socket = "genform-e2e-%d-%d" % (os.getpid(), next(_counter))
        self.environment = {"GENFORM_DELAY_SCALE": delay_scale} if delay_scale is not None else {}
        self.environment.update(env or {})
        self._started = False
        self.socket_path = None

    # --- start and stop -------------------------------------------------------------
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if check and result.returncode != 0:
            raise RuntimeError("tmux %s failed: %s" % (args[0], result.stderr.strip()))
        return result.stdout

    def start(self):
        wrapper = os.path.join(self.records, "wrapper.py")
        with open(wrapper, "w") as f:
            f.write(_WRAPPER)
        config = os.path.join(self.records, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\nset -g escape-time 0\nset -g history-limit 100\n")
        command = ["env"] + ["%s=%s" % kv for kv in self.environment.items()] + \
                  [sys.executable, wrapper, self.records] + self.argv
        self._tmux("-f", config, "new-session", "-d", "-s", "main", "-x", str(self.width),
                   "-y", str(self.height), "-c", self.cwd, _shell_join(command))
        self._started = True
        self.socket_path = self._tmux("display-message", "-p", "#{socket_path}").strip()
        deadline = time.time() + 10
        while not os.path.exists(self._record("pid")):
            if time.time() > deadline:
                raise RuntimeError("the program did not start")
            time.sleep(0.01)

    def close(self):
        if self._started:
            self._tmux("kill-server", check=False)
            self._started = False
            # The wrapper ignores hang-ups while the program runs, and a program
            # under test may ignore them too: neither may outlive the test.
            for name, kill in (("pid", os.killpg), ("wrapper_pid", os.kill)):
                try:
                    with open(self._record(name)) as f:
                        kill(int(f.read()), signal.SIGKILL)
                except (OSError, ValueError):
                    pass
            if self.socket_path and os.path.exists(self.socket_path):
                os.unlink(self.socket_path)  # the server leaves it behind
        shutil.rmtree(self.records, ignore_errors=True)

    # --- input -----------------------------------------------------------------------
    def send_keys(self, *keys):
        """tmux key names: Enter, Escape, Up, BTab, F1, C-c, ..."""
        self._tmux("send-keys", "-t", "main", *keys)

    def send_text(self, text):
        """The characters of text, typed as they are."""
        self._tmux("send-keys", "-t", "main", "-l", text)

    def send_bytes(self, data):
        """Raw bytes as the terminal would send them, e.g. an escape sequence."""
        self._tmux("send-keys", "-t", "main", "-H", *["%02x" % b for b in data])

    def send_signal(self, signum):
        os.kill(self.pid(), signum)

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "main", "-x", str(width), "-y", str(height))

    # --- output ----------------------------------------------------------------------
    def screen(self, escapes=False):
        """The pane's lines; with escapes, the SGR sequences of the colours too."""
        args = ["capture-pane", "-p", "-t", "main"]
        if escapes:
            args.append("-e")
        return self._tmux(*args).split("\n")[: self.height]

    def screen_text(self):
        return "\n".join(self.screen())

    def cursor(self):
        """(column, row) from 0, and whether the cursor is shown."""
        x, y, shown = self._tmux("display-message", "-p", "-t", "main",
                                 "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x), int(y), shown == "1"

    def autowrap(self):
        """Whether the pane wraps at the right margin (DECAWM) at this moment."""
        return self._tmux("display-message", "-p", "-t", "main", "#{wrap_flag}").strip() == "1"

    def wait_for_text(self, text, timeout=10):
        """Waits until text appears on the screen; returns the screen lines."""
        deadline = time.time() + timeout
        while True:
            lines = self.screen()
            if text in "\n".join(lines):
                return lines
            if time.time() > deadline:
                raise AssertionError("%r did not appear; the screen:\n%s" % (text, "\n".join(lines)))
            time.sleep(0.03)

    def wait_while_text(self, text, timeout=10):
        """Waits until text is gone from the screen; returns the screen lines."""
        deadline = time.time() + timeout
        while True:
            lines = self.screen()
            if text not in "\n".join(lines):
                return lines
            if time.time() > deadline:
                raise AssertionError("%r did not go; the screen:\n%s" % (text, "\n".join(lines)))
            time.sleep(0.03)

    def record_output(self, path):
        """From now on appends every byte the program sends to the terminal to
        path: what was shown for an instant, between two screens that can be
        read, is found there. The file is there on return, even before the
        cat that tmux starts has opened it, so that a reader finds it empty
        instead of missing."""
        open(path, "ab").close()
        self._tmux("pipe-pane", "-o", "-t", "main", "cat >> " + _shell_join([path]))

    def wait_until_still(self, quiet=0.5, timeout=15):
        """Waits until the screen is not blank and has not changed for `quiet`
        seconds, or the program ended; returns the screen lines."""
        deadline = time.time() + timeout
        last, since = None, time.time()
        while True:
            lines = self.screen()
            if lines != last:
                last, since = lines, time.time()
            elif "".join(lines).strip() and time.time() - since >= quiet:
                return lines
            if self.has_ended() or time.time() > deadline:
                return lines
            time.sleep(0.05)

    # --- the records ---------------------------------------------------------------
    def _record(self, name):
        return os.path.join(self.records, name)

    def _read(self, name):
        with open(self._record(name)) as f:
            return f.read()

    def pid(self):
        return int(self._read("pid"))

    def pane_tty(self):
        return self._tmux("display-message", "-p", "-t", "main", "#{pane_tty}").strip()

    def has_ended(self):
        return os.path.exists(self._record("status"))

    def wait_exit(self, timeout=10):
        """The exit status: 128 + n when signal n ended the program."""
        deadline = time.time() + timeout
        while not self.has_ended():
            if time.time() > deadline:
                raise AssertionError("the program did not end; the screen:\n" + self.screen_text())
            time.sleep(0.02)
        return int(self._read("status"))

    def stty_before(self):
        return self._read("stty_before").strip()

    def stty_after(self):
        return self._read("stty_after").strip()

    def stty_now(self):
        """The pane terminal's modes at this moment (the program may be running)."""
        return subprocess.run(["stty", "-g", "-F", self.pane_tty()], stdout=subprocess.PIPE,
                              text=True, check=True).stdout.strip()

    def stderr(self):
        return self._read("stderr")


def _shell_join(words):
    import shlex
    return " ".join(shlex.quote(w) for w in words)


def run_without_terminal(argv, stdin_is_terminal=False, timeout=10, env_extra=None):
    """Runs argv with standard output a pipe, and standard input /dev/null or,
    with stdin_is_terminal, a pseudo-terminal. Returns (status, stdout bytes, stderr text)."""
    env = dict(os.environ, **(env_extra or {}))
    master = slave = None
    if stdin_is_terminal:
        master, slave = pty.openpty()
        _set_size(slave, 80, 25)
    try:
        result = subprocess.run(argv, stdin=slave if slave is not None else subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, env=env)
    finally:
        for fd in (master, slave):
            if fd is not None:
                os.close(fd)
    return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


def run_on_pty(argv, width, height, timeout=10, env_extra=None):
    """Runs argv on a fresh pseudo-terminal of the given size, standard error a
    pipe. Returns (status, bytes written to the terminal, stderr text, modes
    before, modes after)."""
    env = dict(os.environ, **(env_extra or {}))
    master, slave = pty.openpty()
    _set_size(slave, width, height)
    before = termios.tcgetattr(slave)
    process = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=subprocess.PIPE, env=env)
    output = b""
    deadline = time.time() + timeout
    while process.poll() is None and time.time() < deadline:
        ready, _, _ = select.select([master], [], [], 0.05)
        if ready:
            output += os.read(master, 65536)
    if process.poll() is None:
        process.kill()
    process.wait()
    while select.select([master], [], [], 0.05)[0]:
        try:
            output += os.read(master, 65536)
        except OSError:
            break
    after = termios.tcgetattr(slave)
    stderr = process.stderr.read().decode("utf-8", "replace")
    process.stderr.close()
    os.close(master)
    os.close(slave)
    return process.returncode, output, stderr, before, after


def _set_size(fd, width, height):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", height, width, 0, 0))


class Scratch:
    """A new empty folder for one test, removed with all it holds at the end."""

    def __init__(self, prefix="genrun-"):
        self.prefix = prefix

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix=self.prefix)
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def write_file(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def run_in_folder(folder, argv):
    """run_without_terminal with folder as the current directory."""
    previous = os.getcwd()
    os.chdir(folder)
    try:
        return run_without_terminal(argv)
    finally:
        os.chdir(previous)


def make_sample_system(folder, genform):
    """The sample's screen file and answers in folder, and the system genform
    makes of them there with its table (--create-files); genform's status,
    standard output and standard error."""
    source = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "examples")
    for name in ("CLIENTS.ASC", "CLIENTS.toml"):
        shutil.copy(os.path.join(source, name), folder)
    return run_in_folder(folder, [genform, "--answers", "CLIENTS.toml", "--create-files"])


def system_python_json(script, *args, what="the system's Python"):
    """Runs script in the system's Python (where Debian's dbf and dbfread
    are, whatever Python runs the tests) and returns what it printed, as JSON."""
    result = subprocess.run(["/usr/bin/python3", "-c", script] + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=30)
    if result.returncode != 0:
        raise AssertionError("%s failed on %s: %s" % (what, " ".join(args), result.stderr.strip()))
    return json.loads(result.stdout) if result.stdout.strip() else None


def programs_from_command_line(usage):
    """The test scripts take the genform and tutor binaries; genrun is the one
    beside genform. Returns (genform, genrun), or prints usage and exits."""
    if len(sys.argv) < 3:
        print(usage)
        sys.exit(2)
    genform = os.path.abspath(sys.argv[1])
    return genform, os.path.join(os.path.dirname(genform), "genrun")


def run_tests():
    import unittest
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
