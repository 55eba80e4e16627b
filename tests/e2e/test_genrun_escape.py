"""SET ESCAPE in a real terminal (tmux, 80 x 25): under OFF an Esc typed while
a program runs without asking for keys (a loop of its own, or inside one
long command) does not interrupt it; it waits as a key for the program's
next question. Under ON (the start) the same Esc is the run-time error
dialogue.

Run from the repository root: python3 tests/e2e/test_genrun_escape.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import contextlib
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import Scratch, TmuxProgram, write_file  # noqa: E402

GENFORM = GENRUN = None


# The work the program does without asking anything: a loop of its own that
# runs for about three seconds of the clock, or one COUNT over a table of
# 3,000,000 records (holes in a sparse file).
BUSY = (
    ("a loop", ("SEEN = 0\r\n"
                "LAST = TIME()\r\n"
                "DO WHILE SEEN < 3\r\n"
                "  IF TIME() <> LAST\r\n"
                "    LAST = TIME()\r\n"
                "    SEEN = SEEN + 1\r\n"
                "  ENDIF\r\n"
                "ENDDO\r\n")),
    ("a COUNT", "USE T\r\nCOUNT TO N\r\n"),
)


def busy_program(setting, work):
    """Does the work, then asks for a key and shows how long it was."""
    return ("SET ESCAPE %s\r\n"
            "@ 1,0 SAY \"RUNNING\"\r\n"
            "%s"
            "@ 2,0 SAY \"DONE\"\r\n"
            "WAIT \"\" TO K\r\n"
            "@ 3,0 SAY \"KEY \" + STR(LEN(K), 1)\r\n"
            "WAIT \"\"\r\n" % (setting, work)).encode()


def write_table(folder, count=3000000):
    """T.DBF: one character field N of width 1, count records of holes."""
    header = bytearray(struct.pack("<B3BIHH20x", 3, 126, 12, 25, count, 65, 2))
    header += b"N".ljust(11, b"\0") + b"C" + b"\0" * 4 + bytes([1, 0]) + b"\0" * 14 + b"\r"
    with open(os.path.join(folder, "T.DBF"), "wb") as f:
        f.write(header)
        f.truncate(65 + count * 2 + 1)


@contextlib.contextmanager
def esc_typed_while_busy(setting, work):
    """The program running under SET ESCAPE setting, an Esc typed while it works."""
    with Scratch() as folder:
        write_table(folder)
        write_file(folder, "BUSY.PRG", busy_program(setting, work))
        with TmuxProgram([GENRUN, "BUSY"], cwd=folder) as p:
            p.wait_for_text("RUNNING", timeout=15)
            p.send_keys("Escape")
            yield p


class Escape(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_off_leaves_esc_a_key_for_the_next_question(self):
        for name, work in BUSY:
            with self.subTest(work=name), esc_typed_while_busy("OFF", work) as p:
                # The WAIT after the work takes the Esc that was typed during it.
                p.wait_for_text("KEY 0", timeout=60)
                self.assertNotIn("Cancel or Ignore", p.screen_text())
                p.send_text("x")
                self.assertEqual(p.wait_exit(), 0)

    def test_on_interrupts(self):
        for name, work in BUSY:
            with self.subTest(work=name), esc_typed_while_busy("ON", work) as p:
                p.wait_for_text("Cancel or Ignore? (C/I)", timeout=15)
                self.assertNotIn("DONE", p.screen_text())
                p.send_text("c")
                self.assertEqual(p.wait_exit(), 1)


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
