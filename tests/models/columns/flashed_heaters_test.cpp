// The flashed heaters of the Strandel column (thermosyphon reboiler,
// condenser, pumparound): what they register, assign and send under each
// option, the counts of their equations by option and component count, the
// mends of their faults, and a reboiler solved to its balances.
#include <algorithm>
#include <cstring>
#include <new>

#include "models/columns/condenser.h"
#include "models/columns/pumparound.h"
#include "models/columns/thermosyphon.h"
#include "test_support.h"

using namespace testing_support;

namespace flashed_heaters {

// Unlike a fixture that defines a list in its set-up, this one leaves the component list to each
// test, because the counts and trees depend on it. Tests that need several cases reset the session
// between them and then call Components or TrueComponents again.
class FlashedHeatersTest : public HostTest {
 protected:
  // Names the components in the order in which the models loop over them, so BENZENE comes first
  // in the lists below and its equations are the ones TreeOf shows.
  static void Components(const std::vector<std::string>& names) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  }
  // A component list that names an electrolyte chemistry and asks for true
  // components, with the chemistry structure in the flowsheet.
  static void TrueComponents() {
    // Two components, so that the results compare directly with those of the kTwo cases. The list,
    // its options and the chemistry structure all have to exist before a model is built, since the
    // model picks its approach while it runs its assignments.
    Components({"BENZENE", "TOLUENE"});
    // The value is given in the string-set form, where a closing quote ends each element. The list
    // names the chemistry as GLYCHEM, while the models refer to it by the full structure name,
    // Chemistry.GLYCHEM.
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", KX_StrSetValue("GLYCHEM\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("Yes\""));
    NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.GLYCHEM", {});
  }
};

// The ports of a type: "NAME direction host-port-type".
std::vector<std::string> PortsOf(const KX_Container& c) {
  std::vector<std::string> out;
  for (const KX_Containable* m : c.Properties()) {
    // Members without a direction are ordinary variables, parameters or submodels and are left
    // out, so the result holds the ports alone, in registration order.
    if (m->RegisteredDirection() == KX_DirNone) continue;
    // A member that is not a KX_Type gives null here, and the text then ends in "-", as it does
    // for a port with no host type given. The direction and the host type are printed as the
    // numbers of their enums.
    auto* t = dynamic_cast<const KX_Type*>(m);
    out.push_back(m->Name() + " " + std::to_string(m->RegisteredDirection()) + " " +
                  (t && t->HostPortGiven() ? std::to_string(t->HostPort()) : "-"));
  }
  return out;
}

// The assignments of one statement, targets below B1.
std::vector<std::string> Of(int statement) {
  std::vector<std::string> out;
  // RelativeText drops the block name and the quotes round an index, so B1.X("BENZENE")=0.5 is
  // compared as X(BENZENE)=0.5. A statement that did not run gives an empty list, which the tests
  // use to show that a branch was not taken.
  for (const std::string& a : AssignmentsOf(statement)) out.push_back(RelativeText(a, "B1"));
  return out;
}

// The labels sent in group g (relative to the group base).
template <class T>
std::vector<std::string> LabelsIn(const Driven<T>& d, int g) {
  // Groups are recorded as absolute numbers, so the base of this object is subtracted to compare
  // with fixed numbers. Order and repeats are kept: an equation written per component appears once
  // for each of them.
  std::vector<std::string> out;
  for (const auto& e : d.object->SentEquations())
    if (e.group - d.groupBase == g) out.push_back(e.label);
  return out;
}

// The infix tree of the first equation sent under a label, below B1.
template <class T>
std::string TreeOf(const Driven<T>& d, const std::string& label) {
  const auto trees = WithLabel(*d.object, label);
  // A label that was never sent gives "(none)", which fails the comparison with a readable text
  // instead of calling front() on an empty list. For an equation written per component, this is
  // the one of the first component.
  return trees.empty() ? "(none)" : RelativeText(trees.front(), "B1");
}

