#!/usr/bin/python3
"""Measures the figures of docs/performance.md with the commands that give
them, so that a figure that changes is measured again, not edited.

usage: scripts/performance_figures.py check [--write] [--jobs N] [--release DIR] [--bench DIR]
       scripts/performance_figures.py solve BIN [TRAYS...]
       scripts/performance_figures.py phases BIN [TRAYS...]
       scripts/performance_figures.py sweep BIN [TRAYS...]
       scripts/performance_figures.py sweeps BIN
       scripts/performance_figures.py sizes COMPILER
       scripts/performance_figures.py inspector INSPECT
       scripts/performance_figures.py cache BIN MESH
       scripts/performance_figures.py memory BENCH
       scripts/performance_figures.py growth BENCH
       scripts/performance_figures.py dimensions RELEASE
       scripts/performance_figures.py times BIN MESH CORE ROUNDS [TRAYS...]
       scripts/performance_figures.py trays BIN CORE ROUNDS

  check   measures every deterministic table of docs/performance.md (all
          the modes below but times and trays, which time runs) and
          names each figure that differs from the document's by more
          than 1 % (or a row the document or the measurement lacks) and
          each input of dimensions whose growth exponent is above 1.3;
          exits with 1 where one is. --write
          puts the measured rows in the document's place. The programs
          are DIR/bin/kx-column and kx-inspect of --release (default
          build/release) and kx-bench and kx-mesh-ipopt of --bench
          (default build/bench); N jobs at once (default 3).
BIN is a kx-column (build/release/bin/kx-column), MESH the independent
model's kx-mesh-ipopt (build/bench/bin/kx-mesh-ipopt), INSPECT a kx-inspect,
BENCH a kx-bench (build/bench/bin/kx-bench).
  solve   the solve's counts (kx-column's converged line) and its
          instructions (callgrind, collecting kvt::SolveAfterStart::Solve)
  phases  the whole run's instructions (fed on tray 5), per tray, those of
          the build, the drive, the solve and the release
          (callgrind_annotate --inclusive=yes), and the whole run's fed on
          the middle tray, per tray
  sweep   the whole run's instructions and its coupled steps (or that it
          was not solved) at refluxes of 100, 1e6 and 1e8 kmol/h, those
          past what the trays carry as multiples of the first
  sweeps  the columns of scripts/sweep_columns.py's three sweeps (first,
          second, tall), how many converged, and how many in each count
          of coupled steps
  sizes   each object's bytes in the 64-bit build (sizeof, compiled by
          COMPILER, g++ in check) and its block's where it has one
  inspector  the instructions of kx-inspect's --help, TRAY_FLOOD, STAGE
          and PIPE_INT runs
  cache   callgrind's simulated cache misses (data reads missing the first
          level and the last, writes missing the last) of kx-column
          --trays 1000 and kx-mesh-ipopt 1000
  memory  the heap and the flowsheet's census of ColumnWholeRun (kx-bench)
  growth  SizeGrowth's sizes n, the heap held at n and its ratio at 2n
  dimensions  each input a user can grow, given at 0, n and 8n to kx-inspect
          or kx-column of RELEASE (a build folder, build/release in
          check): the whole run's instructions at each and the growth
          exponent log((I(8n) - I(0)) / (I(n) - I(0))) / log 8, the run at 0
          (or the smallest form) taken away so that the start-up does not
          hide the growth; it and check exit with 1 where one is above
          1.3 (all of this work is linear)
  times   ROUNDS runs of each in turn on core CORE (/usr/bin/time): the
          range and median of the user time and the range of the most
          resident, and the ratio of the user times' medians (the elapsed
          time follows what else the core runs); runs with more than 0.1 s
          of system time (the kernel clearing fresh pages) are left out,
          and counted
  trays   the least processor time (user and system) of ROUNDS runs of
          each column on core CORE, at 125 to 1000 trays in steps of 125,
          of the column of reflux 100 and distillate 50 kmol/h and that of
          reflux 35,000 and distillate 50.582, each fed on its first, middle,
          last but one and last tray: a row for each, with the growth
          exponent log(t(1000) / t(125)) / log 8 and the largest ratio of a
          size's time to the line through its neighbours' (the two after
          or before it, drawn on, for 125 and 1000 trays); it exits with 1
          where an exponent is above 1.3 or a ratio above 1.5
Each mode but check prints its markdown rows; a command that fails ends the
script with 1.
"""
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from arguments import Failed, Output, Refused, choice, program, run as checked, whole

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


def solve_row(binary, n):
    out = run([binary, "--trays", str(n)]).stdout
    line = re.search(r"converged: ([0-9]+) equations, [0-9]+ free variables, ([0-9]+) blocks \(largest ([0-9]+)\); "
                     r"([0-9]+) coupled Newton steps.*, ([0-9]+) steps on blocks of one", out)
    if not line:
        sys.exit("no converged line for %d trays:\n%s" % (n, out))
    instructions = solve_instructions(binary, ["--trays", str(n)])
    equations = int(line.group(1))
    return ("| %d | %s | %s (%s) | %s | %s | %s | %s |" %
            (n, "{:,}".format(equations), "{:,}".format(int(line.group(2))), "{:,}".format(int(line.group(3))),
             line.group(4), line.group(5), mega(instructions), "{:,}".format(round(instructions / equations))))


