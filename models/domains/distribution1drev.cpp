#include "models/domains/distribution1drev.h"

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frame/report.h"
#include "frame/size_arithmetic.h"

using namespace kx;

KX_FRAME_DEFINE(KX_DISTRIBUTION1DREV, Model, "DISTRIBUTION1DREV")

void KX_DISTRIBUTION1DREV::Assignments(Assigner& a) {
  KX_DOMAINREV& domain = *XDOMAIN;
  a.IndexSets([&] {
    const int n = domain.ENDNODE.v();
    const int first = HIGHESTORDERXDERIVATIVEUSED.v() > 0 ? 1 : 0;
    const int second = HIGHESTORDERXDERIVATIVEUSED.v() > 1 ? 1 : 0;
    const int integral = ("idx" <= INTEGRALS.v()) ? 1 : 0;
    a.IndexSet(1, KX_VALUE_SET1, KX_IntSetValue(0, n));
    a.IndexSet(2, KX_DIRECTION_SET1, KX_IntSetValue(0, n));
    a.IndexSet(3, KX_DDX_SET1, KX_IntSetValue(0, n * first));
    KX_IntSetValue interior(1, n * second);
    a.IndexSet(4, KX_D2DX2_SET1, interior *= domain.INTERIOR.v());
    a.IndexSet(5, KX_IDX_SET1, IntegerRange(0, (2LL * integral - 1) * n));
  });
  const int n = domain.ENDNODE.v();

  a(6, HIGHESTORDERXDERIVATIVE, domain.HIGHESTORDERDERIVATIVE.v());
  a(7, HIGHESTORDERXDERIVATIVEUSED, HIGHESTORDERXDERIVATIVE.v());
  for (KX_IntegerSetIter i(0, n); i.Next();) a(8, DIRECTION(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(0, n); i.Next();) a(9, DIRECTION(i.v()), 1.0);
  // A first-order distribution on a second-order domain uses second order.
  if (domain.HIGHESTORDERDERIVATIVE.v() == 2 && HIGHESTORDERXDERIVATIVE.v() == 1) a(10, HIGHESTORDERXDERIVATIVEUSED, 2);
  a(11, INTEGRALS, "None");
}

namespace {

// The double nearest to 1/12 and to 1/720.
constexpr double kTwelfth = 0.08333333333333333;
constexpr double kSevenTwentieth = 0.001388888888888889;

// Node indices as the formulas compute them. A section's first node, node
// count and element count and the domain's points per element are the
// user's to set, so the formulas' indices (first + count + 4,
// first + (e - 1) (n + 1) + k ...) are computed in long long, where they
// cannot overflow, and become an element's index only through
// NodeStatements.
using NodeIndex = long long;

// One section as the equations see it: first node, node intervals, elements
// and step.
struct Section {
  NodeIndex first, count, elements;
  KX_REALPARAMETER* step;
};

// The statements of the formulas, whose nodes are computed in NodeIndex. A
// node within the integer range is an element index; one beyond it is no
// node there can be, and one outside its array's index set (a section's
// FIRSTNODE, NODECOUNT or NUMELEMENTS set apart from the domain's nodes) no
// node of the array: a statement that reads either is left out (reported
// once for each label, naming the node), never sent on another node. An IF
// is left out whole when its condition or a statement of a branch reads
// such a node: its branches are walked once first to find out, sending
// nothing.
class NodeStatements {
 public:
  NodeStatements(const KX_DISTRIBUTION1DREV& d, EqnSink& s) : m_d(d), m_s(s) {}

  // The leaf `at` gives for node i of the array `name` over `nodes`, or the
  // constant 0 standing for a node the array lacks (the statement is then
  // left out).
  template <class At>
  Ex Leaf(NodeIndex i, const KX_INTEGERSET& nodes, const char* name, At at) {
    if (std::strcmp(name, "DDX") == 0) m_ddx = i;
    const bool beyond = i < INT_MIN || i > INT_MAX;
    if (!beyond && (static_cast<int>(i) <= m_s.val(nodes)) != 0) return at(static_cast<int>(i));
    // The node the report names, whatever order the leaves are built in: one
    // beyond the range before one outside a set, then the lowest node, then
    // the array first in name.
    const Missing missing{beyond ? 0 : 1, i, name};
    if (!m_missing || missing < m_first) m_first = missing;
    m_missing = true;
    return Ex(0.0);
  }

  void Eq(int g, const char* label, const Ex& residual) {
    const NodeIndex defined = m_ddx;
    m_ddx = kNoNode;
    if (LeftOut(label) || m_probing) return;
    Defines(defined, label);
    m_s.Eq(g, label, residual);
  }

  void If(int g, const char* label, const Ex& condition, const std::function<void()>& thenBranch,
          const std::function<void()>& elseBranch) {
    if (m_probing) {
      thenBranch();
      elseBranch();
      return;
    }
    // The condition was built before the call; the branches are walked.
    const bool missing = m_missing;
    m_probing = true;
    m_probeMissing = false;
    thenBranch();
    elseBranch();
    m_probing = false;
    m_missing = missing || m_probeMissing;
    if (LeftOut(label)) return;
    // Both branches define the node: the IF is one statement on it.
    m_if = label;
    m_ifDefined = false;
    m_s.If(g, label, condition, thenBranch, elseBranch);
    m_if = nullptr;
  }

  // A block's first-derivative part, between these two calls (more than once
  // for a walk that interleaves its parts): every statement sent there
  // defines DDX at the one node of DDX it reads.
  void FirstDerivatives(bool counting) {
    m_counting = counting;
    m_counted = m_counted || counting;
  }
  // A difference method's first-derivative part, the body, counted and
  // reported.
  template <class Body>
  void FirstDerivativePart(const std::vector<Section>& sections, NodeIndex endNode, Body body) {
    FirstDerivatives(true);
    body();
    FirstDerivatives(false);
    ReportFirstDerivatives(sections, endNode);
  }
  // After the part: every node 0 to endNode has one first-derivative
  // statement where the sections are long enough for the method's formulas.
  // Where they are not, a node with two or more (more equations than DDX
  // elements to define) or a run of nodes with none (DDX left undefined) is
  // reported with the section it lies in; the statements are sent as the
  // formulas give them all the same.
  void ReportFirstDerivatives(const std::vector<Section>& sections, NodeIndex endNode) {
    if (!m_counted) return;
    auto where = [&](NodeIndex i) {
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < sections.size(); ++k) {
          const NodeIndex f = sections[k].first, l = f + sections[k].count;
          if (pass == 0 ? (f < i && i <= l) : i == f)
            return "SECTION(" + std::to_string(k + 1) + ") (" + std::to_string(sections[k].count) + " node intervals)";
        }
      return std::string("no section");
    };
    auto none = [&](NodeIndex from, NodeIndex to) {
      if (from > to) return;
      const std::string nodes =
          "DDX(" + std::to_string(from) + ")" + (from < to ? " to DDX(" + std::to_string(to) + ")" : "");
      ReportFault(m_d.FullName() + ": " + where(from) + " gives " + nodes +
                  " no first-derivative equation where a node has one: " + nodes + (from < to ? " are" : " is") +
                  " left undefined");
    };
    NodeIndex next = 0;
    for (const auto& d : m_defined) {
      if (d.first < 0 || d.first > endNode) continue;
      none(next, d.first - 1);
      next = d.first + 1;
      if (d.second.size() < 2) continue;
      std::string labels;
      for (const auto& l : d.second) labels += (labels.empty() ? "" : ", ") + l;
      ReportFault(m_d.FullName() + ": " + where(d.first) + " gives DDX(" + std::to_string(d.first) + ") " +
                  std::to_string(d.second.size()) + " first-derivative equations (" + labels +
                  ") where a node has one: the equations outnumber the DDX elements they define, sent as the "
                  "method writes them");
    }
    none(next, endNode);
    m_defined.clear();
    m_counted = m_counting = false;
  }

 private:
  // Whether the statement just built read a node its array lacks (reported
  // while not probing); resets for the next.
  bool LeftOut(const char* label) {
    if (!m_missing) return false;
    m_missing = false;
    if (m_probing) {
      m_probeMissing = true;
      return true;
    }
    // One report for each label: a loop over elements leaves out a
    // statement for each.
    if (!m_reported.insert(label).second) return true;
    const std::string what = std::string(label) + "'s node of " + m_first.array +
                             " (from XDOMAIN's SECTION(s).FIRSTNODE, NODECOUNT and NUMELEMENTS and NUMPOLYPOINTS)";
    int node = 0;
    if (WithinIntegers(m_first.node, node, m_d, what.c_str()))
      ReportFault(m_d.FullName() + ": " + what + " = " + std::to_string(node) + " lies outside " + m_first.array +
                  "'s index set: the statements on it are left out");
    return true;
  }

  // The node a first-derivative statement sent defines, counted once for an
  // IF.
  void Defines(NodeIndex node, const char* label) {
    if (!m_counting || node == kNoNode) return;
    if (m_if && m_ifDefined) return;
    m_ifDefined = m_if != nullptr;
    m_defined[node].push_back(m_if ? m_if : label);
  }

  const KX_DISTRIBUTION1DREV& m_d;
  EqnSink& m_s;
  // The node of DDX the statement being built reads (none yet: kNoNode), and
  // the first-derivative statements sent, node by node.
  static constexpr NodeIndex kNoNode = LLONG_MIN;
  NodeIndex m_ddx = kNoNode;
  bool m_counting = false, m_counted = false, m_ifDefined = false;
  const char* m_if = nullptr;
  std::map<NodeIndex, std::vector<std::string>> m_defined;
  // A node a statement reads that its array lacks: beyond the integer range
  // (rank 0) or outside the array's set (rank 1).
  struct Missing {
    int rank;
    NodeIndex node;
    std::string array;
    bool operator<(const Missing& o) const { return std::tie(rank, node, array) < std::tie(o.rank, o.node, o.array); }
  };
  bool m_missing = false, m_probing = false, m_probeMissing = false;
  Missing m_first{0, 0, ""};
  std::set<std::string> m_reported;
};

// The nodes lo to hi of a formula's loop, walked as the domain walks its
// ranges (KX_IntegerSetIter, which leaves out a range of more elements than
// a set may have, with the host's report): those within the integer range.
class NodeRange {
 public:
  NodeRange(NodeIndex lo, NodeIndex hi) : m_nodes(IntegerRange(lo, hi)) {}
  struct Iterator {
    KX_IntegerSetIter* nodes;
    bool more;
    NodeIndex operator*() const { return nodes->v(); }
    Iterator& operator++() {
      more = nodes->Next();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return more != other.more; }
  };
  Iterator begin() { return {&m_nodes, m_nodes.Next()}; }
  Iterator end() { return {&m_nodes, false}; }

 private:
  KX_IntegerSetIter m_nodes;
};

}  // namespace