// Builds the three types on their own, with no flowsheet and no component list, so what is
// compared is registration alone. Order counts as much as content: a member moved, added or
// dropped shows up as a difference in the list.
TEST_F(FlashedHeatersTest, MembersAreRegisteredInOrderWithTheirClassesDescriptionsAndPorts) {
  KX_THERMOSYPHON reboiler(true, nullptr);
  // Each entry reads name, class in brackets and description, with "-" where there is none.
  // Descriptions must match to the letter, down to the blank that ends the text of QRT.
  EXPECT_EQ(Members(reboiler),
            (std::vector<std::string>{
                "DEL_VL [KX_Global<KX_REALPARAMETER>] -",
                "DELTA_T [KX_Global<KX_REALPARAMETER>] -",
                "EPS [KX_Global<KX_REALPARAMETER>] -",
                "GLOBALTIMESCALER [KX_Global<KX_TIMESCALERPARAMETER>] Seconds per model time unit",
                "P_MAX [KX_Global<KX_REALPARAMETER>] Pressure upper limit (bar)",
                "P_MIN [KX_Global<KX_REALPARAMETER>] Pressure lower limit (bar)",
                "T_MAX [KX_Global<KX_REALPARAMETER>] Temperature upper limit (C)",
                "T_MIN [KX_Global<KX_REALPARAMETER>] Temperature lower limit (C)",
                "UCF15 [KX_Global<KX_REALPARAMETER>] -",
                "UCF18 [KX_Global<KX_REALPARAMETER>] -",
                "UCF6 [KX_Global<KX_REALPARAMETER>] -",
                "TIMESCALER [KX_TIMESCALERPARAMETER] -",
                "MJ_TO_GJ [KX_REALPARAMETER] -",
                "VALIDPHASES [KX_VALIDFWFLASHPHASETYPE] Valid phases",
                "HEATOPT [KX_HEATOPTTYPE] Heat transfer option",
                "LMTDFLOWDIR [KX_LMTDFLOWDIRTYPE] Flow direction for LMTD calculation",
                "HTCOPT [KX_HTCTYPE_THERMOSYPHON] Calculation method for overall heat transfer coeff.",
                "HTCBASIS [KX_FLOWTYPE_THERMOSYPHON] Flow basis for HTC powerlaw",
                "P_DROPR [KX_PRESS_DIFF] Specified pressure drop",
                "P_DROP [KX_PRESS_DIFF] Actual pressure drop",
                "QRT [KX_ENTHFLOW] Actual duty ",
                "QR [KX_ENTHFLOW] Specified duty",
                "Q [KX_ENTHFLOW] Actual duty",
                "QHT [KX_ENTHFLOW] Heat transfered from condensing/evaporating medium",
                "QL [KX_ENTHFLOW] Heat transfered from medium assuming complete condensation/evaporation",
                "TMED [KX_TEMPERATURE] Heating medium temperature",
                "UA [KX_HT_COEF_AREA] Heat transfer coefficient",
                "A_EXCH [KX_AREA] Exchanger area",
                "TMED_IN [KX_TEMPERATURE] Inlet medium temperature",
                "TMED_OUT [KX_TEMPERATURE] Outlet medium temperature",
                "LMTD [KX_TEMP_DIFF] Log mean temperature difference",
                "HEATCP [KX_CP_MASS_LIQ] Medium specific heat capacity",
                "FL_MED [KX_FLOW_MASS] Medium flow rate",
                "MASS_MED [KX_MASS] Medium mass holdup",
                "LAMBDA_HEAT [KX_ENTH_MASS] Latent heat of heating medium",
                "LF [KX_FRACTION] Liquid fraction",
                "LF1 [KX_FRACTION] Liquid 1 fraction",
                "LF2 [KX_FRACTION] Liquid 2 fraction",
                "VF [KX_FRACTION] Vapor fraction",
                "BETA [KX_FRACTION] Liquid split fraction",
                "X [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid mole fraction",
                "X1 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 1 mole fraction",
                "X2 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 2 mole fraction",
                "Y [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Vapor mole fraction",
                "HL [KX_ENTH_MOL_LIQ] Liquid molar enthalpy",
                "HL1 [KX_ENTH_MOL_LIQ] Liquid 1 molar enthalpy",
                "HL2 [KX_ENTH_MOL_LIQ] Liquid 2 molar enthalpy",
                "HV [KX_ENTH_MOL_VAP] Vapor molar enthalpy",
                "T [KX_TEMPERATURE] Heater temperature",
                "P [KX_PRESSURE] Heater pressure",
                "H_DIFF [KX_ENTH_MOL] -",
                "V [KX_VOLUME] Total volume",
                "VL [KX_VOLUME] Liquid volume",
                "MW [KX_MOLWEIGHT] Mixed molar weight",
                "MWV [KX_MOLWEIGHT] Vapor molar weight",
                "MWL [KX_MOLWEIGHT] Liquid molar weight",
                "MWL1 [KX_MOLWEIGHT] Liquid 1 molar weight",
                "MWL2 [KX_MOLWEIGHT] Liquid 2 molar weight",
                "RHOL [KX_DENS_MOL_LIQ] Liquid molar density",
                "RHOL1 [KX_DENS_MOL_LIQ] Liquid 1 molar density",
                "RHOL2 [KX_DENS_MOL_LIQ] Liquid 2 molar density",
                "RHOV [KX_DENS_MOL_VAP] Vapor molar density",
                "HTC_PROC [KX_HEAT_TRANS_COEFF] Process heat transfer coefficient",
                "HTC_MED [KX_HEAT_TRANS_COEFF] Medium heat transfer coefficient",
                "UA_REF [KX_HT_COEF_AREA] Reference overall heat transfer coefficient",
                "HTC_PROC_REF [KX_HEAT_TRANS_COEFF] Reference process heat transfer coefficient",
                "HTC_MED_REF [KX_HEAT_TRANS_COEFF] Reference medium heat transfer coefficient",
                "F_REF [KX_FLOW_MOL] Reference molar flow",
                "F_PROC_REF [KX_FLOW_MOL] Reference process molar flow",
                "FM_REF [KX_FLOW_MASS] Reference mass flow",
                "FM_PROC_REF [KX_FLOW_MASS] Reference process mass flow",
                "FM_MED_REF [KX_FLOW_MASS] Reference medium mass flow",
                "UEXP [KX_CONSTANT] HTC power-law exponent",
                "UEXP_PROC [KX_CONSTANT] Process power-law exponent",
                "UEXP_MED [KX_CONSTANT] Medium HTC power-law exponent",
                "D_O [KX_LENGTH] Tube outer diameter",
                "D_I [KX_LENGTH] Tube inner diameter",
                "KW [KX_CONDUCTIVITY] Tube thermal conductivity",
                "PUMPIN [KX_MATERIALPORT] -",
                "LIQOUT [KX_MATERIALPORT] -",
                "VAPOUT [KX_MATERIALPORT] -",
                "IN_HS [KX_HEATPORT] -",
                "OUT_HS [KX_HEATPORT] -",
                "RIVIDUVIV [KX_YESNO] Flash uses True Components",
                "GEN [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] Electrolyte chemistry component generation rate",
                "FT [KX_FLOW_MOL_LIQ] -",
                "ZT [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
                "CHEMID [KX_STRINGPARAMETER] -",
                "GLOBALCHEM [KX_STRINGSET] -",
                "SIMAPP [KX_STRINGSET] Simulation approach",
                "SSIMAPP [KX_STRINGPARAMETER] -",
                "CHEMISTRYNAME [KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>] Name of the Global Structure of Electrolyte "
                "Chemistry Information",
                "KX_PFLASH2_SET1 [KX_INTEGERSET] -",
                "PFLASH2 [KX_ARRAY_I<KX_PROPS_FLASH2, KX_PROPS_FLASH2>] -",
                "KX_PEFLASH2_SET1 [KX_INTEGERSET] -",
                "PEFLASH2 [KX_ARRAY_I<KX_PROPS_EFLASH, KX_PROPS_EFLASH>] -",
                "KX_PFLASH3_SET1 [KX_INTEGERSET] -",
                "PFLASH3 [KX_ARRAY_I<KX_PROPS_FLASH3, KX_PROPS_FLASH3>] -",
                "KX_PFLASH2W_SET1 [KX_INTEGERSET] -",
                "PFLASH2W [KX_ARRAY_I<KX_PROPS_FLASH2W, KX_PROPS_FLASH2W>] -",
            }));
  // The ports come out in the order of the member list above, the three material ports before the
  // two heat ports.
  EXPECT_EQ(PortsOf(reboiler),
            (std::vector<std::string>{"PUMPIN 4 0", "LIQOUT 8 0", "VAPOUT 8 0", "IN_HS 4 2", "OUT_HS 8 2"}));

  KX_CONDENSER condenser(true, nullptr);
  // The condenser differs from the reboiler in more than its ports: it has GLOBALPDRIVEN and
  // CALCTYPE, and it ends with ISEXTERNAL, OUT_CHS and HPC. Those three follow the flash
  // submodels, so the member list does not close with a submodel array as the other two do.
  EXPECT_EQ(Members(condenser),
            (std::vector<std::string>{
                "DELTA_T [KX_Global<KX_REALPARAMETER>] -",
                "EPS [KX_Global<KX_REALPARAMETER>] -",
                "GLOBALPDRIVEN [KX_Global<KX_LOGICALPARAMETER>] Simulation is pressure driven",
                "GLOBALTIMESCALER [KX_Global<KX_TIMESCALERPARAMETER>] Seconds per model time unit",
                "T_MAX [KX_Global<KX_REALPARAMETER>] Temperature upper limit (C)",
                "T_MIN [KX_Global<KX_REALPARAMETER>] Temperature lower limit (C)",
                "UCF15 [KX_Global<KX_REALPARAMETER>] -",
                "UCF18 [KX_Global<KX_REALPARAMETER>] -",
                "UCF6 [KX_Global<KX_REALPARAMETER>] -",
                "TIMESCALER [KX_TIMESCALERPARAMETER] -",
                "MJ_TO_GJ [KX_REALPARAMETER] -",
                "VALIDPHASES [KX_VALIDFWFLASHPHASETYPE] Valid phases",
                "HEATOPT [KX_HEATOPTTYPE2_CONDENSER] Heat transfer option",
                "LMTDFLOWDIR [KX_LMTDFLOWDIRTYPE] Flow direction for LMTD calculation",
                "HTCOPT [KX_HTCTYPE_CONDENSER] Calculation method for overall heat transfer coeff.",
                "HTCBASIS [KX_FLOWTYPE_CONDENSER] Flow basis for HTC powerlaw",
                "CALCTYPE [KX_HXTYPE_CONDENSER] Calculation type for heat exchanger",
                "P_DIFF [KX_PRESS_DIFF] Actual pressure drop",
                "QR [KX_ENTHFLOW] Specified duty",
                "Q [KX_ENTHFLOW] Actual duty",
                "QHT [KX_ENTHFLOW] Heat transfered from evaporating medium",
                "QL [KX_ENTHFLOW] Heat transfered from medium assuming complete evaporation",
                "TMED [KX_TEMPERATURE] Cooling medium temperature",
                "UA [KX_HT_COEF_AREA] Overall heat transfer coefficient x area",
                "A_EXCH [KX_AREA] Exchanger area",
                "TMED_IN [KX_TEMPERATURE] Condenser cooling medium inlet temperature",
                "TMED_OUT [KX_TEMPERATURE] Condenser cooling medium outlet temperature",
                "LMTD [KX_TEMP_DIFF] Log mean tempemperature difference",
                "HEATCP [KX_CP_MASS_LIQ] Medium specific heat capacity",
                "FL_MED [KX_FLOW_MASS] Medium flow rate",
                "MASS_MED [KX_MASS] Medium mass holdup",
                "LAMBDA_HEAT [KX_ENTH_MASS] Latent heat of heating/cooling medium",
                "LF [KX_FRACTION] Liquid fraction",
                "LF1 [KX_FRACTION] Liquid 1 fraction",
                "LF2 [KX_FRACTION] Liquid 2 fraction",
                "BETA [KX_FRACTION] Moles liquid 1 / total moles liquid",
                "VF [KX_FRACTION] Vapor fraction",
                "X [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid mole fraction",
                "X1 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 1 mole fraction",
                "X2 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 2 mole fraction",
                "Y [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Vapor mole fraction",
                "HL [KX_ENTH_MOL_LIQ] Liquid molar enthalpy",
                "HL1 [KX_ENTH_MOL_LIQ] Liquid 1 molar enthalpy",
                "HL2 [KX_ENTH_MOL_LIQ] Liquid 2 molar enthalpy",
                "HV [KX_ENTH_MOL_VAP] Vapor molar enthalpy",
                "T [KX_TEMPERATURE] Heater temperature",
                "P [KX_PRESSURE] Heater pressure",
                "MW [KX_MOLWEIGHT] Mixed molar weight",
                "MWV [KX_MOLWEIGHT] Vapor molar weight",
                "MWL [KX_MOLWEIGHT] Liquid molar weight",
                "MWL1 [KX_MOLWEIGHT] Liquid 1 molar weight",
                "MWL2 [KX_MOLWEIGHT] Liquid 2 molar weight",
                "RHO [KX_DENS_MOL] Molar density",
                "RHOV [KX_DENS_MOL_VAP] Vapor molar density",
                "RHOL [KX_DENS_MOL_LIQ] Liquid molar density",
                "RHOL1 [KX_DENS_MOL_LIQ] Liquid 1 molar density",
                "RHOL2 [KX_DENS_MOL_LIQ] Liquid 2 molar density",
                "HTC_PROC [KX_HEAT_TRANS_COEFF] Process heat transfer coefficient",
                "HTC_MED [KX_HEAT_TRANS_COEFF] Medium heat transfer coefficient",
                "UA_REF [KX_HT_COEF_AREA] Reference overall heat transfer coefficient",
                "HTC_PROC_REF [KX_HEAT_TRANS_COEFF] Reference process heat transfer coefficient",
                "HTC_MED_REF [KX_HEAT_TRANS_COEFF] Reference medium heat transfer coefficient",
                "F_REF [KX_FLOW_MOL] Reference molar flow",
                "F_PROC_REF [KX_FLOW_MOL] Reference process molar flow",
                "FM_REF [KX_FLOW_MASS] Reference mass flow",
                "FM_PROC_REF [KX_FLOW_MASS] Reference process mass flow",
                "FM_MED_REF [KX_FLOW_MASS] Reference medium mass flow",
                "UEXP [KX_CONSTANT] HTC power-law exponent",
                "UEXP_PROC [KX_CONSTANT] Process power-law exponent",
                "UEXP_MED [KX_CONSTANT] Medium HTC power-law exponent",
                "D_O [KX_LENGTH] Tube outer diameter",
                "D_I [KX_LENGTH] Tube inner diameter",
                "KW [KX_CONDUCTIVITY] Tube thermal conductivity",
                "VAPIN [KX_MATERIALPORT_EXT] -",
                "LIQOUT [KX_MATERIALPORT_EXT] -",
                "FON [KX_KX_MIMATERIALPORT] -",
                "IN_HS [KX_KX_MIHEATPORT] -",
                "OUT_HS [KX_HEATPORT] -",
                "RIVIDUVIV [KX_YESNO] Flash uses True Components",
                "GEN [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] Electrolyte chemistry component generation rate",
                "CHEMID [KX_STRINGPARAMETER] -",
                "GLOBALCHEM [KX_STRINGSET] -",
                "SIMAPP [KX_STRINGSET] Simulation approach",
                "SSIMAPP [KX_STRINGPARAMETER] -",
                "CHEMISTRYNAME [KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>] Name of the Global Structure of Electrolyte "
                "Chemistry Information",
                "KX_PFLASH2_SET1 [KX_INTEGERSET] -",
                "PFLASH2 [KX_ARRAY_I<KX_PROPS_FLASH2, KX_PROPS_FLASH2>] -",
                "KX_PEFLASH2_SET1 [KX_INTEGERSET] -",
                "PEFLASH2 [KX_ARRAY_I<KX_PROPS_EFLASH, KX_PROPS_EFLASH>] -",
                "KX_PFLASH3_SET1 [KX_INTEGERSET] -",
                "PFLASH3 [KX_ARRAY_I<KX_PROPS_FLASH3, KX_PROPS_FLASH3>] -",
                "KX_PFLASH2W_SET1 [KX_INTEGERSET] -",
                "PFLASH2W [KX_ARRAY_I<KX_PROPS_FLASH2W, KX_PROPS_FLASH2W>] -",
                "ISEXTERNAL [KX_LOGICALPARAMETER] True for ExternalCondenser option in Strandel",
                "OUT_CHS [KX_HEATPORT] Condenser Heat Stream (Optional)",
                "HPC [KX_CONNECTION] -",
            }));
  // OUT_CHS comes last because it is registered after the submodels. FON and IN_HS take several
  // connections and still appear once each, since it is the port that is listed and not its
  // connections.
  EXPECT_EQ(PortsOf(condenser),
            (std::vector<std::string>{"VAPIN 4 0", "LIQOUT 8 0", "FON 4 0", "IN_HS 4 2", "OUT_HS 8 2", "OUT_CHS 8 2"}));

  KX_PUMPAROUND pumparound(true, nullptr);
  // Eight pairs of index set and submodel array close this list, against four in the reboiler and
  // the condenser, because the pumparound also has cases without a vapour or without a liquid.
  // Each index set stands just before its array.
  EXPECT_EQ(Members(pumparound),
            (std::vector<std::string>{
                "DELTA_T [KX_Global<KX_REALPARAMETER>] -",
                "P_MAX [KX_Global<KX_REALPARAMETER>] Pressure upper limit (bar)",
                "P_MIN [KX_Global<KX_REALPARAMETER>] Pressure lower limit (bar)",
                "T_MAX [KX_Global<KX_REALPARAMETER>] Temperature upper limit (C)",
                "T_MIN [KX_Global<KX_REALPARAMETER>] Temperature lower limit (C)",
                "SOURCESTAGE [KX_INTEGERPARAMETER] Source draw stage",
                "SOURCEPHASE [KX_VALIDSHORTPHASETYPE] Source phase",
                "DESTVAP [KX_INTEGERPARAMETER] Vapor destination stage",
                "DESTVAPTYPE [KX_DESTPARAMETER_PUMPAROUND] Vapor destination type",
                "DESTLIQ [KX_INTEGERPARAMETER] Liquid destination stage",
                "DESTLIQTYPE [KX_DESTPARAMETER_PUMPAROUND] Liquid destination type",
                "VALIDPHASES [KX_VALIDFWPHASETYPE] Valid phases",
                "LIQIDMETHOD [KX_LIQIDMETHODPARAM] Liquid phase identification method",
                "KEYCOMPS [KX_STRINGSET] Key components",
                "PUMPIN [KX_MATERIALPORT] -",
                "LIQOUT [KX_MATERIALPORT] -",
                "VAPOUT [KX_MATERIALPORT] -",
                "IN_HS [KX_HEATPORT] -",
                "OUT_HS [KX_HEATPORT] -",
                "P_DROPR [KX_PRESS_DIFF] Specified pressure drop",
                "P_DROP [KX_PRESS_DIFF] Pressure drop",
                "QR [KX_ENTHFLOW] Specified duty",
                "Q [KX_ENTHFLOW] Actual duty",
                "LF [KX_FRACTION] Liquid fraction",
                "LF1 [KX_FRACTION] Liquid 1 fraction",
                "LF2 [KX_FRACTION] Liquid 2 fraction",
                "VF [KX_FRACTION] Vapor fraction",
                "BETA [KX_FRACTION] Liquid split fraction",
                "X [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid mole fraction",
                "X1 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 1 mole fraction",
                "X2 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 2 mole fraction",
                "Y [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Vapor mole fraction",
                "HL [KX_ENTH_MOL_LIQ] Liquid molar enthalpy",
                "HL1 [KX_ENTH_MOL_LIQ] Liquid 1 molar enthalpy",
                "HL2 [KX_ENTH_MOL_LIQ] Liquid 2 molar enthalpy",
                "HV [KX_ENTH_MOL_VAP] Vapor molar enthalpy",
                "RHOL [KX_DENS_MOL_LIQ] Liquid molar density",
                "RHOL1 [KX_DENS_MOL_LIQ] Liquid 1 molar density",
                "RHOL2 [KX_DENS_MOL_LIQ] Liquid 2 molar density",
                "RHOV [KX_DENS_MOL_VAP] Vapor molar density",
                "T [KX_TEMPERATURE] Heater temperature",
                "P [KX_PRESSURE] Heater pressure",
                "H_DIFF [KX_ENTH_MOL] -",
                "RIVIDUVIV [KX_YESNO] Flash uses True Components",
                "GEN [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] Electrolyte chemistry component generation rate",
                "FT [KX_FLOW_MOL_LIQ] -",
                "ZT [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
                "CHEMID [KX_STRINGPARAMETER] -",
                "GLOBALCHEM [KX_STRINGSET] -",
                "SIMAPP [KX_STRINGSET] Simulation approach",
                "SSIMAPP [KX_STRINGPARAMETER] -",
                "CHEMISTRYNAME [KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>] Name of the Global Structure of Electrolyte "
                "Chemistry Information",
                "KX_PVAP_SET1 [KX_INTEGERSET] -",
                "PVAP [KX_ARRAY_I<KX_PROPS_VAPOR, KX_PROPS_VAPOR>] -",
                "KX_PLIQ_SET1 [KX_INTEGERSET] -",
                "PLIQ [KX_ARRAY_I<KX_PROPS_LIQUID, KX_PROPS_LIQUID>] -",
                "KX_PELIQ_SET1 [KX_INTEGERSET] -",
                "PELIQ [KX_ARRAY_I<KX_PROPS_EFLASH, KX_PROPS_EFLASH>] -",
                "KX_PLIQW_SET1 [KX_INTEGERSET] -",
                "PLIQW [KX_ARRAY_I<KX_PROPS_LWE, KX_PROPS_LWE>] -",
                "KX_PFLASH2_SET1 [KX_INTEGERSET] -",
                "PFLASH2 [KX_ARRAY_I<KX_PROPS_FLASH2, KX_PROPS_FLASH2>] -",
                "KX_PEFLASH2_SET1 [KX_INTEGERSET] -",
                "PEFLASH2 [KX_ARRAY_I<KX_PROPS_EFLASH, KX_PROPS_EFLASH>] -",
                "KX_PFLASH3_SET1 [KX_INTEGERSET] -",
                "PFLASH3 [KX_ARRAY_I<KX_PROPS_FLASH3, KX_PROPS_FLASH3>] -",
                "KX_PFLASH2W_SET1 [KX_INTEGERSET] -",
                "PFLASH2W [KX_ARRAY_I<KX_PROPS_FLASH2W, KX_PROPS_FLASH2W>] -",
            }));
  EXPECT_EQ(PortsOf(pumparound),
            (std::vector<std::string>{"PUMPIN 4 0", "LIQOUT 8 0", "VAPOUT 8 0", "IN_HS 4 2", "OUT_HS 8 2"}));
}

