"""GENFORM and TUTOR given what they must not trust, as a user or a script
runs them without a terminal: values with terminal commands or direction
controls on the command line, in the environment and in file names; answers
files that are folders, devices, too big, too deep, or files the run itself
writes; work-file names that are hard links of other files; programs of a
mode of their own; a standard output that cannot be written.

Run from the repository root: python3 tests/e2e/test_untrusted_input.py <genform> <tutor>
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
PROGRAMS = {}
PROGRAM_FILES = ("CLIEMENU.PRG", "CLIEADD.PRG", "CLIEEDIT.PRG", "CLIEDELT.PRG", "CLIEVIEW.PRG", "CLIEPRNT.PRG")
CREATING = "".join("CREATING %s\n" % name for name in PROGRAM_FILES)


def run(argv, cwd=None, env=None, stdout=subprocess.PIPE):
    result = subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE,
                            env=dict(os.environ, **(env or {})), timeout=60)
    return result.returncode, result.stdout.decode("utf-8") if result.stdout is not None else "", \
        result.stderr.decode("utf-8", "replace")


def clean_line(test, err):
    """Every line of err is plain: no control but the line end, no direction control."""
    for line in err.split("\n")[:-1]:
        test.assertFalse(any(ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0 for c in line), repr(line))
        test.assertFalse(any(c in "\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069"
                             for c in line), repr(line))


class Folder:
    """A temporary folder with the sample screen file and its answers file."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="genform-untrusted-")
        os.mkdir(os.path.join(self.path, "work"))
        for name in ("CLIENTS.ASC", "CLIENTS.toml"):
            shutil.copy(os.path.join(SOURCE_DIR, "examples", name), os.path.join(self.path, "work", name))
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def listing(folder):
    entries = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and not os.path.islink(path) and os.path.getsize(path) < (2 << 20):
            with open(path, "rb") as f:
                entries[name] = f.read()
        else:
            entries[name] = "(not a small file)"
    return entries


class EchoedValues(unittest.TestCase):
    """Each value echoed on standard error is escaped and cut, on one line after the program's name."""

    def test_table(self):
        long_value = "x" * 100000
        cases = [
            # program, arguments, environment, exit status, standard error
            ("genform", ["--answers", "evil\x1b]0;PWNED\a.toml"], None, 1,
             "genform: evil\\u001B]0;PWNED\\u0007.toml: cannot be read: No such file or directory\n"),
            ("genform", ["--encoding=\x1b[2J"], None, 2,
             "genform: option '--encoding' takes cp437, utf-8 or auto, not '\\u001B[2J'; try 'genform --help'\n"),
            ("genform", ["--\x1b[2J"], None, 2, "genform: unknown option '--\\u001B[2J'; try 'genform --help'\n"),
            ("tutor", ["--\x1b]0;x\a"], None, 2, "tutor: unknown option '--\\u001B]0;x\\u0007'; try 'tutor --help'\n"),
            ("genform", ["stray\x1b[31m"], None, 2,
             "genform: unexpected argument 'stray\\u001B[31m'; try 'genform --help'\n"),
            ("tutor", ["gpj.\u202eexe"], None, 2, "tutor: unexpected argument 'gpj.\\u202Eexe'; try 'tutor --help'\n"),
            ("genform", [long_value], None, 2,
             "genform: unexpected argument '%s...'; try 'genform --help'\n" % ("x" * 80)),
            ("genform", [], {"SOURCE_DATE_EPOCH": "\x1b[2J\u202e"}, 2,
             "genform: SOURCE_DATE_EPOCH must be a whole number of seconds since 1970 from 0 to 253402300799, "
             "not '\\u001B[2J\\u202E'\n"),
            ("genform", ["--template", "\u202eCLIENTS.ASC"], None, 1,
             "genform: screen file \"\\u202ECLIENTS.ASC\": the character U+202E cannot be typed: code page 437 has "
             "no such key\n"),
        ]
        for program, args, env, status, err in cases:
            with self.subTest(program=program, args=[a[:20] for a in args], env=env):
                got_status, out, got_err = run([PROGRAMS[program]] + args, env=env)
                self.assertEqual((got_status, out, got_err), (status, "", err))
                clean_line(self, got_err)


class StandardOutputFull(unittest.TestCase):
    def test_a_write_that_fails_is_an_error(self):
        cases = [("genform", ["--help"]), ("genform", ["-h"]), ("genform", ["--version"]), ("genform", ["-V"]),
                 ("genform", ["--template", "CLIENTS.ASC"]), ("tutor", ["--help"]), ("tutor", ["--version"])]
        with Folder() as folder:
            for program, args in cases:
                with self.subTest(program=program, args=args), open("/dev/full", "w") as full:
                    status, _, err = run([PROGRAMS[program]] + args, cwd=os.path.join(folder, "work"), stdout=full)
                    self.assertEqual((status, err),
                                     (1, "%s: cannot write to standard output: No space left on device\n" % program))


