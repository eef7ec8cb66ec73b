// Homogeneous-equilibrium flow method of the relief valve by integration
// over a fitted specific volume (Simpson's rule): the fit of the inlet
// fluid's specific volume against pressure along its isentrope, the mass
// flux, vena contracta pressure and critical-flow flag from the integration
// procedure, and the vena contracta state from a flash at that pressure and
// the inlet entropy. The relief valve also uses it as its two-phase
// stagnation-pressure submodel, solved for P with POUT and FLUX given.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/relief/psv_method_members.h"
#include "models/relief/psv_specvolc.h"

// The members, in registration order (the first twelve the relief flow
// methods open with: psv_method_members.h).
// clang-format off
#define KX_PSV_HEMS_MEMBERS(x)                                                                                    \
  KX_PSV_METHOD_OPENING_MEMBERS(x)                                                                                \
  x(Member, KX_PRESSURE, P, "Inlet pressure") /* bar */                                                           \
  x(Member, KX_VOL_MASS, V_V0, "Vapor specific volume")                                                           \
  x(Member, KX_VOL_MASS, V_L0, "Liquid specific volume")                                                          \
  x(Member, KX_VOL_MASS, V_0, "Specific volume")                                                                  \
  x(Member, KX_MASSFRACTION, X0, "Vapor mass fraction")                                                           \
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
  x(Member, KX_PRESSURE, P1, "Intermediate pressure")                                                             \
  x(Member, KX_NOTYPE, HEM_A, "HEM coeffiecient")                                                                 \
  x(Member, KX_FLUX_MASS, G2, "Mass flux")                                                                        \
  x(Member, KX_FLUX_MASS, GC, "Mass flux, critical")                                                              \
  x(Member, KX_PRESSURE, PVC, "Vena contracta pressure")                                                          \
  x(Member, KX_TEMPERATURE, TA, "Vena contracta temperature")                                                     \
  x(Member, KX_FRACTION, VFA, "Vena contracta vapor mole fraction")                                               \
  x(Member, KX_MASSFRACTION, X0A, "Vena contracta quality")                                                       \
  x(Member, KX_MOLWEIGHT, MWVA, "Vena contracta vapor molar weight")                                              \
  x(Member, KX_CONSTANT, SIM_ALPHA, "Simpson alpha factor")                                                       \
  x(Member, KX_NOTYPE, SIM_BETA, "Simpson beta factor")                                                           \
  x(Member, KX_NOTYPE, INTEGRATION_POINTS)                                                                        \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                    \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME,                                               \
    "Name of the Global Structure of Electrolyte Chemistry Information")                                          \
  x(Member, KX_FLOW_MOL, FIN, "Internal true flow")                                                               \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENVC, (*ComponentList), "Electrolyte chemistry component generation rate")     \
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

class KX_PSV_HEMS : public KX_GENERICMODEL {
  // Assignments and Equations work on the members listed above. FIT_SPECVOL supplies P1 to the
  // integration, whose PVC then sets the pressure of the flash. VALIDPHASES and RIVIDUVIV decide
  // which of ENTR_A2, ENTR_EA2 and ENTR_A3 has elements; each flash ties the same TA, VFA and
  // MWVA, so the quality equation needs no case of its own: VFA 0.4, MWVA 18 and MW 24 give X0A =
  // 0.4 * 18 / 24 = 0.3. If none has elements, no flash link gives those three, and they need
  // values from elsewhere. SEGMENTS must stay ahead of SFLOWC, which is indexed by it.
  KX_FRAME(KX_PSV_HEMS, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
