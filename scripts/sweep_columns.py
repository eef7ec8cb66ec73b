#!/usr/bin/python3
"""The sweeps of columns that every change to the solver is checked on,
solved by kx-column JOBS at a time and written one line each:
  TRAYS | FEED | REFLUX | DISTILLATE | STATUS | COUPLED STEPS
- first (612 columns, the default): 5, 15, 30, 60, 120, 250 and 500 trays;
  fed on tray 2, a quarter, half and three quarters of the way down and on
  the last tray; refluxes of 40, 60, 100, 150, 300 and 1000 kmol/h;
  distillates of 30, 50 and 70 kmol/h;
- second (250 columns, none of which any rule of the solver was tried on):
  10, 45, 100, 200 and 350 trays; fed on tray 2, a third, half and two
  thirds of the way down and on the last tray; refluxes of 50, 80, 200, 500
  and 2000 kmol/h; distillates of 40 and 60 kmol/h;
- tall (36 columns of a very pure top, whose toluene there falls far below
  what a double holds): 600, 700, 750, 800, 900 and 1000 trays; fed 9 and
  70 trays above the last; a reflux of 702.1 kmol/h; distillates of 5,
  7.024 and 9.5 kmol/h.
A change keeps every column's status and coupled steps unless it means to
change them: compare two runs with diff. It prints how many converged,
how many ended out of range (the equations hold, some stages away from
their liquid's bubble point) and how many failed. Run from the repository
root:
usage: /usr/bin/python3 scripts/sweep_columns.py build/bench/bin/kx-column OUT [JOBS [SWEEP]]
"""
import sys

from arguments import MOST_JOBS, Output, Refused, choice, output_file, program, run, whole
from column_runs import column_grid, sweep

SWEEPS = {
    'first': column_grid((5, 15, 30, 60, 120, 250, 500),
                         lambda t: sorted({2, max(1, t // 4), max(1, t // 2), max(1, 3 * t // 4), t}),
                         (40, 60, 100, 150, 300, 1000), (30, 50, 70)),
    'second': column_grid((10, 45, 100, 200, 350), lambda t: (2, t // 3, t // 2, 2 * t // 3, t),
                          (50, 80, 200, 500, 2000), (40, 60)),
    'tall': column_grid((600, 700, 750, 800, 900, 1000), lambda t: (t - 70, t - 9), (702.1,), (5, 7.024, 9.5)),
}


def main(argv):
    if not 3 <= len(argv) <= 5:
        raise Refused('takes COLUMN OUT [JOBS [SWEEP]], not %d arguments' % (len(argv) - 1))
    column, out = program(argv[1], 'COLUMN'), output_file(argv[2], 'OUT')
    jobs = whole(argv[3], 'JOBS', low=1, high=MOST_JOBS) if len(argv) > 3 else 6
    cases = SWEEPS[choice(argv[4], 'SWEEP', tuple(SWEEPS)) if len(argv) > 4 else 'first']
    # Opened once every argument is taken, before the first run.
    sweep(column, cases, jobs, Output(out, 'OUT'))
    return 0


if __name__ == '__main__':
    sys.exit(run(main, __doc__))
