#!/usr/bin/python3
"""Times every exported type at the largest sizes the host's limits accept:
each integer member (integer parameters and integer sets, as the inspector's
--json lists them) set to as many elements as a set may have, the component
list, each component-list option and each multiport's connections at the
most names each may have (the README's Limits section). One run per type
and size, each bounded by --timeout seconds, its time and peak memory
measured by /usr/bin/time. Prints every run that took longer than --seconds
or more than --megabytes, that ran out of time or of storage, or that ended
other than with status 0 or 1 (a size refused ends with status 1 and its
reason), and a table of the slowest runs, each with the machine's load (the
one-minute load average) as it ended.

With --cases, it drives the reference cases (every `case NAME TYPE` of
tests/reference/*.cases, or those named FILE:NAME) instead: each case with
each size setting of its type as the case leaves it, at --sizes (1,000,
10,000 and the most, by default; a list of names at no more than its most),
so that the solve runs over the sizes. The members are read from the case's
own --json.

With --past, each size setting is driven instead just past its most (one
more element or name) and at a huge size (2147483647 elements; a list of
--huge-names names, as many as one argument of the command line holds):
a run that ends with status 1 or 2 and names a limit is a refusal, and one
that took over --refusal-seconds is listed (in either mode); status 2, a
usage error, is expected there. An integer member that sizes nothing may
take any value: such runs are listed only past the other bounds.

Every run past the bounds, and every slowest run that took --ratio-from
seconds or more, is run again at half its size and then at its size, one
after the other on one core: the time at 2n over the time at n of those two
runs is then shown (about 2 for a run linear in its size, 4 for a quadratic
one; ">" when the run at 2n ran out of time again).

    scripts/sweep_sizes.py [--inspector PATH] [--cores LIST] [--timeout S]
                         [--seconds S] [--megabytes MB] [--slowest N]
                         [--address-space MB] [--ratio-from S]
                         [--cases [--sizes N,N,...] | --past [--huge-names N]]
                         [--refusal-seconds S] [TYPE ... | FILE:NAME ...]

The inspector is the Release build's (build/release/bin/kx-inspect), as a
user runs it. Each run is pinned to one core of --cores (a list such as
10-14 or 2,5-6; by default the machine's last five cores, or all of them
where it has fewer), one run per core at a time, its address space held to --address-space (a run that reaches it
ends with its storage run out, and is listed). Exit status: 0 when no run
passed the bounds, 1 otherwise (a run ending other than with 0, 1 or 2 is
past them, and so is a type or case whose --json fails, which is not
driven).
"""
import argparse
import concurrent.futures
import glob
import os
import queue
import resource
import subprocess
import sys
import tempfile
import time
from arguments import number, run as checked, shown, typed, whole

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sweep_integer_limits import (LIST_OPTIONS, MOST_COMPONENTS, MOST_CONNECTIONS, MOST_OPTION_NAMES,  # noqa: E402
                                  NUMBERED_OPTIONS, inspector_options, listed_types, members, names)

# The most elements a set may have (kvt::kMostSetElements).
MOST_SET_ELEMENTS = 110000
# The largest integer a size setting can give.
HUGE_SIZE = 2147483647
# The most names of a huge list: its argument (--connect P=S1,...) within
# the most one argument of a command may hold (Linux's MAX_ARG_STRLEN, 32
# pages of 4,096 bytes).
MOST_HUGE_NAMES = 18000
# The most of each kind of size setting.
MOST = {"integer": MOST_SET_ELEMENTS, "set": MOST_SET_ELEMENTS, "multiport": MOST_CONNECTIONS,
        "components": MOST_COMPONENTS, "list": MOST_OPTION_NAMES, "numbered": MOST_SET_ELEMENTS}


def cores(text):
    """The cores of a list such as 10-14 or 2,5-6, each one of the machine's."""
    out = []
    last = (os.cpu_count() or 1) - 1
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        first = whole(lo, "--cores", low=0, high=last)
        out += list(range(first, whole(hi, "--cores", low=first, high=last) + 1 if hi else first + 1))
    return out


def sizes_list(text):
    """The sizes of --sizes, N,N,..., each a whole number from 1 to the most
    elements of a set (a list is driven at no more than its own most)."""
    return [whole(s, "--sizes", low=1, high=MOST_SET_ELEMENTS) for s in text.split(",")]


def timed(inspector, args, core, timeout, address_space):
    """(status or None when out of time, seconds, peak kB, the line of the
    report's diagnostics that tells a limit) of one run."""

    def held():
        if address_space:
            limit = int(address_space * 1e6)
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    with tempfile.NamedTemporaryFile("r", suffix=".time") as measured:
        command = ["/usr/bin/time", "-o", measured.name, "-f", "%e %M", "timeout", str(timeout), "taskset", "-c",
                   str(core), inspector] + args
        start = time.monotonic()
        p = subprocess.run(command, capture_output=True, text=True, preexec_fn=held)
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


