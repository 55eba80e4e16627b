"""The terminal backend in a real terminal (tmux): the terminal is given back
exactly as it was found however the program ends, screens and keys go through
a real terminal emulator, an unusable terminal is refused untouched, a window
too small gets a notice and a wait, and NO_COLOR gives the monochrome display.

Usage: python3 test_terminal.py <genform binary> <tutor binary>
The probe program (terminal_probe) is looked for beside the genform binary.
"""

import atexit
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram, run_on_pty, run_without_terminal  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
GENFORM = TUTOR = PROBE = None


def find_probe(genform):
    """The probe beside the genform binary; built from the room libraries
    there when the build has no target for it."""
    build_dir = os.path.dirname(os.path.abspath(genform))
    probe = os.path.join(build_dir, "terminal_probe")
    if os.path.exists(probe):
        return probe
    libraries = [os.path.join(build_dir, name) for name in ("libui.a", "libconsole.a", "libplatform.a")]
    if not all(os.path.exists(lib) for lib in libraries):
        raise SystemExit("terminal_probe is not built and %s has no libui.a/libconsole.a/libplatform.a" % build_dir)
    folder = tempfile.mkdtemp(prefix="genform-probe-")
    atexit.register(shutil.rmtree, folder, True)
    target = os.path.join(folder, "terminal_probe")
    compiler = os.environ.get("CXX") or shutil.which("c++") or "g++"
    subprocess.run([compiler, "-std=c++20", "-I", SOURCE_DIR, os.path.join(HERE, "terminal_probe.cpp")] +
                   libraries + ["-o", target], check=True)
    print("note: built terminal_probe from the libraries in", build_dir)
    return target


def key_log(program):
    """The key codes the probe has listed."""
    text = " ".join(line.strip() for line in program.screen()[9:13])
    match = re.search(r"KEYS:([\d ]*)", text)
    return [int(n) for n in match.group(1).split()] if match else []


def wait_for_keys(program, count, timeout=5):
    deadline = time.time() + timeout
    while True:
        keys = key_log(program)
        if len(keys) >= count or time.time() > deadline:
            return keys
        time.sleep(0.03)