def solve_instructions(binary, arguments):
    """The instructions of kvt::SolveAfterStart::Solve."""
    grind = run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", "--collect-atstart=no",
                 "--toggle-collect=kvt::SolveAfterStart::Solve(*", binary] + arguments, UNTUNED)
    return collected(grind.stderr)


def whole_run(binary, arguments):
    return collected(run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", binary] + arguments,
                         UNTUNED).stderr)


PHASES = [("built", "kx_examples::BenzeneTolueneColumn::BenzeneTolueneColumn("),
          ("drive", "kvt::Drive("),
          ("solve", "kvt::SolveAfterStart::Solve("),
          ("released", "kx_examples::BenzeneTolueneColumn::~BenzeneTolueneColumn(")]


def phases_row(binary, n):
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "callgrind.out")
        grind = run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, binary, "--trays", str(n)],
                    UNTUNED)
        total = collected(grind.stderr)
        listing = run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out]).stdout
    cells = [mega(total), "%.2f" % (total / 1e6 / n)]
    for name, symbol in PHASES:
        counts = [int(m.group(1).replace(",", "")) for m in
                  (re.match(r"\s*([0-9,]+) .*?" + re.escape(symbol), l) for l in listing.splitlines()) if m]
        if not counts:
            sys.exit("no %s (%s) in the profile of %d trays" % (name, symbol, n))
        cells.append(mega(max(counts)))
    middle = n // 2
    fed = whole_run(binary, ["--trays", str(n), "--feed-tray", str(middle)])
    cells += ["%s (tray %d)" % (mega(fed), middle), "%.2f" % (fed / 1e6 / n)]
    return "| %d | %s |" % (n, " | ".join(cells))


def outcome(binary, arguments):
    """"N steps", the coupled steps kx-column gives, or "not solved" where
    its start overfilled the trays."""
    out = run_any([binary] + arguments).stdout
    found = re.search(r"([0-9]+) coupled Newton steps", out)
    if found:
        return "%s steps" % found.group(1)
    if re.search(r"^drive .*, not solved$", out, re.M):
        return "not solved"
    sys.exit("no coupled steps in the output of %s:\n%s" % (" ".join(arguments), out[-2000:]))


REFLUXES = ["100", "1e6", "1e8"]


def sweep_row(binary, n):
    cells, converged = [], None
    for reflux in REFLUXES:
        arguments = ["--trays", str(n), "--reflux", reflux]
        grind = run_any(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", binary] + arguments,
                        UNTUNED)
        instructions = collected(grind.stderr)
        if converged is None:
            converged = instructions
            cells.append("%.2f, %s" % (instructions / 1e6, outcome(binary, arguments)))
        else:
            cells.append("%.2f (%.2f), %s" % (instructions / 1e6, instructions / converged,
                                              outcome(binary, arguments)))
    return "| %d | %s |" % (n, " | ".join(cells))


def run_any(command, env=None):
    """`command`'s output whatever its status (a column that fails exits
    with 1 and prints its counts all the same)."""
    try:
        return subprocess.run(command, capture_output=True, text=True, env=env)
    except OSError as fault:
        sys.exit("%s could not be run: %s" % (command[0], fault.strerror))


INSPECTOR_RUNS = [["--help"], ["TRAY_FLOOD"], ["STAGE"], ["PIPE_INT"]]


def inspector_row(inspect, arguments):
    return "| `%s` | %.2f |" % (" ".join(arguments), whole_run(inspect, arguments) / 1e6)


# The simulated caches, every level given: valgrind's own choice follows the
# processor it runs on, so that the misses would follow it too.
CACHES = ["--I1=32768,8,64", "--D1=32768,8,64", "--LL=33554432,16,64"]


def cache_row(command):
    with tempfile.TemporaryDirectory() as scratch:
        grind = run(["valgrind", "--tool=callgrind", "--cache-sim=yes"] + CACHES +
                    ["--callgrind-out-file=" + os.path.join(scratch, "out")] + command, UNTUNED)
    events = re.search(r"Events *: ([A-Za-z0-9 ]+)\n", grind.stderr)
    counts = re.search(r"Collected *: ([0-9 ]+)\n", grind.stderr)
    if not events or not counts:
        sys.exit("no cache events in:\n" + grind.stderr[-2000:])
    e = dict(zip(events.group(1).split(), (int(c) for c in counts.group(1).split())))
    return "| `%s` | %s | %.2f | %.2f | %.2f |" % (
        " ".join([os.path.basename(command[0])] + command[1:]), mega(e["Ir"]), e["D1mr"] / 1e6, e["DLmr"] / 1e6,
        e["DLmw"] / 1e6)


SWEEPS = ["first", "second", "tall"]


def sweep_columns_row(binary, name):
    """scripts/sweep_columns.py's sweep `name`: its columns, how many
    converged, and how many took each count of coupled steps."""
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, name + ".out")
        run(["/usr/bin/python3", os.path.join(here, "sweep_columns.py"), binary, out, "1", name])
        with open(out, encoding="utf-8") as f:
            fields = [line.split(" | ") for line in f.read().splitlines() if line.strip()]
    steps = {}
    for f in fields:
        if f[4] == "converged":
            steps[int(f[5])] = steps.get(int(f[5]), 0) + 1
    return "| %s | %d | %d | %s |" % (name, len(fields), sum(steps.values()),
                                      ", ".join("%d (%d)" % (k, steps[k]) for k in sorted(steps)))


