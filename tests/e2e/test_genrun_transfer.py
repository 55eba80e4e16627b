"""COPY TO and APPEND FROM checked by readers and writers that are not
genrun's: a table written by python3-dbf copied to CSV and read back by
Python's csv module value for value; a CSV written by the csv module (quotes,
commas and line breaks in fields, accented letters, empty numbers, ISO
dates) appended and read back by dbfread; SDF and DELIMITED both ways; a
copy to a table read by dbview; and a genrun killed in the middle of a
100,000-row APPEND FROM, which leaves the table as it was, its index
agreeing. Each run is genrun -c, without a terminal.

Run from the repository root: python3 tests/e2e/test_genrun_transfer.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import csv
import datetime
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402

GENFORM = GENRUN = None
SYSTEM_PYTHON = "/usr/bin/python3"

MAKE_TABLE = r"""
import datetime, sys, dbf
table = dbf.Table(sys.argv[1], "NAME C(20); CITY C(15); AMOUNT N(9,2); JOINED D; ACTIVE L", codepage="cp437")
table.open(dbf.READ_WRITE)
table.append(("Müller, \"Hans\"", "Zürich", 12.5, datetime.date(2020, 2, 29), True))
table.append(("Smith", "", None, None, False))
table.append(("Åsa Ñúñez", "a,b", -3, datetime.date(1999, 12, 31), True))
table.close()
"""

READ_TABLE = r"""
import json, sys, dbfread
rows = []
for r in dbfread.DBF(sys.argv[1], encoding=sys.argv[2], char_decode_errors="strict"):
    rows.append({k: (v.isoformat() if hasattr(v, "isoformat") else v) for k, v in r.items()})