class Scratch:
    """A fresh working folder."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="genform-e2e-cwd-")
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


class ProbeEnds(unittest.TestCase):
    """Every way to end gives the terminal back exactly; the screen stays."""

    def run_probe_to_end(self, end, expected_status, height=25):
        with Scratch() as cwd, TmuxProgram([PROBE], cwd=cwd, height=height) as p:
            p.wait_for_text("READY")
            self.assertNotEqual(p.stty_now(), p.stty_before(), "raw mode while running")
            end(p)
            status = p.wait_exit()
            self.assertEqual(status, expected_status, p.stderr())
            self.assertEqual(p.stty_after(), p.stty_before())
            return p.screen(), p.cursor(), p.stderr(), p.screen(escapes=True)

    def test_normal_end(self):
        screen, cursor, stderr, _ = self.run_probe_to_end(lambda p: p.send_text("q"), 0, height=30)
        # No alternate screen: the last screen stays, and the prompt goes below its 25 rows.
        self.assertEqual(screen[0], "TERMINAL PROBE")
        self.assertTrue(screen[24].endswith("BOTTOM END"))
        self.assertEqual(cursor, (0, 25, True))
        self.assertEqual(stderr, "")

    def test_normal_end_on_exactly_25_rows_scrolls_once_for_the_prompt(self):
        screen, cursor, _, coloured = self.run_probe_to_end(lambda p: p.send_text("q"), 0)
        self.assertEqual(screen[0], "GLYPHS \u25ba\u25c4\u2500\u2518\u2591\u2588\u00e4\u263a\u2302|")
        self.assertTrue(screen[23].endswith("BOTTOM END"))
        self.assertEqual(cursor, (0, 24, True))
        # The prompt's row is in the terminal's own colours.
        self.assertNotIn("[", coloured[24])

    def test_exit_status_passes_through(self):
        self.run_probe_to_end(lambda p: p.send_text("e"), 7)

    def test_exception_reports_after_restoring(self):
        _, cursor, stderr, _ = self.run_probe_to_end(lambda p: p.send_text("x"), 1)
        self.assertEqual(stderr.count("\n"), 1, stderr)
        self.assertIn("probe failure on purpose", stderr)
        self.assertTrue(cursor[2])

    def test_abort(self):
        _, cursor, _, _ = self.run_probe_to_end(lambda p: p.send_text("a"), 128 + signal.SIGABRT)
        self.assertTrue(cursor[2])

    def test_ctrl_c(self):
        _, cursor, _, _ = self.run_probe_to_end(lambda p: p.send_keys("C-c"), 128 + signal.SIGINT)
        self.assertTrue(cursor[2])

    def test_signals_end_with_their_default_action(self):
        for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=signum.name):
                _, cursor, _, _ = self.run_probe_to_end(lambda p: p.send_signal(signum), 128 + signum)
                self.assertTrue(cursor[2])

    def test_signal_while_cursor_hidden_and_block_shaped(self):
        def hide_then_term(p):
            p.send_text("s")
            p.send_text("h")
            deadline = time.time() + 5
            while p.cursor()[2] and time.time() < deadline:
                time.sleep(0.03)
            self.assertFalse(p.cursor()[2])
            p.send_signal(signal.SIGTERM)

        _, cursor, _, _ = self.run_probe_to_end(hide_then_term, 128 + signal.SIGTERM)
        self.assertTrue(cursor[2])


class ProbeScreen(unittest.TestCase):
    def test_colours_glyphs_and_no_scroll_at_the_bottom_right(self):
        with TmuxProgram([PROBE]) as p:
            p.wait_for_text("READY")
            plain = p.screen()
            coloured = p.screen(escapes=True)
            p.send_text("q")
            p.wait_exit()
        self.assertEqual(plain[0], "TERMINAL PROBE")  # the bottom-right cell did not scroll
        self.assertEqual(plain[1], "GLYPHS \u25ba\u25c4\u2500\u2518\u2591\u2588\u00e4\u263a\u2302|")
        self.assertEqual(plain[24], " " * 70 + "BOTTOM END")
        # Yellow on blue (PC 14 on 1) is bright yellow on blue; blinking green;
        # light red on red; white on green.
        self.assertRegex(coloured[0], r"^\x1b\[93m\x1b\[44mTERMINAL PROBE")
        self.assertRegex(coloured[2], r"\x1b\[5m\x1b\[32mBLINK")
        self.assertRegex(coloured[2], r"\x1b\[91m\x1b\[41mBRIGHT")
        self.assertRegex(coloured[24], r"\x1b\[97m\x1b\[42mBOTTOM END")

    def test_cursor_hidden_when_parked_and_shown_where_placed(self):
        with TmuxProgram([PROBE]) as p:
            p.wait_for_text("READY")
            p.send_text("s")
            wait_for_keys(p, 1)
            time.sleep(0.1)
            self.assertEqual(p.cursor(), (2, 6, True))
            p.send_text("h")
            wait_for_keys(p, 2)
            time.sleep(0.1)
            self.assertFalse(p.cursor()[2])
            p.send_text("q")
            p.wait_exit()

    def test_resize_repaints_everything(self):
        with TmuxProgram([PROBE]) as p:
            p.wait_for_text("READY")
            with open(p.pane_tty(), "w") as tty:  # scribble over the screen behind its back
                tty.write("\x1b[1;1HSCRIBBLE\x1b[5;1HSCRIBBLE")
            p.wait_for_text("SCRIBBLE")
            p.resize(100, 30)
            deadline = time.time() + 5
            while "SCRIBBLE" in p.screen_text() and time.time() < deadline:
                time.sleep(0.05)
            screen = p.screen()
            self.assertEqual(screen[0], "TERMINAL PROBE")
            self.assertEqual(screen[4], "READY")
            p.send_text("q")
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.stty_after(), p.stty_before())

    def test_ctrl_z_gives_the_terminal_back_until_continued(self):
        with TmuxProgram([PROBE]) as p:
            p.wait_for_text("READY")
            raw = p.stty_now()
            p.send_keys("C-z")
            deadline = time.time() + 5
            while p.stty_now() != p.stty_before() and time.time() < deadline:
                time.sleep(0.05)
            self.assertEqual(p.stty_now(), p.stty_before(), "modes given back while stopped")
            with open(p.pane_tty(), "w") as tty:
                tty.write("\x1b[1;1HSCRIBBLE")
            os.kill(p.pid(), signal.SIGCONT)
            deadline = time.time() + 5
            while "SCRIBBLE" in p.screen_text() and time.time() < deadline:
                time.sleep(0.05)
            self.assertEqual(p.screen()[0], "TERMINAL PROBE", "repainted after the continue")
            self.assertEqual(p.stty_now(), raw)
            p.send_text("k")
            self.assertEqual(wait_for_keys(p, 1), [ord("k")])
            p.send_text("q")
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.stty_after(), p.stty_before())


class JobControl(unittest.TestCase):
    """Ctrl-Z under a real job-control shell, then bg: the program must not
    take the shell's terminal from the background."""

    def wait_for_file(self, path, timeout=5):
        deadline = time.time() + timeout
        while True:
            if os.path.exists(path):
                with open(path) as f:
                    text = f.read()
                if text.endswith("\n"):
                    return text
            if time.time() > deadline:
                self.fail("%s was not written" % path)
            time.sleep(0.03)

    def process_state(self, pid):
        """R, S, T (stopped), Z (ended, not yet reaped by the shell) or gone."""
        try:
            with open("/proc/%d/stat" % pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0]
        except (FileNotFoundError, ProcessLookupError):
            return "gone"

    def start_shell(self, cwd):
        bash = shutil.which("bash")
        if not bash:
            self.skipTest("bash is not installed")
        # The shell's prompt goes to standard error, which the harness keeps for itself.
        interactive = "export PS1='$ '; exec %s --norc --noprofile -i 2>&1" % bash
        return TmuxProgram([bash, "-c", interactive], cwd=cwd)

    def command(self, shell, text):
        shell.send_text(text)
        shell.send_keys("Enter")

    def stop_and_bg(self, shell, cwd):
        """Starts the probe, stops it with Ctrl-Z, continues it with bg; returns its pid."""
        shell.wait_for_text("$")
        self.command(shell, "stty -g > before; %s" % PROBE)
        shell.wait_for_text("READY")
        shell.send_keys("C-z")
        shell.wait_for_text("Stopped")
        self.command(shell, "bg")
        time.sleep(0.5)  # time for a program that wrongly takes the terminal to do it
        self.command(shell, "jobs -p > pid")
        return int(self.wait_for_file(os.path.join(cwd, "pid")))

    def test_killed_while_stopped_in_the_background(self):
        with Scratch() as cwd, self.start_shell(cwd) as shell:
            pid = self.stop_and_bg(shell, cwd)
            self.command(shell, "kill %1")
            deadline = time.time() + 5
            while self.process_state(pid) not in ("gone", "Z") and time.time() < deadline:
                time.sleep(0.03)
            self.assertIn(self.process_state(pid), ("gone", "Z"), "the kill ended it")
            self.command(shell, "stty -g > after")
            self.assertEqual(self.wait_for_file(os.path.join(cwd, "after")),
                             self.wait_for_file(os.path.join(cwd, "before")))

    def test_continued_in_the_background_it_stays_stopped_until_fg(self):
        with Scratch() as cwd, self.start_shell(cwd) as shell:
            pid = self.stop_and_bg(shell, cwd)
            self.assertEqual(self.process_state(pid), "T", "stopped again, not running in the background")
            self.command(shell, "stty -g > background")
            before = self.wait_for_file(os.path.join(cwd, "before"))
            self.assertEqual(self.wait_for_file(os.path.join(cwd, "background")), before,
                             "the shell's terminal modes left alone")
            self.command(shell, "clear; fg")
            shell.wait_for_text("TERMINAL PROBE")  # repainted in the foreground
            self.assertIn(self.process_state(pid), ("S", "R"))
            shell.send_text("k")
            self.assertEqual(wait_for_keys(shell, 1), [ord("k")])
            shell.send_text("q")
            deadline = time.time() + 5
            while self.process_state(pid) not in ("gone", "Z") and time.time() < deadline:
                time.sleep(0.03)
            self.command(shell, "stty -g > after")
            self.assertEqual(self.wait_for_file(os.path.join(cwd, "after")), before)


