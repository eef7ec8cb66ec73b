#include "kvt_settings.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <unordered_set>

#include "kvt_arrays.h"
#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_links.h"
#include "kvt_messages.h"
#include "kvt_multiport.h"
#include "kvt_varparam.h"

namespace kvt {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// An optional sign and decimal digits, nothing else; the value in `out`
// when it fits a long long.
bool DecimalInteger(const std::string& s, long long& out, bool& fits) {
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  if (!SkipDigits(s, i) || i != s.size()) return false;
  errno = 0;
  out = std::strtoll(s.c_str(), nullptr, 10);
  fits = errno != ERANGE;
  return true;
}

// An integer of the int range: "" when the text is one, else the reason,
// which names the range from `lowest` (the int range's own, or a member's
// narrower one) for a text outside the int range.
const char kAnInteger[] = "an integer";
std::string IntegerText(const std::string& s, int& out, int lowest = INT_MIN) {
  long long n = 0;
  bool fits = true;
  if (!DecimalInteger(s, n, fits)) return kAnInteger;
  if (!fits || n < INT_MIN || n > INT_MAX)
    return "an integer from " + std::to_string(lowest) + " to " + std::to_string(INT_MAX);
  out = static_cast<int>(n);
  return "";
}

std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == ',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The parts of a path, one at a time: the texts between its dots that stand
// outside parentheses (the count of opening less closing ones before the
// dot is 0), "A.B(1.5).C" being A, B(1.5) and C. A path has at least one
// part (the empty path one empty part). Each part is copied into a text the
// caller keeps, so that a walk down the path takes no storage of its own
// once that text has room for its longest part.
class PathParts {
 public:
  explicit PathParts(const std::string& path) : m_path(path) {}
  // The next part in `part`; false when the last was given.
  bool Next(std::string& part) {
    if (m_done) return false;
    const std::size_t from = m_at;
    for (; m_at < m_path.size(); ++m_at) {
      const char ch = m_path[m_at];
      if (ch == '(') ++m_depth;
      if (ch == ')') --m_depth;
      if (ch == '.' && m_depth == 0) {
        part.assign(m_path, from, m_at - from);
        ++m_at;
        return true;
      }
    }
    part.assign(m_path, from, std::string::npos);
    m_done = true;
    return true;
  }
  // Whether the part given last is the path's last.
  bool Done() const { return m_done; }

 private:
  const std::string& m_path;
  std::size_t m_at = 0;
  int m_depth = 0;
  bool m_done = false;
};

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  PathParts split(path);
  for (std::string part; split.Next(part);) parts.push_back(part);
  return parts;
}

// Element names compare without their double quotes and ignoring case:
// Z("A") is z(A). Compares `a` from `at` on with `b` from `bt` on, in place.
bool SameElementNameFrom(const std::string& a, std::size_t at, const std::string& b, std::size_t bt) {
  for (;; ++at, ++bt) {
    while (at < a.size() && a[at] == '"') ++at;
    while (bt < b.size() && b[bt] == '"') ++bt;
    if (at == a.size() || bt == b.size()) return at == a.size() && bt == b.size();
    if (std::toupper(static_cast<unsigned char>(a[at])) != std::toupper(static_cast<unsigned char>(b[bt])))
      return false;
  }
}

// The element of an array named by a token "ARRAY(1)" (its name compared
// from the parenthesis on); null when the array has none. An array's
// element is found by its indices (KX_Matrix::MadeElementNamed), and the
// one found compared as any other.
KX_Type* ElementNamed(KX_Type& array, const std::string& token, std::size_t paren) {
  if (auto* matrix = TypeCast<KX_Matrix>(&array)) {
    KX_Type* e = matrix->MadeElementNamed(token, paren);
    if (!e) return nullptr;
    const std::string& name = e->Name();
    const std::size_t at = name.find('(');
    return at != std::string::npos && SameElementNameFrom(name, at, token, paren) ? e : nullptr;
  }
  std::vector<KX_Type*> elements;
  array.ContainedObjects(elements);
  for (KX_Type* e : elements) {
    const std::string& name = e->Name();
    const std::size_t at = name.find('(');
    if (at != std::string::npos && SameElementNameFrom(name, at, token, paren)) return e;
  }
  return nullptr;
}

// The object a path token names below `parent`: a contained object, an
// element ("ARRAY(1)"), or what a registered external member or global link
// is bound to. Null when none, with `why` set when the token names a
// reference member that cannot be bound.
KX_Type* Child(KX_Type& parent, const std::string& token, std::string& why) {
  // A container's objects are its members that are objects, in their order:
  // the first object of a name is the first member of that name (its index
  // finds it) where that member is an object, and there is none where no
  // member has the name. Only otherwise are the objects walked.
  auto* container = parent.AsContainer();
  std::vector<KX_Type*> children;
  bool walked = false;
  const auto objects = [&]() -> const std::vector<KX_Type*>& {
    if (!walked) parent.ContainedObjects(children);
    walked = true;
    return children;
  };
  KX_Containable* member = container ? container->FindProperty(token.c_str()) : nullptr;
  if (member && member->AsType()) return member->AsType();
  if (!container || member)
    for (KX_Type* c : objects())
      if (SameName(c->Name(), token)) return c;
  std::size_t paren = token.find('(');
  if (paren != std::string::npos) {
    const std::string arrayName = token.substr(0, paren);
    // The element of an array, or of the array a virtual member stands for.
    const auto elementOf = [&](KX_Type& c) -> KX_Type* {
      if (KX_Type* e = ElementNamed(c, token, paren)) return e;
      std::string unbound;
      if (TypeCast<KX_VirtualBase>(&c))
        if (auto* array = TypeCast<KX_Type>(StandsFor(&c, unbound)))
          if (KX_Type* e = ElementNamed(*array, token, paren)) return e;
      return nullptr;
    };
    KX_Containable* arrayMember = container ? container->FindProperty(arrayName.c_str()) : nullptr;
    if (arrayMember && arrayMember->AsType())
      if (KX_Type* e = elementOf(*arrayMember->AsType())) return e;
    // A later object of the name may have it.
    if (!container || arrayMember)
      for (KX_Type* c : objects()) {
        if (!SameName(c->Name(), arrayName)) continue;
        if (KX_Type* e = elementOf(*c)) return e;
      }
    // An element of the array an external member or global link stands for.
    if (arrayMember && (TypeCast<KX_ExternalBase>(arrayMember) || TypeCast<KX_GlobalBase>(arrayMember))) {
      std::string unbound;
      if (auto* array = TypeCast<KX_Type>(StandsFor(arrayMember, unbound)))
        if (KX_Type* e = ElementNamed(*array, token, paren)) return e;
    }
  }
  if (!member || !(TypeCast<KX_ExternalBase>(member) || TypeCast<KX_GlobalBase>(member))) return nullptr;
  std::string unbound;
  KX_Containable* bound = StandsFor(member, unbound);
  if (!bound) {
    if (auto* e = TypeCast<KX_ExternalBase>(member))
      why = member->FullName() + " is an unbound external member (" + e->BindingNote() + ")";
    else
      why = member->FullName() + " " + unbound;
    return nullptr;
  }
  auto* object = TypeCast<KX_Type>(bound);
  if (!object) why = member->FullName() + " stands for " + bound->FullName() + ", which holds no value";
  return object;
}

