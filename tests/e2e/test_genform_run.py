"""GENFORM in a real terminal (tmux, 80 x 25, no pauses): a whole run typed as
a person would, from the opening screens to the FINISH line, and the runs
that stop early: a screen file that is not there, one too big for the screen,
and a work file that cannot be written.

Run from the repository root: python3 tests/e2e/test_genform_run.py <genform> <tutor>
"""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
CLIENTS = os.path.join(SOURCE_DIR, "tests", "emitters", "cases", "clients")
GENFORM = None

WORK_FILES = ("SCREEN.DAT", "POS1.DAT", "NS1.DAT", "NS2.DAT", "SAYS.DAT", "SAYS2.DAT")
PROGRAMS = ("CLIEMENU.PRG", "CLIEADD.PRG", "CLIEEDIT.PRG", "CLIEDELT.PRG", "CLIEVIEW.PRG", "CLIEPRNT.PRG")
HEADER = "G E N  F O R M       IS BUILDING YOUR SYSTEM  START  "
FINISH = " " * 46 + "FINISH "
TIME = re.compile(r"^[0-2]\d:[0-5]\d:[0-5]\d$")

# The work-screen answers of the client sample (the tutor's walk-through
# example), with the screen file name typed with a trailing blank while the
# file on the disk is called in small letters.
ANSWERS = (("Your Name", "Sample Maker"), ("Screen File Name with extension", "CLIENTS.ASC "),
           ("Database to use", "clients"), ("Report Form", "clients.frm"), ("Label Form", "clients.lbl"),
           ("Index on", "LASTNAME"), ("Prompt for Search", "ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR"),
           ("System Title", "C L I E N T   N A M E S"))


def read_fields():
    with open(os.path.join(CLIENTS, "fields.txt"), encoding="ascii") as f:
        return [tuple(line.rstrip("\r\n").split("\t", 1)) for line in f if line.strip()]


class Scratch:
    """A temporary folder holding the sample screen file as clients.asc."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="genform-run-")
        shutil.copy(os.path.join(SOURCE_DIR, "examples", "CLIENTS.ASC"), os.path.join(self.path, "clients.asc"))
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def whole_screen(p):
    """The program's 25 rows after it ended. At the end the shell prompt goes
    below the screen, which scrolls an 80 x 25 pane once: the top row is then
    the last line of the pane's history, and capture-pane from line -1 gives
    the program's rows first in either case."""
    lines = p._tmux("capture-pane", "-p", "-t", "main", "-S", "-1").split("\n")[:-1]
    assert len(lines) in (25, 26), len(lines)
    return lines[:25]


def row(lines, number):
    """Row `number` (from 1), padded to 80 columns."""
    return lines[number - 1].ljust(80)


def answer(p, prompt, text):
    p.wait_for_text(prompt)
    p.send_text(text)
    p.send_keys("Enter")


def answer_work_screen(p, answers=ANSWERS):
    for prompt, text in answers:
        answer(p, prompt, text)
    answer(p, "CORRECT?", "y")


def normalise_stamp(text):
    return re.sub(rb"\d\d-\d\d-\d{4}    \d\d:\d\d:\d\d\r\n", b"<stamp>\r\n", text, count=1)


