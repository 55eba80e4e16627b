"""genform --create-files as a user runs it: in batch with the shipped answers
file, the table read by another program's reader of dBASE tables (dbfread),
the files listed on standard output and left alone by a second run; typed in
a real terminal (tmux), the same files made, the last screen as without the
option, and the list (or the refusal of the table) written below it once the
terminal is given back; and make run's GENFORM, which makes them too.

Run from the repository root: python3 tests/e2e/test_create_files.py <genform> <tutor>
"""

import json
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
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
SAMPLE_ASC = os.path.join(SOURCE_DIR, "examples", "CLIENTS.ASC")
SAMPLE_TOML = os.path.join(SOURCE_DIR, "examples", "CLIENTS.toml")
GENFORM = None

PROGRAMS = ("CLIEMENU.PRG", "CLIEADD.PRG", "CLIEEDIT.PRG", "CLIEDELT.PRG", "CLIEVIEW.PRG", "CLIEPRNT.PRG")
MADE = ("CLIENTS.DBF", "CLIENTS.FRM", "CLIENTS.LBL")
SAMPLE_FIELDS = [["FIRSTNAME", "C", 15], ["LASTNAME", "C", 20], ["COMPANY", "C", 30], ["STREET1", "C", 25],
                 ["STREET2", "C", 25], ["CITY", "C", 25], ["STATE", "C", 2], ["ZIPCODE", "C", 10],
                 ["HOME", "C", 12], ["WORK", "C", 12]]
FIELD_NAMES = [field[0] for field in SAMPLE_FIELDS]
ANSWERS = (("Your Name", "Sample Maker"), ("Screen File Name with extension", "CLIENTS.ASC"),
           ("Database to use", "clients"), ("Report Form", "clients.frm"), ("Label Form", "clients.lbl"),
           ("Index on", "LASTNAME"), ("Prompt for Search", "ENTER THE LAST NAME"),
           ("System Title", "C L I E N T   N A M E S"))

# Debian's dbfread, run by the system's Python whatever runs this script.
READ_TABLE = """
import json, sys, dbfread
table = dbfread.DBF(sys.argv[1], load=True)
print(json.dumps({"fields": [[f.name, f.type, f.length] for f in table.fields], "records": len(table.records)}))
"""


def read_table(path):
    result = subprocess.run(["/usr/bin/python3", "-c", READ_TABLE, path], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=30)
    if result.returncode != 0:
        raise AssertionError("dbfread could not read %s: %s" % (path, result.stderr.strip()))
    return json.loads(result.stdout)


