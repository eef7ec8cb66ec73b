/*
 * Sets the defaults of a coolant whose state is given rather than calculated, and sends the heat
 * flux at the points of the reactor. The assignments size the index sets and fix the coolant data.
 * Equations then asks reaction::TCoolUserHeatFlux, from the options USERQ_FLUX and CTYPE, whether
 * a user routine applies: with no call site it writes the flux from U and a temperature
 * difference, otherwise it sends one procedure call per point.
 */
#include "models/reactors/tubrex_tcool1.h"

#include "models/reactors/tubrex_cells.h"
#include "procedures/reaction_call_sites.h"
#include "procedures/user_routine_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TUBREX_TCOOL1, Model, "TUBREX_TCOOL1")

// Statements 1 and 2: the defaults of T_MAX and T_MIN.
void KX_TUBREX_TCOOL1::Assignments(Assigner& a) {
  // These sets follow the counts assigned further down; with those defaults they run 1 to 7, 1 to
  // 1 and 1 to 1.
  a.IndexSets([&] {
    a.IndexSet(3, KX_UVARS_SET2, KX_IntSetValue(1, NUVAR.v()));
    a.IndexSet(4, KX_REALQ_SET1, KX_IntSetValue(1, NREALQ.v()));
    a.IndexSet(5, KX_INTQ_SET1, KX_IntSetValue(1, NINTQ.v()));
  });
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  // Counting from 0 gives one point more than NPTS: 10 cells have the 11 points 0 to 10. The loops
  // below read this set, so it is assigned before them.
  a(6, NRANGE, KX_IntSetValue(0, NPTS.v()));
  const KX_SetValue& points = NRANGE.v();
  // Under a temperature profile this index picks the feed temperature handed to the user routine,
  // here T_COOL_(0).
  a(7, FEEDIDX, 0);
  a(8, T_COOL.SPEC(), KX_FIXED);
  a(9, T_COOL.UPPER(), (*T_MAX).v());
  a(10, T_COOL.LOWER(), (*T_MIN).v());
  for (KX_IntegerSetIter i(points); i.Next();) a(11, (*T_COOL_)(i.v()).UPPER(), (*T_MAX).v());
  for (KX_IntegerSetIter i(points); i.Next();) a(12, (*T_COOL_)(i.v()).LOWER(), (*T_MIN).v());
  a(13, P_COOL.SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(points); i.Next();) a(14, (*P_COOL_)(i.v()).SPEC(), KX_FIXED);
  // Starts the per-point pressures, named with a trailing underscore, from the single value
  // P_COOL.
  for (KX_IntegerSetIter i(points); i.Next();) a(15, (*P_COOL_)(i.v()), P_COOL.v());
  for (KX_StringSetIter c(components); c.Next();) a(16, (*Z_COOL)(c.v()).SPEC(), KX_FIXED);
  // Equal shares that sum to 1, for example 0.25 for four components. An empty component list
  // skips the loop, so there is no division by zero.
  for (KX_StringSetIter c(components); c.Next();) a(17, (*Z_COOL)(c.v()), 1.0 / SetSize(components));
  a(18, VF_COOL.SPEC(), KX_FIXED);
  a(19, VF_COOL, 0);
  for (KX_IntegerSetIter i(points); i.Next();) a(20, (*VF_COOL_)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(points); i.Next();) a(21, (*VF_COOL_)(i.v()), 0);
  a(22, F_COOL.SPEC(), KX_FIXED);
  a(23, RHOM_COOL.SPEC(), KX_FIXED);
  a(24, HM_COOL.SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(points); i.Next();) a(25, (*RHOM_COOL_)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(points); i.Next();) a(26, (*HM_COOL_)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(points); i.Next();) a(27, (*T_PROCESS)(i.v()).UPPER(), (*T_MAX).v());
  for (KX_IntegerSetIter i(points); i.Next();) a(28, (*T_PROCESS)(i.v()).LOWER(), (*T_MIN).v());
  for (KX_IntegerSetIter i(points); i.Next();) a(29, (*DIAM_)(i.v()).SPEC(), KX_FREE);
  a(30, L.SPEC(), KX_FREE);
  for (KX_IntegerSetIter i(points); i.Next();) a(31, (*L_PROFILE)(i.v()).SPEC(), KX_FREE);
  a(32, ANGLE.SPEC(), KX_FREE);
  a(33, ELEVATION.SPEC(), KX_FREE);
  a(34, ROUGHNESS.SPEC(), KX_FREE);
  a(35, AFRAC.SPEC(), KX_FIXED);
  a(36, AFRAC, 0.0);
  a(37, VOIDAGE.SPEC(), KX_FREE);
  a(38, DIA_PART.SPEC(), KX_FREE);
  a(39, SPHERICITY.SPEC(), KX_FREE);
  a(40, NTUBE.SPEC(), KX_FREE);
  a(41, USERQ_FLUX, "No");
  a(42, NUVAR, 7);
  a(43, ICOOL_TYPE, 5);
  a(44, NREALQ, 1);
  a(45, NINTQ, 1);
  a(46, NIWORKQ, 1);
  a(47, NRWORKQ, 1);
  // The user constants are data for the routine: every element 1 to the
  // sizes just assigned fixed.
  for (KX_IntegerSetIter k(UserVector(a, NREALQ.v(), KX_REALQ_SET1).Elements()); k.Next();)
    a(48, (*REALQ)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(UserVector(a, NINTQ.v(), KX_INTQ_SET1).Elements()); k.Next();)
    a(49, (*INTQ)(k.v()).SPEC(), KX_FIXED);
}

