// Hostile inputs around the types: case files that are not files, that are
// too large, that expand without end or hold values no integer holds, and
// command lines whose output cannot be written or whose names would hide or
// break what the inspector drives. Each input with the outcome it must give:
// a refusal naming the file and line or the setting, the file read once (a
// device or directory not at all), and an exit status of 0, 1 or 2.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "inspector/flowsheet_setup.h"
#include "inspector/reference_cases.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// A directory of its own for the files of one test.
std::string HostileDirectory(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "hostile_" + name + "_" + std::to_string(getpid());
  mkdir(dir.c_str(), 0700);
  return dir;
}

void WriteHostileFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// `count` blocks B1... each using the one before `uses` times; B0 sets one
// member.
std::string NestedBlocks(int count, int uses) {
  std::string text = "block B0\n  set X 1\n";
  for (int k = 1; k <= count; ++k) {
    text += "block B" + std::to_string(k) + "\n";
    for (int u = 0; u < uses; ++u) text += "  use B" + std::to_string(k - 1) + "\n";
  }
  return text;
}

// The line number of the first line of `text` that holds `part` (from 1).
int LineOf(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at == std::string::npos) return 0;
  int line = 1;
  for (std::size_t k = 0; k < at; ++k) line += text[k] == '\n';
  return line;
}

const char kSoundCase[] = "case X FIXARRAYS\n  source a source\n  expect Z 1 abs 0\n";

// The types the case tables' files may name: those a library exports, as the
// inspector looks them up.
std::string FixtureTypeFault(const std::string& type, bool) {
  return type == "FIXARRAYS" || type == "fixarrays" ? "" : "no exported type \"" + type + "\"";
}

}  // namespace

