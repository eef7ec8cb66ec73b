#!/usr/bin/python3
"""COUNT columns drawn at random from SEED, solved by kx-column builds (each
BASE, then NEW), JOBS runs at a time, each column's line written to
OUT.base (OUT.base2, ... for a second BASE and on) and OUT.new:
  TRAYS FEED REFLUX DISTILLATE | STATUS | COUPLED STEPS | ONE-EQUATION STEPS |
  xD | Qc (GJ/h) | Qr (GJ/h) | CPU SECONDS | USER SECONDS | SYSTEM SECONDS
The CPU seconds are the run's own (its user and system time, as the kernel
counts them for that child, their sum and each apart: the kernel's share
grows where the system compacts its pages), not wall time: runs side by
side, or beside other work, each keep their own. The status is kx-column's
closing line's (converged, out of range, not square, singular, not
converged, evaluation failed) where its exit status agrees with it (0 for
converged alone); else "exit N" with the closing line's status or, where
there is none, the first line of its standard error. A run still going after
TIMEOUT seconds (of wall time, at most a day) is ended, and its status is
"timeout". Each column is drawn from 5 to 1000 trays, a feed tray from 1 to
the trays (half of them drawn at the column's ends and about its middle,
each place as often: column_runs.feed_at_a_place), a reflux of 15 to
40,000 kmol/h (even in its logarithm) and a distillate of 5 to 90 kmol/h,
each flow to six digits. For each BASE it prints how many each
build solved, the columns NEW gained and lost, the largest relative
difference of the answers both solved (as printed: xD to six digits, the
duties to five decimals), and the columns NEW solved in more than twice
the CPU seconds of BASE and above 0.5 s; then the columns NEW solved in more
than three times the one-equation steps or the CPU seconds of the median of
their neighbours (the ten columns nearest in trays that NEW solved). Each
column so flagged is run twice more by NEW, one run at a time (and twice
more by each BASE that is a program where it still stands above twice
BASE's seconds), and judged by the least of each build's runs. BASE
is a kx-column, several of them separated by commas (the cost's base and
the head, say), or the OUT.base (or OUT.new) of an earlier sweep of the
same COUNT and SEED, whose lines are then read, not solved again. Run from
the repository root:
usage: /usr/bin/python3 scripts/sweep_column_answers.py BASE[,BASE...] NEW OUT [JOBS [COUNT [SEED [TIMEOUT]]]]
(defaults: 6 jobs, 1000 columns, seed 121, a timeout of 600 s).
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading

from arguments import MOST_JOBS, Output, Refused, Unreadable, number, output_file, program, read_file, run, whole
from column_runs import in_order, random_columns

# The statuses kx-column's closing line begins with.
STATUSES = ('converged', 'out of range', 'not square', 'singular', 'not converged', 'evaluation failed')
# The most seconds of TIMEOUT.
MOST_TIMEOUT = 86400
# The runs more of a flagged column, each build's.
MEASURED_AGAIN = 2


def timed_run(command, timeout):
    """command run to its end, or killed after timeout seconds: its output,
    its standard error, its exit status (None where it was killed) and its
    user and system CPU seconds, from the kernel's account of that child
    alone (os.wait4), so that runs side by side each read their own."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        child = subprocess.Popen(command, stdout=out, stderr=err)
        killed = threading.Event()

        def kill():
            killed.set()
            child.kill()

        timer = threading.Timer(timeout, kill)
        timer.start()
        try:
            _, status, usage = os.wait4(child.pid, 0)
        finally:
            timer.cancel()
        child.returncode = os.waitstatus_to_exitcode(status)  # reaped here, not by Popen
        texts = []
        for f in (out, err):
            f.seek(0)
            texts.append(f.read().decode('utf-8', 'replace'))
    return texts[0], texts[1], None if killed.is_set() else child.returncode, usage.ru_utime, usage.ru_stime


def one_equation_steps(out):
    """The steps on blocks of one equation kx-column's closing line gives
    ("1 step" or "N steps"), '?' where it gives none."""
    found = re.search(r', (\d+) steps? on blocks of one equation', out)
    return found.group(1) if found else '?'


def run_status(out, err, code):
    """The status of a run from its closing line and its exit status."""
    if code is None:
        return 'timeout'
    printed = next((line.split(':')[0] for line in out.splitlines() if line.startswith(STATUSES)), None)
    if printed is not None and (code == 0) == (printed == 'converged'):
        return printed
    said = printed or next((line for line in err.splitlines() if line.strip()), '')
    # A field holds no separator.
    said = said.replace('|', '/')
    return 'exit %d%s' % (code, ': ' + said[:120] if said else '')


