"""CONFIG.DB and the messages of a first run, in a real terminal (tmux,
80 x 25): with CONFIRM = ON the Enter a typist presses after a filled field
goes to the next field instead of skipping it; DATE = BRITISH with
CENTURY = ON shows, takes and prints DD/MM/YYYY, and the table holds the
day (read back by dbfread), in a program of genrun's own and in the order
book GENFORM makes, whose add program a typist fills ending every field
with Enter and whose report prints the dates so; a bad value is status 2
with the file and the line before anything is drawn; keys genrun does not
use are warnings. A USE
of a table nobody has made says how to make it, and a name that does not
exist while a table is open lists the table's fields in the dialogue.

Run from the repository root: python3 tests/e2e/test_genrun_config.py <genform> <tutor>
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
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(os.path.dirname(HERE), "generator", "typed")
GENFORM = GENRUN = None
SYSTEM_PYTHON = "/usr/bin/python3"
MAKE_TABLE = r"""
import sys, dbf
table = dbf.Table(sys.argv[1], "NAME C(2); CITY C(5); JOINED D", codepage="cp437")
table.open(dbf.READ_WRITE)
table.close()
"""
READ_TABLE = r"""
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], load=True):
    print(repr((r["NAME"], r["CITY"], r["JOINED"] and r["JOINED"].isoformat())))
