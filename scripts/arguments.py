"""The scripts' arguments and their ends, shared by every script of scripts,
bench and tests/reference (which reach it in scripts/).

Arguments are read as kx-column reads its own: a number is decimal, in ASCII
digits, with C's blanks around it at most, finite (no nan, inf, hexadecimal
or 1e309) and, where it is not 0, no smaller in size than the smallest
normal double (no 1e-310); a count is such a number whose value is whole,
with a least and a most; and each lies in the range its relation needs. A
bad argument ends the script with what is wrong, its usage and status 2,
never a traceback (status 1 is a script's own criterion missed).

A script's count of arguments, or its mode (its first argument) and the
count the mode takes, is read by counted and mode, which name the count
given and the one taken, or the mode given and the modes there are.

Every script ends through run (or compute, which holds the output of a
script that prints reference values until it ends): `--help` alone prints
the usage on standard output with status 0, and standard output that cannot
take what the script wrote (a full disk, a closed pipe, a closed standard
output) ends it with one line on standard error, "SCRIPT: the output could
not be written: REASON", and a status other than 0.

A file of a script's results (an Output) is opened before the script's first
run, so that one that cannot be opened is refused before any work, with the
reason; a write it does not take (a full disk) ends the script at that
write, not at the end of the work: Failed, one line on standard error,
"SCRIPT: WHAT "FILE" could not be written: REASON", and status 2.

A file a script reads whole (read_file) is a regular file of a bounded size,
and a stream it reads a line at a time (read_lines) has bounded lines and a
bounded size: a device without an end, a pipe without a writer or a file
past the bound is refused with the reason, not read for ever.
"""
import argparse
import errno
import io
import math
import os
import re
import shutil
import stat
import sys

# A decimal number as kx-column reads one: ASCII digits only (a Unicode
# digit is no digit here, as it is none to kx-column).
# Each text matches it in one way only, so that a text that is no number
# is refused in a time that grows as its length.
_DECIMAL = re.compile(r"[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?\Z")
_WHOLE = re.compile(r"[+-]?[0-9]+\Z")
# The blanks kx-column trims around a number (C's isspace): no others.
_BLANKS = " \t\n\v\f\r"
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


def _decimal(text, what, kind, zero=True):
    """The value of `text` read as kx-column reads a number, for the
    argument `what` that takes `kind` (0 among them where `zero`); a
    decimal number a double does not hold (it overflows, or is nonzero
    below the smallest normal double) is refused with `kind` and the sizes
    a double holds."""
    s = text.strip(_BLANKS)
    if not _DECIMAL.match(s):
        raise Refused('%s takes %s, not "%s"' % (what, kind, shown(text)))
    x = float(s)
    if not math.isfinite(x):
        raise Refused('%s takes %s, no larger in size than %r, not "%s"'
                      % (what, kind, sys.float_info.max, shown(text)))
    # A nonzero text whose value falls below the smallest normal number is
    # read as 0 or with digits lost: refused as an overflow is.
    if abs(x) < sys.float_info.min and any(c in "123456789" for c in re.split("[eE]", s)[0]):
        raise Refused('%s takes %s, %sno smaller in size than %r, not "%s"'
                      % (what, kind, "0 or " if zero else "", sys.float_info.min, shown(text)))
    return x


def number(text, what, low=None, high=None, low_open=False, high_open=False):
    """The decimal number `text` for the argument `what`, within the bounds
    (low_open / high_open: the bound itself is outside)."""
    kind = " ".join(w for w in ("a decimal number", _range_text(low, high, low_open, high_open)) if w)
    zero = (low is None or low < 0 or (low == 0 and not low_open)) and \
        (high is None or high > 0 or (high == 0 and not high_open))
    x = _decimal(text, what, kind, zero)
    if (low is not None and (x < low or (low_open and x == low))) or \
            (high is not None and (x > high or (high_open and x == high))):
        raise Refused("%s takes %s, not %s" % (what, kind, shown(text)))
    return x


