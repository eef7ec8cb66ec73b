#include "models/domains/domainrev.h"

#include <climits>
#include <cstdio>
#include <string>

#include "frame/exports.h"
#include "frame/report.h"
#include "frame/size_arithmetic.h"

using namespace kx;

// ---------------------------------------------------------------- option types

const KX_Value* KX_NUMSECTIONSPARAM_DOMAINREV::KX_DefaultVALUE() const {
  static const KX_Value value(1, 0u);
  return &value;
}
const KX_Value* KX_NUMSECTIONSPARAM_DOMAINREV::KX_DefaultLOWER() const {
  static const KX_Value lower(1, 0u);
  return &lower;
}
const KX_Value* KX_POLYPOINTSPARAM_DOMAINREV::KX_DefaultVALUE() const {
  static const KX_Value value(0, 0u);
  return &value;
}
const KX_Value* KX_POLYPOINTSPARAM_DOMAINREV::KX_DefaultLOWER() const {
  static const KX_Value lower(0, 0u);
  return &lower;
}

// ---------------------------------------------------------------- KX_DOMAINREV

KX_FRAME_DEFINE(KX_DOMAINREV, Model, "DOMAINREV")

namespace {

// The methods whose step is the node spacing whatever the element size.
bool SpacingStepMethod(const KX_STRINGPARAMETER& m) { return Is(m, {"FFD2", "CFD2", "BFD2", "CFD4", "UBFD4"}); }

// A sum of counts carried as a double (exact for any such sum: fewer
// sections than a set may have, each count an int) as the integer it is.
long long Exact(double sum) { return static_cast<long long>(sum); }

std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

}  // namespace

double KX_DOMAINREV::Sigma131487264(KX_IntegerSetIter& s) {
  SigmaAcc sum;
  for (KX_IntegerSetIter j(1, s.v() - 1); j.Next();) sum.Add((*SECTION)(j.v()).NODECOUNT.v());
  return sum.Result();
}

double KX_DOMAINREV::Sigma131496544() {
  SigmaAcc sum;
  for (KX_IntegerSetIter j(1, NUMSECTIONS.v()); j.Next();) sum.Add((*SECTION)(j.v()).NODECOUNT.v());
  return sum.Result();
}

double KX_DOMAINREV::Sigma131497624() {
  SigmaAcc sum;
  for (KX_IntegerSetIter j(1, NUMSECTIONS.v()); j.Next();) sum.Add((*SECTION)(j.v()).NODECOUNT.v());
  return sum.Result();
}

KX_SetValue& KX_DOMAINREV::UnionFn131494304(KX_IntegerSetIter& s) {
  static KX_SetValue result(static_cast<unsigned short>(8));
  UnionAcc acc(result);
  KX_SECTIONDATAMODEL& section = (*SECTION)(s.v());
  // The points b + 1 to b + n of each element, b its first node, computed
  // exactly (within a long long whatever counts the user set).
  const long long n = NUMPOLYPOINTS.v();
  for (KX_IntegerSetIter e(1, section.NUMELEMENTS.v()); e.Next();) {
    const long long b = section.FIRSTNODE.v() + (e.v() - 1LL) * (n + 1);
    acc.Add(IntegerRange(b + 1, b + n));
  }
  return acc.Result();
}

KX_SetValue& KX_DOMAINREV::UnionFn131495384() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  UnionAcc acc(result);
  for (KX_IntegerSetIter s(1, NUMSECTIONS.v()); s.Next();) acc.Add((*SECTION)(s.v()).INTERIORNODES.v());
  return acc.Result();
}

