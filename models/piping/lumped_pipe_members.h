// Runs of members the lumped pipes with polymer (PIPE_CDP2, PIPE_CDP3)
// register alike, in registration order, for their member tables
// (frame/registration.h).
#pragma once

// clang-format off
// The state at the two ends and along the pipe: drops, flows, enthalpies,
// phase fractions, molar weights, densities, viscosities, the delay volumes.
#define KX_LUMPED_PIPE_STATE_MEMBERS(x)                                       \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                               \
  x(Member, KX_YESNO, POLYMERPROP)                                            \
  x(Member, KX_YESNO, PFREFFECT, "Model pipe time delay assuming plug flow")  \
  x(Member, KX_AREA, AREA_PIPE, "Pipe area")                                  \
  x(Member, KX_FRACTION, BETA_IN, "Inlet liquid molar ratio")                 \
  x(Member, KX_FRACTION, BETA_OUT, "Outlet liquid molar ratio")               \
  x(Member, KX_PRESS_DIFF, DP_ACC, "Acceleration pressure drop")              \
  x(Member, KX_PRESS_DIFF, DP_ACC_IN, "Inlet acceleration pressure drop")     \
  x(Member, KX_PRESS_DIFF, DP_ACC_OUT, "Outlet acceleration pressure drop")   \
  x(Member, KX_PRESS_DIFF, DP_FR, "Frictional pressure drop")                 \
  x(Member, KX_PRESS_DIFF, DP_FR_IN, "Inlet frictional pressure drop")        \
  x(Member, KX_PRESS_DIFF, DP_FR_OUT, "Outlet frictional pressure drop")      \
  x(Member, KX_PRESS_DIFF, DP_ELV, "Elevation pressure drop")                 \
  x(Member, KX_PRESS_DIFF, DP_ELV_IN, "Inlet elevation pressure drop")        \
  x(Member, KX_PRESS_DIFF, DP_ELV_OUT, "Outlet elevation pressure drop")      \
  x(Member, KX_VELOCITY, ERO_VEL, "Erosion velocity")                         \
  x(Member, KX_FRICFACTOR, FTP_IN)                                            \
  x(Member, KX_FRICFACTOR, FTP, "Two phase factor")                           \
  x(Member, KX_FLOW_VOL_REV, FVOL, "Volumetric flow rate")                    \
  x(Member, KX_FLOW_VOL, FVOL_ABS)                                            \
  x(Member, KX_FLOW_VOL, FVOL0, "Inlet volumetric flow rate")                 \
  x(Member, KX_NOTYPE, HDELAY)                                                \
  x(Member, KX_ENTH_MOL, H_DIFF)                                              \
  x(Member, KX_ENTH_MOL, H_IN, "Inlet mixture enthalpy")                      \
  x(Member, KX_ENTH_MOL, H_OUT, "Outlet mixture enthalpy")                    \
  x(Member, KX_ENTH_MOL_LIQ, HL_IN, "Inlet liquid molar enthalpy")            \
  x(Member, KX_ENTH_MOL_LIQ, HL1_IN, "Inlet liquid 1 molar enthalpy")         \
  x(Member, KX_ENTH_MOL_LIQ, HL2_IN, "Inlet liquid 2 molar enthalpy")         \
  x(Member, KX_ENTH_MOL_VAP, HV_IN, "Inlet vapor molar enthalpy")             \
  x(Member, KX_ENTH_MOL_LIQ, HL_OUT, "Outlet liquid molar enthalpy")          \
  x(Member, KX_ENTH_MOL_LIQ, HL1_OUT, "Outlet liquid 1 molar enthalpy")       \
  x(Member, KX_ENTH_MOL_LIQ, HL2_OUT, "Outlet liquid 2 molar enthalpy")       \
  x(Member, KX_ENTH_MOL_VAP, HV_OUT, "Outlet vapor molar enthalpy")           \
  x(Member, KX_FRACTION, LF_IN, "Inlet liqud phase molar faction")            \
  x(Member, KX_FRACTION, LF1_IN, "Inlet liquid 1 phase molar fraction")       \
  x(Member, KX_FRACTION, LF2_IN, "Inlet liquid 2 phase molar fraction")       \
  x(Member, KX_FRACTION, LF_OUT, "Outlet liqud phase molar faction")          \
  x(Member, KX_FRACTION, LF1_OUT, "Outlet liquid 1 phase molar fraction")     \
  x(Member, KX_FRACTION, LF2_OUT, "Outlet liquid 2 phase molar fraction")     \
  x(Member, KX_FRACTION, LFVOL_IN)                                            \
  x(Member, KX_FRACTION, LFVOL)                                               \
  x(Member, KX_MOLWEIGHT, MW, "Inlet total molweight")                        \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                         \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                      \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                      \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                          \
  x(Member, KX_MOLWEIGHT, MW_OUT, "Outlet total molweight")                   \
  x(Member, KX_MOLWEIGHT, MWL_OUT, "Outlet liquid molar weight")              \
  x(Member, KX_MOLWEIGHT, MWL1_OUT, "Outlet liquid 1 molar weight")           \
  x(Member, KX_MOLWEIGHT, MWL2_OUT, "Outlet liquid 2 molar weight")           \
  x(Member, KX_MOLWEIGHT, MWV_OUT, "Outlet vapor molar weight")               \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop")                           \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                \
  x(Member, KX_PRESS_DIFF, PDROP1)                                            \
  x(Member, KX_PRESS_DIFF, PDROP2)                                            \
  x(Member, KX_PRESSURE, P_IN, "Inlet pressure")                              \
  x(Member, KX_PRESSURE, P_OUT, "Outlet pressure")                            \
  x(Member, KX_ENTHFLOW, Q, "Actual heat duty")                               \
  x(Member, KX_ENTHFLOW, QR, "Specified heat duty")                           \
  x(Member, KX_CONSTANT, RELRUF, "Pipe relative roughness")                   \
  x(Member, KX_NOTYPE, REYNO, "Outlet Reynolds number")                       \
  x(Member, KX_NOTYPE, REYNO_IN, "Inlet Reynolds number")                     \
  x(Member, KX_POSITIVE, REYNO_ABS)                                           \
  x(Member, KX_POSITIVE, REYNO_IN_ABS)                                        \
  x(Member, KX_DENS_MOL, RHO_IN, "Inlet mixture molar density")               \
  x(Member, KX_DENS_MOL_LIQ, RHOL_IN, "Inlet liquid molar density")           \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_IN, "Inlet liquid 1 molar density")        \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_IN, "Inlet liquid 2 molar density")        \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Inlet vapor molar density")            \
  x(Member, KX_DENS_MOL, RHO_OUT, "Outlet mixture molar density")             \
  x(Member, KX_DENS_MOL_LIQ, RHOL_OUT, "Outlet liquid molar density")         \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_OUT, "Outlet liquid 1 molar density")      \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_OUT, "Outlet liquid 2 molar density")      \
  x(Member, KX_DENS_MASS, RHOM_OUT, "Mixture mass density")                   \
  x(Member, KX_DENS_MOL_VAP, RHOV_OUT, "Outlet vapor molar density")          \
  x(Member, KX_SURF_TENS, SIGMA1_IN)                                          \
  x(Member, KX_SURF_TENS, SIGMA1)                                             \
  x(Member, KX_NOTYPE, SOLMODE)                                               \
  x(Member, KX_TEMPERATURE, T_IN, "Inlet temperature")                        \
  x(Member, KX_TEMPERATURE, T_OUT, "Outlet temperature")                      \
  x(Member, KX_TIME_, TAU, "Time constant")                                   \
  x(Member, KX_VOLUME, V_PIPE, "Pipe volume")                                 \
  x(Member, KX_VOLUME, V, "Equivalent volume")                                \
  x(Member, KX_POS_LARGE, VCUM)                                               \
  x(Member, KX_POS_LARGE, VCUM_OLD)

