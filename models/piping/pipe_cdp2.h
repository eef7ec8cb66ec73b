// Lumped pipe with reverse flow and polymer: one pipe segment that its
// container holds as a submodel. The container gives geometry and options
// through external members; the stream values at the two ends (IN_F_...,
// OUT_P_..., with the ...REV values of reverse flow) are the pipe's own
// variables. The inlet state (P_IN, T_IN, Z_IN, H_IN) is the fluid where it
// enters, the outlet state where it leaves: with reverse flow supported and
// the container pressure driven, the sign of IN_F_F decides which end is
// which. Phase properties come from one pair of property submodels that
// VALIDPHASES chooses; two pressure-drop elements (PCALC(1) at the inlet
// state, PCALC(2) at the outlet state) give the drops. PFREFFECT delays the
// outlet composition and enthalpy by the plug-flow residence time TAU;
// POLYMERPROP carries a polymer through and takes the liquid viscosity and
// surface tension from polymer-aware properties. Units: m, m/s, bar, C,
// kmol/m3, kg/m3, flows per hour, duties in GJ/h, viscosities in cP.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/piping/lumped_pipe_members.h"
#include "models/piping/pipeprescalc.h"

// The members, in declaration order (each internal index set is registered
// just before its array).
// clang-format off
#define KX_PIPE_CDP2_MEMBERS(x)                                                              \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                       \
  x(Global, KX_REALPARAMETER, EPS)                                                           \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                              \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)                                                \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                        \
  x(Global, KX_REALPARAMETER, PI)                                                            \
  x(Global, KX_REALPARAMETER, T_MAX)                                                         \
  x(Global, KX_REALPARAMETER, T_MIN)                                                         \
  x(Global, KX_REALPARAMETER, UCF1)  /* s per hour */                                        \
  x(Global, KX_REALPARAMETER, UCF12)                                                         \
  x(Global, KX_REALPARAMETER, UCF13)                                                         \
  x(Global, KX_REALPARAMETER, UCF15)                                                         \
  x(Global, KX_REALPARAMETER, UCF3)                                                          \
  x(Global, KX_REALPARAMETER, UCF6)                                                          \
  x(Member, KX_External<KX_ANGLE_RAD>, ANGLE)                                                \
  x(Member, KX_External<KX_CONSTANT>, CERO_VEL)                                              \
  x(Member, KX_External<KX_LENGTH>, DIAM)                                                    \
  x(Member, KX_External<KX_FRACTION>, EFF)                                                   \
  x(Member, KX_External<KX_FRICTIONTYPE>, FRICTYP)                                           \
  x(Member, KX_External<KX_YESNO>, HFLUX)                                                    \
  x(Member, KX_External<KX_HOLDUPTYPE>, HLDTYP)                                              \
  x(Member, KX_External<KX_PIPHTOPTION>, HTOPT)                                              \
  x(Member, KX_External<KX_YESNO>, HTSPEC)                                                   \
  x(Member, KX_External<KX_LENGTH>, L)                                                       \
  x(Member, KX_External<KX_LENGTH>, L_EQV)                                                   \
  x(Member, KX_External<KX_LOGICALPARAMETER>, PDRIVEN)                                       \
  x(Member, KX_External<KX_HEAT_FLUX_LIN>, QAD)                                              \
  x(Member, KX_External<KX_LENGTH>, RUFF)                                                    \
  x(Member, KX_External<KX_TEMPERATURE>, TAMB_IN)                                            \
  x(Member, KX_External<KX_TEMPERATURE>, TAMB_OUT)                                           \
  x(Member, KX_External<KX_HEAT_TRANS_COEFF>, U)                                             \
  x(Member, KX_External<KX_VALIDFWPHASETYPE>, VALIDPHASES)                                   \
  KX_LUMPED_PIPE_STATE_MEMBERS(x)                                                            \
  x(Member, KX_VELOCITY_REV, VEL, "Outlet velocity")                                         \
  x(Member, KX_VELOCITY_REV, VEL_IN, "Inlet velocity")                                       \
  x(Member, KX_VELOCITY, VEL_ABS)                                                            \
  x(Member, KX_VELOCITY, VEL_IN_ABS)                                                         \
  x(Member, KX_FRACTION, VF_IN, "Inlet vapor phase molar fraction")                          \
  x(Member, KX_FRACTION, VF_OUT, "Outlet vapor phase molar fraction")                        \
  x(Member, KX_VISC_VAP, VISG, "Outlet vapor viscosity")                                     \
  x(Member, KX_VISC_VAP, VISG_IN, "Inlet vapor viscosity")                                   \
  x(Member, KX_VISC_LIQ, VISL, "Outlet liquid viscosity")                                    \
  x(Member, KX_VISC_LIQ, VISL_IN, "Inlet liquid viscosity")                                  \
  x(Member, KX_VISC_LIQ, VISMX, "Outlet mixture viscosity")                                  \
  x(Member, KX_VISC_LIQ, VISMX_IN, "Inlet mixture viscosity")                                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_IN, (*ComponentList), "Inlet liquid mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_IN, (*ComponentList), "Inlet liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_IN, (*ComponentList), "Inlet liquid 2 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_IN, (*ComponentList), "Inlet vapor mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_OUT, (*ComponentList), "Outlet liquid mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_OUT, (*ComponentList), "Outlet liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_OUT, (*ComponentList), "Outlet liquid 2 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_OUT, (*ComponentList), "Outlet vapor mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZDELAY, (*ComponentList))                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_IN, (*ComponentList), "Inlet mixture mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_OUT, (*ComponentList), "Outlet mixture mole fraction") \
  x(Member, KX_FLOW_MOL_REV, IN_F_F)                                                         \
  x(Member, KX_PRESSURE, IN_F_P)                                                             \
  x(Member, KX_TEMPERATURE, IN_F_T)                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_Z, (*ComponentList))                            \
  x(Member, KX_ENTH_MOL, IN_F_H)                                                             \
  x(Member, KX_FRACTION, IN_F_AV)                                                            \
  x(Member, KX_NOTYPE, IN_F_SLIP)                                                            \
  x(Member, KX_TEMPERATURE, IN_F_TREV)                                                       \
  x(Member, KX_ENTH_MOL, IN_F_HREV)                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_ZREV, (*ComponentList))                         \
  x(Member, KX_FRACTION, IN_F_AVREV)                                                         \
  x(Member, KX_FLOW_MOL_REV, OUT_P_F)                                                        \
  x(Member, KX_PRESSURE, OUT_P_P)                                                            \
  x(Member, KX_TEMPERATURE, OUT_P_T)                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_Z, (*ComponentList))                           \
  x(Member, KX_ENTH_MOL, OUT_P_H)                                                            \
  x(Member, KX_FRACTION, OUT_P_AV)                                                           \
  x(Member, KX_VOL_MOL, OUT_P_V)                                                             \
  x(Member, KX_NOTYPE, OUT_P_SLIP)                                                           \
  x(Member, KX_TEMPERATURE, OUT_P_TREV)                                                      \
  x(Member, KX_ENTH_MOL, OUT_P_HREV)                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_ZREV, (*ComponentList))                        \
  x(Member, KX_FRACTION, OUT_P_AVREV)                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPI)                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPO)                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQI)                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQO)                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQWI)                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQWO)                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2I)                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2O)                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WI)                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WO)                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3I)                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3O)                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PIPEPRESCALC>, PCALC)                                        \
  x(Externals, PCALC, "DX\0L_EQV\0")                                                             \
  KX_LUMPED_PIPE_POLYMER_MEMBERS(x)
// clang-format on

class KX_PIPE_CDP2 : public KX_GENERICMODEL {
  KX_FRAME(KX_PIPE_CDP2, KX_GENERICMODEL)
 public:
  // The segment-flow sums of the polymer's parachor relation: PS(s) times
  // the segment flow, and the segment flow alone, over SEGMENTS, at the
  // inlet and at the outlet (each formula twice, once for either liquid
  // branch). The iterator is the caller's loop over POLYMER; it is not read.
  double Sigma155521448(KX_StringSetIter& c);
  double Sigma155525608(KX_StringSetIter& c);
  double Sigma155523408(KX_StringSetIter& c);
  double Sigma155525648(KX_StringSetIter& c);
  double Sigma155522728(KX_StringSetIter& c);
  double Sigma155527128(KX_StringSetIter& c);
  double Sigma155524688(KX_StringSetIter& c);
  double Sigma155527008(KX_StringSetIter& c);

 private:
  // The polymer statements (group 209); overall: the liquid properties from
  // the overall composition and molar weight rather than the liquid's.
  void Polymer(kx::EqnSink& s, bool overall, bool reverse, bool plugFlow);

 public:
  KX_FRAME_FIELDS
};