void KX_TUBREX_TCOOL1::Equations(EqnSink& s) {
  const KX_SetValue& points = s.val(NRANGE);
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const reaction::Choice flux = reaction::TCoolUserHeatFlux(s.Option(USERQ_FLUX), s.Option(CTYPE));
  // No user routine applies. The equation is still sent only for the option "No", so that another
  // value cannot silently fall back to U.
  if (flux.count == 0) {
    // The heat flux from U and the difference to the coolant temperature.
    if (!s.Is(USERQ_FLUX, "No")) return;
    // With U = 0.2, a process at 500 and a coolant at 450 give a flux of 10, positive when the
    // process loses heat. The profile case differs in taking the coolant temperature of the same
    // point.
    if (s.Is(CTYPE, "TCool-Spec"))
      for (KX_IntegerSetIter i(points); i.Next();)
        s.Eq(1, "KX_Eqn1", Ex((*Q_FLUX)(i.v())) - Ex(U) * (Ex((*T_PROCESS)(i.v())) - Ex(T_COOL)));
    else if (s.Is(CTYPE, "TCool-Prof"))
      for (KX_IntegerSetIter i(points); i.Next();)
        s.Eq(1, "KX_Eqn2", Ex((*Q_FLUX)(i.v())) - Ex(U) * (Ex((*T_PROCESS)(i.v())) - Ex((*T_COOL_)(i.v()))));
    return;
  }
  const bool profile = flux.sites[0] == reaction::Site::TCoolProfHeatFlux;
  const UserVector intq(s.val(NINTQ)), realq(s.val(NREALQ)), uvars(s.val(NUVAR));
  const int feed = s.val(FEEDIDX);
  for (KX_IntegerSetIter it(points); it.Next();) {
    const int i = it.v();
    Procedure<KXProc_PIXOQFLUX_USER>(
        s, flux.Row(0).Procedure(),
        [&](KX_DynamicProcExtensions& a) {
          // The arguments are matched by position, so the calls from here to UserFluxTail must
          // keep their order.
          tubrex::UserFluxHead(a, *this, components, i);
          // The coolant at its feed, then at the point.
          a.Argument(profile ? static_cast<KX_VarParam&>((*T_COOL_)(feed)) : T_COOL);
          a.Argument(P_COOL);
          a.Argument();
          // The size announced here must equal the number of elements the next loop adds, which
          // holds because both use the same component set.
          a.SetDimensionSize(components.SetSize());
          for (KX_StringSetIter c(components); c.Next();) a.Element((*Z_COOL)(c.v()));
          a.Argument(F_COOL);
          a.Argument(VF_COOL);
          a.Argument(RHOM_COOL);
          a.Argument(HM_COOL);
          a.Argument(MW_COOL);
          a.Argument(profile ? static_cast<KX_VarParam&>((*T_COOL_)(i)) : T_COOL);
          a.Argument(P_COOL);
          a.Argument(VF_COOL);
          a.Argument(RHOM_COOL);
          a.Argument(HM_COOL);
          tubrex::UserFluxTail(a, *this, intq, realq, uvars, i);
        },
        &ComponentList);
  }
}
