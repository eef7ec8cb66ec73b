// The condenser of the Strandel column, also a stage's external condenser
// (ISEXTERNAL): the vapour arriving at VAPIN and the feeds on the multiport
// FON are cooled by a duty and flashed at the condenser's temperature and
// pressure into the one outlet LIQOUT. The duty is specified or rated from a
// cooling medium (constant temperature, log-mean temperature difference or
// an evaporating medium) with an overall heat-transfer coefficient that is
// fixed or rated by power laws or film coefficients; heat arrives through
// the multiport IN_HS and leaves through OUT_HS, which an external condenser
// joins to its optional heat stream OUT_CHS. The outlet carries the inlet's
// pressure VAPIN.P, not the condenser's pressure P: so the condenser is
// built, and so it stays.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"

// How the duty is rated.
KX_OPTION_TYPE(KX_HEATOPTTYPE2_CONDENSER, KX_STRINGPARAMETER, "Constant duty",
               "Constant duty\"Constant temperature\"Evaporating\"LMTD\"")
// How the overall heat-transfer coefficient is rated.
KX_OPTION_TYPE(KX_HTCTYPE_CONDENSER, KX_STRINGPARAMETER, "Fixed",
               "Film Coefficient\"Fixed\"Power-Law Medium\"Power-Law Process\"")
// The flow basis of the heat-transfer coefficient's power laws.
KX_OPTION_TYPE(KX_FLOWTYPE_CONDENSER, KX_STRINGPARAMETER, "Mass", "Mass\"Mole\"")
// The side of the exchanger the process stream is on.
KX_OPTION_TYPE(KX_HXTYPE_CONDENSER, KX_STRINGPARAMETER, "Process on shell-side",
               "Process on shell-side\"Process on tube-side\"")

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_CONDENSER_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                                                        \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                                                           \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                                                     \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF15)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF18)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF6)                                                                                                       \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                                                           \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                                                   \
  x(Member, KX_VALIDFWFLASHPHASETYPE, VALIDPHASES, "Valid phases")                                                                        \
  x(Member, KX_HEATOPTTYPE2_CONDENSER, HEATOPT, "Heat transfer option")                                                                   \
  x(Member, KX_LMTDFLOWDIRTYPE, LMTDFLOWDIR, "Flow direction for LMTD calculation")                                                       \
  x(Member, KX_HTCTYPE_CONDENSER, HTCOPT, "Calculation method for overall heat transfer coeff.")                                          \
  x(Member, KX_FLOWTYPE_CONDENSER, HTCBASIS, "Flow basis for HTC powerlaw")                                                               \
  x(Member, KX_HXTYPE_CONDENSER, CALCTYPE, "Calculation type for heat exchanger")                                                         \
  x(Member, KX_PRESS_DIFF, P_DIFF, "Actual pressure drop")                                                                                \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                                                            \
  x(Member, KX_ENTHFLOW, Q, "Actual duty")                                                                                                \
  x(Member, KX_ENTHFLOW, QHT, "Heat transfered from evaporating medium")                                                                  \
  x(Member, KX_ENTHFLOW, QL, "Heat transfered from medium assuming complete evaporation")                                                 \
  x(Member, KX_TEMPERATURE, TMED, "Cooling medium temperature")                                                                           \
  x(Member, KX_HT_COEF_AREA, UA, "Overall heat transfer coefficient x area")                                                              \
  x(Member, KX_AREA, A_EXCH, "Exchanger area")                                                                                            \
  x(Member, KX_TEMPERATURE, TMED_IN, "Condenser cooling medium inlet temperature")                                                        \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Condenser cooling medium outlet temperature")                                                      \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean tempemperature difference")                                                                     \
  x(Member, KX_CP_MASS_LIQ, HEATCP, "Medium specific heat capacity")                                                                      \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                                                     \
  x(Member, KX_MASS, MASS_MED, "Medium mass holdup")                                                                                      \
  x(Member, KX_ENTH_MASS, LAMBDA_HEAT, "Latent heat of heating/cooling medium")                                                           \
  x(Member, KX_FRACTION, LF, "Liquid fraction")                                                                                           \
  x(Member, KX_FRACTION, LF1, "Liquid 1 fraction")                                                                                        \
  x(Member, KX_FRACTION, LF2, "Liquid 2 fraction")                                                                                        \
  x(Member, KX_FRACTION, BETA, "Moles liquid 1 / total moles liquid")                                                                     \
  x(Member, KX_FRACTION, VF, "Vapor fraction")                                                                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                                                       \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                                                 \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                                                  \
  x(Member, KX_TEMPERATURE, T, "Heater temperature")                                                                                      \
  x(Member, KX_PRESSURE, P, "Heater pressure")                                                                                            \
  x(Member, KX_MOLWEIGHT, MW, "Mixed molar weight")                                                                                       \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                                                                      \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                                                                     \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                                                                  \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                                                                  \
  x(Member, KX_DENS_MOL, RHO, "Molar density")                                                                                            \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                                                 \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                                                \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                                             \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_PROC, "Process heat transfer coefficient")                                                           \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_MED, "Medium heat transfer coefficient")                                                             \
  x(Member, KX_HT_COEF_AREA, UA_REF, "Reference overall heat transfer coefficient")                                                       \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_PROC_REF, "Reference process heat transfer coefficient")                                             \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_MED_REF, "Reference medium heat transfer coefficient")                                               \
  x(Member, KX_FLOW_MOL, F_REF, "Reference molar flow")                                                                                   \
  x(Member, KX_FLOW_MOL, F_PROC_REF, "Reference process molar flow")                                                                      \
  x(Member, KX_FLOW_MASS, FM_REF, "Reference mass flow")                                                                                  \
  x(Member, KX_FLOW_MASS, FM_PROC_REF, "Reference process mass flow")                                                                     \
  x(Member, KX_FLOW_MASS, FM_MED_REF, "Reference medium mass flow")                                                                       \
  x(Member, KX_CONSTANT, UEXP, "HTC power-law exponent")                                                                                  \
  x(Member, KX_CONSTANT, UEXP_PROC, "Process power-law exponent")                                                                         \
  x(Member, KX_CONSTANT, UEXP_MED, "Medium HTC power-law exponent")                                                                       \
  x(Member, KX_LENGTH, D_O, "Tube outer diameter")                                                                                        \
  x(Member, KX_LENGTH, D_I, "Tube inner diameter")                                                                                        \
  x(Member, KX_CONDUCTIVITY, KW, "Tube thermal conductivity")                                                                             \
  x(Port, KX_MATERIALPORT_EXT, VAPIN, nullptr, KX_DirInput, KX_HostMaterial)                                                              \
  x(Port, KX_MATERIALPORT_EXT, LIQOUT, nullptr, KX_DirOutput, KX_HostMaterial)                                                            \
  x(Port, KX_KX_MIMATERIALPORT, FON, nullptr, KX_DirInput, KX_HostMaterial)                                                               \
  x(Port, KX_KX_MIHEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                                                     \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                                                        \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                                            \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate")                            \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                                                   \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                                                     \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                                                  \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                                                  \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information")  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W)                                                                                 \
  x(Member, KX_LOGICALPARAMETER, ISEXTERNAL, "True for ExternalCondenser option in Strandel")                                             \
  x(Port, KX_HEATPORT, OUT_CHS, "Condenser Heat Stream (Optional)", KX_DirOutput, KX_HostHeat)                                            \
  x(Member, KX_CONNECTION, HPC)
