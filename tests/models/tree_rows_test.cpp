// The value of every equation and condition a type sends, against the
// equation or condition written out again as data: tests/models/tree_rows/
// *.rows hold, type by type, the settings each type is driven under and one
// row per label, in the infix form the type's equation tables use. The tree
// sent is evaluated by the host and the row by the evaluator below from the
// same names at kPoints points (ValueAt: members of either sign and of many
// sizes, integers of 3 or more, the host's clock at several times); at each
// point where either has a value the two must agree within 1e-10 of the size
// of the terms the row's value is made of (members and numbers at their
// value, terms of numbers alone at the value they make, a max's untaken
// operand at nothing), and so must each delay's time and each comparison's
// two operands; the comparisons, "and"s and "or"s are the row's, in its
// order. A point where neither has a value is passed over; one where one
// alone has a value fails, and so does a tree with a value at no point.
// Each abs, max, min, list extreme and comparison of a row must be met on
// each of its sides over the points, or a one-sided line names it. At the
// first point both read the same members. A label the type sends under a
// setting must have a row or a skip line saying why it is not evaluated
// there; a row must be sent under each setting it applies under (an @ list
// names them, an absent line takes one out of a row without @); a row no
// setting reaches, a control line that names no setting of its block, and
// a skip, one-sided or value line that nothing uses are faults of the
// data.
//
// The form of a .rows file, a line at a time ("#" outside quotes starts a
// comment; "\#" is a "#" of a name):
//   type NAME                 the exported type (its factory NAMEFactory)
//   components A,B            the default component list (BENZENE,TOLUENE)
//   values positive           members take positive values at the first
//                             point and every second one after it, for
//                             trees of roots and logs
//   base TYPE                 the type's base sends its equations too: the
//                             base type's rows serve the labels without a
//                             row of their own
//   diagnostics REASON        the drive reports diagnostics, and why that is
//                             no fault of the type (else none may be); a
//                             setting the drive refuses fails all the same
//   diagnostic TEXT           a diagnostic the drive reports: each one
//                             reported holds the text of a diagnostic line,
//                             and each line's text is reported under some
//                             setting
//   value PATH = NUMBER       the member's value at the first point, where
//                             the hash's would leave an equation without one
//                             (a log's argument, an exponent's size)
//   index j = 1..3            the elements of an index a row runs over
//   index s = S1,S2           (c runs over the components unless given)
//   setting NAME: K=V; K=V    a drive under these settings ("LIST:OPTION"
//                             keys set a component list's option, as in the
//                             sweep's run settings, "LIST:COMPONENTS" its
//                             components; "connect:PORT=A,B" connects a
//                             multiport under those names; "list:PATH=LIST"
//                             gives the port, submodel or structure (a
//                             structure reference: the structure it
//                             stands for) at PATH the
//                             component list LIST (a submodel the
//                             assignments make is given it after a first
//                             drive, and the type driven again);
//                             "chemistry:NAME=1,2" names a chemistry
//                             structure NAME with those solids;
//                             "index:NAME=A,B" gives the index NAME those
//                             elements in this drive); none: one drive as
//                             is
//   LABEL [@SETTING,..|@!SETTING,..] [[c; j=1..2; s=S1,S2; i|p=1|AB,2|B; k in D]]: EQUATION
//                             one row: the k-th equation or condition sent
//                             under LABEL is the k-th element of the
//                             indices' product (the first index outermost;
//                             names joined by | run together over the tuples
//                             given; k in D: k over the index line D's
//                             elements); with @ only under the settings named,
//                             each of which must send the label; with @!
//                             under every setting of the block but those,
//                             without @ under every one: each of which must
//                             send it but those an absent line names
//   index R(1) = A            the elements of sum{k in R(i)}(t) at i = 1
//   skip LABEL.. [@SETTING,..]: REASON
//                             a label sent but not evaluated, and why: under
//                             the settings named, each of which sends it
//                             where no row of it applies (none: under any,
//                             for a label with no row)
//   one-sided LABEL NODE[(K)] [NODE..] [LABEL NODE..] [@SETTING,..]: REASON
//                             the K-th (1: the first) abs, max, min,
//                             maxlist, minlist or comparison (>, <, >=, <=,
//                             ==, !=) of LABEL's rows (those sent under the
//                             settings named; none: every one), in their
//                             order, is met on some side alone, and why no
//                             point can meet the other; a node met on every
//                             side, and one no row has, fail
//   absent LABEL.. [@SETTING,..]: REASON
//                             the label must not be sent (under the
//                             settings named; none: under any)
// Every @ names a setting of its block ("default" where none is given);
// every value line names a member a tree reads.
// EQUATION is "a = b" (sent as a - b), "residual: r", or a condition:
// comparisons "a > b" (>, <, >=, <=, ==, != or <>; EOp 9 to 12 are >, <,
// >=, <=) joined by "and" and "or"
// ("and" binding tighter), a text member compared with a "text" without
// regard to case. Terms: numbers,
// members (NAME, NAME(i,...), paths A(1).B, names in backquotes as the
// tables print them; indices are index names, integers, index +/- an
// integer, or element texts; an integer index alone is its element),
// der(member) (its time derivative), + - * /
// ^, exp ln log10 sqrt abs sqr sin cos tanh max min maxlist minlist delay,
// time (the host's clock), and sum{i}(t) / prod{i}(t) over an index's elements (sum{k in D}(t),
// sum{k in D(i)}(t) over an index line's).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "inspector/exported_types.h"
#include "inspector/externals_holder.h"
#include "inspector/flowsheet_setup.h"
#include "kvt_links.h"
#include "kvt_settings.h"
#include "member_values.h"
#include "ostrel_reactions.h"
#include "rows_files.h"
#include "stratum.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace tree_rows {

using rows_files::ElementTexts;
using rows_files::SplitOn;
using rows_files::Trimmed;
using rows_files::Upper;

// The points each row is evaluated at. The first gives each member a value
// from 1 to 3 in size, of either sign unless the type asks for positive
// values; the others spread the sizes from 0.01 to 100, of either sign (at
// the odd points only for a type that asks for positive values), so that
// each abs, max, min and comparison is met on each of its sides. An integer
// member takes a value of at least 3, none two alike in an equation, a
// logical one 0 or 1 by the point.
constexpr int kPoints = 16;

double ValueAt(const std::string& path, bool positive, int point = 0) {
  if (point == 0) return testing_support::MemberValue(path, positive);
  // The name's hash mixed through (its low bits alone follow the parity of
  // the name's letters).
  std::uint64_t h = testing_support::NameHash(path) + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(point);
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  const double decades = point % 4 >= 2 ? 20.0 : 2.0;
  const double size = std::pow(10.0, decades * (2.0 * static_cast<double>((h >> 8) % 1000003) / 1000003.0 - 1.0));
  return (h & 1) && (!positive || point % 2 == 1) ? -size : size;
}

// ---------------------------------------------------------------- equations

// The host's clock while an equation is evaluated: a time of its own.
constexpr double kTime = 1.6180339887;

// An index's current element: an integer or a text.
struct Element {
  bool isText = false;
  long long integer = 0;
  std::string text;
  std::string Text() const { return isText ? text : std::to_string(integer); }
};
using Binding = std::map<std::string, Element>;
using Domains = std::map<std::string, std::vector<Element>>;

struct Node;

// What a row's terms are evaluated against: the members' values by path, the
// indices' current elements and their domains; and what the evaluation
// notes: the sides of each abs, max, min and comparison taken, and the
// values the host's tree is compared at beside its own (each delay's time,
// each comparison's operands), with their sizes.
struct Point {
  std::function<double(const std::string&)> member;
  // A text member's text, for a comparison with a text; false for a member
  // that holds a number.
  std::function<bool(const std::string&, std::string&)> text;
  Binding binding;
  const Domains* domains = nullptr;
  double size = 0;  // the size of the terms the value is made of: the rounding's scale
  std::map<const Node*, unsigned>* sides = nullptr;
  std::vector<std::pair<double, double>>* probes = nullptr;  // value, size
};

struct Node {
  enum Kind { Number, Member, Derivative, Unary, Binary, Call, Reduce, Time, Compare, Logic, Text } kind = Number;
  double number = 0;
  char op = 0;        // Unary '-'; Binary + - * / ^
  std::string name;   // Call's function, Reduce's sum/prod, Compare's and Logic's operator, Text's text
  std::string index;  // Reduce's index
  std::vector<std::unique_ptr<Node>> args;
  // A member path: its segments, each a name and its indices' patterns.
  struct Segment {
    std::string name;
    std::vector<std::vector<std::string>> indices;  // each index as tokens: name/int/text, +/-, int
  };
  std::vector<Segment> path;
  // Numbers alone below it: the value is exact but for its own rounding,
  // and weighs its value, however large its operands (1e10 - 1e10 weighs
  // nothing).
  bool constant = false;
};

// Marks each node whose terms are numbers alone (Node::constant).
bool MarkConstants(Node& n) {
  bool constant = n.kind == Node::Number || n.kind == Node::Unary || n.kind == Node::Binary ||
                  (n.kind == Node::Call && n.name != "delay");
  for (auto& a : n.args) constant = MarkConstants(*a) && constant;
  n.constant = constant;
  return constant;
}

class Parser {
 public:
  explicit Parser(const std::string& text) : m_text(Normalised(text)) {}

  // A condition: comparisons of sums (> < >= <= == != <>) joined by "and"
  // and "or", "and" binding tighter, in parentheses as they stand.
  std::unique_ptr<Node> Condition(std::string& error) {
    std::unique_ptr<Node> result;
    try {
      m_at = 0;
      result = Or();
      Skip();
      if (m_at != m_text.size()) throw "unread text from \"" + m_text.substr(m_at) + "\"";
    } catch (const std::string& why) {
      error = why;
      return nullptr;
    }
    MarkConstants(*result);
    return result;
  }

  std::unique_ptr<Node> Equation(std::string& error) {
    std::unique_ptr<Node> result;
    try {
      std::string body = m_text;
      const std::string lead = "residual:";
      const std::size_t r = body.find(lead);
      if (r != std::string::npos && Trimmed(body.substr(0, r)).empty()) {
        m_text = body.substr(r + lead.size());
        m_at = 0;
        result = Sum();
      } else {
        m_at = 0;
        auto lhs = Sum();
        Skip();
        if (!Take('=')) throw std::string("expected = or the end after the left side");
        auto rhs = Sum();
        result = Binary('-', std::move(lhs), std::move(rhs));
      }
      Skip();
      if (m_at != m_text.size()) throw "unread text from \"" + m_text.substr(m_at) + "\"";
    } catch (const std::string& why) {
      error = why;
      return nullptr;
    }
    MarkConstants(*result);
    return result;
  }

