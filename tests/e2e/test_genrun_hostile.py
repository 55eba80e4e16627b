"""genrun in a real terminal under the hard cases: a program that runs for
long without asking anything is still seen, Esc interrupts it with the
run-time error dialogue, and it ends when its terminal is closed; a signal in the middle of a run of saves leaves a table whose records
and index read back and gives the terminal back; a resize and a stop with
Ctrl-Z during a READ give the GET back as it was.

Run from the repository root: python3 tests/e2e/test_genrun_hostile.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import signal
import struct
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import Scratch, TmuxProgram  # noqa: E402

write = tmux_harness.write_file

GENRUN = None


def empty_table(fields):
    """A dBASE III table with no records: (name, type, width) per field."""
    header_length = 32 + 32 * len(fields) + 1
    record_length = 1 + sum(width for _, _, width in fields)
    header = bytearray(struct.pack("<B3BIHH20x", 3, 126, 12, 25, 0, header_length, record_length))
    header[29] = 1
    for name, kind, width in fields:
        header += name.encode().ljust(11, b"\0") + kind.encode() + b"\0" * 4 + bytes([width, 0]) + b"\0" * 14
    return bytes(header) + b"\r\x1a"


def table_of_names(count):
    """A table with one character field NAME of 20 and count records in a
    scrambled order, every tenth marked deleted."""
    empty = empty_table([("NAME", "C", 20)])
    header = bytearray(empty[:-1])
    header[4:8] = struct.pack("<I", count)
    records = b"".join((b"*" if n % 10 == 0 else b" ") + ("%20d" % (n * 7919 % 30011)).encode()
                       for n in range(count))
    return bytes(header) + records + b"\x1a"


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    return True


class LongRuns(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    # Programs that never wait for a key: what they draw must show while they
    # run, and closing the terminal must end them.
    PROGRAMS = (
        ("a loop of its own", b"@ 0,0 SAY \"RUNNING\"\r\nK = 0\r\nDO WHILE .T.\r\nK = K + 1\r\n"
                              b"@ 1,0 SAY K\r\nENDDO\r\n"),
        ("a loop of assignments", b"@ 0,0 SAY \"RUNNING\"\r\nK = 0\r\nDO WHILE .T.\r\nK = K + 1\r\nENDDO\r\n"),
        ("a loop of indexes", b"@ 0,0 SAY \"RUNNING\"\r\nUSE T\r\nDO WHILE .T.\r\nINDEX ON NAME TO T\r\n"
                              b"ENDDO\r\n"),
        # Moves are no long commands: the screen and the keyboard are seen by the clock.
        ("a loop of moves", b"USE T\r\nINDEX ON NAME TO T\r\n@ 0,0 SAY \"RUNNING\"\r\nDO WHILE .T.\r\nGO TOP\r\n"
                            b"SEEK \"A\"\r\nGO BOTTOM\r\nENDDO\r\n"),
    )

    def test_a_long_run_is_seen_and_ends_with_its_terminal(self):
        for name, source in self.PROGRAMS:
            with self.subTest(program=name), Scratch() as folder:
                write(folder, "T.DBF", empty_table([("NAME", "C", 20)]))
                write(folder, "LONG.PRG", source)
                p = TmuxProgram([GENRUN, "LONG"], cwd=folder)
                try:
                    p.start()
                    p.wait_for_text("RUNNING", timeout=15)
                    pid = p.pid()
                    p._tmux("kill-server", check=False)
                    deadline = time.time() + 15
                    while process_alive(pid) and time.time() < deadline:
                        time.sleep(0.05)
                    self.assertFalse(process_alive(pid), "still running with its terminal closed")
                finally:
                    p.close()

    def test_esc_interrupts_a_long_run_with_the_dialogue(self):
        for name, source in self.PROGRAMS:
            with self.subTest(program=name), Scratch() as folder:
                write(folder, "T.DBF", empty_table([("NAME", "C", 20)]))
                write(folder, "LONG.PRG", source)
                with TmuxProgram([GENRUN, "LONG"], cwd=folder) as p:
                    p.wait_for_text("RUNNING", timeout=15)
                    p.send_keys("Escape")
                    lines = p.wait_for_text("Cancel or Ignore? (C/I)", timeout=15)
                    self.assertEqual(lines[22].rstrip(), "*** INTERRUPTED ***")
                    self.assertTrue(lines[23].startswith("LONG.PRG line "), lines[23])
                    p.send_text("i")
                    deadline = time.time() + 15
                    while "Cancel or Ignore" in p.screen_text() and time.time() < deadline:
                        time.sleep(0.05)
                    self.assertNotIn("Cancel or Ignore", p.screen_text())
                    self.assertFalse(p.has_ended())
                    p.send_keys("Escape")
                    p.wait_for_text("Cancel or Ignore? (C/I)", timeout=15)
                    p.send_text("c")
                    self.assertEqual(p.wait_exit(), 1)
                    self.assertIn("*** INTERRUPTED ***", p.stderr())
                    self.assertEqual(p.stty_before(), p.stty_after())

    def test_ctrl_c_ends_a_long_run_and_gives_the_terminal_back(self):
        with Scratch() as folder:
            write(folder, "LONG.PRG", self.PROGRAMS[0][1])
            with TmuxProgram([GENRUN, "LONG"], cwd=folder) as p:
                p.wait_for_text("RUNNING", timeout=15)
                p.send_keys("C-c")
                self.assertEqual(p.wait_exit(), 128 + signal.SIGINT)
                self.assertEqual(p.stty_before(), p.stty_after())


SAVES_PRG = (b"USE T\r\nINDEX ON NAME TO T\r\nK = 0\r\n@ 0,0 SAY \"SAVING\"\r\nDO WHILE .T.\r\n"
             b"APPEND BLANK\r\nREPLACE NAME WITH STR(K, 20), N WITH K\r\nK = K + 1\r\n"
             b"@ 1,0 SAY IIF(K > 10, \"MANY\", \"FEW\")\r\nENDDO\r\n")

# Reads the table back through its index: the last key, the record count,
# a SEEK of an early key.
READ_PRG = (b"USE T INDEX T\r\nGO BOTTOM\r\n@ 10,0 SAY \"COUNT\" + STR(RECCOUNT(), 10)\r\n"
            b"@ 11,0 SAY \"LAST\" + STR(N, 10)\r\nSEEK STR(3, 20)\r\n@ 12,0 SAY \"FOUND\" + IIF(FOUND(), \"Y\", \"N\")\r\n"
            b"WAIT\r\n")


def end_by_signal(test, folder, program, shown, timeout, delay, signum):
    """Runs the program until it shows `shown`, and delay seconds later sends
    it signum: it ends by that signal, the terminal's modes put back."""
    with TmuxProgram([GENRUN, program], cwd=folder) as p:
        p.wait_for_text(shown, timeout=timeout)
        time.sleep(delay)
        p.send_signal(signum)
        test.assertEqual(p.wait_exit(), 128 + signum)
        test.assertEqual(p.stty_before(), p.stty_after())


