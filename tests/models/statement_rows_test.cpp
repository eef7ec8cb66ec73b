// The assignment statements every type makes, against the statements
// written out again as data: tests/models/statement_rows/*.rows hold, type
// by type, the settings each type is driven under and one row per statement
// of the type's assignment tables: its number, the member (and property) it
// assigns, the value in its value form and the settings under which it is
// made. Under each setting the type is driven as the host drives it and the
// statements it recorded at its own level (its own and its generic bases'
// assignments, not those of the objects it holds) are compared both ways:
// each record must have a row that applies under the setting, with the same
// statement number, target and value; each row that applies must be made,
// on each element of its indices, under the setting (a held type's level
// is shared by the defaults of the holder's own objects, statement 0 on a
// port the holder supplies, which are left out, as is the runtime's
// provision of elements beyond an internal index set of the type's, the
// set given at once its second pass's value as statement 0). The objects
// the holder supplies for a held type's externals are assigned at the
// type's level too: what each makes of its own, driven alone in a session
// of its own under the settings of its paths, is its statement and left
// out, and whatever else is recorded on it is the type's. A type whose base
// is a system-library type ("base") makes, besides its rows, exactly what
// that base makes driven alone under the setting, one level further down:
// each of the base's records must be made, and no other record without a
// row (its internal index sets' statement 0 among them). Rows of one
// statement that apply to one target together are made in their order: a
// statement that assigns one member once for each element of a set (the
// last value kept) has a row for each time, each record taking the first
// of them not yet met, and a record after the last repeats the last's
// value (index sets are given again). A row that applies under no setting
// driven, or whose indices give no element under every setting it applies
// in, is stale and fails.
//
// The form of a .rows file, a line at a time ("#" outside quotes starts a
// comment; "\#" is a "#" of a name):
//   type NAME                 the exported type (its factory NAMEFactory)
//   components A,B            the default component list (BENZENE,TOLUENE)
//   base NAME                 the system-library type it derives from and
//                             makes its statements through (DOMAIN,
//                             DISTRIBUTION1D or SECTIONDATAMODEL)
//   index s = A1,A2           the elements of an index a row runs over
//                             (c runs over the setting's components unless
//                             given)
//   diagnostic @S1,S2: TEXT   the drives under those settings report a
//                             diagnostic holding TEXT (else a drive may
//                             report none)
//   setting NAME: K=V; K=V    a drive under these settings, as the equation
//                             rows' ("LIST:OPTION" keys set a component
//                             list's option, "connect:PORT=A,B" connects a
//                             multiport under those names, "list:PATH=
//                             LIST" gives the port, submodel or structure
//                             at PATH its own component list LIST, as the
//                             equation rows' do, "matched:PATH=
//                             true" marks the variable at PATH matched, its
//                             ISMATCHED, which no setting may assign, as a
//                             holder's matching marks it); none: one drive
//                             as is, named "default"
//   N [@S1,S2|@!S1,S2] [[c; s; d=D1,D2; f in FAB]]: TARGET = VALUE
//                             one row: statement N assigns VALUE to TARGET
//                             (a path below the type, element indices as
//                             texts or index names, ".SPEC", ".LOWER",
//                             ".UPPER", ".VALUE" for a property), under the
//                             settings named (with "!" under every setting
//                             but those; without @ under every setting), on
//                             each element of the indices' product (the
//                             first outermost): an index over the index
//                             line of its name, over its elements given, or
//                             "f in DOMAIN" over an index line's or a
//                             multiport's connection names
// VALUE is written as the tables write it, and its form follows from how:
//   Fixed Free Initial RateInitial      a specification (spec)
//   "text"                              a text (text)
//   true false                          a logical (bool)
//   {} {1} {A1,B2} {1..3}               a set, elements in the set's order (set)
//   value {A1,B2}                       a set handed over as a runtime value
//                                       of any kind (value), elements as a
//                                       set's
//   3 -1                                an integer (int)
//   connection PORT to PORT             an internal connection of the
//                                       type's ports (connection), its
//                                       target the connection's member or
//                                       "(unnamed)"
//   0.0 1e-05 1.0/N 1.0/3               a real (double): a point or an
//                                       exponent makes a number real; N is
//                                       the number of the setting's
//                                       components
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "inspector/externals_holder.h"
#include "inspector/flowsheet_setup.h"
#include "kvt_settings.h"
#include "rows_files.h"
#include "stratum_domains.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace statement_rows {

using rows_files::ElementTexts;
using rows_files::Settings;
using rows_files::SplitOn;
using rows_files::Trimmed;
using rows_files::Upper;