def solved(column, case, timeout):
    """case's line of the sweep, as kx-column at column solved it."""
    trays, feed, reflux, distillate = case
    out, err, code, user, system = timed_run([column, '--trays', str(trays), '--feed-tray', str(feed), '--reflux',
                                              '%g' % reflux, '--distillate', str(distillate)], timeout)
    status = run_status(out, err, code)
    coupled = re.search(r'(\d+) coupled Newton', out)
    rows = {line.split()[0]: line.split() for line in out.splitlines() if line.split()}

    def field(row, at):
        return rows[row][at] if len(rows.get(row, ())) > at else 'nan'
    return ' | '.join(['%d %d %g %g' % case, status, coupled.group(1) if coupled else '?', one_equation_steps(out),
                       field('drum', 2), field('condenser', 6), field('reboiler', 6), '%.3f' % (user + system),
                       '%.3f' % user, '%.3f' % system])


def least(column, case, timeout, row):
    """row with the CPU seconds of the least of it and MEASURED_AGAIN runs
    more of column, made one at a time."""
    for _ in range(MEASURED_AGAIN):
        again = fields(solved(column, case, timeout))
        if len(again) > 7 and float(again[7]) < float(row[7]):
            row = row[:7] + again[7:]
    return row


def fields(line):
    return [field.strip() for field in line.split('|')]


def sweep(column, cases, jobs, out, timeout):
    """The rows of every case solved by column, jobs at a time, each line
    written to out (an Output) as its run ends, in the order of cases: a
    line out does not take ends the sweep there."""
    rows = []
    for line in in_order(lambda case: solved(column, case, timeout), cases, jobs):
        rows.append(fields(line))
        out.write(' | '.join(rows[-1]) + '\n')
    return rows


def written(out, rows):
    out.rewrite(''.join(' | '.join(row) + '\n' for row in rows))


# The most bytes of an earlier sweep's file: a line of at most some 250
# bytes for each of the most columns. A line holds FIELDS fields.
FIELDS = 10
MOST_EARLIER_BYTES = 64 << 20


def earlier(path, cases):
    """The lines of an earlier sweep's file at path, split into their fields,
    where they are those of cases in turn; None where they are not. A file
    that cannot be read whole (one past MOST_EARLIER_BYTES among them) is
    refused with the reason."""
    try:
        rows = [fields(line) for line in read_file(path, MOST_EARLIER_BYTES).splitlines()]
    except Unreadable as fault:
        raise Refused('BASE takes a kx-column or the lines of an earlier sweep, not %s' % fault) from None
    if len(rows) != len(cases) or any(len(row) != FIELDS or row[0] != '%d %d %g %g' % case
                                      for row, case in zip(rows, cases)):
        return None
    return rows


def converged(row):
    return row[1] == 'converged'


def slower(a, b):
    """The places of the columns NEW solved in more than twice BASE's CPU
    seconds and above 0.5 s."""
    return [k for k, (x, y) in enumerate(zip(a, b)) if converged(y) and float(y[7]) > 0.5 and
            float(y[7]) > 2 * float(x[7])]


def compared(name, a, b, again):
    """The lines comparing NEW's rows b with the rows a of the BASE name."""
    lines = ['%s: %d columns, BASE solved %d, NEW %d' % (name, len(a), sum(map(converged, a)),
                                                        sum(map(converged, b)))]
    for what, rows in (('gained', [y for x, y in zip(a, b) if converged(y) and not converged(x)]),
                       ('lost', [y for x, y in zip(a, b) if converged(x) and not converged(y)])):
        lines.append('%s %d%s' % (what, len(rows), ''.join('\n  ' + ' | '.join(r) for r in rows)))
    most = (0.0, None)
    for x, y in zip(a, b):
        if converged(x) and converged(y):
            for at in (4, 5, 6):
                u, v = float(x[at]), float(y[at])
                difference = abs(u - v) / abs(u) if u else abs(v)
                if difference > most[0]:
                    most = (difference, '%s: %s, %s' % (x[0], x[at], y[at]))
    lines.append('largest relative difference of the answers both solved: %g%s' %
                 (most[0], ' (%s)' % most[1] if most[1] else ''))
    late = ['  %s (BASE %s s%s)%s' % (' | '.join(b[k]), a[k][7],
                                      ': user %s s, system %s s' % (a[k][8], a[k][9]) if len(a[k]) > 9 else '',
                                      ', the least of its runs' if k in again else '') for k in slower(a, b)]
    lines.append('above twice BASE\'s CPU seconds and 0.5 s: %d%s' % (len(late), ''.join('\n' + s for s in late)))
    cpu = max((float(y[7]), y[0]) for y in b)
    lines.append('largest CPU seconds: BASE %s s, NEW %.3f s (%s)' % (max((x[7] for x in a), key=float), cpu[0], cpu[1]))
    return lines


