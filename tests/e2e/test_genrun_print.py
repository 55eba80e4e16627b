"""genrun printing in a real terminal (tmux, 80 x 25, no pauses): the
generated print program of the sample system, run with the forms that
genform --create-files made, answers its dialogue and prints a report or the
labels under a filter to the printer given by --printer (a command or a
file); a damaged report form stops it with the error dialogue, whose message
names the file. A printer command that fails and a printer file that
cannot be opened are the error dialogue of the printing line; an empty
--printer, and a printer file that is a folder or lies in no folder (from
--printer or CONFIG.DB), are refused at the start; a run that printed says
at its end how many jobs went where.

Run from the repository root: python3 tests/e2e/test_genrun_print.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
GENFORM = GENRUN = None

# Three clients in record order; the index is on LASTNAME.
CLIENTS = [("ANN", "SMITH", "BOSTON", "MA"),
           ("BOB", "JONES", "ALBANY", "NY"),
           ("CAROL", "BROWN", "BUFFALO", "NY")]


def setup_program():
    lines = ["USE CLIENTS"]
    for first, last, city, state in CLIENTS:
        lines.append("APPEND BLANK")
        lines.append('REPLACE FIRSTNAME WITH "%s", LASTNAME WITH "%s", CITY WITH "%s", STATE WITH "%s"'
                     % (first, last, city, state))
    lines += ["INDEX ON LASTNAME TO CLIENTS", "CLOSE DATABASES", "RETURN"]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


class SampleSystem:
    """A folder with the generated sample system, its table filled by a
    program run under genrun, its index and its two forms."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="genrun-print-")
        for name in ("CLIENTS.ASC", "CLIENTS.toml"):
            shutil.copy(os.path.join(SOURCE_DIR, "examples", name), self.path)
        status, _, err = run_in(self.path, [GENFORM, "--answers", "CLIENTS.toml", "--create-files"])
        if status != 0:
            raise AssertionError("genform --create-files failed: " + err)
        with open(os.path.join(self.path, "SETUP.PRG"), "wb") as f:
            f.write(setup_program())
        with TmuxProgram([GENRUN, "SETUP"], cwd=self.path) as p:
            if p.wait_exit() != 0:
                raise AssertionError("SETUP.PRG failed:\n" + p.screen_text() + p.stderr())
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


run_in = tmux_harness.run_in_folder


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read().decode("utf-8")


def answer_dialogue(p, kind, filter_text):
    """The print program's questions: the index kept, a filter, labels or a
    report, the confirmation, and the key that says the printer is ready."""
    p.wait_for_text("Would you like to view the file with a different index? (Y/N)")
    p.send_text("N")
    p.wait_for_text("WOULD YOU LIKE TO SET A FILTER? (Y/N)")
    p.send_text("Y")
    p.wait_for_text("ENTER A VALID FILTER EXPRESSION")
    p.send_text(filter_text)
    p.send_keys("Enter")
    p.wait_for_text("DO YOU WANT TO PRINT LABELS OR A REPORT (L/R)")
    p.send_text(kind)
    p.wait_for_text("IS THIS INFORMATION CORRECT? (Y/N)")
    p.send_text("Y")
    p.wait_for_text("TURN THE PRINTER ON... PRESS ANY KEY WHEN PRINTER IS READY")
    p.send_text(" ")