// A statement's value as a row writes it: its form and its text, a real
// kept as a number (N for the components' count, given when compared).
struct Value {
  std::string form;  // spec, text, bool, set, int, double
  std::string text;  // Fixed, Free or another fixing word, a text or a logical; the set's elements joined by ","
  double numerator = 0, divisor = 1;
  bool perComponent = false;  // divided by N
  long integer = 0;
  double Real(std::size_t components) const {
    return numerator / (perComponent ? static_cast<double>(components) : divisor);
  }
};

bool ReadValue(const std::string& text, Value& v, std::string& why) {
  const std::string t = Trimmed(text);
  if (t.empty()) {
    why = "no value";
    return false;
  }
  for (const char* spec : {"Fixed", "Free", "Initial", "RateInitial"})
    if (t == spec) {
      v.form = "spec";
      v.text = t;
      return true;
    }
  if (t.rfind("connection ", 0) == 0) {
    v.form = "connection";
    v.text = Trimmed(t.substr(11));
    return true;
  }
  if (t == "true" || t == "false") {
    v.form = "bool";
    v.text = t;
    return true;
  }
  if (t.front() == '"') {
    if (t.size() < 2 || t.back() != '"') {
      why = "an unclosed text";
      return false;
    }
    v.form = "text";
    v.text = t.substr(1, t.size() - 2);
    return true;
  }
  const bool runtimeValue = t.rfind("value ", 0) == 0;
  const std::string set = runtimeValue ? Trimmed(t.substr(6)) : t;
  if (!set.empty() && set.front() == '{') {
    if (set.back() != '}') {
      why = "an unclosed set";
      return false;
    }
    v.form = runtimeValue ? "value" : "set";
    for (const std::string& e : ElementTexts(set.substr(1, set.size() - 2))) v.text += (v.text.empty() ? "" : ",") + e;
    return true;
  }
  if (runtimeValue) {
    why = "a set expected after value: " + t;
    return false;
  }
  const std::size_t slash = t.find('/');
  const std::string number = Trimmed(t.substr(0, slash));
  char* end = nullptr;
  const double x = std::strtod(number.c_str(), &end);
  if (number.empty() || *end != '\0') {
    why = "no value of a known form: " + t;
    return false;
  }
  const bool real = number.find_first_of(".eE") != std::string::npos || slash != std::string::npos;
  if (!real) {
    v.form = "int";
    v.integer = std::atol(number.c_str());
    return true;
  }
  v.form = "double";
  v.numerator = x;
  if (slash != std::string::npos) {
    const std::string by = Trimmed(t.substr(slash + 1));
    if (by == "N") {
      v.perComponent = true;
    } else {
      v.divisor = std::strtod(by.c_str(), &end);
      if (by.empty() || *end != '\0' || v.divisor == 0) {
        why = "a real divided by a number or N expected: " + t;
        return false;
      }
    }
  }
  return true;
}

struct IndexSpec {
  std::string name;
  std::string over;                   // the domain it runs over: its own name unless "NAME in DOMAIN"
  std::vector<std::string> elements;  // empty: the domain's
};

struct Row {
  int line = 0;
  int statement = 0;
  std::string target;  // the path pattern, property included
  Value value;
  std::string valueText;
  std::vector<std::string> settings;  // where it applies (empty: everywhere)
  bool except = false;                // everywhere but those
  std::vector<IndexSpec> indices;
  int applied = 0;  // settings it applied under with at least one element
  bool Applies(const std::string& setting) const {
    const bool named = std::find(settings.begin(), settings.end(), setting) != settings.end();
    return settings.empty() || named != except;
  }
};

struct TypeRows {
  std::string type;
  int line = 0;
  std::vector<std::string> components = {"BENZENE", "TOLUENE"};
  std::map<std::string, std::vector<std::string>> domains;
  std::vector<std::pair<std::string, Settings>> settings;
  std::vector<Row> rows;
  std::string base;  // the system-library type it derives from and makes its statements through
  // Diagnostics a drive reports, by the settings it reports them under:
  // each text a part of one diagnostic.
  std::vector<std::pair<std::vector<std::string>, std::string>> diagnostics;
};

