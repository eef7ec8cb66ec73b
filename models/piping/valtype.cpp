/*
 * Supplies the valve characteristic's name type and the model that turns an opening POS into CV,
 * FL and XT. Assignments sets the defaults and decides whether each factor is fixed input or free;
 * Equations then sends the table calls and the one characteristic equation that determine the free
 * quantities. Both methods branch on BLOCKVERSION, CHAR_EQN, FL_DAT and XT_DAT, so a change to one
 * method's cases must be matched in the other.
 */
#include "models/piping/valtype.h"

#include "procedures/reaction_call_sites.h"
#include "procedures/valve_procedures.h"

using namespace kx;

// ---------------------------------------------------------------- KX_VALVECHAR_VALTYPE

KX_VALVECHAR_VALTYPE::KX_VALVECHAR_VALTYPE(bool flag) : KX_STRINGPARAMETER(false) {
  // In this constructor's body virtual calls reach this class's default and valid-set overrides;
  // inside the base constructor they would not.
  if (flag) InitializeSystemAttributes();
}

const KX_Value& KX_VALVECHAR_VALTYPE::KX_DefaultVALUE() const {
  // A function-local static is built on the first call and outlives it, so the returned reference
  // stays valid.
  static const KX_Value value("LINEAR", 0u);
  return value;
}

// The valid values in the order the type registers them.
constexpr const char* kValveCharacteristics =
    "EQUAL-PERCENTAGE\"HYPERBOLIC\"LINEAR\"NONE\"PARABOLIC\"QUICK-OPENING\"SQUARE-ROOT\"USRTAB\"";

const KX_Value& KX_VALVECHAR_VALTYPE::KX_DefaultVALID() const {
  // The set must precede the value built from it. A double quote ends each name, the last
  // included.
  static const KX_StrSetValue validSet(kValveCharacteristics);
  static const KX_Value valid(validSet, 0u);
  return valid;
}

const char* KX_VALVECHAR_VALTYPE::KX_RegisteredVALIDText() const { return kValveCharacteristics; }

// ---------------------------------------------------------------- KX_VALTYPE

KX_FRAME_DEFINE(KX_VALTYPE, Model, "VALTYPE")