// Each type's identity, and the trailing fields a new object starts with:
// zero whatever the storage held before, the container as given.
template <class T>
void CheckIdentityAndTrailingFields(const char* identity, const char* lower) {
  // Names the type in any failure below, since the same lines run for three types.
  SCOPED_TRACE(identity);
  EXPECT_STREQ(T::KX_ContainerId(), identity);
  // Raw storage with the size and alignment of the type lets the test decide what the memory holds
  // before the object is made.
  alignas(T) unsigned char storage[sizeof(T)];
  // Fills every byte with a value other than zero, so a trailing field that the constructor failed
  // to set would not read as 0 by luck.
  std::memset(storage, 0xA5, sizeof storage);
  // Placement new builds the object in the prepared bytes and allocates nothing. The fill has to
  // come first, as writing over a live object would destroy it.
  T* object = new (storage) T(false, nullptr);
  EXPECT_STREQ(object->KX_DefaultDESCRIPTION(), identity);
  // The second text is the same identity in another mix of upper and lower case. The next check
  // gives the identity of another type, so a test that accepted any text would be caught.
  EXPECT_TRUE(object->ContainerDerivesFrom(lower));
  EXPECT_FALSE(object->ContainerDerivesFrom("Model STAGE\tV10"));
  EXPECT_EQ(object->m_kx.groupBase, 0);
  EXPECT_EQ(object->m_kx.localEquations, 0);
  EXPECT_EQ(object->m_kx.localNonZeros, 0);
  EXPECT_EQ(object->m_kx.container, nullptr);
  // The storage is a local array, so the object is ended by calling its destructor; delete would
  // try to free memory that was not allocated.
  object->~T();
}

TEST_F(FlashedHeatersTest, IdentitiesOptionTypesAndZeroedTrailingFields) {
  CheckIdentityAndTrailingFields<KX_THERMOSYPHON>("Model THERMOSYPHON\tV10", "model thermosyphon\tv10");
  CheckIdentityAndTrailingFields<KX_CONDENSER>("Model CONDENSER\tV10", "MODEL CONDENSER\tv10");
  CheckIdentityAndTrailingFields<KX_PUMPAROUND>("Model PUMPAROUND\tV10", "model pumparound\tV10");

  // The model-local option types: default and valid values in order.
  using V = std::vector<std::string>;
  // The reboiler and the condenser have separate classes for these two options but share the valid
  // values, so one list serves both.
  const V htc = {"Film Coefficient", "Fixed", "Power-Law Medium", "Power-Law Process"};
  const V basis = {"Mass", "Mole"};
  struct Case {
    // Points at an option object declared below, through the common base class. The objects are
    // locals of this test and outlive the table that refers to them.
    KX_STRINGPARAMETER* option;
    const char* defaultValue;
    V valid;
  };
  KX_HTCTYPE_THERMOSYPHON reboilerHtc;
  KX_FLOWTYPE_THERMOSYPHON reboilerBasis;
  KX_HEATOPTTYPE2_CONDENSER condenserHeat;
  KX_HTCTYPE_CONDENSER condenserHtc;
  KX_FLOWTYPE_CONDENSER condenserBasis;
  KX_HXTYPE_CONDENSER calcType;
  KX_DESTPARAMETER_PUMPAROUND destination;
  // The default need not be the first valid value: "Fixed" is the second of four and "STAGE" the
  // last of three. Default and list are therefore checked separately.
  const std::vector<Case> cases = {
      {&reboilerHtc, "Fixed", htc},
      {&reboilerBasis, "Mass", basis},
      {&condenserHeat, "Constant duty", {"Constant duty", "Constant temperature", "Evaporating", "LMTD"}},
      {&condenserHtc, "Fixed", htc},
      {&condenserBasis, "Mass", basis},
      {&calcType, "Process on shell-side", {"Process on shell-side", "Process on tube-side"}},
      {&destination, "STAGE", {"CONDENSER", "DECANTER", "STAGE"}},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.option->v(), c.defaultValue);
    EXPECT_EQ(c.option->VALID().v().Strings(), c.valid) << c.defaultValue;
  }
}