std::vector<TypeRows> ReadRows(const std::string& file, std::vector<std::string>& faults) {
  std::vector<TypeRows> types;
  rows_files::RowsLines lines(file, faults);
  auto fault = [&](const std::string& why) { lines.Fault(why); };
  for (std::string text; lines.Next(text);) {
    const int line = lines.Line();
    const std::string &first = lines.Word(), &rest = lines.Rest();
    if (lines.TypeLine(types)) continue;
    TypeRows& t = types.back();
    if (first == "components") {
      t.components = ElementTexts(rest);
    } else if (first == "base") {
      t.base = rest;
    } else if (first == "index") {
      const std::size_t eq = rest.find('=');
      if (eq == std::string::npos) {
        fault("index NAME = ELEMENTS");
        continue;
      }
      t.domains[Trimmed(rest.substr(0, eq))] = ElementTexts(rest.substr(eq + 1));
    } else if (first == "diagnostic") {
      const std::size_t colon = rest.find(':');
      if (rest.empty() || rest[0] != '@' || colon == std::string::npos || Trimmed(rest.substr(colon + 1)).empty()) {
        fault("diagnostic @SETTINGS: TEXT");
        continue;
      }
      t.diagnostics.emplace_back(SplitOn(rest.substr(1, colon - 1), ','), Trimmed(rest.substr(colon + 1)));
    } else if (first == "setting") {
      rows_files::ReadSetting(rest, t.settings, fault);
    } else {
      // N [@S|@!S] [[indices]]: TARGET = VALUE
      const std::size_t colon = text.find(':');
      const std::size_t eq = colon == std::string::npos ? colon : text.find('=', colon);
      if (eq == std::string::npos) {
        fault("N: TARGET = VALUE expected");
        continue;
      }
      Row row;
      row.line = line;
      std::string head = Trimmed(text.substr(0, colon));
      const std::size_t bracket = head.find('[');
      if (bracket != std::string::npos) {
        const std::size_t close = head.find(']', bracket);
        if (close == std::string::npos) {
          fault("an unclosed [");
          continue;
        }
        for (const std::string& piece : SplitOn(head.substr(bracket + 1, close - bracket - 1), ';')) {
          const std::size_t is = piece.find('=');
          std::istringstream named(piece.substr(0, is));
          IndexSpec spec;
          std::string in;
          named >> spec.name >> in >> spec.over;
          if (!in.empty() && (in != "in" || spec.over.empty())) fault("an index NAME, NAME in DOMAIN or NAME=ELEMENTS");
          if (spec.over.empty()) spec.over = spec.name;
          if (is != std::string::npos) spec.elements = ElementTexts(piece.substr(is + 1));
          row.indices.push_back(spec);
        }
        head = Trimmed(head.substr(0, bracket));
      }
      std::istringstream h(head);
      std::string number;
      h >> number;
      char* end = nullptr;
      row.statement = static_cast<int>(std::strtol(number.c_str(), &end, 10));
      if (number.empty() || *end != '\0') {
        fault("a statement number expected, not \"" + number + "\"");
        continue;
      }
      for (std::string w; h >> w;) {
        if (w[0] != '@') {
          fault("unexpected \"" + w + "\" after the statement number");
          continue;
        }
        row.except = w.size() > 1 && w[1] == '!';
        for (const std::string& s : SplitOn(w.substr(row.except ? 2 : 1), ',')) row.settings.push_back(s);
      }
      row.target = Trimmed(text.substr(colon + 1, eq - colon - 1));
      row.valueText = Trimmed(text.substr(eq + 1));
      std::string why;
      if (row.target.empty() || !ReadValue(row.valueText, row.value, why)) {
        fault(why.empty() ? "no target" : why);
        continue;
      }
      t.rows.push_back(std::move(row));
    }
  }
  for (const TypeRows& t : types) {
    for (const auto& d : t.diagnostics)
      for (const std::string& s : d.first)
        if (std::none_of(t.settings.begin(), t.settings.end(), [&](const auto& given) { return given.first == s; }))
          faults.push_back(file + ": no setting " + s + " of " + t.type + " for the diagnostic " + d.second);
    for (const Row& row : t.rows)
      for (const std::string& s : row.settings)
        if (std::none_of(t.settings.begin(), t.settings.end(), [&](const auto& given) { return given.first == s; }))
          faults.push_back(file + ":" + std::to_string(row.line) + ": no setting " + s + " of " + t.type);
  }
  return types;
}

