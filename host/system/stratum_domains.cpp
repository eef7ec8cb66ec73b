#include "stratum_domains.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kvt_class_helpers.h"
#include "kvt_diag.h"

using kvt::Sym;

namespace {

// An internal index set of a domain type, at its own level and tag.
void IndexSet(KX_Container& self, KX_Set& set, const KX_SetValue& value, int level, int tag, int pass) {
  KX_Value v(value, static_cast<unsigned>(tag), static_cast<unsigned>(level), 0);
  self.InitialiseInternalIndexSet(set, &v, pass);
}

KX_Containable* OwnerOf(KX_Containable& self, KX_Container* container) {
  return container ? static_cast<KX_Containable*>(container) : &self;
}

bool MethodIs(const KX_STRINGPARAMETER& method, const char* name) { return RQValue::CompareCI(method.v(), name) == 0; }

std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

}  // namespace

int KX_PreferredSectionIntervals(double length, double spacing) {
  if (!(spacing > 0.0)) return 0;
  // Rounded to double before it is rounded to an integer, so that a ratio
  // such as 1 / 0.4 gives the same count whatever precision the arithmetic
  // carries in between.
  volatile double ratio = length / spacing;
  if (!(ratio < KX_MostSectionIntervals + 0.5)) return -1;
  // A section of no length or less (its next section's start not yet laid
  // out) rounds to no interval or fewer: below every section's minimum.
  if (ratio < 0.5) return 0;
  return static_cast<int>(std::floor(ratio + 0.5));
}

// ---------------------------------------------------------------- KX_SECTIONDATAMODEL

KX_SECTIONDATAMODEL::KX_SECTIONDATAMODEL(bool construct, KX_Container* container)
    : KX_GENERICMODEL(false, container), m_container(container) {
  if (construct) Construct();
}
KX_SECTIONDATAMODEL::~KX_SECTIONDATAMODEL() = default;

KX_SECTIONDATAMODEL& KX_SECTIONDATAMODEL::operator=(const KX_SECTIONDATAMODEL& other) {
  KX_GENERICMODEL::operator=(other);
  STARTLOCATION = other.STARTLOCATION;
  PREFERREDSPACING = other.PREFERREDSPACING;
  NODESPACING = other.NODESPACING;
  SECTIONLENGTH = other.SECTIONLENGTH;
  NODECOUNT = other.NODECOUNT;
  FIRSTNODE = other.FIRSTNODE;
  NUMELEMENTS = other.NUMELEMENTS;
  STEPLENGTH = other.STEPLENGTH;
  INTERIORNODES = other.INTERIORNODES;
  m_container = other.m_container;
  return *this;
}

const char* KX_SECTIONDATAMODEL::KX_ContainerId() { return "Model SECTIONDATAMODEL\tV10"; }
const char* KX_SECTIONDATAMODEL::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }
bool KX_SECTIONDATAMODEL::ContainerDerivesFrom(const char* name) {
  return RQValue::CompareCI(name, KX_ContainerId()) == 0 || KX_GENERICMODEL::ContainerDerivesFrom(name);
}

void KX_SECTIONDATAMODEL::Construct() {
  KX_GENERICMODEL::Construct();
  KX_Containable* owner = OwnerOf(*this, m_container);
  STARTLOCATION.AddProperty(owner, "STARTLOCATION", "Location of the start of the section", KX_DirNone, false);
  PREFERREDSPACING.AddProperty(owner, "PREFERREDSPACING", "Preferred node spacing", KX_DirNone, false);
  NODESPACING.AddProperty(owner, "NODESPACING", "Node spacing", KX_DirNone, false);
  SECTIONLENGTH.AddProperty(owner, "SECTIONLENGTH", "Length of the section", KX_DirNone, false);
  NODECOUNT.AddProperty(owner, "NODECOUNT", "Number of node intervals", KX_DirNone, false);
  FIRSTNODE.AddProperty(owner, "FIRSTNODE", "Index of the first node", KX_DirNone, false);
  NUMELEMENTS.AddProperty(owner, "NUMELEMENTS", "Number of elements", KX_DirNone, false);
  STEPLENGTH.AddProperty(owner, "STEPLENGTH", "Step of the derivative formulas", KX_DirNone, false);
  INTERIORNODES.AddProperty(owner, "INTERIORNODES", "Interior nodes of the section", KX_DirNone, false);
}

// ---------------------------------------------------------------- KX_DOMAIN