// Equations a type adds for its settings and component list, as sent and as
// its set-up counted them (they must agree); "" when the host reported
// nothing, else its reports.
template <class T>
std::pair<int, std::string> CountOf(const Settings& settings, const std::vector<std::string>& components,
                                    const std::function<void(T&)>& before = nullptr) {
  // Starts each count from an empty session, so callers can count several types in a row without
  // resetting in between, and reports of an earlier count do not show up in this one. The
  // component list is defined after the reset and before the model is built.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, components);
  Driven<T> d(settings, before);
  // Checked here so that every count in the tables also compares the equations sent with the
  // number found by the set-up.
  EXPECT_EQ(d.Equations(), d.object->m_kx.localEquations);
  // The reports are read while the model still exists. Returning them with the count lets one
  // comparison cover both.
  return {d.Equations(), AllDiagnostics()};
}

// One, two and three components: three points check the constant and the factor of a formula in n
// at once. For 30 + 5 * n they give 35, 40 and 45.
const std::vector<std::string> kOne = {"BENZENE"}, kTwo = {"BENZENE", "TOLUENE"},
                               kThree = {"BENZENE", "TOLUENE", "WATER"};

// The expected numbers are formulas in the number of components n, so an equation written per
// component in place of once, or the reverse, changes the slope and fails.
TEST_F(FlashedHeatersTest, EquationCountsFollowTheOptionsAndTheComponentCount) {
  // Connected at both ends, the heat ports need no equation to close them. The reboiler with
  // neither end connected sends one more, KX_Eqn121, as the next test shows: 41 for two components
  // against 30 + 10 = 40 here.
  const Settings bothHeatPorts = {{"IN_HS.CONNECTED", "true"}, {"OUT_HS.CONNECTED", "true"}};
  const Settings film = {{"VALIDPHASES", "Vapor-Liquid-Liquid"},
                         {"HEATOPT", "LMTD"},
                         {"HTCOPT", "Film Coefficient"},
                         {"HTCBASIS", "Mole"}};
  const Settings vapourOnly = {{"VALIDPHASES", "Vapor-Only"}};
  // The condenser with one feed on FON and one heat stream on IN_HS.
  auto oneFeedOneHeatStream = [](KX_CONDENSER& c) {
    c.FON.Connect("F1");
    c.IN_HS.Connect("H1");
  };
  // Loops over pointers so that the lists are not copied into the range. CountOf resets the
  // session itself, so no reset is needed here.
  for (const auto* names : {&kOne, &kTwo, &kThree}) {
    const int n = static_cast<int>(names->size());
    SCOPED_TRACE(std::to_string(n) + " components");
    // Reboiler, vapour and liquid, constant duty, fixed coefficient.
    EXPECT_EQ(CountOf<KX_THERMOSYPHON>(bothHeatPorts, *names), std::make_pair(30 + 5 * n, std::string()));
    // Reboiler, two liquids, LMTD rating with film coefficients on a molar
    // basis, no heat stream in.
    EXPECT_EQ(CountOf<KX_THERMOSYPHON>(film, *names), std::make_pair(44 + 6 * n, std::string()));
    // One feed and one heat stream put one term in each connection sum; they do not add an
    // equation of their own per connection. The counts are 25, 29 and 33.
    EXPECT_EQ(CountOf<KX_CONDENSER>({{"OUT_HS.CONNECTED", "true"}}, *names, oneFeedOneHeatStream),
              std::make_pair(21 + 4 * n, std::string()));
    EXPECT_EQ(CountOf<KX_PUMPAROUND>(bothHeatPorts, *names), std::make_pair(26 + 5 * n, std::string()));
    // Without a liquid the case needs fewer ties and outlet equations, and the growth per
    // component falls from 5 to 3: 26, 29 and 32.
    EXPECT_EQ(CountOf<KX_PUMPAROUND>(vapourOnly, *names), std::make_pair(23 + 3 * n, std::string()));
  }
}

// Checks the announcement, made before the equations themselves are sent: the group and the number
// of nonzeros or equations of each entry, and their order.
TEST_F(FlashedHeatersTest, ReboilerAnnouncesEachStatementInItsGroupWithItsNonzeros) {
  Components(kTwo);
  Driven<KX_THERMOSYPHON> d;
  const std::vector<std::string> expected = {
      // The flash links: one group each, two nonzeros, per shared component.
      "KX_Eqn1 g1 nz2", "KX_Eqn2 g2 nz2", "KX_Eqn3 g3 nz2", "KX_Eqn3 g3 nz2", "KX_Eqn4 g4 nz2", "KX_Eqn4 g4 nz2",
      "KX_Eqn5 g5 nz2", "KX_Eqn5 g5 nz2", "KX_Eqn6 g6 nz2", "KX_Eqn7 g7 nz2", "KX_Eqn8 g8 nz2", "KX_Eqn9 g9 nz2",
      "KX_Eqn10 g10 nz2", "KX_Eqn11 g11 nz2", "KX_Eqn12 g12 nz2", "KX_Eqn13 g13 nz2",
      // The flow balance, the outlets and mixture.
      "KX_Eqn64 g64 nz3", "KX_Eqn67 g65 nz1", "KX_Eqn68 g65 nz3", "KX_Eqn71 g65 nz2", "KX_Eqn71 g65 nz2",
      "KX_Eqn72 g65 nz2", "KX_Eqn73 g65 nz2", "KX_Eqn74 g65 nz1", "KX_Eqn75 g65 nz2", "KX_Eqn75 g65 nz2",
      "KX_Eqn76 g65 nz2", "KX_Eqn77 g65 nz2", "KX_Eqn78 g65 nz6", "KX_Eqn79 g65 nz5",
      // Pressure drop and outlet conditions, one group each.
      "KX_Eqn95 g66 nz3", "KX_Eqn96 g67 nz2", "KX_Eqn97 g68 nz2", "KX_Eqn98 g69 nz2", "KX_Eqn99 g70 nz2",
      // Constant duty: two procedure equations (announced as one run of
      // their group) and the heat stream; no heat port connected: IN_HS
      // carries nothing; the duty per mole and the drop.
      "KX_Eqn100 g71 eq2", "KX_Eqn102 g71 nz3", "KX_Eqn121 g72 nz1", "KX_Eqn122 g73 eq1", "KX_Eqn123 g74 eq1"};
  // Equations written per component appear twice, once for each of the two components. Counting
  // the eq2 entry as two, the list holds 41 equations.
  EXPECT_EQ(d.Announced(), expected);
  // The calls are listed one by one, so KX_Eqn100 and KX_Eqn101 are two entries here, though the
  // announcement shows them as one run of two under the first label.
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{
                           "KX_Eqn100 g71 KXProc_PQSPEC site 145608624 mode 5 eq1",
                           "KX_Eqn101 g71 KXProc_PMINRAMPA site 145608048 mode 0 eq1",
                           "KX_Eqn122 g73 KXProc_PDIVIDE site 145609904 mode 20 eq1",
                           "KX_Eqn123 g74 KXProc_PMINRAMP site 145609264 mode 0 eq1",
                       }));
  EXPECT_EQ(AllDiagnostics(), "");
}

// Each case switches one or two options and checks only the trees that those options change. The
// trees are compared as text, so the order of terms and the brackets matter as well.
TEST_F(FlashedHeatersTest, ReboilerSendsTheTreesOfItsBalancesHeatOptionsAndCoefficients) {
  struct Case {
    Settings settings;
    std::vector<std::pair<std::string, std::string>> trees;
  };
  // With true components the feed is balanced against FT and ZT with the generation terms. With
  // two liquids BETA weights the liquids. Under "Condensing" the duty is the smaller of what the
  // area transfers (QHT) and what the medium gives off on full condensation (QL). EPS is added to
  // the coefficients in the film equation so that no quotient divides by zero when one of them is
  // zero.
  const std::vector<Case> cases = {
      {{{"RIVIDUVIV", "Yes"}},
       {{"KX_Eqn65", "PUMPIN.F - FT * (1.0 - sigma(GEN(BENZENE), GEN(TOLUENE)))"},
        {"KX_Eqn70", "PUMPIN.F * PUMPIN.Z(BENZENE) - FT * (ZT(BENZENE) - GEN(BENZENE))"},
        {"KX_Eqn18", "PEFLASH2(1).ZT(BENZENE) - ZT(BENZENE)"}}},
      {{{"VALIDPHASES", "Vapor-Liquid-FreeWater"}},
       {{"KX_Eqn84", "LIQOUT.Z(BENZENE) - (BETA * X1(BENZENE) + (1 - BETA) * X2(BENZENE))"},
        {"KX_Eqn93", "1.0 - RHOL * (BETA / RHOL1 + (1.0 - BETA) / RHOL2)"},
        {"KX_Eqn51", "PFLASH2W(1).Z(BENZENE) - PUMPIN.Z(BENZENE)"}}},
      {{{"HEATOPT", "Condensing"}},
       {{"KX_Eqn112", "QHT - UA * UCF6 * (TMED - T)"},
        {"KX_Eqn113", "QL - FL_MED * LAMBDA_HEAT * MJ_TO_GJ"},
        {"KX_Eqn114", "Q - min(QHT, QL)"},
        {"KX_Eqn115", "OUT_HS.Q + (Q - IN_HS.Q)"}}},
      {{{"HEATOPT", "LMTD"}, {"HTCOPT", "Power-Law Medium"}},
       {{"KX_Eqn108", "Q - max(FL_MED, EPS) * HEATCP * (TMED_IN - TMED_OUT) / UCF18"},
        {"HTC_PLH_UA_mass", "UA - UA_REF * (FL_MED / FM_REF) ^ UEXP"}}},
      {{{"HEATOPT", "Dynamic"}, {"HTCOPT", "Power-Law Process"}},
       {{"KX_Eqn118",
         "MASS_MED * HEATCP * ($TMED_OUT * (3600 / TIMESCALER)) / UCF18 + "
         "(Q - FL_MED * HEATCP * (TMED_IN - TMED_OUT) / UCF18)"},
        {"HTC_PLH_UA_mass", "UA - UA_REF * (PUMPIN.F * MW / FM_REF) ^ UEXP"}}},
      {{{"HEATOPT", "LMTD"}, {"HTCOPT", "Film Coefficient"}},
       {{"HTC_film_htcp_mass", "HTC_PROC - HTC_PROC_REF * (PUMPIN.F * MW / FM_PROC_REF) ^ UEXP_PROC"},
        {"HTC_film_htcm_mass", "HTC_MED - HTC_MED_REF * (FL_MED / FM_MED_REF) ^ UEXP_MED"},
        {"HTC_film_UA_HT",
         "A_EXCH / (UA + EPS) - (1 / (HTC_MED + EPS) + D_O / D_I / (HTC_PROC + EPS) + "
         "UCF15 * D_O * ln(D_O / D_I) / (2 * KW))"}}},
  };
  for (const Case& c : cases) {
    Components(kTwo);
    Driven<KX_THERMOSYPHON> d(c.settings);
    // The first setting's value names the case in a failure, so each case needs at least one
    // setting.
    for (const auto& [label, tree] : c.trees) EXPECT_EQ(TreeOf(d, label), tree) << c.settings[0].second;
    EXPECT_EQ(AllDiagnostics(), "");
    kvt::ResetSession();
  }
}

