"""The generated system working end to end: GENFORM's six programs written with
--answers and --create-files in a scratch folder, then run under genrun in a
real terminal (tmux, 80 x 25) from the menu, one test per program of the
menu, each question answered as a user would and the screen checked at it,
the table read back afterwards with dbfread. Each test runs on the sample
and on a second screen of our own (more than ten slots, a long title, an
apostrophe in the search prompt, pictures with literals and @!), so that
nothing rests on the sample. Then a title holding a double quote, and the
sample's add program edited by hand.

Run from the repository root: python3 tests/e2e/test_generated_system.py <genform> <tutor>
(genrun is taken from the folder genform is in).
"""

import json
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
EXAMPLES = os.path.join(SOURCE_DIR, "examples")
GENFORM = None
GENRUN = None

# Debian's dbf and dbfread, run by the system's Python whatever runs this script.
SYSTEM_PYTHON = "/usr/bin/python3"
READ_TABLE = r"""
import json, sys, dbfread
table = dbfread.DBF(sys.argv[1], load=True, char_decode_errors="strict")
print(json.dumps({"fields": [f.name for f in table.fields],
                  "records": [dict(r) for r in table.records],
                  "deleted": len(table.deleted)}))
"""
APPEND_RECORDS = r"""
import json, sys, dbf
table = dbf.Table(sys.argv[1])
table.open(dbf.READ_WRITE)
for values in json.loads(sys.argv[2]):
    table.append(tuple(values))
table.close()
"""

TEMPLATE_LETTERS = set("X9#ANLY!")


class Field:
    def __init__(self, name, row, column, width, picture="", type=None):
        self.name, self.row, self.column, self.width, self.picture = name, row, column, width, picture
        self.type = type  # declared in the answers; None: the picture's

    def template(self):
        """The template of the picture, or None when the GET is as wide as the field."""
        if not self.picture or self.picture.startswith("@"):
            return None
        return self.picture

    def blank_shown(self):
        """What the empty GET shows: the template's literals, blanks elsewhere."""
        template = self.template()
        if template is None:
            return " " * self.width
        return "".join(" " if c.upper() in TEMPLATE_LETTERS else c for c in template)

    def first_place(self):
        """The column of the first place that can be typed."""
        template = self.template() or "X"
        return self.column + next(i for i, c in enumerate(template) if c.upper() in TEMPLATE_LETTERS)

    def places(self):
        template = self.template()
        return self.width if template is None else sum(c.upper() in TEMPLATE_LETTERS for c in template)


class System:
    """A screen file, its answers and what the generated system then shows."""

    def __init__(self, screen_name, screen_lines, answers, fields, key_values, typed, other_index, label):
        self.screen_name = screen_name
        self.screen_lines = screen_lines  # painted from row 1, column 1
        self.answers = answers
        self.fields = fields
        self.prefix = answers["screen_file"][:4].upper()
        self.database = answers["database"]
        self.title = answers["system_title"]
        self.prompt = answers["search_prompt"]
        self.key = answers["index_key"]
        self.key_values = key_values  # the key fields of the seeded records, not in order
        self.typed = typed  # two records typed in the add program: {field: (keys, shown)}
        self.other_index = other_index  # a field for INDEX ON at run time
        self.label = label  # a word of the screen file's text, found nowhere else

    def field(self, name):
        return next(f for f in self.fields if f.name == name)

    def heading(self):
        """The start of the screen file's first line of text."""
        return next(line for line in self.screen_lines if line.strip()).strip()[:20]

    def entry_fields(self):
        """The fields the add and edit programs show: the first ten."""
        return self.fields[:10]

    def make(self, folder):
        with open(os.path.join(folder, self.screen_name), "wb") as f:
            f.write("".join(line + "\r\n" for line in self.screen_lines).encode("cp437"))
        with open(os.path.join(folder, "ANSWERS.TOML"), "w", encoding="ascii") as f:
            f.write(answers_text(self.answers, self.fields))
        result = subprocess.run([GENFORM, "--answers", "ANSWERS.TOML", "--create-files"], cwd=folder,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=30)
        if result.returncode != 0:
            raise AssertionError("genform refused the answers: " + result.stderr)
        os.unlink(os.path.join(folder, "ANSWERS.TOML"))

    def seed_record(self, number, key):
        """A record for the seeded table: the key, and every other field a
        value of its own that fits it."""
        values = []
        for f in self.fields:
            if f.name == self.key:
                values.append(key)
            else:
                values.append(("%s%d" % (f.name, number))[: f.width])
        return values

    def view_list(self, folder):
        with open(os.path.join(folder, self.prefix + "VIEW.PRG"), "rb") as f:
            text = f.read().decode("cp437")
        return re.search(r"LIST OFF NEXT 20 (.*)\r\n", text).group(1).split(",")


def answers_text(answers, fields):
    lines = ["%s = %s" % (key, json.dumps(value)) for key, value in answers.items()]
    for f in fields:
        lines += ["[[field]]", "name = %s" % json.dumps(f.name), "picture = %s" % json.dumps(f.picture)]
        if f.type:
            lines.append("type = %s" % json.dumps(f.type))
    return "\n".join(lines) + "\n"


def read_sample_answers():
    answers = {}
    with open(os.path.join(EXAMPLES, "CLIENTS.toml"), encoding="ascii") as f:
        for line in f:
            m = re.match(r'^(\w+) = "(.*)"$', line.strip())
            if m and m.group(1) not in ("name", "picture"):
                answers[m.group(1)] = m.group(2)
    return answers


def read_sample_screen():
    with open(os.path.join(EXAMPLES, "CLIENTS.ASC"), "rb") as f:
        return f.read().decode("cp437").split("\r\n")[:-1]


