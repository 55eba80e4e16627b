"""genrun in a real terminal (tmux, 80 x 25, no pauses): a program that
draws, stops at a run-time error and goes on after Ignore, or ends with
status 1 and the message on standard error after Cancel; the terminal given
back either way. Without a terminal: --check of the generated sample and of
a system whose title holds a double quote, and the refusals of the command
line.

Run from the repository root: python3 tests/e2e/test_genrun.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
GENFORM = GENRUN = None

# A program of our own: draws in blue, fails at line 4, goes on.
ERRORS_PRG = (b"SET COLOR TO W/B,,B\r\n"
              b"CLEAR\r\n"
              b"@ 5,5 SAY \"HELLO\"\r\n"
              b"X = 1/0\r\n"
              b"@ 6,5 SAY \"AFTER\"\r\n"
              b"WAIT\r\n")


def Scratch():
    return tmux_harness.Scratch("genrun-")


write = tmux_harness.write_file


class ErrorDialogue(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_ignore_goes_on_and_puts_the_screen_back(self):
        with Scratch() as folder:
            write(folder, "ERRORS.PRG", ERRORS_PRG)
            with TmuxProgram([GENRUN, "errors"], cwd=folder) as p:
                lines = p.wait_for_text("Cancel or Ignore? (C/I)")
                # Rows 22 to 24, counted from 0.
                self.assertEqual(lines[22].rstrip(), "Division by zero")
                self.assertEqual(lines[23].rstrip(), "ERRORS.PRG line 4: X = 1/0")
                self.assertEqual(lines[24].rstrip(), "Cancel or Ignore? (C/I)")
                self.assertIn("HELLO", lines[5])
                p.send_text("i")
                lines = p.wait_for_text("AFTER")
                self.assertEqual(lines[22].strip(), "")
                self.assertEqual(lines[24].strip(), "")
                p.wait_for_text("Press any key to continue...")
                p.send_text("x")
                self.assertEqual(p.wait_exit(), 0)
                self.assertEqual(p.stderr(), "")
                self.assertEqual(p.stty_before(), p.stty_after())

    def test_cancel_ends_with_status_one_and_the_message(self):
        for key in ("c", "Escape"):
            with self.subTest(key=key), Scratch() as folder:
                write(folder, "ERRORS.PRG", ERRORS_PRG)
                with TmuxProgram([GENRUN, "ERRORS.PRG"], cwd=folder) as p:
                    p.wait_for_text("Cancel or Ignore? (C/I)")
                    if key == "Escape":
                        p.send_keys("Escape")
                    else:
                        p.send_text(key)
                    self.assertEqual(p.wait_exit(), 1)
                    self.assertEqual(p.stderr(), "genrun: ERRORS.PRG:4: Division by zero: X = 1/0\n")
                    self.assertEqual(p.stty_before(), p.stty_after())

    def test_a_program_that_returns_ends_with_status_zero(self):
        with Scratch() as folder:
            write(folder, "main.prg", b"SET COLOR TO W/B,,B\r\nCLEAR\r\nDO SUB\r\n")
            write(folder, "SUB.PRG", b"@ 1,0 SAY \"FROM SUB\"\r\nSLEEP 1\r\nRETURN\r\n")
            with TmuxProgram([GENRUN, "MAIN"], cwd=folder) as p:
                self.assertEqual(p.wait_exit(), 0)
                self.assertEqual(p.stderr(), "")
                self.assertEqual(p.stty_before(), p.stty_after())


class WithoutTerminal(unittest.TestCase):
    def generate(self, folder, title=None):
        shutil.copy(os.path.join(SOURCE_DIR, "examples", "CLIENTS.ASC"), folder)
        with open(os.path.join(SOURCE_DIR, "examples", "CLIENTS.toml"), encoding="utf-8") as f:
            answers = f.read()
        if title is not None:
            answers = answers.replace('system_title = "C L I E N T   N A M E S"', "system_title = " + title)
        with open(os.path.join(folder, "ANSWERS.toml"), "w", encoding="utf-8") as f:
            f.write(answers)
        status, _, err = run_in(folder, [GENFORM, "--answers", "ANSWERS.toml"])
        self.assertEqual(status, 0, err)

    def test_check_of_the_sample_lists_nothing(self):
        with Scratch() as folder:
            self.generate(folder)
            status, out, err = run_in(folder, [GENRUN, "--check", "cliemenu"])
            self.assertEqual((status, out, err), (0, b"", ""))

    def test_check_lists_the_lines_a_quote_in_the_title_breaks(self):
        with Scratch() as folder:
            self.generate(folder, r'"THE \"BEST\" CLIENTS"')
            status, out, err = run_in(folder, [GENRUN, "--check", "CLIEMENU"])
            self.assertEqual(status, 1, err)
            self.assertEqual(out.decode("utf-8"),
                             "CLIEMENU.PRG:19: ')' expected to close CENTER(, not BEST: "
                             "@ 0,0 SAY CENTER(\"THE \"BEST\" CLIENTS\",64)\n"
                             "CLIEMENU.PRG:34: ')' expected to close CENTER(, not BEST: "
                             "@ 2,2 SAY CENTER(\"THE \"BEST\" CLIENTS\",77)\n")

    def test_the_command_line_is_refused_before_the_terminal(self):
        with Scratch() as folder:
            cases = (
                ([GENRUN], 2, "genrun: PROGRAM missing; try 'genrun --help'\n"),
                ([GENRUN, "NOPE"], 2, "genrun: program 'NOPE.PRG' not found\n"),
                ([GENRUN, "A", "B"], 2, "genrun: unexpected argument 'B'; try 'genrun --help'\n"),
                ([GENRUN, "--encoding=latin1", "A"], 2, None),
            )
            for argv, expected_status, expected_err in cases:
                with self.subTest(argv=argv):
                    status, out, err = run_in(folder, argv)
                    self.assertEqual(status, expected_status)
                    if expected_err is not None:
                        self.assertEqual(err, expected_err)
            write(folder, "MAIN.PRG", b"CLEAR\r\n")
            status, _, err = run_in(folder, [GENRUN, "MAIN"])
            self.assertEqual(status, 2)
            self.assertIn("terminal", err)


run_in = tmux_harness.run_in_folder


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
