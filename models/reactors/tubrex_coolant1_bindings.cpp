/*
 * Connects the virtual members of the length-domain base types to the BOUND objects that the
 * derived types own. KX_BINDING_DEFINE writes the forwarding methods, passing assignments at level
 * 2, for example, to the base as level 1, and leaves Construct to be written per type. The
 * distributions differ in element type alone, so a second macro writes their Construct as well.
 */
#include "models/reactors/tubrex_coolant1_bindings.h"

using namespace kx;

// Everything but the binding is the base's: its sizing, its assignments one
// level down (both passes empty here) and its equations.
#define KX_BINDING_DEFINE(Class, Base, TypeName)                                                                 \
  KX_FRAME_DEFINE_EXPLICIT(Class, Model, TypeName)                                                               \
  void Class::SetDims() { Base::SetDims(); }                                                                     \
  long Class::ExecuteAssignments0(int level, int tag, long) { return Base::ExecuteAssignments(level - 1, tag); } \
  void Class::Equations(EqnSink&) {}

KX_BINDING_DEFINE(KX_KX_VSECTION, KX_SECTIONDATAMODEL, "KX_VSECTION")
void KX_KX_VSECTION::Construct() {
  STARTLOCATION.SetVirtual(&BOUNDREAL1);
  PREFERREDSPACING.SetVirtual(&BOUNDREAL2);
  NODESPACING.SetVirtual(&BOUNDREAL3);
  // Comes last: the base would otherwise register three members with no object behind them.
  KX_SECTIONDATAMODEL::Construct();
}

KX_BINDING_DEFINE(KX_KX_VXLEN_TUBREX_COOLANT1, KX_DOMAIN, "KX_VXLEN_TUBREX_COOLANT1")
void KX_KX_VXLEN_TUBREX_COOLANT1::Construct() {
  // The elements are KX_KX_VSECTION objects, which bind their own three reals in their own
  // Construct.
  SECTION.SetVirtual(&BOUNDSECTION);
  LENGTH.SetVirtual(&BOUNDLENGTH);
  SPACINGPREFERENCE.SetVirtual(&BOUNDSPACINGPREFERENCE);
  VALUE.SetVirtual(&BOUNDVALUE);
  KX_DOMAIN::Construct();
}

#define KX_COOLANT1_DISTRIBUTION_DEFINE(Class, TypeName) \
  KX_BINDING_DEFINE(Class, KX_DISTRIBUTION1D, TypeName)  \
  void Class::Construct() {                              \
    VALUE.SetVirtual(&BOUNDVALUE);                       \
    KX_DISTRIBUTION1D::Construct();                      \
  }

KX_COOLANT1_DISTRIBUTION_DEFINE(KX_KX_VP_TUBREX_COOLANT1, "KX_VP_TUBREX_COOLANT1")
KX_COOLANT1_DISTRIBUTION_DEFINE(KX_KX_VH_TUBREX_COOLANT1, "KX_VH_TUBREX_COOLANT1")
KX_COOLANT1_DISTRIBUTION_DEFINE(KX_KX_VFH_TUBREX_COOLANT1, "KX_VFH_TUBREX_COOLANT1")
KX_COOLANT1_DISTRIBUTION_DEFINE(KX_KX_VFC_TUBREX_COOLANT1, "KX_VFC_TUBREX_COOLANT1")
