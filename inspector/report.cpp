#include "report.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kvt_arrays.h"
#include "kvt_cast.h"
#include "kvt_components.h"
#include "kvt_messages.h"
#include "kvt_multiport.h"
#include "kvt_procedures.h"
#include "kvt_values.h"
#include "kvt_varparam.h"
#include "stratum.h"

namespace inspect {
namespace {

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0
// when the bytes there are not one (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a code point above U+10FFFF).
std::size_t Utf8Length(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(at);
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (at + n > s.size() || byte(at + 1) < lo || byte(at + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
  return n;
}

// A control character (below a blank, or DEL): JSON escapes it, and so does
// the text report.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// The text of a JSON string between its quotes: the characters JSON
// escapes escaped, and every byte that is not part of well-formed UTF-8
// replaced by U+FFFD, so that the document is valid whatever bytes a
// setting or a name carried. Given to `put` (a text and its length) in
// pieces, runs of bytes that stand as they are in one, with no storage of
// its own.
template <class Put>
void JsonBody(std::string_view s, Put&& put) {
  std::size_t plain = 0;  // where the run of bytes that stand as they are began
  std::size_t i = 0;
  // The bytes before byte i as they are, then its escape.
  const auto escape = [&](const char* text, std::size_t size) {
    if (i > plain) put(s.data() + plain, i - plain);
    put(text, size);
  };
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"':
        escape("\\\"", 2);
        break;
      case '\\':
        escape("\\\\", 2);
        break;
      case '\n':
        escape("\\n", 2);
        break;
      case '\t':
        escape("\\t", 2);
        break;
      case '\r':
        escape("\\r", 2);
        break;
      default:
        if (IsControl(static_cast<char>(c))) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          escape(buf, 6);
        } else if (c < 0x80) {
          continue;
        } else if (const std::size_t n = Utf8Length(s, i)) {
          i += n - 1;
          continue;
        } else {
          escape("\\ufffd", 6);
        }
    }
    plain = i + 1;
  }
  if (s.size() > plain) put(s.data() + plain, s.size() - plain);
}

// A text of the data for a line of text, given to `put` in pieces: its
// control characters escaped as JsonBody escapes them.
template <class Put>
void EscapedBody(std::string_view text, Put&& put) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsControl(text[i])) continue;
    if (i > plain) put(text.data() + plain, i - plain);
    JsonBody(text.substr(i, 1), put);
    plain = i + 1;
  }
  if (text.size() > plain) put(text.data() + plain, text.size() - plain);
}

}  // namespace

std::string Json(const std::string& s) {
  std::string out = "\"";
  JsonBody(s, [&](const char* text, std::size_t size) { out.append(text, size); });
  out += '"';
  return out;
}

void WriteJson(std::ostream& out, std::string_view s) {
  out.put('"');
  JsonBody(s, [&](const char* text, std::size_t size) { out.write(text, static_cast<std::streamsize>(size)); });
  out.put('"');
}

void WriteEscaped(std::ostream& out, std::string_view text) {
  EscapedBody(text, [&](const char* piece, std::size_t size) { out.write(piece, static_cast<std::streamsize>(size)); });
}

namespace {

// A number as JSON has it: the shortest form that reads back as the same
// double; null for what JSON cannot hold.
std::string JsonNumber(double x) {
  if (!std::isfinite(x)) return "null";
  char buf[40];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    if (std::strtod(buf, nullptr) == x) break;
  }
  return buf;
}

std::string TextNumber(double x) { return kvt::FormatReal(x); }

std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

std::string JsonList(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + Json(n);
  return "[" + out + "]";
}

std::string Direction(KX_Direction d) { return d == KX_DirInput ? "input" : d == KX_DirOutput ? "output" : "none"; }

// The object's name relative to the top object, for equations of contained
// models; `top` the top object's full name and a dot, where the caller has
// it.
std::string Relative(const Subject& s, KX_Containable& o, const std::string& top) {
  if (&o == s.object) return "";
  std::string full = o.FullName();
  return full.compare(0, top.size(), top) == 0 ? full.substr(top.size()) : full;
}
std::string Relative(const Subject& s, KX_Containable& o) {
  return &o == s.object ? "" : Relative(s, o, s.object->FullName() + ".");
}

}  // namespace

std::vector<std::string> ComponentsWithoutData() {
  const std::string said = ": the ideal property package has no data for component \"";
  std::vector<std::string> unknown;
  for (const auto& d : kvt::Diagnostics()) {
    const std::size_t at = d.find(said);
    if (at == std::string::npos) continue;
    const std::string name = d.substr(at + said.size(), d.find('"', at + said.size()) - at - said.size());
    if (std::find(unknown.begin(), unknown.end(), name) == unknown.end()) unknown.push_back(name);
  }
  return unknown;
}

std::string Escaped(const std::string& text) {
  if (std::none_of(text.begin(), text.end(), IsControl)) return text;
  std::string out;
  EscapedBody(text, [&](const char* piece, std::size_t size) { out.append(piece, size); });
  return out;
}

namespace {

// Whether a text holds a control character other than a line end. Almost
// no report does, and every byte of it is looked at: eight at a time, each
// byte's tests made on the word at once with no carry between bytes (b < 0x20
// is b's high bit clear and (b & 0x7F) + 0x60 below 0x80; b is 0 after the
// exclusive or when it was the byte tested for).
bool AnyControl(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kLow = 0x7F * kOnes, kHigh = 0x80 * kOnes;
  constexpr std::uint64_t kBelowBlank = 0x60 * kOnes, kLineEnds = '\n' * kOnes;
  const char* p = text.data();
  std::size_t n = text.size();
  std::uint64_t found = 0;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    // High bits: below a blank; not a line end; not DEL (each "not 0" after
    // the exclusive or).
    const std::uint64_t below = ~(((w & kLow) + kBelowBlank) | w);
    const std::uint64_t other = w ^ kLineEnds, del = w ^ kLow;
    found |= (below & (((other & kLow) + kLow) | other)) | ~(((del & kLow) + kLow) | del);
  }
  if (found & kHigh) return true;
  for (; n > 0; ++p, --n)
    if (IsControl(*p) && *p != '\n') return true;
  return false;
}

// A text of the data for a line, to be written as Escaped gives it.
struct EscapedText {
  std::string_view text;
};
EscapedText Esc(std::string_view text) { return EscapedText{text}; }

// The report's lines, passed on to the stream a part at a time as they are
// made (a report of a large type is not held whole as one text, and the
// stream is written in large pieces). The part is a plain text that each
// piece is appended to, numbers written into it as a stream writes them
// (integers in decimal, reals as "%g"): a string stream's sentry, locale and
// buffer per piece were most of the cost of a report made of short pieces.
// The part's storage is claimed once, before the report is made; storage
// running out throws, so that the run ends with its reason, not with a report
// cut short.
struct Lines {
  explicit Lines(std::ostream& to) : out(to), buffer(new char[kPart]) {}
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;
  Lines& operator<<(EscapedText v) {
    if (std::none_of(v.text.begin(), v.text.end(), IsControl)) return *this << v.text;
    return *this << Escaped(std::string(v.text));
  }
  // A literal's length is its array's, less the closing NUL.
  template <std::size_t N>
  Lines& operator<<(const char (&v)[N]) {
    Append(v, N - 1);
    return *this;
  }
  Lines& operator<<(std::string_view v) {
    Append(v.data(), v.size());
    return *this;
  }
  Lines& operator<<(const std::string& v) {
    Append(v.data(), v.size());
    return *this;
  }
  Lines& operator<<(const char* v) { return *this << std::string_view(v); }
  Lines& operator<<(char c) {
    Append(&c, 1);
    return *this;
  }
  template <class T,
            std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
  Lines& operator<<(T v) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    Append(buf, static_cast<std::size_t>(end - buf));
    return *this;
  }
  Lines& operator<<(double v) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%g", v);
    Append(buf, static_cast<std::size_t>(n));
    return *this;
  }
  // A piece into the part, the part passed on first where the piece would
  // not fit; a piece longer than a part passed on by itself.
  void Append(const char* text, std::size_t n) {
    if (n > kPart - size) {
      Pass();
      if (n > kPart) {
        Pass(text, n);
        return;
      }
    }
    std::memcpy(buffer.get() + size, text, n);
    size += n;
  }
  void Pass() {
    Pass(buffer.get(), size);
    size = 0;
  }
  // The text with every control character but the line ends escaped as the
  // JSON document escapes it (an escape sequence a name carried is shown, not
  // sent to the terminal).
  void Pass(const char* text, std::size_t n) {
    if (AnyControl(std::string_view(text, n))) {
      std::string shown;
      for (const char* c = text; c != text + n; ++c)
        shown += IsControl(*c) && *c != '\n' ? Escaped(std::string(1, *c)) : std::string(1, *c);
      out.write(shown.data(), static_cast<std::streamsize>(shown.size()));
    } else {
      out.write(text, static_cast<std::streamsize>(n));
    }
  }
  static constexpr std::size_t kPart = 1 << 16;
  std::ostream& out;
  std::unique_ptr<char[]> buffer;
  std::size_t size = 0;
};

