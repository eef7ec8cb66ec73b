"""The reference scripts' arguments, read as kx-column reads its own: a number
is decimal and finite (no nan, inf, hexadecimal or 1e309), a count is a whole
number, and each lies in the range its relation needs. A bad argument ends
the script with what is wrong, its usage and status 2, never a traceback
(status 1 is a script's own criterion missed).

Imported by the scripts beside it, and by the tools' scripts (tools/*.py);
run alone it only says so.
"""
import argparse
import math
import os
import re
import shutil
import sys

_DECIMAL = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\Z")
_WHOLE = re.compile(r"[+-]?\d+\Z")


class Refused(argparse.ArgumentTypeError):
    """An argument the script does not take: the message names it and why
    (an argparse type error too, which argparse reports as given)."""


def _range_text(low, high, low_open, high_open):
    if low is not None and high is not None:
        if low_open and high_open:
            return "between %s and %s" % (low, high)
        if low_open or high_open:
            return "%s %s, %s %s" % ("above" if low_open else "from", low, "below" if high_open else "up to", high)
        return "from %s to %s" % (low, high)
    if low is not None:
        return ("above %s" if low_open else "from %s") % low
    if high is not None:
        return ("below %s" if high_open else "up to %s") % high
    return ""


def number(text, what, low=None, high=None, low_open=False, high_open=False):
    """The decimal number `text` for the argument `what`, within the bounds
    (low_open / high_open: the bound itself is outside)."""
    kind = " ".join(w for w in ("a decimal number", _range_text(low, high, low_open, high_open)) if w)
    if not _DECIMAL.match(text.strip()):
        raise Refused('%s takes %s, not "%s"' % (what, kind, text))
    x = float(text)
    if not math.isfinite(x):
        raise Refused('%s takes a finite number, not "%s"' % (what, text))
    if (low is not None and (x < low or (low_open and x == low))) or \
            (high is not None and (x > high or (high_open and x == high))):
        raise Refused("%s takes %s, not %s" % (what, kind, text))
    return x


def whole(text, what, low=None, high=None):
    """The whole number `text` for the argument `what`, from low to high."""
    kind = " ".join(w for w in ("a whole number", _range_text(low, high, False, False)) if w)
    if not _WHOLE.match(text.strip()):
        raise Refused('%s takes %s, not "%s"' % (what, kind, text))
    n = int(text)
    if (low is not None and n < low) or (high is not None and n > high):
        raise Refused("%s takes %s, not %s" % (what, kind, text))
    return n


def numbers(text, what, count=None, **bounds):
    """A comma-separated list of numbers (`count` of them when given)."""
    items = text.split(",")
    if count is not None and len(items) != count:
        raise Refused('%s takes %d numbers separated by commas, not "%s"' % (what, count, text))
    return [number(item, what, **bounds) for item in items]


def choice(text, what, choices):
    """`text`, one of `choices`."""
    if text not in choices:
        raise Refused('%s takes %s, not "%s"' % (what, " or ".join(choices), text))
    return text


def program(text, what):
    """`text`, a program that can be run: a path to an executable file, or
    a name found on PATH."""
    if not (os.path.isfile(text) and os.access(text, os.X_OK)) and not (os.sep not in text and shutil.which(text)):
        raise Refused('%s takes a program that can be run, not "%s"' % (what, text))
    return text


def output_file(text, what):
    """`text`, a file that can be written: its directory exists, and it is
    not a directory itself."""
    folder = os.path.dirname(text) or "."
    if not text or os.path.isdir(text) or not os.path.isdir(folder) or not os.access(folder, os.W_OK):
        raise Refused('%s takes a file to write, in a directory that exists, not "%s"' % (what, text))
    return text


def typed(check, what, **bounds):
    """check (number, whole, ...) for an argparse option's type."""
    return lambda text: check(text, what, **bounds)


def run(main, usage, argv=None):
    """main(argv)'s status; a Refused argument prints the script's name, the
    reason and the usage on standard error and gives 2."""
    argv = sys.argv if argv is None else argv
    try:
        return main(argv)
    except Refused as refused:
        sys.stderr.write("%s: %s\n%s" % (argv[0].rsplit("/", 1)[-1], refused, usage))
        return 2


if __name__ == "__main__":
    sys.stderr.write("usage: arguments.py is imported by the reference scripts, not run\n")
    sys.exit(2)