 private:
  // The typeset minus, times and division signs as their ASCII forms.
  static std::string Normalised(const std::string& s) {
    std::string out = s;
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\xE2\x88\x92", "-"}, {"\xC3\x97", "*"}, {"\xC2\xB7", "*"}, {"\xC3\xB7", "/"}, {"\xE2\x80\x93", "-"}})
      for (std::size_t at; (at = out.find(from)) != std::string::npos;) out.replace(at, from.size(), to);
    return out;
  }
  static std::unique_ptr<Node> Binary(char op, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Binary;
    n->op = op;
    n->args.push_back(std::move(a));
    n->args.push_back(std::move(b));
    return n;
  }
  void Skip() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  }
  bool Peek(char ch) {
    Skip();
    return m_at < m_text.size() && m_text[m_at] == ch;
  }
  bool Take(char ch) {
    if (!Peek(ch)) return false;
    ++m_at;
    return true;
  }
  void Expect(char ch) {
    if (!Take(ch)) throw std::string("expected ") + ch + " at \"" + m_text.substr(m_at) + "\"";
  }
  bool TakeWord(const char* word) {
    Skip();
    const std::size_t n = std::strlen(word);
    if (m_text.compare(m_at, n, word) != 0) return false;
    if (m_at + n < m_text.size() &&
        (std::isalnum(static_cast<unsigned char>(m_text[m_at + n])) || m_text[m_at + n] == '_'))
      return false;
    m_at += n;
    return true;
  }
  static std::unique_ptr<Node> Joined(Node::Kind kind, const std::string& op, std::unique_ptr<Node> a,
                                      std::unique_ptr<Node> b) {
    auto n = Binary(0, std::move(a), std::move(b));
    n->kind = kind;
    n->name = op;
    return n;
  }
  std::unique_ptr<Node> Or() {
    auto n = And();
    while (TakeWord("or")) n = Joined(Node::Logic, "or", std::move(n), And());
    return n;
  }
  std::unique_ptr<Node> And() {
    auto n = Comparison();
    while (TakeWord("and")) n = Joined(Node::Logic, "and", std::move(n), Comparison());
    return n;
  }
  std::string ComparisonOperator() {
    Skip();
    for (const char* op : {">=", "<=", "==", "!=", "<>", ">", "<"})
      if (m_text.compare(m_at, std::strlen(op), op) == 0) {
        m_at += std::strlen(op);
        return std::string(op) == "<>" ? "!=" : op;
      }
    return "";
  }
  std::unique_ptr<Node> Comparison() {
    // A condition in parentheses, or a comparison whose left side starts
    // with one.
    if (Peek('(')) {
      const std::size_t mark = m_at;
      try {
        Expect('(');
        auto inner = Or();
        Expect(')');
        Skip();
        const std::size_t after = m_at;
        if (ComparisonOperator().empty() &&
            (m_at >= m_text.size() || std::string("+-*/^").find(m_text[m_at]) == std::string::npos))
          return inner;
        m_at = after;
      } catch (const std::string&) {
      }
      m_at = mark;
    }
    auto lhs = Sum();
    const std::string op = ComparisonOperator();
    if (op.empty()) throw std::string("a comparison expected at \"") + m_text.substr(m_at) + "\"";
    return Joined(Node::Compare, op, std::move(lhs), Sum());
  }
  std::unique_ptr<Node> Sum() {
    auto n = Product();
    for (;;) {
      if (Take('+'))
        n = Binary('+', std::move(n), Product());
      else if (Take('-'))
        n = Binary('-', std::move(n), Product());
      else
        return n;
    }
  }
  std::unique_ptr<Node> Product() {
    auto n = Unary();
    for (;;) {
      if (Take('*'))
        n = Binary('*', std::move(n), Unary());
      else if (Take('/'))
        n = Binary('/', std::move(n), Unary());
      else
        return n;
    }
  }
  std::unique_ptr<Node> Unary() {
    if (Take('-')) {
      auto n = std::make_unique<Node>();
      n->kind = Node::Unary;
      n->op = '-';
      n->args.push_back(Unary());
      return n;
    }
    if (Take('+')) return Unary();
    return Power();
  }
  std::unique_ptr<Node> Power() {
    auto base = Primary();
    if (Take('^')) return Binary('^', std::move(base), Unary());  // right-associative, binds tighter than * and /
    return base;
  }
  std::string Word() {
    Skip();
    std::size_t start = m_at;
    while (m_at < m_text.size() &&
           (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_' || m_text[m_at] == '$'))
      ++m_at;
    return m_text.substr(start, m_at - start);
  }
  std::unique_ptr<Node> Primary() {
    Skip();
    if (m_at >= m_text.size()) throw std::string("a term expected at the end");
    const char ch = m_text[m_at];
    if (Take('(')) {
      auto n = Sum();
      Expect(')');
      return n;
    }
    if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.') {
      const char* begin = m_text.c_str() + m_at;
      char* end = nullptr;
      const double value = std::strtod(begin, &end);
      if (end == begin) throw std::string("a number expected at \"") + begin + "\"";
      m_at += static_cast<std::size_t>(end - begin);
      auto n = std::make_unique<Node>();
      n->number = value;
      return n;
    }
    if (ch == '`') return MemberPath();
    if (Take('"')) {
      const std::size_t end = m_text.find('"', m_at);
      if (end == std::string::npos) throw std::string("an unclosed \"");
      auto n = std::make_unique<Node>();
      n->kind = Node::Text;
      n->name = m_text.substr(m_at, end - m_at);
      m_at = end + 1;
      return n;
    }
    const std::size_t mark = m_at;
    const std::string word = Word();
    if (word.empty()) throw std::string("a term expected at \"") + m_text.substr(m_at) + "\"";
    static const std::set<std::string> functions = {"exp", "ln",   "log10", "sqrt", "abs",     "sqr",     "sin",
                                                    "cos", "tanh", "max",   "min",  "maxlist", "minlist", "delay"};
    if ((word == "sum" || word == "prod") && Peek('{')) {
      Expect('{');
      auto n = std::make_unique<Node>();
      n->kind = Node::Reduce;
      n->name = word;
      n->index = Word();
      // sum{k in D} runs over the index line D's elements, sum{k in D(i)}
      // over those of D(i) at i's element: a set that depends on the row's
      // index (a reaction's reactants).
      Skip();
      if (m_text.compare(m_at, 3, "in ") == 0) {
        m_at += 3;
        n->name += ":" + Word();
        if (Take('(')) {
          n->path.push_back(Node::Segment{"", {IndexTokens()}});
          Expect(')');
        }
      }
      Expect('}');
      Expect('(');
      n->args.push_back(Sum());
      Expect(')');
      return n;
    }
    if (word == "time" && !Peek('(') && !Peek('.')) {
      auto n = std::make_unique<Node>();
      n->kind = Node::Time;
      return n;
    }
    if (word == "der" && Peek('(')) {
      Expect('(');
      auto n = MemberPath();
      n->kind = Node::Derivative;
      Expect(')');
      return n;
    }
    if (functions.count(word) && Peek('(')) {
      Expect('(');
      auto n = std::make_unique<Node>();
      n->kind = Node::Call;
      n->name = word;
      if (!Peek(')')) {
        n->args.push_back(Sum());
        while (Take(',')) n->args.push_back(Sum());
      }
      Expect(')');
      return n;
    }
    m_at = mark;
    return MemberPath();
  }
  // NAME or `NAME`, then (indices), then .NAME ... as often as they come.
  std::unique_ptr<Node> MemberPath() {
    auto n = std::make_unique<Node>();
    n->kind = Node::Member;
    for (;;) {
      Node::Segment s;
      Skip();
      if (Take('`')) {
        const std::size_t end = m_text.find('`', m_at);
        if (end == std::string::npos) throw std::string("an unclosed `");
        s.name = Trimmed(m_text.substr(m_at, end - m_at));
        m_at = end + 1;
      } else {
        s.name = Word();
      }
      if (s.name.empty()) throw std::string("a member name expected at \"") + m_text.substr(m_at) + "\"";
      // A quoted path segment may hold its own dots ("IN_F.Z").
      if (m_at < m_text.size() && m_text[m_at] == '(') {
        ++m_at;
        for (;;) {
          s.indices.push_back(IndexTokens());
          if (Take(')')) break;
          Expect(',');
        }
      }
      n->path.push_back(std::move(s));
      if (m_at < m_text.size() && m_text[m_at] == '.') {
        ++m_at;
        continue;
      }
      return n;
    }
  }
  // One index: an index name, an integer, a "text" or a bare element text,
  // optionally followed by + or - an integer.
  std::vector<std::string> IndexTokens() {
    std::vector<std::string> tokens;
    Skip();
    if (Take('"')) {
      const std::size_t end = m_text.find('"', m_at);
      if (end == std::string::npos) throw std::string("an unclosed \"");
      tokens.push_back("\"" + m_text.substr(m_at, end - m_at));
      m_at = end + 1;
    } else {
      std::size_t start = m_at;
      while (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != ')' && m_text[m_at] != '+' &&
             !(m_text[m_at] == '-' && m_at > start && std::isspace(static_cast<unsigned char>(m_text[m_at - 1]))) &&
             !(m_text[m_at] == '-' && m_at > start && IsIndexName(Trimmed(m_text.substr(start, m_at - start)))))
        ++m_at;
      tokens.push_back(Trimmed(m_text.substr(start, m_at - start)));
      if (tokens.back().empty()) throw std::string("an index expected at \"") + m_text.substr(start) + "\"";
    }
    Skip();
    if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) {
      tokens.push_back(std::string(1, m_text[m_at++]));
      Skip();
      std::size_t start = m_at;
      while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
      if (m_at == start) throw std::string("an integer expected after the index's sign");
      tokens.push_back(m_text.substr(start, m_at - start));
    }
    return tokens;
  }
  // A short lower- or single-letter word: an index, whose element may be
  // followed by "-1" with no blank ("j-1"); an element text such as
  // "LOW-P" holds its dash.
  static bool IsIndexName(const std::string& word) {
    return !word.empty() && word.size() <= 2 && std::islower(static_cast<unsigned char>(word[0]));
  }

  std::string m_text;
  std::size_t m_at = 0;
};