// Groups 71, 72 and 75 vary independently: the heat option fills the first, the heat ports the
// second, and the coefficient option, with its basis, the third.
TEST_F(FlashedHeatersTest, ReboilerGroupsFollowTheHeatOptionTheHeatPortsAndTheCoefficientOption) {
  using V = std::vector<std::string>;
  struct Case {
    Settings settings;
    // An empty list means the group must send nothing, which is checked just as strictly as a list
    // of labels.
    V heat, ports, coefficient;  // labels of groups 71, 72 and 75
  };
  // Group 72 is empty when both heat ports are connected, holds KX_Eqn120 when only IN_HS is, and
  // KX_Eqn121 when IN_HS is not. The molar basis changes the process correlation alone: the film
  // case sends HTC_film_htcp_mole next to HTC_film_htcm_mass. "Evaporating" is not among this
  // type's heat options with equations, so its group 71 stays empty.
  const std::vector<Case> cases = {
      {{{"IN_HS.CONNECTED", "true"}, {"OUT_HS.CONNECTED", "true"}}, {"KX_Eqn100", "KX_Eqn101", "KX_Eqn102"}, {}, {}},
      {{{"IN_HS.CONNECTED", "true"}, {"HEATOPT", "Constant temperature"}},
       {"KX_Eqn103", "KX_Eqn104", "KX_Eqn105"},
       {"KX_Eqn120"},
       {}},
      {{{"OUT_HS.CONNECTED", "true"}, {"HEATOPT", "LMTD"}, {"HTCOPT", "Film Coefficient"}, {"HTCBASIS", "Mole"}},
       {"KX_Eqn106", "KX_Eqn107", "KX_Eqn108", "KX_Eqn109", "KX_Eqn110"},
       {"KX_Eqn121"},
       {"HTC_film_htcp_mole", "HTC_film_htcm_mass", "HTC_film_UA_HT"}},
      // The medium's correlations only under LMTD; the process's under any.
      {{{"HEATOPT", "condensing"}, {"HTCOPT", "Film Coefficient"}},
       {"KX_Eqn111", "KX_Eqn112", "KX_Eqn113", "KX_Eqn114", "KX_Eqn115"},
       {"KX_Eqn121"},
       {}},
      {{{"HEATOPT", "Dynamic"}, {"HTCOPT", "Power-Law Process"}, {"HTCBASIS", "Mole"}},
       {"KX_Eqn116", "KX_Eqn117", "KX_Eqn118", "KX_Eqn119"},
       {"KX_Eqn121"},
       {"HTC_PLH_UA_mole"}},
      {{{"HEATOPT", "Evaporating"}, {"HTCOPT", "Power-Law Medium"}}, {}, {"KX_Eqn121"}, {}},
  };
  for (const Case& c : cases) {
    Components(kTwo);
    Driven<KX_THERMOSYPHON> d(c.settings);
    // The last setting names the case, as the earlier ones are often shared by several cases.
    const std::string name = c.settings.back().first + "=" + c.settings.back().second;
    EXPECT_EQ(LabelsIn(d, 71), c.heat) << name;
    EXPECT_EQ(LabelsIn(d, 72), c.ports) << name;
    EXPECT_EQ(LabelsIn(d, 75), c.coefficient) << name;
    EXPECT_EQ(AllDiagnostics(), "") << name;
    kvt::ResetSession();
  }
}

// Picks single statements and checks the exact text each assigned. The numbers follow the order in
// which the statements run, which matters because a later statement may overwrite an earlier one:
// RIVIDUVIV is set by statement 67 and again by 76.
TEST_F(FlashedHeatersTest, ReboilerAssignsItsStatementsInOrder) {
  Components(kTwo);
  // The feed flow and molar weight are chosen so that a derived reference flow can be recognised:
  // on a mass basis FM_REF becomes 40 * 80 = 3200.
  Driven<KX_THERMOSYPHON> d(Settings{{"HTCOPT", "Power-Law Process"}, {"PUMPIN.F", "40"}, {"MW", "80"}});
  using V = std::vector<std::string>;
  // Statement 40 gives each of the two components 1/2 as start value. An empty list, as for
  // statement 98, says that the statement belongs to a branch these options do not take.
  const std::vector<std::pair<int, V>> cases = {
      {1, {"DEL_VL=-0.005"}},
      {11, {"UCF6=0.0036"}},
      // The index sets, in the first pass and again after the last statement.
      {12, {"KX_PFLASH2_SET1={1}", "KX_PFLASH2_SET1={1}"}},
      {13, {"KX_PEFLASH2_SET1={}", "KX_PEFLASH2_SET1={}"}},
      {16, {"TIMESCALER=3600"}},
      {21, {"P_DROPR=0"}},
      {22, {"P_DROPR.SPEC=Fixed"}},
      {25, {"QHT.LOWER=-1e+10"}},
      {28, {"TMED.UPPER=9726.85"}},
      {40, {"X(BENZENE)=0.5", "X(TOLUENE)=0.5"}},
      {56, {"UEXP.VALUE=1"}},
      {62, {"D_O.VALUE=0.022225"}},
      {66, {"KW.VALUE=45"}},
      {67, {"RIVIDUVIV=No"}},
      {69, {"ZT(BENZENE)=0.5", "ZT(TOLUENE)=0.5"}},
      {76, {"RIVIDUVIV=No"}},
      {79, {"QR.SPEC=Fixed"}},
      // "Power-Law Process" on a mass basis: UA free, references from the
      // feed's mass flow.
      {86, {"UA.SPEC=Free"}},
      {89, {"FM_REF.VALUE=3200"}},
      {98, {}},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(Of(statement), expected) << statement;
  EXPECT_EQ(AllDiagnostics(), "");
}

// True components choose the electrolyte flash for a vapour and one liquid.
// True components for one liquid with or without a vapour (statement 75);
// the electrolyte flash is made for "Vapor-Liquid" alone, and "Liquid-Only"
// on true components balances the generation terms all the same.
TEST_F(FlashedHeatersTest, TrueComponentsAreChosenForOneLiquidAndTheElectrolyteFlashForAVapourToo) {
  using V = std::vector<std::string>;
  // The chemistry comes from the options of the component list; no setting on the block asks for
  // it. Statements 72, 73 and 75 then carry it into the block.
  TrueComponents();
  Driven<KX_THERMOSYPHON> vl;
  EXPECT_EQ(Of(72), V{"CHEMID=Chemistry.GLYCHEM"});
  EXPECT_EQ(Of(73), V{"CHEMISTRYNAME=Chemistry.GLYCHEM"});
  EXPECT_EQ(Of(75), V{"RIVIDUVIV=Yes"});
  EXPECT_EQ(Of(77), V{"PEFLASH2(1).VALIDPHASES=Vapor-Liquid"});
  EXPECT_EQ(Of(78), V{"PEFLASH2(1).CHEMID=Chemistry.GLYCHEM"});
  // With true components the single flow balance KX_Eqn64 gives way to KX_Eqn65, which takes in
  // the sum of the generation terms, and KX_Eqn66.
  EXPECT_EQ(LabelsIn(vl, 64), (V{"KX_Eqn65", "KX_Eqn66"}));
  EXPECT_EQ(AllDiagnostics(), "");

  // The reset also drops the component list and its options, so the chemistry has to be set up
  // again for each case. Without it, Of would also return the assignments of the previous block,
  // which has the same name B1.
  kvt::ResetSession();
  TrueComponents();
  Driven<KX_THERMOSYPHON> liquid(Settings{{"VALIDPHASES", "Liquid-Only"}});
  EXPECT_EQ(Of(75), V{"RIVIDUVIV=Yes"});
  EXPECT_EQ(Of(76), V{});
  // No element of PEFLASH2 exists in this case, so there is no submodel whose phases statement 77
  // could set.
  EXPECT_EQ(Of(77), V{});
  EXPECT_STREQ(liquid.object->RIVIDUVIV.v(), "Yes");
  EXPECT_EQ(LabelsIn(liquid, 64), (V{"KX_Eqn65", "KX_Eqn66"}));
  EXPECT_EQ(AllDiagnostics(), "");

  kvt::ResetSession();
  TrueComponents();
  Driven<KX_THERMOSYPHON> twoLiquids(Settings{{"VALIDPHASES", "Vapor-Liquid-Liquid"}});
  // Two liquids turn true components off even though the component list asks for them, and the
  // plain flow balance comes back.
  EXPECT_EQ(Of(76), V{"RIVIDUVIV=No"});
  EXPECT_EQ(LabelsIn(twoLiquids, 64), V{"KX_Eqn64"});
}

// The sum reads the current numeric values of GEN, so they are set after the block has been built
// and its own start values assigned.
TEST_F(FlashedHeatersTest, ReboilerSumsItsGenerationTerms) {
  Components(kTwo);
  Driven<KX_THERMOSYPHON> d;
  (*d.object->GEN)("BENZENE").SetNumericValue(0.25);
  (*d.object->GEN)("TOLUENE").SetNumericValue(-0.5);
  // 0.25 - 0.5 = -0.25. Values of opposite sign show that the terms are added as they are, without
  // taking sizes.
  EXPECT_DOUBLE_EQ(d.object->Sigma145373072(), -0.25);
  kvt::ResetSession();
  // An empty component list leaves no terms, and the sum must then be exactly 0.0.
  Components({});
  Driven<KX_THERMOSYPHON> none;
  EXPECT_EQ(none.object->Sigma145373072(), 0.0);
}

// A condenser with the feeds and heat streams named connected.
struct Condenser : Driven<KX_CONDENSER> {
  // The names are captured by value, so the callback works on its own copies of the two lists. The
  // connections are made in the callback because the condenser's balances change their form
  // according to whether FON has any.
  Condenser(const Settings& settings, std::vector<std::string> feeds, std::vector<std::string> heatStreams)
      : Driven<KX_CONDENSER>(settings, [=](KX_CONDENSER& c) {
          for (const auto& f : feeds) c.FON.Connect(f.c_str());
          for (const auto& h : heatStreams) c.IN_HS.Connect(h.c_str());
        }) {}
};

// Two questions choose the balances: whether FON has a feed, and whether true components are used.
// The four cases cover each combination.
TEST_F(FlashedHeatersTest, CondenserBalancesFollowItsFeedsAndItsTrueComponents) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    Settings settings;
    V feeds;
    std::vector<std::pair<std::string, std::string>> trees;
    V group61;
  };
  // Without a feed on FON the outlet enthalpy is the inlet's plus Q / (VAPIN.F + EPS), where EPS
  // keeps the quotient finite at zero flow. With a feed, the streams are mixed on flow times
  // value. Group 61 holds one equation per component and then one for the enthalpy, so its first
  // label appears twice. On true components with a feed the enthalpy equation is the same KX_Eqn67
  // as without them.
  const std::vector<Case> cases = {
      {"no feed on FON",
       {},
       {},
       {{"KX_Eqn59", "LIQOUT.F - (VAPIN.F + sigma())"}, {"KX_Eqn62", "LIQOUT.H - (VAPIN.H + Q / (VAPIN.F + EPS))"}},
       {"KX_Eqn61", "KX_Eqn61", "KX_Eqn62"}},
      {"no feed on FON, true components",
       {{"RIVIDUVIV", "Yes"}},
       {},
       {{"KX_Eqn60", "VAPIN.F + sigma() - LIQOUT.F * (1.0 - sigma(GEN(BENZENE), GEN(TOLUENE)))"},
        {"KX_Eqn63", "VAPIN.F * VAPIN.Z(BENZENE) - LIQOUT.F * (LIQOUT.Z(BENZENE) - GEN(BENZENE))"},
        {"KX_Eqn64", "(LIQOUT.F + EPS) * LIQOUT.H - ((VAPIN.F + EPS) * VAPIN.H + Q)"}},
       {"KX_Eqn63", "KX_Eqn63", "KX_Eqn64"}},
      {"two feeds on FON",
       {},
       {"F1", "F2"},
       {{"KX_Eqn59", "LIQOUT.F - (VAPIN.F + sigma(FON.CONNECTION(F1).F, FON.CONNECTION(F2).F))"},
        {"KX_Eqn65",
         "(LIQOUT.F + EPS) * LIQOUT.Z(BENZENE) - ((VAPIN.F + EPS) * VAPIN.Z(BENZENE) + "
         "sigma(FON.CONNECTION(F1).F * FON.CONNECTION(F1).Z(BENZENE), "
         "FON.CONNECTION(F2).F * FON.CONNECTION(F2).Z(BENZENE)))"},
        {"KX_Eqn67",
         "(LIQOUT.F + EPS) * LIQOUT.H - ((VAPIN.F + EPS) * VAPIN.H + "
         "sigma(FON.CONNECTION(F1).F * FON.CONNECTION(F1).H, FON.CONNECTION(F2).F * FON.CONNECTION(F2).H) + Q)"}},
       {"KX_Eqn65", "KX_Eqn65", "KX_Eqn67"}},
      {"one feed on FON, true components",
       {{"RIVIDUVIV", "Yes"}},
       {"F1"},
       {{"KX_Eqn66",
         "(VAPIN.F + EPS) * VAPIN.Z(BENZENE) + sigma(FON.CONNECTION(F1).F * FON.CONNECTION(F1).Z(BENZENE)) - "
         "(LIQOUT.F + EPS) * (LIQOUT.Z(BENZENE) - GEN(BENZENE))"}},
       {"KX_Eqn66", "KX_Eqn66", "KX_Eqn67"}},
  };
  for (const Case& c : cases) {
    Components(kTwo);
    Condenser d(c.settings, c.feeds, {});
    // A label of the wrong branch gives "(none)", so this loop also shows which form was chosen.
    for (const auto& [label, tree] : c.trees) EXPECT_EQ(TreeOf(d, label), tree) << c.name;
    EXPECT_EQ(LabelsIn(d, 61), c.group61) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
    kvt::ResetSession();
  }
}

