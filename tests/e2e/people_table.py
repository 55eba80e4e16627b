"""A small table of two people, made by Debian's python3-dbf as another tool
would, and its LASTNAME column read back by dbfread: the tests' independent
writer and reader of a table genrun works on."""

import json
import os
import subprocess

# Debian's own Python, which has the python3-dbf and python3-dbfread modules.
SYSTEM_PYTHON = "/usr/bin/python3"
MAKE_TABLE = r"""
import sys, dbf
table = dbf.Table(sys.argv[1], "LASTNAME C(20); FIRSTNAME C(15)", codepage="cp437")
table.open(dbf.READ_WRITE)
for last, first in (("SMITH", "JOHN"), ("ADAMS", "MARY")):
    table.append((last, first))
table.close()
"""
READ_NAMES = r"""
import json, sys, dbfread
print(json.dumps([r["LASTNAME"] for r in dbfread.DBF(sys.argv[1], load=True, char_decode_errors="strict")]))
"""


def make_people_table(path):
    """PATH (a .DBF): LASTNAME C(20), FIRSTNAME C(15); SMITH JOHN, ADAMS MARY."""
    subprocess.run([SYSTEM_PYTHON, "-c", MAKE_TABLE, path], check=True)


def last_names(folder, name):
    """The LASTNAME of each record, as dbfread reads the table."""
    result = subprocess.run([SYSTEM_PYTHON, "-c", READ_NAMES, os.path.join(folder, name)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("dbfread could not read %s: %s" % (name, result.stderr.strip()))
    return json.loads(result.stdout)