class ProbeKeys(unittest.TestCase):
    def type_and_read(self, send, count):
        with TmuxProgram([PROBE]) as p:
            p.wait_for_text("READY")
            send(p)
            keys = wait_for_keys(p, count)
            p.send_text("q")
            p.wait_exit()
            return keys

    def test_special_keys_through_tmux(self):
        names = ["Up", "Down", "Left", "Right", "Home", "End", "IC", "DC", "PPage", "NPage", "BTab",
                 "F1", "F5", "F10", "BSpace", "Enter", "Tab", "C-y"]
        codes = [327, 335, 330, 332, 326, 334, 337, 338, 328, 336, 270, 314, 318, 323, 8, 13, 9, 25]
        self.assertEqual(self.type_and_read(lambda p: p.send_keys(*names), len(codes)), codes)

    def test_sequences_of_other_terminals(self):
        sequences = [b"\x1bOA", b"\x1b[1;5D", b"\x1b[7~", b"\x1b[8~", b"\x1b[[A", b"\x1b\t", b"\x1b[Z",
                     b"\x1b[99~", b"\x1b[<0;3;4M", b"z"]
        codes = [327, 330, 326, 334, 314, 270, 270, ord("z")]

        def send(p):
            for sequence in sequences:
                p.send_bytes(sequence)

        self.assertEqual(self.type_and_read(send, len(codes)), codes)

    def test_utf8_becomes_code_page_437(self):
        # ä é ñ ─ █ ⌂; the euro sign has no place in the code page and is dropped.
        codes = [0x84, 0x82, 0xA4, 0xC4, 0xDB, 0x7F, ord("!")]
        self.assertEqual(self.type_and_read(lambda p: p.send_text("\u00e4\u00e9\u00f1\u2500\u2588\u2302\u20ac!"),
                                            len(codes)), codes)

    def test_lone_escape_is_esc(self):
        def send(p):
            p.send_keys("Escape")
            wait_for_keys(p, 1)
            p.send_text("k")

        self.assertEqual(self.type_and_read(send, 2), [27, ord("k")])