// Terms of the equations, through the statements' guard `nodes`.
#define V(i) nodes.Leaf((i), KX_VALUE_SET1, "VALUE", [&](int e) { return Ex((*VALUE)(e)); })
#define D(i) nodes.Leaf((i), KX_DDX_SET1, "DDX", [&](int e) { return Ex(DDX(e)); })
#define D2(i) nodes.Leaf((i), KX_D2DX2_SET1, "D2DX2", [&](int e) { return Ex(D2DX2(e)); })
// Flow direction at a node. Without smoothing an IF on DIRECTION(i) >= 0
// (OpGe, the complement of < 0) takes the formula leaning toward lower node
// index, its ELSE the one leaning toward higher node index.
#define DIR(i) nodes.Leaf((i), KX_DIRECTION_SET1, "DIRECTION", [&](int e) { return Ex(DIRECTION(e)); })
#define I(i) nodes.Leaf((i), KX_IDX_SET1, "IDX", [&](int e) { return Ex(IDX(e)); })

namespace {

// The sections of the domain, read through v while announcing and fv while
// sending.
std::vector<Section> Sections(EqnSink& s, KX_DOMAINREV& domain) {
  std::vector<Section> out;
  for (KX_IntegerSetIter it(1, s.val(domain.NUMSECTIONS)); it.Next();) {
    KX_SECTIONDATAMODEL& sec = (*domain.SECTION)(it.v());
    out.push_back({s.val(sec.FIRSTNODE), s.val(sec.NODECOUNT), s.val(sec.NUMELEMENTS), &sec.STEPLENGTH});
  }
  return out;
}

}  // namespace

