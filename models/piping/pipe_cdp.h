// Lumped pipe: one pipe segment between the inlet port IN_F and the outlet
// port OUT_P. Phase properties at inlet and outlet come from one pair of
// property submodels that VALIDPHASES chooses; viscosities, surface
// tensions and friction factors from procedures; the heat duty from a duty
// specification or from ambient heat transfer and a heat flux (HTOPT,
// HTSPEC, HFLUX). Two pressure-drop elements evaluate the frictional,
// elevation and acceleration drops over the equivalent length L_EQV, PCALC(1)
// at the inlet state and PCALC(2) at the outlet state; the pipe's drop is
// their mean. A plug-flow time constant TAU follows the volume that has
// entered the pipe. Units: m, m/s, bar, C, kmol/m3, kg/m3, flows per hour,
// duties in GJ/h, viscosities in cP.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/piping/pipeprescalc.h"

// The members, in declaration order (each internal index set is registered
// just before its array).
// clang-format off
#define KX_PIPE_CDP_MEMBERS(x)                                                                \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                        \
  x(Global, KX_REALPARAMETER, EPS)                                                            \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                               \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                         \
  x(Global, KX_REALPARAMETER, P_MIN)                                                          \
  x(Global, KX_REALPARAMETER, PI)                                                             \
  x(Global, KX_REALPARAMETER, T_MAX)                                                          \
  x(Global, KX_REALPARAMETER, T_MIN)                                                          \
  x(Global, KX_REALPARAMETER, UCF1)  /* s per hour */                                         \
  x(Global, KX_REALPARAMETER, UCF12)                                                          \
  x(Global, KX_REALPARAMETER, UCF13)                                                          \
  x(Global, KX_REALPARAMETER, UCF15)                                                          \
  x(Global, KX_REALPARAMETER, UCF3)                                                           \
  x(Global, KX_REALPARAMETER, UCF6)                                                           \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                               \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                         \
  x(Member, KX_HOLDUPTYPE, HLDTYP, "Holdup correlation")                                      \
  x(Member, KX_FRICTIONTYPE, FRICTYP, "Frictional correlation")                               \
  x(Member, KX_PIPHTOPTION, HTOPT, "Thermal specification type")                              \
  x(Member, KX_YESNO, HTSPEC, "Include ambient heat transfer?")                               \
  x(Member, KX_YESNO, HFLUX, "Include heat flux?")                                            \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                 \
  x(Member, KX_FLOW_VOL, FVOL, "Volumetric flow rate")                                        \
  x(Member, KX_FLOW_VOL, FVOL0, "Inlet volumetric flow rate")                                 \
  x(Member, KX_TIME_, MTIME, "Time")                                                          \
  x(Member, KX_TIME_, TAU, "Time constant")                                                   \
  x(Member, KX_DENS_MASS, RHOM_OUT, "Mixture mass density")                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_IN, (*ComponentList), "Inlet liquid mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_IN, (*ComponentList), "Inlet liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_IN, (*ComponentList), "Inlet liquid 2 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_IN, (*ComponentList), "Inlet vapor mole fraction")  \
  x(Member, KX_DENS_MOL, RHO_IN, "Inlet mixture molar density")                               \
  x(Member, KX_DENS_MOL_LIQ, RHOL_IN, "Inlet liquid molar density")                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_IN, "Inlet liquid 1 molar density")                        \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_IN, "Inlet liquid 2 molar density")                        \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Inlet vapor molar density")                            \
  x(Member, KX_ENTH_MOL_VAP, HV_IN, "Inlet vapor molar enthalpy")                             \
  x(Member, KX_ENTH_MOL_LIQ, HL_IN, "Inlet liquid molar enthalpy")                            \
  x(Member, KX_ENTH_MOL_LIQ, HL1_IN, "Inlet liquid 1 molar enthalpy")                         \
  x(Member, KX_ENTH_MOL_LIQ, HL2_IN, "Inlet liquid 2 molar enthalpy")                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_OUT, (*ComponentList), "Outlet liquid mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_OUT, (*ComponentList), "Outlet liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_OUT, (*ComponentList), "Outlet liquid 2 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_OUT, (*ComponentList), "Outlet vapor mole fraction") \
  x(Member, KX_DENS_MOL, RHO_OUT, "Outlet mixture molar density")                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL_OUT, "Outlet liquid molar density")                         \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_OUT, "Outlet liquid 1 molar density")                      \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_OUT, "Outlet liquid 2 molar density")                      \
  x(Member, KX_DENS_MOL_VAP, RHOV_OUT, "Outlet vapor molar density")                          \
  x(Member, KX_ENTH_MOL_VAP, HV_OUT, "Outlet vapor molar enthalpy")                           \
  x(Member, KX_ENTH_MOL_LIQ, HL_OUT, "Outlet liquid molar enthalpy")                          \
  x(Member, KX_ENTH_MOL_LIQ, HL1_OUT, "Outlet liquid 1 molar enthalpy")                       \
  x(Member, KX_ENTH_MOL_LIQ, HL2_OUT, "Outlet liquid 2 molar enthalpy")                       \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                         \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                      \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                      \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                          \
  x(Member, KX_MOLWEIGHT, MWL_OUT, "Outlet liquid molar weight")                              \
  x(Member, KX_MOLWEIGHT, MWL1_OUT, "Outlet liquid 1 molar weight")                           \
  x(Member, KX_MOLWEIGHT, MWL2_OUT, "Outlet liquid 2 molar weight")                           \
  x(Member, KX_MOLWEIGHT, MWV_OUT, "Outlet vapor molar weight")                               \
  x(Member, KX_FRACTION, LF_IN, "Inlet liqud phase molar faction")                            \
  x(Member, KX_FRACTION, LF1_IN, "Inlet liquid 1 phase molar fraction")                       \
  x(Member, KX_FRACTION, LF2_IN, "Inlet liquid 2 phase molar fraction")                       \
  x(Member, KX_FRACTION, VF_IN, "Inlet vapor phase molar fraction")                           \
  x(Member, KX_FRACTION, BETA_IN, "Inlet liquid molar ratio")                                 \
  x(Member, KX_FRACTION, LF_OUT, "Outlet liqud phase molar faction")                          \
  x(Member, KX_FRACTION, LF1_OUT, "Outlet liquid 1 phase molar fraction")                     \
  x(Member, KX_FRACTION, LF2_OUT, "Outlet liquid 2 phase molar fraction")                     \
  x(Member, KX_FRACTION, VF_OUT, "Outlet vapor phase molar fraction")                         \
  x(Member, KX_FRACTION, BETA_OUT, "Outlet liquid molar ratio")                               \
  x(Member, KX_FLOW_MOL, FINS, "Inlet mole flow")                                             \
  x(Member, KX_CONSTANT, RELRUF, "Pipe relative roughness")                                   \
  x(Member, KX_CONSTANT, ZAVG)                                                                \
  x(Member, KX_FRACTION, LFVOL_IN)                                                            \
  x(Member, KX_FRACTION, LFVOL)                                                               \
  x(Member, KX_FRICFACTOR, FTP_IN)                                                            \
  x(Member, KX_FRICFACTOR, FTP, "Two phase factor")                                           \
  x(Member, KX_SURF_TENS, SIGMA1_IN)                                                          \
  x(Member, KX_SURF_TENS, SIGMA1)                                                             \
  x(Member, KX_VISC_VAP, VISG_IN, "Inlet vapor viscosity")                                    \
  x(Member, KX_VISC_LIQ, VISL_IN, "Inlet liquid viscosity")                                   \
  x(Member, KX_VISC_LIQ, VISMX_IN, "Inlet mixture viscosity")                                 \
  x(Member, KX_VISC_VAP, VISG, "Outlet vapor viscosity")                                      \
  x(Member, KX_VISC_LIQ, VISL, "Outlet liquid viscosity")                                     \
  x(Member, KX_VISC_LIQ, VISMX, "Outlet mixture viscosity")                                   \
  x(Member, KX_VELOCITY, VEL_IN, "Inlet velocity")                                            \
  x(Member, KX_VELOCITY, VEL, "Outlet velocity")                                              \
  x(Member, KX_ENTHFLOW, Q, "Actual heat duty")                                               \
  x(Member, KX_ENTHFLOW, QR, "Specified heat duty")                                           \
  x(Member, KX_PRESS_DIFF, PDROP1)                                                            \
  x(Member, KX_PRESS_DIFF, PDROP2)                                                            \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop")                                           \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                                \
  x(Member, KX_PRESS_DIFF, DP_FR_IN, "Inlet frictional pressure drop")                        \
  x(Member, KX_PRESS_DIFF, DP_ELV_IN, "Inlet elevation pressure drop")                        \
  x(Member, KX_PRESS_DIFF, DP_ACC_IN, "Inlet acceleration pressure drop")                     \
  x(Member, KX_PRESS_DIFF, DP_FR, "Outlet frictional pressure drop")                          \
  x(Member, KX_PRESS_DIFF, DP_ELV, "Outlet elevation pressure drop")                          \
  x(Member, KX_PRESS_DIFF, DP_ACC, "Outlet acceleration pressure drop")                       \
  x(Member, KX_ENTH_MOL, H_DIFF)                                                              \
  x(Member, KX_MOLWEIGHT, MW, "Inlet total molweight")                                        \
  x(Member, KX_MOLWEIGHT, MW_OUT, "Outlet total molweight")                                   \
  x(Member, KX_POS_LARGE, VCULM, "Cumulative volume")                                         \
  x(Member, KX_POS_LARGE, VCULM_OLD)                                                          \
  x(Member, KX_VOLUME, V_PIPE, "Pipe volume")                                                 \
  x(Member, KX_VOLUME, V, "Equivalent volume")                                                \
  x(Member, KX_POSITIVE, REYNO_IN, "Inlet reynold's number")                                  \
  x(Member, KX_POSITIVE, REYNO, "Outlet reynold's number")                                    \
  x(Member, KX_VELOCITY, ERO_VEL, "Erosion velocity")                                         \
  x(Member, KX_CONSTANT, CERO_VEL, "Erosion velocity coefficient")                            \
  x(Member, KX_LENGTH, L, "Pipe length")                                                      \
  x(Member, KX_LENGTH, L_EQV)                                                                 \
  x(Member, KX_LENGTH, DIAM, "Pipe diameter")                                                 \
  x(Member, KX_ANGLE_RAD, ANGLE, "Pipe angle")                                                \
  x(Member, KX_FRACTION, EFF, "Pipe efficiency")                                              \
  x(Member, KX_AREA, AREA_PIPE, "Pipe area")                                                  \
  x(Member, KX_LENGTH, RUFF, "Pipe roughness")                                                \
  x(Member, KX_TEMPERATURE, TAMB_IN, "Inlet ambient temperature")                             \
  x(Member, KX_TEMPERATURE, TAMB_OUT, "Outlet ambient temperature")                           \
  x(Member, KX_HEAT_TRANS_COEFF, U, "Overall heat transfer coefficient")                      \
  x(Member, KX_HEAT_FLUX_LIN, QAD, "Heat flux")                                               \
  x(Port, KX_MATERIALPORTR, IN_F, nullptr, KX_DirInput, KX_HostMaterial)                    \
  x(Port, KX_MATERIALPORTR, OUT_P, nullptr, KX_DirOutput, KX_HostMaterial)                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPI)                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPO)                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQI)                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQO)                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2I)                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2O)                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3I)                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3O)                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PIPEPRESCALC>, PCALC)                                         \
  x(Externals, PCALC, "DX\0L_EQV\0")
// clang-format on

class KX_PIPE_CDP : public KX_GENERICMODEL {
  // The class body spells out no fields; the names that Assignments and Equations use are those of
  // the KX_PIPE_CDP_MEMBERS list above, so a new variable, port or submodel is entered there. Its
  // place in the list counts, because the list stands in declaration order and C++ constructs
  // members in that order. Each line of the list but the last must end in a backslash, or the
  // macro stops there. Only the submodel arrays of the chosen phase system are filled, by the
  // index sets in Assignments, while the plain variables of all phase systems are declared
  // whatever VALIDPHASES says.
  KX_FRAME(KX_PIPE_CDP, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
