#!/usr/bin/python3
"""Checks that docs/developing.md's "What each build skips" names every test
some build leaves out, and names nothing else:

  - each test whose body skips itself (GTEST_SKIP, or a macro of tests/ whose
    definition calls it), named Suite.Test (a parameterised test by its
    fixture, Prefix/Fixture.Test or Fixture.Test);
  - each test filter CMakeLists.txt adds to the shards' exclusions
    (kx_test_exclude) where no test of its own runs that filter in every
    build that excludes it;
  - each CTest test CMakeLists.txt registers only under a condition
    (a scripted check, a benchmark's test) and that runs no kx-tests filter.

usage: check_skip_list.py [SOURCE_ROOT]    check the document
       check_skip_list.py --list [ROOT]    print what it must name, with where
       check_skip_list.py --self-test      a skip added or a name listed
                                           that skips nothing fails
Exits with 1, naming each difference, where the document and the tree differ.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "scripts"))
from arguments import Refused, run, shown  # noqa: E402

SECTION = "### What each build skips"
DOCUMENT = os.path.join("docs", "developing.md")
TEST_MACRO = re.compile(r"^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\(\s*(\w+)\s*,\s*(\w+)\s*\)", re.M)
# A gtest name (Suite.Test, Prefix/Suite.Test, Suite.*) and a CTest name
# (layer.what_it_checks), as the document writes them in backquotes.
GTEST_NAME = re.compile(r"^(?:[A-Z]\w*/)?[A-Z]\w*\.(?:[A-Z]\w*|\*)$")
CTEST_NAME = re.compile(r"^[a-z][\w-]*\.[a-z]\w*$")


def test_sources(root):
    for top, dirs, files in os.walk(os.path.join(root, "tests")):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(top, name)


def skipping_macros(sources):
    """The names of the macros whose definition skips the test."""
    names = {"GTEST_SKIP"}
    for path in sources:
        with open(path, encoding="utf-8") as f:
            for m in re.finditer(r"^\s*#\s*define\s+(\w+)\b.*\bGTEST_SKIP\b", f.read(), re.M):
                names.add(m.group(1))
    return names


def enclosing_test(text, at):
    """Fixture.Test of the test whose body holds offset `at`, or None where
    a line at the left margin other than a directive or a closing brace
    stands between (the skip is then in a helper, not a test's body)."""
    start = text.rfind("\n", 0, at) + 1
    while start > 0:
        start = text.rfind("\n", 0, start - 1) + 1
        line = text[start:text.find("\n", start)]
        if not line or line[0] in " \t#}/":
            continue
        m = TEST_MACRO.match(text, start)
        return "%s.%s" % (m.group(2), m.group(3)) if m else None
    return None


def skipped_by_tests(root):
    sources = list(test_sources(root))
    macros = skipping_macros(sources)
    call = re.compile(r"\b(%s)\s*\(" % "|".join(sorted(macros)))
    found, faults = {}, []
    for path in sources:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in call.finditer(text):
            line_start = text.rfind("\n", 0, m.start()) + 1
            line = text[line_start:text.find("\n", m.start())]
            if re.match(r"\s*(#\s*define|//)", line):
                continue
            where = "%s:%d" % (os.path.relpath(path, root), text.count("\n", 0, m.start()) + 1)
            name = enclosing_test(text, m.start())
            if name is None:
                faults.append("%s: a skip outside a test's body, which this check cannot name" % where)
            else:
                found.setdefault(name, where)
    return found, faults


def cmake_commands(text):
    """(command, [arguments]) of CMake text, comments left out."""
    text = re.sub(r'("(?:[^"\\]|\\.)*")|#[^\n]*', lambda m: m.group(1) or "", text)
    at = 0
    opening = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
    while True:
        m = opening.search(text, at)
        if not m:
            return
        depth, i, quoted = 1, m.end(), False
        while i < len(text) and depth:
            c = text[i]
            if c == '"' and text[i - 1] != "\\":
                quoted = not quoted
            elif not quoted and c == "(":
                depth += 1
            elif not quoted and c == ")":
                depth -= 1
            i += 1
        body = text[m.end():i - 1]
        arguments = [a[1:-1] if a.startswith('"') else a for a in re.findall(r'"(?:[^"\\]|\\.)*"|[^\s"]+', body)]
        yield m.group(1).lower(), arguments
        at = i


def skipped_by_cmake(root):
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    values, conditions = {}, []
    excluded, alone, registered = [], [], []

    def expand(s):
        return re.sub(r"\$\{(\w+)\}", lambda m: values.get(m.group(1), m.group(0)), s)

    for command, args in cmake_commands(text):
        if command == "if":
            conditions.append(" ".join(args))
        elif command in ("elseif", "else"):
            conditions[-1] = "not (%s)" % conditions[-1] + ("" if command == "else" else " and " + " ".join(args))
        elif command == "endif":
            conditions.pop()
        elif command == "set" and len(args) == 2:
            values[args[0]] = expand(args[1])
        elif command == "string" and args[:2] == ["APPEND", "kx_test_exclude"]:
            for name in expand("".join(args[2:])).split(":"):
                if name and "${" not in name:
                    excluded.append((name, tuple(conditions)))
        elif command == "add_test" and args[:1] == ["NAME"]:
            filters = [expand(a[len("--gtest_filter="):]) for a in args if a.startswith("--gtest_filter=")]
            if filters:
                alone.append((filters[0], tuple(conditions)))
            elif conditions and "${" not in args[1]:
                registered.append(args[1])
        if command == "set" and args[:1] == ["kx_test_exclude"]:
            for name in expand(" ".join(args[1:])).split(":"):
                if name:
                    excluded.append((name, tuple(conditions)))
    found = {}
    for name, where in excluded:
        if not any(f == name and set(c) <= set(where) for f, c in alone):
            found.setdefault(name, "CMakeLists.txt (kx_test_exclude)")
    for name in registered:
        found.setdefault(name, "CMakeLists.txt (add_test under a condition)")
    return found


def listed(root):
    with open(os.path.join(root, DOCUMENT), encoding="utf-8") as f:
        text = f.read()
    start = text.find("\n" + SECTION + "\n")
    if start < 0:
        return None
    body = text[start + len(SECTION) + 2:]
    end = re.search(r"^#{1,3} ", body, re.M)
    body = body[:end.start()] if end else body
    # The list is the section's bulleted block: from its first item to the
    # blank line after it (the paragraphs around it name other things).
    first = re.search(r"^- ", body, re.M)
    if not first:
        return set()
    body = body[first.start():]
    blank = body.find("\n\n")
    body = body[:blank] if blank >= 0 else body
    return {t for t in re.findall(r"`([^`\s]+)`", body) if GTEST_NAME.match(t) or CTEST_NAME.match(t)}


def names_it(names, required):
    return any(n == required or n.endswith("/" + required) for n in names)


def check(root):
    tests, faults = skipped_by_tests(root)
    required = dict(skipped_by_cmake(root), **tests)
    names = listed(root)
    if names is None:
        print("%s has no section \"%s\"" % (DOCUMENT, SECTION))
        return 1
    for name, where in sorted(required.items()):
        if not names_it(names, name):
            faults.append("%s skips %s, which %s does not list" % (where, name, DOCUMENT))
    for name in sorted(names):
        if not any(name == r or name.endswith("/" + r) for r in required):
            faults.append("%s lists %s, which no build skips" % (DOCUMENT, name))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def self_test():
    """A tree with one skip of each kind: listed, it passes; each left out,
    or a name listed that skips nothing, fails and is named."""
    scratch = tempfile.mkdtemp()
    failures = []
    try:
        os.makedirs(os.path.join(scratch, "tests", "deep"))
        os.makedirs(os.path.join(scratch, "docs"))
        with open(os.path.join(scratch, "tests", "support.h"), "w") as f:
            f.write("#if defined(__i386__)\n#define SKIP_HERE() GTEST_SKIP() << \"x\"\n#else\n"
                    "#define SKIP_HERE() (void)0\n#endif\n")
        with open(os.path.join(scratch, "tests", "deep", "a_test.cpp"), "w") as f:
            f.write("TEST(Plain, Runs) { EXPECT_TRUE(true); }\n\n"
                    "TEST_F(Fixture, SkipsItself) {\n#ifdef NDEBUG\n  GTEST_SKIP() << \"y\";\n#endif\n}\n\n"
                    "TEST_P(Param, SkipsByMacro) {\n  SKIP_HERE();\n  // GTEST_SKIP() in a comment\n}\n")
        with open(os.path.join(scratch, "CMakeLists.txt"), "w") as f:
            f.write('set(kx_test_exclude "Numeric.*")\nset(kx_sweep Sweep.All)\n'
                    'string(APPEND kx_test_exclude ":${kx_sweep}")\n'
                    'add_test(NAME kx-tests.numeric COMMAND kx-tests --gtest_filter=Numeric.*)\n'
                    'if(KX_SANITIZE)\n  add_test(NAME kx-tests.sweep COMMAND kx-tests --gtest_filter=${kx_sweep})\n'
                    '  # string(APPEND kx_test_exclude ":Commented.Out")\nendif()\n'
                    'if(CMAKE_CROSSCOMPILING)\n  string(APPEND kx_test_exclude\n'
                    '    ":Size.Long"\n    ":Every/Alloc.*")\nelse()\n'
                    '  add_test(NAME inspect.runs_natively COMMAND sh x.sh)\nendif()\n')
        every = ["Fixture.SkipsItself", "Prefix/Param.SkipsByMacro", "Sweep.All", "Size.Long", "Every/Alloc.*",
                 "inspect.runs_natively"]

        def document(names):
            with open(os.path.join(scratch, DOCUMENT), "w") as f:
                f.write("# D\n\n%s\n\nSkips (`Fixture.Other`):\n\n- builds: %s (see `tests/deep/a_test.cpp`).\n\n"
                        "`Plain.Runs` runs.\n\n## Next\n\n`Other.Runs`\n" %
                        (SECTION, ", ".join("`%s`" % n for n in names)))

        def run():
            done = subprocess.run([sys.executable, os.path.abspath(__file__), scratch], capture_output=True,
                                  text=True)
            return done.returncode, done.stdout

        document(every)
        code, out = run()
        if code != 0:
            failures.append("every skip listed failed:\n" + out)
        for left in every:
            document([n for n in every if n != left])
            code, out = run()
            if code == 0 or left.split("/")[-1] not in out:
                failures.append("%s left out: exit %d, %r" % (left, code, out))
        document(every + ["Plain.Runs"])
        code, out = run()
        if code == 0 or "Plain.Runs" not in out:
            failures.append("a test that runs everywhere listed: exit %d, %r" % (code, out))
        with open(os.path.join(scratch, "tests", "deep", "a_test.cpp"), "a") as f:
            f.write("\nvoid Helper() {\n  GTEST_SKIP();\n}\n")
        document(every)
        code, out = run()
        if code == 0 or "a_test.cpp:15" not in out:
            failures.append("a skip in a helper: exit %d, %r" % (code, out))
    finally:
        shutil.rmtree(scratch)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def source_root(text):
    """`text`, a source tree: a folder with CMakeLists.txt and tests/."""
    if not (os.path.isfile(os.path.join(text, "CMakeLists.txt")) and os.path.isdir(os.path.join(text, "tests"))):
        raise Refused('ROOT takes a source tree (a folder with CMakeLists.txt and tests/), not "%s"' % shown(text))
    return os.path.abspath(text)


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    printing = argv[1:2] == ["--list"]
    rest = argv[2:] if printing else argv[1:]
    if len(rest) > 1 or (rest and rest[0].startswith("-")):
        raise Refused('takes [SOURCE_ROOT], --list [ROOT] or --self-test, not "%s"' % shown(" ".join(argv[1:])))
    root = source_root(rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
    if printing:
        tests, faults = skipped_by_tests(root)
        for name, where in sorted(dict(skipped_by_cmake(root), **tests).items(), key=lambda x: x[1]):
            print("%s  %s" % (where, name))
        for fault in faults:
            print(fault)
        return 0
    return check(root)


if __name__ == "__main__":
    sys.exit(run(main, __doc__[__doc__.index("usage:"):__doc__.index("Exits with")], help=__doc__))
