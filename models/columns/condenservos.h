// The condenser of the VOS column: the vapour from the top stage (IN_VAP)
// and the feeds on FON are cooled by a duty and flashed, with a
// vaporisation or Murphree efficiency and optionally a vapour thermal
// efficiency (then the equilibrium state, the members ending in "_EQ", is
// kept apart from the outlets and the unequilibrated vapour bypasses to
// OUT_VAP); the condensate leaves through OUT_LIQ, subcooled by DELTA_T_SUB
// when SUBCOOLED, with free water as a second liquid; feeds named in ONS are
// flashed on their own before they mix. The duty is specified or rated from
// a cooling medium (constant temperature, log-mean temperature difference
// or an evaporating medium) with an overall heat-transfer coefficient that
// is fixed or rated by power laws or film coefficients. WATERDECANT is kept
// for the column; no equation reads it. Units are the host's base units:
// flows per hour, pressures in bar, temperatures in C, duties in GJ/h.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"

// The flow basis of the heat-transfer coefficient's power laws.
KX_OPTION_TYPE(KX_FLOWTYPE_CONDENSERVOS, KX_STRINGPARAMETER, "Mass", "Mass\"Mole\"")
// How the duty is rated.
KX_OPTION_TYPE(KX_HEATOPTTYPE2_CONDENSERVOS, KX_STRINGPARAMETER, "Constant duty",
               "Constant duty\"Constant temperature\"Evaporating\"LMTD\"")
// How the overall heat-transfer coefficient is rated.
KX_OPTION_TYPE(KX_HTCTYPE_CONDENSERVOS, KX_STRINGPARAMETER, "Fixed",
               "Film Coefficient\"Fixed\"Power-Law Medium\"Power-Law Process\"")
