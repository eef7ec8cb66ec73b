// The types that give the length-domain coolant's domain, section and
// distributions concrete members: each derives from a system-library type,
// owns one object per virtual member of its base, binds every such member to
// its own object before the base registers its members, and adds no member,
// assignment or equation of its own.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "stratum_domains.h"

// The operations of a binding type; only Construct (the binding) differs.
#define KX_BINDING_TYPE(Class, Base) \
  KX_FRAME_EXPLICIT(Class, Base)     \
                                     \
 public:

// One section of the coolant's length domain.
class KX_KX_VSECTION : public KX_SECTIONDATAMODEL {
  KX_BINDING_TYPE(KX_KX_VSECTION, KX_SECTIONDATAMODEL)
  KX_REALPARAMETER BOUNDREAL1{true};
  KX_REALPARAMETER BOUNDREAL2{true};
  KX_REALPARAMETER BOUNDREAL3{true};
  KX_FRAME_FIELDS
};

// The coolant's length domain "XLEN".
class KX_KX_VXLEN_TUBREX_COOLANT1 : public KX_DOMAIN {
  KX_BINDING_TYPE(KX_KX_VXLEN_TUBREX_COOLANT1, KX_DOMAIN)
  KX_ARRAY_I<KX_KX_VSECTION> BOUNDSECTION;
  KX_REALPARAMETER BOUNDLENGTH{true};
  KX_REALPARAMETER BOUNDSPACINGPREFERENCE{true};
  KX_ARRAY_I<KX_REALPARAMETER> BOUNDVALUE;
  KX_FRAME_FIELDS
};

// A distribution over the coolant's domain whose node values are an array of
// Element.
#define KX_COOLANT1_DISTRIBUTION(Class, Element) \
  class Class : public KX_DISTRIBUTION1D {       \
    KX_BINDING_TYPE(Class, KX_DISTRIBUTION1D)    \
    KX_ARRAY_I<Element> BOUNDVALUE;              \
    KX_FRAME_FIELDS                              \
  };

// The pressure "P", the molar enthalpy "H", the enthalpy flow FH(k) and the
// component flows FC(k, c).
KX_COOLANT1_DISTRIBUTION(KX_KX_VP_TUBREX_COOLANT1, KX_PRESSURE)
KX_COOLANT1_DISTRIBUTION(KX_KX_VH_TUBREX_COOLANT1, KX_ENTH_MOL)
KX_COOLANT1_DISTRIBUTION(KX_KX_VFH_TUBREX_COOLANT1, KX_ENTHFLOW)
KX_COOLANT1_DISTRIBUTION(KX_KX_VFC_TUBREX_COOLANT1, KX_FLOW_MOL)