class Waiting(unittest.TestCase):
    def test_a_program_waiting_for_a_key_polls_once_for_what_it_drew(self):
        """A poll that finds no key returns at once only after new output;
        then it waits for the key, however long that takes."""
        with TmuxProgram([PROBE]) as p:
            p.wait_for_text("READY")
            p.send_text("w")
            time.sleep(0.6)
            p.send_text("z")
            p.wait_for_text("POLLS:")
            polls = int(re.search(r"POLLS:(\d+)", p.screen()[16]).group(1))
            self.assertLessEqual(polls, 2, "one poll for the key log drawn, then a wait")
            p.send_text("q")
            p.wait_exit()

    def test_a_lone_escape_ends_the_wait_after_the_escape_delay(self):
        with TmuxProgram([PROBE], env={"ESCDELAY": "200"}) as p:
            p.wait_for_text("READY")
            p.send_text("w")
            time.sleep(0.3)
            started = time.time()
            p.send_keys("Escape")
            p.wait_for_text("POLLS:", timeout=3)
            self.assertGreaterEqual(time.time() - started, 0.15, "Esc waits for the rest of a sequence")
            p.send_text("q")
            p.wait_exit()


class Delays(unittest.TestCase):
    def test_scale_zero_makes_delays_instant_and_keys_typed_meanwhile_wait(self):
        with TmuxProgram([PROBE], delay_scale="0") as p:
            p.wait_for_text("READY")
            p.send_text("dz")
            p.wait_for_text("DELAYED", timeout=1.5)
            self.assertEqual(wait_for_keys(p, 2), [ord("d"), ord("z")])
            p.send_text("q")
            p.wait_exit()

    def test_scale_stretches_delays(self):
        with TmuxProgram([PROBE], delay_scale="0.75") as p:  # the 2 s delay takes 1.5 s
            p.wait_for_text("READY")
            p.send_text("d")
            wait_for_keys(p, 1)
            p.send_text("z")  # typed during the delay
            time.sleep(0.5)
            self.assertNotIn("DELAYED", p.screen_text())
            p.wait_for_text("DELAYED", timeout=5)
            self.assertEqual(wait_for_keys(p, 2), [ord("d"), ord("z")])
            p.send_text("q")
            p.wait_exit()