// Each file refused, read once, with the file, the line (where a line is at
// fault) and the reason, whichever case is asked for: a file is checked
// whole, each fault named with its line.
TEST(HostileInputTest, CaseFilesAreRefusedWithTheirFileLineAndReason) {
  const std::string dir = HostileDirectory("cases");
  const std::string most = std::to_string(inspect::kMostCaseSettings);
  const std::string selfUse = "block A\n  set X 1\n  use A\n  use A\n  routine L E limit\n" + std::string(kSoundCase) +
                              "case Y FIXARRAYS\n  use A\n";
  const std::string deep = NestedBlocks(30, 2) + "case Y FIXARRAYS\n  use B30\n";
  const std::string wide = NestedBlocks(5, 10);
  std::string manyBlocks = NestedBlocks(4, 10);  // B4 holds 10,000 settings
  for (int k = 0; k < 40; ++k) manyBlocks += "block C" + std::to_string(k) + "\n  use B4\n";
  // A malformed case line after a sound case, and a name cut by a NUL byte.
  const std::string badHeader = std::string(kSoundCase) + "case bad-name FIXARRAYS\n";
  const std::string nul = std::string("case X FIXARRAYS\n  fix P_DROP") + '\0' + "junk 2\n";
  // Constant routines past the eight slots: in a case, and from two blocks.
  std::string constants = "case X FIXARRAYS\n", halves;
  for (int k = 1; k <= 9; ++k) constants += "  routine L E" + std::to_string(k) + " constant 1\n";
  for (const char* b : {"A", "B"}) {
    halves += std::string("block ") + b + "\n";
    for (int k = 1; k <= 5; ++k) halves += std::string("  routine L ") + b + std::to_string(k) + " constant 1\n";
  }
  halves += "case X FIXARRAYS\n  use A\n  use B\n";
  // A sound case, then one whose own fault is at line 5 (with its source at
  // line 5 where one is given), asked for by either.
  const auto beside = [](const std::string& lines) { return std::string(kSoundCase) + "case Y FIXARRAYS\n" + lines; };
  const std::string noSource = beside("  expect Z 1 abs 0\n");
  const std::string twoFaults = beside("  source s\n  fix P_DROP 3x\n  expect Z 1 abs 0\ncase Z NOPE\n  use Q\n");
  struct Case {
    const char* what;
    std::string text;
    const char* find;   // the case asked for
    std::string fault;  // a text of the refusal
    int line;           // the line it names (0: the file is refused whole; -1: a line)
    int also = 0;       // another line it names, or 0
  } cases[] = {
      {"a statement unknown", "case X FIXARRAYS\n  source s\n  bogus statement\n  expect Z 1 abs 0\n", "X",
       "unknown statement \"bogus\", in:   bogus statement", 3},
      {"a sound case", std::string(kSoundCase) + "case Y fixarrays\n  source s\n  expect Z 1 abs 0\n", "Y", "", 0},
      {"a sound case beside a block that uses itself", selfUse, "X", "block A uses itself", 3},
      // A faulty block's fault counts once, with the lines that use it.
      {"a case that uses it", selfUse, "Y", "block A uses itself, in:   use A; used at line 10 (case Y)", 3},
      {"a block used by two cases",
       "block A\n  bogus\n" + std::string(kSoundCase) + "case Y FIXARRAYS\n  use A\ncase Z FIXARRAYS\n  use A\n", "X",
       "unknown statement \"bogus\", in:   bogus; used at lines 7 (case Y), 9 (case Z)", 2},
      {"through a block that uses it",
       "block A\n  bogus\nblock B\n  use A\n" + std::string(kSoundCase) + "case Y FIXARRAYS\n  use B\n", "Y",
       "unknown statement \"bogus\", in:   bogus; used at lines 4, 9 (case Y)", 2},
      {"the block's own fault, named with it", selfUse, "Y", ":3: block A uses itself", 3},
      {"30 blocks each using the one below twice", deep, "Y", "blocks may use blocks at most 8 deep",
       LineOf(deep, "use B8\n")},
      {"blocks each using the one below ten times", wide, "X", "more than the " + most + " a case or block may hold",
       LineOf(wide, "use B4\n") + 2},
      {"blocks of 10,000 settings used again and again", manyBlocks, "X",
       "bytes of settings, more than the " + std::to_string(inspect::kMostCaseFileSettingBytes) + " a file may hold",
       -1},
      {"a level past the integers", "case X FIXARRAYS\n  library Ostrel level 1e308\n", "X",
       "library takes a library name, level and a whole number from 0 to 2147483647", 2},
      {"a level of nan", "case X FIXARRAYS\n  library Ostrel level nan\n", "X", "a whole number from 0 to", 2},
      {"a level one past the integers", "case X FIXARRAYS\n  library Ostrel level 2147483648\n", "X",
       "a whole number from 0 to", 2},
      {"a level below 0", "case X FIXARRAYS\n  library Ostrel level -1\n", "X", "a whole number from 0 to", 2},
      {"a level not whole", "case X FIXARRAYS\n  library Ostrel level 4.5\n", "X", "a whole number from 0 to", 2},
      {"a name too long", "case X FIXARRAYS\n  set " + std::string(300, 'N') + " 1\n", "X",
       "a name of 300 bytes (\"NNNN", 2},
      {"a list name too long", "case X FIXARRAYS\n  components L A," + std::string(257, 'C') + "\n", "X",
       "components: a name of 257 bytes", 2},
      {"a line too long", "case X FIXARRAYS\n  set S " + std::string(200000, 'v') + "\n", "X",
       "a line of 200008 bytes, more than the " + std::to_string(inspect::kMostCaseLineBytes), 2},
      {"a file too large", "case X FIXARRAYS\n" + std::string(1000000, '#'), "X",
       "bytes, more than the 1000000 a case file may hold", 0},
      {"a connection name with =", "case X FIXARRAYS\n  connect FEEDS S1,A=B\n", "X",
       "connect FEEDS takes connection names without =, ( or )", 2},
      {"a connection name with )", "case X FIXARRAYS\n  connect FEEDS S)1\n", "X", "not \"S)1\"", 2},
      {"a fix without a path", "case X FIXARRAYS\n  fix\n", "X", "fix takes a path and a number", 2},
      // A case or block line at fault is the file's, whichever case is asked for.
      {"a second block of one name", "block A\n  set X 1\nblock A\n" + std::string(kSoundCase) + "  use A\n", "X",
       "a second block A (the first at line 1)", 3},
      {"and a case not in the file", "block A\n  set X 1\nblock A\n" + std::string(kSoundCase) + "  use A\n", "Y",
       "a second block A (the first at line 1)", 3},
      {"a malformed case line", badHeader, "X", "case takes a name (letters, digits, _) and a type", 4},
      {"the case it does not name", badHeader, "bad-name", "case takes a name (letters, digits, _) and a type", 4},
      {"a block line without a name", "block\n" + std::string(kSoundCase), "X", "block takes a name", 1},
      // Names and numbers read as the command line reads them.
      {"a NUL byte in a name", nul, "X", "a NUL byte at byte 13 of the line (a name or value holds none)", 2},
      {"a tolerance past the largest number", "case X FIXARRAYS\n  expect Z 1 abs 1e309\n", "X",
       "a number no larger in size than 1.7976931348623157e+308, not \"1e309\"", 2},
      {"a hexadecimal value", "case X FIXARRAYS\n  expect Z 0x10 abs 1\n", "X", "a decimal number, not \"0x10\"", 2},
      {"a constant of nan", "case X FIXARRAYS\n  routine L E constant nan\n", "X",
       "routine takes limit, or constant and one number (a decimal number, not \"nan\")", 2},
      {"a fixed value of inf", "case X FIXARRAYS\n  fix Z inf\n", "X", "a decimal number, not \"inf\"", 2},
      {"nine constant routines", constants, "X", "this line gives 9 constant routines, more than the 8 slots", 10},
      {"ten from two blocks", halves, "X", "this line gives 10 constant routines, more than the 8 slots",
       LineOf(halves, "use B\n")},
      // A fault of another case than the one asked for refuses the file too.
      {"a sound case beside a type not exported", beside("  source s\n  expect Z 1 abs 0\ncase T BadType\n"), "X",
       "case T: no exported type \"BadType\"", 7},
      {"beside a fixed value not a number", beside("  source s\n  fix P_DROP 3x\n  expect Z 1 abs 0\n"), "X",
       "fix takes a path and a number (a decimal number, not \"3x\")", 6},
      // A set's value is the member's to read when its case is run, as the
      // command line's is (a text member takes 1e309 as a text): no fault of
      // the file. A fixed value is a variable's number, checked in every case.
      {"beside a set value past the largest number", beside("  source s\n  set P_DROP 1e309\n  expect Z 1 abs 0\n"),
       "X", "", 0},
      {"a set value written as a name", beside("  source s\n  set P_DROP 3x\n  expect Z 1 abs 0\n"), "Y", "", 0},
      {"a fixed value of 313 characters", std::string(kSoundCase) + "  fix Z 1." + std::string(311, '0') + "\n", "X",
       "", 0},
      {"a misspelt statement", "case X FIXARRAYS\n  fixx Z 1\n", "X", "unknown statement \"fixx\" (nearest: fix)", 2},
      // A leading byte-order mark is no part of the first line.
      {"a byte-order mark before a sound case", "\xEF\xBB\xBF" + std::string(kSoundCase), "X", "", 0},
      {"a byte-order mark before a fault",
       "\xEF\xBB\xBF"
       "case X FIXARRAYS\n  bogus\n",
       "X", "unknown statement \"bogus\"", 2},
      {"beside a case without a source", noSource, "X", "case Y names no source", 4},
      {"the case without it", noSource, "Y", "case Y names no source", 4},
      {"beside a case that expects nothing", beside("  source s\n"), "X", "case Y expects nothing", 4},
      {"beside a value of python3-fluids without its command", beside("  source python3-fluids\n  expect Z 1 abs 0\n"),
       "X", "case Y gives no python3-fluids command", 4},
      {"beside a second case of its name",
       std::string(kSoundCase) + "case x FIXARRAYS\n  source s\n  expect Z 1 abs 0\n", "X",
       "a second case x (the first at line 1)", 4},
      {"after a fault of a case above it", "case Y FIXARRAYS\n  source s\n  bogus\n" + std::string(kSoundCase), "X",
       "unknown statement \"bogus\"", 3},
      {"a case not in a faulty file", noSource, "W", "case Y names no source", 4},
      {"each fault of the file, one to a line", twoFaults, "X",
       " has 5 faults (a case is run only from a file that "
       "has none); they are:\n  ",
       6, 8},
      {"and the third", twoFaults, "Z", "case Z: no exported type \"NOPE\"", 8, 9},
      // A list read as the command line reads one: no name empty, quoted or
      // the same as another.
      {"an empty name in a list", beside("  components L A,,B\n"), "X",
       "components takes names separated by commas, none of them empty, not \"A,,B\"", 5},
      {"a list of no name", beside("  components Default ,\n"), "X", "components takes names separated by commas", 5},
      {"a name in a list twice", beside("  components L A,B,a\n"), "X",
       "components takes distinct names (A and a are one name: case is ignored), not \"A,B,a\"", 5},
      {"a quoted name in a list", beside("  components L A,\"B\"\n"), "X",
       "components takes names without double quotes", 5},
      {"an empty connection name", beside("  connect FEEDS S1,\n"), "X",
       "connect FEEDS takes names separated by commas, none of them empty, not \"S1,\"", 5},
      // A "#" after a line's first word is a word of the line, not a comment.
      {"a fixed value and a remark", beside("  fix P_DROP 2   # bar\n"), "X", "fix takes a path and a number", 5},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/file" + std::to_string(n++) + ".cases";
    WriteHostileFile(path, c.text);
    inspect::ReferenceCase found;
    std::string why;
    const long long before = BytesRead();
    const bool ok = inspect::FindCase(path + ":" + c.find, dir, found, why, FixtureTypeFault);
    const long long read = BytesRead() - before;
    EXPECT_LE(read, static_cast<long long>(c.text.size()) + kBytesReadOverhead);
    std::remove(path.c_str());
    if (c.fault.empty()) {
      EXPECT_TRUE(ok) << why;
      EXPECT_EQ(found.name, c.find);
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(why.find(c.fault), std::string::npos) << why.substr(0, 400);
    const std::string where = c.line > 0    ? path + ":" + std::to_string(c.line) + ": "
                              : c.line == 0 ? path + ": "
                                            : path + ":";
    EXPECT_NE(why.find(where), std::string::npos) << why.substr(0, 400);
    if (c.also > 0) {
      EXPECT_NE(why.find(path + ":" + std::to_string(c.also) + ": "), std::string::npos) << why.substr(0, 400);
    }
  }
}

// A file with several bad lines in its cases and blocks names every fault,
// in the file's order, and counts them all: a case and a block are read on
// after a fault, a faulty block's first fault is named once with its uses,
// and a second case of a name is a fault besides those of its lines; the
// lines after one past a limit (here the constant routines' slots) are read
// for their form, each fault named, and a case with faulty lines is told
// what it lacks too, at its own line.
TEST(HostileInputTest, EveryFaultOfEveryCaseIsNamedAndCounted) {
  const std::string dir = HostileDirectory("faults");
  const std::string path = dir + "/faults.cases";
  std::string text =
      "block Q\n  bogus\n  set X 1\n  fixx Y 2\n"                                              // lines 1-4
      "case A FIXARRAYS\n  source s\n  fix T sixty\n  expec Z 3 rel 1e-6\n"                    // 5-8
      "  expect Z 3214 rell 1e-6\n  use Q\n  expect Z 3 rel 1e-6\n"                            // 9-11
      "case B FIXARRAYS\n  source s\n  fix T sixty\n";                                         // 12-14
  for (int k = 1; k <= 9; ++k) text += "  routine L E" + std::to_string(k) + " constant 1\n";  // 15-23
  text += "  expec Z 1 abs 0\ncase a FIXARRAYS\n  bogus\n";                                    // 24-26
  WriteHostileFile(path, text);
  inspect::ReferenceCase found;
  std::string why;
  EXPECT_FALSE(inspect::FindCase(path + ":A", dir, found, why, FixtureTypeFault));
  std::remove(path.c_str());
  const std::string at = "\n  " + path + ":";
  EXPECT_EQ(why, path + " has 13 faults (a case is run only from a file that has none); they are:" + at +
                     "2: unknown statement \"bogus\", in:   bogus; used at line 10 (case A)" + at +
                     "4: unknown statement \"fixx\" (nearest: fix), in:   fixx Y 2" + at +
                     "7: fix takes a path and a number (a decimal number, not \"sixty\"), in:   fix T sixty" + at +
                     "8: unknown statement \"expec\" (nearest: expect), in:   expec Z 3 rel 1e-6" + at +
                     "9: expect takes a path, a value, rel or abs and a tolerance from 0, in:   expect Z 3214 rell "
                     "1e-6" +
                     at + "12: case B expects nothing" + at +
                     "14: fix takes a path and a number (a decimal number, not \"sixty\"), in:   fix T sixty" + at +
                     "23: this line gives 9 constant routines, more than the 8 slots a case has for them, in:   "
                     "routine L E9 constant 1" +
                     at + "24: unknown statement \"expec\" (nearest: expect), in:   expec Z 1 abs 0" + at +
                     "25: a second case a (the first at line 5)" + at + "25: case a names no source" + at +
                     "25: case a expects nothing" + at + "26: unknown statement \"bogus\", in:   bogus");
}

// The lines after a faulty case or block line are read for their form,
// each fault named (after a case line with its case's), and a case is told
// each thing it lacks beside the faults of its lines.
TEST(HostileInputTest, LinesAfterAFaultyHeaderAndWhatACaseLacksAreEachNamed) {
  const std::string dir = HostileDirectory("headers");
  const struct {
    std::string text;
    std::vector<std::string> faults;  // each after "FILE:"
  } cases[] = {
      {"case A1 FIXARRAYS\n  fixx P_DROP 2\n  expect Z 1 rel 1e-6\ncase A2 FIXARRAYS\n  fix P_DROP 2\n",
       {"1: case A1 names no source", "2: unknown statement \"fixx\" (nearest: fix), in:   fixx P_DROP 2",
        "4: case A2 names no source", "4: case A2 expects nothing"}},
      {"case A-B FIXARRAYS\n  source s\n  bogus1\n  fix X nan\n" + std::string(kSoundCase),
       {"1: case takes a name (letters, digits, _) and a type, in: case A-B FIXARRAYS",
        "3: unknown statement \"bogus1\", in:   bogus1",
        "4: fix takes a path and a number (a decimal number, not \"nan\"), in:   fix X nan"}},
      // After a faulty block line the lines are a block's: source is a case's.
      {"block B X\n  source s\n  bogus\n  set X 1\n" + std::string(kSoundCase),
       {"1: block takes a name, in: block B X", "2: \"source\" belongs to a case, not a block, in:   source s",
        "3: unknown statement \"bogus\", in:   bogus"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = dir + "/headers" + std::to_string(n++) + ".cases";
    WriteHostileFile(path, c.text);
    inspect::ReferenceCase found;
    std::string why;
    EXPECT_FALSE(inspect::FindCase(path + ":X", dir, found, why, FixtureTypeFault));
    std::remove(path.c_str());
    std::string expected = path + " has " + std::to_string(c.faults.size()) +
                           " faults (a case is run only from a file that has none); they are:";
    for (const std::string& f : c.faults) expected += "\n  " + path + ":" + f;
    EXPECT_EQ(why, expected);
  }
  rmdir(dir.c_str());
}

// A comment is a line whose first word begins with "#" (indented or not,
// "#" alone or not); a "#" after the first word is the line's text, as the
// README says: a set's value and an expectation's note take it in.
TEST(HostileInputTest, ACommentIsALineWhoseFirstWordBeginsWithAHash) {
  const std::string path = HostileDirectory("comments") + "/comments.cases";
  WriteHostileFile(path,
                   "# a file's remark\ncase X FIXARRAYS\n  # a remark\n#\n  #set A 2\n  source a source # and a "
                   "remark\n  set A Churchill # a remark\n  expect Z 1 abs 0 # a note\n");
  std::vector<inspect::ReferenceCase> cases;
  inspect::ReadCases(path, cases);
  std::remove(path.c_str());
  ASSERT_EQ(cases.size(), 1u);
  const inspect::ReferenceCase& c = cases[0];
  EXPECT_EQ(c.error, "");
  ASSERT_EQ(c.setup.settings.size(), 1u);
  EXPECT_EQ(c.setup.settings[0], (std::pair<std::string, std::string>("A", "Churchill # a remark")));
  EXPECT_EQ(c.sources, std::vector<std::string>{"a source # and a remark"});
  ASSERT_EQ(c.expected.size(), 1u);
  EXPECT_EQ(c.expected[0].note, "# a note");
}

namespace {

// A sound case followed by comment lines (none longer than a line may be)
// that make the file `bytes` long.
std::string SoundCaseOf(std::size_t bytes) {
  std::string text = kSoundCase;
  while (text.size() < bytes) {
    const std::size_t line = std::min<std::size_t>(bytes - text.size(), 50000);
    text += std::string(line - 1, '#') + "\n";
  }
  return text;
}

// A sound case after `before`, which holds the lines at or one past a limit.
std::string After(const std::string& before) { return before + kSoundCase; }

// `count` settings "set A VALUE", each line 36 bytes, which the reader
// counts as twice its text and 64 bytes: 200 bytes a setting towards what a
// file's settings may hold; then, where `library` is given, a library's
// level, which counts its name and 64 bytes.
std::string Settings200(int count, std::size_t library = 0) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "  set A 1234567890123456789012345678\n";
  if (library > 0) text += "  library " + std::string(library, 'L') + " level 0\n";
  return text;
}

// Blocks that use blocks `depth` deep: B0 sets one member, each Bk uses
// the block below it, and the case uses the deepest.
std::string UsesOfDepth(int depth) {
  return After(NestedBlocks(depth - 1, 1)) + "  use B" + std::to_string(depth - 1) + "\n";
}

}  // namespace

// Each limit of a case file as the README states it, at its value (the case
// is read) and one past it (refused, naming the limit): the file's bytes,
// a line's, a name's, how deep blocks use blocks, the settings of a case
// and of a file, and a library's level.
TEST(HostileInputTest, CaseFileLimitsHoldAtTheStatedValueAndRefuseOnePast) {
  const std::string dir = HostileDirectory("stated");
  // 15 blocks of 2,000,000 bytes of settings, and a case of 9,999 settings
  // and a library of 136 bytes and 64: 32,000,000 bytes of settings; with a
  // library of 137 bytes, one past.
  std::string settingsBlocks = "block S0\n" + Settings200(10000);
  for (int k = 1; k < 15; ++k) settingsBlocks += "block S" + std::to_string(k) + "\n  use S0\n";
  const std::string settingsAtMost = After(settingsBlocks) + Settings200(9999, 136),
                    settingsPast = After(settingsBlocks) + Settings200(9999, 137);
  std::string settings20000 = kSoundCase, settings20001;
  for (int k = 0; k < 20000; ++k) settings20000 += "  set A 1\n";
  settings20001 = settings20000 + "  set A 1\n";
  const std::string line = "  source ";
  struct Case {
    const char* what;
    std::string atMost, onePast;
    std::string fault;  // a text of the refusal one past the limit
  } cases[] = {
      {"a file of 1,000,000 bytes", SoundCaseOf(1000000), SoundCaseOf(1000001),
       "1000001 bytes, more than the 1000000 a case file may hold"},
      {"a line of 100,000 bytes",
       "case X FIXARRAYS\n" + line + std::string(100000 - line.size(), 's') + "\n  expect Z 1 abs 0\n",
       "case X FIXARRAYS\n" + line + std::string(100001 - line.size(), 's') + "\n  expect Z 1 abs 0\n",
       "a line of 100001 bytes, more than the 100000 a line may have"},
      {"a name of 256 bytes", std::string(kSoundCase) + "  set " + std::string(256, 'N') + " 1\n",
       std::string(kSoundCase) + "  set " + std::string(257, 'N') + " 1\n", "a name of 257 bytes"},
      {"blocks 8 deep", UsesOfDepth(8), UsesOfDepth(9),
       "block B8 uses blocks 8 deep, and a use of it goes 9 deep: blocks may use blocks at most 8 deep"},
      {"a case of 20,000 settings", settings20000, settings20001,
       "hold 20001 settings (20000 before it), more than the 20000 a case or block may hold"},
      {"a file of 32,000,000 bytes of settings", settingsAtMost, settingsPast,
       "hold 32000001 bytes of settings, more than the 32000000 a file may hold"},
      {"a level of 2147483647", std::string(kSoundCase) + "  library Ostrel level 2147483647\n",
       std::string(kSoundCase) + "  library Ostrel level 2147483648\n", "a whole number from 0 to 2147483647"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool past : {false, true}) {
      const std::string path = dir + "/stated" + std::to_string(n++) + ".cases";
      WriteHostileFile(path, past ? c.onePast : c.atMost);
      inspect::ReferenceCase found;
      std::string why;
      const bool ok = inspect::FindCase(path + ":X", dir, found, why);
      std::remove(path.c_str());
      if (!past) {
        EXPECT_TRUE(ok) << why.substr(0, 400);
        continue;
      }
      EXPECT_FALSE(ok);
      EXPECT_NE(why.find(c.fault), std::string::npos) << why.substr(0, 400);
    }
  }
}

// Thousands of routine lines in a case, and in a block a case uses: each
// routine is found among those given before it by a few comparisons (a
// search along them makes as many as their number squared over two), a
// later line for a routine replaces the earlier, the others keeping their
// order, and the constant routines are counted as they stand (nine lines
// of one constant routine are one).
TEST(HostileInputTest, ThousandsOfRoutineLinesAreEachFoundInFewComparisons) {
  const std::string dir = HostileDirectory("routines");
  constexpr int kRoutines = 2000;
  std::string lines;
  for (int k = 1; k <= kRoutines; ++k) lines += "  routine L E" + std::to_string(k) + " limit\n";
  lines += "  routine L E1 limit\n  routine L E2 constant 2\n";
  for (int k = 1; k <= 9; ++k) lines += "  routine L C constant " + std::to_string(k) + "\n";
  // The entries that stand, in order, each with its line (E1's first at
  // line `first`) and constant.
  struct Stands {
    std::string entry;
    int line;
    double constant;
  };
  const auto standing = [&](int first, const std::vector<Stands>& after) {
    std::vector<Stands> out;
    for (int k = 3; k <= kRoutines; ++k) out.push_back({"E" + std::to_string(k), first + k - 1, 0.0});
    out.push_back({"E1", first + kRoutines, 0.0});
    out.push_back({"E2", first + kRoutines + 1, 2.0});
    out.push_back({"C", first + kRoutines + 10, 9.0});
    out.insert(out.end(), after.begin(), after.end());
    return out;
  };
  const int blockEnd = 1 + kRoutines + 11;  // the block's last line
  const struct {
    const char* what;
    std::string text;
    unsigned long given;  // the routines added, those of a block used again
    std::vector<Stands> routines;
  } cases[] = {
      {"in a case", "case X FIXARRAYS\n  source s\n" + lines + "  expect Z 1 abs 0\n", kRoutines + 11ul,
       standing(3, {})},
      // E3 given again after the block: it moves to the end.
      {"in a block used once",
       "block B\n" + lines + "case X FIXARRAYS\n  source s\n  use B\n  routine L E3 limit\n  expect Z 1 abs 0\n",
       2 * (kRoutines + 11ul) + 1,
       [&] {
         std::vector<Stands> s = standing(2, {{"E3", blockEnd + 4, 0.0}});
         s.erase(s.begin());
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/routines.cases";
    WriteHostileFile(path, c.text);
    std::vector<inspect::ReferenceCase> read;
    const unsigned long compared = inspect::RoutinesCompared();
    inspect::ReadCases(path, read);
    EXPECT_LE(inspect::RoutinesCompared() - compared, 4 * c.given);
    std::remove(path.c_str());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].error, "");
    const std::vector<inspect::CaseRoutine>& routines = read[0].setup.routines;
    ASSERT_EQ(routines.size(), c.routines.size());
    for (std::size_t k = 0; k < routines.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(routines[k].library, "L");
      ASSERT_EQ(routines[k].entry, c.routines[k].entry);
      EXPECT_EQ(routines[k].line, c.routines[k].line);
      EXPECT_EQ(routines[k].limit, c.routines[k].constant == 0.0);
      EXPECT_EQ(routines[k].constant, c.routines[k].constant);
    }
  }
}

// Only a regular file is read: a directory, a device or a link to one is
// refused by name before a byte of it is read, and a link to a regular case
// file is read as the file.
TEST(HostileInputTest, OnlyRegularFilesAreReadAsCaseFiles) {
  const std::string dir = HostileDirectory("kinds");
  mkdir((dir + "/d.cases").c_str(), 0700);
  WriteHostileFile(dir + "/sound.cases", kSoundCase);
  struct Case {
    const char* file;
    const char* target;  // a link's target (nullptr: not a link)
    const char* fault;   // "" when the case is found
  } cases[] = {
      {"d.cases", nullptr, ": is a directory, not a case file"},
      {"zero.cases", "/dev/zero", ": is not a regular file"},
      {"random.cases", "/dev/urandom", ": is not a regular file"},
      {"linked.cases", "sound.cases", ""},
  };
  for (const auto& c : cases) {
    const std::string path = dir + "/" + c.file;
    if (c.target) {
      ASSERT_EQ(symlink(c.target, path.c_str()), 0) << path;
    }
    inspect::ReferenceCase found;
    std::string why;
    const long long before = BytesRead();
    const bool ok = inspect::FindCase(path + ":X", dir, found, why);
    // A refused file is not read; the link is read as its file, once.
    const long long read = BytesRead() - before;
    EXPECT_LE(read, (*c.fault ? 0 : static_cast<long long>(std::strlen(kSoundCase))) + kBytesReadOverhead) << c.file;
    EXPECT_EQ(ok, *c.fault == '\0') << c.file << ": " << why;
    if (*c.fault) {
      EXPECT_EQ(why, path + c.fault +
                         (std::string(c.fault).find("directory") != std::string::npos ? "" : " (a case file is one)"));
    }
    std::vector<inspect::ReferenceCase> all = inspect::AllCases(dir);
    ASSERT_FALSE(all.empty());
  }
  // The directory's cases: the sound one (and its link) read, the others
  // refused by name.
  std::string errors;
  int sound = 0;
  for (const auto& c : inspect::AllCases(dir)) {
    errors += c.error + "\n";
    sound += c.error.empty();
  }
  EXPECT_EQ(sound, 1) << errors;  // the second of one name is a fault
  EXPECT_NE(errors.find(dir + "/d.cases: is a directory"), std::string::npos) << errors;
  EXPECT_NE(errors.find(dir + "/zero.cases: is not a regular file"), std::string::npos) << errors;
  for (const char* f : {"d.cases", "zero.cases", "random.cases", "linked.cases", "sound.cases"})
    std::remove((dir + "/" + f).c_str());
  rmdir((dir + "/d.cases").c_str());
  rmdir(dir.c_str());
}

// A list is refused alike in a case file and on the command line: an empty,
// quoted or repeated name, with the reason the command line gives after
// "--components takes" and "--connect" (the case file's statement in place
// of the option).
TEST(HostileInputTest, AListIsRefusedAlikeInACaseFileAndOnTheCommandLine) {
  const std::string dir = HostileDirectory("lists"), path = dir + "/lists.cases";
  for (const char* list : {"A,,B", ",", "A,", ",A", "A,\"B\"", "\"A\"", "A,B,a", "A,B,C,b"}) {
    SCOPED_TRACE(list);
    inspect::FlowsheetSetup commandLine;
    std::string components, connections;
    ASSERT_FALSE(commandLine.SetComponents(list, components));
    ASSERT_FALSE(commandLine.AddConnection(std::string("FEEDS=") + list, connections));
    for (const bool component : {true, false}) {
      WriteHostileFile(path,
                       std::string(kSoundCase) + (component ? "  components L " : "  connect FEEDS ") + list + "\n");
      inspect::ReferenceCase found;
      std::string why;
      EXPECT_FALSE(inspect::FindCase(path + ":X", dir, found, why));
      EXPECT_EQ(why, path + ":4: " + (component ? "components takes " + components : "connect " + connections) +
                         ", in:   " + (component ? "components L " : "connect FEEDS ") + list);
    }
  }
  // Lists given again over the lines of a case, or of a block and a case
  // using it, refused with the reason the command line gives for the same
  // options (each component list once, a port's names each once and at
  // most kMostConnections over all its lines), at the line that repeats,
  // the fault a case's beside the one asked for.
  const auto numbered = [](int from, int count) {
    std::string names;
    for (int k = from; k < from + count; ++k) names += (k > from ? ",S" : "S") + std::to_string(k);
    return names;
  };
  const std::string half = numbered(1, 6000), rest = numbered(6001, 6000);
  struct Repeat {
    const char* what;
    std::vector<std::string> options;  // --components or --connect values, "c" or "p" before each
    std::string blocks;                // lines before the cases
    std::string lines;                 // the lines of the second case
    int line;                          // the line refused, from the second case's first line
  } repeats[] = {
      {"a name connected twice", {"pFEEDS=S1", "pFEEDS=S1"}, "", "  connect FEEDS S1\n  connect FEEDS S1\n", 2},
      {"in other letters", {"pFEEDS=S1,S2", "pfeeds=s2"}, "", "  connect FEEDS S1,S2\n  connect feeds s2\n", 2},
      {"a component list twice", {"cL=A", "cL=B"}, "", "  components L A\n  components L B\n", 2},
      {"the default list twice",
       {"cDefault=A", "cdefault=B"},
       "",
       "  components Default A\n  components default B\n",
       2},
      {"a port's names past its most over two lines",
       {"pFEEDS=" + half, "pFEEDS=" + rest},
       "",
       "  connect FEEDS " + half + "\n  connect FEEDS " + rest + "\n",
       2},
      {"a case's name after its block's",
       {"pFEEDS=S1", "pFEEDS=s1"},
       "block P\n  connect FEEDS S1\n",
       "  use P\n  connect FEEDS s1\n",
       2},
      {"a block's list after the case's",
       {"cL=A", "cL=B"},
       "block P\n  components L B\n",
       "  components L A\n  use P\n",
       2},
      {"a block used twice",
       {"cDefault=A", "cDefault=A"},
       "block P\n  components Default A\n",
       "  use P\n  use P\n",
       2},
      {"a block using one that gives the list",
       {"cL=A", "cL=B"},
       "block P\n  components L A\nblock Q\n  components L B\n  use P\n",
       "  use Q\n",
       0},
  };
  for (const auto& r : repeats) {
    SCOPED_TRACE(r.what);
    inspect::FlowsheetSetup commandLine;
    std::string refused;
    bool components = false;
    for (const auto& o : r.options) {
      components = o[0] == 'c';
      const std::string value = o.substr(1);
      if (!(components ? commandLine.SetComponents(value, refused) : commandLine.AddConnection(value, refused))) break;
    }
    if (refused.empty()) refused = commandLine.ConnectionsRefused();
    ASSERT_FALSE(refused.empty());
    const std::string head = r.blocks + kSoundCase;
    const std::string text = head + "case Y FIXARRAYS\n  source s\n  expect Z 1 abs 0\n" + r.lines;
    WriteHostileFile(path, text);
    const int first = static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 4;
    inspect::ReferenceCase found;
    std::string why;
    EXPECT_FALSE(inspect::FindCase(path + ":X", dir, found, why));
    const std::string reason = (components ? "components takes " : "connect ") + refused;
    if (r.line == 0) {
      // Within the blocks: the block that uses the other is refused, once
      // for it and the case that uses it.
      EXPECT_EQ(why.rfind(path + ":5: block P: " + reason + ", in:   use P; used at line 12 (case Y)", 0), 0u) << why;
      continue;
    }
    const std::string used = r.lines.substr(r.lines.find('\n') + 1);
    const bool byUse = used.compare(0, 6, "  use ") == 0;
    EXPECT_EQ(why.substr(0, why.find(", in:")),
              path + ":" + std::to_string(first + r.line - 1) + ": " + (byUse ? "block P: " : "") + reason);
  }
  std::remove(path.c_str());
  rmdir(dir.c_str());
}

namespace {

// A copy in `dir` of a shipped case file, its lines ending in CR LF.
void CopyWithCrLf(const std::string& file, const std::string& dir) {
  std::ifstream in(std::string(KX_REFERENCE_CASES) + "/" + file, std::ios::binary);
  std::string text, crlf;
  std::getline(in, text, '\0');
  ASSERT_FALSE(text.empty()) << file;
  ASSERT_EQ(text.find('\r'), std::string::npos) << file;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  WriteHostileFile(dir + "/" + file, crlf);
}

}  // namespace

// A case file whose lines end in CR LF reads as the one whose lines end in
// LF: every shipped case file, copied so, gives the same cases.
TEST(HostileInputTest, ACaseFileOfCrLfLinesReadsAsTheOriginal) {
  const std::string dir = HostileDirectory("crlf");
  std::vector<std::string> files;
  if (DIR* d = opendir(KX_REFERENCE_CASES)) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 6 && name.compare(name.size() - 6, 6, ".cases") == 0) files.push_back(name);
    }
    closedir(d);
  }
  ASSERT_GE(files.size(), 7u);
  for (const auto& f : files) CopyWithCrLf(f, dir);
  const std::vector<inspect::ReferenceCase> original = inspect::AllCases(KX_REFERENCE_CASES),
                                            copied = inspect::AllCases(dir);
  ASSERT_EQ(copied.size(), original.size());
  const auto lists = [](const auto& named) {
    std::string text;
    for (const auto& [name, names] : named) {
      text += name + ":";
      for (const auto& n : names) text += " " + n;
      text += "\n";
    }
    return text;
  };
  for (std::size_t k = 0; k < original.size(); ++k) {
    const inspect::ReferenceCase &a = original[k], &b = copied[k];
    SCOPED_TRACE(a.where);
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.where.substr(dir.size()), a.where.substr(std::string(KX_REFERENCE_CASES).size()));
    EXPECT_EQ(b.sources, a.sources);
    EXPECT_EQ(b.command, a.command);
    EXPECT_EQ(b.setup.settings, a.setup.settings);
    EXPECT_EQ(b.setup.settingLines, a.setup.settingLines);
    EXPECT_EQ(lists(b.setup.componentLists), lists(a.setup.componentLists));
    EXPECT_EQ(lists(b.setup.connections), lists(a.setup.connections));
    EXPECT_EQ(b.setup.libraryLevels, a.setup.libraryLevels);
    ASSERT_EQ(b.setup.routines.size(), a.setup.routines.size());
    for (std::size_t r = 0; r < a.setup.routines.size(); ++r) {
      EXPECT_EQ(b.setup.routines[r].entry, a.setup.routines[r].entry);
      EXPECT_EQ(b.setup.routines[r].constant, a.setup.routines[r].constant);
    }
    ASSERT_EQ(b.expected.size(), a.expected.size());
    for (std::size_t e = 0; e < a.expected.size(); ++e) {
      EXPECT_EQ(b.expected[e].path, a.expected[e].path);
      EXPECT_EQ(b.expected[e].value, a.expected[e].value);
      EXPECT_EQ(b.expected[e].tolerance, a.expected[e].tolerance);
      EXPECT_EQ(b.expected[e].note, a.expected[e].note);
    }
  }
  for (const auto& f : files) std::remove((dir + "/" + f).c_str());
  rmdir(dir.c_str());
}