def costly(b):
    """The places and lines of the columns NEW solved in more than three
    times their neighbours' median one-equation steps or CPU seconds."""
    mine = sorted((int(r[0].split()[0]), k, r) for k, r in enumerate(b) if converged(r) and r[3] != '?')
    found = []
    for i, (trays, k, row) in enumerate(mine):
        near = sorted(mine[max(0, i - 10):i] + mine[i + 1:i + 11], key=lambda m: abs(m[0] - trays))[:10]
        if not near:
            continue
        steps = statistics.median(int(m[2][3]) for m in near)
        seconds = statistics.median(float(m[2][7]) for m in near)
        if int(row[3]) > 3 * steps or float(row[7]) > 3 * seconds:
            found.append((k, '  %s (neighbours\' medians: %g steps, %.3f s)' % (' | '.join(row), steps, seconds)))
    return found


def main(argv):
    if not 4 <= len(argv) <= 8:
        raise Refused('takes BASE NEW OUT [JOBS [COUNT [SEED [TIMEOUT]]]], not %d arguments' % (len(argv) - 1))
    new, out = program(argv[2], 'NEW'), output_file(argv[3], 'OUT')
    jobs = whole(argv[4], 'JOBS', low=1, high=MOST_JOBS) if len(argv) > 4 else 6
    count = whole(argv[5], 'COUNT', low=1, high=100000) if len(argv) > 5 else 1000
    seed = whole(argv[6], 'SEED', low=0, high=2 ** 32 - 1) if len(argv) > 6 else 121
    timeout = number(argv[7], 'TIMEOUT', low=0, high=MOST_TIMEOUT, low_open=True) if len(argv) > 7 else 600.0
    cases = random_columns(count, seed, (15, 40000), (5, 90), at_places=True)
    # Each BASE: its name, its rows (None until it is swept), and the file
    # its rows are written to where it is a program (None for an earlier
    # sweep's file). Every file is opened before the first run.
    bases = []
    for k, base in enumerate(argv[1].split(',')):
        a = earlier(base, cases) if os.path.isfile(base) and not os.access(base, os.X_OK) else None
        file = None
        if a is None:
            if os.path.isfile(base) and not os.access(base, os.X_OK):
                raise Refused('BASE "%s" is neither a program nor the lines of a sweep of %d columns from seed %d'
                              % (base, count, seed))
            program(base, 'BASE')
            file = out + '.base' + (str(k + 1) if k else '')
        bases.append((base, a, file))
    files = {file: Output(file, 'OUT' + file[len(out):]) for _, _, file in bases if file}
    files[out + '.new'] = Output(out + '.new', 'OUT.new')
    bases = [(base, a if a is not None else sweep(base, cases, jobs, files[file], timeout), file)
             for base, a, file in bases]
    b = sweep(new, cases, jobs, files[out + '.new'], timeout)
    # The columns flagged are measured again, each build's least run kept.
    again = set(k for _, a, _ in bases for k in slower(a, b)) | set(k for k, _ in costly(b))
    for k in sorted(again):
        b[k] = least(new, cases[k], timeout, b[k])
        for base, a, file in bases:
            if file and k in slower(a, b):
                a[k] = least(base, cases[k], timeout, a[k])
    if again:
        written(files[out + '.new'], b)
        for _, a, file in bases:
            if file:
                written(files[file], a)
    lines = []
    for name, a, _ in bases:
        lines += compared(name, a, b, again)
    found = costly(b)
    lines.append('costly %d%s' % (len(found), ''.join('\n' + line + (', the least of its runs' if k in again else '')
                                                      for k, line in found)))
    print('\n'.join(lines))
    return 0


if __name__ == '__main__':
    sys.exit(run(main, __doc__))
