#!/usr/bin/python3
"""COUNT columns drawn at random from SEED, solved by kx-column JOBS at a
time, one line each, as scripts/sweep_columns.py writes them:
  TRAYS | FEED | REFLUX | DISTILLATE | STATUS | COUPLED STEPS
The grids of scripts/sweep_columns.py hold the rules of the solver and of the
column's start; a column between their points may fail where they all
converge. Each column is drawn from the ranges the grids span: 5 to 1000
trays, a feed tray from 1 to the number of trays, a reflux of 30 to 2000
kmol/h (even in its logarithm) and a distillate of 5 to 70 kmol/h, each
flow to six digits. Half the feed trays are drawn at the column's ends and
about its middle (its first, last or middle five trays, each as often),
where the start's rules change, and half from all its trays. One seed gives
the same columns on every machine, so that two builds' files set side by
side with diff show every column that a change lost, gained or moved. Run from the repository root:
usage: /usr/bin/python3 scripts/sweep_random_columns.py build/release/bin/kx-column OUT [JOBS [COUNT [SEED]]]
(defaults: 6 jobs, 300 columns, seed 1). It prints how many converged, how
many ended out of range and how many failed.
"""
import sys

from arguments import MOST_JOBS, Output, Refused, output_file, program, run, whole
from column_runs import random_columns, sweep

# The most columns drawn (a run of kx-column each).
MOST_COLUMNS = 1000000


def main(argv):
    if not 3 <= len(argv) <= 6:
        raise Refused('takes KX_COLUMN OUT [JOBS [COUNT [SEED]]], not %d arguments' % (len(argv) - 1))
    column, out = program(argv[1], 'KX_COLUMN'), output_file(argv[2], 'OUT')
    jobs = whole(argv[3], 'JOBS', low=1, high=MOST_JOBS) if len(argv) > 3 else 6
    count = whole(argv[4], 'COUNT', low=1, high=MOST_COLUMNS) if len(argv) > 4 else 300
    seed = whole(argv[5], 'SEED', low=0, high=2 ** 32 - 1) if len(argv) > 5 else 1
    # Opened once every argument is taken, before the first run.
    sweep(column, random_columns(count, seed, (30, 2000), (5, 70), at_places=True), jobs, Output(out, 'OUT'))
    return 0


if __name__ == '__main__':
    sys.exit(run(main, __doc__))
