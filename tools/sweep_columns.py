#!/usr/bin/python3
"""The sweep of 612 columns that every change to the solver is checked on:
5, 15, 30, 60, 120, 250 and 500 trays; fed on tray 2, a quarter, half and
three quarters of the way down and on the last tray; refluxes of 40, 60,
100, 150, 300 and 1000 kmol/h; distillates of 30, 50 and 70 kmol/h. Each is
solved by kx-column, JOBS at a time, and written one line each:
  TRAYS | FEED | REFLUX | DISTILLATE | STATUS | COUPLED STEPS
A change keeps every column's status and coupled steps unless it means to
change them: compare two runs with diff. Run from the repository root:
  /usr/bin/python3 tools/sweep_columns.py build/bench/bin/kx-column OUT [JOBS]
"""
import concurrent.futures
import sys

from column_runs import run_column

if len(sys.argv) < 3:
    sys.exit(__doc__)
column, out = sys.argv[1:3]
jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 6
cases = [(trays, feed, reflux, distillate)
         for trays in (5, 15, 30, 60, 120, 250, 500)
         for feed in sorted({2, max(1, trays // 4), max(1, trays // 2), max(1, 3 * trays // 4), trays})
         for reflux in (40, 60, 100, 150, 300, 1000)
         for distillate in (30, 50, 70)]


def solve(case):
    _, status, steps = run_column(column, case)
    return ' | '.join(['%d' % x for x in case] + [status, steps])


with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    lines = list(pool.map(solve, cases))
with open(out, 'w') as f:
    f.write('\n'.join(lines) + '\n')
print('%d of %d converge' % (sum(1 for l in lines if l.split(' | ')[4] == 'converged'), len(lines)))