class PrintProgram(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_a_report_under_a_filter_goes_to_a_printer_command(self):
        with SampleSystem() as folder:
            with TmuxProgram([GENRUN, "--printer=|cat > out.txt", "CLIEPRNT"], cwd=folder) as p:
                answer_dialogue(p, "R", 'STATE = "NY"')
                self.assertEqual(p.wait_exit(), 0, p.screen_text())
                self.assertEqual(p.stderr(), "genrun: 1 print job went to the command cat > out.txt\n")
            printed = read(folder, "out.txt")
            self.assertFalse(os.path.exists(os.path.join(folder, "PRINT.TXT")))
            # A form feed first, one after the job, and none in between: one page.
            self.assertTrue(printed.startswith("\f"), printed)
            self.assertTrue(printed.endswith("\n\f"), printed)
            self.assertEqual(printed.count("\f"), 2, printed)
            lines = printed[1:-1].split("\n")
            self.assertIn("Page No.     1", lines[0])
            self.assertIn("C L I E N T   N A M E S", printed)
            # The index's order, the filter's records only.
            names = [line for line in lines if "BOB" in line or "CAROL" in line or "ANN" in line]
            self.assertEqual(len(names), 2, printed)
            self.assertIn("CAROL", names[0])
            self.assertIn("BROWN", names[0])
            self.assertIn("BOB", names[1])
            self.assertNotIn("SMITH", printed)

    def test_labels_are_appended_to_a_printer_file(self):
        with SampleSystem() as folder:
            with open(os.path.join(folder, "LABELS.TXT"), "w") as f:
                f.write("EARLIER\n\f")
            with TmuxProgram([GENRUN, "--printer=LABELS.TXT", "CLIEPRNT"], cwd=folder) as p:
                answer_dialogue(p, "L", 'CITY = "B"')
                self.assertEqual(p.wait_exit(), 0, p.screen_text())
            printed = read(folder, "LABELS.TXT")
            self.assertTrue(printed.startswith("EARLIER\n\f"), printed)
            job = printed[len("EARLIER\n\f"):]
            self.assertTrue(job.endswith("\f"), job)
            self.assertEqual(job.count("\f"), 1, job)
            # The mailing label of the screen's rows: BROWN before SMITH by the index.
            labels = job[:-1].split("\n")
            self.assertEqual(labels, ["CAROL BROWN", "BUFFALO NY", "", "", "", "", "ANN SMITH", "BOSTON MA", "", "", "",
                                      "", ""])
            self.assertNotIn("JONES", job)

    def test_a_damaged_report_form_is_the_error_dialogue(self):
        with SampleSystem() as folder:
            with open(os.path.join(folder, "CLIENTS.FRM"), "wb") as f:
                f.write(b"\x02" + b"\xff" * 1989)
            with TmuxProgram([GENRUN, "CLIEPRNT"], cwd=folder) as p:
                answer_dialogue(p, "R", 'STATE = "NY"')
                # The print program prints under SET CONSOLE OFF, which rules
                # whether the dialogue is drawn; it waits for its answer either way.
                p.wait_until_still()
                p.send_text("C")
                self.assertEqual(p.wait_exit(), 1)
                self.assertIn("CLIENTS.FRM: damaged form file", p.stderr())
                self.assertIn("REPORT FORM &REPORTNAME TO PRINT", p.stderr())
                self.assertEqual(p.stty_before(), p.stty_after())
            self.assertFalse(os.path.exists(os.path.join(folder, "PRINT.TXT")))


class Printers(unittest.TestCase):
    """A printer that cannot take the job is the error dialogue of the
    printing line; one that --printer cannot name is a wrong command line."""

    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_a_printer_that_fails_is_the_error_dialogue(self):
        cases = [("|echo out of paper; exit 3",
                  "printer command echo out of paper; exit 3 failed (exit status 3): out of paper"),
                 ("PRINT.TXT", "printer PRINT.TXT: a symbolic link; the printer file must be a plain file")]
        for printer, message in cases:
            with self.subTest(printer=printer), SampleSystem() as folder:
                # Someone sharing the folder points the printer file at a victim.
                victim = os.path.join(folder, "victim")
                with open(victim, "wb") as f:
                    f.write(b"mine\n")
                os.symlink(victim, os.path.join(folder, "PRINT.TXT"))
                with open(os.path.join(folder, "LABELS.PRG"), "wb") as f:
                    f.write(b"USE CLIENTS\r\nLABEL FORM CLIENTS TO PRINT\r\n@ 5,5 SAY \"AFTER\"\r\nWAIT\r\n")
                with TmuxProgram([GENRUN, "--printer=" + printer, "LABELS"], cwd=folder) as p:
                    lines = p.wait_for_text("Cancel or Ignore? (C/I)")
                    self.assertEqual(lines[22].rstrip(), message)
                    self.assertEqual(lines[23].rstrip(), "LABELS.PRG line 2: LABEL FORM CLIENTS TO PRINT")
                    p.send_text("I")
                    p.wait_for_text("AFTER")
                    p.send_text(" ")
                    self.assertEqual(p.wait_exit(), 0)
                    self.assertEqual(p.stderr(), "")
                with open(victim, "rb") as f:
                    self.assertEqual(f.read(), b"mine\n")

    def test_a_printer_file_that_cannot_be_made_is_refused_at_the_start(self):
        """A folder, or a file in a folder that does not exist, is found
        before the terminal is taken, from --printer or CONFIG.DB alike."""
        cases = [(["--printer=FOLDER"], None, "printer 'FOLDER': a folder, not a file"),
                 (["--printer=gone/P.TXT"], None, "printer 'gone/P.TXT': the folder 'gone' does not exist"),
                 (["--printer=PLAIN/P.TXT"], None, "printer 'PLAIN/P.TXT': 'PLAIN' is not a folder"),
                 ([], "PRINTER = gone/P.TXT", "CONFIG.DB:2: PRINTER = gone/P.TXT: the folder 'gone' does not exist"),
                 # The command line wins over the file.
                 (["--printer=FOLDER"], "PRINTER = OUT.TXT", "printer 'FOLDER': a folder, not a file")]
        with SampleSystem() as folder:
            os.mkdir(os.path.join(folder, "FOLDER"))
            with open(os.path.join(folder, "PLAIN"), "wb") as f:
                f.write(b"a file\n")
            for options, config, message in cases:
                with self.subTest(options=options, config=config):
                    config_file = os.path.join(folder, "CONFIG.DB")
                    if config:
                        with open(config_file, "w") as f:
                            f.write("* where the reports go\n" + config + "\n")
                    elif os.path.exists(config_file):
                        os.unlink(config_file)
                    status, out, err = run_in(folder, [GENRUN] + options + ["CLIEPRNT"])
                    self.assertEqual((status, out, err), (2, b"", "genrun: " + message + "\n"))

    def test_an_empty_printer_is_a_wrong_command_line(self):
        with SampleSystem() as folder:
            for printer in ("", "|"):
                with self.subTest(printer=printer):
                    status, out, err = run_in(folder, [GENRUN, "--printer=" + printer, "CLIEPRNT"])
                    self.assertEqual(status, 2)
                    self.assertEqual(out, b"")
                    self.assertIn("option '--printer' needs a file or '|COMMAND'", err)


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
