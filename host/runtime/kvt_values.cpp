#include "kvt_values.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>

#include "kvt_diag.h"
#include "kvt_messages.h"

namespace {
bool LessCI(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

// Adds to ascending elements without repeats the elements of another such
// sequence that it lacks (compared with `less`; the first's element kept
// where two are equivalent).
template <class T, class Less>
void MergeAscending(std::vector<T>& into, const std::vector<T>& add, Less less) {
  if (add.empty()) return;
  if (into.empty() || less(into.back(), add.front())) {
    into.insert(into.end(), add.begin(), add.end());
    return;
  }
  std::vector<T> merged;
  merged.reserve(into.size() + add.size());
  std::set_union(std::make_move_iterator(into.begin()), std::make_move_iterator(into.end()), add.begin(), add.end(),
                 std::back_inserter(merged), less);
  into.swap(merged);
}

// Whether ascending elements without repeats include every element of
// another such sequence: by bisection for a few, else in one walk.
template <class T, class Less>
bool Includes(const std::vector<T>& in, const std::vector<T>& some, Less less) {
  if (some.size() > in.size()) return false;
  if (some.size() * 16 > in.size()) return std::includes(in.begin(), in.end(), some.begin(), some.end(), less);
  for (const T& x : some) {
    const auto at = std::lower_bound(in.begin(), in.end(), x, less);
    if (at == in.end() || less(x, *at)) return false;
  }
  return true;
}

// The same among the texts of a set, kept ascending ignoring case.
bool InSetTexts(const std::vector<std::string>& texts, const char* text) {
  const auto it = std::lower_bound(texts.begin(), texts.end(), text,
                                   [](const std::string& s, const char* t) { return strcasecmp(s.c_str(), t) < 0; });
  return it != texts.end() && strcasecmp(it->c_str(), text) == 0;
}

// An element of a literal integer set, as atoi reads it but held to the int
// range (an element beyond it is reported and taken at the range's end).
int LiteralInteger(const char* element, const char* literal) {
  const long long n = std::strtoll(element, nullptr, 10);
  if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
  kvt::Diagnose("literal integer set \"" + std::string(literal) + "\": " + element + " is beyond the integer range");
  return n < 0 ? INT_MIN : INT_MAX;
}

// Empty when the range lo..hi fits a set; else, reported, why its elements
// are left out.
std::string RangeRefusal(long long lo, long long hi, const std::string& what) {
  if (hi - lo + 1 <= kvt::kMostSetElements) return "";
  std::string why = what + " has " + std::to_string(hi - lo + 1) + " elements, more than the " +
                    std::to_string(kvt::kMostSetElements) + " a set may have";
  kvt::Diagnose(why + ": its elements are left out");
  return why;
}
}  // namespace

// A little more than a domain section of the most node intervals needs
// (100,001 nodes), and half as many as an array may have: the types walk
// their sets in their statements, several times over (a table of ten points
// per curve, for each of sixteen tables), and the heaviest of them at the
// most (a tube's 110,000 property points) take about 9 s and 0.9 GB in the
// Release build; a million took half a minute before an array was refused.
const long kvt::kMostSetElements = 110000;

// ---------------------------------------------------------------- RQValue

RQValue::~RQValue() = default;

const RQValue::Elements& RQValue::NoElements() {
  static const Elements none;
  return none;
}

namespace {
// The numbers the elements' versions are drawn from, and this thread's
// count of copies (kvt::SetElementsCopied), of membership tests
// (kvt::SetMembershipTests) and of elements moved for one added in place
// (kvt::SetElementsMovedInPlace).
std::atomic<unsigned long> g_elementsVersions{0};
thread_local unsigned long t_elementsCopied = 0;
thread_local unsigned long t_membershipTests = 0;
thread_local unsigned long t_elementsMovedInPlace = 0;
}  // namespace

unsigned long kvt::SetElementsCopied() { return t_elementsCopied; }
unsigned long kvt::SetMembershipTests() { return t_membershipTests; }
unsigned long kvt::SetElementsMovedInPlace() { return t_elementsMovedInPlace; }

RQValue::Elements& RQValue::Own() {
  if (!m_elements) {
    m_elements = std::make_shared<Elements>();
  } else if (m_elements.use_count() > 1) {
    m_elements = std::make_shared<Elements>(*m_elements);
    ++t_elementsCopied;
  }
  m_elements->version = ++g_elementsVersions;
  m_elements->grownFrom = 0;
  return *m_elements;
}

bool RQValue::AddToOwnElements(const char* text, std::size_t& at) {
  if ((m_type != kvStringSet && m_type != kvSet) || !m_elements || m_elements.use_count() != 1 ||
      !m_elements->ints.empty())
    return false;
  const char* t = text ? text : "";
  std::vector<std::string>& strs = m_elements->strs;
  const auto place = std::lower_bound(strs.begin(), strs.end(), t, [](const std::string& element, const char* s) {
    return strcasecmp(element.c_str(), s) < 0;
  });
  if (place != strs.end() && strcasecmp(place->c_str(), t) == 0) return false;
  at = static_cast<std::size_t>(place - strs.begin());
  t_elementsMovedInPlace += strs.size() - at;
  strs.insert(place, std::string(t));
  m_type = kvStringSet;
  const unsigned long before = m_elements->version;
  m_elements->version = ++g_elementsVersions;
  m_elements->grownFrom = before;
  m_elements->grownAt = at;
  return true;
}

// A text value's text is made as the value is (a statement's text, given in
// every round), not assigned after.
RQValue::RQValue(const char* text, unsigned short type)
    : m_type(type), m_text((type & kvSet) ? std::string() : std::string(text ? text : "")) {
  const char* t = text ? text : "";
  if (!(type & kvSet)) {
    m_type = kvString;
    return;
  }
  // Literal set: each element followed by a double quote; ":hi" after an
  // integer element makes it a range.
  std::vector<std::string> tokens;
  std::string cur;
  for (const char* p = t; *p; ++p) {
    if (*p == '"') {
      tokens.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  if (!cur.empty()) tokens.push_back(cur);  // tolerate a missing last quote
  if ((type & kvString) != 0) {
    m_type = kvStringSet;
    // Sorted once below: the first spelling of texts equal but for case stays.
    if (!tokens.empty()) Own().strs = std::move(tokens);
  } else if (type & kvInteger) {
    m_type = kvIntegerSet;
    std::vector<int> ints;
    for (const auto& tok : tokens) {
      if (!tok.empty() && tok[0] == ':') {
        if (ints.empty()) {
          kvt::Diagnose("literal integer set \"" + std::string(t) + "\": range without a start");
          continue;
        }
        const long long lo = ints.back();
        const long long hi = LiteralInteger(tok.c_str() + 1, t);
        std::string refused = RangeRefusal(lo + 1, hi, "literal integer set \"" + std::string(t) + "\"");
        if (!refused.empty()) {
          Own().refused = std::move(refused);
          continue;
        }
        for (long long i = lo + 1; i <= hi; ++i) ints.push_back(static_cast<int>(i));
      } else {
        ints.push_back(LiteralInteger(tok.c_str(), t));
      }
    }
    if (!ints.empty()) Own().ints = std::move(ints);
  } else {
    m_type = kvSet;
  }
  Normalise();
}

RQValue RQValue::OfReal(double x) {
  RQValue v;
  v.m_type = kvReal;
  v.m_real = x;
  return v;
}
RQValue RQValue::OfInteger(int n) {
  RQValue v;
  v.m_type = kvInteger;
  v.m_int = n;
  return v;
}
RQValue RQValue::OfLogical(bool b) {
  RQValue v;
  v.m_type = kvLogical;
  v.m_int = b ? 1 : 0;
  return v;
}
RQValue RQValue::OfSpec(int code) {
  RQValue v;
  v.m_type = kvSpec;
  v.m_int = code;
  return v;
}

const char* RQValue::String() const {
  if (m_type == kvString) return m_text.c_str();
  return "";
}
int RQValue::ConvertedInteger() const {
  switch (m_type) {
    case kvInteger:
    case kvLogical:
    case kvSpec:
      return m_int;
    case kvReal:
      return kvt::TruncateToInt(m_real);
    case kvString: {
      // Decimal digits as atoi reads them, held within the integer range.
      const long long n = std::strtoll(m_text.c_str(), nullptr, 10);
      return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
    }
    default:
      return 0;
  }
}
double RQValue::ConvertedReal() const {
  switch (m_type) {
    case kvReal:
      return m_real;
    case kvInteger:
    case kvLogical:
    case kvSpec:
      return m_int;
    case kvString:
      return std::atof(m_text.c_str());
    default:
      return 0.0;
  }
}
bool RQValue::Logical() const { return Integer() != 0; }

const char* RQValue::String(int i) const {
  const std::vector<std::string>& strs = Strings();
  if (i >= 0 && i < static_cast<int>(strs.size())) return strs[static_cast<std::size_t>(i)].c_str();
  return "";
}
int RQValue::Integer(int i) const {
  const std::vector<int>& ints = Integers();
  if (i >= 0 && i < static_cast<int>(ints.size())) return ints[static_cast<std::size_t>(i)];
  return 0;
}

void RQValue::Normalise() {
  // Elements already strictly ascending (as set values are kept) stand as
  // they are, and stay shared.
  const std::vector<std::string>& strs = Strings();
  const std::vector<int>& ints = Integers();
  if (std::adjacent_find(strs.begin(), strs.end(),
                         [](const std::string& a, const std::string& b) { return !LessCI(a, b); }) == strs.end() &&
      std::adjacent_find(ints.begin(), ints.end(), [](int a, int b) { return a >= b; }) == ints.end())
    return;
  Elements& e = Own();
  std::stable_sort(e.strs.begin(), e.strs.end(), LessCI);
  e.strs.erase(
      std::unique(e.strs.begin(), e.strs.end(),
                  [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }),
      e.strs.end());
  std::sort(e.ints.begin(), e.ints.end());
  e.ints.erase(std::unique(e.ints.begin(), e.ints.end()), e.ints.end());
}

// Two sets combine when their element kinds agree; an empty set of no kind
// takes the other's kind.
bool RQValue::CheckSetKinds(const RQValue& other, const char* op) {
  if (!IsSet() || !other.IsSet()) {
    kvt::Diagnose(std::string("set operation ") + op + " on a value that is not a set: " + MessageText() + " and " +
                  other.MessageText());
    return false;
  }
  if (other.m_type == kvSet) return true;
  if (m_type == kvSet) {
    m_type = other.m_type;
    return true;
  }
  if (m_type != other.m_type) {
    kvt::Diagnose(std::string("set operation ") + op + " between a text set and an integer set: " + MessageText() +
                  " and " + other.MessageText());
    return false;
  }
  return true;
}

RQValue& RQValue::operator+=(const RQValue& other) {
  if (!CheckSetKinds(other, "+=")) return *this;
  // The other's elements are held apart from this value's while these
  // change (the two values may be one).
  const std::shared_ptr<const Elements> theirs = other.m_elements;
  if (!theirs || (theirs->strs.empty() && theirs->ints.empty())) return *this;
  if (!m_elements || (Strings().empty() && Integers().empty())) {
    // Nothing of this value's own: the other's elements are shared.
    const std::string refused = RefusedRange();
    m_elements = other.m_elements;
    if (m_elements->refused != refused) Own().refused = refused;
    return *this;
  }
  // Elements all present already change nothing and copy nothing (a
  // connection made again, a component added twice).
  if (Includes(Strings(), theirs->strs, LessCI) && Includes(Integers(), theirs->ints, std::less<int>())) return *this;
  // Both are kept ascending: merged in one pass, this value's spelling kept
  // for texts equal but for case; elements past this value's last are
  // appended in place (a set grown one element at a time).
  Elements& e = Own();
  MergeAscending(e.strs, theirs->strs, LessCI);
  MergeAscending(e.ints, theirs->ints, std::less<int>());
  return *this;
}
RQValue& RQValue::operator+=(const char* element) { return *this += KX_SetValue(element); }
RQValue& RQValue::operator+=(int element) { return *this += KX_SetValue(element); }

RQValue& RQValue::operator-=(const RQValue& other) { return Keep(other, "-=", false); }
RQValue& RQValue::operator-=(const char* element) { return *this -= KX_SetValue(element); }
RQValue& RQValue::operator-=(int element) { return *this -= KX_SetValue(element); }

RQValue& RQValue::operator*=(const RQValue& other) { return Keep(other, "*=", true); }

RQValue& RQValue::Keep(const RQValue& other, const char* op, bool inOther) {
  if (!CheckSetKinds(other, op) || !m_elements) return *this;
  // The other's elements are held apart from this value's while these
  // change (the two values may be one).
  const std::shared_ptr<const Elements> held = other.m_elements;
  const Elements& theirs = held ? *held : NoElements();
  Elements& e = Own();
  e.strs.erase(std::remove_if(e.strs.begin(), e.strs.end(),
                              [&](const std::string& s) { return InSetTexts(theirs.strs, s.c_str()) != inOther; }),
               e.strs.end());
  e.ints.erase(
      std::remove_if(e.ints.begin(), e.ints.end(),
                     [&](int n) { return std::binary_search(theirs.ints.begin(), theirs.ints.end(), n) != inOther; }),
      e.ints.end());
  return *this;
}

bool RQValue::operator==(const RQValue& other) const {
  if (IsSet() && other.IsSet()) {
    if (m_elements == other.m_elements) return true;
    if (SetSize() != other.SetSize()) return false;
    const std::vector<std::string>& strs = Strings();
    const std::vector<std::string>& others = other.Strings();
    for (std::size_t i = 0; i < strs.size(); ++i)
      if (i >= others.size() || strcasecmp(strs[i].c_str(), others[i].c_str()) != 0) return false;
    return Integers() == other.Integers();
  }
  if (IsSet() != other.IsSet()) return false;
  if (m_type == kvString || other.m_type == kvString)
    return m_type == other.m_type && CompareCI(m_text.c_str(), other.m_text.c_str()) == 0;
  return Real() == other.Real();
}

int RQValue::operator>=(const char* element) const {
  ++t_membershipTests;
  const char* e = element ? element : "";
  if (!IsSet()) return m_type == kvString && CompareCI(m_text.c_str(), e) == 0;
  return InSetTexts(Strings(), e) ? 1 : 0;
}
int RQValue::operator>=(int element) const {
  ++t_membershipTests;
  if (!IsSet()) return m_type == kvInteger && m_int == element;
  const std::vector<int>& ints = Integers();
  if (ints.empty()) return 0;
  // The elements ascend and differ: a set whose ends are as far apart as it
  // has elements is the whole range between them (a set 1..n, mostly).
  if (static_cast<long long>(ints.back()) - ints.front() + 1 == static_cast<long long>(ints.size()))
    return element >= ints.front() && element <= ints.back() ? 1 : 0;
  return std::binary_search(ints.begin(), ints.end(), element) ? 1 : 0;
}

void RQValue::Clear(int) {
  m_elements.reset();
  m_text.clear();
  m_int = 0;
  m_real = 0.0;
}

int RQValue::CompareCI(const char* a, const char* b) { return strcasecmp(a ? a : "", b ? b : ""); }

namespace {
// The bytes of an integer's text, with the range [lo, hi] of the integers
// whose texts have as many (of one sign).
std::size_t IntegerClass(int n, int& lo, int& hi) {
  const long long v = n;
  const long long magnitude = v < 0 ? -v : v;
  std::size_t digits = 1;
  long long past = 10;  // 10 to the power of digits
  while (magnitude >= past) {
    past *= 10;
    ++digits;
  }
  const long long least = digits == 1 ? 0 : past / 10;
  if (v < 0) {
    lo = static_cast<int>(std::max<long long>(-(past - 1), INT_MIN));
    hi = static_cast<int>(digits == 1 ? -1 : -least);
    return digits + 1;
  }
  lo = static_cast<int>(least);
  hi = static_cast<int>(std::min<long long>(past - 1, INT_MAX));
  return digits;
}
}  // namespace

std::string RQValue::Text(std::size_t most, std::size_t& size) const {
  if (!IsSet()) {
    std::string out = Text();
    size = out.size();
    if (out.size() > most) out.resize(most);
    return out;
  }
  std::string out;
  size = 0;
  // Each piece is appended while there is room for it and counted always.
  const auto add = [&](const char* text, std::size_t n) {
    if (out.size() < most) out.append(text, std::min(n, most - out.size()));
    size += n;
  };
  add("{", 1);
  bool first = true;
  for (const auto& s : Strings()) {
    if (!first) add(", ", 2);
    add(s.data(), s.size());
    first = false;
  }
  const std::vector<int>& integers = Integers();
  std::size_t k = 0;
  char digits[16];
  for (; k < integers.size() && (first || out.size() < most); ++k) {
    if (!first) add(", ", 2);
    add(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, integers[k]).ptr - digits));
    first = false;
  }
  // The text is full: the others are counted by the bytes of their class
  // (one, two ... digits), found again only where an element leaves it.
  int lo = 1, hi = 0;
  std::size_t bytes = 0;
  for (; k < integers.size(); ++k) {
    if (integers[k] < lo || integers[k] > hi) bytes = IntegerClass(integers[k], lo, hi);
    size += 2 + bytes;
  }
  add("}", 1);
  return out;
}

std::string RQValue::HeldElements::Text() const {
  RQValue set;
  set.m_type = kvSet;
  set.m_elements = m_elements;
  return set.Text();
}

bool RQValue::HeldElements::GrowsByOne(const HeldElements& next, HeldElements& more) const {
  const std::vector<std::string>&strs = Strings(), &nextStrs = next.Strings();
  const std::vector<int>&ints = Integers(), &nextInts = next.Integers();
  if (nextStrs.size() + nextInts.size() != strs.size() + ints.size() + 1) return false;
  // The first place where the two part is the one more's; the rest follows
  // it unchanged.
  const auto grows = [](const auto& had, const auto& now) {
    const auto at = std::mismatch(had.begin(), had.end(), now.begin()).first - had.begin();
    return std::equal(had.begin() + at, had.end(), now.begin() + at + 1) ? at : -1;
  };
  auto one = std::make_shared<Elements>();
  if (nextStrs.size() == strs.size() + 1 && nextInts.size() == ints.size()) {
    if (ints != nextInts) return false;
    const auto at = grows(strs, nextStrs);
    if (at < 0) return false;
    one->strs.push_back(nextStrs[static_cast<std::size_t>(at)]);
  } else {
    if (strs != nextStrs) return false;
    const auto at = grows(ints, nextInts);
    if (at < 0) return false;
    one->ints.push_back(nextInts[static_cast<std::size_t>(at)]);
  }
  more.m_elements = std::move(one);
  return true;
}

RQValue::HeldElements::Mark RQValue::HeldElements::Marked() const {
  Mark mark;
  mark.m_elements = m_elements;
  mark.m_version = m_elements ? m_elements->version : 0;
  return mark;
}

bool RQValue::HeldElements::GrewByOneSince(const Mark& mark, HeldElements& more) const {
  const std::shared_ptr<const Elements> seen = mark.m_elements.lock();
  if (!seen || !m_elements) return false;
  if (seen != m_elements) {
    // A copy: compared with the elements seen, where they stand as seen.
    if (seen->version != mark.m_version) return false;
    HeldElements before;
    before.m_elements = std::const_pointer_cast<Elements>(seen);
    return before.GrowsByOne(*this, more);
  }
  // The very elements, one text added to them in place and changed in no
  // other way since the mark.
  if (m_elements->grownFrom == 0 || m_elements->grownFrom != mark.m_version) return false;
  auto one = std::make_shared<Elements>();
  one->strs.push_back(m_elements->strs[m_elements->grownAt]);
  more.m_elements = std::move(one);
  return true;
}

RQValue::HeldElements RQValue::HeldElements::With(const std::vector<const HeldElements*>& more) const {
  std::vector<std::string> strs;
  std::vector<int> ints;
  for (const HeldElements* m : more) {
    strs.insert(strs.end(), m->Strings().begin(), m->Strings().end());
    ints.insert(ints.end(), m->Integers().begin(), m->Integers().end());
  }
  std::sort(strs.begin(), strs.end(), LessCI);
  std::sort(ints.begin(), ints.end());
  auto whole = std::make_shared<Elements>();
  whole->strs = Strings();
  whole->ints = Integers();
  MergeAscending(whole->strs, strs, LessCI);
  MergeAscending(whole->ints, ints, std::less<int>());
  HeldElements held;
  held.m_elements = std::move(whole);
  return held;
}

std::string RQValue::MessageText() const {
  if (!IsSet()) return Text();
  std::vector<std::string> first;
  for (const std::string& e : Strings()) {
    if (first.size() == kvt::kMostNamesListed) break;
    first.push_back(e);
  }
  for (int e : Integers()) {
    if (first.size() == kvt::kMostNamesListed) break;
    first.push_back(std::to_string(e));
  }
  return "{" + kvt::NamesAndMore(first, kvt::kMostNamesListed, ", ", static_cast<std::size_t>(SetSize())) + "}";
}

std::string RQValue::Text() const {
  if (IsSet()) {
    std::size_t size = 0;
    return Text(std::string::npos, size);
  }
  switch (m_type) {
    case kvString:
      return m_text;
    case kvInteger:
      return std::to_string(m_int);
    case kvReal:
      return kvt::FormatReal(m_real);
    case kvLogical:
      return m_int ? "true" : "false";
    case kvSpec:
      switch (m_int) {
        case KX_FREE:
          return "Free";
        case KX_INITIAL:
          return "Initial";
        case KX_FIXED:
          return "Fixed";
        case KX_RATEINITIAL:
          return "RateInitial";
        default:
          return "spec " + std::to_string(m_int);
      }
    default:
      return "";
  }
}

std::string RQValue::LiteralText() const {
  std::string out;
  for (const auto& s : Strings()) out += s + "\"";
  for (int n : Integers()) out += std::to_string(n) + "\"";
  return out;
}

// ---------------------------------------------------------------- set forms

KX_SetValue::KX_SetValue(int element) {
  m_type = kvIntegerSet;
  Own().ints.push_back(element);
}
KX_SetValue::KX_SetValue(const char* element) {
  m_type = kvStringSet;
  Own().strs.push_back(element ? element : "");
}
KX_SetValue::KX_SetValue(const RQValue& set) : RQValue(set) {
  if (!IsSet()) {
    kvt::Diagnose("a set value was made from a value that is not a set: " + set.MessageText());
    *static_cast<RQValue*>(this) = RQValue();
    m_type = kvSet;
  }
}
KX_SetValue& KX_SetValue::operator=(const RQValue& other) {
  if (!other.IsSet()) {
    kvt::Diagnose("a set value was assigned a value that is not a set: " + other.MessageText());
    return *this;
  }
  RQValue::operator=(other);
  return *this;
}

std::shared_ptr<RQValue::Elements> KX_IntSetValue::SharedRange(int lo, int hi) {
  if ((lo != 0 && lo != 1) || hi < lo || hi - lo >= kSharedRangeSize) return nullptr;
  // Made at the first such range, for every thread at once. A value that
  // changes its elements takes a copy of its own first (Own), since the
  // table holds each of them too.
  struct Table {
    std::shared_ptr<Elements> ranges[2][kSharedRangeSize];
    Table() {
      for (int first = 0; first < 2; ++first)
        for (int size = 1; size <= kSharedRangeSize; ++size) {
          auto elements = std::make_shared<Elements>();
          for (int i = 0; i < size; ++i) elements->ints.push_back(first + i);
          ranges[first][size - 1] = std::move(elements);
        }
    }
  };
  static const Table table;
  return table.ranges[lo][hi - lo];
}

void KX_IntSetValue::TakeRange(int lo, int hi) {
  if (hi < lo) return;
  if ((m_elements = SharedRange(lo, hi))) return;
  // The text that names the range is made only for a refusal (a loop makes
  // a range per pass).
  if (static_cast<long long>(hi) - lo + 1 > kvt::kMostSetElements) {
    Own().refused = RangeRefusal(lo, hi, "the integer range " + std::to_string(lo) + ".." + std::to_string(hi));
    return;
  }
  std::vector<int>& ints = Own().ints;
  ints.resize(static_cast<std::size_t>(static_cast<long long>(hi) - lo + 1));
  long long next = lo;
  for (int& element : ints) element = static_cast<int>(next++);
}
KX_IntSetValue::KX_IntSetValue(const char* literal) : KX_SetValue(RQValue(literal, kvIntegerSet)) {}
KX_IntSetValue::KX_IntSetValue(const RQValue& set) : KX_SetValue(set) {
  if (m_type == kvSet) m_type = kvIntegerSet;
  if (m_type != kvIntegerSet) kvt::Diagnose("an integer set was made from " + set.MessageText());
}

KX_StrSetValue::KX_StrSetValue(const char* literal) : KX_SetValue(RQValue(literal, kvStringSet)) {}
KX_StrSetValue::KX_StrSetValue(std::vector<std::string> texts) : KX_SetValue(static_cast<unsigned short>(kvStringSet)) {
  if (texts.empty()) return;
  Own().strs = std::move(texts);
  Normalise();
}
KX_StrSetValue::KX_StrSetValue(const RQValue& set) : KX_SetValue(set) {
  if (m_type == kvSet) m_type = kvStringSet;
  if (m_type != kvStringSet) kvt::Diagnose("a string set was made from " + set.MessageText());
}

// ---------------------------------------------------------------- iterators

KX_SetIter::KX_SetIter(const RQValue& set) : m_set(set) {
  if (!set.IsSet()) kvt::Diagnose("set iterator over a value that is not a set: " + set.MessageText());
}
namespace {
// Whether lo..hi is a range of elements that a set would hold whole: not
// empty, within a set's most.
bool WholeRange(int lo, int hi) { return hi >= lo && static_cast<long long>(hi) - lo + 1 <= kvt::kMostSetElements; }
}  // namespace
KX_SetIter::KX_SetIter(int lo, int hi) {
  if (WholeRange(lo, hi)) {
    m_rangeFirst = lo;
    m_rangeSize = static_cast<int>(static_cast<long long>(hi) - lo + 1);
  } else {
    m_set = KX_IntSetValue(lo, hi);
  }
}
// As a value carrier's (KX_Value): an iterator goes at the end of every
// loop over a set.
[[gnu::flatten]] KX_SetIter::~KX_SetIter() = default;
const RQValue& KX_SetIter::RangeSet() const {
  if (m_set.ValueType() == kvNone)
    m_set = KX_IntSetValue(m_rangeFirst, static_cast<int>(static_cast<long long>(m_rangeFirst) + m_rangeSize - 1));
  return m_set;
}

KX_IntegerSetIter::KX_IntegerSetIter(const RQValue& set) : KX_SetIter(set) {}
KX_IntegerSetIter::KX_IntegerSetIter(const char* literal) : KX_SetIter(RQValue(literal, kvIntegerSet)) {}
KX_IntegerSetIter::KX_IntegerSetIter(int lo, int hi) : KX_SetIter(lo, hi) {}
int KX_IntegerSetIter::IntegerOutside() const {
  if (!Valid()) kvt::Diagnose("integer set iterator read outside its set " + Set().MessageText());
  return 0;
}

KX_StringSetIter::KX_StringSetIter(const RQValue& set) : KX_SetIter(set) {}
KX_StringSetIter::KX_StringSetIter(const char* literal) : KX_SetIter(RQValue(literal, kvStringSet)) {}
const char* KX_StringSetIter::String() const {
  if (!Valid()) {
    kvt::Diagnose("string set iterator read outside its set " + m_set.MessageText());
    return "";
  }
  return m_set.String(m_pos);
}

// ---------------------------------------------------------------- KX_Value

KX_Value::KX_Value(double value, unsigned tag, unsigned level, int statement)
    : m_form(FormDouble), m_value(RQValue::OfReal(value)), m_tag(tag), m_level(level), m_statement(statement) {}
KX_Value::KX_Value(KX_SpecType code, unsigned tag, unsigned level, int statement)
    : m_form(FormSpec), m_value(RQValue::OfSpec(code)), m_tag(tag), m_level(level), m_statement(statement) {}
KX_Value::KX_Value(const KX_SetValue& set, unsigned tag, unsigned level, int statement)
    : m_form(FormSet), m_value(set), m_tag(tag), m_level(level), m_statement(statement) {}
KX_Value::KX_Value(const char* text, unsigned tag, unsigned level, int statement)
    : m_form(FormText), m_value(text, kvString), m_tag(tag), m_level(level), m_statement(statement) {}
KX_Value::KX_Value(int value, unsigned tag, unsigned level, int statement)
    : m_form(FormInt), m_value(RQValue::OfInteger(value)), m_tag(tag), m_level(level), m_statement(statement) {}
KX_Value::KX_Value(const RQValue& value, unsigned tag, unsigned level, int statement)
    : m_form(FormRQValue), m_value(value), m_tag(tag), m_level(level), m_statement(statement) {}
KX_Value::KX_Value(bool value, unsigned tag, unsigned level, int statement)
    : m_form(FormBool), m_value(RQValue::OfLogical(value)), m_tag(tag), m_level(level), m_statement(statement) {}

KX_Value::KX_Value(double value, unsigned tag) : m_form(FormDouble), m_value(RQValue::OfReal(value)), m_tag(tag) {}
KX_Value::KX_Value(const KX_SetValue& set, unsigned tag) : m_form(FormSet), m_value(set), m_tag(tag) {}
KX_Value::KX_Value(const char* text, unsigned tag) : m_form(FormText), m_value(text, kvString), m_tag(tag) {}
KX_Value::KX_Value(int value, unsigned tag) : m_form(FormInt), m_value(RQValue::OfInteger(value)), m_tag(tag) {}
KX_Value::KX_Value(bool value, unsigned tag) : m_form(FormBool), m_value(RQValue::OfLogical(value)), m_tag(tag) {}
// A value carrier goes at the end of every assignment (hundreds of
// thousands of a large flowsheet's): its value's release is made part of
// its own (flattened), without a call of the value's destructor.
[[gnu::flatten]] KX_Value::~KX_Value() = default;

void KX_Value::ResetValue(double value) {
  m_form = FormDouble;
  m_value = RQValue::OfReal(value);
}

void KX_Value::ResetValue(const char* text) {
  m_form = FormText;
  m_value = RQValue(text ? text : "", kvString);
}

const char* KX_Value::FormName() const {
  switch (m_form) {
    case FormDouble:
      return "double";
    case FormSpec:
      return "spec";
    case FormSet:
      return "set";
    case FormText:
      return "text";
    case FormInt:
      return "int";
    case FormRQValue:
      return "value";
    case FormBool:
      return "bool";
  }
  return "?";
}

KX_Concat::KX_Concat(const char* a, const char* b) : m_text(std::string(a ? a : "") + (b ? b : "")) {}

std::string kvt::FormatReal(double x) {
  // The text printf's "%.10g" gives, without the format parsing; where ten
  // digits round past the largest number (a value near 1.8e308), a text
  // that would read back as no number, the shortest that reads back as x.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 10);
  if (std::isfinite(x) && std::fabs(x) > 1.797693134e308) r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

std::string kvt::Counted(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
