/*
 * Turns a path and a text into an assignment on a member of the object tree. The path is split at
 * its dots and walked object by object, following reference members to what they are bound to; the
 * member found decides which reader parses the text, and the result is assigned at the user's
 * level. The readers check the whole text before they accept it and otherwise hand back a phrase
 * that completes a message such as "X takes ...". Warnings are a separate pass that looks at the
 * values standing in the tree, so it belongs after the assignments.
 */
#include "kvt_settings.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "kvt_arrays.h"
#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_links.h"
#include "kvt_varparam.h"

namespace kvt {
namespace {

std::string Trim(const std::string& s) {
  // The casts matter: isspace is undefined for a negative char, which a byte above 127 can be. A
  // text of blanks only comes back empty.
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Moves i past a run of digits and tells whether there was at least one; on false i has not moved.
// The number readers chain it to walk through a text.
bool Digits(const std::string& s, std::size_t& i) {
  const std::size_t from = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i > from;
}

// An optional sign and decimal digits, nothing else; the value in `out`
// when it fits a long long.
bool DecimalInteger(const std::string& s, long long& out, bool& fits) {
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  // The whole text must be used up, so "12x", "1.5" and a lone sign are refused before strtoll,
  // which would stop quietly at the first odd character.
  if (!Digits(s, i) || i != s.size()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise pass for a failure of this text.
  errno = 0;
  out = std::strtoll(s.c_str(), nullptr, 10);
  fits = errno != ERANGE;
  return true;
}

// An integer of the int range: "" when the text is one, else the reason.
std::string IntegerText(const std::string& s, int& out) {
  // The reason is worded as what was expected, ready for the caller to add ", not ..." to it.
  // `out` is written on success only.
  long long n = 0;
  bool fits = true;
  if (!DecimalInteger(s, n, fits)) return "an integer";
  if (!fits || n < INT_MIN || n > INT_MAX)
    return "an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
  out = static_cast<int>(n);
  return "";
}

std::vector<std::string> SplitCommas(const std::string& s) {
  // Starts with one part, so an empty text gives one empty part, and "A,,B" gives three with an
  // empty one in the middle. The callers see the gap and can refuse it.
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == ',')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  // Dots inside parentheses belong to an element name: "ARRAY(1.5).X" splits into "ARRAY(1.5)" and
  // "X". The result has at least one part, even for an empty path.
  int depth = 0;
  for (char ch : path) {
    if (ch == '(') ++depth;
    if (ch == ')') --depth;
    if (ch == '.' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Element names compare without their double quotes: Z("A") is Z(A).
bool SameElementName(std::string a, std::string b) {
  auto unquote = [](std::string& s) { s.erase(std::remove(s.begin(), s.end(), '"'), s.end()); };
  unquote(a);
  unquote(b);
  return SameName(a, b);
}

// The object a path token names below `parent`: a contained object, an
// element ("ARRAY(1)"), or what a registered external member or global link
// is bound to. Null when none, with `why` set when the token names a
// reference member that cannot be bound.
KX_Type* Child(KX_Type& parent, const std::string& token, std::string& why) {
  // Tried in order: a contained object of that name, an element of a contained array, then a
  // reference member. `why` stays empty when the token is merely unknown, which is how Resolve
  // tells that case from a reference that cannot be followed.
  std::vector<KX_Type*> children;
  parent.ContainedObjects(children);
  for (KX_Type* c : children)
    if (SameName(c->Name(), token)) return c;
  // For "ARRAY(1)" the text before the parenthesis finds the array, and the full token is then
  // compared with the names of its elements.
  std::size_t paren = token.find('(');
  if (paren != std::string::npos) {
    for (KX_Type* c : children)
      if (SameName(c->Name(), token.substr(0, paren))) {
        std::vector<KX_Type*> elements;
        c->ContainedObjects(elements);
        for (KX_Type* e : elements)
          if (SameElementName(e->Name(), token)) return e;
      }
  }
  auto* container = dynamic_cast<KX_Container*>(&parent);
  KX_Containable* member = container ? container->FindProperty(token.c_str()) : nullptr;
  // A property that is no reference gives null without a reason, so that Resolve can still try the
  // token as a property of a variable or parameter.
  if (!member || !(dynamic_cast<KX_ExternalBase*>(member) || dynamic_cast<KX_GlobalBase*>(member))) return nullptr;
  std::string unbound;
  KX_Containable* bound = StandsFor(member, unbound);
  if (!bound) {
    if (auto* e = dynamic_cast<KX_ExternalBase*>(member))
      why = member->FullName() + " is an unbound external member (" + e->BindingNote() + ")";
    else
      why = member->FullName() + " " + unbound;
    return nullptr;
  }
  // A reference can be bound to something that is no KX_Type; the path cannot go on from there, so
  // this is reported apart from an unbound one.
  auto* object = dynamic_cast<KX_Type*>(bound);
  if (!object) why = member->FullName() + " stands for " + bound->FullName() + ", which holds no value";
  return object;
}

KX_VarParamProp* Resolve(KX_Type& top, const std::string& path, std::string& why) {
  KX_Type* at = &top;
  auto parts = SplitPath(path);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    KX_Type* next = Child(*at, parts[i], why);
    if (!next) {
      // A reason from Child is more precise than "no member", so it is kept. This needs `why` to
      // arrive empty, as it does from both callers.
      if (!why.empty()) return nullptr;
      // The last part may name a property of a variable or parameter.
      if (i + 1 == parts.size())
        if (auto* vp = dynamic_cast<KX_VarParam*>(at))
          if (KX_VarParamProp* p = vp->Property(parts[i].c_str())) return p;
      why = "no member " + path + " in " + top.FullName();
      return nullptr;
    }
    // A reference member stands for its object on the way down ("KIN.VALUE1");
    // at the end of the path a virtual member is its object, a structure
    // reference its name.
    if (i + 1 < parts.size() || dynamic_cast<KX_VirtualBase*>(next)) {
      std::string unbound;
      if (auto* linked = dynamic_cast<KX_Type*>(StandsFor(next, unbound))) next = linked;
    }
    at = next;
  }
  return at;
}

// The member whose kind a setting takes: the VALUE property is its carrier.
KX_Containable* KindOf(KX_VarParamProp* target) {
  return dynamic_cast<KX_ValueProp*>(target) ? target->Carrier() : target;
}

// The setting's text read as the member's kind, as the value to assign.
std::unique_ptr<KX_Value> ReadValue(KX_Containable* kind, const std::string& text, std::string& why) {
  // The kinds are tested one after another and what matches none of them is read as a real. Null
  // means the text was refused, with `why` set by the reader.
  const unsigned tag = 0;
  const unsigned level = static_cast<unsigned>(kUserLevel);
  if (dynamic_cast<KX_SpecVarParamProp*>(kind)) {
    KX_SpecType code = KX_FREE;
    if (!ReadSpec(text, code, why)) return nullptr;
    return std::make_unique<KX_Value>(code, tag, level, 0);
  }
  // Taken as given, blanks included, so this kind refuses no text.
  if (dynamic_cast<KX_STRINGPARAMETER*>(kind)) return std::make_unique<KX_Value>(text.c_str(), tag, level, 0);
  if (dynamic_cast<KX_LOGICALPARAMETER*>(kind) || dynamic_cast<KX_LogicalVarParamProp*>(kind)) {
    bool b = false;
    if (!ReadLogical(text, b, why)) return nullptr;
    return std::make_unique<KX_Value>(b, tag, level, 0);
  }
  if (dynamic_cast<KX_INTEGERPARAMETER*>(kind)) {
    int n = 0;
    if (!ReadInteger(text, n, why)) return nullptr;
    return std::make_unique<KX_Value>(n, tag, level, 0);
  }
  auto* set = dynamic_cast<KX_Set*>(kind);
  if (set || dynamic_cast<KX_SetVarParamProp*>(kind)) {
    // The set as a literal text: each element followed by a double quote.
    std::string literal;
    // Only a KX_Set tells its element type; a set property reached without one is read as names.
    const bool integers = set && set->v().ValueType() == kvIntegerSet;
    if (integers) {
      std::vector<int> elements;
      if (!ReadIntegerSet(text, elements, why)) return nullptr;
      // The elements 1, 2, 5 become 1"2"5". The quote ends an element, which is why ReadNames
      // refuses a name that contains one.
      for (int e : elements) literal += std::to_string(e) + '"';
    } else {
      std::vector<std::string> names;
      if (!ReadNames(text, names, why)) return nullptr;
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
  for (KX_Type* o : objects) {
    auto* array = dynamic_cast<KX_Matrix*>(o);
    if (!array) continue;
    // The null after the last bound set ends the loop. Arrays often share an index set, so a name
    // already listed is not added again.
    for (int i = 0; KX_Set* s = array->BoundSet(i); ++i)
      if (s->v().SetSize() == 0 && std::find(names.begin(), names.end(), s->FullName()) == names.end())
        names.push_back(s->FullName());
  }
  return names;
}

}  // namespace

bool ReadInteger(const std::string& text, int& out, std::string& why) {
  // Parsed without the blanks around it, but quoted in the message as the user typed it.
  const std::string expected = IntegerText(Trim(text), out);
  if (expected.empty()) return true;
  why = expected + ", not " + Quoted(text);
  return false;
}

bool ReadReal(const std::string& text, double& out, std::string& why) {
  // Decimal notation only: an optional sign, digits with an optional point,
  // an optional exponent.
  const std::string s = Trim(text);
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  // Digits on one side of the point are enough: "5." and ".5" pass, "." alone does not.
  bool mantissa = Digits(s, i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    // Digits stands first in the condition so that it runs, and moves i past the fraction, even
    // when digits before the point already made the mantissa good.
    mantissa = Digits(s, i) || mantissa;
  }
  bool valid = mantissa;
  if (valid && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    valid = Digits(s, i);
  }
  if (!valid || i != s.size()) {
    why = "a decimal number, not " + Quoted(text);
    return false;
  }
  const double x = std::strtod(s.c_str(), nullptr);
  // strtod gives infinity for a text such as "1e999"; the grammar above has already kept out
  // "inf", "nan" and hexadecimal.
  if (!std::isfinite(x)) {
    why = "a number no larger in size than 1.797693135e+308, not " + Quoted(text);
    return false;
  }
  out = x;
  return true;
}

bool ReadLogical(const std::string& text, bool& out, std::string& why) {
  const std::string s = Trim(text);
  // The comma operator stores the value in `out` and then returns true for "text accepted"; the
  // line for false likewise returns true.
  if (SameName(s, "true") || s == "1") return out = true, true;
  if (SameName(s, "false") || s == "0") return out = false, true;
  why = "true or false (or 1 or 0), not " + Quoted(text);
  return false;
}

bool ReadSpec(const std::string& text, KX_SpecType& out, std::string& why) {
  const std::string s = Trim(text);
  const struct {
    const char* name;
    KX_SpecType code;
  } codes[] = {{"Free", KX_FREE}, {"Initial", KX_INITIAL}, {"Fixed", KX_FIXED}, {"RateInitial", KX_RATEINITIAL}};
  // A code must match its decimal text exactly, so "4" is Fixed but "04" and "+4" are refused.
  for (const auto& c : codes)
    if (SameName(s, c.name) || s == std::to_string(c.code)) return out = c.code, true;
  why = "Free, Initial, Fixed or RateInitial (or their codes 1, 2, 4, 8), not " + Quoted(text);
  return false;
}

bool ReadIntegerSet(const std::string& text, std::vector<int>& out, std::string& why) {
  out.clear();
  if (Trim(text).empty()) return true;
  // Clears what was gathered so far, so that a refused text leaves no partial set behind.
  auto refuse = [&](const std::string& expected) {
    why = expected + ", not " + Quoted(text);
    out.clear();
    return false;
  };
  const std::string form = "integers separated by commas (a range as LO:HI)";
  for (const std::string& raw : SplitCommas(text)) {
    const std::string token = Trim(raw);
    const std::size_t colon = token.find(':');
    int lo = 0, hi = 0;
    if (colon == std::string::npos) {
      if (!IntegerText(token, lo).empty()) return refuse(form);
      hi = lo;
    } else if (colon == 0) {
      // ":hi" continues the element before it.
      if (out.empty() || !IntegerText(Trim(token.substr(1)), hi).empty()) return refuse(form);
      // Continuing to the element just stored adds nothing: "5,:5" is the set 5.
      if (hi == out.back()) continue;
      // "1,:4" continues from 2 and gives 1, 2, 3, 4. For "5,:3" the start stays at 5, so the
      // range check below refuses it. The addition cannot overflow because hi is larger.
      lo = out.back() + (hi > out.back() ? 1 : 0);
    } else if (!IntegerText(Trim(token.substr(0, colon)), lo).empty() ||
               !IntegerText(Trim(token.substr(colon + 1)), hi).empty()) {
      return refuse(form);
    }
    if (hi < lo) return refuse("ranges whose end is not below their start");
    // Counted in long long, since a range over all of int has more elements than an int can hold.
    const long long count = static_cast<long long>(hi) - lo + 1;
    // Compared with the room left before anything is stored, so a huge range is refused without
    // filling memory.
    if (count > kMostSetElements - static_cast<long long>(out.size()))
      return refuse("a set of at most " + std::to_string(kMostSetElements) + " elements");
    // The counter is wider than int so that the loop can end when hi is INT_MAX. Repeated elements
    // are stored as given: "1,1" yields two entries.
    for (long long k = lo; k <= hi; ++k) out.push_back(static_cast<int>(k));
  }
  return true;
}

bool ReadNames(const std::string& text, std::vector<std::string>& out, std::string& why) {
  out.clear();
  // A blank text is an empty list, while "A," is refused because the comma announces a second
  // name.
  if (Trim(text).empty()) return true;
  for (const std::string& raw : SplitCommas(text)) {
    const std::string name = Trim(raw);
    std::string fault;
    if (name.empty())
      fault = "names separated by commas, none of them empty";
    else if (name.find('"') != std::string::npos)
      fault = "names without double quotes";
    else
      for (const auto& n : out)
        if (SameName(n, name)) fault = "distinct names (" + n + " and " + name + " are one name: case is ignored)";
    if (!fault.empty()) {
      why = fault + ", not " + Quoted(text);
      out.clear();
      return false;
    }
    out.push_back(name);
  }
  return true;
}

// The lookup alone: the reason for a failure is dropped, so a caller that has to report it goes
// through ApplySetting.
KX_VarParamProp* FindByPath(KX_Type& top, const std::string& path) {
  std::string why;
  return Resolve(top, path, why);
}

bool ApplySetting(KX_Type& top, const std::string& path, const std::string& value, std::string& error) {
  std::string why;
  KX_VarParamProp* target = Resolve(top, path, why);
  if (!target) {
    error = why;
    return false;
  }
  // The text is read by the kind of the member but assigned to the target itself: "X.VALUE" is
  // parsed as X would be and still goes through its VALUE property.
  std::unique_ptr<KX_Value> v = ReadValue(KindOf(target), value, why);
  if (!v) {
    error = path + " takes " + why;
    return false;
  }
  // The count from before the assignment shows whether Assign added a diagnostic; without it an
  // older, unrelated message could be given as the reason.
  std::size_t before = Diagnostics().size();
  if (target->Assign(v.get()) == KX_AssignRefused) {
    error = Diagnostics().size() > before ? Diagnostics().back() : "value refused for " + path;
    return false;
  }
  return true;
}

// Judges the value that now stands in the member, not the text, which appears only in the message.
// A path that finds nothing gives no warning, as ApplySetting has an error for it.
std::string SettingWarning(KX_Type& top, const std::string& path, const std::string& value) {
  KX_VarParamProp* target = FindByPath(top, path);
  if (!target) return "";
  KX_Containable* kind = KindOf(target);
  const std::string head = "setting " + path + "=" + value + ": ";
  const KX_RealVarParamProp* lower = nullptr;
  const KX_RealVarParamProp* upper = nullptr;
  if (auto* variable = dynamic_cast<KX_REALVARIABLE*>(kind)) {
    lower = &variable->LOWER();
    upper = &variable->UPPER();
  } else if (auto* parameter = dynamic_cast<KX_REALPARAMETER*>(kind)) {
    lower = &parameter->LOWER();
    upper = &parameter->UPPER();
  }
  if (lower) {
    const double x = dynamic_cast<KX_VarParam*>(kind)->NumericValue();
    // A value equal to a bound is inside it. The lower bound is tested first and only one crossing
    // is named.
    const KX_RealVarParamProp* crossed = x < lower->v() ? lower : x > upper->v() ? upper : nullptr;
    if (!crossed) return "";
    return head + Trim(value) + " is " + (crossed == lower ? "below the lower" : "above the upper") + " bound " +
           crossed->ValueText() + " (" + kind->FullName() + "." + crossed->PropertyName() + "); the value is taken";
  }
  auto* integer = dynamic_cast<KX_INTEGERPARAMETER*>(kind);
  // Past this point stand only negative integers whose member has no lower bound; every other kind
  // gives no warning.
  if (!integer || integer->v() >= 0 || integer->KX_DefaultLOWER()) return "";
  std::string sets;
  // Looks at the arrays of the whole tree, so the sets named need not depend on this parameter.
  for (const auto& s : EmptyIndexSets(top)) sets += (sets.empty() ? "" : ", ") + s;
  return head + "a negative count is taken (" + kind->FullName() + " has no lower bound); " +
         (sets.empty() ? std::string("no index set is empty") : "index sets empty after the assignments: " + sets);
}

}  // namespace kvt
