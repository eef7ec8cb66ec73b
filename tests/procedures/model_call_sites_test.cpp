// The procedure calls of the relief flow methods, the solubility submodel and
// the crystalliser, case by case of their options: the class, label, group and
// call-site number each call hands the runtime, against the numbers the
// types are specified with and against their rows in the call-site table;
// and the nonzeros announced for every equation, which are the terms of the
// tree sent for it, in the tree's order and once per occurrence.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "models/particles/crystallizer.h"
#include "models/particles/crystparamcfg.h"
#include "models/particles/psdglobal.h"
#include "models/particles/solubility.h"
#include "models/relief/psv_simple.h"
#include "models/relief/psv_subcooled.h"
#include "models/relief/psv_sw.h"
#include "models/relief/psv_vap.h"
#include "procedures/call_sites.h"
#include "test_support.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// A driven object: the type, the holder a submodel needs, and what the
// host drove (the type and the objects it contains).
struct DrivenType {
  std::unique_ptr<testing_support::Holder> holder;
  std::unique_ptr<KX_ModelType> model;
  int groupBase = 0;
  kvt::DriveReport report;
};

template <class T>
DrivenType DriveAlone(const Settings& settings) {
  DrivenType d;
  auto* object = new T(true, nullptr);
  d.model.reset(object);
  kvt::DriveOptions o;
  o.settings = settings;
  d.report = kvt::Drive(*object, "B1", o);
  d.groupBase = object->m_kx.groupBase;
  return d;
}

// The solubility submodel or the crystalliser inside a holder of their
// external members (the holdup model's), with one crystallisation reaction
// A + 2 B -> AB (B its key reactant) and a size distribution of two intervals.
template <class T>
DrivenType DriveHeld(const Settings& settings) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
  kvt::DefineComponentList("Liquid", {"A", "B", "W"});
  kvt::DefineComponentList("Solid", {"AB"});
  testing_support::NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                                 {{"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-2"}, {"STOIC(1,AB)", "1"}});
  testing_support::NameStructure(new KX_PSDGLOBAL(true, nullptr), "PSD1", {{"NSIZE", "2"}});
  DrivenType d;
  d.holder.reset(new testing_support::Holder);
  testing_support::Holder& h = *d.holder;
  const bool crystallizer = std::is_same<T, KX_CRYSTALLIZER>::value;
  h.AddArray<KX_CONC_MOLE>("CONC_MOL");
  if (!crystallizer) h.AddArray<KX_CONC_MOLE>("CSATURATION");
  h.Add<KX_FRACTION>("LF");
  h.Add<KX_COMPONENTLISTNAME>("LIQUIDCL");
  h.AddArray<KX_HOLDUP_MOL>("MC");
  h.Add<KX_MOLWEIGHT>("MWL");
  h.AddArray<KX_MOLWEIGHT>("MWS");
  h.Add<KX_PRESSURE>("P");
  if (crystallizer) {
    h.Add<KX_DENS_MOL_LIQ>("RHOL");
  } else {
    h.Add<KX_DENS_MOL>("RHOL");
    h.AddArray<KX_DENS_MOL>("RHOS");
    h.AddArray<KX_REALVARIABLE>("SATURATION");
  }
  h.Add<KX_COMPONENTLISTNAME>("SOLIDCL");
  h.Add<KX_TEMPERATURE>("T");
  h.Add<KX_VOLUME>("VL");
  h.AddArray<KX_MOLEFRACTION>("X");
  h.AddArray<KX_MOLEFRACTION>("Z");
  auto* object = new T(true, nullptr);
  d.model.reset(object);
  h.Hold(*object);
  kvt::DriveOptions o;
  if (crystallizer)
    o.settings = {{"LIQUIDCL", "Liquid"}, {"SOLIDCL", "Solid"}, {"B1.CRYSTPARAM", "CP1"}, {"B1.PSDDATA", "PSD1"}};
  else
    o.settings = {{"B1.CRYSTPARAM", "CP1"}, {"B1.NDATA", "2"}};
  for (const auto& s : settings) o.settings.emplace_back("B1." + s.first, s.second);
  d.report = kvt::Drive(h.model, "H", o);
  d.groupBase = object->m_kx.groupBase;
  return d;
}

DrivenType Drive(const std::string& model, const Settings& settings) {
  if (model == "KX_PSV_SIMPLE") return DriveAlone<KX_PSV_SIMPLE>(settings);
  if (model == "KX_PSV_VAP") return DriveAlone<KX_PSV_VAP>(settings);
  if (model == "KX_PSV_SUBCOOLED") return DriveAlone<KX_PSV_SUBCOOLED>(settings);
  if (model == "KX_PSV_SW") return DriveAlone<KX_PSV_SW>(settings);
  if (model == "KX_CRYSTALLIZER") return DriveHeld<KX_CRYSTALLIZER>(settings);
  return DriveHeld<KX_SOLUBILITY>(settings);
}