// How far apart two names are, ignoring case (the fewest letters put in,
// taken out or changed to make one the other), where it is at most `most`;
// else most + 1. Only the band of cells within `most` of the diagonal is
// worked out, and the work stops at the first row whose every cell is past
// `most`: a name far longer or shorter than the other costs nothing, and any
// other at most 2 * most + 1 cells a letter.
// This thread's count of the cells worked out (kvt::NameDistanceCells).
thread_local unsigned long t_distanceCells = 0;

std::size_t EditDistanceWithin(const std::string& a, const std::string& b, std::size_t most) {
  const std::size_t over = most + 1;
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most) return over;
  // row[j]: the distance of a's first i letters from b's first j, or `over`
  // for a cell outside the band.
  std::vector<std::size_t> row(b.size() + 1, over);
  for (std::size_t j = 0; j <= b.size() && j <= most; ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const std::size_t from = i > most ? i - most : 1;
    const std::size_t to = std::min(b.size(), i + most);
    if (to >= from) t_distanceCells += to - from + 1;
    std::size_t diagonal = row[from - 1];
    row[from - 1] = from == 1 ? std::min(i, over) : over;
    std::size_t least = row[from - 1];
    const int letter = std::toupper(static_cast<unsigned char>(a[i - 1]));
    for (std::size_t j = from; j <= to; ++j) {
      const std::size_t above = row[j];
      const bool same = letter == std::toupper(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1), over});
      diagonal = above;
      least = std::min(least, row[j]);
    }
    if (least > most) return over;
  }
  return row[b.size()];
}

bool HasElement(const KX_SetValue& set, const std::string& element);

ComponentNameLookup& TheComponentNameLookup() {
  static ComponentNameLookup lookup = nullptr;
  return lookup;
}

// Where the index is another of the property table's names for one of the
// set's elements (N2 for a list that gives NITROGEN): that element named,
// and that an index is the element's name as the set holds it. Empty
// otherwise.
std::string AnotherNameOf(const KX_SetValue& set, const std::string& index) {
  const ComponentNameLookup lookup = TheComponentNameLookup();
  if (!lookup) return "";
  const std::string component = lookup(index);
  if (component.empty()) return "";
  for (const auto& e : set.Strings())
    if (SameName(lookup(e), component))
      return "; " + index + " is the property table's name for " + e +
             ", but an index is the component's name as the list gives it: " + e;
  return "";
}

// The elements of a set as a message names them: all of a short set, the
// first few of a long one with the rest counted; an integer set as a range
// where it is one. Only the names shown are copied: a refusal costs the
// same however many elements the set has.
std::string ElementsNamed(const KX_SetValue& set) {
  std::vector<std::string> names;
  std::size_t total = 0;
  if (set.ValueType() == kvIntegerSet) {
    const std::vector<int>& n = set.Integers();
    if (n.size() > 2 && static_cast<long long>(n.back()) - n.front() + 1 == static_cast<long long>(n.size()))
      return std::to_string(n.front()) + ".." + std::to_string(n.back());
    total = n.size();
    for (std::size_t k = 0; k < n.size() && k < kMostNamesListed; ++k) names.push_back(std::to_string(n[k]));
  } else {
    const std::vector<std::string>& all = set.Strings();
    total = all.size();
    names.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), kMostNamesListed)));
  }
  return NamesAndMore(names, kMostNamesListed, ", ", total);
}

// The name of index set i (from 0) of an array: its full name, or, for a
// set that has no name of its own (one the type keeps unregistered, such
// as an empty set in place of a structure's it lacks), the array's index
// set named through the array.
std::string IndexSetName(KX_Matrix& array, int i) {
  KX_Set* set = array.BoundSet(i);
  const std::string name = set ? set->FullName() : "";
  if (!name.empty()) return name;
  return "the index set" + (i > 0 || array.BoundSet(1) ? " " + std::to_string(i + 1) : std::string()) + " of " +
         array.FullName();
}

