"""kx-column run on one column and read, and the grids of columns it is run
on: the module the column sweeps share (scripts/sweep_columns.py,
scripts/sweep_random_columns.py, scripts/sweep_high_reflux.py)."""
import collections
import concurrent.futures
import math
import random
import re
import subprocess


def run_column(column, case, prefix=()):
    """Solves case (trays, feed tray, reflux, distillate) with the kx-column
    at column, the command in prefix before it (taskset, say). Returns its
    output, its status ("converged", "out of range" where the equations hold
    with stages away from their liquid's bubble point or where the start
    overfills the trays and the column is not solved, "not converged",
    "singular" or the exit status) and its coupled steps ('?' where it
    printed none)."""
    trays, feed, reflux, distillate = case
    p = subprocess.run(list(prefix) + [column, '--trays', str(trays), '--feed-tray', str(feed),
                                       '--reflux', '%g' % reflux, '--distillate', str(distillate)],
                       capture_output=True, text=True)
    status = next((l.split(':')[0] for l in p.stdout.splitlines()
                   if l.startswith(('converged', 'out of range', 'not converged', 'singular'))),
                  'exit %d' % p.returncode)
    steps = re.search(r'(\d+) coupled Newton', p.stdout)
    return p.stdout, status, steps.group(1) if steps else '?'


# The trays at each end of a column and about its middle from which
# random_columns draws a feed at a place.
PLACE_TRAYS = 5


def feed_at_a_place(draw, trays):
    """A feed tray of a column of trays drawn at one of its places: the first
    PLACE_TRAYS trays, the last PLACE_TRAYS or the PLACE_TRAYS about its
    middle, each as often, and any tray of those places as often as the
    others of it."""
    place = draw.randrange(3)
    first = (1, trays - PLACE_TRAYS + 1, (trays + 1) // 2 - PLACE_TRAYS // 2)[place]
    first = min(max(first, 1), max(trays - PLACE_TRAYS + 1, 1))
    return draw.randint(first, min(first + PLACE_TRAYS - 1, trays))


def random_columns(count, seed, refluxes, distillates, at_places=False):
    """count columns (trays, feed tray, reflux, distillate) drawn from seed:
    5 to 1000 trays, a feed tray from 1 to the trays, a reflux between the
    two of refluxes (even in its logarithm) and a distillate between the two
    of distillates, each flow to six digits. Where at_places is set, half
    the feed trays are drawn at the column's ends and about its middle
    (feed_at_a_place) and half from all its trays; without it, every one
    from all its trays, the draws of a seed as they always were."""
    draw = random.Random(seed)
    cases = []
    for _ in range(count):
        trays = draw.randint(5, 1000)
        if at_places and draw.random() < 0.5:
            feed = feed_at_a_place(draw, trays)
        else:
            feed = draw.randint(1, trays)
        reflux = float('%.6g' % math.exp(draw.uniform(math.log(refluxes[0]), math.log(refluxes[1]))))
        distillate = float('%.6g' % draw.uniform(*distillates))
        cases.append((trays, feed, reflux, distillate))
    return cases


def column_grid(trays, feeds, refluxes, distillates):
    """Every column (trays, feed tray, reflux, distillate) of the numbers of
    trays, the feed trays feeds(trays) of each, the refluxes and the
    distillates given, in that order."""
    return [(t, f, r, d) for t in trays for f in feeds(t) for r in refluxes for d in distillates]


def status_counts(statuses):
    """How many columns converged, how many solved out of range and how many
    failed, as a line: "12 of 14 converge, 1 out of range, 1 fail"."""
    statuses = list(statuses)
    converged = statuses.count('converged')
    out_of_range = statuses.count('out of range')
    return '%d of %d converge, %d out of range, %d fail' % (converged, len(statuses), out_of_range,
                                                          len(statuses) - converged - out_of_range)


def in_order(f, items, jobs):
    """f of each of items, jobs at a time, yielded in the order of items.
    At most twice jobs calls are started ahead of the one yielded next, so
    that a caller that stops at a result (a line its file does not take)
    leaves the rest unstarted, whatever the time each call takes: a pool's
    map would start every call while the first is still running."""
    items = iter(items)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        ahead = collections.deque()
        try:
            for item in items:
                ahead.append(pool.submit(f, item))
                if len(ahead) >= 2 * jobs:
                    yield ahead.popleft().result()
            while ahead:
                yield ahead.popleft().result()
        finally:
            pool.shutdown(cancel_futures=True)


def sweep(column, cases, jobs, out):
    """Solves every case with the kx-column at column, jobs at a time, writes
    one line each to out (an arguments.Output: TRAYS | FEED | REFLUX |
    DISTILLATE | STATUS | COUPLED STEPS) as its run ends, in the order of
    cases, and prints the counts of status_counts. A line out does not take
    ends the sweep there (arguments.Failed): the runs not yet started are
    not started."""
    def solve(case):
        _, status, steps = run_column(column, case)
        return ' | '.join(['%g' % x for x in case] + [status, steps])

    lines = []
    for line in in_order(solve, cases, jobs):
        out.write(line + '\n')
        lines.append(line)
    print(status_counts(l.split(' | ')[4] for l in lines))


if __name__ == '__main__':
    import sys

    from arguments import imported

    sys.exit(imported(__doc__, 'usage: scripts/column_runs.py is imported by the column sweeps, not run\n'))