// The row's target on each element of its indices' product, the first
// index outermost: each index name inside parentheses replaced by its
// element.
std::vector<std::string> Targets(const Row& row, const std::map<std::string, std::vector<std::string>>& domains,
                                 std::string& why) {
  std::vector<std::map<std::string, std::string>> bindings{{}};
  for (const IndexSpec& spec : row.indices) {
    std::vector<std::string> elements = spec.elements;
    if (elements.empty()) {
      auto it = domains.find(spec.over);
      if (it == domains.end()) {
        why = "no elements given for the index " + spec.over;
        return {};
      }
      elements = it->second;
    }
    std::vector<std::map<std::string, std::string>> next;
    for (const auto& b : bindings)
      for (const std::string& e : elements) {
        auto more = b;
        more[spec.name] = e;
        next.push_back(more);
      }
    bindings = std::move(next);
  }
  std::vector<std::string> out;
  for (const auto& b : bindings) {
    std::string target;
    int depth = 0;
    std::string word;
    auto flush = [&] {
      auto it = depth > 0 ? b.find(Trimmed(word)) : b.end();
      target += it != b.end() ? it->second : word;
      word.clear();
    };
    for (char ch : row.target) {
      if (ch == '(' || ch == ')' || ch == ',') {
        flush();
        depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
        target += ch;
      } else {
        word += ch;
      }
    }
    flush();
    out.push_back(target);
  }
  return out;
}

// A record's value against a row's: the form, and the value in it.
bool SameValue(const kvt::AssignmentRecord& r, const Value& v, std::size_t components) {
  if (r.form != v.form) return false;
  if (v.form == "double") {
    char* end = nullptr;
    const double got = std::strtod(r.value.c_str(), &end);
    const double want = v.Real(components);
    // The record keeps ten significant digits.
    return *end == '\0' && std::fabs(got - want) <= 1e-9 * std::fabs(want);
  }
  if (v.form == "int") return r.value == std::to_string(v.integer);
  if (v.form == "set" || v.form == "value") {
    std::string inside = r.value.size() >= 2 ? r.value.substr(1, r.value.size() - 2) : r.value;
    std::string joined;
    for (const std::string& e : SplitOn(inside, ',')) joined += (joined.empty() ? "" : ",") + e;
    return joined == v.text;
  }
  return r.value == v.text;
}

// An internal index set of the type's own: "KX_", a name, "_SET" and a
// number.
bool InternalIndexSet(const std::string& target) {
  const std::size_t set = target.rfind("_SET");
  return target.rfind("KX_", 0) == 0 && target.find_first_of(".(") == std::string::npos && set != std::string::npos &&
         set + 4 < target.size() && target.find_first_not_of("0123456789", set + 4) == std::string::npos;
}

// Where a drive records the driven object's own statements: at its level
// (one step below its holder's when held) or its generic bases' below it,
// on targets below the object or below its holder (an external's object).
struct OwnLevel {
  int level;
  std::string top, outside;
  OwnLevel(KX_Type& object, const inspect::ExternalsHolder& holder, const kvt::DriveOptions& options)
      : level(options.level - (holder.Holds() ? kvt::kLevelStep : 0)),
        top(object.FullName() + "."),
        outside(holder.Holds() ? top.substr(0, top.rfind('.', top.size() - 2) + 1) : top) {}
  // Recorded at the object's level, or its generic bases' below it, but
  // for the defaults the holder's own objects (the ports and externals'
  // objects it supplies a held type) take at that level too, as statement
  // 0: not the object's statements.
  bool Holds(const kvt::AssignmentRecord& r) const {
    return r.level <= level && r.level > level - kvt::kLevelStep && (r.statement != 0 || r.target.rfind(top, 0) == 0);
  }
  // The target below the object (or its holder), its property after a ".".
  std::string Target(const kvt::AssignmentRecord& r) const {
    std::string target = r.target;
    if (target.rfind(top, 0) == 0)
      target = target.substr(top.size());
    else if (target.rfind(outside, 0) == 0)
      target = target.substr(outside.size());
    return testing_support::Relative(target, "") + (r.property.empty() ? "" : "." + r.property);
  }
  // The value, a connection's ports named below the object (or its holder).
  std::string Value(const kvt::AssignmentRecord& r) const {
    if (r.form != "connection") return r.value;
    return testing_support::RelativeText(testing_support::RelativeText(r.value, top.substr(0, top.size() - 1)),
                                         outside.substr(0, outside.size() - 1));
  }
  // A record as statements of two drives are compared: how far below the
  // object's level (`deeper` more), its number, target, value and form.
  std::string Key(const kvt::AssignmentRecord& r, int deeper = 0, const std::string& under = "") const {
    return std::to_string(level - r.level + deeper) + " " + std::to_string(r.statement) + ": " + under + Target(r) +
           " = " + Value(r) + " (" + r.form + ")";
  }
};

