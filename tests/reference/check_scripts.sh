#!/bin/sh
# The scripts, run as a user runs them: without arguments, or with an
# argument a script does not take, each prints its usage on standard error
# and exits with 2, never a traceback; a script that has not met its own
# criterion prints no result and exits with 1; with standard output that
# cannot take its output each says so and ends other than 0; and --help
# prints its usage with status 0. A sweep whose file cannot be opened or
# takes no more ends with the file, the reason and status 2 before its first
# run or at the first line lost; the tools' shell scripts (the build's
# progress, the formatter, the inspectors' comparison) end with the reason
# and a status other than 0 where they cannot do their work. A file a
# script reads must be a regular one of a bounded size, and a mode it does
# not take is told the modes its usage names. The links of README.md and
# docs/*.md name files and headings that are there.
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
    # These take no arguments: an argument is the mistake.
    pvc_references.py | tray_stage_flooding.py | pipe_ambient_heat.py) run "$script" extra ;;
    *) run "$script" ;;
  esac
  if [ "$status" -ne 2 ] || ! grep -q "usage: " "$work/err" || grep -q Traceback "$work/err"; then
    fail "$script without the arguments it takes: status $status, not its usage and 2"
  fi
done
# Each is run as a program of its own, as the README's commands run them.
for script in *.py; do
  [ -x "$script" ] || fail "$script lacks the run bit"
done

# Each argument a script (or one of scripts/) does not take: what is wrong
# with it, the usage and 2, with nothing printed on standard output (a feed
# below the last stage, a distillate past the feed, a number that is no
# number or not finite, a count that is not whole or past its most, even
# past what Python converts or a float holds, a value outside its
# relation's range or one inside it that takes the arithmetic past what a
# double holds, a program that is not there, a type the inspector does not
# list, a file name longer than the file system takes).
nines=$(printf '%05000d' 0 | tr 0 9)
# A count past Python's 4,300 digits in its leading zeros alone, and a text
# of 100,000 digits that is no number for its last character.
zeros=$(printf '%05000d' 300)
digits_then_x=$(printf '%0100000dx' 0)
huge=1$(printf '%0400d' 0)
long_name=/tmp/$(printf '%0300d' 0)
# A blank that is not one of C's (kx-column trims those alone): U+00A0.
nbsp=$(printf '\302\240')
# Stand-ins for the programs the scripts of scripts/ run, each quick: an
# inspector that lists one type with no members and refuses a list past its
# most (a name past 2000 or 10000) and a negative number; a kx-column that
# converges; and a kx-column-versus-mesh whose IPOPT solved.
inspector="$work/kx-inspect"
cat >"$inspector" <<'FAKE'
#!/bin/sh
case $1 in
  --list) printf 'types\ncolumns\n  STAGE  model  a stage\n'; exit 0 ;;
  --json) printf '{"members": []}\n'; exit 0 ;;
esac
for word; do
  case $word in *C2001* | *L2001* | *S10001* | *=-*) exit 2 ;; esac
done
FAKE
cat >"$work/kx-column" <<'FAKE'
#!/bin/sh
printf 'drum 1 0.9\ncondenser 1 2 3 4 5 -1.5\nreboiler 1 2 3 4 5 2.5\n'
printf 'converged: 9 equations, 9 free variables, 2 blocks (largest 5); 4 coupled Newton steps (blocks of more than one equation), 3 steps on blocks of one equation\n'
printf 'drive 0.001 s, solve 0.001 s\n'
FAKE
printf '#!/bin/sh\necho "# IPOPT: Solve_Succeeded in 5 iterations"\n' >"$work/kx-column-versus-mesh"
chmod +x "$inspector" "$work/kx-column" "$work/kx-column-versus-mesh"
while IFS='|' read -r args why; do
  # The arguments are a word list.
  # shellcheck disable=SC2086
  run $args
  if [ "$status" -ne 2 ] || [ -s "$work/out" ] || ! grep -q "usage: " "$work/err" || grep -q Traceback "$work/err" ||
     ! grep -qF -- "$why" "$work/err"; then
    fail "$args: status $status, not its usage, \"$why\" and 2"
  fi