class Run:
    """One size setting of a target (a type's name, or --case FILE:NAME): the
    kind of setting, the member or option it sets and its size."""

    def __init__(self, target, kind, name, n):
        self.target, self.kind, self.name, self.n = target, kind, name, n

    def args(self, n=None):
        n = self.n if n is None else n
        # Only the kind's own setting is made: a huge size would make a list
        # of every kind's names.
        setting = {
            "integer": lambda: ["--set", "%s=%d" % (self.name, n)],
            "set": lambda: ["--set", "%s=1:%d" % (self.name, n)],
            "multiport": lambda: ["--connect", "%s=%s" % (self.name, names("S", n))],
            "components": lambda: ["--components", names("C", n)],
            "list": lambda: ["--list-option", "%s=%s" % (self.name, names("L", n))],
            "numbered": lambda: ["--list-option", "%s=%d" % (self.name, n)],
        }[self.kind]()
        return self.target + setting

    def shown(self, n=None):
        n = self.n if n is None else n
        setting = {
            "integer": "--set %s=%d" % (self.name, n),
            "set": "--set %s=1:%d" % (self.name, n),
            "multiport": "--connect %s=(%d names)" % (self.name, n),
            "components": "--components (%d names)" % n,
            "list": "--list-option %s=(%d names)" % (self.name, n),
            "numbered": "--list-option %s=%d" % (self.name, n),
        }[self.kind]
        return " ".join(self.target + [setting])


def size_runs(target, found, sizes):
    """The runs of one target at each of the sizes, each kind of setting at
    no more than its most."""
    runs = []
    for name, kind in settings_of(found):
        for n in sorted(set(min(s, MOST[kind]) for s in sizes)):
            runs.append(Run(target, kind, name, n))
    return runs


def settings_of(found):
    """Every size setting of a target: its integer members as found, the
    component list, each list option and each numbered option."""
    return list(found) + [("", "components")] + [(o, "list") for o in LIST_OPTIONS] + \
        [(o, "numbered") for o in NUMBERED_OPTIONS]


def past_runs(target, found, huge_names):
    """The runs of one target just past each setting's most and at a huge
    size (a list at huge_names names)."""
    runs = []
    for name, kind in settings_of(found):
        huge = HUGE_SIZE if kind in ("integer", "set", "numbered") else max(huge_names, MOST[kind] + 1)
        for n in (MOST[kind] + 1, huge):
            runs.append(Run(target, kind, name, n))
    return runs


