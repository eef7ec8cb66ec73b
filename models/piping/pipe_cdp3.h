// Lumped pipe with electrolytes, reverse flow and polymer: one pipe segment
// that its container holds as a submodel. The container gives geometry,
// options and its inlet and outlet material ports (IN_F, OUT_P) through
// external members. The inlet state (P_IN, T_IN, Z_IN, H_IN) is the fluid
// where it enters, the outlet state where it leaves: with reverse flow
// supported and the container pressure driven, the sign of the inlet port's
// flow decides which end is which. Phase properties come from one pair of
// property submodels that VALIDPHASES chooses; with "Liquid-Only" or
// "Vapor-Liquid" on true components (RIVIDUVIV "Yes", set from the
// component list's electrolyte chemistry) electrolyte flashes take the place
// of the apparent-component ones. Two pressure-drop elements (PCALC(1) at
// the inlet state, PCALC(2) at the outlet state) give the drops. PFREFFECT
// delays the outlet composition and enthalpy by the plug-flow residence
// time TAU; POLYMERPROP carries a polymer through. Units: m, m/s, bar, C,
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
#define KX_PIPE_CDP3_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DELTA_T) \
  x(Global, KX_REALPARAMETER, EPS) \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN) \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW) \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER) \
  x(Global, KX_REALPARAMETER, PI) \
  x(Global, KX_REALPARAMETER, T_MAX) \
  x(Global, KX_REALPARAMETER, T_MIN) \
  x(Global, KX_REALPARAMETER, UCF1)  /* s per hour */ \
  x(Global, KX_REALPARAMETER, UCF12) \
  x(Global, KX_REALPARAMETER, UCF13) \
  x(Global, KX_REALPARAMETER, UCF15) \
  x(Global, KX_REALPARAMETER, UCF3) \
  x(Global, KX_REALPARAMETER, UCF6) \
  x(Member, KX_External<KX_ANGLE_RAD>, ANGLE) \
  x(Member, KX_External<KX_CONSTANT>, CERO_VEL) \
  x(Member, KX_External<KX_LENGTH>, DIA_PART) \
  x(Member, KX_External<KX_LENGTH>, DIAM) \
  x(Member, KX_External<KX_FRACTION>, EFF) \
  x(Member, KX_External<KX_FRICTIONTYPE>, FRICTYP) \
  x(Member, KX_External<KX_PIPHTOPTION>, HEATOPT) \
  x(Member, KX_External<KX_HOLDUPTYPE>, HLDTYP) \
  x(Member, KX_External<KX_YESNO>, HTSPEC) \
  x(Member, KX_External<KX_MATERIALPORTRPREV>, IN_F) \
  x(Member, KX_External<KX_LENGTH>, L) \
  x(Member, KX_External<KX_LENGTH>, L_EQV) \
  x(Member, KX_External<KX_MATERIALPORTRPREV>, OUT_P) \
  x(Member, KX_External<KX_LOGICALPARAMETER>, PDRIVEN) \
  x(Member, KX_External<KX_HEAT_FLUX_LIN>, Q_FLUX_L) \
  x(Member, KX_External<KX_YESNO>, QFLUXSPEC) \
  x(Member, KX_External<KX_LENGTH>, RUFF) \
  x(Member, KX_External<KX_NOTYPE>, SPHERICITY) \
  x(Member, KX_External<KX_TEMPERATURE>, T_AMB_IN) \
  x(Member, KX_External<KX_TEMPERATURE>, T_AMB_OUT) \
  x(Member, KX_External<KX_HEAT_TRANS_COEFF>, U) \
  x(Member, KX_External<KX_VALIDFWPHASETYPE>, VALIDPHASES) \
  x(Member, KX_External<KX_FRACTION>, VOIDAGE) \
  KX_LUMPED_PIPE_STATE_MEMBERS(x)      \
  x(Member, KX_VELOCITY_REV, VEL, "Outlet superficial velocity") \
  x(Member, KX_VELOCITY_REV, VEL_IN, "Inlet superficial velocity") \
  x(Member, KX_VELOCITY, VEL_ABS) \
  x(Member, KX_VELOCITY, VEL_IN_ABS) \
  x(Member, KX_FRACTION, VF_IN, "Inlet vapor phase molar fraction") \
  x(Member, KX_FRACTION, VF_OUT, "Outlet vapor phase molar fraction") \
  x(Member, KX_VISC_VAP, VISG, "Outlet vapor viscosity") \
  x(Member, KX_VISC_VAP, VISG_IN, "Inlet vapor viscosity") \
  x(Member, KX_VISC_LIQ, VISL, "Outlet liquid viscosity") \
  x(Member, KX_VISC_LIQ, VISL_IN, "Inlet liquid viscosity") \
  x(Member, KX_VISC_LIQ, VISMX, "Outlet mixture viscosity") \
  x(Member, KX_VISC_LIQ, VISMX_IN, "Inlet mixture viscosity") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_IN, (*ComponentList), "Inlet liquid mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_IN, (*ComponentList), "Inlet liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_IN, (*ComponentList), "Inlet liquid 2 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_IN, (*ComponentList), "Inlet vapor mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_OUT, (*ComponentList), "Outlet liquid mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_OUT, (*ComponentList), "Outlet liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_OUT, (*ComponentList), "Outlet liquid 2 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_OUT, (*ComponentList), "Outlet vapor mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZDELAY, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_IN, (*ComponentList), "Inlet mixture mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_OUT, (*ComponentList), "Outlet mixture mole fraction") \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components?") \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate") \
  x(Member, KX_STRINGPARAMETER, CHEMID) \
  x(Member, KX_STRINGSET, GLOBALCHEM) \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach") \
  x(Member, KX_STRINGPARAMETER, SSIMAPP) \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information") \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPI) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPO) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQI) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQI) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQO) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQO) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQWI) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQWO) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2I) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2I) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2O) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2O) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WI) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WO) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3I) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3O) \
  x(IndexedArray, KX_ARRAY_I<KX_PIPEPRESCALC>, PCALC) \
  x(Externals, PCALC, "DX\0L_EQV\0") \
  KX_LUMPED_PIPE_POLYMER_MEMBERS(x)