// The fire cases set an option's value (ORIENTATION Vertical) at a line's
// end: a case of the CR LF copy solves, its values met, with the original's
// report.
TEST(HostileInputTest, ACaseOfACrLfCopySolvesAsTheOriginal) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string dir = HostileDirectory("crlfsolve");
  CopyWithCrLf("fire.cases", dir);
  const InspectorRun a = RunInspector("--case fire.cases:FireApi2000Below200ft2"),
                     b = RunInspector("--case " + dir + "/fire.cases:FireApi2000Below200ft2");
  std::remove((dir + "/fire.cases").c_str());
  rmdir(dir.c_str());
  EXPECT_EQ(a.status, 0) << a.out;
  EXPECT_EQ(b.status, 0) << b.out;
  EXPECT_NE(a.out.find("  ok\n"), std::string::npos) << a.out;
  const auto unplaced = [](std::string out, const std::string& file) {
    for (std::size_t at = out.find(file); at != std::string::npos; at = out.find(file, at))
      out.replace(at, file.size(), "FILE");
    return out;
  };
  EXPECT_EQ(unplaced(b.out, dir + "/fire.cases"), unplaced(a.out, "tests/reference/fire.cases"));
}

// The inspector's runs: each command line with its exit status and a text
// its output (standard output and error) must hold.
TEST(HostileInputTest, TheInspectorsOutcomesForHostileCommandLines) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string dir = HostileDirectory("runs");
  mkdir((dir + "/d.cases").c_str(), 0700);
  WriteHostileFile(dir + "/bogus.cases", "case X FIXARRAYS\n  source s\n  bogus statement\n  expect Z 1 abs 0\n");
  // A case of a type not exported refuses its file, whichever case is
  // asked for.
  WriteHostileFile(dir + "/nope.cases",
                   "case Sound FIXARRAYS\n  source s\n  expect Z 1 abs 1\n"
                   "case Nope NOPE_TYPE\n  source s\n  expect X 1 abs 1\n");
  const std::string nope = dir + "/nope.cases";
  // Cases whose faults show only as they are driven: each named with its
  // file and line.
  WriteHostileFile(dir + "/faults.cases",
                   "case Port FIXARRAYS\n  source s\n  connect NTRAY S1\n  expect Z 1 abs 1\n"
                   "case Refused TRAY_FLOOD\n  source s\n  set HTT 1\n  expect HT 1 abs 1\n");
  const std::string faults = dir + "/faults.cases";
  // A member a case sets twice (a line given again, a block used again),
  // refused with both lines; the command line may set it again. A case's
  // setting of a structure instance's member is the instance's, and the
  // case's lines after it keep theirs.
  WriteHostileFile(dir + "/twice.cases",
                   "case Twice TRAY_FLOOD\n  source s\n  fix HT 1\n  fix HT 2\n  expect HT 1 abs 1\n"
                   "block B\n  set HT 1\ncase Used TRAY_FLOOD\n  source s\n  use B\n  use B\n  expect HT 1 abs 1\n"
                   "case Structure FRMECH\n  source s\n  set FR1.NINI 1\n  set HTT 1\n  expect NINI 1 abs 1\n"
                   "case Past PIPE_INT\n  source s\n  expect NPTS.VALUE.X 1 abs 1\n"
                   "case Ports STAGE\n  source s\n  connect FON S1\n  connect B1.FON S1\n  expect T 1 abs 1\n");
  const std::string twice = dir + "/twice.cases";
  // Links that lead nowhere, and a FIFO, which a reader would wait on.
  ASSERT_EQ(symlink("nowhere.cases", (dir + "/dangling.cases").c_str()), 0);
  ASSERT_EQ(symlink("loop.cases", (dir + "/loop.cases").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  // Two connection lines of one port that together pass its most: refused
  // as the file is read, as two --connect of the port are. A case's line and
  // the command line's that together pass it: refused once the type is
  // made, which is then let go once.
  const auto named = [](char prefix) {
    std::string names;
    for (int k = 1; k <= 6000; ++k) names += (k > 1 ? "," : "") + std::string(1, prefix) + std::to_string(k);
    return names;
  };
  const std::string ports = "case X FIXARRAYS\n  source s\n  connect FEEDS " + named('S') + "\n", more = named('T');
  WriteHostileFile(dir + "/port.cases", ports + "  expect Z 1 abs 1\n");
  WriteHostileFile(dir + "/ports.cases", ports + "  connect FEEDS " + more + "\n  expect Z 1 abs 1\n");
  // Cases whose own sizes stop the drive: a setting, and a component list
  // given by a block the case uses.
  std::string solids = "C1";
  for (int k = 2; k <= 50; ++k) solids += ",C" + std::to_string(k);
  WriteHostileFile(dir + "/sizes.cases", "block Solids\n  components Solid " + solids +
                                             "\ncase Sections DOMAINREV\n  source s\n  set NUMSECTIONS 40000\n"
                                             "  expect X 1 abs 0\ncase Crystals CRYSTALLIZER\n  source s\n"
                                             "  use Solids\n  expect X 1 abs 0\n");
  const std::string fixtures = std::string("--library ") + KX_FIXTURE_LIBRARY + " ";
  const std::string json =
      " | /usr/bin/python3 -c 'import json, sys; d = json.load(sys.stdin); print(\"JSON\", "
      "sorted(d)[:3])'";
  struct Case {
    std::string args;
    int status;
    std::string output;  // a text of the output
    const char* absent;  // a text it must not hold (nullptr: none)
  } cases[] = {
      // Case files named on the command line.
      {"--case " + dir + "/d.cases:X", 2, "inspect: " + dir + "/d.cases: is a directory, not a case file", nullptr},
      {"--json --case " + dir + "/d.cases:X 2>/dev/null" + json, 0, "JSON ['error', 'status']", nullptr},
      {"--case " + dir + "/bogus.cases:X", 2, dir + "/bogus.cases:3: unknown statement \"bogus\"", "(below)"},
      {"--json --case " + dir + "/bogus.cases:X 2>/dev/null", 2, "bogus.cases:3: unknown statement", nullptr},
      {"--case " + nope + ":Nope", 2, "inspect: " + nope + ":4: case Nope: no exported type \"NOPE_TYPE\"", nullptr},
      {"--case " + nope + ":Sound", 2,
       "inspect: " + nope + ":4: case Nope: no exported type \"NOPE_TYPE\" (inspect --list shows the types)\n",
       "solve"},
      {"--json --case " + nope + ":Sound 2>/dev/null", 2,
       "\"error\": \"" + nope + ":4: case Nope: no exported type \\\"NOPE_TYPE\\\"", nullptr},
      {"--case " + faults + ":Port", 2,
       "inspect: " + faults + ":3: connect NTRAY is not a multiport of FIXARRAYS; its multiports:\n  FEEDS\n", nullptr},
      {"--json --case " + faults + ":Port 2>/dev/null", 2,
       "\"error\": \"" + faults + ":3: connect NTRAY is not a multiport of FIXARRAYS; its multiports:\\n  FEEDS\"",
       nullptr},
      {"--case " + faults + ":Refused", 1,
       "  " + faults + ":7: the case's setting HTT=1 is refused: no member HTT in B1 (nearest: HT)\n", "your setting"},
      {"--json --case " + faults + ":Refused 2>/dev/null", 1,
       "\"diagnostics\": [\"" + faults + ":7: the case's setting HTT=1 is refused: no member HTT in B1", nullptr},
      {"--case " + dir + "/ports.cases:X", 2,
       "inspect: " + dir +
           "/ports.cases:4: connect FEEDS takes at most 10000 connection names: the connection list of FEEDS has "
           "12000 names, more than the 10000 it may have, in:   connect FEEDS T1,",
       nullptr},
      {"--case " + dir + "/port.cases:X --connect FEEDS=" + more, 1,
       "inspect: --connect FEEDS: the connection list of B1.FEEDS has 12000 names, more than the 10000 it may have\n",
       nullptr},
      {"--case " + twice + ":Twice", 1,
       "  " + twice + ":4: the case's setting HT=2 is refused: B1.HT is named already (" + twice +
           ":3: HT=1): each member once\n",
       nullptr},
      {"--case " + twice + ":Used", 1,
       "  " + twice + ":7, used at line 11: the case's setting HT=1 is refused: B1.HT is named already (" + twice +
           ":7, used at line 10: HT=1): each member once\n",
       nullptr},
      {"--case " + twice + ":Past", 1,
       twice + ":20: expect NPTS.VALUE.X: no member NPTS.VALUE.X in B1: NPTS.VALUE is a property of B1.NPTS, which "
               "holds a value and no members",
       nullptr},
      {"--case " + twice + ":Ports", 2,
       "inspect: " + twice +
           ":24: connect B1.FON: B1.FON is connected under S1 already: a port takes each name once (case is ignored), "
           "not S1 again\n",
       nullptr},
      {"--case " + twice + ":Structure --structure FR1=FRGLOBAL --set FR=FR1", 1,
       "  " + twice + ":16: the case's setting HTT=1 is refused: no member B1.HTT in HOLDER\n", nullptr},
      {"--case " + twice + ":Twice --set B1.HT=3", 1, "HT  [KX_LENGTH, none]  \"Tray spacing\"  = 3 m", "your setting"},
      {"--case " + dir + "/dangling.cases:X", 2,
       "inspect: " + dir +
           "/dangling.cases: cannot be read: it is a symbolic link to nowhere.cases, which cannot be followed: No "
           "such file or directory\n",
       "no case file"},
      {"--case " + dir + "/loop.cases:X", 2,
       "inspect: " + dir +
           "/loop.cases: cannot be read: it is a symbolic link to loop.cases, which cannot be followed: Too many "
           "levels of symbolic links\n",
       "no case file"},
      {"--case " + dir + "/fifo:X", 2, "inspect: " + dir + "/fifo: is not a regular file (a case file is one)\n",
       nullptr},
      {"--library " + dir + "/fifo TRAY_FLOOD", 2,
       "inspect: --library " + dir + "/fifo is not a regular file (a model library is one)\n", nullptr},
      {"--library " + dir + "/dangling.cases TRAY_FLOOD", 2,
       "inspect: --library " + dir + "/dangling.cases cannot be read: it is a symbolic link to nowhere.cases", nullptr},
      {"--library " + dir + " TRAY_FLOOD", 2, "inspect: --library " + dir + " is a directory, not a model library\n",
       nullptr},
      // The command line's own setting beside a case's is the user's.
      {"--case " + faults + ":Refused --set HTX=2", 1, "  your setting HTX=2 is refused: no member HTX in B1", nullptr},
      // Output that cannot be written is a failure.
      {fixtures + "FIXARRAYS --json > /dev/full", 1, "inspect: the output could not be written", nullptr},
      {fixtures + "FIXARRAYS > /dev/full", 1, "inspect: the output could not be written", nullptr},
      {"--list > /dev/full", 1, "the output could not be written", nullptr},
      {"--help > /dev/full", 1, "the output could not be written", nullptr},
      {fixtures + "FIXARRAYS >&-", 1, "the output could not be written", nullptr},
      // Under --json every output is one document.
      {"--list --json" + json, 0, "JSON ['types']", nullptr},
      {"--help --json" + json, 0, "JSON ['usage']", nullptr},
      // Control characters of a name are escaped in the text report.
      {fixtures + "FIXARRAYS --connect \"FEEDS=$(printf 'S\\033[31m')\"", 0, "S\\u001b[31m", "\033"},
      // Names the inspector uses, and names that would cut a path.
      {fixtures + "FIXARRAYS --structure B1=FIXSTRUCT", 2, "--structure takes a name the inspector does not use",
       nullptr},
      {fixtures + "FIXARRAYS --structure holder=FIXSTRUCT", 2, "not holder", nullptr},
      {fixtures + "FIXARRAYS --connect FEEDS=S1,A=B", 2, "FEEDS takes connection names without =, ( or )", nullptr},
      {fixtures + "FIXARRAYS --connect 'FEEDS=S(1'", 2, "not \"S(1\"", nullptr},
      // Braces around a set are the set's own.
      {fixtures + "FIXMIXER --set 'COMPS={A, B}'", 0, "  = {A, B}\n", "{A\""},
      {fixtures + "FIXMIXER --set 'COMPS={A, {B}'", 1, "braces only around the whole set", nullptr},
      // A variable's scale is above 0.
      {fixtures + "FIXMIXER --set X.SCALE=0", 1, "X.SCALE takes a scale above 0, not \"0\"", nullptr},
      {fixtures + "FIXMIXER --set X.SCALE=-1", 1, "X.SCALE takes a scale above 0", nullptr},
      // A size limit stops the drive: nothing is solved, and the run says so.
      {"PIPE_INT --set NPTS=3000000 --solve", 1,
       "solve  not solved: nothing was solved because the drive stopped (see diagnostics)", "converged"},
      {"PIPE_INT --set NPTS=3000000 --solve --json 2>/dev/null", 1, "\"solve\": {\"status\": \"not solved\"", nullptr},
      // A stopped drive's report says so at its head, names why last and
      // shows at most 100 entries of a list: 1,720 assignments were made
      // before the budget, which their records claim from too, stopped
      // this one at the 192nd section.
      {"DOMAINREV --set NUMSECTIONS=200 --memory-budget 3000000", 1,
       "\nstopped   the drive stopped at a limit, which the last of the diagnostics names", nullptr},
      {"DOMAINREV --set NUMSECTIONS=200 --memory-budget 3000000", 1,
       "  array B1.SECTION: element SECTION(192) is not kept: its 10 objects (15000 bytes) would pass the memory "
       "budget of 3000000 bytes, 2991140 claimed already: the drive stops before it is spent (the sizes set: "
       "NUMSECTIONS=200)\n",
       nullptr},
      {"DOMAINREV --set NUMSECTIONS=200 --memory-budget 3000000", 1,
       "\n  ... 1620 more assignments left out (the drive stopped)\n", nullptr},
      {"DOMAINREV --set NUMSECTIONS=200 --memory-budget 3000000 --json 2>/dev/null" +
           json.substr(0, json.find(" print(")) +
           " print(len(d[\"assignments\"]), d[\"stopped\"][\"left_out\"][\"assignments\"], "
           "d[\"diagnostics\"][-1][:23])'",
       0, "100 1620 array B1.SECTION: eleme", nullptr},
      // Sizes that would pass the objects the arrays may hold only with
      // another array's elements, and elements asked for outside the sets,
      // are refused before the assignments walk them.
      {"DOMAINREV --set NUMSECTIONS=40000", 1,
       "array B1.SECTION: its index sets ask for 40000 elements (40000 of B1.KX_SECTION_SET1) of 10 objects each: the "
       "39999 not made yet would hold 399990 objects, and the elements not made yet of the other arrays of B1 (1 of "
       "B1.VALUE) at least 1 more",
       nullptr},
      // Drives stopped after many assignments and elements, or after many
      // elements asked for outside their sets: the report writes out only
      // the records it shows, a set's text only as far as it shows it, and
      // each stand-in before the limit is named and reported at little cost.
      {"PUMPPERFCURVE --set NCURVE=20001", 1, " 51, 52,  ... (128901 bytes in all)\n", nullptr},
      {"COMPRPERFCURVE --set NCURVE=20001", 1, "\n  ... 60043 more assignments left out (the drive stopped)\n",
       nullptr},
      {"DOMAINREV --set NUMSECTIONS=13751", 1,
       "  set B1.INTERIOR (statement 43): the integer range 1..110007 has 110007 elements, more than the 110000 a set "
       "may have: the drive stops before its elements are made (the sizes set: NUMSECTIONS=13751)\n",
       nullptr},
      {"REACTORBASE2 --set NCSOLID=1:100000", 1,
       "  array B1.OUT_P.FM_NC: a stand-in for B1.OUT_P.FM_NC(99963), asked for outside its index sets, would weigh 1 "
       "objects, more than the 0 left of the 400000 objects the arrays may hold (the 99962 asked for before it have "
       "one each",
       nullptr},
      {"REACTORBASE2 --set CISOLID=1:80000", 1,
       "\ndiagnostics\n  array B1.OUT_P.H_CI has no element (1): 1 is not in its index set {}\n", nullptr},
      {"CRYSTALLIZER --components $(seq -s, -f C%g 440)", 1, "(the sizes set: --components: 440 names)", nullptr},
      // Nonzeros that grow as the solids squared times the size intervals
      // are counted before a tree is built: here the arrays fit the budget
      // and the equations would not.
      {"CRYSTALLIZER --components $(seq -s, -f C%g 60) --memory-budget 30000000", 1,
       "HOLDER.B1: its 10722 equations would announce at least 385842 nonzeros (60 solids squared times 51 size "
       "intervals, "
       "the solids times the intervals squared, 60 liquids squared), which would take about",
       "announced so far"},
      // A solve whose storage would pass the budget is refused before it is
      // taken, naming the sizes it grew with (the budget holds the drive and
      // the report's text of its nonzeros).
      {"PVC --list-option SEGMENTS=$(seq -s, -f S%g 100) --solve --memory-budget 3200000", 1,
       "bytes asked, 2007056 claimed already, more than the memory budget of 3200000 bytes (the sizes set: "
       "--list-option SEGMENTS: 100 names)\n",
       nullptr},
      // A case's size that stops the drive is named with its file and line.
      {"--case " + dir + "/sizes.cases:Sections", 1, "(the sizes set: NUMSECTIONS=40000 (" + dir + "/sizes.cases:5))\n",
       nullptr},
      {"--case " + dir + "/sizes.cases:Sections --json 2>/dev/null" + json.substr(0, json.find(" print(")) +
           " print(d[\"stopped\"][\"reason\"][-60:])'",
       0, "NUMSECTIONS=40000 (" + dir + "/sizes.cases:5))\n", nullptr},
      {"--case " + dir + "/sizes.cases:Crystals --memory-budget 3000000", 1,
       "(the sizes set: components Solid (" + dir + "/sizes.cases:2): 50 names)\n", nullptr},
  };
  for (const auto& c : cases) {
    // In a group of its own, so that a redirection of its output leaves its
    // standard error to the test.
    const InspectorRun r =
        RunShell(std::string("{ ASAN_OPTIONS=detect_leaks=0 ") + KX_INSPECTOR + " " + c.args + "; }");
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out.substr(0, 3000);
    EXPECT_NE(r.out.find(c.output), std::string::npos) << c.args << "\nwants: " << c.output << "\n"
                                                       << r.out.substr(0, 3000);
    if (c.absent) {
      EXPECT_EQ(r.out.find(c.absent), std::string::npos) << c.args << "\nwants no: " << c.absent;
    }
  }
  std::remove((dir + "/bogus.cases").c_str());
  std::remove((dir + "/faults.cases").c_str());
  std::remove(nope.c_str());
  std::remove((dir + "/ports.cases").c_str());
  std::remove((dir + "/port.cases").c_str());
  std::remove((dir + "/sizes.cases").c_str());
  for (const char* f : {"/twice.cases", "/dangling.cases", "/loop.cases", "/fifo"}) std::remove((dir + f).c_str());
  rmdir((dir + "/d.cases").c_str());
  rmdir(dir.c_str());
}

// kx-column reads its numbers as the inspector does: a value refused ends
// the run with status 2 and the value as given; output that cannot be
// written is a failure.
TEST(HostileInputTest, TheColumnsNumbersAndOutput) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    std::string args;
    int status;
    std::string output;
  } cases[] = {
      // A number a double does not hold is refused with the flow's own
      // range, which takes no 0.
      {"--distillate 1e-310", 2,
       "kx-column: --distillate takes a flow between 0 and the feed, 100 kmol/hr, no smaller in size than "
       "2.2250738585072014e-308, not \"1e-310\""},
      {"--reflux 4.9e-324", 2,
       "kx-column: --reflux takes a flow above 0 and at most 1e+09 kmol/hr, no smaller in size than "
       "2.2250738585072014e-308, not \"4.9e-324\""},
      {"--reflux 1e309", 2,
       "--reflux takes a flow above 0 and at most 1e+09 kmol/hr, no larger in size than 1.7976931348623157e+308, not "
       "\"1e309\""},
      {"--reflux 0x10", 2, "--reflux takes a decimal number, not \"0x10\""},
      {"--reflux nan", 2, "--reflux takes a decimal number, not \"nan\""},
      {"--trays 2.50", 2, "--trays takes a whole number from 2 to 1000, not 2.50"},
      {"--reflux ' -0.0 '", 2, "--reflux takes a flow above 0 and at most 1e+09 kmol/hr, not  -0.0 "},
      // Past what a column holds, where the start's flows kept no digit of
      // the feed's.
      {"--reflux 1.000001e9", 2, "--reflux takes a flow above 0 and at most 1e+09 kmol/hr, not 1.000001e9"},
      {"--reflux 5e18", 2, "--reflux takes a flow above 0 and at most 1e+09 kmol/hr, not 5e18"},
      {"--reflux 1e19", 2, "--reflux takes a flow above 0 and at most 1e+09 kmol/hr, not 1e19"},
      {"--reflux 1e200", 2, "--reflux takes a flow above 0 and at most 1e+09 kmol/hr, not 1e200"},
      {"--trays ' 4 ' --feed-tray 2 > /dev/full", 1, "kx-column: the output could not be written"},
      {"--help > /dev/full", 1, "kx-column: the output could not be written"},
  };
  for (const auto& c : cases) {
    const InspectorRun r =
        RunShell("{ ASAN_OPTIONS=detect_leaks=0 " + ProgramOfTheBuild("kx-column") + " " + c.args + "; }");
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.output), std::string::npos) << c.args << "\nwants: " << c.output << "\n" << r.out;
  }
}
