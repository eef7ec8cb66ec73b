// The host's sequence for one top-level object: sizing, assignments,
// creation of the elements the index sets call for, equation set-up and
// expressions, then the checks and the residuals.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kvt_diag.h"
#include "kvt_links.h"
#include "kvt_model.h"
#include "kvt_settings.h"

namespace kvt {

// Clears everything the current session recorded (diagnostics, assignments,
// connections, component lists) and the group counter, and starts a new
// flowsheet (no globals, no named structure instances). The session's
// routine registry is kept (kvt_session.h).
void ResetSession();

// Levels between a container and the objects it contains.
constexpr int kLevelStep = 10;

// The most rounds of sizing and assignments a drive makes before it stops
// waiting for them to change nothing, with a diagnostic.
constexpr int kMostAssignmentRounds = 16;

struct DriveOptions {
  int level = 100;
  int tag = 1;
  // (member path, value) applied at the user's level before the assignments.
  // A path is kept as it was given, which a refusal or warning quotes, and
  // read by `pathOf` into the path below the top object.
  std::vector<std::pair<std::string, std::string>> settings;
  // The path below the top object that a setting's path as given names (the
  // inspector's "B1.HT" and "HT" are one); none: the path given is that.
  std::function<std::string(const std::string&)> pathOf;
  // Where each setting stands among its giver's settings as given, at the
  // same place as in `settings` (none past its end: its place there), over
  // the drives that share `settingsNamed`: of two settings of one member,
  // the first given is kept and the other refused, whichever drive applies
  // it first.
  std::vector<std::size_t> settingsOrder;
  // How the settings were written where one is no PATH=VALUE (the
  // inspector's "--fix NAME", a case's "fix NAME", each giving
  // NAME.SPEC=Fixed), by each setting's place among its giver's settings as
  // given (`settingsOrder`): the text a refusal quotes, and the path whose
  // nearest names a refusal of one naming nothing suggests (NAME). None, or
  // an empty text: the setting was written PATH=VALUE.
  struct Written {
    std::string text, path;
  };
  const std::vector<Written>* settingsWritten = nullptr;
  // Who gives the settings (a user's may not set an internal index set).
  SettingSource source = SettingSource::Host;
  // Written before a setting's path where the drive names it (a named
  // structure instance's settings, given as "FR1.X", are its paths "X").
  std::string settingsNamedUnder;
  // The sizes the caller gave besides the settings, as it names them (a
  // list of the flowsheet: "--components: 2000 names"), named with the
  // sizes set when a limit stops the drive.
  std::vector<std::string> sizesGiven;
  // Where each setting was given, at the same place as in `settings` (a
  // case file's "FILE:LINE"; "" or none past its end for one given here),
  // named after the setting among the sizes set.
  std::vector<std::string> settingsGivenAt;
  // Where given, the members the settings named, which a caller's drives
  // share (a named structure instance's and the type's): a setting that
  // names a member a setting of the same giver named already is refused
  // (SettingsNamed), as a user's command line and case file are held to.
  // Null: a later setting of a member stands over an earlier one (a host's
  // caller building its settings from several lists).
  SettingsNamed* settingsNamed = nullptr;
  // Whether each model keeps the sequences its set-up announced and its
  // expressions sent (KX_ModelType::Announced, Sent) once the drive has
  // compared them: a caller that reads nothing of them (a solve alone)
  // gives their storage back (KX_ModelType::ReleaseSequences).
  bool keepSequences = true;
  // Whether the session keeps the last round's assignment records
  // (Assignments, AssignmentAt) once the drive has judged the settings by
  // them: a caller that reads none of them (a solve alone) lets the drive
  // give their storage back as it ends (ClearAssignments).
  bool keepAssignments = true;
  // Whether the caller prints every equation with its terms (the
  // inspector's report): the text of each nonzero is counted against the
  // memory budget with its storage (kBytesPerPrintedNonzero).
  bool printsEquations = false;
};

struct ObjectRecord {
  KX_Type* object = nullptr;
  KX_ModelType* model = nullptr;  // the object as a model (a port is one); null for any other
  int setUpCount = 0;             // SetUpEquations' result
  int sentCount = 0;              // JacPattern's result
  int groupBefore = 0;            // m_stLastGroup before SetUpEquations
  // The object's kind, recorded as the drive lists the objects (their
  // kinds are fixed by their classes): a pass over a large problem's
  // records then passes over the objects that are not variables without
  // reading them, and asks for a variable's lines ahead without reading
  // its first one. Unrecorded: the object is read to tell.
  enum class Kind : unsigned char { Unrecorded, Other, Variable, RealVariable };
  Kind kind = Kind::Unrecorded;
};

struct DriveReport {
  std::vector<ObjectRecord> objects;  // the top object first, then contained ones
  std::vector<int> patternFirst;      // the pattern as JacPattern wrote it
  std::vector<int> patternSecond;
  int equations = 0;
  int nonzeros = 0;
  int conditions = 0;
  int connections = 0;
  int procedureCalls = 0;
  bool settingsOk = true;
  // The rounds of sizing and assignments made, up to the one that changed
  // nothing.
  int assignmentRounds = 0;
  // What the settings that stand are worth a warning for (a value outside
  // its bounds, a negative count): taken, not faults.
  std::vector<std::string> warnings;
  // The top object driven (null where the drive stopped), from which the
  // list of objects is made again once it was given back.
  KX_Type* top = nullptr;
  // Whether `objects` and the pattern were given back (ReleaseLists): they
  // are empty then, and ObjectsOf makes the list of objects again for what
  // reads it.
  bool listsReleased = false;
};

// Gives back the storage of the report's list of objects (a large
// flowsheet's is half a million records) and of the pattern, for a caller
// that reads nothing more of them itself: a solve that has collected its
// system reads neither. The solver and the flowsheet's start read a
// released list of objects through ObjectsOf, which walks the objects
// again; the pattern is not made again (equations and nonzeros still count
// it). A stopped drive's report (no top object, no lists) is left as it is.
void ReleaseLists(DriveReport& report);

// The report's list of objects; where it was given back, the list made
// again into `made` from the top object, as the drive listed them (each
// object's kind and model recorded; setUpCount, sentCount and groupBefore
// left at 0, which only the drive itself writes). The objects stand as the
// drive left them: nothing may have been added or removed since.
const std::vector<ObjectRecord>& ObjectsOf(const DriveReport& report, std::vector<ObjectRecord>& made);

// Gives the object its name and drives it (and every object it contains)
// through the whole sequence.
DriveReport Drive(KX_Type& top, const std::string& name, const DriveOptions& options);

// " (the sizes set: ...)": the sizes the settings gave (counts and sets,
// each setting given elsewhere named with where) and those given besides
// them, which an internal set or array takes its size from, as a limit
// reached names them; "" when there are none.
std::string SizesSet(KX_Type& top, const DriveOptions& options);

// Every object below (and including) the top object, in pre-order.
void CollectObjects(KX_Type& top, std::vector<KX_Type*>& out);
// The same, each with its depth below the top object (0 for the top).
void CollectObjects(KX_Type& top, std::vector<WalkEntry>& out);
// The same, and the containers among them, in the same order.
void CollectObjects(KX_Type& top, std::vector<WalkEntry>& out, std::vector<KX_Container*>& containers);
// The objects and containers of a walk made before links were bound (the
// list given), made to stand as the three-argument CollectObjects would
// give them now: binding brings objects only below virtual members and
// structure references, and only there is the tree walked again.
void CollectObjectsAgainBelowLinks(KX_Type& top, std::vector<WalkEntry>& objects,
                                   std::vector<KX_Container*>& containers);
// BindLinks (kvt_links.h) from the objects and containers of a walk that
// stands as the three-argument CollectObjects would give it now: that first
// walk is not made again. Both lists are left as BindLinks leaves its own.
void BindLinksOfWalk(KX_Type& top, std::vector<WalkEntry>& objects, std::vector<KX_Container*>& containers);

}  // namespace kvt
