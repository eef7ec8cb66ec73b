// Settings a user gives as text (the inspector's --set NAME=VALUE): members
// found by path, texts read as values of the member's kind, and what is
// worth a warning once the settings stand.
//
// Numbers, logicals and specification codes are read with blanks around
// them ignored; texts are taken as given. A text that is not a value of the
// member's kind is refused with a message that quotes it; nothing is guessed
// (no hexadecimal, no infinity or NaN, no rounding of 1.5 to an integer, no
// wrap of an integer out of range).
#pragma once
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "kvt_core.h"
#include "kvt_decimal.h"
#include "kvt_messages.h"
#include "kvt_values.h"

class KX_MULTIPORT_BaseType;

namespace kvt {

// Readers of one text. Each gives false, with what was expected and the text
// quoted in `why` (for example: an integer, not "1.5").
// An integer of the int range; one outside it is told the range from
// `lowest` (a member's lower bound) to the largest int.
bool ReadInteger(const std::string& text, int& out, std::string& why, int lowest = INT_MIN);
// A finite decimal number: ReadReal, kvt_decimal.h.
// A count of bytes above 0: decimal digits alone, none that overflows.
bool ReadByteCount(const std::string& text, long long& out, std::string& why);
// true or false (any case), or 1 or 0.
bool ReadLogical(const std::string& text, bool& out, std::string& why);
// Free, Initial, Fixed or RateInitial (any case), or their codes 1, 2, 4, 8.
bool ReadSpec(const std::string& text, KX_SpecType& out, std::string& why);
// Integers separated by commas; "lo:hi" is the range lo to hi (lo <= hi).
// The empty text is the empty set; an empty item, an element given twice and
// a set of more than kMostSetElements elements are refused.
bool ReadIntegerSet(const std::string& text, std::vector<int>& out, std::string& why);
// Names separated by commas, blanks around each ignored; an empty name, or
// two that are the same name ignoring case, are refused. The empty text is
// no name.
bool ReadNames(const std::string& text, std::vector<std::string>& out, std::string& why);
// The names nearest to one that names nothing, for a suggestion: those the
// fewest letters apart (put in, taken out or changed, ignoring case), and
// only when that is at most two letters and fewer than half of its letters
// (of a name of two letters, a name of one of them: F for FF); in the order
// given, each once. Empty when none is near enough. Names told apart as
// written (file names, options) have a name that differs from the one sought
// in case alone as the nearest of all: those, where there are any, are the
// nearest (of any length); names told apart ignoring case (the system's own)
// have none such.
std::vector<std::string> NearestNames(const std::string& sought, const std::vector<std::string>& names,
                                      NamesCompared compared = NamesCompared::IgnoringCase);
// The cells of the letters' table this thread worked out to tell how far
// apart two names are, for the nearest names: the work a refused name costs.
unsigned long NameDistanceCells();

// The name the property package's table gives the component that `name`
// names (by any of the table's names for it, case ignored); empty where the
// table has no such component. The package registers it when its library is
// loaded (the runtime knows no table of its own), so that a setting whose
// index names a listed component by another of its names is told which
// component it is and that the index is the name the list gives.
using ComponentNameLookup = std::string (*)(const std::string& name);
void SetComponentNameLookup(ComponentNameLookup lookup);

// The most names a list of the flowsheet may have: a component list, the
// names of one option of a component list, the connections of one
// multiport. Each is checked before anything is sized for the list (the
// readers of the inspector's options and of case files check them too), so
// that a list the user mistypes is refused at once, named, rather than
// claiming the machine's time and memory. A component list and a list
// option are held to fewer names than a connection list: a type whose
// procedures take every component (USERREACTION) or every segment (PVC) in
// and give each out sends the square of the names as nonzeros, about 4
// million at 2,000 names (1.1 s and 295 MB for USERREACTION in the Release
// build; PVC at 5,000 segments took 10 s and 2 GB).
constexpr std::size_t kMostComponents = 2000;
constexpr std::size_t kMostListOptionNames = 2000;
constexpr std::size_t kMostConnections = 10000;
// "" when a list of `count` names fits `most`; else the refusal:
// "<what> has <count> names, more than the <most> it may have".
std::string ListLengthRefusal(const std::string& what, std::size_t count, std::size_t most);

// Connects the names to a multiport (names it has already stay): its
// connection-name set takes them all in one assignment where they are more
// than it holds (else Connect adds each in place), then each port is made
// through the multiport's Connect, so that the ports, their names and the
// set are those that connecting the names one at a time gives. Given in
// one assignment, the names cost their own and the set's once; added in
// place, each moves up the names and ports after its place, so that lists
// given one after another go through kvt::ConnectLists (kvt_multiport.h),
// which joins a multiport's lists. False, connecting nothing, with why in
// `why`, when the connections would be more than kMostConnections. Passes
// on kvt::LimitExceeded from the ports' array.
bool ConnectAll(KX_MULTIPORT_BaseType& multiport, const std::vector<std::string>& names, std::string& why);

// A member by path below an object: "X", "TRAY_FLOOD(1).FLOODFAC",
// "X.SPEC"; names compare ignoring case; a reference member stands for what
// it is bound to. Null when absent.
KX_VarParamProp* FindByPath(KX_Type& top, const std::string& path);
// The member whose kind a setting of `target` takes: the VALUE property's
// carrier, else the member itself (null for null).
KX_Containable* KindOf(KX_VarParamProp* target);
// Why a path names nothing below the top object ("no member X in STAGE"),
// with the nearest names of the members where one is close when `suggest`
// (a suggestion costs a bounded distance to each member's name, which a
// drive refusing thousands of names spends on its first few only). Empty
// when the path names a member.
std::string WhyNamesNothing(KX_Type& top, const std::string& path, bool suggest);

// Who gives a setting: the host's own callers (tests building a fixture,
// tools driving a flowsheet of their own), or a user at the command line,
// whose setting of an internal index set (KX_<array>_SET<n>, which the type
// sets itself from its own members) is refused.
enum class SettingSource { Host, User };

// Assigns a text value at the user's level, read as the member's kind.
// False with a message when the member is unknown (or an unbound reference
// member), is an internal index set given by a user, or the value refused.
bool ApplySetting(KX_Type& top, const std::string& path, const std::string& value, std::string& error,
                  SettingSource source = SettingSource::Host);
// The same for the member FindByPath has just found at `path` below the top
// object (nothing assigned or made since), without finding it again.
bool ApplySettingTo(KX_VarParamProp& target, const std::string& path, const std::string& value, std::string& error,
                    SettingSource source = SettingSource::Host);

// The members the settings of a run named, each under the setting given
// first: a member is named once, by whichever path (HT, ht and B1.HT are
// one member, X and X.VALUE one value, an external member the member it is
// bound to, FR.X through a structure reference the instance's FR1.X). Each
// giver is held to that on its own: the blocks a case file's case uses, the
// case's own lines (which may change what its blocks set) and those a user
// gives after them (which may change what the case sets).
enum class SettingGiver { CaseBlock, Case, User };
class SettingsNamed {
 public:
  // "" the first time a giver's setting names the member `target` stands
  // for (the setting noted as `given`, the text a refusal of another names
  // it by, and `lead`, how a refusal of it begins where that is not
  // `given`: "FILE:4: the case's setting HT=1" for "FILE:4: HT=1");
  // after that the refusal: "B1.HT is named already (your setting HT=1):
  // each member once". The first given is kept whichever names the member
  // first: `order` is where the setting stands among its giver's settings
  // as given, one place to a setting (a setting named again at its own
  // place is taken again: it moved to a member of the same name). A setting
  // given before the one that named the member (a structure instance's own
  // settings are applied in its drive, before the type's settings that
  // reach it through a reference) takes the member: "" for it, and the
  // refusal of the one that named it in `displaced` ("your setting
  // FR1.X=3 is refused: FR1.X is named already (your setting FR.X=2):
  // each member once"); else `displaced` is left empty.
  std::string Name(KX_VarParamProp& target, SettingGiver giver, const std::string& given, std::size_t order,
                   const std::string& lead, std::string& displaced);

 private:
  struct Named {
    std::string given;
    std::string lead;
    std::size_t order = 0;
  };
  std::map<std::string, Named> m_given;  // the member's key, the setting
};

// What a setting that stands is worth a warning for, once the assignments
// are made: a real member whose LOWER bound is above its UPPER bound (the
// same text for a setting of either), a real value outside its member's
// bounds, a text outside the valid set the type gave its member, or a
// negative integer (of a member without a lower bound), with the index sets
// then empty. Empty when nothing. The warning names the setting by
// `written`, the path as it was given, where that is not empty.
std::string SettingWarning(KX_Type& top, const std::string& path, const std::string& value,
                           const std::string& written = "");

}  // namespace kvt
