#!/bin/sh
# The programs' ends, as a user meets them: with standard output on
# /dev/full, on a pipe whose reader is gone or closed, each names its lost
# output on standard error and ends with a status other than 0, never an
# abort (nor the signal of a closed pipe); --help prints its usage on standard
# output with status 0; and the benchmark's programs end with the status of
# each way they can fail (2 for a usage error, 1 for a failed run), never 0,
# with what is wrong.
#
# usage: check_programs.sh BIN_DIR   (the build's bin/, which holds kx-inspect,
#                                     kx-column, kx-bench, kx-mesh-ipopt and
#                                     kx-column-versus-mesh)
bin=$1
# The scripts' reader of arguments.
scripts=$(cd "$(dirname "$0")/../scripts" && pwd)
for program in kx-inspect kx-column kx-bench kx-mesh-ipopt kx-column-versus-mesh; do
  [ -x "$bin/$program" ] || { echo "check_programs: no $program in $bin" >&2; exit 2; }
done
PATH="$bin:$PATH"
export PATH
# A leak at a refusal is not what is judged here.
ASAN_OPTIONS=detect_leaks=0
export ASAN_OPTIONS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A check's failure: what it wanted, and what the program said.
fail() {
  echo "FAIL: $1"
  sed 's/^/  /' "$at/err" | head -20
}

# An end a program must never have: a sanitizer's report, an abort.
aborted() {
  grep -q "runtime error:\|Sanitizer\|terminate called\|Aborted" "$at/err"
}

# Runs COMMAND (a word list) with its standard output to $at/out, or to
# OUT where given; its standard error in $at/err, its status in $status.
# Each run is bounded: a program that takes a size past its bound runs long.
run() {
  # shellcheck disable=SC2086
  timeout 120 $1 >"${2:-$at/out}" 2>"$at/err"
  status=$?
}

# Checks each row of the table on standard input with the function CHECK,
# four rows at a time (each program's start under the sanitizers takes a
# few tenths of a second), its failures gathered in $work/failed.
rows=0
check_rows() {
  cat >"$work/rows"
  for k in 0 1 2 3; do
    (
      at="$work/$k"
      mkdir -p "$at"
      awk -v k="$k" 'NR % 4 == k' "$work/rows" | while IFS= read -r row; do "$1" "$row"; done >"$at/failed"
    ) &
  done
  wait
  for k in 0 1 2 3; do cat "$work/$k/failed"; done >>"$work/failed"
  rows=$((rows + $(wc -l <"$work/rows")))
}
: >"$work/failed"

