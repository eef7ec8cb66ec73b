// A one-dimensional domain: a length divided into sections, one of ten
// discretisation methods, and the node layout that follows from them. The
// domain sends no equations: its assignments compute the layout that the
// distributions over it read.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "ostrel.h"
#include "stratum.h"
#include "stratum_domains.h"

// The discretisation method.
KX_OPTION_TYPE(KX_DISCRETIZATIONMETHODPARAM_DOMAINREV, KX_STRINGPARAMETER, "BFD1",
               "BFD1\"BFD2\"CFD2\"CFD4\"FFD1\"FFD2\"OCFE2\"OCFE3\"OCFE4\"UBFD4\"")

// Number of sections: at least one.
class KX_NUMSECTIONSPARAM_DOMAINREV : public KX_INTEGERPARAMETER {
 public:
  explicit KX_NUMSECTIONSPARAM_DOMAINREV(bool construct = true) : KX_INTEGERPARAMETER(construct, 1) {}
  KX_NUMSECTIONSPARAM_DOMAINREV& operator*() { return *this; }
  virtual const KX_Value* KX_DefaultVALUE() const;
  const KX_Value* KX_DefaultLOWER() const override;
};

// Number of inner points of an element: none or more.
class KX_POLYPOINTSPARAM_DOMAINREV : public KX_INTEGERPARAMETER {
 public:
  explicit KX_POLYPOINTSPARAM_DOMAINREV(bool construct = true) : KX_INTEGERPARAMETER(construct, 0) {}
  KX_POLYPOINTSPARAM_DOMAINREV& operator*() { return *this; }
  virtual const KX_Value* KX_DefaultVALUE() const;
  const KX_Value* KX_DefaultLOWER() const override;
};

// The members, in registration order.
// clang-format off
#define KX_DOMAINREV_MEMBERS(x)                                                                                       \
  x(IndexedArray, KX_Virtual<KX_ARRAY_I<KX_SECTIONDATAMODEL>>, SECTION)                                               \
  x(Member, KX_Virtual<KX_REALPARAMETER>, LENGTH, "Domain length")                                                    \
  x(Member, KX_Virtual<KX_REALPARAMETER>, SPACINGPREFERENCE, "Preferred node spacing for domain")                     \
  x(IndexedArray, KX_Virtual<KX_ARRAY_I<KX_REALPARAMETER>>, VALUE, "DO NOT EDIT - Location of each node in domain")   \
  x(Member, KX_DISCRETIZATIONMETHODPARAM_DOMAINREV, DISCRETIZATIONMETHOD, "Method used to calculate partial derivatives") \
  x(Member, KX_YESNO, USESMOOTHING, "Use smoothing to switch from forward to backward differencing")                  \
  x(Member, KX_NUMSECTIONSPARAM_DOMAINREV, NUMSECTIONS, "Number of sections in the domain")                           \
  x(Member, KX_INTEGERPARAMETER, MINNODECOUNT)                                                                        \
  x(Member, KX_POLYPOINTSPARAM_DOMAINREV, NUMPOLYPOINTS)                                                              \
  x(IndexedArray, KX_ARRAY_I<KX_REALPARAMETER>, POLYPOINT)                                                            \
  x(Member, KX_INTEGERPARAMETER, HIGHESTORDERDERIVATIVE)                                                              \
  x(Member, KX_INTEGERSET, INTERIOR)                                                                                  \
  x(Member, KX_INTEGERPARAMETER, ENDNODE, "DO NOT EDIT - Index of the rightmost element in domain")
// clang-format on

class KX_DOMAINREV : public KX_GENERICMODEL {
  KX_FRAME(KX_DOMAINREV, KX_GENERICMODEL)
 public:
  // Node intervals of the sections before the iterator's section: the
  // section's FIRSTNODE (statement 33). The assignments carry this sum along
  // the sections' loop and give the same value (the same terms, added in the
  // same order), so this function is the numeric form for the host.
  double Sigma131487264(KX_IntegerSetIter& s);
  // Node intervals of all sections (statements 43 and 44).
  double Sigma131496544();
  double Sigma131497624();
  // The inner points of every element of the iterator's section.
  KX_SetValue& UnionFn131494304(KX_IntegerSetIter& s);
  // The interior nodes of all sections.
  KX_SetValue& UnionFn131495384();

  KX_FRAME_FIELDS
};