// Two things depend on ISEXTERNAL: which equations fill groups 64 and 68, and whether the duty
// stream is joined to OUT_CHS. The cases set the other flags both with and without it, to show
// that they have no such effect alone.
TEST_F(FlashedHeatersTest, CondenserAsExternalCondenserJoinsItsHeatStreamAndTakesItsInletsPressure) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    Settings settings;
    V feeds;
    V group64, group68;
    bool connected;
  };
  // Pressure drive alone changes nothing: the second case sends the same groups as the first.
  // KX_Eqn99 comes only in the case that is external, pressure driven and has a feed. The join
  // needs ISEXTERNAL and a connected OUT_CHS; the first case has just the port and the third just
  // the option, and neither is joined.
  const std::vector<Case> cases = {
      {"condenser", {{"OUT_CHS.CONNECTED", "true"}}, {}, {"KX_Eqn72", "KX_Eqn73"}, {"KX_Eqn100"}, false},
      {"pressure-driven condenser",
       {{"GLOBALPDRIVEN", "true"}},
       {"F1"},
       {"KX_Eqn72", "KX_Eqn73"},
       {"KX_Eqn100"},
       false},
      {"external, heat stream unconnected",
       {{"ISEXTERNAL", "true"}},
       {},
       {"KX_Eqn70", "KX_Eqn71"},
       {"KX_Eqn98"},
       false},
      {"external, pressure driven with a feed",
       {{"ISEXTERNAL", "true"}, {"GLOBALPDRIVEN", "true"}, {"OUT_CHS.CONNECTED", "true"}},
       {"F1"},
       {"KX_Eqn70", "KX_Eqn71"},
       {"KX_Eqn98", "KX_Eqn99"},
       true},
  };
  for (const Case& c : cases) {
    Components(kTwo);
    Condenser d(c.settings, c.feeds, {});
    EXPECT_EQ(LabelsIn(d, 64), c.group64) << c.name;
    EXPECT_EQ(LabelsIn(d, 68), c.group68) << c.name;
    // The outlet always carries the inlet's pressure.
    EXPECT_EQ(TreeOf(d, "KX_Eqn68"), "LIQOUT.P - VAPIN.P") << c.name;
    // The connection of OUT_HS with OUT_CHS: made by the assignments
    // (statement 75) and stated with the equations in group 58.
    V made;
    for (const auto& r : kvt::Connections()) {
      const std::string text =
          std::to_string(r.statement) + " " + RelativeText(r.first, "B1") + " " + RelativeText(r.second, "B1");
      // The same connection may be recorded more than once, so repeats are dropped and the check
      // is on which connections exist and not on how often they were recorded.
      if (std::find(made.begin(), made.end(), text) == made.end()) made.push_back(text);
    }
    EXPECT_EQ(made, c.connected ? V{"75 OUT_HS OUT_CHS"} : V{}) << c.name;
    // Its equation, the heat flows equal, under the label "hpc0".
    EXPECT_EQ(LabelsIn(d, 58), c.connected ? V{"hpc0"} : V{}) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
    kvt::ResetSession();
  }
  Components(kTwo);
  // Built with the one option alone, to show the trees behind the labels: the pressure and the
  // inlet flow pass through the AUX members of the streams, and the volume carries over from inlet
  // to outlet.
  Condenser external({{"ISEXTERNAL", "true"}}, {}, {});
  EXPECT_EQ(TreeOf(external, "KX_Eqn70"), "P - VAPIN.AUX");
  EXPECT_EQ(TreeOf(external, "KX_Eqn71"), "LIQOUT.AUX - VAPIN.F");
  EXPECT_EQ(TreeOf(external, "KX_Eqn98"), "VAPIN.V - LIQOUT.V");
}

// Checks four outcomes together, since one choice drives several: the heat option picks the duty
// equations and also decides, with the heat ports, whether the specified duty QR stays fixed or is
// left to be solved.
TEST_F(FlashedHeatersTest, CondenserDutyAndCoefficientFollowTheirOptions) {
  using V = std::vector<std::string>;
  struct Case {
    Settings settings;
    V heatStreams;
    V duty, unconnected, coefficient;  // groups 65, 66, 69
    KX_SpecType qrSpec;
  };
  // QR stays fixed only under constant duty, and there only if no heat stream comes in or OUT_HS
  // can carry the difference away. CALCTYPE matters for the film coefficients alone: the default,
  // process on the shell side, sends HTC_film_UA_HS, and the tube side HTC_film_UA_HT. The other
  // two film equations are the same in both.
  const std::vector<Case> cases = {
      {{}, {}, {"KX_Eqn74", "KX_Eqn75"}, {}, {}, KX_FIXED},
      // A heat stream in with nowhere to go frees the specified duty.
      {{}, {"H1"}, {"KX_Eqn74", "KX_Eqn75"}, {"KX_Eqn89"}, {}, KX_FREE},
      {{{"OUT_HS.CONNECTED", "true"}}, {"H1"}, {"KX_Eqn74", "KX_Eqn75"}, {}, {}, KX_FIXED},
      {{{"HEATOPT", "Constant temperature"}, {"HTCOPT", "Power-Law Medium"}},
       {},
       {"KX_Eqn76", "KX_Eqn77", "KX_Eqn78"},
       {},
       {},
       KX_FREE},
      {{{"HEATOPT", "LMTD"}, {"HTCOPT", "Film Coefficient"}},
       {},
       {"KX_Eqn79", "KX_Eqn80", "KX_Eqn81", "KX_Eqn82", "KX_Eqn83"},
       {},
       {"HTC_film_htcp_mass", "HTC_film_htcm_mass", "HTC_film_UA_HS"},
       KX_FREE},
      {{{"HEATOPT", "LMTD"}, {"HTCOPT", "Film Coefficient"}, {"CALCTYPE", "Process on tube-side"}},
       {},
       {"KX_Eqn79", "KX_Eqn80", "KX_Eqn81", "KX_Eqn82", "KX_Eqn83"},
       {},
       {"HTC_film_htcp_mass", "HTC_film_htcm_mass", "HTC_film_UA_HT"},
       KX_FREE},
      {{{"HEATOPT", "Evaporating"}, {"HTCOPT", "Power-Law Process"}, {"HTCBASIS", "Mole"}},
       {},
       {"KX_Eqn84", "KX_Eqn85", "KX_Eqn86", "KX_Eqn87", "KX_Eqn88"},
       {},
       {"HTC_PLH_UA_mole"},
       KX_FREE},
  };
  for (const Case& c : cases) {
    Components(kTwo);
    Condenser d(c.settings, {}, c.heatStreams);
    // The first case has no settings, so back() must not be called on it.
    const std::string name = c.settings.empty() ? "defaults" : c.settings.back().second;
    EXPECT_EQ(LabelsIn(d, 65), c.duty) << name;
    EXPECT_EQ(LabelsIn(d, 66), c.unconnected) << name;
    EXPECT_EQ(LabelsIn(d, 69), c.coefficient) << name;
    EXPECT_EQ(d.object->QR.SPEC().v(), c.qrSpec) << name;
    EXPECT_EQ(AllDiagnostics(), "") << name;
    kvt::ResetSession();
  }
  Components(kTwo);
  // HEATOPT is given twice and the later value holds: the equations found are those of "LMTD". Two
  // heat streams make the sum in KX_Eqn83 show two terms.
  Condenser evaporating({{"HEATOPT", "Evaporating"}, {"HTCOPT", "Film Coefficient"}, {"HEATOPT", "LMTD"}}, {},
                        {"H1", "H2"});
  EXPECT_EQ(TreeOf(evaporating, "KX_Eqn83"), "OUT_HS.Q + (Q - sigma(IN_HS.CONNECTION(H1).Q, IN_HS.CONNECTION(H2).Q))");
  // With the process on the shell side the factor D_O / D_I stands on the medium's film, which is
  // inside the tubes. The reboiler's HTC_film_UA_HT has it on the process film instead.
  EXPECT_EQ(TreeOf(evaporating, "HTC_film_UA_HS"),
            "A_EXCH / (UA + EPS) - (1 / (HTC_PROC + EPS) + D_O / D_I / (HTC_MED + EPS) + "
            "UCF15 * D_O * ln(D_O / D_I) / (2 * KW))");
  kvt::ResetSession();
  Components(kTwo);
  Condenser medium({{"HEATOPT", "Evaporating"}}, {}, {});
  // The medium takes heat up, so QL is negative: it equals minus the medium flow times its latent
  // heat.
  EXPECT_EQ(TreeOf(medium, "KX_Eqn86"), "QL + FL_MED * LAMBDA_HEAT * MJ_TO_GJ");
  // Both limits are negative for a cooling duty, so max picks the smaller amount of heat. With QHT
  // = -5 and QL = -3 the duty is -3. The reboiler's condensing case has positive limits and uses
  // min.
  EXPECT_EQ(TreeOf(medium, "KX_Eqn87"), "Q - max(QHT, QL)");
}

