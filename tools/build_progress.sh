#!/bin/sh
# Runs a build with its whole output kept in a log, and shows on standard
# error how far it has got: a line at every tenth of the build's steps (the
# "[K/N]" status lines ninja writes where its output is not a terminal), and
# at the first step finished after SECONDS without a line (60 unless given).
# The log is read a line at a time in the shell, as it grows, so that every
# line shows as soon as the build has written the step that makes it (awk
# would read it through a buffer from the pipe and show the lines late, in
# bunches). Exits with the build's status; where that is not 0 the log is
# printed on standard error. LOG is a file it writes and reads back (a
# regular file, made where it is not there): anything else, or a file it
# cannot write or that does not read back empty once emptied, ends it with
# the reason and status 2 before the build starts.
#
# usage: build_progress.sh [--every SECONDS] LOG NAME COMMAND [ARG...]
#        (NAME starts each line: "NAME: build K of N steps done")
set -e
every=60
if [ "$1" = "--every" ]; then
  every=${2-}
  case $every in
    [1-9] | [1-9][0-9] | [1-9][0-9][0-9] | [1-9][0-9][0-9][0-9]) ;;
    *)
      echo "build_progress.sh: --every takes a whole number of seconds from 1 to 9999, not \"$(printf %.40s "$every")\"" >&2
      echo "usage: build_progress.sh [--every SECONDS] LOG NAME COMMAND [ARG...]" >&2
      exit 2
      ;;
  esac
  shift 2
fi
if [ $# -lt 3 ]; then
  echo "usage: build_progress.sh [--every SECONDS] LOG NAME COMMAND [ARG...]" >&2
  exit 2
fi
log=$1
name=$2
shift 2

# The log emptied, or made. A device (/dev/full, /dev/zero) would take the
# build's output and give back what it never wrote, without an end, and a
# pipe would hold the opening until a reader came.
if [ -e "$log" ] && [ ! -f "$log" ]; then
  echo "build_progress.sh: LOG takes a regular file, which it reads back as the build writes it, not \"$log\"" >&2
  exit 2
fi
if ! why=$( (: >"$log") 2>&1); then
  echo "build_progress.sh: LOG \"$log\" could not be written: ${why##*: }" >&2
  exit 2
fi
# Emptied, it reads back empty: a file of the kernel's (/proc/version) opens
# and empties without a word, then gives its own text as the build's log,
# the build's output lost. Nothing is written to it to find that out.
if ! first=$(head -c 1 "$log" 2>&1) || [ -n "$first" ]; then
  echo "build_progress.sh: LOG \"$log\" could not be written: emptied, it does not read back empty" >&2
  exit 2
fi
"$@" >"$log" 2>&1 &
builder=$!
next_tenth=1
last=$(date +%s)
# The log as it grows, until the build ends (tail follows it while the
# builder's process lives, then stops at the log's end).
tail -n +1 -s 0.2 -f --pid="$builder" "$log" 2>/dev/null | {
  while IFS= read -r line; do
    case $line in
      \[[0-9]*/[0-9]*\]*) ;;
      *) continue ;;
    esac
    counts=${line#\[}
    counts=${counts%%\]*}
    done_steps=${counts%/*}
    steps=${counts#*/}
    case $done_steps$steps in *[!0-9]*) continue ;; esac
    [ "$steps" -gt 0 ] || continue
    now=$(date +%s)
    if [ $((done_steps * 10)) -ge $((next_tenth * steps)) ] || [ $((now - last)) -ge "$every" ]; then
      echo "$name: build $done_steps of $steps steps done" >&2
      last=$now
      while [ $((done_steps * 10)) -ge $((next_tenth * steps)) ]; do next_tenth=$((next_tenth + 1)); done
    fi
  done
}
status=0
wait "$builder" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
fi
exit "$status"
