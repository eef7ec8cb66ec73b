#!/bin/sh
# The C++ files listed in tests/formatted_files.txt are as clang-format 14
# formats them under the tree's .clang-format (tools/format.sh applies it).
# A line of the list is a path from the top of the tree, or `*` for every
# C++ file git tracks; `#` starts a comment. Names every file that differs.
# Usage: check_format.sh [SOURCE_ROOT]
#        check_format.sh --self-test   (a file formatted passes, one not
#                                       formatted fails)
formatter=clang-format-14
command -v "$formatter" >/dev/null 2>&1 || {
  echo "check_format: $formatter is not installed (tools/setup.sh installs it)"
  exit 1
}
if [ "${1:-}" = --self-test ]; then
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/tests"
  cp "$(dirname "$self")/../.clang-format" "$scratch/"
  printf 'a.cpp\n' >"$scratch/tests/formatted_files.txt"
  failures=0
  printf 'int f(int x) { return x + 1; }\n' >"$scratch/a.cpp"
  sh "$self" "$scratch" >/dev/null || { echo "a formatted file failed"; failures=$((failures + 1)); }
  printf 'int  f(int x){return x+1;}\n' >"$scratch/a.cpp"
  out=$(sh "$self" "$scratch") && { echo "a file not formatted passed"; failures=$((failures + 1)); }
  echo "$out" | grep -q "a.cpp" || { echo "the file that differs is not named: $out"; failures=$((failures + 1)); }
  exit $failures
fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd) || exit 1
cd "$root" || exit 1
list=tests/formatted_files.txt
[ -f "$list" ] || { echo "check_format: no $list under $root"; exit 1; }
files=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$list")
if [ "$files" = "*" ]; then
  files=$(git ls-files -- '*.cpp' '*.h')
fi
missing=0
for f in $files; do
  [ -f "$f" ] || { echo "$list names $f, which does not exist"; missing=1; }
done
[ $missing = 0 ] || exit 1
# shellcheck disable=SC2086
out=$(printf '%s\n' $files | xargs -n 16 -P "$(nproc 2>/dev/null || echo 2)" \
  "$formatter" --dry-run --Werror --style=file 2>&1)
status=$?
[ $status = 0 ] && exit 0
differ=$(echo "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$differ" ]; then
  echo "not as $formatter formats them (sh tools/format.sh FILE... formats them):"
  echo "$differ" | sed 's/^/  /'
else
  echo "$formatter failed:"
  echo "$out"
fi
exit 1