class Refusals(unittest.TestCase):
    """An unusable terminal: one line on standard error, status 2, nothing written."""

    def check_refusal(self, status, stderr, needs):
        self.assertEqual(status, 2)
        self.assertEqual(stderr.count("\n"), 1, stderr)
        self.assertIn(needs, stderr)

    def test_not_a_terminal(self):
        for binary in (GENFORM, TUTOR, PROBE):
            for stdin_is_terminal in (False, True):
                with self.subTest(binary=os.path.basename(binary), stdin_is_terminal=stdin_is_terminal):
                    status, out, err = run_without_terminal([binary], stdin_is_terminal=stdin_is_terminal)
                    self.check_refusal(status, err, "terminal")
                    self.assertEqual(out, b"")

    def test_term_dumb_on_a_pty_writes_nothing(self):
        for binary in (GENFORM, TUTOR, PROBE):
            with self.subTest(binary=os.path.basename(binary)):
                status, out, err, before, after = run_on_pty([binary], 80, 25, env_extra={"TERM": "dumb"})
                self.check_refusal(status, err, "TERM=dumb")
                self.assertEqual(out, b"")
                self.assertEqual(before, after)

    def test_term_dumb_in_tmux(self):
        for binary in (GENFORM, TUTOR):
            with self.subTest(binary=os.path.basename(binary)), Scratch() as cwd, \
                    TmuxProgram([binary], cwd=cwd, env={"TERM": "dumb"}) as p:
                self.check_refusal(p.wait_exit(), p.stderr(), "TERM=dumb")
                self.assertEqual(p.stty_after(), p.stty_before())
                self.assertEqual(p.screen_text().strip(), "")

    def test_unset_term_works_as_ever(self):
        with TmuxProgram([shutil.which("env"), "-u", "TERM", PROBE]) as p:
            p.wait_for_text("READY")
            self.assertEqual(p.screen()[0], "TERMINAL PROBE")
            p.send_text("q")
            self.assertEqual(p.wait_exit(), 0, p.stderr())

    def test_larger_terminal_is_used_top_left(self):
        with TmuxProgram([PROBE], width=120, height=40) as p:
            p.wait_for_text("READY")
            screen = p.screen()
            self.assertEqual(screen[0], "TERMINAL PROBE")
            self.assertEqual(screen[24], " " * 70 + "BOTTOM END")
            p.send_text("q")
            self.assertEqual(p.wait_exit(), 0)


def notice(name, width, height):
    return "%s needs a window of 80 x 25; this one is %d x %d. Enlarge it, or press Ctrl-C." % (name, width, height)


