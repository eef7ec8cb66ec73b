#!/usr/bin/python3
"""Times commands side by side: each run N times, in turn, so that a change
in the machine's load falls on all of them alike.

usage: tools/time_runs.py N COMMAND [ARGUMENTS...] [-- COMMAND [ARGUMENTS...]]...

For each command prints the least, the median and the most CPU time (user
and system) and the median wall time of its N runs, in seconds, and the
ratios of its median CPU time and median wall time to the first command's.
The commands' output is discarded.
"""
import resource
import statistics
import subprocess
import sys
import time


def main(argv):
    if len(argv) < 3 or not argv[1].isdigit() or int(argv[1]) < 1:
        sys.exit(__doc__.strip())
    runs = int(argv[1])
    commands = [[]]
    for word in argv[2:]:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    if any(not c for c in commands):
        sys.exit(__doc__.strip())
    cpu = [[] for _ in commands]
    wall = [[] for _ in commands]
    for _ in range(runs):
        for k, command in enumerate(commands):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            wall[k].append(time.perf_counter() - start)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu[k].append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
    first_cpu = statistics.median(cpu[0])
    first_wall = statistics.median(wall[0])
    for k, command in enumerate(commands):
        c = sorted(cpu[k])
        m = statistics.median(c)
        w = statistics.median(wall[k])
        print("%s\n  CPU least %.4f s, median %.4f s, most %.4f s, median %.2f times the first's;"
              " wall median %.4f s, %.2f times the first's" %
              (" ".join(command), c[0], m, c[-1], m / first_cpu if first_cpu else float("nan"), w, w / first_wall))


if __name__ == "__main__":
    main(sys.argv)
