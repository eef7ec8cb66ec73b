#!/usr/bin/python3
"""COUNT columns drawn at random from SEED, solved by kx-column JOBS at a
time, one line each, as tools/sweep_columns.py writes them:
  TRAYS | FEED | REFLUX | DISTILLATE | STATUS | COUPLED STEPS
The grids of tools/sweep_columns.py hold the rules of the solver and of the
column's start; a column between their points may fail where they all
converge. Each column is drawn from the ranges the grids span: 5 to 1000
trays, a feed tray anywhere from 1 to the number of trays, a reflux of 30
to 2000 kmol/h (even in its logarithm) and a distillate of 5 to 70 kmol/h,
each flow to six digits. One seed gives the same columns on every machine,
so that two builds' files set side by side with diff show every column
that a change lost, gained or moved. Run from the repository root:
  /usr/bin/python3 tools/sweep_random_columns.py build/release/bin/kx-column OUT [JOBS [COUNT [SEED]]]
(defaults: 6 jobs, 300 columns, seed 1).
"""
import concurrent.futures
import math
import os
import random
import sys

from column_runs import run_column


def random_columns(count, seed):
    """count columns (trays, feed tray, reflux, distillate) drawn from seed."""
    draw = random.Random(seed)
    cases = []
    for _ in range(count):
        trays = draw.randint(5, 1000)
        feed = draw.randint(1, trays)
        reflux = float('%.6g' % math.exp(draw.uniform(math.log(30), math.log(2000))))
        distillate = float('%.6g' % draw.uniform(5, 70))
        cases.append((trays, feed, reflux, distillate))
    return cases


def refuse(why):
    """The reason and the usage on standard error, exit 2."""
    sys.stderr.write('sweep_random_columns.py: %s\n%s' % (why, __doc__))
    sys.exit(2)


def whole(text, name, least=None):
    """text as a whole number (of at least `least` where given), else refused."""
    try:
        value = int(text)
    except ValueError:
        value = None
    if value is None or (least is not None and value < least):
        refuse('%s takes a whole number%s, not %r' % (name, '' if least is None else ' from %d' % least, text))
    return value


def main(argv):
    if len(argv) < 3 or len(argv) > 6:
        refuse('give KX_COLUMN and OUT, then JOBS, COUNT and SEED if wanted')
    column, out = argv[1:3]
    if not os.access(column, os.X_OK) or os.path.isdir(column):
        refuse('%s is not a program that can be run' % column)
    jobs = whole(argv[3], 'JOBS', 1) if len(argv) > 3 else 6
    count = whole(argv[4], 'COUNT', 1) if len(argv) > 4 else 300
    seed = whole(argv[5], 'SEED') if len(argv) > 5 else 1
    cases = random_columns(count, seed)

    def solve(case):
        _, status, steps = run_column(column, case)
        return ' | '.join(['%g' % x for x in case] + [status, steps])

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        lines = list(pool.map(solve, cases))
    with open(out, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    for line in lines:
        print(line)
    converged = sum(1 for l in lines if l.split(' | ')[4] == 'converged')
    print('%d of %d converge' % (converged, len(lines)))


if __name__ == '__main__':
    main(sys.argv)
