"""The command lines of GENFORM and TUTOR, run as a user runs them: --help,
--version, wrong options and arguments, a wrong SOURCE_DATE_EPOCH, each with
what it writes on standard output and standard error and its exit status,
without a terminal and (where the terminal must stay untouched or is used)
in a real one (tmux); --quick in a real terminal with the pauses at their
real length.

Run from the repository root: python3 tests/e2e/test_command_line.py <genform> <tutor>
"""

import os
import subprocess
import resource
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxProgram  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
CLIENTS = os.path.join(SOURCE_DIR, "tests", "emitters", "cases", "clients")
PROGRAMS = {}
PROGRAM_FILES = ("CLIEMENU.PRG", "CLIEADD.PRG", "CLIEEDIT.PRG", "CLIEDELT.PRG", "CLIEVIEW.PRG", "CLIEPRNT.PRG")
CREATING = "".join("CREATING %s\n" % name for name in PROGRAM_FILES)


def project_version():
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt")) as f:
        return re.search(r"project\(genform VERSION ([0-9.]+)", f.read()).group(1)


def run(program, args, env=None):
    """(status, stdout text, stderr text) of a run without a terminal."""
    status, out, err = tmux_harness.run_without_terminal([PROGRAMS[program]] + args, env_extra=env)
    return status, out.decode("utf-8"), err