// Calls the numeric functions directly on values set by hand, so the sums are tested without a
// solver.
TEST_F(FlashedHeatersTest, CondenserSumsItsFeedsGenerationAndHeatStreams) {
  Components(kTwo);
  Condenser d({}, {"F1", "F2"}, {"H1", "H2"});
  KX_CONDENSER& c = *d.object;
  // Each pair differs and the enthalpies have opposite signs, so a sum that used one feed twice or
  // mixed up two properties would give another number.
  const double flows[] = {2.0, 3.0}, benzene[] = {0.25, 0.5}, enthalpies[] = {-1.0, 4.0}, heat[] = {0.5, 1.25};
  const char* feeds[] = {"F1", "F2"};
  for (int k = 0; k < 2; ++k) {
    KX_MATERIALPORT& f = c.FON.CONNECTION(feeds[k]);
    f.F.SetNumericValue(flows[k]);
    f.Z("BENZENE").SetNumericValue(benzene[k]);
    f.H.SetNumericValue(enthalpies[k]);
  }
  c.IN_HS.CONNECTION("H1").Q.SetNumericValue(heat[0]);
  c.IN_HS.CONNECTION("H2").Q.SetNumericValue(heat[1]);
  (*c.GEN)("BENZENE").SetNumericValue(0.125);
  (*c.GEN)("TOLUENE").SetNumericValue(0.375);
  // Built from a set of its own and not from the block's component list, so it can still be used
  // after the session has been reset below.
  KX_StringSetIter benzeneIter(KX_StrSetValue("BENZENE\""));
  // Next must be called once, as the iterator stands before its first element until then.
  ASSERT_TRUE(benzeneIter.Next());
  // 0.5 + 1.5 = 2.0. Two functions give this sum, one for each form of the component balance.
  EXPECT_DOUBLE_EQ(c.Sigma144383944(benzeneIter), 2.0 * 0.25 + 3.0 * 0.5);
  EXPECT_DOUBLE_EQ(c.Sigma144385624(benzeneIter), 2.0 * 0.25 + 3.0 * 0.5);
  // The flow-weighted enthalpy: 2 * -1 + 3 * 4 = 10.
  EXPECT_DOUBLE_EQ(c.Sigma144387904(), -2.0 + 12.0);
  EXPECT_DOUBLE_EQ(c.Sigma144749224(), 5.0);
  EXPECT_DOUBLE_EQ(c.Sigma144749288(), 5.0);
  // The generation terms of the two components, 0.125 + 0.375.
  EXPECT_DOUBLE_EQ(c.Sigma144749256(), 0.5);
  // Four functions over the heat streams, 0.5 + 1.25 = 1.75, all of which must agree.
  for (double sum : {c.Sigma144753960(), c.Sigma144754888(), c.Sigma144756264(), c.Sigma144909208()})
    EXPECT_DOUBLE_EQ(sum, 1.75);
  // No connections: every connection sum is 0.0.
  kvt::ResetSession();
  Components(kTwo);
  // FON and IN_HS have no connections here, while the component list is as before. The zeros thus
  // come from the empty connection sets.
  Condenser none({}, {}, {});
  EXPECT_EQ(none.object->Sigma144749224(), 0.0);
  EXPECT_EQ(none.object->Sigma144753960(), 0.0);
  EXPECT_EQ(none.object->Sigma144383944(benzeneIter), 0.0);
}

