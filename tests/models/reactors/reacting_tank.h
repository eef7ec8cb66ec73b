// What the tests' reacting stirred tanks share: a first-order reaction A -> B
// of the LHHW submodel (k = 5e5 exp(-50000 / (R T)) 1/s on the molarity of
// A), and the ties of that submodel to the tank's state.
#pragma once
#include <string>

#include "models/reactors/lhhw.h"
#include "test_support.h"

namespace reacting_tank {

// The settings of the submodel "KIN" for the reaction a -> b.
inline void FirstOrderKinetics(testing_support::Settings& s, const std::string& a, const std::string& b) {
  s.insert(s.end(), {{"KIN.NR", "1"},
                     {"KIN.CBASIS(1)", "Molarity"},
                     {"KIN.PRE_EXP(1)", "5e5"},
                     {"KIN.ACT_ENERGY(1)", "0.05"},
                     {"KIN.COEF(" + a + ",1)", "-1"},
                     {"KIN.COEF(" + b + ",1)", "1"},
                     {"KIN.DR_EXP1(" + a + ",1)", "1"},
                     {"KIN.KDR2(1,1)", "-800"}});
}

// The kinetics at the tank's state (group 1): temperature, outlet
// composition, liquid density and liquid volume.
template <class Tank>
void TieKineticsToTank(kx::EqnSink& s, const KX_SetValue& components, KX_LHHW& kin, Tank& tank) {
  using namespace kx;
  s.Eq(1, "TIE_T", kin.T - tank.T);
  for (KX_StringSetIter c(components); c.Next();) s.Eq(1, "TIE_Z", (*kin.Z)(c.v(), 1) - (*tank.Z_OUT)(c.v()));
  s.Eq(1, "TIE_RHO", (*kin.RHO)(1) - tank.RHOL);
  s.Eq(1, "TIE_V", (*kin.V)(1) - tank.VL);
}

// The tank's feed of component c with what the reaction makes of it, kmol/hr.
template <class Tank>
kx::Ex ReactedFeed(KX_LHHW& kin, Tank& tank, const char* c) {
  using namespace kx;
  return tank.FIN * (*tank.ZIN)(c) + Ex((*kin.RATE)(c));
}

}  // namespace reacting_tank
