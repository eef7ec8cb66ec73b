// Relief valve between the feed port IN_F and the product port OUT_P: the
// inlet static state (T, P, H, Z), the stagnation state (T0, P0, H0) and the
// outlet state (T_OUT, P_OUT, H_OUT, Z_OUT) of the relieving fluid, each
// evaluated by one property submodel chosen by the valid phases and the
// true-components switch; a nitrogen purge stream when the component list
// holds "N2"; the viscosity correction KV; and exactly one of eight flow
// methods, chosen by FLOW_CALC, that gives the mass flux through the throat.
// A second homogeneous-equilibrium method, FHEMS_STAG, gives the two-phase
// stagnation pressure when STAGCALC asks for it. Units: m, m2, bar, C,
// kmol/m3, kg/m2/s, flows per hour.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/relief/psv_base_case.h"
#include "models/relief/psv_diener.h"
#include "models/relief/psv_hemd.h"
#include "models/relief/psv_hems.h"
#include "models/relief/psv_hff.h"
#include "models/relief/psv_simple.h"
#include "models/relief/psv_subcooled.h"
#include "models/relief/psv_sw.h"
#include "models/relief/psv_vap.h"

// The valve's own options, each valid list in ascending order.
KX_OPTION_TYPE(KX_CONNECTED_PSV_BASE, KX_STRINGPARAMETER, "Connected", "Connected\"Disconnected\"")
KX_OPTION_TYPE(KX_FLASHMETHODS_PSV_BASE, KX_STRINGPARAMETER, "Constant Enthalpy",
               "Constant Enthalpy\"Constant Entropy\"")
KX_OPTION_TYPE(KX_FLOWMETHODS_PSV_BASE, KX_STRINGPARAMETER, "Incompressible Fluid",
               "Compressible Fluid\"Diener\"Henry-Fauske Frozen\"Ideal HEM (DIERS)\"Ideal HEM (Simpson)\""
               "Incompressible Fluid\"Leung-Grolmes\"Schmidt-Westphal\"")
KX_OPTION_TYPE(KX_STAGCALCTYPE_PSV_BASE, KX_STRINGPARAMETER, "Shortcut", "Ideal HEM (Simpson)\"Shortcut\"")

// The members, in declaration order (each internal index set is registered
// just before its array).
// clang-format off
#define KX_PSV_BASE_MEMBERS(x) \
  x(Global, KX_STRINGSET, ATTSET)                                                                                                         \
  x(Global, KX_REALPARAMETER, C_TO_K)                                                                                                     \
  x(Global, KX_STRINGSET, CATATTSET)                                                                                                      \
  x(Global, KX_STRINGSET, CATSITEATTSET)                                                                                                  \
  x(Global, KX_ONOFF, DISTRIBUTION)                                                                                                       \
  x(Global, KX_REALPARAMETER, DPMAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, DPMIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, EPS)                                                                                                        \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                                                           \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)                                                                                             \
  x(Global, KX_REALPARAMETER, HR_TO_S)                                                                                                    \
  x(Global, KX_REALPARAMETER, LARGE)                                                                                                      \
  x(Global, KX_INTEGERPARAMETER, NPTSMWD)                                                                                                 \
  x(Global, KX_REALPARAMETER, ONE)                                                                                                        \
  x(Global, KX_REALPARAMETER, PI)                                                                                                         \
  x(Global, KX_STRINGSET, SEGATTSET)                                                                                                      \
  x(Global, KX_REALPARAMETER, SFLOW_SCALE)                                                                                                \
  x(Global, KX_STRINGSET, SITEATTSET)                                                                                                     \
  x(Global, KX_STRINGSET, SITESEGATTSET)                                                                                                  \
  x(Global, KX_REALPARAMETER, SMOM_SCALE)                                                                                                 \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF8)                                                                                                       \
  x(Global, KX_INTEGERPARAMETER, UPPER)                                                                                                   \
  x(Global, KX_REALPARAMETER, ZERO)                                                                                                       \
  x(Global, KX_REALPARAMETER, ZMOM_SCALE)                                                                                                 \
  x(Member, KX_VALIDPHASETYPE, VALIDPHASES, "Valid phases")                                                                               \
  x(Member, KX_YESNO, POLYMER_IN_FEED, "Yes if feed stream contains any polymer")                                                         \
  x(Member, KX_FLOWMETHODS_PSV_BASE, FLOW_CALC, "Flow calculation method")                                                                \
  x(Member, KX_FLASHMETHODS_PSV_BASE, FLASH_CALC, "Flash calculation method")                                                             \
  x(Member, KX_YESNO, VISCCORR, "Apply API viscosity correction to flow")                                                                 \
  x(Member, KX_CONNECTED_PSV_BASE, FLOW_CONNECTED, "Disconnect if convergence difficult")                                                 \
  x(Member, KX_YESNO, PROPUSER_LIQVISC, "Use user expression for liquid viscosity")                                                       \
  x(Member, KX_YESNO, PROPUSER_VAPVISC, "Use user value for vapor viscosity")                                                             \
  x(Member, KX_YESNO, CONSTANTSIGMA, "Constant area ratio")                                                                               \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                                                                     \
  x(Member, KX_YESNO, INLETSTAGPRESSURE, "Inlet pressure is stagnation pressure?")                                                        \
  x(Member, KX_STAGCALCTYPE_PSV_BASE, STAGCALC, "Two-phase stagnation pressure calculation method")                                       \
  x(Member, KX_STRINGPARAMETER, FLOWPHASE)                                                                                                \
