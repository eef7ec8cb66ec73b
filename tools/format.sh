#!/bin/sh
# Formats C++ sources in place with clang-format 14 under the tree's
# .clang-format: the files named, or with none every C++ file git tracks.
# With --check it changes nothing and names the files that differ from how
# it formats them (exit status 1); tests/check_format.sh runs it so on the
# files of tests/formatted_files.txt, a ctest step of ./check.
#   sh tools/format.sh [--check] [FILE...]
# A FILE is a path from the top of the tree, or an absolute one, to a
# regular file; anything else, or an option other than a first --check, is
# a usage error (status 2), before any file is formatted.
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
  # not there would be passed over with the formatter's message and 0.
  if [ ! -f "$f" ]; then
    echo "format: \"$f\" is not a regular file (FILE is a path from the top of the tree, or an absolute one)" >&2
    echo "$usage" >&2
    exit 2
  fi
done
if [ $# -gt 0 ]; then
  files=$(printf '%s\n' "$@")
else
  files=$(git ls-files -- '*.cpp' '*.h')
fi
[ -n "$files" ] || exit 0
# One line a file: its --lines ranges, then its path.
ranges() {
  for f in $files; do
    awk -v file="$f" '
      /clang-format off/ { if (on) printf "--lines=%d:%d ", first, NR; on = 0; next }
      /clang-format on/ { if (!on) { on = 1; first = NR } next }
      NR == 1 { on = 1; first = 1 }
      END { if (on && NR >= first) printf "--lines=%d:%d ", first, NR; print file }' "$f"
  done
}
if [ $check = no ]; then
  ranges | xargs -L 1 -P "$jobs" "$formatter" -i --style=file
  exit 0
fi
# Each file formatted to a scratch copy and compared: a line "differs FILE"
# or "failed FILE" (the formatter's own message dropped).
report=$(ranges | xargs -L 1 -P "$jobs" sh -c '
  for f; do :; done
  tmp=$(mktemp)
  if "$0" --style=file "$@" >"$tmp" 2>/dev/null; then
    cmp -s "$tmp" "$f" || echo "differs $f"
  else
    echo "failed $f"
  fi
  rm -f "$tmp"' "$formatter")
[ -z "$report" ] && exit 0
differ=$(echo "$report" | sed -n 's/^differs //p' | sort)
failed=$(echo "$report" | sed -n 's/^failed //p' | sort)
if [ -n "$differ" ]; then
  echo "not as $formatter formats them (sh tools/format.sh FILE... formats them):"
  echo "$differ" | sed 's/^/  /'
fi
if [ -n "$failed" ]; then
  echo "$formatter failed on (run it on one to see why):"
  echo "$failed" | sed 's/^/  /'
fi
exit 1