class SignalsDuringSaves(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_the_table_reads_back_after_a_signal_at_any_moment(self):
        for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT):
            for delay in (0.2, 0.45, 0.7):
                with self.subTest(signal=signum.name, delay=delay), Scratch() as folder:
                    write(folder, "T.DBF", empty_table([("NAME", "C", 20), ("N", "N", 8)]))
                    write(folder, "SAVES.PRG", SAVES_PRG)
                    end_by_signal(self, folder, "SAVES", "MANY", 20, delay, signum)
                    with open(os.path.join(folder, "T.DBF"), "rb") as f:
                        data = f.read()
                    count, header_length, record_length = struct.unpack("<IHH", data[4:12])
                    # A record caught between its write and its flag byte's
                    # is not there yet, whatever the header says.
                    if data[header_length + (count - 1) * record_length] == 0x1A:
                        count -= 1
                    self.assertGreater(count, 3)
                    # The records counted are all there, with the end marker
                    # after them or a record in the writing.
                    self.assertIn(len(data) - header_length - count * record_length,
                                  (1, record_length, record_length + 1))
                    write(folder, "READ.PRG", READ_PRG)
                    with TmuxProgram([GENRUN, "READ"], cwd=folder) as p:
                        lines = p.wait_for_text("Press any key", timeout=10)
                        self.assertNotIn("Cancel or Ignore", "\n".join(lines))
                        self.assertEqual(lines[10].rstrip(), "COUNT%10d" % count)
                        # The last record may be the blank one that was being filled.
                        self.assertIn(lines[11].rstrip(), ("LAST%10d" % (count - 1), "LAST%10d" % (count - 2)))
                        self.assertEqual(lines[12].rstrip(), "FOUNDY")
                        p.send_text("x")
                        self.assertEqual(p.wait_exit(), 0)


REBUILDS_PRG = (b"USE T\r\n@ 0,0 SAY \"REBUILDING\"\r\nDO WHILE .T.\r\nINDEX ON NAME TO T\r\n"
                b"PACK\r\nENDDO\r\n")


class SignalsDuringRebuilds(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_no_work_file_is_left_beside_the_table(self):
        for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            for delay in (0.05, 0.15, 0.25, 0.35, 0.45, 0.55):
                with self.subTest(signal=signum.name, delay=delay), Scratch() as folder:
                    write(folder, "T.DBF", table_of_names(100000))
                    write(folder, "REBUILDS.PRG", REBUILDS_PRG)
                    end_by_signal(self, folder, "REBUILDS", "REBUILDING", 15, delay, signum)
                    left = sorted(os.listdir(folder))
                    self.assertIn(left, (["REBUILDS.PRG", "T.DBF"], ["REBUILDS.PRG", "T.DBF", "T.NDX"]))


GET_PRG = (b"X = \"ABCDEFGHIJ\"\r\n@ 5,5 SAY \"NAME\" GET X\r\nREAD\r\n"
           b"@ 7,0 SAY \"GOT \" + X\r\nWAIT\r\n")


class DuringRead(unittest.TestCase):
    def setUp(self):
        tmux_harness.skip_without_tmux()

    def interrupt(self, p, how):
        if how == "resize":
            p.resize(100, 30)
            time.sleep(0.3)
            p.resize(80, 25)
        elif how == "shrink":
            p.resize(60, 20)
            time.sleep(0.3)
            p.resize(80, 25)
        else:
            p.send_keys("C-z")
            time.sleep(0.3)
            os.kill(p.pid(), signal.SIGCONT)

    def test_the_get_comes_back_and_keeps_its_edit(self):
        for how in ("resize", "shrink", "stop"):
            with self.subTest(how=how), Scratch() as folder:
                write(folder, "GET.PRG", GET_PRG)
                with TmuxProgram([GENRUN, "GET"], cwd=folder) as p:
                    p.wait_for_text("NAME ABCDEFGHIJ")
                    p.send_text("xy")
                    p.wait_for_text("NAME xyCDEFGHIJ")
                    self.interrupt(p, how)
                    p.wait_for_text("NAME xyCDEFGHIJ")
                    p.send_text("z")
                    p.send_keys("Enter")
                    p.wait_for_text("GOT xyzDEFGHIJ")
                    p.send_text("x")
                    self.assertEqual(p.wait_exit(), 0)
                    self.assertEqual(p.stty_before(), p.stty_after())


if __name__ == "__main__":
    _, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