x(Member, KX_ENTH_MOL, H0, "Stagnation enthalpy")                                                                                         \
  x(Member, KX_TEMPERATURE, T0, "Stagnation temperature")                                                                                 \
  x(Member, KX_PRESSURE, P0, "Inlet stagnation pressure")                                                                                 \
  x(Member, KX_PRESS_DIFF, P_DROP, "Static pressure drop")                                                                                \
  x(Member, KX_NOTYPE, ETA_A, "Exit pressure ratio")                                                                                      \
  x(Member, KX_FLUX_MASS, FLUX, "Mass flux")                                                                                              \
  x(Member, KX_REALVARIABLE, CRITICAL_FLOW, "Critical flow flag (1=critical)")                                                            \
  x(Member, KX_FLOW_MASS_REV, FM, "Mass flow")                                                                                            \
  x(Member, KX_LENGTH, D0, "Throat diameter")                                                                                             \
  x(Member, KX_LENGTH, DI, "Inlet diameter")                                                                                              \
  x(Member, KX_LENGTH, D_O, "Outlet diameter")                                                                                            \
  x(Member, KX_LENGTH, DF)                                                                                                                \
  x(Member, KX_AREA, A0, "Cross sectional area")                                                                                          \
  x(Member, KX_CONSTANT, AREA_RATIO, "Area ratio")                                                                                        \
  x(Member, KX_CONSTANT, CD, "Discharge coefficient")                                                                                     \
  x(Member, KX_FRACTION, E0, "Inlet vapor volume fraction")                                                                               \
  x(Member, KX_NOTYPE, HEM_ETA, "HEM pressure ratio")                                                                                     \
  x(Member, KX_CONSTANT, ALPHA_V, "Vapor flow factor")                                                                                    \
  x(Member, KX_CONSTANT, ALPHA_L, "Liquid flow factor")                                                                                   \
  x(Member, KX_NOTYPE, C_DIENER, "Diener constant")                                                                                       \
  x(Member, KX_NOTYPE, KV_DIENER, "Flow coefficient")                                                                                     \
  x(Member, KX_NOTYPE, INTEGRATION_POINTS, "Initial No. of integration points")                                                           \
  x(Member, KX_TEMPERATURE, T, "Inlet temperature")                                                                                       \
  x(Member, KX_ENTH_MOL, H, "Inlet mixture enthalpy")                                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Inlet mixture mole fraction")                                               \
  x(Member, KX_PRESSURE, P, "Inlet static pressure")                                                                                      \
  x(Member, KX_TEMPERATURE, T_OUT, "Outlet temperature")                                                                                  \
  x(Member, KX_ENTH_MOL, H_OUT, "Outlet mixture enthalpy")                                                                                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_OUT, (*ComponentList), "Outler mixture mole fraction")                                          \
  x(Member, KX_PRESSURE, P_OUT, "Outlet static pressure")                                                                                 \
  x(Member, KX_MOLWEIGHT, MW, "Molar weight")                                                                                             \
  x(Member, KX_DENS_MOL, RHO, "Molar density")                                                                                            \
  x(Member, KX_DENS_MOL, RHO_O, "Outlet molar density")                                                                                   \
  x(Member, KX_NOTYPE, VISCA, "Viscosity fitting constant")                                                                               \
  x(Member, KX_NOTYPE, VISCB, "Viscosity fitting constant")                                                                               \
  x(Member, KX_VISC_VAP, VAPVISC, "Fixed vapor viscosity")                                                                                \
  x(Member, KX_VISC_VAP, VISG, "Gas viscosity")                                                                                           \
  x(Member, KX_VISC_LIQ, VISL, "Liquid viscosity")                                                                                        \
  x(Member, KX_VISC_LIQ, VISMX)                                                                                                           \
  x(Member, KX_FRACTION, KV, "Viscosity correction factor")                                                                               \
  x(Member, KX_CONSTANT, RE, "Reynolds number")                                                                                           \
  x(Member, KX_FRACTION, LF, "Inlet liquid fraction")                                                                                     \
  x(Member, KX_FRACTION, LF1, "Inlet liquid 1 fraction")                                                                                  \
  x(Member, KX_FRACTION, LF2, "Inlet liquid 2 fraction")                                                                                  \
  x(Member, KX_FRACTION, VF, "Inlet vapor fraction")                                                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Inlet liquid mole fraction")                                                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Inlet liquid 1 mole fraction")                                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Inlet liquid 2 mole fraction")                                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Inlet vapor mole fraction")                                                 \
  x(Member, KX_PHASEFACTOR, VFACTOR)                                                                                                      \
  x(Member, KX_PHASEFACTOR, LFACTOR)                                                                                                      \
  x(Member, KX_FLOW_MOL, F_PURGE, "Purge flow")                                                                                           \
  x(Member, KX_TEMPERATURE, T_PURGE, "Purge temperature")                                                                                 \
  x(Member, KX_PRESSURE, P_PURGE)                                                                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_PURGE, (*ComponentList), "Purge mole fraction")                                                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_TRACE, (*ComponentList))                                                                        \
  x(Member, KX_ENTR_MOL_VAP, S_PURGE, "Entropy of purge")                                                                                 \
  x(Member, KX_ENTH_MOL_VAP, H_PURGE, "Enthalpy of purge")                                                                                \
  x(Member, KX_PRESS_DIFF, P_DROPABS)                                                                                                     \
  x(Member, KX_FLUX_MASS, FLUXABS)                                                                                                        \
  x(Member, KX_NOTYPE, SOLMODE)                                                                                                           \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Enthalpy of liquid")                                                                                    \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Enthalpy of liquid 1")                                                                                 \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Enthalpy of liquid 2")                                                                                 \
  x(Member, KX_ENTH_MOL_VAP, HV, "Enthalpy of vapor")                                                                                     \
  x(Member, KX_ENTR_MOL, S_IN, "Inlet entropy")                                                                                           \
  x(Member, KX_ENTR_MOL, SV_IN, "Inlet vapor entropy")                                                                                    \
  x(Member, KX_ENTR_MOL, SL_IN, "Inlet liquid entropy")                                                                                   \
  x(Member, KX_ENTR_MOL, SL1_IN, "Inlet liquid1 entropy")                                                                                 \
  x(Member, KX_ENTR_MOL, SL2_IN, "Inlet liquid2 entropy")                                                                                 \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor density")                                                                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid density")                                                                                      \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                                                                      \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                                                                     \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 density")                                                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 density")                                                                                   \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                                                                  \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                                                                  \
  x(Member, KX_FRACTION, BETA, "Molar ratio of first liquid phase to total liquid")                                                       \
  x(Member, KX_PHASEFACTOR, L1FACTOR, "Liquid 1 phase factor")                                                                            \
  x(Member, KX_PHASEFACTOR, L2FACTOR, "Liquid 2 phase factor")                                                                            \
  x(Member, KX_FRACTION, LFO, "Outlet liquid fraction")                                                                                   \
  x(Member, KX_FRACTION, LF1O, "Outlet liquid 1 fraction")                                                                                \
  x(Member, KX_FRACTION, LF2O, "Outlet liquid 2 fraction")                                                                                \
  x(Member, KX_FRACTION, VFO, "Outlet vapor fraction")                                                                                    \
  x(Member, KX_DENS_MOL_VAP, RHOVO, "Outlet vapor density")                                                                               \
  x(Member, KX_DENS_MOL_LIQ, RHOLO, "Outlet liquid density")                                                                              \
  x(Member, KX_MOLWEIGHT, MWVO, "Outlet vapor molar weight")                                                                              \
  x(Member, KX_MOLWEIGHT, MWLO, "Outlet liquid molar weight")                                                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL1O, "Outlet liquid 1 density")                                                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL2O, "Outlet liquid 2 density")                                                                           \
  x(Member, KX_MOLWEIGHT, MWL1O, "Outlet liquid 1 molar weight")                                                                          \
  x(Member, KX_MOLWEIGHT, MWL2O, "Outlet liquid 2 molar weight")                                                                          \
  x(Member, KX_FRACTION, BETAO, "Outlet molar ratio of first liquid phase to total liquid")                                               \
  x(Member, KX_ENTR_MOL, S_OUT, "Outlet entropy")                                                                                         \
  x(Member, KX_CP_MOL, CP_V, "Molar vapor heat capacity, con P")                                                                          \
  x(Member, KX_CV_MOL, CV_V, "Molar vapor heat capacity, con V")                                                                          \
  x(Member, KX_POSITIVE, K, "Isentropic exponent")                                                                                        \
  x(Member, KX_POSITIVE, GM1)                                                                                                             \
  x(Member, KX_NOTYPE, A)                                                                                                                 \
  x(Member, KX_NOTYPE, B)                                                                                                                 \
  x(Member, KX_NOTYPE, C)                                                                                                                 \
  x(Member, KX_DENS_MOL, RHOS)                                                                                                            \
  x(Member, KX_DENS_MOL_VAP, RHOVS)                                                                                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOLS)                                                                                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL1S)                                                                                                      \
  x(Member, KX_DENS_MOL_LIQ, RHOL2S)                                                                                                      \
  x(Member, KX_FRACTION, LFS)                                                                                                             \
  x(Member, KX_FRACTION, LF1S)                                                                                                            \
  x(Member, KX_FRACTION, LF2S)                                                                                                            \
  x(Member, KX_FRACTION, VFS)                                                                                                             \
  x(Member, KX_FLUX_MASS, FIN)                                                                                                            \
  x(Port, KX_MATERIALPORTRPREV, IN_F, "Feed (Required)", KX_DirInput, KX_HostMaterialRP)                                                  \
  x(Port, KX_MATERIALPORTRPREV, OUT_P, "Product (Required)", KX_DirOutput, KX_HostMaterialRP)                                             \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                                                   \
  x(Member, KX_FLOW_MOL, FTVC, "Internal true flow")                                                                                      \
  x(Member, KX_FLOW_MOL, FTVCS, "Internal true flow")                                                                                     \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate")                               \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENVC, (*ComponentList), "Electrolyte chemistry component generation rate")                             \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GENVCS, (*ComponentList), "Electrolyte chemistry component generation rate")                            \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                                                     \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                                                  \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                                                  \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                                            \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information")  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAP_ENTR>, PVAPIN)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQ_ENTR>, PLIQIN)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQIN)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, PFLASH2IN)                                                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2IN)                                                                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, PFLASH3IN)                                                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAP_ENTR>, PVAP)                                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQ_ENTR>, PLIQ)                                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, PFLASH2)                                                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, PFLASH3)                                                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAP_ENTR>, PVAPO)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQ_ENTR>, PLIQO)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQO)                                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>, PFLASH2O)                                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2O)                                                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>, PFLASH3O)                                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAP_ENTR>, PPURGE)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_SIMPLE>, FSIMPLE)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_VAP>, FVAP)                                                                                           \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_SW>, FSW)                                                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_HFF>, FHFF)                                                                                           \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_HEMD>, FHEMD)                                                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_HEMS>, FHEMS)                                                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_DIENER>, FDIENER)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_SUBCOOLED>, FSC)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PSV_HEMS>, FHEMS_STAG)                                                                                    \
  x(Member, KX_YESNO, CATALYST_IN_FEED, "Yes if feed stream contains any ZN catalyst")                                                    \
  x(Member, KX_STRINGSET, POLYMER)                                                                                                        \
  x(Member, KX_STRINGSET, CATALYST)                                                                                                       \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                                                       \
  x(Member, KX_INTEGERPARAMETER, NSITES)                                                                                                  \
  x(Member, KX_INTEGERSET, SITES)                                                                                                         \
  x(Member, KX_STRINGSET, POLYATTSEL)                                                                                                     \
  x(Member, KX_STRINGSET, CATATTSEL)                                                                                                      \
  x(Member, KX_STRINGSET, ATTS)                                                                                                           \
  x(Member, KX_STRINGSET, SEGATTS)                                                                                                        \
  x(Member, KX_STRINGSET, SITEATTS)                                                                                                       \
  x(Member, KX_STRINGSET, SITESEGATTS)                                                                                                    \
  x(Member, KX_STRINGSET, CATATTS)                                                                                                        \
  x(Member, KX_STRINGSET, CATSITEATTS)                                                                                                    \
  x(Member, KX_STRINGSET, POLSCALESET)                                                                                                    \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, POLSCALES, (POLSCALESET))                                                                        \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                                                   \
  x(Member, KX_SMOM_MASS, SMOMC)                                                                                                          \
  x(Member, KX_INTEGERSET, RSET)                                                                                                          \
  x(IndexedArray, KX_ARRAY_I<KX_INTEGERPARAMETER>, RARRAY)