// The side of the exchanger the process stream is on.
KX_OPTION_TYPE(KX_HXTYPE_CONDENSERVOS, KX_STRINGPARAMETER, "Process on shell-side",
               "Process on shell-side\"Process on tube-side\"")

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_CONDENSERVOS_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                  \
  x(Global, KX_REALPARAMETER, EPS)                                                                      \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                   \
  x(Global, KX_REALPARAMETER, LARGE)                                                                    \
  x(Global, KX_REALPARAMETER, ONE)                                                                      \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                    \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                    \
  x(Global, KX_REALPARAMETER, UCF15)                                                                    \
  x(Global, KX_REALPARAMETER, UCF18)                                                                    \
  x(Global, KX_REALPARAMETER, UCF6)                                                                     \
  x(Global, KX_REALPARAMETER, ZERO)                                                                     \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                         \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                 \
  x(Member, KX_VALIDVOSFLASHPHASETYPE, VALIDPHASES, "Valid phases")                                     \
  x(Member, KX_HEATOPTTYPE2_CONDENSERVOS, HEATOPT, "Heat transfer option")                              \
  x(Member, KX_LMTDFLOWDIRTYPE, LMTDFLOWDIR, "Flow direction for LMTD calculation")                     \
  x(Member, KX_HTCTYPE_CONDENSERVOS, HTCOPT, "Calculation method for overall heat transfer coeff.")     \
  x(Member, KX_FLOWTYPE_CONDENSERVOS, HTCBASIS, "Flow basis for HTC powerlaw")                          \
  x(Member, KX_HXTYPE_CONDENSERVOS, CALCTYPE, "Calculation type for heat exchanger")                    \
  x(Member, KX_EFFICTYPE, EFFTYPE, "Efficiency type")                                                   \
  x(Member, KX_THERMALEFFICTYPE, THERMALEFFTYPE, "Thermal efficiency type")                             \
  x(Member, KX_PRESS_DIFF, P_DIFF, "Actual pressure drop")                                              \
  x(Member, KX_DENS_MOL_VAP, RHOVIN, "Inlet vapor molar density")                                       \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                          \
  x(Member, KX_ENTHFLOW, Q, "Actual duty")                                                              \
  x(Member, KX_ENTHFLOW, QHT, "Heat transfered from evaporating medium")                                \
  x(Member, KX_ENTHFLOW, QL, "Heat transfered from medium assuming complete evaporation")               \
  x(Member, KX_TEMPERATURE, TMED, "Cooling medium temperature")                                         \
  x(Member, KX_HT_COEF_AREA, UA, "Overall heat transfer coefficient x area")                            \
  x(Member, KX_AREA, A_EXCH, "Exchanger area")                                                          \
  x(Member, KX_TEMPERATURE, TMED_IN, "Inlet medium temperature")                                        \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Outlet medium temperature")                                      \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean tempemperature difference")                                   \
  x(Member, KX_CP_MASS_LIQ, HEATCP, "Medium specific heat capacity")                                    \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                   \
  x(Member, KX_HOLDUP_MASS, MASS_MED, "Mass holdup of cooling medium")                                  \
  x(Member, KX_ENTH_MASS, LAMBDA_HEAT, "Latent heat of cooling medium")                                 \
  x(Member, KX_LIQFRACTION, LF, "Liquid fraction")                                                      \
  x(Member, KX_LIQFRACTION, LF1, "Liquid 1 fraction")                                                   \
  x(Member, KX_LIQFRACTION, LF2, "Liquid 2 fraction")                                                   \
  x(Member, KX_LIQFRACTION, LF_EQ, "Equilibrium liquid fraction")                                       \
  x(Member, KX_LIQFRACTION, LF1_EQ, "Equilibrium liquid 1 fraction")                                    \
  x(Member, KX_LIQFRACTION, LF2_EQ, "Equilibrium liquid 2 fraction")                                    \
  x(Member, KX_FRACTION, BETA, "Moles liquid 1 / total moles liquid")                                   \
  x(Member, KX_VAPFRACTION, VF, "Vapor fraction")                                                       \
  x(Member, KX_VAPFRACTION, VF_EQ, "Equilibrium vapor fraction")                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_EQ, (*ComponentList), "Equilibrium liquid mole fraction")     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_EQ, (*ComponentList), "Equilibrium liquid 1 mole fraction")  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_EQ, (*ComponentList), "Equilibrium liquid 2 mole fraction")  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_EQ, (*ComponentList), "Equilibrium vapor mole fraction")      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Mixed feed mole fraction")                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_EQ, (*ComponentList), "Equilibrium mixed feed mole fraction") \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                               \
  x(Member, KX_ENTH_MOL_LIQ, HL_EQ, "Equilibrium liquid molar enthalpy")                                \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                            \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                            \
  x(Member, KX_ENTH_MOL_LIQ, HL1_EQ, "Equilibrium liquid 1 molar enthalpy")                             \
  x(Member, KX_ENTH_MOL_LIQ, HL2_EQ, "Equilibrium liquid 2 molar enthalpy")                             \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                \
  x(Member, KX_ENTH_MOL_VAP, HV_EQ, "Equilibrium vapor molar enthalpy")                                 \
  x(Member, KX_TEMPERATURE, T, "Condenser temperature")                                                 \
  x(Member, KX_TEMPERATURE, TV_OUT, "Condenser vapor temperature")                                      \
  x(Member, KX_TEMPERATURE, T_EQ, "Condenser equilibrium temperature")                                  \
  x(Member, KX_PRESSURE, P, "Heater pressure")                                                          \
  x(Member, KX_MOLWEIGHT, MW, "Mixed molar weight")                                                     \
  x(Member, KX_MOLWEIGHT, MW_EQ, "Equilibrium mixed molar weight")                                      \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                                    \
  x(Member, KX_MOLWEIGHT, MWV_EQ, "Equilibrium vapor molar weight")                                     \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                                   \
  x(Member, KX_MOLWEIGHT, MWL_EQ, "Equilibrium liquid molar weight")                                    \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                                \
  x(Member, KX_MOLWEIGHT, MWL1_EQ, "Equilibrium liquid 1 molar weight")                                 \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                                \
  x(Member, KX_MOLWEIGHT, MWL2_EQ, "Equilibrium liquid 2 molar weight")                                 \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                               \
  x(Member, KX_DENS_MOL_VAP, RHOV_EQ, "Equilibrium vapor molar density")                                \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                              \
  x(Member, KX_DENS_MOL_LIQ, RHOL_EQ, "Equilibrium liquid molar density")                               \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_EQ, "Equilibrium liquid 1 molar density")                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_EQ, "Equilibrium liquid 2 molar density")                            \
  x(Member, KX_YESNO, SUBCOOLED, "Subcooled condenser")                                                 \
  x(Member, KX_TEMP_DIFF, DELTA_T_SUB, "Subcooling temperature change")                                 \
  x(Member, KX_TEMPERATURE, TL_SUB, "Subcooled temperature")                                            \
  x(Member, KX_ENTH_MOL_LIQ, HL_SUB, "Subcooled liquid molar enthalpy")                                 \
  x(Member, KX_DENS_MOL_LIQ, RHOL_SUB, "Subcooled liquid molar density")                                \
  x(Member, KX_LIQFRACTION, LF1_SUB, "Subcooled liquid 1 fraction")                                     \
  x(Member, KX_LIQFRACTION, LF2_SUB, "Subcooled liquid 2 fraction")                                     \
  x(Member, KX_FRACTION, BETA_SUB, "Moles liquid 1 / total moles liquid")                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_SUB, (*ComponentList), "Subcooled liquid mole fraction")      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_SUB, (*ComponentList), "Subcooled liquid 1 mole fraction")   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_SUB, (*ComponentList), "Subcooled liquid 2 mole fraction")   \
  x(Member, KX_ENTH_MOL_LIQ, HL1_SUB, "Subcooled liquid 1 molar enthalpy")                              \
  x(Member, KX_ENTH_MOL_LIQ, HL2_SUB, "Subcooled liquid 2 molar enthalpy")                              \
  x(Member, KX_MOLWEIGHT, MWL_SUB, "Subcooled liquid molar weight")                                     \
  x(Member, KX_MOLWEIGHT, MWL1_SUB, "Subcooled liquid 1 molar weight")                                  \
  x(Member, KX_MOLWEIGHT, MWL2_SUB, "Subcooled liquid 2 molar weight")                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_SUB, "Subcooled liquid 1 molar density")                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_SUB, "Subcooled liquid 2 molar density")                             \
  x(Member, KX_YESNO, WATERDECANT, "Separate water decant port")                                        \
  x(Member, KX_PRESS_DROP_COEFF2, C0, "Orifice coefficient")                                            \
  x(Member, KX_PRESS_DIFF, P_DIFFV, "Pressure drop due to vapor")                                       \
  x(Member, KX_PRESS_DROP, P_DIFFVP, "Positive P_diffv")                                                \
  x(Member, KX_FLOW_MOL_VAP, FV_INP, "Molar flow from stage below")                                     \
  x(Member, KX_FLOW_MOL_VAP, FV_OUT_EQ, "Equilibrium molar vapor flow")                                 \
  x(Member, KX_FLOW_MASS_VAP, FMV_OUT, "Mass flow rate of vapor from condenser")                        \
  x(Member, KX_FLOW_MASS_LIQ, FML_OUT, "Mass flow rate of liquid from condenser")                       \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_PROC, "Process heat transfer coefficient")                         \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_MED, "Medium heat transfer coefficient")                           \
  x(Member, KX_HT_COEF_AREA, UA_REF, "Reference overall heat transfer coefficient")                     \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_PROC_REF, "Reference process heat transfer coefficient")           \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_MED_REF, "Reference medium heat transfer coefficient")             \
  x(Member, KX_FLOW_MOL, F_REF, "Reference molar flow")                                                 \
  x(Member, KX_FLOW_MOL, F_PROC_REF, "Reference process molar flow")                                    \
  x(Member, KX_FLOW_MASS, FM_REF, "Reference mass flow")                                                \
  x(Member, KX_FLOW_MASS, FM_PROC_REF, "Reference process mass flow")                                   \
  x(Member, KX_FLOW_MASS, FM_MED_REF, "Reference medium mass flow")                                     \
  x(Member, KX_CONSTANT, UEXP, "HTC power-law exponent")                                                \
  x(Member, KX_CONSTANT, UEXP_PROC, "Process power-law exponent")                                       \
  x(Member, KX_CONSTANT, UEXP_MED, "Medium HTC power-law exponent")                                     \
  x(Member, KX_LENGTH, D_O, "Tube outer diameter")                                                      \
  x(Member, KX_LENGTH, D_I, "Tube inner diameter")                                                      \
  x(Member, KX_CONDUCTIVITY, KW, "Tube thermal conductivity")                                           \
  x(Member, KX_FLOW_MOL_VAP, FV_IN, "Inlet vapor flow into stage")                                      \
  x(Member, KX_FLOW_MOL_LIQ, FL_IN, "Inlet liquid flow into stage")                                     \
  x(Member, KX_FRACTION, EFF_THERMAL_VAP, "Vapor thermal efficiency")                                   \
  x(Member, KX_FRACTION, EFF_THERMAL_LIQ, "Liquid thermal efficiency")                                  \
  x(Member, KX_FLOW_MOL_VAP, FV_BYPASS, "Flow of bypassed vapor")                                       \
  x(Member, KX_FLOW_MOL_LIQ, FL_BYPASS, "Flow of bypassed liquid")                                      \
  x(Port, KX_MATERIALPORT, IN_VAP, nullptr, KX_DirInput, KX_HostMaterial)                               \
  x(Port, KX_MATERIALPORT, OUT_LIQ, nullptr, KX_DirOutput, KX_HostMaterial)                             \
  x(Port, KX_MATERIALPORT, OUT_VAP, nullptr, KX_DirOutput, KX_HostMaterial)                             \
  x(Port, KX_KX_MIMATERIALPORT, FON, nullptr, KX_DirInput, KX_HostMaterial)                             \
  x(Port, KX_KX_MIHEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                   \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                      \
  x(Member, KX_STRINGSET, ONS_TOT)                                                                      \
  x(Member, KX_STRINGSET, ONS)                                                                          \
  x(Member, KX_STRINGSET, ONSVAP)                                                                       \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FL_ON, (ONS))                                                   \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X_ON, (*ComponentList, ONS))                                   \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X1_ON, (*ComponentList, ONS))                                  \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X2_ON, (*ComponentList, ONS))                                  \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL_ON, (ONS))                                                   \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL1_ON, (ONS))                                                  \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL2_ON, (ONS))                                                  \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_VAP>, FV_ON, (ONS))                                                   \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, Y_ON, (*ComponentList, ONS))                                   \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_VAP>, HV_ON, (ONS))                                                   \
  x(Array, KX_ARRAY_S<KX_VAPFRACTION>, VFON, (ONS))                                                     \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LFON, (ONS))                                                     \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF1ON, (ONS))                                                    \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF2ON, (ONS))                                                    \
  x(Array, KX_ARRAY_S<KX_FRACTION>, BETAON, (ONS))                                                      \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, H_ONC, (ONS))                                                       \
  x(Array, KX_ARRAY_S<KX_TEMPERATURE>, T_ONC, (ONS))                                                    \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, P_RATON, (ONS))                                                    \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, P_ONC, (ONS))                                                       \
  x(Member, KX_FLOW_MOL_VAP, FV_HYT)                                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_HYT, (*ComponentList))                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_EXT>, PFLASH2)                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2EQ)                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W_EXT>, PFLASH2W)                                           \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WEQ)                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQSUB)                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLWSUB)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPOUT)                                                  \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2>, PFLASH2ON, (ONS))                                       \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2W>, PFLASH2WON, (ONS))