SAMPLE = System(
    "CLIENTS.ASC", read_sample_screen(), read_sample_answers(),
    [Field("FIRSTNAME", 4, 14, 15, "!XXXXXXXXXXXXXX"), Field("LASTNAME", 4, 42, 20, "!XXXXXXXXXXXXXXXXXXX"),
     Field("COMPANY", 6, 14, 30), Field("STREET1", 8, 14, 25), Field("STREET2", 8, 41, 25),
     Field("CITY", 10, 14, 25, "!XXXXXXXXXXXXXXXXXXXXXXXX"), Field("STATE", 10, 48, 2, "!!"),
     Field("ZIPCODE", 10, 62, 10, "99999XXXXX"), Field("HOME", 12, 21, 12, "999-XX9-9999"),
     Field("WORK", 12, 41, 12, "999-XX9-9999")],
    ["CARTER", "BROWN", "ADAMS", "BRYANT", "BAKER"],
    [{"FIRSTNAME": ("mary", "Mary"), "LASTNAME": ("o'neil", "O'neil"), "COMPANY": ("Acme Tools", "Acme Tools"),
      "CITY": ("boston", "Boston"), "STATE": ("ma", "MA"), "ZIPCODE": ("02134", "02134"),
      "HOME": ("6175550123", "617-555-0123")},
     {"FIRSTNAME": ("tom", "Tom"), "LASTNAME": ("lee", "Lee"), "STREET2": ("Suite 4", "Suite 4"),
      "WORK": ("2125550199", "212-555-0199")}],
    "FIRSTNAME", "Company:")

# A screen of our own: thirteen slots (the add and edit programs take the
# first ten), a title of 55 characters, a search prompt with an apostrophe,
# pictures with literals and the @! function. WEIGHT is declared text, which
# its picture alone would make a number, to keep a template's point a literal.
PARTS_SCREEN = [
    "        W A R E H O U S E   P A R T S   O F   T H E   N O R T H",
    " Part No: __________   Bin: ______   Shelf: ___",
    "    Name: ______________________________",
    "   Maker: ____________________   Country: __",
    "   Phone: ______________   Code: _______",
    "    Size: ________   Weight: ______",
    "  Colour: ________   Ordered: __________",
    "   Notes: ____________________",
]
PARTS = System(
    "PARTS.SCR", PARTS_SCREEN,
    {"author": "Pat O'Hara", "screen_file": "PARTS.SCR", "database": "PARTS", "report_form": "PARTS.FRM",
     "label_form": "PARTS.LBL", "index_key": "PARTNO", "search_prompt": "TYPE THE PART'S NUMBER, OR ITS FIRST LETTERS",
     "system_title": "W A R E H O U S E   P A R T S   O F   T H E   N O R T H"},
    [Field("PARTNO", 2, 11, 10, "@!"), Field("BIN", 2, 29, 6, "AA-999"), Field("SHELF", 2, 45, 3, "999"),
     Field("NAME", 3, 11, 30, "@!"), Field("MAKER", 4, 11, 20), Field("COUNTRY", 4, 43, 2, "!!"),
     Field("PHONE", 5, 11, 14, "(999) 999-9999"), Field("CODE", 5, 34, 7, "!!-9999"), Field("SIZE", 6, 11, 8),
     Field("WEIGHT", 6, 30, 6, "999.99", "C"), Field("COLOUR", 7, 11, 8), Field("ORDERED", 7, 31, 10, "99/99/9999"),
     Field("NOTES", 8, 11, 20, "@!")],
    ["CARTER", "BROWN", "ADAMS", "BRYANT", "BAKER"],
    [{"PARTNO": ("bolt-m8", "BOLT-M8"), "BIN": ("AB123", "AB-123"), "SHELF": ("7", "7"),
      "NAME": ("hex bolt", "HEX BOLT"), "MAKER": ("Nord & Sons", "Nord & Sons"), "COUNTRY": ("no", "NO"),
      "PHONE": ("4722334455", "(472) 233-4455"), "CODE": ("hx0008", "HX-0008"), "WEIGHT": ("01250", "012.50")},
     {"PARTNO": ("nut-m8", "NUT-M8"), "SIZE": ("M8", "M8")}],
    "NAME", "Country:")

SYSTEMS = (SAMPLE, PARTS)


def Scratch():
    return tmux_harness.Scratch("genrun-system-")


def read_table(path):
    result = subprocess.run([SYSTEM_PYTHON, "-c", READ_TABLE, path], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=30)
    if result.returncode != 0:
        raise AssertionError("dbfread could not read %s: %s" % (path, result.stderr.strip()))
    return json.loads(result.stdout)


