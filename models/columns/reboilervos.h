// The reboiler of the VOS column, the stage at its bottom: one vessel with a
// vapour space and one liquid or two (the free water drawn through OUT_WD
// when that port is connected), heated by one of five options (a specified
// duty, a medium at constant temperature, a medium rated by its log-mean
// temperature difference, a medium with its own heat holdup, a condensing
// medium), with liquid and vapour draws, relief streams and heat-stream
// ports. Streams from above (FAB, by ABOVES) and feeds onto the stage (FON,
// by ONS) are split by feed flashes of their own; an equilibrium state (the
// members ending in "_EQ") is kept apart from the outlet states for the
// vapour or liquid thermal efficiencies.
//
// The property submodels are array elements over internal index sets whose
// range the assignments set to {1} or empty from the options; the host
// creates the elements. Units are the host's base units: flows per hour,
// pressures in bar, temperatures in C, duties in GJ/h.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"
#include "models/columns/vos_members.h"
#include "models/columns/vos_sums.h"

// The reboiler's heat-input options.
KX_OPTION_TYPE(KX_HEATOPTTYPE2_REBOILERVOS, KX_STRINGPARAMETER, "Constant duty",
               "Condensing\"Constant duty\"Constant temperature\"Dynamic\"LMTD\"")

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_REBOILERVOS_MEMBERS(x) \
  KX_VOS_STAGE_GLOBALS(x)                                                                              \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                        \
  x(Member, KX_REALPARAMETER, DEL_VL1, "Lower liquid 1 volume limit (fraction of range)")              \
  x(Member, KX_REALPARAMETER, DEL_VL2, "Lower liquid 2 volume limit (fraction of range)")              \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                \
  x(Member, KX_INTEGERPARAMETER, NSTAGE, "Number of stages in column")                                 \
  x(Member, KX_VALIDVOSFLASHPHASETYPE, VALIDPHASES, "Valid phases")                                    \
  x(Member, KX_VALIDVOSFLASHPHASETYPE, FEEDVALIDPHASES, "Valid phases for feed flashes")               \
  x(Member, KX_STRINGSET, PUMPAB)                                                                      \
  x(Member, KX_HEATOPTTYPE2_REBOILERVOS, HEATOPT, "Heat transfer option")                              \
  x(Member, KX_LMTDFLOWDIRTYPE, LMTDFLOWDIR, "Flow direction for LMTD calculation")                    \
  x(Member, KX_VESSTYPE, ORIENTATION, "Vessel Type")                                                   \
  x(Member, KX_HEADTYPE, H_TYPE, "Head type")                                                          \
  x(Member, KX_YESNO, LIQUIDHEAD, "Liquid outlet pressure includes hydrostatic head")                  \
  x(Member, KX_STRINGPARAMETER, BLOCKID, "Name of block")                                              \
  x(Member, KX_INTEGERPARAMETER, SECT, "Section number in column")                                     \
  x(Member, KX_INTEGERPARAMETER, TPTYPE, "VELMAR option type")                                         \
  x(Member, KX_INTEGERPARAMETER, NINT, "Size of integer workspace vector")                             \
  x(Member, KX_INTEGERPARAMETER, NREAL, "Size of real workspace vector")                               \
  x(Member, KX_INTEGERPARAMETER, NINTB, "Size of block integer workspace vector")                      \
  x(Member, KX_INTEGERPARAMETER, NREALB, "Size of block real workspace vector")                        \
  x(Member, KX_INTEGERPARAMETER, NINTW, "Size of integer work vector")                                 \
  x(Member, KX_INTEGERPARAMETER, NREALW, "Size of real work vector")                                   \
  x(Member, KX_INTEGERPARAMETER, ONEDUM)                                                               \
  x(Member, KX_INTEGERPARAMETER, NHYPASS, "VELMAR Hydraulics Option")                                  \
  x(Member, KX_INTEGERSET, HYPASS)                                                                     \
  x(Member, KX_EFFICTYPE, EFFTYPE, "Efficiency type")                                                  \
  x(Member, KX_THERMALEFFICTYPE, THERMALEFFTYPE, "Thermal efficiency type")                            \
  x(Member, KX_STRINGSET, COMPVELMAR)                                                                  \
  x(Member, KX_STRINGSET, COMPSUB)                                                                     \
  x(Member, KX_YESNO, EQHEATCAP, "Model equipment heat capacity")                                      \
  x(Member, KX_YESNO, ENVHTTRANS, "Model heat transfer with environment")                              \
  x(Port, KX_KX_MOMATERIALPORT, VAPDRAW, nullptr, KX_DirOutput, KX_HostMaterial)                       \
  x(Port, KX_KX_MOMATERIALPORT, LIQDRAW, nullptr, KX_DirOutput, KX_HostMaterial)                       \
  x(Port, KX_KX_MOMATERIALPORTR, RELIEF, nullptr, KX_DirOutput, KX_HostMaterial)                       \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FL_OVER, (LIQDRAW.ConnectionSet()), "Liquid draw overflow rate")   \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FV_OVER, (VAPDRAW.ConnectionSet()), "Vapor draw overflow rate")    \
  x(Member, KX_FLOW_MOL, WD_OVER, "Water draw overflow rate")                                          \
  x(Member, KX_FLOW_MOL, BOTTOMS_LIQ_OVER, "Bottoms liquid overflow rate")                             \
  x(Member, KX_ENTHFLOW, Q, "Actual duty ")                                                            \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy")                                                      \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                          \
  x(Member, KX_TEMPERATURE, T_EQ, "Equilibrium temperature")                                           \
  x(Member, KX_TEMPERATURE, TV_OUT, "Non-equilibrium vapor temperature")                               \
  x(Member, KX_TEMPERATURE, TL_OUT, "Non-equilibrium liquid temperature")                              \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                \
  x(Member, KX_PRESS_RISE, PHEAD, "Liquid head pressure")                                              \
  x(Member, KX_LENGTH, VESHEAD, "Outlet stream elevation change")                                      \
  x(Member, KX_HOLDUP_MOL, M, "Overall molar holdup")                                                  \
  x(Member, KX_HOLDUP_MOL_VAP, MV, "Vapor molar holdup")                                               \
  x(Member, KX_HOLDUP_MOL_LIQ, ML, "Liquid molar holdup")                                              \
  x(Member, KX_HOLDUP_MOL_LIQ, ML1, "Liquid 1 molar holdup")                                           \
  x(Member, KX_HOLDUP_MOL_LIQ, ML2, "Liquid 2 molar holdup")                                           \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdups")                 \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                              \
  x(Member, KX_DENS_MOL_VAP, RHO_OUT_VAP, "Outlet vapor molar density")                                \
  x(Member, KX_DENS_MOL_VAP, RHOV_EQ, "Equilibrium vapor molar density")                               \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL_EQ, "Equilibrium liquid molar density")                              \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                          \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_EQ, "Equilibrium liquid 1 molar density")                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                          \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_EQ, "Equilibrium liquid 2 molar density")                           \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Liquid mass density")                                            \
  x(Member, KX_DENS_MASS_LIQ, RHOML_EQ, "Equilibrium liquid mass density")                             \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molecular weight")                                               \
  x(Member, KX_MOLWEIGHT, MW_OUT_VAP, "Outlet vapor molecular weight")                                 \
  x(Member, KX_MOLWEIGHT, MWV_EQ, "Equilibrium vapor molecular weight")                                \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molecular weight")                                              \
  x(Member, KX_MOLWEIGHT, MWL_EQ, "Equilibrium liquid molecular weight")                               \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molecular weight")                                           \
  x(Member, KX_MOLWEIGHT, MWL1_EQ, "Equilibrium liquid 1 molecular weight")                            \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molecular weight")                                           \
  x(Member, KX_MOLWEIGHT, MWL2_EQ, "Equilibrium liquid 2 molecular weight")                            \
  x(Member, KX_VOLUME, V, "Total volume")                                                              \
  x(Member, KX_VOLUME, VV, "Vapor volume")                                                             \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                            \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                         \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                         \
  x(Member, KX_VAPFRACTION, VF, "Vapor fraction")                                                      \
  x(Member, KX_VAPFRACTION, VF_EQ, "Equilibrium vapor fraction")                                       \
  x(Member, KX_LIQFRACTION, LF, "Liquid fraction")                                                     \
  x(Member, KX_LIQFRACTION, LF_EQ, "Equilibrium liquid fraction")                                      \
  x(Member, KX_LIQFRACTION, LF1, "Liquid 1 fraction")                                                  \
  x(Member, KX_LIQFRACTION, LF1_EQ, "Equilibrium liquid 1 fraction")                                   \
  x(Member, KX_LIQFRACTION, LF2, "Liquid 2 fraction")                                                  \
  x(Member, KX_LIQFRACTION, LF2_EQ, "Equilibrium liquid 2 fraction")                                   \
  x(Member, KX_PRESS_DIFF, P_DIFF, "Pressure difference")                                              \
  x(Member, KX_DENS_MOL_VAP, RHOVIN, "Inlet vapor molar density")                                      \
  x(Member, KX_MOLWEIGHT, MWVIN, "Inlet vapor molecular weight")                                       \
  x(Member, KX_FLOW_MOL_VAP, FV_INP, "Inlet vapor flow rate")                                          \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                         \
  x(Member, KX_ENTHFLOW, QHT, "Heat transfered from condensing medium")                                \
  x(Member, KX_ENTHFLOW, QL, "Heat transfered from medium assuming complete condensation/evaporation") \
  x(Member, KX_TEMPERATURE, TMED, "Heating medium temperature")                                        \
  x(Member, KX_HT_COEF_AREA, UA, "Heat transfer coefficient")                                          \
  x(Member, KX_TEMPERATURE, TMED_IN, "Inlet medium temperature")                                       \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Outlet medium temperature")                                     \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean temperature difference")                                     \
  x(Member, KX_CP_MASS_LIQ, HEATCP, "Medium specific heat capacity")                                   \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                  \
  x(Member, KX_ENTH_MASS, LAMBDA_HEAT, "Latent heat of heating medium")                                \
  x(Member, KX_HOLDUP_MASS, MASS_MED, "Mass holdup of heating medium")                                 \
  x(Member, KX_LENGTH, LEVELL1, "Liquid 1 level")                                                      \
  x(Member, KX_LENGTH, LEVELL2, "Liquid 2 level")                                                      \
  x(Member, KX_LENGTH, LEVEL, "Liquid level")                                                          \
  x(Member, KX_AREA, STAGEAREA, "Active area")                                                         \
  x(Member, KX_FLOW_VOL, QL_OUT, "Volumetric flow")                                                    \
  x(Member, KX_FRACTION, EFFO, "Overall VLE efficiency")                                               \
  x(Member, KX_LENGTH, DIAM, "Diameter of vessel")                                                     \
  x(Member, KX_LENGTH, HT, "Height of vessel")                                                         \
  x(Member, KX_FRACTION, BETA, "Liquid split fraction")                                                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_EQ, (*ComponentList), "Equilibrium vapor mole fraction")     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_EQ, (*ComponentList), "Equilibrium liquid mole fraction")    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_EQ, (*ComponentList), "Equilibrium liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_EQ, (*ComponentList), "Equilibrium liquid 2 mole fraction") \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL_EQ, "Equilibrium liquid Molar enthalpy")                               \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                           \
  x(Member, KX_ENTH_MOL_LIQ, HL1_EQ, "Equilibrium liquid 1 molar enthalpy")                            \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                           \
  x(Member, KX_ENTH_MOL_LIQ, HL2_EQ, "Equilibrium liquid 2 molar enthalpy")                            \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                               \
  x(Member, KX_ENTH_MOL_VAP, HV_EQ, "Equilibrium vapor molar enthalpy")                                \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS, (*ComponentList))                                            \
  x(Member, KX_FLOW_MOL, FL_OUT, "Total liquid mole flow")                                             \
  x(Member, KX_FLOW_MOL_LIQ, FL_OUT_EQ, "Flow of equilibrium liquid from tray")                        \
  x(Member, KX_FLOW_MOL_VAP, FV_OUT_EQ, "Flow of equilibrium vapor from tray")                         \
  x(Port, KX_KX_MIMATERIALPORT, FAB, nullptr, KX_DirInput, KX_HostMaterial)                            \
  x(Member, KX_STRINGSET, ABOVES)                                                                      \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FL_AB, (ABOVES))                                               \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X_AB, (*ComponentList, ABOVES))                               \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X1_AB, (*ComponentList, ABOVES))                              \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X2_AB, (*ComponentList, ABOVES))                              \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL_AB, (ABOVES))                                               \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_VAP>, FV_AB, (ABOVES))                                               \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, Y_AB, (*ComponentList, ABOVES))                               \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_VAP>, HV_AB, (ABOVES))                                               \
  x(Array, KX_ARRAY_S<KX_VAPFRACTION>, VFAB, (ABOVES))                                                 \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LFAB, (ABOVES))                                                 \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF1AB, (ABOVES))                                                \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF2AB, (ABOVES))                                                \
  x(Array, KX_ARRAY_S<KX_FRACTION>, BETAAB, (ABOVES))                                                  \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, H_ABC, (ABOVES))                                                   \
  x(Array, KX_ARRAY_S<KX_TEMPERATURE>, T_ABC, (ABOVES))                                                \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, P_ABC, (ABOVES))                                                   \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, P_RATAB, (ABOVES))                                                \
  x(Port, KX_KX_MIMATERIALPORT, FON, nullptr, KX_DirInput, KX_HostMaterial)                            \
  x(Member, KX_STRINGSET, ONS_TOT)                                                                     \
  x(Member, KX_STRINGSET, ONS)                                                                         \
  x(Member, KX_STRINGSET, ONSVAP)                                                                      \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FL_ON, (ONS))                                                  \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X_ON, (*ComponentList, ONS))                                  \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL_ON, (ONS))                                                  \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_VAP>, FV_ON, (ONS))                                                  \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, Y_ON, (*ComponentList, ONS))                                  \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_VAP>, HV_ON, (ONS))                                                  \
  x(Array, KX_ARRAY_S<KX_VAPFRACTION>, VFON, (ONS))                                                    \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LFON, (ONS))                                                    \
  x(Array, KX_ARRAY_S<KX_FRACTION>, BETAON, (ONS))                                                     \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, H_ONC, (ONS))                                                      \
  x(Array, KX_ARRAY_S<KX_TEMPERATURE>, T_ONC, (ONS))                                                   \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, P_RATON, (ONS))                                                   \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, P_ONC, (ONS))                                                      \
  x(Member, KX_NOTYPE, ZFACTOR)                                                                        \
  x(Member, KX_PHASEFACTOR, F_FAC)                                                                     \
  x(Array, KX_ARRAY_S<KX_CONSTANT>, FML, (LIQDRAW.ConnectionSet()))                                    \
  x(Member, KX_FLOW_MOL_VAP, FV_OUT)                                                                   \
  x(Member, KX_FRACTION, EFF_THERMAL_VAP, "Vapor thermal efficiency")                                  \
  x(Member, KX_FRACTION, EFF_THERMAL_LIQ, "Liquid thermal efficiency")                                 \
  x(Member, KX_FLOW_MOL_VAP, FV_BYPASS, "Bypassed vapor flow")                                         \
  x(Member, KX_FLOW_MOL_LIQ, FL_BYPASS, "Bypassed liquid flow")                                        \
  x(Member, KX_MASS, EQUIPMASS, "Mass of stage")                                                       \
  x(Member, KX_CP_MASS, EQUIPCP, "Specific heat capacity of stage")                                    \
  x(Member, KX_ENTHFLOW, QENV, "Rate of heat transfer to environment")                                 \
  x(Member, KX_HEAT_TRANS_COEFF, UENV, "Heat trans. coeff. for heat transfer to environment")          \
  x(Member, KX_AREA, AENV, "Area for heat transfer to environment")                                    \
  x(Port, KX_MATERIALPORT, IN_LIQ, nullptr, KX_DirInput, KX_HostMaterial)                              \
  x(Port, KX_MATERIALPORT, OUT_B, nullptr, KX_DirOutput, KX_HostMaterial)                              \
  x(Port, KX_MATERIALPORT, OUT_WD, nullptr, KX_DirOutput, KX_HostMaterial)                             \
  x(Port, KX_MATERIALPORT, OUT_VAP, nullptr, KX_DirOutput, KX_HostMaterial)                            \
  x(Port, KX_KX_MIHEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                  \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_EXT>, PFLASH2)                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2EQ)                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W_EXT>, PFLASH2W)                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WEQ)                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPOUT)                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPOUT2)                                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQOUT)                                                \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2>, PFLASH2AB, (ABOVES))                                   \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2W>, PFLASH2WAB, (ABOVES))                                 \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2>, PFLASH2ON, (ONS))                                      \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2W>, PFLASH2WON, (ONS))