// clang-format on

class KX_CONDENSERVOS : public KX_GENERICMODEL {
  KX_FRAME(KX_CONDENSERVOS, KX_GENERICMODEL)

 public:
  // The sums of the equations, one function for each sum sent, each the
  // value of the run Run builds for the equations, over the current values:
  // the FON flows, their products with the mole fraction of component i and
  // with the enthalpy (all feeds, the whole vapour feeds of ONSVAP, the whole
  // liquid feeds of ONS_TOT less ONS less ONSVAP), the vapour and liquid
  // parts of the flashed feeds of ONS, and the IN_HS heat flows.
  double Sigma144402744(KX_StringSetIter& i);
  double Sigma144937528();
  double Sigma144937848();
  double Sigma144938168();
  double Sigma144939000();
  double Sigma144404664(KX_StringSetIter& i);
  double Sigma144406544();
  double Sigma144409464();
  double Sigma144410464(KX_StringSetIter& i);
  double Sigma145230512(KX_StringSetIter& i);
  double Sigma145240112(KX_StringSetIter& i);
  double Sigma144939608();
  double Sigma144939864();
  double Sigma144941016();
  double Sigma144947512();
  double Sigma144941272();
  double Sigma144948312();
  double Sigma144958136();
  double Sigma144959064();
  double Sigma144961592();
  double Sigma144962392();
  double Sigma145228512(KX_StringSetIter& i);
  double Sigma145231232(KX_StringSetIter& i);
  double Sigma145239872(KX_StringSetIter& i);
  double Sigma145228632(KX_StringSetIter& i);
  double Sigma145232992();
  double Sigma145237512();
  double Sigma145233552();
  double Sigma145237552();
  double Sigma145235472();
  double Sigma145236552();