// Why the indices "(A,1)" name no element of an array whose index sets all
// have elements: the position whose index its set does not hold (the set
// named with its elements, and the nearest of them when `suggest`), or the
// number of indices the array takes.
// Empty when every index is one of its set's elements.
std::string MissingElement(KX_Matrix& array, const std::string& indexText, bool suggest) {
  std::vector<KX_Set*> sets;
  for (int i = 0; KX_Set* set = array.BoundSet(i); ++i) sets.push_back(set);
  if (sets.empty() || indexText.size() < 2 || indexText.back() != ')') return "";
  std::vector<std::string> indices;
  const std::string inner = indexText.substr(1, indexText.size() - 2);
  for (std::size_t from = 0;;) {
    const std::size_t comma = inner.find(',', from);
    std::string index = TrimBlanks(inner.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (index.size() >= 2 && index.front() == '"' && index.back() == '"') index = index.substr(1, index.size() - 2);
    indices.push_back(index);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (indices.size() != sets.size())
    return array.FullName() + " takes " + Counted(static_cast<long long>(sets.size()), "index", "indices") + ", not " +
           std::to_string(indices.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const KX_SetValue& set = sets[i]->v();
    bool held = false;
    if (set.ValueType() == kvIntegerSet) {
      int n = 0;
      std::string notInteger;
      held = ReadInteger(indices[i], n, notInteger) &&
             std::find(set.Integers().begin(), set.Integers().end(), n) != set.Integers().end();
    } else {
      held = HasElement(set, indices[i]);
    }
    if (!held)
      return array.FullName() + " is an array over " + IndexSetName(array, static_cast<int>(i)) +
             (sets.size() > 1 ? " (index " + std::to_string(i + 1) + ")" : "") + ", which has no element " +
             indices[i] + (suggest && set.ValueType() != kvIntegerSet ? NearestNote(indices[i], set.Strings()) : "") +
             ": its elements are " + ElementsNamed(set) +
             (set.ValueType() == kvIntegerSet ? "" : AnotherNameOf(set, indices[i]));
  }
  return "";
}

bool IsInternalIndexSet(KX_Containable* kind);

// The name of the first member of an object that takes a value of its own
// (a variable, parameter or set, but an internal index set), for an example
// of a path; "" when it holds none or is no container.
std::string MemberTakingValue(KX_Type& object) {
  KX_Container* container = object.AsContainer();
  if (!container) return "";
  for (KX_Containable* m : container->Properties())
    if (TypeCast<KX_VarParam>(m) && !IsInternalIndexSet(m)) return m->Name();
  return "";
}

// Why an object takes no value of its own: a multiport's members are its
// connections', a model's or port's its members'; "" for any other.
std::string HoldsNoValue(KX_Containable& kind, const std::string& path, const std::string& value) {
  KX_Type* object = kind.AsType();
  if (!object) return "";
  if (auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(object)) {
    const KX_SetValue& connections = port->ConnectionSet().v();
    const std::string name = connections.SetSize() == 0 ? "NAME" : connections.Strings().front();
    return object->FullName() + " is a multiport, which takes no value: the members of its connections do (--set '" +
           path + ".CONNECTION(" + name + ").MEMBER=" + TrimBlanks(value) + "')";
  }
  if (!object->AsContainer()) return "";
  const std::string member = MemberTakingValue(*object);
  return object->FullName() + " holds members, not a value of its own: set " +
         (member.empty() ? std::string("its members")
                         : "one of them (--set '" + path + "." + member + "=" + TrimBlanks(value) + "')");
}

// Why a setting of the member `target` (found at `path`) is refused for
// what the member is, whatever the value: an internal index set a user
// gives, an array (its elements take values), an object that holds members.
// "" where a setting of it takes a value of its kind. The one test both of
// a setting and of a name suggested for one: a suggestion followed is
// refused for its value alone, never for its name.
std::string RefusalOfMember(KX_VarParamProp& target, const std::string& path, const std::string& value,
                            SettingSource source) {
  KX_Containable* kind = KindOf(&target);
  if (source == SettingSource::User && IsInternalIndexSet(kind))
    return kind->FullName() +
           " is an internal index set, which the type sets itself from its own members: set those instead";
  // An array takes no value of its own: its elements do.
  if (auto* array = TypeCast<KX_Matrix>(kind)) {
    std::string sets, example;
    for (int i = 0; KX_Set* set = array->BoundSet(i); ++i) {
      sets += (i ? ", " : "") + IndexSetName(*array, i);
      const KX_SetValue& elements = set->v();
      const std::string first = elements.SetSize() == 0                ? "ELEMENT"
                                : elements.ValueType() == kvIntegerSet ? std::to_string(elements.Integers().front())
                                                                       : elements.Strings().front();
      example += (i ? "," : "") + first;
    }
    const std::string name = path.substr(0, path.find('('));
    if (example.empty()) example = "ELEMENT";
    // An array of objects that hold members (submodels, ports) is set
    // through its elements' members; before its elements are made (a
    // setting is taken before the sizes) what they hold is not known, and
    // both ways are named.
    std::vector<KX_Type*> elements;
    array->ContainedObjects(elements);
    const std::string element = "--set '" + name + "(" + example + ")";
    const std::string member = elements.empty() ? "MEMBER" : MemberTakingValue(*elements.front());
    const std::string ofMembers = element + "." + member + "=" + TrimBlanks(value) + "'";
    return array->FullName() + " is an array" + (sets.empty() ? "" : " over " + sets) +
           (!elements.empty() && !member.empty()
                ? " of objects that hold members: set its elements' members, one at a time (" + ofMembers + ")"
                : ": set its elements, one at a time (" + element + "=" + TrimBlanks(value) + "'" +
                      (elements.empty() ? "; where they hold members, their members: " + ofMembers : "") + ")");
  }
  // A model, port or multiport holds members, not a value of its own.
  return HoldsNoValue(*kind, path, value);
}

// What a path that names nothing is told: nothing (the caller only asks
// whether it names a member), why, or why with the nearest names.
enum class Reason { None, Why, WhyAndNearest };

KX_VarParamProp* Resolve(KX_Type& top, const std::string& path, std::string& why, Reason reason);

// Whether a user's setting of `path` below the top object is taken but for
// its value: the path names a member, and RefusalOfMember has nothing
// against it.
bool SettingTakesName(KX_Type& top, const std::string& path) {
  std::string unused;
  KX_VarParamProp* target = Resolve(top, path, unused, Reason::None);
  return target && RefusalOfMember(*target, path, "", SettingSource::User).empty();
}

// Why the part `k` of a path names nothing below `at`: the member is absent
// (with the nearest names of `at`'s members where one is close, when
// `suggest`), a parameter has no specification, the path goes on past a
// property, or an array over an empty index set has no elements at all.
std::string NoMember(KX_Type& top, KX_Type& at, const std::vector<std::string>& parts, std::size_t k, bool suggest) {
  std::string sought;
  for (std::size_t j = 0; j <= k; ++j) sought += (j ? "." : "") + parts[j];
  const std::string& token = parts[k];
  if (SameName(token, "SPEC") && TypeCast<KX_VarParam>(&at) && !TypeCast<KX_Variable>(&at))
    return at.FullName() + " is a parameter, which has no specification to fix: it takes a value alone (--set " +
           sought.substr(0, sought.size() - token.size() - 1) + "=VALUE)";
  // A property (VALUE, SPEC, LOWER ...) holds a value and no members: a
  // path ends there.
  if (auto* vp = TypeCast<KX_VarParam>(&at); vp && k + 1 < parts.size() && vp->Property(token.c_str())) {
    std::string path = sought;
    for (std::size_t j = k + 1; j < parts.size(); ++j) path += "." + parts[j];
    return "no member " + path + " in " + top.FullName() + ": " + sought + " is a property of " + at.FullName() +
           ", which holds a value and no members (a path ends at a property: --set " + sought + "=VALUE)";
  }
  const std::size_t paren = token.find('(');
  std::string why = "no member " + sought + " in " + top.FullName();
  // A multiport holds no members of its own: they are its connections',
  // each reached through the connection's name.
  if (auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(&at); port && paren == std::string::npos) {
    const std::string portPath = sought.substr(0, sought.size() - token.size() - 1);
    const KX_SetValue& connections = port->ConnectionSet().v();
    return why + ": " + portPath + " is a multiport, whose members are those of its connections (" + portPath +
           ".CONNECTION(NAME)." + token + " for the connection NAME" +
           (connections.SetSize() == 0 ? "; it has none, and --connect " + portPath + "=NAME connects one)"
                                       : "; its connections: " + ElementsNamed(connections) + ")");
  }
  // The members of `at`, walked only here: a multiport's refusal above
  // costs the same however many connections it has.
  std::vector<KX_Type*> children;
  at.ContainedObjects(children);
  if (paren != std::string::npos) {
    // The array named: a member, or what an external member or global link
    // stands for.
    std::vector<KX_Type*> arrays;
    const std::string arrayName = token.substr(0, paren);
    for (KX_Type* c : children)
      if (SameName(c->Name(), arrayName)) arrays.push_back(c);
    auto* container = TypeCast<KX_Container>(&at);
    KX_Containable* member = container ? container->FindProperty(arrayName.c_str()) : nullptr;
    std::string unbound;
    if (member && (TypeCast<KX_ExternalBase>(member) || TypeCast<KX_GlobalBase>(member)))
      if (auto* standsFor = TypeCast<KX_Type>(StandsFor(member, unbound))) arrays.push_back(standsFor);
    for (KX_Type* c : arrays) {
      auto* array = TypeCast<KX_Matrix>(c);
      if (!array) continue;
      std::string empty;
      bool components = false;
      for (int i = 0; KX_Set* set = array->BoundSet(i); ++i)
        if (set->v().SetSize() == 0) {
          empty += (empty.empty() ? "" : ", ") + IndexSetName(*array, i);
          components = components || set->FullName().find("ComponentList.") != std::string::npos;
        }
      if (!empty.empty())
        return "no member " + sought + " in " + top.FullName() + ": " + c->FullName() + " is an array over " + empty +
               ", which " + (empty.find(", ") == std::string::npos ? "is" : "are") + " empty" +
               (components ? " (a component list holds no component until they are given: --components A,B)" : "");
      const std::string missing = MissingElement(*array, token.substr(paren), suggest);
      if (!missing.empty()) return "no element " + sought + " in " + top.FullName() + ": " + missing;
    }
  }
  if (!suggest) return why;
  // The names of `at`'s members (a port's too), and of a variable's or
  // parameter's properties (SPEC, UPPER ...), nearest the one sought, when
  // close (NearestNames, which gives a name both contained and a property
  // once). Each is named by its whole path, the parts before it as the
  // setting wrote them: the path a setting takes, not a member of the top
  // object of the same name.
  const std::string bare = paren == std::string::npos ? token : token.substr(0, paren);
  std::vector<std::string> names;
  for (KX_Type* c : children) names.push_back(c->Name());
  auto* container = TypeCast<KX_Container>(&at);
  if (container)
    for (KX_Containable* m : container->Properties()) names.push_back(m->Name());
  for (auto& n : names) n = n.substr(0, n.find('('));
  if (TypeCast<KX_VarParam>(&at))
    for (const char* property : PropertyNames()) names.push_back(property);
  // A name is suggested only where a user's setting of the whole path it
  // makes (with the parts after it) is taken but for its value, by the test
  // a setting meets (RefusalOfMember): a suggestion followed is never
  // refused again for its name (an array over an empty set, an element its
  // set lacks, a property the member does not have, an internal index set,
  // a whole array, an object that holds members). The indices the setting
  // gave are kept where the name takes them (an array's, or what a
  // reference member stands for), else the name is tried alone.
  const std::string before = sought.substr(0, sought.size() - token.size());
  std::string after;
  for (std::size_t j = k + 1; j < parts.size(); ++j) after += "." + parts[j];
  std::vector<std::string> nearest;
  for (const std::string& n : NearestNames(bare, names)) {
    if (nearest.size() == kMostNearestNamed) break;
    for (const std::string& path :
         {paren != std::string::npos ? before + n + token.substr(paren) + after : std::string(), before + n + after})
      if (!path.empty() && SettingTakesName(top, path)) {
        nearest.push_back(path);
        break;
      }
  }
  return why + NearestNamed(nearest);
}

// The path's parts are read one at a time into one text: only a path that
// names nothing is split into a list, for the reason.
KX_VarParamProp* Resolve(KX_Type& top, const std::string& path, std::string& why, Reason reason) {
  KX_Type* at = &top;
  // The reference member `at` was reached through, where it stands for an
  // object it holds itself (a structure reference's placeholder).
  const KX_Containable* through = nullptr;
  PathParts parts(path);
  std::string part;
  for (std::size_t i = 0; parts.Next(part); ++i) {
    const bool last = parts.Done();
    KX_Type* next = Child(*at, part, why);
    // The placeholder a structure reference stands for may be named by its
    // own name, as its members' full names give it (REF.<dummy>.X is REF.X).
    if (!next && why.empty() && through && at->Owner() == through && SameName(part, at->Name())) {
      through = nullptr;
      continue;
    }
    through = nullptr;
    if (!next) {
      if (!why.empty()) return nullptr;
      // The last part may name a property of a variable or parameter.
      if (last)
        if (auto* vp = TypeCast<KX_VarParam>(at))
          if (KX_VarParamProp* p = vp->Property(part.c_str())) return p;
      if (reason != Reason::None) why = NoMember(top, *at, SplitPath(path), i, reason == Reason::WhyAndNearest);
      return nullptr;
    }
    // A reference member stands for its object on the way down ("KIN.VALUE1");
    // at the end of the path a virtual member is its object, a structure
    // reference its name.
    if (!last || AsReference<KX_VirtualBase>(next)) {
      std::string unbound;
      if (KX_Containable* linked = StandsFor(next, unbound))
        if (KX_Type* typed = linked->AsType()) {
          through = next;
          next = typed;
        }
    }
    at = next;
  }
  return at;
}

// An internal index set of an array (KX_<array>_SET<n>): the type gives it
// its value from its own members in every pass of its assignments.
bool IsInternalIndexSet(KX_Containable* kind) {
  if (!TypeCast<KX_Set>(kind)) return false;
  const std::string& n = kind->Name();
  std::size_t digits = n.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(n[digits - 1]))) --digits;
  return digits < n.size() && digits >= 7 && strncasecmp(n.c_str(), "KX_", 3) == 0 &&
         strncasecmp(n.c_str() + digits - 4, "_SET", 4) == 0;
}