void Members(const Subject& s, const std::function<void(KX_Containable&)>& each) {
  auto* c = s.object ? s.object->AsContainer() : nullptr;
  if (!c) return;
  for (KX_Containable* m : c->Properties()) each(*m);
}

// A member's link, where it is a reference member of the kind asked for
// (any kind where `kind` is None): the kind the member's constructor
// recorded is read first, so that the members that are no references (most
// of them) are passed over without a view made of them.
bool ViewedLink(const KX_Containable& m, kvt::LinkView& view,
                KX_Containable::Reference kind = KX_Containable::Reference::None) {
  const KX_Containable::Reference found = m.ReferenceKind();
  if (found == KX_Containable::Reference::None || (kind != KX_Containable::Reference::None && found != kind))
    return false;
  return kvt::ViewLink(m, view);
}

// Every reference member registered in the driven objects (of the kind
// asked for, or of any kind), with what it stands for.
void Links(const Subject& s, const std::function<void(KX_Containable&, const kvt::LinkView&)>& each,
           KX_Containable::Reference kind = KX_Containable::Reference::None) {
  for (const auto& r : s.drive.objects) {
    auto* c = r.object ? r.object->AsContainer() : nullptr;
    if (!c) continue;
    for (KX_Containable* m : c->Properties()) {
      kvt::LinkView view;
      if (ViewedLink(*m, view, kind)) each(*m, view);
    }
  }
}

std::string LinkText(const kvt::LinkView& v) {
  std::string t = v.kind + " -> " + (v.bound ? v.target : std::string("unbound"));
  if (!v.note.empty()) t += " (" + v.note + ")";
  return t;
}

// The same written to the report's lines.
template <class Out>
void WriteLink(Out& out, const kvt::LinkView& v) {
  out << v.kind << " -> " << (v.bound ? std::string_view(v.target) : std::string_view("unbound"));
  if (!v.note.empty()) out << " (" << v.note << ")";
}

std::string LinkJson(const kvt::LinkView& v) {
  return "{\"kind\": " + Json(v.kind) + ", \"bound\": " + (v.bound ? "true" : "false") +
         ", \"target\": " + (v.bound ? Json(v.target) : "null") + ", \"note\": " + Json(v.note) + "}";
}

// The base unit of a variable's type ("m", "kmol/hr"); "" for members
// without one.
const char* UnitText(const KX_Containable& m) {
  if (!m.IsRealVariable()) return "";
  const auto& v = static_cast<const KX_REALVARIABLE&>(m);
  return v.Unit() ? v.Unit() : "";
}
std::string UnitOf(const KX_Containable& m) { return UnitText(m); }

// "0.6 m": a value followed by its unit, when it has one.
std::string WithUnit(const std::string& value, const std::string& unit) {
  return unit.empty() ? value : value + " " + unit;
}

// True for a variable whose SPEC is Fixed.
bool IsFixed(const KX_Containable& m) {
  return m.IsVariable() && static_cast<const KX_Variable&>(m).Spec() == KX_FIXED;
}

// A member's value in JSON: a number for a real or integer member, true or
// false for a logical one, a string for the others (texts and sets); the
// text the report prints when there is no value.
std::string JsonValue(const KX_Containable& m, const std::string& text) {
  if (dynamic_cast<const KX_LOGICALPARAMETER*>(&m))
    return dynamic_cast<const KX_LOGICALPARAMETER&>(m).v() ? "true" : "false";
  if (dynamic_cast<const KX_REALVARIABLE*>(&m) || dynamic_cast<const KX_REALPARAMETER*>(&m) ||
      dynamic_cast<const KX_INTEGERPARAMETER*>(&m) || dynamic_cast<const KX_Derivative*>(&m))
    return JsonNumber(dynamic_cast<const KX_VarParam&>(m).NumericValue());
  return Json(text);
}

struct Element {
  std::string name, value, unit, json;
  bool fixed = false;
};

// What a report shows of the lists of a drive: all of a drive that ended;
// of one that stopped, at most kStoppedReportEntries entries of each list
// and kStoppedReportValueBytes bytes of each value, those left out counted
// by what they are.
class Shown {
 public:
  explicit Shown(const Subject& s) : m_bounded(s.driveStopped) {}
  bool Bounded() const { return m_bounded; }
  std::size_t Most() const { return m_bounded ? kStoppedReportEntries : static_cast<std::size_t>(-1); }
  // Whether entry `index` (from 0) of a list of `count` is shown; one that
  // is not is counted as one of `what`. The last of a list is shown when
  // `last` (the diagnostic that stopped the drive).
  bool Entry(std::size_t index, std::size_t count, const char* what, bool last = false) {
    if (!m_bounded || index + (last ? 1 : 0) < kStoppedReportEntries || (last && index + 1 == count)) return true;
    LeftOut(what, 1);
    return false;
  }
  void LeftOut(const char* what, std::size_t n) {
    if (n == 0) return;
    for (auto& l : m_leftOut)
      if (l.first == what) {
        l.second += n;
        return;
      }
    m_leftOut.emplace_back(what, n);
  }
  // The number of `what` left out so far.
  std::size_t Count(const char* what) const {
    for (const auto& l : m_leftOut)
      if (l.first == what) return l.second;
    return 0;
  }
  // A value as shown: cut at its most bytes, with the bytes it has.
  std::string Value(const std::string& value) {
    if (!m_bounded || value.size() <= kStoppedReportValueBytes) return value;
    return Cut(value.substr(0, kStoppedReportValueBytes), value.size());
  }
  // The same of a value's readable form, a set's text built only as far as
  // it is shown.
  std::string Value(const RQValue& value) {
    if (!m_bounded) return value.Text();
    std::size_t size = 0;
    std::string shown = value.Text(kStoppedReportValueBytes, size);
    return size <= kStoppedReportValueBytes ? shown : Cut(std::move(shown), size);
  }
  const std::vector<std::pair<std::string, std::size_t>>& LeftOutAll() const { return m_leftOut; }

 private:
  std::string Cut(std::string head, std::size_t size) {
    LeftOut("values cut", 1);
    return head + " ... (" + std::to_string(size) + " bytes in all)";
  }
  bool m_bounded;
  std::vector<std::pair<std::string, std::size_t>> m_leftOut;
};

// A member's value as shown; a set's text is built only as far as it is
// shown (a set of a stopped drive may hold a hundred thousand elements).
std::string ShownValue(Shown& shown, KX_VarParamProp& m);

// The assignment records shown, each written out as it is reached (a
// stopped drive may have made hundreds of thousands); the others are
// counted at once. A record's target is named by the path a setting takes:
// a flowsheet global's full name is its bare name (ATTSET), which names no
// member of the type, and it is named by the member that links it
// (B1.FRM.ATTSET), the first of them, found once a record names one.
template <class Write>
void ForShownAssignments(const Subject& s, Shown& shown, Write&& write) {
  const std::size_t assignments = kvt::AssignmentCount();
  const std::size_t listed = std::min(assignments, shown.Most());
  std::unordered_map<std::string, std::string> linkOf;
  bool linksRead = false;
  for (std::size_t index = 0; index < listed; ++index) {
    kvt::AssignmentRecord a = kvt::AssignmentAt(index);
    if (a.target.find('.') == std::string::npos) {
      if (!linksRead)
        Links(
            s,
            [&](KX_Containable& m, const kvt::LinkView& v) {
              if (v.bound) linkOf.emplace(v.target, m.FullName());
            },
            KX_Containable::Reference::Global);
      linksRead = true;
      const auto link = linkOf.find(a.target);
      if (link != linkOf.end()) a.target = link->second;
    }
    write(a);
  }
  shown.LeftOut("assignments", assignments - listed);
}