done <<EOF
compressor_references.py coolr 100 150 40|the mode takes path or cooler, not "coolr"
compressor_references.py cooler 100 150|cooler takes 3 arguments, not 2
compressor_references.py|takes a mode, path or cooler, and its arguments, not none
benzene_toluene.py colum|the mode takes flash or column or column-exact or column-pure-top or condenser or furnace or reboiler, not "colum"
benzene_toluene.py flash 100 0.5 20|flash takes 4 arguments, not 3
benzene_toluene.py column-exact 2 10|column-exact takes 3 or more arguments, not 2
benzene_toluene.py condenser lmtd ua|condenser takes 1 argument, not 2
benzene_toluene.py reboiler dew|reboiler takes temperature or lmtd, not "dew"
reactor_references.py nosuchmode 1 2|the mode takes mixer or lhhw or cstr or cstr_ideal, not "nosuchmode"
reactor_references.py lhhw 2000 60000|lhhw takes 11 or more arguments, not 2
reactor_references.py cstr 5e5 50000 80 0 0.95 10 1 1.5 2|cstr takes 8 arguments, not 9
sieve_tray.py 1.5 150 250 10 0.04 78 78|takes 8 arguments, not 7
tubrex_references.py lmdt 8 4|the mode takes coolant or lmtd or rate, not "lmdt"
tubrex_references.py rate 0.5 0.1 10|rate takes 4 arguments, not 3
pvc_references.py extra|takes no arguments, not 1
free_water_flash.py 100 0.3 0.3 0.4 120|takes 6 arguments, not 5
tray_stage_flooding.py extra|takes no arguments, not 1
pipe_ambient_heat.py extra|takes no arguments, not 1
omega_subcooled.py 12 8.36 293.15|takes 7 or more arguments, not 3
omega_hem.py 10 0.01 0.7|takes 4 or more arguments, not 3
fire_heat_input.py API-521 2 5 1 drained 7|takes 4 or 5 arguments, not 6
benzene_toluene.py column 2 5 9|feed_stage takes a whole number from 1 to 5, not 9
benzene_toluene.py column 2 10 0|feed_stage takes a whole number from 1 to 10, not 0
benzene_toluene.py column -1|reflux_ratio takes a decimal number above 0, not -1
benzene_toluene.py column 2 10 5 linear 150|distillate takes a decimal number between 0 and 100, not 150
benzene_toluene.py column 2 10 5 linear -20|distillate takes a decimal number between 0 and 100, not -20
benzene_toluene.py column abc|reflux_ratio takes a decimal number above 0, not "abc"
benzene_toluene.py column 2 0|stages takes a whole number from 1 to 1000, not 0
benzene_toluene.py column 2 3|the default feed stage, 5, lies below the last of 3 stages
benzene_toluene.py column 2 10 5.5|feed_stage takes a whole number from 1 to 10, not "5.5"
benzene_toluene.py column nan|reflux_ratio takes a decimal number above 0, not "nan"
benzene_toluene.py column 1e309|reflux_ratio takes a decimal number above 0, no larger in size than 1.7976931348623157e+308, not "1e309"
benzene_toluene.py column-exact 2 10 5 /nonexistent|start takes linear, feed, profile or a file
benzene_toluene.py column-exact 2 10 5 linear 0|digits takes a whole number from 20 to 1000, not 0
benzene_toluene.py column-exact 2 10 5 offset 12 1e-15|the offset's stage takes a whole number from 1 to 11, not 12
benzene_toluene.py column-exact 2 10 5 distillate 100|distillate takes a decimal number between 0 and 100, not 100
benzene_toluene.py column-pure-top 702.1 70|distillate_kmolh takes a decimal number above 0, up to 50, not 70
benzene_toluene.py flash 100 1.5 120 1.01325|zB takes a decimal number from 0 to 1, not 1.5
compressor_references.py cooler 100 abc 40|T1_C takes a decimal number above -273.15, not "abc"
compressor_references.py path 25 1 4 1 5|n takes a decimal number above 1, not 1
compressor_references.py path 25 1 4 1.5 0x5|intervals takes a whole number from 1 to 1000000, not "0x5"
reactor_references.py lhhw 2000 60000 1e-11 -40000 5e-10 -25000 5 0.6 0.3 1 abc|T_C takes a decimal number above -273.15, not "abc"
reactor_references.py lhhw 2000 60000 1e-11 -40000 5e-10 -25000 5 0.8 0.3 1 100|yA and yB take mole fractions whose sum is at most 1
reactor_references.py mixer 10,25 0.2,0.5,0.9 -0.25,-0.20,-0.28 3.0,2.5,2.8|F1,F2,F3 takes 3 numbers separated by commas
reactor_references.py cstr 5e5 50000 80 0 0.95 10 1 1.5|F_kmolh takes a decimal number above 0, not 0
fire_heat_input.py API-999 2 5 1|STANDARD takes API-521 or API-2000, not "API-999"
fire_heat_input.py API-521 2 5 1 dry|DRAINAGE takes drained, not "dry"
free_water_flash.py 100 0.3 0.3 0.5 120 1.01325|zB zT zW take mole fractions whose sum is 1
omega_hem.py 10 0.01 0.7 0.5 0.3 1.5|ETA takes a decimal number above 0, up to 1, not 1.5
omega_subcooled.py 12 8.36 293.15 500.0 18.1 344 inf 0.5|cpL_kJkgK takes a decimal number above 0, not "inf"
sieve_tray.py 1.5 150 250 10 0.04 78 78 -0.02|SIGMA_Nm takes a decimal number above 0, not -0.02
tubrex_references.py coolant 0.45 20 80 0|N takes a whole number from 1 to 1000000, not 0
tubrex_references.py lmtd 8 8|DT1 and DT2 take two differences that differ
tubrex_references.py rate 0.5 0.1 10 nan|PI takes a decimal number above 0, not "nan"
../../scripts/sweep_columns.py /bin/true /tmp/kx-sweep.out x|JOBS takes a whole number from 1 to 256, not "x"
../../scripts/sweep_columns.py /nonexistent /tmp/kx-sweep.out|COLUMN takes a program that can be run, not "/nonexistent"
../../scripts/sweep_columns.py /bin/true /nonexistent/out|OUT takes a file to write, in a directory that exists
../../scripts/sweep_columns.py /bin/true /proc/sys/kx-sweep.out|OUT takes a file to write, in a directory it may write in, not "/proc/sys/kx-sweep.out"
../../scripts/sweep_random_columns.py /bin/true /tmp|OUT takes a file to write, not the directory "/tmp"
../../scripts/sweep_column_answers.py /proc/self/mem /bin/true /tmp/kx-sweep|BASE takes a kx-column or the lines of an earlier sweep, not "/proc/self/mem" could not be read: Input/output error
../../scripts/sweep_columns.py /bin/true /tmp/kx-sweep.out 2 wide|SWEEP takes first or second or tall, not "wide"
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out 2 x|COUNT takes a whole number from 1 to 1000000, not "x"
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out 2 5 z|SEED takes a whole number from 0 to 4294967295, not "z"
../../scripts/sweep_random_columns.py /nonexistent /tmp/kx-sweep.out|KX_COLUMN takes a program that can be run, not "/nonexistent"
../../scripts/sweep_high_reflux.py /bin/true /bin/true /tmp/kx-sweep.out 0|JOBS takes a whole number from 1 to 256, not 0
../../scripts/time_runs.py 3 /nonexistent|COMMAND takes a program that can be run, not "/nonexistent"
../../scripts/time_runs.py 0 /bin/true|N takes a whole number from 1 to 100000, not 0
../../scripts/sweep_integer_limits.py --jobs 0|--jobs takes a whole number from 1 to 256, not 0
../../scripts/sweep_sizes.py --sizes 1,x|--sizes takes a whole number from 1 to 110000, not "x"
benzene_toluene.py column 2 $nines|stages takes a whole number from 1 to 1000, not 9999
benzene_toluene.py column 2 $huge|stages takes a whole number from 1 to 1000, not 1000
benzene_toluene.py column 2 10 5 linear 50 extra|column takes 0 to 5 arguments, not 6
benzene_toluene.py column-exact 2 $nines 5|stages takes a whole number from 1 to 1000
benzene_toluene.py column-exact 2 10 5 linear 1|digits takes a whole number from 20 to 1000, not 1
benzene_toluene.py column-exact 2 10 5 linear $huge|digits takes a whole number from 20 to 1000
benzene_toluene.py column-exact 2 10 5 offset $nines 1e-15|the offset's stage takes a whole number from 1 to 11
compressor_references.py path 25 1 4 1.5 $huge|intervals takes a whole number from 1 to 1000000
compressor_references.py path 25 1 4 1.5 $nines|intervals takes a whole number from 1 to 1000000
compressor_references.py path 25 1 1 1.5 5|P2_bar takes a pressure other than P1_bar's 1, not 1
compressor_references.py path 25 1 1000 1.5 1|intervals takes more than 1 intervals from 1 to 1000 bar
tubrex_references.py coolant 0.45 20 80 $huge|N takes a whole number from 1 to 1000000
tubrex_references.py coolant 0.45 20 80 $nines|N takes a whole number from 1 to 1000000
tubrex_references.py rate 0.5 1e-200 1e-200 3.14|DIAM NTUBE PI take a cross-section above 0 and finite
sieve_tray.py 1e-300 150 250 10 0.04 78 78 0.02|these arguments take its arithmetic past what a double holds
sieve_tray.py 1.5 150 250 10 0.04 78 1e8 0.02|these arguments take a function outside its domain
omega_hem.py 10 5e-324 0.7 0.5 0.3 0.9|V0_m3kg takes a decimal number above 0, no smaller in size than 2.2250738585072014e-308, not "5e-324"
compressor_references.py cooler 100 -1e-310 40|T1_C takes a decimal number above -273.15, 0 or no smaller in size than 2.2250738585072014e-308, not "-1e-310"
benzene_toluene.py column-pure-top 1e-310 5|reflux_kmolh takes a decimal number above 0, no smaller in size than 2.2250738585072014e-308, not "1e-310"
benzene_toluene.py column-pure-top 702.1 1e-310|distillate_kmolh takes a decimal number above 0, up to 50, no smaller in size than 2.2250738585072014e-308, not "1e-310"
benzene_toluene.py column 2 10 ٣|feed_stage takes a whole number from 1 to 10, not "٣"
benzene_toluene.py column ٢|reflux_ratio takes a decimal number above 0, not "٢"
sieve_tray.py １.5 150 250 10 0.04 78 78 0.02|D_m takes a decimal number above 0, not "１.5"
compressor_references.py cooler 100 20 ${nbsp}40|T2_C takes a decimal number above -273.15, not "${nbsp}40"
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out ٢|JOBS takes a whole number from 1 to 256, not "٢"
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out 2 1e-400|COUNT takes a whole number from 1 to 1000000, not "1e-400"
../../scripts/column_runs.py extra|takes no arguments, not "extra"
fire_heat_input.py API-521 1e300 5 1|these arguments give a value that is not a finite number ("inf")
../../scripts/sweep_columns.py /bin/true $long_name|OUT takes a file name of at most
../../scripts/sweep_random_columns.py /bin/true $long_name|OUT takes a file name of at most
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out $nines|JOBS takes a whole number from 1 to 256
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out 2 $huge|COUNT takes a whole number from 1 to 1000000
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out 2 5 $nines|SEED takes a whole number from 0 to 4294967295
../../scripts/sweep_high_reflux.py /bin/true /bin/true $long_name|OUT takes a file name of at most
../../scripts/sweep_high_reflux.py /bin/true /bin/true /tmp/kx-sweep.out 2 $nines|CORE takes a whole number from 0 to
../../scripts/sweep_columns.py /bin/true /tmp/kx-sweep.out $nines|JOBS takes a whole number from 1 to 256
../../scripts/time_runs.py $nines /bin/true|N takes a whole number from 1 to 100000
../../scripts/time_runs.py 2 /bin/true -- /nonexistent|COMMAND takes a program that can be run, not "/nonexistent"
../../scripts/performance_figures.py solve nosuchbin 10|BIN takes a program that can be run, not "nosuchbin"
../../scripts/performance_figures.py times --help|times takes BIN MESH CORE ROUNDS
../../scripts/performance_figures.py trays /bin/true 0|trays takes BIN CORE ROUNDS, not 2 arguments
../../scripts/performance_figures.py times /bin/true /bin/true 0 $nines|ROUNDS takes a whole number from 1 to 1000
../../scripts/performance_figures.py times /bin/true /nonexistent 0 3|MESH takes a program that can be run
../../scripts/performance_figures.py phases /bin/true 1|TRAYS takes a whole number from 2 to 1000, not 1
../../scripts/performance_figures.py phases /bin/true $huge|TRAYS takes a whole number from 2 to 1000
../../scripts/performance_figures.py pareto /bin/true|the first argument takes check or solve or phases or sweep or sweeps or sizes or inspector or cache or memory or growth or dimensions or times or trays, not "pareto"
../../scripts/performance_figures.py dimensions /nonexistent|RELEASE/bin/kx-inspect takes a program that can be run, not "/nonexistent/bin/kx-inspect"
../../scripts/sweep_integer_limits.py --inspector $inspector BOGUS|TYPE takes a type $inspector --list lists, not "BOGUS"
../../scripts/sweep_integer_limits.py --names $huge|--names takes a whole number from 1 to 10000
../../scripts/sweep_integer_limits.py --timeout 1e300|--timeout takes a decimal number above 0, up to 86400
../../scripts/sweep_integer_limits.py --inspector /bin/true|/bin/true --list lists no types
../../scripts/sweep_sizes.py --inspector $inspector BOGUS|TYPE takes a type $inspector --list lists, not "BOGUS"
../../scripts/sweep_sizes.py --inspector $inspector --cases NoSuch.cases:Nothing|--cases takes FILE:NAME of a case of tests/reference/*.cases, not "NoSuch.cases:Nothing"
../../scripts/sweep_sizes.py --huge-names $nines|--huge-names takes a whole number from 1 to 18000
../../scripts/sweep_sizes.py --sizes 1,$huge|--sizes takes a whole number from 1 to 110000
../../scripts/sweep_sizes.py --cores 0-$nines|--cores takes a whole number from
../../scripts/sweep_sizes.py --address-space 1e300|--address-space takes a decimal number from 0 to 1000000
../../bench/profile_share.py --top $nines|--top takes a whole number from 0 to 1000000
../../bench/profile_share.py --top|takes --top N or nothing, not --top
../../scripts/sweep_random_columns.py /bin/true /tmp/kx-sweep.out $zeros|JOBS takes a whole number from 1 to 256, not 0000
sieve_tray.py $digits_then_x 150 250 10 0.04 78 78 0.02|D_m takes a decimal number above 0, not "0000
../../scripts/sweep_column_answers.py $work/kx-column $work/kx-column $work/answers 2 3 121 1e308|TIMEOUT takes a decimal number above 0, up to 86400, not 1e308
../check_skip_list.py /nonexistent|ROOT takes a source tree (a folder with CMakeLists.txt and tests/), not "/nonexistent"
../check_skip_list.py ../.. extra|takes [SOURCE_ROOT], --list [ROOT] or --self-test, not "../.. extra"
EOF

# A script's modes, as a mode it does not take lists them, are those its
# usage names, in the same order (the list is no second copy to drift).
for script in benzene_toluene.py compressor_references.py reactor_references.py tubrex_references.py \
  ../../scripts/performance_figures.py; do
  run "$script" --help
  named=$(sed -n 's/^\(usage: \|       \)\(\/usr\/bin\/python3 \)\{0,1\}[^ ]*\.py \([^ ]*\).*/\3/p' "$work/out" | tr '\n' ' ')
  run "$script" no-such-mode x
  listed=$(sed -n 's/.* takes \(.*\), not "no-such-mode"$/\1 /p' "$work/err" | sed 's/ or / /g')
  [ -n "$named" ] && [ "$named" = "$listed" ] || fail "$script: its usage names the modes \"$named\", a bad mode is told \"$listed\""