// clang-format on

class KX_PSV_BASE : public KX_GENERICMODEL {
  // The class body writes out no data fields: they are the rows of KX_PSV_BASE_MEMBERS, so a new
  // member is a new row there. Its position matters, because C++ constructs members in declaration
  // order and an array row names the set that indexes it. SEGMENTS therefore stands before SFLOWC,
  // and POLSCALESET before POLSCALES. A row moved above its set would hand the array a set that is
  // not yet constructed.
  KX_FRAME(KX_PSV_BASE, KX_GENERICMODEL)

 public:
  // The sums of the valve's equations, from current values: Z_PURGE, GEN,
  // GENVCS and GENVC over the components (each place where a sum stands has
  // its own function), and over the sites the outlet port's attributes
  // "SSFLOW" of one segment, "SZMOM" and "SSMOM".
  double Sigma146630456();
  // The functions from Sigma146630456 to Sigma146661528 are seven, but they cover only four
  // component arrays, so some arrays are summed by more than one of them. Two that return the same
  // number still belong to different places in the equations. Before merging or renaming one, find
  // the place that calls it by its number.
  double Sigma146631192();
  // The result is a plain double, fixed at the moment of the call, and it does not follow later
  // changes of the array. Code that wants the sum to move with the solution has to call again, or
  // state the sum in an equation through ComponentSum.
  double Sigma146637720();
  // A sum over Z_PURGE takes in the whole component list, not just the nitrogen entry. With 0.998
  // for "N2" and 0.001 for each of two other components it comes to 1; leaving out the two small
  // entries would give 0.998 and look like a wrong composition.
  double Sigma146649560();
  // In a sum over one of the generation arrays the terms carry signs and can cancel. If one
  // component is consumed at 2 and another is formed at 2, the result is -2 + 2 = 0, so a zero
  // here does not show that no reaction takes place.
  double Sigma146654232();
  // With no parameter, the function has to find its array and its component list on the valve
  // itself. It therefore follows the valve's own list of components, and cannot be pointed at the
  // list of a port or of a submodel.
  double Sigma146657912();
  // This is the last of the sums over components. The three functions that follow run over the
  // sites and read the outlet port, so they depend on the port's attributes rather than on the
  // valve's own arrays.
  double Sigma146661528();
  // The segment comes as a reference to the caller's set iterator, so it must be a named iterator
  // that stands on a segment; a string literal will not bind. One call gives the total of one
  // segment over the sites: if three sites hold 2, 5 and 3 for it, the result is 10. A total over
  // the segments as well takes one call for each segment.
  double Sigma146860720(KX_StringSetIter& segment);
  // No segment is passed, because a moment is stored for each site and not for each segment:
  // POLSITE is addressed by site and attribute name alone. The one number returned stands for the
  // whole outlet polymer.
  double Sigma146860880();
  // Adding over the sites is right for moments, which are extensive: sites with 4 and 6 give 10
  // for the mixture. An average such as a chain length cannot be added in this way; it has to be
  // formed from the summed moments afterwards, so do not reuse this pattern for averaged
  // attributes.
  double Sigma146861296();
  // The runs those sums are of, which the equations and the functions
  // build alike (the sets read through s): x(c) over the valve's
  // components; over its sites the outlet port's POLSITE(j, name) and
  // POLSITESEG(segment, j, "SSFLOW").
  kx::Ex ComponentSum(kx::EqnSink& s, KX_ARRAY_S<KX_MOLEFRACTION>& x);
  // A second overload is needed because arrays of KX_MOLEFRACTION and of KX_NOTYPE are unrelated
  // C++ types. This one fits GEN, GENVC and GENVCS. Their sum need not be zero, since a reaction
  // can change the number of moles: when one mole of a salt splits into two ions the rates are -1,
  // +1 and +1, and the sum is +1. A balance on total moles needs that term, while a balance on
  // mass does not. A composition array goes to the other overload, where a full set of fractions
  // adds up to 1.
  kx::Ex ComponentSum(kx::EqnSink& s, KX_ARRAY_S<KX_NOTYPE>& x);
  // The attribute is picked by its spelling, "SZMOM" or "SSMOM", and the compiler cannot check it,
  // so a mistyped name still compiles. The site j is the running index and is not passed. Because
  // the equation and the function that reports the value share this builder, a change to the
  // summed term reaches both; writing the sum out by hand in one of them would let the two drift
  // apart.
  kx::Ex OutletSiteSum(kx::EqnSink& s, const char* name);
  // Here the attribute is fixed as "SSFLOW" and the caller chooses the segment, the reverse of
  // OutletSiteSum, where the caller chooses the attribute. The segment is given as text and not as
  // an iterator, so a caller that loops over a set, as Sigma146860720 does with its argument, has
  // to pass the name of the current element. The array behind it is POLSITESEG, which takes the
  // segment first and the site second.
  kx::Ex OutletSegmentSiteSum(kx::EqnSink& s, const char* segment);
  // The distinct distribution points RARRAY(1) ... RARRAY(NPTSMWD x f),
  // f being 1 when DISTRIBUTION is "On" and POLYMER_IN_FEED is "Yes".
  KX_SetValue& UnionFn179265528();