void KX_DISTRIBUTION1DREV::Equations(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  // IDX(0) = 0: the integral starts at the first node.
  if ("idx" <= s.val(INTEGRALS)) nodes.Eq(1, "KX_Eqn1", +I(0));
  KX_STRINGPARAMETER& method = domain.DISCRETIZATIONMETHOD;
  if (s.Is(method, "BFD1")) BackwardFirstOrder(s);
  if (s.Is(method, "BFD2")) BackwardSecondOrder(s);
  if (s.Is(method, "FFD1")) ForwardFirstOrder(s);
  if (s.Is(method, "FFD2")) ForwardSecondOrder(s);
  if (s.Is(method, "CFD2")) CentralSecondOrder(s);
  if (s.Is(method, "CFD4")) CentralFourthOrder(s);
  if (s.Is(method, "UBFD4")) UpwindFourthOrder(s);
  if (s.Is(method, "OCFE2")) Collocation(s, 1);
  if (s.Is(method, "OCFE3")) Collocation(s, 2);
  if (s.Is(method, "OCFE4")) Collocation(s, 3);
}

// ---------------------------------------------------------------- backward differences

void KX_DISTRIBUTION1DREV::BackwardFirstOrder(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const bool smooth = s.Is(domain.USESMOOTHING, "Yes");
  const int g = 2;
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0)
    nodes.FirstDerivativePart(sections, s.val(domain.ENDNODE), [&] {
      for (std::size_t k = 0; k < sections.size(); ++k) {
        const NodeIndex S = sections[k].first, N = sections[k].count;
        const Ex h(*sections[k].step);
        if (k == 0) nodes.Eq(g, "KX_Eqn2", D(S) * h + (V(S) - V(S + 1)));  // forward at the domain's first node
        for (NodeIndex i : NodeRange(S + 1, S + N - 1)) {
          if (smooth)
            nodes.Eq(g, "KX_Eqn3",
                     -(DIR(i) * ((V(i) - D(i) * h) - V(i - 1)) + (1 - DIR(i)) * ((V(i + 1) - D(i) * h) - V(i))));
          else
            nodes.If(
                g, "KX_If7", Ge(DIR(i), 0), [&] { nodes.Eq(g, "KX_Eqn4", V(i - 1) + (D(i) * h - V(i))); },
                [&] { nodes.Eq(g, "KX_Eqn5", V(i) + (D(i) * h - V(i + 1))); });
        }
        const NodeIndex j = S + N;
        nodes.Eq(g, "KX_Eqn6", D(j) * h + (V(j - 1) - V(j)));  // backward at the section's last node
      }
    });
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const NodeIndex S = sections[k].first, N = sections[k].count;
      const Ex h(*sections[k].step);
      for (NodeIndex i : NodeRange(S + 1, S + N - 1))
        nodes.Eq(g, "KX_Eqn7", D2(i) * Sqr(h) - ((V(i - 1) - 2 * V(i)) + V(i + 1)));
      // The forward slope of this section equals the backward slope of the
      // section before at their shared node.
      if (k >= 1) nodes.Eq(g, "KX_Eqn8", D(S) * h + (V(S) - V(S + 1)));
    }
  if ("idx" <= s.val(INTEGRALS))
    for (const auto& sec : sections) {
      const Ex h(*sec.step);
      for (NodeIndex j : NodeRange(sec.first, sec.first + sec.count - 1))
        nodes.Eq(g, "KX_Eqn9", I(j + 1) - h * (0.5 * V(j) + 0.5 * V(j + 1)));  // trapezoid
    }
}