def whole(text, what, low, high):
    """The whole number `text` for the argument `what`, from low to high:
    every count has a most, which keeps the loops it runs and the floats it
    becomes finite. Digits alone are read exactly; any other number whose
    value is whole (5.0, 1e3) is taken as kx-column takes it for a count."""
    kind = "a whole number " + _range_text(low, high, False, False)
    s = text.strip(_BLANKS)
    if _WHOLE.match(s):
        # A number with more digits than both bounds lies outside them; it
        # is not converted, and the leading zeros of one that is are not
        # (Python converts no more than 4,300 digits).
        digits = s.lstrip("+-").lstrip("0")
        if len(digits) > max(len(str(abs(low))), len(str(abs(high)))):
            raise Refused("%s takes %s, not %s" % (what, kind, shown(s)))
        n = int(digits or "0") * (-1 if s.startswith("-") else 1)
    else:
        try:
            x = _decimal(text, what, kind)
        except Refused:
            raise Refused('%s takes %s, not "%s"' % (what, kind, shown(text))) from None
        if x != math.floor(x):
            raise Refused('%s takes %s, not "%s"' % (what, kind, shown(text)))
        n = int(x)
    if n < low or n > high:
        raise Refused("%s takes %s, not %s" % (what, kind, shown(s)))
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


def _counted_text(low, high):
    if high == low:
        return "no arguments" if low == 0 else "%d argument%s" % (low, "" if low == 1 else "s")
    if high is None:
        return "%d or more arguments" % low
    return "%d %s %d arguments" % (low, "or" if high == low + 1 else "to", high)


def counted(arguments, what, low, high):
    """`arguments`, the list of `low` to `high` of them (no most where high
    is None) that `what` takes (a mode's name, or "" for the script
    itself)."""
    if len(arguments) < low or (high is not None and len(arguments) > high):
        given = "none" if not arguments else "%d" % len(arguments)
        raise Refused(" ".join(w for w in (what, "takes %s, not %s" % (_counted_text(low, high), given)) if w))
    return arguments


def mode(argv, modes):
    """The mode argv[1] names and the arguments after it: `modes` maps each
    mode's name to the least and the most arguments it takes (the most None
    where it has none)."""
    names = " or ".join(modes)
    if len(argv) < 2:
        raise Refused("takes a mode, %s, and its arguments, not none" % names)
    name = choice(argv[1], "the mode", tuple(modes))
    low, high = modes[name]
    return name, counted(argv[2:], name, low, high)


def program(text, what):
    """`text`, a program that can be run: a path to an executable file, or
    a name found on PATH."""
    if not (os.path.isfile(text) and os.access(text, os.X_OK)) and not (os.sep not in text and shutil.which(text)):
        raise Refused('%s takes a program that can be run, not "%s"' % (what, shown(text)))
    return text


def output_file(text, what):
    """`text`, a file that can be written: its directory exists and may be
    written in, it is not a directory itself, and its name and path are no
    longer than the file system takes; each refusal says which of them is
    not so."""
    folder = os.path.dirname(text) or "."
    if not text or os.path.isdir(text):
        raise Refused('%s takes a file to write, not %s"%s"' % (what, "the directory " if text else "", shown(text)))
    if not os.path.isdir(folder):
        raise Refused('%s takes a file to write, in a directory that exists, not "%s"' % (what, shown(text)))
    if not os.access(folder, os.W_OK):
        raise Refused('%s takes a file to write, in a directory it may write in, not "%s": the directory "%s" '
                      'may not be written in' % (what, shown(text), shown(folder)))
    name_max, path_max = (os.pathconf(folder, key) for key in ("PC_NAME_MAX", "PC_PATH_MAX"))
    if len(os.fsencode(os.path.basename(text))) > name_max or len(os.fsencode(os.path.abspath(text))) >= path_max:
        raise Refused('%s takes a file name of at most %d bytes in a path of fewer than %d, not "%s"'
                      % (what, name_max, path_max, shown(text)))
    return text


class Unreadable(ValueError):
    """A file a script reads that it does not take: the message names the
    file and why, for the caller to say what the file was for."""


def read_file(path, most):
    """The text (UTF-8) of the regular file at `path`, of at most `most`
    bytes. A device (/dev/zero) would be read without an end and a pipe
    would hold the opening until a writer came: each is refused, after an
    opening that does not wait, as is a longer file or one whose bytes are
    no text, with Unreadable."""
    try:
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC)
    except OSError as fault:
        raise Unreadable('"%s" could not be read: %s' % (shown(path), fault.strerror)) from None
    try:
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            raise Unreadable('"%s" is not a regular file' % shown(path))
        data = b""
        while len(data) <= most:
            more = os.read(fd, most + 1 - len(data))
            if not more:
                break
            data += more
    except OSError as fault:
        raise Unreadable('"%s" could not be read: %s' % (shown(path), fault.strerror)) from None
    finally:
        os.close(fd)
    if len(data) > most:
        raise Unreadable('"%s" holds more than %d bytes' % (shown(path), most))
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as fault:
        raise Unreadable('"%s" is not UTF-8 text (byte %d)' % (shown(path), fault.start + 1)) from None


