#!/bin/sh
# The programs' ends, as a user meets them: with standard output on
# /dev/full each names its lost output on standard error and ends with a
# status other than 0, never an abort; --help prints its usage on standard
# output with status 0; and the benchmark's programs end with the status of
# each way they can fail (2 for a usage error, 1 for a failed run), never 0,
# with what is wrong.
#
# usage: check_programs.sh BIN_DIR   (the build's bin/, which holds kx-inspect,
#                                     kx-column, kx-bench, kx-mesh-ipopt and
#                                     kx-column-versus-mesh)
bin=$1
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
2|kx-mesh-ipopt 10 5 4.9e-324|REFLUX takes a number that is 0 or no smaller in size than 2.2250738585072014e-308, not "4.9e-324"
2|kx-mesh-ipopt 10 5 1e309|REFLUX takes a number no larger in size than 1.7976931348623157e+308, not "1e309"
2|kx-mesh-ipopt 10 5 0|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, not 0
2|kx-mesh-ipopt 10 5 1.000001e9|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, not 1.000001e9
2|kx-mesh-ipopt 10 5 100 100|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not 100
2|kx-mesh-ipopt 10 5 100 1e-320|DISTILLATE takes a number that is 0 or no smaller in size than
2|kx-mesh-ipopt 10 5 100 50 extra|kx-mesh-ipopt: takes at most 4 arguments, not 5
1|kx-mesh-ipopt 10 5 1e9|IPOPT from the flat start: status 2 in
2|kx-column-versus-mesh|kx-column-versus-mesh: takes TRAYS, FEED_TRAY and REFLUX, not 0 arguments
2|kx-column-versus-mesh 10 5|usage: kx-column-versus-mesh TRAYS FEED_TRAY REFLUX
2|kx-column-versus-mesh 1001 5 100|TRAYS takes a whole number from 2 to 1000, not 1001
2|kx-column-versus-mesh 0x10 5 100|TRAYS takes a whole number from 2 to 1000, not "0x10"
2|kx-column-versus-mesh 10 11 100|FEED_TRAY takes a whole number from 1 to the number of trays (10), not 11
2|kx-column-versus-mesh 10 5 0x10|REFLUX takes a decimal number, not "0x10"
2|kx-column-versus-mesh 10 5 4.9e-324|REFLUX takes a number that is 0 or no smaller in size than 2.2250738585072014e-308
2|kx-column-versus-mesh 10 5 2e9|REFLUX takes a flow above 0 and at most 1e+09 kmol/hr, not 2e9
2|kx-column-versus-mesh 10 5 100 100|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not 100
2|kx-column-versus-mesh 10 5 100 150|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not 150
2|kx-column-versus-mesh 10 5 100 -5|DISTILLATE takes a flow between 0 and the feed, 100 kmol/hr, not -5
2|kx-column-versus-mesh 10 5 100 50 extra|kx-column-versus-mesh: takes at most 4 arguments, not 5
1|kx-column-versus-mesh 10 5 1e7|# stand-in: not converged in
EOF

# The benchmark's reader of numbers reads as kx-column's: each text is
# refused in the same words by both, or taken by both (and the tray count
# of 1 then refused by both).
alike() {
  run "kx-column --reflux $1 --trays 1"
  column=$(sed -n '1s/^kx-column: --[a-z]* //p' "$at/err")
  run "kx-mesh-ipopt 1 5 $1"
  mesh=$(sed -n '1s/^kx-mesh-ipopt: [A-Z_]* //p' "$at/err")
  if [ -z "$column" ] || [ "$column" != "$mesh" ]; then
    fail "$1: kx-column says \"$column\", kx-mesh-ipopt \"$mesh\""
  fi
}
check_rows alike <<EOF
+5
5.
.5
1E+1
0e-400
-0
1e-400
2.2250738585072011e-308
1.8e308
0x5
5e
inf
nan
1_0
٣
EOF

if [ -s "$work/failed" ]; then
  cat "$work/failed" >&2
  exit 1
fi
echo "programs: $rows rows: output on /dev/full a failure, --help 0, each failure of the benchmark's programs its status"
