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
"""
import collections
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "scripts"))
from arguments import Refused, run, whole  # noqa: E402

OWNERS = (("libkxmodels", "library"), ("libkvthost", "host"), ("kx-bench", "benchmark"))
# Frames of the untimed parts: the session's reset and flowsheet (a case's
# flowsheet is a lambda without arguments) and the count of nodes sent.
UNTIMED = ("NewSession", "ResetSession", "EquationNodes", "lambda()#")
FRAME = re.compile(r"^\s*\S+ (.*) \((\S+)\)$")


def main(argv):
    if argv[1:] and (argv[1] != "--top" or len(argv) != 3):
        raise Refused("takes --top N or nothing, not %s" % " ".join(argv[1:]))
    top = whole(argv[2], "--top", low=0, high=1000000) if argv[1:] else 0
    shares = collections.Counter()
    functions = {name: collections.Counter() for _, name in OWNERS}
    for sample in sys.stdin.read().split("\n\n"):
        frames = [FRAME.match(line) for line in sample.splitlines()]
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