 private:
  // How many distribution points are sampled: NPTSMWD, or 0 without a
  // polymer distribution.
  int DistributionPoints();
  // Which submodels exist, from the options as the assignments read them,
  // or as the equations read them.
  kx::PsvCase Case();
  // Both overloads have to reach the same answer for the same options. If they differed, the
  // assignments would set options on one submodel while the equations linked another. A rule
  // changed in one must therefore be changed in the other. The valid phases and the
  // true-components switch select among six property arrays for each of the three states, for
  // example PVAPIN, PVAP and PVAPO. FLOW_CALC and STAGCALC select the flow method and the
  // stagnation submodel independently of that.
  kx::PsvCase Case(kx::EqnSink& s);
  // The assignments reaching into the submodels: the electrolyte flashes
  // options (statements 125-150), the two-phase stagnation submodel's and
  // the flow method's (162-179), the polymer and catalyst pass-through
  // (182-259).
  void SubmodelOptions(kx::Assigner& a);
  // FLOW_CALC and STAGCALC both offer "Ideal HEM (Simpson)", and FHEMS and FHEMS_STAG share the
  // type KX_PSV_HEMS, yet they are separate submodels with separate options. Both can exist at
  // once, and FHEMS_STAG can exist beside another flow method, such as "Schmidt-Westphal". With
  // the defaults, "Incompressible Fluid" and "Shortcut", neither is asked for. Statements 151 to
  // 161 lie between this range and that of SubmodelOptions, so the two cannot simply run back to
  // back if the statement order is to be kept.
  void MethodOptions(kx::Assigner& a);
  // This is the last of the three ranges; statements 180 and 181 fall between it and
  // MethodOptions. Polymer and catalyst have separate switches, POLYMER_IN_FEED and
  // CATALYST_IN_FEED, so either can be present without the other, and a change for one must not
  // assume the other. The index sets such as SEGMENTS and SITES have to hold their values before
  // anything indexed by them is assigned, which is one reason to keep the statements in order.
  void PolymerOptions(kx::Assigner& a);
  // The equation sections, in the order they are stated.
  void PropertyLinks(kx::EqnSink& s);  // statements 1-193
  // The range 194 to 206 encloses statements 197, 198 and 204, which have functions of their own
  // below. Those three are thus stated inside this run and not after it. When moving a call, make
  // sure that each of them is still stated exactly once: stating an equation twice leaves the
  // system with more equations than unknowns, and dropping one leaves an unknown without an
  // equation. Densities here are per kmol while the flux is in kg, so a molar weight has to come
  // between them: 55.5 kmol/m3 at 18 kg/kmol is 999 kg/m3.
  void CoreRelations(kx::EqnSink& s);  // statements 194-206
  // Three switches bear on viscosity. VISCCORR decides whether the correction applies to the flow,
  // while PROPUSER_LIQVISC and PROPUSER_VAPVISC choose the source of the liquid and of the vapor
  // viscosity, each on its own. The user's liquid viscosity comes from an expression with the
  // constants VISCA and VISCB, the user's vapor viscosity is the single value VAPVISC. A change
  // has to hold for all eight combinations of these yes or no options.
  void Viscosity(kx::EqnSink& s);      // statement 197
  // Flows are per hour but the mass flux is per second, so a relation between them needs the
  // factor 3600. A flux of 1000 kg/m2/s through 0.001 m2 is 1 kg/s, which is 3600 kg per hour.
  // Where electrolyte chemistry is active, the generation arrays also matter: components are
  // formed and consumed, so total moles in and out can differ although mass is conserved.
  void Balances(kx::EqnSink& s);       // statement 198
  // Stagnation pressure is the pressure the fluid would reach if brought to rest, so it lies above
  // the static pressure while the inlet fluid moves and equals it at zero velocity.
  // INLETSTAGPRESSURE tells which of the two the given inlet pressure is. Watch the units: a
  // velocity head of flux squared over twice the density comes out in Pa, not bar. A flux of 1000
  // kg/m2/s at 1000 kg/m3 gives 1000000 / 2000 = 500 Pa, or 0.005 bar.
  void Stagnation(kx::EqnSink& s);     // statement 204
  // This is the branch of the stagnation equations for STAGCALC set to "Ideal HEM (Simpson)",
  // which uses FHEMS_STAG. It carries no statement number of its own because it belongs with
  // Stagnation, and the "Shortcut" choice does without it. FHEMS_STAG exists only when this method
  // is asked for, so the condition that creates the submodel and the condition that leads here
  // must stay the same; a link to an absent submodel has nothing to join.
  void StagnationSimpson(kx::EqnSink& s);
  // FLOW_CALC has eight valid values and there are eight arrays for the flow methods, from FSIMPLE
  // to FSC; exactly one is active, so just that one may be linked. A new method needs a value in
  // the option list, an array row, a place in both Case overloads and a link here. FHEMS_STAG is
  // not one of the eight, although it has the type of FHEMS: linking it here would mix the
  // stagnation calculation with the throat flow.
  void FlowMethodLinks(kx::EqnSink& s);     // statement 207
  // A relief valve does not make or change polymer, so the attributes of the feed are carried to
  // the product and no reaction terms are needed. The sampled points of the chain length
  // distribution are a separate condition: DistributionPoints gives NPTSMWD when DISTRIBUTION is
  // "On" and POLYMER_IN_FEED is "Yes", and 0 otherwise. With 0 the range of points is empty, so a
  // polymer feed with the distribution switched off still passes its other attributes but no
  // points.
  void PolymerPassThrough(kx::EqnSink& s);  // statements 208, 209
  // The outlet attributes exist per site and as totals over the sites, and the totals have to
  // agree with their parts. OutletSegmentSiteSum and OutletSiteSum supply those sums, the first
  // for each segment and the second for each moment. The section comes last in the order of
  // statement.
  void PortAttributes(kx::EqnSink& s);

  // This supplies the fields that the member list describes and stands at the end of the class,
  // below the methods. Methods declared above may still use the fields, since C++ compiles member
  // function bodies as if the whole class were known. Rows marked Global name settings such as
  // NPTSMWD and DISTRIBUTION that are not the valve's own, so a change to one of these would not
  // be confined to a single valve.
  KX_FRAME_FIELDS
};
