#!/usr/bin/python3
"""Times commands side by side: each run N times, in turn, so that a change
in the machine's load falls on all of them alike.

usage: scripts/time_runs.py N COMMAND [ARGUMENTS...] [-- COMMAND [ARGUMENTS...]]...
                          [== COMMAND [ARGUMENTS...] [-- COMMAND ...]...]...

For each command prints the least, the median and the most CPU time (user
and system) and the median wall time of its N runs, in seconds, and the
ratios of its median CPU time and median wall time to the first command's
of its group. Groups are separated by ==, one group where there is none (two
builds of one program timed in the same rounds, each against its own first
command). After the commands, each group of more than one command has a
line: the median of its other commands' CPU ratios, and those above 3.5
and above 4 with their ratios.
The commands' output is discarded. A run that ends with status 2 (a
usage error) or is killed by a signal times no work: the script names it,
with the first line it wrote on standard error, and ends with status 1.
"""
import resource
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from arguments import Refused, program, run, shown, whole


# The most runs of each command.
MOST_RUNS = 100000
# The status of a command that refused its arguments, and the most bytes of
# a failed run's standard error read for its message.
USAGE_ERROR = 2
SAID = 100000


def parse(words):
    """The groups of commands, each a list of argument lists."""
    groups = [[[]]]
    for word in words:
        if word == "==":
            groups.append([[]])
        elif word == "--":
            groups[-1].append([])
        else:
            groups[-1][-1].append(word)
    return groups


def failed(command, status, n, runs, said):
    """Names a run that timed no work: one refused as a usage error (status
    2) or ended by a signal, with the first line of what it said on standard
    error."""
    how = ("was killed by %s" % signal.Signals(-status).name if -status in signal.valid_signals() else
           "was killed by signal %d" % -status) if status < 0 else "ended with status %d" % status
    lines = said.decode("utf-8", "replace").strip().splitlines()
    sys.stderr.write("time_runs.py: %s %s on run %d of %d, which times no work%s\n"
                     % (" ".join(command), how, n, runs, ": " + shown(lines[0]) if lines else ""))


def main(argv):
    if len(argv) < 3:
        raise Refused("takes N and at least one command")
    runs = whole(argv[1], "N", low=1, high=MOST_RUNS)
    groups = parse(argv[2:])
    if any(not c for g in groups for c in g):
        raise Refused("takes a command on each side of -- and ==, not none")
    commands = [c for g in groups for c in g]
    for command in commands:
        program(command[0], "COMMAND")
    cpu = [[] for _ in commands]
    wall = [[] for _ in commands]
    for n in range(runs):
        for k, command in enumerate(commands):
            with tempfile.TemporaryFile() as err:
                before = resource.getrusage(resource.RUSAGE_CHILDREN)
                start = time.perf_counter()
                status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=err, check=False).returncode
                wall[k].append(time.perf_counter() - start)
                after = resource.getrusage(resource.RUSAGE_CHILDREN)
                cpu[k].append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
                if status == USAGE_ERROR or status < 0:
                    err.seek(0)
                    failed(command, status, n + 1, runs, err.read(SAID))
                    return 1
    k = 0
    summaries = []
    for group in groups:
        first_cpu = statistics.median(cpu[k])
        first_wall = statistics.median(wall[k])
        ratios = []
        for command in group:
            c = sorted(cpu[k])
            m = statistics.median(c)
            w = statistics.median(wall[k])
            ratio = m / first_cpu if first_cpu else float("nan")
            if command is not group[0]:
                ratios.append((ratio, " ".join(command)))
            print("%s\n  CPU least %.4f s, median %.4f s, most %.4f s, median %.2f times the first's;"
                  " wall median %.4f s, %.2f times the first's" %
                  (" ".join(command), c[0], m, c[-1], ratio, w, w / first_wall if first_wall else float("nan")))
            k += 1
        if ratios:
            ranked = sorted(ratios, reverse=True)
            above = lambda limit: ", ".join("%s %.2f" % (name, r) for r, name in ranked if r > limit) or "none"
            summaries.append("group of %s: median %.2f over %d commands; above 4: %s; above 3.5: %s" %
                             (" ".join(group[0]), statistics.median(r for r, _ in ratios), len(ratios), above(4),
                              above(3.5)))
    for line in summaries:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(run(main, __doc__.strip() + "\n"))