KX_DOMAIN::KX_DOMAIN(bool construct, KX_Container* container)
    : KX_GENERICMODEL(false, container), m_container(container) {
  if (construct) Construct();
}
KX_DOMAIN::~KX_DOMAIN() = default;

KX_DOMAIN& KX_DOMAIN::operator=(const KX_DOMAIN& other) {
  KX_GENERICMODEL::operator=(other);
  KX_SECTION_SET1 = other.KX_SECTION_SET1;
  SECTION = other.SECTION;
  LENGTH = other.LENGTH;
  SPACINGPREFERENCE = other.SPACINGPREFERENCE;
  KX_VALUE_SET1 = other.KX_VALUE_SET1;
  VALUE = other.VALUE;
  DISCRETIZATIONMETHOD = other.DISCRETIZATIONMETHOD;
  MINNODECOUNT = other.MINNODECOUNT;
  HIGHESTORDERDERIVATIVE = other.HIGHESTORDERDERIVATIVE;
  ENDNODE = other.ENDNODE;
  m_container = other.m_container;
  return *this;
}

const char* KX_DOMAIN::KX_ContainerId() { return "Model DOMAIN\tV10"; }
const char* KX_DOMAIN::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }
bool KX_DOMAIN::ContainerDerivesFrom(const char* name) {
  return RQValue::CompareCI(name, KX_ContainerId()) == 0 || KX_GENERICMODEL::ContainerDerivesFrom(name);
}

void KX_DOMAIN::Construct() {
  KX_GENERICMODEL::Construct();
  KX_Containable* owner = OwnerOf(*this, m_container);
  KX_SECTION_SET1.AddProperty(owner, "KX_SECTION_SET1", nullptr, KX_DirNone, false);
  SECTION.AddProperty(owner, "SECTION", nullptr, KX_DirNone, false);
  LENGTH.AddProperty(owner, "LENGTH", "Domain length", KX_DirNone, false);
  SPACINGPREFERENCE.AddProperty(owner, "SPACINGPREFERENCE", "Preferred node spacing for domain", KX_DirNone, false);
  KX_VALUE_SET1.AddProperty(owner, "KX_VALUE_SET1", nullptr, KX_DirNone, false);
  VALUE.AddProperty(owner, "VALUE", "DO NOT EDIT - Location of each node in domain", KX_DirNone, false);
  DISCRETIZATIONMETHOD.AddProperty(owner, "DISCRETIZATIONMETHOD", "Method used to calculate partial derivatives",
                                   KX_DirNone, false);
  MINNODECOUNT.AddProperty(owner, "MINNODECOUNT", nullptr, KX_DirNone, false);
  HIGHESTORDERDERIVATIVE.AddProperty(owner, "HIGHESTORDERDERIVATIVE", nullptr, KX_DirNone, false);
  ENDNODE.AddProperty(owner, "ENDNODE", "DO NOT EDIT - Index of the rightmost element in domain", KX_DirNone, false);
}

void KX_DOMAIN::SetDims() {
  if (KX_BASE_I* sections = Sections()) sections->SetDim(KX_SECTION_SET1);
  if (KX_BASE_I* locations = Locations()) locations->SetDim(KX_VALUE_SET1);
  KX_GENERICMODEL::SetDims();
}