// Each valid-phase text has its own block of equations tying one submodel to the block, its own
// outlet equations and, for the two cases with a single liquid, a second form on true components.
TEST_F(FlashedHeatersTest, PumparoundOutletsFollowTheValidPhasesAndTrueComponents) {
  using V = std::vector<std::string>;
  struct Case {
    const char* phases;
    bool trueComponents;
    // The first list gathers all groups up to 80, since each tie has a group of its own.
    V links, flow, outlets;  // labels of groups 1 to 80, 81, 82 (each once)
  };
  // Both ends are included: range(1, 5) gives the five labels KX_Eqn1 to KX_Eqn5.
  auto range = [](int from, int to) {
    V out;
    for (int k = from; k <= to; ++k) out.push_back("KX_Eqn" + std::to_string(k));
    return out;
  };
  // The first list is taken by value, so the append works on a copy and the caller's list is
  // unchanged.
  auto join = [](V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The two true-component rows show that only part of the outlet equations is swapped: KX_Eqn95
  // and KX_Eqn96 give way to KX_Eqn97 and KX_Eqn98, while KX_Eqn94 and KX_Eqn99 onward stay. The
  // last row is a text with no block of its own, so it sends neither ties nor outlet equations,
  // just the flow balance and what does not depend on the phases.
  const std::vector<Case> cases = {
      {"Vapor-Only", false, range(1, 5), {"KX_Eqn81"}, range(84, 93)},
      {"Liquid-Only", false, range(6, 10), {"KX_Eqn81"}, join({"KX_Eqn94", "KX_Eqn95", "KX_Eqn96"}, range(99, 105))},
      {"Liquid-Only",
       true,
       range(11, 16),
       {"KX_Eqn82", "KX_Eqn83"},
       join({"KX_Eqn94", "KX_Eqn97", "KX_Eqn98"}, range(99, 105))},
      {"Liquid-FreeWater", false, range(17, 27), {"KX_Eqn81"}, range(106, 117)},
      {"Vapor-Liquid", false, range(28, 38), {"KX_Eqn81"}, join({"KX_Eqn118", "KX_Eqn119"}, range(122, 129))},
      {"Vapor-Liquid", true, range(39, 50), {"KX_Eqn82", "KX_Eqn83"}, join({"KX_Eqn118"}, range(120, 129))},
      {"Vapor-Liquid-Liquid", false, range(51, 65), {"KX_Eqn81"}, range(130, 142)},
      {"Vapor-Liquid-FreeWater", false, range(66, 80), {"KX_Eqn81"}, range(130, 142)},
      {"Liquid-Liquid", false, {}, {"KX_Eqn81"}, {}},
  };
  for (const Case& c : cases) {
    if (c.trueComponents)
      TrueComponents();
    else
      Components(kTwo);
    Driven<KX_PUMPAROUND> d(Settings{{"VALIDPHASES", c.phases}});
    const std::string name = std::string(c.phases) + (c.trueComponents ? " on true components" : "");
    V links, outlets;
    for (const auto& e : d.object->SentEquations()) {
      // The tables use group numbers that count from the base of this object, so the base is taken
      // off first.
      const int g = e.group - d.groupBase;
      V& into = g <= 80 ? links : outlets;
      // The equations of one statement follow each other, one per component, so comparing with the
      // last label is enough to list each label once. Group 81 is checked on its own below, and
      // later groups are passed over here.
      if ((g <= 80 || g == 82) && (into.empty() || into.back() != e.label)) into.push_back(e.label);
    }
    EXPECT_EQ(links, c.links) << name;
    EXPECT_EQ(LabelsIn(d, 81), c.flow) << name;
    EXPECT_EQ(outlets, c.outlets) << name;
    // The pressures, heat streams, duty and drop whatever the phases.
    EXPECT_EQ(LabelsIn(d, 88), V{"KX_Eqn148"}) << name;
    // Three procedure calls, and the liquid split where two liquids leave.
    const bool split = c.outlets.size() >= 12;
    EXPECT_EQ(d.Calls().size(), split ? 4u : 3u) << name;
    EXPECT_EQ(AllDiagnostics(), "") << name;
    kvt::ResetSession();
  }
  // The electrolyte liquid takes its composition from the liquid outlet.
  TrueComponents();
  Driven<KX_PUMPAROUND> eliq(Settings{{"VALIDPHASES", "Liquid-Only"}});
  // The submodel is tied to the composition of the outlet and not to that of the feed, because the
  // generation terms in KX_Eqn98 make the two differ.
  EXPECT_EQ(TreeOf(eliq, "KX_Eqn13"), "PELIQ(1).X(BENZENE) - LIQOUT.Z(BENZENE)");
  EXPECT_EQ(TreeOf(eliq, "KX_Eqn14"), "PELIQ(1).H - HL");
  EXPECT_EQ(TreeOf(eliq, "KX_Eqn98"), "PUMPIN.F * PUMPIN.Z(BENZENE) - FT * (LIQOUT.Z(BENZENE) - GEN(BENZENE))");
  EXPECT_EQ(Of(42), V{"PELIQ(1).VALIDPHASES=Liquid-Only"});
  EXPECT_EQ(Of(43), V{"PELIQ(1).CHEMID=Chemistry.GLYCHEM"});
}

// Chooses the three-phase flash with liquids told apart by a key component, so that the statements
// passing the block's settings on to the submodel take part.
TEST_F(FlashedHeatersTest, PumparoundAssignsItsRecordsAndTheThreePhaseFlashsSettings) {
  using V = std::vector<std::string>;
  Components(kThree);
  Driven<KX_PUMPAROUND> d(Settings{{"VALIDPHASES", "Vapor-Liquid-Liquid"},
                                   {"LIQIDMETHOD", "Key components"},
                                   {"KEYCOMPS", "WATER"},
                                   {"IN_HS.CONNECTED", "true"}});
  // Statement 21 gives KEYCOMPS its empty default, yet statement 47 passes {WATER} on: the user's
  // setting takes the place of the default before the submodel is reached. An index set that is
  // empty, as for PVAP, means no such submodel is made, while PFLASH3 gets the one element 1.
  const std::vector<std::pair<int, V>> cases = {
      {5, {"T_MIN=-253.15"}},
      {6, {"KX_PVAP_SET1={}", "KX_PVAP_SET1={}"}},
      {12, {"KX_PFLASH3_SET1={1}", "KX_PFLASH3_SET1={1}"}},
      {14, {"SOURCESTAGE=1"}},
      {15, {"SOURCEPHASE=V"}},
      {17, {"DESTVAPTYPE=STAGE"}},
      {19, {"DESTLIQTYPE=STAGE"}},
      {21, {"KEYCOMPS={}"}},
      {29, {"Y(BENZENE)=0.3333333333", "Y(TOLUENE)=0.3333333333", "Y(WATER)=0.3333333333"}},
      {41, {"RIVIDUVIV=No"}},
      {46, {"PFLASH3(1).LIQIDMETHOD=Key components"}},
      {47, {"PFLASH3(1).KEYCOMPS={WATER}"}},
      // A heat stream in with nowhere to go frees the specified duty.
      {48, {"QR.SPEC=Free"}},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(Of(statement), expected) << statement;
  EXPECT_EQ(AllDiagnostics(), "");
}

// A liquid with free water: no equation of the case states the liquid
// fraction LF the split reads, so the flowsheet fixes it (all liquid, LF 1).
// With free water immiscible and no vapour, the organic liquid holds all the
// benzene: BETA = 0.7. The case sends no "KX_Eqn130".
TEST_F(FlashedHeatersTest, PumparoundWithFreeWaterSolvesWithItsLiquidFractionFixed) {
  Components({"BENZENE", "WATER"});
  // The temperature is fixed below, so the duty has to be left free; fixing both would state the
  // same degree of freedom twice.
  Settings s = {{"VALIDPHASES", "Liquid-FreeWater"}, {"QR.SPEC", "Free"}};
  Fix(s, "PUMPIN.F", 100.0);
  Fix(s, "PUMPIN.Z(BENZENE)", 0.7);
  Fix(s, "PUMPIN.Z(WATER)", 0.3);
  Fix(s, "PUMPIN.P", 1.01325);
  Fix(s, "PUMPIN.H", -0.2);
  Fix(s, "T", 30.0);
  Fix(s, "LF", 1.0);
  Driven<KX_PUMPAROUND> d(s);
  ASSERT_EQ(AllDiagnostics(), "");
  // Shows that the case really lacks this equation. If it were sent, LF would have to stay free,
  // and fixing it above would be one condition too many.
  EXPECT_TRUE(WithLabel(*d.object, "KX_Eqn130").empty());
  // The feed's composition reaches the submodel's overall composition, Z.
  EXPECT_EQ(RelativeText(WithLabel(*d.object, "KX_Eqn21").front(), "B1"), "PLIQW(1).Z(BENZENE) - PUMPIN.Z(BENZENE)");
  // An ASSERT, as the values read below mean nothing unless the solver has converged. Describe
  // adds the state of the block to the failure.
  ASSERT_EQ(d.Solve().status, kvt::SolveStatus::Converged) << d.Describe();
  EXPECT_NEAR(Solved(d.result, "B1.BETA"), 0.7, 1e-9);
  // The two liquids together make up the whole feed, as LF is 1; LF1 is then 0.7 and LF2 0.3.
  EXPECT_NEAR(Solved(d.result, "B1.LF1") + Solved(d.result, "B1.LF2"), 1.0, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.LIQOUT.F"), 100.0, 1e-9);
  // With no vapour phase the vapour outlet carries nothing, and the liquid outlet has all 100 of
  // the feed.
  EXPECT_NEAR(Solved(d.result, "B1.VAPOUT.F"), 0.0, 1e-9);
}

// A reboiler at a given temperature, its duty free, its feed fixed: solved,
// its outlets close the mass, component and energy balances worked by hand
// from the solved values, the vapour leaves at the feed pressure less the
// specified drop, and the duty reaches the heat ports.
TEST_F(FlashedHeatersTest, ReboilerSolvesToItsBalances) {
  Components(kTwo);
  // The temperature is the given value, so the duty must be an unknown. Both heat ports are
  // connected, which gives the heat balance a stream to start from and one to end in.
  Settings s = {{"QR.SPEC", "Free"}, {"IN_HS.CONNECTED", "true"}, {"OUT_HS.CONNECTED", "true"}};
  Fix(s, "PUMPIN.F", 100.0);
  Fix(s, "PUMPIN.Z(BENZENE)", 0.4);
  Fix(s, "PUMPIN.Z(TOLUENE)", 0.6);
  Fix(s, "PUMPIN.P", 1.2);
  Fix(s, "PUMPIN.H", -0.01);
  Fix(s, "T", 100.0);
  Fix(s, "P_DROPR", 0.18825);
  Fix(s, "VL", 1.0);
  Fix(s, "V", 2.0);
  Fix(s, "IN_HS.Q", 10.0);
  Driven<KX_THERMOSYPHON> d(s);
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_EQ(d.Solve().status, kvt::SolveStatus::Converged) << d.Describe();
  // Puts the block name in front, so the checks can use names as they stand inside the reboiler.
  auto at = [&](const std::string& name) { return Solved(d.result, "B1." + name); };
  const double liquid = at("LIQOUT.F"), vapour = at("VAPOUT.F");
  // Both phases must really be present: with one of them at zero flow, the balances below would
  // hold without testing the split between the phases.
  EXPECT_GT(vapour, 1.0);
  EXPECT_GT(liquid, 1.0);
  EXPECT_NEAR(liquid + vapour, 100.0, 1e-9);
  for (const char* c : {"BENZENE", "TOLUENE"}) {
    // The solved values are looked up by names that keep the quotes round the index, as in
    // B1.X("BENZENE"), unlike the shortened texts compared in the tests above.
    const std::string z = std::string("(\"") + c + "\")";
    // The first letter tells the two components apart: BENZENE must leave with 40 in total and
    // TOLUENE with 60.
    EXPECT_NEAR(liquid * at("X" + z) + vapour * at("Y" + z), 100.0 * (c[0] == 'B' ? 0.4 : 0.6), 1e-8) << c;
  }
  // Energy (GJ/hr): feed enthalpy plus duty leaves with the two phases.
  EXPECT_NEAR(100.0 * -0.01 + at("Q"), liquid * at("HL") + vapour * at("HV"), 1e-8);
  EXPECT_NEAR(at("Q"), at("QR"), 1e-9);
  // The drop is taken from the feed pressure: 1.2 - 0.18825 = 1.01175.
  EXPECT_NEAR(at("P"), 1.2 - 0.18825, 1e-12);
  // The heat stream that comes in gives up the duty, and what remains of the 10 leaves through
  // OUT_HS.
  EXPECT_NEAR(at("OUT_HS.Q"), 10.0 - at("QR"), 1e-9);
}

TEST_F(FlashedHeatersTest, CondenserAssignsItsStatementsInOrder) {
  Components(kThree);
  // The three values are picked for the reference flows: the process reference becomes 4 * 90 =
  // 360 and the medium reference is the medium flow itself, 7. They differ, so a mix-up of the two
  // would be seen.
  Condenser d({{"HTCOPT", "Film Coefficient"}, {"HEATOPT", "LMTD"}, {"FL_MED", "7"}, {"VAPIN.F", "4"}, {"MW", "90"}},
              {}, {});
  using V = std::vector<std::string>;
  // Three components give start values of 1/3, printed to ten digits. Statement 75, which joins
  // OUT_HS to OUT_CHS, does not run because ISEXTERNAL is false, and statement 79 frees QR because
  // "LMTD" rates the exchanger and finds the duty.
  const std::vector<std::pair<int, V>> cases = {
      {3, {"GLOBALPDRIVEN=false"}},
      {9, {"UCF6=0.0036"}},
      {10, {"KX_PFLASH2_SET1={1}", "KX_PFLASH2_SET1={1}"}},
      {13, {"KX_PFLASH2W_SET1={}", "KX_PFLASH2W_SET1={}"}},
      {19, {"QR=0"}},
      {21, {"QHT.UPPER=1e+10"}},
      {22, {"QHT.LOWER=-1e+10"}},
      {36, {"X(BENZENE)=0.3333333333", "X(TOLUENE)=0.3333333333", "X(WATER)=0.3333333333"}},
      {62, {"KW.VALUE=45"}},
      {64, {"GEN(BENZENE)=0", "GEN(TOLUENE)=0", "GEN(WATER)=0"}},
      {71, {"RIVIDUVIV=No"}},
      {74, {"ISEXTERNAL=false"}},
      {75, {}},
      {79, {"QR.SPEC=Free"}},
      // Film coefficients under LMTD on a mass basis: UA free, the medium's
      // reference flow its current flow, the process's the feed's mass flow.
      {88, {"UA.SPEC=Free"}},
      {91, {"FM_PROC_REF.VALUE=360"}},
      {92, {"FM_MED_REF.VALUE=7"}},
      {93, {}},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(Of(statement), expected) << statement;
  EXPECT_EQ(AllDiagnostics(), "");
}

}  // namespace flashed_heaters
