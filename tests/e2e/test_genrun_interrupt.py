"""genrun in a real terminal, inside one long command: Esc (under SET ESCAPE
ON) stops a walk or a build with the run-time error dialogue, and closing
the terminal ends the run, even with hang-ups ignored (as under nohup). A
build stopped so leaves the folder as it was: no new index, no work file,
the old index as it was.

The tables are sparse files whose headers count far more records than any
test could wait for (2^31 for the walks, 10^8 for the builds), so a command
that does not stop is caught by the test's deadline, long before it would
have ended.

Run from the repository root: python3 tests/e2e/test_genrun_interrupt.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import fcntl
import os
import struct
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import Scratch, TmuxProgram, write_file  # noqa: E402

GENFORM = GENRUN = None

WALKED = 2 ** 31  # records of the table the walks go through
BUILT = 10 ** 8  # records of the table the builds go through


def sparse_table(folder, name, count):
    """A table of one character field N of width 1 whose count records are
    holes in the file: every one reads as a record, none takes disk space."""
    header_length = 32 + 32 + 1
    record_length = 2
    header = bytearray(struct.pack("<B3BIHH20x", 3, 126, 12, 25, count, header_length, record_length))
    header += b"N".ljust(11, b"\0") + b"C" + b"\0" * 4 + bytes([1, 0]) + b"\0" * 14 + b"\r"
    with open(os.path.join(folder, name), "wb") as f:
        f.write(header)
        f.truncate(header_length + count * record_length + 1)


def grow_table(folder, name, count):
    """The table's header made to count count records (the file grown to
    match): an index stamped for it before is stale now."""
    path = os.path.join(folder, name)
    with open(path, "r+b") as f:
        header_length, record_length = struct.unpack("<HH", f.read(12)[8:12])
        f.seek(4)
        f.write(struct.pack("<I", count))
        f.truncate(header_length + count * record_length + 1)


def folder_state(folder):
    """Every file's name and, but for the tables, its bytes."""
    state = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            state[name] = f.read(1 << 16) if not name.endswith(".DBF") else os.path.getsize(f.name)
    return state


def unlocked(path):
    """Whether nobody holds the lock genrun takes on an open file."""
    with open(path, "rb") as f:
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            return False
        return True


def wait_inside_the_command(p):
    """Waits until the program has drawn something (START, or the lines of a
    LIST that scrolled it away), then a little longer: the command runs."""
    deadline = time.time() + 15
    while not "".join(p.screen()).strip():
        if time.time() > deadline:
            raise AssertionError("the program drew nothing")
        time.sleep(0.03)
    time.sleep(0.3)


def program(*lines):
    return ("\r\n".join(lines) + "\r\n").encode()


def stale_index(folder):
    """T.NDX built on T.DBF, then T.DBF grown to BUILT records: USE T INDEX T
    rebuilds it over all of them."""
    write_file(folder, "MAKE.PRG", program("USE T", "INDEX ON N TO T", "QUIT"))
    with TmuxProgram([GENRUN, "MAKE"], cwd=folder) as p:
        if p.wait_exit(timeout=30) != 0:
            raise AssertionError("the index was not made: " + p.stderr())
    os.remove(os.path.join(folder, "MAKE.PRG"))
    grow_table(folder, "T.DBF", BUILT)


# Each case: what it is, the records of T.DBF, the program up to the long
# command (the screen says START just before it), the command, and what
# the folder needs besides.
CASES = (
    ("COUNT", WALKED, ["USE T"], "COUNT TO K", None),
    ("LIST", WALKED, ["USE T"], "LIST", None),
    ("LOCATE", WALKED, ["USE T"], "LOCATE FOR N = \"X\"", None),
    ("REPLACE", WALKED, ["USE T"], "REPLACE ALL N WITH \"Y\" FOR N = \"X\"", None),
    ("a filter passed over", WALKED, ["USE T", "SET FILTER TO N = \"X\""], "GO TOP", None),
    ("INDEX ON", BUILT, ["USE T"], "INDEX ON N TO T", None),
    ("an index rebuilt at USE", 10, [], "USE T INDEX T", stale_index),
)