// clang-format on

class KX_CONDENSER : public KX_GENERICMODEL {
  // Assignments and Equations, defined in condenser.cpp, are not written out in this class; their
  // declarations come with the frame macros. Assignments fills the index sets that decide which
  // flash submodel exists and sets whether QR is free or fixed. Equations then sends groups 1 to
  // 69 on the same option values. The two must stay in step: a new VALIDPHASES or HEATOPT value
  // needs a branch in both, or the model gets variables without equations or the reverse.
  KX_FRAME(KX_CONDENSER, KX_GENERICMODEL)

 public:
  // The values of the sums its equations send, each from the run they send:
  // flow times mole fraction of component c over the FON connections
  // ("KX_Eqn65", "KX_Eqn66"), flow times enthalpy over them ("KX_Eqn67"), the
  // FON flows ("KX_Eqn59", "KX_Eqn60"), GEN over the components ("KX_Eqn60")
  // and the IN_HS heat flows ("KX_Eqn75", "KX_Eqn78", "KX_Eqn83", "KX_Eqn88").
  double Sigma144383944(KX_StringSetIter& c);
  // Evaluates the same run as Sigma144383944, since the component sum stands in both forms of the
  // component balance. It reads the name at the iterator's current position and does not advance
  // it, so the caller must already have stepped c onto an element. With feeds of 10 and 5 holding
  // fractions 0.2 and 0.4 of c, the run is 10 * 0.2 + 5 * 0.4 = 4.
  double Sigma144385624(KX_StringSetIter& c);
  // Goes through FeedEnthalpyFlows, the run Balances adds to the inlet's enthalpy flow and Q.
  // Feeds of 10 at -50 and 5 at -40 give -500 - 200 = -700. The sign is kept, so a feed of
  // negative enthalpy lowers the sum.
  double Sigma144387904();
  // Built from FeedFlows, so a change to that run reaches this value and the total flow balance
  // together.
  double Sigma144749224();
  // Gives the same value as Sigma144749224. The total flow balance has two forms, chosen by
  // RIVIDUVIV, and the feed sum stands in both.
  double Sigma144749288();
  // Uses GenerationSum from the shared flash code instead of a run of this class. The balance
  // multiplies this sum by the outlet flow, so GEN acts there as an amount per mole of outlet,
  // although its type is a flow. With an inlet of 98, no feeds and a sum of 0.02, the outlet flow
  // F solves 98 = F * (1 - 0.02), giving 100.
  double Sigma144749256();
  // The first of four functions with the same body, as each of the four heat options sends the
  // incoming heat once through heatOut. All four evaluate HeatStreamsIn, so they agree whichever
  // option is selected.
  double Sigma144753960();
  // Does not test HEATOPT: the sum depends on the IN_HS connections alone, even when the option
  // that sends it is not the selected one.
  double Sigma144754888();
  // Returns the heat coming in before the duty is taken off; heatOut does that subtraction in the
  // equation, not here.
  double Sigma144756264();
  // Like its three siblings, it keeps no running total: each call builds and evaluates the run
  // anew from the current port values.
  double Sigma144909208();