void KX_DISTRIBUTION1DREV::BackwardSecondOrder(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const bool smooth = s.Is(domain.USESMOOTHING, "Yes");
  const NodeIndex P = s.val(domain.NUMPOLYPOINTS);
  const int g = 3;
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0)
    nodes.FirstDerivativePart(sections, s.val(domain.ENDNODE), [&] {
      for (std::size_t k = 0; k < sections.size(); ++k) {
        const NodeIndex S = sections[k].first, N = sections[k].count;
        const Ex h(*sections[k].step);
        // 2h DDX by the three one-sided and the central formulas.
        auto central = [&](NodeIndex i) { return (2 * (D(i) * h) + V(i - 1)) - V(i + 1); };
        auto forward = [&](NodeIndex i) { return 3 * V(i) + ((2 * (D(i) * h) + V(i + 2)) - 4 * V(i + 1)); };
        auto backward = [&](NodeIndex i) { return -(((V(i - 2) - 2 * (D(i) * h)) - 4 * V(i - 1)) + 3 * V(i)); };
        if (k == 0) nodes.Eq(g, "KX_Eqn10", 2 * (D(S) * h) + (3 * V(S) + (V(S + 2) - 4 * V(S + 1))));
        NodeIndex i = S + 1;
        if (smooth)
          nodes.Eq(g, "KX_Eqn11",
                   -(DIR(i) * (V(i + 1) - (2 * (D(i) * h) + V(i - 1))) +
                     (1 - DIR(i)) * ((4 * V(i + 1) - (2 * (D(i) * h) + V(i + 2))) - 3 * V(i))));
        else
          nodes.If(
              g, "KX_If15", Ge(DIR(i), 0), [&] { nodes.Eq(g, "KX_Eqn12", central(i)); },
              [&] { nodes.Eq(g, "KX_Eqn13", forward(i)); });
        for (NodeIndex m : NodeRange(S + 2, S + N - 2)) {
          i = m;
          if (smooth)
            nodes.Eq(g, "KX_Eqn14",
                     -(DIR(i) * (((V(i - 2) - 2 * (D(i) * h)) - 4 * V(i - 1)) + 3 * V(i)) +
                       (1 - DIR(i)) * ((4 * V(i + 1) - (2 * (D(i) * h) + V(i + 2))) - 3 * V(i))));
          else
            nodes.If(
                g, "KX_If17", Ge(DIR(i), 0), [&] { nodes.Eq(g, "KX_Eqn15", backward(i)); },
                [&] { nodes.Eq(g, "KX_Eqn16", forward(i)); });
        }
        i = S + N - 1;
        if (smooth)
          nodes.Eq(g, "KX_Eqn17",
                   -(DIR(i) * (((V(i - 2) - 2 * (D(i) * h)) - 4 * V(i - 1)) + 3 * V(i)) +
                     (1 - DIR(i)) * (V(i + 1) - (2 * (D(i) * h) + V(i - 1)))));
        else
          nodes.If(
              g, "KX_If19", Ge(DIR(i), 0), [&] { nodes.Eq(g, "KX_Eqn18", backward(i)); },
              [&] { nodes.Eq(g, "KX_Eqn19", central(i)); });
        const NodeIndex j = S + N;
        nodes.Eq(g, "KX_Eqn20", 2 * (D(j) * h) - ((V(j - 2) - 4 * V(j - 1)) + 3 * V(j)));
      }
    });
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const NodeIndex S = sections[k].first, N = sections[k].count;
      const Ex h(*sections[k].step);
      for (NodeIndex i : NodeRange(S + 1, S + N - 1))
        nodes.Eq(g, "KX_Eqn21", D2(i) * Sqr(h) - ((V(i - 1) - 2 * V(i)) + V(i + 1)));
      if (k >= 1) nodes.Eq(g, "KX_Eqn22", 2 * (D(S) * h) + (V(S + 2) - (-3 * V(S) + 4 * V(S + 1))));
    }
  if ("idx" <= s.val(INTEGRALS))
    for (const auto& sec : sections) {
      const Ex h(*sec.step);
      for (NodeIndex e : NodeRange(1, sec.elements)) {
        const NodeIndex j = sec.first + (e - 1) * (P + 1);
        // The quadratic through the element's three nodes, over each interval.
        nodes.Eq(g, "KX_Eqn23", I(j + 1) / (kTwelfth * h) + (V(j + 2) - (5 * V(j) + 8 * V(j + 1))));
        nodes.Eq(g, "KX_Eqn24", I(j + 2) / (kTwelfth * h) - ((8 * V(j + 1) - V(j)) + 5 * V(j + 2)));
      }
    }
}

// ---------------------------------------------------------------- forward differences

void KX_DISTRIBUTION1DREV::ForwardFirstOrder(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const int g = 4;
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0)
    nodes.FirstDerivativePart(sections, s.val(domain.ENDNODE), [&] {
      for (std::size_t k = 0; k < sections.size(); ++k) {
        const NodeIndex F = sections[k].first, L = F + sections[k].count;
        const Ex h(*sections[k].step);
        if (k == 0) nodes.Eq(g, "KX_Eqn25", D(F) * h + (V(F) - V(F + 1)));
        for (NodeIndex i : NodeRange(F + 1, L - 1)) nodes.Eq(g, "KX_Eqn26", D(i) * h + (V(i) - V(i + 1)));
        nodes.Eq(g, "KX_Eqn27", D(L) * h + (V(L - 1) - V(L)));
      }
    });
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const NodeIndex F = sections[k].first, L = F + sections[k].count;
      const Ex h(*sections[k].step);
      for (NodeIndex i : NodeRange(F + 1, L - 1))
        nodes.Eq(g, "KX_Eqn28", D2(i) * Sqr(h) - ((V(i - 1) - 2 * V(i)) + V(i + 1)));
      if (k >= 1) nodes.Eq(g, "KX_Eqn29", D(F) * h + (V(F) - V(F + 1)));
    }
  if ("idx" <= s.val(INTEGRALS))
    for (const auto& sec : sections) {
      const Ex h(*sec.step);
      for (NodeIndex i : NodeRange(sec.first, sec.first + sec.count - 1))
        nodes.Eq(g, "KX_Eqn30", I(i + 1) - h * (0.5 * V(i) + 0.5 * V(i + 1)));
    }
}

