// Diener's flow method of the relief valve: the mass flux of a flashing
// two-phase flow from an integral over the fitted specific volume of the
// expanding fluid, at the critical state and at the throat pressure, with
// the pressure recovered from the throat to the outlet through the area
// ratio and a form resistance, and the choice between critical and
// subcritical flux. The throat state comes from a flash at the throat
// pressure and the inlet entropy; void fractions by Huq and Loth.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/relief/psv_method_members.h"
#include "models/relief/psv_specvolc.h"

// The members, in registration order (the first eleven the relief flow
// methods open with: psv_method_members.h).
// clang-format off
#define KX_PSV_DIENER_MEMBERS(x)                                                                                  \
  KX_PSV_METHOD_CONSTANT_MEMBERS(x)                                                                               \
  x(Member, KX_VALIDPHASETYPE, VALIDPHASES)                                                                       \
  x(Member, KX_YESNO, CONSTANTSIGMA)                                                                              \
  x(Member, KX_PRESSURE, P, "Inlet pressure") /* bar */                                                           \
  x(Member, KX_VOL_MASS, V_V0, "Vapor specific volume")                                                           \
  x(Member, KX_VOL_MASS, V_L0, "Liquid specific volume")                                                          \
  x(Member, KX_VOL_MASS, V_0, "Specific volume")                                                                  \
  x(Member, KX_FRACTION, X0, "Vapor mass fraction")                                                               \
  x(Member, KX_POSITIVE, ETA_A, "Exit pressure ratio")                                                            \
  x(Member, KX_POSITIVE, ETA_A_X, "Exit pressure ratio")                                                          \
  x(Member, KX_REALVARIABLE, CRITICAL_FLOW, "Critical flow flag (1=critical)")                                    \
  x(Member, KX_FLUX_MASS, FLUX) /* kg/m2/s */                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))                                                      \
  x(Member, KX_ENTR_MOL, S_IN)                                                                                    \
  x(Member, KX_MOLWEIGHT, MW)                                                                                     \
  x(Member, KX_PRESSURE, POUT)                                                                                    \
  x(Member, KX_PHASEFACTOR, VFACTOR)                                                                              \
  x(Member, KX_PHASEFACTOR, LFACTOR)                                                                              \
  x(Member, KX_PHASEFACTOR, L1FACTOR)                                                                             \
  x(Member, KX_PHASEFACTOR, L2FACTOR)                                                                             \
  x(Member, KX_VOL_MASS, V_A, "Specific mass volume") /* m3/kg */                                                 \
  x(Member, KX_PRESSURE, PSAT, "Inlet saturation pressure")                                                       \
  x(Member, KX_PRESSURE, PVC, "Throat pressure")                                                                  \
  x(Member, KX_PRESSURE, PVC_CRIT, "Critical throat pressure")                                                    \
  x(Member, KX_PRESSURE, P_CRIT, "Critical outlet pressure")                                                      \
  x(Member, KX_NOTYPE, FL, "Pressure recovery factor")                                                            \
  x(Member, KX_NOTYPE, C_DIENER)                                                                                  \
  x(Member, KX_NOTYPE, KV)                                                                                        \
  x(Member, KX_NOTYPE, ZETA_FORM, "Form resistance coefficient")                                                  \
  x(Member, KX_NOTYPE, SIGMA_STAR, "Area ratio")                                                                  \
  x(Member, KX_NOTYPE, SIGMA_STAR2, "Area ratio")                                                                 \
  x(Member, KX_NOTYPE, SIGMA_STAR_CRIT, "Area ratio, critical")                                                   \
  x(Member, KX_VOL_MOL, V_OUT, "Specific molar volume") /* per mass, m3/kg */                                     \
  x(Member, KX_VOL_MOL, VHOM_VC, "Specific molar volume")                                                         \
  x(Member, KX_VOL_MOL, V_VC, "Specific molar volume")                                                            \
  x(Member, KX_FRACTION, X0O, "Outlet quality")                                                                   \
  x(Member, KX_FRACTION, X0A, "Throat quality")                                                                   \
  x(Member, KX_FRACTION, ETA_OUT, "Outlet void fraction")                                                         \
  x(Member, KX_FRACTION, ETA_VC, "Throat void fraction")                                                          \
  x(Member, KX_NOTYPE, HEM_A, "HEM coeffiecient")                                                                 \
  x(Member, KX_FLUX_MASS, G2, "Mass flux")                                                                        \
  x(Member, KX_FLUX_MASS, GC, "Mass flux, critical")                                                              \
  x(Member, KX_AREA, A0)                                                                                          \
  x(Member, KX_CONSTANT, AREA_RATIO)                                                                              \
  x(Member, KX_NOTYPE, SIM_ALPHA, "Simpson alpha factor")                                                         \
  x(Member, KX_NOTYPE, SIM_BETA, "Simpson beta factor")                                                           \
  x(Member, KX_NOTYPE, INTEGRATION_POINTS)                                                                        \
  x(Member, KX_TEMPERATURE, TA, "Throat temperature")                                                             \
  x(Member, KX_PRESSURE, PA, "Throat pressure")                                                                   \
  x(Member, KX_FRACTION, LFA, "Throat liquid mole fraction")                                                      \
  x(Member, KX_FRACTION, LF1A, "Throat liquid 1 mole fraction")                                                   \
  x(Member, KX_FRACTION, LF2A, "Throat liquid 2 mole fraction")                                                   \
  x(Member, KX_FRACTION, VFA, "Throat vapor mole fraction")                                                       \
  x(Member, KX_DENS_MOL_VAP, RHOVA, "Throat vapor density") /* kmol/m3 */                                         \
  x(Member, KX_DENS_MOL_LIQ, RHOLA, "Throat liquid density")                                                      \
  x(Member, KX_DENS_MOL_LIQ, RHOL1A, "Throat liquid density")                                                     \
  x(Member, KX_DENS_MOL_LIQ, RHOL2A, "Throat liquid density")                                                     \
  x(Member, KX_MOLWEIGHT, MWVA, "Throat molar weight")                                                            \
  x(Member, KX_MOLWEIGHT, MWLA, "Liquid molar weight")                                                            \
  x(Member, KX_MOLWEIGHT, MWL1A, "Liquid 1 molar weight")                                                         \
  x(Member, KX_MOLWEIGHT, MWL2A, "Liquid 2 molar weight")                                                         \
  x(Member, KX_FRACTION, BETAA, "Molar ratio of first liquid phase to total liquid")                              \
  x(Member, KX_FRACTION, LFO, "Liquid mole fraction")                                                             \
  x(Member, KX_FRACTION, VFO, "Vapor mole fraction")                                                              \
  x(Member, KX_DENS_MOL_VAP, RHOVO, "Vapor density")                                                              \
  x(Member, KX_DENS_MOL_LIQ, RHOLO, "Liquid density")                                                             \
  x(Member, KX_MOLWEIGHT, MWVO, "Vapor molar weight")                                                             \
  x(Member, KX_MOLWEIGHT, MWLO, "Liquid molar weight")                                                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL1O, "Liquid 1 density")                                                          \
  x(Member, KX_DENS_MOL_LIQ, RHOL2O, "Liquid 2 density")                                                          \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME,                                               \
    "Name of the Global Structure of Electrolyte Chemistry Information")                                          \
  x(Member, KX_FLOW_MOL, FIN, "Internal true flow")                                                               \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENVC, (*ComponentList), "Electrolyte chemistry component generation rate")     \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                    \
  x(Member, KX_ENTR_MOL, S_INO)                                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZIN, (*ComponentList))                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, ENTR_A2)                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, ENTR_EA2)                                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, ENTR_A3)                                                      \
  x(Member, KX_PSV_SPECVOLC, FIT_SPECVOL)                                                                         \
  x(Member, KX_YESNO, POLYMERPROP)                                                                                \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                               \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                                  \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                           \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_PSV_DIENER : public KX_GENERICMODEL {
  // The class body declares no variable by hand: names such as PVC, G2 and SIGMA_STAR, which
  // Assignments and Equations use, are entries of KX_PSV_DIENER_MEMBERS, so a new variable belongs
  // in that list. Its place there matters, because the list order is the registration order and
  // some entries refer to others: SFLOWC is indexed by SEGMENTS, which therefore stands before it,
  // and Z, ZIN and GENVC are all indexed by ComponentList. The class name given here must match
  // the one in KX_FRAME_DEFINE in psv_diener.cpp, which ties it to the model name "PSV_DIENER".
  KX_FRAME(KX_PSV_DIENER, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
