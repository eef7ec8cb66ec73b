#!/usr/bin/python3
"""Drives every exported type through the inspector with each integer member
(integer parameters and integer sets, as the inspector's --json lists them)
set to the ends of the integer range and to -1, and with lists of thousands of
names (a component list, each component-list option, each multiport's
connections; --names N of them, at most the most each may have, and one
past it; the options that take one number, SITES and KBASE, at the values
above, a negative one refused with status 2), and
reports every run that the sanitizers stopped, that crashed, that ran past the
time limit, or that ended with a usage error (a list past its most is refused
with status 2, as it should be; that run is reported only when it is not).

    scripts/sweep_integer_limits.py [--inspector PATH] [--jobs N] [--timeout S] [--names N] [TYPE ...]

The inspector is the sanitizer build's (build/native/bin/kx-inspect): an
UndefinedBehaviorSanitizer report ("runtime error:") stops the run there.
Exit status: 0 when no run was stopped, 1 otherwise (a type whose --json
fails, whose members are then not swept, counts as stopped).
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time
from arguments import MOST_JOBS, number, program, shown, typed, whole
from arguments import run as checked

VALUES = ["2147483647", "-2147483648", "-1"]
# For integer sets, besides each value alone: both ends of the range at once
# (an element's neighbours on either side).
SET_EXTRA = ["-2147483648,2147483647"]
# The options of a component list (the inspector's --list-option), and the
# most names a list may have (the README's Limits section).
LIST_OPTIONS = ["SEGMENTS", "CHEMISTRY", "TRUE-COMP", "POLYMER", "POLY-ATT", "CATA-ATT", "CATALYST", "SUBSTREAM-NAMES"]
# The options that take one whole number (the number of sites, a code).
NUMBERED_OPTIONS = ["SITES", "KBASE"]
MOST_COMPONENTS = 2000
MOST_OPTION_NAMES = 2000
MOST_CONNECTIONS = 10000
# The longest a run may take (--timeout), in seconds: a day.
MOST_SECONDS = 86400.0
INTEGER = re.compile(r"^-?[0-9]+$")
INTEGER_SET = re.compile(r"^\{(-?[0-9]+(, -?[0-9]+)*)?\}$")


def run(inspector, args, timeout):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="print_stacktrace=1")
    start = time.monotonic()
    try:
        p = subprocess.run([inspector] + args, capture_output=True, text=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return None, "", "timed out after %g s" % timeout, timeout
    return p.returncode, p.stdout, p.stderr, time.monotonic() - start


def names(stem, count):
    return ",".join("%s%d" % (stem, i + 1) for i in range(count))


def list_runs(type_name, multiports, count):
    """(arguments, refused) of the runs with lists of `count` names, and one
    past the most: refused tells that status 2 is the expected end."""
    runs = []
    for n in (min(count, MOST_COMPONENTS), MOST_COMPONENTS + 1):
        runs.append((["--components", names("C", n), type_name], n > MOST_COMPONENTS))
    for n in (min(count, MOST_OPTION_NAMES), MOST_OPTION_NAMES + 1):
        for option in LIST_OPTIONS:
            runs.append((["--list-option", "%s=%s" % (option, names("L", n)), type_name], n > MOST_OPTION_NAMES))
    for option in NUMBERED_OPTIONS:
        for v in VALUES:
            runs.append((["--list-option", "%s=%s" % (option, v), type_name], v.startswith("-")))
    for n in (min(count, MOST_CONNECTIONS), MOST_CONNECTIONS + 1):
        for port in multiports:
            runs.append((["--connect", "%s=%s" % (port, names("S", n)), type_name], n > MOST_CONNECTIONS))
    return runs


def members(inspector, target, timeout):
    """(name, kind) of the type's integer parameters ("integer"), sets that
    may hold integers ("set") and multiports ("multiport"). The target is a
    type's name or the inspector's arguments that name one (--case FILE:NAME:
    the members with the case's settings made)."""
    target = [target] if isinstance(target, str) else list(target)
    code, out, err, _ = run(inspector, ["--json"] + target, timeout)
    try:
        listed = json.loads(out)["members"]
    except (ValueError, KeyError, TypeError):
        return None, err or "no members in its --json"
    found = []
    for m in listed:
        if "MULTIPORT" in m.get("class", "") and "." not in m["name"]:
            found.append((m["name"], "multiport"))
            continue
        value = m.get("value")
        if value is None or "unit" in m or isinstance(value, bool):
            continue
        # Numbers come as JSON numbers: a real that holds a whole number too,
        # so the member's class tells an integer.
        if isinstance(value, (int, float)):
            if isinstance(value, int) and "INTEGER" in m.get("class", ""):
                found.append((m["name"], "integer"))
            continue
        if INTEGER.match(value):
            found.append((m["name"], "integer"))
        elif "STRINGSET" not in m.get("class", "") and INTEGER_SET.match(value):
            found.append((m["name"], "set"))
    return found, ""


def inspector_options(ap, build):
    """The options --inspector (the inspector of build/BUILD) and --timeout
    (seconds, above 0, at most a day) of a sweep's parser."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--inspector", type=typed(program, "--inspector"),
                    default=os.path.join(root, "build", build, "bin", "kx-inspect"))
    ap.add_argument("--timeout", type=typed(number, "--timeout", low=0, high=MOST_SECONDS, low_open=True),
                    default=60.0)


def listed_types(ap, inspector, wanted, timeout):
    """The types the inspector lists, or those wanted: a name it does not
    list is a usage error."""
    code, out, err, _ = run(inspector, ["--list"], timeout)
    # --list prints a heading, then per family a line of its name and one
    # indented line per type: NAME, kind, description.
    types = [l.split()[0] for l in out.splitlines() if l.startswith("  ") and l.strip()]
    if not types:
        ap.error("%s --list lists no types (status %s): %s" % (inspector, code, err.strip()[:200]))
    known = set(t.lower() for t in types)
    for t in wanted:
        if t.lower() not in known:
            ap.error('TYPE takes a type %s --list lists, not "%s"' % (inspector, shown(t)))
    return wanted or types


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    inspector_options(ap, "native")
    ap.add_argument("--jobs", type=typed(whole, "--jobs", low=1, high=MOST_JOBS), default=min(os.cpu_count() or 2,
                                                                                             MOST_JOBS))
    ap.add_argument("--names", type=typed(whole, "--names", low=1, high=MOST_CONNECTIONS), default=3000,
                    help="names in each list of the list runs (each list at no more than its most)")
    ap.add_argument("types", nargs="*")
    a = ap.parse_args()

    types = listed_types(ap, a.inspector, a.types, a.timeout)
    runs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        listed = list(pool.map(lambda t: (t, members(a.inspector, t, a.timeout)), types))
    # A type whose members could not be listed is not swept: it is stopped.
    stopped = []
    for t, (found, err) in listed:
        if found is None:
            stopped.append("%s: --json failed: %s" % (t, err.strip()[:200]))
            print(stopped[-1])
            continue
        for name, kind in found:
            if kind == "multiport":
                continue
            for v in VALUES + (SET_EXTRA if kind == "set" else []):
                runs.append((["--set", "%s=%s" % (name, v), t], False))
        runs += list_runs(t, [name for name, kind in found if kind == "multiport"], a.names)
    print("%d types, %d runs" % (len(types), len(runs)), flush=True)

    def shown(args):
        return " ".join(w if len(w) < 60 else w[:40] + "...(%d names)" % (w.count(",") + 1) for w in args)

    slowest = (0.0, None)
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {pool.submit(run, a.inspector, args, a.timeout): (args, refused) for args, refused in runs}
        for f in concurrent.futures.as_completed(futures):
            args, refused = futures[f]
            code, _, err, seconds = f.result()
            if seconds > slowest[0]:
                slowest = (seconds, shown(args))
            why = None
            if code is None:
                why = err
            elif "runtime error:" in err or "Sanitizer" in err:
                lines = [l for l in err.splitlines() if "runtime error:" in l or "ERROR:" in l]
                why = (lines[0] if lines else err.strip().splitlines()[-1]).strip()
            elif code < 0 or code > 2:
                why = "ended with status %d" % code
            elif refused and code != 2:
                why = "a list past its most was not refused (status %d)" % code
            elif code == 2 and not refused:
                why = "usage error: " + err.strip()[:200]
            if why:
                stopped.append("%s: %s" % (shown(args), why))
                print(stopped[-1], flush=True)
    print("%d runs, %d stopped (%d of them types whose --json failed); slowest %.1f s (%s)" %
          (len(runs), len(stopped), sum(found is None for _, (found, _) in listed), slowest[0], slowest[1]))
    return 1 if stopped else 0


if __name__ == "__main__":
    # The parser prints its own help.
    sys.exit(checked(lambda argv: main(), None))
