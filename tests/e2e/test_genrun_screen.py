"""genrun's screen in a real terminal (tmux, 80 x 25, no pauses): the sample's
menu program as GENFORM writes it, with its box, its entry field and the
choice that VALID refuses; a question window that keeps what lies under it,
with a GET typed into and the screen put back when it closes.

Run from the repository root: python3 tests/e2e/test_genrun_screen.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import re
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
GOLDEN = os.path.join(SOURCE_DIR, "tests", "emitters", "cases", "clients", "expected")
GENRUN = None

# A question window of our own over text it must give back.
ASK_PRG = (b"SET COLOR TO W/B,,B\r\n"
           b"CLEAR\r\n"
           b"@ 5,5 SAY \"UNDER THE WINDOW\"\r\n"
           b"NAME = \"abcdefghij\"\r\n"
           b"WSET WINDOW ASK TO 4,2,6,40 DOUBLE\r\n"
           b"WSELECT 1\r\n"
           b"WUSE ASK TITLE \" ASK \" LEFT\r\n"
           b"@ 1,2 SAY \"NAME?\" GET NAME PICTURE \"@!\"\r\n"
           b"READ\r\n"
           b"WCLOSE 1\r\n"
           b"@ 10,0 SAY \"GOT \" + NAME\r\n"
           b"WAIT\r\n")


def Scratch():
    return tmux_harness.Scratch("genrun-screen-")


write = tmux_harness.write_file


def sgr_before(escaped_line, text):
    """The SGR parameters in force where text starts on an escaped line: those
    set since the last reset."""
    at = escaped_line.find(text)
    params = []
    for sequence in re.findall(r"\x1b\[([0-9;]*)m", escaped_line[:at]):
        for param in sequence.split(";"):
            if param in ("", "0"):
                params = []
            else:
                params.append(param)
    return params


class Menu(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_the_menu_refuses_a_choice_it_does_not_offer_and_ends_with_q(self):
        with Scratch() as folder:
            shutil.copy(os.path.join(GOLDEN, "CLIEMENU.PRG"), folder)
            write(folder, "CLIENTS.NDX", b"")  # the index exists: the menu builds none
            with TmuxProgram([GENRUN, "CLIEMENU"], cwd=folder) as p:
                lines = p.wait_for_text("Enter selection:")
                self.assertEqual(lines[1], "\u2554" + "\u2550" * 78 + "\u2557")
                self.assertEqual(lines[2], "\u2551" + " " * 28 + "C L I E N T   N A M E S" + " " * 27 + "\u2551")
                self.assertIn("A -  Add a new record", lines[9])
                self.assertEqual(p.cursor(), (49, 20, True))
                # White on blue (SET COLOR TO W/B): the CLEAR paints the whole screen.
                # (tmux gives a colour once, where it starts: read the screen as one text.)
                escaped = "\n".join(p.screen(escapes=True))
                for text in ("C L I E N T", "M E N U", "Enter selection:"):
                    colours = sgr_before(escaped, text)
                    self.assertIn("37", colours, text)
                    self.assertIn("44", colours, text)
                output = os.path.join(folder, "OUTPUT")
                p.record_output(output)
                p.send_text("z")
                lines = p.wait_for_text("Enter selection:  Z")  # taken upper-cased, refused by VALID
                p.wait_until_still(quiet=0.3)
                self.assertEqual(p.cursor(), (49, 20, True))  # back at the start of the GET
                with open(output, "rb") as f:
                    self.assertIn(b"\x07", f.read())  # the refusal beeps
                p.send_text("q")
                self.assertEqual(p.wait_exit(), 0)
                self.assertEqual(p.stderr(), "")
                self.assertEqual(p.stty_before(), p.stty_after())


class QuestionWindow(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_a_get_in_a_window_and_the_screen_put_back(self):
        with Scratch() as folder:
            write(folder, "ASK.PRG", ASK_PRG)
            with TmuxProgram([GENRUN, "ask"], cwd=folder) as p:
                lines = p.wait_for_text("NAME? abcdefghij")
                self.assertTrue(lines[3].startswith(" \u2554 ASK \u2550"))
                self.assertNotIn("UNDER", lines[5])
                escaped = p.screen(escapes=True)[5]
                self.assertIn("30", sgr_before(escaped, "abcdefghij"))  # black on white
                self.assertIn("47", sgr_before(escaped, "abcdefghij"))
                p.send_text("xy")
                p.wait_for_text("NAME? XYcdefghij")
                p.send_keys("Enter")
                lines = p.wait_for_text("GOT XYcdefghij")
                self.assertEqual(lines[5], "     UNDER THE WINDOW")
                self.assertEqual(lines[3].strip(), "")
                p.wait_for_text("Press any key to continue...")
                p.send_text("x")
                self.assertEqual(p.wait_exit(), 0)
                self.assertEqual(p.stty_before(), p.stty_after())


if __name__ == "__main__":
    _, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