void KX_DISTRIBUTION1DREV::ForwardSecondOrder(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const NodeIndex P = s.val(domain.NUMPOLYPOINTS);
  const int g = 5;
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0)
    nodes.FirstDerivativePart(sections, s.val(domain.ENDNODE), [&] {
      for (std::size_t k = 0; k < sections.size(); ++k) {
        const NodeIndex F = sections[k].first, L = F + sections[k].count;
        const Ex h(*sections[k].step);
        if (k == 0) nodes.Eq(g, "KX_Eqn31", 2 * (D(F) * h) + (V(F + 2) - (-3 * V(F) + 4 * V(F + 1))));
        for (NodeIndex i : NodeRange(F + 1, L - 2))
          nodes.Eq(g, "KX_Eqn32", 2 * (D(i) * h) + (V(i + 2) - (-3 * V(i) + 4 * V(i + 1))));
        nodes.Eq(g, "KX_Eqn33", 2 * (D(L - 1) * h) + (V(L - 2) - V(L)));
        nodes.Eq(g, "KX_Eqn34", 2 * (D(L) * h) - ((V(L - 2) - 4 * V(L - 1)) + 3 * V(L)));
      }
    });
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const NodeIndex F = sections[k].first, L = F + sections[k].count;
      const Ex h(*sections[k].step);
      for (NodeIndex i : NodeRange(F + 1, L - 1))
        nodes.Eq(g, "KX_Eqn35", D2(i) * Sqr(h) - ((V(i - 1) - 2 * V(i)) + V(i + 1)));
      if (k >= 1) nodes.Eq(g, "KX_Eqn36", 2 * (D(F) * h) + (V(F + 2) - (-3 * V(F) + 4 * V(F + 1))));
    }
  if ("idx" <= s.val(INTEGRALS))
    for (const auto& sec : sections) {
      const Ex h(*sec.step);
      for (NodeIndex e : NodeRange(1, sec.elements)) {
        const NodeIndex j = sec.first + (e - 1) * (P + 1);
        nodes.Eq(g, "KX_Eqn37", I(j + 1) / (kTwelfth * h) + (V(j + 2) - (5 * V(j) + 8 * V(j + 1))));
        nodes.Eq(g, "KX_Eqn38", I(j + 2) / (kTwelfth * h) - ((8 * V(j + 1) - V(j)) + 5 * V(j + 2)));
      }
    }
}

// ---------------------------------------------------------------- central differences

void KX_DISTRIBUTION1DREV::CentralSecondOrder(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const NodeIndex P = s.val(domain.NUMPOLYPOINTS);
  const int g = 6;
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0)
    nodes.FirstDerivativePart(sections, s.val(domain.ENDNODE), [&] {
      for (std::size_t k = 0; k < sections.size(); ++k) {
        const NodeIndex F = sections[k].first, L = F + sections[k].count;
        const Ex h(*sections[k].step);
        if (k == 0) nodes.Eq(g, "KX_Eqn39", 2 * (D(F) * h) + (V(F + 2) - (-3 * V(F) + 4 * V(F + 1))));
        for (NodeIndex i : NodeRange(F + 1, L - 1)) nodes.Eq(g, "KX_Eqn40", 2 * (D(i) * h) + (V(i - 1) - V(i + 1)));
        nodes.Eq(g, "KX_Eqn41", 2 * (D(L) * h) - ((V(L - 2) - 4 * V(L - 1)) + 3 * V(L)));
      }
    });
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const NodeIndex F = sections[k].first, L = F + sections[k].count;
      const Ex h(*sections[k].step);
      for (NodeIndex i : NodeRange(F + 1, L - 1))
        nodes.Eq(g, "KX_Eqn42", D2(i) * Sqr(h) - ((V(i - 1) - 2 * V(i)) + V(i + 1)));
      if (k >= 1) nodes.Eq(g, "KX_Eqn43", 2 * (D(F) * h) + (V(F + 2) - (-3 * V(F) + 4 * V(F + 1))));
    }
  if ("idx" <= s.val(INTEGRALS))
    for (const auto& sec : sections) {
      const Ex h(*sec.step);
      for (NodeIndex e : NodeRange(1, sec.elements)) {
        const NodeIndex j = sec.first + (e - 1) * (P + 1);
        nodes.Eq(g, "KX_Eqn44", I(j + 1) / (kTwelfth * h) + (V(j + 2) - (5 * V(j) + 8 * V(j + 1))));
        nodes.Eq(g, "KX_Eqn45", I(j + 2) / (kTwelfth * h) - ((8 * V(j + 1) - V(j)) + 5 * V(j + 2)));
      }
    }
}

namespace {
// 24h DDX at the first node of five, by the one-sided forward formula.
Ex FirstNodeFourth(const Ex& d, const Ex& h, const Ex& v0, const Ex& v1, const Ex& v2, const Ex& v3, const Ex& v4) {
  return 24 * (d * h) + (6 * v4 - ((((-50) * v0 + 96 * v1) - 72 * v2) + 32 * v3));
}
}  // namespace

// The five-point integrals over the four intervals of an element (in 720ths
// of the step), labels from the given one on.
#define KX_FIVE_POINT_INTEGRALS(g, l1, l2, l3, l4, j, h)                                                              \
  nodes.Eq(g, l1,                                                                                                     \
           I(j + 1) - kSevenTwentieth * (h * ((((251 * V(j) + 646 * V(j + 1)) - 264 * V(j + 2)) + 106 * V(j + 3)) -   \
                                              19 * V(j + 4))));                                                       \
  nodes.Eq(g, l2,                                                                                                     \
           I(j + 2) - kSevenTwentieth * (h * (((((-19) * V(j) + 346 * V(j + 1)) + 456 * V(j + 2)) - 74 * V(j + 3)) +  \
                                              11 * V(j + 4))));                                                       \
  nodes.Eq(g, l3,                                                                                                     \
           I(j + 3) - kSevenTwentieth *                                                                               \
                          (h * ((((11 * V(j) - 74 * V(j + 1)) + 456 * V(j + 2)) + 346 * V(j + 3)) - 19 * V(j + 4)))); \
  nodes.Eq(g, l4,                                                                                                     \
           I(j + 4) - kSevenTwentieth * (h * (((((-19) * V(j) + 106 * V(j + 1)) - 264 * V(j + 2)) + 646 * V(j + 3)) + \
                                              251 * V(j + 4))))