class Scratch:
    """A temporary folder holding the sample screen file."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="genform-files-")
        shutil.copy(SAMPLE_ASC, os.path.join(self.path, "CLIENTS.ASC"))
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def batch(cwd, *options):
    return subprocess.run([GENFORM, "--answers", SAMPLE_TOML] + list(options), cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, timeout=30)


def answer(p, prompt, text):
    p.wait_for_text(prompt)
    p.send_text(text)
    p.send_keys("Enter")


def type_run(p, names):
    for prompt, text in ANSWERS:
        answer(p, prompt, text)
    answer(p, "CORRECT?", "Y")
    for number, name in enumerate(names, start=1):
        answer(p, "Field Name %d" % number, name)
        answer(p, "Picture", "")
    answer(p, "CORRECT?", "Y")


def pane_lines(p):
    """Every line of the pane, its history included, without the empty ones at the end."""
    lines = p._tmux("capture-pane", "-p", "-t", "main", "-S", "-50").split("\n")
    while lines and not lines[-1].strip():
        lines.pop()
    return lines


def program_screen_and_after(p):
    """The program's 25 rows, from its header line on row 1, and the lines
    written below them after the terminal was given back."""
    lines = pane_lines(p)
    top = next(i for i, line in enumerate(lines) if line.startswith("G E N  F O R M"))
    return lines[top:top + 25], lines[top + 25:]


class BatchCreateFiles(unittest.TestCase):
    def test_the_sample_gets_a_table_dbfread_reads(self):
        with Scratch() as cwd:
            result = batch(cwd, "--create-files")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
            self.assertEqual(result.stdout.splitlines(),
                             ["CREATING " + name for name in PROGRAMS] + ["CREATED " + name for name in MADE])
            self.assertEqual(read_table(os.path.join(cwd, "CLIENTS.DBF")), {"fields": SAMPLE_FIELDS, "records": 0})
            self.assertEqual(os.path.getsize(os.path.join(cwd, "CLIENTS.FRM")), 1990)
            self.assertEqual(os.path.getsize(os.path.join(cwd, "CLIENTS.LBL")), 1034)

    def test_a_second_run_touches_none_of_them(self):
        with Scratch() as cwd:
            self.assertEqual(batch(cwd, "--create-files").returncode, 0)
            before = {}
            for name in MADE:
                path = os.path.join(cwd, name)
                os.utime(path, ns=(10 ** 18, 10 ** 18))
                with open(path, "rb") as f:
                    before[name] = (f.read(), os.stat(path).st_mtime_ns)
            result = batch(cwd, "--create-files")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.splitlines(), ["CREATING " + name for name in PROGRAMS])
            for name in MADE:
                path = os.path.join(cwd, name)
                with open(path, "rb") as f:
                    self.assertEqual((f.read(), os.stat(path).st_mtime_ns), before[name], name)

    def test_without_the_option_nothing_more_is_made(self):
        with Scratch() as cwd:
            result = batch(cwd)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.splitlines(), ["CREATING " + name for name in PROGRAMS])
            self.assertEqual(sorted(os.listdir(cwd)), sorted(("CLIENTS.ASC",) + PROGRAMS))


class TypedCreateFiles(unittest.TestCase):
    def test_a_typed_run_makes_the_files_and_lists_them_after_the_screen(self):
        with Scratch() as cwd, TmuxProgram([GENFORM, "--quick", "--create-files"], cwd=cwd) as p:
            type_run(p, [name.lower() for name in FIELD_NAMES])
            self.assertEqual(p.wait_exit(timeout=20), 0, p.stderr())
            screen, after = program_screen_and_after(p)
            self.assertTrue(screen[1].startswith(" " * 46 + "FINISH "), screen[1])
            self.assertEqual(screen[14].rstrip(), "CREATING CLIEPRNT.PRG")
            for number in range(15, 25):
                self.assertEqual(screen[number].strip(), "", "row %d" % (number + 1))
            self.assertEqual([line.rstrip() for line in after], ["CREATED " + name for name in MADE])
            self.assertEqual(p.stderr(), "")
            self.assertEqual(p.stty_after(), p.stty_before())
            self.assertEqual(sorted(os.listdir(cwd)), sorted(("CLIENTS.ASC",) + PROGRAMS + MADE))
            self.assertEqual(read_table(os.path.join(cwd, "CLIENTS.DBF"))["fields"], SAMPLE_FIELDS)

    def test_a_refused_table_is_one_line_on_standard_error_after_the_screen(self):
        names = ["ANSWER"] + FIELD_NAMES[1:]
        with Scratch() as cwd, TmuxProgram([GENFORM, "--quick", "--create-files"], cwd=cwd) as p:
            type_run(p, names)
            self.assertEqual(p.wait_exit(timeout=20), 1, p.stderr())
            self.assertEqual(p.stderr(),
                             'genform: CLIENTS.DBF not created: field 1, "ANSWER", is a variable of the generated '
                             "programs, whose place a field of that name would take\n")
            _, after = program_screen_and_after(p)
            self.assertEqual([line.rstrip() for line in after], ["CREATED CLIENTS.FRM", "CREATED CLIENTS.LBL"])
            self.assertEqual(p.stty_after(), p.stty_before())
            self.assertEqual(sorted(os.listdir(cwd)), sorted(("CLIENTS.ASC", "CLIENTS.FRM", "CLIENTS.LBL") + PROGRAMS))

    def test_make_run_starts_genform_so_that_the_files_are_made(self):
        # The command make run types, as make would run it, in a scratch folder.
        plan = subprocess.run(["make", "-n", "-s", "-C", SOURCE_DIR, "run", "BUILD=/nonexistent/build"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=30).stdout
        start = [line for line in plan.splitlines() if line.startswith("cd ") and "../genform" in line]
        self.assertEqual(len(start), 1, plan)
        options = start[0].split("../genform", 1)[1].split()
        self.assertIn("--create-files", options)
        with Scratch() as cwd, TmuxProgram([GENFORM] + options, cwd=cwd) as p:
            type_run(p, FIELD_NAMES)
            self.assertEqual(p.wait_exit(timeout=20), 0, p.stderr())
            _, after = program_screen_and_after(p)
            self.assertEqual([line.rstrip() for line in after], ["CREATED " + name for name in MADE])
            self.assertEqual(read_table(os.path.join(cwd, "CLIENTS.DBF")), {"fields": SAMPLE_FIELDS, "records": 0})


if __name__ == "__main__":
    GENFORM, _ = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.skip_without_tmux()
    tmux_harness.run_tests()
