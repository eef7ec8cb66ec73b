#include "procedures/reaction_call_sites.h"

#include <climits>

namespace kx {
namespace reaction {

// Mode values of the call sites (their meaning is the runtime's).
constexpr int kKineticsMode = 50;
constexpr int kStageMode = 10;
constexpr int kValveAndPropertyMode = 0;

const CallSite kCallSites[kSiteCount] = {
    // KX_USERREACTION, group base + 1: user kinetics
    {Site::UserVessixFlash, "KX_USERREACTION", "\"MODTYPE\" \"VESSIX\", \"DOFLASH\" true", "KXProc_PRKUSR", "RATE", 1,
     "KX_Eqn1", 255198800, 0, kKineticsMode},
    {Site::UserVessixVaporOnly, "KX_USERREACTION", "\"MODTYPE\" \"VESSIX\", \"VALIDPHASES\" \"Vapor-Only\"",
     "KXProc_PRKUSR1", "RATE", 1, "KX_Eqn2", 255198864, 0, kKineticsMode},
    {Site::UserVessixLiquidOnly, "KX_USERREACTION", "\"MODTYPE\" \"VESSIX\", \"VALIDPHASES\" \"Liquid-Only\"",
     "KXProc_PRKUSR1", "RATE", 1, "KX_Eqn3", 255198480, 0, kKineticsMode},
    {Site::UserVessixTwoLiquids, "KX_USERREACTION",
     "\"MODTYPE\" \"VESSIX\", \"VALIDPHASES\" \"Liquid-FreeWater\" or \"Liquid-Liquid\" (\"X1\", \"X2\")",
     "KXProc_PRKUSR2", "RATE", 1, "KX_Eqn4", 255197456, 0, kKineticsMode},
    {Site::UserVessixVaporLiquid, "KX_USERREACTION",
     "\"MODTYPE\" \"VESSIX\", \"VALIDPHASES\" \"Vapor-Liquid\" (\"Y\", \"X\")", "KXProc_PRKUSR2", "RATE", 1, "KX_Eqn5",
     255199120, 0, kKineticsMode},
    {Site::UserVessixThreePhases, "KX_USERREACTION",
     "\"MODTYPE\" \"VESSIX\", \"VALIDPHASES\" \"Vapor-Liquid-FreeWater\" or \"Vapor-Liquid-Liquid\"", "KXProc_PRKUSR3",
     "RATE", 1, "KX_Eqn6", 255199248, 0, kKineticsMode},
    {Site::UserTubrex, "KX_USERREACTION", "\"MODTYPE\" \"TUBREX\"", "KXProc_PIXOUSR", "RATE", 1, "KX_Eqn9", 255198416,
     0, kKineticsMode},
    {Site::UserStrandel, "KX_USERREACTION", "\"MODTYPE\" \"STRANDEL\"", "KXProc_PZORKUSER", "RATE", 1, "KX_Eqn10",
     255197520, 0, kKineticsMode},
    // KX_USERREACTION, group base + 2: the enthalpies of the heats of reaction
    {Site::UserEnthalpyLiquid, "KX_USERREACTION", "\"ISEXPORTEDSSMODEL\" \"No\", \"KBASE\" 1 (liquid)",
     "KXProc_PENTH_MOLAR", "HL", 2, "KX_Eqn18", 255199568, 0, kValveAndPropertyMode},
    {Site::UserEnthalpyVapor, "KX_USERREACTION", "\"ISEXPORTEDSSMODEL\" \"No\", \"KBASE\" 1 (vapour)",
     "KXProc_PENTH_MOLAR", "HV", 2, "KX_Eqn19", 255201168, 0, kValveAndPropertyMode},

    // KX_STAGE, group base + 117 (its reaction statement)
    {Site::StageVaporLiquid, "KX_STAGE",
     "\"NR\" at least 1, \"RTYPE\" \"USER\", \"VALIDPHASES\" \"Vapor-Liquid\", \"RIVIDUVIV\" \"No\"", "KXProc_PZEVKUSR",
     "RATE", 117, "KX_Eqn322", 152272248, 0, kStageMode},
    {Site::StageVaporLiquidTrueComponents, "KX_STAGE",
     "\"NR\" at least 1, \"RTYPE\" \"USER\", \"VALIDPHASES\" \"Vapor-Liquid\", \"RIVIDUVIV\" other than \"No\"",
     "KXProc_PZEVKUSR", "RATEU", 117, "KX_Eqn323", 152271544, 0, kStageMode},
    {Site::StageThreePhases, "KX_STAGE",
     "\"NR\" at least 1, \"RTYPE\" \"USER\", \"VALIDPHASES\" \"Vapor-Liquid-Liquid\" or \"Vapor-Liquid-FreeWater\"",
     "KXProc_PZEVKUS3", "RATE", 117, "KX_Eqn325", 152271800, 0, kStageMode},

    // KX_TUBREX_USERREACTION, group base + 1
    {Site::TubrexFlash, "KX_TUBREX_USERREACTION", "\"DOFLASH\" true", "KXProc_PIXOUSR", "RATE_L", 1, "KX_Eqn1",
     255206928, 0, kKineticsMode},
    {Site::TubrexVaporOnly, "KX_TUBREX_USERREACTION", "\"VALIDPHASES\" \"Vapor-Only\"", "KXProc_PIXOUSR1", "RATE_L", 1,
     "KX_Eqn2", 255207120, 0, kKineticsMode},
    {Site::TubrexLiquidOnly, "KX_TUBREX_USERREACTION", "\"VALIDPHASES\" \"Liquid-Only\"", "KXProc_PIXOUSR1", "RATE_L",
     1, "KX_Eqn3", 255207440, 0, kKineticsMode},
    {Site::TubrexLiquidFreeWater, "KX_TUBREX_USERREACTION", "\"VALIDPHASES\" \"Liquid-FreeWater\" (\"X1\", \"X2\")",
     "KXProc_PIXOUSR2", "RATE_L", 1, "KX_Eqn4", 255205648, 0, kKineticsMode},
    {Site::TubrexVaporLiquid, "KX_TUBREX_USERREACTION", "\"VALIDPHASES\" \"Vapor-Liquid\" (\"Y\", \"X\")",
     "KXProc_PIXOUSR2", "RATE_L", 1, "KX_Eqn5", 255208272, 0, kKineticsMode},
    {Site::TubrexThreePhases, "KX_TUBREX_USERREACTION",
     "\"VALIDPHASES\" \"Vapor-Liquid-FreeWater\" or \"Vapor-Liquid-Liquid\"", "KXProc_PIXOUSR3", "RATE_L", 1, "KX_Eqn6",
     255209040, 0, kKineticsMode},

    // The coolant models, one call per point of "NRANGE"
    {Site::TCoolSpecHeatFlux, "KX_TUBREX_TCOOL1", "\"USERQ_FLUX\" \"Yes\", \"CTYPE\" \"TCool-Spec\"",
     "KXProc_PIXOQFLUX_USER", "Q_FLUX, UVARS", 1, "KX_Eqn3", 147207872, 0, kKineticsMode},
    {Site::TCoolProfHeatFlux, "KX_TUBREX_TCOOL1", "\"USERQ_FLUX\" \"Yes\", \"CTYPE\" \"TCool-Prof\"",
     "KXProc_PIXOQFLUX_USER", "Q_FLUX, UVARS", 1, "KX_Eqn4", 147207040, 0, kKineticsMode},
    {Site::CoolantHeatFlux, "KX_TUBREX_COOLANT1", "\"USERQ_FLUX\" other than \"No\"", "KXProc_PIXOQFLUX_USER",
     "Q_FLUX, UVARS", 5, "KX_Eqn42", 147091584, 0, kKineticsMode},

    // KX_VALTYPE: FL and XT in group base + 1, CV in group base + 2
    {Site::ValveXTOnly, "KX_VALTYPE", "block version 20 or more, \"XT_DAT\" \"Yes\", \"FL_DAT\" \"No\"",
     "KXProc_PUSRVAL", "XT", 1, "KX_Eqn1", 147188160, 0, kValveAndPropertyMode},
    {Site::ValveFLOnly, "KX_VALTYPE", "block version 20 or more, \"XT_DAT\" \"No\", \"FL_DAT\" \"Yes\"",
     "KXProc_PUSRVAL", "FL", 1, "KX_Eqn2", 147189184, 0, kValveAndPropertyMode},
    {Site::ValveFL, "KX_VALTYPE", "block version 20 or more, any other \"FL_DAT\" and \"XT_DAT\" but both \"No\"",
     "KXProc_PUSRVAL", "FL", 1, "KX_Eqn3", 147189504, 0, kValveAndPropertyMode},
    {Site::ValveXT, "KX_VALTYPE", "block version 20 or more, any other \"FL_DAT\" and \"XT_DAT\" but both \"No\"",
     "KXProc_PUSRVAL", "XT", 1, "KX_Eqn4", 147189568, 0, kValveAndPropertyMode},
    {Site::ValveFLOldBlock, "KX_VALTYPE", "block version below 20, \"CHAR_EQN\" \"USRTAB\"", "KXProc_PUSRVAL", "FL", 1,
     "KX_Eqn5", 147189952, 0, kValveAndPropertyMode},
    {Site::ValveXTOldBlock, "KX_VALTYPE", "block version below 20, \"CHAR_EQN\" \"USRTAB\"", "KXProc_PUSRVAL", "XT", 1,
     "KX_Eqn6", 147188032, 0, kValveAndPropertyMode},
    {Site::ValveCV, "KX_VALTYPE", "\"CHAR_EQN\" \"USRTAB\"", "KXProc_PUSRVAL", "CV", 2, "KX_Eqn13", 147190272, 0,
     kValveAndPropertyMode},

    // KX_POWERLAW (group base + 5) and KX_LHHW (group base + 4)
    {Site::PowerLawEnthalpyLiquid, "KX_POWERLAW", "\"KBASE\" 1 (liquid)", "KXProc_PENTH_MOLAR", "HL", 5, "KX_Eqn15",
     255179088, 0, kValveAndPropertyMode},
    {Site::PowerLawEnthalpyVapor, "KX_POWERLAW", "\"KBASE\" 1 (vapour)", "KXProc_PENTH_MOLAR", "HV", 5, "KX_Eqn16",
     255179920, 0, kValveAndPropertyMode},
    {Site::LhhwEnthalpyLiquid, "KX_LHHW", "\"KBASE\" 1 (liquid)", "KXProc_PENTH_MOLAR", "HL", 4, "KX_Eqn17", 255189584,
     0, kValveAndPropertyMode},
    {Site::LhhwEnthalpyVapor, "KX_LHHW", "\"KBASE\" 1 (vapour)", "KXProc_PENTH_MOLAR", "HV", 4, "KX_Eqn18", 255189520,
     0, kValveAndPropertyMode},
};

const NoCall kNoCalls[kGapCount] = {
    {"KX_USERREACTION", "\"MODTYPE\" \"VESSIX\", \"DOFLASH\" false, \"VALIDPHASES\" none of the seven phase cases",
     "RATE", true, nullptr},
    {"KX_USERREACTION", "\"MODTYPE\" none of \"VESSIX\", \"TUBREX\" and \"STRANDEL\"", "RATE", true, nullptr},
    {"KX_USERREACTION", "\"ISEXPORTEDSSMODEL\" other than \"No\", or \"KBASE\" other than 1", "HL, HV", false,
     "the heats of reaction do not use the component enthalpies"},
    {"KX_STAGE", "\"NR\" below 1", "RATE", false, "the stage's own equations set every \"RATE\" to 0"},
    {"KX_STAGE", "\"NR\" at least 1, \"RTYPE\" \"POWERLAW\"", "RATE", false, "the stage's power-law submodels"},
    {"KX_STAGE", "\"NR\" at least 1, \"RTYPE\" \"USERREACTION\"", "RATE", false,
     "the stage's user-reaction submodels (\"MODTYPE\" \"STRANDEL\")"},
    {"KX_STAGE", "\"NR\" at least 1, \"RTYPE\" none of \"POWERLAW\", \"USER\" and \"USERREACTION\"", "RATE", true,
     nullptr},
    {"KX_STAGE",
     "\"NR\" at least 1, \"RTYPE\" \"USER\", \"VALIDPHASES\" none of \"Vapor-Liquid\", \"Vapor-Liquid-Liquid\" and "
     "\"Vapor-Liquid-FreeWater\"",
     "RATE", true, nullptr},
    {"KX_TUBREX_USERREACTION",
     "\"DOFLASH\" false, \"VALIDPHASES\" none of \"Vapor-Only\", \"Liquid-Only\", \"Liquid-FreeWater\", "
     "\"Vapor-Liquid\", \"Vapor-Liquid-FreeWater\" and \"Vapor-Liquid-Liquid\" (\"Liquid-Liquid\" among them)",
     "RATE_L", true, nullptr},
    {"KX_TUBREX_TCOOL1", "\"USERQ_FLUX\" \"No\"", "Q_FLUX", false, "the model's own heat-flux equation at each point"},
    {"KX_TUBREX_TCOOL1", "\"USERQ_FLUX\" \"Yes\", \"CTYPE\" neither \"TCool-Spec\" nor \"TCool-Prof\"", "Q_FLUX, UVARS",
     false,
     "a cooling type the coolant models compute: the reactor takes its heat flux from them, as it does with "
     "\"USERQ_FLUX\" \"No\""},
    {"KX_TUBREX_TCOOL1", "\"USERQ_FLUX\" neither \"No\" nor \"Yes\"", "Q_FLUX, UVARS", true, nullptr},
    {"KX_TUBREX_COOLANT1", "\"USERQ_FLUX\" \"No\"", "Q_FLUX", false,
     "the model's own heat-flux equation at each point"},
    {"KX_VALTYPE", "block version 20 or more, \"FL_DAT\" and \"XT_DAT\" both \"No\"", "FL, XT", false,
     "the model's assignments fix both"},
    {"KX_VALTYPE", "block version 20 or more, \"XT_DAT\" \"Yes\", \"FL_DAT\" \"No\"", "FL", false,
     "the model's assignments fix it"},
    {"KX_VALTYPE", "block version 20 or more, \"XT_DAT\" \"No\", \"FL_DAT\" \"Yes\"", "XT", false,
     "the model's assignments fix it"},
    {"KX_VALTYPE", "block version below 20, \"CHAR_EQN\" other than \"USRTAB\"", "FL, XT", false,
     "the model's assignments fix both"},
    {"KX_VALTYPE", "\"CHAR_EQN\" other than \"USRTAB\"", "CV", false,
     "the model's built-in characteristic (none for \"NONE\", where \"CV\" is the user's to specify)"},
    {"KX_POWERLAW", "\"KBASE\" other than 1", "HL, HV", false,
     "the heats of reaction do not use the component enthalpies"},
    {"KX_LHHW", "\"KBASE\" other than 1", "HL, HV", false, "the heats of reaction do not use the component enthalpies"},
};

// ---------------------------------------------------------------- choices

bool Choice::Calls(Site site) const {
  for (int k = 0; k < count; ++k)
    if (sites[k] == site) return true;
  return false;
}

namespace {

// Builds a choice: the calls in the order the model makes them and the
// combinations that leave a quantity without one.
class Builder {
 public:
  Builder& Call(Site site) {
    if (m_choice.count < Choice::kMaxCalls) m_choice.sites[m_choice.count++] = site;
    return *this;
  }
  Builder& None(Gap gap) {
    if (m_choice.gapCount < Choice::kMaxGaps) m_choice.gaps[m_choice.gapCount++] = gap;
    return *this;
  }
  Choice Done() { return m_choice; }