void KX_DISTRIBUTION1DREV::CentralFourthOrder(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const NodeIndex P = s.val(domain.NUMPOLYPOINTS);
  const int g = 7;
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0)
    nodes.FirstDerivativePart(sections, s.val(domain.ENDNODE), [&] {
      for (std::size_t k = 0; k < sections.size(); ++k) {
        const NodeIndex F = sections[k].first, L = F + sections[k].count;
        const Ex h(*sections[k].step);
        if (k == 0) nodes.Eq(g, "KX_Eqn46", FirstNodeFourth(D(F), h, V(F), V(F + 1), V(F + 2), V(F + 3), V(F + 4)));
        nodes.Eq(
            g, "KX_Eqn47",
            24 * (D(F + 1) * h) - (((((-6) * V(F) - 20 * V(F + 1)) + 36 * V(F + 2)) - 12 * V(F + 3)) + 2 * V(F + 4)));
        for (NodeIndex i : NodeRange(F + 2, L - 2))
          nodes.Eq(g, "KX_Eqn48", 24 * (D(i) * h) + (2 * V(i + 2) - ((2 * V(i - 2) - 16 * V(i - 1)) + 16 * V(i + 1))));
        nodes.Eq(
            g, "KX_Eqn49",
            24 * (D(L - 1) * h) - (((((-2) * V(L - 4) + 12 * V(L - 3)) - 36 * V(L - 2)) + 20 * V(L - 1)) + 6 * V(L)));
        nodes.Eq(g, "KX_Eqn50",
                 24 * (D(L) * h) - ((((6 * V(L - 4) - 32 * V(L - 3)) + 72 * V(L - 2)) - 96 * V(L - 1)) + 50 * V(L)));
      }
    });
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const NodeIndex F = sections[k].first, L = F + sections[k].count;
      const Ex h(*sections[k].step);
      nodes.Eq(g, "KX_Eqn51",
               12 * (D2(F + 1) * Sqr(h)) + (V(F + 4) - (((11 * V(F) - 20 * V(F + 1)) + 6 * V(F + 2)) + 4 * V(F + 3))));
      for (NodeIndex i : NodeRange(F + 2, L - 2))
        nodes.Eq(g, "KX_Eqn52",
                 12 * (D2(i) * Sqr(h)) + (V(i + 2) - (((16 * V(i - 1) - V(i - 2)) - 30 * V(i)) + 16 * V(i + 1))));
      nodes.Eq(g, "KX_Eqn53",
               12 * (D2(L - 1) * Sqr(h)) - ((((4 * V(L - 3) - V(L - 4)) + 6 * V(L - 2)) - 20 * V(L - 1)) + 11 * V(L)));
      if (k >= 1) nodes.Eq(g, "KX_Eqn54", FirstNodeFourth(D(F), h, V(F), V(F + 1), V(F + 2), V(F + 3), V(F + 4)));
    }
  if ("idx" <= s.val(INTEGRALS))
    for (const auto& sec : sections) {
      const Ex h(*sec.step);
      for (NodeIndex e : NodeRange(1, sec.elements)) {
        const NodeIndex j = sec.first + (e - 1) * (P + 1);
        KX_FIVE_POINT_INTEGRALS(g, "KX_Eqn55", "KX_Eqn56", "KX_Eqn57", "KX_Eqn58", j, h);
      }
    }
}

// ---------------------------------------------------------------- upwind-biased fourth order

void KX_DISTRIBUTION1DREV::UpwindFourthOrder(EqnSink& s) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const bool smooth = s.Is(domain.USESMOOTHING, "Yes");
  const NodeIndex P = s.val(domain.NUMPOLYPOINTS);
  const int g = 8;
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0)
    nodes.FirstDerivativePart(sections, s.val(domain.ENDNODE), [&] {
      for (std::size_t k = 0; k < sections.size(); ++k) {
        const NodeIndex S = sections[k].first, N = sections[k].count;
        const Ex h(*sections[k].step);
        // Each bracket is a formula's VALUE sum scaled to 24h DDX, less 24h DDX.
        auto central = [&](NodeIndex i) {
          return (((2 * V(i - 2) - 24 * (D(i) * h)) - 16 * V(i - 1)) + 16 * V(i + 1)) - 2 * V(i + 2);
        };
        auto forwardBiased = [&](NodeIndex i) {
          return ((((2 * V(i + 3) - 24 * (D(i) * h)) - 12 * V(i + 2)) + 36 * V(i + 1)) - 20 * V(i)) - 6 * V(i - 1);
        };
        auto backwardBiased = [&](NodeIndex i) {
          return (((12 * V(i - 2) - (24 * (D(i) * h) + 2 * V(i - 3))) - 36 * V(i - 1)) + 20 * V(i)) + 6 * V(i + 1);
        };
        auto centralEq = [&](NodeIndex i) {
          return 2 * V(i + 2) - (((2 * V(i - 2) - 24 * (D(i) * h)) - 16 * V(i - 1)) + 16 * V(i + 1));
        };
        auto forwardEq = [&](NodeIndex i) {
          return 6 * V(i - 1) + (20 * V(i) - (((2 * V(i + 3) - 24 * (D(i) * h)) - 12 * V(i + 2)) + 36 * V(i + 1)));
        };
        if (k == 0) nodes.Eq(g, "KX_Eqn59", FirstNodeFourth(D(S), h, V(S), V(S + 1), V(S + 2), V(S + 3), V(S + 4)));
        NodeIndex i = S + 1;
        nodes.Eq(g, "KX_Eqn60",
                 24 * (D(i) * h) - (((((-6) * V(i - 1) - 20 * V(i)) + 36 * V(i + 1)) - 12 * V(i + 2)) + 2 * V(i + 3)));
        i = S + 2;
        if (smooth)
          nodes.Eq(g, "KX_Eqn61", -(DIR(i) * central(i) + (1 - DIR(i)) * forwardBiased(i)));
        else
          nodes.If(
              g, "KX_If51", Ge(DIR(i), 0), [&] { nodes.Eq(g, "KX_Eqn62", centralEq(i)); },
              [&] { nodes.Eq(g, "KX_Eqn63", forwardEq(i)); });
        for (NodeIndex m : NodeRange(S + 3, S + N - 3)) {
          i = m;
          if (smooth)
            nodes.Eq(g, "KX_Eqn64", -(DIR(i) * backwardBiased(i) + (1.0 - DIR(i)) * forwardBiased(i)));
          else
            nodes.If(
                g, "KX_If53", Ge(DIR(i), 0), [&] { nodes.Eq(g, "KX_Eqn65", -backwardBiased(i)); },
                [&] { nodes.Eq(g, "KX_Eqn66", forwardEq(i)); });
        }
        i = S + N - 2;
        if (smooth)
          nodes.Eq(g, "KX_Eqn67", -(DIR(i) * backwardBiased(i) + (1 - DIR(i)) * central(i)));
        else
          nodes.If(
              g, "KX_If55", Ge(DIR(i), 0), [&] { nodes.Eq(g, "KX_Eqn68", -backwardBiased(i)); },
              [&] { nodes.Eq(g, "KX_Eqn69", centralEq(i)); });
        i = S + N - 1;
        nodes.Eq(g, "KX_Eqn70",
                 24 * (D(i) * h) + (2 * V(i - 3) - (((6 * V(i + 1) + 20 * V(i)) - 36 * V(i - 1)) + 12 * V(i - 2))));
        i = S + N;
        nodes.Eq(g, "KX_Eqn71",
                 24 * (D(i) * h) - ((((6 * V(i - 4) - 32 * V(i - 3)) + 72 * V(i - 2)) - 96 * V(i - 1)) + 50 * V(i)));
      }
    });
  if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const NodeIndex S = sections[k].first, N = sections[k].count;
      const Ex h(*sections[k].step);
      nodes.Eq(g, "KX_Eqn72",
               12 * (D2(S + 1) * Sqr(h)) + (V(S + 4) - (((11 * V(S) - 20 * V(S + 1)) + 6 * V(S + 2)) + 4 * V(S + 3))));
      nodes.Eq(g, "KX_Eqn73",
               12 * (D2(S + 2) * Sqr(h)) + (V(S + 4) - (((16 * V(S + 1) - V(S)) - 30 * V(S + 2)) + 16 * V(S + 3))));
      for (NodeIndex i : NodeRange(S + 3, S + N - 1))
        nodes.Eq(g, "KX_Eqn74",
                 12 * (D2(i) * Sqr(h)) - ((((4 * V(i - 2) - V(i - 3)) + 6 * V(i - 1)) - 20 * V(i)) + 11 * V(i + 1)));
      if (k >= 1) nodes.Eq(g, "KX_Eqn75", FirstNodeFourth(D(S), h, V(S), V(S + 1), V(S + 2), V(S + 3), V(S + 4)));
    }
  if ("idx" <= s.val(INTEGRALS))
    for (const auto& sec : sections) {
      const Ex h(*sec.step);
      for (NodeIndex e : NodeRange(1, sec.elements)) {
        const NodeIndex j = sec.first + (e - 1) * (P + 1);
        KX_FIVE_POINT_INTEGRALS(g, "KX_Eqn76", "KX_Eqn77", "KX_Eqn78", "KX_Eqn79", j, h);
      }
    }
}