print(json.dumps(rows))
"""


def genrun(folder, *commands, check=True):
    argv = [GENRUN]
    for c in commands:
        argv += ["-c", c]
    done = subprocess.run(argv, cwd=folder, capture_output=True, timeout=120)
    if check and done.returncode != 0:
        raise AssertionError("genrun failed: " + done.stderr.decode("utf-8", "replace"))
    return done


def read_table(folder, name, encoding="cp437"):
    out = subprocess.run([SYSTEM_PYTHON, "-c", READ_TABLE, os.path.join(folder, name), encoding],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


class Transfers(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="genrun-transfer-")
        subprocess.run([SYSTEM_PYTHON, "-c", MAKE_TABLE, os.path.join(self.folder, "PEOPLE.DBF")], check=True)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_copy_to_csv_reads_back_value_for_value(self):
        genrun(self.folder, "USE PEOPLE", "COPY TO OUT CSV")
        with open(self.path("OUT.CSV"), newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows, [
            ["NAME", "CITY", "AMOUNT", "JOINED", "ACTIVE"],
            ['Müller, "Hans"', "Zürich", "12.50", "2020-02-29", "T"],
            ["Smith", "", "", "", "F"],
            ["Åsa Ñúñez", "a,b", "-3.00", "1999-12-31", "T"],
        ])
        with open(self.path("OUT.CSV"), "rb") as f:
            self.assertNotIn(b"\r", f.read())

    def test_csv_written_by_python_appends(self):
        with open(self.path("IN.CSV"), "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f)
            w.writerow(["Name", "amount", "Joined", "unknown column", "city"])
            w.writerow(['O"Hara, Jr', "1234.5", "2024-02-29", "x", "line\nbreak"])
            w.writerow(["Æså", "", "", "y", ""])
        genrun(self.folder, "USE PEOPLE", "APPEND FROM IN CSV")
        rows = read_table(self.folder, "PEOPLE.DBF")
        self.assertEqual(len(rows), 5)
        self.assertEqual(rows[3], {"NAME": 'O"Hara, Jr', "CITY": "line\nbreak", "AMOUNT": 1234.5,
                                   "JOINED": "2024-02-29", "ACTIVE": None})
        self.assertEqual((rows[4]["NAME"], rows[4]["AMOUNT"], rows[4]["JOINED"]), ("Æså", None, None))

    def test_sdf_and_delimited_both_ways(self):
        genrun(self.folder, "USE PEOPLE", "COPY TO OUT.SDF FIELDS NAME, AMOUNT, JOINED, ACTIVE SDF",
               "COPY TO OUT.DEL FIELDS NAME, AMOUNT, JOINED, ACTIVE DELIMITED WITH |")
        with open(self.path("OUT.SDF"), "rb") as f:
            sdf = f.read().split(b"\r\n")
        self.assertEqual(sdf[-1], b"")
        self.assertEqual([(l[:20].rstrip().decode("cp437"), l[20:29].strip(), l[29:37], l[37:38]) for l in sdf[:-1]],
                         [('Müller, "Hans"', b"12.50", b"20200229", b"T"), ("Smith", b"", b"        ", b"F"),
                          ("Åsa Ñúñez", b"-3.00", b"19991231", b"T")])
        with open(self.path("OUT.DEL"), "rb") as f:
            self.assertEqual(f.read().decode("cp437"), '|Müller, "Hans"|,12.50,20200229,T\r\n|Smith|,,,F\r\n'
                                                       '|Åsa Ñúñez|,-3.00,19991231,T\r\n')
        # A value holding its own delimiter could never be read back: refused.
        refused = genrun(self.folder, "USE PEOPLE", "COPY TO BAD.DEL DELIMITED", check=False)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("field NAME holds the delimiter", refused.stderr.decode("utf-8"))
        # Written here, read by genrun.
        with open(self.path("IN.SDF"), "wb") as f:
            f.write("Zoë".ljust(20).encode("cp437") + b"   100.25" + b"20010911" + b"Y\r\n")
        with open(self.path("IN.DEL"), "wb") as f:
            f.write('"Ana",7,19800101,F\r\n"Bo",,,T\r\n'.encode("cp437"))
        genrun(self.folder, "USE PEOPLE", "APPEND FROM IN.SDF FIELDS NAME, AMOUNT, JOINED, ACTIVE SDF",
               "APPEND FROM IN.DEL FIELDS NAME, AMOUNT, JOINED, ACTIVE DELIMITED")
        rows = read_table(self.folder, "PEOPLE.DBF")[3:]
        self.assertEqual([(r["NAME"], r["AMOUNT"], r["JOINED"], r["ACTIVE"]) for r in rows],
                         [("Zoë", 100.25, "2001-09-11", True), ("Ana", 7, "1980-01-01", False),
                          ("Bo", None, None, True)])

    def test_copy_to_a_table_read_by_dbview(self):
        genrun(self.folder, "USE PEOPLE", "COPY TO COPY FIELDS NAME, AMOUNT FOR ACTIVE")
        out = subprocess.run(["dbview", "-b", "-d", "|", self.path("COPY.DBF")], check=True,
                             capture_output=True).stdout
        lines = [l.split(b"|") for l in out.strip().split(b"\n")]
        self.assertEqual([(l[0].rstrip().decode("cp437"), l[1].strip()) for l in lines],
                         [('Müller, "Hans"', b"12.50"), ("Åsa Ñúñez", b"-3.00")])
        self.assertEqual([r["NAME"] for r in read_table(self.folder, "COPY.DBF")], ['Müller, "Hans"', "Åsa Ñúñez"])

    def test_a_copy_keeps_the_code_page(self):
        subprocess.run([SYSTEM_PYTHON, "-c", MAKE_TABLE.replace('"cp437"', '"cp1252"'), self.path("WEST.DBF")],
                       check=True)
        with open(self.path("WEST.CPG"), "w") as f:
            f.write("1252")
        genrun(self.folder, "USE WEST", "COPY TO COPY FOR ACTIVE", "COPY TO COPY CSV", "COPY STRUCTURE TO EMPTY",
               "USE EMPTY", "APPEND FROM COPY CSV")
        with open(self.path("WEST.DBF"), "rb") as f, open(self.path("COPY.DBF"), "rb") as g:
            self.assertEqual(g.read()[29], f.read()[29])
        for name in ("COPY.CPG", "EMPTY.CPG"):
            with open(self.path(name)) as f:
                self.assertEqual(f.read(), "1252")
        with open(self.path("COPY.CSV"), encoding="utf-8") as f:
            self.assertEqual(list(csv.reader(f))[1][:2], ['Müller, "Hans"', "Zürich"])
        self.assertEqual([r["NAME"] for r in read_table(self.folder, "COPY.DBF", "cp1252")],
                         ['Müller, "Hans"', "Åsa Ñúñez"])
        self.assertEqual([r["CITY"] for r in read_table(self.folder, "EMPTY.DBF", "cp1252")], ["Zürich", "", "a,b"])

    def test_csv_takes_what_code_page_437_lacks(self):
        # The euro sign and the ligature are in code page 1252, not in 437:
        # the CSV, which is UTF-8, gets them as the table holds them.
        subprocess.run([SYSTEM_PYTHON, "-c", MAKE_TABLE.replace('"cp437"', '"cp1252"')
                        .replace('"Smith"', '"\u0152uvre \u20ac 5"'), self.path("WEST.DBF")], check=True)
        genrun(self.folder, "USE WEST", "COPY TO COPY CSV")
        with open(self.path("COPY.CSV"), encoding="utf-8") as f:
            self.assertEqual([row[0] for row in csv.reader(f)][1:],
                             ['Müller, "Hans"', "\u0152uvre \u20ac 5", "Åsa Ñúñez"])

    def test_sdf_and_delimited_keep_the_tables_code_page(self):
        subprocess.run([SYSTEM_PYTHON, "-c", MAKE_TABLE.replace('"cp437"', '"cp1252"')
                        .replace('"Smith"', '"\u0152uvre \u20ac 5"'), self.path("WEST.DBF")], check=True)
        genrun(self.folder, "USE WEST", "COPY TO WEST.TXT SDF", "COPY TO WEST.DEL DELIMITED WITH |",
               "COPY STRUCTURE TO BACK", "USE BACK", "APPEND FROM WEST.TXT SDF", "APPEND FROM WEST.DEL DELIMITED WITH |")
        names = ['Müller, "Hans"', "\u0152uvre \u20ac 5", "Åsa Ñúñez"]
        with open(self.path("WEST.TXT"), "rb") as f:
            self.assertEqual([line[:20].decode("cp1252").rstrip() for line in f.read().split(b"\r\n")[:3]], names)
        with open(self.path("WEST.DEL"), "rb") as f:
            self.assertIn("|\u0152uvre \u20ac 5|".encode("cp1252"), f.read())
        self.assertEqual([r["NAME"] for r in read_table(self.folder, "BACK.DBF", "cp1252")], names + names)

    def test_a_kill_in_the_middle_of_append_from_changes_nothing(self):
        genrun(self.folder, "USE PEOPLE", "INDEX ON NAME TO PEOPLE")
        with open(self.path("BIG.CSV"), "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f)
            w.writerow(["NAME", "AMOUNT", "JOINED"])
            for i in range(100000):
                w.writerow(["Name%06d" % ((i * 7919) % 100000), i % 1000, "2001-01-01"])
        with open(self.path("PEOPLE.DBF"), "rb") as f:
            before = f.read()
        shutil.copy(self.path("PEOPLE.DBF"), self.path("SAVED.DBF"))
        shutil.copy(self.path("PEOPLE.NDX"), self.path("SAVED.NDX"))
        # Killed at one moment after another; each kill leaves the table as
        # it was or with the whole file appended, and one must fall in the
        # middle of the command.
        in_the_middle = 0
        for step in range(1, 30):
            shutil.copy(self.path("SAVED.DBF"), self.path("PEOPLE.DBF"))
            shutil.copy(self.path("SAVED.NDX"), self.path("PEOPLE.NDX"))
            process = subprocess.Popen([GENRUN, "-c", "USE PEOPLE INDEX PEOPLE", "-c", "APPEND FROM BIG CSV"],
                                       cwd=self.folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.01 * step)
            alive = process.poll() is None
            process.send_signal(signal.SIGKILL)
            process.wait()
            with open(self.path("PEOPLE.DBF"), "rb") as f:
                after = f.read()
            count = len(read_table(self.folder, "PEOPLE.DBF"))
            self.assertIn(count, (3, 100003))
            done = genrun(self.folder, "USE PEOPLE INDEX PEOPLE", "COUNT TO N", "? N, RECCOUNT()")
            self.assertEqual(done.stdout.decode("utf-8").split()[-2:], [str(count)] * 2)
            if count == 3:
                self.assertEqual(after[:len(before)], before)
                in_the_middle += alive
            if not alive:
                break
        self.assertGreater(in_the_middle, 0, "no kill fell in the middle of the APPEND FROM")

if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
