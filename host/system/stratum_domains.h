// System-library and runtime classes of one-dimensional domains: the section
// record a domain keeps per section, the partial-derivative variable of a
// distribution's derivative arrays, the domain and the distribution whose
// member types a derived type fixes by binding its own objects to their
// virtual members.
#pragma once
#include <memory>
#include <type_traits>

#include "kvt_element_array.h"
#include "kvt_links.h"
#include "kvt_member_types.h"
#include "kvt_symbolic.h"
#include "stratum.h"

// A virtual member of a system-library type: stands for the object a derived
// type binds to it with SetVirtual before the base's Construct, else for a
// default object of class Default that the member makes itself.
template <class Default>
class KX_SystemVirtual : public KX_VirtualBase {
 public:
  KX_SystemVirtual() : KX_VirtualBase(nullptr) { KX_STRINGPARAMETER::InitializeSystemAttributes(); }
  KX_SystemVirtual(const KX_SystemVirtual&) = delete;
  KX_SystemVirtual& operator=(const KX_SystemVirtual& other) {
    KX_VirtualBase::operator=(other);
    return *this;
  }
  KX_Type* NewDefaultVirtual() override {
    if constexpr (std::is_constructible<Default, bool>::value)
      return new Default(true);
    else
      return new Default();
  }
  const char* VirtualBaseType() override { return Default::KX_ContainerId(); }
  // The linked object as class C; null when there is none (the link reported
  // why) or it is of another class.
  template <class C>
  C* As() {
    return dynamic_cast<C*>(VirtualLink());
  }
  // The linked object as a Default, or an inert Default the host never sees.
  Default& operator*() {
    if (Default* d = As<Default>()) return *d;
    if (!m_inert) {
      m_inert.reset(static_cast<Default*>(NewDefaultVirtual()));
      m_inert->MarkInert();
    }
    return *m_inert;
  }

 private:
  std::unique_ptr<Default> m_inert;
};

// One section of a domain: the domain writes every member, distributions
// read FIRSTNODE, NODECOUNT, NUMELEMENTS and STEPLENGTH. Its three virtual
// real parameters (the start location, the preferred spacing and the node
// spacing) stand for parameters of the record itself unless a derived type
// binds its own.
class KX_SECTIONDATAMODEL : public KX_GENERICMODEL {
 public:
  explicit KX_SECTIONDATAMODEL(bool construct = true, KX_Container* container = nullptr);
  KX_SECTIONDATAMODEL(const KX_SECTIONDATAMODEL&) = delete;
  KX_SECTIONDATAMODEL& operator=(const KX_SECTIONDATAMODEL& other);
  ~KX_SECTIONDATAMODEL() override;
  KX_SECTIONDATAMODEL& operator*() { return *this; }
  static const char* KX_ContainerId();
  const char* KX_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) override;
  void Construct();

  KX_SystemVirtual<KX_REALPARAMETER> STARTLOCATION;     // location of the first node
  KX_SystemVirtual<KX_REALPARAMETER> PREFERREDSPACING;  // the domain's preferred spacing
  KX_SystemVirtual<KX_REALPARAMETER> NODESPACING;       // SECTIONLENGTH / NODECOUNT
  KX_REALPARAMETER SECTIONLENGTH{true};
  KX_INTEGERPARAMETER NODECOUNT{true};    // node intervals of the section
  KX_INTEGERPARAMETER FIRSTNODE{true};    // index of the first node
  KX_INTEGERPARAMETER NUMELEMENTS{true};  // elements of NUMPOLYPOINTS + 1 intervals
  KX_REALPARAMETER STEPLENGTH{true};      // step of the derivative formulas
  KX_INTEGERSET INTERIORNODES;

 private:
  KX_Container* m_container;
};

// Partial derivative of a distributed variable with respect to the domain
// coordinate: a variable the distribution's equations alone define.
class KX_PARTIALDERIVATIVE : public KX_REALVARIABLE {
 public:
  explicit KX_PARTIALDERIVATIVE(bool construct = true) : KX_REALVARIABLE(construct, &kDefaults) {}
  KX_PARTIALDERIVATIVE& operator*() { return *this; }
  static const char* KX_ContainerId() { return "Variable PARTIALDERIVATIVE\tV10"; }

 private:
  static constexpr KX_VariableDefaults kDefaults{0.0, -1e35, 1e35, 1.0, ""};
};

// The node intervals that fit a section of `length` at the preferred
// `spacing`, rounded to the nearest: 0 for a spacing that is not positive or
// a ratio that rounds to 0 or less (the section then takes its minimum
// count), -1 only when the count would exceed KX_MostSectionIntervals or is
// not a number.
constexpr double KX_MostSectionIntervals = 100000.0;
int KX_PreferredSectionIntervals(double length, double spacing);