class SmallWindow(unittest.TestCase):
    """A window smaller than the screen: a notice in its place and a wait,
    at the start and during a run; the screen comes back whole."""

    def test_started_small_waits_with_the_notice_then_starts(self):
        for binary, name, first_screen in ((GENFORM, "GENFORM", "Your Name"), (TUTOR, "TUTOR", "Quit")):
            for width, height in ((80, 24), (79, 25)):
                with self.subTest(binary=name, size="%dx%d" % (width, height)), Scratch() as cwd, \
                        TmuxProgram([binary], cwd=cwd, width=width, height=height) as p:
                    # One line, broken at a blank where the window is narrower than the line.
                    text = notice(name, width, height)
                    p.wait_for_text(text[:40])
                    screen = p.wait_until_still()
                    self.assertEqual(" ".join(line.strip() for line in screen if line.strip()), text)
                    self.assertFalse(p.has_ended())
                    self.assertNotIn(first_screen, p.screen_text())
                    p.resize(80, 25)
                    p.wait_for_text(first_screen)
                    self.assertNotIn("needs a window", p.screen_text())
                    p.send_keys("C-c")
                    self.assertEqual(p.wait_exit(), 128 + signal.SIGINT)
                    self.assertEqual(p.stty_after(), p.stty_before())

    def test_ctrl_c_at_the_notice(self):
        with TmuxProgram([GENFORM], height=20) as p:
            p.wait_for_text("needs a window")
            p.send_keys("C-c")
            self.assertEqual(p.wait_exit(), 128 + signal.SIGINT)
            self.assertEqual(p.stty_after(), p.stty_before())

    def test_shrunk_during_a_run_shows_the_notice_keys_wait_and_the_screen_comes_back(self):
        with TmuxProgram([PROBE]) as p:
            p.wait_for_text("READY")
            before = p.screen(escapes=True)
            p.resize(70, 20)
            p.wait_for_text(notice("TERMINAL_PROBE", 70, 20)[:60])
            self.assertNotIn("READY", p.screen_text())
            p.send_text("kz")  # kept until the window is large enough again
            p.resize(75, 22)  # still too small: the notice tells the new size
            p.wait_for_text("this one is 75 x 22")
            self.assertEqual(key_log(p), [])
            p.resize(80, 25)
            self.assertEqual(wait_for_keys(p, 2), [ord("k"), ord("z")])
            after = p.screen(escapes=True)
            for row in range(25):
                if not 9 <= row <= 12:  # the key log
                    self.assertEqual(after[row], before[row], "row %d" % (row + 1))
            p.send_text("q")
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.stty_after(), p.stty_before())

    def test_genform_work_screen_comes_back_after_a_small_window(self):
        with Scratch() as cwd, TmuxProgram([GENFORM], cwd=cwd) as p:
            p.wait_for_text("Your Name")
            p.send_text("Jo")
            p.wait_for_text("Your Name Jo")
            before, cursor = p.screen(escapes=True), p.cursor()
            p.resize(80, 24)
            p.wait_for_text("this one is 80 x 24")
            p.resize(80, 25)
            p.wait_for_text("Your Name Jo")
            self.assertEqual(p.screen(escapes=True), before)
            self.assertEqual(p.cursor(), cursor)
            p.send_keys("C-c")
            p.wait_exit()


class NoColour(unittest.TestCase):
    """NO_COLOR: the monochrome display, no colour sequence at all."""

    COLOUR_SGR = re.compile(r"\x1b\[([0-9;]*)m")

    def colour_parameters(self, lines):
        """SGR parameters that set a colour (tmux's own 39 and 49, the default colours, aside)."""
        found = []
        for line in lines:
            for parameters in self.COLOUR_SGR.findall(line):
                for n in parameters.split(";"):
                    if n and (30 <= int(n) <= 38 or 40 <= int(n) <= 48 or 90 <= int(n) <= 107):
                        found.append(n)
        return found

    def test_genform_work_screen_in_monochrome(self):
        with Scratch() as cwd, TmuxProgram([GENFORM], cwd=cwd, env={"NO_COLOR": "1"}) as p:
            p.wait_for_text("Your Name")
            p.wait_until_still()
            coloured = p.screen(escapes=True)
            self.assertEqual(self.colour_parameters(coloured), [])
            # The prompt, yellow on blue, is intense: bold.
            self.assertRegex(coloured[4], r"^\x1b\[1mYour Name ")
            self.assertEqual(p.screen()[0].strip(), "G E N  F O R M")
            p.send_keys("C-c")
            p.wait_exit()

    def test_probe_in_monochrome(self):
        with TmuxProgram([PROBE], env={"NO_COLOR": "1"}) as p:
            p.wait_for_text("READY")
            coloured = p.screen(escapes=True)
            self.assertEqual(self.colour_parameters(coloured), [])
            self.assertRegex(coloured[2], r"\x1b\[5mBLINK")
            self.assertRegex(coloured[0], r"^\x1b\[1mTERMINAL PROBE")
            p.send_text("q")
            self.assertEqual(p.wait_exit(), 0)

    def test_empty_no_color_keeps_the_colours(self):
        with TmuxProgram([PROBE], env={"NO_COLOR": ""}) as p:
            p.wait_for_text("READY")
            self.assertRegex(p.screen(escapes=True)[0], r"\x1b\[93m\x1b\[44mTERMINAL PROBE")
            p.send_text("q")
            p.wait_exit()


