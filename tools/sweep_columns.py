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
import re
import subprocess
import sys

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
    trays, feed, reflux, distillate = case
    p = subprocess.run([column, '--trays', str(trays), '--feed-tray', str(feed), '--reflux', str(reflux),
                        '--distillate', str(distillate)], capture_output=True, text=True)
    status = next((l.split(':')[0] for l in p.stdout.splitlines()
                   if l.startswith(('converged', 'not converged', 'singular'))), 'exit %d' % p.returncode)
    steps = re.search(r'(\d+) coupled Newton', p.stdout)
    return ' | '.join(['%d' % x for x in case] + [status, steps.group(1) if steps else '?'])


with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    lines = list(pool.map(solve, cases))
with open(out, 'w') as f:
    f.write('\n'.join(lines) + '\n')
print('%d of %d converge' % (sum(1 for l in lines if l.split(' | ')[4] == 'converged'), len(lines)))