// Whether a set value holds the element (ignoring case).
bool HasElement(const KX_SetValue& set, const std::string& element) {
  for (const auto& e : set.Strings())
    if (SameName(e, element)) return true;
  return false;
}

// The elements of a set as the assignment record writes it: "{A, B}".
std::vector<std::string> RecordedElements(const std::string& text) {
  std::vector<std::string> elements;
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return elements;
  const std::string inner = text.substr(1, text.size() - 2);
  for (std::size_t from = 0; from < inner.size();) {
    const std::size_t comma = inner.find(", ", from);
    elements.push_back(inner.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 2;
  }
  return elements;
}

// The elements of a string set that a setting gave it beyond those the
// type's own assignment (overridden by the setting, in the last round of
// assignments) would have given: names the type does not know. Empty when
// the type assigns the set no value of its own, or gives it a text: a word
// that stands for the set's default (INTEGRALS "None", whose one element
// the type tests for is "idx") lists none of the elements the type knows,
// as a set it gives (the names of its members, those of a list) does.
std::string UnknownElements(KX_Set& set, int& statement, std::string& typeValue) {
  const AssignmentRecord* own = nullptr;
  for (const auto& r : Assignments())
    if (r.target == set.FullName() && r.property.empty() && !r.applied && r.level < kUserLevel &&
        r.note.rfind("overridden", 0) == 0)
      own = &r;
  if (!own || own->form == "text") return "";
  const std::vector<std::string> known = RecordedElements(own->value);
  std::string unknown;
  for (const auto& e : set.v().Strings())
    if (std::none_of(known.begin(), known.end(), [&](const std::string& k) { return SameName(k, e); }))
      unknown += (unknown.empty() ? "" : ", ") + e;
  statement = own->statement;
  typeValue = own->value;
  return unknown;
}

// The setting's text read as the member's kind, as the value to assign.
std::unique_ptr<KX_Value> ReadValue(KX_Containable* kind, const std::string& text, std::string& why) {
  const unsigned tag = 0;
  const unsigned level = static_cast<unsigned>(kUserLevel);
  if (TypeCast<KX_SpecVarParamProp>(kind)) {
    KX_SpecType code = KX_FREE;
    if (!ReadSpec(text, code, why)) return nullptr;
    return std::make_unique<KX_Value>(code, tag, level, 0);
  }
  if (TypeCast<KX_STRINGPARAMETER>(kind)) return std::make_unique<KX_Value>(text.c_str(), tag, level, 0);
  if (TypeCast<KX_LOGICALPARAMETER>(kind) || TypeCast<KX_LogicalVarParamProp>(kind)) {
    bool b = false;
    if (!ReadLogical(text, b, why)) return nullptr;
    return std::make_unique<KX_Value>(b, tag, level, 0);
  }
  if (auto* integer = TypeCast<KX_INTEGERPARAMETER>(kind)) {
    // The member's own range: from its type's lower bound where it has one.
    const KX_Value* lower = integer->KX_DefaultLOWER();
    int n = 0;
    if (!ReadInteger(text, n, why, lower ? lower->value().Integer() : INT_MIN)) return nullptr;
    return std::make_unique<KX_Value>(n, tag, level, 0);
  }
  auto* set = TypeCast<KX_Set>(kind);
  if (set || TypeCast<KX_SetVarParamProp>(kind)) {
    // The set as a literal text: each element followed by a double quote.
    // Braces around the whole list ({A, B}) are the set's own and are taken
    // off; a brace left in an element is refused.
    std::string literal;
    const bool integers = set && set->v().ValueType() == kvIntegerSet;
    std::string list = TrimBlanks(text);
    if (list.size() >= 2 && list.front() == '{' && list.back() == '}')
      list = list.substr(1, list.size() - 2);
    else
      list = text;
    if (list.find_first_of("{}") != std::string::npos) {
      why = "elements separated by commas (braces only around the whole set, {A,B}), not " + Quoted(text);
      return nullptr;
    }
    if (integers) {
      std::vector<int> elements;
      if (!ReadIntegerSet(list, elements, why)) return nullptr;
      for (int e : elements) literal += std::to_string(e) + '"';
    } else {
      std::vector<std::string> names;
      if (!ReadNames(list, names, why)) return nullptr;
      for (const auto& n : names) literal += n + '"';
    }
    return std::make_unique<KX_Value>(KX_SetValue(RQValue(literal.c_str(), integers ? kvIntegerSet : kvStringSet)), tag,
                                      level, 0);
  }
  double x = 0.0;
  if (!ReadReal(text, x, why)) return nullptr;
  return std::make_unique<KX_Value>(x, tag, level, 0);
}

// Full names of the index sets of every array below the top object that are
// empty.
std::vector<std::string> EmptyIndexSets(KX_Type& top) {
  std::vector<KX_Type*> objects;
  CollectObjects(top, objects);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;  // each name once, in the order met
  for (KX_Type* o : objects) {
    auto* array = TypeCast<KX_Matrix>(o);
    if (!array) continue;
    for (int i = 0; KX_Set* s = array->BoundSet(i); ++i)
      if (s->v().SetSize() == 0) {
        std::string name = IndexSetName(*array, i);
        if (seen.insert(name).second) names.push_back(std::move(name));
      }
  }
  return names;
}

}  // namespace