# Each kind of object of the sizes' table and the sizeof expressions of its
# bytes (compiled with every folder of host/ on the include path, and the
# blocks' members made public so that their types can be named).
SIZES = [("real variable", "KX_REALVARIABLE", "KX_Variable::Rare"),
         ("real parameter", "KX_REALPARAMETER", "KX_REALPARAMETER::Rare"),
         ("integer or logical parameter", "KX_INTEGERPARAMETER", "KX_LOGICALPARAMETER"),
         ("string parameter", "KX_STRINGPARAMETER", "KX_STRINGPARAMETER::Rare"),
         ("integer or text set", "KX_INTEGERSET", "KX_STRINGSET"),
         ("model", "KX_ModelType", "KX_Container"),
         ("array", "KX_Matrix", "KX_Matrix::Filled"),
         ("sent equation; tree node", "kvt::SentEquation", "kvt::TreeNode")]


def sizes_rows(compiler="g++"):
    """The sizes' table's rows: each kind's cell of bytes, the others kept
    as the document has them ("*")."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
    host = os.path.join(root, "host")
    folders = sorted(os.path.join(host, d) for d in os.listdir(host) if os.path.isdir(os.path.join(host, d)))
    source = ('#include "kvt_varparam.h"\n#include "kvt_arrays.h"\n#include "kvt_model.h"\n#include <cstdio>\n'
              "int main() {\n" + "".join('  std::printf("%%zu %%zu\\n", sizeof(%s), sizeof(%s));\n' % (a, b)
                                         for _, a, b in SIZES) + "}\n")
    with tempfile.TemporaryDirectory() as scratch:
        program_file = os.path.join(scratch, "sizes")
        with open(program_file + ".cpp", "w") as f:
            f.write(source)
        run([compiler, "-std=c++17", "-Dprivate=public", "-Dprotected=public"] + ["-I" + d for d in folders] +
            [program_file + ".cpp", "-o", program_file])
        printed = run([program_file]).stdout.split("\n")
    rows = []
    for (kind, _, block), line in zip(SIZES, printed):
        a, b = line.split()
        blocks = block.endswith(("::Rare", "::Filled"))
        rows.append((kind, "%s; %s%s" % (a, "its block " if blocks else "", b)))
    return rows


MEMORY_TRAYS = [250, 1000]


def benchmarks(bench, pattern):
    """The runs of kx-bench's benchmarks that `pattern` filters, from its
    JSON document; an output that is none ends the script with 1."""
    import json
    out = run([bench, "--benchmark_min_time=0.01", "--benchmark_format=json", "--benchmark_filter=" + pattern]).stdout
    try:
        return list(json.loads(out)["benchmarks"])
    except (ValueError, KeyError, TypeError):
        sys.exit("%s printed no benchmarks' JSON document:\n%s" % (bench, out[-2000:]))


def memory_counters(bench):
    found = {}
    for b in benchmarks(bench, "ColumnWholeRun/trays:(%s)/" % "|".join(str(n) for n in MEMORY_TRAYS)):
        found[int(re.search(r"trays:([0-9]+)", b["name"]).group(1))] = b
    return found


def memory_rows(bench):
    counters = memory_counters(bench)
    heap, census = [], []
    for n in MEMORY_TRAYS:
        c = counters[n]
        heap.append("| %d | %s | %.1f MB | %.1f MB | %s B, %s B |" % (
            n, "{:,}".format(round(c["equations"])), c["built_bytes"] / 1e6, c["held_bytes"] / 1e6,
            "{:,}".format(round(c["built_per_equation"])), "{:,}".format(round(c["held_per_equation"]))))
        census.append("| %d | %s |" % (n, " | ".join("{:,}".format(round(c[k])) for k in (
            "real_variables", "parameters", "arrays", "containers", "sent_equations", "tree_nodes",
            "assignment_records"))))
    return heap, census


def growth_rows(bench):
    """SizeGrowth's rows: n, the heap held at n and its ratio at 2n (the
    time's ratio, which moves with the machine, kept as the document has
    it)."""
    rows = []
    for b in benchmarks(bench, "SizeGrowth"):
        name = re.match(r"SizeGrowth/(.*?)/iterations", b["name"]).group(1)
        rows.append("| `%s` | %s | %.1f MB | %.3f | * |" % (name, "{:,}".format(round(b["n"])), b["heap_at_n_MB"],
                                                          b["heap_ratio"]))
    return rows


def timed(command, core):
    """The elapsed, user and system seconds and the most resident (MB) of
    `command` on `core`, from the child's own resource use (to the
    microsecond, where /usr/bin/time gives hundredths: a quarter of a run
    of 0.04 s)."""
    start = time.monotonic()
    try:
        child = subprocess.Popen(["taskset", "-c", core] + command, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE, text=True)
    except OSError as fault:
        sys.exit("taskset could not be run: %s" % fault.strerror)
    errors = child.stderr.read()
    child.stderr.close()
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("%s exited with %d:\n%s" % (" ".join(command), child.returncode, errors[-2000:]))
    return [elapsed, usage.ru_utime, usage.ru_stime, usage.ru_maxrss / 1000.0]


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


# The trays' growth to the most trays: each column (reflux, distillate) at
# each place of its feed, on the grid of GROWTH_TRAYS.
GROWTH_TRAYS = list(range(125, 1001, 125))
GROWTH_COLUMNS = [("100", "50"), ("35000", "50.582")]
GROWTH_FEEDS = [("first", lambda t: 1), ("middle", lambda t: (t + 1) // 2), ("last but one", lambda t: t - 1),
                ("last", lambda t: t)]
TRAYS_HEADER = ("| reflux, distillate | fed on | " + " | ".join(str(t) for t in GROWTH_TRAYS) +
                " | growth exponent | most over its neighbours |")
# The most ratio of a size's time to the line through its neighbours'.
MOST_OVER_NEIGHBOURS = 1.5


def trays_row(binary, core, rounds, column, feed):
    """The row of the column fed at `feed`: each size's least user and
    system seconds of `rounds` passes over the sizes in turn, so that a
    spell of load on the machine falls on a pass, not on one size."""
    reflux, distillate = column
    name, place = feed
    commands = [[binary, "--trays", str(n), "--feed-tray", str(place(n)), "--reflux", reflux, "--distillate",
                 distillate] for n in GROWTH_TRAYS]
    passes = [[sum(timed(c, core)[1:3]) for c in commands] for _ in range(rounds)]
    t = [min(p[i] for p in passes) for i in range(len(commands))]
    exponent = math.log(t[-1] / t[0]) / math.log(GROWTH_TRAYS[-1] / GROWTH_TRAYS[0])
    lines = [2 * t[1] - t[2]] + [(t[i - 1] + t[i + 1]) / 2 for i in range(1, len(t) - 1)] + [2 * t[-2] - t[-3]]
    over = max(x / line for x, line in zip(t, lines) if line > 0)
    return "| %s, %s | %s | %s | %.2f | %.2f |" % (reflux, distillate, name, " | ".join("%.3f" % x for x in t),
                                                   exponent, over)


def steep_trays(rows):
    found = []
    for r in rows:
        c = cells(r)
        if float(c[-2]) > MOST_EXPONENT:
            found.append("%s fed on the %s: growth exponent %s, above %.1f" % (c[0], c[1], c[-2], MOST_EXPONENT))
        if float(c[-1]) > MOST_OVER_NEIGHBOURS:
            found.append("%s fed on the %s: a size at %s times its neighbours' line, above %.1f" %
                         (c[0], c[1], c[-1], MOST_OVER_NEIGHBOURS))
    return found


# The inputs a user can grow, each at 0, n and 8n: (name, program, n, the
# arguments at a size k, the case file's text at k or None). A case file is
# written to a folder of its own, its path standing for @FILE.
def _options(form, k):
    return [word for i in range(1, k + 1) for word in (form % i).split(" ", 1)]


def _names(stem, k):
    return ",".join("%s%d" % (stem, i) for i in range(1, k + 1))


# The structures the settings' row holds, and the real parameters it sets
# in each: 2,000 settings at the most.
SETTINGS_HELD, SETTINGS_SET = 667, ("R", "A", "P")


def _structure_settings(k):
    """k settings, each of one real parameter of the structures F1, F2, ...
    in turn, three of each."""
    return [word for i in range(k) for word in
            ("--set", "F%d.%s=1" % (i // len(SETTINGS_SET) + 1, SETTINGS_SET[i % len(SETTINGS_SET)]))]


# A TRAY_FLOOD case's lines that solve it (Fair's flooding of a sieve tray,
# tests/reference/columns.cases' FairTrayA): its source, 19 fixes and an
# expected value met.
_TRAY_FLOOD_CASE = "  source s\n" + "".join("  fix %s\n" % f for f in (
    "HT 0.6096", "SURFL 0.015", "HOLE_AREA 0.12", "ACTIVE_AREA 1.5", "MWV_IN 60", "FV_IN 240", "MWL 60", "FL 200",
    "RHOV_IN 0.05", "RHOL 10", "SYS_FOAM_FAC 1", "L_WEIR 1", "HOLE_DIA 0.0127", "HOLE_DIA2", "Q_L", "A_F", "N",
    "H_CT", "H_CT_H2O")) + "  expect FLOOD_FAC 0.80919677 abs 1e-7\n"


def _cases(k):
    """k + 1 cases that solve, C0 first."""
    return "".join("case C%d TRAY_FLOOD\n%s" % (i, _TRAY_FLOOD_CASE) for i in range(k + 1))


def _blocks(k):
    """k blocks no case uses, each after a comment line, then the case C0."""
    return "".join("# block %d\nblock B%d\n  fix HT 0.6096\n" % (i, i) for i in range(1, k + 1)) + \
        "case C0 TRAY_FLOOD\n" + _TRAY_FLOOD_CASE


def _curve(k):
    """A pump curve of k points (3 at the least) on a falling parabola,
    solved by its default spline at a flow between its points."""
    n = max(k, 3)
    points = "".join("  set VOLFLOWTAB(1,%d) %r\n  set HEADTAB(1,%d) %r\n"
                     % (j, 1.5 * (j - 1) / (n - 1), j, 100 - 40 * (1.5 * (j - 1) / (n - 1)) ** 2)
                     for j in range(1, n + 1))
    return ("case Curve PUMPPERFCURVE\n  source the parabola 100 - 40 q^2 at q = 0.7\n  set NPOINT %d\n  set NPOINTE %d\n%s"
            "  fix HOLDER.FV_IN 0.7\n  fix ACTSHAFTSPEED 3600\n  routine Ostrel RQ55IF_splimit limit\n"
            "  expect HEAD 80.4 rel 0.05\n" % (n, n, points))


def _unknown_paths(k):
    """A PVC case expecting a member's value and k paths that name none."""
    return "case C PVC\n  source s\n  expect EPS 1 abs 1\n" + \
        "".join("  expect HEDA%d 1 abs 1\n" % i for i in range(1, k + 1))