// A call as "label g<group> class site <number> mode <mode>".
std::string CallText(const kvt::ProcedureCallRecord& c, int groupBase) {
  return c.label + " g" + std::to_string(c.group - groupBase) + " site " + std::to_string(c.callSite) + " mode " +
         (c.procedure ? std::to_string(c.procedure->ModeValue()) : std::string("-"));
}

std::string LeafName(const void* leaf) { return static_cast<const KX_VarParam*>(leaf)->FullName(); }

// The announced nonzeros of the first equation of this label, by name.
std::vector<std::string> NonZerosOf(const KX_ModelType& m, const std::string& label) {
  const auto& announced = m.Announced();
  const auto& sent = m.Sent();
  for (std::size_t k = 0; k < announced.size() && k < sent.size(); ++k)
    if (announced[k].kind == kvt::SequenceEntry::Equation && sent[k].label == label) {
      std::vector<std::string> names;
      for (const void* leaf : announced[k].leaves) names.push_back(LeafName(leaf));
      return names;
    }
  return {"(no equation " + label + ")"};
}

}  // namespace

class ModelCallSitesTest : public testing_support::HostTest {};

TEST_F(ModelCallSitesTest, CallsAgreeWithTheirRowsAndNonzerosWithTheTrees) {
  struct Case {
    const char* model;
    Settings settings;
    std::vector<std::string> calls;  // in the order made
  };
  const std::string liq = " mode 0";
  const Case cases[] = {
      {"KX_PSV_SIMPLE", {}, {"DP_Limited g1 site 145550256 mode 0"}},
      {"KX_PSV_VAP", {}, {"VapHeatCapConP g1 site 146349856" + liq, "VapHeatCapConV g2 site 146348384" + liq}},
      // The subcooled-liquid method: one liquid or two, plain or with polymer.
      {"KX_PSV_SUBCOOLED",
       {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "No"}},
       {"InletLiqMolarHeatCap g1 site 146353248" + liq}},
      {"KX_PSV_SUBCOOLED",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"POLYMERPROP", "No"}},
       {"InletLiqMolarHeatCap1 g1 site 146352480" + liq, "InletLiqMolarHeatCap2 g1 site 146352544" + liq}},
      {"KX_PSV_SUBCOOLED",
       {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "Yes"}},
       {"InletLiqMolarHeatCap g13 site 146354976" + liq}},
      {"KX_PSV_SUBCOOLED",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"POLYMERPROP", "Yes"}},
       {"InletLiqMolarHeatCap1 g13 site 146355168" + liq, "InletLiqMolarHeatCap2 g13 site 146356000" + liq}},
      {"KX_PSV_SUBCOOLED", {{"VALIDPHASES", "Vapor-Only"}}, {}},
      // The Schmidt-Westphal method: the vapour heat capacities always, the
      // liquid ones as the phases and the polymer option call for them.
      {"KX_PSV_SW",
       {{"VALIDPHASES", "Vapor-Only"}},
       {"VapHeatCapConP g1 site 145586608" + liq, "VapHeatCapConV g2 site 145584752" + liq}},
      {"KX_PSV_SW",
       {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "No"}},
       {"VapHeatCapConP g1 site 145586608" + liq, "VapHeatCapConV g2 site 145584752" + liq,
        "InletLiqMolarHeatCap g4 site 145586224" + liq}},
      {"KX_PSV_SW",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"POLYMERPROP", "No"}},
       {"VapHeatCapConP g1 site 145586608" + liq, "VapHeatCapConV g2 site 145584752" + liq,
        "InletLiqMolarHeatCap1 g4 site 145584816" + liq, "InletLiqMolarHeatCap2 g4 site 145586288" + liq}},
      {"KX_PSV_SW",
       {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "Yes"}},
       {"VapHeatCapConP g1 site 145586608" + liq, "VapHeatCapConV g2 site 145584752" + liq,
        "InletLiqMolarHeatCap g27 site 146347808" + liq}},
      {"KX_PSV_SW",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"POLYMERPROP", "Yes"}},
       {"VapHeatCapConP g1 site 145586608" + liq, "VapHeatCapConV g2 site 145584752" + liq,
        "InletLiqMolarHeatCap1 g27 site 146346016" + liq, "InletLiqMolarHeatCap2 g27 site 146346272" + liq}},
      // The solubility by table (concentration or ratio), by function or by
      // the electrolyte chemistry; the activity coefficients always.
      {"KX_SOLUBILITY",
       {{"SATURATIONCALCMETHOD", "Solubility Data"}, {"SOLUBILITYDATATYPE", "Concentration"}},
       {"KX_Eqn1 g1 site 160057016 mode 3", "KX_Eqn20 g3 site 160058808 mode 0"}},
      {"KX_SOLUBILITY",
       {{"SATURATIONCALCMETHOD", "Solubility Data"}, {"SOLUBILITYDATATYPE", "Ratio"}},
       {"KX_Eqn4 g1 site 160057272 mode 3", "KX_Eqn20 g3 site 160058808 mode 0"}},
      {"KX_SOLUBILITY", {{"SATURATIONCALCMETHOD", "Solubility Function"}}, {"KX_Eqn20 g3 site 160058808 mode 0"}},
      {"KX_SOLUBILITY",
       {{"SATURATIONCALCMETHOD", "Chemistry"}},
       {"KX_Eqn14 g1 site 160057720 mode 0", "KX_Eqn20 g3 site 160058808 mode 0"}},
      // The crystalliser: the density of each pure liquid, then of each pure
      // solid (its solubility, population balance, nucleation and growth
      // submodels are driven with it).
      {"KX_CRYSTALLIZER",
       {},
       {"KX_Eqn3 g1 site 160063992 mode 0", "KX_Eqn3 g1 site 160063992 mode 0", "KX_Eqn3 g1 site 160063992 mode 0",
        "KX_Eqn6 g2 site 160064632 mode 0"}},
  };
  for (const Case& c : cases) {
    std::string name = c.model;
    for (const auto& s : c.settings) name += " " + s.first + "=" + s.second;
    SCOPED_TRACE(name);
    kvt::ResetSession();
    DrivenType d = Drive(c.model, c.settings);
    const KX_ModelType& m = *d.model;
    EXPECT_EQ(AllDiagnostics(), "");
    std::vector<std::string> calls;
    for (const auto& record : m.ProcedureCalls()) {
      calls.push_back(CallText(record, d.groupBase));
      EXPECT_EQ(kx::CheckRecordedProcedureCall(c.model, record, d.groupBase), "") << record.label;
    }
    EXPECT_EQ(calls, c.calls);
    // Announced against sent, entry by entry, in every object driven: the
    // same kind and group, and for an equation the same terms in the same
    // order.
    for (const kvt::ObjectRecord& object : d.report.objects) {
      if (!object.model) continue;
      SCOPED_TRACE(object.model->FullName());
      const auto& announced = object.model->Announced();
      const auto& sent = object.model->Sent();
      ASSERT_EQ(announced.size(), sent.size());
      for (std::size_t k = 0; k < announced.size(); ++k) {
        SCOPED_TRACE(sent[k].label);
        EXPECT_EQ(announced[k].kind, sent[k].kind);
        EXPECT_EQ(announced[k].group, sent[k].group);
        EXPECT_EQ(announced[k].leaves, sent[k].leaves);
      }
    }
  }
}