long KX_DOMAIN::ExecuteAssignments(int level, int tag) {
  const long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  kvt::LevelAssigner a(level, tag);
  auto sets = [&](int pass) {
    IndexSet(*this, KX_SECTION_SET1, KX_IntSetValue(1, 1), level, tag, pass);
    IndexSet(*this, KX_VALUE_SET1, KX_IntSetValue(0, ENDNODE.v()), level, tag, pass);
  };
  sets(0);
  KX_REALPARAMETER& length = *LENGTH;
  KX_REALPARAMETER& spacing = *SPACINGPREFERENCE;
  a(length, 1.0);
  a(spacing, length.v() * 0.125);
  const KX_STRINGPARAMETER& method = DISCRETIZATIONMETHOD;
  if (MethodIs(method, "OCFE3"))
    a(MINNODECOUNT, 3);
  else if (MethodIs(method, "CFD4") || MethodIs(method, "UBFD4") || MethodIs(method, "OCFE4"))
    a(MINNODECOUNT, 4);
  else
    a(MINNODECOUNT, 2);
  a(HIGHESTORDERDERIVATIVE, 1);

  // The one section spans the whole length at an even node spacing.
  KX_BASE_I* sections = Sections();
  auto* section = sections ? dynamic_cast<KX_SECTIONDATAMODEL*>(sections->Find(1)) : nullptr;
  if (!section) return status;
  a(*section->STARTLOCATION, 0.0);
  a(*section->PREFERREDSPACING, spacing.v());
  a(section->SECTIONLENGTH, length.v());
  int minimum = std::max(MINNODECOUNT.v(), 1);
  if (minimum > KX_MostSectionIntervals) {
    // The same cap as the spacing's: a minimum beyond it is refused, and the
    // section has at least one interval.
    kvt::Diagnose(FullName() + ": MINNODECOUNT " + std::to_string(minimum) + " is more than the cap of " +
                  Number(KX_MostSectionIntervals) +
                  " node intervals a section may have: it is refused and the section has at least 1 interval");
    minimum = 1;
  }
  int r = KX_PreferredSectionIntervals(length.v(), spacing.v());
  // No whole interval at the spacing and a minimum below 1 would give the
  // section no node and its spacing a division by that count: it has 1.
  if (r == 0 && MINNODECOUNT.v() < 1)
    kvt::Diagnose(FullName() + ": MINNODECOUNT " + std::to_string(MINNODECOUNT.v()) +
                  " would give the section (length " + Number(length.v()) + ", no whole interval at its spacing " +
                  Number(spacing.v()) +
                  ") a NODECOUNT of 0 and its NODESPACING a division by it: the section has 1 node interval");
  if (r < 0) {
    kvt::Diagnose(FullName() + ": SPACINGPREFERENCE " + Number(spacing.v()) + " would divide the length " +
                  Number(length.v()) + " into more than " + Number(KX_MostSectionIntervals) +
                  " node intervals: the section has the minimum of " + std::to_string(minimum));
    r = 0;
  }
  const int count = std::max(r, minimum);
  a(section->NODECOUNT, count);
  a(section->FIRSTNODE, 0);
  a(section->NUMELEMENTS, count);
  a(*section->NODESPACING, length.v() / count);
  a(section->STEPLENGTH, (*section->NODESPACING).v());
  a(section->INTERIORNODES, KX_IntSetValue(1, count - 1));
  a(ENDNODE, count);
  // The node locations are addressed below: their set follows the end node.
  IndexSet(*this, KX_VALUE_SET1, KX_IntSetValue(0, count), level, tag, 0);
  if (KX_BASE_I* locations = Locations())
    for (int k = 0; k <= count; ++k)
      if (auto* x = dynamic_cast<KX_VarParam*>(locations->Find(k))) a(*x, k * section->STEPLENGTH.v());
  sets(1);
  return status;
}

// ---------------------------------------------------------------- KX_DISTRIBUTION1D

KX_DISTRIBUTION1D::KX_DISTRIBUTION1D(bool construct, KX_Container* container)
    : KX_GENERICMODEL(false, container), m_container(container) {
  if (construct) Construct();
}
KX_DISTRIBUTION1D::~KX_DISTRIBUTION1D() = default;

KX_DISTRIBUTION1D& KX_DISTRIBUTION1D::operator=(const KX_DISTRIBUTION1D& other) {
  KX_GENERICMODEL::operator=(other);
  XDOMAIN = other.XDOMAIN;
  KX_VALUE_SET1 = other.KX_VALUE_SET1;
  VALUE = other.VALUE;
  HIGHESTORDERXDERIVATIVE = other.HIGHESTORDERXDERIVATIVE;
  KX_DDX_SET1 = other.KX_DDX_SET1;
  DDX = other.DDX;
  m_container = other.m_container;
  return *this;
}

const char* KX_DISTRIBUTION1D::KX_ContainerId() { return "Model DISTRIBUTION1D\tV10"; }
const char* KX_DISTRIBUTION1D::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }
bool KX_DISTRIBUTION1D::ContainerDerivesFrom(const char* name) {
  return RQValue::CompareCI(name, KX_ContainerId()) == 0 || KX_GENERICMODEL::ContainerDerivesFrom(name);
}

void KX_DISTRIBUTION1D::Construct() {
  KX_GENERICMODEL::Construct();
  KX_Containable* owner = OwnerOf(*this, m_container);
  XDOMAIN.AddProperty(owner, "XDOMAIN", nullptr, KX_DirNone, false);
  KX_VALUE_SET1.AddProperty(owner, "KX_VALUE_SET1", nullptr, KX_DirNone, false);
  VALUE.AddProperty(owner, "VALUE", "Variable value at a node point", KX_DirNone, false);
  HIGHESTORDERXDERIVATIVE.AddProperty(owner, "HIGHESTORDERXDERIVATIVE", nullptr, KX_DirNone, false);
  KX_DDX_SET1.AddProperty(owner, "KX_DDX_SET1", nullptr, KX_DirNone, false);
  DDX.AddProperty(owner, "DDX", "1st-order partial deriv wrt x", KX_DirNone, false);
}

