#!/usr/bin/python3
"""Follows every suggestion the inspector makes for a misspelt name.

For each type (all those the inspector lists, or those given), each name a
setting takes is misspelt four ways (a letter taken out, two swapped, one
doubled, one changed), in the member's name and, for an element, in its
index; each misspelling is given to --set, and every name the refusal
suggests ("(nearest: A, B)") is given back in its place with the value the
original took. A suggestion followed is taken when the run refuses no
setting for its name: a refusal of the value alone ("takes an integer, not
...") is a name taken. The same is done for the other names the inspector
and kx-column suggest: types, structure types, options, component lists,
multiports, a case file's statements, cases and case files, the property
package's components, and kx-column's options (with --column), each followed where the suggestion is
given and judged by the refusal it was given for being gone.

    scripts/sweep_suggestions.py [--inspector PATH] [--column PATH] [--jobs N] [--most-names N] [TYPE ...]

Prints the counts (misspellings tried, refused with a suggestion,
suggestions followed and taken) with each suggestion refused when followed,
and exits 1 when any is refused. --subset N takes every Nth type alone (for
a test within a minute or two); --jobs runs that many inspectors at once.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import tempfile
import sys
from arguments import MOST_JOBS, typed, whole
from arguments import run as checked
from sweep_integer_limits import inspector_options, listed_types

# The refusals of a setting for its name: the member is absent, or a
# setting of it takes no value of its own.
NAME_REFUSALS = (
    "no member ",
    "no element ",
    " is an array",
    " is an internal index set",
    " holds members, not a value",
    " is a multiport, which takes no value",
    " is a parameter, which has no specification",
)
# A misspelling is of a name of at least this many letters: shorter ones
# have no near name (NearestNames).
SHORTEST = 3


# The statements of a case file.
STATEMENTS = ["block", "case", "command", "components", "connect", "expect", "fix", "library", "routine", "set",
              "source", "use"]
# The longest one run may take, in seconds (--timeout).
TIMEOUT = [60.0]


def run(argv):
    """The status and output (standard error after standard output) of one
    run; a run past the time limit is told so, as its output."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    try:
        p = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env,
                           timeout=TIMEOUT[0])
    except subprocess.TimeoutExpired:
        return None, "timed out after %g s" % TIMEOUT[0]
    return p.returncode, p.stdout


def nearest_of(text):
    """The names a message suggests (its last note "(nearest: A, B; ...)"),
    or []. A name may hold parentheses and commas of its own (X(A,1)): the
    note ends at the parenthesis that closes it, the names are split at a
    comma and blank outside parentheses."""
    at = text.rfind(" (nearest: ")
    if at < 0:
        return []
    names, depth, word = [], 0, ""
    i = at + len(" (nearest: ")
    while i < len(text):
        c = text[i]
        if depth == 0 and (c == ")" or text.startswith("; ", i)):
            break
        if depth == 0 and text.startswith(", ", i):
            names.append(word)
            word = ""
            i += 2
            continue
        depth += 1 if c == "(" else -1 if c == ")" else 0
        word += c
        i += 1
    names.append(word)
    return [n for n in names if n]


def misspellings(word):
    """Four misspellings of a word: one letter out, two swapped, one doubled,
    one changed (each in the middle of the word)."""
    if len(word) < SHORTEST:
        return []
    m = len(word) // 2
    out = [word[:m] + word[m + 1:]]
    if word[m - 1].upper() != word[m].upper():
        out.append(word[:m - 1] + word[m] + word[m - 1] + word[m + 1:])
    out.append(word[:m] + word[m] + word[m:])
    changed = "Q" if word[m].upper() != "Q" else "Z"
    out.append(word[:m] + changed + word[m + 1:])
    return [o for o in out if o.upper() != word.upper()]