class EndOfInput(unittest.TestCase):
    def test_terminal_going_away_ends_the_program(self):
        # The probe on a pty that is not its controlling terminal: closing the
        # other side gives it end of input without a SIGHUP.
        import pty
        master, slave = pty.openpty()
        tmux_harness._set_size(slave, 80, 25)
        process = subprocess.Popen([PROBE], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                                   env=dict(os.environ, GENFORM_DELAY_SCALE="0"))
        os.close(slave)
        deadline = time.time() + 5
        seen = b""
        while b"READY" not in seen and time.time() < deadline:
            try:
                seen += os.read(master, 65536)
            except OSError:
                break
        os.close(master)
        try:
            status = process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            self.fail("the probe kept running after its terminal went away")
        stderr = process.stderr.read().decode()
        process.stderr.close()
        self.assertEqual(status, 2, "terminal trouble")
        self.assertIn("terminal went away", stderr)


# Every signal whose default action ends the program, besides INT, TERM and HUP
# above: each gives the terminal back and then ends the program as it would.
ENDING_SIGNALS = (signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM,
                  signal.SIGPROF, signal.SIGSYS, signal.SIGTRAP, signal.SIGPWR, signal.SIGIO, signal.SIGSTKFLT,
                  signal.SIGXCPU, signal.SIGABRT, signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL,
                  signal.SIGRTMIN, signal.SIGRTMAX)


class EverySignal(unittest.TestCase):
    def test_each_ending_signal_at_the_work_screen_gives_the_terminal_back(self):
        for signum in ENDING_SIGNALS:
            with self.subTest(signal=signal.Signals(signum).name), Scratch() as cwd, \
                    TmuxProgram([GENFORM], cwd=cwd) as p:
                p.wait_for_text("Your Name")
                self.assertFalse(p.autowrap(), "autowrap is off while the program runs")
                p.send_signal(signum)
                self.assertEqual(p.wait_exit(), 128 + signum, p.stderr())
                self.assertEqual(p.stty_after(), p.stty_before())
                self.assertTrue(p.autowrap(), "autowrap on again")
                self.assertTrue(p.cursor()[2], "cursor shown again")

    def test_file_size_and_pipe_signals_are_ignored(self):
        # Ignored so that the write they would end fails with its error and is reported.
        with Scratch() as cwd, TmuxProgram([GENFORM], cwd=cwd) as p:
            p.wait_for_text("Your Name")
            for signum in (signal.SIGXFSZ, signal.SIGPIPE):
                p.send_signal(signum)
            p.send_text("STILL HERE")
            p.wait_for_text("STILL HERE")
            self.assertFalse(p.has_ended())
            p.send_signal(signal.SIGTERM)
            self.assertEqual(p.wait_exit(), 128 + signal.SIGTERM)
            self.assertEqual(p.stty_after(), p.stty_before())


class TypeAhead(unittest.TestCase):
    """Keys that arrive together are handled at once: the refusals of a paste
    sound as one beep instead of one clock tick each, at the normal delay scale.
    The limits are generous: a beep per key would take minutes."""

    def test_a_long_paste_into_a_25_character_field(self):
        with TmuxProgram([PROBE], delay_scale="1") as p:
            p.wait_for_text("READY")
            p.send_text("f")
            p.wait_for_text("NAME")
            p.send_text("x" * 5000)
            p.send_keys("Enter")
            p.wait_for_text("FIELD:" + "x" * 25 + "|", timeout=3)
            p.send_text("q")
            self.assertEqual(p.wait_exit(), 0)

    def test_a_long_paste_at_the_tutor_prompt(self):
        with Scratch() as cwd, TmuxProgram([TUTOR], cwd=cwd, delay_scale="1") as p:
            p.wait_for_text("Quit")
            p.send_text("Q" + "x" * 5000)  # Q is taken, every x refused
            p.send_keys("Enter")
            self.assertEqual(p.wait_exit(timeout=3), 0, p.stderr())
            self.assertEqual(p.stty_after(), p.stty_before())