class GenformRun(unittest.TestCase):
    def test_whole_run_from_the_opening_screens_to_finish(self):
        with Scratch() as cwd, TmuxProgram([GENFORM], cwd=cwd) as p:
            answer_work_screen(p)
            for number, (name, picture) in enumerate(read_fields(), start=1):
                answer(p, "Field Name %d" % number, name.lower())
                p.wait_for_text("Picture")
                p.send_text(picture)
                p.send_keys("Enter")
            p.wait_for_text("FIELD NAME")
            table = p.screen()
            self.assertTrue(table[0].startswith("FIELD NAME     LN           PICTURE"))
            self.assertEqual(table[2].rstrip(), "FIRSTNAME      15           !XXXXXXXXXXXXXX")
            self.assertEqual(table[4].rstrip(), "COMPANY        30")
            answer(p, "CORRECT?", "Y")
            self.assertEqual(p.wait_exit(timeout=20), 0, p.stderr())

            lines = whole_screen(p)
            start, finish = row(lines, 1), row(lines, 2)
            self.assertEqual(start[:53], HEADER)
            self.assertEqual(finish[:53], FINISH)
            self.assertRegex(start[53:61], TIME)
            self.assertRegex(finish[53:61], TIME)
            self.assertLessEqual(start[53:61], finish[53:61])
            for index, program in enumerate(PROGRAMS):
                self.assertEqual(row(lines, 5 + 2 * index).rstrip(), "CREATING " + program)
                self.assertEqual(row(lines, 6 + 2 * index).strip(), "")
            self.assertEqual(p.stty_after(), p.stty_before())
            self.assertEqual(p.stderr(), "")

            for name in WORK_FILES:
                self.assertFalse(os.path.exists(os.path.join(cwd, name)), name)
            for program in PROGRAMS:
                with open(os.path.join(cwd, program), "rb") as f:
                    written = f.read()
                with open(os.path.join(CLIENTS, "expected", program), "rb") as f:
                    expected = f.read()
                self.assertEqual(normalise_stamp(written), normalise_stamp(expected), program)

    def test_screen_file_not_found(self):
        with Scratch() as cwd, TmuxProgram([GENFORM], cwd=cwd) as p:
            answer(p, "Your Name", "Sample Maker")
            answer(p, "Screen File Name", "nosuch.asc")
            self.assertEqual(p.wait_exit(), 1)
            lines = whole_screen(p)
            self.assertEqual(row(lines, 12).rstrip(), "FILE NOSUCH.ASC NOT FOUND....")
            self.assertEqual(row(lines, 14).rstrip(),
                             "PLEASE CHECK YOUR SCREEN FILE NAME.... THEN RESTART THE PROGRAM")
            for number in range(1, 26):
                if number not in (12, 14):
                    self.assertEqual(row(lines, number).strip(), "", "row %d" % number)
            self.assertEqual(sorted(os.listdir(cwd)), ["clients.asc"])
            self.assertEqual(p.stty_after(), p.stty_before())

    def test_screen_file_too_big_for_the_screen(self):
        with Scratch() as cwd, TmuxProgram([GENFORM], cwd=cwd) as p:
            with open(os.path.join(cwd, "TOOLONG.ASC"), "wb") as f:
                f.write(b"Name:\r\n" * 31)
            answer(p, "Your Name", "Sample Maker")
            answer(p, "Screen File Name", "toolong.asc")
            self.assertEqual(p.wait_exit(), 1)
            lines = whole_screen(p)
            self.assertEqual(row(lines, 12).rstrip(), "FILE TOOLONG.ASC HAS 31 LINES, AT MOST 24 CAN BE USED....")
            self.assertEqual(row(lines, 14).rstrip(), "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM")
            self.assertEqual(sorted(os.listdir(cwd)), ["TOOLONG.ASC", "clients.asc"])

    def test_work_file_that_cannot_be_written(self):
        # A file-size limit as a full disk: SCREEN.DAT fits under it, POS1.DAT,
        # the first of the scan's files to be closed, does not. SIGXFSZ is
        # ignored, as a shell's trap would, so the write fails with its error.
        screen_dat = sum(len(line) + 1 for line in open(os.path.join(CLIENTS, "CLIENTS.ASC"), "rb"))
        limit = os.path.getsize(os.path.join(CLIENTS, "POS1.DAT")) - 1
        self.assertLess(screen_dat, limit)
        launcher = ("import os, resource, signal, sys; signal.signal(signal.SIGXFSZ, signal.SIG_IGN); "
                    "resource.setrlimit(resource.RLIMIT_FSIZE, (%d, resource.getrlimit(resource.RLIMIT_FSIZE)[1])); "
                    "os.execv(sys.argv[1], sys.argv[1:])" % limit)
        with Scratch() as cwd, TmuxProgram([sys.executable, "-c", launcher, GENFORM], cwd=cwd) as p:
            answer_work_screen(p)
            for number, (name, picture) in enumerate(read_fields(), start=1):
                answer(p, "Field Name %d" % number, name)
                answer(p, "Picture", picture)
            self.assertEqual(p.wait_exit(), 1)
            lines = whole_screen(p)
            self.assertEqual(row(lines, 25).rstrip(), "ERROR 27 ON FILE POS1.DAT: File too large")
            # The screen stays as it was: the screen file above the dialog line.
            self.assertEqual(row(lines, 4).rstrip(), " First Name: _______________  Last Name: ____________________")
            self.assertTrue(row(lines, 24).startswith("Field Name 10 WORK"))
            for name in ("SCREEN.DAT", "NS1.DAT", "SAYS.DAT", "SAYS2.DAT"):
                self.assertTrue(os.path.getsize(os.path.join(cwd, name)) > 0, name)
            self.assertEqual(p.stty_after(), p.stty_before())

    def test_file_size_limit_is_reported_as_a_write_error(self):
        # Under `ulimit -f` (3,072 bytes here) the first program larger than
        # the limit cannot be written whole: the write fails with EFBIG and
        # the usual error report follows, instead of the signal of the limit
        # ending the program.
        limited = ["/bin/sh", "-c", 'ulimit -f 6 && exec "$0"', GENFORM]
        with Scratch() as cwd, TmuxProgram(limited, cwd=cwd) as p:
            answer_work_screen(p)
            for number, (name, picture) in enumerate(read_fields(), start=1):
                answer(p, "Field Name %d" % number, name)
                answer(p, "Picture", picture)
            answer(p, "CORRECT?", "Y")
            self.assertEqual(p.wait_exit(timeout=20), 1, p.stderr())
            lines = whole_screen(p)
            self.assertEqual(row(lines, 25).rstrip(), "ERROR 27 ON FILE CLIEEDIT.PRG: File too large")
            self.assertEqual(p.stty_after(), p.stty_before())
            self.assertEqual(p.stderr(), "")


if __name__ == "__main__":
    GENFORM, _ = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.skip_without_tmux()
    tmux_harness.run_tests()
