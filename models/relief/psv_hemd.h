// Homogeneous-equilibrium flow method of the relief valve by the DIERS
// two-point (omega) method: the mixture's specific volume at the inlet and
// at a reference pressure, reached by a flash at the inlet entropy, give the
// omega parameter; from it the critical pressure ratio, the flux at the exit
// pressure ratio, the critical flux and the critical-flow flag.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "procedures/utility_procedures.h"

// The initialisation stage: "Stage1" holds the two fluxes where they are.
KX_OPTION_TYPE(KX_INITMETHODS_PSV_HEMD, KX_STRINGPARAMETER, "No", "No\"Stage1\"")

// The members, in registration order.
// clang-format off
#define KX_PSV_HEMD_MEMBERS(x)                                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                                \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                              \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                              \
  x(Global, KX_REALPARAMETER, UCF3) /* Pa per bar */                                                              \
  x(Member, KX_REALPARAMETER, GJ_TO_MJ)                                                                           \
  x(Member, KX_REALPARAMETER, MJ_TO_J)                                                                            \
  x(Member, KX_REALPARAMETER, KJ_TO_J)                                                                            \
  x(Member, KX_VALIDPHASETYPE, VALIDPHASES, "Valid phases")                                                       \
  x(Member, KX_INITMETHODS_PSV_HEMD, INITIALIZE)                                                                  \
  x(Member, KX_TEMPERATURE, T)                                                                                    \
  x(Member, KX_PRESSURE, P, "Inlet pressure") /* bar */                                                           \
  x(Member, KX_VOL_MASS, V_V0, "Vapor specific volume") /* m3/kg */                                               \
  x(Member, KX_VOL_MASS, V_L0, "Liquid specific volume")                                                          \
  x(Member, KX_VOL_MASS, V_0, "Specific volume")                                                                  \
  x(Member, KX_FRACTION, X0, "Vapor mass fraction")                                                               \
  x(Member, KX_MOLWEIGHT, MWV)                                                                                    \
  x(Member, KX_MOLWEIGHT, MWL)                                                                                    \
  x(Member, KX_DENS_MOL_VAP, RHOV) /* kmol/m3 */                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL)                                                                                \
  x(Member, KX_FRACTION, LF)                                                                                      \
  x(Member, KX_FRACTION, LF1)                                                                                     \
  x(Member, KX_FRACTION, LF2)                                                                                     \
  x(Member, KX_FRACTION, VF)                                                                                      \
  x(Member, KX_POSITIVE, ETA_A, "Exit pressure ratio")                                                            \
  x(Member, KX_REALVARIABLE, CRITICAL_FLOW, "Critical flow flag (1=critical)")                                    \
  x(Member, KX_FLUX_MASS, FLUX) /* kg/m2/s */                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList))                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList))                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList))                                                      \
  x(Member, KX_ENTR_MOL, S_IN)                                                                                    \
  x(Member, KX_MOLWEIGHT, MW)                                                                                     \
  x(Member, KX_ENTR_MOL, SV0, "Vapor entropy")                                                                    \
  x(Member, KX_FRACTION, BETA, "Molar ratio of first liquid phase to total liquid")                               \
  x(Member, KX_NOTYPE, HEM_A, "HEM a coefficient")                                                                \
  x(Member, KX_NOTYPE, HEM_A1, "HEM a coefficient")                                                               \
  x(Member, KX_NOTYPE, HEM_ETA)                                                                                   \
  x(Member, KX_FLUX_MASS, G2, "Mass flux")                                                                        \
  x(Member, KX_FLUX_MASS, GC, "Critical mass flux")                                                               \
  x(Member, KX_VOL_MASS, V_A, "Mass specific volume")                                                             \
  x(Member, KX_FRACTION, ETA_CRIT, "Critical pressure ratio")                                                     \
  x(Member, KX_PRESSURE, P_CRIT, "Critical pressure")                                                             \
  x(Member, KX_FRACTION, XA, "Vapor mass fraction")                                                               \
  x(Member, KX_VOL_MASS, V_VA, "Vapor mass specific volume")                                                      \
  x(Member, KX_VOL_MASS, V_LA, "Liquid mass specific volume")                                                     \
  x(Member, KX_TEMPERATURE, TA, "Reference temperature")                                                          \
  x(Member, KX_PRESSURE, PA, "Reference pressure")                                                                \
  x(Member, KX_FRACTION, LFA, "Reference liquid molar fraction")                                                  \
  x(Member, KX_FRACTION, LF1A, "Reference liquid 1 molar fraction")                                               \
  x(Member, KX_FRACTION, LF2A, "Reference liquid 2 molar fraction")                                               \
  x(Member, KX_FRACTION, VFA, "Reference vapor fraction")                                                         \
  x(Member, KX_DENS_MOL_VAP, RHOVA, "Reference vapor density")                                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOLA, "Reference liquid density")                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL1A, "Reference liquid 1 density")                                                \
  x(Member, KX_DENS_MOL_LIQ, RHOL2A, "Reference liquid 2 density")                                                \
  x(Member, KX_MOLWEIGHT, MWVA, "Reference vapor molar wt.")                                                      \
  x(Member, KX_MOLWEIGHT, MWLA, "Reference liquid molar wt.")                                                     \
  x(Member, KX_MOLWEIGHT, MWL1A, "Reference liquid 1 molar wt.")                                                  \
  x(Member, KX_MOLWEIGHT, MWL2A, "Reference liquid 2 molar wt.")                                                  \
  x(Member, KX_FRACTION, BETAA, "Reference molar ratio of first liquid phase to total liquid")                    \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME,                                               \
    "Name of the Global Structure of Electrolyte Chemistry Information")                                          \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENVC, (*ComponentList), "Electrolyte chemistry component generation rate")     \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, ENTR_A2)                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, ENTR_EA2)                                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, ENTR_A3)                                                      \
  x(Member, KX_YESNO, POLYMERPROP)                                                                                \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                               \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                                  \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                           \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_PSV_HEMD : public KX_GENERICMODEL {
  // The state is the KX_PSV_HEMD_MEMBERS list above, and its order matters: SEGMENTS must stay
  // ahead of SFLOWC, which takes it as its index set. Names ending in 0 hold the inlet state, and
  // most names ending in A, such as PA, TA and V_VA, hold the reference state, so the two points
  // of the method sit side by side and must not be mixed. Densities are molar while volumes are
  // per mass, so converting one to the other needs the molar weight of the same phase and point:
  // 0.5 kmol/m3 at 20 kg/kmol gives 1 / (0.5 * 20) = 0.1 m3/kg.
  KX_FRAME(KX_PSV_HEMD, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