void KX_VALTYPE::Assignments(Assigner& a) {
  a(1, BLOCKVERSION, "13.2");
  a(2, NPTS.VALUE(), 0);
  // Reads NPTS, so it follows statement 2, and the table loops below read NPOINTS in turn. NPTS 3
  // gives points 1 to 3.
  a(3, NPOINTS, KX_IntSetValue(1, NPTS.v()));
  a(4, CVMAX.SPEC(), KX_FIXED);
  // The user's tables are data.
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(5, (*POSX)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(6, (*CVAL)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(7, (*FLVAL)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(8, (*XTVAL)(i.v()).SPEC(), KX_FIXED);
  a(9, CVLOW.SPEC(), KX_FIXED);
  a(10, CVUP.SPEC(), KX_FIXED);
  a(11, FLLOW.SPEC(), KX_FIXED);
  a(12, FLUP.SPEC(), KX_FIXED);
  a(13, XTLOW.SPEC(), KX_FIXED);
  a(14, XTUP.SPEC(), KX_FIXED);
  a(15, FL_DAT, "No");
  a(16, XT_DAT, "No");
  // A factor is free exactly when a table call computes it (Equations).
  auto factors = [&](int statement, KX_SpecType fl, KX_SpecType xt) {
    // Each use takes two consecutive statement numbers, FL first, so the callers' numbers step by
    // two: 17 covers 17 and 18.
    a(statement, (*FL).SPEC(), fl);
    a(statement + 1, (*XT).SPEC(), xt);
  };
  if (reaction::BlockVersion(BLOCKVERSION.v()) >= 20) {
    const bool flNo = Is(FL_DAT, "No"), xtNo = Is(XT_DAT, "No");
    if (xtNo && flNo)
      factors(17, KX_FIXED, KX_FIXED);
    else if (Is(XT_DAT, "Yes") && flNo)
      factors(19, KX_FIXED, KX_FREE);
    else if (xtNo && Is(FL_DAT, "Yes"))
      factors(21, KX_FREE, KX_FIXED);
    else
      factors(23, KX_FREE, KX_FREE);
  } else if (Is(CHAR_EQN, "USRTAB")) {
    factors(25, KX_FREE, KX_FREE);
  } else {
    // The defaults end here: "13.2" is below 20 and "LINEAR" is not "USRTAB", so both factors stay
    // fixed.
    factors(27, KX_FIXED, KX_FIXED);
  }
}

// The characteristic equations are multiplied through by 100 because POS is a percentage: LINEAR
// with CVMAX 200 and POS 50 gives 100 CV = 10000, so CV = 100.
void KX_VALTYPE::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  // One quantity read from its table at POS.
  auto table = [&](const reaction::CallSite& row, KX_VarParam& q, auto& values, KX_VarParam& low, KX_VarParam& up,
                   KX_VarParam& option) {
    Procedure<KXProc_PUSRVAL>(s, row.Procedure(), [&](Args& a) {
      // One set sizes and orders both arrays, so each opening stays paired with its table value.
      const KX_SetValue& points = s.val(NPOINTS);
      a.Argument(NPTS);
      // An argument without a variable opens an array; its size and then its elements follow.
      // Arguments go by position, with the result q last.
      a.Argument();
      a.SetDimensionSize(SetSize(points));
      for (KX_IntegerSetIter i(points); i.Next();) a.Element((*POSX)(i.v()));
      a.Argument();
      a.SetDimensionSize(SetSize(points));
      for (KX_IntegerSetIter i(points); i.Next();) a.Element((*values)(i.v()));
      a.Argument(POS);
      a.Argument(low);
      a.Argument(up);
      a.Argument(option);
      a.Argument(q);
    });
  };
  // The table for CV is taken from the last row, so the order of this choice matters.
  const reaction::Choice calls =
      reaction::ValveTableCalls(s.val(BLOCKVERSION), s.Option(CHAR_EQN), s.Option(FL_DAT), s.Option(XT_DAT));
  // The factors' tables (group 1); the characteristic's table comes last.
  for (int k = 0; k < calls.count; ++k) {
    const reaction::CallSite& row = calls.Row(k);
    // Several sites share a branch because only the row's procedure differs; the CV site falls to
    // the default and is sent below.
    switch (calls.sites[k]) {
      case reaction::Site::ValveFLOnly:
      case reaction::Site::ValveFL:
      case reaction::Site::ValveFLOldBlock:
        table(row, *FL, *FLVAL, FLLOW, FLUP, FLOPT);
        break;
      case reaction::Site::ValveXTOnly:
      case reaction::Site::ValveXT:
      case reaction::Site::ValveXTOldBlock:
        table(row, *XT, *XTVAL, XTLOW, XTUP, XTOPT);
        break;
      default:
        break;
    }
  }
  // The characteristic (group 2), x = POS / 100: linear x, parabolic x^2,
  // hyperbolic 0.1 x / sqrt(1 - 0.99 x^2), square root sqrt(x), quick
  // opening 10 x / sqrt(1 + 99 x^2), equal percentage x^2 / sqrt(2 - x^4),
  // each times CVMAX. POS is a KX_PERCENT, bounded at 100, below which every
  // root stays real (the hyperbolic one up to 100.5 %).
  if (s.Is(CHAR_EQN, "LINEAR"))
    s.Eq(2, "KX_Eqn7", Ex(100) * CV - CVMAX * POS);
  else if (s.Is(CHAR_EQN, "PARABOLIC"))
    s.Eq(2, "KX_Eqn8", Ex(100) * CV - 0.01 * (CVMAX * Sqr(POS)));
  else if (s.Is(CHAR_EQN, "HYPERBOLIC"))
    s.Eq(2, "KX_Eqn9", Ex(100) * CV - (CVMAX * (0.1 * POS)) / Sqrt(1.0 - 9.9e-5 * Sqr(POS)));
  else if (s.Is(CHAR_EQN, "SQUARE-ROOT"))
    s.Eq(2, "KX_Eqn10", Ex(100) * CV - 10.0 * (CVMAX * Sqrt(POS)));
  else if (s.Is(CHAR_EQN, "QUICK-OPENING"))
    s.Eq(2, "KX_Eqn11", Ex(100) * CV - (CVMAX * (10.0 * POS)) / Sqrt(1.0 + 0.0099 * Sqr(POS)));
  else if (s.Is(CHAR_EQN, "EQUAL-PERCENTAGE"))
    s.Eq(2, "KX_Eqn12", Ex(100) * CV - (CVMAX * (0.01 * Sqr(POS))) / Sqrt(2.0 - 1e-8 * Pow(POS, Ex(4))));
  else if (calls.Calls(reaction::Site::ValveCV))
    table(calls.Row(calls.count - 1), CV, *CVAL, CVLOW, CVUP, CVOPT);
}
