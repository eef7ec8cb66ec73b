#!/bin/sh
# Compares the --json documents of every exported type and every reference
# case between two inspectors, one run after the other, and names those that
# differ (in their text or their exit status), and each type that one
# inspector's --list names and the other's does not (a type the change lost
# or gained):
#   sh tools/compare_json.sh BASE_INSPECT NEW_INSPECT OUTDIR
# e.g. sh tools/compare_json.sh /path/to/main/build/release/bin/kx-inspect \
#        build/release/bin/kx-inspect /tmp/compare
# OUTDIR (made where it is not there) keeps the last pair compared (b.json,
# n.json, each the run's output and then a line "exit STATUS"). Exits with
# 0 where none differs and 1 where some do; with 2, and the reason, where
# it cannot compare: an inspector that is not a program that can be run, or
# one that could not be started for a run (status 126 or 127), an
# inspector's --list naming no type, or an OUTDIR it cannot write in, from
# the start or at a run.
set -u
usage="usage: $0 BASE_INSPECT NEW_INSPECT OUTDIR"
if [ $# -ne 3 ]; then
  echo "$usage" >&2
  exit 2
fi
refuse() {
  echo "compare_json.sh: $1" >&2
  exit 2
}
# The paths as given, from where the script was started (it runs from the
# top of the tree, where the cases are).
absolute() {
  case $1 in
    /*) echo "$1" ;;
    *) echo "$PWD/$1" ;;
  esac
}
for p in "$1" "$2"; do
  [ -f "$p" ] && [ -x "$p" ] || refuse "\"$p\" is not a program that can be run
$usage"
done
b=$(absolute "$1")
n=$(absolute "$2")
out=$(absolute "$3")
# A document written, then its run's status after it, read back: a file
# that takes no more (a full disk, /dev/full) would leave both documents
# alike, or short, and the pair taken as compared.
written() {
  printf 'exit %s\n' "$2" 2>/dev/null >>"$1" && case $(tail -c 20 "$1" 2>/dev/null) in *"exit $2") ;; *) false ;; esac
}
mkdir -p "$out" 2>/dev/null && [ -d "$out" ] && : 2>/dev/null >"$out/b.json" && : 2>/dev/null >"$out/n.json" &&
  written "$out/b.json" 0 && written "$out/n.json" 0 ||
  refuse "OUTDIR takes a folder it can write b.json and n.json in, not \"$3\""
cd "$(dirname "$0")/.." || refuse "no tree above $0"
# A run the shell could not start.
started() {
  [ "$2" -ne 126 ] && [ "$2" -ne 127 ] || refuse "$1 could not be run (status $2): $(head -c 300 "$3")"
}
# The types an inspector's --list names, in $listed, one a line.
listed() {
  listing=$("$1" --list 2>&1)
  status=$?
  started "$1" "$status" /dev/null
  listed=$(echo "$listing" | awk 'NF>=3 && $1 ~ /^[A-Z][A-Z0-9_]+$/ && ($2=="Model"||$2 ~ /^[A-Z][a-z]/) {print $1}')
  [ -n "$listed" ] || refuse "$1 --list names no type (status $status): $(echo "$listing" | head -c 300)"
}
listed "$b"
base_types=$listed
listed "$n"
# Each type either names, in the order of BASE_INSPECT's list and then
# NEW_INSPECT's, as TYPE:b, TYPE:n (named by that one alone) or TYPE:bn.
types=$({ echo "$base_types" | sed 's/^/b /'; echo "$listed" | sed 's/^/n /'; } |
  awk '!($2 in by) { order[++k] = $2 } { by[$2] = by[$2] $1 } END { for (i = 1; i <= k; i++) print order[i] ":" by[order[i]] }')
set -- tests/reference/*.cases
[ -f "$1" ] || refuse "no reference cases in $(pwd)/tests/reference"
diffs=0; count=0
# Runs the pair on the arguments; a line where they differ.
compare() {
  what=$1
  shift
  count=$((count+1))
  "$b" --json "$@" > "$out/b.json" 2>&1; rb=$?
  written "$out/b.json" "$rb" || refuse "\"$out/b.json\" could not be written after $b's run of $what"
  started "$b" "$rb" "$out/b.json"
  "$n" --json "$@" > "$out/n.json" 2>&1; rn=$?
  written "$out/n.json" "$rn" || refuse "\"$out/n.json\" could not be written after $n's run of $what"
  started "$n" "$rn" "$out/n.json"
  if [ $rb != $rn ] || ! cmp -s "$out/b.json" "$out/n.json"; then echo "DIFF $what ($rb/$rn)"; diffs=$((diffs+1)); fi
}
for t in $types; do
  case $t in
    *:bn) compare "type ${t%:*}" "${t%:*}" ;;
    *)
      count=$((count+1)); diffs=$((diffs+1))
      [ "${t##*:}" = b ] && by=$b || by=$n
      echo "DIFF type ${t%:*} (named by the --list of $by alone)" ;;
  esac
done
for f in tests/reference/*.cases; do
  for c in $(grep -E "^case " "$f" | sed -E 's/^case +([A-Za-z0-9_]+).*/\1/'); do
    compare "case $f:$c" --case "$f:$c"
  done
done
echo "compared $count, differing $diffs"
[ "$diffs" -eq 0 ]