TEST_F(ModelCallSitesTest, NonzerosAreTheTermsOfTheStatedTrees) {
  // Terms as the types are specified with, in expression order, a term that
  // occurs twice announced twice.
  struct Case {
    const char* model;
    Settings settings;
    const char* label;
    std::vector<std::string> nonzeros;
  };
  const Case cases[] = {
      {"KX_PSV_SIMPLE",
       {},
       "MassFlux",
       {"B1.FLUX", "B1.AREA_RATIO", "B1.AREA_RATIO", "B1.MW", "B1.PDROPC", "UCF8", "B1.RHO", "B1.FLUX", "EPS"}},
      {"KX_PSV_VAP", {}, "KX_Eqn3", {"B1.K", "B1.CP_V", "B1.CV_V"}},
      {"KX_PSV_VAP", {}, "CriticalPressure", {"B1.P_CRIT", "B1.P", "B1.ETA_CRIT"}},
      {"KX_PSV_SUBCOOLED", {}, "InletLiqMassHeatCap", {"B1.CP_L0", "B1.CP_L0_MOL", "B1.MWL"}},
      {"KX_PSV_SUBCOOLED", {}, "SpecificVolume_liq", {"B1.V_L0", "B1.RHOL", "B1.MWL"}},
      {"KX_PSV_SUBCOOLED", {}, "SpecificVolume_vap", {"B1.V_V0", "B1.RHOV", "B1.MWV"}},
      {"KX_PSV_SW", {}, "KX_Eqn3", {"B1.K", "B1.CP_V", "B1.CV_V"}},
      {"KX_PSV_SW", {}, "AbsTemp", {"B1.T0", "B1.T", "UCF12"}},
      {"KX_SOLUBILITY",
       {},
       "KX_Eqn19",
       {"H.SATURATION(\"AB\")", "H.CONC_MOL(\"B\")", "CP1.STOIC(1,\"B\")", "CP1.STOIC(1,\"AB\")",
        "H.CSATURATION(\"AB\")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.label);
    kvt::ResetSession();
    DrivenType d = Drive(c.model, c.settings);
    EXPECT_EQ(NonZerosOf(*d.model, c.label), c.nonzeros);
  }
}