done

# Files a script reads that it cannot take: a device without an end, a pipe
# without a writer (each would be read, or waited on, for ever), a file past
# the most it reads, a profile that holds no stage. Each is refused with the
# reason, the usage and 2, within a time and a memory that a read for ever
# would pass.
mkfifo "$work/fifo"
: >"$work/empty"
head -c $((4 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '#' >"$work/past_most"
while IFS='|' read -r args why; do
  # The arguments are a word list.
  # shellcheck disable=SC2086
  (ulimit -v 2000000; timeout 60 /usr/bin/python3 $args) </dev/zero >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -ne 2 ] || [ -s "$work/out" ] || ! grep -q "usage: " "$work/err" || grep -q Traceback "$work/err" ||
     ! grep -qF -- "$why" "$work/err"; then
    fail "$args: status $status, not its usage, \"$why\" and 2"
  fi
done <<EOF
benzene_toluene.py column-exact 2 10 5 /dev/zero|start takes linear, feed, profile or a file the column mode printed for 10 stages: "/dev/zero" is not a regular file
benzene_toluene.py column-exact 2 10 5 $work/fifo|"$work/fifo" is not a regular file
benzene_toluene.py column-exact 2 10 5 $work|"$work" is not a regular file
benzene_toluene.py column-exact 2 10 5 $work/past_most|"$work/past_most" holds more than 4194304 bytes
benzene_toluene.py column-exact 2 10 5 $work/empty|$work/empty holds no stage and no reboiler: not a column of 10 stages and a reboiler
../../bench/profile_share.py|standard input takes lines of at most 1048576 bytes
EOF
# A profile of one stage too few, one without its reboiler, one without a
# value it needs and one with a value that is no number: each named.
run benzene_toluene.py column 2 3 2
cp "$work/out" "$work/profile3"
grep -v '^reboiler_X_BENZENE ' "$work/profile3" >"$work/no_reboiler"
grep -v '^condenser_T ' "$work/profile3" >"$work/no_condenser"
sed 's/^stage2_T .*/stage2_T nan/' "$work/profile3" >"$work/not_a_number"
while IFS='|' read -r args why; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" -eq 2 ] && ! grep -q Traceback "$work/err" && grep -qF -- "$why" "$work/err" ||
    fail "$args: status $status, not \"$why\" and 2"
done <<EOF
benzene_toluene.py column-exact 2 4 2 $work/profile3|$work/profile3 holds 3 stages and a reboiler: not a column of 4 stages and a reboiler
benzene_toluene.py column-exact 2 3 2 $work/no_reboiler|$work/no_reboiler holds 3 stages and no reboiler: not a column of 3 stages
benzene_toluene.py column-exact 2 3 2 $work/no_condenser|$work/no_condenser has no condenser_T
benzene_toluene.py column-exact 2 3 2 $work/not_a_number|$work/not_a_number gives stage2_T as "nan", not a finite decimal number
EOF
run benzene_toluene.py column-exact 2 3 2 "$work/profile3"
[ "$status" -eq 0 ] && grep -q "^reboiler_duty " "$work/out" || fail "benzene_toluene.py column-exact from its own profile: status $status"
# A stream read a line at a time ends at its most bytes as at its longest
# line, where either is passed.
(cd ../../scripts && /usr/bin/python3 -c '
import io, arguments
def read(data, most_line, most):
    try:
        return len(list(arguments.read_lines(io.BytesIO(data), "input", most_line, most)))
    except arguments.Refused as refused:
        return str(refused)
print(read(b"ab\n" * 10, 8, 30), read(b"ab\n" * 10, 8, 29), read(b"abcdefghij", 8, 100), read(b"abcdefg\n", 8, 100))
') >"$work/out" 2>"$work/err"
grep -qx "10 input takes at most 29 bytes, not more input takes lines of at most 8 bytes, not one of more (its start: b'abcdefghi') 1" \
  "$work/out" || fail "read_lines with its bounds: $(cat "$work/out")"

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

# The column sweep takes a run's status from its exit status too, and keeps
# its standard error: a run that prints "converged" but fails is lost, and
# one that prints nothing is named by what it said. A column flagged as
# dearer than its base is measured again and judged by its least run: a
# first run that burns 0.6 s of CPU and later ones that do not leave it
# unflagged.
printf '#!/bin/sh\necho "converged: 9 equations"\nexit 1\n' >"$work/kx-column-fails"
printf '#!/bin/sh\necho "kx-column: the storage ran out" >&2\nexit 1\n' >"$work/kx-column-silent"
cat >"$work/kx-column-slow-once" <<FAKE
#!/bin/sh
if [ ! -e "$work/ran" ]; then
  : >"$work/ran"
  /usr/bin/python3 -c 'import time
t = time.process_time()
while time.process_time() - t < 0.6: pass'
fi
exec "$work/kx-column"
FAKE
chmod +x "$work/kx-column-fails" "$work/kx-column-silent" "$work/kx-column-slow-once"
run ../../scripts/sweep_column_answers.py "$work/kx-column" "$work/kx-column-fails" "$work/answers" 2 1
grep -q "^lost 1$" "$work/out" && grep -q "| exit 1: converged |" "$work/out" ||
  fail "sweep_column_answers.py with a NEW that prints converged and exits 1: $(cat "$work/out")"
run ../../scripts/sweep_column_answers.py "$work/kx-column" "$work/kx-column-silent" "$work/answers" 2 1
grep -q "| exit 1: kx-column: the storage ran out |" "$work/out" ||
  fail "sweep_column_answers.py with a NEW that says why on standard error: $(cat "$work/out")"
run ../../scripts/sweep_column_answers.py "$work/kx-column" "$work/kx-column-slow-once" "$work/answers" 2 1
[ "$status" -eq 0 ] && grep -q "^above twice BASE's CPU seconds and 0.5 s: 0$" "$work/out" ||
  fail "sweep_column_answers.py with a NEW slow on its first run alone: status $status, $(cat "$work/out")"

# A timed run refused as a usage error (status 2) or killed by a signal
# times no work: the timing script names it and fails; a run that ends with
# 1 is timed.
printf '#!/bin/sh\necho "refused: no such option" >&2\necho "see --help" >&2\nexit 2\n' >"$work/refuses"
printf '#!/bin/sh\nkill -KILL $$\n' >"$work/killed"
printf '#!/bin/sh\nexit 1\n' >"$work/fails"
chmod +x "$work/refuses" "$work/killed" "$work/fails"
while IFS='|' read -r args want said; do
  # The arguments are a word list.
  # shellcheck disable=SC2086
  run ../../scripts/time_runs.py $args
  [ "$status" -eq "$want" ] && grep -qF -- "$said" "$work/err" || fail "time_runs.py $args: status $status"
done <<EOF
3 $work/refuses|1|$work/refuses ended with status 2 on run 1 of 3, which times no work: refused: no such option
3 /bin/true -- $work/killed|1|$work/killed was killed by SIGKILL on run 1 of 3, which times no work
EOF
run ../../scripts/time_runs.py 2 "$work/fails"
[ "$status" -eq 0 ] && grep -q "^$work/fails$" "$work/out" || fail "time_runs.py 2 of a command that ends with 1: status $status"

# A count is read as kx-column reads --trays: a decimal number whose value is
# whole (5.0 is 5).
run benzene_toluene.py column 2 5.0 3 feed
[ "$status" -eq 0 ] && grep -q "^reboiler_duty " "$work/out" || fail "benzene_toluene.py column 2 5.0 3 feed: status $status"

# Every script with its standard output on /dev/full, run as it prints its
# results (those of scripts/ on the stand-ins above): one line on standard
# error that names the script and why, a status other than 0 and no
# traceback. Each script of the three folders has a row here.
printf 'WholeSequence/STAGE\n  1 kvt::Solve (libkxmodels.so)\n  2 WholeSequence (kx-bench)\n\n' >"$work/perf"
full_rows="$work/full_rows"
cat >"$full_rows" <<EOF
pvc_references.py
pipe_ambient_heat.py
tray_stage_flooding.py
benzene_toluene.py furnace
compressor_references.py cooler 100 20 40
fire_heat_input.py API-521 2 5 1
free_water_flash.py 100 0.3 0.3 0.4 120 1.01325
omega_hem.py 10 0.01 0.7 0.5 0.3
omega_subcooled.py 12 8.36 293.15 500.0 18.1 344 4.18 0.5
reactor_references.py mixer 10,25,5 0.2,0.5,0.9 -0.25,-0.20,-0.28 3.0,2.5,2.8
sieve_tray.py 1.5 150 250 10 0.04 78 78 0.02
tubrex_references.py lmtd 8 4
../../scripts/arguments.py --help
../../scripts/column_runs.py --help
../../scripts/performance_figures.py times /bin/true /bin/true 0 1 10
../../scripts/sweep_column_answers.py $work/kx-column $work/kx-column $work/answers 2 3
../../scripts/sweep_columns.py $work/kx-column $work/sweep 4 tall
../../scripts/sweep_high_reflux.py $work/kx-column $work/kx-column-versus-mesh $work/sweep 4
../../scripts/sweep_integer_limits.py --inspector $inspector --names 1 --jobs 4
../../scripts/sweep_integer_limits.py --help
../../scripts/sweep_random_columns.py $work/kx-column $work/sweep 2 3
../../scripts/sweep_sizes.py --inspector $inspector --slowest 0
../../scripts/sweep_suggestions.py --inspector $inspector --members-only STAGE
../../scripts/time_runs.py 1 /bin/true
../../bench/profile_share.py
../check_skip_list.py --list ../..
EOF
while read -r args; do
  script=${args%% *}
  # The arguments are a word list.
  # shellcheck disable=SC2086
  /usr/bin/python3 $args <"$work/perf" >/dev/full 2>"$work/err"
  status=$?
  if [ "$status" -eq 0 ] || grep -q Traceback "$work/err" ||
     ! grep -qx "${script##*/}: the output could not be written: No space left on device" "$work/err"; then
    fail "$args >/dev/full: status $status, not the one line of its output lost and a status other than 0"
  fi
done <"$full_rows"
for script in *.py ../../scripts/*.py ../../bench/*.py ../check_skip_list.py; do
  grep -q "^$script\( \|$\)" "$full_rows" || fail "$script has no row with its output on /dev/full"
done
# A pipe closed while a write is under way takes that write's bytes in part
# (a million lines of the coolant's profile, held until the script ends, in
# one write): the rest is lost, and so is the output.
{ /usr/bin/python3 tubrex_references.py coolant 0.45 20 80 100000 2>"$work/err"; echo $? >"$work/status"; } |
  head -c 1 >/dev/null
status=$(cat "$work/status")
[ "$status" -ne 0 ] && grep -qx "tubrex_references.py: the output could not be written: Broken pipe" "$work/err" ||
  fail "tubrex_references.py coolant ... | head -c 1: status $status"
# Standard output closed is output lost too.
for args in pvc_references.py "../check_skip_list.py --list ../.."; do
  script=${args%% *}
  # The arguments are a word list.
  # shellcheck disable=SC2086
  /usr/bin/python3 $args >&- 2>"$work/err"
  status=$?
  [ "$status" -ne 0 ] && grep -qx "${script##*/}: the output could not be written: Bad file descriptor" "$work/err" ||
    fail "$args >&-: status $status"
done

# Every script's --help: its usage on standard output, nothing on standard
# error, status 0.
for script in *.py ../../scripts/*.py ../../bench/*.py ../check_skip_list.py; do
  run "$script" --help
  if [ "$status" -ne 0 ] || ! grep -q "usage" "$work/out" || [ -s "$work/err" ]; then
    fail "$script --help: status $status, not its usage on standard output and 0"
  fi
done

# The scripts that build read KX_JOBS with one reader, tools/jobs.sh, which
# refuses a count of jobs that is no count or past its most, before anything
# is built.
for jobs in x 0 1000 -1 2.5 "$nines"; do
  KX_JOBS=$jobs sh "$1/tools/format.sh" --check /dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] && grep -q "KX_JOBS takes a whole number of parallel jobs from 1 to 999" "$work/err" ||
    fail "KX_JOBS=$(printf %.20s "$jobs") tools/format.sh: status $status"
done
# So does the progress reader's interval.
for every in x 0 10000 "$nines" ""; do
  sh "$1/tools/build_progress.sh" --every "$every" "$work/log" name true >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] && grep -q "^usage: " "$work/err" && [ ! -e "$work/log" ] ||
    fail "build_progress.sh --every \"$(printf %.20s "$every")\": status $status"
done
for script in inspect check tools/build_release.sh tools/build_native.sh tools/build_bench.sh tools/format.sh; do
  grep -q '^ *\. .*tools/jobs\.sh"\{0,1\}$' "$1/$script" && ! grep -q 'jobs=.*KX_JOBS' "$1/$script" ||
    fail "$script does not read KX_JOBS through tools/jobs.sh"
done

# ./inspect reads KX_JOBS where it builds alone: with the build up to date
# (here a stand-in inspector in a tree of no source newer than it) a
# KX_JOBS it would refuse leaves the run and its one document under --json.
tree="$work/tree"
mkdir -p "$tree/build/release/bin" "$tree/tools"
cp "$1/inspect" "$tree/inspect"
cp "$1/tools/jobs.sh" "$tree/tools/jobs.sh"
for folder in host frame members procedures models library command_line inspector examples tests/fixtures; do mkdir -p "$tree/$folder"; done
touch -d '2000-01-01' "$tree/CMakeLists.txt"
: >"$tree/build/release/build.ninja"
printf '#!/bin/sh
echo "{\"report\": \"$*\"}"
' >"$tree/build/release/bin/kx-inspect"
chmod +x "$tree/build/release/bin/kx-inspect"
KX_JOBS=0 sh "$tree/inspect" TRAY_FLOOD --json >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && grep -qx '{"report": "TRAY_FLOOD --json"}' "$work/out" ||
  fail "KX_JOBS=0 ./inspect TRAY_FLOOD --json with the build up to date: status $status, $(wc -c <"$work/out") bytes out"

# A sweep's file that cannot be opened, or that takes no more (a full
# device, here a link to /dev/full where the file's name is made from OUT),
# ends the sweep with the file named and the reason, status 2 and no
# traceback, before its first run or at the first line it loses: a stand-in
# kx-column counts its runs, of 40 columns (144 of the high refluxes), of
# which two jobs at a time start no more than four ahead of the line
# written next, however long the first run takes (here a second longer).
cat >"$work/kx-column-counted" <<FAKE
#!/bin/sh
if [ -s "$work/runs" ]; then echo run >>"$work/runs"; else echo run >>"$work/runs"; sleep 1; fi
exec "$work/kx-column"
FAKE
chmod +x "$work/kx-column-counted"
ln -s /dev/full "$work/full.base"
ln -s /dev/full "$work/full.new"
while IFS='|' read -r args said; do
  : >"$work/runs"
  # The arguments are a word list.
  # shellcheck disable=SC2086
  run $args
  runs=$(wc -l <"$work/runs")
  if [ "$status" -ne 2 ] || grep -q Traceback "$work/err" || ! grep -qF -- "$said" "$work/err" || [ "$runs" -gt 4 ]; then
    fail "$args: status $status, $runs runs of the column, not \"$said\" with at most four runs started"
  fi
done <<EOF
../../scripts/sweep_random_columns.py $work/kx-column-counted /dev/full 2 40|sweep_random_columns.py: OUT "/dev/full" could not be written: No space left on device
../../scripts/sweep_random_columns.py $work/kx-column-counted /proc/version 2 40|sweep_random_columns.py: OUT "/proc/version" could not be written:
../../scripts/sweep_columns.py $work/kx-column-counted /dev/full 2 tall|sweep_columns.py: OUT "/dev/full" could not be written: No space left on device
../../scripts/sweep_high_reflux.py $work/kx-column-counted $work/kx-column-versus-mesh /dev/full 2|sweep_high_reflux.py: OUT "/dev/full" could not be written: No space left on device
../../scripts/sweep_column_answers.py $work/kx-column-counted $work/kx-column-counted /proc/version 2 40|OUT.base takes a file to write, not "/proc/version.base": No such file or directory
../../scripts/sweep_column_answers.py $work/kx-column-counted $work/kx-column-counted $work/full 2 40|OUT.base "$work/full.base" could not be written: No space left on device
EOF
# NEW's file ends the sweep at its first line lost, after BASE's 40 runs,
# and one that cannot be opened before BASE's first run.
rm -f "$work/full.base"
: >"$work/runs"
run ../../scripts/sweep_column_answers.py "$work/kx-column-counted" "$work/kx-column-counted" "$work/full" 2 40
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/runs")" -le 46 ] &&
  grep -qF "OUT.new \"$work/full.new\" could not be written: No space left on device" "$work/err" ||
  fail "sweep_column_answers.py with OUT.new on /dev/full: status $status, $(wc -l <"$work/runs") runs"
rm -f "$work/full.new"
mkdir "$work/full.new"
: >"$work/runs"
run ../../scripts/sweep_column_answers.py "$work/kx-column-counted" "$work/kx-column-counted" "$work/full" 2 40
[ "$status" -eq 2 ] && [ ! -s "$work/runs" ] && grep -qF "OUT.new takes a file to write, not \"$work/full.new\"" "$work/err" ||
  fail "sweep_column_answers.py with OUT.new a folder: status $status, $(wc -l <"$work/runs") runs"
# The figures' document that is not there: named, status 2, no traceback.
mkdir -p "$work/figures/scripts"
cp "$1/scripts/performance_figures.py" "$1/scripts/arguments.py" "$work/figures/scripts/"
run "$work/figures/scripts/performance_figures.py" check
[ "$status" -eq 2 ] && ! grep -q Traceback "$work/err" &&
  grep -q "^performance_figures.py: the document \".*docs/performance.md\" could not be read: No such file or directory$" \
    "$work/err" || fail "performance_figures.py check without its document: status $status"
# A benchmark program that prints no JSON document is named, with status 1.
for mode in memory growth; do
  run ../../scripts/performance_figures.py "$mode" /bin/true
  [ "$status" -eq 1 ] && ! grep -q Traceback "$work/err" && grep -q "^/bin/true printed no benchmarks' JSON document:$" "$work/err" ||
    fail "performance_figures.py $mode of a program that prints no JSON: status $status"
done
# A type whose --json fails is not swept: the sweeps say so and end with 1.
cat >"$work/kx-inspect-no-json" <<'FAKE'
#!/bin/sh
case $1 in
  --list) printf 'types\ncolumns\n  STAGE  model  a stage\n'; exit 0 ;;
  --json) echo "kx-inspect: the storage ran out" >&2; exit 1 ;;
esac
FAKE
chmod +x "$work/kx-inspect-no-json"
for script in sweep_integer_limits.py sweep_sizes.py; do
  run "../../scripts/$script" --inspector "$work/kx-inspect-no-json" --timeout 10
  [ "$status" -eq 1 ] && grep -q "^STAGE: --json failed: kx-inspect: the storage ran out$" "$work/out" ||
    fail "$script with a type whose --json fails: status $status, $(tail -n 1 "$work/out")"
done

# The shell scripts of tools/ end with the reason and a status other than 0
# where they cannot do their work, each within a time limit (the progress
# reader on a log that is a device read it without an end, the formatter a
# device without an end of line).
command -v clang-format-14 >/dev/null 2>&1 || fail "clang-format-14 is not installed: tools/format.sh is not checked"
printf 'int  f(int x){return x+1;}\n' >"$work/unformatted.cpp"
cp "$work/unformatted.cpp" "$work/kept.cpp"
while IFS='|' read -r args want said; do
  # The arguments are a word list.
  # shellcheck disable=SC2086
  timeout 60 sh $args >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq "$want" ] && { [ -z "$said" ] || grep -qF -- "$said" "$work/err"; } ||
    fail "sh $args: status $status, not $want and \"$said\""
done <<EOF
$1/tools/build_progress.sh /dev/full x true|2|LOG takes a regular file, which it reads back as the build writes it, not "/dev/full"
$1/tools/build_progress.sh /dev/zero x true|2|LOG takes a regular file
$1/tools/build_progress.sh $work/nonexistent/log x true|2|LOG "$work/nonexistent/log" could not be written: 
$1/tools/build_progress.sh /proc/version x false|2|LOG "/proc/version" could not be written: 
$1/tools/format.sh --check /dev/zero|2|format: "/dev/zero" is not a regular file
$1/tools/format.sh /nonexistent.cpp|2|format: "/nonexistent.cpp" is not a regular file
$1/tools/format.sh --chek $work/unformatted.cpp|2|format: takes --check first and then files, not "--chek"
$1/tools/format.sh $work/unformatted.cpp --check|2|format: takes --check first and then files, not "--check"
$1/tools/format.sh --check $work/unformatted.cpp|1|
EOF
cmp -s "$work/unformatted.cpp" "$work/kept.cpp" || fail "tools/format.sh formatted a file in place on a misspelt option"
# A file whose name holds a blank is checked and formatted as any other; one
# it cannot read (/proc/self/mem, whose reads fail even for root) is named,
# with 1, in place as with --check, beside a file that differs.
cp "$work/unformatted.cpp" "$work/a b.cpp"
for args in "--check|$work/a b.cpp|1|not as clang-format-14 formats them|  $work/a b.cpp" \
  "--check|/proc/self/mem|1|failed on, or could not read|  /proc/self/mem" \
  "|/proc/self/mem|1|failed on, or could not read|  /proc/self/mem" \
  "|$work/a b.cpp|0||"; do
  IFS='|' read -r option file want heading named <<EOF
$args
EOF
  # shellcheck disable=SC2086
  timeout 60 sh "$1/tools/format.sh" $option "$file" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq "$want" ] && { [ -z "$heading" ] || grep -q "$heading" "$work/out"; } &&
    { [ -z "$named" ] || grep -qxF -- "$named" "$work/out"; } ||
    fail "sh tools/format.sh $option \"$file\": status $status, not $want and \"$named\": $(cat "$work/out")"
done
[ "$(cat "$work/a b.cpp")" = "int f(int x) { return x + 1; }" ] || fail "tools/format.sh left \"$work/a b.cpp\" as it was"
timeout 60 sh "$1/tools/format.sh" --check "$work/a b.cpp" "$work/unformatted.cpp" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && grep -qxF "  $work/unformatted.cpp" "$work/out" && ! grep -qF "a b.cpp" "$work/out" ||
  fail "tools/format.sh --check of a formatted file named with a blank and one not formatted: status $status, $(cat "$work/out")"
# With no file named, every C++ file git tracks: a tracked link to a device
# is named as a file it cannot read, not read without an end.
mkdir -p "$work/tracked/tools"
cp "$1/tools/format.sh" "$1/tools/jobs.sh" "$work/tracked/tools/"
cp "$1/.clang-format" "$work/tracked/"
printf 'int g();\n' >"$work/tracked/kept.cpp"
ln -s /dev/zero "$work/tracked/zero.h"
(cd "$work/tracked" && git init -q . && git add kept.cpp zero.h) >"$work/err" 2>&1
(ulimit -v 2000000; timeout 60 sh "$work/tracked/tools/format.sh" --check) >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && grep -qx "  zero.h" "$work/out" && ! grep -q "kept.cpp" "$work/out" ||
  fail "tools/format.sh --check of a tree that tracks a link to /dev/zero: status $status, $(cat "$work/out")"
# The inspectors' comparison: stand-ins of one type each, one of which
# prints another document and status for a case. It runs from any folder,
# the cases found in the tree; it fails with 2 where an inspector is not
# there, lists no type or the folder of the pair cannot be written, and
# with 1 where the documents differ.
cat >"$work/inspect-a" <<'FAKE'
#!/bin/sh
case $1 in --list) printf '1 type\n\ncolumns (1)\n  STAGE  Model  a stage\n'; exit 0 ;; esac
echo "{\"run\": \"$*\"}"
FAKE
cat >"$work/inspect-b" <<'FAKE'
#!/bin/sh
case $* in *:OrificeWater) echo "{}"; exit 1 ;; esac
FAKE
cat "$work/inspect-a" >>"$work/inspect-b"
chmod +x "$work/inspect-a" "$work/inspect-b"
# A folder whose n.json takes no more (a link to /dev/full) from the start,
# and one whose n.json becomes such a link during NEW's first run.
mkdir "$work/fulldir"
ln -s /dev/full "$work/fulldir/n.json"
cat >"$work/inspect-c" <<FAKE
#!/bin/sh
case \$1 in --list) printf '1 type\n\ncolumns (1)\n  STAGE  Model  a stage\n'; exit 0 ;; esac
ln -sf /dev/full "$work/relinked/n.json"
echo "{}"
FAKE
chmod +x "$work/inspect-c"
cases=$(cat "$1"/tests/reference/*.cases | grep -c "^case ")
while IFS='|' read -r pair want said; do
  # The arguments are a word list.
  # shellcheck disable=SC2086
  (cd "$work" && timeout 120 sh "$1/tools/compare_json.sh" $pair) >"$work/out" 2>&1
  status=$?
  [ "$status" -eq "$want" ] && grep -qF -- "$said" "$work/out" ||
    fail "compare_json.sh $pair: status $status, not $want and \"$said\": $(tail -n 2 "$work/out")"
done <<EOF
inspect-a inspect-a pair|0|compared $((cases + 1)), differing 0
inspect-a inspect-b pair|1|compared $((cases + 1)), differing 1
inspect-a inspect-b pair|1|DIFF case tests/reference/relief.cases:OrificeWater (0/1)
inspect-a inspect-a /dev/null|2|compare_json.sh: OUTDIR takes a folder it can write b.json and n.json in, not "/dev/null"
inspect-a /nonexistent pair|2|compare_json.sh: "/nonexistent" is not a program that can be run
/nonexistent inspect-a pair|2|compare_json.sh: "/nonexistent" is not a program that can be run
inspect-a kx-column pair|2|kx-column --list names no type
inspect-a inspect-a fulldir|2|compare_json.sh: OUTDIR takes a folder it can write b.json and n.json in, not "fulldir"
inspect-a inspect-c relinked|2|compare_json.sh: "$work/relinked/n.json" could not be written after $work/inspect-c's run of type STAGE
EOF

# Every link of README.md and docs/*.md names a file or folder of the tree
# that is there, and its anchor a heading of that document, as a viewer of
# the documents makes a heading's anchor: lower case, its letters, digits,
# hyphens and underscores kept and its blanks made hyphens, "-1", "-2", ...
# after the second and later uses of one (a heading inside a fenced block
# is none, and neither is a link there or inside backquotes).
/usr/bin/python3 - "$1" >"$work/out" 2>"$work/err" <<'PY'
import os
import re
import sys

root = sys.argv[1]
documents = [os.path.join(root, "README.md")] + sorted(
    os.path.join(root, "docs", f) for f in os.listdir(os.path.join(root, "docs")) if f.endswith(".md"))


def prose(path):
    """The lines of a document outside its fenced blocks, with their numbers."""
    fenced = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.lstrip().startswith("```"):
                fenced = not fenced
            elif not fenced:
                yield number, line


def anchors(path):
    found, seen = set(), {}
    for _, line in prose(path):
        heading = re.match(r"#{1,6} +(.*?) *#* *$", line)
        if heading:
            slug = re.sub(r"[^\w\- ]", "", heading.group(1).lower()).replace(" ", "-")
            count = seen.get(slug, 0)
            seen[slug] = count + 1
            found.add(slug if count == 0 else "%s-%d" % (slug, count))
    return found


wrong = []
for document in documents:
    for number, line in prose(document):
        for target in re.findall(r"\]\(([^()\s]+)\)", re.sub(r"`[^`]*`", "", line)):
            if re.match(r"[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            named = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
            where = "%s:%d: %s" % (os.path.relpath(document, root), number, target)
            if not os.path.exists(named):
                wrong.append("%s names no file of the tree" % where)
            elif anchor and (not named.endswith(".md") or anchor not in anchors(named)):
                wrong.append("%s names no heading of %s" % (where, os.path.relpath(named, root)))
print("\n".join(wrong))
sys.exit(1 if wrong else 0)
PY
status=$?
[ "$status" -eq 0 ] || fail "links of the documents that name nothing (status $status): $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "reference scripts: usage without arguments or with a bad one, status 1 where not converged"
exit $((failures != 0))
