// Reference cases: settings known to make a type square and solvable, with
// the values its solve must reach and their published source, kept as data
// in tests/reference/*.cases. One reader serves the test runner
// (tests/reference/reference_cases_test.cpp) and the inspector's --case.
//
// The format, one statement a line (a line whose first word begins with "#"
// is a comment; a "#" after the first word is part of the line's text):
//   block NAME                   a named group of setup lines for cases to use
//   case NAME TYPE               a case: a name for the test, the exported type
//   source TEXT                  where the expected values come from (repeatable)
//   command TEXT                 the command that printed them (python3-fluids)
//   use NAME                     the setup lines of a block, here
//   components LIST A,B,...      a component list and its names (read as
//                                --components reads them: none empty,
//                                quoted or given twice; each list once in
//                                a case or block, with the blocks it uses)
//   routine LIBRARY ENTRY limit  the host's limiter: input 1 held between
//                                inputs 2 and 3 (limits that cross fail)
//   routine LIBRARY ENTRY constant VALUE
//                                a routine whose one output is VALUE, for
//                                the inputs the host's routine of that
//                                entry takes
//   library LIBRARY level N      the compatibility level the routine library
//                                offers (a procedure class may ask for more
//                                than the default)
//   connect PATH NAME,NAME,...   streams connected to a multiport under
//                                those connection names, before the drive
//                                (as --connect: a port's lines add up, each
//                                name once)
//   set PATH VALUE               a member's value before the assignments
//   fix PATH [VALUE]             a variable's value (when given), fixed, as
//                                --fix reads it (PATH.VALUE fixes PATH;
//                                PATH.SPEC is refused)
//   expect PATH VALUE rel|abs TOLERANCE [NOTE]
//                                the solved value within the tolerance, relative
//                                to the value or absolute; NOTE names a source
//                                of its own for this one value
//
// A type with external members is driven inside a holder that supplies
// them (inspector/externals_holder.h); its paths name the type's members, an
// external's path the holder's member it is bound to. Every line's path is
// read as the report prints names (inspect::MemberNamed): B1.X, HOLDER.X
// and a named structure instance's FR1.X too.
#pragma once
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvt_driver.h"
#include "kvt_procedures.h"
#include "kvtexp.h"