unsigned long NameDistanceCells() { return t_distanceCells; }

KX_Containable* KindOf(KX_VarParamProp* target) { return TypeCast<KX_ValueProp>(target) ? target->Carrier() : target; }

std::vector<std::string> NearestNames(const std::string& sought, const std::vector<std::string>& names,
                                      NamesCompared compared) {
  std::vector<std::string> nearest;
  if (compared == NamesCompared::AsWritten) {
    for (const auto& name : names)
      if (name != sought && SameName(name, sought) && std::find(nearest.begin(), nearest.end(), name) == nearest.end())
        nearest.push_back(name);
    if (!nearest.empty()) return nearest;
  }
  // A name of two letters is one letter from a name of one letter it holds
  // (FF, F), as from every other name of two letters: that one alone is near.
  const bool pair = sought.size() == 2;
  std::size_t best = pair ? 1 : std::min<std::size_t>(2, sought.size() > 0 ? (sought.size() - 1) / 2 : 0);
  if (best == 0) return nearest;
  for (const auto& name : names) {
    if (pair && name.size() != 1) continue;
    const std::size_t d = EditDistanceWithin(sought, name, best);
    if (d == 0 || d > best) continue;
    if (d < best) nearest.clear();
    best = d;
    if (std::find(nearest.begin(), nearest.end(), name) == nearest.end()) nearest.push_back(name);
  }
  return nearest;
}