 private:
  // The option tests of the equations, read as the sink reads.
  struct Options;
  // Called once at the top of Equations; every group function then gets the same const result, so
  // they all take matching branches. vl and fw can both be false, and then neither arm of a phase
  // test applies, so test both rather than treat one as the negation of the other. components is a
  // pointer to the set ComponentsOf refers to, not a copy. HEATOPT, EFFTYPE and CALCTYPE are not
  // held here; they are tested where they are used.
  Options Read(kx::EqnSink& s);
  // At most one of four flashes is bound, picked by vl or fw and by vapour. The equilibrium
  // flashes take Z_EQ, T_EQ and P and hand back the "_EQ" members; Balances then links those to
  // the outlets. Compositions are bound over the intersection of the two component lists, so a
  // component the flash lacks gets no equation. Group numbers follow position: the run starting at
  // 9 has eight pairs and fills 9 to 16, so one more pair would collide with group 17.
  void FlashBindings(kx::EqnSink& s, const Options& o);       // groups 1 to 38
  // PLIQSUB is fed X, because cooling one liquid leaves its composition alone, while PLWSUB is fed
  // Z and splits the liquid again into X1_SUB and X2_SUB. PVAPOUT depends on the vapour thermal
  // efficiency alone, subcooled or not: it gives the mixed outlet vapour, at TV_OUT, its own
  // enthalpy and density. The last equation is sent whenever SUBCOOLED is "Yes": with T at 60 and
  // DELTA_T_SUB at 5, TL_SUB is 55, so a positive difference means cooling.
  void SubcooledBindings(kx::EqnSink& s, const Options& o);   // groups 39 to 63
  // Without a stream on OUT_VAP the vapour fraction is forced to zero, so everything must
  // condense. With free water, BETA is liquid 1's share of the liquid: LF1 = 0.3 and LF2 = 0.1
  // give 1 - 0.1 / 0.4 = 0.75. When both fractions are zero the small constant makes the quotient
  // 0 and BETA 1, so the mixed enthalpy and composition fall back on liquid 1 instead of dividing
  // by zero. Under a vapour efficiency the share comes from LF1_EQ and LF2_EQ.
  void OutletPorts(kx::EqnSink& s, const Options& o);         // groups 64 to 66
  // The case without a vapour efficiency returns early; the rest of the body is the bypass case.
  // With E = 0.8, FV_IN = 100 and FL_IN = 20, the equilibrium mixture is 0.8 * 100 + 20 = 100;
  // VF_EQ = 0.3 makes FV_OUT_EQ 30, the bypass adds 20, so OUT_VAP.F is 50 and the liquid 70,
  // which closes on 120. Q counts as heat added, so a condensing duty is negative. EPS beside a
  // flow keeps the enthalpy in the energy balance when that flow is zero.
  void Balances(kx::EqnSink& s, const Options& o);            // group 67
  // The mixed vapour is sent under "Murphree" only, and to the one flash FlashBindings has chosen.
  // EPS stands on both sides of the component balance, so with no vapour flowing at all Y_HYT
  // falls back to the composition of IN_VAP instead of being undetermined. Two liquids mix by
  // volume, not by density: BETA = 0.5 with densities 10 and 40 gives 0.05 + 0.0125 = 0.0625, a
  // density of 16, where a plain average would give 25.
  void MurphreeAndDensity(kx::EqnSink& s, const Options& o);  // groups 68, 69
  // Sets the pressure that the flashes, both outlets and the feed flashes share. Leaving EPS
  // aside, IN_VAP.F = 200, C0 = 1e-7 and RHOVIN = 0.04 give 0.004 / 0.04 = 0.1 bar, so vapour
  // entering at 1.5 bar puts P at 1.4. The flow equation reads the limited P_DIFFVP rather than
  // P_DIFFV: a negative difference then drives the vapour flow towards zero, where the raw value
  // would leave the squared flow negative.
  void PressureDrop(kx::EqnSink& s, const Options& o);        // groups 70 to 75
  // Each feed of ONS is flashed at its connection's enthalpy and at P_RATON times P, so a ratio of
  // 1.1 on a condenser at 2 bar flashes at 2.2. A feed of 50 with VFON = 0.3 then counts as 15 of
  // vapour and 35 of liquid. With free water the two liquids are merged through BETAON into one
  // X_ON and HL_ON, so the balances see a single liquid part. Balances reads the split only under
  // a vapour efficiency; otherwise it mixes the feeds whole.
  void FeedFlashes(kx::EqnSink& s, const Options& o);         // groups 76 to 80
  // Outside "Constant duty", QR is tied to Q and so follows the rating instead of fixing it. LMTD
  // sends two expressions for Q, one through UA and one from the medium's temperature change,
  // which must agree; a medium warming from 20 to 30 makes Q negative, as cooling should. Max
  // holds the medium flow at EPS or more, so that term keeps its temperature dependence at zero
  // flow. With no heat streams in and a duty of -5, OUT_HS.Q is 5. The mass flows need MWV and MWL
  // from the property groups.
  void Duty(kx::EqnSink& s, const Options& o);                // groups 81 to 84
  // Closes the molar weights: VF = 0.25, MWV = 30 and MWL = 50 give MW = 7.5 + 37.5 = 45. For one
  // liquid without a vapour efficiency, FlashBindings has already tied MWL to PFLASH2, so when
  // subcooled the extra equation passes that value on to MWL_SUB. LF + VF = 1 is sent with free
  // water and under a vapour efficiency; plain "Vapor-Liquid" gets no such equation here. At E = 1
  // the bypass relation reduces to VF = VF_EQ.
  void MixtureProperties(kx::EqnSink& s, const Options& o);   // group 85

