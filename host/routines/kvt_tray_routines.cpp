// Tray rating: the pressure drop, clear-liquid volume, flooding factor and
// downcomer backup of a sieve tray, from the column diameter and the phase
// loads and properties. The tray's layout is not among the inputs: it takes
// the customary proportions of a single-pass sieve tray (Sinnott, Coulson &
// Richardson's Chemical Engineering Vol. 6, 4th ed., section 11.13):
// downcomer area 12 % of the column area, active area the column area less
// two downcomers, hole area 10 % of the active area, weir length 0.77 D
// (for 12 % downcomers, Fig. 11.31), weir height 50 mm, downcomer apron
// 10 mm below the weir, tray spacing 0.6 m, orifice coefficient 0.84.
//
// Relations (mm of liquid unless said; L, V mass flows in kg/s):
//   crest over the weir  h_ow = 750 (L / (rho_L l_w))^(2/3)          (11.85)
//   dry plate            h_d  = 51 (u_h / C0)^2 rho_V / rho_L        (11.88)
//   residual head        h_r  = 12.5e3 / rho_L                       (11.89)
//   total                h_t  = h_d + h_w + h_ow + h_r,
//                        dP   = 9.81e-3 h_t rho_L Pa                 (11.90)
//   downcomer loss       h_dc = 166 (L / (rho_L A_m))^2, A_m = h_ap l_w (11.92)
//   backup               h_b  = h_w + h_ow + h_t + h_dc               (11.91)
//   flooding velocity over the net area, Fair's correlation by the fit of
//   Lygeros and Magoulas (1986) to his chart, with the surface-tension
//   correction (sigma / 0.020 N/m)^0.2:
//     u_f = (0.0105 + 8.127e-4 T_s^0.755 exp(-1.463 F_LV^0.842))
//           (sigma / 0.02)^0.2 ((rho_L - rho_V) / rho_V)^0.5  m/s,
//     T_s the tray spacing in mm, F_LV = (L / V) (rho_V / rho_L)^0.5;
//   flooding factor u_n / u_f; clear liquid on the tray (h_w + h_ow) A_a.
// The tray is rated as one panel: the four panel outputs carry the same
// flooding factor and the same backup.
#include "kvt_tray_routines.h"

#include <cfloat>
#include <cmath>

#include "kvt_routine_support.h"

