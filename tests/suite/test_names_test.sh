#!/usr/bin/env bash
# Every line of a whole ctest run stays under 100 characters, and every
# parameterised test is named by its case.
#
# ctest pads each name with dots to the longest one, so the longest name sets
# the width of every result line:
#   "853/853 Test #853: " NAME " ..." "   Passed" "    0.01 sec"
# A case without a name is listed by its index alone ("Suite.Test/3").
# Usage: test_names_test.sh CTEST BUILD_FOLDER
set -euo pipefail
ctest=$1
build=$2

listing=$(cd "$build" && "$ctest" -N)
count=$(sed -n 's/^Total Tests: //p' <<<"$listing")
names=$(sed -n 's/^ *Test *#[0-9]*: //p' <<<"$listing")
digits=${#count}
around=$((3 * digits + 10 + 4 + 9 + 12))
longest=$((99 - around))

status=0
too_long=$(awk -v most="$longest" 'length($0) > most { print length($0) ": " $0 }' <<<"$names")
if [ -n "$too_long" ]; then
  echo "With $count tests a name may be $longest characters long, or a line of the run reaches 100; shorten these:"
  echo "$too_long"
  status=1
fi
unnamed=$(grep -E '/[0-9]+$' <<<"$names" || true)
if [ -n "$unnamed" ]; then
  echo "Parameterised tests without names for their cases (see tests/support/case_names.h):"
  echo "$unnamed"
  status=1
fi
exit $status
