#!/bin/sh
# The C++ files listed in tests/formatted_files.txt are as clang-format 14
# formats them under the tree's .clang-format (tools/format.sh formats them
# and checks them). A line of the list is a path from the top of the tree,
# or `*` for every C++ file git tracks; `#` starts a comment.
# Usage: check_format.sh [SOURCE_ROOT]
#        check_format.sh --self-test   (a file formatted passes, one not
#                                       formatted fails and is named)
if [ "${1:-}" = --self-test ]; then
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  tree=$(cd "$(dirname "$0")/.." && pwd)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/tests" "$scratch/tools"
  cp "$tree/.clang-format" "$scratch/"
  cp "$tree/tools/format.sh" "$tree/tools/jobs.sh" "$scratch/tools/"
  printf 'a.cpp\nb.h\n' >"$scratch/tests/formatted_files.txt"
  failures=0
  # A table between the markers is left as it is.
  printf '// clang-format off\n#define T(x) \\\n  x(1)   \\\n  x(2)\n// clang-format on\nint g();\n' >"$scratch/b.h"
  printf 'int f(int x) { return x + 1; }\n' >"$scratch/a.cpp"
  out=$(sh "$self" "$scratch") || { echo "formatted files failed: $out"; failures=$((failures + 1)); }
  printf 'int  f(int x){return x+1;}\n' >"$scratch/a.cpp"
  out=$(sh "$self" "$scratch") && { echo "a file not formatted passed"; failures=$((failures + 1)); }
  echo "$out" | grep -q "^  a.cpp$" || { echo "the file that differs is not named: $out"; failures=$((failures + 1)); }
  printf 'int f(int x) { return x + 1; }\n' >"$scratch/a.cpp"
  printf '// clang-format off\nint  t;\n// clang-format on\nint  g();\n' >"$scratch/b.h"
  out=$(sh "$self" "$scratch") && { echo "a line after the markers not formatted passed"; failures=$((failures + 1)); }
  echo "$out" | grep -q "^  b.h$" || { echo "the file that differs is not named: $out"; failures=$((failures + 1)); }
  # A listed name that holds a blank is one file.
  printf 'int g();\n' >"$scratch/b.h"
  printf 'int  f(int x){return x+1;}\n' >"$scratch/c d.cpp"
  printf 'a.cpp\nc d.cpp\n' >"$scratch/tests/formatted_files.txt"
  out=$(sh "$self" "$scratch") && { echo "a file named with a blank, not formatted, passed"; failures=$((failures + 1)); }
  echo "$out" | grep -q "^  c d.cpp$" || { echo "the file named with a blank is not named: $out"; failures=$((failures + 1)); }
  exit $failures
fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd) || exit 1
cd "$root" || exit 1
list=tests/formatted_files.txt
[ -f "$list" ] || { echo "check_format: no $list under $root"; exit 1; }
files=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$list")
[ -n "$files" ] || { echo "check_format: $list names no file"; exit 1; }
# With no file named, tools/format.sh checks every C++ file git tracks.
[ "$files" != "*" ] || exec sh tools/format.sh --check
# A path a line: it may hold blanks.
set --
missing=0
while IFS= read -r f; do
  [ -f "$f" ] || { echo "$list names $f, which does not exist"; missing=1; }
  set -- "$@" "$f"
done <<EOF
$files
EOF
[ $missing = 0 ] || exit 1
exec sh tools/format.sh --check "$@"