bool ReadInteger(const std::string& text, int& out, std::string& why, int lowest) {
  const std::string expected = IntegerText(TrimBlanks(text), out, lowest);
  if (expected.empty()) return true;
  why = expected + ", not " + Quoted(text);
  return false;
}

namespace {
// A number as the report prints it (ten digits) where that reads back as
// `x` exactly, else the shortest text that does: a bound a message names is
// the bound itself, never one rounded past the value it judges.
std::string Exactly(double x) {
  const std::string shown = FormatReal(x);
  return std::strtod(shown.c_str(), nullptr) == x ? shown : ShortestText(x);
}
}  // namespace

bool ReadByteCount(const std::string& text, long long& out, std::string& why) {
  const std::string s = TrimBlanks(text);
  long long n = 0;
  bool fits = true;
  if (s.empty() || s[0] == '+' || s[0] == '-' || !DecimalInteger(s, n, fits) || !fits || n <= 0) {
    why = "a whole number of bytes in digits, from 1 to " + std::to_string(std::numeric_limits<long long>::max()) +
          ", not " + Quoted(text);
    return false;
  }
  out = n;
  return true;
}

bool ReadLogical(const std::string& text, bool& out, std::string& why) {
  const std::string s = TrimBlanks(text);
  if (SameName(s, "true") || s == "1") return out = true, true;
  if (SameName(s, "false") || s == "0") return out = false, true;
  why = "true or false (or 1 or 0), not " + Quoted(text) + NearestNote(s, {"true", "false"});
  return false;
}

bool ReadSpec(const std::string& text, KX_SpecType& out, std::string& why) {
  const std::string s = TrimBlanks(text);
  static_assert(KX_FREE == 1 && KX_INITIAL == 2 && KX_FIXED == 4 && KX_RATEINITIAL == 8, "the codes the texts give");
  const struct {
    const char* name;
    KX_SpecType code;
    const char* digits;
  } codes[] = {{"Free", KX_FREE, "1"},
               {"Initial", KX_INITIAL, "2"},
               {"Fixed", KX_FIXED, "4"},
               {"RateInitial", KX_RATEINITIAL, "8"}};
  for (const auto& c : codes)
    if (strcasecmp(s.c_str(), c.name) == 0 || s == c.digits) return out = c.code, true;
  why = "Free, Initial, Fixed or RateInitial (or their codes 1, 2, 4, 8), not " + Quoted(text) +
        NearestNote(s, {"Free", "Initial", "Fixed", "RateInitial"});
  return false;
}

bool ReadIntegerSet(const std::string& text, std::vector<int>& out, std::string& why) {
  out.clear();
  if (TrimBlanks(text).empty()) return true;
  auto refuse = [&](const std::string& expected) {
    why = expected + ", not " + Quoted(text);
    out.clear();
    return false;
  };
  // The one grammar: items separated by commas, each an integer N or a
  // range LO:HI with LO <= HI (blanks around each part ignored); no item
  // empty, no element given twice.
  const std::string form = "integers separated by commas (a range as LO:HI)";
  std::vector<std::pair<int, int>> ranges;
  long long total = 0;
  for (const std::string& raw : SplitCommas(text)) {
    const std::string token = TrimBlanks(raw);
    const std::size_t colon = token.find(':');
    int lo = 0, hi = 0;
    std::string expected;
    if (colon == std::string::npos) {
      expected = IntegerText(token, lo);
      hi = lo;
    } else {
      expected = IntegerText(TrimBlanks(token.substr(0, colon)), lo);
      if (expected.empty()) expected = IntegerText(TrimBlanks(token.substr(colon + 1)), hi);
    }
    // A whole number past the int range is told the range, as a single
    // integer is.
    if (!expected.empty()) return refuse(expected == kAnInteger ? form : form + ", each " + expected);
    if (hi < lo) return refuse("ranges whose end is not below their start");
    ranges.emplace_back(lo, hi);
    total += static_cast<long long>(hi) - lo + 1;
    if (total > kMostSetElements) return refuse("a set of at most " + std::to_string(kMostSetElements) + " elements");
  }
  std::sort(ranges.begin(), ranges.end());
  for (std::size_t i = 1; i < ranges.size(); ++i)
    if (ranges[i].first <= ranges[i - 1].second)
      return refuse("each element once (" + std::to_string(ranges[i].first) + " is given twice)");
  for (const auto& r : ranges)
    for (long long k = r.first; k <= r.second; ++k) out.push_back(static_cast<int>(k));
  return true;
}

