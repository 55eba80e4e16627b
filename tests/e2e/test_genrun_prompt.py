"""genrun's command prompt in a real terminal (tmux, 80 x 25, no pauses):
genrun with no program opens it beside the generated sample system. USE,
APPEND, REPLACE and LIST; an error shown with its line, then the prompt
again; the blocks refused; the lines recalled with Up after a restart, from
a history file made for the user alone (HOME and XDG_STATE_HOME pointed at
a scratch folder), a damaged one ignored; DO of the generated menu and
back to the prompt; an error in a program DO ran is the dialogue, whose
Cancel comes back to the prompt, and QUIT in a program ends genrun; Esc stopping a long COUNT; QUIT and Ctrl-D ending with
status 0 and the terminal as it was.

Run from the repository root: python3 tests/e2e/test_genrun_prompt.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import shutil
import stat
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402
from test_genrun_interrupt import sparse_table  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
GENFORM = GENRUN = None


class Prompt(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()
        self.folder = tempfile.mkdtemp(prefix="genrun-prompt-")
        self.home = tempfile.mkdtemp(prefix="genrun-home-")
        for name in ("CLIENTS.ASC", "CLIENTS.toml"):
            shutil.copy(os.path.join(SOURCE_DIR, "examples", name), self.folder)
        status, _, err = tmux_harness.run_in_folder(self.folder, [GENFORM, "--answers", "CLIENTS.toml",
                                                                  "--create-files"])
        self.assertEqual(status, 0, err)
        self.state = os.path.join(self.home, "state")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self, xdg=True):
        env = {"HOME": self.home}
        env["XDG_STATE_HOME"] = self.state if xdg else ""
        return TmuxProgram([GENRUN], cwd=self.folder, env=env)

    def type_line(self, p, line):
        p.send_text(line)
        p.send_keys("Enter")

    def wait_for_prompt(self, p, row):
        """The prompt alone on row (from 0), the cursor after it."""
        deadline = time.time() + 10
        while True:
            lines = p.screen()
            if lines[row].rstrip() == "." and p.cursor()[:2] == (2, row):
                return lines
            if time.time() > deadline:
                raise AssertionError("no prompt on row %d; the screen:\n%s" % (row, "\n".join(lines)))
            time.sleep(0.03)

    def end(self, p, ctrl_d=False):
        """QUIT, or Ctrl-D on the empty line: status 0, the terminal as it was."""
        if ctrl_d:
            p.send_keys("C-d")
        else:
            self.type_line(p, "QUIT")
        self.assertEqual(p.wait_exit(), 0)
        self.assertEqual(p.stderr(), "")
        self.assertEqual(p.stty_before(), p.stty_after())

    def test_commands_an_error_and_quit(self):
        with self.start() as p:
            self.wait_for_prompt(p, 0)
            for line in ("USE CLIENTS", "APPEND BLANK", 'REPLACE FIRSTNAME WITH "ANN", LASTNAME WITH "SMITH"'):
                self.type_line(p, line)
            self.type_line(p, "LIST FIRSTNAME, LASTNAME")
            lines = self.wait_for_prompt(p, 6)
            self.assertEqual([line.rstrip() for line in lines[:6]],
                             [". USE CLIENTS", ". APPEND BLANK",
                              '. REPLACE FIRSTNAME WITH "ANN", LASTNAME WITH "SMITH"',
                              ". LIST FIRSTNAME, LASTNAME",
                              "Record# FIRSTNAME       LASTNAME",
                              "      1 ANN             SMITH"])
            self.type_line(p, "X = 1/0")
            lines = self.wait_for_prompt(p, 9)
            self.assertEqual([line.rstrip() for line in lines[6:9]], [". X = 1/0", "Division by zero", "X = 1/0"])
            self.assertNotIn("Cancel or Ignore", "\n".join(lines))
            self.type_line(p, "IF .T.")
            lines = self.wait_for_prompt(p, 12)
            self.assertEqual(lines[10].rstrip(), "Valid only in programs")
            self.type_line(p, "? RECCOUNT()")
            lines = self.wait_for_prompt(p, 14)
            self.assertEqual(lines[13].strip(), "1")
            self.type_line(p, "DISPLAY STATUS")
            p.wait_for_text("Select area:  1, Database in Use: CLIENTS.DBF  Alias: CLIENTS")
            self.end(p)

    def test_history_after_a_restart(self):
        history = os.path.join(self.state, "genrun", "history")
        with self.start() as p:
            self.wait_for_prompt(p, 0)
            self.type_line(p, "? 'FIRST'")
            self.wait_for_prompt(p, 2)
            self.type_line(p, "? 'SECOND'")
            self.wait_for_prompt(p, 4)
            self.end(p)
        with open(history, encoding="utf-8") as f:
            self.assertEqual(f.read(), "? 'FIRST'\n? 'SECOND'\nQUIT\n")
        self.assertEqual(stat.S_IMODE(os.stat(history).st_mode), 0o600)
        self.assertEqual(stat.S_IMODE(os.stat(os.path.dirname(history)).st_mode), 0o700)
        with self.start() as p:
            self.wait_for_prompt(p, 0)
            p.send_keys("Up", "Up")
            p.wait_for_text(". ? 'SECOND'")
            p.send_keys("Up")
            p.wait_for_text(". ? 'FIRST'")
            p.send_keys("Down", "Enter")
            lines = self.wait_for_prompt(p, 2)
            self.assertEqual([line.rstrip() for line in lines[:2]], [". ? 'SECOND'", "SECOND"])
            self.end(p, ctrl_d=True)
        with open(history, encoding="utf-8") as f:
            self.assertEqual(f.read(), "? 'FIRST'\n? 'SECOND'\nQUIT\n? 'SECOND'\n")

    def test_history_under_home_and_a_damaged_one(self):
        history = os.path.join(self.home, ".local", "state", "genrun", "history")
        os.makedirs(os.path.dirname(history))
        with open(history, "wb") as f:
            f.write(b"\x00\xff\xfe not a history\n")
        with self.start(xdg=False) as p:
            self.wait_for_prompt(p, 0)
            p.send_keys("Up")
            self.type_line(p, "? 'ONE'")
            lines = self.wait_for_prompt(p, 2)
            self.assertEqual(lines[0].rstrip(), ". ? 'ONE'")
            self.end(p, ctrl_d=True)
        with open(history, encoding="utf-8") as f:
            self.assertEqual(f.read(), "? 'ONE'\n")

    def test_do_the_menu_and_back(self):
        with self.start() as p:
            self.wait_for_prompt(p, 0)
            self.type_line(p, "DO CLIEMENU")
            p.wait_for_text("Enter selection:")
            p.send_text("Q")
            # The menu clears the screen as it ends: the prompt is at the top again.
            self.wait_for_prompt(p, 0)
            self.type_line(p, "? 'BACK'")
            lines = self.wait_for_prompt(p, 2)
            self.assertEqual(lines[1].rstrip(), "BACK")
            self.end(p)

    def test_an_error_in_a_program_is_its_dialogue(self):
        tmux_harness.write_file(self.folder, "BAD.PRG", b"? 'IN BAD'\r\nX = 1/0\r\n? 'AFTER'\r\n")
        tmux_harness.write_file(self.folder, "ENDS.PRG", b"QUIT\r\n")
        with self.start() as p:
            self.wait_for_prompt(p, 0)
            self.type_line(p, "DO BAD")
            lines = p.wait_for_text("Cancel or Ignore? (C/I)")
            self.assertEqual(lines[23].rstrip(), "BAD.PRG line 2: X = 1/0")
            p.send_text("C")
            # Cancel comes back to the prompt; the rest of the program does not run.
            lines = self.wait_for_prompt(p, 2)
            self.assertEqual(lines[1].rstrip(), "IN BAD")
            self.assertNotIn("AFTER", "\n".join(lines))
            # QUIT in a program ends genrun.
            self.type_line(p, "DO ENDS")
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.stderr(), "")
            self.assertEqual(p.stty_before(), p.stty_after())

    def test_escape_stops_a_long_count(self):
        sparse_table(self.folder, "HUGE.DBF", 2 ** 31)
        with self.start() as p:
            self.wait_for_prompt(p, 0)
            self.type_line(p, "USE HUGE")
            self.type_line(p, "COUNT TO N")
            time.sleep(0.3)
            p.send_keys("Escape")
            lines = self.wait_for_prompt(p, 3)
            self.assertEqual(lines[2].rstrip(), "*** INTERRUPTED ***")
            self.end(p)


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
