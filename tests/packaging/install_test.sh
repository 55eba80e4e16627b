#!/usr/bin/env bash
# Packaging, from a fresh build folder configured without GoogleTest:
# - configuring says the tests are off, and make builds both programs all the same;
# - make install DESTDIR=... PREFIX=/usr puts exactly the listed files in place, the programs
#   stripped, the documents as they are in the source tree; cmake --install strips as well;
# - the installed man pages render without warnings;
# - make uninstall removes exactly what was installed.
# Usage: install_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build="$work/build"
fail() { echo "FAIL: $*"; exit 1; }

# The files an install writes under its prefix, and where each comes from.
declare -A expected=(
  [bin/genform]=
  [bin/tutor]=
  [bin/genrun]=
  [share/man/man1/genrun.1]=man/genrun.1
  [share/man/man1/genform.1]=man/genform.1
  [share/man/man1/tutor.1]=man/tutor.1
  [share/doc/genform/README.md]=README.md
  [share/doc/genform/LICENSE]=LICENSE
  [share/doc/genform/READ1ST.TXT]=examples/READ1ST.TXT
  [share/doc/genform/CLIENTS.ASC]=examples/CLIENTS.ASC
  [share/doc/genform/CLIENTS.toml]=examples/CLIENTS.toml
)
# Every document of doc/ goes beside the README, in a doc/ folder of its own, so its links hold.
for document in "$source_dir"/doc/*.md; do
  expected[share/doc/genform/doc/${document##*/}]=doc/${document##*/}
done

# Lists every file and link under a folder, relative to it, sorted.
files_under() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort); }
expected_list() { printf '%s\n' "${!expected[@]}" | LC_ALL=C sort; }

# Exactly the expected files under ROOT/PREFIX, none elsewhere under ROOT; programs stripped.
check_installed() {
  local root=$1 prefix=$2
  [ -d "$root$prefix" ] || fail "nothing installed under $root$prefix"
  diff <(expected_list | sed "s|^|${prefix#/}/|") <(files_under "$root") ||
    fail "the files installed under $root differ from the list (< expected, > installed)"
  local file
  for file in "${!expected[@]}"; do
    if [ -n "${expected[$file]}" ]; then
      cmp "$source_dir/${expected[$file]}" "$root$prefix/$file" || fail "$file differs from ${expected[$file]}"
    else
      [ -x "$root$prefix/$file" ] || fail "$file is not executable"
      if readelf -S --wide "$root$prefix/$file" | grep -E -q '\.(symtab|debug_info)'; then
        fail "$file is not stripped"
      fi
    fi
  done
}

# 1. Without GoogleTest: the configuration says the tests are off, and make builds the programs.
cmake -S "$source_dir" -B "$build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "configuring without GoogleTest failed"; }
grep -q "the tests are off" "$work/configure.log" || { cat "$work/configure.log"; fail "no word that the tests are off"; }
make -C "$source_dir" --no-print-directory BUILD="$build" build >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "building without GoogleTest failed"; }
for program in genform tutor genrun; do
  [ -x "$build/$program" ] || fail "$program was not built without GoogleTest"
done
if ls "$build"/test_* >/dev/null 2>&1; then fail "test programs were built without GoogleTest"; fi

# 2. make install into a staging folder.
make -C "$source_dir" --no-print-directory BUILD="$build" install DESTDIR="$work/root" PREFIX=/usr \
  >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "make install failed"; }
check_installed "$work/root" /usr
for program in genform tutor genrun; do
  # Not a terminal: the installed program says so and ends with 2, so it is a working program.
  set +e
  "$work/root/usr/bin/$program" </dev/null >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "installed $program without a terminal ended with $status, not 2"
done

# 3. The installed man pages render without warnings.
bash "$source_dir/tests/packaging/man_pages_test.sh" "$work"/root/usr/share/man/man1/*.1 ||
  fail "an installed man page does not render cleanly"

# 4. make uninstall removes exactly the installed files; the shared folders stay.
echo keep >"$work/root/usr/bin/other-program"
make -C "$source_dir" --no-print-directory BUILD="$build" uninstall DESTDIR="$work/root" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log"; fail "make uninstall failed"; }
diff <(echo usr/bin/other-program) <(files_under "$work/root") ||
  fail "make uninstall left files behind or removed another one (< expected, > left)"
[ ! -e "$work/root/usr/share/doc/genform" ] || fail "the documentation folder is still there"
[ -d "$work/root/usr/share/man/man1" ] || fail "make uninstall removed the shared man1 folder"

# 5. cmake --install on its own strips the programs too.
DESTDIR="$work/root2" cmake --install "$build" --prefix /opt/genform >"$work/cmake-install.log" 2>&1 ||
  { cat "$work/cmake-install.log"; fail "cmake --install failed"; }
check_installed "$work/root2" /opt/genform
echo "packaging: all checks passed"