bool ReadNames(const std::string& text, std::vector<std::string>& out, std::string& why) {
  out.clear();
  if (TrimBlanks(text).empty()) return true;
  std::vector<std::string> names;
  for (const std::string& raw : SplitCommas(text)) names.push_back(TrimBlanks(raw));
  // The names are read in order and the first fault met is the one told:
  // an empty or quoted name, or a name that is one with an earlier name.
  // The names before the first empty or quoted one are sorted once
  // (stably, ignoring case) to find the first name that repeats an earlier.
  std::size_t bad = 0;
  while (bad < names.size() && !names[bad].empty() && names[bad].find('"') == std::string::npos) ++bad;
  std::vector<std::size_t> order(bad);
  for (std::size_t i = 0; i < bad; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&names](std::size_t a, std::size_t b) {
    return strcasecmp(names[a].c_str(), names[b].c_str()) < 0;
  });
  std::size_t again = bad, first = 0;  // the first repeating name and the one it repeats
  for (std::size_t k = 1; k < order.size(); ++k)
    if (order[k] < again && SameName(names[order[k - 1]], names[order[k]]) &&
        (k < 2 || !SameName(names[order[k - 2]], names[order[k]]))) {
      again = order[k];
      first = order[k - 1];
    }
  std::string fault;
  if (again < bad)
    fault = "distinct names (" + names[first] + " and " + names[again] + " are one name: case is ignored)";
  else if (bad < names.size())
    fault = names[bad].empty() ? "names separated by commas, none of them empty" : "names without double quotes";
  if (!fault.empty()) {
    why = fault + ", not " + Quoted(text);
    return false;
  }
  out = std::move(names);
  return true;
}

std::string ListLengthRefusal(const std::string& what, std::size_t count, std::size_t most) {
  if (count <= most) return "";
  return what + " has " + std::to_string(count) + " names, more than the " + std::to_string(most) + " it may have";
}

bool ConnectAll(KX_MULTIPORT_BaseType& multiport, const std::vector<std::string>& names, std::string& why) {
  KX_STRINGSET& set = multiport.ConnectionSet();
  const KX_StrSetValue added(names);
  const std::vector<std::string>& given = added.Strings();
  std::size_t fresh = 0;  // the names the set does not hold
  for (const auto& name : given) fresh += (set.v() >= name.c_str()) ? 0 : 1;
  const auto held = static_cast<std::size_t>(set.v().SetSize());
  why = ListLengthRefusal("the connection list of " + multiport.FullName(), held + fresh, kMostConnections);
  if (!why.empty()) return false;
  // In set order, the ports join the end of the array's elements. Fewer new
  // names than the set holds are added by Connect one at a time, in place,
  // each port given room alone: a call costs its names, not a copy of the
  // set and a layout of every port, so that many calls (a case's connect
  // lines) cost the names they connect. A multiport whose Connect assigns a
  // copy of its names has the rest given in one assignment, as more new
  // names than the set holds are.
  std::size_t k = 0;
  if (fresh <= held)
    while (k < given.size()) {
      const char* name = given[k++].c_str();
      const bool adds = !(set.v() >= name);
      const unsigned long before = set.Stamp();
      multiport.Connect(name);
      std::size_t at = 0;
      if (adds && !set.GrewByOneFrom(before, at)) break;
    }
  if (k == given.size()) return true;
  // The set is given every name first: each Connect after it finds its name
  // there and changes nothing, and the ports' array is laid out once. The
  // names connected keep their spelling, as they do one at a time.
  KX_StrSetValue all(set.v());
  all += added;
  KX_Value value(all, 0u);
  set.Assign(&value);
  for (; k < given.size(); ++k) multiport.Connect(given[k].c_str());
  return true;
}

KX_VarParamProp* FindByPath(KX_Type& top, const std::string& path) {
  std::string why;
  return Resolve(top, path, why, Reason::None);
}

std::string WhyNamesNothing(KX_Type& top, const std::string& path, bool suggest) {
  std::string why;
  Resolve(top, path, why, suggest ? Reason::WhyAndNearest : Reason::Why);
  return why;
}

namespace {
// For a number written with a unit after it ("600mm"), the unit the
// variable's value is in: values take no unit of their own. "" for any
// other text, or a member without a unit.
std::string UnitWritten(const KX_Containable& kind, const std::string& value) {
  if (!kind.IsRealVariable()) return "";
  const char* unit = static_cast<const KX_REALVARIABLE&>(kind).Unit();
  const std::string text = TrimBlanks(value);
  std::size_t end = text.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1])) && text[end - 1] != '.') --end;
  double x = 0.0;
  std::string why;
  const std::string written = TrimBlanks(text.substr(end));
  // An exponent cut short ("5e", "5e+") is no unit.
  const bool exponent =
      (written[0] == 'e' || written[0] == 'E') && written.find_first_not_of("+-", 1) == std::string::npos;
  if (!unit || !*unit || end == 0 || end == text.size() || exponent || !ReadReal(text.substr(0, end), x, why))
    return "";
  return " (" + written + " is a unit: a value is a number in " + unit +
         ", the unit the report prints after it, written without one)";
}
}  // namespace

bool ApplySetting(KX_Type& top, const std::string& path, const std::string& value, std::string& error,
                  SettingSource source) {
  std::string why;
  KX_VarParamProp* target = Resolve(top, path, why, Reason::WhyAndNearest);
  if (!target) {
    error = why;
    return false;
  }
  return ApplySettingTo(*target, path, value, error, source);
}