std::string ShownValue(Shown& shown, KX_VarParamProp& m) {
  if (KX_Set* set = shown.Bounded() ? kvt::TypeCast<KX_Set>(&m) : nullptr) return shown.Value(set->v());
  return shown.Value(m.ValueText());
}

// The array whose elements a member lists: the member itself, or a
// multiport's array of connection ports; null for other members.
KX_Matrix* ElementArray(KX_Containable& m, KX_MULTIPORT_BaseType* multiport) {
  if (multiport) return dynamic_cast<KX_Matrix*>(multiport->FindProperty("CONNECTION"));
  return kvt::TypeCast<KX_Matrix>(&m);
}

// The first `most` elements of an array (none without one), the number
// there are in `total`.
std::vector<KX_Type*> FirstElements(KX_Matrix* array, std::size_t most, std::size_t& total) {
  std::vector<KX_Type*> elements;
  total = 0;
  if (!array) return elements;
  array->ContainedObjects(elements);
  total = elements.size();
  if (elements.size() > most) elements.resize(most);
  return elements;
}

// The elements of an array member (and the connection ports of a
// multiport), each with its name below the member's owner, its value and
// its unit; with `json`, the value's JSON form too (a number's form is found
// by reading it back, a good share of a text report that has no use for it); at most `most`
// of them, the number there are in `total`.
std::vector<Element> Elements(KX_Containable& m, bool json, std::size_t most, std::size_t& total) {
  std::vector<Element> out;
  for (KX_Type* e : FirstElements(ElementArray(m, dynamic_cast<KX_MULTIPORT_BaseType*>(&m)), most, total)) {
    const std::string text = e->ValueText();
    out.push_back(Element{e->Name(), text, UnitOf(*e), json ? JsonValue(*e, text) : std::string(), IsFixed(*e)});
  }
  return out;
}