 private:
  // Walks four flash cases and numbers their equations from one running counter, which advances by
  // a case's link count even when the case is not selected. The names therefore stay the same
  // under every option: 12 links take 1 to 12, the electrolyte case's 13 take 13 to 25, and the
  // two cases of 16 take 26 to 41 and 42 to 57. Balances starts at 58, so an added link would
  // shift the later names and run into that one. The case conditions must match the index sets in
  // Assignments.
  void FlashLinks(kx::EqnSink& s);
  // With no feeds it returns early after sending balances over the names the two ports share; with
  // feeds it goes over the whole component list. Without true components the no-feed form compares
  // fractions directly and divides Q by the inlet flow plus EPS, so that zero flow leaves EPS as
  // divisor. In the feed form, 100 of vapour at 0.5 and a feed of 50 at 0.2 give 150 * z = 60, so
  // z = 0.4, leaving EPS aside.
  void Balances(kx::EqnSink& s);           // groups 59 to 61
  // Each option has its own block of equation numbers, starting at 74, 76, 79 and 84, and group 66
  // takes 89, so a block cannot grow without renumbering. The outgoing heat is the incoming heat
  // less the duty: 2 coming in with a duty of -5 sends out 7. When heat streams come in but OUT_HS
  // is unconnected, group 66 sets its heat to zero, so the duty must equal the incoming heat; that
  // is why Assignments frees QR there.
  void HeatOption(kx::EqnSink& s);         // group 65
  // Averages molar weight by phase fraction, but density through molar volumes: halves of liquid
  // at 10 and vapour at 0.1 give 0.05 + 5 = 5.05, so RHO is about 0.198. With two liquids, LF and
  // MWL have no link to the flash, so equations here tie them to the two liquids' values before MW
  // can use them. Group 68 takes RHO for the outlet's molar volume.
  void MixtureProperties(kx::EqnSink& s);  // group 67
  // The runs over FON's connections (flows, flow times mole fraction of c,
  // flow times enthalpy) and over IN_HS's (heat flows), which the equations
  // send and the numeric functions evaluate.
  kx::Ex FeedFlows(kx::EqnSink& s);
  // Reads Z at c on each connected port without testing that the port holds that component.
  // Balances passes every name of the model's component list, so the feeds are expected to carry
  // the same components.
  kx::Ex FeedComponentFlows(kx::EqnSink& s, const char* c);
  // Balances reaches this only past its early return, when FON has connections, whereas FeedFlows
  // is also called with none. EPS is added to the inlet and outlet flows there, but not to the
  // feed flows in this run.
  kx::Ex FeedEnthalpyFlows(kx::EqnSink& s);
  // Takes each port's Q with its sign, positive for heat arriving. HeatOption uses it under every
  // option, including when IN_HS has no connections.
  kx::Ex HeatStreamsIn(kx::EqnSink& s);

  // The data members are those listed in KX_CONDENSER_MEMBERS, so a field is added or removed in
  // that list, not here. C++ initialises members in declaration order, so an entry built from
  // another member has to follow it.
  KX_FRAME_FIELDS
};