// The statements `object` makes at its own level driven alone (held where
// it has externals) under the settings given, each as OwnLevel::Key gives
// it, `deeper` levels further down and its target under `under`: what the
// object a type holds for an external, or the type's base, makes of its own.
std::multiset<std::string> StatementsAlone(KX_Type& object, const Settings& settings,
                                           const std::vector<std::string>& components, int deeper,
                                           const std::string& under) {
  rows_files::BeginSession(components);
  kvt::DriveOptions options;
  options.settings = settings;
  sweep::TakeListSettings(options);
  inspect::ExternalsHolder holder;
  std::string why;
  EXPECT_TRUE(holder.Hold(object, why) || why.empty()) << why;
  holder.Drive(object, options);
  const OwnLevel own(object, holder, options);
  std::multiset<std::string> made;
  for (const kvt::AssignmentRecord& r : kvt::Assignments())
    if (own.Holds(r)) made.insert(own.Key(r, deeper, under));
  return made;
}

// A system-library type the library's types derive from, by its type name;
// null for another name.
std::unique_ptr<KX_Type> SystemType(const std::string& name) {
  if (name == "DOMAIN") return std::make_unique<KX_DOMAIN>(true, nullptr);
  if (name == "DISTRIBUTION1D") return std::make_unique<KX_DISTRIBUTION1D>(true, nullptr);
  if (name == "SECTIONDATAMODEL") return std::make_unique<KX_SECTIONDATAMODEL>(true, nullptr);
  return nullptr;
}

// The statements the objects a type holds for its externals make of their
// own driven alone, each under the settings of paths below its external
// (and the component lists' settings): the type's statements on them are
// what else its drive records there.
std::multiset<std::string> HeldStatements(rows_files::Factory factory, const Settings& settings,
                                          const std::vector<std::string>& components) {
  std::vector<std::pair<std::string, std::unique_ptr<KX_Type>>> held;
  KX_Type* type = factory();
  if (auto* c = dynamic_cast<KX_Container*>(type))
    for (KX_Containable* m : c->Properties())
      if (auto* e = dynamic_cast<KX_ExternalBase*>(m))
        if (std::unique_ptr<KX_Type> stand{e->NewDefaultExternal()}; dynamic_cast<KX_Container*>(stand.get()))
          held.emplace_back(m->Name(), std::move(stand));
  if (type) type->Release();
  std::multiset<std::string> made;
  for (auto& [name, object] : held) {
    Settings own;
    for (const auto& [key, value] : settings)
      if (Upper(key).rfind(Upper(name) + ".", 0) == 0)
        own.emplace_back(key.substr(name.size() + 1), value);
      else if (key.find(':') != std::string::npos)
        own.emplace_back(key, value);
    made.merge(StatementsAlone(*object, own, components, 0, name + "."));
  }
  return made;
}

struct Made {
  std::string type;
  std::set<int> made, checked;
  std::size_t settings = 0;
};