// A text on one line: tabs and line ends shown as blanks (the identity
// text separates kind, name and version by a tab).
std::string OneLine(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// Items joined by ", " in lines of at most `width` characters, each line
// indented by `indent`.
std::string Wrapped(const std::vector<std::string>& items, const std::string& indent, std::size_t width = 100) {
  std::string out, line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    if (!line.empty() && indent.size() + line.size() + 1 + item.size() > width) {
      out += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  if (!line.empty()) out += indent + line + "\n";
  return out;
}

// A flowsheet global linked by the type (every type links the globals it
// uses again; they are listed after the type's own members).
bool IsGlobalLink(const KX_Containable& m, kvt::LinkView& view) {
  return ViewedLink(m, view, KX_Containable::Reference::Global) && view.kind == "global";
}

std::string JsonPart(const kvt::StructuralPart& p) {
  return "{\"equations\": " + JsonList(p.equations) + ", \"variables\": " + JsonList(p.variables) + "}";
}

std::string PortNote(KX_Containable& m) {
  auto* t = m.AsType();
  if (!t || m.RegisteredDirection() == KX_DirNone) return "";
  if (!t->IsToBeExported()) return "not exported";
  if (t->HostPortGiven()) return "host port type " + std::to_string(t->HostPort());
  return "no export follow-up";
}

// The free variables the conditions in force read (the IFs reached through
// the branches their conditions choose at the values now), by full name, that
// no equation in force mentions: they choose which equations are in force
// and nothing determines them.
// `unused` holds the names of the unused variables (each found by a search
// of the set, not along the list), `listed` those already put in `out`.
void ConditionVariablesIn(const KX_ModelType& model, const std::vector<kvt::SentItem>& items,
                          const std::unordered_set<std::string>& unused, std::unordered_set<std::string>& listed,
                          std::vector<std::string>& out) {
  for (const auto& item : items) {
    if (!item.isIf) continue;
    const kvt::SentCondition& c = model.SentConditions()[static_cast<std::size_t>(item.ref)];
    for (const kvt::TreeNode& node : c.tree) {
      if (node.kind != kvt::TreeNode::Var || !node.var) continue;
      std::string name = node.var->FullName();
      if (unused.count(name) && listed.insert(name).second) out.push_back(std::move(name));
    }
    bool ok = true;
    const double chosen = kvt::EvaluateTree(c.tree, ok);
    if (ok) ConditionVariablesIn(model, chosen != 0.0 ? c.thenItems : c.elseItems, unused, listed, out);
  }
}

std::vector<std::string> UndeterminedConditionVariables(const Subject& s) {
  std::vector<std::string> out;
  if (s.solve.unused.empty()) return out;
  std::unordered_set<std::string> unused;
  for (std::string_view name : s.solve.unused) unused.emplace(name);
  std::unordered_set<std::string> listed;
  for (const auto& r : s.drive.objects)
    if (r.model) ConditionVariablesIn(*r.model, r.model->SentStructure(), unused, listed, out);
  return out;
}

}  // namespace

// C++ name of a type, as the compiler spells it.
static std::string Demangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

// Each class's name is demangled once: a report names the class of every
// member, and a few dozen classes make up the members of most types.
std::string ClassName(const KX_Containable& object) {
  thread_local std::unordered_map<const char*, std::string> known;
  const char* mangled = typeid(object).name();
  auto found = known.find(mangled);
  if (found == known.end()) found = known.emplace(mangled, Demangled(mangled)).first;
  return found->second;
}

std::vector<std::string> UniqueKeys(const std::vector<std::string>& names) {
  std::map<std::string, int> seen;
  std::vector<std::string> keys;
  for (const auto& n : names) {
    std::string key = n;
    for (int k = ++seen[n]; k > 1 && seen.count(key); ++k) key = n + " #" + std::to_string(k);
    if (key != n) seen[key] = 1;
    keys.push_back(key);
  }
  return keys;
}

static std::string ProcedureClass(const kvt::ProcedureCallRecord& call) {
  return call.procedure ? Demangled(typeid(*call.procedure).name()) : std::string();
}

// The equations of a part, by the name the solver gives them, whose trees
// use no variable but time derivatives (parameters aside): at a steady
// state the derivatives are no unknowns, and such an equation holds only in
// a dynamic run.
static std::vector<std::string> TimeDerivativeEquations(const Subject& s, const kvt::StructuralPart& p) {
  std::vector<std::string> found;
  if (p.equations.empty()) return found;
  const std::unordered_set<std::string> listed(p.equations.begin(), p.equations.end());
  for (const auto& r : s.drive.objects) {
    if (!r.model) continue;
    for (const auto& e : r.model->SentEquations()) {
      bool derivative = false, other = false;
      for (const kvt::TreeNode& n : e.tree)
        if (n.kind == kvt::TreeNode::Var && n.var && n.var->IsSolverVariable())
          (dynamic_cast<const KX_Derivative*>(n.var) ? derivative : other) = true;
      if (!derivative || other) continue;
      const std::string name = r.model->FullName() + "." + e.label + " (equation " + std::to_string(e.index) + ")";
      if (listed.count(name)) found.push_back(name);
    }
  }
  return found;
}

// The over-determined equations of a part that read no unknown (no solver
// variable in their trees), and the empty component lists of their models
// (and of those models' containers): a sum over an empty list leaves an
// equation of constants, which no freed variable settles. Each list once,
// as "the component list \"NAME\" (PATH)", with the option that fills it.
struct NoUnknowns {
  std::vector<std::string> equations;
  std::vector<std::pair<std::string, std::vector<std::string>>> emptyLists;  // each list's name, its members
  std::vector<std::string> fill;                                             // the options that would fill them
};
static NoUnknowns EquationsWithoutUnknowns(const Subject& s, const kvt::StructuralPart& p) {
  NoUnknowns found;
  if (p.equations.empty()) return found;
  const std::unordered_set<std::string> listed(p.equations.begin(), p.equations.end());
  std::unordered_set<const KX_Containable*> seen;
  for (const auto& r : s.drive.objects) {
    if (!r.model) continue;
    bool any = false;
    for (const auto& e : r.model->SentEquations()) {
      if (e.procedure) continue;
      bool unknown = false;
      for (const kvt::TreeNode& n : e.tree)
        if (n.kind == kvt::TreeNode::Var && n.var && n.var->IsSolverVariable()) unknown = true;
      if (unknown) continue;
      const std::string name = r.model->FullName() + "." + e.label + " (equation " + std::to_string(e.index) + ")";
      if (!listed.count(name)) continue;
      found.equations.push_back(name);
      any = true;
    }
    if (!any) continue;
    // The object's own list (a generic base's), then the lists it registers.
    auto note = [&](KX_COMPONENTLISTNAME* list) {
      if (!list || !seen.insert(list).second || !list->ComponentNames().empty()) return;
      const std::string name = list->ValueText();
      auto known = std::find_if(found.emptyLists.begin(), found.emptyLists.end(),
                                [&](const auto& l) { return strcasecmp(l.first.c_str(), name.c_str()) == 0; });
      if (known == found.emptyLists.end()) known = found.emptyLists.insert(known, {name, {}});
      known->second.push_back(list->FullName());
      const std::string option = strcasecmp(name.c_str(), kvt::kDefaultComponentList) == 0
                                     ? "--components A,B"
                                     : "--components " + name + "=A,B";
      if (std::find(found.fill.begin(), found.fill.end(), option) == found.fill.end()) found.fill.push_back(option);
    };
    for (KX_Containable* o = r.model; o; o = o->Owner()) {
      if (auto* g = dynamic_cast<KX_GENERICMODEL*>(o)) note(&g->ComponentList);
      if (auto* g = dynamic_cast<KX_GENERICSTREAM*>(o)) note(&g->ComponentList);
      if (auto* g = dynamic_cast<KX_GENERICSTRUCTURE*>(o)) note(&g->ComponentList);
      if (auto* g = dynamic_cast<KX_GENERICPORT*>(o)) note(&g->ComponentList);
      if (auto* c = dynamic_cast<KX_Container*>(o))
        for (KX_Containable* m : c->Properties())
          if (m->ReferenceKind() == KX_Containable::Reference::None) note(dynamic_cast<KX_COMPONENTLISTNAME*>(m));
    }
  }
  return found;
}

// Whether an object is one of the placeholders or lies within one.
static bool WithinAny(const KX_Containable* m, const std::unordered_set<const KX_Containable*>& placeholders) {
  for (; m; m = m->Owner())
    if (placeholders.count(m)) return true;
  return false;
}

// The placeholders (of those given) that an equation, a condition or a
// procedure's input outside them reads: what a placeholder's own equations
// read is not counted, since they hold for it alone.
static std::unordered_set<const KX_Containable*> PlaceholdersRead(
    const Subject& s, const std::unordered_set<const KX_Containable*>& placeholders) {
  std::unordered_set<const KX_Containable*> read;
  auto note = [&](const KX_Containable* m) {
    for (; m; m = m->Owner())
      if (placeholders.count(m)) read.insert(m);
  };
  auto tree = [&](const kvt::Tree& t) {
    for (const kvt::TreeNode& n : t)
      if (n.kind == kvt::TreeNode::Var && n.var) note(n.var);
  };
  for (const auto& r : s.drive.objects) {
    if (!r.model || WithinAny(r.model, placeholders)) continue;
    for (const auto& e : r.model->SentEquations()) tree(e.tree);
    for (const auto& c : r.model->SentConditions()) tree(c.tree);
    for (const auto& p : r.model->ProcedureCalls())
      if (p.procedure)
        for (int k = 0; k < p.procedure->InputVariableCount(); ++k) note(p.procedure->InputVariable(k));
  }
  return read;
}

// Every structure reference of the driven objects that names no instance,
// with the placeholder it reaches and the name it was given.
static void PlaceholderReferences(
    const Subject& s, const std::function<void(KX_Containable&, const KX_Containable*, const std::string&)>& each) {
  Links(
      s,
      [&](KX_Containable& m, const kvt::LinkView& view) {
        if (view.kind != "structure" || view.note != "dummy instance") return;
        auto* ref = dynamic_cast<KX_GlobalStructureRefBase*>(&m);
        if (const KX_Containable* placeholder = ref ? ref->CurrentInstance() : nullptr)
          each(m, placeholder, view.target);
      },
      KX_Containable::Reference::Structure);
}

// The equations that placeholder structures send: a structure reference
// that names no instance reaches a placeholder of its own, which sends its
// type's equations like any instance, so the count of the equations sent
// holds them. Counted apart so that the count says how many are the type's.
struct PlaceholderCount {
  std::size_t placeholders = 0;  // placeholders that send equations
  int equations = 0;             // the equations they send
};
static PlaceholderCount PlaceholderEquations(const Subject& s) {
  std::unordered_set<const KX_Containable*> placeholders;
  PlaceholderReferences(s, [&](KX_Containable&, const KX_Containable* placeholder, const std::string&) {
    placeholders.insert(placeholder);
  });
  PlaceholderCount count;
  if (placeholders.empty()) return count;
  std::unordered_set<const KX_Containable*> sending;
  for (const auto& r : s.drive.objects) {
    if (!r.model || r.sentCount <= 0) continue;
    for (const KX_Containable* m = r.model; m; m = m->Owner())
      if (placeholders.count(m)) {
        sending.insert(m);
        count.equations += r.sentCount;
        break;
      }
  }
  count.placeholders = sending.size();
  return count;
}

// The equations sent, with those of placeholder structures counted apart.
static std::string EquationsCounted(const Subject& s, int equations) {
  const PlaceholderCount p = PlaceholderEquations(s);
  std::string text = std::to_string(equations);
  if (p.equations == 0) return text;
  return text + " (" + std::to_string(p.equations) + " of them from " +
         (p.placeholders == 1 ? "1 placeholder structure, which stands in for a structure instance not named; "
                              : std::to_string(p.placeholders) +
                                    " placeholder structures, which stand in for structure instances not named; ") +
         std::to_string(equations - p.equations) + " the type's own)";
}

// Warnings a converged solve earns: a structure reference that names no
// instance reaches its placeholder, whose members stand at their defaults,
// and the solved values rest on those where an equation, a condition or a
// procedure reads the placeholder. One warning for each structure type so
// read, naming its references; the advice names the shortest of them (a
// container hands its name to its submodels' references) and only where
// the inspector can name an instance of the type.
static std::vector<std::string> SolveWarnings(const Subject& s) {
  std::vector<std::string> out;
  if (!s.solved || !s.solve.Converged()) return out;
  struct Reached {
    KX_Containable* member;
    const KX_Containable* placeholder;
    std::string target;
  };
  std::vector<Reached> reached;
  std::unordered_set<const KX_Containable*> placeholders;
  PlaceholderReferences(s, [&](KX_Containable& m, const KX_Containable* placeholder, const std::string& target) {
    placeholders.insert(placeholder);
    reached.push_back({&m, placeholder, target});
  });
  if (reached.empty()) return out;
  const std::unordered_set<const KX_Containable*> read = PlaceholdersRead(s, placeholders);
  // The structure types read, in the order their first reference comes.
  std::vector<std::string> types;
  std::map<std::string, std::vector<const Reached*>> byType, allOfType;
  for (const auto& r : reached) {
    auto* made = dynamic_cast<const KX_Type*>(r.placeholder);
    std::string type = made ? made->KX_DefaultDESCRIPTION() : "";
    type = type.substr(0, type.find('\t'));
    if (type.find(' ') != std::string::npos) type = type.substr(type.find(' ') + 1);
    allOfType[type].push_back(&r);
    if (!read.count(r.placeholder)) continue;
    if (!byType.count(type)) types.push_back(type);
    byType[type].push_back(&r);
  }
  // The references an assignment names (a container hands its own
  // reference's name to its submodels').
  std::unordered_set<std::string> assigned;
  for (const auto& a : kvt::Assignments())
    if (a.property.empty()) assigned.insert(a.target);
  for (const auto& type : types) {
    const auto& refs = byType[type];
    std::vector<std::string> names;
    const Reached* shortest = refs.front();
    for (const Reached* r : refs) {
      names.push_back(r->member->FullName());
      if (r->member->FullName().size() < shortest->member->FullName().size()) shortest = r;
    }
    // The name is given where it comes from: while an assignment names the
    // reference, the reference of the type in the nearest container above.
    while (assigned.count(shortest->member->FullName())) {
      const KX_Containable* owner = shortest->member->Owner();
      const Reached* above = nullptr;
      for (const KX_Containable* o = owner ? owner->Owner() : nullptr; o && !above; o = o->Owner())
        for (const Reached* r : allOfType[type])
          if (r->member->Owner() == o) {
            above = r;
            break;
          }
      if (!above) break;
      shortest = above;
    }
    std::string text =
        "the solve converged on a placeholder structure" + std::string(refs.size() > 1 ? "s" : "") + " of type " +
        type + ": " + Listed(names) + (refs.size() > 1 ? " name" : " names") + " no structure instance and " +
        (refs.size() > 1 ? "reach placeholders" : "reaches the placeholder") +
        ", whose members stand at their defaults, and the solve reads " + (refs.size() > 1 ? "them" : "it");
    // An instance can be named only of a structure type the libraries export.
    const bool exported =
        dlsym(RTLD_DEFAULT, (type + "Factory").c_str()) && dlsym(RTLD_DEFAULT, ("_Compatibility" + type).c_str());
    if (exported)
      text += "; --structure NAME=" + type + " --set " +
              PathBelowInstance(*s.object, shortest->member->FullName(), s.holderName) + "=NAME names a real one";
    else
      text += "; the inspector cannot name one (" + type + " is not a structure type the libraries export)";
    out.push_back(text);
  }
  return out;
}

// The operation that fails in the equation a solver's message names as one
// that "cannot be evaluated", at the values its leaves hold; empty when the
// message names none or no operation fails there.
static std::string FailingOperation(const Subject& s, const std::string& message) {
  for (const char* lead : {"the residual of ", "the derivatives of "}) {
    const std::size_t at = message.find(lead);
    if (at == std::string::npos) continue;
    const std::size_t from = at + std::strlen(lead);
    const std::size_t end = message.find(") cannot be evaluated", from);
    if (end == std::string::npos) continue;
    const std::string name = message.substr(from, end + 1 - from);
    for (const auto& r : s.drive.objects) {
      if (!r.model) continue;
      for (const auto& e : r.model->SentEquations())
        if (!e.procedure && r.model->FullName() + "." + e.label + " (equation " + std::to_string(e.index) + ")" == name)
          return kvt::FailedOperation(e.tree);
    }
  }
  return "";
}

// The solver's message, readable: its clauses on lines of their own; where
// the equations and variables do not pair up, the over- and under-determined
// parts in full (the message names only the first few) and what settles them.
static std::string SolveAccount(const Subject& s, const std::vector<std::string>& chooser) {
  const kvt::SolveResult& r = s.solve;
  const bool structural = !r.overDetermined.equations.empty() || !r.overDetermined.variables.empty() ||
                          !r.underDetermined.equations.empty() || !r.underDetermined.variables.empty();
  std::vector<std::string> clauses;
  for (std::size_t at = 0; at <= r.message.size();) {
    const std::size_t next = std::min(r.message.find("; ", at), r.message.size());
    clauses.push_back(r.message.substr(at, next - at));
    at = next + 2;
  }
  // The unused variables are marked in the values; a clause counts them.
  if (!r.unused.empty())
    clauses.push_back(kvt::Counted(r.unused.size(), "free variable", "free variables") +
                      " that no equation in force mentions, left at their values (marked in the values)");
  std::string out = clauses.empty() ? "" : clauses[0];
  out += "\n";
  // Free variables that only conditions read: the solver counts them with
  // no equation, yet each must be fixed for the equations in force to stand.
  if (!chooser.empty())
    out += "  " + kvt::Counted(chooser.size(), "free variable", "free variables") +
           " that only the conditions in force read, choosing the equations in force; fix " +
           (chooser.size() == 1 ? "it" : "them") + " too: " + Listed(chooser) + "\n";
  if (!structural) {
    for (std::size_t k = 1; k < clauses.size(); ++k) out += "  " + clauses[k] + "\n";
    // An equation that cannot be evaluated: the operation that fails at the
    // values the variables hold.
    if (r.status == kvt::SolveStatus::EvaluationFailed) {
      const std::string failed = FailingOperation(s, r.message);
      if (!failed.empty()) out += "  the operation that fails: " + failed + "\n";
    }
    return out;
  }
  // A component the property package has no data for leaves its property
  // equations unsent: that, not a variable to fix, is the first thing to
  // settle.
  {
    const std::vector<std::string> unknown = ComponentsWithoutData();
    if (!unknown.empty())
      out += "  first: the property package has no data for " +
             std::string(unknown.size() == 1 ? "component " : "components ") + Listed(unknown) +
             " (see diagnostics), so the property equations that use " + (unknown.size() == 1 ? "it" : "them") +
             " are not sent and the parts below lack them; name components the package has (a misspelt name?) before "
             "fixing or freeing anything\n";
  }
  // What settles each part: a variable fixed for each one the part's
  // equations leave undetermined; a fixed variable freed (or an option
  // changed) for each equation too many.
  // An equation of time derivatives only is over-determined at every steady
  // state, whatever is fixed: no freed variable or option settles it here.
  const std::vector<std::string> dynamic = TimeDerivativeEquations(s, r.overDetermined);
  // An equation that reads no unknown (a sum over an empty list) is settled
  // by filling the list, not by freeing a variable.
  const NoUnknowns constant = EquationsWithoutUnknowns(s, r.overDetermined);
  auto part = [&](const char* what, const kvt::StructuralPart& p, bool over) {
    if (p.equations.empty() && p.variables.empty()) return;
    const std::size_t e = p.equations.size(), v = p.variables.size();
    const std::size_t surplus = over ? (e > v ? e - v : 0) : 0;
    const std::size_t settled = over ? std::min(dynamic.size() + constant.equations.size(), surplus) : 0;
    std::string advice;
    if (!over)
      advice = "fix " + std::to_string(v > e ? v - e : 0) + " of these variables" +
               (chooser.empty() ? std::string()
                                : " and the " + std::to_string(chooser.size()) + " the conditions read (" +
                                      std::to_string(v - std::min(v, e) + chooser.size()) + " in all)");
    else if (settled < surplus)
      advice = "free a fixed variable they use (or change an option) for each of the " +
               std::string(settled > 0 ? "other " : "") + kvt::Counted(surplus - settled, "equation", "equations") +
               " too many";
    out += "  " + std::string(what) + ": " + kvt::Counted(e, "equation", "equations") + " in " +
           kvt::Counted(v, "free variable", "free variables") + (advice.empty() ? "" : "; " + advice) + "\n";
    if (over && !constant.equations.empty()) {
      const std::size_t n = constant.equations.size();
      std::vector<std::string> lists;
      for (const auto& l : constant.emptyLists)
        lists.push_back("the component list \"" + l.first + "\" (" + Listed(l.second) + ")");
      out += "    " + kvt::Counted(n, "equation reads", "equations read") +
             " no unknown: " + Listed(constant.equations) +
             (constant.emptyLists.empty()
                  ? std::string("; no variable freed settles ") + (n == 1 ? "it" : "them") + "\n"
                  : "; " + std::string(n == 1 ? "its" : "their") + " sums run over no element, since " + Listed(lists) +
                        (lists.size() == 1 ? " is" : " are") + " empty: give the components (" + Listed(constant.fill) +
                        ")\n");
    }
    if (over)
      for (const auto& name : dynamic)
        out += "    " + name + " is an equation of time derivatives only: it holds in a dynamic run,\n" +
               "      and the stand-in solves steady states, so it cannot be solved here\n";
    if (!p.equations.empty()) out += "    equations\n" + Wrapped(p.equations, "      ");
    if (!p.variables.empty()) out += "    variables\n" + Wrapped(p.variables, "      ");
  };
  part("over-determined", r.overDetermined, true);
  part("under-determined", r.underDetermined, false);
  return out;
}

// The reference case's expected values against the solved ones.
static std::string ExpectedText(const Subject& s) {
  const ReferenceCase& c = *s.referenceCase;
  std::string out = "\nexpected (case " + c.name + ", " + c.where + ")\n";
  if (!s.ownSettings.empty())
    out += "  not judged: the expected values belong to the case as written, and the command line changed it (" +
           Listed(s.ownSettings) + ")\n";
  else if (!s.unsolved.empty())
    out += "  not judged: " + s.unsolved + "\n";
  for (const auto& source : c.sources) out += "  source: " + source + "\n";
  if (!c.command.empty()) out += "  command: " + c.command + "\n";
  for (const auto& check : s.checks) {
    const Expectation& e = check.expected;
    out += "  " + e.path + " = " + (check.found ? TextNumber(check.value) : std::string("(no such member)")) +
           ", expected " + TextNumber(e.value) + " within " + (e.relative ? "relative " : "absolute ") +
           TextNumber(e.tolerance) +
           (!s.Judged()   ? "  not judged"
            : check.Met() ? "  ok"
                          : "  NOT MET") +
           (e.note.empty() ? "" : "  (" + e.note + ")") + "\n";
    if (!check.found) out += "    " + check.notFound + "\n";
  }
  return out;
}

static std::string ExpectedJson(const Subject& s) {
  const ReferenceCase& c = *s.referenceCase;
  std::string out = "  \"case\": {\"name\": " + Json(c.name) + ", \"where\": " + Json(c.where) +
                    ", \"sources\": " + JsonList(c.sources) + ", \"command\": " + Json(c.command) +
                    ", \"judged\": " + (s.Judged() ? "true" : "false") +
                    ", \"changed_by\": " + JsonList(s.ownSettings) + ", \"expected\": [";
  bool first = true;
  for (const auto& check : s.checks) {
    const Expectation& e = check.expected;
    out += std::string(first ? "\n" : ",\n") + "    {\"path\": " + Json(e.path) +
           ", \"value\": " + (check.found ? JsonNumber(check.value) : "null") +
           ", \"expected\": " + JsonNumber(e.value) + ", \"relative\": " + (e.relative ? "true" : "false") +
           ", \"tolerance\": " + JsonNumber(e.tolerance) + ", \"met\": " +
           (!s.Judged()   ? "null"
            : check.Met() ? "true"
                          : "false") +
           ", \"not_found\": " + (check.found ? "null" : Json(check.notFound)) + "}";
    first = false;
  }
  return out + "\n  ]},\n";
}

std::string PathBelowInstance(KX_Type& object, const std::string& name, const std::string& holderName) {
  std::string path = name;
  // Takes "PREFIX." off the front (ignoring case) when what follows is not
  // empty and the object has no member called PREFIX.
  const auto without = [&](const std::string& prefix) {
    if (prefix.empty() || path.size() <= prefix.size() + 1 || path[prefix.size()] != '.' ||
        strncasecmp(path.c_str(), prefix.c_str(), prefix.size()) != 0)
      return;
    if (auto* container = object.AsContainer(); container && container->FindProperty(prefix.c_str())) return;
    path.erase(0, prefix.size() + 1);
  };
  without(holderName);
  without("B1");
  return path;
}

namespace {
// The object a name as the report prints it starts from, and its path below
// that object: a named structure instance of the flowsheet and the rest, or
// the driven object and PathBelowInstance's path.
std::pair<KX_Type*, std::string> StartOfName(KX_Type& object, const std::string& name, const std::string& holderName) {
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos && kvt::NamesStructureInstances())
    if (KX_StructureType* instance = kvt::FindStructureInstance(name.substr(0, dot)))
      return {instance, name.substr(dot + 1)};
  return {&object, PathBelowInstance(object, name, holderName)};
}
}  // namespace

