// Where the reaction, plug-flow and valve model types call the user-routine
// procedures (kinetics_procedures.h, user_routine_procedures.h,
// valve_procedures.h, property_procedures.h): one row per call statement
// with its model type, the options that select it, the procedure class, the
// output, the group (added to the model's group base), the label, the call
// number, the flag and the mode value; the option combinations under which a
// model makes no such call, with what covers the quantity then or, where
// nothing does, that the model then sends fewer equations (never a fault);
// and the choice functions that turn a model's option values into its
// calls.
//
// A model type reads its options through the sink (v while announcing, fv
// while sending; s.Option(X) keeps the parameter, so that the texts a choice
// compares it with are checked against its valid values), asks for its
// choice, and states each call once (none where the choice has none):
//
//   kx::reaction::Choice c = kx::reaction::TubrexUserKinetics(s.val(DOFLASH), s.Option(VALIDPHASES));
//   for (int k = 0; k < c.count; ++k)
//     switch (c.sites[k]) {
//       case kx::reaction::Site::TubrexVaporLiquid:
//         kx::Procedure<KXProc_PIXOUSR2>(s, c.Row(k).Procedure(), arguments with "Y", "X", &ComponentList);
//       ...
//     }
//
// Option texts compare ignoring case (kx::Is).
#pragma once
#include <string>

#include "frame/procedure_call.h"

namespace kx {
namespace reaction {

// The call statements, in the order of the table kCallSites.
enum class Site : unsigned char {
  // KX_USERREACTION: user kinetics ("MODTYPE") and the component enthalpies
  UserVessixFlash,
  UserVessixVaporOnly,
  UserVessixLiquidOnly,
  UserVessixTwoLiquids,
  UserVessixVaporLiquid,
  UserVessixThreePhases,
  UserTubrex,
  UserStrandel,
  UserEnthalpyLiquid,
  UserEnthalpyVapor,
  // KX_STAGE: user kinetics of a column stage
  StageVaporLiquid,
  StageVaporLiquidTrueComponents,
  StageThreePhases,
  // KX_TUBREX_USERREACTION: plug-flow user kinetics
  TubrexFlash,
  TubrexVaporOnly,
  TubrexLiquidOnly,
  TubrexLiquidFreeWater,
  TubrexVaporLiquid,
  TubrexThreePhases,
  // KX_TUBREX_TCOOL1, KX_TUBREX_COOLANT1: the user heat flux at each point
  TCoolSpecHeatFlux,
  TCoolProfHeatFlux,
  CoolantHeatFlux,
  // KX_VALTYPE: the user valve tables
  ValveXTOnly,
  ValveFLOnly,
  ValveFL,
  ValveXT,
  ValveFLOldBlock,
  ValveXTOldBlock,
  ValveCV,
  // KX_POWERLAW, KX_LHHW: the component enthalpies
  PowerLawEnthalpyLiquid,
  PowerLawEnthalpyVapor,
  LhhwEnthalpyLiquid,
  LhhwEnthalpyVapor,
};
constexpr int kSiteCount = static_cast<int>(Site::LhhwEnthalpyVapor) + 1;

struct CallSite {
  Site site;
  const char* modelType;       // "KX_USERREACTION"
  const char* branch;          // the option values that select the call
  const char* procedureClass;  // "KXProc_PRKUSR"
  const char* output;          // the member(s) the call's equations are for
  int group;                   // added to the model's group base
  const char* label;
  int equationId;  // the call number, passed unchanged to the runtime
  int equationFlag;
  int modeValue;