void CheckType(TypeRows& t, const std::string& file, std::vector<Made>& coverage) {
  SCOPED_TRACE(file + ":" + std::to_string(t.line) + ": " + t.type);
  std::string missing;
  const rows_files::Factory factory = rows_files::FactoryOf(t.type, missing);
  ASSERT_NE(factory, nullptr) << missing;
  Made cover;
  cover.type = t.type;
  auto settings = t.settings;
  if (settings.empty()) settings.emplace_back("default", Settings{});
  std::map<const Row*, int> nonEmpty;  // settings under which a row had elements
  for (const auto& [settingName, values] : settings) {
    SCOPED_TRACE("setting " + settingName);
    rows_files::BeginSession(t.components);
    kvt::DriveOptions options = sweep::ContainerSettings(t.type);
    auto domains = t.domains;
    std::vector<std::string> components = t.components;
    rows_files::Connections connections;
    rows_files::OwnLists ownLists;
    std::vector<std::pair<std::string, bool>> matched;
    for (const auto& kv : values) {
      if (rows_files::TakeConnection(kv, connections) || rows_files::TakeOwnList(kv, ownLists)) continue;
      if (Upper(kv.first).rfind("MATCHED:", 0) == 0) {
        ASSERT_TRUE(kv.second == "true" || kv.second == "false") << kv.first << " = true or false";
        matched.emplace_back(kv.first.substr(8), kv.second == "true");
        continue;
      }
      options.settings.push_back(kv);
      if (Upper(kv.first) == "DEFAULT:COMPONENTS") components = ElementTexts(kv.second);
    }
    if (!domains.count("c")) domains["c"] = components;
    // An index over a multiport of the type runs over its connection names.
    auto connectionNames = [&](KX_Type& object) {
      for (const Row& row : t.rows)
        for (const IndexSpec& spec : row.indices)
          if (spec.elements.empty() && !domains.count(spec.over))
            if (auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(kvt::FindByPath(object, spec.over)))
              domains[spec.over] = port->ConnectionSet().v().Strings();
    };
    const kvt::DriveOptions given = options;
    // What the objects held for its externals, and its base, make driven
    // alone, in sessions of their own.
    std::multiset<std::string> heldMade = HeldStatements(factory, options.settings, t.components), baseMade;
    if (!t.base.empty()) {
      const std::unique_ptr<KX_Type> base = SystemType(t.base);
      ASSERT_NE(base, nullptr) << "no system-library type " << t.base;
      // The type calls its base's assignments one level down.
      baseMade = StatementsAlone(*base, options.settings, t.components, 1, "");
    }
    rows_files::BeginSession(t.components);
    sweep::TakeListSettings(options);
    KX_Type* object = factory();
    ASSERT_NE(object, nullptr);
    const rows_files::Releasing released(object);
    std::string unconnected;
    ASSERT_TRUE(rows_files::ConnectPorts(*object, connections, unconnected)) << unconnected;
    {
      inspect::ExternalsHolder holder;
      std::string why;
      ASSERT_TRUE(holder.Hold(*object, why) || why.empty()) << why;
      // A drive again, where a submodel the assignments make is given its
      // list, or a variable is marked matched, is one in a session begun
      // again: its records alone are compared.
      auto again = [&] {
        rows_files::BeginSession(t.components);
        options = given;
        sweep::TakeListSettings(options);
      };
      std::string unfound;
      ASSERT_TRUE(rows_files::DriveWithOwnLists(
          *object, ownLists,
          [&](bool second) {
            if (second) again();
            holder.Drive(*object, options);
          },
          unfound))
          << unfound;
      // A variable marked matched is one the first drive has made (an
      // element of an array over the components among them), marked before
      // a second drive in a session begun again.
      if (!matched.empty()) {
        for (const auto& [path, is] : matched) {
          auto* variable = dynamic_cast<KX_Variable*>(kvt::FindByPath(*object, path));
          ASSERT_NE(variable, nullptr) << "no variable " << path;
          variable->ISMATCHED().Set(is);
        }
        again();
        holder.Drive(*object, options);
      }
      // The diagnostics the rows name under the setting, each reported, and
      // no other.
      std::vector<std::string> named;
      for (const auto& [where, text] : t.diagnostics)
        if (std::find(where.begin(), where.end(), settingName) != where.end()) named.push_back(text);
      for (const std::string& d : kvt::Diagnostics()) {
        // A setting the drive refuses is a fault of the rows, named or not.
        EXPECT_FALSE(d.find("your setting ") != std::string::npos && d.find(" is refused") != std::string::npos) << d;
      }
      for (const std::string& d : kvt::Diagnostics())
        EXPECT_TRUE(std::any_of(named.begin(), named.end(),
                                [&](const std::string& text) { return d.find(text) != std::string::npos; }))
            << "a diagnostic no line names: " << d;
      for (const std::string& text : named) EXPECT_TRUE(testing_support::Diagnosed(text)) << "no diagnostic " << text;
      const OwnLevel own(*object, holder, options);
      connectionNames(*object);
      // The rows that apply, by statement, and each one's targets.
      std::map<int, std::vector<std::pair<Row*, std::vector<std::string>>>> expected;
      for (Row& row : t.rows) {
        if (!row.Applies(settingName)) continue;
        std::string why;
        auto targets = Targets(row, domains, why);
        EXPECT_EQ(why, "") << file << ":" << row.line;
        if (!targets.empty()) ++nonEmpty[&row];
        expected[row.statement].emplace_back(&row, targets);
      }
      std::set<std::pair<const Row*, std::string>> met;
      for (const kvt::AssignmentRecord& r : kvt::Assignments()) {
        if (!own.Holds(r)) continue;
        // What an object held for an external makes of its own is its
        // statement, and what the base makes the base's (each made, below).
        const std::string key = own.Key(r);
        if (auto it = heldMade.find(key); it != heldMade.end()) {
          heldMade.erase(it);
          continue;
        }
        if (auto it = baseMade.find(key); it != baseMade.end()) {
          baseMade.erase(it);
          cover.made.insert(r.statement);
          cover.checked.insert(r.statement);
          continue;
        }
        const std::string target = own.Target(r);
        // The runtime's provision of elements beyond an internal index set,
        // the set given at once the value its second pass gives it, is
        // recorded as statement 0: no statement of the type's (but where
        // the base's drive has it too, above).
        if (t.base.empty() && r.statement == 0 && r.form == "set" && InternalIndexSet(target)) continue;
        cover.made.insert(r.statement);
        kvt::AssignmentRecord relative = r;
        relative.value = own.Value(r);
        const std::string shown =
            std::to_string(r.statement) + ": " + target + " = " + relative.value + " (" + r.form + ")";

        // The first row on the target not yet met takes the record; once
        // every one is met, the last (a statement made again, as index sets
        // are given again after the last statement, repeats its value).
        const Row* found = nullptr;
        for (const auto& [row, targets] : expected[r.statement]) {
          if (std::find(targets.begin(), targets.end(), target) == targets.end()) continue;
          found = row;
          if (!met.count({row, target})) break;
        }
        if (!found) {
          ADD_FAILURE() << "statement made with no row that applies: " << shown;
          continue;
        }
        EXPECT_TRUE(SameValue(relative, found->value, components.size()))
            << file << ":" << found->line << ": made " << shown << ", the row: " << found->valueText;
        met.emplace(found, target);
        cover.checked.insert(r.statement);
      }
      for (const auto& [statement, rows] : expected)
        for (const auto& [row, targets] : rows)
          for (const std::string& target : targets)
            EXPECT_TRUE(met.count({row, target}))
                << file << ":" << row->line << ": statement " << statement << " not made on " << target;
      for (const std::string& key : baseMade)
        ADD_FAILURE() << "a statement of the base " << t.base << " not made: " << key;
    }
  }
  for (const Row& row : t.rows)
    EXPECT_GT(nonEmpty[&row], 0) << file << ":" << row.line << ": the row of statement " << row.statement
                                 << " applies under no setting driven with an element";
  cover.settings = settings.size();
  coverage.push_back(cover);
}