std::string IndexText(const std::vector<std::string>& tokens, const Point& p) {
  const std::string& head = tokens[0];
  Element e;
  if (head[0] == '"') {
    e.isText = true;
    e.text = head.substr(1);
  } else if (auto it = p.binding.find(head); it != p.binding.end()) {
    e = it->second;
  } else {
    char* end = nullptr;
    const long long v = std::strtoll(head.c_str(), &end, 10);
    if (*end == '\0') {
      e.integer = v;
    } else {
      e.isText = true;
      e.text = head;
    }
  }
  if (tokens.size() == 3) {
    if (e.isText) throw std::string("an integer offset of the text index ") + head;
    const long long k = std::atoll(tokens[2].c_str());
    e.integer += tokens[1] == "+" ? k : -k;
  }
  return e.Text();
}

std::string PathText(const Node& n, const Point& p) {
  std::string out;
  for (const auto& s : n.path) {
    if (!out.empty()) out += '.';
    out += s.name;
    if (s.indices.empty()) continue;
    out += '(';
    for (std::size_t k = 0; k < s.indices.size(); ++k) out += (k ? "," : "") + IndexText(s.indices[k], p);
    out += ')';
  }
  return Upper(out);
}

double Evaluate(const Node& n, Point& p, double& size);

// The value of a row's tree at the point, and in p.size the size of the
// terms it is made of: what rounding scales with. A sum's size is its
// operands' sizes added, a product's each operand's size times the other's
// value, a function's its operand's size times its slope and its own value;
// a max, a min or a list's extreme takes the size of the operand taken (an
// untaken operand weighs nothing, however large), a delay that of its
// value, a number or a member its value. Terms of numbers alone are exact
// but for their own rounding and weigh their value: a difference of
// constants that cancels (1e10 - 1e10) weighs nothing.
double Evaluate(const Node& n, Point& p) {
  double size = 0;
  const double v = Evaluate(n, p, size);
  p.size = size;
  return v;
}

double Reduce(const Node& n, Point& p, double& size) {
  const std::size_t colon = n.name.find(':');
  std::string domain = colon == std::string::npos ? n.index : n.name.substr(colon + 1);
  if (!n.path.empty()) domain += "(" + IndexText(n.path[0].indices[0], p) + ")";
  if (!p.domains || !p.domains->count(domain)) throw "no elements given for " + domain;
  const bool sum = n.name.compare(0, 3, "sum") == 0;
  double acc = sum ? 0.0 : 1.0;
  size = 0;
  const auto saved = p.binding.find(n.index) != p.binding.end() ? p.binding[n.index] : Element{};
  const bool had = p.binding.count(n.index) != 0;
  for (const Element& e : p.domains->at(domain)) {
    p.binding[n.index] = e;
    double s = 0;
    const double v = Evaluate(*n.args.back(), p, s);
    size = sum ? size + s : size * std::fabs(v) + std::fabs(acc) * s;
    acc = sum ? acc + v : acc * v;
  }
  if (had)
    p.binding[n.index] = saved;
  else
    p.binding.erase(n.index);
  return acc;
}

// a / b as the floating point gives it, a quotient by zero an infinity (or
// NaN for 0 / 0) without the division the sanitizers refuse.
double Quotient(double a, double b) {
  if (b != 0) return a / b;
  if (a == 0 || std::isnan(a)) return std::nan("");
  return (std::signbit(a) != std::signbit(b) ? -1 : 1) * HUGE_VAL;
}

// Notes the side of a node taken at the point (bit k: operand k, or for abs
// bit 0 a negative operand, bit 1 one not negative; for a comparison bit 0
// false, bit 1 true).
void Side(const Node& n, Point& p, unsigned side) {
  if (p.sides && side < 32) (*p.sides)[&n] |= 1u << side;
}

double Evaluate(const Node& n, Point& p, double& size) {
  double v = 0;
  // The values the host's tree is compared at beside its own, in the order
  // of the nodes: each delay's time, each comparison's two operands.
  std::size_t probe = 0;
  const bool probes = p.probes && ((n.kind == Node::Call && n.name == "delay") || n.kind == Node::Compare);
  if (probes) {
    probe = p.probes->size();
    p.probes->resize(probe + (n.kind == Node::Compare ? 2 : 1));
  }
  switch (n.kind) {
    case Node::Number:
      v = n.number;
      size = std::fabs(v);
      break;
    case Node::Member:
      // An integer index standing alone is its element: a loop's index sent
      // as a term.
      if (n.path.size() == 1 && n.path[0].indices.empty() && p.binding.count(n.path[0].name) &&
          !p.binding.at(n.path[0].name).isText)
        v = static_cast<double>(p.binding.at(n.path[0].name).integer);
      else
        v = p.member(PathText(n, p));
      size = std::fabs(v);
      break;
    case Node::Derivative:
      v = p.member("$" + PathText(n, p));
      size = std::fabs(v);
      break;
    case Node::Time:
      v = kvt::SimulationTime();
      size = std::fabs(v);
      break;
    case Node::Unary:
      v = -Evaluate(*n.args[0], p, size);
      break;
    case Node::Text:
      throw "the text \"" + n.name + "\" outside a comparison";
    case Node::Compare:
    case Node::Logic: {
      // A text compared with a text member, without regard to case.
      std::string texts[2];
      int textual = 0;
      for (int k = 0; k < 2 && n.kind == Node::Compare; ++k) {
        const Node& arg = *n.args[k];
        if (arg.kind == Node::Text) {
          texts[k] = Upper(arg.name);
          ++textual;
        } else if (arg.kind == Node::Member && p.text && p.text(PathText(arg, p), texts[k])) {
          texts[k] = Upper(texts[k]);
          ++textual;
        }
      }
      if (textual) {
        if (textual != 2 || (n.name != "==" && n.name != "!="))
          throw std::string("a text compared with a number or by order");
        const bool holds = (texts[0] == texts[1]) == (n.name == "==");
        v = holds ? 1.0 : 0.0;
        size = 1;
        Side(n, p, holds ? 1 : 0);
        if (probes) (*p.probes)[probe] = (*p.probes)[probe + 1] = {0.0, 0.0};
        break;
      }
      double sa = 0, sb = 0;
      const double a = Evaluate(*n.args[0], p, sa), b = Evaluate(*n.args[1], p, sb);
      const std::string& op = n.name;
      const bool holds = op == "and"  ? a != 0 && b != 0
                         : op == "or" ? a != 0 || b != 0
                         : op == ">=" ? a >= b
                         : op == "<=" ? a <= b
                         : op == ">"  ? a > b
                         : op == "<"  ? a < b
                         : op == "==" ? a == b
                                      : a != b;
      v = holds ? 1.0 : 0.0;
      size = 1;
      if (n.kind == Node::Compare) {
        Side(n, p, holds ? 1 : 0);
        if (probes) {
          (*p.probes)[probe] = {a, sa};
          (*p.probes)[probe + 1] = {b, sb};
        }
      }
      break;
    }
    case Node::Binary: {
      double sa = 0, sb = 0;
      const double a = Evaluate(*n.args[0], p, sa), b = Evaluate(*n.args[1], p, sb);
      switch (n.op) {
        case '+':
          v = a + b;
          size = sa + sb;
          break;
        case '-':
          v = a - b;
          size = sa + sb;
          break;
        case '*':
          v = a * b;
          size = sa * std::fabs(b) + std::fabs(a) * sb;
          break;
        case '/':
          v = Quotient(a, b);
          size = Quotient(sa, std::fabs(b)) + Quotient(std::fabs(a) * sb, b * b);
          break;
        default:
          v = std::pow(a, b);
          size = std::fabs(v) *
                 (1 + (a != 0 ? sa * std::fabs(Quotient(b, a)) + std::fabs(std::log(std::fabs(a))) * sb : 0));
          break;
      }
      break;
    }
    case Node::Reduce:
      v = Reduce(n, p, size);
      break;
    case Node::Call: {
      std::vector<double> a, s;
      for (const auto& arg : n.args) {
        s.push_back(0);
        a.push_back(Evaluate(*arg, p, s.back()));
      }
      const std::string& f = n.name;
      auto need = [&](std::size_t k) {
        if (a.size() != k) throw f + " takes " + std::to_string(k) + " operand(s)";
      };
      if (f == "maxlist" || f == "minlist") {
        if (a.empty()) throw f + " of nothing";
        const std::size_t k = static_cast<std::size_t>(
            (f == "maxlist" ? std::max_element(a.begin(), a.end()) : std::min_element(a.begin(), a.end())) - a.begin());
        v = a[k];
        size = s[k];
        Side(n, p, static_cast<unsigned>(k));
      } else if (f == "max" || f == "min") {
        need(2);
        const std::size_t k = (f == "max" ? a[0] >= a[1] : a[0] <= a[1]) ? 0 : 1;
        v = a[k];
        size = s[k];
        Side(n, p, static_cast<unsigned>(k));
      } else if (f == "delay") {
        need(2);
        v = a[0];
        size = s[0];
        if (probes) (*p.probes)[probe] = {a[1], s[1]};
      } else {
        need(1);
        const double x = a[0], sx = s[0];
        v = f == "exp"     ? std::exp(x)
            : f == "ln"    ? std::log(x)
            : f == "log10" ? std::log10(x)
            : f == "sqrt"  ? std::sqrt(x)
            : f == "abs"   ? std::fabs(x)
            : f == "sqr"   ? x * x
            : f == "sin"   ? std::sin(x)
            : f == "cos"   ? std::cos(x)
                           : std::tanh(x);
        const double slope = f == "exp"     ? std::fabs(v)
                             : f == "ln"    ? Quotient(1, std::fabs(x))
                             : f == "log10" ? Quotient(1, std::fabs(x) * std::log(10.0))
                             : f == "sqrt"  ? Quotient(0.5, std::fabs(v))
                             : f == "abs"   ? 1
                             : f == "sqr"   ? 2 * std::fabs(x)
                             : f == "tanh"  ? 1 - v * v
                                            : 1;
        size = f == "abs" ? sx : slope * sx + std::fabs(v);
        if (f == "abs") Side(n, p, x < 0 ? 0 : 1);
      }
      break;
    }
  }
  if (std::isnan(size) || n.constant) size = std::fabs(v);
  return v;
}

// Each node of a row that turns on a side (abs, max, min, a list's extreme,
// a comparison), with the sides it has: all of them must be met.
void SidedNodes(const Node& n, std::vector<std::pair<const Node*, unsigned>>& out) {
  if (n.kind == Node::Compare || (n.kind == Node::Call && (n.name == "abs" || n.name == "max" || n.name == "min")))
    out.emplace_back(&n, 3u);
  else if (n.kind == Node::Call && (n.name == "maxlist" || n.name == "minlist"))
    out.emplace_back(&n, n.args.size() >= 32 ? ~0u : (1u << n.args.size()) - 1);
  for (const auto& a : n.args) SidedNodes(*a, out);
}