def read_lines(stream, what, most_line, most):
    """The lines of the binary `stream` (standard input's bytes, say), one at
    a time as it is read, decoded as UTF-8 with the bytes that are not
    replaced: a line longer than `most_line` bytes, or more than `most`
    bytes in all, is Refused, naming `what`, where it is met (a device
    without an end, /dev/zero, gives one line without an end)."""
    if stream is None:
        return
    total = 0
    while True:
        line = stream.readline(most_line + 1)
        if not line:
            return
        total += len(line)
        if len(line) > most_line:
            raise Refused("%s takes lines of at most %d bytes, not one of more (its start: %r)"
                          % (what, most_line, line[:16]))
        if total > most:
            raise Refused("%s takes at most %d bytes, not more" % (what, most))
        yield line.decode("utf-8", "replace")


class Failed(Exception):
    """A run that cannot go on (its results could not be written): the
    message is the reason, written on standard error after the script's
    name, and the script ends with status 2."""


class Output:
    """A file of a script's results, opened when made (and emptied, unless
    `kept`: a file rewritten at the end): a file that cannot be opened is
    Refused with the reason. Each write goes to the file at once, every
    byte of it, through no buffer that would lose its bytes later without a
    word; one the file does not take raises Failed."""

    def __init__(self, path, what, kept=False):
        self.path, self.what = path, what
        try:
            self.fd = os.open(path, os.O_WRONLY | os.O_CREAT | (0 if kept else os.O_TRUNC) | os.O_CLOEXEC, 0o666)
        except OSError as fault:
            raise Refused('%s takes a file to write, not "%s": %s' % (what, shown(path), fault.strerror)) from None

    def write(self, text):
        data = memoryview(text.encode("utf-8"))
        try:
            while data:
                data = data[os.write(self.fd, data):]
        except OSError as fault:
            raise Failed('%s "%s" could not be written: %s' % (self.what, shown(self.path), fault.strerror)) from None

    def rewrite(self, text):
        """The file's text made `text` (a device or a pipe takes it after
        what it took before)."""
        try:
            if stat.S_ISREG(os.fstat(self.fd).st_mode):
                os.lseek(self.fd, 0, os.SEEK_SET)
                os.ftruncate(self.fd, 0)
        except OSError as fault:
            raise Failed('%s "%s" could not be written: %s' % (self.what, shown(self.path), fault.strerror)) from None
        self.write(text)


def typed(check, what, **bounds):
    """check (number, whole, ...) for an argparse option's type."""
    return lambda text: check(text, what, **bounds)


class OutputLost(Exception):
    """Standard output could not take what the script wrote to it; the
    message is the reason ("No space left on device")."""

    def __init__(self, fault):
        super().__init__(fault.strerror or str(fault))


class _CheckedOutput:
    """Standard output whose failed write or flush raises OutputLost (which
    no handler of OSError takes for its own); a closed standard output
    (None) takes nothing but the empty text. The text goes to the stream's
    bytes, written until every byte is taken: the text layer counts a write
    its bytes took in part (a pipe closed during it) as whole, and the rest
    would be lost without a word."""

    def __init__(self, stream):
        self.stream = stream
        self.bytes = getattr(stream, "buffer", None)
        # What the text layer holds goes first.
        self.flush_text = stream.flush if self.bytes is not None else None

    def write(self, text):
        if self.stream is None:
            if text:
                raise OutputLost(OSError(errno.EBADF, os.strerror(errno.EBADF)))
            return 0
        try:
            if self.bytes is None:
                return self.stream.write(text)
            if self.flush_text is not None:
                self.flush_text, flush = None, self.flush_text
                flush()
            data = memoryview(text.encode(self.stream.encoding, self.stream.errors))
            while data:
                taken = self.bytes.write(data)
                if not taken:
                    raise OSError(errno.EIO, "the output took none of the bytes written to it")
                data = data[taken:]
            if self.stream.line_buffering and "\n" in text:
                self.bytes.flush()
            return len(text)
        except OSError as fault:
            raise OutputLost(fault) from None

    def flush(self):
        if self.stream is None:
            return
        try:
            self.stream.flush()
        except OSError as fault:
            raise OutputLost(fault) from None

    def __getattr__(self, name):
        return getattr(self.stream, name)