class Sample:
    """A temporary folder holding the sample screen file and its answers file."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="genform-batch-")
        for name in ("CLIENTS.ASC", "CLIENTS.toml"):
            shutil.copy(os.path.join(SOURCE_DIR, "examples", name), os.path.join(self.path, name))
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def run_in(folder, program, args, env=None):
    cwd = os.getcwd()
    os.chdir(folder)
    try:
        return run(program, args, env)
    finally:
        os.chdir(cwd)


def version_text(program):
    return ("%s %s\nCopyright (c) 2026 the GENFORM authors\n"
            "License: MIT (see the file LICENSE); there is NO WARRANTY.\n" % (program, project_version()))


def usage_error(program, text):
    return "%s: %s; try '%s --help'\n" % (program, text, program)


def wrong_encoding(name):
    return usage_error("genform", "option '--encoding' takes cp437, utf-8 or auto, not '%s'" % name)


NEEDS_TERMINAL = "%s: needs a terminal: standard input and standard output must both be a terminal\n"


class OptionTable(unittest.TestCase):
    """Each command line with its output and exit status; none needs a terminal."""

    def test_table(self):
        cases = [
            # program, arguments, status, standard output (a prefix for the help), standard error
            ("genform", ["--help"], 0, "Usage: genform [OPTION]...\n", ""),
            ("tutor", ["--help"], 0, "Usage: tutor [OPTION]...\n", ""),
            ("genform", ["--version"], 0, version_text("genform"), ""),
            ("tutor", ["--version"], 0, version_text("tutor"), ""),
            ("genform", ["--vers"], 0, version_text("genform"), ""),  # a unique abbreviation
            ("genform", ["-V"], 0, version_text("genform"), ""),
            ("tutor", ["-V"], 0, version_text("tutor"), ""),
            ("genform", ["-h"], 0, "Usage: genform [OPTION]...\n", ""),
            ("tutor", ["-h"], 0, "Usage: tutor [OPTION]...\n", ""),
            ("genform", ["-V", "-h"], 0, "Usage: genform [OPTION]...\n", ""),
            ("genform", ["--version", "--help"], 0, "Usage: genform [OPTION]...\n", ""),
            ("genform", ["--bogus"], 2, "", usage_error("genform", "unknown option '--bogus'")),
            ("tutor", ["--bogus"], 2, "", usage_error("tutor", "unknown option '--bogus'")),
            ("genform", ["-q"], 2, "", usage_error("genform", "unknown option '-q'")),
            ("genform", ["stray"], 2, "", usage_error("genform", "unexpected argument 'stray'")),
            ("tutor", ["--quick", "stray"], 2, "", usage_error("tutor", "unexpected argument 'stray'")),
            ("genform", ["--", "--help"], 2, "", usage_error("genform", "unexpected argument '--help'")),
            ("genform", ["--quick=yes"], 2, "", usage_error("genform", "option '--quick' takes no argument")),
            ("genform", ["--help", "--bogus"], 2, "", usage_error("genform", "unknown option '--bogus'")),
            # --encoding: the three names, in any letter case, either way of giving the value; any
            # other name is refused before the terminal is looked at.
            ("genform", ["--encoding=cp437"], 2, "", NEEDS_TERMINAL % "genform"),
            ("genform", ["--encoding", "utf-8"], 2, "", NEEDS_TERMINAL % "genform"),
            ("genform", ["--encoding=auto", "--quick"], 2, "", NEEDS_TERMINAL % "genform"),
            ("genform", ["--enc=UTF-8"], 2, "", NEEDS_TERMINAL % "genform"),
            # The last one counts, but every one given is checked.
            ("genform", ["--encoding=utf-8", "--encoding=cp437"], 2, "", NEEDS_TERMINAL % "genform"),
            ("genform", ["--encoding=latin1", "--encoding=cp437"], 2, "", wrong_encoding("latin1")),
            ("genform", ["--encoding=bogus", "--encoding=cp437"], 2, "", wrong_encoding("bogus")),
            ("genform", ["--encoding=latin1"], 2, "", wrong_encoding("latin1")),
            ("genform", ["--encoding", "utf8"], 2, "", wrong_encoding("utf8")),
            ("genform", ["--encoding="], 2, "", wrong_encoding("")),
            ("genform", ["--encoding=cp437", "--encoding=ascii"], 2, "", wrong_encoding("ascii")),
            ("genform", ["--encoding"], 2, "", usage_error("genform", "option '--encoding' needs an argument")),
            ("tutor", ["--encoding=cp437"], 2, "", usage_error("tutor", "unknown option '--encoding=cp437'")),
            ("genform", ["--answers"], 2, "", usage_error("genform", "option '--answers' needs an argument")),
            ("genform", ["--answers=a.toml", "--template", "A.ASC"], 2, "",
             usage_error("genform", "options '--answers' and '--template' cannot be used together")),
            ("tutor", ["--answers=a.toml"], 2, "", usage_error("tutor", "unknown option '--answers=a.toml'")),
            # --create-files goes with a typed or a batch run, not with the template.
            ("genform", ["--create-files"], 2, "", NEEDS_TERMINAL % "genform"),
            ("genform", ["--create-files", "--template", "A.ASC"], 2, "",
             usage_error("genform", "options '--create-files' and '--template' cannot be used together")),
            ("genform", ["--create-files=yes"], 2, "",
             usage_error("genform", "option '--create-files' takes no argument")),
            ("tutor", ["--create-files"], 2, "", usage_error("tutor", "unknown option '--create-files'")),
            # Without a terminal an interactive run is refused, --quick or not.
            ("genform", ["--quick"], 2, "", NEEDS_TERMINAL % "genform"),
            ("tutor", ["--quick"], 2, "", NEEDS_TERMINAL % "tutor"),
        ]
        for program, args, status, out, err in cases:
            with self.subTest(program=program, args=args):
                got_status, got_out, got_err = run(program, args)
                self.assertEqual(got_status, status)
                if out.startswith("Usage:"):
                    self.assertTrue(got_out.startswith(out), got_out)
                else:
                    self.assertEqual(got_out, out)
                self.assertEqual(got_err, err)

    def test_help_lists_every_option(self):
        for program, options in (("genform", ("--quick", "--encoding=NAME", "--answers=FILE",
                                              "--template=SCREENFILE", "--create-files", "-h, --help",
                                              "-V, --version")),
                                 ("tutor", ("--quick", "-h, --help", "-V, --version"))):
            _, out, _ = run(program, ["--help"])
            for option in options:
                self.assertIn("\n  " + option, out, program)
            self.assertTrue(all(len(line) <= 80 for line in out.split("\n")), out)

    def test_wrong_source_date_epoch(self):
        wanted = ("genform: SOURCE_DATE_EPOCH must be a whole number of seconds since 1970 from 0 to "
                  "253402300799, not '%s'\n")
        for value in ("", "-1", "1.5", " 5", "5 ", "+5", "0x10", "abc", "253402300800", "99999999999999999999999"):
            with self.subTest(value=value):
                # The value is looked at before the terminal: the complaint is about it.
                status, out, err = run("genform", [], env={"SOURCE_DATE_EPOCH": value})
                self.assertEqual((status, out, err), (2, "", wanted % value))


class Batch(unittest.TestCase):
    """genform --answers and --template, the built program as a script runs it."""

    def test_answers_without_a_terminal_write_the_sample_programs(self):
        with Sample() as folder:
            status, out, err = run_in(folder, "genform", ["--answers", "CLIENTS.toml"])
            self.assertEqual((status, out, err), (0, CREATING, ""))
            self.assertEqual(sorted(os.listdir(folder)), sorted(("CLIENTS.ASC", "CLIENTS.toml") + PROGRAM_FILES))
            for name in PROGRAM_FILES:
                written = read(folder, name).split(b"\r\n")
                expected = read(os.path.join(CLIENTS, "expected"), name).split(b"\r\n")
                self.assertEqual(written[:2] + written[3:], expected[:2] + expected[3:], name)

    def test_source_date_epoch_makes_two_runs_identical(self):
        with Sample() as first, Sample() as second:
            env = {"SOURCE_DATE_EPOCH": "1234567890"}
            self.assertEqual(run_in(first, "genform", ["--answers=CLIENTS.toml"], env)[0], 0)
            self.assertEqual(run_in(second, "genform", ["--answers=CLIENTS.toml"], env)[0], 0)
            for name in PROGRAM_FILES:
                self.assertEqual(read(first, name), read(second, name), name)
                # 23:31:30 on 13 February 2009, UTC, whatever the local time zone
                line3 = read(first, name).split(b"\r\n")[2].decode("ascii")
                self.assertEqual(line3, "*  THIS IS %s        02-13-2009    23:31:30" % name)
            # Zero is a date too: the first second of 1970.
            self.assertEqual(run_in(first, "genform", ["--answers=CLIENTS.toml"], {"SOURCE_DATE_EPOCH": "0"})[0], 0)
            self.assertTrue(read(first, "CLIEMENU.PRG").split(b"\r\n")[2].endswith(b"01-01-1970    00:00:00"))

    def test_a_refused_answers_file_writes_nothing(self):
        with Sample() as folder:
            path = os.path.join(folder, "CLIENTS.toml")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace('name = "COMPANY"', 'name = "lastname"'))
            line = text[: text.index('name = "COMPANY"')].count("\n") + 1
            status, out, err = run_in(folder, "genform", ["--answers", "CLIENTS.toml"])
            self.assertEqual((status, out), (1, ""))
            self.assertEqual(err, "genform: CLIENTS.toml:%d: field 3 (row 6, column 14, 30 wide): name LASTNAME is already "
                                  "given to field 2\n" % line)
            self.assertEqual(sorted(os.listdir(folder)), ["CLIENTS.ASC", "CLIENTS.toml"])

    def test_encoding_applies_to_batch_and_template_runs(self):
        # A Latin-1 screen file is no UTF-8: forced to UTF-8, the batch run and the template refuse
        # it in one line on standard error before anything is written; read as code page 437 (also
        # what auto makes of it) both go on.
        answers = ('author = "Sample Maker"\nscreen_file = "LATIN1.ASC"\ndatabase = "CAFE"\n'
                   'report_form = "CAFE.FRM"\nlabel_form = "CAFE.LBL"\nindex_key = "NAME"\n'
                   'search_prompt = "WHICH CAFE"\nsystem_title = ""\n\n[[field]]\nname = "NAME"\n')
        refusal = "FILE LATIN1.ASC LINE 1 COLUMN 4: BYTE E9 IS NOT UTF-8...."
        cases = [
            # options, exit status, standard error, whether the programs are written
            (["--answers=LATIN1.toml", "--encoding=utf-8"], 1,
             "genform: LATIN1.toml:2: screen_file: %s\n" % refusal, False),
            (["--encoding", "UTF-8", "--answers", "LATIN1.toml"], 1,
             "genform: LATIN1.toml:2: screen_file: %s\n" % refusal, False),
            (["--answers=LATIN1.toml", "--encoding=cp437"], 0, "", True),
            (["--answers=LATIN1.toml"], 0, "", True),
            (["--template=LATIN1.ASC", "--encoding=utf-8"], 1, "genform: %s\n" % refusal, False),
            (["--template=LATIN1.ASC", "--encoding=auto"], 0, "", False),
        ]
        for options, status, err, written in cases:
            with self.subTest(options=options):
                folder = tempfile.mkdtemp(prefix="genform-batch-encoding-")
                self.addCleanup(shutil.rmtree, folder, True)
                with open(os.path.join(folder, "LATIN1.ASC"), "wb") as f:
                    f.write(b"Caf\xe9 ____\r\n")
                with open(os.path.join(folder, "LATIN1.toml"), "w", encoding="utf-8") as f:
                    f.write(answers)
                got_status, out, got_err = run_in(folder, "genform", options)
                self.assertEqual((got_status, got_err), (status, err))
                if options[0].startswith("--template"):
                    self.assertEqual(out.count("\n[[field]]\n"), 1 if status == 0 else 0)
                else:
                    self.assertEqual(out, CREATING.replace("CLIE", "LATI") if written else "")
                listed = ["LATIN1.ASC", "LATIN1.toml"]
                if written:
                    listed += [name.replace("CLIE", "LATI") for name in PROGRAM_FILES]
                self.assertEqual(sorted(os.listdir(folder)), sorted(listed))  # no work file left either

    def test_a_write_that_fails_is_reported_not_a_signal(self):
        # Under a file-size limit the first program that outgrows it fails to
        # be written (EFBIG); a closed standard output fails the CREATING lines.
        def limited():
            resource.setrlimit(resource.RLIMIT_FSIZE, (2048, 2048))

        with Sample() as folder:
            result = subprocess.run([PROGRAMS["genform"], "--answers", "CLIENTS.toml"], cwd=folder,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    preexec_fn=limited)
            self.assertEqual(result.returncode, 1)
            self.assertRegex(result.stderr.decode(), r"^genform: ERROR 27 ON FILE CLIE\w+\.PRG: File too large\n$")
        with Sample() as folder:
            reader, writer = os.pipe()
            os.close(reader)
            result = subprocess.run([PROGRAMS["genform"], "--answers", "CLIENTS.toml"], cwd=folder,
                                    stdin=subprocess.DEVNULL, stdout=writer, stderr=subprocess.PIPE)
            os.close(writer)
            self.assertEqual(result.returncode, 1)
            self.assertIn(b"cannot write to standard output", result.stderr)

    def test_the_template_names_every_slot(self):
        with Sample() as folder:
            status, out, err = run_in(folder, "genform", ["--template", "CLIENTS.ASC"])
            self.assertEqual((status, err), (0, ""))
            self.assertEqual(out.count("\n[[field]]\nname = \"\"\npicture = \"\"\n"), 10)
            self.assertIn('\nscreen_file = "CLIENTS.ASC"\n', out)
            self.assertEqual(run_in(folder, "genform", ["--template", "NOSUCH.ASC"]),
                             (1, "", "genform: FILE NOSUCH.ASC NOT FOUND....\n"))
            self.assertEqual(sorted(os.listdir(folder)), ["CLIENTS.ASC", "CLIENTS.toml"])


class InATerminal(unittest.TestCase):
    def test_answers_in_a_terminal_leave_it_as_it_was(self):
        # A batch run does not take the terminal: its lines are plain output, the modes stay.
        with Sample() as folder, TmuxProgram([PROGRAMS["genform"], "--answers", "CLIENTS.toml"], cwd=folder) as p:
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.stty_before(), p.stty_after())
            self.assertEqual(p.stderr(), "")
            self.assertEqual([line for line in p.screen() if line.strip()], CREATING.split("\n")[:-1])
            for name in PROGRAM_FILES:
                self.assertTrue(os.path.exists(os.path.join(folder, name)), name)

    def test_a_wrong_command_line_leaves_the_terminal_untouched(self):
        for program, args, message in (("genform", ["--bogus"], "unknown option '--bogus'"),
                                       ("genform", ["--encoding", "latin1"],
                                        "option '--encoding' takes cp437, utf-8 or auto, not 'latin1'"),
                                       ("tutor", ["x"], "unexpected argument 'x'")):
            with self.subTest(program=program), TmuxProgram([PROGRAMS[program]] + args) as p:
                self.assertEqual(p.wait_exit(), 2)
                self.assertEqual(p.stderr(), usage_error(program, message))
                self.assertEqual(p.stty_before(), p.stty_after())
                self.assertEqual(p.screen_text().strip(), "")  # nothing drawn, nothing cleared

    def test_genform_quick_starts_at_the_work_screen(self):
        # The pauses at their real length: the opening screens would take 72 seconds.
        with TmuxProgram([PROGRAMS["genform"], "--quick"], delay_scale=None) as p:
            lines = p.wait_for_text("Your Name", timeout=10)
            self.assertEqual(lines[0][32:46], "G E N  F O R M")
            self.assertEqual(lines[2][17:60], "A SYSTEM GENERATOR FOR dbXL AND QUICKSILVER")
            p.send_keys("C-c")
            self.assertEqual(p.wait_exit(), 130)
            self.assertEqual(p.stty_before(), p.stty_after())

    def test_tutor_quick_replays_the_opening_screens_at_once(self):
        # Page 1 first; on page 11 the replay (35 seconds at real length) is over at once.
        with TmuxProgram([PROGRAMS["tutor"], "--quick"], delay_scale=None) as p:
            p.wait_for_text("Welcome to G E N  F O R M   T U T O R.")
            for page in range(2, 12):
                p.send_keys("Enter")
                if page == 10:
                    p.wait_for_text("When G E N  F O R M starts you will be greeted with the")
            p.wait_for_text("After the opening screens you will see the work screen.", timeout=10)
            p.send_text("q")
            p.send_keys("Enter")
            self.assertEqual(p.wait_exit(), 0)

    def test_encoding_decides_how_the_screen_file_is_read(self):
        # A Latin-1 file is no UTF-8: read as code page 437 unless UTF-8 is forced. A line of 30
        # box characters in UTF-8 is 90 bytes: 30 characters unless code page 437 is forced.
        files = {"LATIN1.ASC": b"Caf\xe9 ____\r\n", "BOXLINE.ASC": "\u2500".encode("utf-8") * 30 + b"\r\n____\r\n"}
        cases = [
            # screen file, options, what row 12 says (None: the run goes on to the next question)
            ("LATIN1.ASC", [], None),
            ("LATIN1.ASC", ["--encoding=cp437"], None),
            ("LATIN1.ASC", ["--encoding=utf-8"], "FILE LATIN1.ASC LINE 1 COLUMN 4: BYTE E9 IS NOT UTF-8...."),
            ("BOXLINE.ASC", [], None),
            ("BOXLINE.ASC", ["--encoding", "utf-8"], None),
            ("BOXLINE.ASC", ["--encoding", "cp437"],
             "FILE BOXLINE.ASC LINE 1 HAS 90 CHARACTERS, AT MOST 80 CAN BE USED...."),
        ]
        for name, options, refusal in cases:
            with self.subTest(name=name, options=options):
                folder = tempfile.mkdtemp(prefix="genform-encoding-")
                self.addCleanup(shutil.rmtree, folder, True)
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(files[name])
                with TmuxProgram([PROGRAMS["genform"], "--quick"] + options, cwd=folder) as p:
                    for prompt, text in (("Your Name", "Sample Maker"), ("Screen File Name", name)):
                        p.wait_for_text(prompt)
                        p.send_text(text)
                        p.send_keys("Enter")
                    if refusal is None:
                        p.wait_for_text("Database to use")
                        p.send_keys("C-c")
                        self.assertEqual(p.wait_exit(), 130)
                    else:
                        self.assertEqual(p.wait_exit(), 1)
                        # The shell prompt after the end scrolls the 25 rows once: from line -1 on
                        # they come first either way.
                        lines = p._tmux("capture-pane", "-p", "-t", "main", "-S", "-1").split("\n")
                        self.assertEqual(lines[11].rstrip(), refusal)
                        self.assertEqual(lines[13].rstrip(),
                                         "PLEASE CHECK YOUR SCREEN FILE.... THEN RESTART THE PROGRAM")
                        self.assertEqual(sorted(os.listdir(folder)), [name])  # no work file


if __name__ == "__main__":
    PROGRAMS["genform"], PROGRAMS["tutor"] = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    tmux_harness.skip_without_tmux()
    unittest.main(argv=[sys.argv[0], "-v"])