  ProcedureSite Procedure() const { return {group, equationId, label, equationFlag, modeValue}; }
};

extern const CallSite kCallSites[kSiteCount];
inline const CallSite& Row(Site site) { return kCallSites[static_cast<int>(site)]; }

// An option combination under which a model makes no call of these
// families for a quantity.
struct NoCall {
  const char* modelType;
  const char* combination;  // the options that lead here
  const char* quantity;     // the member(s) a call would give equations
  // True when nothing else gives the quantity equations: the model sends
  // none for it under this combination (fewer equations, not a fault).
  // Otherwise `instead` says what covers the quantity.
  bool uncovered;
  const char* instead;
};

// The rows of kNoCalls, in order.
enum class Gap : unsigned char {
  UserVessixOtherPhases,
  UserOtherModelType,
  UserNoEnthalpies,
  StageNoReactions,
  StagePowerLaw,
  StageUserReactionSubmodels,
  StageOtherReactionType,
  StageUserOtherPhases,
  TubrexOtherPhases,
  TCoolOwnHeatFlux,
  TCoolOtherCoolingType,
  TCoolOtherUserFlux,
  CoolantOwnHeatFlux,
  ValveNoFactorTables,
  ValveNoFLTable,
  ValveNoXTTable,
  ValveOldBlockCurve,
  ValveBuiltInCharacteristic,
  PowerLawNoEnthalpies,
  LhhwNoEnthalpies,
};
constexpr int kGapCount = static_cast<int>(Gap::LhhwNoEnthalpies) + 1;

extern const NoCall kNoCalls[kGapCount];
inline const NoCall& Row(Gap gap) { return kNoCalls[static_cast<int>(gap)]; }

// What a model's options call for: the calls in the order the model makes
// them and the combinations that leave a quantity without a call.
struct Choice {
  static constexpr int kMaxCalls = 3;
  static constexpr int kMaxGaps = 2;
  int count = 0;
  Site sites[kMaxCalls] = {};
  int gapCount = 0;
  Gap gaps[kMaxGaps] = {};

  const CallSite& Row(int k) const { return reaction::Row(sites[k]); }
  bool Calls(Site site) const;
};

// ---- the choices

// KX_USERREACTION's kinetics: "MODTYPE" "VESSIX" (then "DOFLASH", then
// "VALIDPHASES"), "TUBREX" or "STRANDEL".
Choice UserReactionKinetics(const OptionText& modType, bool doFlash, const OptionText& validPhases);
// KX_STAGE's user kinetics: "NR", "RTYPE", "VALIDPHASES", "RIVIDUVIV".
Choice StageUserKinetics(int nr, const OptionText& reactionType, const OptionText& validPhases,
                         const OptionText& trueComponents);
// KX_TUBREX_USERREACTION's kinetics: "DOFLASH", then "VALIDPHASES".
Choice TubrexUserKinetics(bool doFlash, const OptionText& validPhases);
// The user heat flux of KX_TUBREX_TCOOL1 ("USERQ_FLUX", "CTYPE") and of
// KX_TUBREX_COOLANT1 ("USERQ_FLUX"): the call to make at each point.
Choice TCoolUserHeatFlux(const OptionText& userHeatFlux, const OptionText& coolingType);
Choice CoolantUserHeatFlux(const OptionText& userHeatFlux);
// KX_VALTYPE's table calls: "BLOCKVERSION", "CHAR_EQN", "FL_DAT", "XT_DAT".
Choice ValveTableCalls(const char* blockVersion, const OptionText& characteristic, const OptionText& flData,
                       const OptionText& xtData);
// The enthalpy calls (liquid, then vapour) of KX_USERREACTION ("KBASE",
// "ISEXPORTEDSSMODEL"), KX_POWERLAW and KX_LHHW ("KBASE").
Choice UserReactionEnthalpies(int kbase, const OptionText& isExportedSteadyState);
Choice PowerLawEnthalpies(int kbase);
Choice LhhwEnthalpies(int kbase);

// The block version of a "BLOCKVERSION" text: its leading integer (leading
// blanks and a sign allowed, reading stops at the first other character, 0
// without digits), held at the ends of the int range instead of overflowing.
int BlockVersion(const char* text);

}  // namespace reaction
}  // namespace kx