class HugeDelayScale(unittest.TestCase):
    def test_a_pause_too_long_to_count_is_just_very_long(self):
        with Scratch() as cwd, TmuxProgram([GENFORM], cwd=cwd, delay_scale="1e19") as p:
            p.wait_until_still()
            self.assertFalse(p.has_ended(), "the first opening screen stays up")
            self.assertTrue(p.screen_text().strip())
            p.send_signal(signal.SIGTERM)
            self.assertEqual(p.wait_exit(), 128 + signal.SIGTERM)
            self.assertEqual(p.stderr(), "")


def tiny_screen_file(folder):
    with open(os.path.join(folder, "TINYS.ASC"), "wb") as f:
        f.write(b"\r\n NAME: __________\r\n")


class Programs(unittest.TestCase):
    """GENFORM and TUTOR themselves give the terminal back."""

    def answer(self, p, prompt, text):
        p.wait_for_text(prompt)
        p.send_text(text)
        p.send_keys("Enter")

    def test_genform_normal_end(self):
        with Scratch() as cwd:
            tiny_screen_file(cwd)
            with TmuxProgram([GENFORM], cwd=cwd) as p:
                for prompt, text in (("Your Name", "JOE"), ("Screen File Name", "TINYS.ASC"),
                                     ("Database to use", "CLIENTS"), ("Report Form", "CLIENTS.FRM"),
                                     ("Label Form", "CLIENTS.LBL"), ("Index on", "NAME"),
                                     ("Prompt for Search", "Name"), ("System Title", "Tiny"),
                                     ("CORRECT?", "Y")):
                    self.answer(p, prompt, text)
                self.answer(p, "Field Name", "NAME")
                self.answer(p, "Picture", "@!")
                p.wait_for_text("PICTURE")
                self.answer(p, "CORRECT?", "Y")
                self.assertEqual(p.wait_exit(timeout=20), 0, p.stderr())
                self.assertIn("FINISH", p.screen_text())
                self.assertEqual(p.stty_after(), p.stty_before())
                self.assertEqual(p.stderr(), "")

    def test_tutor_normal_end(self):
        with Scratch() as cwd, TmuxProgram([TUTOR], cwd=cwd) as p:
            p.wait_for_text("Quit")
            p.send_text("Q")
            p.send_keys("Enter")
            self.assertEqual(p.wait_exit(), 0, p.stderr())
            self.assertEqual(p.stty_after(), p.stty_before())

    def test_signals_while_waiting_for_a_key(self):
        for binary in (GENFORM, TUTOR):
            for signum, how in ((signal.SIGINT, "Ctrl-C"), (signal.SIGINT, "kill"), (signal.SIGTERM, "kill")):
                with self.subTest(binary=os.path.basename(binary), signal=signum.name, how=how), \
                        Scratch() as cwd, TmuxProgram([binary], cwd=cwd) as p:
                    p.wait_until_still()
                    self.assertFalse(p.has_ended(), "waits for a key on its first screen")
                    if how == "Ctrl-C":
                        p.send_keys("C-c")
                    else:
                        p.send_signal(signum)
                    self.assertEqual(p.wait_exit(), 128 + signum)
                    self.assertEqual(p.stty_after(), p.stty_before())
                    self.assertTrue(p.cursor()[2], "cursor shown again")


def main():
    global GENFORM, TUTOR, PROBE
    if len(sys.argv) < 3:
        raise SystemExit("usage: test_terminal.py <genform binary> <tutor binary>")
    tmux_harness.skip_without_tmux()
    GENFORM, TUTOR = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    PROBE = find_probe(GENFORM)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])


if __name__ == "__main__":
    main()