  // The sums the equations send, each built here once: the equations send
  // the run, the numeric functions evaluate it. i is the component of the
  // runs that take one. The feeds of FON by kind: all its connections, the
  // whole vapour feeds of ONSVAP, the whole liquid feeds (ONS_TOT less ONS
  // less ONSVAP); the flashed feeds of ONS by their vapour and liquid parts.
  enum Sum {
    // Leaves out IN_VAP, which Balances adds itself to get the total the outlet fractions
    // multiply. Read only without a vapour efficiency.
    kFeedFlow,
    // Needs i. Set against the total flow it gives Z: an IN_VAP of 100 at 0.2 and one feed of 50
    // at 0.5 make 45 / 150 = 0.3.
    kFeedComponent,
    // Joins IN_VAP's own enthalpy term and Q on the inlet side of the energy balance without a
    // vapour efficiency.
    kFeedEnthalpy,
    // These feeds count in full towards FV_IN and FV_HYT, so a vapour efficiency sends part of
    // them round the equilibrium like the vapour of IN_VAP.
    kVapourFeedFlow,
    // Enters the equilibrium mixture times E and the outlet vapour times 1 - E, so the two
    // balances together account for the whole feed once.
    kVapourFeedComponent,
    // Shared by the equilibrium energy balance and the outlet vapour's enthalpy balance through
    // the same helper, with the same E and 1 - E split.
    kVapourFeedEnthalpy,
    // Taken as what remains of ONS_TOT after both other sets, so no feed is counted twice. It goes
    // to FL_IN without a factor, since liquid does not bypass.
    kLiquidFeedFlow,
    // Added to the Z_EQ balance undiminished by E and absent from the bypass balance, in step with
    // the liquid flow.
    kLiquidFeedComponent,
    // Also carries no E: all of this heat enters the equilibrium energy balance, beside Q.
    kLiquidFeedEnthalpy,
    // Adds the vapour part of the flashed feeds to FV_IN and, for a Murphree efficiency, to
    // FV_HYT; that second use does not depend on the thermal efficiency.
    kFlashedVapour,
    // Must cover the same feeds as the flashed vapour flow, or the mole fractions of Y_HYT would
    // no longer sum to one.
    kFlashedVapourComponent,
    // Read only under a vapour efficiency, where the vapour part's heat is divided between
    // equilibrium and bypass.
    kFlashedVapourEnthalpy,
    // The counterpart of the flashed vapour: it joins FL_IN, so the two parts of one feed enter
    // different balances but still add up to its flow.
    kFlashedLiquid,
    // With free water this rests on the merged liquid composition, so the two liquids of a feed
    // are not balanced separately.
    kFlashedLiquidComponent,
    // Grouped with Q in the equilibrium energy balance; like the other liquid terms it has no
    // share in the bypassed vapour.
    kFlashedLiquidEnthalpy,
    // Used in the duty group alone, and there only for the equation of a connected OUT_HS: the
    // process balances see Q, not the incoming heat streams.
    kHeatIn
  };
  // Returns an expression to place in an equation, not a number. The five component runs must be
  // given i; the default null suits the others only. Balances calls it afresh through small
  // lambdas wherever a sum recurs, as an expression may be moved into the equation that uses it. A
  // change to one run reaches all its equations and its numeric function together, which keeps the
  // two in agreement.
  kx::Ex Run(kx::EqnSink& s, Sum run, const char* i = nullptr);

  KX_FRAME_FIELDS
};
