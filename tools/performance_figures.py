#!/usr/bin/python3
"""Prints the rows of docs/performance.md's column tables from the commands
that give them, so that a figure that changes is measured again, not edited.

usage: tools/performance_figures.py solve BIN [TRAYS...]
       tools/performance_figures.py phases BIN [TRAYS...]
       tools/performance_figures.py times BIN MESH CORE ROUNDS [TRAYS...]

BIN is a kx-column (build/release/bin/kx-column or build/bench/bin/...),
MESH the independent model's kx-mesh-ipopt (build/bench/bin/kx-mesh-ipopt).
  solve   the solve's counts (kx-column's converged line) and its
          instructions (callgrind, collecting kvt::SolveAfterStart::Solve)
  phases  the whole run's instructions and those of the build, the drive,
          the solve and the release (callgrind_annotate --inclusive=yes)
  times   ROUNDS runs of each in turn on core CORE (/usr/bin/time): the
          range and median of the user time and the range of the most
          resident, and the ratio of the user times' medians (the elapsed
          time follows what else the core runs); runs with more than 0.1 s
          of system time (the kernel clearing fresh pages) are left out,
          and counted
The trays default to 10 80 200 1000 (times: 250 1000). Prints one markdown
row a size; exits with 1 where a command fails.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tests", "reference"))
from arguments import Refused, choice, program, run as checked, whole  # noqa: E402

UNTUNED = dict(os.environ, GLIBC_TUNABLES="")
# The trays kx-column takes, and the most rounds of the times.
FEWEST_TRAYS, MOST_TRAYS, MOST_ROUNDS = 2, 1000, 1000


def run(command, env=None):
    try:
        done = subprocess.run(command, capture_output=True, text=True, env=env)
    except OSError as fault:
        sys.exit("%s could not be run: %s" % (command[0], fault.strerror))
    if done.returncode != 0:
        sys.exit("%s exited with %d:\n%s" % (" ".join(command), done.returncode, done.stderr[-2000:]))
    return done


def collected(text):
    found = re.search(r"Collected : ([0-9]+)", text)
    if not found:
        sys.exit("no instruction count in:\n" + text[-2000:])
    return int(found.group(1))


def mega(n):
    return "{:,.1f}".format(n / 1e6)


def solve(binary, trays):
    for n in trays:
        out = run([binary, "--trays", str(n)]).stdout
        line = re.search(r"converged: ([0-9]+) equations, [0-9]+ free variables, ([0-9]+) blocks \(largest ([0-9]+)\); "
                         r"([0-9]+) coupled Newton steps.*, ([0-9]+) steps on blocks of one", out)
        if not line:
            sys.exit("no converged line for %d trays:\n%s" % (n, out))
        grind = run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", "--collect-atstart=no",
                     "--toggle-collect=kvt::SolveAfterStart::Solve(*", binary, "--trays", str(n)], UNTUNED)
        instructions = collected(grind.stderr)
        equations = int(line.group(1))
        print("| %d | %s | %s (%s) | %s | %s | %s | %s |" %
              (n, "{:,}".format(equations), "{:,}".format(int(line.group(2))), "{:,}".format(int(line.group(3))),
               line.group(4), line.group(5), mega(instructions), "{:,}".format(round(instructions / equations))))


PHASES = [("built", "kx_examples::BenzeneTolueneColumn::BenzeneTolueneColumn("),
          ("drive", "kvt::Drive("),
          ("solve", "kvt::SolveAfterStart::Solve("),
          ("released", "kx_examples::BenzeneTolueneColumn::~BenzeneTolueneColumn(")]


def phases(binary, trays):
    for n in trays:
        with tempfile.TemporaryDirectory() as scratch:
            out = os.path.join(scratch, "callgrind.out")
            grind = run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, binary, "--trays", str(n)],
                        UNTUNED)
            total = collected(grind.stderr)
            listing = run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out]).stdout
        cells = [mega(total)]
        for name, symbol in PHASES:
            counts = [int(m.group(1).replace(",", "")) for m in
                      (re.match(r"\s*([0-9,]+) .*?" + re.escape(symbol), l) for l in listing.splitlines()) if m]
            if not counts:
                sys.exit("no %s (%s) in the profile of %d trays" % (name, symbol, n))
            cells.append(mega(max(counts)))
        print("| %d | %s |" % (n, " | ".join(cells)))


def timed(command, core):
    done = run(["taskset", "-c", core, "/usr/bin/time", "-f", "TIMED %e %U %S %M"] + command)
    found = re.search(r"TIMED ([0-9.]+) ([0-9.]+) ([0-9.]+) ([0-9]+)", done.stderr)
    return [float(found.group(k)) for k in range(1, 4)] + [int(found.group(4)) / 1000.0]


def spread(values, unit, digits):
    form = "%." + str(digits) + "f"
    return ((form + " to " + form + " %s, " + form + " at the median") %
            (min(values), max(values), unit, statistics.median(values)))


def times(binary, mesh, core, rounds, trays):
    for n in trays:
        runs = {"stand-in": [], "model": []}
        for _ in range(rounds):
            runs["stand-in"].append(timed([binary, "--trays", str(n)], core))
            runs["model"].append(timed([mesh, str(n)], core))
        cells = []
        for key in ("stand-in", "model"):
            kept = [r for r in runs[key] if r[2] <= 0.1]
            if not kept:
                sys.exit("every run of %s at %d trays took more than 0.1 s of system time" % (key, n))
            cells.append("user %s; %s; %d of %d runs" %
                         (spread([r[1] for r in kept], "s", 3), spread([r[3] for r in kept], "MB", 1), len(kept),
                          rounds))
            runs[key] = kept
        model = statistics.median(r[1] for r in runs["model"])
        ratio = ("%.1f times" % (statistics.median(r[1] for r in runs["stand-in"]) / model) if model > 0 else
                 "the model under the timer's 0.01 s")
        print("| %d | %s | %s | %s |" % (n, cells[0], cells[1], ratio))


def main(argv):
    if len(argv) < 3:
        raise Refused("takes solve, phases or times and a kx-column")
    mode = choice(argv[1], "the first argument", ("solve", "phases", "times"))
    if mode == "times" and len(argv) < 6:
        raise Refused("times takes BIN MESH CORE ROUNDS, not %d arguments" % (len(argv) - 2))
    binary = program(argv[2], "BIN")
    counts = argv[6:] if mode == "times" else argv[3:]
    trays = [whole(t, "TRAYS", low=FEWEST_TRAYS, high=MOST_TRAYS) for t in counts]
    if mode == "times":
        mesh = program(argv[3], "MESH")
        core = str(whole(argv[4], "CORE", low=0, high=(os.cpu_count() or 1) - 1))
        times(binary, mesh, core, whole(argv[5], "ROUNDS", low=1, high=MOST_ROUNDS), trays or [250, 1000])
    else:
        (solve if mode == "solve" else phases)(binary, trays or [10, 80, 200, 1000])
    return 0


if __name__ == "__main__":
    sys.exit(checked(main, __doc__.strip() + "\n"))