std::string RowsDirectory() { return rows_files::RowsDirectory("KX_STATEMENT_ROWS", KX_STATEMENT_ROWS); }

std::vector<std::string> RowFiles() { return rows_files::RowFiles(RowsDirectory()); }

class StatementRowsTest : public testing::TestWithParam<std::string> {};

TEST_P(StatementRowsTest, EveryStatementMadeIsItsRowAndEveryRowIsMade) {
  std::vector<Made> coverage;
  rows_files::CheckFile(RowsDirectory() + "/" + GetParam() + ".rows", ReadRows, CheckType, coverage);
  for (const Made& m : coverage)
    std::printf("%-24s %zu statements made, %zu checked, %zu settings\n", m.type.c_str(), m.made.size(),
                m.checked.size(), m.settings);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StatementRowsTest);
INSTANTIATE_TEST_SUITE_P(Families, StatementRowsTest, testing::ValuesIn(RowFiles()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The reader: each value form, the settings a row applies under and the
// targets of its indices.
TEST(StatementRowsReaderTest, ReadsValuesSettingsAndIndices) {
  const std::string file = testing::TempDir() + "/statements.rows";
  {
    std::ofstream out(file);
    out << "type T\nsetting a\nsetting b: X=1\nindex s = S1,S2\n"
        << "1: X.SPEC = Fixed\n2 @a: Y = \"Vapor-Liquid #1\"  # comment\n3 @!a [c=A,B; s]: Z(c,s) = 1.0/N\n"
        << "4: W = {1..3,5}\n5: V = 3\n6: U = 1e-05\n7 @z: U = 1\n8: U = 1.0/0\n9: S = value {A,B}\n"
        << "10 [s=S \\#2]: R(s) = {P \\#1,Q}  # a name's \\# kept, the comment not\n";
  }
  std::vector<std::string> faults;
  std::vector<TypeRows> types = ReadRows(file, faults);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find(":12: a real divided by"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find(":11: no setting z"), std::string::npos) << faults[1];
  ASSERT_EQ(types.size(), 1u);
  const std::vector<Row>& rows = types[0].rows;
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0].value.form, "spec");
  EXPECT_EQ(rows[1].value.form + ":" + rows[1].value.text, "text:Vapor-Liquid #1");
  EXPECT_TRUE(rows[1].Applies("a"));
  EXPECT_FALSE(rows[1].Applies("b"));
  EXPECT_FALSE(rows[2].Applies("a"));
  EXPECT_TRUE(rows[2].Applies("b"));
  EXPECT_DOUBLE_EQ(rows[2].value.Real(4), 0.25);
  EXPECT_EQ(rows[3].value.form + ":" + rows[3].value.text, "set:1,2,3,5");
  EXPECT_EQ(rows[4].value.form + ":" + std::to_string(rows[4].value.integer), "int:3");
  EXPECT_EQ(rows[5].value.form, "double");
  EXPECT_EQ(rows[7].value.form + ":" + rows[7].value.text, "value:A,B");
  EXPECT_EQ(rows[8].value.text, "P #1,Q");
  std::string why;
  EXPECT_EQ(Targets(rows[2], types[0].domains, why),
            (std::vector<std::string>{"Z(A,S1)", "Z(A,S2)", "Z(B,S1)", "Z(B,S2)"}));
  EXPECT_EQ(Targets(rows[8], types[0].domains, why), (std::vector<std::string>{"R(S #2)"}));
  EXPECT_EQ(why, "");
  kvt::AssignmentRecord r;
  r.form = "double";
  r.value = "0.3333333333";
  Value third;
  ASSERT_TRUE(ReadValue("1.0/3", third, why));
  EXPECT_TRUE(SameValue(r, third, 2));
  r.value = "0.3333";
  EXPECT_FALSE(SameValue(r, third, 2));
  r.form = "int";
  r.value = "0";
  Value zero;
  ASSERT_TRUE(ReadValue("0.0", zero, why));
  EXPECT_FALSE(SameValue(r, zero, 2)) << "an integer is no real";
  r.form = "set";
  r.value = "{A, B}";
  EXPECT_FALSE(SameValue(r, rows[7].value, 2)) << "a set is no runtime value";
  r.form = "value";
  EXPECT_TRUE(SameValue(r, rows[7].value, 2));
}