bool ApplySettingTo(KX_VarParamProp& member, const std::string& path, const std::string& value, std::string& error,
                    SettingSource source) {
  std::string why;
  KX_VarParamProp* target = &member;
  KX_Containable* kind = KindOf(target);
  if (std::string refused = RefusalOfMember(member, path, value, source); !refused.empty()) {
    error = std::move(refused);
    return false;
  }
  std::unique_ptr<KX_Value> v = ReadValue(kind, value, why);
  if (!v) {
    error = path + " takes " + why + UnitWritten(*kind, value);
    return false;
  }
  // A variable's scale divides its value and its residuals' derivatives:
  // none of 0 or below is taken.
  if (strcasecmp(target->PropertyName(), "SCALE") == 0) {
    double scale = 0.0;
    if (ReadReal(value, scale, why) && !(scale > 0.0)) {
      error = path + " takes a scale above 0, not " + Quoted(value);
      return false;
    }
  }
  std::size_t before = Diagnostics().size();
  if (target->Assign(v.get()) == KX_AssignRefused) {
    // The runtime reports the refusal as an assignment's: the reason is
    // given as the setting's instead.
    error = "value refused for " + path;
    if (Diagnostics().size() == before + 1) {
      const std::string& said = Diagnostics().back();
      const std::string refused = " refused: ";
      const std::size_t at = said.find(refused);
      if (said.compare(0, 11, "assignment ") == 0 && at != std::string::npos) {
        error = said.substr(at + refused.size());
        DropDiagnosticsAfter(before);
      } else {
        error = said;
      }
    }
    return false;
  }
  return true;
}

std::string SettingWarning(KX_Type& top, const std::string& path, const std::string& value) {
  KX_VarParamProp* target = FindByPath(top, path);
  if (!target) return "";
  KX_Containable* kind = KindOf(target);
  // The warning's opening, written only for a warning given.
  const auto head = [&] { return "setting " + path + "=" + value + ": "; };
  const KX_RealVarParamProp* lower = nullptr;
  const KX_RealVarParamProp* upper = nullptr;
  // A bound's setting is checked against the other bound of its member.
  KX_Containable* bounded = kind == target ? target->Carrier() : kind;
  if (auto* variable = TypeCast<KX_REALVARIABLE>(bounded)) {
    lower = &variable->LOWER();
    upper = &variable->UPPER();
  } else if (auto* parameter = TypeCast<KX_REALPARAMETER>(bounded)) {
    lower = &parameter->LOWER();
    upper = &parameter->UPPER();
  }
  if (lower && lower->v() > upper->v())
    return "the lower bound " + Exactly(lower->v()) + " (" + bounded->FullName() + ".LOWER) is above the upper bound " +
           Exactly(upper->v()) + " (" + bounded->FullName() + ".UPPER); both are taken";
  // A bound's setting that leaves the member's value outside its bounds.
  if (lower && bounded != kind) {
    const double x = TypeCast<KX_VarParam>(bounded)->NumericValue();
    const KX_RealVarParamProp* crossed = x < lower->v() ? lower : x > upper->v() ? upper : nullptr;
    if (crossed != kind) return "";
    const std::string held = Exactly(x);
    return head() + "the value " + held + " of " + bounded->FullName() + " is " +
           (crossed == lower ? "below" : "above") + " its new " + (crossed == lower ? "lower" : "upper") +
           " bound; the bound is taken, and the value stays " + held + ", outside it";
  }
  if (lower) {
    const double x = TypeCast<KX_VarParam>(kind)->NumericValue();
    const KX_RealVarParamProp* crossed = x < lower->v() ? lower : x > upper->v() ? upper : nullptr;
    if (!crossed) return "";
    return head() + TrimBlanks(value) + " is " + (crossed == lower ? "below the lower" : "above the upper") +
           " bound " + Exactly(crossed->v()) + " (" + kind->FullName() + "." + crossed->PropertyName() +
           "); the value is taken";
  }
  // A text whose valid set the type assigns (the names of the components,
  // say, none when there are none) after the setting was taken.
  if (auto* text = TypeCast<KX_STRINGPARAMETER>(kind))
    if (text->ReferenceKind() == KX_Containable::Reference::None && !text->VALID().IsDefaultAssignment() &&
        !HasElement(text->VALID().v(), text->v()))
      return head() + "\"" + std::string(text->v()) + "\" is not one of the valid values " + text->VALID().v().Text() +
             " the type gives " + kind->FullName() + NearestNote(text->v(), text->VALID().v().Strings()) +
             "; the value is taken";
  if (auto* set = TypeCast<KX_Set>(kind))
    if (set->v().ValueType() == kvStringSet) {
      int statement = 0;
      std::string typeValue;
      const std::string unknown = UnknownElements(*set, statement, typeValue);
      if (!unknown.empty())
        return head() + "the type does not know " + unknown + ": its own assignment (statement " +
               std::to_string(statement) + ") gives " + kind->FullName() + " " + typeValue + "; the set is taken";
    }
  auto* integer = TypeCast<KX_INTEGERPARAMETER>(kind);
  if (!integer || integer->v() >= 0 || integer->KX_DefaultLOWER()) return "";
  std::string sets;
  for (const auto& s : EmptyIndexSets(top)) sets += (sets.empty() ? "" : ", ") + s;
  return head() + "a negative count is taken (" + kind->FullName() + " has no lower bound); " +
         (sets.empty() ? std::string("no index set is empty") : "index sets empty after the assignments: " + sets);
}

std::string SettingsNamed::Name(KX_VarParamProp& target, SettingGiver giver, const std::string& given) {
  // The member a setting assigns: a property by its carrier and its name,
  // the value (X, X.VALUE) by the member, what an external member or
  // global link is bound to in its place.
  KX_Containable* carrier = target.Carrier();
  std::string unbound;
  if (TypeCast<KX_ExternalBase>(carrier) || TypeCast<KX_GlobalBase>(carrier))
    if (KX_Containable* bound = StandsFor(carrier, unbound)) carrier = bound;
  const std::string member =
      KindOf(&target) == target.Carrier() ? carrier->FullName() : carrier->FullName() + "." + target.PropertyName();
  const auto [at, added] = m_given.emplace(std::to_string(static_cast<int>(giver)) + member, given);
  if (added) return "";
  return member + " is named already (" + at->second + "): each member once";
}

void SetComponentNameLookup(ComponentNameLookup lookup) { TheComponentNameLookup() = lookup; }

}  // namespace kvt