def _connect_lines(k, last_first=False):
    """A STRIPPER case connecting k names to IN_SF, a line each: S1 to Sk,
    or (last_first) N0k to N01 in five digits, each name sorting before
    those connected."""
    names = ["N%05d" % i for i in range(k, 0, -1)] if last_first else ["S%d" % i for i in range(1, k + 1)]
    return "case C STRIPPER\n  source s\n  expect NSTAGE 3 abs 1\n" + "".join("  connect IN_SF %s\n" % n for n in names)


def _routine_lines(k, block=False):
    """A TRAY_FLOOD case given k routines, a line each (in a block it uses
    once where block)."""
    lines = "".join("  routine L E%d limit\n" % i for i in range(1, k + 1))
    case = "case C TRAY_FLOOD\n  source s\n  expect FLOOD_FAC 1 abs 1\n"
    return "block B\n" + lines + case + "  use B\n" if block else case + lines


def _feed(place, *more):
    """kx-column's arguments at k trays (5 at the least) fed on tray
    place(trays)."""
    def arguments(k):
        trays = max(k, 5)
        return ["--trays", str(trays), "--feed-tray", str(place(trays))] + list(more)
    return arguments


DIMENSIONS = [
    ("component lists named", "kx-inspect", 100, lambda k: ["TRAY_FLOOD"] + _options("--components L%d=A,B", k), None),
    ("names in a list", "kx-inspect", 250,
     lambda k: ["TRAY_FLOOD"] + (["--components", "L=" + _names("N", k)] if k else []), None),
    # One setting at the least: the run without any costs some 0.5 M
    # instructions more than a run of one, which the exponent would read as
    # growth. A setting costs some 0.014 M instructions, the structure that
    # holds it (the cheapest, CRYSTPARAMCFG) 0.19 M: at 250 and 2,000 of
    # them the growth stands far above what the program's path or the first
    # settings' own costs move.
    ("settings", "kx-inspect", 250,
     lambda k: ["FRMECH"] + _options("--structure F%d=CRYSTPARAMCFG", SETTINGS_HELD) + _structure_settings(max(k, 1)),
     None),
    ("refused settings", "kx-inspect", 1000, lambda k: ["STAGE"] + _options("--set U%d=1", k), None),
    ("array elements set by path", "kx-inspect", 200,
     lambda k: ["PUMPPERFCURVE", "--set", "NPOINT=1600"] + _options("--set HEADTAB(1,%d)=2", k), None),
    ("points of a curve solved by its spline", "kx-inspect", 250, lambda k: ["--case", "@FILE:Curve"], _curve),
    ("connections", "kx-inspect", 200, lambda k: ["STRIPPER"] + (["--connect", "IN_SF=" + _names("S", k)] if k else []),
     None),
    ("structures", "kx-inspect", 40, lambda k: ["FRMECH"] + _options("--structure F%d=FRGLOBAL", k), None),
    ("case-file cases", "kx-inspect", 200, lambda k: ["--case", "@FILE:C0"], _cases),
    ("lines and blocks", "kx-inspect", 200, lambda k: ["--case", "@FILE:C0"], _blocks),
    ("expected paths that name nothing", "kx-inspect", 1000, lambda k: ["--case", "@FILE:C"], _unknown_paths),
    ("connect lines", "kx-inspect", 1000, lambda k: ["--case", "@FILE:C"], _connect_lines),
    ("connect lines, each name sorting first", "kx-inspect", 1000, lambda k: ["--case", "@FILE:C"],
     lambda k: _connect_lines(k, last_first=True)),
    ("routine lines", "kx-inspect", 1000, lambda k: ["--case", "@FILE:C"], _routine_lines),
    ("routine lines in a block used once", "kx-inspect", 1000, lambda k: ["--case", "@FILE:C"],
     lambda k: _routine_lines(k, block=True)),
    ("feed names without a connection, STAGE.ONS", "kx-inspect", 1000,
     lambda k: ["STAGE", "--set", "ONS={%s}" % _names("N", k)], None),
    ("feed names without a connection, STAGEVOS.ABOVES", "kx-inspect", 1000,
     lambda k: ["STAGEVOS", "--set", "ABOVES={%s}" % _names("N", k)], None),
    ("set size DOMAINREV.NUMSECTIONS", "kx-inspect", 100,
     lambda k: ["DOMAINREV", "--set", "NUMSECTIONS=%d" % max(k, 1)], None),
    ("set size REACTORBASE2.NCSOLID", "kx-inspect", 100,
     lambda k: ["REACTORBASE2", "--set", "NCSOLID=1:%d" % max(k, 1)], None),
    ("set size TUBREX_COOLANT1.NPOINTS", "kx-inspect", 100,
     lambda k: ["TUBREX_COOLANT1", "--set", "NPOINTS=1:%d" % max(k, 1)], None),
    ("trays fed on the first", "kx-column", 25, _feed(lambda t: 1), None),
    ("trays fed on the fifth", "kx-column", 25, _feed(lambda t: 5), None),
    ("trays fed on the middle", "kx-column", 25, _feed(lambda t: (t + 1) // 2), None),
    ("trays fed next to the last", "kx-column", 25, _feed(lambda t: t - 1), None),
    ("trays fed on the last", "kx-column", 25, _feed(lambda t: t), None),
    # Fed at the bottom at a high reflux with a distillate just over half the
    # feed, where the start's compositions are hardest to find.
    ("trays fed next to the last, reflux 35,000, distillate 50.582", "kx-column", 25,
     _feed(lambda t: t - 1, "--reflux", "35000", "--distillate", "50.582"), None),
    ("trays fed on the last, reflux 35,000, distillate 50.582", "kx-column", 25,
     _feed(lambda t: t, "--reflux", "35000", "--distillate", "50.582"), None),
    # Past what the trays carry: the start overfills every tray, and the
    # column is not solved (8n the trays of each as it was reported).
    ("trays fed on tray 2, reflux 69,050.6, distillate 74.1411", "kx-column", 55,
     _feed(lambda t: 2, "--reflux", "69050.6", "--distillate", "74.1411"), None),
    ("trays fed on tray 5, reflux 68,869.2, distillate 97.907", "kx-column", 26,
     _feed(lambda t: 5, "--reflux", "68869.2", "--distillate", "97.907"), None),
    ("trays fed on tray 4, reflux 189,985, distillate 82.4316", "kx-column", 86,
     _feed(lambda t: 4, "--reflux", "189985", "--distillate", "82.4316"), None),
]
DIMENSIONS_HEADER = "| input | program | n | M instructions at 0 | at n | at 8n | growth exponent |"
# The most growth exponent of work that is linear.
MOST_EXPONENT = 1.3


def dimension_instructions(binary, arguments, text, k):
    """The whole run's instructions at size k, where its status is 0 or 1
    (a refused setting or a solve that failed ends with 1); a run refused
    whole (2: its usage, or a case file with a fault) measures no work of
    the input and ends the script."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "grown.cases")
        if text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text(k))
        command = [a.replace("@FILE", path) for a in arguments(k)]
        grind = run_any(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", binary] + command, UNTUNED)
    if grind.returncode not in (0, 1):
        sys.exit("%s exited with %d, refused whole at %d:\n%s" % (" ".join([binary] + command), grind.returncode, k,
                                                                  grind.stderr[-2000:]))
    return collected(grind.stderr)


def dimension_row(release, dimension):
    name, program_name, n, arguments, text = dimension
    binary = os.path.join(release, "bin", program_name)
    at = [dimension_instructions(binary, arguments, text, k) for k in (0, n, 8 * n)]
    grown = [max(i - at[0], 1) for i in at[1:]]
    exponent = math.log(grown[1] / grown[0]) / math.log(8)
    return "| %s | %s | %s | %s | %s | %s | %.2f |" % (
        name, program_name, "{:,}".format(n), mega(at[0]), mega(at[1]), mega(at[2]), exponent)


def steep_dimensions(rows):
    """The measured rows whose exponent is above MOST_EXPONENT."""
    return ["%s: growth exponent %s, above %.1f" % (cells(r)[0], cells(r)[-1], MOST_EXPONENT)
            for r in rows if float(cells(r)[-1]) > MOST_EXPONENT]


# The document's deterministic tables, each known by its header row: the
# rows' measurements, one job a row.
SOLVE_TRAYS = [10, 80, 200, 1000]
PHASE_TRAYS = [10, 100, 200, 800, 1000]
SWEEP_TRAYS = [10, 80]
TABLES = [
    ("the whole run", "| trays | whole run | per tray | built | drive | solve | released | fed on the middle tray | "
     "per tray |",
     lambda p: [(phases_row, (p["column"], n)) for n in PHASE_TRAYS]),
    ("the cache", "| program | instructions | first-level data read misses | last-level data read misses | "
     "last-level write misses |",
     lambda p: [(cache_row, ([p["column"], "--trays", "1000"],)), (cache_row, ([p["mesh"], "1000"],))]),
    ("the solve", "| trays | equations | blocks (largest) | coupled steps | steps on blocks of one equation | "
     "the solve, M instructions | per equation |",
     lambda p: [(solve_row, (p["column"], n)) for n in SOLVE_TRAYS]),
    ("the failed solves", "| trays | converged (reflux 100) | reflux 1e6 | reflux 1e8 |",
     lambda p: [(sweep_row, (p["column"], n)) for n in SWEEP_TRAYS]),
    ("the sweeps", "| sweep | columns | converged | coupled steps (columns) |",
     lambda p: [(sweep_columns_row, (p["column"], n)) for n in SWEEPS]),
    ("the heap", "| trays | equations | heap gained by the build | held, driven and solved | "
     "per equation, built and held |", None),
    ("the flowsheet", "| trays | real variables | parameters | arrays | containers | sent equations | tree nodes | "
     "assignment records |", None),
    ("the sizes", "| kind | bytes | held by |",
     lambda p: [(lambda: ["| %s | %s | * |" % r for r in sizes_rows()], ())]),
    ("the growth", "| benchmark | n | heap at n | `heap_ratio` | `ratio` |",
     lambda p: [(growth_rows, (p["bench"],))]),
    ("the input dimensions", DIMENSIONS_HEADER,
     lambda p: [(dimension_row, (os.path.dirname(os.path.dirname(p["inspect"])), d)) for d in DIMENSIONS]),
    ("the inspector", "| command | M instructions |",
     lambda p: [(inspector_row, (p["inspect"], a)) for a in INSPECTOR_RUNS]),
]

NUMBER = re.compile(r"[0-9][0-9,]*(?:\.[0-9]+)?(?:e[+-]?[0-9]+)?")


def numbers(cell):
    return [float(n.replace(",", "")) for n in NUMBER.findall(cell)]


def cells(row):
    return [c.strip() for c in row.strip().strip("|").split("|")]


def document_rows(lines, header):
    """The index of each row of the table under `header`, by its first cell."""
    if header not in lines:
        return None
    rows, i = {}, lines.index(header) + 2
    while i < len(lines) and lines[i].startswith("|"):
        rows[cells(lines[i])[0]] = i
        i += 1
    return rows


def row_key(rows, key):
    """The document's row for a measured row's first cell: the same text, or
    the text followed by a bracket (a kind and its class, "model (`...`)")."""
    if key in rows:
        return key
    return next((k for k in rows if k.startswith(key + " (")), None)


def merged(row, theirs):
    """The measured row with the cells it leaves to the document ("*") and
    its first cell as the document writes it."""
    mine = cells(row)
    kept = [t if m == "*" or i == 0 else m for i, (m, t) in enumerate(zip(mine, cells(theirs)))]
    return "| %s |" % " | ".join(kept)


def differences(name, lines, header, measured):
    """What differs between the document's rows and the measured ones."""
    rows = document_rows(lines, header)
    if rows is None:
        return ["%s: the document has no table headed %s" % (name, header)]
    found, keys = [], set()
    titles = cells(header)
    for row in measured:
        key = row_key(rows, cells(row)[0])
        if key is None:
            found.append("%s: the document has no row %s (measured %s)" % (name, cells(row)[0], row))
            continue
        keys.add(key)
        for title, mine, theirs in list(zip(titles, cells(row), cells(lines[rows[key]])))[1:]:
            if mine == "*":
                continue
            a, b = numbers(mine), numbers(theirs)
            if len(a) != len(b) or any(abs(x - y) > 0.01 * max(abs(x), abs(y)) for x, y in zip(a, b)):
                found.append("%s, %s, %s: the document %s, measured %s" % (name, key, title, theirs, mine))
    for key in rows:
        if key not in keys:
            found.append("%s: the document's row %s is not measured" % (name, key))
    return found


def check(options):
    from concurrent.futures import ThreadPoolExecutor
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "docs", "performance.md")
    # Read, and with --write opened to be written, before the first run.
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        document = Output(path, "the document", kept=True) if options["write"] else None
    except (OSError, UnicodeDecodeError) as fault:
        raise Failed('the document "%s" could not be read: %s' % (path, getattr(fault, "strerror", None) or fault))
    except Refused as refused:
        raise Failed(str(refused))
    programs = {"column": os.path.join(options["release"], "bin", "kx-column"),
                "inspect": os.path.join(options["release"], "bin", "kx-inspect"),
                "bench": os.path.join(options["bench"], "bin", "kx-bench"),
                "mesh": os.path.join(options["bench"], "bin", "kx-mesh-ipopt")}
    for key, binary in programs.items():
        program(binary, key)
    with ThreadPoolExecutor(max_workers=options["jobs"]) as pool:
        memory = pool.submit(memory_rows, programs["bench"])
        jobs = [(name, header, [pool.submit(f, *a) for f, a in plan(programs)] if plan else None)
                for name, header, plan in TABLES]
        measured = {}
        for name, header, futures in jobs:
            if futures is None:
                heap, census = memory.result()
                measured[header] = heap if name == "the heap" else census
            else:
                results = [f.result() for f in futures]
                measured[header] = [r for x in results for r in (x if isinstance(x, list) else [x])]
    found = steep_dimensions(measured[DIMENSIONS_HEADER])
    for name, header, _ in TABLES:
        found += differences(name, lines, header, measured[header])
        print("%s:\n%s\n%s" % (name, header, "\n".join(measured[header])))
    if options["write"]:
        for _, header, _ in TABLES:
            rows = document_rows(lines, header) or {}
            for row in measured[header]:
                key = row_key(rows, cells(row)[0])
                if key is not None:
                    lines[rows[key]] = merged(row, lines[rows[key]])
        document.rewrite("\n".join(lines))
    print("\n".join(["", "Differ by more than 1 %:"] + found) if found else "\nEvery figure within 1 %.")
    return 1 if found else 0


def check_options(argv):
    options = {"write": False, "jobs": 3, "release": "build/release", "bench": "build/bench"}
    i = 0
    while i < len(argv):
        if argv[i] == "--write":
            options["write"] = True
            i += 1
            continue
        if argv[i] not in ("--jobs", "--release", "--bench") or i + 1 == len(argv):
            raise Refused("check takes --write, --jobs N, --release DIR and --bench DIR, not \"%s\"" % argv[i])
        key, value = argv[i][2:], argv[i + 1]
        options[key] = whole(value, "--jobs", low=1, high=os.cpu_count() or 1) if key == "jobs" else value
        i += 2
    return options


# The modes, in the order of the usage: check, then those that take a program.
MODES = ("check", "solve", "phases", "sweep", "sweeps", "sizes", "inspector", "cache", "memory", "growth",
         "dimensions", "times", "trays")


def main(argv):
    if len(argv) >= 2 and argv[1] == "check":
        return check(check_options(argv[2:]))
    if len(argv) < 3:
        raise Refused("takes check, or %s or %s and a program" % (", ".join(MODES[1:-1]), MODES[-1]))
    mode = choice(argv[1], "the first argument", MODES)
    if mode == "trays":
        if len(argv) != 5:
            raise Refused("trays takes BIN CORE ROUNDS, not %d arguments" % (len(argv) - 2))
        binary = program(argv[2], "BIN")
        core = str(whole(argv[3], "CORE", low=0, high=(os.cpu_count() or 1) - 1))
        rounds = whole(argv[4], "ROUNDS", low=1, high=MOST_ROUNDS)
        rows = [trays_row(binary, core, rounds, c, f) for c in GROWTH_COLUMNS for f in GROWTH_FEEDS]
        steep = steep_trays(rows)
        print("\n".join([TRAYS_HEADER] + rows + [""] +
                        (steep or ["every growth exponent at most %.1f, every size within %.1f times its "
                                   "neighbours' line" % (MOST_EXPONENT, MOST_OVER_NEIGHBOURS)])))
        return 1 if steep else 0
    if mode == "times" and len(argv) < 6:
        raise Refused("times takes BIN MESH CORE ROUNDS, not %d arguments" % (len(argv) - 2))
    if mode == "cache" and len(argv) != 4:
        raise Refused("cache takes BIN and MESH")
    if mode == "dimensions":
        release = argv[2]
        for name in ("kx-inspect", "kx-column"):
            program(os.path.join(release, "bin", name), "RELEASE/bin/" + name)
        from concurrent.futures import ThreadPoolExecutor
        with ThreadPoolExecutor(max_workers=3) as pool:
            rows = list(pool.map(lambda d: dimension_row(release, d), DIMENSIONS))
        steep = steep_dimensions(rows) or ["every growth exponent at most %.1f" % MOST_EXPONENT]
        print("\n".join(rows + [""] + steep))
        return 1 if steep_dimensions(rows) else 0
    binary = program(argv[2], {"inspector": "INSPECT", "memory": "BENCH", "growth": "BENCH",
                               "sizes": "COMPILER"}.get(mode, "BIN"))
    if mode == "inspector":
        rows = [inspector_row(binary, a) for a in INSPECTOR_RUNS]
    elif mode == "memory":
        heap, census = memory_rows(binary)
        rows = heap + [""] + census
    elif mode == "growth":
        rows = growth_rows(binary)
    elif mode == "sizes":
        rows = ["| %s | %s | * |" % r for r in sizes_rows(binary)]
    elif mode == "sweeps":
        rows = [sweep_columns_row(binary, n) for n in SWEEPS]
    elif mode == "cache":
        rows = [cache_row([binary, "--trays", "1000"]), cache_row([program(argv[3], "MESH"), "1000"])]
    elif mode == "times":
        trays = [whole(t, "TRAYS", low=FEWEST_TRAYS, high=MOST_TRAYS) for t in argv[6:]]
        mesh = program(argv[3], "MESH")
        core = str(whole(argv[4], "CORE", low=0, high=(os.cpu_count() or 1) - 1))
        times(binary, mesh, core, whole(argv[5], "ROUNDS", low=1, high=MOST_ROUNDS), trays or [250, 1000])
        return 0
    else:
        trays = [whole(t, "TRAYS", low=FEWEST_TRAYS, high=MOST_TRAYS) for t in argv[3:]]
        row, default = {"solve": (solve_row, SOLVE_TRAYS), "phases": (phases_row, PHASE_TRAYS),
                        "sweep": (sweep_row, SWEEP_TRAYS)}[mode]
        rows = [row(binary, n) for n in trays or default]
    print("\n".join(rows))
    return 0


if __name__ == "__main__":
    sys.exit(checked(main, __doc__.strip() + "\n"))
