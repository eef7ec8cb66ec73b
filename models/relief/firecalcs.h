// Fire-case relief load of a vessel: the liquid level that counts for a pool
// fire (limited to a flame height above the fire source), the wall area
// wetted up to it, the part of that area exposed, an environmental factor
// from the credits claimed, and the heat input by API-521, API-2000 or
// NFPA-30. It also carries the members of a discharge-area calculation,
// which no equation uses.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "procedures/vessel_procedures.h"

// The standard of the heat-input relation.
KX_OPTION_TYPE(KX_FIRESTANDARDTYPE_FIRECALCS, KX_STRINGPARAMETER, "API-521", "API-2000\"API-521\"NFPA-30\"")

// Whether a discharge area is asked for; it switches nothing.
class KX_DISCHARGEAREACALCTYPE_FIRECALCS : public KX_LOGICALPARAMETER {
 public:
  explicit KX_DISCHARGEAREACALCTYPE_FIRECALCS(bool construct = true) : KX_LOGICALPARAMETER(construct, false) {}
  KX_DISCHARGEAREACALCTYPE_FIRECALCS& operator*() { return *this; }
};

// The members, in registration order. Lengths in m, areas in m2, the heat
// load in GJ/h.
// clang-format off
#define KX_FIRECALCS_MEMBERS(x)                                                                                   \
  x(Global, KX_REALPARAMETER, BARM3_TO_GJ)                                                                        \
  x(Global, KX_REALPARAMETER, C_TO_K)                                                                             \
  x(Global, KX_REALPARAMETER, DEL_PL)                                                                             \
  x(Global, KX_REALPARAMETER, DEL_PU)                                                                             \
  x(Global, KX_REALPARAMETER, DEL_VL)                                                                             \
  x(Global, KX_REALPARAMETER, DEL_VU)                                                                             \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                            \
  x(Global, KX_REALPARAMETER, EPS)                                                                                \
  x(Global, KX_REALPARAMETER, F_MAX)                                                                              \
  x(Global, KX_REALPARAMETER, G)                                                                                  \
  x(Global, KX_REALPARAMETER, GJ_TO_KJ)                                                                           \
  x(Global, KX_YESNO, GLOBALLIQHEAD)                                                                              \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                                   \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)                                                                     \
  x(Global, KX_REALPARAMETER, HR_TO_S)                                                                            \
  x(Global, KX_REALPARAMETER, KW_TO_GJ_HR)                                                                        \
  x(Global, KX_REALPARAMETER, N_M2_TO_BAR)                                                                        \
  x(Global, KX_REALPARAMETER, ONE)                                                                                \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                              \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                              \
  x(Global, KX_REALPARAMETER, PI)                                                                                 \
  x(Global, KX_STRINGSET, STRAVAIL)                                                                               \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                              \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                              \
  x(Global, KX_TEMPERATURE, TAMB)                                                                                 \
  x(Global, KX_REALPARAMETER, V_HEEL)                                                                             \
  x(Global, KX_STRINGPARAMETER, WATERID)                                                                          \
  x(Global, KX_REALPARAMETER, ZERO)                                                                               \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                           \
  x(Member, KX_REALPARAMETER, DEL_VL1)                                                                            \
  x(Member, KX_REALPARAMETER, DEL_VL2)                                                                            \
  x(Member, KX_YESNO, ISEXPORTEDSSMODEL, "Is this an exported steady state model?")                               \
  x(Member, KX_YESNO, PHASEVOLSPEC, "Is a phase volume or phase residence time specified?")                       \
  x(Member, KX_REALPARAMETER, FRAC_MIN, "Minimum liquid/vapor fractions for ramping")                             \
  x(Member, KX_STRINGPARAMETER, INERT, "Inert component")                                                         \
  x(Member, KX_YESNO, CONVERGED, "Convergence status flag")                                                       \
  x(Member, KX_INTEGERPARAMETER, NURID, "Number of User reaction IDs")                                            \
  x(Member, KX_INTEGERPARAMETER, NRUTOT, "Total number of User reactions")                                        \
  x(Member, KX_INTEGERPARAMETER, NRID, "Total number of reaction IDs")                                            \
  x(Member, KX_INTEGERSET, UREACTIONS)                                                                            \
  x(Member, KX_INTEGERSET, NRTYPE)                                                                                \
  x(Member, KX_INTEGERSET, NURTYPE)                                                                               \
  x(Member, KX_YESNO, DISABLEREACS, "Disable reactions?")                                                         \
  x(Member, KX_FIRESTANDARDTYPE_FIRECALCS, FIRESTANDARD, "API/NFPA fire Standard")                                \
  x(Member, KX_LENGTH, ELEVATION, "Elevation above source of flame")                                              \
  x(Member, KX_FRACTION, ENVFACTOR, "Environmental factor")                                                       \
  x(Member, KX_FRACTION, DRAINFACTOR, "Drainage factor")                                                          \
  x(Member, KX_FRACTION, FACTOR, "Accumulated factor")                                                            \
  x(Member, KX_YESNO, INSULCREDIT, "Insulation credit")                                                           \
  x(Member, KX_YESNO, DRAINCREDIT, "Drainage credit")                                                             \
  x(Member, KX_YESNO, WATERSPRAYCREDIT, "Water spray credit")                                                     \
  x(Member, KX_YESNO, PORTABLETANK, "Portable tank")                                                              \
  x(Member, KX_YESNO, REFRIGERATEDTANK, "Refrigerated tank")                                                      \
  x(Member, KX_AREA, WETTEDAREA, "Wetted area considered in fire load calculation")                               \
  x(Member, KX_ENTHFLOW, HEATLOAD, "Fire heat load")                                                              \
  x(Member, KX_VESSTYPE, ORIENTATION, "Vessel type")                                                              \
  x(Member, KX_HEADTYPE, H_TYPE, "Vessel head type")                                                              \
  x(Member, KX_LENGTH, D_TANK, "Reactor diameter")                                                                \
  x(Member, KX_LENGTH, L_TANK, "Reactor height")                                                                  \
  x(Member, KX_LENGTH, LEVEL, "Liquid level")                                                                     \
  x(Member, KX_LENGTH, FIRELEVEL, "Fire Liquid level")                                                            \
  x(Member, KX_AREA, AWETTED, "Wetted wall surface area")                                                         \
  x(Member, KX_AREA, AFIRE, "Wetted wall surface area for fire calculations")                                     \
  x(Member, KX_PRESSURE, DESIGNP, "Design Pressure for fire relief calculations")                                 \
  x(Member, KX_DISCHARGEAREACALCTYPE_FIRECALCS, DISCHARGEAREACALC)                                                \
  x(Member, KX_PRESSURE, PSET, "Set gauge Pressure")                                                              \
  x(Member, KX_PRESSURE, POVERALLOW, "Allowable over Pressure")                                                   \
  x(Member, KX_FRACTION, DISCHARGE_COEFFICIENT, "Discharge coefficient")                                          \
  x(Member, KX_FRACTION, CAPACITYFACTOR, "Capacity correction factor")                                            \
  x(Member, KX_REALVARIABLE, C, " Coefficient - expression of specific heats ratio")                              \
  x(Member, KX_TEMPERATURE, T, "Vessel temperature")                                                              \
  x(Member, KX_REALVARIABLE, TR, "Temperautre in degrees R for discharge area calculation")                       \
  x(Member, KX_PRESSURE, PAMB, "Ambient pressure")                                                                \
  x(Member, KX_PRESSURE, P1, "Upstream relieving Pressure")                                                       \
  x(Member, KX_REALVARIABLE, ZC, "Compressibility factor")                                                        \
  x(Member, KX_MOLWEIGHT, MW, "Mixture molecular weight")                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Fire Vapor fraction")                               \
  x(Member, KX_REALVARIABLE, WFLOW, "Fire Vapor Flow in lb/hr")                                                   \
  x(Member, KX_FLOW_MOL, FV, "Vapor Mole Flow")                                                                   \
  x(Member, KX_AREA, ADISCHARGE, "Discharge area")
// clang-format on

class KX_FIRECALCS : public KX_GENERICMODEL {
  KX_FRAME(KX_FIRECALCS, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