// The logical operators of a row (comparisons, and, or) in the order of its
// nodes, and those of a host's tree: the same values at the points leave a
// strict comparison made inclusive unseen, the operators do not.
void RowOperators(const Node& n, std::string& out) {
  if (n.kind == Node::Compare || n.kind == Node::Logic) out += " " + n.name;
  for (const auto& a : n.args) RowOperators(*a, out);
}

std::string HostOperators(const kvt::Tree& tree) {
  std::string out;
  for (const kvt::TreeNode& n : tree) {
    if (n.kind != kvt::TreeNode::Op) continue;
    switch (n.op) {
#define KX_TREE_ROWS_LOGICAL(name, code, symbol, arity, form, precedence, logical, ...) \
  case name:                                                                            \
    if (logical) out += std::string(" ") + symbol;                                      \
    break;
      KX_EOP_LIST(KX_TREE_ROWS_LOGICAL)
#undef KX_TREE_ROWS_LOGICAL
      default:
        break;
    }
  }
  return out;
}

// ---------------------------------------------------------------- the data

// Indices a row runs over together: one name and its elements, or several
// names and tuples of their elements; no elements: the index line's.
struct IndexSpec {
  std::vector<std::string> names;
  std::vector<std::vector<Element>> tuples;
  std::string from;  // "j in NAME": the index line NAME gives j its elements
};

struct Row {
  int line = 0;
  std::string label;
  std::vector<std::string> settings;  // empty: every setting
  bool except = false;                // every setting but those
  std::vector<IndexSpec> indices;     // in order, outermost first
  std::string text;
  std::shared_ptr<Node> equation;  // or the condition
  bool condition = false;          // a row holding a comparison: a condition's
  int evaluated = 0;
  std::set<std::string> evaluatedUnder;   // the settings that sent it
  std::map<const Node*, unsigned> sides;  // the sides met at the points that have a value
  bool inherited = false;                 // taken from the base type's rows
  bool Applies(const std::string& setting) const {
    const bool named = std::find(settings.begin(), settings.end(), setting) != settings.end();
    return settings.empty() || named != except;
  }
};

struct TypeRows {
  std::string type;
  int line = 0;
  std::vector<std::string> components = {"BENZENE", "TOLUENE"};
  bool positive = false;
  std::map<std::string, double> pinned;  // members whose value the rows give
  std::string diagnosticsWhy;            // why the drive's diagnostics are no fault of the rows
  std::vector<std::string> diagnostics;  // a text each diagnostic the drive reports holds
  Domains domains;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> settings;
  std::vector<Row> rows;
  // Labels sent and not evaluated: label, the line (none: the base's), the
  // settings (none: every one, for a label with no row) and why.
  struct Skip {
    int line = 0;
    std::vector<std::string> settings;
    std::string why;
    std::set<std::string> taken;  // the settings it was taken under
  };
  std::map<std::string, Skip> skipped;
  // Labels a setting must not send: label, the settings (none: every one).
  struct Absent {
    int line = 0;
    std::string label;
    std::vector<std::string> settings;
  };
  std::vector<Absent> absent;
  // A node of a label's rows met on some side alone: its name (abs, max,
  // min, maxlist, minlist or a comparison's operator) and its place among
  // the row's nodes of that name (1: the first, in the row's order).
  struct OneSided {
    int line = 0;
    std::string label, node;
    int nth = 1;
    std::string why;
    std::vector<std::string> settings;  // the rows it exempts the node of: those sent under these (none: all)
    int exempted = 0;                   // rows whose node it exempts
  };
  std::vector<OneSided> oneSided;
  std::string base;  // the type whose rows this type's base sends
  // The value lines some tree read.
  mutable std::set<std::string> pinnedRead;
  // Whether the setting is one of the block's ("default" where none is
  // given).
  bool HasSetting(const std::string& name) const {
    if (settings.empty()) return name == "default";
    return std::any_of(settings.begin(), settings.end(), [&](const auto& s) { return s.first == name; });
  }
  // Whether an absent line says the label is not sent under the setting.
  bool IsAbsent(const std::string& label, const std::string& setting) const {
    return std::any_of(absent.begin(), absent.end(), [&](const Absent& a) {
      return a.label == label &&
             (a.settings.empty() || std::find(a.settings.begin(), a.settings.end(), setting) != a.settings.end());
    });
  }
};

// "LABEL.. @S1,S2" (the words before a control line's colon): the labels
// and the settings named, each "@" word's settings added.
void LabelsAndSettings(const std::string& words, std::vector<std::string>& labels, std::vector<std::string>& under) {
  for (const std::string& w : SplitOn(words, ' '))
    if (w[0] == '@')
      for (const std::string& setting : SplitOn(w.substr(1), ',')) under.push_back(setting);
    else
      labels.push_back(w);
}

// The names a node of a row may be exempted by in a one-sided line.
bool SidedName(const std::string& word) {
  static const std::set<std::string> names = {"abs", "max", "min", "maxlist", "minlist", ">",
                                              "<",   ">=",  "<=",  "==",      "!="};
  return names.count(word) != 0;
}

// The elements ElementTexts gives, an integer's as an integer.
std::vector<Element> Elements(const std::string& spec) {
  std::vector<Element> out;
  for (const std::string& t : ElementTexts(spec)) {
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    if (*end == '\0')
      out.push_back(Element{false, v, ""});
    else
      out.push_back(Element{true, 0, t});
  }
  return out;
}

std::vector<TypeRows> ReadRows(const std::string& file, std::vector<std::string>& faults) {
  std::vector<TypeRows> types;
  rows_files::RowsLines lines(file, faults);
  auto fault = [&](const std::string& why) { lines.Fault(why); };
  for (std::string text; lines.Next(text);) {
    const int line = lines.Line();
    const std::string& first = lines.Word();
    auto rest = [&] { return lines.Rest(); };
    if (lines.TypeLine(types)) continue;
    TypeRows& t = types.back();
    if (first == "components") {
      t.components = ElementTexts(rest());
    } else if (first == "values") {
      if (rest() != "positive") fault("values takes \"positive\"");
      t.positive = true;
    } else if (first == "value") {
      const std::string r = rest();
      const std::size_t eq = r.find('=');
      char* end = nullptr;
      const double v = eq == std::string::npos ? 0.0 : std::strtod(r.c_str() + eq + 1, &end);
      if (eq == std::string::npos || end == r.c_str() + eq + 1 || !Trimmed(end).empty()) {
        fault("value PATH = NUMBER");
        continue;
      }
      t.pinned[Upper(Trimmed(r.substr(0, eq)))] = v;
    } else if (first == "base") {
      t.base = rest();
    } else if (first == "diagnostics") {
      if (rest().empty()) fault("diagnostics REASON: why the drive's diagnostics are expected");
      t.diagnosticsWhy = rest();
    } else if (first == "diagnostic") {
      if (rest().empty()) fault("diagnostic TEXT: a text the diagnostics expected hold");
      t.diagnostics.push_back(rest());
    } else if (first == "index") {
      const std::string r = rest();
      const std::size_t eq = r.find('=');
      if (eq == std::string::npos) {
        fault("index NAME = ELEMENTS");
        continue;
      }
      t.domains[Trimmed(r.substr(0, eq))] = Elements(r.substr(eq + 1));
    } else if (first == "setting") {
      rows_files::ReadSetting(rest(), t.settings, fault);
    } else if (first == "one-sided") {
      // one-sided LABEL NODE[(K)] [NODE[(K)]..] [LABEL NODE..] [@S,..]: REASON
      const std::string r = rest();
      const std::size_t colon = r.find(':');
      if (colon == std::string::npos || Trimmed(r.substr(colon + 1)).empty()) {
        fault("one-sided LABEL NODE: REASON");
        continue;
      }
      std::string label;
      bool named = true;
      std::vector<std::string> under;
      for (const std::string& w : SplitOn(r.substr(0, colon), ' '))
        if (w[0] == '@')
          for (const std::string& setting : SplitOn(w.substr(1), ',')) under.push_back(setting);
      const std::size_t first = t.oneSided.size();
      for (const std::string& w : SplitOn(r.substr(0, colon), ' ')) {
        if (w[0] == '@') continue;
        const std::size_t paren = w.find('(');
        const std::string node = w.substr(0, paren);
        if (!SidedName(node)) {
          if (!named) fault("one-sided " + label + ": no node named (abs, max, min, maxlist, minlist, >, ...)");
          label = w;
          named = false;
          continue;
        }
        char* end = nullptr;
        const long nth = paren == std::string::npos ? 1 : std::strtol(w.c_str() + paren + 1, &end, 10);
        if (label.empty() || nth < 1 || (end && std::string(end) != ")")) {
          fault("one-sided LABEL NODE[(K)]: \"" + w + "\"");
          continue;
        }
        t.oneSided.push_back(
            TypeRows::OneSided{line, label, node, static_cast<int>(nth), Trimmed(r.substr(colon + 1)), {}, 0});
        named = true;
      }
      if (!named || label.empty())
        fault("one-sided " + label + ": no node named (abs, max, min, maxlist, minlist, >, ...)");
      for (std::size_t k = first; k < t.oneSided.size(); ++k) t.oneSided[k].settings = under;
    } else if (first == "skip" || first == "absent") {
      // skip|absent LABEL.. [@SETTING,..]: REASON
      const std::string r = rest();
      const std::size_t colon = r.find(':');
      if (colon == std::string::npos || Trimmed(r.substr(colon + 1)).empty()) {
        fault(first + " LABEL [@SETTING,..]: REASON");
        continue;
      }
      std::vector<std::string> labels, under;
      LabelsAndSettings(r.substr(0, colon), labels, under);
      if (labels.empty()) fault(first + " names no label");
      for (const std::string& label : labels) {
        if (first == "absent") {
          t.absent.push_back(TypeRows::Absent{line, label, under});
          continue;
        }
        if (t.skipped.count(label)) fault("a second skip line for " + label);
        t.skipped[label] = TypeRows::Skip{line, under, Trimmed(r.substr(colon + 1)), {}};
      }
    } else {
      const std::size_t colon = text.find(':');
      if (colon == std::string::npos) {
        fault("LABEL: EQUATION expected");
        continue;
      }
      Row row;
      row.line = line;
      row.text = Trimmed(text.substr(colon + 1));
      std::string head = Trimmed(text.substr(0, colon));
      const std::size_t bracket = head.find('[');
      if (bracket != std::string::npos) {
        const std::size_t close = head.find(']', bracket);
        if (close == std::string::npos) {
          fault("an unclosed [");
          continue;
        }
        // [c; j=1..2; s=S1,S2; i|p=1|AB,2|B]: index specifications
        // separated by ";" (bare names also by ","), each a name taking its
        // elements from the index lines, or names with their elements: a
        // range, a list, or tuples of elements for names joined by "|"
        // (indices that run together).
        const std::string inside = head.substr(bracket + 1, close - bracket - 1);
        for (const std::string& piece : SplitOn(inside, ';')) {
          const std::size_t eq = piece.find('='), in = piece.find(" in ");
          if (eq == std::string::npos && in != std::string::npos) {
            row.indices.push_back(IndexSpec{{Trimmed(piece.substr(0, in))}, {}, Trimmed(piece.substr(in + 4))});
            continue;
          }
          std::vector<std::string> bare = SplitOn(piece.substr(0, eq), ',');
          std::string named;
          if (eq != std::string::npos) {
            if (bare.empty()) {
              fault("an index's name expected before =");
              continue;
            }
            named = bare.back();
            bare.pop_back();
          }
          for (const std::string& name : bare) row.indices.push_back(IndexSpec{{name}, {}, {}});
          if (named.empty()) continue;
          IndexSpec spec{SplitOn(named, '|'), {}, {}};
          if (spec.names.size() == 1) {
            for (const Element& e : Elements(piece.substr(eq + 1))) spec.tuples.push_back({e});
          } else {
            for (const std::string& tuple : SplitOn(piece.substr(eq + 1), ',')) {
              std::vector<Element> elements;
              for (const std::string& part : SplitOn(tuple, '|'))
                elements.push_back(Elements(part).empty() ? Element{} : Elements(part)[0]);
              if (elements.size() != spec.names.size()) fault("a tuple of " + tuple + " for " + named);
              spec.tuples.push_back(elements);
            }
          }
          row.indices.push_back(spec);
        }
        head = Trimmed(head.substr(0, bracket));
      }
      std::istringstream h(head);
      h >> row.label;
      for (std::string w; h >> w;) {
        if (w[0] != '@') {
          fault("unexpected \"" + w + "\" after the label");
          continue;
        }
        row.except = w.size() > 1 && w[1] == '!';
        for (const std::string& s : SplitOn(w.substr(row.except ? 2 : 1), ',')) row.settings.push_back(s);
      }
      std::string error;
      Parser parser(row.text);
      row.condition = row.text.find_first_of("<>") != std::string::npos || row.text.find("==") != std::string::npos ||
                      row.text.find("!=") != std::string::npos;
      row.equation = row.condition ? parser.Condition(error) : parser.Equation(error);
      if (!row.equation) {
        fault(row.label + ": " + error);
        continue;
      }
      t.rows.push_back(std::move(row));
    }
  }
  // Every @ of a row, a skip line or an absent line names a setting of its
  // block.
  for (const TypeRows& t : types) {
    auto exists = [&](int line, const std::vector<std::string>& under, const std::string& what) {
      for (const std::string& s : under)
        if (!t.HasSetting(s))
          faults.push_back(file + ":" + std::to_string(line) + ": " + what + " names @" + s + ", no setting of " +
                           t.type);
    };
    for (const Row& row : t.rows) exists(row.line, row.settings, "the row of " + row.label);
    for (const auto& [label, skip] : t.skipped) exists(skip.line, skip.settings, "the skip line for " + label);
    for (const auto& a : t.absent) exists(a.line, a.settings, "the absent line for " + a.label);
    for (const auto& o : t.oneSided) exists(o.line, o.settings, "the one-sided line for " + o.label);
  }
  return types;
}