KX_DOMAIN* KX_DISTRIBUTION1D::Domain() { return dynamic_cast<KX_DOMAIN*>(XDOMAIN.ExternalLink()); }

void KX_DISTRIBUTION1D::SetDims() {
  if (KX_BASE_I* values = Values()) values->SetDim(KX_VALUE_SET1);
  DDX.SetDim(KX_DDX_SET1);
  KX_GENERICMODEL::SetDims();
}

long KX_DISTRIBUTION1D::ExecuteAssignments(int level, int tag) {
  const long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  KX_DOMAIN* domain = Domain();
  if (!domain) return status;
  kvt::LevelAssigner a(level, tag);
  a(HIGHESTORDERXDERIVATIVE, domain->HIGHESTORDERDERIVATIVE.v());
  const int n = domain->ENDNODE.v();
  for (int pass = 0; pass <= 1; ++pass) {
    IndexSet(*this, KX_VALUE_SET1, KX_IntSetValue(0, n), level, tag, pass);
    IndexSet(*this, KX_DDX_SET1, KX_IntSetValue(0, HIGHESTORDERXDERIVATIVE.v() > 0 ? n : -1), level, tag, pass);
  }
  return status;
}

int KX_DISTRIBUTION1D::SetUpEquations() {
  int count = KX_GENERICMODEL::SetUpEquations();
  if (count < 0) return count;
  m_groupBase = m_stLastGroup;
  kvt::PlatformEquations eqs(*this, m_groupBase, count);
  StateEquations(eqs);
  return SetLocalEqnCount(eqs.Count());
}

int KX_DISTRIBUTION1D::JacPattern(int*& first, int*& second, KX_EquationType** types) {
  ResetExpressions();
  int count = KX_GENERICMODEL::JacPattern(first, second, types);
  kvt::PlatformEquations eqs(*this, first, second, m_groupBase, count);
  StateEquations(eqs);
  return eqs.Count();
}

// h DDX(i) equals the difference of the values across the method's stencil:
// backward V(i) - V(i - 1) (BFD1), forward V(i + 1) - V(i) (FFD1), central
// (V(i + 1) - V(i - 1)) / 2 (CFD2); the end nodes take the one-sided form
// that stays inside the domain. A domain of one node has no slope: DDX(0) = 0.
void KX_DISTRIBUTION1D::StateEquations(kvt::PlatformEquations& eqs) {
  KX_DOMAIN* domain = Domain();
  KX_BASE_I* values = Values();
  if (!domain || !values || HIGHESTORDERXDERIVATIVE.v() < 1) return;
  const KX_STRINGPARAMETER& method = domain->DISCRETIZATIONMETHOD;
  const bool backward = MethodIs(method, "BFD1"), forward = MethodIs(method, "FFD1"),
             central = MethodIs(method, "CFD2");
  if (!backward && !forward && !central) {
    kvt::Diagnose(FullName() + ": the stand-in's distribution states the BFD1, FFD1 and CFD2 formulas only, not " +
                  std::string(method.v()));
    return;
  }
  KX_BASE_I* sections = domain->Sections();
  auto* section = sections ? dynamic_cast<KX_SECTIONDATAMODEL*>(sections->Find(1)) : nullptr;
  if (!section) return;
  const int n = domain->ENDNODE.v();
  std::vector<KX_VarParam*> v;
  for (int i = 0; i <= n; ++i) {
    auto* e = dynamic_cast<KX_VarParam*>(values->Find(i));
    if (!e) return;  // reported by the array
    v.push_back(e);
  }
  const Sym h(section->STEPLENGTH);
  auto V = [&](int i) { return Sym(*v[static_cast<std::size_t>(i)]); };
  for (int i = 0; i <= n; ++i) {
    const Sym d = Sym(DDX(i)) * h;
    const std::string label = "DDX(" + std::to_string(i) + ")";
    if (n == 0)
      eqs.Eq(label, Sym(DDX(i)));
    else if (i == 0 || (forward && i < n))
      eqs.Eq(label, d - (V(i + 1) - V(i)));
    else if (i == n || backward)
      eqs.Eq(label, d - (V(i) - V(i - 1)));
    else
      eqs.Eq(label, d * 2.0 - (V(i + 1) - V(i - 1)));
  }
}
