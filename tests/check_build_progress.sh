#!/bin/sh
# The first ./inspect's progress where standard error is a pipe
# (tools/build_progress.sh): a fake build writes a ninja status line a
# second, and each progress line must reach the pipe within a second of the
# step that makes it; with no tenth of the steps reached, a line must still
# come once the interval has passed; a failed build's log is shown and its
# status kept.
#
# usage: check_build_progress.sh SOURCE_TREE
set -e
progress="$1/tools/build_progress.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The fake build: STEPS status lines of a build of TOTAL steps, a second
# apart, each step's time (seconds since the epoch, with nanoseconds) noted
# in steps.times; then it exits with STATUS.
cat >"$work/fake_build.sh" <<'EOF'
steps=$1 total=$2 times=$3 status=$4
echo "ninja: entering the build"
k=1
while [ "$k" -le "$steps" ]; do
  sleep 1
  echo "$k $(date +%s.%N)" >>"$times"
  echo "[$k/$total] Building CXX object step$k.o"
  k=$((k + 1))
done
exit "$status"
EOF

# Runs the fake build under the progress reader with standard error to a
# pipe, each line that comes out of the pipe noted with its time of arrival.
run() {
  : >"$work/steps.times"
  set +e
  { sh "$progress" $1 "$work/build.log" inspect sh "$work/fake_build.sh" $2 $3 "$work/steps.times" $4 2>&1 >/dev/null
    echo "status $?"; } |
    while IFS= read -r line; do echo "$(date +%s.%N) $line"; done >"$work/lines"
  set -e
}

fail() {
  echo "FAIL: $1" >&2
  cat "$work/lines" >&2
  failures=$((failures + 1))
}

# A build of 10 steps: every step is a tenth, so every step makes a line.
run "" 5 10 0
for k in 1 2 3 4 5; do
  made=$(awk -v k="$k" '$1 == k { print $2 }' "$work/steps.times")
  shown=$(awk -v k="$k" '$0 ~ ("build " k " of 10 steps done$") { print $1 }' "$work/lines")
  if [ -z "$shown" ]; then
    fail "no progress line for step $k of 10"
  elif ! awk -v a="$made" -v b="$shown" 'BEGIN { exit !(b - a < 1.0) }'; then
    fail "the line for step $k came $(awk -v a="$made" -v b="$shown" 'BEGIN { print b - a }') s after the step"
  fi
done
grep -q " status 0$" "$work/lines" || fail "the build's status 0 was not kept"

# A build of 1000 steps, of which 4 finish: no tenth is reached, and with a
# line due every 2 seconds at least one must come, none more than 4 s (the
# interval, a step's second and a second to spare) after the one before (or
# the start).
start=$(date +%s.%N)
run "--every 2" 4 1000 0
if ! grep -q "inspect: build [0-9]* of 1000 steps done" "$work/lines"; then
  fail "no line in 4 s of a build whose steps reach no tenth, with a line due every 2 s"
elif ! awk -v start="$start" '/steps done$/ { if ($1 - last > 4.0) bad = 1; last = $1 }
       BEGIN { last = start } END { exit bad }' "$work/lines"; then
  fail "more than 4 s between two lines, with a line due every 2 s"
fi

# A build that fails: its log is shown and its status kept.
run "" 1 10 3
grep -q "ninja: entering the build" "$work/lines" || fail "a failed build's log was not shown"
grep -q " status 3$" "$work/lines" || fail "a failed build's status 3 was not kept"

[ "$failures" -eq 0 ] && echo "build progress: every line shown within a second of its step"
exit $((failures != 0))
