#!/usr/bin/env python3
"""Shares of the timed whole host sequence by the code that runs it.

Reads `perf script -F ip,sym,dso` of a frame-pointer profile of the
benchmark's WholeSequence/TYPE and gives each sample to the first frame, from
the leaf up, in the model library (libkxmodels), the stand-in host
(libkvthost) or the benchmark itself: the C and C++ runtimes' work (malloc,
string compares, copies) counts for the code that called it. Samples of the
untimed parts (the new session and its flowsheet, counting the nodes) are
left out.

  cmake -S . -B build/relfp -G Ninja -DKX_BENCHMARK=ON -DCMAKE_BUILD_TYPE=Release \\
        -DCMAKE_CXX_FLAGS="-fno-omit-frame-pointer -g1"
  cmake --build build/relfp --target kx-bench
  perf record --call-graph fp -o stage.data build/relfp/bin/kx-bench \\
        --benchmark_filter='^WholeSequence/STAGE$' --benchmark_min_time=3
  perf script -i stage.data -F ip,sym,dso | bench/profile_share.py [--top N]

With --top N it also lists the N functions of each side that the most
samples end in (after the runtimes' frames are given to their callers).
Standard input is read a sample at a time: a line of more than a megabyte,
or more than 4 GiB in all, ends it with the reason and status 2.
"""
import collections
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "scripts"))
from arguments import Refused, read_lines, run, whole  # noqa: E402

OWNERS = (("libkxmodels", "library"), ("libkvthost", "host"), ("kx-bench", "benchmark"))
# Frames of the untimed parts: the session's reset and flowsheet (a case's
# flowsheet is a lambda without arguments) and the count of nodes sent.
UNTIMED = ("NewSession", "ResetSession", "EquationNodes", "lambda()#")
FRAME = re.compile(r"^\s*\S+ (.*) \((\S+)\)$")
# The most bytes of a line and of the whole input read: perf script gives a
# frame a line, of a few hundred bytes at the most, and some hundreds of
# megabytes for a profile of seconds.
MOST_LINE, MOST_BYTES = 1 << 20, 4 << 30


def samples(lines):
    """The samples of perf script's output, each the list of its lines
    (without their ends): blank lines separate them."""
    sample = []
    for line in lines:
        line = line.rstrip("\n")
        if line:
            sample.append(line)
        elif sample:
            yield sample
            sample = []
    if sample:
        yield sample


def main(argv):
    if argv[1:] and (argv[1] != "--top" or len(argv) != 3):
        raise Refused("takes --top N or nothing, not %s" % " ".join(argv[1:]))
    top = whole(argv[2], "--top", low=0, high=1000000) if argv[1:] else 0
    shares = collections.Counter()
    functions = {name: collections.Counter() for _, name in OWNERS}
    for sample in samples(read_lines(getattr(sys.stdin, "buffer", None), "standard input", MOST_LINE, MOST_BYTES)):
        frames = [FRAME.match(line) for line in sample]
        frames = [f.groups() for f in frames if f]
        symbols = " ".join(s for s, _ in frames)
        if "WholeSequence" not in symbols or any(u in symbols for u in UNTIMED):
            continue
        owner, function = "other", ""
        for symbol, dso in frames:
            hit = next((name for key, name in OWNERS if key in dso), None)
            if hit:
                owner, function = hit, symbol
                break
        shares[owner] += 1
        if owner in functions:
            functions[owner][function[:100]] += 1
    total = sum(shares.values())
    if not total:
        sys.exit("no samples of a timed whole sequence")
    for owner, n in shares.most_common():
        print(f"{owner:10s} {n:7d} {100.0 * n / total:5.1f} %")
    for owner, counter in functions.items():
        if top and counter:
            print(f"\n{owner}:")
            for function, n in counter.most_common(top):
                print(f"  {100.0 * n / total:5.1f} %  {function}")


if __name__ == "__main__":
    usage = "usage: bench/profile_share.py [--top N] < perf-script-output\n"
    sys.exit(run(main, usage, help=usage + __doc__))