def reference_cases(ap, root, wanted):
    """--case arguments of every case of tests/reference/*.cases (FILE:NAME),
    or of those wanted: one no file holds is a usage error."""
    out = []
    for path in sorted(glob.glob(os.path.join(root, "tests", "reference", "*.cases"))):
        with open(path) as f:
            for line in f:
                words = line.split()
                if len(words) >= 3 and words[0] == "case":
                    out.append("%s:%s" % (os.path.basename(path), words[1]))
    if wanted:
        known = set(c.lower() for c in out)
        for w in wanted:
            if w.lower() not in known:
                ap.error('--cases takes FILE:NAME of a case of tests/reference/*.cases, not "%s"' % shown(w))
        lowered = set(w.lower() for w in wanted)
        out = [c for c in out if c.lower() in lowered]
    return [["--case", c] for c in out]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    inspector_options(ap, "release")
    count = os.cpu_count() or 1
    ap.add_argument("--cores", type=cores, default=f"{max(0, count - 5)}-{count - 1}")
    ap.add_argument("--seconds", type=typed(number, "--seconds", low=0), default=10.0)
    ap.add_argument("--megabytes", type=typed(number, "--megabytes", low=0), default=1000.0)
    # At most a terabyte: a limit setrlimit takes on every machine.
    ap.add_argument("--address-space", type=typed(number, "--address-space", low=0, high=1e6), default=4000.0,
                    help="MB; 0 for none")
    ap.add_argument("--slowest", type=typed(whole, "--slowest", low=0, high=1000000), default=20)
    ap.add_argument("--ratio-from", type=typed(number, "--ratio-from", low=0), default=1.0)
    ap.add_argument("--cases", action="store_true", help="the reference cases, solved, at --sizes")
    ap.add_argument("--sizes", type=sizes_list)
    ap.add_argument("--past", action="store_true", help="each size just past its most and at a huge size")
    ap.add_argument("--huge-names", type=typed(whole, "--huge-names", low=1, high=MOST_HUGE_NAMES), default=15000,
                    help="the names of a huge list (--past)")
    ap.add_argument("--refusal-seconds", type=typed(number, "--refusal-seconds", low=0), default=1.0)
    ap.add_argument("targets", nargs="*")
    a = ap.parse_args()

    if a.cases:
        targets = reference_cases(ap, root, a.targets)
        sizes = a.sizes or [1000, 10000, MOST_SET_ELEMENTS]
    else:
        targets = [[t] for t in listed_types(ap, a.inspector, a.targets, a.timeout)]
        sizes = a.sizes or [MOST_SET_ELEMENTS]
    runs = []
    # The targets whose members could not be listed, which are not driven:
    # past the bounds.
    unlisted = []
    for target in targets:
        found, err = members(a.inspector, target, a.timeout)
        if found is None:
            unlisted.append(" ".join(target))
            print("%s: --json failed: %s" % (" ".join(target), err.strip()[:200]), flush=True)
            continue
        runs += past_runs(target, found, a.huge_names) if a.past else size_runs(target, found, sizes)
    print("%d %s, %d runs" % (len(targets), "cases" if a.cases else "types", len(runs)), flush=True)

    free = queue.Queue()
    for c in a.cores:
        free.put(c)

    def one(run, n=None):
        core = free.get()
        try:
            return timed(a.inspector, run.args(n), core, a.timeout, a.address_space)
        finally:
            free.put(core)

    def paired(run):
        # At n / 2, then at n, on the same core in turn.
        core = free.get()
        try:
            return [timed(a.inspector, run.args(n), core, a.timeout, a.address_space) for n in (run.n // 2, run.n)]
        finally:
            free.put(core)

    def past(status, seconds, kb, reason):
        why = []
        if status is None:
            why.append("out of time after %g s" % a.timeout)
        elif status not in (0, 1, 2) or (status == 2 and not a.past):
            why.append("status %d" % status)
        if status in (1, 2) and reason and seconds > a.refusal_seconds:
            why.append("refused in %.2f s" % seconds)
        if seconds > a.seconds:
            why.append("%.1f s" % seconds)
        if kb / 1000.0 > a.megabytes:
            why.append("%.0f MB" % (kb / 1000.0))
        if "storage ran out" in reason:
            why.append("storage ran out")
        return why

    over, times = [], []
    started = os.getloadavg()[0]
    with concurrent.futures.ThreadPoolExecutor(max_workers=free.qsize()) as pool:
        futures = {pool.submit(one, run): run for run in runs}
        for f in concurrent.futures.as_completed(futures):
            run = futures[f]
            status, seconds, kb, reason = f.result()
            load = os.getloadavg()[0]
            times.append((seconds, kb, status, run, reason, load))
            why = past(status, seconds, kb, reason)
            if why:
                over.append((run, why + ["load %.1f" % load], reason))
                print("%s: %s%s" % (run.shown(), ", ".join(why + ["load %.1f" % load]),
                                    (" (" + reason + ")") if reason else ""), flush=True)
        times.sort(key=lambda t: t[0], reverse=True)
        slowest = times[: a.slowest]
        # The ratio at 2n over n of every run past the bounds and every slow
        # one among the slowest: each run again at half its size and at its
        # size.
        again = {}
        for seconds, _, status, run, _, _ in slowest:
            if run.n >= 2 and (seconds >= a.ratio_from or status is None):
                again[id(run)] = run
        for run, _, _ in over:
            if run.n >= 2:
                again[id(run)] = run
        pairs = {key: pool.submit(paired, run) for key, run in again.items()}
        halved = {key: f.result() for key, f in pairs.items()}

    def ratio(run):
        pair = halved.get(id(run))
        if not pair:
            return ""
        (hs, ht, _, _), (fs, ft, _, _) = pair
        if hs is None:
            return "(n out of time)"
        return "%s%.2f (%.2f, %.2f s)" % (">" if fs is None else "", ft / max(ht, 1e-3), ht, ft)

    if over:
        print("\npast the bounds (run: why; time at 2n over n (at n, 2n)):")
        for run, why, reason in over:
            print("%s: %s; %s%s" % (run.shown(), ", ".join(why), ratio(run) or "-",
                                    (" (" + reason[:150] + ")") if reason else ""))
    print("\nslowest runs (s, MB, status, load, time at 2n over n (at n, 2n), run, reason):")
    for seconds, kb, status, run, reason, load in slowest:
        print("%6.2f %6.0f %4s %5.1f %-24s %s  %s" % (seconds, kb / 1000.0, status, load, ratio(run),
                                                     run.shown(), reason[:150]))
    if unlisted:
        print("\nnot driven, their --json failed: %s" % ", ".join(unlisted))
    print("%d runs, %d past the bounds, %d %s not driven; load %.1f at the start, %.1f at the end" %
          (len(runs), len(over), len(unlisted), "cases" if a.cases else "types", started, os.getloadavg()[0]))
    return 1 if over or unlisted else 0


if __name__ == "__main__":
    # The parser prints its own help.
    sys.exit(checked(lambda argv: main(), None))