def value_text(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(v)
    if isinstance(v, list):
        return ",".join(str(x) for x in v)
    return str(v)


def settable_names(inspector, type_name, extra):
    """The names of the type's members that hold a value, each with the value
    the report gives it: its members and their elements, and every member
    (of a submodel, an element's, a property) its assignments give a value.
    Internal index sets are among them: a user sets none, and a misspelling
    of one is told no other."""
    status, out = run([inspector, type_name, "--json"] + extra)
    try:
        report = json.loads(out[out.index("{"):out.rindex("}") + 1])
    except ValueError:
        return None
    names = []
    for m in report.get("members", []):
        if "value" in m:
            names.append((m["name"], value_text(m["value"])))
        for e in m.get("elements", []) or []:
            if "value" in e:
                names.append((e["name"], value_text(e["value"])))
    seen = {n.upper() for n, _ in names}
    for r in report.get("assignments", []):
        target = r.get("target", "")
        if not target.startswith("B1."):
            continue
        name = target[3:] + ("." + r["property"] if r.get("property") else "")
        if name.upper() not in seen:
            seen.add(name.upper())
            names.append((name, r.get("value", "0")))
    return names


def name_misspellings(name):
    """Misspellings of a member path: of each part's name, keeping its
    indices, and of each index of an element (with where the index is: the
    part and the position in it)."""
    parts = name.split(".")
    out = []
    for i, part in enumerate(parts):
        paren = part.find("(")
        bare, index = (part, "") if paren < 0 else (part[:paren], part[paren:])
        for w in misspellings(bare):
            out.append((".".join(parts[:i] + [w + index] + parts[i + 1:]), None))
        if index:
            inner = index[1:-1].split(",")
            for j, ix in enumerate(inner):
                if ix.lstrip("-").isdigit():
                    continue
                for w in misspellings(ix):
                    inner2 = inner[:j] + [w] + inner[j + 1:]
                    out.append((".".join(parts[:i] + [bare + "(" + ",".join(inner2) + ")"] + parts[i + 1:]), (i, j)))
    return out


def with_index(path, at, index):
    """The path with the index at `at` (part, position) given in place."""
    parts = path.split(".")
    i, j = at
    paren = parts[i].index("(")
    inner = parts[i][paren + 1:-1].split(",")
    inner[j] = index
    parts[i] = parts[i][:paren] + "(" + ",".join(inner) + ")"
    return ".".join(parts)


def refusal_for(out, path):
    """The refusal the run gave the setting of `path`, or None."""
    head = "your setting " + path + "="
    for line in out.splitlines():
        line = line.strip()
        if line.startswith(head) and " is refused: " in line:
            return line.split(" is refused: ", 1)[1]
    return None


def sweep_type(inspector, type_name, extra, most_names=0):
    """(misspellings tried, those given a suggestion, suggestions made,
    distinct suggestions followed, taken, taken refusing the value alone,
    faults) for the member names of one type."""
    names = settable_names(inspector, type_name, extra)
    if names is None:
        return 0, 0, 0, 0, 0, 0, ["%s: --json failed" % type_name]
    known = {n.upper() for n, _ in names}
    value_of = {n.upper(): v for n, v in names}
    # At most `most_names` of them, spread over the type's (0: all).
    sample = names if not most_names or len(names) <= most_names else [
        names[k * len(names) // most_names] for k in range(most_names)]
    tried = []
    for n, v in sample:
        for m, at in name_misspellings(n):
            if m.upper() not in known:
                tried.append((m, v, at))
    # Ten misspellings to a run: the driver seeks the nearest names for the
    # first ten that name nothing.
    suggestions = {}
    refused = set()  # the misspellings refused with a suggestion
    for k in range(0, len(tried), 10):
        batch = tried[k:k + 10]
        argv = [inspector, type_name] + extra
        for m, v, _ in batch:
            argv += ["--set", m + "=" + v]
        _, out = run(argv)
        for m, v, at in batch:
            why = refusal_for(out, m)
            if why is None:
                continue
            for s in nearest_of(why):
                # An element's index suggested stands in the path in place
                # of the one misspelt.
                if why.startswith("no element ") and at is not None:
                    s = with_index(m, at, s)
                suggestions.setdefault((s, value_of.get(s.upper(), v)), []).append(m)
                refused.add(m)
    taken = 0
    values = 0
    faults = []
    for (s, v), given in sorted(suggestions.items()):
        _, out = run([inspector, type_name] + extra + ["--set", s + "=" + v])
        why = refusal_for(out, s)
        if why is None:
            taken += 1
        elif not any(r in why for r in NAME_REFUSALS):
            taken += 1
            values += 1
        else:
            faults.append("%s --set %s=%s (suggested for %s): %s" % (type_name, s, v, given[0], why))
    return len(tried), len(refused), sum(len(g) for g in suggestions.values()), len(suggestions), taken, values, faults


def sweep_other_kinds(inspector, column, types, jobs):
    """The other kinds of names: types, structure types, options, component
    lists, multiports, kx-column's options, a case file's statements, a case
    and a case file, the property package's components. Gives (rows, faults), a row (kind, tried, suggested,
    followed, taken)."""
    checks = []  # (kind, misspelling's argv, argv of a name, refused?)
    for t in types:
        for m in misspellings(t):
            checks.append(("type", [inspector, m], lambda s: [inspector, s],
                           lambda out: "no exported type" in out))
    structures = ["FRGLOBAL", "CRYSTPARAMCFG"]
    for t in structures:
        for m in misspellings(t):
            checks.append(("structure type", [inspector, "FRMECH", "--structure", "FR1=" + m],
                           lambda s: [inspector, "FRMECH", "--structure", "FR1=" + s],
                           lambda out: "is not an exported structure type" in out))
    _, help_text = run([inspector, "--help"])
    options = sorted(set(re.findall(r"^  (--[a-z-]+)", help_text, re.M)))
    for o in options:
        for m in misspellings(o[2:]):
            checks.append(("option", [inspector, "--" + m, "TRAY_FLOOD"], lambda s: [inspector, s, "TRAY_FLOOD"],
                           lambda out: "inspect: unknown option" in out))
    if column:
        _, column_help = run([column, "--help"])
        for o in sorted(set(re.findall(r"(--[a-z][a-z-]+)", column_help))):
            for m in misspellings(o[2:]):
                checks.append(("kx-column option", [column, "--" + m], lambda s: [column, s],
                               lambda out: "kx-column: unknown argument" in out))
    for t, lists in (("TRAY_FLOOD", ["Default"]), ("CRYSTALLIZER", ["Liquid", "Solid"])):
        for l in lists + ["Water", "Polymer", "DryPol"]:
            for m in misspellings(l):
                checks.append(("component list", [inspector, t, "--components", m + "=WATER"],
                               lambda s, t=t: [inspector, t, "--components", s + "=WATER"],
                               lambda out: "reads the component list" in out))
    for t, port in (("STRIPPER", "IN_SF"), ("MIXER2", "IN_F")):
        for m in misspellings(port):
            checks.append(("multiport", [inspector, t, "--connect", m + "=S1"],
                           lambda s, t=t: [inspector, t, "--connect", s + "=S1"],
                           lambda out: "is not a multiport of" in out))

    # The components of the property package (those it lists for one it
    # lacks), each misspelt in a list a solve reads.
    _, lacking = run([inspector, "CONDENSER", "--components", "QQQQ", "--solve"])
    listed = lacking.split("the components it has:\n", 1)[-1].splitlines() if "the components it has:" in lacking else []
    for component in [l.strip() for l in listed if l.startswith("  ")]:
        for m in misspellings(component):
            checks.append(("component", [inspector, "CONDENSER", "--components", m, "--solve"],
                           lambda s: [inspector, "CONDENSER", "--components", s, "--solve"],
                           lambda out: "inspect: the property package has no data for component" in out))
    # A case file's statements (a line of each, misspelt, in a case of its
    # own file), and a case and a case file by name.
    work = tempfile.mkdtemp(prefix="kx-suggestions-")
    cases_made = [0]

    def case_file(word):
        cases_made[0] += 1
        path = os.path.join(work, "s%d.cases" % cases_made[0])
        with open(path, "w") as f:
            f.write("case A TRAY_FLOOD\n  source s\n  %s HT 2\n  expect HT 2 abs 1e-9\n" % word)
        return path

    for statement in STATEMENTS:
        for m in misspellings(statement):
            checks.append(("case-file statement", [inspector, "--case", case_file(m) + ":A"],
                           lambda s: [inspector, "--case", case_file(s) + ":A"],
                           lambda out: "unknown statement" in out))
    for case in ("OrificeWater", "OrificeOil"):
        for m in misspellings(case):
            checks.append(("case", [inspector, "--case", "relief.cases:" + m],
                           lambda s: [inspector, "--case", "relief.cases:" + s],
                           lambda out: "no case " in out))
    for m in misspellings("relief"):
        checks.append(("case file", [inspector, "--case", m + ".cases:OrificeWater"],
                       lambda s: [inspector, "--case", s + ":OrificeWater"],
                       lambda out: "no case file" in out or "no file" in out))

    def suggested(check):
        kind, argv, follow, refused = check
        _, out = run(argv)
        # The note of the refusal's line.
        line = next((l for l in out.splitlines() if refused(l)), "")
        return [(s, tuple(follow(s))) for s in nearest_of(line)]

    def followed(argv):
        _, out = run(list(argv))
        return out

    rows = {}
    faults = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        made = list(pool.map(suggested, checks))
        # Each run a suggestion asks for is made once, however many
        # misspellings it was suggested for.
        wanted = sorted({argv for m in made for _, argv in m})
        outputs = dict(zip(wanted, pool.map(followed, wanted)))
        for (kind, argv, _, refused), suggestions in zip(checks, made):
            followed = []
            for s, again in suggestions:
                out = outputs[again]
                why = next((l.strip() for l in out.splitlines() if refused(l)), "")
                followed.append((s, bool(why), why))
            r = rows.setdefault(kind, [0, 0, 0, 0])
            r[0] += 1
            r[1] += 1 if followed else 0
            r[2] += len(followed)
            for s, refused_again, why in followed:
                if refused_again:
                    faults.append("%s: %s suggested %s, refused again: %s" % (kind, " ".join(argv[1:]), s, why))
                else:
                    r[3] += 1
    shutil.rmtree(work, ignore_errors=True)
    return [(k,) + tuple(v) for k, v in sorted(rows.items())], faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    inspector_options(parser, "release")
    parser.add_argument("--column", default="", help="kx-column, whose options are swept too")
    parser.add_argument("--jobs", type=typed(whole, "--jobs", low=1, high=MOST_JOBS), default=2)
    parser.add_argument("--subset", type=typed(whole, "--subset", low=1, high=1000), default=1,
                        help="every Nth type alone")
    parser.add_argument("--most-names", type=typed(whole, "--most-names", low=0, high=1000000), default=0,
                        help="misspell at most this many of each type's names, spread over them (0: all)")
    parser.add_argument("--components", default="WATER,METHANOL",
                        help="the component list the types are driven with, so that their arrays have elements")
    parser.add_argument("--members-only", action="store_true", help="sweep the member names alone")
    parser.add_argument("types", nargs="*")
    a = parser.parse_args()
    TIMEOUT[0] = a.timeout
    all_types = listed_types(parser, a.inspector, [], a.timeout)
    types = listed_types(parser, a.inspector, a.types, a.timeout) if a.types else all_types[::a.subset]
    extra = ["--components", a.components] if a.components else []
    totals = [0] * 6
    faults = []
    refusing = set()
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for t, r in zip(types, pool.map(lambda t: sweep_type(a.inspector, t, extra, a.most_names), types)):
            for i in range(6):
                totals[i] += r[i]
            faults += r[6]
            if r[6]:
                refusing.add(t)
    print("member names over %d types: %d misspellings tried, %d given a suggestion, %d suggestions made, "
          "%d distinct followed, %d taken (%d of them refusing the value alone), %d refused for the name over "
          "%d types" % ((len(types),) + tuple(totals) + (len(faults), len(refusing))))
    if not a.members_only:
        rows, other = sweep_other_kinds(a.inspector, a.column, all_types[::a.subset], a.jobs)
        for kind, tried, suggested, followed, taken in rows:
            print("%s: %d misspellings tried, %d with a suggestion, %d followed, %d taken" %
                  (kind, tried, suggested, followed, taken))
        faults += other
    for f in faults:
        print("  " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    # The parser prints its own help.
    sys.exit(checked(lambda argv: main(), None))