void KX_DOMAINREV::Assignments(Assigner& a) {
  const KX_STRINGPARAMETER& method = DISCRETIZATIONMETHOD;
  a.IndexSets([&] {
    a.IndexSet(1, KX_SECTION_SET1, KX_IntSetValue(1, NUMSECTIONS.v()));
    a.IndexSet(2, KX_VALUE_SET1, KX_IntSetValue(0, ENDNODE.v()));
    a.IndexSet(3, KX_POLYPOINT_SET1, KX_IntSetValue(1, NUMPOLYPOINTS.v()));
  });

  // The points of an element are addressed as soon as their count is
  // known, so their index set follows the count at once.
  auto points = [&](int statement, int count) {
    a(statement, NUMPOLYPOINTS, count);
    a.ProvideElements(KX_POLYPOINT_SET1, KX_IntSetValue(1, NUMPOLYPOINTS.v()));
  };

  // Defaults and method settings.
  a(4, *LENGTH, 1.0);
  a(5, USESMOOTHING, "Yes");
  a(6, *SPACINGPREFERENCE, ((*LENGTH).v() * 0.125) / NUMSECTIONS.v());
  if (Is(method, {"BFD1", "BFD2", "FFD1", "FFD2", "CFD2", "OCFE2"}))
    a(7, MINNODECOUNT, 2);
  else if (Is(method, "OCFE3"))
    a(8, MINNODECOUNT, 3);
  else if (Is(method, {"CFD4", "UBFD4", "OCFE4"}))
    a(9, MINNODECOUNT, 4);
  if (Is(method, "OCFE2")) {
    points(10, 1);
    a(11, POLYPOINT(1), 0.5);
  } else if (Is(method, {"BFD2", "FFD2", "CFD2"})) {
    points(12, 1);
    a(13, POLYPOINT(1), 0.5);
  } else if (Is(method, "OCFE3")) {
    points(14, 2);
    a(15, POLYPOINT(1), 0.21132);
    a(16, POLYPOINT(2), 0.78868);
  } else if (Is(method, "OCFE4")) {
    points(17, 3);
    a(18, POLYPOINT(1), 0.1127);
    a(19, POLYPOINT(2), 0.5);
    a(20, POLYPOINT(3), 0.8873);
  } else if (Is(method, {"CFD4", "UBFD4"})) {
    points(21, 3);
    a(22, POLYPOINT(1), 0.25);
    a(23, POLYPOINT(2), 0.5);
    a(24, POLYPOINT(3), 0.75);
  }
  a(25, HIGHESTORDERDERIVATIVE, 1);
  a(26, *(*SECTION)(1).STARTLOCATION, 0.0);

  const int n = NUMPOLYPOINTS.v();
  // The nodes of one element: its points and its end node (a long long:
  // NUMPOLYPOINTS + 1 at the largest int too).
  const long long stride = static_cast<long long>(n) + 1;
  const int sections = NUMSECTIONS.v();
  const bool spacingStep = SpacingStepMethod(method);
  // A section always has at least one node interval: a MINNODECOUNT below 1
  // would leave a section shorter than half its spacing none, and its
  // NODESPACING a division by a count of 0 or less; such a section has 1
  // interval, reported. A minimum beyond the cap of the spacing's grid is
  // refused like the spacing.
  int minimum = Max(MINNODECOUNT.v(), 1);
  if (minimum > KX_MostSectionIntervals) {
    ReportFault(FullName() + ": MINNODECOUNT " + std::to_string(minimum) + " is more than the cap of " +
                Number(KX_MostSectionIntervals) +
                " node intervals a section may have: it is refused and each section has at least 1 interval");
    minimum = 1;
  }

  // Sections. A section's FIRSTNODE is the sum of NODECOUNT over the
  // sections before it: the sum is carried along the loop, each section's
  // count added once it has been assigned, so it takes the same terms in the
  // same order as summing them afresh for every section, without reading
  // every earlier section again (n (n - 1) / 2 reads in each of the drive's
  // rounds).
  SigmaAcc earlier;
  for (KX_IntegerSetIter s(1, sections); s.Next();) {
    const int i = s.v();
    KX_SECTIONDATAMODEL& sec = (*SECTION)(i);
    if (i > 1) a(27, *sec.STARTLOCATION, (*(*SECTION)(1).STARTLOCATION).v() + ((i - 1) * (*LENGTH).v()) / sections);
    a(28, *sec.PREFERREDSPACING, (*SPACINGPREFERENCE).v());
    if (i == sections)
      a(29, sec.SECTIONLENGTH, ((*(*SECTION)(1).STARTLOCATION).v() + (*LENGTH).v()) - (*sec.STARTLOCATION).v());
    else
      a(30, sec.SECTIONLENGTH, (*(*SECTION)(i + 1).STARTLOCATION).v() - (*sec.STARTLOCATION).v());
    int r = KX_PreferredSectionIntervals(sec.SECTIONLENGTH.v(), (*sec.PREFERREDSPACING).v());
    const bool refused = r < 0;
    if (refused) {
      // Refused rather than laid out: the grid asked for is beyond the cap.
      // The section keeps the minimum count, which the report names.
      ReportFault(FullName() + ": SPACINGPREFERENCE " + Number((*sec.PREFERREDSPACING).v()) + " would divide section " +
                  std::to_string(i) + " (length " + Number(sec.SECTIONLENGTH.v()) + ") into more than the cap of " +
                  Number(KX_MostSectionIntervals) +
                  " node intervals a section may have: the spacing is refused and the section has the minimum of " +
                  std::to_string(minimum) + " intervals");
      r = 0;
    }
    // A count or a first node beyond the integer range is no value the
    // member can hold: its statement is left out (reported).
    int value = 0;
    if (r < minimum) {
      // No whole interval at the spacing (r is 0) and a minimum below 1:
      // the count would be 0.
      if (MINNODECOUNT.v() < 1 && !refused)
        ReportFault(FullName() + ": MINNODECOUNT " + std::to_string(MINNODECOUNT.v()) + " would give section " +
                    std::to_string(i) + " (length " + Number(sec.SECTIONLENGTH.v()) + ", no whole interval at its " +
                    "spacing " + Number((*sec.PREFERREDSPACING).v()) +
                    ") a NODECOUNT of 0 and its NODESPACING a division by it: the section has 1 node interval");
      a(31, sec.NODECOUNT, minimum);
    } else if (WithinIntegers(IntegerPart((static_cast<double>(r) + n) / stride) * stride, value, *this,
                              "a section's NODECOUNT"))
      a(32, sec.NODECOUNT, value);
    if (i == 1)
      a(34, sec.FIRSTNODE, 0);
    else if (WithinIntegers(Exact(earlier.Result()), value, *this,
                            "a section's FIRSTNODE, the sum of the NODECOUNT before it"))
      a(33, sec.FIRSTNODE, value);
    earlier.Add(sec.NODECOUNT.v());
    // A count below 1 (one the user set, the minimum having one interval)
    // lays no interval out: the spacing is taken over 1 interval rather than
    // divided by it, and the report names the count.
    int intervals = sec.NODECOUNT.v();
    if (intervals < 1) {
      ReportFault(FullName() + ": SECTION(" + std::to_string(i) + ").NODECOUNT " + std::to_string(intervals) +
                  " gives the section no node interval: its NODESPACING is taken over 1 interval");
      intervals = 1;
    }
    a(35, *sec.NODESPACING, sec.SECTIONLENGTH.v() / intervals);
    a(36, sec.NUMELEMENTS, IntegerPart(static_cast<double>(sec.NODECOUNT.v()) / stride));
    if (n == 0 || spacingStep)
      a(37, sec.STEPLENGTH, (*sec.NODESPACING).v());
    else
      a(38, sec.STEPLENGTH, stride * (*sec.NODESPACING).v());
    // The section's interior nodes: first + 1 to first + NODECOUNT - 1.
    const long long first = sec.FIRSTNODE.v();
    const KX_IntSetValue interior = IntegerRange(first + 1, first + sec.NODECOUNT.v() - 1);
    if (HIGHESTORDERDERIVATIVE.v() > 1) {
      if (n == 0 || spacingStep)
        a(39, sec.INTERIORNODES, interior);
      else
        a(40, sec.INTERIORNODES, UnionFn131494304(s));
    } else {
      a(41, sec.INTERIORNODES, interior);
    }
  }

  // Domain results.
  a(42, INTERIOR, UnionFn131495384());
  // The sum of the sections' NODECOUNT, and the node before the last,
  // computed exactly whatever counts the user set; a sum beyond the integer
  // range is no end node ENDNODE can hold (its statement is left out).
  if (HIGHESTORDERDERIVATIVE.v() < 2) a(43, INTERIOR, IntegerRange(1, Exact(Sigma131496544()) - 1));
  int endNode = 0;
  if (WithinIntegers(Exact(Sigma131497624()), endNode, *this, "ENDNODE, the sum of the sections' NODECOUNT"))
    a(44, ENDNODE, endNode);
  // The node locations are addressed below: their index set follows the
  // end node at once.
  a.ProvideElements(KX_VALUE_SET1, KX_IntSetValue(0, ENDNODE.v()));
  a(45, (*VALUE)(0), (*(*SECTION)(1).STARTLOCATION).v());

  // Node locations, element by element.
  for (KX_IntegerSetIter s(1, sections); s.Next();) {
    KX_SECTIONDATAMODEL& sec = (*SECTION)(s.v());
    const long long first = sec.FIRSTNODE.v();
    const double x0 = (*sec.STARTLOCATION).v();
    const double h = sec.STEPLENGTH.v();
    // The node first + (el - 1) * (n + 1) + k: point k of element el, its
    // end node for k = n + 1; one beyond the integer range is no node, and
    // the statement on it is left out (the section's first such node
    // reported).
    int at = 0;
    bool reported = false;
    const std::string what = "SECTION(" + std::to_string(s.v()) + ")'s first node beyond the integer range";
    auto node = [&](int el, long long k) {
      const long long exact = first + (el - 1LL) * stride + k;
      const bool beyond = exact < INT_MIN || exact > INT_MAX;
      if (beyond && reported) return false;
      reported = reported || beyond;
      return WithinIntegers(exact, at, *this, what.c_str());
    };
    for (KX_IntegerSetIter e(1, sec.NUMELEMENTS.v()); e.Next();) {
      const int el = e.v();
      if (spacingStep) {
        for (KX_IntegerSetIter k(1, n); k.Next();)
          if (node(el, k.v())) a(46, (*VALUE)(at), x0 + (((el + POLYPOINT(k.v()).v()) + -1.0) * h) * stride);
        if (node(el, stride)) a(47, (*VALUE)(at), x0 + (el * h) * stride);
      } else {
        for (KX_IntegerSetIter k(1, n); k.Next();)
          if (node(el, k.v())) a(48, (*VALUE)(at), x0 + ((el + POLYPOINT(k.v()).v()) + -1.0) * h);
        if (node(el, stride)) a(49, (*VALUE)(at), x0 + el * h);
      }
    }
  }
}

void KX_DOMAINREV::Equations(EqnSink&) {}
