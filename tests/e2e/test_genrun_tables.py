"""Two genruns on one table, each in its own real terminal (tmux, 80 x 25):
the first holds the table open at a WAIT; the second one's USE is the
run-time error "FILE IS IN USE", and after Cancel the table and its index
are byte for byte what they were. Once the first has ended, the second
saves. Neither INDEX ON ... TO nor ERASE of a file the first holds touches
it, and the first's save afterwards is all there (read back by dbfread); a
genrun never builds an index over its own table, however the name is spelt.
The table is made by Debian's python3-dbf, as another tool would.

Run from the repository root: python3 tests/e2e/test_genrun_tables.py <genform> <tutor>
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
from people_table import last_names, make_people_table  # noqa: E402

GENFORM = GENRUN = None
HOLD_PRG = (b"USE PEOPLE INDEX PEOPLE\r\n"
            b"WAIT \"HOLDING\"\r\n"
            b"CLOSE DATA\r\n")
SAVE_PRG = (b"USE PEOPLE INDEX PEOPLE\r\n"
            b"APPEND BLANK\r\n"
            b"REPLACE LASTNAME WITH \"BROWN\"\r\n"
            b"CLOSE DATA\r\n")
INDEX_PRG = b"USE PEOPLE\r\nINDEX ON LASTNAME TO PEOPLE\r\nCLOSE DATA\r\n"
HOLD_THEN_SAVE_PRG = (b"USE PEOPLE INDEX PEOPLE\r\n"
                      b"WAIT \"A HOLDS\"\r\n"
                      b"APPEND BLANK\r\n"
                      b"REPLACE LASTNAME WITH \"AFTER\"\r\n"
                      b"WAIT \"A SAVED\"\r\n")


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


write = tmux_harness.write_file


class TwoGenruns(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()
        self.folder = tempfile.mkdtemp(prefix="genrun-tables-")
        make_people_table(os.path.join(self.folder, "PEOPLE.DBF"))
        for name, data in (("HOLD.PRG", HOLD_PRG), ("SAVE.PRG", SAVE_PRG), ("INDEX.PRG", INDEX_PRG)):
            write(self.folder, name, data)
        with TmuxProgram([GENRUN, "INDEX"], cwd=self.folder) as p:
            self.assertEqual(p.wait_exit(), 0)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_the_second_is_refused_and_nothing_changes(self):
        table, index = read(self.folder, "PEOPLE.DBF"), read(self.folder, "PEOPLE.NDX")
        with TmuxProgram([GENRUN, "HOLD"], cwd=self.folder) as first:
            first.wait_for_text("HOLDING")
            with TmuxProgram([GENRUN, "SAVE"], cwd=self.folder) as second:
                lines = second.wait_for_text("Cancel or Ignore? (C/I)")
                self.assertIn("FILE IS IN USE", lines[22])
                self.assertIn("PEOPLE.DBF", lines[22])
                second.send_text("C")
                self.assertEqual(second.wait_exit(), 1)
                self.assertIn("FILE IS IN USE", second.stderr())
            self.assertEqual(read(self.folder, "PEOPLE.DBF"), table)
            self.assertEqual(read(self.folder, "PEOPLE.NDX"), index)
            first.send_text(" ")
            self.assertEqual(first.wait_exit(), 0)
        with TmuxProgram([GENRUN, "SAVE"], cwd=self.folder) as again:
            self.assertEqual(again.wait_exit(), 0)
        self.assertIn(b"BROWN", read(self.folder, "PEOPLE.DBF"))


class HeldFiles(unittest.TestCase):
    """What one genrun holds open, another never replaces or removes."""

    def setUp(self):
        tmux_harness.skip_without_tmux()
        self.folder = tempfile.mkdtemp(prefix="genrun-held-")
        for table in ("PEOPLE.DBF", "OTHER.DBF"):
            make_people_table(os.path.join(self.folder, table))
        write(self.folder, "INDEX.PRG", INDEX_PRG)
        write(self.folder, "A.PRG", HOLD_THEN_SAVE_PRG)
        with TmuxProgram([GENRUN, "INDEX"], cwd=self.folder) as p:
            self.assertEqual(p.wait_exit(), 0)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_a_file_another_genrun_holds_is_never_replaced_or_erased(self):
        cases = [(b"USE OTHER\r\nINDEX ON LASTNAME TO PEOPLE.DBF\r\n", "PEOPLE.DBF: FILE IS IN USE"),
                 (b"USE OTHER\r\nINDEX ON LASTNAME TO PEOPLE\r\n", "PEOPLE.NDX: FILE IS IN USE"),
                 (b"ERASE PEOPLE.DBF\r\n", "File is in use: PEOPLE.DBF"),
                 (b"ERASE PEOPLE.NDX\r\n", "File is in use: PEOPLE.NDX")]
        for program, message in cases:
            with self.subTest(program=program):
                write(self.folder, "B.PRG", program)
                table, index = read(self.folder, "PEOPLE.DBF"), read(self.folder, "PEOPLE.NDX")
                with TmuxProgram([GENRUN, "A"], cwd=self.folder) as first:
                    first.wait_for_text("A HOLDS")
                    with TmuxProgram([GENRUN, "B"], cwd=self.folder) as second:
                        lines = second.wait_for_text("Cancel or Ignore? (C/I)")
                        self.assertIn(message, lines[22])
                        second.send_text("C")
                        self.assertEqual(second.wait_exit(), 1)
                    self.assertEqual(read(self.folder, "PEOPLE.DBF"), table)
                    self.assertEqual(read(self.folder, "PEOPLE.NDX"), index)
                    first.send_text(" ")
                    first.wait_for_text("A SAVED")
                    first.send_text(" ")
                    self.assertEqual(first.wait_exit(), 0)
                self.assertEqual(last_names(self.folder, "PEOPLE.DBF")[-1], "AFTER")

    def test_a_genrun_never_builds_an_index_over_its_own_table(self):
        write(self.folder, "OWN.PRG", b"USE PEOPLE\r\nINDEX ON LASTNAME TO ./PEOPLE.DBF\r\n"
                                      b"APPEND BLANK\r\nREPLACE LASTNAME WITH \"NEW\"\r\n")
        with TmuxProgram([GENRUN, "OWN"], cwd=self.folder) as p:
            lines = p.wait_for_text("Cancel or Ignore? (C/I)")
            self.assertIn("File is already open: ./PEOPLE.DBF", lines[22])
            p.send_text("I")
            self.assertEqual(p.wait_exit(), 0)
        self.assertEqual(last_names(self.folder, "PEOPLE.DBF"), ["SMITH", "ADAMS", "NEW"])


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
