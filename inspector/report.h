// Readable and JSON reports of what the stand-in host recorded for one
// driven type.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "kvt_driver.h"
#include "kvt_links.h"
#include "kvt_solver.h"
#include "reference_cases.h"

namespace inspect {

struct Subject {
  std::string typeName;
  KX_Type* object = nullptr;
  kvt::DriveReport drive;
  // A submodel is driven inside a holder: its name and the external members
  // it supplies (empty when the type is driven alone).
  std::string holderName;
  std::vector<std::string> supplied;
  // Component lists defined (empty) because the types name them by default.
  std::vector<std::string> namedLists;
  bool solved = false;  // --solve: the solver ran and solve holds its result
  // A limit or the memory budget stopped the drive: the report says so and
  // why (stopReason), and shows the state it stopped in bounded
  // (kStoppedReportEntries); with --solve nothing was solved, and the
  // solve's status reads "not solved".
  bool driveStopped = false;
  std::string stopReason;
  kvt::SolveResult solve;
  // --case: the reference case driven, and its expected values against the
  // solved ones.
  const ReferenceCase* referenceCase = nullptr;
  std::vector<ExpectedCheck> checks;
  // What the command line added to the case (--set, --fix, --components ...,
  // as given): the expected values belong to the case as written, so with
  // any of these they are shown but not judged.
  std::vector<std::string> ownSettings;
  // Why the expected values are not judged though the case is as written:
  // the solve did not converge (the storage ran out, say), so its values
  // are none solved. "" when they are judged (with no ownSettings).
  std::string unsolved;
  // Whether the expected values are judged: the case as written, solved.
  bool Judged() const { return ownSettings.empty() && unsolved.empty(); }
};

// The report of a stopped drive shows at most this many entries of each of
// its lists (the members, the elements of each, the assignments, the
// connections they made and the diagnostics, the last diagnostic always),
// and of each value at most kStoppedReportValueBytes bytes; a line (in the
// JSON, the object "stopped") says how many were left out.
constexpr std::size_t kStoppedReportEntries = 100;
constexpr std::size_t kStoppedReportValueBytes = 200;

// How a drive stopped, as the report's head and the run's last words say
// it: "because the storage ran out" when its reason says so, else "at a
// limit".
const char* HowTheDriveStopped(const std::string& reason);

std::string TextReport(const Subject& s);
// The same written to a stream as it is made.
void TextReport(const Subject& s, std::ostream& out);
// A text as a JSON string, valid whatever its bytes: what is not UTF-8 is
// written as U+FFFD.
std::string Json(const std::string& s);
// The components the property package has no data for, as its diagnostics
// of the session name them, each once, in the order first named.
std::vector<std::string> ComponentsWithoutData();
// A text of the data (a name, a value, a diagnostic) for a line of text:
// its control characters, line ends among them, escaped as Json escapes them.
std::string Escaped(const std::string& text);
// The same two written to a stream as they are made, with no storage of
// their own: what a run that ran out of storage can still say.
void WriteJson(std::ostream& out, std::string_view s);
void WriteEscaped(std::ostream& out, std::string_view text);
// The JSON report made whole, in the parts it was made in, before any of it
// is written: a run that fails while it is made has written none of it.
std::vector<std::string> JsonReport(const Subject& s);
void JsonReport(const Subject& s, std::ostream& out);
// Keys for a JSON object from names that may repeat (two unbound references
// both read as "(unbound)"): a repeated name gets " #2", " #3" ... so that
// every key is unique and a reader keeps every value.
std::vector<std::string> UniqueKeys(const std::vector<std::string>& names);
// C++ class name of an object, as the compiler spells it.
std::string ClassName(const KX_Containable& object);
// A member's path below the driven object from a name as the report prints
// it: the instance prefix "B1." (and "HOLDER." of a held type) taken off,
// unless the object has a member of that name.
std::string PathBelowInstance(KX_Type& object, const std::string& name, const std::string& holderName);
// The member a name as the report prints it names, as every line and
// option that gives a member back reads it (a setting's path, a port to
// connect, an expected value's path): a named structure instance's member
// ("FR1.NINI", where the flowsheet names FR1, as --set FR1.NINI=2 sets
// it), else FindByPath of PathBelowInstance's path. Null when none, with
// why in `why` where one is given (kvt::WhyNamesNothing below the object or
// the instance the name begins with; the nearest names when `suggest`).
KX_VarParamProp* MemberNamed(KX_Type& object, const std::string& name, const std::string& holderName,
                             std::string* why = nullptr, bool suggest = false);

}  // namespace inspect
