/*
 * Hands the reactor state at one position to a user-written kinetics routine and converts the
 * rates it returns. Assignments first sizes the user vectors and the reaction set, then gives
 * defaults and turns the text options for cooling and phases into integer codes the routine can
 * read. Equations picks one procedure from the flash and phase choice and sends it a positional
 * argument list built by one shared lambda, so the order of arguments is a contract with the user
 * routine. The routine fills RATE_L, and one equation per component then ties RATE to it.
 * Component order is the same in each array argument, which is what lets compositions,
 * coefficients and rates be matched by index.
 */
#include "models/reactors/tubrex_userreaction.h"

#include "models/reactors/tubrex_cells.h"
#include "procedures/kinetics_procedures.h"
#include "procedures/reaction_call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TUBREX_USERREACTION, Model, "TUBREX_USERREACTION")

// Statements 1 to 4: the defaults of the linked globals.
void KX_TUBREX_USERREACTION::Assignments(Assigner& a) {
  // These sets must exist before the loops below, which walk the vectors' elements through them to
  // set their specifications. Each runs from 1 to its own size parameter: NBREL = 3 gives DBLKREAL
  // the elements 1, 2 and 3. The size names are easy to mix up, as NBREL and NBINT belong to the
  // block's vectors, NREL and NINT to the reactions'.
  a.IndexSets([&] {
    a.IndexSet(5, KX_DBLKREAL_SET1, KX_IntSetValue(1, NBREL.v()));
    a.IndexSet(6, KX_DBLKINT_SET1, KX_IntSetValue(1, NBINT.v()));
    a.IndexSet(7, KX_DRINT_SET1, KX_IntSetValue(1, NINT.v()));
    a.IndexSet(8, KX_DRREAL_SET1, KX_IntSetValue(1, NREL.v()));
  });
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  a(9, UOM, 1);
  // REACTIONS is filled before its value is read on the next line, because the COEF loops further
  // down run over that value. NR = 2 gives reactions 1 and 2.
  a(10, REACTIONS, KX_IntSetValue(1, NR.v()));
  const KX_SetValue& reactions = REACTIONS.v();
  // With this default and an open flash, the chain at the end of the method gives IVALIDPHASES the
  // code 1.
  a(11, VALIDPHASES.VALUE(), "Vapor-Only");
  // The block's values are free, the reactions' fixed: every element 1 to
  // its size.
  for (KX_IntegerSetIter i(UserVector(a, NBREL.v(), KX_DBLKREAL_SET1).Elements()); i.Next();)
    a(12, (*DBLKREAL)(i.v()).SPEC(), KX_FREE);
  for (KX_IntegerSetIter i(UserVector(a, NBINT.v(), KX_DBLKINT_SET1).Elements()); i.Next();)
    a(13, (*DBLKINT)(i.v()).SPEC(), KX_FREE);
  for (KX_IntegerSetIter i(UserVector(a, NINT.v(), KX_DRINT_SET1).Elements()); i.Next();)
    a(14, (*DRINT)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(UserVector(a, NREL.v(), KX_DRREAL_SET1).Elements()); i.Next();)
    a(15, (*DRREAL)(i.v()).SPEC(), KX_FIXED);
  // The temperature bounds come from the global limits, which are reached through links and so are
  // dereferenced before their values are read.
  a(16, T.UPPER(), (*T_MAX).v());
  a(17, T.LOWER(), (*T_MIN).v());
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();) a(18, (*COEF)(c.v(), r.v()).SPEC(), KX_FIXED);
  // Every component and reaction pair starts at zero, so only the species that take part in a
  // reaction need a coefficient. The entries are fixed because the stoichiometry is an input to
  // the routine, not something to solve for.
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();) a(19, (*COEF)(c.v(), r.v()), 0.0);
  a(20, PROPCALC, 1);
  a(21, XCURR, 0);
  // TCOOL stays free, so the 25 on the next line is a value to start from and not a specification.
  a(22, TCOOL.SPEC(), KX_FREE);
  a(23, TCOOL, 25);
  // The cooling type as the routine's code.
  if (Is(CTYPE, "T-Spec"))
    a(24, NCTYPE, 1);
  else if (Is(CTYPE, "Adiabatic"))
    a(25, NCTYPE, 2);
  else if (Is(CTYPE, "Co-Cool"))
    a(26, NCTYPE, 3);
  else if (Is(CTYPE, "Counter-Cool"))
    a(27, NCTYPE, 4);
  else if (Is(CTYPE, "TCool-Spec"))
    a(28, NCTYPE, 8);
  // The phases of an open flash as the routine's code.
  if (!DOFLASH.v()) {
    // The code is needed for an open flash only, since the argument list leaves IVALIDPHASES out
    // when DOFLASH is true. The last test asks whether the choice belongs to a set of two names,
    // so both three-phase options share code 5, while plain Vapor-Liquid has already matched and
    // got 4. These codes have to agree with what the user routine expects.
    if (Is(VALIDPHASES, "Vapor-Only"))
      a(29, IVALIDPHASES, 1);
    else if (Is(VALIDPHASES, "Liquid-Only"))
      a(30, IVALIDPHASES, 2);
    else if (Is(VALIDPHASES, "Liquid-FreeWater"))
      a(31, IVALIDPHASES, 3);
    else if (Is(VALIDPHASES, "Vapor-Liquid"))
      a(32, IVALIDPHASES, 4);
    else if (VALIDPHASES.v() <= KX_StrSetValue("Vapor-Liquid-FreeWater\"Vapor-Liquid-Liquid\""))
      a(33, IVALIDPHASES, 5);
  }
}

