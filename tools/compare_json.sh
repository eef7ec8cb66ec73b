#!/bin/sh
# Compares the --json documents of every exported type and every reference
# case between two inspectors, one run after the other, and names those that
# differ (in their text or their exit status). Run from the repository root:
#   sh tools/compare_json.sh BASE_INSPECT NEW_INSPECT OUTDIR
# e.g. sh tools/compare_json.sh /path/to/main/build/release/bin/kx-inspect \
#        build/release/bin/kx-inspect /tmp/compare
# OUTDIR keeps the last pair compared (b.json, n.json).
set -u
if [ $# -ne 3 ]; then
  echo "usage: $0 BASE_INSPECT NEW_INSPECT OUTDIR" >&2
  exit 2
fi
b=$1; n=$2; out=$3; mkdir -p "$out"
types=$("$n" --list | awk 'NF>=3 && $1 ~ /^[A-Z][A-Z0-9_]+$/ && ($2=="Model"||$2 ~ /^[A-Z][a-z]/) {print $1}')
diffs=0; count=0
for t in $types; do
  count=$((count+1))
  "$b" --json "$t" > "$out/b.json" 2>&1; rb=$?
  "$n" --json "$t" > "$out/n.json" 2>&1; rn=$?
  if [ $rb != $rn ] || ! cmp -s "$out/b.json" "$out/n.json"; then echo "DIFF type $t ($rb/$rn)"; diffs=$((diffs+1)); fi
done
for f in tests/reference/*.cases; do
  for c in $(grep -E "^case " "$f" | sed -E 's/^case +([A-Za-z0-9_]+).*/\1/'); do
    count=$((count+1))
    "$b" --json --case "$f:$c" > "$out/b.json" 2>&1; rb=$?
    "$n" --json --case "$f:$c" > "$out/n.json" 2>&1; rn=$?
    if [ $rb != $rn ] || ! cmp -s "$out/b.json" "$out/n.json"; then echo "DIFF case $f:$c ($rb/$rn)"; diffs=$((diffs+1)); fi
  done
done
echo "compared $count, differing $diffs"