def append_records(path, records):
    result = subprocess.run([SYSTEM_PYTHON, "-c", APPEND_RECORDS, path, json.dumps(records)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=30)
    if result.returncode != 0:
        raise AssertionError("dbf could not append to %s: %s" % (path, result.stderr.strip()))


def seeded(system, folder, keys=None):
    """The system made in folder with a record per key (no index yet: the
    menu builds it on its first run)."""
    system.make(folder)
    keys = system.key_values if keys is None else keys
    append_records(os.path.join(folder, system.database + ".DBF"),
                   [system.seed_record(number, key) for number, key in enumerate(keys, start=1)])


def start_menu(system, folder, delay_scale="0", printer=None):
    argv = [GENRUN] + (["--printer=" + printer] if printer else []) + [system.prefix + "MENU"]
    return TmuxProgram(argv, cwd=folder, delay_scale=delay_scale)


def choose(p, letter):
    p.wait_for_text("Enter selection:")
    p.send_text(letter)


def printed_line(jobs, printer):
    """What a run that printed writes on standard error at its end."""
    return "genrun: %d print job%s went to the file %s\n" % (jobs, "" if jobs == 1 else "s", printer)


def quit_menu(test, p, stderr=""):
    choose(p, "q")
    test.assertEqual(p.wait_exit(), 0, p.stderr())
    test.assertEqual(p.stderr(), stderr)
    test.assertEqual(p.stty_before(), p.stty_after())


def at(lines, row, column, width):
    return lines[row].ljust(80)[column:column + width]  # the pane's lines come without trailing blanks


def window_text(lines, row, left, right):
    return lines[row].ljust(80)[left:right + 1]


def type_entry(test, p, fields, values, shown_before):
    """Types values ({field: (keys, shown)}) into the GETs of fields in turn,
    checking the cursor at each GET's first place and what the GET shows when
    the cursor arrives. Leaving the last field ends the READ."""
    for f in fields:
        test.assertEqual(wait_for_cursor(p, (f.first_place(), f.row, True)), (f.first_place(), f.row, True), f.name)
        lines = wait_for_screen(p, lambda lines: at(lines, f.row, f.column, f.width) == shown_before(f))
        test.assertEqual(at(lines, f.row, f.column, f.width), shown_before(f), f.name)
        keys = values.get(f.name, ("", ""))[0]
        if keys:
            p.send_text(keys)
        if len(keys) < f.places():  # typing the last place goes on by itself
            p.send_keys("Enter")


def answer_window(p, question, letter, then=None, wait=True):
    """Waits for a one-letter question and answers it: a letter fills the
    GET and ends its READ; Enter keeps the default. Then waits for the text
    then, or, without it, until the question's window has closed (unless
    the same question comes again at once: wait=False)."""
    p.wait_for_text(question)
    if letter == "Enter":
        p.send_keys("Enter")
    else:
        p.send_text(letter)
    if then:
        return p.wait_for_text(then)
    return p.wait_while_text(question) if wait else None


def retype_field(p, passed, text):
    """In an edit: Enter past `passed` fields, the next emptied (Ctrl-Y) and
    `text` typed into it, the record saved (PgDn), and another asked for."""
    for _ in range(passed):
        p.send_keys("Enter")
    p.send_keys("C-y")
    p.send_text(text)
    p.send_keys("PageDown")
    answer_window(p, "Edit another record? (Y/N)", "y")


def recorded(path, wanted=None, timeout=5):
    """What TmuxProgram.record_output wrote to path, as text. The recording
    trails the screen a little: with wanted, waits for that text first."""
    deadline = time.time() + timeout
    while True:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        if wanted is None or wanted in text or time.time() > deadline:
            return text
        time.sleep(0.05)


def wait_for_cursor(p, where, timeout=10):
    """Waits until the cursor is at where, (column, row, shown); returns the
    cursor (the last one seen when it never came there)."""
    deadline = time.time() + timeout
    while True:
        cursor = p.cursor()
        if cursor == where or time.time() > deadline:
            return cursor
        time.sleep(0.02)


def wait_for_screen(p, holds, timeout=10):
    """Waits until holds(lines) is true of the screen; returns the lines (the
    last ones seen when it never came, for the assertion that follows)."""
    deadline = time.time() + timeout
    while True:
        lines = p.screen()
        if holds(lines) or time.time() > deadline:
            return lines
        time.sleep(0.03)


INDEX_QUESTION = "different index? (Y/N)"
FILTER_QUESTION = "SET A FILTER? (Y/N)"
VERIFY_QUESTION = "IS THIS INFORMATION CORRECT? (Y/N)"
PRINT_QUESTION = "LABELS OR A REPORT (L/R)"


def expected_value(system, values, name):
    return values.get(name, ("", ""))[1]


class EachSystem(unittest.TestCase):
    """A test per program of the menu, run on each system in SYSTEMS."""

    def setUp(self):
        tmux_harness.skip_without_tmux()

    def each_system(self, check):
        for system in SYSTEMS:
            with self.subTest(system=system.screen_name), Scratch() as folder:
                check(system, folder)

    # --- the menu -------------------------------------------------------------------
    def test_menu(self):
        self.each_system(self.check_menu)

    def check_menu(self, system, folder):
        system.make(folder)
        ndx = os.path.join(folder, system.database + ".NDX")
        notice = "Index File %s.NDX not found .....I am Creating it..." % system.database
        for run in ("first", "second"):
            output = os.path.join(folder, "OUTPUT.%s" % run)
            with start_menu(system, folder, delay_scale="1") as p:
                p.record_output(output)
                lines = p.wait_for_text("SYSTEM CREATED BY")
                shown = time.time()
                self.assertEqual(lines[7], " " * 7 + "\u2554" + "\u2550" * 65 + "\u2557")
                self.assertEqual(lines[8][8:72].strip(), system.title)
                self.assertEqual(lines[10][8:72].strip(), "SYSTEM CREATED BY " + system.answers["author"])
                self.assertEqual(lines[12][8:72].strip(),
                                 "COPYRIGHT %d %s" % (time.localtime().tm_year, system.answers["author"]))
                # Five seconds, not less: the title window is still there after four.
                time.sleep(max(0.0, 4.0 - (time.time() - shown)))
                self.assertIn("SYSTEM CREATED BY", p.screen_text())
                lines = p.wait_for_text("Enter selection:", timeout=10)
                self.assertGreaterEqual(time.time() - shown, 4.5)
                self.assertTrue(os.path.exists(ndx))
                self.assertEqual(lines[2][1:79].strip(), system.title)
                self.assertEqual(lines[5].strip(), "M E N U")
                self.assertEqual([lines[row].strip() for row in (9, 10, 11, 12, 13, 18)],
                                 ["A -  Add a new record", "B -  Edit existing records",
                                  "C -  View records on screen", "D -  Delete a record",
                                  "E -  Print report/labels", "Q -  Quit"])
                self.assertEqual(p.cursor(), (49, 20, True))
                # Every choice runs its program and comes back to the menu.
                for letter in "abcde":
                    choose(p, letter)
                    self.leave_program(system, p, letter)
                    p.wait_for_text("Enter selection:")
                # A letter the menu does not offer stays in the entry field.
                p.send_text("z")
                p.wait_for_text("Enter selection:  Z")
                quit_menu(self, p, printed_line(1, "PRINT.TXT"))
            stream = recorded(output, notice if run == "first" else None)
            if run == "first":
                self.assertIn(notice, stream)
            else:
                self.assertNotIn("I am Creating it", stream)

    def leave_program(self, system, p, letter):
        """Leaves the chosen program by its shortest way back to the menu."""
        if letter == "a":
            p.wait_for_text(system.heading())
            p.send_keys("PageDown")
            answer_window(p, "CORRECT? (Y/N)", "y")
            answer_window(p, "SAVE THIS RECORD?", "n")
        elif letter in "bd":
            p.wait_for_text(system.prompt)
            p.send_text("NO SUCH KEY")
            p.send_keys("Enter")
            answer_window(p, "No such record. Try again? (Y/N)", "n")
        elif letter == "c":
            answer_window(p, INDEX_QUESTION, "n", then=FILTER_QUESTION)
            answer_window(p, FILTER_QUESTION, "n", then=VERIFY_QUESTION)
            answer_window(p, VERIFY_QUESTION, "y", then="Enter selection:")  # no record: nothing to list
        elif letter == "e":
            answer_window(p, INDEX_QUESTION, "n", then=FILTER_QUESTION)
            answer_window(p, FILTER_QUESTION, "n", then=PRINT_QUESTION)
            answer_window(p, PRINT_QUESTION, "l", then=VERIFY_QUESTION)
            answer_window(p, VERIFY_QUESTION, "y", then="PRESS ANY KEY WHEN PRINTER IS READY")
            p.send_text("x")

    # --- add --------------------------------------------------------------------------
    def test_add(self):
        self.each_system(self.check_add)

    def painted_screen(self, system, shown):
        """Rows 1 on of the add and edit programs' screen: the screen file's
        text from column 1, its slots blank, the first ten fields as shown(field)."""
        rows = {}
        for number, text in enumerate(system.screen_lines, start=1):
            rows[number] = list((" " + text.replace("_", " ")).ljust(80))
        for f in system.entry_fields():
            rows[f.row][f.column:f.column + f.width] = shown(f)
        return {row: "".join(cells).rstrip() for row, cells in rows.items()}

    def check_painted(self, system, lines, shown):
        for row, text in self.painted_screen(system, shown).items():
            self.assertEqual(lines[row].rstrip(), text, "row %d" % row)

    def check_add(self, system, folder):
        system.make(folder)
        first, second = system.typed
        fields = system.entry_fields()
        output = os.path.join(folder, "OUTPUT")
        with start_menu(system, folder) as p:
            p.wait_for_text("Enter selection:")
            p.record_output(output)
            choose(p, "a")
            lines = p.wait_for_text(system.heading())
            self.check_painted(system, lines, Field.blank_shown)
            type_entry(self, p, fields, first, Field.blank_shown)
            lines = p.wait_for_text("CORRECT? (Y/N)")
            self.assertEqual(window_text(lines, 22, 29, 51), "\u2551  CORRECT? (Y/N)  Y  \u2551")
            self.check_painted(system, lines[:20], shown_as(first))
            # N: the entry again, with what was typed.
            answer_window(p, "CORRECT? (Y/N)", "n")
            type_entry(self, p, fields, {}, shown_as(first))
            answer_window(p, "CORRECT? (Y/N)", "y")
            lines = p.wait_for_text("SAVE THIS RECORD?")
            self.assertEqual(window_text(lines, 22, 27, 53), "\u2551  SAVE THIS RECORD?  Y   \u2551")
            answer_window(p, "SAVE THIS RECORD?", "y")
            lines = p.wait_for_text("ADD ANOTHER RECORD")
            self.assertEqual(window_text(lines, 22, 27, 53), "\u2551  ADD ANOTHER RECORD Y   \u2551")
            answer_window(p, "ADD ANOTHER RECORD", "y")
            # The next record starts blank on the same painted screen.
            type_entry(self, p, fields, second, Field.blank_shown)
            answer_window(p, "CORRECT? (Y/N)", "y")
            answer_window(p, "SAVE THIS RECORD?", "Enter")
            answer_window(p, "ADD ANOTHER RECORD", "n")
            # A record not saved: N to SAVE goes back to the menu.
            choose(p, "a")
            p.wait_for_text(system.heading())
            type_entry(self, p, fields, first, Field.blank_shown)
            answer_window(p, "CORRECT? (Y/N)", "y")
            answer_window(p, "SAVE THIS RECORD?", "n")
            quit_menu(self, p)
        stream = recorded(output)
        # The screen file's text is painted once a run: the first run took two records.
        self.assertEqual(stream.count(system.label), 2)
        table = read_table(os.path.join(folder, system.database + ".DBF"))
        self.assertEqual(table["records"], [stored_record(system, first), stored_record(system, second)])
        self.assertEqual(table["deleted"], 0)
        with open(os.path.join(folder, system.database + ".NDX"), "rb") as f:
            index = f.read()
        for values in (first, second):
            self.assertIn(values[system.key][1].encode("cp437"), index)

    # --- edit -------------------------------------------------------------------------
    def test_edit(self):
        self.each_system(self.check_edit)

    def search(self, p, system, heading, typed):
        """Types a search at the search prompt, checking the screen around it."""
        lines = p.wait_for_text(system.prompt)
        self.assertEqual(lines[2][1:79].strip(), heading)
        self.assertEqual(lines[10].strip(), system.prompt)
        width = system.field(system.key).width
        self.assertEqual(wait_for_cursor(p, ((77 - width) // 2, 12, True)), ((77 - width) // 2, 12, True))
        p.send_keys("C-y")
        p.send_text(typed)
        p.send_keys("Enter")

    def check_record_shown(self, p, system, record, question):
        """Waits for the record to be shown with the question under it."""
        painted = self.painted_screen(system, lambda f: record[f.name].ljust(f.width))
        lines = wait_for_screen(p, lambda lines: question in "\n".join(lines) and all(
            lines[row].rstrip() == text for row, text in painted.items()))
        self.check_painted(system, lines, lambda f: record[f.name].ljust(f.width))
        self.assertIn(question, "\n".join(lines))
        return lines

    def check_edit(self, system, folder):
        seeded(system, folder)
        records = {key: dict(zip([f.name for f in system.fields], system.seed_record(n, key)))
                   for n, key in enumerate(system.key_values, start=1)}
        entry = system.entry_fields()
        changed = next(f for f in entry if f.name != system.key and f.template() is None)
        key_place = [f.name for f in entry].index(system.key)
        heading = "E D I T   A   R E C O R D"
        want = "IS THIS THE RECORD YOU WANT? (Y/N)"
        with start_menu(system, folder) as p:
            choose(p, "b")
            # A miss: the question, and Y searches again.
            self.search(p, system, heading, "X")
            lines = p.wait_for_text("No such record. Try again? (Y/N)")
            self.assertEqual(window_text(lines, 11, 20, 59), "\u2551  No such record. Try again? (Y/N) Y  \u2551")
            self.assertNotIn("Searching", lines[14])
            answer_window(p, "No such record. Try again? (Y/N)", "y")
            # A hit, then N through the records that follow in the index to its end.
            self.search(p, system, heading, "BR")
            for key in ("BROWN", "BRYANT", "CARTER"):
                lines = self.check_record_shown(p, system, records[key], want)
                self.assertEqual(window_text(lines, 22, 19, 61),
                                 "\u2551  IS THIS THE RECORD YOU WANT? (Y/N) Y   \u2551")
                answer_window(p, want, "n", wait=False)
            # Past the last one: the notice, and the last record is the one edited.
            lines = p.wait_for_text("Press any key to continue...")
            self.assertEqual(lines[0].strip(), "THIS IS THE LAST RECORD")
            self.assertEqual(lines[24].strip(), "Press any key to continue...")
            p.send_text("x")
            p.wait_while_text("THIS IS THE LAST RECORD")
            type_entry(self, p, entry[:1], {}, lambda f: records["CARTER"][f.name].ljust(f.width))
            retype_field(p, [g.name for g in entry].index(changed.name) - 1, "NEW VALUE")
            # The key edited: the index follows it.
            self.search(p, system, heading, "BAK")
            self.check_record_shown(p, system, records["BAKER"], want)
            answer_window(p, want, "y")
            retype_field(p, key_place, "BAXTER")
            self.search(p, system, heading, "BAX")
            baxter = dict(records["BAKER"], **{system.key: "BAXTER"})
            self.check_record_shown(p, system, baxter, want)
            answer_window(p, want, "y")
            p.send_keys("PageDown")
            answer_window(p, "Edit another record? (Y/N)", "y")
            # A miss answered N ends the program.
            self.search(p, system, heading, "BAK")
            answer_window(p, "No such record. Try again? (Y/N)", "n")
            quit_menu(self, p)
        table = read_table(os.path.join(folder, system.database + ".DBF"))
        expected = [dict(records[key]) for key in system.key_values]
        expected[system.key_values.index("CARTER")][changed.name] = "NEW VALUE"
        expected[system.key_values.index("BAKER")][system.key] = "BAXTER"
        self.assertEqual(table["records"], expected)

    # --- delete -----------------------------------------------------------------------
    def test_delete(self):
        self.each_system(self.check_delete)

    def check_delete(self, system, folder):
        seeded(system, folder)
        records = {key: dict(zip([f.name for f in system.fields], system.seed_record(n, key)))
                   for n, key in enumerate(system.key_values, start=1)}
        heading = "D E L E T E   A   R E C O R D"
        want = "IS THIS THE RECORD YOU WANT? (Y/N)"
        delete = "DELETE THIS RECORD? (Y/N)"
        another = "Delete another record? (Y/N)"
        table_path = os.path.join(folder, system.database + ".DBF")
        output = os.path.join(folder, "OUTPUT")
        with start_menu(system, folder) as p:
            choose(p, "d")
            self.search(p, system, heading, "ZZ")
            answer_window(p, "No such record. Try again? (Y/N)", "y")
            self.search(p, system, heading, "BAK")
            self.check_record_shown(p, system, records["BAKER"], want)
            answer_window(p, want, "y")
            lines = p.wait_for_text(delete)
            self.assertEqual(window_text(lines, 22, 23, 56), "\u2551   DELETE THIS RECORD? (Y/N) N  \u2551")
            answer_window(p, delete, "y")
            lines = p.wait_for_text(another)
            self.assertEqual(window_text(lines, 11, 22, 58), "\u2551  Delete another record? (Y/N)  Y  \u2551")
            answer_window(p, another, "y")
            # N, the default, keeps the record.
            self.search(p, system, heading, "CA")
            self.check_record_shown(p, system, records["CARTER"], want)
            answer_window(p, want, "y")
            answer_window(p, delete, "Enter")
            p.record_output(output)
            answer_window(p, another, "n", then="Enter selection:")
            quit_menu(self, p)
        stream = recorded(output, "PLEASE WAIT.....")
        self.assertIn("REMOVING DELETED RECORDS FROM FILE", stream)
        self.assertIn("PLEASE WAIT.....", stream)
        table = read_table(table_path)
        self.assertEqual(table["records"], [records[key] for key in system.key_values if key != "BAKER"])
        self.assertEqual(table["deleted"], 0)
        # Nothing deleted: the record packed away is not found, the one kept
        # stays, and the table is not written.
        with open(table_path, "rb") as f:
            before = f.read()
        output = os.path.join(folder, "OUTPUT2")
        with start_menu(system, folder) as p:
            p.wait_for_text("Enter selection:")
            p.record_output(output)
            choose(p, "d")
            self.search(p, system, heading, "BAK")
            answer_window(p, "No such record. Try again? (Y/N)", "n", then="Enter selection:")
            choose(p, "d")
            self.search(p, system, heading, "AD")
            self.check_record_shown(p, system, records["ADAMS"], want)
            answer_window(p, want, "y")
            answer_window(p, delete, "n")
            answer_window(p, another, "n", then="Enter selection:")
            quit_menu(self, p)
        self.assertNotIn("REMOVING DELETED", recorded(output))
        with open(table_path, "rb") as f:
            self.assertEqual(f.read(), before)

    # --- view -------------------------------------------------------------------------
    def test_view(self):
        self.each_system(self.check_view)

    def listed(self, system, folder, records):
        """The lines LIST OFF gives for records: the view list's fields, each
        as wide as its field, one blank between."""
        names = system.view_list(folder)
        return [" ".join(r[n].ljust(system.field(n).width) for n in names).rstrip() for r in records]

    def check_page(self, p, lines, expected):
        self.assertEqual([line.rstrip() for line in lines[1:1 + len(expected)]], expected)
        self.assertEqual([line.strip() for line in lines[1 + len(expected):23]], [""] * (22 - len(expected)))

    def check_view(self, system, folder):
        keys = ["K%02d" % ((n * 7) % 23) for n in range(23)]
        seeded(system, folder, keys)
        names = [f.name for f in system.fields]
        records = [dict(zip(names, system.seed_record(n, key))) for n, key in enumerate(keys, start=1)]
        by_key = sorted(records, key=lambda r: r[system.key])
        temporary = os.path.join(folder, "TEMPIND.NDX")
        more = "VIEW MORE RECORDS (Y/N)"
        with start_menu(system, folder) as p:
            # No new index, no filter; N to the check asks everything again.
            choose(p, "c")
            lines = p.wait_for_text(INDEX_QUESTION)
            self.assertEqual(lines[2][1:79].strip(), "V I E W   R E C O R D S")
            self.assertTrue(lines[4].startswith("\u2554 INDEX INFORMATION \u2550"))
            answer_window(p, INDEX_QUESTION, "n", then=FILTER_QUESTION)
            answer_window(p, FILTER_QUESTION, "n", then=VERIFY_QUESTION)
            answer_window(p, VERIFY_QUESTION, "n")
            answer_window(p, INDEX_QUESTION, "n", then=FILTER_QUESTION)
            answer_window(p, FILTER_QUESTION, "n", then=VERIFY_QUESTION)
            # Twenty records a page; the next page starts again at the last one shown.
            lines = answer_window(p, VERIFY_QUESTION, "y", then=more)
            self.check_page(p, lines, self.listed(system, folder, by_key[:20]))
            self.assertEqual(lines[24].rstrip(), " " + more + "  Y")
            self.assertFalse(os.path.exists(temporary))
            lines = answer_window(p, more, "y", then="THERE ARE NO MORE RECORDS")
            self.check_page(p, lines, self.listed(system, folder, by_key[19:]))
            self.assertEqual(lines[23].rstrip(), " THERE ARE NO MORE RECORDS")
            self.assertEqual(lines[24].rstrip(), "Press any key to continue...")
            p.send_text("x")
            # A new index on another field and a filter: TEMPIND.NDX while the list is shown.
            choose(p, "c")
            answer_window(p, INDEX_QUESTION, "y", then="ENTER A VALID INDEX EXPRESSION")
            p.send_text(system.other_index)
            p.send_keys("Enter")
            answer_window(p, FILTER_QUESTION, "y", then="ENTER A VALID FILTER EXPRESSION")
            p.send_text('%s >= "K10"' % system.key)
            p.send_keys("Enter")
            lines = answer_window(p, VERIFY_QUESTION, "y", then="THERE ARE NO MORE RECORDS")
            chosen = sorted((r for r in records if r[system.key] >= "K10"),
                            key=lambda r: r[system.other_index].ljust(system.field(system.other_index).width))
            self.check_page(p, lines, self.listed(system, folder, chosen))
            self.assertTrue(os.path.exists(temporary))
            p.send_text("x")
            p.wait_for_text("Enter selection:")
            self.assertFalse(os.path.exists(temporary))
            # N at VIEW MORE ends the list.
            choose(p, "c")
            answer_window(p, INDEX_QUESTION, "n", then=FILTER_QUESTION)
            answer_window(p, FILTER_QUESTION, "n", then=VERIFY_QUESTION)
            answer_window(p, VERIFY_QUESTION, "y", then=more)
            answer_window(p, more, "n", then="Enter selection:")
            quit_menu(self, p)
        self.assertEqual(sorted(os.listdir(folder)), sorted(
            [system.screen_name] + [system.prefix + n + ".PRG" for n in ("MENU", "ADD", "EDIT", "DELT", "VIEW", "PRNT")] +
            [system.database + e for e in (".DBF", ".NDX", ".FRM", ".LBL")]))
        self.assertEqual(read_table(os.path.join(folder, system.database + ".DBF"))["records"], records)

    # --- print ------------------------------------------------------------------------
    def test_print(self):
        self.each_system(self.check_print)

    def print_run(self, p, system, new_index, filter_text, kind, output):
        """One run of the print program from the menu: the index and filter
        questions, labels or a report, the check and the printer notice; the
        notice while it prints is found in what was sent to the terminal."""
        choose(p, "e")
        lines = p.wait_for_text(INDEX_QUESTION)
        self.assertEqual(lines[2][1:79].strip(), "P R I N T   R E C O R D S")
        if new_index:
            answer_window(p, INDEX_QUESTION, "y", then="ENTER A VALID INDEX EXPRESSION")
            p.send_text(new_index)
            p.send_keys("Enter")
        else:
            answer_window(p, INDEX_QUESTION, "n", then=FILTER_QUESTION)
        answer_window(p, FILTER_QUESTION, "y", then="ENTER A VALID FILTER EXPRESSION")
        p.send_text(filter_text)
        p.send_keys("Enter")
        lines = answer_window(p, PRINT_QUESTION, kind, then=VERIFY_QUESTION)
        elected = "LABELS" if kind == "l" else "A REPORT"
        self.assertEqual(lines[16][9:73].strip(), "YOU HAVE ELECTED TO PRINT %s." % elected)
        lines = answer_window(p, VERIFY_QUESTION, "y", then="PRESS ANY KEY WHEN PRINTER IS READY")
        self.assertIn(" PRINT LABELS " if kind == "l" else " PRINT A REPORT ", lines[10])
        p.record_output(output)
        p.send_text("x")
        p.wait_for_text("Enter selection:")
        self.assertIn("PRINTING...", recorded(output, "PRINTING..."))
        os.unlink(output)

    # Each a run of the print program: labels or a report, in a new index on
    # another field or in the system's own, under a filter on the key, to the
    # printer file named (None: the default, PRINT.TXT).
    PRINT_JOBS = (
        ("l", True, ">=", "K04", "LABELS.TXT"),
        ("r", False, "<", "K05", None),
        ("r", True, ">=", "K04", "REPORT.TXT"),
    )

    def check_print(self, system, folder):
        keys = ["K%02d" % ((n * 5) % 9) for n in range(9)]
        seeded(system, folder, keys)
        names = [f.name for f in system.fields]
        records = [dict(zip(names, system.seed_record(n, key))) for n, key in enumerate(keys, start=1)]
        other = system.field(system.other_index)
        for kind, new_index, relation, bound, printer in self.PRINT_JOBS:
            default_file = os.path.join(folder, "PRINT.TXT")
            default_before = os.path.exists(default_file)
            with start_menu(system, folder, printer=printer) as p:
                self.print_run(p, system, system.other_index if new_index else None,
                               '%s %s "%s"' % (system.key, relation, bound), kind, os.path.join(folder, "OUTPUT"))
                quit_menu(self, p, printed_line(1, printer or "PRINT.TXT"))
            self.assertFalse(os.path.exists(os.path.join(folder, "TEMPIND.NDX")))
            chosen = [r for r in records if (r[system.key] >= bound if relation == ">=" else r[system.key] < bound)]
            if new_index:
                chosen.sort(key=lambda r: r[other.name].ljust(other.width))
            else:
                chosen.sort(key=lambda r: r[system.key])
            if printer:
                self.assertEqual(os.path.exists(default_file), default_before)
            with open(os.path.join(folder, printer or "PRINT.TXT"), encoding="utf-8") as f:
                text = f.read()
            if kind == "l":
                self.check_labels(system, text, chosen)
            else:
                self.check_report(system, folder, text, chosen)

    def check_labels(self, system, text, chosen):
        """A mailing label per record: a line per screen row that holds fields,
        of the first five, the row's values joined by one blank, empty lines
        squeezed out, five lines high and a line between; a form feed after the job."""
        rows = []
        for f in system.fields:
            if rows and rows[-1][0].row == f.row:
                rows[-1].append(f)
            elif len(rows) < 5:
                rows.append([f])
        width = min(120, max([35] + [sum(f.width for f in row) + len(row) - 1 for row in rows]))
        label_lines = []
        for r in chosen:
            lines = [" ".join(r[f.name] for f in row if r[f.name])[:width] for row in rows]
            lines = [line for line in lines if line]
            label_lines += lines + [""] * (5 - len(lines)) + [""]
        self.assertEqual(text, "\n".join(label_lines) + "\n\f")

    def check_report(self, system, folder, text, chosen):
        """The report of a column per field (24 at most) under the system title,
        a line per record, after a form feed; a form feed after the job."""
        self.assertTrue(text.startswith("\f") and text.endswith("\f"), repr(text))
        lines = text[1:-1].split("\n")
        view = [f.name for f in system.fields][:24]
        self.assertEqual(lines[0].split(), ["Page", "No.", "1"])
        self.assertEqual(lines[1].strip(), time.strftime("%m/%d/%y"))
        self.assertEqual(lines[3].strip(), system.title)
        self.assertEqual(lines[5].split(), view)
        margin = len(lines[5]) - len(lines[5].lstrip())
        widths = [max(system.field(n).width, len(n)) for n in view]
        self.assertEqual([line.rstrip() for line in lines[6:] if line.strip()],
                         [(" " * margin + " ".join(r[n].ljust(w) for n, w in zip(view, widths))).rstrip()
                          for r in chosen])

def shown_as(values):
    """What each GET shows once values ({field: (keys, shown)}) are typed."""
    def shown(f):
        text = values.get(f.name, ("", ""))[1]
        return text.ljust(f.width) if text else f.blank_shown()
    return shown


def stored_record(system, values):
    """The record saved from values, as dbfread gives it (trailing blanks off):
    each field typed into as shown, literals included; a field never typed
    into keeps its blank value, without the literals its GET showed."""
    return {f.name: values.get(f.name, ("", ""))[1] for f in system.fields}


def program_lines(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read().decode("cp437").split("\r\n")


def write_program_lines(folder, name, lines):
    with open(os.path.join(folder, name), "wb") as f:
        f.write("\r\n".join(lines).encode("cp437"))


def check_command(folder, program):
    return subprocess.run([GENRUN, "--check", program], cwd=folder, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, timeout=30)


class QuotedTitle(unittest.TestCase):
    """A double quote in the system title ends its string early in the two
    menu lines that show it: --check names them, and a run stops at each with
    the error dialogue."""

    TITLE = 'THE "BEST" CLIENTS'

    def setUp(self):
        tmux_harness.skip_without_tmux()

    def make(self, folder):
        answers = dict(SAMPLE.answers, system_title=self.TITLE)
        System(SAMPLE.screen_name, SAMPLE.screen_lines, answers, SAMPLE.fields, [], [], "", "").make(folder)
        lines = program_lines(folder, "CLIEMENU.PRG")
        return [(number, text) for number, text in enumerate(lines, start=1) if self.TITLE in text]

    def test_check_names_the_broken_lines(self):
        with Scratch() as folder:
            broken = self.make(folder)
            self.assertEqual(len(broken), 2, broken)
            result = check_command(folder, "CLIEMENU")
            self.assertEqual(result.returncode, 1, result.stderr)
            listed = result.stdout.splitlines()
            self.assertEqual([line.split(":")[:2] for line in listed],
                             [["CLIEMENU.PRG", str(number)] for number, _ in broken])
            for line, (_, text) in zip(listed, broken):
                self.assertTrue(line.endswith(": " + text), line)
                self.assertIn("BEST", line)

    def test_a_run_shows_the_dialogue_at_each_and_ignore_goes_on(self):
        with Scratch() as folder:
            (first, first_text), (second, second_text) = self.make(folder)
            with TmuxProgram([GENRUN, "CLIEMENU"], cwd=folder) as p:
                lines = p.wait_for_text("Cancel or Ignore? (C/I)")
                self.assertEqual(lines[23].rstrip(), "CLIEMENU.PRG line %d: %s" % (first, first_text))
                self.assertEqual(lines[24].rstrip(), "Cancel or Ignore? (C/I)")
                self.assertIn("BEST", lines[22])
                p.send_text("i")
                # The title window goes on with its other lines, then the menu's box line stops it again.
                lines = wait_for_screen(p, lambda lines: ("line %d:" % second) in lines[23])
                self.assertEqual(lines[23].rstrip(), "CLIEMENU.PRG line %d: %s" % (second, second_text))
                p.send_text("i")
                lines = p.wait_for_text("Enter selection:")
                self.assertEqual(lines[2][1:79].strip(), "")
                self.assertEqual(lines[9].strip(), "A -  Add a new record")
                choose(p, "q")
                self.assertEqual(p.wait_exit(), 0)
                self.assertEqual(p.stty_before(), p.stty_after())

    def test_cancel_ends_the_run_with_the_message(self):
        with Scratch() as folder:
            (first, first_text), _ = self.make(folder)
            with TmuxProgram([GENRUN, "CLIEMENU"], cwd=folder) as p:
                p.wait_for_text("Cancel or Ignore? (C/I)")
                p.send_text("c")
                self.assertEqual(p.wait_exit(), 1)
                self.assertTrue(p.stderr().startswith("genrun: CLIEMENU.PRG:%d: " % first), p.stderr())
                self.assertTrue(p.stderr().endswith(": %s\n" % first_text), p.stderr())
                self.assertEqual(p.stty_before(), p.stty_after())


class HandEdited(unittest.TestCase):
    """The sample's add program with a line added by hand before its entry
    loop: a good line runs with the rest, a wrong one shows the error
    dialogue, and Ignore goes on to a record saved as ever."""

    # What is added; what it shows on row 14; the message of the dialogue it
    # brings (None: none); whether --check lists it (a name that does not
    # exist is found only when the line runs).
    CASES = (
        ('@ 14,1 SAY "Type the client\'s details, then PgDn"', "Type the client's details, then PgDn", None, False),
        ("FLASH THE SCREEN", "", "UNRECOGNIZED COMMAND VERB", True),
        ('@ 14,1 SAY "Type the details', "", 'closing " of the string missing', True),
        ("@ 14,1 SAY NOSUCHVAR", "", "Variable not found: NOSUCHVAR", False),
    )

    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_an_added_line(self):
        for added, shown, message, listed in self.CASES:
            with self.subTest(added=added), Scratch() as folder:
                SAMPLE.make(folder)
                lines = program_lines(folder, "CLIEADD.PRG")
                at_line = lines.index("DO WHILE MAIN") + 1  # the added line's number
                lines.insert(at_line - 1, added)
                write_program_lines(folder, "CLIEADD.PRG", lines)
                result = check_command(folder, "CLIEMENU")
                self.assertEqual((result.returncode, result.stdout),
                                 (1, "CLIEADD.PRG:%d: %s: %s\n" % (at_line, message, added)) if listed else (0, ""))
                with start_menu(SAMPLE, folder) as p:
                    choose(p, "a")
                    if message is not None:
                        lines = p.wait_for_text("Cancel or Ignore? (C/I)")
                        self.assertEqual(lines[22].rstrip(), message)
                        self.assertEqual(lines[23].rstrip(), "CLIEADD.PRG line %d: %s" % (at_line, added))
                        p.send_text("i")
                        p.wait_while_text("Cancel or Ignore? (C/I)")
                    lines = p.wait_for_text(SAMPLE.heading())
                    self.assertEqual(lines[14].strip(), shown)
                    type_entry(self, p, SAMPLE.entry_fields(), SAMPLE.typed[0], Field.blank_shown)
                    answer_window(p, "CORRECT? (Y/N)", "y")
                    answer_window(p, "SAVE THIS RECORD?", "y")
                    answer_window(p, "ADD ANOTHER RECORD", "n", then="Enter selection:")
                    quit_menu(self, p)
                table = read_table(os.path.join(folder, "CLIENTS.DBF"))
                self.assertEqual(table["records"], [stored_record(SAMPLE, SAMPLE.typed[0])])


class TypedExpressions(unittest.TestCase):
    """The view program takes an index key and a filter as the user types
    them: wrong ones stop at each line that uses them with the error
    dialogue, and Ignore goes on to the list in the table's own order."""

    def setUp(self):
        tmux_harness.skip_without_tmux()

    def test_a_wrong_index_and_filter_are_ignored(self):
        with Scratch() as folder:
            keys = ["CARTER", "BROWN", "ADAMS"]
            seeded(SAMPLE, folder, keys)
            program = program_lines(folder, "CLIEVIEW.PRG")

            def line_of(text):
                return next(n for n, line in enumerate(program, start=1) if line.startswith(text))

            index_errors = (
                ("Variable not found: NOSUCH", line_of("STORE INT((RECCOUNT() * LEN(&NEWINDEX)")),
                ("Variable not found: NOSUCH", line_of("INDEX ON &NEWINDEX")),
                ("File does not exist: TEMPIND.NDX", line_of("SET INDEX TO TEMPIND.NDX")),
            )
            filter_errors = (("Data type mismatch: character = numeric", line_of("SET FILTER TO &FILTEREXP")),)
            names = [f.name for f in SAMPLE.fields]
            records = [dict(zip(names, SAMPLE.seed_record(n, key))) for n, key in enumerate(keys, start=1)]
            with start_menu(SAMPLE, folder) as p:
                choose(p, "c")
                answer_window(p, INDEX_QUESTION, "y", then="ENTER A VALID INDEX EXPRESSION")
                p.send_text("NOSUCH")
                p.send_keys("Enter")
                self.ignore_each(p, index_errors)
                answer_window(p, FILTER_QUESTION, "y", then="ENTER A VALID FILTER EXPRESSION")
                p.send_text("CITY = 3")
                p.send_keys("Enter")
                self.ignore_each(p, filter_errors)
                lines = answer_window(p, VERIFY_QUESTION, "y", then="THERE ARE NO MORE RECORDS")
                view = SAMPLE.view_list(folder)
                self.assertEqual([line.rstrip() for line in lines[1:4]],
                                 [" ".join(r[n].ljust(SAMPLE.field(n).width) for n in view).rstrip() for r in records])
                self.assertFalse(os.path.exists(os.path.join(folder, "TEMPIND.NDX")))
                p.send_text("x")
                quit_menu(self, p)

    def ignore_each(self, p, errors):
        for message, number in errors:
            lines = wait_for_screen(p, lambda lines: ("CLIEVIEW.PRG line %d:" % number) in lines[23])
            self.assertEqual(lines[22].rstrip(), message)
            self.assertTrue(lines[23].startswith("CLIEVIEW.PRG line %d: " % number), lines[23])
            self.assertEqual(lines[24].rstrip(), "Cancel or Ignore? (C/I)")
            p.send_text("i")


if __name__ == "__main__":
    GENFORM, GENRUN = tmux_harness.programs_from_command_line(__doc__)
    tmux_harness.run_tests()
