"""genrun without a terminal: -c COMMAND (repeatable) and --commands FILE or
- (standard input), run by a child process that has no terminal at all (a
session of its own, standard input a file or /dev/null). Stream output on
standard output; the first error one line on standard error with status 1,
the later commands not run and the saves before it kept (read back by
dbfread); the commands that need the screen and the words of the blocks
refused; DISPLAY STATUS with a table, its indexes, a filter and settings; DO of a program that asks for a key stopping at its line; a report
and a list to a printer file from such a job; the command lines refused.

Run from the repository root: python3 tests/e2e/test_genrun_commands.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from people_table import last_names, make_people_table  # noqa: E402

GENFORM = GENRUN = None


def run_job(folder, args, stdin=b""):
    """genrun as a scheduled job runs it: no controlling terminal, standard
    input given bytes, output and errors pipes."""
    result = subprocess.run([GENRUN] + args, cwd=folder, input=stdin, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, start_new_session=True, timeout=30)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def commands(*lines):
    args = []
    for line in lines:
        args += ["-c", line]
    return args


class Folder:
    """A scratch folder holding PEOPLE.DBF (SMITH, ADAMS), written by python3-dbf."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="genrun-commands-")
        make_people_table(os.path.join(self.path, "PEOPLE.DBF"))
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def read_text(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read().decode("utf-8")


class Commands(unittest.TestCase):
    def test_output_of_the_commands_in_order(self):
        with Folder() as folder:
            status, out, err = run_job(folder, commands("USE PEOPLE", "LIST LASTNAME, FIRSTNAME",
                                                        "? 'ROWS:', RECCOUNT()", "?? '!'"))
            self.assertEqual((status, err), (0, ""))
            self.assertEqual([line.rstrip() for line in out.split("\n")],
                             ["Record# LASTNAME             FIRSTNAME",
                              "      1 SMITH                JOHN",
                              "      2 ADAMS                MARY",
                              "ROWS:          2!", ""])

    def test_the_first_error_stops_and_keeps_the_saves_before_it(self):
        lines = ["USE PEOPLE", "APPEND BLANK", 'REPLACE LASTNAME WITH "BROWN"', "? 'BEFORE'",
                 "X = 1/0", "APPEND BLANK", 'REPLACE LASTNAME WITH "NEVER"', "? 'AFTER'"]
        script = ("* made by hand\n\n" + "\n".join(lines) + "\n").encode("ascii")
        for name, args, stdin, place in (
                ("-c", commands(*lines), b"", "-c:5"),
                ("stdin", ["--commands", "-"], script, "-:7"),
                ("file", ["--commands", "JOB.TXT"], None, "JOB.TXT:7")):
            with self.subTest(name), Folder() as folder:
                tmux_harness.write_file(folder, "JOB.TXT", script)
                status, out, err = run_job(folder, args, stdin or b"")
                self.assertEqual(status, 1)
                self.assertEqual(err, "genrun: %s: Division by zero\n" % place)
                self.assertEqual(out, "BEFORE\n")
                self.assertEqual(last_names(folder, "PEOPLE.DBF"), ["SMITH", "ADAMS", "BROWN"])

    def test_the_screen_and_the_blocks_are_refused(self):
        cases = (
            ("@ 1,1 SAY 'X'", "@ needs a terminal"),
            ("READ", "READ needs a terminal"),
            ("WAIT", "WAIT needs a terminal"),
            ("ACCEPT 'NAME' TO X", "ACCEPT needs a terminal"),
            ("INPUT 'AGE' TO X", "INPUT needs a terminal"),
            ("WSET WINDOW W TO 1,1,5,20", "WSET needs a terminal"),
            ("WUSE W", "WUSE needs a terminal"),
            ("WCLOSE", "WCLOSE needs a terminal"),
            ("IF .T.", "Valid only in programs"),
            ("DO WHILE .T.", "Valid only in programs"),
            ("DO CASE", "Valid only in programs"),
            ("ENDDO", "Valid only in programs"),
            ("NONSENSE 1", "UNRECOGNIZED COMMAND VERB"),
        )
        with Folder() as folder:
            for line, message in cases:
                with self.subTest(line):
                    status, out, err = run_job(folder, commands("? 'ONE'", line, "? 'NOT RUN'"))
                    self.assertEqual((status, out, err), (1, "ONE\n", "genrun: -c:2: %s\n" % message))

    def test_do_runs_a_program_and_stops_at_its_screen_command(self):
        with Folder() as folder:
            tmux_harness.write_file(folder, "ASK.PRG", b"? 'IN ASK'\r\nDO TELL\r\nWAIT\r\n? 'NOT RUN'\r\n")
            tmux_harness.write_file(folder, "TELL.PRG", b"? 'IN TELL'\r\nRETURN\r\n")
            status, out, err = run_job(folder, commands("DO TELL", "DO ASK", "? 'NOT RUN'"))
            self.assertEqual((status, out, err), (1, "IN TELL\nIN ASK\nIN TELL\n",
                                                  "genrun: ASK.PRG:3: WAIT needs a terminal\n"))
            status, out, err = run_job(folder, commands("DO NOPE"))
            self.assertEqual((status, err), (1, "genrun: -c:1: File does not exist: NOPE.PRG\n"))

    def test_display_status(self):
        settings = ["BELL       - ON           CENTURY    - ON           CONFIRM    - OFF",
                    "CONSOLE    - ON           DATE       - GERMAN       DELETED    - OFF",
                    "EPOCH      - 1980         ESCAPE     - ON           EXACT      - OFF",
                    "HEADINGS   - ON           SAFETY     - OFF          SCOREBOARD - ON",
                    "STATUS     - OFF          TALK       - ON"]
        with Folder() as folder:
            status, out, err = run_job(folder, ["--printer", "OUT.TXT"] + commands(
                "LIST STATUS", "USE PEOPLE", "INDEX ON FIRSTNAME TO FIRST", "INDEX ON LASTNAME TO LAST",
                "USE PEOPLE INDEX LAST, FIRST", 'SET FILTER TO LASTNAME <> "ADAMS"', "SET DATE GERMAN",
                "SET CENTURY ON", "SET EPOCH TO 1980", "SET SAFETY OFF", "DISPLAY STATUS"))
            self.assertEqual((status, err), (0, ""))
            self.assertEqual(out.split("\n"), [
                "Currently Selected Database:",
                "Select area:  1, no database in use",
                "", "Print destination: OUT.TXT", "",
                "BELL       - ON           CENTURY    - OFF          CONFIRM    - OFF",
                "CONSOLE    - ON           DATE       - AMERICAN     DELETED    - OFF",
                "EPOCH      - 1950         ESCAPE     - ON           EXACT      - OFF",
                "HEADINGS   - ON           SAFETY     - ON           SCOREBOARD - ON",
                "STATUS     - OFF          TALK       - ON",
                "Currently Selected Database:",
                "Select area:  1, Database in Use: PEOPLE.DBF  Alias: PEOPLE",
                "    Master index file: LAST.NDX  Key: LASTNAME",
                "           Index file: FIRST.NDX  Key: FIRSTNAME",
                '               Filter: LASTNAME <> "ADAMS"',
                "", "Print destination: OUT.TXT", ""] + settings + [""])

    def test_quit_ends_with_status_zero(self):
        with Folder() as folder:
            status, out, err = run_job(folder, commands("? 'A'", "QUIT", "? 'B'"))
            self.assertEqual((status, out, err), (0, "A\n", ""))


class Printing(unittest.TestCase):
    """A scheduled job prints the report of the generated sample to a printer file."""

    def test_report_and_list_to_a_printer_file(self):
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        with tmux_harness.Scratch() as folder:
            for name in ("CLIENTS.ASC", "CLIENTS.toml"):
                shutil.copy(os.path.join(source, "examples", name), folder)
            status, _, err = tmux_harness.run_in_folder(folder, [GENFORM, "--answers", "CLIENTS.toml",
                                                                 "--create-files"])
            self.assertEqual(status, 0, err)
            fill = ["USE CLIENTS", "APPEND BLANK", 'REPLACE FIRSTNAME WITH "ANN", LASTNAME WITH "SMITH"',
                    "APPEND BLANK", 'REPLACE FIRSTNAME WITH "BOB", LASTNAME WITH "JONES"']
            status, _, err = run_job(folder, commands(*fill))
            self.assertEqual((status, err), (0, ""))
            status, out, err = run_job(folder, ["--printer", "MONTHLY.TXT", "-c", "USE CLIENTS",
                                                "-c", "SET CONSOLE OFF", "-c", "REPORT FORM CLIENTS TO PRINT",
                                                "-c", "LIST LASTNAME TO PRINT"])
            self.assertEqual((status, out, err), (0, "", ""))
            printed = read_text(folder, "MONTHLY.TXT")
            self.assertIn("C L I E N T   N A M E S", printed)
            for name in ("ANN", "SMITH", "BOB", "JONES"):
                self.assertIn(name, printed)
            self.assertIn("      2 JONES", printed)


class CommandLine(unittest.TestCase):
    def test_refusals(self):
        cases = (
            (["-c", "? 1", "--commands", "-"], "options '-c' and '--commands' cannot be used together"),
            (["-c", "? 1", "MAIN"], "PROGRAM cannot be given with -c"),
            (["--commands", "-", "MAIN"], "PROGRAM cannot be given with --commands"),
            (["--check", "-c", "? 1"], "option '--check' cannot be given with -c"),
            (["-c"], "option '-c' needs an argument"),
            (["--commands"], "option '--commands' needs an argument"),
        )
        with tmux_harness.Scratch() as folder:
            for args, message in cases:
                with self.subTest(args=args):
                    status, out, err = run_job(folder, args)
                    self.assertEqual((status, out, err), (2, "", "genrun: %s; try 'genrun --help'\n" % message))
            status, out, err = run_job(folder, ["--commands", "NOPE.TXT"])
            self.assertEqual((status, out), (2, ""))
            self.assertTrue(err.startswith("genrun: commands cannot be read: "), err)
            self.assertIn("NOPE.TXT", err)

    def test_help_names_the_options(self):
        status, out, _ = run_job(".", ["--help"])
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith("Usage: genrun [OPTION]... [PROGRAM]\n"), out)
        for option in ("-c, --command=COMMAND", "--commands=FILE"):
            self.assertIn("\n  " + option, out)


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
