#!/bin/sh
# Formats C++ sources in place with clang-format 14 under the tree's
# .clang-format: the files named, or with none every C++ file git tracks.
# With --check it changes nothing and names the files that differ from how
# it formats them (exit status 1); tests/check_format.sh runs it so on the
# files of tests/formatted_files.txt, a ctest step of ./check.
#   sh tools/format.sh [--check] [FILE...]
# A FILE is a path from the top of the tree, or an absolute one, to a
# regular file (its name may hold blanks, not a line's end); anything else,
# or an option other than a first --check, is a usage error (status 2),
# before any file is formatted. A file it cannot read, or that the
# formatter fails on or cannot write, is named, and the status is 1, in
# place as with --check.
#
# The formatter is given the lines outside the regions between
# "clang-format off" and "clang-format on" (which it leaves as they are in
# any case): on a member table's macro of a few hundred continued lines it
# otherwise spends seconds of its time.
set -e
cd "$(dirname "$0")/.."
. tools/jobs.sh
formatter=clang-format-14
command -v "$formatter" >/dev/null 2>&1 || {
  echo "format: $formatter is not installed (tools/setup.sh installs it)" >&2
  exit 2
}
usage="usage: sh tools/format.sh [--check] [FILE...]"
check=no
if [ "${1:-}" = --check ]; then
  check=yes
  shift
fi
for f; do
  case $f in
    -*)
      echo "format: takes --check first and then files, not \"$f\"" >&2
      echo "$usage" >&2
      exit 2
      ;;
  esac
  # A device (/dev/zero) would be read without an end, and a file that is
  # not there would be passed over with the formatter's message and 0. A
  # line's end would split the name in the report.
  case $f in
    *'
'*)
      echo "format: takes file names without a line's end, not \"$f\"" >&2
      echo "$usage" >&2
      exit 2
      ;;
  esac
  if [ ! -f "$f" ]; then
    echo "format: \"$f\" is not a regular file (FILE is a path from the top of the tree, or an absolute one)" >&2
    echo "$usage" >&2
    exit 2
  fi
done
# The files, NUL-separated (a name may hold blanks), in a scratch list: the
# names given, or every C++ file git tracks.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
list=$scratch/files
if [ $# -gt 0 ]; then
  printf '%s\0' "$@" >"$list"
elif ! git ls-files -z -- '*.cpp' '*.h' >"$list"; then
  echo "format: git could not list the C++ files of the tree" >&2
  exit 2
fi
[ -s "$list" ] || exit 0
# Each file by a job of its own: its --lines ranges (the lines outside the
# regions between the markers), then the formatter on it, in place or to a
# scratch copy that is compared. A job prints "differs FILE" for a file that
# is not as the formatter formats it, or "failed FILE" for one it could not
# read (awk's read fails), format or write; with --check the formatter's own
# message is dropped, in place it is kept.
report=$(xargs -0 -n 1 -P "$jobs" sh -c '
  formatter=$1 check=$2 f=$3
  # A tracked name that is no regular file (a link to a device) is not read.
  [ -f "$f" ] || { echo "failed $f"; exit 0; }
  ranges=$(awk "
    /clang-format off/ { if (on) printf \"--lines=%d:%d \", first, NR; on = 0; next }
    /clang-format on/ { if (!on) { on = 1; first = NR } next }
    NR == 1 { on = 1; first = 1 }
    END { if (on && NR >= first) printf \"--lines=%d:%d\", first, NR }" "$f") || { echo "failed $f"; exit 0; }
  # The ranges are words without blanks.
  if [ "$check" = no ]; then
    # shellcheck disable=SC2086
    "$formatter" -i --style=file $ranges -- "$f" || echo "failed $f"
    exit 0
  fi
  tmp=$(mktemp) || { echo "failed $f"; exit 0; }
  # shellcheck disable=SC2086
  if "$formatter" --style=file $ranges -- "$f" >"$tmp" 2>/dev/null; then
    cmp -s "$tmp" "$f" || echo "differs $f"
  else
    echo "failed $f"
  fi
  rm -f "$tmp"' sh "$formatter" "$check" <"$list") || {
  echo "format: a job of the formatter ended without its report" >&2
  exit 2
}
[ -z "$report" ] && exit 0
differ=$(echo "$report" | sed -n 's/^differs //p' | sort)
failed=$(echo "$report" | sed -n 's/^failed //p' | sort)
if [ -n "$differ" ]; then
  echo "not as $formatter formats them (sh tools/format.sh FILE... formats them):"
  echo "$differ" | sed 's/^/  /'
fi
if [ -n "$failed" ]; then
  echo "$formatter failed on, or could not read (run it on one to see why):"
  echo "$failed" | sed 's/^/  /'
fi
exit 1
