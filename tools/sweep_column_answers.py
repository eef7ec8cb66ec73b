#!/usr/bin/python3
"""COUNT columns drawn at random from SEED, solved by two kx-column builds
(BASE, then NEW), JOBS runs at a time, each column's line written to
OUT.base and OUT.new:
  TRAYS FEED REFLUX DISTILLATE | STATUS | COUPLED STEPS | ONE-EQUATION STEPS |
  xD | Qc (GJ/h) | Qr (GJ/h) | SECONDS
Each column is drawn from 5 to 1000 trays, a feed tray from 1 to the trays,
a reflux of 15 to 40,000 kmol/h (even in its logarithm) and a distillate of
5 to 90 kmol/h, each flow to six digits. It prints how many each build
solved, the columns NEW gained and lost, the largest relative difference of
the answers both solved (as printed: xD to six digits, the duties to five
decimals), and the columns NEW solved in more than three times the
one-equation steps or the seconds of the median of their neighbours (the
ten columns nearest in trays that NEW solved). BASE may instead be the
OUT.base (or OUT.new) of an earlier sweep of the same COUNT and SEED, whose
lines are then read, not solved again. Run from the repository root:
usage: /usr/bin/python3 tools/sweep_column_answers.py BASE NEW OUT [JOBS [COUNT [SEED]]]
(defaults: 6 jobs, 1000 columns, seed 121).
"""
import concurrent.futures
import os
import re
import statistics
import sys
import time

from column_runs import random_columns, run_column

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, 'tests', 'reference'))
from arguments import MOST_JOBS, Refused, output_file, program, run, whole  # noqa: E402


def solved(column, case):
    """case's line of the sweep, as kx-column at column solved it."""
    start = time.time()
    out, status, coupled = run_column(column, case)
    seconds = time.time() - start
    single = re.search(r', (\d+) steps on blocks of one equation', out)
    rows = {line.split()[0]: line.split() for line in out.splitlines() if line.split()}
    def field(row, at):
        return rows[row][at] if len(rows.get(row, ())) > at else 'nan'
    return ' | '.join(['%d %d %g %g' % case, status, coupled, single.group(1) if single else '?',
                       field('drum', 2), field('condenser', 6), field('reboiler', 6), '%.3f' % seconds])


def sweep(column, cases, jobs, out):
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        lines = list(pool.map(lambda case: solved(column, case), cases))
    with open(out, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    return [[field.strip() for field in line.split('|')] for line in lines]


def earlier(path, cases):
    """The lines of an earlier sweep's file at path, split into their fields,
    where they are those of cases in turn; None where path is no such file."""
    try:
        with open(path) as f:
            rows = [[field.strip() for field in line.split('|')] for line in f.read().splitlines()]
    except (OSError, UnicodeDecodeError):
        return None
    if len(rows) != len(cases) or any(row[0] != '%d %d %g %g' % case for row, case in zip(rows, cases)):
        return None
    return rows


def main(argv):
    if not 4 <= len(argv) <= 7:
        raise Refused('takes BASE NEW OUT [JOBS [COUNT [SEED]]], not %d arguments' % (len(argv) - 1))
    new, out = program(argv[2], 'NEW'), output_file(argv[3], 'OUT')
    jobs = whole(argv[4], 'JOBS', low=1, high=MOST_JOBS) if len(argv) > 4 else 6
    count = whole(argv[5], 'COUNT', low=1, high=100000) if len(argv) > 5 else 1000
    seed = whole(argv[6], 'SEED', low=0, high=2 ** 32 - 1) if len(argv) > 6 else 121
    cases = random_columns(count, seed, (15, 40000), (5, 90))
    a = earlier(argv[1], cases) if os.path.isfile(argv[1]) and not os.access(argv[1], os.X_OK) else None
    if a is None:
        if os.path.isfile(argv[1]) and not os.access(argv[1], os.X_OK):
            raise Refused('BASE "%s" is neither a program nor the lines of a sweep of %d columns from seed %d'
                          % (argv[1], count, seed))
        a = sweep(program(argv[1], 'BASE'), cases, jobs, out + '.base')
    b = sweep(new, cases, jobs, out + '.new')
    ok = lambda row: row[1] == 'converged'  # noqa: E731
    print('%d columns: BASE solved %d, NEW %d' % (count, sum(map(ok, a)), sum(map(ok, b))))
    for name, rows in (('gained', [y for x, y in zip(a, b) if ok(y) and not ok(x)]),
                       ('lost', [y for x, y in zip(a, b) if ok(x) and not ok(y)])):
        print('%s %d%s' % (name, len(rows), ''.join('\n  ' + ' | '.join(r) for r in rows)))
    most = (0.0, None)
    for x, y in zip(a, b):
        if ok(x) and ok(y):
            for at in (4, 5, 6):
                u, v = float(x[at]), float(y[at])
                difference = abs(u - v) / abs(u) if u else abs(v)
                if difference > most[0]:
                    most = (difference, '%s: %s, %s' % (x[0], x[at], y[at]))
    print('largest relative difference of the answers both solved: %g%s' %
          (most[0], ' (%s)' % most[1] if most[1] else ''))
    mine = sorted((int(r[0].split()[0]), r) for r in b if ok(r))
    costly = []
    for i, (trays, row) in enumerate(mine):
        near = sorted(mine[max(0, i - 10):i] + mine[i + 1:i + 11], key=lambda m: abs(m[0] - trays))[:10]
        if not near:
            continue
        steps = statistics.median(int(m[1][3]) for m in near)
        seconds = statistics.median(float(m[1][7]) for m in near)
        if int(row[3]) > 3 * steps or float(row[7]) > 3 * seconds:
            costly.append('  %s (neighbours\' medians: %g steps, %.3f s)' % (' | '.join(row), steps, seconds))
    print('costly %d%s' % (len(costly), ''.join('\n' + c for c in costly)))
    return 0


if __name__ == '__main__':
    sys.exit(run(main, __doc__))
