#!/usr/bin/python3
"""CPU time (user and system) of a command, run N times.

usage: tools/cpu_time.py N COMMAND [ARGUMENTS...]

Prints the least, the median and the most CPU time of the N runs, in
seconds; the command's output is discarded.
"""
import resource
import subprocess
import sys


def main(argv):
    if len(argv) < 3 or not argv[1].isdigit() or int(argv[1]) < 1:
        sys.exit(__doc__.strip())
    runs, command = int(argv[1]), argv[2:]
    times = []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
    times.sort()
    print("CPU time of %d runs: least %.3f s, median %.3f s, most %.3f s" %
          (runs, times[0], times[runs // 2], times[-1]))


if __name__ == "__main__":
    main(sys.argv)