 private:
  Choice m_choice;
};

}  // namespace

Choice UserReactionKinetics(const OptionText& modType, bool doFlash, const OptionText& validPhases) {
  Builder b;
  if (Is(modType, "VESSIX")) {
    if (doFlash) return b.Call(Site::UserVessixFlash).Done();
    if (Is(validPhases, "Vapor-Only")) return b.Call(Site::UserVessixVaporOnly).Done();
    if (Is(validPhases, "Liquid-Only")) return b.Call(Site::UserVessixLiquidOnly).Done();
    if (Is(validPhases, "Liquid-FreeWater") || Is(validPhases, "Liquid-Liquid"))
      return b.Call(Site::UserVessixTwoLiquids).Done();
    if (Is(validPhases, "Vapor-Liquid")) return b.Call(Site::UserVessixVaporLiquid).Done();
    if (Is(validPhases, "Vapor-Liquid-FreeWater") || Is(validPhases, "Vapor-Liquid-Liquid"))
      return b.Call(Site::UserVessixThreePhases).Done();
    return b.None(Gap::UserVessixOtherPhases).Done();
  }
  if (Is(modType, "TUBREX")) return b.Call(Site::UserTubrex).Done();
  if (Is(modType, "STRANDEL")) return b.Call(Site::UserStrandel).Done();
  return b.None(Gap::UserOtherModelType).Done();
}

Choice StageUserKinetics(int nr, const OptionText& reactionType, const OptionText& validPhases,
                         const OptionText& trueComponents) {
  Builder b;
  if (nr < 1) return b.None(Gap::StageNoReactions).Done();
  if (Is(reactionType, "POWERLAW")) return b.None(Gap::StagePowerLaw).Done();
  if (Is(reactionType, "USERREACTION")) return b.None(Gap::StageUserReactionSubmodels).Done();
  if (!Is(reactionType, "USER")) return b.None(Gap::StageOtherReactionType).Done();
  if (Is(validPhases, "Vapor-Liquid")) {
    return b.Call(Is(trueComponents, "No") ? Site::StageVaporLiquid : Site::StageVaporLiquidTrueComponents).Done();
  }
  if (Is(validPhases, "Vapor-Liquid-Liquid") || Is(validPhases, "Vapor-Liquid-FreeWater"))
    return b.Call(Site::StageThreePhases).Done();
  return b.None(Gap::StageUserOtherPhases).Done();
}

Choice TubrexUserKinetics(bool doFlash, const OptionText& validPhases) {
  Builder b;
  if (doFlash) return b.Call(Site::TubrexFlash).Done();
  if (Is(validPhases, "Vapor-Only")) return b.Call(Site::TubrexVaporOnly).Done();
  if (Is(validPhases, "Liquid-Only")) return b.Call(Site::TubrexLiquidOnly).Done();
  if (Is(validPhases, "Liquid-FreeWater")) return b.Call(Site::TubrexLiquidFreeWater).Done();
  if (Is(validPhases, "Vapor-Liquid")) return b.Call(Site::TubrexVaporLiquid).Done();
  if (Is(validPhases, "Vapor-Liquid-FreeWater") || Is(validPhases, "Vapor-Liquid-Liquid"))
    return b.Call(Site::TubrexThreePhases).Done();
  return b.None(Gap::TubrexOtherPhases).Done();
}

Choice TCoolUserHeatFlux(const OptionText& userHeatFlux, const OptionText& coolingType) {
  Builder b;
  if (Is(userHeatFlux, "No")) return b.None(Gap::TCoolOwnHeatFlux).Done();
  if (!Is(userHeatFlux, "Yes")) return b.None(Gap::TCoolOtherUserFlux).Done();
  if (Is(coolingType, "TCool-Spec")) return b.Call(Site::TCoolSpecHeatFlux).Done();
  if (Is(coolingType, "TCool-Prof")) return b.Call(Site::TCoolProfHeatFlux).Done();
  return b.None(Gap::TCoolOtherCoolingType).Done();
}

Choice CoolantUserHeatFlux(const OptionText& userHeatFlux) {
  Builder b;
  if (Is(userHeatFlux, "No")) return b.None(Gap::CoolantOwnHeatFlux).Done();
  return b.Call(Site::CoolantHeatFlux).Done();
}

Choice ValveTableCalls(const char* blockVersion, const OptionText& characteristic, const OptionText& flData,
                       const OptionText& xtData) {
  Builder b;
  const int version = BlockVersion(blockVersion);
  if (version >= 20) {
    const bool flNo = Is(flData, "No"), xtNo = Is(xtData, "No");
    if (xtNo && flNo) {
      b.None(Gap::ValveNoFactorTables);
    } else if (Is(xtData, "Yes") && flNo) {
      b.Call(Site::ValveXTOnly).None(Gap::ValveNoFLTable);
    } else if (xtNo && Is(flData, "Yes")) {
      b.Call(Site::ValveFLOnly).None(Gap::ValveNoXTTable);
    } else {
      b.Call(Site::ValveFL).Call(Site::ValveXT);
    }
  } else {
    if (Is(characteristic, "USRTAB"))
      b.Call(Site::ValveFLOldBlock).Call(Site::ValveXTOldBlock);
    else
      b.None(Gap::ValveOldBlockCurve);
  }
  if (Is(characteristic, "USRTAB"))
    b.Call(Site::ValveCV);
  else
    b.None(Gap::ValveBuiltInCharacteristic);
  return b.Done();
}

Choice UserReactionEnthalpies(int kbase, const OptionText& isExportedSteadyState) {
  Builder b;
  if (!Is(isExportedSteadyState, "No")) return b.None(Gap::UserNoEnthalpies).Done();
  if (kbase != 1) return b.None(Gap::UserNoEnthalpies).Done();
  return b.Call(Site::UserEnthalpyLiquid).Call(Site::UserEnthalpyVapor).Done();
}

Choice PowerLawEnthalpies(int kbase) {
  Builder b;
  if (kbase != 1) return b.None(Gap::PowerLawNoEnthalpies).Done();
  return b.Call(Site::PowerLawEnthalpyLiquid).Call(Site::PowerLawEnthalpyVapor).Done();
}

Choice LhhwEnthalpies(int kbase) {
  Builder b;
  if (kbase != 1) return b.None(Gap::LhhwNoEnthalpies).Done();
  return b.Call(Site::LhhwEnthalpyLiquid).Call(Site::LhhwEnthalpyVapor).Done();
}

int BlockVersion(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Accumulated toward the sign's end of the range, so INT_MIN is reached too.
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace reaction
}  // namespace kx