// clang-format on

class KX_REBOILERVOS : public KX_GENERICMODEL {
  KX_FRAME(KX_REBOILERVOS, KX_GENERICMODEL)

 public:
  // Exported sums of the reboiler's current values, each the value of one
  // run of its equations as Run builds it; a function whose run stands in a
  // loop over the components takes that loop's iterator.
  double Sigma151478240(KX_StringSetIter& i);
  double Sigma151480160(KX_StringSetIter& i);
  double Sigma151482280(KX_StringSetIter& i);
  double Sigma151483320(KX_StringSetIter& i);
  double Sigma152208872();
  double Sigma151477760(KX_StringSetIter& i);
  double Sigma151480840(KX_StringSetIter& i);
  double Sigma151481920(KX_StringSetIter& i);
  double Sigma151484040(KX_StringSetIter& i);
  double Sigma152120512(KX_StringSetIter& i);
  double Sigma151479560(KX_StringSetIter& i);
  double Sigma151481040(KX_StringSetIter& i);
  double Sigma151482840(KX_StringSetIter& i);
  double Sigma151484880(KX_StringSetIter& i);
  double Sigma152120392(KX_StringSetIter& i);
  double Sigma151775448();
  double Sigma152110152(KX_StringSetIter& i);
  double Sigma152112192(KX_StringSetIter& i);
  double Sigma152113272(KX_StringSetIter& i);
  double Sigma152129632(KX_StringSetIter& i);
  double Sigma152113872();
  double Sigma152114472();
  double Sigma152115792();
  double Sigma152126192();
  double Sigma152117552();
  double Sigma152119072();
  double Sigma152122232(KX_StringSetIter& i);
  double Sigma152122912(KX_StringSetIter& i);
  double Sigma152123432();
  double Sigma152214184();
  double Sigma152217672();
  double Sigma152123712();
  double Sigma152125992();
  double Sigma152126992();
  double Sigma152128832(KX_StringSetIter& i);
  double Sigma152130672(KX_StringSetIter& i);
  double Sigma152209256();
  double Sigma152209864();
  double Sigma152210120();
  double Sigma152210312();
  double Sigma152215016();
  double Sigma152222152();
  double Sigma152223720();
  double Sigma152222984();
  double Sigma152223432();
  double Sigma152232552();
  double Sigma152233320();
  double Sigma152233352();
  double Sigma152235336();
  double Sigma152237160();
  double Sigma152238536();

 private:
  // The valid phases, as the equation section compares them: the two it
  // names, and any other text.
  enum class Phases { VapourLiquid, FreeWater, Other };
  Phases PhasesOf(kx::EqnSink& s);
  // The component-name set of the reboiler's component list.
  const KX_SetValue& Components(kx::EqnSink& s);

  // The sums the equations send, each built once (models/columns/vos_runs.h,
  // shared with the VOS stage): the equations send the run, the numeric
  // functions evaluate it. i is the component of the runs that take one.
  kx::Ex Run(kx::EqnSink& s, kx::columns::VosSum run, const char* i = nullptr);

  // The equation section, one method per family of groups, in order.
  void EqEquilibriumLinks(kx::EqnSink&);  // groups 1 to 25
  void EqBalances(kx::EqnSink&);          // groups 26 to 36
  void EqOutlets(kx::EqnSink&);           // groups 37 to 54
  void EqHoldupsAndLevels(kx::EqnSink&);  // groups 55 to 62
  void EqHeat(kx::EqnSink&);              // groups 63 and 64
  void EqDraws(kx::EqnSink&);             // groups 65 to 73
  void EqFeeds(kx::EqnSink&);             // groups 74 to 83

  KX_FRAME_FIELDS
};