// The polymer carried through: its sets, moments and segment flows at the
// two ends and in the delay, and the polymer-aware properties.
#define KX_LUMPED_PIPE_POLYMER_MEMBERS(x)                                     \
  x(Member, KX_STRINGSET, POLYMER)                                            \
  x(Member, KX_STRINGSET, SEGMENTS)                                           \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, PS, (SEGMENTS), "Polymer parachor")  \
  x(Member, KX_ZMOM_MASS, ZMOMC_IN)                                           \
  x(Member, KX_ZMOM_MASS, ZMOMC_OUT)                                          \
  x(Member, KX_ZMOM_MASS, ZMOMDELAY)                                          \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC_IN, (SEGMENTS))                    \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC_OUT, (SEGMENTS))                   \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWDELAY, (SEGMENTS))                   \
  x(Member, KX_SMOM_MASS, SMOMC_IN)                                           \
  x(Member, KX_SMOM_MASS, SMOMC_OUT)                                          \
  x(Member, KX_SMOM_MASS, SMOMDELAY)                                          \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList))                   \
  x(Member, KX_SURF_TENS, SIGMA_NP_IN)                                        \
  x(Member, KX_SURF_TENS, SIGMA_NP_OUT)                                       \
  x(Member, KX_SURF_TENS, SIGMA_P_IN)                                         \
  x(Member, KX_SURF_TENS, SIGMA_P_OUT)                                        \
  x(Member, KX_DENS_MOL, RHOPOL_IN)                                           \
  x(Member, KX_DENS_MOL, RHOPOL_OUT)                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_NP_IN, (*ComponentList))            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_NP_OUT, (*ComponentList))           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_P_, (*ComponentList))               \
  x(Member, KX_MASSFRACTION, WPIN)                                            \
  x(Member, KX_MASSFRACTION, WPOUT)                                           \
  x(Member, KX_ZMOM_MASS, IN_F_ZMOMC)                                         \
  x(Member, KX_SMOM_MASS, IN_F_SMOMC)                                         \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, IN_F_SFLOWC, (SEGMENTS))                  \
  x(Member, KX_ZMOM_MASS, OUT_P_ZMOMC)                                        \
  x(Member, KX_SMOM_MASS, OUT_P_SMOMC)                                        \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, OUT_P_SFLOWC, (SEGMENTS))
// clang-format on
