#!/usr/bin/python3
"""Times every exported type at the largest sizes the host's limits accept:
each integer member (integer parameters and integer sets, as the inspector's
--json lists them) set to as many elements as a set may have, the component
list, each component-list option and each multiport's connections at the
most names each may have (the README's Limits section). One run per type
and size, each bounded by --timeout seconds, its time and peak memory
measured by /usr/bin/time. Prints every run that took longer than --seconds
or more than --megabytes, that ran out of time, or that ended other than with
status 0 or 1 (a size refused ends with status 1 and its reason), and a
table of the slowest runs, each with the machine's load (the one-minute
load average) as it ended.

    tools/sweep_sizes.py [--inspector PATH] [--cores 10-14] [--timeout S]
                         [--seconds S] [--megabytes MB] [--slowest N] [TYPE ...]

The inspector is the Release build's (build/release/bin/kx-inspect), as a
user runs it. Each run is pinned to one core of --cores, one run per core at
a time. Exit status: 0 when no run passed the bounds, 1 otherwise.
"""
import argparse
import concurrent.futures
import os
import queue
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sweep_integer_limits import (LIST_OPTIONS, MOST_COMPONENTS, MOST_CONNECTIONS, MOST_OPTION_NAMES,  # noqa: E402
                                  NUMBERED_OPTIONS, members, names)

# The most elements a set may have (kvt::kMostSetElements).
MOST_SET_ELEMENTS = 110000


def cores(text):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += list(range(int(lo), int(hi or lo) + 1))
    return out


def timed(inspector, args, core, timeout):
    """(status or None when out of time, seconds, peak kB, last line of the
    report's diagnostics) of one run."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as measured:
        command = ["/usr/bin/time", "-o", measured.name, "-f", "%e %M", "timeout", str(timeout), "taskset", "-c",
                   str(core), inspector] + args
        start = time.monotonic()
        p = subprocess.run(command, capture_output=True, text=True)
        wall = time.monotonic() - start
        fields = (measured.read().strip().splitlines() or [""])[-1].split()
    kb = int(fields[1]) if len(fields) == 2 and fields[1].isdigit() else 0
    status = None if p.returncode == 124 else p.returncode
    said = [l.strip() for l in (p.stdout + p.stderr).splitlines() if l.strip()]
    reason = ""
    for line in said:
        if "more than" in line or "ran out" in line or "budget" in line:
            reason = line
            break
    return status, wall, kb, reason[:300]


def shown(args):
    return " ".join(w if len(w) < 60 else w[:30] + "...(%d names)" % (w.count(",") + 1) for w in args)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--inspector", default=os.path.join(root, "build", "release", "bin", "kx-inspect"))
    ap.add_argument("--cores", default="10-14")
    ap.add_argument("--timeout", type=float, default=60.0)
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--megabytes", type=float, default=1000.0)
    ap.add_argument("--slowest", type=int, default=15)
    ap.add_argument("types", nargs="*")
    a = ap.parse_args()

    listing = subprocess.run([a.inspector, "--list"], capture_output=True, text=True).stdout
    types = a.types or [l.split()[0] for l in listing.splitlines() if l.startswith("  ") and l.strip()]
    runs = []
    for t in types:
        found, err = members(a.inspector, t, a.timeout)
        if found is None:
            print("%s: --json failed: %s" % (t, err.strip()[:200]), flush=True)
            continue
        for name, kind in found:
            if kind == "integer":
                runs.append([t, "--set", "%s=%d" % (name, MOST_SET_ELEMENTS)])
            elif kind == "set":
                runs.append([t, "--set", "%s=1:%d" % (name, MOST_SET_ELEMENTS)])
            else:
                runs.append([t, "--connect", "%s=%s" % (name, names("S", MOST_CONNECTIONS))])
        runs.append([t, "--components", names("C", MOST_COMPONENTS)])
        for option in LIST_OPTIONS:
            runs.append([t, "--list-option", "%s=%s" % (option, names("L", MOST_OPTION_NAMES))])
        for option in NUMBERED_OPTIONS:
            runs.append([t, "--list-option", "%s=%d" % (option, MOST_SET_ELEMENTS)])
    print("%d types, %d runs" % (len(types), len(runs)), flush=True)

    free = queue.Queue()
    for c in cores(a.cores):
        free.put(c)

    def one(args):
        core = free.get()
        try:
            return timed(a.inspector, args, core, a.timeout)
        finally:
            free.put(core)

    over, times = [], []
    started = os.getloadavg()[0]
    with concurrent.futures.ThreadPoolExecutor(max_workers=free.qsize()) as pool:
        futures = {pool.submit(one, args): args for args in runs}
        for f in concurrent.futures.as_completed(futures):
            args = futures[f]
            status, seconds, kb, reason = f.result()
            load = os.getloadavg()[0]
            times.append((seconds, kb, status, shown(args), reason, load))
            why = []
            if status is None:
                why.append("out of time after %g s" % a.timeout)
            elif status not in (0, 1):
                why.append("status %d" % status)
            if seconds > a.seconds:
                why.append("%.1f s" % seconds)
            if kb / 1000.0 > a.megabytes:
                why.append("%.0f MB" % (kb / 1000.0))
            if why:
                why.append("load %.1f" % load)
                over.append("%s: %s%s" % (shown(args), ", ".join(why), (" (" + reason + ")") if reason else ""))
                print(over[-1], flush=True)
    print("\nslowest runs (s, MB, status, load, run, reason):")
    for seconds, kb, status, run, reason, load in sorted(times, reverse=True)[: a.slowest]:
        print("%6.2f %6.0f %4s %5.1f  %s  %s" % (seconds, kb / 1000.0, status, load, run, reason[:150]))
    print("%d runs, %d past the bounds; load %.1f at the start, %.1f at the end" %
          (len(runs), len(over), started, os.getloadavg()[0]))
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
