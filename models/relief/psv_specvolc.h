// Specific-volume fit of a relieving fluid: the inlet fluid flashed
// isentropically at three pressures below the inlet, and its specific molar
// volume fitted against pressure through the three points,
//   v(P) = V_E1 (1 + SIM_ALPHA_X ((P1 / P)^SIM_BETA_X - 1)).
// The integral flow methods hold one as their FIT_SPECVOL and integrate the
// homogeneous-equilibrium flux over the fitted curve; they read SIM_ALPHA,
// SIM_BETA, V_A (m3/kg at the first point) and P1 (bar).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/relief/psv_method_members.h"

// The members, in registration order (the first twelve the relief flow
// methods open with: psv_method_members.h).
// clang-format off
#define KX_PSV_SPECVOLC_MEMBERS(x)                                                                                \
  KX_PSV_METHOD_OPENING_MEMBERS(x)                                                                                \
  x(Member, KX_PRESSURE, P, "Inlet pressure") /* bar */                                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))                                                      \
  x(Member, KX_ENTR_MOL, S_IN) /* kJ/kmol/K */                                                                    \
  x(Member, KX_MOLWEIGHT, MW)                                                                                     \
  x(Member, KX_PRESSURE, POUT, "Outlet pressure")                                                                 \
  x(Member, KX_PRESSURE, P_T0, "Inlet vapor pressure")                                                            \
  x(Member, KX_PHASEFACTOR, VFACTOR)                                                                              \
  x(Member, KX_PHASEFACTOR, LFACTOR)                                                                              \
  x(Member, KX_PHASEFACTOR, L1FACTOR)                                                                             \
  x(Member, KX_PHASEFACTOR, L2FACTOR)                                                                             \
  x(Member, KX_CONSTANT, SIM_ALPHA, "Simpson alpha factor")                                                       \
  x(Member, KX_NOTYPE, SIM_BETA, "Simpson beta factor")                                                           \
  x(Member, KX_CONSTANT, SIM_ALPHA_X)                                                                             \
  x(Member, KX_NOTYPE, SIM_BETA_X)                                                                                \
  x(Member, KX_VOL_MOL, V_E0, "Specific molar volume")                                                            \
  x(Member, KX_VOL_MASS, V_A, "Specific mass volume") /* m3/kg */                                                 \
  x(Member, KX_NOTYPE, DV1_X)                                                                                     \
  x(Member, KX_NOTYPE, DV2_X)                                                                                     \
  x(Member, KX_VOL_MOL, DV1) /* m3/kmol */                                                                        \
  x(Member, KX_VOL_MOL, DV2)                                                                                      \
  x(Member, KX_NOTYPE, DERIV)                                                                                     \
  x(Member, KX_NOTYPE, RESID)                                                                                     \
  x(Member, KX_PRESSURE, P1, "Pressure")                                                                          \
  x(Member, KX_TEMPERATURE, T1, "Temperature")                                                                    \
  x(Member, KX_VOL_MOL, V_E1, "Specific molar volume")                                                            \
  x(Member, KX_FRACTION, LFE1, "Liquid fraction")                                                                 \
  x(Member, KX_FRACTION, LF1E1, "Liquid fraction")                                                                \
  x(Member, KX_FRACTION, LF2E1, "Liquid fraction")                                                                \
  x(Member, KX_FRACTION, VFE1, "Vapor fraction")                                                                  \
  x(Member, KX_DENS_MOL_VAP, RHOVE1, "Vapor density") /* kmol/m3 */                                               \
  x(Member, KX_DENS_MOL_LIQ, RHOLE1, "Liquid density")                                                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL1E1, "Liquid density")                                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL2E1, "Liquid density")                                                           \
  x(Member, KX_FRACTION, BETAE1, "Molar ratio of first liquid phase to total liquid")                             \
  x(Member, KX_PRESSURE, P2, "Pressure")                                                                          \
  x(Member, KX_TEMPERATURE, T2, "Temperature")                                                                    \
  x(Member, KX_VOL_MOL, V_E2, "Specific molar volume")                                                            \
  x(Member, KX_FRACTION, LFE2, "Liquid fraction")                                                                 \
  x(Member, KX_FRACTION, LF1E2, "Liquid fraction")                                                                \
  x(Member, KX_FRACTION, LF2E2, "Liquid fraction")                                                                \
  x(Member, KX_FRACTION, VFE2, "Vapor fraction")                                                                  \
  x(Member, KX_DENS_MOL_VAP, RHOVE2, "Vapor density")                                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOLE2, "Liquid density")                                                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL1E2, "Liquid density")                                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL2E2, "Liquid density")                                                           \
  x(Member, KX_FRACTION, BETAE2, "Molar ratio of first liquid phase to total liquid")                             \
  x(Member, KX_PRESSURE, P3, "Pressure")                                                                          \
  x(Member, KX_TEMPERATURE, T3, "Temperature")                                                                    \
  x(Member, KX_VOL_MOL, V_E3, "Specific molar volume")                                                            \
  x(Member, KX_FRACTION, LFE3, "Liquid fraction")                                                                 \
  x(Member, KX_FRACTION, LF1E3, "Liquid fraction")                                                                \
  x(Member, KX_FRACTION, LF2E3, "Liquid fraction")                                                                \
  x(Member, KX_FRACTION, VFE3, "Vapor fraction")                                                                  \
  x(Member, KX_DENS_MOL_VAP, RHOVE3, "Vapor density")                                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOLE3, "Liquid density")                                                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL1E3, "Liquid density")                                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL2E3, "Liquid density")                                                           \
  x(Member, KX_FRACTION, BETAE3, "Molar ratio of first liquid phase to total liquid")                             \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                    \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME,                                               \
    "Name of the Global Structure of Electrolyte Chemistry Information")                                          \
  x(Member, KX_FLOW_MOL, FP1, "Internal true flow at point 1")                                                    \
  x(Member, KX_FLOW_MOL, FP2, "Internal true flow at point 2")                                                    \
  x(Member, KX_FLOW_MOL, FP3, "Internal true flow at point 3")                                                    \
  x(Member, KX_FLOW_MOL, FIN, "Internal true flow")                                                               \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENP1, (*ComponentList), "Electrolyte chemistry component generation rate at point 1") \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENP2, (*ComponentList), "Electrolyte chemistry component generation rate at point 2") \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENP3, (*ComponentList), "Electrolyte chemistry component generation rate at point 3") \
  x(Member, KX_ENTR_MOL, S_INO)                                                                                   \
  x(Member, KX_ENTR_MOL, S_INP1)                                                                                  \
  x(Member, KX_ENTR_MOL, S_INP2)                                                                                  \
  x(Member, KX_ENTR_MOL, S_INP3)                                                                                  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZIN, (*ComponentList))                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZP1, (*ComponentList))                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZP2, (*ComponentList))                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZP3, (*ComponentList))                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, ENTR_2P1)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, ENTR_2EP1)                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, ENTR_3P1)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, ENTR_2P2)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, ENTR_2EP2)                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, ENTR_3P2)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, ENTR_2P3)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, ENTR_2EP3)                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, ENTR_3P3)                                                     \
  x(Member, KX_YESNO, POLYMERPROP)                                                                                \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                               \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                                  \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                           \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_PSV_SPECVOLC : public KX_GENERICMODEL {
  // The fit is anchored at point 1: at P = P1 the pressure ratio is 1, the bracket vanishes and
  // the curve gives V_E1 whatever alpha and beta are. That leaves the two parameters to carry
  // points 2 and 3. With alpha 2 and beta 1, a pressure of half P1 gives V_E1 (1 + 2 (2 - 1)) = 3
  // V_E1. P must stay above zero, and the volume grows as the pressure falls only while alpha and
  // beta have the same sign. A reader must take SIM_ALPHA, SIM_BETA, V_A and P1 from the same
  // instance, since the parameters mean nothing against another anchor.
  KX_FRAME(KX_PSV_SPECVOLC, KX_GENERICMODEL)

  // The sums of the generation rates at each point over the component list,
  // for the runtime's numeric evaluation of the true-component balances.
  double Sigma145915768();
  // A sum of generation rates is not zero in general, because dissociation changes the number of
  // moles. One mole of a salt that splits into two ions contributes -1, +1 and +1, a sum of +1, so
  // the true flow exceeds the flow before the split by that amount. A reaction that keeps the mole
  // count, such as one mole forming one mole, contributes -1 and +1 and leaves the total as it
  // was. A balance that took the total flow as constant would therefore put the true mole
  // fractions off the sum of one.
  double Sigma145916344();
  // The three sums share one signature, so a call to the wrong one compiles and returns a
  // plausible number for a different point. They are not interchangeable: chemical equilibrium
  // shifts with temperature and pressure, and each point has its own pressure and temperature, so
  // the extent of dissociation differs between them. Keep each sum with the generation array, true
  // flow and composition of its own point, for instance GENP1 with FP1 and ZP1. As they take no
  // arguments, the rates have to be current in the instance before a sum is asked for.
  double Sigma145917720();

  // The fields hold both molar and mass volumes, and the two must not be mixed: dividing a molar
  // volume by MW gives the mass volume, so 0.9 m3/kmol at 18 kg/kmol is 0.05 m3/kg. The point
  // results come in three parallel sets with the suffixes 1, 2 and 3, so a member added for one
  // point normally needs its partners at the other two. Most arrays here run over the component
  // list, but SFLOWC runs over SEGMENTS, which stands ahead of it in the list; keep that order, as
  // the array takes the set as its index.
  KX_FRAME_FIELDS
};
