"""Typed fields from end to end: the order book's answers file (N from a
picture and declared, D from @D and declared, L from Y, C) made with
--create-files, its table read back by dbfread; then the generated add
program run under genrun in a real terminal (tmux): 3.5 typed into 99999.99
is stored as 3.50, a date that does not exist is refused and a real one
stored as a date, Y stored as a logical, and every typed field shown in its
slot, in the add and edit programs' GETs and in the delete program's SAYs;
an edit of one field leaves the others' bytes as they were.

Run from the repository root: python3 tests/e2e/test_typed_fields.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(SOURCE_DIR, "tests", "generator", "typed")
GENFORM = None
GENRUN = None

READ_TABLE = r"""
import json, sys, dbfread
fields = dbfread.DBF(sys.argv[1]).fields
raw = list(dbfread.DBF(sys.argv[1], raw=True))
print(json.dumps({"fields": [[f.name, f.type, f.length, f.decimal_count] for f in fields],
                  "records": [{k: str(v) for k, v in r.items()} for r in dbfread.DBF(sys.argv[1])],
                  "raw": [{k: v.decode("cp437") for k, v in r.items()} for r in raw]}))
"""

ORDER_FIELDS = [["CODE", "C", 5, 0], ["CUSTOMER", "C", 20, 0], ["PRICE", "N", 8, 2], ["QUANTITY", "N", 6, 0],
                ["WEIGHT", "N", 7, 3], ["DUE", "D", 8, 0], ["SENT", "D", 8, 0], ["PAID", "L", 1, 0]]


def read_table(path):
    return tmux_harness.system_python_json(READ_TABLE, path, what="dbfread")


def make_orders(folder):
    for name in ("ORDERS.ASC", "ORDERS.toml"):
        shutil.copy(os.path.join(FIXTURES, name), os.path.join(folder, name))
    return subprocess.run([GENFORM, "--answers", "ORDERS.toml", "--create-files"], cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=30)


def seed_order(folder):
    """The order book made in folder with one order in its table (no index yet:
    the menu builds it on its first run)."""
    result = make_orders(folder)
    if result.returncode != 0:
        raise AssertionError("genform refused the answers: " + result.stderr)
    append = ("import dbf, datetime, sys\n"
              "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_WRITE)\n"
              "t.append(('54321', 'Bolt Works', 12.5, 40, 0.125, datetime.date(2027, 3, 1), None, True))\n"
              "t.close()\n")
    tmux_harness.system_python_json(append, os.path.join(folder, "ORDERS.DBF"), what="dbf")


def row(lines, number):
    """Screen row number as @ counts it, from 0."""
    return lines[number].rstrip()


class TypedFields(unittest.TestCase):
    def test_the_table_has_the_types_dbfread_reads(self):
        with tmux_harness.Scratch("genrun-typed-") as folder:
            result = make_orders(folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
            self.assertEqual(read_table(os.path.join(folder, "ORDERS.DBF"))["fields"], ORDER_FIELDS)

    def test_the_add_program_stores_numbers_dates_and_logicals(self):
        with tmux_harness.Scratch("genrun-typed-") as folder:
            self.assertEqual(make_orders(folder).returncode, 0)
            with TmuxProgram([GENRUN, "ORDEMENU"], cwd=folder) as p:
                p.wait_for_text("Enter selection:")
                p.send_text("a")
                lines = p.wait_for_text("Paid: N")
                # Each blank typed field in its slot: N 6,0 and N 7,3 without a picture too.
                self.assertEqual(row(lines, 6), "  Price:     0.00     Quantity:      0   Weight:   0.000")
                self.assertEqual(row(lines, 8), "  Due:   /  /     Sent:   /  /     Paid: N")
                p.send_text("12345")  # fills CODE and goes on
                p.send_text("acme")
                p.send_keys("Enter")
                p.send_text("3.5")
                p.send_keys("Enter")
                p.send_text("7")
                p.send_keys("Enter")
                p.send_text("1.25")
                p.send_keys("Enter")
                p.send_text("134599")  # the 45th day of the 13th month: no date
                lines = p.wait_for_text("13/45/99")
                self.assertEqual(row(lines, 6), "  Price:     3.50     Quantity:      7   Weight:   1.250")
                p.send_keys("Enter")
                p.wait_until_still(quiet=0.3)
                self.assertEqual(p.cursor()[:2], (7, 8), "the impossible date keeps the cursor in its GET")
                self.assertNotIn("CORRECT?", p.screen_text())
                p.send_keys("C-y")
                p.send_text("122426")  # two-digit years fall from 1950 on: 2026
                p.send_keys("Enter")  # SENT stays blank
                p.send_text("y")
                p.wait_for_text("CORRECT? (Y/N)")
                self.assertEqual(row(p.screen(), 8), "  Due: 12/24/26   Sent:   /  /     Paid: Y")
                # Asked again, the GETs show what was typed, each still in its slot.
                p.send_text("n")
                lines = p.wait_while_text("CORRECT? (Y/N)")
                self.assertEqual(row(lines, 6), "  Price:     3.50     Quantity:      7   Weight:   1.250")
                p.send_keys("PageDown")
                p.wait_for_text("CORRECT? (Y/N)")
                p.send_keys("Enter")
                p.wait_for_text("SAVE THIS RECORD?")
                p.send_keys("Enter")
                p.wait_for_text("ADD ANOTHER RECORD")
                p.send_text("n")
                p.wait_for_text("Enter selection:")
                p.send_text("q")
                self.assertEqual(p.wait_exit(), 0, p.stderr())
                self.assertEqual(p.stderr(), "")
            table = read_table(os.path.join(folder, "ORDERS.DBF"))
            self.assertEqual(table["records"], [{"CODE": "12345", "CUSTOMER": "Acme", "PRICE": "3.5",
                                                 "QUANTITY": "7", "WEIGHT": "1.25", "DUE": "2026-12-24",
                                                 "SENT": "None", "PAID": "True"}])
            raw = table["raw"][0]
            self.assertEqual((raw["PRICE"], raw["QUANTITY"], raw["WEIGHT"], raw["DUE"], raw["PAID"]),
                             ("    3.50", "     7", "  1.250", "20261224", "T"))

    def test_the_edit_program_keeps_the_other_fields_as_they_were(self):
        with tmux_harness.Scratch("genrun-typed-") as folder:
            seed_order(folder)
            with TmuxProgram([GENRUN, "ORDEMENU"], cwd=folder) as p:
                p.wait_for_text("Enter selection:")
                p.send_text("b")
                p.wait_for_text("ENTER THE ORDER CODE")
                p.send_text("54321")  # fills the code and goes on
                p.wait_for_text("IS THIS THE RECORD YOU WANT?")
                p.send_keys("Enter")
                lines = p.wait_while_text("IS THIS THE RECORD YOU WANT?")
                self.assertEqual(row(lines, 6), "  Price:    12.50     Quantity:     40   Weight:   0.125")
                p.send_keys("Enter", "Enter", "C-y")  # past the code and the customer, the price emptied
                p.send_text("3.5")
                p.send_keys("PageDown")
                p.wait_for_text("Edit another record? (Y/N)")
                p.send_text("n")
                p.wait_for_text("Enter selection:")
                p.send_text("q")
                self.assertEqual(p.wait_exit(), 0, p.stderr())
            raw = read_table(os.path.join(folder, "ORDERS.DBF"))["raw"][0]
            self.assertEqual(raw, {"CODE": "54321", "CUSTOMER": "Bolt Works          ", "PRICE": "    3.50",
                                   "QUANTITY": "    40", "WEIGHT": "  0.125", "DUE": "20270301", "SENT": "        ",
                                   "PAID": "T"})

    def test_the_delete_program_says_each_field_in_its_slot(self):
        with tmux_harness.Scratch("genrun-typed-") as folder:
            seed_order(folder)
            with TmuxProgram([GENRUN, "ORDEMENU"], cwd=folder) as p:
                p.wait_for_text("Enter selection:")
                p.send_text("d")
                p.wait_for_text("ENTER THE ORDER CODE")
                p.send_text("54321")
                lines = p.wait_for_text("IS THIS THE RECORD YOU WANT?")
                self.assertEqual(row(lines, 4), "  Code: 54321      Customer: Bolt Works")
                self.assertEqual(row(lines, 6), "  Price:    12.50     Quantity:     40   Weight:   0.125")
                self.assertEqual(row(lines, 8), "  Due: 03/01/27   Sent:   /  /     Paid: T")


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.skip_without_tmux()
    tmux_harness.run_tests()