KX_VarParamProp* MemberNamed(KX_Type& object, const std::string& name, const std::string& holderName, std::string* why,
                             bool suggest) {
  const auto [start, path] = StartOfName(object, name, holderName);
  KX_VarParamProp* member = kvt::FindByPath(*start, path);
  if (!member && why) *why = kvt::WhyNamesNothing(*start, path, suggest);
  return member;
}

std::string TextReport(const Subject& s) {
  std::ostringstream out;
  out.exceptions(std::ios::badbit);
  TextReport(s, out);
  return out.str();
}

const char* HowTheDriveStopped(const std::string& reason) {
  return kvt::SaysStorageRanOut(reason) ? "because the storage ran out" : "at a limit";
}

void TextReport(const Subject& s, std::ostream& out) {
  Lines L(out);
  auto* top = dynamic_cast<KX_Type*>(s.object);
  const std::string topName = s.object->FullName() + ".";
  L << "type      " << s.typeName << "\n";
  L << "identity  " << OneLine(top->KX_DefaultDESCRIPTION()) << "\n";
  if (!s.holderName.empty())
    L << "held      inside " << s.holderName << ", which supplies its external members " << Listed(s.supplied)
      << " as its container would\n";
  if (!s.namedLists.empty()) L << "lists     " << Listed(s.namedLists) << " defined empty, as the types name them\n";
  Shown shown(s);
  if (s.driveStopped)
    L << "stopped   the drive stopped " << HowTheDriveStopped(s.stopReason)
      << ", which the last of the diagnostics names; below is the state it "
         "stopped in, "
      << kStoppedReportEntries << " entries of each list and " << kStoppedReportValueBytes
      << " bytes of each value at most\n";
  // A line for the entries of a list left out, when there are any.
  const auto leftOut = [&](std::size_t before, const char* what, const char* indent = "  ") {
    const std::size_t n = shown.Count(what) - before;
    if (n > 0) L << indent << "... " << n << " more " << what << " left out (the drive stopped)\n";
  };
  L << "\nmembers (registration order; fixed variables marked, the flowsheet globals after)\n";
  std::vector<std::string> globals, globalsUnbound;
  std::size_t memberIndex = 0;
  Members(s, [&](KX_Containable& m) {
    if (!shown.Entry(memberIndex++, 0, "members")) return;
    kvt::LinkView global;
    if (IsGlobalLink(m, global)) {
      // Its value, as the binding noted it ("flowsheet global = 9726.85").
      const std::string valueNote = "flowsheet global = ";
      const bool valued = global.note.compare(0, valueNote.size(), valueNote) == 0;
      globals.push_back(m.Name() + (valued ? " = " + global.note.substr(valueNote.size()) : ""));
      if (!global.bound) globalsUnbound.push_back(m.Name() + ": " + LinkText(global));
      return;
    }
    L << "  " << m.Name() << "  [" << ClassName(m) << ", " << Direction(m.RegisteredDirection()) << "]";
    std::string port = PortNote(m);
    if (!port.empty()) L << "  " << port;
    if (m.HasDescription()) L << "  \"" << m.Description() << "\"";
    // A value and its unit ("= 0.6 m"), when it has one.
    const auto value = [&](const std::string& text, const char* unit) {
      if (text.empty()) return;
      L << "  = " << Esc(text);
      if (*unit) L << ' ' << unit;
    };
    KX_Type* typed = m.AsType();
    auto* vp = typed ? typed : kvt::TypeCast<KX_VarParamProp>(&m);
    if (vp) value(ShownValue(shown, *vp), UnitText(m));
    if (IsFixed(m)) L << "  fixed";
    for (auto& p : m.ExternalsPairs()) L << "  externals " << p.first << "->" << p.second;
    kvt::LinkView link;
    if (ViewedLink(m, link)) {
      L << "  ";
      WriteLink(L, link);
    }
    auto* multiport = typed ? kvt::TypeCast<KX_MULTIPORT_BaseType>(typed) : nullptr;
    // Its connection names, as a set text.
    std::string connections = multiport ? shown.Value(multiport->ConnectionSet().v()) : "";
    if (!connections.empty()) L << "  connections " << Esc(connections);
    L << "\n";
    std::size_t total = 0;
    const std::vector<KX_Type*> elements =
        FirstElements(typed ? ElementArray(*typed, multiport) : nullptr, shown.Most(), total);
    for (KX_Type* e : elements) {
      L << "    " << Esc(e->Name());
      value(ShownValue(shown, *e), UnitText(*e));
      L << (IsFixed(*e) ? "  fixed\n" : "\n");
    }
    shown.LeftOut("elements", total - elements.size());
    if (total > elements.size())
      L << "    ... " << total - elements.size() << " more elements of " << m.Name()
        << " left out (the drive stopped)\n";
  });
  leftOut(0, "members");
  if (!globals.empty()) {
    L << "\nflowsheet globals the type links (" << globals.size()
      << ", each bound to the flowsheet's global of its name)\n"
      << Wrapped(globals, "  ");
    for (const auto& u : globalsUnbound) L << "  " << u << "\n";
  }
  // The flowsheet globals every model links are counted per object; the
  // other reference members (and a global left unbound) one a line.
  L << "\nreference members (member: what it stands for)\n";
  bool anyLink = false;
  std::vector<std::string> globalCounts;
  std::string countedOwner;
  int counted = 0;
  auto flush = [&] {
    if (counted > 0) globalCounts.push_back(std::to_string(counted) + " of " + countedOwner);
    counted = 0;
  };
  Links(s, [&](KX_Containable& m, const kvt::LinkView& v) {
    anyLink = true;
    if (v.kind == "global" && v.bound) {
      const std::string path = Relative(s, m, topName);
      const std::size_t dot = path.rfind('.');
      const std::string owner = dot == std::string::npos ? s.object->FullName() : path.substr(0, dot);
      if (owner != countedOwner) flush();
      countedOwner = owner;
      ++counted;
      return;
    }
    L << "  " << Relative(s, m, topName) << ": ";
    WriteLink(L, v);
    L << "\n";
  });
  flush();
  if (!globalCounts.empty())
    L << "  flowsheet globals, each bound to the flowsheet's global of its name:\n" << Wrapped(globalCounts, "    ");
  if (!anyLink) L << "  none\n";
  // The property assigned (SPEC, LOWER, VALUE ...) is named, so that an
  // assignment to a member's VALUE reads apart from one to the member itself.
  L << "\nassignments (statement, target, property unless the member itself, value, form, tag, level)\n";
  ForShownAssignments(s, shown, [&](const kvt::AssignmentRecord& a) {
    L << "  " << a.statement << "  " << Esc(a.target);
    if (!a.property.empty()) L << " property " << a.property;
    L << " := " << Esc(shown.Value(a.value)) << "  (" << a.form << ", tag " << a.tag << ", level " << a.level << ")";
    if (!a.applied) L << "  not applied";
    if (!a.note.empty()) L << "  [" << shown.Value(a.note) << "]";
    L << "\n";
  });
  leftOut(0, "assignments");
  L << "\nequations (label, group: residual)\n";
  for (const auto& r : s.drive.objects) {
    if (!r.model) continue;
    std::string who = Relative(s, *r.model, topName);
    if (!r.model->SentEquations().empty() && !who.empty()) L << "  in " << who << "\n";
    for (const auto& e : r.model->SentEquations()) {
      L << "  " << e.label << "  g" << e.group << ":  "
        << (e.procedure ? e.procedure->Describe() : kvt::PrintTree(e.tree)) << "\n";
    }
    for (const auto& c : r.model->SentConditions())
      L << "  " << c.label << "  if (level " << c.level << "):  " << kvt::PrintTree(c.tree) << "\n";
    for (const auto& c : r.model->SentConnections())
      L << "  connection " << c.connection << ": " << c.first << " = " << c.second << "  g" << c.group << "\n";
    for (const auto& p : r.model->ProcedureCalls())
      L << "  procedure " << p.label << " (" << ProcedureClass(p) << ", call site " << p.callSite << ", flag " << p.flag
        << "): " << p.equations << " equation(s)  g" << p.group << "\n";
  }
  if (!kvt::Connections().empty()) {
    L << "\nconnections made by assignments\n";
    std::size_t index = 0;
    for (const auto& c : kvt::Connections())
      if (shown.Entry(index++, 0, "connections made by assignments"))
        L << "  " << c.statement << "  " << c.connection << ": " << c.first << " to " << c.second << "\n";
    leftOut(0, "connections made by assignments");
  }
  L << "\ncounts  equations " << EquationsCounted(s, s.drive.equations) << ", nonzeros " << s.drive.nonzeros
    << ", conditions " << s.drive.conditions << ", procedure calls " << s.drive.procedureCalls << ", connections "
    << s.drive.connections << "\n";
  if (s.solved) {
    const kvt::SolveResult& r = s.solve;
    const std::vector<std::string> chooser = UndeterminedConditionVariables(s);
    const std::unordered_set<std::string> choosing(chooser.begin(), chooser.end());
    L << "\nsolve  " << (s.driveStopped ? "not solved" : kvt::SolveStatusName(r.status)) << ": "
      << SolveAccount(s, chooser) << "  iterations " << r.iterations << ", residual norm " << r.residualNorm
      << " (scaled " << r.scaledResidualNorm << "), equations " << r.equations << ", free variables " << r.freeVariables
      << ", passes " << r.passes << ", blocks " << r.blocks << " (largest " << r.largestBlock << ")\n";
    L << "\nvalues\n";
    for (const auto& v : r.variables)
      L << "  " << (std::none_of(v.name.begin(), v.name.end(), IsControl) ? v.name : Escaped(std::string(v.name)))
        << " = " << WithUnit(TextNumber(v.value), std::string(v.unit))
        << (!v.free                               ? "  (fixed)"
            : !v.unused                           ? ""
            : choosing.count(std::string(v.name)) ? "  (in no equation, read by a condition in force: fix it)"
                                                  : "  (in no equation: not solved for)")
        << "\n";
  }
  if (s.referenceCase) L << ExpectedText(s);
  L << "\ndiagnostics\n";
  if (kvt::Diagnostics().empty()) L << "  none\n";
  std::size_t index = 0;
  const std::size_t diagnostics = kvt::Diagnostics().size();
  for (const auto& d : kvt::Diagnostics()) {
    // The last, the stop's reason, after the line for those left out.
    if (s.driveStopped && index + 1 == diagnostics) leftOut(0, "diagnostics");
    const bool last = ++index == diagnostics;
    if (shown.Entry(index - 1, diagnostics, "diagnostics", true)) L << "  " << Esc(last ? d : shown.Value(d)) << "\n";
  }
  std::vector<std::string> warnings = s.drive.warnings;
  for (auto& w : SolveWarnings(s)) warnings.push_back(std::move(w));
  if (!warnings.empty()) {
    L << "\nwarnings\n";
    for (const auto& w : warnings) L << "  " << Esc(w) << "\n";
  }
  L.Pass();
}

