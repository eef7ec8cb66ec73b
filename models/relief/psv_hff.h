// Henry-Fauske frozen flow method of the relief valve: the mass flux through
// the valve throat and the critical-flow flag of a two-phase inlet whose
// phases do not exchange mass or heat on the way to the throat. A polytropic
// exponent from the phases' heat capacities, a flow function, the critical
// pressure ratio and the fluxes at the exit and at the critical pressure;
// the throat's phase properties come from a flash at the throat pressure and
// the inlet entropy.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/relief/psv_method_members.h"
#include "procedures/base_library_procedures.h"
#include "procedures/utility_procedures.h"

// The initialisation stage: "Stage1" holds the two fluxes where they are.
KX_OPTION_TYPE(KX_INITMETHODS_PSV_HFF, KX_STRINGPARAMETER, "No", "No\"Stage1\"")

// The members, in registration order (the first twelve the relief flow
// methods open with: psv_method_members.h).
// clang-format off
#define KX_PSV_HFF_MEMBERS(x)                                                                                     \
  KX_PSV_METHOD_OPENING_MEMBERS(x)                                                                                \
  x(Member, KX_YESNO, POLYMERPROP)                                                                                \
  x(Member, KX_INITMETHODS_PSV_HFF, INITIALIZE)                                                                   \
  x(Member, KX_TEMPERATURE, T)                                                                                    \
  x(Member, KX_PRESSURE, P, "Inlet pressure") /* bar */                                                           \
  x(Member, KX_FRACTION, E0, "Inlet vapor volume fraction")                                                       \
  x(Member, KX_VOL_MASS, V_V0, "Vapor specific volume") /* m3/kg */                                               \
  x(Member, KX_VOL_MASS, V_L0, "Liquid specific volume")                                                          \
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
  x(Member, KX_POSITIVE, K, "Isentropic exponent")                                                                \
  x(Member, KX_FLUX_MASS, FLUX) /* kg/m2/s */                                                                     \
  x(Member, KX_CP_MOL, CP_V, "Molar vapor heat capacity, const. P") /* kJ/kmol/K */                               \
  x(Member, KX_CV_MOL, CV_V, "Molar vapor heat capacity, const. V")                                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList))                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList))                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList))                                                      \
  x(Member, KX_CP_MASS, CP_L0, "Mass liquid heat capacity") /* kJ/kg/K */                                         \
  x(Member, KX_CP_MOL, CP_L0_MOL, "Molar liquid heat capacity")                                                   \
  x(Member, KX_CP_MOL, CP_L0_MOL1, "Molar liquid 1 heat capacity")                                                \
  x(Member, KX_CP_MOL, CP_L0_MOL2, "Molar liquid 2 heat capacity")                                                \
  x(Member, KX_ENTR_MOL, S_IN) /* kJ/kmol/K */                                                                    \
  x(Member, KX_MOLWEIGHT, MW)                                                                                     \
  x(Member, KX_ENTR_MOL, SL0, "Liquid entropy")                                                                   \
  x(Member, KX_ENTR_MOL, SL10, "Liquid 1 entropy")                                                                \
  x(Member, KX_ENTR_MOL, SL20, "Liquid 2 entropy")                                                                \
  x(Member, KX_ENTR_MOL, SV0, "Vapor entropy")                                                                    \
  x(Member, KX_ENTR_MOL, DS0) /* kJ/kg/K: vapour less liquid, per mass */                                         \
  x(Member, KX_FRACTION, BETA, "Molar ratio of first liquid phase to total liquid")                               \
  x(Member, KX_POSITIVE, PSI, "Flow function")                                                                    \
  x(Member, KX_FLUX_MASS, G2, "Mass flux")                                                                        \
  x(Member, KX_FLUX_MASS, GC, "Mass flux, critical")                                                              \
  x(Member, KX_POSITIVE, N, "Polytropic exponent")                                                                \
  x(Member, KX_VOL_MASS, V2_BAR, "Average exit mass volume")                                                      \
  x(Member, KX_VOL_MASS, V_A, "Specific mass volume")                                                             \
  x(Member, KX_FRACTION, ETA_CRIT, "Critical pressure ratio")                                                     \
  x(Member, KX_PRESSURE, P_CRIT, "Critical outlet pressure")                                                      \
  x(Member, KX_FRACTION, XA, "Vapor mass fraction")                                                               \
  x(Member, KX_FRACTION, EA, "Vapor volume fraction")                                                             \
  x(Member, KX_VOL_MASS, V_VA, "Vapor specific volume")                                                           \
  x(Member, KX_VOL_MASS, V_LA, "Liquid specific volume")                                                          \
  x(Member, KX_TEMPERATURE, TA, "Throat temperature")                                                             \
  x(Member, KX_PRESSURE, PA, "Throat pressure")                                                                   \
  x(Member, KX_FRACTION, LFA, "Throat liquid mole fraction")                                                      \
  x(Member, KX_FRACTION, LF1A, "Throat liquid 1 mole fraction")                                                   \
  x(Member, KX_FRACTION, LF2A, "Throat liquid 2 mole fraction")                                                   \
  x(Member, KX_FRACTION, VFA, "Throat vapor mole fraction")                                                       \
  x(Member, KX_DENS_MOL_VAP, RHOVA, "Throat vapor density")                                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOLA, "Throat liquid 1 density")                                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOL1A, "Throat liquid 2 density")                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL2A, "Throat liquid density")                                                     \
  x(Member, KX_ENTR_MOL, SLA, "Throat liquid entropy")                                                            \
  x(Member, KX_ENTR_MOL, SL1A, "Throat liquid 1 entropy")                                                         \
  x(Member, KX_ENTR_MOL, SL2A, "Throat liquid 2 entropy")                                                         \
  x(Member, KX_ENTR_MOL, SVA, "Throat vapor entropy")                                                             \
  x(Member, KX_MOLWEIGHT, MWVA, "Vapor molar weight")                                                             \
  x(Member, KX_MOLWEIGHT, MWLA, "Liquid molar weight")                                                            \
  x(Member, KX_MOLWEIGHT, MWL1A, "Liquid 1 molar weight")                                                         \
  x(Member, KX_MOLWEIGHT, MWL2A, "Liquid 2 molar weight")                                                         \
  x(Member, KX_FRACTION, BETAA, "Molar ratio of first liquid phase to total liquid")                              \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME,                                               \
    "Name of the Global Structure of Electrolyte Chemistry Information")                                          \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENVC, (*ComponentList), "Electrolyte chemistry component generation rate")     \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, ENTR_A2)                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, ENTR_EA2)                                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, ENTR_A3)                                                      \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                               \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                                  \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                           \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_PSV_HFF : public KX_GENERICMODEL {
  // The class body writes out no member by hand; the fields come from KX_PSV_HFF_MEMBERS above, so
  // a member is added, dropped or moved there, and its place in that list is its place in the
  // registration order. SEGMENTS stands ahead of SFLOWC, which is indexed over it. The list is one
  // macro joined by backslashes, and lines are joined before comments are stripped, so a note
  // between entries has to be in the slash-star form: a double-slash note would swallow each entry
  // after it. A backslash missing from an entry ends the list there.
  KX_FRAME(KX_PSV_HFF, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
