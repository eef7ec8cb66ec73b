// Relations the exchanger models share, as residual trees: the quadratic
// pressure-drop laws and the mixing rules of two liquids. Pressures in bar,
// molar flows in kmol/h, molar densities in kmol/m3, molar volumes in m3/kmol.
#pragma once
#include "frame/expr.h"

namespace kx {

// dP = C0 * MW * F * (|F| + eps) / (rho + eps): the law dP = C0 * m |m| / rho_mass
// in molar terms (mass flow F * MW, mass density rho * MW); eps keeps the
// slope at zero flow and the density away from zero.
inline Ex QuadraticLaw(KX_VarParam& dp, KX_VarParam& c0, KX_VarParam& mw, KX_VarParam& flow, KX_VarParam& rho,
                       KX_VarParam& eps) {
  return Ex(dp) - Ex(c0) * Ex(mw) * (Ex(flow) * (Abs(Ex(flow)) + Ex(eps))) / (Ex(rho) + Ex(eps));
}
// The same law over a molar volume V instead of a density.
inline Ex VolumeLaw(KX_VarParam& dp, KX_VarParam& c0, KX_VarParam& mw, KX_VarParam& flow, KX_VarParam& eps,
                    KX_VarParam& volume) {
  return Ex(dp) - Ex(c0) * Ex(mw) * (Ex(flow) * (Abs(Ex(flow)) + Ex(eps)) * Ex(volume));
}
// Liquid and vapour weighed by their fractions, in the molar weight and in
// the specific volume alike.
inline Ex TwoPhaseLaw(KX_VarParam& dp, KX_VarParam& c0, KX_VarParam& flow, KX_VarParam& eps, KX_VarParam& mwl,
                      KX_VarParam& lf, KX_VarParam& mwv, KX_VarParam& vf, KX_VarParam& rhol, KX_VarParam& rhov) {
  return Ex(dp) - Ex(c0) * Ex(flow) *
                      ((Abs(Ex(flow)) + Ex(eps)) * (Ex(mwl) * Ex(lf) + Ex(mwv) * Ex(vf)) *
                       (Ex(lf) / (Ex(rhol) + Ex(eps)) + Ex(vf) / (Ex(rhov) + Ex(eps))));
}
// 1 / rho_L = beta / rho_L1 + (1 - beta) / rho_L2, beta the share of liquid 1.
inline Ex LiquidDensityRule(KX_VarParam& rhol, KX_VarParam& beta, KX_VarParam& rhol1, KX_VarParam& rhol2) {
  return Ex(1.0) - Ex(rhol) * (Ex(beta) / Ex(rhol1) + (Ex(1.0) - Ex(beta)) / Ex(rhol2));
}
// MW_L = beta MW_L1 + (1 - beta) MW_L2.
inline Ex LiquidWeightRule(KX_VarParam& mwl, KX_VarParam& beta, KX_VarParam& mwl1, KX_VarParam& mwl2) {
  return Ex(mwl) - (Ex(beta) * Ex(mwl1) + (Ex(1.0) - Ex(beta)) * Ex(mwl2));
}

}  // namespace kx