// Sends at most one procedure call, then one rate equation for each component. The equation
// divides by the cross-section of the tubes, so DIAM and NTUBE must not be zero. For example, DIAM
// = 0.1 and NTUBE = 100 give an area of about 0.785, and a RATE_L of 10 becomes a RATE of about
// 12.7.
void KX_TUBREX_USERREACTION::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& reactions = s.val(REACTIONS);
  // Opens one array argument, declares its length, then adds the elements in component order. The
  // declared length and the number of elements agree because both come from the same set.
  auto byComponent = [&](Args& a, KX_ARRAY_S<KX_MOLEFRACTION>& vector) {
    a.Argument();
    a.SetDimensionSize(components.SetSize());
    for (KX_StringSetIter c(components); c.Next();) a.Element((*vector)(c.v()));
  };
  // The length comes from the parameter passed alongside the vector, so each call must pair a
  // vector with the size that built its index set in Assignments.
  auto userVector = [&](Args& a, KX_ARRAY_I<KX_NOTYPE>& vector, const KX_INTEGERPARAMETER& size) {
    tubrex::VectorArgument(a, vector, UserVector(s.val(size)).Elements());
  };
  // The list of one call: open flashes pass the phase code and PROPCALC, and
  // the phase compositions after Z.
  auto arguments = [&](Args& a, bool open, std::initializer_list<KX_ARRAY_S<KX_MOLEFRACTION>*> phases) {
    a.Argument(BLOCKID);
    a.Argument(RXID);
    // The two extra arguments shift everything after them: NCTYPE is third in a closed-flash call
    // and fifth in an open one. A routine written for one form therefore cannot read the other's
    // list.
    if (open) {
      a.Argument(IVALIDPHASES);
      a.Argument(PROPCALC);
    }
    a.Argument(NCTYPE);
    a.Argument(NTUBE);
    a.Argument(TL);
    a.Argument(EL);
    a.Argument(XCURR);
    a.Argument(DIAM);
    a.Argument(VOIDAGE);
    a.Argument(RHOM_CAT);
    a.Argument(TCOOL);
    a.Argument(T);
    a.Argument(P);
    byComponent(a, Z);
    // The phase compositions keep the order in which the caller lists them, and each has as many
    // elements as Z.
    for (auto* phase : phases) byComponent(a, *phase);
    a.Argument(F);
    // Coefficients, component index fastest.
    a.Argument();
    // The order of the two dimension sizes must match the nesting of the loops below. With 3
    // components and 2 reactions, elements 1 to 3 are reaction 1 and element 4 is the first
    // component of reaction 2, the column-major layout of a Fortran array COEF(3,2).
    a.SetDimensionSize(components.SetSize());
    a.SetDimensionSize(reactions.SetSize());
    for (KX_IntegerSetIter r(reactions); r.Next();)
      for (KX_StringSetIter c(components); c.Next();) a.Element((*COEF)(c.v(), r.v()));
    // Block data comes first and reaction data second, each with integers ahead of reals and
    // followed by its work-space sizes. INTWORK and RELWORK belong to the block, INTWRK and RELWRK
    // to the reactions, so a swap of these similar names would still compile.
    userVector(a, DBLKINT, NBINT);
    userVector(a, DBLKREAL, NBREL);
    a.Argument(INTWORK);
    a.Argument(RELWORK);
    a.Argument(USERV);
    userVector(a, DRINT, NINT);
    userVector(a, DRREAL, NREL);
    a.Argument(INTWRK);
    a.Argument(RELWRK);
    a.Argument(NRTY);
    a.Argument(BETA);
    a.Argument(VF);
    a.Argument(LF);
    a.Argument(VV);
    a.Argument(VL);
    a.Argument(UOM);
    // Out: the rate of each component per unit length.
    a.Argument();
    // The result stays last in both the closed and the open form, after all the inputs.
    a.SetDimensionSize(components.SetSize());
    for (KX_StringSetIter c(components); c.Next();) a.Element((*RATE_L)(c.v()));
  };

  // Statement 1: the user routine (none for a phase choice without one).
  const reaction::Choice kinetics = reaction::TubrexUserKinetics(s.val(DOFLASH), s.Option(VALIDPHASES));
  // When the choice has no routine, no procedure is sent, but the equations at the end still tie
  // RATE to RATE_L.
  if (kinetics.count > 0) {
    const ProcedureSite site = kinetics.Row(0).Procedure();
    switch (kinetics.sites[0]) {
      case reaction::Site::TubrexFlash:
        // A closed flash sends Z alone, with no phase code and no phase compositions.
        Procedure<KXProc_PIXOUSR>(
            s, site, [&](Args& a) { arguments(a, false, {}); }, &ComponentList);
        break;
      case reaction::Site::TubrexVaporOnly:
      case reaction::Site::TubrexLiquidOnly:
        // With a single phase there is no second composition to send, so vapor and liquid share
        // this call and the routine tells them apart by IVALIDPHASES, 1 or 2.
        Procedure<KXProc_PIXOUSR1>(
            s, site, [&](Args& a) { arguments(a, true, {}); }, &ComponentList);
        break;
      case reaction::Site::TubrexLiquidFreeWater:
        Procedure<KXProc_PIXOUSR2>(
            s, site,
            [&](Args& a) {
              // This procedure takes two phase compositions. It also serves the vapor-liquid case
              // below, so the routine needs IVALIDPHASES to know which pair it got: 3 for X1 and
              // X2, 4 for Y and X.
              arguments(a, true, {&X1, &X2});
            },
            &ComponentList);
        break;
      case reaction::Site::TubrexVaporLiquid:
        Procedure<KXProc_PIXOUSR2>(
            s, site,
            [&](Args& a) {
              arguments(a, true, {&Y, &X});
            },
            &ComponentList);
        break;
      default:
        Procedure<KXProc_PIXOUSR3>(
            s, site,
            [&](Args& a) {
              // The remaining choices have three phases, hence a third composition vector and a
              // procedure of their own.
              arguments(a, true, {&Y, &X1, &X2});
            },
            &ComponentList);
        break;
    }
  }
  // Rate per unit volume: RATE_L over the cross-section of the tubes,
  // NTUBE PI DIAM^2 / 4.
  for (KX_StringSetIter c(components); c.Next();)
    s.Eq(2, "KX_Eqn7",
         Ex((*RATE)(c.v())) - (4.0 * Ex((*RATE_L)(c.v()))) / ((Ex(*PI) * Ex(DIAM)) * (Ex(DIAM) * Ex(NTUBE))));
}