// ---------------------------------------------------------------- orthogonal collocation

void KX_DISTRIBUTION1DREV::Collocation(EqnSink& s, int points) {
  KX_DOMAINREV& domain = *XDOMAIN;
  NodeStatements nodes(*this, s);
  const auto sections = Sections(s, domain);
  const NodeIndex P = s.val(domain.NUMPOLYPOINTS);
  const int g = 8 + points;
  // h DDX at an element's first node (the first row of the weights).
  auto firstRow = [&](const char* label, NodeIndex k, const Ex& h) {
    if (points == 1)
      nodes.Eq(g, label, D(k) * h + (V(k + 2) - (-3.0 * V(k) + 4.0 * V(k + 1))));
    else if (points == 2)
      nodes.Eq(g, label, D(k) * h - (((-7.0 * V(k) + 8.19615 * V(k + 1)) - 2.19615 * V(k + 2)) + V(k + 3)));
    else
      nodes.Eq(
          g, label,
          D(k) * h + (V(k + 4) - (((-13.0 * V(k) + 14.78831 * V(k + 1)) - 2.66667 * V(k + 2)) + 1.87836 * V(k + 3))));
  };
  for (std::size_t sec = 0; sec < sections.size(); ++sec) {
    const Ex h(*sections[sec].step);
    auto element = [&](NodeIndex e) { return sections[sec].first + (e - 1) * (P + 1); };
    const NodeIndex E = sections[sec].elements;
    if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 0) {
      nodes.FirstDerivatives(true);
      if (sec == 0) firstRow(points == 1 ? "KX_Eqn80" : points == 2 ? "KX_Eqn87" : "KX_Eqn97", sections[0].first, h);
      for (NodeIndex e : NodeRange(1, E)) {
        const NodeIndex k = element(e);
        if (points == 1) {
          nodes.Eq(g, "KX_Eqn81", D(k + 1) * h + (V(k) - V(k + 2)));
          nodes.Eq(g, "KX_Eqn82", D(k + 2) * h - ((V(k) - 4.0 * V(k + 1)) + 3.0 * V(k + 2)));
        } else if (points == 2) {
          nodes.Eq(g, "KX_Eqn88",
                   D(k + 1) * h + (0.73205 * V(k + 3) - ((-2.73205 * V(k) + 1.73205 * V(k + 1)) + 1.73205 * V(k + 2))));
          nodes.Eq(g, "KX_Eqn89",
                   D(k + 2) * h - (((0.73205 * V(k) - 1.73205 * V(k + 1)) - 1.73205 * V(k + 2)) + 2.73205 * V(k + 3)));
          nodes.Eq(g, "KX_Eqn90", D(k + 3) * h - (((2.19615 * V(k + 1) - V(k)) - 8.19615 * V(k + 2)) + 7.0 * V(k + 3)));
        } else {
          nodes.Eq(
              g, "KX_Eqn98",
              D(k + 1) * h - ((((-5.32379 * V(k) + 3.87298 * V(k + 1)) + 2.06559 * V(k + 2)) - 1.29099 * V(k + 3)) +
                              0.67621 * V(k + 4)));
          nodes.Eq(g, "KX_Eqn99",
                   D(k + 2) * h + (1.5 * V(k + 4) - ((1.5 * V(k) - 3.22749 * V(k + 1)) + 3.22749 * V(k + 3))));
          nodes.Eq(
              g, "KX_Eqn100",
              D(k + 3) * h - ((((-0.67621 * V(k) + 1.29099 * V(k + 1)) - 2.06559 * V(k + 2)) - 3.87298 * V(k + 3)) +
                              5.32379 * V(k + 4)));
          nodes.Eq(g, "KX_Eqn101",
                   D(k + 4) * h -
                       ((((V(k) - 1.87836 * V(k + 1)) + 2.66667 * V(k + 2)) - 14.78831 * V(k + 3)) + 13.0 * V(k + 4)));
        }
      }
      nodes.FirstDerivatives(false);
    }
    if (s.val(HIGHESTORDERXDERIVATIVEUSED) > 1)
      for (NodeIndex e : NodeRange(1, E)) {
        const NodeIndex k = element(e);
        // Continuity of the slope at an element end, from the element on its right.
        if (k != 0 && s.val(HIGHESTORDERXDERIVATIVE) == 2)
          firstRow(points == 1 ? "KX_Eqn83" : points == 2 ? "KX_Eqn91" : "KX_Eqn102", k, h);
        if (points == 1) {
          nodes.Eq(g, "KX_Eqn84", D2(k + 1) * Sqr(h) - ((4.0 * V(k) - 8.0 * V(k + 1)) + 4.0 * V(k + 2)));
        } else if (points == 2) {
          nodes.Eq(g, "KX_Eqn92",
                   D2(k + 1) * Sqr(h) + (4.3923 * V(k + 3) - ((16.3923 * V(k) - 24.0 * V(k + 1)) + 12.0 * V(k + 2))));
          nodes.Eq(g, "KX_Eqn93",
                   D2(k + 2) * Sqr(h) - (((-4.3923 * V(k) + 12.0 * V(k + 1)) - 24.0 * V(k + 2)) + 16.3923 * V(k + 3)));
        } else {
          nodes.Eq(g, "KX_Eqn103",
                   D2(k + 1) * Sqr(h) -
                       ((((53.2379 * V(k) - 73.33333 * V(k + 1)) + 26.66666 * V(k + 2)) - 13.33333 * V(k + 3)) +
                        6.7621 * V(k + 4)));
          nodes.Eq(g, "KX_Eqn104",
                   D2(k + 2) * Sqr(h) + (6.0 * V(k + 4) - (((-6.0 * V(k) + 16.66667 * V(k + 1)) - 21.33334 * V(k + 2)) +
                                                           16.66667 * V(k + 3))));
          nodes.Eq(g, "KX_Eqn105",
                   D2(k + 3) * Sqr(h) -
                       ((((6.7621 * V(k) - 13.33333 * V(k + 1)) + 26.66666 * V(k + 2)) - 73.33333 * V(k + 3)) +
                        53.2379 * V(k + 4)));
        }
      }
    if ("idx" <= s.val(INTEGRALS))
      for (NodeIndex e : NodeRange(1, E)) {
        const NodeIndex k = element(e);
        if (points == 1) {
          nodes.Eq(g, "KX_Eqn85", I(k + 1) - h * ((0.20833 * V(k) + 0.33333 * V(k + 1)) - 0.04166 * V(k + 2)));
          nodes.Eq(g, "KX_Eqn86", I(k + 2) - h * ((-0.04166 * V(k) + 0.33333 * V(k + 1)) + 0.20833 * V(k + 2)));
        } else if (points == 2) {
          nodes.Eq(g, "KX_Eqn94",
                   I(k + 1) - h * (((0.08978 * V(k) + 0.12972 * V(k + 1)) - 0.01462 * V(k + 2)) + 0.00645 * V(k + 3)));
          nodes.Eq(g, "KX_Eqn95",
                   I(k + 2) - h * (((-0.09623 * V(k) + 0.3849 * V(k + 1)) + 0.3849 * V(k + 2)) - 0.09623 * V(k + 3)));
          nodes.Eq(g, "KX_Eqn96",
                   I(k + 3) - h * (((0.00645 * V(k) - 0.01462 * V(k + 1)) + 0.12972 * V(k + 2)) + 0.08978 * V(k + 3)));
        } else {
          nodes.Eq(g, "KX_Eqn106",
                   I(k + 1) - h * ((((0.04824 * V(k) + 0.06788 * V(k + 1)) - 0.00499 * V(k + 2)) + 0.00333 * V(k + 3)) -
                                   0.00176 * V(k + 4)));
          nodes.Eq(
              g, "KX_Eqn107",
              I(k + 2) - h * ((((-0.07949 * V(k) + 0.27272 * V(k + 1)) + 0.22722 * V(k + 2)) - 0.06616 * V(k + 3)) +
                              0.03301 * V(k + 4)));
          nodes.Eq(g, "KX_Eqn108",
                   I(k + 3) - h * ((((0.03301 * V(k) - 0.06616 * V(k + 1)) + 0.22722 * V(k + 2)) + 0.27272 * V(k + 3)) -
                                   0.07949 * V(k + 4)));
          nodes.Eq(
              g, "KX_Eqn109",
              I(k + 4) - h * ((((-0.00176 * V(k) + 0.00333 * V(k + 1)) - 0.00499 * V(k + 2)) + 0.06788 * V(k + 3)) +
                              0.04824 * V(k + 4)));
        }
      }
  }
  nodes.ReportFirstDerivatives(sections, s.val(domain.ENDNODE));
}

#undef V
#undef D
#undef D2
#undef DIR
#undef I
#undef KX_FIVE_POINT_INTEGRALS