def prepare_case(folder, count, setup, command, prepare, escape="ON"):
    sparse_table(folder, "T.DBF", count)
    # An old index at the name INDEX ON writes: it must stay as it is.
    write_file(folder, "T.NDX", b"an old index, or what stands at its name")
    if prepare:
        prepare(folder)
    run_case(folder, setup, command, escape)


def run_case(folder, setup, command, escape="ON"):
    write_file(folder, "LONG.PRG", program(*(["SET ESCAPE " + escape] + setup + ["@ 0,0 SAY \"START\"", command,
                                                                                   "@ 1,0 SAY \"DONE\"", "WAIT"])))


class EscapeInsideACommand(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_esc_stops_every_walk_and_build_with_the_dialogue(self):
        for name, count, setup, command, prepare in CASES:
            with self.subTest(command=name), Scratch() as folder:
                prepare_case(folder, count, setup, command, prepare)
                before = folder_state(folder)
                with TmuxProgram([GENRUN, "LONG"], cwd=folder) as p:
                    wait_inside_the_command(p)
                    p.send_keys("Escape")
                    lines = p.wait_for_text("Cancel or Ignore? (C/I)", timeout=15)
                    self.assertEqual(lines[22].rstrip(), "*** INTERRUPTED ***")
                    self.assertIn(command, lines[23])
                    self.assertNotIn("DONE", p.screen_text())
                    p.send_text("c")
                    self.assertEqual(p.wait_exit(), 1)
                    self.assertIn("*** INTERRUPTED ***", p.stderr())
                    self.assertEqual(p.stty_before(), p.stty_after())
                self.assertEqual(folder_state(folder), before)

    def test_ignore_goes_on_where_the_command_stopped(self):
        with Scratch() as folder:
            # Seconds of counting: long enough for two dialogues, short enough to end.
            sparse_table(folder, "T.DBF", 10000000)
            write_file(folder, "LONG.PRG", program("USE T", "@ 0,0 SAY \"START\"", "COUNT TO K",
                                                   "@ 1,0 SAY \"COUNTED\" + STR(K, 8)", "WAIT"))
            with TmuxProgram([GENRUN, "LONG"], cwd=folder) as p:
                p.wait_for_text("START", timeout=15)
                for _ in range(2):
                    # Still counting: a second Esc is a second dialogue.
                    p.send_keys("Escape")
                    p.wait_for_text("Cancel or Ignore? (C/I)", timeout=15)
                    self.assertNotIn("COUNTED", p.screen_text())
                    p.send_text("i")
                    p.wait_while_text("Cancel or Ignore", timeout=15)
                # The count went on from where it stood: every record once.
                p.wait_for_text("COUNTED10000000", timeout=120)
                p.send_text("x")
                self.assertEqual(p.wait_exit(), 0)


class TerminalClosedInsideACommand(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_a_closed_terminal_ends_every_walk_and_build(self):
        # Under SET ESCAPE OFF nothing looks for keys: the screen's updates find the end.
        for escape in ("ON", "OFF"):
            for name, count, setup, command, prepare in CASES:
                with self.subTest(command=name, escape=escape), Scratch() as folder:
                    prepare_case(folder, count, setup, command, prepare, escape)
                    before = folder_state(folder)
                    # Hang-ups ignored, as under nohup: only the terminal's end can stop it.
                    p = TmuxProgram(["/bin/sh", "-c", 'trap "" HUP; exec "$0" "$@"', GENRUN, "LONG"], cwd=folder)
                    try:
                        p.start()
                        wait_inside_the_command(p)
                        p._tmux("kill-pane", "-t", "main", check=False)
                        self.assertEqual(p.wait_exit(timeout=15), 2, "terminal trouble")
                        self.assertIn("terminal went away", p.stderr())
                    finally:
                        p.close()
                    self.assertTrue(unlocked(os.path.join(folder, "T.DBF")))
                    self.assertEqual(folder_state(folder), before)


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
