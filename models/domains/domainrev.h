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

class KX_DOMAINREV : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_DOMAINREV, KX_GENERICMODEL)
 public:
  KX_Virtual<KX_ARRAY_I<KX_SECTIONDATAMODEL>> SECTION;
  KX_INTEGERSET KX_SECTION_SET1;
  KX_Virtual<KX_REALPARAMETER> LENGTH;
  KX_Virtual<KX_REALPARAMETER> SPACINGPREFERENCE;
  KX_Virtual<KX_ARRAY_I<KX_REALPARAMETER>> VALUE;
  KX_INTEGERSET KX_VALUE_SET1;
  KX_DISCRETIZATIONMETHODPARAM_DOMAINREV DISCRETIZATIONMETHOD{true};
  KX_YESNO USESMOOTHING{true};
  KX_NUMSECTIONSPARAM_DOMAINREV NUMSECTIONS{true};
  KX_INTEGERPARAMETER MINNODECOUNT{true};
  KX_POLYPOINTSPARAM_DOMAINREV NUMPOLYPOINTS{true};
  KX_ARRAY_I<KX_REALPARAMETER> POLYPOINT;
  KX_INTEGERSET KX_POLYPOINT_SET1;
  KX_INTEGERPARAMETER HIGHESTORDERDERIVATIVE{true};
  KX_INTEGERSET INTERIOR;
  KX_INTEGERPARAMETER ENDNODE{true};

  // Node intervals of the sections before the iterator's section.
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
