#!/bin/sh
# The reference scripts, run as a user runs them: without arguments (or with
# arguments a script does not take) each prints its usage on standard error
# and exits with 2, never a traceback; and a script that has not met its own
# criterion prints no result and exits with 1.
#
# usage: check_scripts.sh SOURCE_TREE
cd "$1/tests/reference" || exit 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1" >&2
  sed 's/^/  /' "$work/err" >&2
  failures=$((failures + 1))
}

# Runs a script; its output in $work/out and $work/err, its status in $status.
run() {
  /usr/bin/python3 "$@" >"$work/out" 2>"$work/err"
  status=$?
}

for script in *.py; do
  case $script in
    # These two take no arguments: an argument is the mistake.
    pvc_references.py | tray_stage_flooding.py) run "$script" extra ;;
    *) run "$script" ;;
  esac
  if [ "$status" -ne 2 ] || ! grep -q "usage: " "$work/err" || grep -q Traceback "$work/err"; then
    fail "$script without the arguments it takes: status $status, not its usage and 2"
  fi
done
run reactor_references.py nosuchmode 1 2
[ "$status" -eq 2 ] && grep -q "usage: " "$work/err" || fail "reactor_references.py with an unknown mode: status $status"

# A column whose residuals stay above the 1e-11 asked after 60 Newton steps
# (a reflux ratio of 100: 6e-11 is left).
run benzene_toluene.py column 100 5 3 feed
if [ "$status" -ne 1 ] || [ -s "$work/out" ] || ! grep -q "did not converge" "$work/err"; then
  fail "benzene_toluene.py column 100 5 3 feed: status $status, $(wc -l <"$work/out") lines printed"
fi
# The same column at a ratio of 2 converges and prints its profile.
run benzene_toluene.py column 2 5 3 feed
[ "$status" -eq 0 ] && grep -q "^reboiler_duty " "$work/out" || fail "benzene_toluene.py column 2 5 3 feed: status $status"
# A feed whose enthalpy lies outside the two-phase region has no flash to
# find: the bisection's range holds no root.
run benzene_toluene.py flash 100 0.5 20 1.01325
[ "$status" -eq 1 ] && [ ! -s "$work/out" ] || fail "benzene_toluene.py flash of a subcooled feed: status $status"
run free_water_flash.py 100 0.3 0.3 0.4 20 50
[ "$status" -eq 1 ] && [ ! -s "$work/out" ] || fail "free_water_flash.py at 50 bar: status $status"

[ "$failures" -eq 0 ] && echo "reference scripts: usage without arguments, status 1 where not converged"
exit $((failures != 0))
