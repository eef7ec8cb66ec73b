#!/usr/bin/python3
"""Columns of 80 and 200 trays at refluxes of 1e4 to 1e8 kmol/h, each
solved by kx-column and by IPOPT on the independent model
(kx-column-versus-mesh), one line each:

  TRAYS | FEED | REFLUX | DISTILLATE | STATUS | COUPLED STEPS | SOLVE (s) | IPOPT | REASON

STATUS is kx-column's: "converged", "out of range" (the equations hold,
but some stages stand away from their liquid's bubble point: the trays
full of liquid; or the start, every stage at its bubble point, overfills
the trays, and the column is not solved: no coupled steps, SOLVE "-"),
"not converged" and so on; the last line printed counts the three apart. kx-column runs one column at a time on CORE, so that its solve times can
be set side by side; the independent model's runs go on alongside in JOBS
threads on the other cores. Run from the repository root:

usage: /usr/bin/python3 scripts/sweep_high_reflux.py build/bench/bin/kx-column \\
           build/bench/bin/kx-column-versus-mesh OUT [JOBS [CORE]]
"""
import concurrent.futures
import os
import re
import subprocess
import sys

from arguments import MOST_JOBS, Output, Refused, output_file, program, run, whole
from column_runs import column_grid, run_column, status_counts


def arguments(argv):
    """COLUMN, VERSUS, OUT, JOBS and CORE, checked."""
    if not 4 <= len(argv) <= 6:
        raise Refused('takes COLUMN VERSUS OUT [JOBS [CORE]], not %d arguments' % (len(argv) - 1))
    return (program(argv[1], 'COLUMN'), program(argv[2], 'VERSUS'), output_file(argv[3], 'OUT'),
            whole(argv[4], 'JOBS', low=1, high=MOST_JOBS) if len(argv) > 4 else 6,
            str(whole(argv[5], 'CORE', low=0, high=(os.cpu_count() or 1) - 1)) if len(argv) > 5 else '0')


CASES = column_grid((80, 200), lambda t: (5, t // 2, t - 5), (1e4, 3e4, 1e5, 3e5, 1e6, 3e6, 1e7, 1e8), (5, 50, 95))


def solve(column, core, case):
    """kx-column's status, coupled steps, solve time and the reason it gives
    for a column that does not converge."""
    output, status, steps = run_column(column, case, ['taskset', '-c', core])
    seconds = re.search(r'solve ([0-9.]+) s', output)
    reason = ''
    if status == 'out of range':
        # "out of range: N of the M stages are not at ...: tray 1 to tray 80",
        # or "... would hold more liquid than their volume ...: tray 1 to ..."
        stages = re.search(r'^out of range: .*: ([^\n]*)$', output, re.M)
        reason = 'out of range: ' + stages.group(1)[:56] if stages else ''
    elif status != 'converged':
        # "no progress on a block of K equations: ..." or "no convergence ..."
        last = re.search(r'no (progress|convergence)[^\n]*', output)
        if last:
            reason = re.sub(r'^no (progress|convergence) on a block of \d+ equations: ', '', last.group(0))[:70]
    if not seconds and re.search(r'^drive .*, not solved$', output, re.M):
        return status, steps, '-', reason
    return status, steps, seconds.group(1) if seconds else '?', reason


def ipopt(versus, case):
    trays, feed, reflux, distillate = case
    try:
        p = subprocess.run([versus, str(trays), str(feed), '%g' % reflux, str(distillate)],
                           capture_output=True, text=True, timeout=600)
    except subprocess.TimeoutExpired:
        return 'timeout'
    line = next((l for l in p.stdout.splitlines() if l.startswith('# IPOPT: ')), '')
    return line[len('# IPOPT: '):] or '?'


def main(argv):
    column, versus, out, jobs, core = arguments(argv)
    # Opened before the first run; each line written as its column ends, so
    # that a line the file does not take ends the sweep there.
    out = Output(out, 'OUT')
    statuses = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        try:
            independent = {case: pool.submit(ipopt, versus, case) for case in CASES}
            for case in CASES:
                status, steps, seconds, reason = solve(column, core, case)
                statuses.append(status)
                fields = ['%d' % case[0], '%d' % case[1], '%g' % case[2], '%d' % case[3], status, steps, seconds,
                          independent[case].result(), reason]
                out.write(' | '.join(fields) + '\n')
        except BaseException:
            pool.shutdown(cancel_futures=True)
            raise
    print('kx-column: ' + status_counts(statuses))
    return 0


if __name__ == '__main__':
    sys.exit(run(main, __doc__))