"""

# Keys left over after the READ are taken by the WAITs, until a Q.
ENTRY_PRG = (b"SET HEADINGS OFF\r\n"
             b"USE PEOPLE\r\n"
             b"APPEND BLANK\r\n"
             b"@ 2,0 SAY \"NAME\" GET NAME\r\n"
             b"@ 3,0 SAY \"CITY\" GET CITY\r\n"
             b"@ 4,0 SAY \"JOINED\" GET JOINED\r\n"
             b"READ\r\n"
             b"@ 6,0 SAY \"SHOWN\"\r\n"
             b"@ 6,6 SAY JOINED\r\n"
             b"LIST OFF JOINED, NAME TO PRINT\r\n"
             b"CLOSE DATA\r\n"
             b"K = \" \"\r\n"
             b"DO WHILE K <> \"Q\"\r\n"
             b"  WAIT \"DONE\" TO K\r\n"
             b"ENDDO\r\n")

BRITISH = "* typed by the office\r\nCONFIRM = ON\r\nDATE = BRITISH\r\ncentury = on\r\n"


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


class Settings(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()
        self.folder = tempfile.mkdtemp(prefix="genrun-config-")
        subprocess.run([SYSTEM_PYTHON, "-c", MAKE_TABLE, os.path.join(self.folder, "PEOPLE.DBF")], check=True)
        tmux_harness.write_file(self.folder, "ENTRY.PRG", ENTRY_PRG)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def records(self):
        result = subprocess.run([SYSTEM_PYTHON, "-c", READ_TABLE, os.path.join(self.folder, "PEOPLE.DBF")],
                                capture_output=True, text=True, check=True)
        return result.stdout.splitlines()

    def type_entry(self, config):
        """Types a full NAME, Enter, the city, Enter, the date as the
        British write it, Enter; gives the screen at the end."""
        if config is not None:
            tmux_harness.write_file(self.folder, "CONFIG.DB", config.encode("ascii"))
        with TmuxProgram([GENRUN, "ENTRY"], cwd=self.folder) as p:
            p.wait_for_text("JOINED")
            for text in ("AB", "BOSTN", "14051988"):
                p.send_text(text)
                p.send_keys("Enter")
            p.wait_for_text("DONE")
            p.wait_until_still()
            lines = p.screen()
            p.send_text("Q")
            self.assertEqual(p.wait_exit(), 0, p.stderr())
            return lines, p.stderr()

    def test_confirm_and_british_dates_with_the_century(self):
        lines, stderr = self.type_entry(BRITISH)
        self.assertEqual(lines[2], "NAME AB")
        self.assertEqual(lines[3], "CITY BOSTN")
        self.assertEqual(lines[4], "JOINED 14/05/1988")
        self.assertEqual(lines[6], "SHOWN 14/05/1988")
        self.assertEqual(self.records(), ["('AB', 'BOSTN', '1988-05-14')"])
        self.assertEqual(read(self.folder, "PRINT.TXT"), b"14/05/1988 AB\n\f")
        self.assertEqual(stderr, "genrun: 1 print job went to the file PRINT.TXT\n")

    def test_without_confirm_the_enter_after_a_full_field_skips_the_next(self):
        lines, _ = self.type_entry(None)
        # NAME filled goes on to CITY, whose Enter leaves it blank; the city's
        # letters are refused by the date, and its digits make no date.
        self.assertEqual(lines[3], "CITY")
        self.assertEqual(self.records(), ["('AB', '', None)"])

    def test_a_bad_value_is_status_2_with_the_file_and_the_line(self):
        tmux_harness.write_file(self.folder, "CONFIG.DB", b"CONFIRM = ON\r\n* the format\r\nDATE = SWEDISH\r\n")
        status, out, err = tmux_harness.run_in_folder(self.folder, [GENRUN, "ENTRY"])
        self.assertEqual((status, out), (2, b""))
        self.assertEqual(err, "genrun: CONFIG.DB:3: DATE = SWEDISH: No date format SWEDISH; the formats are "
                              "AMERICAN ANSI BRITISH FRENCH GERMAN ITALIAN JAPAN USA MDY DMY YMD\n")
        with TmuxProgram([GENRUN, "ENTRY"], cwd=self.folder) as p:
            self.assertEqual(p.wait_exit(), 2)
            self.assertEqual(p.screen_text().strip(), "")

    def test_keys_genrun_does_not_use_are_warnings(self):
        config = "COMMAND = DO MENU\r\nMVARSIZ = 6\r\nFROBNICATE = 1\r\nEXCLUSIVE = OFF\r\n" + BRITISH
        lines, stderr = self.type_entry(config)
        self.assertEqual(lines[4], "JOINED 14/05/1988")
        self.assertEqual(stderr.splitlines(), [
            "genrun: CONFIG.DB:1: COMMAND is not used by genrun; ignored",
            "genrun: CONFIG.DB:2: MVARSIZ is not used by genrun; ignored",
            "genrun: CONFIG.DB:3: FROBNICATE is not a setting genrun knows; ignored",
            "genrun: CONFIG.DB:4: EXCLUSIVE = OFF: tables cannot be opened shared yet; each is opened for this "
            "run alone",
            "genrun: 1 print job went to the file PRINT.TXT"])


class OrderBook(unittest.TestCase):
    """The generated system of typed fields under CONFIRM = ON and DATE =
    BRITISH: every field typed and ended by Enter, as a typist does."""

    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_a_typist_fills_a_record_and_the_report_prints_british_dates(self):
        with tmux_harness.Scratch("genrun-config-") as folder:
            for name in ("ORDERS.ASC", "ORDERS.toml"):
                shutil.copy(os.path.join(FIXTURES, name), folder)
            made = subprocess.run([GENFORM, "--answers", "ORDERS.toml", "--create-files"], cwd=folder,
                                  capture_output=True, text=True, timeout=30)
            self.assertEqual(made.returncode, 0, made.stderr)
            tmux_harness.write_file(folder, "CONFIG.DB", b"CONFIRM = ON\r\nDATE = BRITISH\r\n")
            with TmuxProgram([GENRUN, "ORDEMENU"], cwd=folder) as p:
                # Every answer, the menu's letter and the Y/N windows' too,
                # waits for its Enter.
                def answer(question, text):
                    p.wait_for_text(question)
                    p.send_text(text)
                    p.send_keys("Enter")

                answer("Enter selection:", "a")
                p.wait_for_text("Paid: N")
                # CODE and DUE are filled to their last place, then Enter.
                for text in ("12345", "acme", "3.5", "7", "1.25", "241226", "", "y"):
                    p.send_text(text)
                    p.send_keys("Enter")
                lines = p.wait_for_text("CORRECT? (Y/N)")
                self.assertEqual(lines[4].rstrip(), "  Code: 12345      Customer: Acme")
                self.assertEqual(lines[8].rstrip(), "  Due: 24/12/26   Sent:   /  /     Paid: Y")
                answer("CORRECT? (Y/N)", "y")
                answer("SAVE THIS RECORD?", "y")
                answer("ADD ANOTHER RECORD", "n")
                answer("Enter selection:", "e")
                answer("Would you like to view the file with a different index? (Y/N)", "N")
                answer("WOULD YOU LIKE TO SET A FILTER? (Y/N)", "N")
                answer("DO YOU WANT TO PRINT LABELS OR A REPORT (L/R)", "R")
                answer("IS THIS INFORMATION CORRECT? (Y/N)", "Y")
                p.wait_for_text("TURN THE PRINTER ON... PRESS ANY KEY WHEN PRINTER IS READY")
                p.send_text(" ")
                answer("Enter selection:", "q")
                self.assertEqual(p.wait_exit(), 0, p.stderr())
                self.assertEqual(p.stderr(), "genrun: 1 print job went to the file PRINT.TXT\n")
            due = tmux_harness.system_python_json(
                "import json, sys, dbfread\n"
                "print(json.dumps([str(r['DUE']) for r in dbfread.DBF(sys.argv[1])]))\n",
                os.path.join(folder, "ORDERS.DBF"), what="dbfread")
            self.assertEqual(due, ["2026-12-24"])
            printed = read(folder, "PRINT.TXT").decode("utf-8")
            self.assertIn("24/12/26", printed)
            self.assertIn("12345", printed)


class FirstRunMessages(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()
        self.folder = tempfile.mkdtemp(prefix="genrun-messages-")
        subprocess.run([SYSTEM_PYTHON, "-c", MAKE_TABLE, os.path.join(self.folder, "PEOPLE.DBF")], check=True)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def dialogue(self, program):
        tmux_harness.write_file(self.folder, "MAIN.PRG", program)
        with TmuxProgram([GENRUN, "MAIN"], cwd=self.folder) as p:
            lines = p.wait_for_text("Cancel or Ignore? (C/I)")
            p.send_text("C")
            self.assertEqual(p.wait_exit(), 1)
            return lines, p.stderr()

    def test_a_missing_table_says_how_to_make_it(self):
        lines, stderr = self.dialogue(b"USE CLIENTS\r\n")
        self.assertEqual(lines[22], "File does not exist: CLIENTS.DBF (genform --create-files makes it)")
        self.assertIn("genform --create-files", stderr)

    def test_an_unknown_name_lists_the_fields(self):
        lines, stderr = self.dialogue(b"USE PEOPLE\r\nSET FILTER TO state = MA\r\n")
        self.assertEqual(lines[21], "Fields of PEOPLE: NAME CITY JOINED")
        self.assertEqual(lines[22], "Variable not found: STATE")
        self.assertEqual(lines[23], "MAIN.PRG line 2: SET FILTER TO state = MA")
        self.assertEqual(stderr, "genrun: MAIN.PRG:2: Variable not found: STATE: SET FILTER TO state = MA\n")


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
