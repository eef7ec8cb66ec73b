#include "models/reactors/customreaction.h"

#include "frame/run_value.h"

using namespace kx;

KX_FRAME_DEFINE(KX_CUSTOMREACTION, Model, "CUSTOMREACTION")

// Statements 1 to 6: the defaults of the linked globals.
void KX_CUSTOMREACTION::Assignments(Assigner& a) {
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  a(7, T.UPPER(), (*T_MAX).v());
  a(8, T.LOWER(), (*T_MIN).v());
  a(9, REACTIONS, KX_IntSetValue(1, NR.v()));
  const KX_SetValue& reactions = REACTIONS.v();
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();) a(10, (*COEF)(c.v(), r.v()).SPEC(), KX_FIXED);
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();) a(11, (*COEF)(c.v(), r.v()), 0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(12, (*QH)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(13, (*QH)(r.v()), 0);
}

void KX_CUSTOMREACTION::Equations(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& reactions = s.val(REACTIONS);

  // Concentrations on the chosen basis; none for a basis that matches no
  // form, nor for molality without the water component.
  const OptionText basis = s.Option(CBASIS);
  const char* water = s.val(*WATERID);
  for (KX_StringSetIter c(components); c.Next();) {
    KX_VarParam& conc = (*CONC)(c.v());
    KX_VarParam& z = (*Z)(c.v());
    if (Is(basis, "Mole fraction")) {
      s.Eq(1, "KX_Eqn1", conc - z);
    } else if (Is(basis, "Mass fraction")) {
      s.Eq(1, "KX_Eqn2", conc - z * (*MWC)(c.v()) / MW);
    } else if (Is(basis, "Molarity")) {
      s.Eq(1, "KX_Eqn3", conc - z * RHO);
    } else if (Is(basis, "Molality")) {
      // mol of c per kg of water; without the water WATERID names among
      // the components there is no water to measure by: no equation on this basis
      if (water <= components) s.Eq(1, "KX_Eqn4", conc - 1000.0 * z / ((*Z)(water) * (*MWC)(water)));
    } else if (Is(basis, "Partial pressure")) {
      s.Eq(1, "KX_Eqn5", conc - z * P * *UCF3);  // N/m2
    } else if (Is(basis, "Mass concentration")) {
      s.Eq(1, "KX_Eqn6", conc - z * RHO * (*MWC)(c.v()));
    }
  }

  // The built-in rate of every reaction is zero.
  for (KX_IntegerSetIter r(reactions); r.Next();) s.Eq(2, "KX_Eqn7", +(*RATERXN)(r.v()));

  // Net generation of each component, and the duty.
  for (KX_StringSetIter c(components); c.Next();) s.Eq(3, "KX_Eqn8", (*RATE)(c.v()) - Generation(s, c.v()));
  s.Eq(4, "KX_Eqn9", QTOT - Duty(s));
}

Ex KX_CUSTOMREACTION::Generation(EqnSink& s, const char* c) {
  return Sum<KX_IntegerSetIter>(s.val(REACTIONS),
                                [&](KX_IntegerSetIter& r) { return (*RATERXN)(r.v()) * (*COEF)(c, r.v()); });
}

Ex KX_CUSTOMREACTION::Duty(EqnSink& s) {
  return Sum<KX_IntegerSetIter>(s.val(REACTIONS),
                                [&](KX_IntegerSetIter& r) { return (*QH)(r.v()) * (*RATERXN)(r.v()); });
}

double KX_CUSTOMREACTION::Sigma255523976(KX_StringSetIter& c) {
  return kx::RunValue(*this, [&](EqnSink& s) { return Generation(s, c.v()); });
}

double KX_CUSTOMREACTION::Sigma255524296() {
  return kx::RunValue(*this, [&](EqnSink& s) { return Duty(s); });
}
