// The dynamic holdup of one side of a heat exchanger: internal energy, total
// and component molar holdups, temperature, pressure and volume, split over
// the phases the valid-phase option allows, with an optional equipment heat
// capacity, NC and CI solids with their size distributions and component
// attributes, polymer attributes and electrolyte values. It has no ports:
// its container ties its streams to the port-value members (IN_F_*, OUT_P_*,
// OUT_WD_*).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/flashes/flash_links.h"

// The holdup's total volume: 1 m3 unless given, never below 1e-6 m3.
KX_VARIABLE_TYPE(KX_VOLUME_HX_CALVANEDYNVOL, KX_VOLUME, 1.0, 1e-6, 1e10, 1.0, "m3")

// The members, in declaration order; each internal index set is registered
// just before its array.
// clang-format off
#define KX_CALVANEDYNVOL_MEMBERS(x) \
  x(Global, KX_STRINGSET, CAUSR1COMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSR2COMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSR3COMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSR4COMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSR5COMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSRACOMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSRATTS)                                                                                                      \
  x(Global, KX_STRINGSET, CAUSRBCOMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSRCCOMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSRDCOMPS)                                                                                                    \
  x(Global, KX_STRINGSET, CAUSRECOMPS)                                                                                                    \
  x(Global, KX_ONOFF, DISTRIBUTION)                                                                                                       \
  x(Global, KX_REALPARAMETER, F_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, F_MIN)                                                                                                      \
  x(Global, KX_STRINGSET, GENANALATTS)                                                                                                    \
  x(Global, KX_STRINGSET, GENANALCOMPS)                                                                                                   \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                                                           \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)                                                                                             \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                                                     \
  x(Global, KX_REALPARAMETER, KTC)                                                                                                        \
  x(Global, KX_INTEGERPARAMETER, NINTERVALSCI)                                                                                            \
  x(Global, KX_INTEGERPARAMETER, NINTERVALSNC)                                                                                            \
  x(Global, KX_INTEGERPARAMETER, NPTSMWD)                                                                                                 \
  x(Global, KX_STRINGSET, PROXANALATTS)                                                                                                   \
  x(Global, KX_STRINGSET, PROXANALCOMPS)                                                                                                  \
  x(Global, KX_STRINGSET, SULFANALATTS)                                                                                                   \
  x(Global, KX_STRINGSET, SULFANALCOMPS)                                                                                                  \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, TOL_MCP)                                                                                                    \
  x(Global, KX_REALPARAMETER, UCF13)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF18)                                                                                                      \
  x(Global, KX_STRINGSET, ULTANALATTS)                                                                                                    \
  x(Global, KX_STRINGSET, ULTANALCOMPS)                                                                                                   \
  x(Global, KX_INTEGERPARAMETER, UPPER)                                                                                                   \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                                                           \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                                                             \
  x(Member, KX_YESNO, EQHEATCAP, "Model equipment heat capacity")                                                                         \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Simulation is pressure driven")                                                                \
  x(Member, KX_LOGICALPARAMETER, DECANT)                                                                                                  \
  x(Member, KX_REALPARAMETER, FRAC_MIN, "Minimum liquid/vapor fractions for ramping")                                                     \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy")                                                                                         \
  x(Member, KX_FLOW_MOL_REV, F_OUTR)                                                                                                      \
  x(Member, KX_FLOW_MOL_REV, FL1_OUTR)                                                                                                    \
  x(Member, KX_FLOW_MOL_REV, FL2_OUTR)                                                                                                    \
  x(Member, KX_FLOW_MOL_VAP_REV, FV_OUTR)                                                                                                 \
  x(Member, KX_FLOW_MOL_REV, FVL1_OUTR)                                                                                                   \
  x(Member, KX_FLOW_MOL_LIQ_REV, FL_OUT)                                                                                                  \
  x(Member, KX_FLOW_MOL_LIQ_REV, FL1_OUT)                                                                                                 \
  x(Member, KX_FLOW_MOL_LIQ_REV, FL2_OUT)                                                                                                 \
  x(Member, KX_FLOW_MOL_VAP_REV, FV_OUT)                                                                                                  \
  x(Member, KX_FLOW_MOL_REV, FVL1_OUT)                                                                                                    \
  x(Member, KX_ENTH_MOL, H, "Mixture molar enthalpy")                                                                                     \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                                                 \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                                                  \
  x(Member, KX_FRACTION, LF, "Molar liquid fraction")                                                                                     \
  x(Member, KX_FRACTION, LF1, "Molar liquid 1 fraction")                                                                                  \
  x(Member, KX_FRACTION, LF2, "Molar liquid 2 fraction")                                                                                  \
  x(Member, KX_HOLDUP_MOL, M, "Total molar holdup")                                                                                       \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdup")                                                     \
  x(Member, KX_HOLDUP_MOL, ML, "Liquid molar holdup")                                                                                     \
  x(Member, KX_HOLDUP_MOL, ML1, "Liquid 1 molar holdup")                                                                                  \
  x(Member, KX_HOLDUP_MOL, ML2, "Liquid 2 molar holdup")                                                                                  \
  x(Member, KX_HOLDUP_MOL, MV, "Vapor molar holdup")                                                                                      \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                                                                     \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                                                                  \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                                                                  \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                                                                      \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                                                   \
  x(Member, KX_DENS_MOL, RHO, "Molar density")                                                                                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                                                \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                                             \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                                                 \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                                                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Outlet liquid mole fraction")                                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Outlet liquid 1 mole fraction")                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Outlet liquid 2 mole fraction")                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Outlet vapor mole fraction")                                                \
  x(Member, KX_VOLUME_HX_CALVANEDYNVOL, V, "Total volume")                                                                                \
  x(Member, KX_FRACTION, VF, "Molar vapor fraction")                                                                                      \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                                                               \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                                                            \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                                                            \
  x(Member, KX_FRACTION, VL1F)                                                                                                            \
  x(Member, KX_VOLUME, VOL, "Volume")                                                                                                     \
  x(Member, KX_VOLUME, VV, "Vapor volume")                                                                                                \
  x(Member, KX_POSITIVE, V_GAIN)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Mixture mole fraction")                                                     \
  x(Member, KX_MASS, EQUIPMASS, "Mass of vessel")                                                                                         \
  x(Member, KX_CP_MASS, EQUIPCP, "Specific heat capacity of vessel")                                                                      \
  x(Member, KX_FLOW_MOL_REV, IN_F_F)                                                                                                      \
  x(Member, KX_PRESSURE, IN_F_P)                                                                                                          \
  x(Member, KX_TEMPERATURE, IN_F_T)                                                                                                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_Z, (*ComponentList))                                                                         \
  x(Member, KX_ENTH_MOL, IN_F_H)                                                                                                          \
  x(Member, KX_FRACTION, IN_F_AV)                                                                                                         \
  x(Member, KX_TEMPERATURE, IN_F_TREV)                                                                                                    \
  x(Member, KX_ENTH_MOL, IN_F_HREV)                                                                                                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_ZREV, (*ComponentList))                                                                      \
  x(Member, KX_FRACTION, IN_F_AVREV)                                                                                                      \
  x(Member, KX_FLOW_MOL_REV, OUT_P_F)                                                                                                     \
  x(Member, KX_PRESSURE, OUT_P_P)                                                                                                         \
  x(Member, KX_TEMPERATURE, OUT_P_T)                                                                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_Z, (*ComponentList))                                                                        \
  x(Member, KX_ENTH_MOL, OUT_P_H)                                                                                                         \
  x(Member, KX_FRACTION, OUT_P_AV)                                                                                                        \
  x(Member, KX_VOL_MOL, OUT_P_V)                                                                                                          \
  x(Member, KX_TEMPERATURE, OUT_P_TREV)                                                                                                   \
  x(Member, KX_ENTH_MOL, OUT_P_HREV)                                                                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_ZREV, (*ComponentList))                                                                     \
  x(Member, KX_FRACTION, OUT_P_AVREV)                                                                                                     \
  x(Member, KX_FLOW_MOL, OUT_WD_F)                                                                                                        \
  x(Member, KX_PRESSURE, OUT_WD_P)                                                                                                        \
  x(Member, KX_TEMPERATURE, OUT_WD_T)                                                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_WD_Z, (*ComponentList))                                                                       \
  x(Member, KX_ENTH_MOL, OUT_WD_H)                                                                                                        \
  x(Member, KX_FRACTION, OUT_WD_AV)                                                                                                       \
  x(Member, KX_VOL_MOL, OUT_WD_V)                                                                                                         \
  x(Member, KX_YESNO, SOLIDSPRESENT, "NC or CI solids present?")                                                                          \
  x(Member, KX_INTEGERSET, NCSOLID)                                                                                                       \
  x(Member, KX_INTEGERSET, CISOLID)                                                                                                       \
  x(Member, KX_VOLUME, VSOLID, "Volume occupied by solids")                                                                               \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, SIGMAFMHM_NC, (NCSOLID))                                                                              \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, SIGMAFH_CI, (CISOLID))                                                                                \
  x(Array, KX_ARRAY_I<KX_FLOW_MASS_REV>, OUT_P_FM_NC, (NCSOLID))                                                                          \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, OUT_P_HM_NC, (NCSOLID))                                                                              \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_REV>, OUT_P_F_CI, (CISOLID))                                                                            \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, OUT_P_H_CI, (CISOLID))                                                                                \
  x(Member, KX_HOLDUP_MASS, SUM_NC, "Total NC solids holdup")                                                                             \
  x(Member, KX_HOLDUP_MOL, SUM_CI, "Total CI solids holdup")                                                                              \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                                                   \
  x(Member, KX_FLOW_MOL_REV, F_T, "True total mole flow")                                                                                 \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate")                               \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                                                     \
  x(Member, KX_ENTH_MOL, H_T, "True stream molar enthalpy")                                                                               \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, MCP, (*ComponentList), "Component molar holdup")                                                        \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                                                  \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                                                  \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION_WIDE>, Z_T, (*ComponentList), "True components molefraction")                                       \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information")  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_SOLID>, PSOL)                                                                                       \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                                                                       \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQW)                                                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W)                                                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)                                                                                   \
  x(Member, KX_STRINGSET, POLYMER)                                                                                                        \
  x(Member, KX_STRINGSET, CATALYST)                                                                                                       \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                                                       \
  x(Member, KX_INTEGERSET, SITES)                                                                                                         \
  x(Member, KX_LOGICALPARAMETER, POLYMERPROP)                                                                                             \
  x(Member, KX_LOGICALPARAMETER, CATALYSTPROP)                                                                                            \
  x(Member, KX_STRINGSET, ATTS)                                                                                                           \
  x(Member, KX_STRINGSET, SEGATTS)                                                                                                        \
  x(Member, KX_STRINGSET, SITEATTS)                                                                                                       \
  x(Member, KX_STRINGSET, SITESEGATTS)                                                                                                    \
  x(Member, KX_STRINGSET, CATATTS)                                                                                                        \
  x(Member, KX_STRINGSET, CATSITEATTS)                                                                                                    \
  x(Member, KX_STRINGSET, POLSCALESET)                                                                                                    \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, POLSCALES, (POLSCALESET))                                                                        \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, MSCALAR, (ATTS))                                                                                 \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, MSEG, (SEGMENTS, SEGATTS))                                                                      \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, MSITE, (SITES, SITEATTS))                                                                       \
  x(Array, KX_ARRAY_SIS<KX_POLATTRIBUTES>, MSITESEG, (SEGMENTS, SITES, SITESEGATTS))                                                      \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, MCATSCALAR, (CATATTS))                                                                           \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, MCATSITE, (SITES, CATSITEATTS))                                                                 \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                                                   \
  x(Member, KX_SMOM_MASS, SMOMC)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS, (*ComponentList))                                                                               \
  x(Member, KX_INTEGERSET, RSET)                                                                                                          \
  x(Member, KX_REALPARAMETER, ITAU)                                                                                                       \
  x(Member, KX_REALPARAMETER, IBETA)                                                                                                      \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, IN_F_POLSCALAR, (ATTS))                                                                          \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, IN_F_POLSEG, (SEGMENTS, SEGATTS))                                                               \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, IN_F_POLSITE, (SITES, SITEATTS))                                                                \
  x(Array, KX_ARRAY_SIS<KX_POLATTRIBUTES>, IN_F_POLSITESEG, (SEGMENTS, SITES, SITESEGATTS))                                               \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, IN_F_CATSCALAR, (CATATTS))                                                                       \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, IN_F_CATSITE, (SITES, CATSITEATTS))                                                             \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, IN_F_W, (RSET))                                                                                      \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, OUT_P_POLSCALAR, (ATTS))                                                                         \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, OUT_P_POLSEG, (SEGMENTS, SEGATTS))                                                              \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, OUT_P_POLSITE, (SITES, SITEATTS))                                                               \
  x(Array, KX_ARRAY_SIS<KX_POLATTRIBUTES>, OUT_P_POLSITESEG, (SEGMENTS, SITES, SITESEGATTS))                                              \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, OUT_P_CATSCALAR, (CATATTS))                                                                      \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, OUT_P_CATSITE, (SITES, CATSITEATTS))                                                            \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, OUT_P_W, (RSET))                                                                                     \
  x(Member, KX_VOLUME, VCI, "Volume occupied by CI solids")                                                                               \
  x(Member, KX_VOLUME, VNC, "Volume occupied by NC solids")                                                                               \
  x(Member, KX_INTEGERPARAMETER, PSDCI)                                                                                                   \
  x(Member, KX_INTEGERPARAMETER, PSDNC)                                                                                                   \
  x(Member, KX_COMPONENTLISTNAME, NCSOLIDS, "Componentlist name of NC substream")                                                         \
  x(Member, KX_COMPONENTLISTNAME, CISOLIDS, "Componentlist name of CI substream")                                                         \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW_CI, (CISOLID))                                                                                    \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS_CI, (*CISOLIDS))                                                                                 \
  x(Member, KX_POS_SMALL, RHOM_NC)                                                                                                        \
  x(Member, KX_DENS_MOL, RHO_CI)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MASS>, M_NC, (*NCSOLIDS), "NC Solid holdup")                                                              \
  x(IndexedArray, KX_ARRAY_I<KX_POS_LARGE>, WM_NC)                                                                                        \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, OUT_P_ZM_NC, (*NCSOLIDS))                                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_MASSFRACTION>, OUT_P_PSD_NC)                                                                              \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_PROXANAL, (*PROXANALCOMPS, *PROXANALATTS))                                           \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_ULTANAL, (*ULTANALCOMPS, *ULTANALATTS))                                              \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_SULFANAL, (*SULFANALCOMPS, *SULFANALATTS))                                           \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_GENANAL, (*GENANALCOMPS, *GENANALATTS))                                              \
  x(Array, KX_ARRAY_S<KX_FLOW_MASS>, SIGMAFMZM_NC, (*NCSOLIDS))                                                                           \
  x(IndexedArray, KX_ARRAY_I<KX_FLOW_MASS>, SIGMAFMPSD_NC)                                                                                \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, SIGMAFMZM_NC_PROX, (*PROXANALCOMPS, *PROXANALATTS))                                        \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, SIGMAFMZM_NC_ULT, (*ULTANALCOMPS, *ULTANALATTS))                                           \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, SIGMAFMZM_NC_SULF, (*SULFANALCOMPS, *SULFANALATTS))                                        \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, SIGMAFMZM_NC_GEN, (*GENANALCOMPS, *GENANALATTS))                                           \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MPROX, (*PROXANALCOMPS, *PROXANALATTS), "Proximate analysis holdup")                              \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MULT, (*ULTANALCOMPS, *ULTANALATTS), "Ultimate analysis holdup")                                  \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MSULF, (*SULFANALCOMPS, *SULFANALATTS), "Sulfur analysis holdup")                                 \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MGEN, (*GENANALCOMPS, *GENANALATTS), "General analysis holdup")                                   \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, M_CI, (*CISOLIDS), "CI Solid holdup")                                                               \
  x(IndexedArray, KX_ARRAY_I<KX_POS_LARGE>, WM_CI)                                                                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_Z_CI, (*CISOLIDS))                                                                          \
  x(IndexedArray, KX_ARRAY_I<KX_MOLEFRACTION>, OUT_P_PSD_CI)                                                                              \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSR1, (*CAUSR1COMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSR2, (*CAUSR2COMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSR3, (*CAUSR3COMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSR4, (*CAUSR4COMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSR5, (*CAUSR5COMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSRA, (*CAUSRACOMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSRB, (*CAUSRBCOMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSRC, (*CAUSRCCOMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSRD, (*CAUSRDCOMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, OUT_P_CAUSRE, (*CAUSRECOMPS, *CAUSRATTS))                                                  \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, SIGMAFZ_CI, (*CISOLIDS))                                                                              \
  x(IndexedArray, KX_ARRAY_I<KX_FLOW_MOL>, SIGMAFPSD_CI)                                                                                  \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSR1, (*CAUSR1COMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSR2, (*CAUSR2COMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSR3, (*CAUSR3COMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSR4, (*CAUSR4COMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSR5, (*CAUSR5COMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSRA, (*CAUSRACOMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSRB, (*CAUSRBCOMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSRC, (*CAUSRCCOMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSRD, (*CAUSRDCOMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL>, SIGMAFZ_CI_CAUSRE, (*CAUSRECOMPS, *CAUSRATTS))                                                       \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSR1, (*CAUSR1COMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSR2, (*CAUSR2COMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSR3, (*CAUSR3COMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSR4, (*CAUSR4COMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSR5, (*CAUSR5COMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSRA, (*CAUSRACOMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSRB, (*CAUSRBCOMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSRC, (*CAUSRCCOMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSRD, (*CAUSRDCOMPS, *CAUSRATTS), "User attribute holdup")                                      \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MOL>, MCAUSRE, (*CAUSRECOMPS, *CAUSRATTS), "User attribute holdup")
// clang-format on

class KX_CALVANEDYNVOL : public KX_GENERICMODEL {
  // The two arguments repeat the class name and its base from the line above, so a rename or a
  // change of base has to be made in both places. In the member list, the first word of an entry
  // says how it is declared: a Global is reached through a dereference, as in *CAUSR1COMPS, while
  // the volume's own sets, such as SEGMENTS, are named directly as indexes. An IndexedArray entry
  // names no index set at all, so code that walks one has to get its set separately.
  KX_FRAME(KX_CALVANEDYNVOL, KX_GENERICMODEL)

  // The sums of the equations' runs from current values, one function for
  // each run (the number names it): each evaluates the run as the equations
  // build it.
  double Sigma256749488();
  // With no argument, a sum of this form depends wholly on the model's present state, so the
  // members it reads must have their values before it is called. It is not declared const, so it
  // cannot be called through a const reference to the volume.
  double Sigma143884728();
  double Sigma256762896();
  // Many of these names differ only in their last digits: Sigma256763504, Sigma256763056 and
  // Sigma256763280 are three separate sums with the same signature. A mistyped digit that hits
  // another declared name still compiles and quietly returns a different run, so copy the whole
  // name and search for the whole name when tracing a use.
  double Sigma256763504();
  double Sigma256771600();
  double Sigma143864408();
  double Sigma143875224();
  // The position comes from the caller, so one function can give a different result for each
  // element of an integer set. The parameter is a non-const reference: the call needs a named
  // iterator, not a temporary or a const one.
  double Sigma143655280(KX_IntegerSetIter&);
  double Sigma143656640(KX_IntegerSetIter&);
  // Because the iterator is shared by reference, a body that advanced it would also move the
  // caller's loop. If several of these sums are evaluated at one position, a moved iterator would
  // make the later ones read another element than the first, so an edit to a body has to leave the
  // position as it found it.
  double Sigma143657920(KX_IntegerSetIter&);
  double Sigma143655400(KX_IntegerSetIter&);
  double Sigma143657240(KX_IntegerSetIter&);
  double Sigma143723680(KX_IntegerSetIter&);
  // The order of the terms is part of the result, because doubles round after each addition. For
  // example, (0.1 + 0.2) + 0.3 gives 0.6000000000000001, while 0.1 + (0.2 + 0.3) gives 0.6. Keep
  // the terms in the order of the matching equation run, or the two can differ in their last
  // digits.
  double Sigma143695480();
  double Sigma143698680();
  double Sigma143699800();
  double Sigma143695880();
  double Sigma143698400();
  double Sigma143699080();
  // The result is a plain number taken at the moment of the call, with no link to the variables
  // behind it. If two terms are 2 and 3 the caller gets 5, and it still holds 5 after the second
  // term is changed to 4; only a new call gives 6. Call it after the assignments that change its
  // terms, not before.
  double Sigma143884120();
  double Sigma143884344();
  double Sigma143885624();
  double Sigma143886744();
  double Sigma143889848();
  double Sigma143891000();
  // Floating-point sums pass a bad term on: a single NaN among the terms makes the whole total
  // NaN. When such a total turns up in a starting value, look for the member that supplied the
  // term before changing the sum itself.
  double Sigma256763056();
  double Sigma256764176();
  double Sigma256764592();
  double Sigma256765456();
  double Sigma256767504();
  double Sigma256769360();
  // These three again take the integer-set position from the caller, although the sums before and
  // after them take no argument. The signature, not the place in the list, tells which form
  // applies.
  double Sigma143866712(KX_IntegerSetIter&);
  double Sigma143867544(KX_IntegerSetIter&);
  double Sigma143868984(KX_IntegerSetIter&);
  // A small term can vanish beside a very large one: in doubles, 1e16 + 1 is again 1e16. This
  // matters when the runs mix amounts of very different size, since a trace quantity may leave the
  // total unchanged although its own variable is not zero.
  double Sigma143694240();
  double Sigma143696560();
  double Sigma143700000();
  double Sigma143695640();
  double Sigma143698120();
  double Sigma143701000();
  // A change to the run in an equation has to be made in its numbered function too. If an
  // equation's run grows from 2 + 3 to 2 + 3 + 1, a function left alone still returns 5 where the
  // equation now sums to 6, and a value computed from it no longer satisfies that equation.
  double Sigma143883928();
  double Sigma143885368();
  double Sigma143886136();
  double Sigma143886840();
  double Sigma143890200();
  double Sigma143892728();
  // The place of a function in this list has no effect on its result, so these declarations can be
  // regrouped freely. That is not so for the data members, whose declaration order fixes the order
  // in which C++ constructs them.
  double Sigma256762448();
  double Sigma256763280();
  double Sigma256765200();
  double Sigma256766224();
  double Sigma256768048();
  double Sigma256769424();
  double Sigma143848280();
  double Sigma143849368();
  // The name is easily confused with Sigma143849368 just above, which ends in 368 instead of 336.
  // Here the compiler catches a mix-up, because this one needs a string-set position and the other
  // takes no argument.
  double Sigma143849336(KX_StringSetIter& s);
  // A string-set position and an integer-set position are separate types and cannot stand in for
  // each other. Among the model's sets, the segments and the attribute names are string sets,
  // while SITES, NCSOLID, CISOLID and RSET are integer sets, so the parameter type tells which
  // kind of index the caller is looping over.
  double Sigma143861720(KX_StringSetIter& s);
  // The runs of those sums as the equations send them (read: v while
  // announcing, fv while sending): component holdups, true-component
  // holdups, NC and CI solid holdups, CI molecular weights, CI outlet mass
  // flows, CI enthalpy flows out and in, CI enthalpies, NC outlet flows, NC
  // enthalpy flows out and in, NC enthalpies, the site moments of an
  // attribute, the site segment flows of a segment and the sulfur analysis
  // of a component.
  kx::Ex ComponentHoldups(const kx::Reading& read);
  // This total is kept apart from the one for the apparent components because dissolution can
  // change the number of moles. One mole of NaCl is one mole as an apparent component, but once
  // fully dissociated it is one mole of sodium ions and one of chloride ions, two in all. Using
  // one total where the other is meant would therefore skew mole fractions and densities.
  kx::Ex TrueComponentHoldups(const kx::Reading& read);
  // NC solids are held by mass: M_NC and SUM_NC are both declared as mass holdups, with one M_NC
  // element for each entry of the component list that NCSOLIDS names. The result cannot be added
  // to a molar holdup, and no molecular weight is needed to use it as a mass.
  kx::Ex NcHoldups(const kx::Reading& read);
  // CI solids, unlike the NC solids, are held in moles: M_CI and SUM_CI are molar holdups. To
  // combine them with the NC total the moles must first become mass; 2 kmol at 60 kg/kmol is 120
  // kg, and only that figure can be added to an NC mass.
  kx::Ex CiHoldups(const kx::Reading& read);
  // The volume has two arrays of CI molecular weights with different indexes: MW_CI runs over the
  // integer set CISOLID, while MWS_CI runs over the components of the list named by CISOLIDS. A
  // term that pairs a weight with another quantity has to take both over the same index, so a
  // change from one array to the other also changes the loop.
  kx::Ex CiMolarMasses(const kx::Reading& read);
  // The CI outlet flow OUT_P_F_CI is molar, so a mass flow needs a molecular weight with each
  // term. For example, 3 kmol/h at 100 kg/kmol is 300 kg/h. The weights differ between elements,
  // so the products have to be summed; multiplying a total flow by a total weight would give
  // another number.
  kx::Ex CiOutletMass(const kx::Reading& read);
  // An enthalpy flow is the product of a flow and an enthalpy on the same basis, here OUT_P_F_CI
  // and OUT_P_H_CI, both molar and both indexed by CISOLID. A negative result is valid, since
  // enthalpies are measured from a reference state: 4 kmol/h at -50 GJ/kmol is -200 GJ/h.
  kx::Ex CiEnthalpyOut(const kx::Reading& read);
  // The inflow side is stored differently from the outflow side. SIGMAFH_CI is already declared as
  // an enthalpy flow for each CISOLID element, while the outlet keeps flow and enthalpy as
  // separate members. An inflow value of that kind must not be multiplied by a flow again, or the
  // flow would count twice.
  kx::Ex CiEnthalpyIn(const kx::Reading& read);
  // These are enthalpies per mole, not enthalpy flows, so this run has another unit than the two
  // before it and cannot be added to them. It becomes an energy only together with an amount: 2
  // kmol of holdup at -50 GJ/kmol holds -100 GJ.
  kx::Ex CiEnthalpies(const kx::Reading& read);
  // No molecular weight is needed on the NC side, because OUT_P_FM_NC is already a mass flow. That
  // is the main difference from CiOutletMass, and the reason the two runs cannot share one body
  // with only the arrays exchanged.
  kx::Ex NcOutletMass(const kx::Reading& read);
  // The NC product has to stay on a mass basis throughout: OUT_P_FM_NC is a mass flow and
  // OUT_P_HM_NC an enthalpy per mass, both indexed by NCSOLID. For example, 10 kg/h at 2 kJ/kg is
  // 20 kJ/h. The result is an energy flow, so it can be added to the CI enthalpy flow although the
  // two start from different bases.
  kx::Ex NcEnthalpyOut(const kx::Reading& read);
  // The NC inflow enthalpy has its own member, SIGMAFMHM_NC, an enthalpy flow for each element of
  // NCSOLID. Its outlet counterpart has to be formed from two members, so an edit that makes the
  // in and out runs look alike has to keep this difference.
  kx::Ex NcEnthalpyIn(const kx::Reading& read);
  // These enthalpies are per mass and those of the CI solids per mole, so the two runs cannot be
  // added or swapped even though both describe solids in the same volume. Each has to be
  // multiplied by its own kind of holdup first: mass for NC, moles for CI.
  kx::Ex NcEnthalpies(const kx::Reading& read);
  // The attribute is fixed and the run goes over the sites. In MSITE the site is the first index
  // and the attribute the second, so the text fills the second place in every term. With three
  // sites holding 2, 3 and 5 for the attribute, the run stands for 10. The text has to match an
  // element of the attribute set exactly.
  kx::Ex SiteMoments(const kx::Reading& read, const char* attribute);
  // Here the fixed text is the first index: the site-by-segment arrays are indexed by segment,
  // site and attribute, in that order. One call covers one segment, which matches SFLOWC having
  // one element for each segment. Passing an attribute name by mistake still compiles, since both
  // are plain texts.
  kx::Ex SegmentFlows(const kx::Reading& read, const char* segment);
  // The component is the first index of the sulfur arrays and the attribute the second, so one
  // call stays in the row of a single component. For a row holding 0.6, 0.4 and 0.5, the run
  // stands for 1.5. The component must come from SULFANALCOMPS, which is a separate set from those
  // of the proximate, ultimate and general analyses and need not hold the same names.
  kx::Ex SulfurAnalysis(const kx::Reading& read, const char* component);
  // The values of the last four, 0 where the arrays hold no such element.
  double SiteMomentTotal(const char* attribute);
  // The 0 for a missing element looks the same as a real total of zero, so a caller that must tell
  // them apart has to test the set itself. The total also needs a check before it is used as a
  // divisor. Being a plain double, it can serve in a computed value, but it gives an equation no
  // tie to the underlying variables, which SegmentFlows does.
  double SegmentFlowTotal(const char* segment);
  // A result of 0 does not show that the component has a sulfur analysis with zero entries; it may
  // have no such elements at all. Whether an equation should exist is therefore a separate
  // question from its value, and it has to be decided by the sets and arrays, not by comparing
  // this total with 0.
  double SulfurAnalysisTotal(const char* component);

  // The nine phase configurations: the submodel of each and the volume's
  // variables it is tied to.
  kx::FlashCases PhaseCases();
  // The same nine configurations as their starting values give them: every
  // composition from the mixture's, the electrolyte submodels also given
  // their valid phases and chemistry (texts given).
  kx::FlashCases StartingCases(const std::string& phases = "", const std::string& chemistry = "");
  // Statements b to b + 4: the submodel element carries the volume's
  // polymer switch, segments and moments.
  void CarryMoments(kx::Assigner& a, int b, KX_Type& element);
  // The weight fraction of chain length i in a most probable distribution
  // of parameter tau.
  static double FloryWeight(double tau, int i);
  // Flow may reverse: the flowsheet supports it and the volume is pressure
  // driven (the global read first).
  bool ReverseFlow(const kx::Reading& read);
  // Parts of the equation section: the holdup, component and energy
  // balances with the fraction links (groups 91 to 95).
  void Balances(kx::EqnSink& s, const kx::Reading& read);
  // The holdups, volumes, internal energy, outlet phase flows and molar
  // volumes of the phase configuration (group 96).
  void PhaseHoldups(kx::EqnSink& s, const kx::Reading& read);
  // The holdup's composition, the volume controller, the outlet flows and
  // the outlet states (groups 97 to 105).
  void Outflows(kx::EqnSink& s, const kx::Reading& read);
  // The catalyst and polymer attribute holdups and the moments (groups 106,
  // 107).
  void PolymerAttributes(kx::EqnSink& s, const kx::Reading& read);
  // The solid totals and the NC solids (group 108).
  void Solids(kx::EqnSink& s, const kx::Reading& read);
  // The NC solids' density, outflow, holdups and analyses (group 108).
  void NcSolids(kx::EqnSink& s, const kx::Reading& read);
  // Reports the coal-analysis equations NcSolids leaves out for elements the
  // arrays they read do not hold, once per cause with the names left out.
  void ReportAnalysisGaps(const kx::Reading& read);
  // The CI solids' density, outflow, holdups and attributes (group 108).
  void CiSolids(kx::EqnSink& s, const kx::Reading& read);
  // The user-attribute families of the CI solids, in their order: the
  // components carrying each, its holdup, outlet values and inflow.
  struct AttributeFamily {
    // The pointer leads to the global set, so two dereferences are needed to reach the set itself:
    // one for this field and one for the global. The three arrays below have to belong to the same
    // family as this set. Pairing CAUSR1COMPS with MCAUSR2, for instance, would look up components
    // in an array built over CAUSR2COMPS.
    KX_Global<KX_STRINGSET>* components;
    // The second index of each family's arrays is the one common set CAUSRATTS, which is why the
    // struct carries a component set but no attribute set. The quantity is typed as a molar
    // holdup, so an attribute is held as an amount that can build up or drain, not as the value
    // that a stream shows.
    KX_ARRAY_SS<KX_HOLDUP_MOL>* holdup;
    // These are the attribute values at the outlet, typed as component attributes and not as
    // amounts. They cannot be added to or compared with the holdup or the inflow directly; an
    // amount of the component is needed to get from one to the other.
    KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>* values;
    // The inflow is typed as a molar flow, so it is already an amount per time and fits the rate
    // of change of the holdup without a further factor for the stream. Treating it as an attribute
    // value and multiplying by the inlet flow would count that flow twice.
    KX_ARRAY_SS<KX_FLOW_MOL>* inflow;
  };
  // The list is returned by value, but its entries are raw pointers: changing the list leaves the
  // model alone, while writing through an entry changes the array it points to. The entries own
  // nothing and must not be deleted or kept longer than the objects they point to. A further
  // family needs its global component set, its holdup, outlet and inflow arrays, and an entry
  // here, or loops over this list will pass it by.
  std::vector<AttributeFamily> AttributeFamilies();
  // The submodel of each valid-phases text that carries the volume's
  // polymer moments, in the order its statements test the texts (the
  // assignments' starting moments and the equations' links walk it alike).
  struct PolymerCase {
    // The text has to be compared by content. Applying == to two const char pointers compares
    // addresses, which may differ for equal texts; comparing with a std::string or through strcmp
    // avoids this. The struct does not own the characters, so they have to outlive it, as a string
    // literal does.
    const char* phases;
    // The submodel arrays have different element types, for instance KX_PROPS_VAPOR in PVAP and
    // KX_PROPS_FLASH3 in PFLASH3, so a pointer to the common base lets one table hold them all.
    // CarryMoments follows the same idea by taking its element as a KX_Type reference, so the code
    // that walks the table needs no branch for each submodel type.
    KX_BASE_I* array;
    // The set travels with the array because the base pointer alone does not tell a reader which
    // indexes to walk, and the member list names no set for the submodel arrays. Set and array
    // have to be replaced together; a set taken from another case would lead to indexes that
    // belong to a different submodel.
    KX_INTEGERSET* set;
  };
  // The entries are matched by text, so a valid-phases text spelled differently here from the
  // option's own spelling finds no case, and the moments of that configuration go unlinked.
  // Support for a further configuration also touches PhaseCases and StartingCases, which give
  // their own lists. As with AttributeFamilies, the returned pointers are borrowed and are of no
  // use once the objects behind them are gone.
  std::vector<PolymerCase> PolymerCases();

  // C++ constructs data members in declaration order and destroys them in reverse. The member list
  // therefore keeps each set ahead of the arrays that name it: SEGMENTS, SITES and SITESEGATTS
  // come before MSITESEG, and NCSOLIDS before M_NC. Moving an array above its set would hand it a
  // set that is not yet constructed, and the set would then be destroyed while the array still
  // refers to it. Place a new member after everything its index names.
  KX_FRAME_FIELDS
};
