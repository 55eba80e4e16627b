"""BROWSE in a real terminal (tmux, 80 x 25) on the sample system's table,
from the command prompt: the grid in index order, moving, a cell edited and
saved as the cursor leaves the record (the index follows), Esc dropping an
edit, Ctrl-U marking a record, a new record appended past the end, and
NOAPPEND with NOMODIFY refusing both; the table read back by dbfread.

Run from the repository root: python3 tests/e2e/test_genrun_browse.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402
from people_table import last_names  # noqa: E402

GENFORM = GENRUN = None

SEED = ["USE CLIENTS", "INDEX ON LASTNAME TO BYNAME"]
for last, first in (("SMITH", "ANN"), ("JONES", "BOB"), ("BAKER", "CY")):
    SEED += ["APPEND BLANK", 'REPLACE LASTNAME WITH "%s", FIRSTNAME WITH "%s"' % (last, first)]


class Browse(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()
        self.folder = tempfile.mkdtemp(prefix="genrun-browse-")
        self.home = tempfile.mkdtemp(prefix="genrun-home-")
        status, _, err = tmux_harness.make_sample_system(self.folder, GENFORM)
        self.assertEqual(status, 0, err)
        argv = [GENRUN]
        for line in SEED:
            argv += ["-c", line]
        status, _, err = tmux_harness.run_in_folder(self.folder, argv)
        self.assertEqual(status, 0, err)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)

    def type_line(self, p, line):
        p.send_text(line)
        p.send_keys("Enter")

    def wait_for_prompt(self, p):
        """The prompt on the last line written, the cursor after it."""
        deadline = time.time() + 10
        while True:
            lines = p.screen()
            column, row = p.cursor()[:2]
            if column == 2 and lines[row].rstrip() == ".":
                return lines[:row]
            if time.time() > deadline:
                raise AssertionError("no prompt; the screen:\n%s" % "\n".join(lines))
            time.sleep(0.03)

    def wait_for_status(self, p, text):
        deadline = time.time() + 10
        while text not in p.screen()[24]:
            if time.time() > deadline:
                raise AssertionError("no %r in the status row; the screen:\n%s" % (text, "\n".join(p.screen())))
            time.sleep(0.03)
        return p.screen()

    def names_shown(self, lines):
        return [line[1:21].rstrip() for line in lines[2:24] if line.strip()]

    def test_moving_editing_marking_appending(self):
        with TmuxProgram([GENRUN], cwd=self.folder, env={"HOME": self.home}) as p:
            self.wait_for_prompt(p)
            self.type_line(p, "USE CLIENTS INDEX BYNAME")
            self.type_line(p, "BROWSE FIELDS LASTNAME, FIRSTNAME")
            lines = self.wait_for_status(p, "Record 3/3")
            self.assertEqual(lines[0][:31], " LASTNAME            \u2502FIRSTNAME")
            self.assertEqual(self.names_shown(lines), ["BAKER", "JONES", "SMITH"])
            p.send_keys("Down")
            self.wait_for_status(p, "Record 2/3")
            # JONES becomes ZONES: saved as the cursor leaves it, which follows it to its place in
            # the index; Up goes on from there.
            p.send_text("Z")
            p.send_keys("Up")
            lines = self.wait_for_status(p, "Record 1/3")
            self.assertEqual(self.names_shown(lines), ["BAKER", "SMITH", "ZONES"])
            # An edit Esc leaves with is dropped.
            p.send_text("Q")
            p.send_keys("Escape")
            self.wait_for_prompt(p)
            # BROWSE starts on the current record.
            self.type_line(p, "BROWSE FIELDS LASTNAME")
            lines = self.wait_for_status(p, "Record 1/3")
            self.assertEqual(p.cursor()[:2], (1, 3))
            p.send_keys("C-PPage")
            self.wait_for_status(p, "Record 3/3")
            p.send_keys("C-u")
            lines = self.wait_for_status(p, "Del")
            self.assertEqual(lines[2][:6], "*BAKER")
            p.send_keys("C-NPage")
            self.wait_for_status(p, "Record 2/3")
            p.send_keys("Down")
            self.wait_for_status(p, "Add new records? (Y/N)")
            p.send_text("Y")
            self.wait_for_status(p, "New record")
            p.send_text("ADAMS")
            p.send_keys("C-w")
            self.wait_for_prompt(p)
            self.type_line(p, "BROWSE FIELDS LASTNAME NOAPPEND NOMODIFY")
            self.wait_for_status(p, "Record 4/4")
            p.send_text("X")
            p.send_keys("C-u", "C-NPage", "Down")
            lines = self.wait_for_status(p, "Record 2/4")
            self.assertNotIn("Add new", lines[24])
            self.assertEqual(self.names_shown(lines), ["ADAMS", "BAKER", "SMITH", "ZONES"])
            p.send_keys("Escape")
            self.wait_for_prompt(p)
            self.type_line(p, "LIST LASTNAME")
            lines = self.wait_for_prompt(p)
            self.assertEqual([line.rstrip() for line in lines[-4:]],
                             ["      4 ADAMS", "      3 BAKER", "      1 SMITH", "      2 ZONES"])
            self.type_line(p, "LIST LASTNAME FOR DELETED()")
            lines = self.wait_for_prompt(p)
            self.assertEqual([line.rstrip() for line in lines[-2:]], ["Record# LASTNAME", "      3 BAKER"])
            self.type_line(p, "QUIT")
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.stderr(), "")
            self.assertEqual(p.stty_before(), p.stty_after())
        # dbfread leaves the marked record out.
        self.assertEqual(last_names(self.folder, "CLIENTS.DBF"), ["SMITH", "ZONES", "ADAMS"])


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