def _status(code):
    """The exit status of sys.exit(code); a code that is no number is a
    message, written on standard error as Python writes it, and status 1."""
    if code is None:
        return 0
    if isinstance(code, int):
        return code
    sys.stderr.write("%s\n" % code)
    return 1


def _output_dropped(stream):
    """Standard output pointed at /dev/null, so that what it still holds
    goes nowhere when Python flushes it at the end, rather than failing
    again with a traceback."""
    try:
        null = os.open(os.devnull, os.O_WRONLY)
        os.dup2(null, stream.fileno())
        os.close(null)
    except (AttributeError, OSError, ValueError):
        pass


def _name(argv):
    return os.path.basename(argv[0]) if argv and argv[0] else "script"


def _refusing(main, usage, argv):
    """main(argv)'s status; a Refused argument prints the script's name, the
    reason and the usage on standard error and gives 2, and a Failed run
    the script's name and the reason, and gives 2."""
    try:
        return main(argv)
    except Refused as refused:
        sys.stderr.write("%s: %s\n%s" % (_name(argv), refused, usage or ""))
        return 2
    except Failed as failed:
        sys.stderr.write("%s: %s\n" % (_name(argv), failed))
        return 2


def run(main, usage, argv=None, help=None):
    """The status a script ends with: main(argv)'s, or 2 for a Refused
    argument (the reason and the usage on standard error) or a Failed run
    (the reason), or 0 for
    `--help` (or -h) alone, which prints `help` (by default the usage) on
    standard output. A script whose parser prints its own help gives no
    usage (None). sys.exit inside main ends here too, with its status.
    Standard output that cannot take what was written to it, at any point
    of the run or when it is flushed at the end, gives one line on standard
    error and the script's own status where that is not 0, else 1."""
    argv = sys.argv if argv is None else argv
    stream = sys.stdout
    checked = sys.stdout = _CheckedOutput(stream)
    status = None
    try:
        try:
            if usage is not None and argv[1:] in (["--help"], ["-h"]):
                sys.stdout.write(help or usage)
                status = 0
            else:
                status = _status(_refusing(main, usage, argv))
        except SystemExit as ending:
            status = _status(ending.code)
        checked.flush()
    except OutputLost as lost:
        sys.stderr.write("%s: the output could not be written: %s\n" % (_name(argv), lost))
        _output_dropped(stream)
        return status or 1
    finally:
        sys.stdout = stream
    return status


_NOT_FINITE = re.compile(r"(?<![A-Za-z0-9_.])[-+]?(nan|inf)(?![A-Za-z0-9_])", re.IGNORECASE)


def compute(main, usage, argv=None):
    """run(main, usage, argv) for a script that prints reference values: its
    output is held until it ends, and arguments inside their ranges that
    take its arithmetic past what a double holds (a division by a number
    that underflowed to 0, an overflow, a logarithm of 0) or give a value
    that is not finite are refused as a bad argument is, with nothing
    printed."""

    def held_main(argv):
        held, out = io.StringIO(), sys.stdout
        sys.stdout = held
        why = None
        try:
            status = _refusing(main, usage, argv)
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
            sys.stderr.write("%s: these arguments %s; no value printed\n%s" % (_name(argv), why, usage))
            return 2
        sys.stdout.write(held.getvalue())
        return status

    return run(held_main, usage, argv)


def imported(doc, usage, argv=None):
    """The status of a module of the scripts run as a script itself: it
    takes no arguments, and without any it prints its usage (that it is
    imported, not run) on standard error, with status 2; `--help` prints
    its docstring `doc` and the usage."""

    def alone(argv):
        if argv[1:]:
            raise Refused('takes no arguments, not "%s"' % shown(argv[1]))
        sys.stderr.write(usage)
        return 2

    return run(alone, usage, argv, help=doc.rstrip("\n") + "\n\n" + usage)


if __name__ == "__main__":
    sys.exit(imported(__doc__, "usage: arguments.py is imported by the scripts, not run\n"))