// ---------------------------------------------------------------- the drive

std::string Relative(std::string s, const std::vector<std::string>& prefixes) {
  // A structure reached through a reference without an instance of its own
  // is the reference's dummy instance: named by the reference alone.
  for (std::size_t at; (at = s.find("<dummy>.")) != std::string::npos;) s.erase(at, 8);
  for (const std::string& top : prefixes) s = testing_support::RelativeText(s, top);
  return Upper(s);
}

std::string Joined(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Every binding of the row's indices, the first index outermost.
std::vector<Binding> Bindings(const Row& row, const Domains& domains, std::string& why) {
  std::vector<Binding> out{Binding{}};
  for (const IndexSpec& spec : row.indices) {
    std::vector<std::vector<Element>> tuples = spec.tuples;
    if (tuples.empty()) {
      const std::string& index = spec.from.empty() ? spec.names[0] : spec.from;
      auto it = domains.find(index);
      if (it == domains.end()) {
        why = "no elements given for the index " + index;
        return {};
      }
      for (const Element& e : it->second) tuples.push_back({e});
    }
    std::vector<Binding> next;
    for (const Binding& b : out)
      for (const std::vector<Element>& tuple : tuples) {
        Binding more = b;
        for (std::size_t k = 0; k < spec.names.size() && k < tuple.size(); ++k) more[spec.names[k]] = tuple[k];
        next.push_back(more);
      }
    out = std::move(next);
  }
  return out;
}

// The labels a type sends, evaluates and skips, over its settings and under
// each.
struct Coverage {
  struct Counts {
    std::string setting;
    std::size_t sent = 0, evaluated = 0, skipped = 0;
  };
  std::string type;
  std::set<std::string> sent, evaluated, skipped;
  std::vector<Counts> settings;
};

std::vector<std::string> RowFiles();
std::string RowsDirectory();

// A type derived from another sends its base's equations too: the rows of
// the base type (wherever they stand) for the labels the type has no row of
// its own for.
void TakeBaseRows(TypeRows& t) {
  if (t.base.empty()) return;
  for (const std::string& name : RowFiles()) {
    std::vector<std::string> faults;
    for (TypeRows& other : ReadRows(RowsDirectory() + "/" + name + ".rows", faults)) {
      if (other.type != t.base) continue;
      std::set<std::string> own;
      for (const Row& mine : t.rows) own.insert(mine.label);
      for (Row& row : other.rows) {
        if (own.count(row.label)) continue;
        row.inherited = true;
        row.settings.clear();
        row.except = false;
        t.rows.push_back(std::move(row));
      }
      // The base's skip lines for the labels this type has no row of, under
      // every setting.
      for (auto& [label, skip] : other.skipped)
        if (std::none_of(t.rows.begin(), t.rows.end(), [&](const Row& row) { return row.label == label; }))
          t.skipped.emplace(label, TypeRows::Skip{0, {}, skip.why, {}});
      return;
    }
  }
  ADD_FAILURE() << t.type << ": no rows of its base " << t.base;
}

using testing_support::SubtreeEnd;

// The values the host's tree holds beside its own where the row's notes
// them (Point::probes), in the order of the nodes: each delay's time, each
// comparison's two operands; NaN where one has none.
std::vector<double> HostProbes(const kvt::Tree& tree) {
  std::vector<double> out;
  auto value = [&](std::size_t from) {
    const std::size_t to = SubtreeEnd(tree, from);
    bool ok = true;
    const double v = kvt::EvaluateTree(
        kvt::Tree(tree.begin() + static_cast<long>(from), tree.begin() + static_cast<long>(std::min(to, tree.size()))),
        ok);
    out.push_back(ok ? v : std::nan(""));
    return to;
  };
  for (std::size_t k = 0; k < tree.size(); ++k) {
    if (tree[k].kind != kvt::TreeNode::Op) continue;
    const int op = tree[k].op;
    if (op == OpDelay) {
      value(SubtreeEnd(tree, k + 1));
    } else if (op == OpEq || op == OpGt || op == OpLt || op == OpGe || op == OpLe || op == OpNe) {
      value(value(k + 1));
    }
  }
  return out;
}

// One equation or condition sent against its row at each point: the same
// value within the rounding of the terms the row's value is made of, the
// same delay times and comparison operands, from the same members. A point
// where neither has a value (a log or root of a negative number) is passed
// over; one where one alone has a value is a fault, and so is a sent tree
// that has a value at no point. Its comparisons' operators are the row's.
void CheckAtThePoints(const TypeRows& t, Row& row, const kvt::Tree& tree, const Binding& binding,
                      const Domains& domains, const std::vector<std::string>& prefixes, const std::string& at) {
  const std::string sentText = testing_support::RelativeText(kvt::PrintTree(tree), prefixes[0]);
  std::map<std::string, KX_VarParam*> leaves;
  for (const kvt::TreeNode& n : tree)
    if (n.kind == kvt::TreeNode::Var && n.var && kvt::LeafOf(n.var) != kvt::TreeNode::Leaf::Text)
      leaves[Relative(n.var->FullName(), prefixes)] = n.var;
  std::map<std::string, KX_VarParam*> texts;
  for (const kvt::TreeNode& n : tree)
    if (n.kind == kvt::TreeNode::Var && n.var && kvt::LeafOf(n.var) == kvt::TreeNode::Leaf::Text)
      texts[Relative(n.var->FullName(), prefixes)] = n.var;
  std::set<std::string> leafNames;
  for (const auto& l : leaves) leafNames.insert(l.first);
  std::string rowOperators;
  RowOperators(*row.equation, rowOperators);
  EXPECT_EQ(HostOperators(tree), rowOperators)
      << "the comparisons and logical operators, at" << at << "\n  sent: " << sentText << "\n  row:  " << row.text;
  int valued = 0;
  for (int point = 0; point < kPoints; ++point) {
    SCOPED_TRACE("point " + std::to_string(point));
    int integers = 0;
    for (const auto& [path, var] : leaves) {
      auto pin = point == 0 ? t.pinned.find(path) : t.pinned.end();
      if (pin != t.pinned.end()) t.pinnedRead.insert(path);
      if (pin != t.pinned.end())
        var->SetNumericValue(pin->second);
      else if (dynamic_cast<KX_INTEGERPARAMETER*>(var))
        var->SetNumericValue(3 + integers++ + 2 * point);
      else if (dynamic_cast<KX_LOGICALPARAMETER*>(var))
        var->SetNumericValue(point == 0 || ValueAt(path, false, point) > 0);
      else
        var->SetNumericValue(ValueAt(path, t.positive, point));
    }
    // The host's clock: at the first point a time of its own, at the next
    // none, then times of many sizes.
    kvt::SetSimulationTime(point == 0 ? kTime : point == 1 ? 0.0 : std::fabs(ValueAt("time", false, point)));
    std::set<std::string> read;
    std::map<const Node*, unsigned> sides;
    std::vector<std::pair<double, double>> probes;
    Point p;
    p.binding = binding;
    p.domains = &domains;
    p.sides = &sides;
    p.probes = &probes;
    p.member = [&](const std::string& path) {
      read.insert(path);
      auto it = leaves.find(path);
      if (it != leaves.end()) return it->second->NumericValue();
      auto pin = point == 0 ? t.pinned.find(path) : t.pinned.end();
      return pin != t.pinned.end() ? pin->second : ValueAt(path, t.positive, point);
    };
    p.text = [&](const std::string& path, std::string& out) {
      auto it = texts.find(path);
      if (it == texts.end()) return false;
      out = it->second->String();
      return true;
    };
    double want = 0;
    std::string error;
    try {
      want = Evaluate(*row.equation, p);
    } catch (const std::string& what) {
      error = what;
    }
    bool ok = true;
    const double got = kvt::EvaluateTree(tree, ok);
    const std::vector<double> hostProbes = HostProbes(tree);
    kvt::SetSimulationTime(0.0);
    if (!error.empty()) {
      ADD_FAILURE() << error << " at" << at;
      return;
    }
    if (point == 0) {
      EXPECT_EQ(Joined(read), Joined(leafNames)) << "the members the equation reads, at" << at;
    }
    const bool hostValued = ok && std::isfinite(got), rowValued = std::isfinite(want);
    if (!hostValued && !rowValued) continue;
    bool agree = hostValued == rowValued && std::fabs(got - want) <= 1e-10 * p.size;
    std::string probeFault;
    if (hostProbes.size() != probes.size())
      probeFault = std::to_string(hostProbes.size()) + " delays' times and comparisons' operands sent, the row " +
                   std::to_string(probes.size());
    for (std::size_t k = 0; probeFault.empty() && k < probes.size(); ++k)
      if (std::isfinite(hostProbes[k]) != std::isfinite(probes[k].first) ||
          std::fabs(hostProbes[k] - probes[k].first) > 1e-10 * probes[k].second)
        probeFault = "the " + std::to_string(k + 1) + "th delay time or comparison operand: sent " +
                     testing_support::Number(hostProbes[k]) + ", row " + testing_support::Number(probes[k].first);
    if (!agree || !probeFault.empty()) {
      ADD_FAILURE() << "at" << at << " point " << point << ": sent " << testing_support::Number(got) << ", row "
                    << testing_support::Number(want) << " (rounding allowed " << 1e-10 * p.size << ") " << probeFault
                    << "\n  sent: " << sentText << "\n  row:  " << row.text;
      return;
    }
    ++valued;
    for (const auto& [node, bits] : sides) row.sides[node] |= bits;
  }
  EXPECT_GT(valued, 0) << "no point gives a value to both (values positive, a value line?), at" << at
                       << "\n  sent: " << sentText << "\n  row:  " << row.text;
}

void CheckType(TypeRows& t, const std::string& file, std::vector<Coverage>& coverage) {
  TakeBaseRows(t);
  // The rows of each label, found by it.
  std::map<std::string, std::vector<Row*>> rowsOf;
  for (Row& row : t.rows) rowsOf[row.label].push_back(&row);
  SCOPED_TRACE(file + ":" + std::to_string(t.line) + ": " + t.type);
  std::string missing;
  const rows_files::Factory factory = rows_files::FactoryOf(t.type, missing);
  ASSERT_NE(factory, nullptr) << missing;
  Coverage cover;
  cover.type = t.type;
  if (t.diagnosticsWhy.empty() != t.diagnostics.empty())
    ADD_FAILURE() << file << ":" << t.line << ": " << t.type
                  << ": a diagnostics line says why, and diagnostic lines name the texts expected; one without the "
                     "other";
  std::set<std::string> diagnosticsMet;
  std::map<std::string, std::set<std::string>> sentUnder;  // label, the settings that sent it
  auto settings = t.settings;
  if (settings.empty()) settings.emplace_back("default", std::vector<std::pair<std::string, std::string>>{});
  for (const auto& [settingName, values] : settings) {
    SCOPED_TRACE("setting " + settingName);
    rows_files::BeginSession(t.components);
    kvt::DriveOptions options = sweep::ContainerSettings(t.type);
    Domains domains = t.domains;
    std::vector<std::string> components = t.components;
    for (const auto& kv : values) {
      options.settings.push_back(kv);
      if (Upper(kv.first) == "DEFAULT:COMPONENTS") components = ElementTexts(kv.second);
    }
    if (!domains.count("c"))
      for (const std::string& c : components) domains["c"].push_back(Element{true, 0, c});
    // "connect:PORT" settings: the multiport's connection names; "list:PORT"
    // ones: the name of the component list the port takes its own
    // components from.
    rows_files::Connections connections;
    rows_files::OwnLists portLists;
    for (auto it = options.settings.begin(); it != options.settings.end();) {
      if (Upper(it->first).rfind("CHEMISTRY:", 0) == 0) {
        testing_support::NameStructure(new KX_CHEMISTRY(true, nullptr), it->first.substr(10).c_str(),
                                       {{"SOLSET", it->second}});
        it = options.settings.erase(it);
        continue;
      }
      if (Upper(it->first).rfind("INDEX:", 0) == 0) {
        domains[it->first.substr(6)] = Elements(it->second);
        it = options.settings.erase(it);
        continue;
      }
      if (rows_files::TakeOwnList(*it, portLists) || rows_files::TakeConnection(*it, connections))
        it = options.settings.erase(it);
      else
        ++it;
    }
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
      // Driven again where a submodel the assignments make (PFLASH2(1)) is
      // given its list: the diagnostics are the last drive's alone.
      std::string unfound;
      ASSERT_TRUE(rows_files::DriveWithOwnLists(
          *object, portLists,
          [&](bool again) {
            if (again) kvt::ClearDiagnostics();
            holder.Drive(*object, options);
          },
          unfound))
          << unfound;
      if (t.diagnosticsWhy.empty()) {
        const std::string d = testing_support::AllDiagnostics();
        EXPECT_EQ(d.substr(0, d.find('\n', d.find('\n') + 1)), "") << "the drive's diagnostics (the first two)";
      } else {
        // The diagnostic lines name the type's own diagnostics expected,
        // never a setting the drive refused.
        for (const std::string& d : kvt::Diagnostics()) {
          EXPECT_EQ(d.find(" is refused"), std::string::npos) << d;
          bool named = false;
          for (const std::string& text : t.diagnostics)
            if (d.find(text) != std::string::npos) {
              named = true;
              diagnosticsMet.insert(text);
            }
          EXPECT_TRUE(named) << "a diagnostic no diagnostic line names: " << d;
        }
      }
      auto* model = dynamic_cast<KX_ModelType*>(object);
      ASSERT_NE(model, nullptr);
      const std::string top = object->FullName();
      std::vector<std::string> prefixes = {top};
      if (holder.Holds()) prefixes.push_back(top.substr(0, top.rfind('.')));
      // The equations of each label, in the order sent.
      // The equations and conditions of each label, in the order sent.
      std::map<std::string, std::vector<const kvt::Tree*>> byLabel;
      std::vector<std::string> order;
      for (const auto& e : model->SentEquations()) {
        if (e.procedure || e.joins) continue;
        if (!byLabel.count(e.label)) order.push_back(e.label);
        byLabel[e.label].push_back(&e.tree);
      }
      std::set<std::string> conditions;
      for (const auto& c : model->SentConditions()) {
        if (!byLabel.count(c.label)) order.push_back(c.label);
        byLabel[c.label].push_back(&c.tree);
        conditions.insert(c.label);
      }
      for (const auto& a : t.absent)
        if (byLabel.count(a.label) &&
            (a.settings.empty() || std::find(a.settings.begin(), a.settings.end(), settingName) != a.settings.end()))
          ADD_FAILURE() << file << ":" << a.line << ": " << a.label << " is sent where an absent line says it is not: "
                        << testing_support::RelativeText(kvt::PrintTree(*byLabel[a.label][0]), top);
      Coverage::Counts counts{settingName, order.size(), 0, 0};
      for (const std::string& label : order) {
        cover.sent.insert(label);
        sentUnder[label].insert(settingName);
        Row* found = nullptr;
        for (Row* row : rowsOf.count(label) ? rowsOf.at(label) : std::vector<Row*>{})
          if (row->Applies(settingName)) {
            EXPECT_EQ(found, nullptr) << "two rows for " << label << " (lines " << found->line << ", " << row->line
                                      << ")";
            found = row;
          }
        if (!found) {
          // A skip line is taken for a label no row evaluates under the
          // setting, under the settings it names (none: any, for a label
          // with no row).
          auto skip = t.skipped.find(label);
          if (skip != t.skipped.end() &&
              (skip->second.settings.empty() || std::find(skip->second.settings.begin(), skip->second.settings.end(),
                                                          settingName) != skip->second.settings.end())) {
            skip->second.taken.insert(settingName);
            cover.skipped.insert(label);
            ++counts.skipped;
          } else {
            ADD_FAILURE() << label << " is sent with no row and no skip line: "
                          << testing_support::RelativeText(kvt::PrintTree(*byLabel[label][0]), top);
          }
          continue;
        }
        ++counts.evaluated;
        Row& row = *found;
        SCOPED_TRACE(file + ":" + std::to_string(row.line) + ": " + label);
        std::string why;
        const std::vector<Binding> bindings = Bindings(row, domains, why);
        ASSERT_EQ(why, "");
        const auto& sent = byLabel[label];
        EXPECT_EQ(row.condition, conditions.count(label) != 0)
            << "the row holds " << (row.condition ? "a condition" : "an equation") << " where the type sends "
            << (row.condition ? "an equation" : "a condition");
        EXPECT_EQ(sent.size(), bindings.size()) << "equations sent under the label, against the row's indices";
        for (std::size_t k = 0; k < sent.size() && k < bindings.size(); ++k) {
          std::string at;
          for (const auto& [name, element] : bindings[k]) at += " " + name + "=" + element.Text();
          CheckAtThePoints(t, row, *sent[k], bindings[k], domains, prefixes, at);
        }
        ++row.evaluated;
        row.evaluatedUnder.insert(settingName);
        cover.evaluated.insert(label);
      }
      cover.settings.push_back(counts);
    }
  }
  std::vector<std::string> settingNames;
  for (const auto& setting : settings) settingNames.push_back(setting.first);
  auto sentText = [&](const std::string& label) {
    auto it = sentUnder.find(label);
    return it == sentUnder.end() ? std::string("none") : Joined(it->second);
  };
  for (const Row& row : t.rows) {
    // Where a label is sent is as checked as what it holds: a row with @
    // is sent under each setting it names, one without under each setting
    // of the block but those an absent line names (a base's row, in a
    // block that sends its label at all).
    if (row.inherited && row.evaluated == 0) continue;
    const std::string where = row.inherited ? file + ":" + std::to_string(t.line) + ": the base's row of " + row.label
                                            : file + ":" + std::to_string(row.line) + ": the row of " + row.label;
    if (!row.inherited) {
      EXPECT_GT(row.evaluated, 0) << where << " met no equation under its settings";
    }
    const bool named = !row.settings.empty() && !row.except;
    for (const std::string& setting : named ? row.settings : settingNames) {
      if (!named && (!row.Applies(setting) || t.IsAbsent(row.label, setting))) continue;
      EXPECT_TRUE(row.evaluatedUnder.count(setting))
          << where << (named ? " names " : " applies under ") << setting
          << ", which does not send it (sent under: " << sentText(row.label)
          << "); an @ list names the settings that send it, an absent line one that does not";
    }
    if (row.inherited || !row.evaluated) continue;
    // Each abs, max, min, list extreme and comparison met on every side, or
    // a one-sided line names it: never one met on every side.
    std::vector<std::pair<const Node*, unsigned>> sided;
    SidedNodes(*row.equation, sided);
    std::map<std::string, int> seen;
    for (const auto& [node, all] : sided) {
      auto it = row.sides.find(node);
      const unsigned met = it == row.sides.end() ? 0u : it->second;
      const int nth = ++seen[node->name];
      const std::string name = node->name + "(" + std::to_string(nth) + ")";
      auto exempt = std::find_if(t.oneSided.begin(), t.oneSided.end(), [&](const TypeRows::OneSided& o) {
        return o.label == row.label && o.node == node->name && o.nth == nth &&
               (o.settings.empty() || std::any_of(o.settings.begin(), o.settings.end(), [&](const std::string& s) {
                  return row.evaluatedUnder.count(s) != 0;
                }));
      });
      if (exempt != t.oneSided.end()) {
        ++exempt->exempted;
        EXPECT_NE(met & all, all) << file << ":" << exempt->line << ": the one-sided line exempts the " << name
                                  << " of " << row.label << " (line " << row.line
                                  << "), which is met on every side at the points";
        continue;
      }
      EXPECT_EQ(met & all, all) << file << ":" << row.line << ": the row of " << row.label << " meets its " << name
                                << " on some sides alone at the points (sides met: " << met
                                << "); a one-sided line names it and says why when no point can";
    }
  }
  for (const std::string& text : t.diagnostics)
    EXPECT_TRUE(diagnosticsMet.count(text)) << "diagnostic line \"" << text << "\", which no diagnostic holds";
  for (const TypeRows::OneSided& o : t.oneSided)
    EXPECT_GT(o.exempted, 0) << file << ":" << o.line << ": the one-sided line for " << o.label << " names its "
                             << o.node << "(" << o.nth << "), which no evaluated row of it has";
  for (const auto& [label, skip] : t.skipped) {
    if (!skip.line) continue;  // the base's
    const std::string where = file + ":" + std::to_string(skip.line) + ": the skip line for " + label;
    if (skip.settings.empty()) {
      if (rowsOf.count(label))
        ADD_FAILURE() << where << ", which has a row (line " << rowsOf[label][0]->line
                      << "): an @ list names the settings it is skipped under";
      else
        EXPECT_FALSE(skip.taken.empty()) << where << ", which no setting sends";
    }
    for (const std::string& setting : skip.settings)
      EXPECT_TRUE(skip.taken.count(setting))
          << where << " names " << setting << ", where it is not skipped (sent under: " << sentText(label)
          << "; a row evaluates it where one applies)";
  }
  for (const auto& [path, value] : t.pinned)
    EXPECT_TRUE(t.pinnedRead.count(path)) << "value line for " << path << ", which no equation reads";
  coverage.push_back(std::move(cover));
}