// clang-format on

class KX_PIPE_CDP3 : public KX_GENERICMODEL {
  KX_FRAME(KX_PIPE_CDP3, KX_GENERICMODEL)
 public:
  // The segment sums of the polymer's parachor relation: PS(s) times the
  // segment flow, and the segment flow alone, over SEGMENTS, at the inlet
  // and at the outlet (each formula twice, once for either liquid branch).
  // The iterator is the caller's loop over POLYMER; it is not read.
  double Sigma155558408(KX_StringSetIter& c);
  double Sigma155558968(KX_StringSetIter& c);
  double Sigma155559568(KX_StringSetIter& c);
  double Sigma155561648(KX_StringSetIter& c);
  double Sigma155562808(KX_StringSetIter& c);
  double Sigma155562848(KX_StringSetIter& c);
  double Sigma155563968(KX_StringSetIter& c);
  double Sigma155564048(KX_StringSetIter& c);
  // The generation rates GEN over the component list.
  double Sigma155727992();

 private:
  // The links with the property submodels of the valid phases and the
  // true-component option (groups 1 to 187).
  void Links(kx::EqnSink& s);
  // Geometry, port values, balances, plug-flow delay, flows and velocities
  // (groups 188 to 200).
  void Ports(kx::EqnSink& s);
  // The run of GEN over the component list.
  kx::Ex Generation(kx::EqnSink& s);
  // Phase split, energy balance and heat duty (groups 201 to 204).
  void Energy(kx::EqnSink& s);
  // The polymer statements (group 246): overall, the liquid properties
  // from the overall composition and molar weight rather than the liquid's.
  void Polymer(kx::EqnSink& s, bool overall, bool reverse);

 public:
  KX_FRAME_FIELDS
};
