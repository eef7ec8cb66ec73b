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
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                              \
  x(Member, KX_YESNO, POLYMERPROP)                                                           \
  x(Member, KX_YESNO, PFREFFECT, "Model pipe time delay assuming plug flow")                 \
  x(Member, KX_AREA, AREA_PIPE, "Pipe area")                                                 \
  x(Member, KX_FRACTION, BETA_IN, "Inlet liquid molar ratio")                                \
  x(Member, KX_FRACTION, BETA_OUT, "Outlet liquid molar ratio")                              \
  x(Member, KX_PRESS_DIFF, DP_ACC, "Acceleration pressure drop")                             \
  x(Member, KX_PRESS_DIFF, DP_ACC_IN, "Inlet acceleration pressure drop")                    \
  x(Member, KX_PRESS_DIFF, DP_ACC_OUT, "Outlet acceleration pressure drop")                  \
  x(Member, KX_PRESS_DIFF, DP_FR, "Frictional pressure drop")                                \
  x(Member, KX_PRESS_DIFF, DP_FR_IN, "Inlet frictional pressure drop")                       \
  x(Member, KX_PRESS_DIFF, DP_FR_OUT, "Outlet frictional pressure drop")                     \
  x(Member, KX_PRESS_DIFF, DP_ELV, "Elevation pressure drop")                                \
  x(Member, KX_PRESS_DIFF, DP_ELV_IN, "Inlet elevation pressure drop")                       \
  x(Member, KX_PRESS_DIFF, DP_ELV_OUT, "Outlet elevation pressure drop")                     \
  x(Member, KX_VELOCITY, ERO_VEL, "Erosion velocity")                                        \
  x(Member, KX_FRICFACTOR, FTP_IN)                                                           \
  x(Member, KX_FRICFACTOR, FTP, "Two phase factor")                                          \
  x(Member, KX_FLOW_VOL_REV, FVOL, "Volumetric flow rate")                                   \
  x(Member, KX_FLOW_VOL, FVOL_ABS)                                                           \
  x(Member, KX_FLOW_VOL, FVOL0, "Inlet volumetric flow rate")                                \
  x(Member, KX_NOTYPE, HDELAY)                                                               \
  x(Member, KX_ENTH_MOL, H_DIFF)                                                             \
  x(Member, KX_ENTH_MOL, H_IN, "Inlet mixture enthalpy")                                     \
  x(Member, KX_ENTH_MOL, H_OUT, "Outlet mixture enthalpy")                                   \
  x(Member, KX_ENTH_MOL_LIQ, HL_IN, "Inlet liquid molar enthalpy")                           \
  x(Member, KX_ENTH_MOL_LIQ, HL1_IN, "Inlet liquid 1 molar enthalpy")                        \
  x(Member, KX_ENTH_MOL_LIQ, HL2_IN, "Inlet liquid 2 molar enthalpy")                        \
  x(Member, KX_ENTH_MOL_VAP, HV_IN, "Inlet vapor molar enthalpy")                            \
  x(Member, KX_ENTH_MOL_LIQ, HL_OUT, "Outlet liquid molar enthalpy")                         \
  x(Member, KX_ENTH_MOL_LIQ, HL1_OUT, "Outlet liquid 1 molar enthalpy")                      \
  x(Member, KX_ENTH_MOL_LIQ, HL2_OUT, "Outlet liquid 2 molar enthalpy")                      \
  x(Member, KX_ENTH_MOL_VAP, HV_OUT, "Outlet vapor molar enthalpy")                          \
  x(Member, KX_FRACTION, LF_IN, "Inlet liqud phase molar faction")                           \
  x(Member, KX_FRACTION, LF1_IN, "Inlet liquid 1 phase molar fraction")                      \
  x(Member, KX_FRACTION, LF2_IN, "Inlet liquid 2 phase molar fraction")                      \
  x(Member, KX_FRACTION, LF_OUT, "Outlet liqud phase molar faction")                         \
  x(Member, KX_FRACTION, LF1_OUT, "Outlet liquid 1 phase molar fraction")                    \
  x(Member, KX_FRACTION, LF2_OUT, "Outlet liquid 2 phase molar fraction")                    \
  x(Member, KX_FRACTION, LFVOL_IN)                                                           \
  x(Member, KX_FRACTION, LFVOL)                                                              \
  x(Member, KX_MOLWEIGHT, MW, "Inlet total molweight")                                       \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                        \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                     \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                     \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                         \
  x(Member, KX_MOLWEIGHT, MW_OUT, "Outlet total molweight")                                  \
  x(Member, KX_MOLWEIGHT, MWL_OUT, "Outlet liquid molar weight")                             \
  x(Member, KX_MOLWEIGHT, MWL1_OUT, "Outlet liquid 1 molar weight")                          \
  x(Member, KX_MOLWEIGHT, MWL2_OUT, "Outlet liquid 2 molar weight")                          \
  x(Member, KX_MOLWEIGHT, MWV_OUT, "Outlet vapor molar weight")                              \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop")                                          \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                               \
  x(Member, KX_PRESS_DIFF, PDROP1)                                                           \
  x(Member, KX_PRESS_DIFF, PDROP2)                                                           \
  x(Member, KX_PRESSURE, P_IN, "Inlet pressure")                                             \
  x(Member, KX_PRESSURE, P_OUT, "Outlet pressure")                                           \
  x(Member, KX_ENTHFLOW, Q, "Actual heat duty")                                              \
  x(Member, KX_ENTHFLOW, QR, "Specified heat duty")                                          \
  x(Member, KX_CONSTANT, RELRUF, "Pipe relative roughness")                                  \
  x(Member, KX_NOTYPE, REYNO, "Outlet Reynolds number")                                      \
  x(Member, KX_NOTYPE, REYNO_IN, "Inlet Reynolds number")                                    \
  x(Member, KX_POSITIVE, REYNO_ABS)                                                          \
  x(Member, KX_POSITIVE, REYNO_IN_ABS)                                                       \
  x(Member, KX_DENS_MOL, RHO_IN, "Inlet mixture molar density")                              \
  x(Member, KX_DENS_MOL_LIQ, RHOL_IN, "Inlet liquid molar density")                          \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_IN, "Inlet liquid 1 molar density")                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_IN, "Inlet liquid 2 molar density")                       \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Inlet vapor molar density")                           \
  x(Member, KX_DENS_MOL, RHO_OUT, "Outlet mixture molar density")                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL_OUT, "Outlet liquid molar density")                        \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_OUT, "Outlet liquid 1 molar density")                     \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_OUT, "Outlet liquid 2 molar density")                     \
  x(Member, KX_DENS_MASS, RHOM_OUT, "Mixture mass density")                                  \
  x(Member, KX_DENS_MOL_VAP, RHOV_OUT, "Outlet vapor molar density")                         \
  x(Member, KX_SURF_TENS, SIGMA1_IN)                                                         \
  x(Member, KX_SURF_TENS, SIGMA1)                                                            \
  x(Member, KX_NOTYPE, SOLMODE)                                                              \
  x(Member, KX_TEMPERATURE, T_IN, "Inlet temperature")                                       \
  x(Member, KX_TEMPERATURE, T_OUT, "Outlet temperature")                                     \
  x(Member, KX_TIME_, TAU, "Time constant")                                                  \
  x(Member, KX_VOLUME, V_PIPE, "Pipe volume")                                                \
  x(Member, KX_VOLUME, V, "Equivalent volume")                                               \
  x(Member, KX_POS_LARGE, VCUM)                                                              \
  x(Member, KX_POS_LARGE, VCUM_OLD)                                                          \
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
  x(Member, KX_STRINGSET, POLYMER)                                                           \
  x(Member, KX_STRINGSET, SEGMENTS)                                                          \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, PS, (SEGMENTS), "Polymer parachor")                 \
  x(Member, KX_ZMOM_MASS, ZMOMC_IN)                                                          \
  x(Member, KX_ZMOM_MASS, ZMOMC_OUT)                                                         \
  x(Member, KX_ZMOM_MASS, ZMOMDELAY)                                                         \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC_IN, (SEGMENTS))                                   \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC_OUT, (SEGMENTS))                                  \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWDELAY, (SEGMENTS))                                  \
  x(Member, KX_SMOM_MASS, SMOMC_IN)                                                          \
  x(Member, KX_SMOM_MASS, SMOMC_OUT)                                                         \
  x(Member, KX_SMOM_MASS, SMOMDELAY)                                                         \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList))                                  \
  x(Member, KX_SURF_TENS, SIGMA_NP_IN)                                                       \
  x(Member, KX_SURF_TENS, SIGMA_NP_OUT)                                                      \
  x(Member, KX_SURF_TENS, SIGMA_P_IN)                                                        \
  x(Member, KX_SURF_TENS, SIGMA_P_OUT)                                                       \
  x(Member, KX_DENS_MOL, RHOPOL_IN)                                                          \
  x(Member, KX_DENS_MOL, RHOPOL_OUT)                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_NP_IN, (*ComponentList))                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_NP_OUT, (*ComponentList))                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_P_, (*ComponentList))                              \
  x(Member, KX_MASSFRACTION, WPIN)                                                           \
  x(Member, KX_MASSFRACTION, WPOUT)                                                          \
  x(Member, KX_ZMOM_MASS, IN_F_ZMOMC)                                                        \
  x(Member, KX_SMOM_MASS, IN_F_SMOMC)                                                        \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, IN_F_SFLOWC, (SEGMENTS))                                 \
  x(Member, KX_ZMOM_MASS, OUT_P_ZMOMC)                                                       \
  x(Member, KX_SMOM_MASS, OUT_P_SMOMC)                                                       \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, OUT_P_SFLOWC, (SEGMENTS))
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