std::string RowsDirectory() { return rows_files::RowsDirectory("KX_TREE_ROWS", KX_TREE_ROWS); }

std::vector<std::string> RowFiles() { return rows_files::RowFiles(RowsDirectory()); }

class TreeRowsTest : public testing::TestWithParam<std::string> {};

TEST_P(TreeRowsTest, EveryLabelSentHasTheValueOfItsEquation) {
  std::vector<Coverage> coverage;
  rows_files::CheckFile(RowsDirectory() + "/" + GetParam() + ".rows", ReadRows, CheckType, coverage);
  // A type driven in several blocks (over other index elements) is counted
  // once, each label once over them all, and under each block's settings.
  std::vector<Coverage> byType;
  for (const Coverage& c : coverage) {
    auto it = std::find_if(byType.begin(), byType.end(), [&](const Coverage& b) { return b.type == c.type; });
    if (it == byType.end()) {
      byType.push_back(c);
      continue;
    }
    it->sent.insert(c.sent.begin(), c.sent.end());
    it->evaluated.insert(c.evaluated.begin(), c.evaluated.end());
    it->skipped.insert(c.skipped.begin(), c.skipped.end());
    it->settings.insert(it->settings.end(), c.settings.begin(), c.settings.end());
  }
  // Over the settings a label evaluated under one and skipped under
  // another counts as both; each setting's own counts follow.
  for (const Coverage& c : byType) {
    std::printf("%-24s %zu labels sent, %zu evaluated, %zu skipped\n", c.type.c_str(), c.sent.size(),
                c.evaluated.size(), c.skipped.size());
    for (const Coverage::Counts& n : c.settings)
      std::printf("  %-22s %zu labels sent, %zu evaluated, %zu skipped\n", n.setting.c_str(), n.sent, n.evaluated,
                  n.skipped);
  }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TreeRowsTest);