# Standard output on /dev/full: COMMAND|the line that names the lost output.
# Each program's real output (its listing, report or profile) and its help.
full() {
  command=${1%%|*} said=${1#*|}
  run "$command" /dev/full
  if [ "$status" -eq 0 ] || aborted || ! grep -qF -- "$said" "$at/err"; then
    fail "$command >/dev/full: status $status, not \"$said\" and a status other than 0"
  fi
}
check_rows full <<EOF
kx-inspect --list|inspect: the output could not be written
kx-inspect --help|inspect: the output could not be written
kx-column --trays 4 --feed-tray 2|kx-column: the output could not be written: No space left on device
kx-column --help|kx-column: the output could not be written: No space left on device
kx-bench --benchmark_list_tests|kx-bench: the output could not be written: No space left on device
kx-bench --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01|kx-bench: the output could not be written: No space left on device
kx-bench --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01 --benchmark_format=json|kx-bench: the output could not be written: No space left on device
kx-bench --help|kx-bench: the output could not be written: No space left on device
kx-mesh-ipopt 10|kx-mesh-ipopt: the output could not be written: No space left on device
kx-mesh-ipopt --help|kx-mesh-ipopt: the output could not be written: No space left on device
kx-column-versus-mesh 10 5 100|kx-column-versus-mesh: the output could not be written: No space left on device
kx-column-versus-mesh --help|kx-column-versus-mesh: the output could not be written: No space left on device
EOF

# Standard output a pipe whose reader is gone before the program starts
# (as `| head -c 1` leaves it once head has ended): the write fails, and the
# program says so and ends with 1, never killed by the signal.
closed_pipe() {
  command=${1%%|*} said=${1#*|}
  # shellcheck disable=SC2086
  timeout 120 /usr/bin/python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
sys.exit(subprocess.call(sys.argv[1:], stdout=w))' $command 2>"$at/err"
  status=$?
  if [ "$status" -ne 1 ] || aborted || ! grep -qF -- "$said" "$at/err"; then
    fail "$command | (a pipe closed): status $status, not \"$said\" and 1"
  fi
}
check_rows closed_pipe <<EOF
kx-inspect --list|inspect: the output could not be written
kx-column --trays 4 --feed-tray 2|kx-column: the output could not be written: Broken pipe
kx-bench --benchmark_list_tests|kx-bench: the output could not be written: Broken pipe
kx-bench --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01|kx-bench: the output could not be written: Broken pipe
kx-mesh-ipopt 10|kx-mesh-ipopt: the output could not be written: Broken pipe
kx-mesh-ipopt --help|kx-mesh-ipopt: the output could not be written: Broken pipe
kx-column-versus-mesh 10 5 100|kx-column-versus-mesh: the output could not be written: Broken pipe
kx-column-versus-mesh --help|kx-column-versus-mesh: the output could not be written: Broken pipe
EOF

# Standard output closed: the same, with the reason the system gives.
closed_stdout() {
  command=${1%%|*} said=${1#*|}
  # shellcheck disable=SC2086
  timeout 120 $command >&- 2>"$at/err"
  status=$?
  if [ "$status" -ne 1 ] || aborted || ! grep -qF -- "$said" "$at/err"; then
    fail "$command >&-: status $status, not \"$said\" and 1"
  fi
}
check_rows closed_stdout <<EOF
kx-inspect --list|inspect: the output could not be written
kx-inspect --help|inspect: the output could not be written
kx-column --trays 4 --feed-tray 2|kx-column: the output could not be written: Bad file descriptor
kx-bench --benchmark_list_tests|kx-bench: the output could not be written: Bad file descriptor
kx-bench --help|kx-bench: the output could not be written: Bad file descriptor
kx-mesh-ipopt 10|kx-mesh-ipopt: the output could not be written: Bad file descriptor
kx-column-versus-mesh 10 5 100|kx-column-versus-mesh: the output could not be written: Bad file descriptor
kx-column-versus-mesh --help|kx-column-versus-mesh: the output could not be written: Bad file descriptor
EOF

# --help: the usage on standard output, nothing on standard error, status 0.
help() {
  run "$1 --help"
  if [ "$status" -ne 0 ] || ! grep -q "usage" "$at/out" || [ -s "$at/err" ]; then
    fail "$1 --help: status $status, not its usage on standard output and 0"
  fi
}
check_rows help <<EOF
kx-inspect
kx-column
kx-bench
kx-mesh-ipopt
kx-column-versus-mesh
EOF

# The benchmark's programs, each way they can fail: STATUS|COMMAND|what it
# says (a refusal on standard error, a solve that failed in its report).
ends() {
  want=${1%%|*} rest=${1#*|}
  command=${rest%%|*} said=${rest#*|}
  run "$command"
  if [ "$status" -ne "$want" ] || aborted || ! cat "$at/out" "$at/err" | grep -qF -- "$said"; then
    fail "$command: status $status, not \"$said\" and $want"
  fi
}
check_rows ends <<EOF
1|kx-bench --benchmark_filter=NoSuchBench|Failed to match any benchmarks against regex: NoSuchBench
1|kx-bench --benchmark_filter=[|Could not compile benchmark re
1|kx-bench --benchmark_list_tests --benchmark_filter=NoSuchBench|Failed to match any benchmarks
2|kx-bench --benchmark_format=xml --benchmark_filter=NoSuchBench|kx-bench: --benchmark_format takes console, json or csv, not "xml"
2|kx-bench --benchmark_out_format=xml --benchmark_out=$work/out.json|--benchmark_out_format takes console, json or csv, not "xml"
2|kx-bench --benchmark_repetitions=-1 --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01|--benchmark_repetitions takes a whole number from 1 to 1000, not "-1"
2|kx-bench --benchmark_repetitions=0 --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01|--benchmark_repetitions takes a whole number from 1 to 1000, not "0"
2|kx-bench --benchmark_repetitions=2147483647 --benchmark_filter=NoSuchBench|--benchmark_repetitions takes a whole number from 1 to 1000
2|kx-bench --benchmark_repetitions=3x --benchmark_filter=NoSuchBench|--benchmark_repetitions takes a whole number from 1 to 1000, not "3x"
2|kx-bench --benchmark_min_time=nan --benchmark_filter=NoSuchBench|--benchmark_min_time takes a decimal number of seconds above 0, at most 3600, not "nan"
2|kx-bench --benchmark_min_time=-1 --benchmark_filter=NoSuchBench|--benchmark_min_time takes a decimal number of seconds above 0
2|kx-bench --benchmark_min_time=0x10 --benchmark_filter=NoSuchBench|--benchmark_min_time takes a decimal number of seconds above 0
2|kx-bench --benchmark_min_warmup_time=1e-310 --benchmark_filter=NoSuchBench|--benchmark_min_warmup_time takes a decimal number of seconds from 0 to 3600
2|kx-bench --benchmark_time_unit=xx --benchmark_filter=NoSuchBench|--benchmark_time_unit takes ns, us, ms or s, not "xx"
2|kx-bench --benchmark_list_tests=maybe --benchmark_filter=NoSuchBench|--benchmark_list_tests takes true or false, not "maybe"
2|kx-bench --benchmark_color=maybe --benchmark_filter=NoSuchBench|--benchmark_color takes auto, true or false, not "maybe"
2|env BENCHMARK_REPETITIONS=-1 kx-bench --benchmark_filter=NoSuchBench|the environment's BENCHMARK_REPETITIONS takes a whole number from 1 to 1000, not "-1"
2|env BENCHMARK_FORMAT=xml kx-bench --benchmark_filter=NoSuchBench|the environment's BENCHMARK_FORMAT takes console, json or csv, not "xml"
2|kx-bench --nosuch|unrecognized command-line flag: --nosuch
2|kx-bench extra|unrecognized command-line flag: extra
2|kx-bench --benchmark_repetitions 3|unrecognized command-line flag: --benchmark_repetitions
1|kx-bench --benchmark_out=/nonexistent/out.json --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01|invalid file name: '/nonexistent/out.json'
1|kx-bench --benchmark_out=/dev/full --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01|kx-bench: the output file /dev/full could not be written
1|kx-bench --benchmark_out=/dev/full --benchmark_out_format=csv --benchmark_filter=^ColumnDrive\$ --benchmark_min_time=0.01|kx-bench: the output file /dev/full could not be written
2|kx-mesh-ipopt|usage: kx-mesh-ipopt TRAYS
2|kx-mesh-ipopt 1|kx-mesh-ipopt: TRAYS takes a whole number from 2 to 1000, not 1
2|kx-mesh-ipopt 1001|TRAYS takes a whole number from 2 to 1000, not 1001
2|kx-mesh-ipopt 1.001e3|TRAYS takes a whole number from 2 to 1000, not 1.001e3
2|kx-mesh-ipopt 10.5|TRAYS takes a whole number from 2 to 1000, not 10.5
2|kx-mesh-ipopt 0x10|TRAYS takes a whole number from 2 to 1000, not "0x10"
2|kx-mesh-ipopt ٣|TRAYS takes a whole number from 2 to 1000, not "٣"
2|kx-mesh-ipopt 3|the default feed tray, 5, lies below the last of 3 trays
2|kx-mesh-ipopt 10 11|FEED_TRAY takes a whole number from 1 to the number of trays (10), not 11
2|kx-mesh-ipopt 10 5 0x10|REFLUX takes a decimal number, not "0x10"
2|kx-mesh-ipopt 10 5 nan|REFLUX takes a decimal number, not "nan"
2|kx-mesh-ipopt 10 5 4.9e-324|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, no smaller in size than 2.2250738585072014e-308, not "4.9e-324"
2|kx-mesh-ipopt 10 5 1e309|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, no larger in size than 1.7976931348623157e+308, not "1e309"
2|kx-mesh-ipopt 10 5 0|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, not 0
2|kx-mesh-ipopt 10 5 1.000001e9|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, not 1.000001e9
2|kx-mesh-ipopt 10 5 100 100|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not 100
2|kx-mesh-ipopt 10 5 100 1e-320|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, no smaller in size than 2.2250738585072014e-308, not "1e-320"
2|kx-mesh-ipopt 10 5 100 50 extra|kx-mesh-ipopt: takes at most 4 arguments, not 5
1|kx-mesh-ipopt 10 5 1e9|IPOPT from the flat start: status 2 in
2|kx-column-versus-mesh|kx-column-versus-mesh: takes TRAYS, FEED_TRAY and REFLUX, not 0 arguments
2|kx-column-versus-mesh 10 5|usage: kx-column-versus-mesh TRAYS FEED_TRAY REFLUX
2|kx-column-versus-mesh 1001 5 100|TRAYS takes a whole number from 2 to 1000, not 1001
2|kx-column-versus-mesh 0x10 5 100|TRAYS takes a whole number from 2 to 1000, not "0x10"
2|kx-column-versus-mesh 10 11 100|FEED_TRAY takes a whole number from 1 to the number of trays (10), not 11
2|kx-column-versus-mesh 10 5 0x10|REFLUX takes a decimal number, not "0x10"
2|kx-column-versus-mesh 10 5 4.9e-324|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, no smaller in size than 2.2250738585072014e-308
2|kx-column-versus-mesh 10 5 2e9|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, not 2e9
2|kx-column-versus-mesh 10 5 100 100|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not 100
2|kx-column-versus-mesh 10 5 100 150|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not 150
2|kx-column-versus-mesh 10 5 100 -5|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not -5
2|kx-column-versus-mesh 10 5 100 50 extra|kx-column-versus-mesh: takes at most 4 arguments, not 5
1|kx-column-versus-mesh 10 5 1e7|# stand-in: not converged in
EOF

# The library reads its seconds with no blanks around them, and drops an
# environment's value it cannot read in silence: kx-bench refuses the blanks
# the other readers ignore, on the command line and in the environment.
at="$work/0"
for given in "--benchmark_min_time=0.01 " "--benchmark_min_time= 0.01" "env:0.01 "; do
  case $given in
    env:*) BENCHMARK_MIN_TIME=${given#env:} kx-bench --benchmark_filter=NoSuchBench >"$at/out" 2>"$at/err" ;;
    *) kx-bench "$given" --benchmark_filter=NoSuchBench >"$at/out" 2>"$at/err" ;;
  esac
  status=$?
  if [ "$status" -ne 2 ] || ! grep -qF "takes a decimal number of seconds above 0, at most 3600, with no blanks around it" "$at/err"; then
    fail "kx-bench with $given: status $status, not its refusal of the blanks and 2"
  fi
  rows=$((rows + 1))
done >>"$work/failed"

# The flows given are shown as given, each the shortest text that reads
# back as it, not rounded to six digits.
at="$work/0"
kx-column --trays 4 --feed-tray 2 --distillate 49.1234567891 --reflux 150.000000001 >"$at/out" 2>"$at/err"
grep -q "^distillate 49.1234567891 kmol/hr, reflux 150.000000001 kmol/hr" "$at/out" ||
  fail "kx-column --distillate 49.1234567891 --reflux 150.000000001: $(sed -n 2p "$at/out")" >>"$work/failed"
kx-mesh-ipopt 4 2 150.000000001 49.1234567891 >"$at/out" 2>"$at/err"
grep -q "reflux 150.000000001 kmol/h, distillate 49.1234567891 kmol/h" "$at/out" ||
  fail "kx-mesh-ipopt 4 2 150.000000001 49.1234567891: $(sed -n 1p "$at/out")" >>"$work/failed"
rows=$((rows + 2))

# Every reader of a number reads a text as the command line does: the
# inspector's --set and --fix, a case file's set and fix, kx-column's
# options, the scripts' reader (scripts/arguments.py) and the benchmark's
# programs each take the text as a number or refuse it in the same words
# (a decimal number, one too large, one too small). A number taken may then
# be refused for its range (kx-column's and kx-mesh-ipopt's --trays 1): what
# matters here is whether the text was read as a number.
verdict() {
  cat "$1" "${1%/*}/err" >"$at/said"
  for words in "a decimal number, not" "no larger in size than" "no smaller in size than"; do
    grep -qF -- "$words" "$at/said" && { echo "$words"; return; }
  done
  # Any other refusal of the text itself.
  if grep -q "is refused\|a name of [0-9]* bytes\|unknown statement" "$at/said"; then
    echo "refused: $(grep -m1 "is refused\|a name of [0-9]* bytes\|unknown statement" "$at/said" | cut -c1-160)"
  else
    echo "a number"
  fi
}
alike() {
  text=$1
  run "kx-column --reflux $text --trays 1"
  column=$(verdict "$at/out")
  run "kx-mesh-ipopt 1 5 $text"
  mesh=$(verdict "$at/out")
  run "kx-inspect TRAY_FLOOD --set HT=$text"
  set=$(verdict "$at/out")
  run "kx-inspect TRAY_FLOOD --fix HT=$text"
  fix=$(verdict "$at/out")
  printf 'case A TRAY_FLOOD\n  source s\n  set HT %s\n  expect HT 1 abs 1e300\n' "$text" >"$at/set.cases"
  run "kx-inspect --case $at/set.cases:A"
  case_set=$(verdict "$at/out")
  printf 'case A TRAY_FLOOD\n  source s\n  fix HT %s\n  expect HT 1 abs 1e300\n' "$text" >"$at/fix.cases"
  run "kx-inspect --case $at/fix.cases:A"
  case_fix=$(verdict "$at/out")
  /usr/bin/python3 -c 'import sys
sys.path.insert(0, sys.argv[1])
import arguments
try:
    arguments.number(sys.argv[2], "X")
except arguments.Refused as refused:
    print(refused)' "$scripts" "$text" >"$at/out" 2>"$at/err"
  script=$(verdict "$at/out")
  for other in "$mesh" "$set" "$fix" "$case_set" "$case_fix" "$script"; do
    if [ "$other" != "$column" ]; then
      fail "$(printf %.40s "$text"): kx-column \"$column\", kx-mesh-ipopt \"$mesh\", --set \"$set\", --fix \"$fix\", a case's set \"$case_set\" and fix \"$case_fix\", the scripts \"$script\""
      break
    fi
  done
}
# A text member takes a text that looks like a number as a text, from a
# case file as from the command line.
text_alike() {
  run "kx-inspect PUMPPERFCURVE --set BLOCKVERSION=$1"
  set=$(verdict "$at/out")
  printf 'case A PUMPPERFCURVE\n  source s\n  set BLOCKVERSION %s\n  expect BLOCKVERSION 1 abs 1e300\n' "$1" >"$at/text.cases"
  run "kx-inspect --case $at/text.cases:A"
  case_set=$(verdict "$at/out")
  if [ "$set" != "a number" ] || [ "$case_set" != "$set" ]; then
    fail "$1 to a text member: --set \"$set\", a case's set \"$case_set\""
  fi
}
check_rows text_alike <<EOF
1e999
1e-400
0x5
12.5
EOF
long=1.$(printf '%0311d' 0)
check_rows alike <<EOF
5
+5
5.
.5
1E+1
0e-400
-0
1e-400
2.2250738585072011e-308
1.8e308
1e999
0x5
5e
1e+
.e1
-
inf
nan
1_0
1,5
٣
１
$long
EOF

if [ -s "$work/failed" ]; then
  cat "$work/failed" >&2
  exit 1
fi
echo "programs: $rows rows: output on /dev/full, a closed pipe and a closed output a failure, --help 0, each failure of the benchmark's programs its status, each number text read alike by every reader"