namespace {
// A stream's buffer that keeps what it is given in parts of about
// kPartBytes: a report made whole is held in little more storage than its
// text, with no copy of it at the end.
class PartsBuffer : public std::streambuf {
 public:
  explicit PartsBuffer(std::vector<std::string>& parts) : m_parts(parts) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    Part().append(text, static_cast<std::size_t>(size));
    return size;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) Part().push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

 private:
  static constexpr std::size_t kPartBytes = 1 << 16;
  std::string& Part() {
    if (m_parts.empty() || m_parts.back().size() >= kPartBytes) m_parts.emplace_back();
    return m_parts.back();
  }
  std::vector<std::string>& m_parts;
};
}  // namespace

std::vector<std::string> JsonReport(const Subject& s) {
  std::vector<std::string> parts;
  PartsBuffer buffer(parts);
  std::ostream out(&buffer);
  // Storage that runs out while the parts grow is thrown on.
  out.exceptions(std::ios::badbit);
  JsonReport(s, out);
  return parts;
}

void JsonReport(const Subject& s, std::ostream& out) {
  Lines L(out);
  auto* top = dynamic_cast<KX_Type*>(s.object);
  L << "{\n  \"type\": " << Json(s.typeName) << ",\n  \"identity\": " << Json(top->KX_DefaultDESCRIPTION());
  if (!s.holderName.empty())
    L << ",\n  \"holder\": {\"name\": " << Json(s.holderName) << ", \"supplies\": " << JsonList(s.supplied) << "}";
  L << ",\n  \"component_lists_defined\": " << JsonList(s.namedLists) << ",\n  \"members\": [";
  bool first = true;
  Shown shown(s);
  std::size_t index = 0;
  Members(s, [&](KX_Containable& m) {
    if (!shown.Entry(index++, 0, "members")) return;
    L << (first ? "\n" : ",\n") << "    {\"name\": " << Json(m.Name())
      << ", \"description\": " << (m.HasDescription() ? Json(m.Description()) : "null")
      << ", \"direction\": " << static_cast<int>(m.RegisteredDirection()) << ", \"class\": " << Json(ClassName(m));
    auto* t = dynamic_cast<KX_Type*>(&m);
    if (t && m.RegisteredDirection() != KX_DirNone) {
      if (!t->IsToBeExported())
        L << ", \"exported\": false";
      else
        L << ", \"host_port_type\": " << (t->HostPortGiven() ? std::to_string(t->HostPort()) : "null");
    }
    if (auto* vp = dynamic_cast<KX_VarParamProp*>(&m)) {
      const std::string v = ShownValue(shown, *vp);
      if (!v.empty()) L << ", \"value\": " << JsonValue(m, v);
    }
    if (!UnitOf(m).empty()) L << ", \"unit\": " << Json(UnitOf(m));
    if (IsFixed(m)) L << ", \"fixed\": true";
    kvt::LinkView link;
    if (kvt::ViewLink(m, link)) L << ", \"link\": " << LinkJson(link);
    if (auto* multiport = dynamic_cast<KX_MULTIPORT_BaseType*>(&m)) {
      L << ", \"connections\": [";
      bool firstName = true;
      const auto& names = multiport->ConnectionSet().v().Strings();
      std::size_t at = 0;
      for (const auto& n : names) {
        if (!shown.Entry(at++, names.size(), "connection names")) continue;
        L << (firstName ? "" : ", ") << Json(n);
        firstName = false;
      }
      L << "]";
    }
    if (dynamic_cast<KX_Matrix*>(&m) || dynamic_cast<KX_MULTIPORT_BaseType*>(&m)) {
      L << ", \"elements\": [";
      bool firstElement = true;
      std::size_t total = 0;
      const std::vector<Element> elements = Elements(m, true, shown.Most(), total);
      shown.LeftOut("elements", total - elements.size());
      for (const auto& e : elements) {
        L << (firstElement ? "" : ", ") << "{\"name\": " << Json(e.name);
        if (!e.value.empty())
          L << ", \"value\": "
            << (e.json.size() > kStoppedReportValueBytes && shown.Bounded() ? Json(shown.Value(e.value)) : e.json);
        if (!e.unit.empty()) L << ", \"unit\": " << Json(e.unit);
        if (e.fixed) L << ", \"fixed\": true";
        L << "}";
        firstElement = false;
      }
      L << "]";
    }
    L << "}";
    first = false;
  });
  L << "\n  ],\n  \"links\": [";
  first = true;
  Links(s, [&](KX_Containable& m, const kvt::LinkView& v) {
    L << (first ? "\n" : ",\n") << "    {\"member\": " << Json(Relative(s, m)) << ", \"link\": " << LinkJson(v) << "}";
    first = false;
  });
  L << "\n  ],\n  \"assignments\": [";
  first = true;
  ForShownAssignments(s, shown, [&](const kvt::AssignmentRecord& a) {
    L << (first ? "\n" : ",\n") << "    {\"statement\": " << a.statement << ", \"target\": " << Json(a.target)
      << ", \"property\": " << Json(a.property) << ", \"form\": " << Json(a.form)
      << ", \"value\": " << Json(shown.Value(a.value)) << ", \"tag\": " << a.tag << ", \"level\": " << a.level
      << ", \"applied\": " << (a.applied ? "true" : "false") << ", \"note\": " << Json(shown.Value(a.note)) << "}";
    first = false;
  });
  L << "\n  ],\n  \"equations\": [";
  first = true;
  for (const auto& r : s.drive.objects) {
    if (!r.model) continue;
    for (const auto& e : r.model->SentEquations()) {
      L << (first ? "\n" : ",\n") << "    {\"object\": " << Json(Relative(s, *r.model))
        << ", \"label\": " << Json(e.label) << ", \"group\": " << e.group
        << ", \"tree\": " << Json(e.procedure ? e.procedure->Describe() : kvt::PrintTree(e.tree))
        << ", \"nonzeros\": " << e.nonzeros << "}";
      first = false;
    }
  }
  L << "\n  ],\n  \"conditions\": [";
  first = true;
  for (const auto& r : s.drive.objects) {
    if (!r.model) continue;
    for (const auto& c : r.model->SentConditions()) {
      L << (first ? "\n" : ",\n") << "    {\"object\": " << Json(Relative(s, *r.model))
        << ", \"label\": " << Json(c.label) << ", \"level\": " << c.level
        << ", \"tree\": " << Json(kvt::PrintTree(c.tree)) << "}";
      first = false;
    }
  }
  L << "\n  ],\n  \"procedures\": [";
  first = true;
  for (const auto& r : s.drive.objects) {
    if (!r.model) continue;
    for (const auto& p : r.model->ProcedureCalls()) {
      L << (first ? "\n" : ",\n") << "    {\"object\": " << Json(Relative(s, *r.model))
        << ", \"label\": " << Json(p.label) << ", \"class\": " << Json(ProcedureClass(p)) << ", \"group\": " << p.group
        << ", \"call_site\": " << p.callSite << ", \"flag\": " << p.flag << ", \"equations\": " << p.equations << "}";
      first = false;
    }
  }
  L << "\n  ],\n  \"connections\": [";
  first = true;
  for (const auto& r : s.drive.objects) {
    if (!r.model) continue;
    for (const auto& c : r.model->SentConnections()) {
      L << (first ? "\n" : ",\n") << "    {\"object\": " << Json(Relative(s, *r.model))
        << ", \"connection\": " << Json(c.connection) << ", \"first\": " << Json(c.first)
        << ", \"second\": " << Json(c.second) << ", \"group\": " << c.group << "}";
      first = false;
    }
  }
  // The connections assignments made (statement, connection, its ends), as
  // the text report lists them.
  L << "\n  ],\n  \"connections_made_by_assignments\": [";
  first = true;
  index = 0;
  for (const auto& c : kvt::Connections()) {
    if (!shown.Entry(index++, 0, "connections made by assignments")) continue;
    L << (first ? "\n" : ",\n") << "    {\"statement\": " << c.statement << ", \"model\": " << Json(c.model)
      << ", \"connection\": " << Json(c.connection) << ", \"first\": " << Json(c.first)
      << ", \"second\": " << Json(c.second) << "}";
    first = false;
  }
  L << "\n  ],\n  \"counts\": {\"equations\": " << s.drive.equations << ", \"nonzeros\": " << s.drive.nonzeros
    << ", \"conditions\": " << s.drive.conditions << ", \"procedure_calls\": " << s.drive.procedureCalls
    << ", \"connections\": " << s.drive.connections << "},\n";
  if (s.solved) {
    const kvt::SolveResult& r = s.solve;
    L << "  \"values\": {";
    std::vector<std::string> names;
    for (const auto& v : r.variables) names.emplace_back(v.name);
    const std::vector<std::string> keys = UniqueKeys(names);
    for (std::size_t k = 0; k < keys.size(); ++k)
      L << (k == 0 ? "\n" : ",\n") << "    " << Json(keys[k]) << ": " << JsonNumber(r.variables[k].value);
    L << "\n  },\n  \"units\": {";
    first = true;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (r.variables[k].unit.empty()) continue;
      L << (first ? "\n" : ",\n") << "    " << Json(keys[k]) << ": " << Json(std::string(r.variables[k].unit));
      first = false;
    }
    L << "\n  },\n  \"solve\": {\"status\": " << Json(s.driveStopped ? "not solved" : kvt::SolveStatusName(r.status))
      << ", \"iterations\": " << r.iterations << ", \"residual_norm\": " << JsonNumber(r.residualNorm)
      << ", \"scaled_residual_norm\": " << JsonNumber(r.scaledResidualNorm) << ", \"equations\": " << r.equations
      << ", \"free_variables\": " << r.freeVariables << ", \"passes\": " << r.passes << ", \"blocks\": " << r.blocks
      << ", \"largest_block\": " << r.largestBlock << ", \"over_determined\": " << JsonPart(r.overDetermined)
      << ", \"under_determined\": " << JsonPart(r.underDetermined)
      << ", \"time_derivatives_only\": " << JsonList(TimeDerivativeEquations(s, r.overDetermined)) << ", \"unused\": [";
    first = true;
    for (const auto& u : r.unused) {
      L << (first ? "" : ", ") << Json(std::string(u));
      first = false;
    }
    L << "], \"read_by_conditions_only\": " << JsonList(UndeterminedConditionVariables(s))
      << ", \"message\": " << Json(kvt::SolveMessage(r)) << "},\n";
  }
  if (s.referenceCase) L << ExpectedJson(s);
  L << "  \"diagnostics\": [";
  first = true;
  index = 0;
  const std::size_t diagnostics = kvt::Diagnostics().size();
  for (const auto& d : kvt::Diagnostics()) {
    const bool last = ++index == diagnostics;
    if (!shown.Entry(index - 1, diagnostics, "diagnostics", true)) continue;
    L << (first ? "" : ", ") << Json(last ? d : shown.Value(d));
    first = false;
  }
  L << "],\n  \"warnings\": [";
  first = true;
  std::vector<std::string> warnings = s.drive.warnings;
  for (auto& w : SolveWarnings(s)) warnings.push_back(std::move(w));
  for (const auto& w : warnings) {
    L << (first ? "" : ", ") << Json(w);
    first = false;
  }
  L << "]";
  if (s.driveStopped) {
    // Why the drive stopped, and what of the state it stopped in is left
    // out above, by what it is.
    L << ",\n  \"stopped\": {\"reason\": " << Json(s.stopReason)
      << ", \"entries_shown_at_most\": " << kStoppedReportEntries
      << ", \"value_bytes_shown_at_most\": " << kStoppedReportValueBytes << ", \"left_out\": {";
    first = true;
    for (const auto& l : shown.LeftOutAll()) {
      L << (first ? "" : ", ") << Json(l.first) << ": " << l.second;
      first = false;
    }
    L << "}}";
  }
  L << "\n}\n";
  L.Pass();
}

}  // namespace inspect