INSTANTIATE_TEST_SUITE_P(Families, TreeRowsTest, testing::ValuesIn(RowFiles()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The evaluator itself: the parse of each form the rows use.
TEST(TreeRowsEvaluatorTest, ReadsTheTablesNotation) {
  Domains domains;
  domains["c"] = {Element{true, 0, "A"}, Element{true, 0, "B"}};
  domains["R"] = domains["c"];
  domains["R(1)"] = {Element{true, 0, "B"}};
  struct Case {
    const char* equation;
    double want;
  } cases[] = {
      {"X = 2 * Y", 1.0 - 2 * 3.0},
      {"residual: X + (-1.0 + Y)", 1.0 - 1.0 + 3.0},
      {"`X` = (1 \xE2\x88\x92 `Y`) / 2", 1.0 - (1 - 3.0) / 2},
      {"residual: 2 ^ 3 ^ 2 - 2 * -X", 512.0 + 2.0},
      {"residual: sum{c}(Z(c))", 10.0 + 20.0},
      {"residual: sum{k in R(j)}(Z(k)) + prod{k in R}(Z(k))", 20.0 + 200.0},
      {"residual: prod{c}(Z(c)) + max(X, Y) + sqr(Y) + ln(exp(2))", 200.0 + 3.0 + 9.0 + 2.0},
      {"residual: der(MC(\"A\")) + P(1).Q + P(j+1).Q + P(j - 1).Q", 5.0 + 7.0 + 8.0 + 6.0},
      {"residual: X ^ (-1 + j) + j", 1.0 + 1.0},
      {"residual: time * 2", 2 * kTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    std::string error;
    Parser parser(c.equation);
    auto n = parser.Equation(error);
    ASSERT_NE(n, nullptr) << error;
    Point p;
    p.domains = &domains;
    p.binding["j"] = Element{false, 1, ""};
    kvt::SetSimulationTime(kTime);
    const std::map<std::string, double> values = {{"X", 1.0},      {"Y", 3.0},      {"Z(A)", 10.0},  {"Z(B)", 20.0},
                                                  {"$MC(A)", 5.0}, {"P(1).Q", 7.0}, {"P(2).Q", 8.0}, {"P(0).Q", 6.0}};
    p.member = [&](const std::string& path) {
      auto it = values.find(path);
      if (it == values.end()) throw "no value for " + path;
      return it->second;
    };
    EXPECT_DOUBLE_EQ(Evaluate(*n, p), c.want);
  }
  for (const char* bad : {"X = ", "X = Y = Z", "residual: exp(X", "X = Y Z"}) {
    std::string error;
    Parser parser(bad);
    EXPECT_EQ(parser.Equation(error), nullptr) << bad;
    EXPECT_NE(error, "") << bad;
  }
}

// Conditions, the size a row is judged against, the sides it meets and the
// values it is compared at beside its own.
TEST(TreeRowsEvaluatorTest, JudgesConditionsSizesSidesAndDelayTimes) {
  const std::map<std::string, double> values = {{"X", 2.0}, {"Y", -3.0}, {"Z", 1e-3}};
  auto evaluate = [&](const std::string& text, bool condition, Point& p) {
    std::string error;
    Parser parser(text);
    auto n = condition ? parser.Condition(error) : parser.Equation(error);
    EXPECT_NE(n, nullptr) << text << ": " << error;
    p.member = [&](const std::string& path) { return values.at(path); };
    p.text = [](const std::string& path, std::string& out) {
      out = "Local-Flow";
      return path == "BASIS";
    };
    const double v = n ? Evaluate(*n, p) : std::nan("");
    return std::make_pair(v, std::shared_ptr<Node>(std::move(n)));
  };
  struct Case {
    const char* text;
    bool condition;
    double value, size;
  } cases[] = {
      {"X > Y", true, 1, 1},
      {"(X >= 2 and Y < -4) or X + Y == -1", true, 1, 1},
      {"(X + Y) * 2 < Z", true, 1, 1},
      {"BASIS == \"local-flow\" and X != 2", true, 0, 1},
      {"residual: min(1e15, X) - Z", false, 2.0 - 1e-3, 2.0 + 1e-3},
      // Terms of numbers alone weigh their value: a difference of constants
      // that cancels widens nothing.
      {"residual: Z * (1e10 - 1e10 + X)", false, 2e-3, 1e-3 * 2.0 + 2e-3},
      {"residual: 1e10 - 1e10 + 2 * 3 - X", false, 4.0, 6.0 + 2.0},
      {"residual: (1e10 + X) - 1e10", false, 2.0, 2e10 + 2.0},
      {"residual: exp(1e10 - 1e10) * X", false, 2.0, 4.0},
      {"residual: max(X, Y) + abs(Y)", false, 5.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Point p;
    const auto [v, n] = evaluate(c.text, c.condition, p);
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_DOUBLE_EQ(p.size, c.size);
  }
  // The sides met: max's first operand, abs's negative one; a comparison's
  // truth.
  std::map<const Node*, unsigned> sides;
  std::vector<std::pair<double, double>> probes;
  Point p;
  p.sides = &sides;
  p.probes = &probes;
  const auto [v, n] = evaluate("residual: max(X, Y) + abs(Y) + delay(X, Z * 2)", false, p);
  EXPECT_DOUBLE_EQ(v, 2.0 + 3.0 + 2.0);
  std::vector<std::pair<const Node*, unsigned>> sided;
  SidedNodes(*n, sided);
  ASSERT_EQ(sided.size(), 2u);
  EXPECT_EQ(sides[sided[0].first], 1u);
  EXPECT_EQ(sides[sided[1].first], 1u);
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_DOUBLE_EQ(probes[0].first, 2e-3);
  // The logical operators in the order of the nodes, a row's and a host
  // tree's: ">" and ">=" told apart, "<>" read as "!=".
  std::string error;
  std::string rowOperators;
  RowOperators(*Parser("(X >= 2 and Y <> -4) or X > Y").Condition(error), rowOperators);
  EXPECT_EQ(rowOperators, " or and >= != >");
  kvt::Tree host(6);
  for (const auto& [k, op] : std::vector<std::pair<int, int>>{{0, OpOr}, {1, OpGe}, {4, OpGt}}) host[k].op = op;
  for (int k : {2, 3, 5}) host[k].kind = kvt::TreeNode::Real;
  EXPECT_EQ(HostOperators(host), " or >= >");
  for (const char* bad : {"X >", "X > Y and", "X = Y", "\"a\" > X"}) {
    std::string error;
    Parser parser(bad);
    auto c = parser.Condition(error);
    if (c) {
      Point q;
      EXPECT_THROW(evaluate(bad, true, q), std::string) << bad;
    } else {
      EXPECT_NE(error, "") << bad;
    }
  }
}

// A row's indices: bare names over the index lines, ranges and lists, and
// names that run together over tuples, the first index outermost.
TEST(TreeRowsEvaluatorTest, RunsARowsIndicesInTheOrderGiven) {
  const std::string file = testing::TempDir() + "/indices.rows";
  {
    std::ofstream out(file);
    out << "type T\nindex s = S1,S2\nKX_Eqn1 [i|p = 1|A, 2|B; j=0..1; s]: X(i) = Y(p, j, s)\n"
        << "KX_Eqn2 [c, s]: X = Y\nKX_Eqn3 [q]: X =\n";
  }
  std::vector<std::string> faults;
  std::vector<TypeRows> types = ReadRows(file, faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find(":5: KX_Eqn3"), std::string::npos) << faults[0];
  ASSERT_EQ(types.size(), 1u);
  ASSERT_EQ(types[0].rows.size(), 2u);
  Domains domains = types[0].domains;
  domains["c"] = {Element{true, 0, "A"}};
  std::string why;
  std::vector<std::string> got;
  for (const Binding& b : Bindings(types[0].rows[0], domains, why))
    got.push_back(b.at("i").Text() + b.at("p").Text() + b.at("j").Text() + b.at("s").Text());
  EXPECT_EQ(why, "");
  EXPECT_EQ(got, (std::vector<std::string>{"1A0S1", "1A0S2", "1A1S1", "1A1S2", "2B0S1", "2B0S2", "2B1S1", "2B1S2"}));
  EXPECT_EQ(Bindings(types[0].rows[1], domains, why).size(), 2u);
  types[0].rows[1].indices.push_back(IndexSpec{{"k"}, {}, {}});
  EXPECT_TRUE(Bindings(types[0].rows[1], domains, why).empty());
  EXPECT_EQ(why, "no elements given for the index k");
}

// Each control line of the tables, and a row's @, made wrong in a copy of a
// table: the check fails and says why. The tables as they stand pass (the
// Families test).
TEST(TreeRowsTablesTest, EachWrongControlLineFails) {
  const rows_files::WrongLine cases[] = {
      // A one-sided line for a node met on every side, for a label with no
      // such node, naming no node, and exempting the rows where it is met.
      {"tray_flood", "values positive\n", "values positive\none-sided KX_Eqn9 min: none\n",
       "exempts the min(1) of KX_Eqn9"},
      {"tray_flood", "values positive\n", "values positive\none-sided KX_Eqn9: none\n",
       "one-sided KX_Eqn9: no node named"},
      {"tray_flood", "values positive\n", "values positive\none-sided KX_Eqn1 max: none\n",
       "names its max(1), which no evaluated row of it has"},
      {"tray_flood", "values positive\n", "values positive\none-sided KX_Eqn9 min(2): none\n", "names its min(2)"},
      {"bbh", "values positive\n", "values positive\none-sided KX_Eqn2 abs: none\n", "exempts the abs(1) of KX_Eqn2"},
      {"bbh", "values positive\n", "values positive\none-sided KX_If1 >: none\n", "exempts the >(1) of KX_If1"},
      {"stagevos", "one-sided KX_Eqn249 min @fw_liq_rated3,vl_none_rated4:", "one-sided KX_Eqn249 min:",
       "exempts the min(1) of KX_Eqn249 (line 387)"},
      {"stagevos", "one-sided KX_Eqn249 min @", "one-sided KX_Eqn249 min @vl_none_rated5,", "names @vl_none_rated5"},
      {"stage", "one-sided KX_Eqn219 min KX_Eqn229 min", "one-sided KX_Eqn219 KX_Eqn229 min",
       "one-sided KX_Eqn219: no node named"},
      {"stage", "one-sided KX_Eqn219 min KX_Eqn229 min", "one-sided KX_Eqn219 minlist KX_Eqn229 min",
       "exempts the minlist(1) of KX_Eqn219"},
      {"stage", "one-sided KX_Eqn219 min KX_Eqn229 min", "one-sided KX_Eqn229 min",
       "meets its min(1) on some sides alone"},
      // A skip line for a label a row evaluates, beside a row narrowed to
      // one setting, and one naming a setting where a row evaluates it.
      {"tray_flood", "KX_Eqn1: residual", "skip KX_Eqn1: not evaluated\nKX_Eqn1 @fair: residual",
       "the skip line for KX_Eqn1, which has a row"},
      {"tray_flood", "KX_Eqn2:", "skip KX_Eqn2: not evaluated\nKX_Eqn2:", "the skip line for KX_Eqn2, which has a row"},
      {"tray_flood", "KX_Eqn1: residual", "skip KX_Eqn1 @fair: not evaluated\nKX_Eqn1: residual",
       "names fair, where it is not skipped"},
      {"tray_flood", "KX_Eqn1: residual", "skip KX_Eqn1 @fair,kister: not evaluated\nKX_Eqn1 @kister_haas: residual",
       "names @kister, no setting"},
      {"tray_flood", "values positive\n", "values positive\nskip KX_Eqn99: never sent\n",
       "skip line for KX_Eqn99, which no setting sends"},
      {"furnace", "skip KX_Eqn36 @fw_pdriven,fw_pdriven_submodels_apart:", "skip KX_Eqn36 @fw_pdriven:",
       "KX_Eqn36 is sent with no row and no skip line"},
      // Absent lines removed or misspelt, and a row's @ list made wrong:
      // each setting a row applies under sends its label.
      {"distribution", "absent KX_Eqn1 @cfd4_o2_none,ocfe4_o2_none", "absent KX_Eqn1 @ocfe4_o2_none",
       "the row of KX_Eqn1 applies under cfd4_o2_none, which does not send it"},
      {"pvc", "absent KX_Eqn88 @nolevel:", "absent KX_Eqn88 @nolevl:", "names @nolevl, no setting"},
      {"pvc", "absent KX_Eqn88 @nolevel:", "# absent KX_Eqn88 @nolevel:",
       "the row of KX_Eqn88 applies under nolevel, which does not send it"},
      {"tray_flood", "values positive\n", "values positive\nabsent KX_Eqn5 @nosuchsetting: x\n",
       "names @nosuchsetting, no setting"},
      {"tray_flood", "values positive\n", "values positive\nabsent KX_Eqn5 @fair: x\n",
       "KX_Eqn5 is sent where an absent line says it is not"},
      {"tray_flood",
       "KX_Eqn5 @fair:", "KX_Eqn5:", "the row of KX_Eqn5 applies under kister_haas, which does not send it"},
      {"tray_flood", "KX_Eqn5 @fair:", "KX_Eqn5 @fayr:", "names @fayr, no setting"},
      {"tray_flood", "KX_Eqn5 @fair:", "KX_Eqn5 @fair,kister_haas:", "names kister_haas, which does not send it"},
      {"tray_flood", "KX_Eqn22:", "KX_Eqn22 @fair:", "KX_Eqn22 is sent with no row and no skip line"},
      {"tray_flood", "KX_Eqn12 @kister_haas:", "KX_Eqn12 @!kister_haas:",
       "the row of KX_Eqn12 applies under fair, which does not send it"},
      // The tolerance: a constant that cancels widens nothing.
      {"tray_flood", "QV_IN - (FMV_IN / RHOMV_IN)", "QV_IN - (FMV_IN / RHOMV_IN) + 1e-3 + (1e10 - 1e10)",
       "rounding allowed"},
      // A value line no tree reads or of no number; an index line's
      // elements; a diagnostic line no diagnostic holds; a base that is not
      // there; a setting the drive refuses; a list given a path that names
      // nothing.
      {"closed_form", "value ETA = 0.5", "value ETAX = 0.5", "value line for ETAX, which no equation reads"},
      {"closed_form", "value ETA = 0.5", "value ETA 0.5", "value PATH = NUMBER"},
      {"customreaction", "index r = 1..2", "index r = 1..3", "equations sent under the label"},
      {"customreaction", "index r = 1..2", "index rr = 1..2", "no elements given for the index r"},
      {"furnace", "diagnostic array B1.X has no element", "diagnostic array B1.XX has no element",
       "which no diagnostic holds"},
      {"furnace", "diagnostic array B1.X has no element (\"WATER\")\n", "", "a diagnostic no diagnostic line names"},
      {"inletmixers", "base INLETMIXERFWD", "base INLETMIXERFWX", "no rows of its base INLETMIXERFWX"},
      {"tray_flood", "setting fair: FLOOD_CALC_METH=Fair", "setting fair: FLOOD_CALC_METHOD=Fair",
       "the drive's diagnostics"},
      {"furnace", "list:OUT_VAP=VAPOUR", "list:OUT_VAPOUR=VAPOUR", "no port, submodel or structure"},
  };
  rows_files::EachWrongLineFails(RowsDirectory(), cases, ReadRows, CheckType);
}

}  // namespace tree_rows