class AnswersFiles(unittest.TestCase):
    """Answers files a batch run cannot take: one line, exit status 1, not a file written, removed or changed."""

    def test_table(self):
        deep_table = "[" + ".".join(["a"] * 40000) + "]\n"
        too_deep = "genform: deep.toml:%d: tables, arrays or dotted keys nest deeper than 8 levels; an answers " \
                   "file needs three\n"
        answers = open(os.path.join(SOURCE_DIR, "examples", "CLIENTS.toml"), encoding="utf-8").read()
        cases = [
            # why, files to write in the folder, the --answers argument, standard error
            ("a folder", {"answers.d/": ""}, "answers.d", "genform: answers.d: cannot be read: Is a directory\n"),
            ("a read error", {}, "/proc/self/mem", "genform: /proc/self/mem: cannot be read: Input/output error\n"),
            ("a device without end", {}, "/dev/zero",
             "genform: /dev/zero: is larger than 1 MiB, the most an answers file may be\n"),
            ("a sparse file of 3 GB", {"sparse.toml": 3 << 30}, "sparse.toml",
             "genform: sparse.toml: is larger than 1 MiB, the most an answers file may be\n"),
            ("table names 40000 deep", {"deep.toml": deep_table}, "deep.toml", too_deep % 1),
            ("tables of an array 40000 deep", {"deep.toml": "[" + deep_table[:-1] + "]\n"}, "deep.toml", too_deep % 1),
            ("a dotted key 40000 deep", {"deep.toml": "x." + ".".join(["a"] * 40000) + " = 1\n"}, "deep.toml",
             too_deep % 1),
            ("a work file", {"SCREEN.DAT": answers}, "SCREEN.DAT",
             "genform: SCREEN.DAT: is the work file SCREEN.DAT of GENFORM, which the run overwrites and deletes; "
             "keep the answers under another name\n"),
            ("a program of the run", {"CLIEMENU.PRG": answers}, "CLIEMENU.PRG",
             "genform: CLIEMENU.PRG: is CLIEMENU.PRG, which the run overwrites with a generated program; keep the "
             "answers under another name\n"),
        ]
        for why, files, argument, err in cases:
            with self.subTest(why=why), Folder() as folder:
                work = os.path.join(folder, "work")
                for name, content in files.items():
                    path = os.path.join(work, name)
                    if name.endswith("/"):
                        os.mkdir(path)
                    elif isinstance(content, int):
                        with open(path, "wb") as f:
                            f.truncate(content)
                    else:
                        with open(path, "w", encoding="utf-8") as f:
                            f.write(content)
                before = listing(work)
                status, out, got_err = run([PROGRAMS["genform"], "--answers", argument], cwd=work)
                self.assertEqual((status, out, got_err), (1, "", err))
                self.assertEqual(listing(work), before)


class FilesOnTheDisk(unittest.TestCase):
    def test_work_files_that_are_hard_links_write_no_other_file(self):
        for link, target in (("NS1.DAT", "../p.txt"), ("SCREEN.DAT", "CLIENTS.ASC"), ("SAYS.DAT", "../p.txt")):
            with self.subTest(link=link, target=target), Folder() as folder:
                work = os.path.join(folder, "work")
                with open(os.path.join(folder, "p.txt"), "w") as f:
                    f.write("precious\n")
                with open(os.path.join(work, target), "rb") as f:
                    kept = f.read()
                os.link(os.path.join(work, target), os.path.join(work, link))
                status, out, err = run([PROGRAMS["genform"], "--answers", "CLIENTS.toml"], cwd=work)
                self.assertEqual((status, out, err), (0, CREATING, ""))
                with open(os.path.join(work, target), "rb") as f:
                    self.assertEqual(f.read(), kept)
                self.assertEqual(sorted(os.listdir(work)), sorted(("CLIENTS.ASC", "CLIENTS.toml") + PROGRAM_FILES))

    def test_a_replaced_program_keeps_its_mode(self):
        with Folder() as folder:
            work = os.path.join(folder, "work")
            modes = {"CLIEMENU.PRG": 0o600, "CLIEADD.PRG": 0o640, "CLIEPRNT.PRG": 0o755}
            for name, mode in modes.items():
                with open(os.path.join(work, name), "w") as f:
                    f.write("old\r\n")
                os.chmod(os.path.join(work, name), mode)
            self.assertEqual(run([PROGRAMS["genform"], "--answers", "CLIENTS.toml"], cwd=work), (0, CREATING, ""))
            for name, mode in modes.items():
                self.assertEqual(stat.S_IMODE(os.stat(os.path.join(work, name)).st_mode), mode, name)
                with open(os.path.join(work, name), "rb") as f:
                    self.assertTrue(f.read().startswith(b"*  THIS PROGRAM WAS CREATED WITH GENFORM"), name)


if __name__ == "__main__":
    PROGRAMS["genform"], PROGRAMS["tutor"] = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v"])