namespace kvt {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDowncomerShare = 0.12;  // of the column area
constexpr double kHoleShare = 0.10;       // of the active area
constexpr double kWeirPerDiameter = 0.77;
constexpr double kWeirHeight = 50.0;    // mm
constexpr double kApronHeight = 40.0;   // mm: weir height less 10 mm
constexpr double kTraySpacing = 600.0;  // mm
constexpr double kOrifice = 0.84;
constexpr double kSmallestFlow = 1e-12;  // kg/s: a tray without a load is rated at this

// The rating of one tray, the diameter at input position `first` followed by
// the pressure (bar), the liquid and vapour flows (kmol/h), their molar
// densities (kmol/m3), molar weights (kg/kmol) and viscosities (unused by
// these relations) and the surface tension (N/m); outputs the pressure drop
// (bar), the clear-liquid volume (m3), four flooding factors and four
// downcomer backups (m).
void RateTray(RoutineCall& c, int first) {
  // Positions of the state: diameter, pressure, liquid and vapour flows,
  // molar densities, molar weights, (viscosities), surface tension.
  const int dia = first, p = first + 1, fl = first + 2, fv = first + 3, rl = first + 4, rv = first + 5, ml = first + 6,
            mv = first + 7, st = first + 10;
  if (!c.RequireFinite({dia, p, fl, fv, rl, rv, ml, mv, st}) ||
      !c.Require(c.Real(dia) > 0.0 && c.Real(rl) > 0.0 && c.Real(rv) > 0.0 && c.Real(ml) > 0.0 && c.Real(mv) > 0.0 &&
                     c.Real(st) > 0.0,
                 "the diameter, a density, a molar weight or the surface tension is not above 0") ||
      !c.Require(c.Real(rl) * c.Real(ml) > c.Real(rv) * c.Real(mv), "the liquid is not denser than the vapour") ||
      // The relations divide by the mass densities, which a molar density
      // and a molar weight each above 0 may be too small to give (judged
      // against the doubles' least normal number, as arithmetic of more
      // range, the 32-bit form's x87 registers, judges alike).
      !c.Require(c.Real(rv) * c.Real(mv) >= DBL_MIN,
                 "the vapour's mass density, its molar density times its molar weight, is below the doubles' normal "
                 "range"))
    return;
  const Grad diameter = c.Var(dia), rhoL = c.Var(rl) * c.Var(ml), rhoV = c.Var(rv) * c.Var(mv), sigma = c.Var(st);
  // Mass flows, kg/s, held above nothing so that the powers stay smooth.
  auto massFlow = [](const Grad& molar, const Grad& weight) {
    const Grad m = molar * weight / Grad(3600.0);
    return m.v < kSmallestFlow ? Grad(kSmallestFlow) : m;
  };
  const Grad liquid = massFlow(c.Var(fl), c.Var(ml)), vapour = massFlow(c.Var(fv), c.Var(mv));

  const Grad column = Grad(kPi / 4.0) * diameter * diameter;
  const Grad downcomer = Grad(kDowncomerShare) * column;
  const Grad net = column - downcomer, active = column - Grad(2.0) * downcomer;
  const Grad holes = Grad(kHoleShare) * active;
  const Grad weir = Grad(kWeirPerDiameter) * diameter;

  const Grad crest = Grad(750.0) * Pow(liquid / (rhoL * weir), 2.0 / 3.0);
  const Grad holeVelocity = vapour / (rhoV * holes);
  const Grad dry = Grad(51.0) * Pow(holeVelocity / Grad(kOrifice), 2.0) * rhoV / rhoL;
  const Grad residual = Grad(12.5e3) / rhoL;
  const Grad total = dry + Grad(kWeirHeight) + crest + residual;
  const Grad dropPa = Grad(9.81e-3) * total * rhoL;
  const Grad apron = Grad(kApronHeight * 1e-3) * weir;
  const Grad downcomerLoss = Grad(166.0) * Pow(liquid / (rhoL * apron), 2.0);
  const Grad backup = (Grad(kWeirHeight) + crest + total + downcomerLoss) * Grad(1e-3);

  const Grad flowParameter = liquid / vapour * Sqrt(rhoV / rhoL);
  const Grad capacity =
      Grad(0.0105) + Grad(8.127e-4 * std::pow(kTraySpacing, 0.755)) * Exp(Grad(-1.463) * Pow(flowParameter, 0.842));
  const Grad flooding = capacity * Pow(sigma / Grad(0.02), 0.2) * Sqrt((rhoL - rhoV) / rhoV);
  const Grad netVelocity = vapour / (rhoV * net);

  c.Put(0, dropPa * Grad(1e-5));
  c.Put(1, (Grad(kWeirHeight) + crest) * Grad(1e-3) * active);
  for (int panel = 0; panel < 4; ++panel) {
    c.Put(2 + panel, netVelocity / flooding);
    c.Put(6 + panel, backup);
  }
  c.Finish();
}

// "RQ55IF_sphydr": inputs the block, stage and section, the tray type, then
// the tray's state from the diameter on (RateTray).
KVT_ROUTINE(sphydr) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  RateTray(c, 4);
}

// "RQ55IF_sphydrp": "RQ55IF_sphydr" with the column number after the block;
// the column number does not enter the rating.
KVT_ROUTINE(sphydrp) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  RateTray(c, 5);
}

}  // namespace

const std::vector<InstalledRoutine>& TrayRoutines() {
  static const std::vector<InstalledRoutine> routines = {
      {"Tessaly", "RQ55IF_sphydr", sphydr},
      {"Tessaly", "RQ55IF_sphydrp", sphydrp},
  };
  return routines;
}

}  // namespace kvt