// Each control line of the tables, and a row's @, made wrong in a copy of a
// table: the check fails and says why. The tables as they stand pass (the
// Families test).
TEST(StatementRowsTablesTest, EachWrongControlLineFails) {
  const rows_files::WrongLine cases[] = {
      // A row's @ naming no setting, or narrowed where its statement is
      // made under every setting.
      {"tray_flood", "1: PI = 3.141593", "1 @fayr: PI = 3.141593", "no setting fayr of TRAY_FLOOD"},
      {"tray_flood", "1: PI = 3.141593", "1 @fair: PI = 3.141593",
       "statement made with no row that applies: 1: PI = 3.141593"},
      {"tray_flood", "1: PI = 3.141593", "1 @!fair: PI = 3.141593",
       "statement made with no row that applies: 1: PI = 3.141593"},
      {"comprintegration", "25 @!three,one,none [i in p6]", "25 @!three,one [i in p6]", "statement 25 not made on"},
      // A diagnostic line naming no setting, a text no drive reports, and a
      // refused setting however a diagnostic line names it.
      {"tray_flood", "setting fair: FLOOD_CALC_METH=Fair", "setting fair: FLOOD_CALC_METH=Fair\ndiagnostic @fayr: x",
       "no setting fayr of TRAY_FLOOD for the diagnostic x"},
      {"tray_flood", "setting fair: FLOOD_CALC_METH=Fair",
       "setting fair: FLOOD_CALC_METH=Fair\ndiagnostic @fair: no such text", "no diagnostic no such text"},
      {"tray_flood", "setting fair: FLOOD_CALC_METH=Fair", "setting fair: FLOOD_CALC_METHOD=Fair",
       "a diagnostic no line names: your setting FLOOD_CALC_METHOD=Fair is refused"},
      {"tray_flood", "setting fair: FLOOD_CALC_METH=Fair",
       "setting fair: FLOOD_CALC_METHOD=Fair\ndiagnostic @fair: FLOOD_CALC_METHOD", "is refused"},
      {"comprintegration", "diagnostic @none: NINTERVALS 0 is refused", "diagnostic @none: NINTERVALS 1 is refused",
       "a diagnostic no line names"},
      // A base that is no system-library type, or left out; an index line's
      // elements; a list given a path that names nothing; a variable marked
      // matched that is not there.
      {"coolant_bindings", "base DOMAIN", "base DOMAINX", "no system-library type DOMAINX"},
      {"coolant_bindings", "base DOMAIN\n", "", "statement made with no row that applies"},
      {"comprintegration", "index p6 = 1..6", "index p6 = 1..5", "statement made with no row that applies"},
      {"comprintegration", "index p6 = 1..6", "index p7 = 1..6", "no elements given for the index p6"},
      {"calvanedynvol", "list:PSOL(1)=B", "list:PSOLX(1)=B", "no port, submodel or structure"},
      {"inletmixers", "matched:IN_F.CONNECTION(F1).TREV=true", "matched:IN_F.CONNECTION(F1).TREVX=true",
       "no variable IN_F.CONNECTION(F1).TREVX"},
  };
  rows_files::EachWrongLineFails(RowsDirectory(), cases, ReadRows, CheckType);
}

}  // namespace statement_rows
