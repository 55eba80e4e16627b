"""SET ESCAPE in a real terminal (tmux, 80 x 25): under OFF an Esc typed while
a program runs without asking for keys does not interrupt it; it waits as a
key for the program's next question. Under ON (the start) the same Esc is
the run-time error dialogue.

Run from the repository root: python3 tests/e2e/test_genrun_escape.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import Scratch, TmuxProgram, write_file  # noqa: E402

GENFORM = GENRUN = None


def busy_program(setting):
    """Runs for about three seconds of the clock without asking anything,
    then asks for a key and shows how long it was."""
    return ("SET ESCAPE %s\r\n"
            "@ 1,0 SAY \"RUNNING\"\r\n"
            "SEEN = 0\r\n"
            "LAST = TIME()\r\n"
            "DO WHILE SEEN < 3\r\n"
            "  IF TIME() <> LAST\r\n"
            "    LAST = TIME()\r\n"
            "    SEEN = SEEN + 1\r\n"
            "  ENDIF\r\n"
            "ENDDO\r\n"
            "@ 2,0 SAY \"DONE\"\r\n"
            "WAIT \"\" TO K\r\n"
            "@ 3,0 SAY \"KEY \" + STR(LEN(K), 1)\r\n"
            "WAIT \"\"\r\n" % setting).encode()


class Escape(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_off_leaves_esc_a_key_for_the_next_question(self):
        with Scratch() as folder:
            write_file(folder, "BUSY.PRG", busy_program("OFF"))
            with TmuxProgram([GENRUN, "BUSY"], cwd=folder) as p:
                p.wait_for_text("RUNNING", timeout=15)
                p.send_keys("Escape")
                # The WAIT after the loop takes the Esc that was typed during it.
                p.wait_for_text("KEY 0", timeout=15)
                self.assertNotIn("Cancel or Ignore", p.screen_text())
                p.send_text("x")
                self.assertEqual(p.wait_exit(), 0)

    def test_on_interrupts(self):
        with Scratch() as folder:
            write_file(folder, "BUSY.PRG", busy_program("ON"))
            with TmuxProgram([GENRUN, "BUSY"], cwd=folder) as p:
                p.wait_for_text("RUNNING", timeout=15)
                p.send_keys("Escape")
                p.wait_for_text("Cancel or Ignore? (C/I)", timeout=15)
                self.assertNotIn("DONE", p.screen_text())
                p.send_text("c")
                self.assertEqual(p.wait_exit(), 1)


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
