"""TUTOR in a real terminal (tmux, 80 x 25, no pauses): all 38 pages with
Enter, going back on a few of them, the navigation prompt in yellow on blue,
and the two ways out (Q, and any answer on the last page).

Run from the repository root: python3 tests/e2e/test_tutor.py <genform> <tutor>
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import TmuxProgram, skip_without_tmux  # noqa: E402

ENTER = "\u25c4\u2500\u2518"  # the Enter symbol as the prompts show it
PROMPTS = {
    "first": ENTER + " = Continue        Q" + ENTER + " = Quit ",
    "middle": ENTER + " = Continue       G" + ENTER + " = GO BACK       Q" + ENTER + " = Quit ",
    "last": ENTER + " = Continue ",
}
FIELD_COLUMN = {"first": 45, "middle": 65, "last": 26}

# A text that only the given page leaves at this row and column (from 1).
MARKERS = {
    1: (2, 10, "Welcome to G E N  F O R M   T U T O R."),
    2: (2, 1, "\u2502                           R E E L   M O N I T O R"),
    3: (2, 1, "\u2502                                  LaneLedger"),
    4: (4, 7, "The line drawing characters can be used to perk up your entry screen."),
    5: (16, 10, "Or you may choose not to use the line drawing characters."),
    6: (4, 10, "You have probably noticed that in all of the previous"),
    7: (4, 10, "So that G E N  F O R M will know where you want your input to"),
    8: (4, 10, "G E N  F O R M  V1.0   will only allow 10 data entry fields"),
    9: (3, 10, "After you have created your DBF, FRM, LBL files, and painted"),
    10: (6, 10, "When G E N  F O R M starts you will be greeted with the"),
    11: (6, 10, "After the opening screens you will see the work screen."),
    12: (10, 1, "The name entered here will be used for the copyright notice for the"),
    13: (5, 1, "Your Name Sample Maker"),
    14: (11, 1, "Next you will enter the name of your screen file with extension. This"),
    15: (11, 1, "The data entry screen that you painted with your wordprocessor must"),
    16: (11, 1, "Enter the name of the database that you want to use with the system."),
    17: (9, 1, "Database to use - without extension CLIENTS"),
    18: (13, 1, "Enter the name of the report form that you want to use with the system."),
    19: (11, 1, "Report Form - with extension  CLIENTS.FRM"),
    20: (15, 1, "Enter the name of the label form that you want to use with the system."),
    21: (13, 1, "Label Form - with extension   CLIENTS.LBL"),
    22: (17, 1, "Enter the name of the field that you want to index the database on."),
    23: (15, 1, "Index on LASTNAME"),
    24: (19, 1, "We have elected to index on the lastname field.  If we were looking"),
    25: (17, 1, "Prompt for search ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR"),
    26: (21, 1, "Let's give our system a name, up to 60 characters long."),
    27: (19, 1, "System Title C L I E N T   N A M E S"),
    28: (2, 9, "CONGRATULATIONS ... You have just covered the hardest part of"),
    29: (3, 9, "After you have answered the questions on the work screen and"),
    30: (16, 10, "At the bottom of the screen, you will see the prompt for the field"),
    31: (16, 10, "You must enter a valid field name here.  It must follow the naming"),
    32: (22, 1, "Field name 1: FIRSTNAME"),
    33: (16, 10, "As you can see the indicator now faces to the right, this lets you"),
    34: (16, 10, "We use the ! so that the first letter of this field, FIRSTNAME is"),
    35: (16, 10, "If the picture clause that you want to use for a field is longer"),
    36: (16, 10, "Continue to do this for each field in your database.  Fieldname"),
    37: (1, 9, "After you have entered you field names and picture clauses,"),
    38: (17, 10, "Copy these files to your DBXL or Quicksilver Directory and you"),
}


def prompt_kind(page):
    return "first" if page == 1 else "last" if page == 38 else "middle"


def at(lines, row, column, length):
    line = lines[row - 1] if row - 1 < len(lines) else ""
    return line.ljust(80)[column - 1:column - 1 + length]


def shows_page(lines, page):
    row, column, text = MARKERS[page]
    prompt = PROMPTS[prompt_kind(page)]
    return at(lines, row, column, len(text)) == text and at(lines, 24, 11, len(prompt)) == prompt


def wait_for_page(p, page, timeout=10):
    """Waits until the page and its prompt are on the screen, the cursor in the field."""
    deadline = time.time() + timeout
    while True:
        lines = p.screen()
        x, y, shown = p.cursor()
        if shows_page(lines, page) and (x + 1, y + 1, shown) == (FIELD_COLUMN[prompt_kind(page)], 24, True):
            return lines
        if time.time() > deadline:
            raise AssertionError("page %d did not appear; the screen:\n%s" % (page, "\n".join(lines)))
        time.sleep(0.03)


SGR = re.compile(r"\x1b\[([0-9;]*)m")


def colours_of_row(line):
    """(character, foreground SGR, background SGR) for each cell of a captured line."""
    cells, fg, bg, pos = [], 39, 49, 0
    while pos < len(line):
        m = SGR.match(line, pos)
        if m:
            for code in [int(c) if c else 0 for c in m.group(1).split(";")]:
                if code == 0:
                    fg, bg = 39, 49
                elif 30 <= code <= 37 or 90 <= code <= 97 or code == 39:
                    fg = code
                elif 40 <= code <= 47 or 100 <= code <= 107 or code == 49:
                    bg = code
            pos = m.end()
            continue
        cells.append((line[pos], fg, bg))
        pos += 1
    return cells


def check_prompt_colours(p, page):
    kind = prompt_kind(page)
    cells = colours_of_row(p.screen(escapes=True)[23])
    first, field = 11, FIELD_COLUMN[kind]
    for column in range(first, field + 1):
        ch, fg, bg = cells[column - 1]
        assert (fg, bg) == (93, 44), "page %d: cell %d of the prompt is %r in %d on %d" % (page, column, ch, fg, bg)
    for column in range(1, first):
        assert cells[column - 1][2] != 44, "page %d: column %d is blue" % (page, column)
    assert "".join(c for c, _, _ in cells[first - 1:field - 1]) == PROMPTS[kind]


def answer(p, keys):
    """keys: a letter or nothing, then Enter (or Escape)."""
    letter, end = keys
    if letter:
        p.send_text(letter)
    p.send_keys(end)


def walk_everything(tutor):
    with TmuxProgram([tutor]) as p:
        lines = wait_for_page(p, 1)
        check_prompt_colours(p, 1)
        assert all(not line.strip() for line in lines[16:23]), "page 1 writes below row 16"

        # 1 to 12, then back from 12 to the note of page 11 (no replay), on to 16.
        for page in range(2, 13):
            answer(p, ("", "Enter"))
            wait_for_page(p, page)
        check_prompt_colours(p, 12)
        answer(p, ("g", "Enter"))
        wait_for_page(p, 11)
        for page in range(12, 17):
            answer(p, ("", "Enter"))
            wait_for_page(p, page)

        # Back from 16 to the screen-file question: the typed name and the
        # database label stay; page 15 shown again blanks row 9.
        answer(p, ("G", "Enter"))
        lines = wait_for_page(p, 14)
        assert at(lines, 7, 1, 47) == "Screen File Name - with extension  CLIENTS.ASC ", lines[6]
        assert at(lines, 9, 1, 35) == "Database to use - without extension", lines[8]
        answer(p, ("", "Enter"))
        lines = wait_for_page(p, 15)
        assert not lines[8].strip(), lines[8]
        for page in range(16, 29):
            answer(p, ("", "Enter"))
            wait_for_page(p, page)

        # The whole work screen was built on the way; back from 28 starts it afresh.
        answer(p, ("g", "Escape"))
        lines = wait_for_page(p, 12)
        assert at(lines, 5, 1, 80).rstrip() == "Your Name", lines[4]
        assert not "".join(lines[11:23]).strip(), "page 12 after page 28 is not a fresh screen"
        for page in range(13, 32):
            answer(p, ("", "Enter"))
            wait_for_page(p, page)

        # Back from 31 runs the second part of 30 over the sample screen.
        answer(p, ("g", "Enter"))
        lines = wait_for_page(p, 30)
        assert at(lines, 5, 2, 13) == "First Name: \u25c4", lines[4]
        for page in range(31, 34):
            answer(p, ("", "Enter"))
            lines = wait_for_page(p, page)
        assert at(lines, 5, 14, 1) == "\u25ba" and at(lines, 22, 27, 7) == "Picture", lines[4] + "\n" + lines[21]

        # Back from 33: the indicator turns left again and "Picture" goes.
        answer(p, ("g", "Enter"))
        lines = wait_for_page(p, 31)
        assert at(lines, 5, 14, 1) == "\u25c4" and not at(lines, 22, 15, 20).strip(), lines[21]
        for page in range(32, 39):
            answer(p, ("", "Enter"))
            lines = wait_for_page(p, page)
        check_prompt_colours(p, 38)
        assert re.fullmatch(r" {8}G E N  F O R M    is now building your system\. Start \d\d:\d\d:\d\d *",
                            lines[0]), lines[0]

        # Any answer on the last page ends the program after clearing the screen.
        answer(p, ("g", "Enter"))
        status = p.wait_exit()
        assert status == 0, "exit status %d" % status
        assert not p.screen_text().strip(), "the screen was not cleared:\n" + p.screen_text()
        assert p.stty_before() == p.stty_after(), "the terminal modes were not given back"
        assert not p.stderr(), p.stderr()


def quit_in_the_middle(tutor):
    with TmuxProgram([tutor]) as p:
        wait_for_page(p, 1)
        for page in range(2, 4):
            answer(p, ("", "Enter"))
            wait_for_page(p, page)
        check_prompt_colours(p, 3)
        answer(p, ("q", "Escape"))
        assert p.wait_exit() == 0
        assert not p.screen_text().strip(), "the screen was not cleared:\n" + p.screen_text()
        assert p.stty_before() == p.stty_after()


def main():
    skip_without_tmux()
    tutor = sys.argv[2]
    walk_everything(tutor)
    quit_in_the_middle(tutor)
    print("OK")


if __name__ == "__main__":
    main()