// The discretisation method of a domain.
KX_OPTION_TYPE(KX_DISCRETIZATIONMETHODPARAM_DOMAIN, KX_STRINGPARAMETER, "BFD1",
               "BFD1\"BFD2\"CFD2\"CFD4\"FFD1\"FFD2\"OCFE2\"OCFE3\"OCFE4\"UBFD4\"")

// A one-dimensional domain of one section: LENGTH divided into node
// intervals of about SPACINGPREFERENCE (at least the method's minimum), the
// nodes 0 to ENDNODE at the locations VALUE. The section array, the length,
// the spacing and the node locations are virtual members whose types a
// derived type fixes. The domain sends no equations.
class KX_DOMAIN : public KX_GENERICMODEL {
 public:
  explicit KX_DOMAIN(bool construct = true, KX_Container* container = nullptr);
  KX_DOMAIN(const KX_DOMAIN&) = delete;
  KX_DOMAIN& operator=(const KX_DOMAIN& other);
  ~KX_DOMAIN() override;
  KX_DOMAIN& operator*() { return *this; }
  static const char* KX_ContainerId();
  const char* KX_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) override;
  void Construct();
  void SetDims() override;
  long ExecuteAssignments(int level, int tag) override;

  // The section records and the node locations, as the arrays the virtual
  // members stand for; null when not linked.
  KX_BASE_I* Sections() { return SECTION.As<KX_BASE_I>(); }
  KX_BASE_I* Locations() { return VALUE.As<KX_BASE_I>(); }

  KX_INTEGERSET KX_SECTION_SET1;
  KX_SystemVirtual<KX_ElementArray<KX_SECTIONDATAMODEL, KX_BASE_I>> SECTION;
  KX_SystemVirtual<KX_REALPARAMETER> LENGTH;
  KX_SystemVirtual<KX_REALPARAMETER> SPACINGPREFERENCE;
  KX_INTEGERSET KX_VALUE_SET1;
  KX_SystemVirtual<KX_ElementArray<KX_REALPARAMETER, KX_BASE_I>> VALUE;
  KX_DISCRETIZATIONMETHODPARAM_DOMAIN DISCRETIZATIONMETHOD{true};
  KX_INTEGERPARAMETER MINNODECOUNT{true};
  KX_INTEGERPARAMETER HIGHESTORDERDERIVATIVE{true};
  KX_INTEGERPARAMETER ENDNODE{true};

 private:
  KX_Container* m_container;
};

// One variable distributed over a domain it reaches as the external XDOMAIN:
// its value at every node (a virtual member whose type a derived type fixes)
// and its first partial derivative DDX there with respect to the domain
// coordinate. The stand-in states the finite-difference formulas of the
// first-order methods (BFD1, FFD1; CFD2 centrally at the inner nodes):
// one-sided at the two end nodes, the method's at the others. Another method
// is reported and sends nothing.
class KX_DISTRIBUTION1D : public KX_GENERICMODEL {
 public:
  explicit KX_DISTRIBUTION1D(bool construct = true, KX_Container* container = nullptr);
  KX_DISTRIBUTION1D(const KX_DISTRIBUTION1D&) = delete;
  KX_DISTRIBUTION1D& operator=(const KX_DISTRIBUTION1D& other);
  ~KX_DISTRIBUTION1D() override;
  KX_DISTRIBUTION1D& operator*() { return *this; }
  static const char* KX_ContainerId();
  const char* KX_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) override;
  void Construct();
  void SetDims() override;
  long ExecuteAssignments(int level, int tag) override;
  int SetUpEquations() override;
  int JacPattern(int*& first, int*& second, KX_EquationType** types) override;

  // The node values, as the array VALUE stands for; null when not linked.
  KX_BASE_I* Values() { return VALUE.As<KX_BASE_I>(); }
  // The domain, or null when XDOMAIN is not bound to one.
  KX_DOMAIN* Domain();

  class DomainReference : public KX_ExternalBase {
   public:
    DomainReference() : KX_ExternalBase(nullptr) {}
    const char* ExternalTypeName() override { return KX_DOMAIN::KX_ContainerId(); }
    KX_Type* NewDefaultExternal() override { return new KX_DOMAIN(true, nullptr); }
  };
  DomainReference XDOMAIN;
  KX_INTEGERSET KX_VALUE_SET1;
  KX_SystemVirtual<KX_ElementArray<KX_REALVARIABLE, KX_BASE_I>> VALUE;
  KX_INTEGERPARAMETER HIGHESTORDERXDERIVATIVE{true};
  KX_INTEGERSET KX_DDX_SET1;
  KX_ElementArray<KX_PARTIALDERIVATIVE, KX_BASE_I> DDX;

 private:
  void StateEquations(kvt::PlatformEquations& eqs);
  KX_Container* m_container;
  int m_groupBase = 0;
};
