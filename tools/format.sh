#!/bin/sh
# Formats C++ sources in place with clang-format 14 and the tree's
# .clang-format: the files named, or with none every C++ file git tracks.
# tests/check_format.sh checks the files listed in tests/formatted_files.txt
# against the same formatter (a ctest step of ./check).
#   sh tools/format.sh [FILE...]
set -e
cd "$(dirname "$0")/.."
formatter=clang-format-14
command -v "$formatter" >/dev/null 2>&1 || {
  echo "format: $formatter is not installed (tools/setup.sh installs it)" >&2
  exit 1
}
if [ $# -gt 0 ]; then
  "$formatter" -i --style=file "$@"
else
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -n 16 -P "${KX_JOBS:-$(nproc 2>/dev/null || echo 2)}" \
    "$formatter" -i --style=file
fi
