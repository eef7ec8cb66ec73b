"""The reference scripts' arguments, read as kx-column reads its own: a number
is decimal and finite (no nan, inf, hexadecimal or 1e309), a count is a whole
number with a least and a most, and each lies in the range its relation
needs. A bad argument ends the script with what is wrong, its usage and
status 2, never a traceback (status 1 is a script's own criterion missed).

Imported by the scripts beside it (which end through compute: arguments that
take a relation past what a double holds are refused too), and by the tools'
scripts (tools/*.py, bench/*.py); run alone it only says so.
"""
import argparse
import io
import math
import os
import re
import shutil
import sys

_DECIMAL = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\Z")
_WHOLE = re.compile(r"[+-]?\d+\Z")


# The most threads a sweep runs at once (JOBS, --jobs).
MOST_JOBS = 256
# The most characters of an argument a message quotes.
SHOWN = 40


def shown(text):
    """`text` as a message quotes it: cut where it is long."""
    return text if len(text) <= SHOWN else "%s... (%d characters)" % (text[:SHOWN], len(text))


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
        raise Refused('%s takes %s, not "%s"' % (what, kind, shown(text)))
    x = float(text)
    if not math.isfinite(x):
        raise Refused('%s takes a finite number, not "%s"' % (what, shown(text)))
    if (low is not None and (x < low or (low_open and x == low))) or \
            (high is not None and (x > high or (high_open and x == high))):
        raise Refused("%s takes %s, not %s" % (what, kind, shown(text)))
    return x


def whole(text, what, low, high):
    """The whole number `text` for the argument `what`, from low to high:
    every count has a most, which keeps the loops it runs and the floats it
    becomes finite."""
    kind = "a whole number " + _range_text(low, high, False, False)
    if not _WHOLE.match(text.strip()):
        raise Refused('%s takes %s, not "%s"' % (what, kind, shown(text)))
    # A number with more digits than both bounds lies outside them; it is
    # not converted (Python converts no more than 4,300 digits).
    if len(text.strip().lstrip("+-").lstrip("0")) > max(len(str(abs(low))), len(str(abs(high)))):
        raise Refused("%s takes %s, not %s" % (what, kind, shown(text.strip())))
    n = int(text)
    if n < low or n > high:
        raise Refused("%s takes %s, not %s" % (what, kind, shown(text.strip())))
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
        raise Refused('%s takes %s, not "%s"' % (what, " or ".join(choices), shown(text)))
    return text


def program(text, what):
    """`text`, a program that can be run: a path to an executable file, or
    a name found on PATH."""
    if not (os.path.isfile(text) and os.access(text, os.X_OK)) and not (os.sep not in text and shutil.which(text)):
        raise Refused('%s takes a program that can be run, not "%s"' % (what, shown(text)))
    return text


def output_file(text, what):
    """`text`, a file that can be written: its directory exists, it is not a
    directory itself, and its name and path are no longer than the file
    system takes."""
    folder = os.path.dirname(text) or "."
    if not text or os.path.isdir(text) or not os.path.isdir(folder) or not os.access(folder, os.W_OK):
        raise Refused('%s takes a file to write, in a directory that exists, not "%s"' % (what, shown(text)))
    name_max, path_max = (os.pathconf(folder, key) for key in ("PC_NAME_MAX", "PC_PATH_MAX"))
    if len(os.fsencode(os.path.basename(text))) > name_max or len(os.fsencode(os.path.abspath(text))) >= path_max:
        raise Refused('%s takes a file name of at most %d bytes in a path of fewer than %d, not "%s"'
                      % (what, name_max, path_max, shown(text)))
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


_NOT_FINITE = re.compile(r"(?<![A-Za-z0-9_.])[-+]?(nan|inf)(?![A-Za-z0-9_])", re.IGNORECASE)


def compute(main, usage, argv=None):
    """run(main, usage, argv) for a script that prints reference values: its
    output is held until it ends, and arguments inside their ranges that
    take its arithmetic past what a double holds (a division by a number
    that underflowed to 0, an overflow, a logarithm of 0) or give a value
    that is not finite are refused as a bad argument is, with nothing
    printed."""
    argv = sys.argv if argv is None else argv
    held, out = io.StringIO(), sys.stdout
    sys.stdout = held
    why = None
    try:
        status = run(main, usage, argv)
    except ArithmeticError as fault:
        why = "take its arithmetic past what a double holds (%s)" % fault
    except ValueError as fault:
        if str(fault) != "math domain error":
            raise
        why = "take a function outside its domain (%s)" % fault
    finally:
        sys.stdout = out
    not_finite = _NOT_FINITE.search(held.getvalue()) if why is None and status == 0 else None
    if not_finite:
        why = 'give a value that is not a finite number ("%s")' % not_finite.group(0)
    if why is not None:
        sys.stderr.write("%s: these arguments %s; no value printed\n%s" % (argv[0].rsplit("/", 1)[-1], why, usage))
        return 2
    sys.stdout.write(held.getvalue())
    return status


if __name__ == "__main__":
    sys.stderr.write("usage: arguments.py is imported by the reference scripts, not run\n")
    sys.exit(2)