namespace inspect {

struct Expectation {
  std::string path;
  double value = 0.0;
  bool relative = true;
  double tolerance = 0.0;
  std::string note;
  int line = 0;  // the line of the case's file that gives it
  // The largest difference the tolerance allows from this value.
  double Bound() const;
};

struct CaseRoutine {
  std::string library, entry;
  bool limit = true;
  double constant = 0.0;
  int line = 0;  // the line of the case's file that gives it (a block's own line where a block does)
};

// The setup lines of a case or a block.
struct CaseSetup {
  std::vector<std::pair<std::string, std::string>> settings;  // path, value (fix adds its SPEC = Fixed)
  std::vector<std::pair<std::string, std::vector<std::string>>> componentLists;
  std::vector<CaseRoutine> routines;  // a later line for the same routine replaces an earlier one
  std::vector<std::pair<std::string, int>> libraryLevels;
  std::vector<std::pair<std::string, std::vector<std::string>>> connections;  // multiport path, names
  // The line of the case's file each setting, component list and connection
  // list was read from, at the same place as in its own list (a block's own
  // line where a block gives it).
  std::vector<int> settingLines, componentListLines, connectionLines, libraryLevelLines;
  // For each setting a block gives, the line of this case's or block's use
  // that brought it in (0 for one of its own lines), at the same place as
  // in `settings`: a block used twice gives its settings at two uses.
  std::vector<int> settingUses;
  // How each setting was written where it is no PATH VALUE (a fix line's
  // "fix NAME" gives NAME.SPEC = Fixed), and the path it named (NAME), at
  // the same place as in `settings`; empty texts for the others.
  std::vector<std::pair<std::string, std::string>> settingsWritten;
};

struct ReferenceCase {
  std::string name, type, where;  // where: file and line of the case
  std::vector<std::string> sources;
  std::string command;
  CaseSetup setup;
  std::vector<Expectation> expected;
  std::string error;  // a fault of the data; empty when the case is sound
  // Where the error is that of a faulty block the case (or block) uses: the
  // block's own fault, which is a fault of the file where the block is, and
  // the line of the use. A file's faults count the block's fault once, with
  // its uses.
  std::string faultOfBlock, usedAt;
  // The case's faults after the first (`error`), each as the first is.
  struct Fault {
    std::string error, faultOfBlock, usedAt;
  };
  std::vector<Fault> laterFaults;
};

// What a case file may hold, so that no file, however made, takes more than
// a moment or a few megabytes to read: a regular file (not a directory or a
// device) of at most kMostCaseFileBytes, lines of at most kMostCaseLineBytes,
// names (of cases, blocks, types, paths, libraries, entries, list names and
// the names in a list) of at most kMostCaseNameBytes, blocks used within
// blocks at most kMostUseDepth deep, and at most kMostCaseSettings settings
// in a case or block once the blocks it uses are written out (each name of a
// component list or connection list counts as one, as each routine, level and
// setting does), and in all the cases and blocks of a file, written out so,
// at most kMostCaseFileSettingBytes of settings' text (each setting counts
// 64 bytes besides its text, for its storage).
constexpr std::size_t kMostCaseFileBytes = 1000000;
constexpr std::size_t kMostCaseLineBytes = 100000;
constexpr std::size_t kMostCaseNameBytes = 256;
constexpr int kMostUseDepth = 8;
constexpr std::size_t kMostCaseSettings = 20000;
constexpr std::size_t kMostCaseFileSettingBytes = 32000000;

// Why a program cannot read `path` as `what` ("a case file", "a model
// library"): "cannot be read: " and the reason (a symbolic link that leads
// nowhere with where it leads), "is a directory, not ...", or "is not a
// regular file (... is one)"; "" for a regular file, whose status is then
// in `status` where given. A device or FIFO is refused before it is opened:
// opening one may wait for ever.
std::string NoRegularFile(const std::string& path, const std::string& what, struct stat* status = nullptr);

// Reads one file's blocks and cases (a line ends at LF or CR LF; a UTF-8
// byte-order mark that begins the file is passed over). A fault of the data
// becomes the error of the case whose line it is (its first, then each later
// one among its laterFaults), or (outside a case) a case of its own with no
// type, naming the file, the line and what is wrong; the lines after it are
// read on, each fault named. After a faulty case or block line and a line
// past a limit of its case or block (its settings, expected values or
// constant routines, a port's connections, the file's settings) the lines
// up to the next case or block are read for their form alone: each fault
// is named (after a case line, as the faulty case's), and nothing of them
// is taken. A file that cannot be read, is not a regular file or is too
// large is such a fault. Numbers are read as the command line reads them
// (decimal, finite; a set's value written as a decimal number is one that
// the command line takes as a number), lists as it reads lists; a line that
// holds a NUL byte is a fault; a case or block may have at most 8 constant
// routines. Once the file is read, a case without a source, one without an
// expected value, a python3-fluids value without its command, and a second
// case of one name (ignoring case) in the file are faults of the case, each
// named at the case's line, before the faults of its lines.
void ReadCases(const std::string& path, std::vector<ReferenceCase>& out);

// The routines this thread's readers of case files compared with one
// another to find a routine among those its case or block gave before it (a
// later line for one replaces it): a few for each routine a line or a block
// used gives, however many were given before it.
unsigned long RoutinesCompared();

// Every case of every *.cases file of a directory, in file and line order;
// a second case of one name in the directory is a fault too.
std::vector<ReferenceCase> AllCases(const std::string& directory);

// "FILE:LINE" of each of a case's lines, FILE the case's own (where it is
// read from, as its `where` names it); of a line a block gives, with the
// case's use of the block where `uses` gives it: "FILE:LINE, used at line
// N", as the drive's settingsGivenAt takes them.
std::vector<std::string> CaseLines(const ReferenceCase& c, const std::vector<int>& lines,
                                   const std::vector<int>& uses = {});

// "" when TYPE is an exported type; else why not ("no exported type ..."),
// with the types nearest to it when `nearest` (a refusal lists a bounded
// number of faults: those past it are counted, not shown).
using TypeFault = std::function<std::string(const std::string& type, bool nearest)>;

// The case NAME (ignoring case) of a case file, from "FILE:NAME". FILE is a
// path, or a file name of `directory`; FILE.cases where FILE does not end in
// ".cases" and that file is there, else FILE itself. The file is checked
// whole, whichever case is asked for: every fault of ReadCases and, with
// `typeFault`, every case whose type is not exported refuses it, each fault
// with its file and line (one to a line, below the count, when there are
// several: the first kMostChoicesListed, then how many more; a faulty
// block's fault once, with the lines that use it). False, with the reason, for such a file, and where
// there is no such file (the reason names the nearest case file and those of its directory) or no such case (the
// nearest case and the file's cases).
bool FindCase(const std::string& fileAndName, const std::string& directory, ReferenceCase& out, std::string& why,
              const TypeFault& typeFault = TypeFault());

// A solved value against its expected one.
struct ExpectedCheck {
  Expectation expected;
  bool found = false;  // the path names a member
  // Where the path names none: the case's line and why, with the nearest
  // names ("FILE:LINE: expect FLUKS: no member FLUKS in B1 (nearest: FLUX)")
  // for the first kExpectedPathsSuggestedFor such paths.
  std::string notFound;
  double value = 0.0;
  bool Met() const;
};
// The expected paths of a case that name nothing given the nearest names,
// as the command line's refused names are: the first few (the search costs
// a bounded distance to every member's name, which thousands of such paths
// would spend again and again). The first path past them says so.
constexpr std::size_t kExpectedPathsSuggestedFor = 10;
// What fixing the member `name` sets, as --fix and a case's fix line read
// it: the path of the variable fixed in `variable` (NAME, of NAME.VALUE
// too, the variable's value) and the path of its specification given (its
// SPEC); "" where `name` names a specification itself (NAME.SPEC, which
// fixing would name NAME.SPEC.SPEC, a path nobody wrote).
std::string FixedSpecification(const std::string& name, std::string& variable);
// The members' values against the expected ones of a case; `top` is the
// object the paths start from, driven inside a holder named `holderName`
// where one is given: a path is read as a setting's is (MemberNamed), the
// prefixes the report prints (B1., HOLDER.) taken.
std::vector<ExpectedCheck> CheckExpected(KX_Type& top, const ReferenceCase& c, const std::string& holderName = "");
// How many checks are not met (a member not found counts).
int Unmet(const std::vector<ExpectedCheck>& checks);

// The routines the procedure calls of a drive use (library and entry),
// added to `called`, each pair once.
using RoutinesCalled = std::vector<std::pair<std::string, std::string>>;
void AddRoutinesCalled(const kvt::DriveReport& drive, RoutinesCalled& called);
// A routine or library level a case gives that no call of its drive uses
// names nothing the solve reads: most likely a name mistyped, whose call
// then takes another routine (the host's own) in silence. One warning for
// each such line of the case, with its file and line and the nearest of
// the libraries or routines the calls use ("FILE:LINE: routine LIB ENTRY:
// no call of TYPE uses the routine ENTRY of LIB (nearest: ...)"); none
// where every routine and library given is called.
std::vector<std::string> UnusedRoutines(const ReferenceCase& c, const RoutinesCalled& called);

// What a case needs of the session before its type is created: its
// component lists defined, the doubles of its routines registered and its
// routine libraries' levels set. The routines stay registered while the
// object lives. One at a time: the constant routines have a few fixed slots.
class CaseEnvironment {
 public:
  // False, with the reason, when the case has more constant routines than
  // there are slots.
  bool Install(const CaseSetup& setup, std::string& why);

 private:
  std::vector<std::unique_ptr<kvt::ScopedRoutine>> m_routines;
};

}  // namespace inspect
