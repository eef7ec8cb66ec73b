// Power-law kinetics: what the type registers, assigns and sends for each
// concentration basis and heat option, its numeric functions, and the rates
// it solves to, checked against hand calculations of a power-law rate with
// an Arrhenius temperature dependence.
#include "models/columns/powerlaw.h"

#include <cctype>
#include <cstring>

#include "test_support.h"

using namespace testing_support;

namespace {

class PowerLawTest : public HostTest {
 protected:
  // The component list of the type, and its option "KBASE" (unset when 0).
  static void Components(const std::vector<std::string>& names, int kbase = 0) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
    if (kbase != 0) kvt::SetComponentListOption(kvt::kDefaultComponentList, "KBASE", KX_IntSetValue(kbase, kbase));
  }
};

TEST_F(PowerLawTest, MembersAreRegisteredInOrderWithTheirClassesAndDescriptions) {
  KX_POWERLAW p(true, nullptr);
  const std::vector<std::string> expected = {
      "BAR_TO_N_M2 [KX_Global<KX_REALPARAMETER>] -",
      "C_TO_K [KX_Global<KX_REALPARAMETER>] -",
      "HR_TO_S [KX_Global<KX_REALPARAMETER>] -",
      "KMOLE_TO_MOLE [KX_Global<KX_REALPARAMETER>] -",
      "P_STD [KX_Global<KX_REALPARAMETER>] -",
      "R [KX_Global<KX_REALPARAMETER>] Ideal gas constant (kJ/kmol/k)",
      "T_MAX [KX_Global<KX_REALPARAMETER>] Temperature upper limit (C)",
      "T_MIN [KX_Global<KX_REALPARAMETER>] Temperature lower limit (C)",
      "T_STD [KX_Global<KX_REALPARAMETER>] -",
      "WATERID [KX_Global<KX_STRINGPARAMETER>] Water component ID",
      "NR [KX_INTEGERPARAMETER] Number of reactions",
      "REACTIONS [KX_INTEGERSET] -",
      "CBASIS [KX_ARRAY_I<KX_CBASEVAL, KX_CBASEVAL>] Reaction concentration basis",
      "RPHASE [KX_ARRAY_I<KX_RPHASEVAL, KX_RPHASEVAL>] Reaction phase",
      "TOTERM [KX_ARRAY_I<KX_YESNO, KX_YESNO>] Reference temperature switch",
      "USERHOR [KX_ARRAY_I<KX_YESNO, KX_YESNO>] Heat of reaction defined by user",
      "RTOL [KX_REALPARAMETER] -",
      "ACT_ENERGY [KX_ARRAY_I<KX_ENERGY_ACT, KX_ENERGY_ACT>] Activation energy",
      "PRE_EXP [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Pre-exponential factor",
      "COEF [KX_ARRAY_SI<KX_NOTYPE, KX_NOTYPE>] Stoichiometric coefficient",
      "TEMP_EXP [KX_ARRAY_I<KX_CONSTANT, KX_CONSTANT>] Temperature exponent",
      "TO [KX_ARRAY_I<KX_TEMPERATURE, KX_TEMPERATURE>] Reference temperature",
      "EXPONENT [KX_ARRAY_SI<KX_NOTYPE, KX_NOTYPE>] Exponent",
      "RATE [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] Reaction rate",
      "Z [KX_ARRAY_SI<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
      "P [KX_PRESSURE] -",
      "T [KX_TEMPERATURE] -",
      "CONC [KX_ARRAY_SI<KX_POS_LARGE, KX_POS_LARGE>] -",
      "CONCA [KX_ARRAY_SI<KX_POS_LARGE, KX_POS_LARGE>] -",
      "GAMMA [KX_ARRAY_SI<KX_ACT_COEFF_LIQ, KX_ACT_COEFF_LIQ>] -",
      "RHO [KX_ARRAY_I<KX_DENS_MOL, KX_DENS_MOL>] -",
      "RATEP [KX_ARRAY_I<KX_FLOW_MOL_, KX_FLOW_MOL_>] -",
      "V [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] -",
      "MWS [KX_ARRAY_S<KX_MOLWEIGHT, KX_MOLWEIGHT>] -",
      "MW [KX_ARRAY_I<KX_MOLWEIGHT, KX_MOLWEIGHT>] -",
      "QH [KX_ARRAY_I<KX_ENTH_MOL, KX_ENTH_MOL>] -",
      "QHR [KX_ARRAY_I<KX_ENTH_MOL, KX_ENTH_MOL>] Heat of reaction",
      "QPROP [KX_ARRAY_I<KX_ENTH_MOL, KX_ENTH_MOL>] -",
      "QTOT [KX_ENTHFLOW] Duty from heats of reaction",
      "KBASE [KX_INTEGERPARAMETER] -",
      "HL [KX_ARRAY_S<KX_ENTH_MOL, KX_ENTH_MOL>] -",
      "HV [KX_ARRAY_S<KX_ENTH_MOL, KX_ENTH_MOL>] -",
  };
  EXPECT_EQ(Members(p), expected);
  EXPECT_STREQ(KX_POWERLAW::KX_ContainerId(), "Model POWERLAW\tV10");
  // The base library's option types of the per-reaction switches.
  KX_CBASEVAL basis(true);
  EXPECT_EQ(basis.VALID().v().Strings(),
            (std::vector<std::string>{"Mass concentration", "Mass fraction", "Molal gamma", "Molality", "Molarity",
                                      "Mole fraction", "Mole gamma", "Partial pressure"}));
  EXPECT_STREQ(KX_RPHASEVAL(true).v(), "L");
  EXPECT_STREQ(KX_YESNO(true).v(), "No");
}

TEST_F(PowerLawTest, AssignsInStatementOrderWithItsLoopsAndConditions) {
  Components({"A", "B"}, 1);
  Driven<KX_POWERLAW> d(Settings{{"NR", "2"}, {"USERHOR(2)", "Yes"}, {"CONC(A,2)", "4.5"}});
  const std::vector<std::string> expected = {
      "1 BAR_TO_N_M2 := 100000 (double)",
      "2 C_TO_K := 273.15 (double)",
      "3 HR_TO_S := 3600 (double)",
      "4 KMOLE_TO_MOLE := 1000 (double)",
      "5 P_STD := 1.01325 (double)",
      "6 R := 8.31433 (double)",
      "7 T_MAX := 9726.85 (double)",
      "8 T_MIN := -253.15 (double)",
      "9 T_STD := 15.55561 (double)",
      "10 WATERID := Water (text)",
      "11 REACTIONS := {1, 2} (set)",
      "12 TOTERM(1).VALUE := No (text)",
      "12 TOTERM(2).VALUE := No (text)",
      "13 USERHOR(1).VALUE := No (text)",
      "13 USERHOR(2).VALUE := No (text)",  // recorded, the user's "Yes" standing over it
      "14 RTOL := 1e-09 (double)",
      "15 ACT_ENERGY(1).SPEC := Fixed (spec)",
      "15 ACT_ENERGY(2).SPEC := Fixed (spec)",
      "16 PRE_EXP(1).SPEC := Fixed (spec)",
      "16 PRE_EXP(2).SPEC := Fixed (spec)",
      // component first, reaction inside
      "17 COEF(A,1).SPEC := Fixed (spec)",
      "17 COEF(A,2).SPEC := Fixed (spec)",
      "17 COEF(B,1).SPEC := Fixed (spec)",
      "17 COEF(B,2).SPEC := Fixed (spec)",
      "18 COEF(A,1) := 0 (int)",
      "18 COEF(A,2) := 0 (int)",
      "18 COEF(B,1) := 0 (int)",
      "18 COEF(B,2) := 0 (int)",
      "19 TEMP_EXP(1).SPEC := Fixed (spec)",
      "19 TEMP_EXP(2).SPEC := Fixed (spec)",
      "20 TEMP_EXP(1) := 0 (int)",
      "20 TEMP_EXP(2) := 0 (int)",
      "21 TO(1).SPEC := Fixed (spec)",
      "21 TO(2).SPEC := Fixed (spec)",
      "22 TO(1) := 0 (int)",
      "22 TO(2) := 0 (int)",
      "23 TO(1).UPPER := 9726.85 (double)",
      "23 TO(2).UPPER := 9726.85 (double)",
      "24 TO(1).LOWER := -253.15 (double)",
      "24 TO(2).LOWER := -253.15 (double)",
      "25 EXPONENT(A,1).SPEC := Fixed (spec)",
      "25 EXPONENT(A,2).SPEC := Fixed (spec)",
      "25 EXPONENT(B,1).SPEC := Fixed (spec)",
      "25 EXPONENT(B,2).SPEC := Fixed (spec)",
      "26 EXPONENT(A,1) := 0 (int)",
      "26 EXPONENT(A,2) := 0 (int)",
      "26 EXPONENT(B,1) := 0 (int)",
      "26 EXPONENT(B,2) := 0 (int)",
      "27 T.UPPER := 9726.85 (double)",
      "28 T.LOWER := -253.15 (double)",
      "29 QHR(1).SPEC := Fixed (spec)",
      "29 QHR(2).SPEC := Fixed (spec)",
      "30 QHR(1) := 0 (int)",
      "30 QHR(2) := 0 (int)",
      "31 KBASE := 1 (int)",
      // reaction first, component inside; the current concentration
      "32 CONCA(A,1).VALUE := 1 (double)",
      "32 CONCA(B,1).VALUE := 1 (double)",
      "32 CONCA(A,2).VALUE := 4.5 (double)",
      "32 CONCA(B,2).VALUE := 1 (double)",
      "33 QHR(1).SPEC := Free (spec)",
      "34 QHR(2).SPEC := Fixed (spec)",
      "35 QH(1).SPEC := Free (spec)",
      "35 QH(2).SPEC := Free (spec)",
  };
  EXPECT_EQ(d.Statements(), expected);
  KX_POWERLAW& p = *d.object;
  EXPECT_EQ((*p.QHR)(1).Spec(), KX_FREE);
  EXPECT_EQ((*p.QHR)(2).Spec(), KX_FIXED);
  EXPECT_STREQ((*p.USERHOR)(2).v(), "Yes");

  // KBASE read as the list's first element, text or integer; not 1 leaves
  // the heats of reaction fixed.
  for (const char* kbase : {"2\"", ""}) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A"});
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "KBASE", KX_StrSetValue(kbase));
    Driven<KX_POWERLAW> other(Settings{{"NR", "1"}});
    EXPECT_EQ(other.object->KBASE.v(), kbase[0] == '2' ? 2 : 0);
    EXPECT_EQ((*other.object->QHR)(1).Spec(), KX_FIXED);
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

// Gives a per-reaction option of a driven object a text outside its valid
// set (the set widened first), as a user could.
template <class Option>
void Give(Option& option, const char* text) {
  KX_Value valid(KX_StrSetValue((std::string(text) + "\"").c_str()), 0u, kvt::kUserLevel, 0);
  option.VALID().Assign(&valid);
  KX_Value value(text, 0u, kvt::kUserLevel, 0);
  EXPECT_EQ(option.Assign(&value), KX_AssignDone) << text;
}

// The equations of one group, in order.
TEST_F(PowerLawTest, EachBasisGivesItsConcentrationEquation) {
  struct Case {
    const char* basis;
    std::vector<std::string> components;
    std::vector<std::string> trees;  // group 1, for the one reaction
  } cases[] = {
      {"Mole fraction", {"A", "B"}, {"KX_Eqn1 g1: 20 CONC(A,1) Z(A,1)", "KX_Eqn1 g1: 20 CONC(B,1) Z(B,1)"}},
      {"mole GAMMA", {"A"}, {"KX_Eqn1 g1: 20 CONC(A,1) Z(A,1)"}},
      {"Mass fraction", {"A"}, {"KX_Eqn2 g1: 20 CONC(A,1) 22 21 Z(A,1) MWS(A) MW(1)"}},
      {"MOLARITY", {"A"}, {"KX_Eqn3 g1: 20 CONC(A,1) 21 Z(A,1) RHO(1)"}},
      {"Molality",
       {"A", "Water"},
       {"KX_Eqn4 g1: 20 CONC(A,1) 22 21 Z(A,1) KMOLE_TO_MOLE 21 Z(Water,1) MWS(Water)",
        "KX_Eqn4 g1: 20 CONC(Water,1) 22 21 Z(Water,1) KMOLE_TO_MOLE 21 Z(Water,1) MWS(Water)"}},
      {"Molal gamma",
       {"WATER"},
       {"KX_Eqn4 g1: 20 CONC(WATER,1) 22 21 Z(WATER,1) KMOLE_TO_MOLE 21 Z(WATER,1) MWS(WATER)"}},
      // Without the water component a molality has no equation.
      {"Molality", {"A", "B"}, {}},
      {"Molal gamma", {"A", "B"}, {}},
      {"Partial pressure", {"A"}, {"KX_Eqn5 g1: 20 CONC(A,1) 21 21 Z(A,1) P BAR_TO_N_M2"}},
      {"Mass concentration", {"A"}, {"KX_Eqn6 g1: 20 CONC(A,1) 21 21 Z(A,1) RHO(1) MWS(A)"}},
      {"Volume fraction", {"A"}, {}},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components(c.components);
    Driven<KX_POWERLAW> d(Settings{{"NR", "1"}});
    Give((*d.object->CBASIS)(1), c.basis);
    d.Drive();
    const auto trees = d.Trees();
    EXPECT_EQ(Group(trees, 1), c.trees) << c.basis;
    // Every basis has its concentration terms, an IF per component: "KX_If9"
    // (with activity coefficients) on a gamma basis, "KX_If10" otherwise.
    std::string lower = c.basis;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool gamma = lower.find("gamma") != std::string::npos;
    EXPECT_EQ(d.object->SentConditions().size(), c.components.size()) << c.basis;
    for (const auto& cond : d.object->SentConditions()) EXPECT_EQ(cond.label, gamma ? "KX_If9" : "KX_If10");
    if (gamma) {
      EXPECT_EQ(Group(trees, 3).front(), "KX_Eqn8 g3: 20 CONCA(" + c.components[0] + ",1) 21 CONC(" + c.components[0] +
                                             ",1) GAMMA(" + c.components[0] + ",1)");
      // The activity coefficients of the reaction's mole fractions, at T and P
      // (kept without the water component too).
      const std::string first = c.components[0];
      std::string zs;
      for (const auto& name : c.components) zs += ", Z(" + name + ",1)";
      EXPECT_EQ(Group(trees, 2).front(),
                "KX_Eqn7 g2: GAMMA(" + first + ",1) - Ostrel.RQ55IF_spactliq[1_1](T, P" + zs + ")");
      EXPECT_EQ(d.Calls(), (std::vector<std::string>{"KX_Eqn7 g2 KXProc_PACT_COEFF_LIQ site 255178768 mode 0 eq" +
                                                     std::to_string(c.components.size())}));
    } else {
      EXPECT_TRUE(Group(trees, 2).empty());
    }
    EXPECT_EQ(AllDiagnostics(), "") << c.basis;
  }
}

TEST_F(PowerLawTest, RatesHeatsAndDutyOfTwoReactions) {
  // Reaction 1 on a mole basis with the reference-temperature form and its
  // heat from vapour enthalpies; reaction 2 on a molarity basis, absolute
  // temperatures, its heat given by the user.
  Components({"A", "B"}, 1);
  Driven<KX_POWERLAW> d(Settings{{"NR", "2"},
                                 {"CBASIS(1)", "Mole fraction"},
                                 {"CBASIS(2)", "Molarity"},
                                 {"TOTERM(1)", "yes"},
                                 {"RPHASE(1)", "V"},
                                 {"USERHOR(2)", "Yes"}});
  const std::vector<std::string> expected = {
      "KX_Eqn1 g1: 20 CONC(A,1) Z(A,1)",
      "KX_Eqn1 g1: 20 CONC(B,1) Z(B,1)",
      "KX_Eqn3 g1: 20 CONC(A,2) 21 Z(A,2) RHO(2)",
      "KX_Eqn3 g1: 20 CONC(B,2) 21 Z(B,2) RHO(2)",
      // IF EXPONENT > RTOL: THEN, ELSE, per component
      "KX_Eqn10 g3: 20 CONCA(A,1) CONC(A,1)",
      "KX_Eqn11 g3: 20 CONCA(A,1) 19 CONC(A,1) RTOL",
      "KX_Eqn10 g3: 20 CONCA(B,1) CONC(B,1)",
      "KX_Eqn11 g3: 20 CONCA(B,1) 19 CONC(B,1) RTOL",
      "KX_Eqn12 g3: 20 RATEP(1) 21 21 HR_TO_S V(1) 21 21 PRE_EXP(1) 24 22 19 T C_TO_K 19 TO(1) C_TO_K TEMP_EXP(1) "
      "21 36 15 21 22 21 1000000 ACT_ENERGY(1) R 20 22 1(int) 19 T C_TO_K 22 1(int) 19 TO(1) C_TO_K "
      "45 24 98 CONCA(A,1) 1e-35 EXPONENT(A,1) 24 98 CONCA(B,1) 1e-35 EXPONENT(B,1) 0",
      "KX_Eqn10 g3: 20 CONCA(A,2) CONC(A,2)",
      "KX_Eqn11 g3: 20 CONCA(A,2) 19 CONC(A,2) RTOL",
      "KX_Eqn10 g3: 20 CONCA(B,2) CONC(B,2)",
      "KX_Eqn11 g3: 20 CONCA(B,2) 19 CONC(B,2) RTOL",
      "KX_Eqn13 g3: 20 RATEP(2) 21 21 HR_TO_S V(2) 21 21 PRE_EXP(2) 24 19 T C_TO_K TEMP_EXP(2) "
      "21 36 15 22 21 1000000 ACT_ENERGY(2) 21 R 19 T C_TO_K "
      "45 24 98 CONCA(A,2) 1e-35 EXPONENT(A,2) 24 98 CONCA(B,2) 1e-35 EXPONENT(B,2) 0",
      "KX_Eqn14 g4: 20 RATE(A) 44 21 RATEP(1) COEF(A,1) 21 RATEP(2) COEF(A,2) 0",
      "KX_Eqn14 g4: 20 RATE(B) 44 21 RATEP(1) COEF(B,1) 21 RATEP(2) COEF(B,2) 0",
      // the component enthalpies at the standard state, liquid (phase 0) then vapour (1)
      "KX_Eqn15 g5: HL(A) - Tessaly.RQ55IF_spenth_molar[1_1](T_STD, P_STD, 0)",
      "KX_Eqn15 g5: HL(B) - Tessaly.RQ55IF_spenth_molar[1_2](T_STD, P_STD, 0)",
      "KX_Eqn16 g5: HV(A) - Tessaly.RQ55IF_spenth_molar[1_1](T_STD, P_STD, 1)",
      "KX_Eqn16 g5: HV(B) - Tessaly.RQ55IF_spenth_molar[1_2](T_STD, P_STD, 1)",
      "KX_Eqn17 g5: 20 QPROP(1) 44 21 HV(A) COEF(A,1) 21 HV(B) COEF(B,1) 0",
      "KX_Eqn19 g5: 1 QH(1)",
      "KX_Eqn18 g5: 20 QPROP(2) 44 21 HL(A) COEF(A,2) 21 HL(B) COEF(B,2) 0",
      "KX_Eqn20 g5: 20 QHR(1) 19 QPROP(1) QH(1)",
      "KX_Eqn20 g5: 20 QHR(2) 19 QPROP(2) QH(2)",
      "KX_Eqn22 g6: 20 QTOT 44 21 QH(1) RATEP(1) 21 QH(2) RATEP(2) 0",
  };
  std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(trees, expected);
  // The two enthalpy calls, one equation per component each.
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{"KX_Eqn15 g5 KXProc_PENTH_MOLAR site 255179088 mode 0 eq2",
                                                 "KX_Eqn16 g5 KXProc_PENTH_MOLAR site 255179920 mode 0 eq2"}));
  EXPECT_EQ(d.object->ProcedureCalls()[0].procedure->ComponentListName(), &d.object->ComponentList);
  // The equation-level IFs: "KX_If10" (no gamma basis) at level 1, their
  // condition EXPONENT > RTOL.
  const auto& conditions = d.object->SentConditions();
  ASSERT_EQ(conditions.size(), 4u);
  for (const auto& cond : conditions) {
    EXPECT_EQ(cond.label, "KX_If10");
    EXPECT_EQ(cond.level, 1);
    EXPECT_EQ(cond.thenItems.size(), 1u);
    EXPECT_EQ(cond.elseItems.size(), 1u);
  }
  EXPECT_EQ(Prefix(conditions[0].tree, "B1"), "9 EXPONENT(A,1) RTOL");
  EXPECT_EQ(Prefix(conditions[3].tree, "B1"), "9 EXPONENT(B,2) RTOL");
  // Nonzeros: 15 + 2 nc and 11 + 2 nc for the rates, 1 + 2 nr for the
  // component sums, 1 + 2 nc for the enthalpy sums.
  const auto announced = d.Announced();
  auto nz = [&](const std::string& label) {
    for (const auto& a : announced)
      if (a.compare(0, label.size() + 1, label + " ") == 0) return a.substr(a.rfind(" nz") + 3);
    return std::string("none");
  };
  EXPECT_EQ(nz("KX_Eqn12"), "19");
  EXPECT_EQ(nz("KX_Eqn13"), "15");
  EXPECT_EQ(nz("KX_Eqn14"), "5");
  EXPECT_EQ(nz("KX_Eqn17"), "5");
  EXPECT_EQ(nz("KX_Eqn19"), "1");
  EXPECT_EQ(nz("KX_Eqn22"), "5");
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(PowerLawTest, WithoutReactionsOnlyTheComponentSumsAndTheDutyRemainEmptyRuns) {
  Components({"A", "B"});
  Driven<KX_POWERLAW> d(Settings{{"NR", "0"}});
  EXPECT_EQ(d.Trees(), (std::vector<std::string>{"KX_Eqn14 g4: 20 RATE(A) 44 0", "KX_Eqn14 g4: 20 RATE(B) 44 0",
                                                 "KX_Eqn22 g6: 20 QTOT 44 0"}));
  EXPECT_TRUE(d.Calls().empty());
  // With KBASE 1 the two enthalpy calls are made all the same.
  kvt::ResetSession();
  Components({"A", "B"}, 1);
  Driven<KX_POWERLAW> k(Settings{{"NR", "0"}});
  EXPECT_EQ(k.Labels(), (std::vector<std::string>{"KX_Eqn14", "KX_Eqn14", "KX_Eqn15", "KX_Eqn15", "KX_Eqn16",
                                                  "KX_Eqn16", "KX_Eqn22"}));
  EXPECT_EQ(k.Calls().size(), 2u);
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(PowerLawTest, NumericFunctionsMirrorTheRunsOfTheTrees) {
  Components({"A", "B", "C"});
  Driven<KX_POWERLAW> d(Settings{{"NR", "2"}});
  KX_POWERLAW& p = *d.object;
  const double conca[3] = {2.0, 0.0, 4.0}, exponent[3] = {2.0, 1.5, 0.5}, coef[3] = {-1.0, 2.0, 0.5};
  const char* names[3] = {"A", "B", "C"};
  for (int k = 0; k < 3; ++k) {
    (*p.CONCA)(names[k], 1).SetNumericValue(conca[k]);
    (*p.EXPONENT)(names[k], 1).SetNumericValue(exponent[k]);
    (*p.COEF)(names[k], 1).SetNumericValue(coef[k]);
    (*p.COEF)(names[k], 2).SetNumericValue(1.0);
    (*p.HV)(names[k]).SetNumericValue(10.0 * (k + 1));
    (*p.HL)(names[k]).SetNumericValue(-1.0 * (k + 1));
  }
  (*p.RATEP)(1).SetNumericValue(3.0);
  (*p.RATEP)(2).SetNumericValue(5.0);
  (*p.QH)(1).SetNumericValue(7.0);
  (*p.QH)(2).SetNumericValue(-2.0);
  KX_IntegerSetIter first(p.REACTIONS.v());
  ASSERT_TRUE(first.Next());
  // max(CONCA, 1e-35)^EXPONENT: 2^2 x (1e-35)^1.5 x 4^0.5, leaving out one factor.
  const double f[3] = {4.0, std::pow(1e-35, 1.5), 2.0};
  EXPECT_DOUBLE_EQ(p.Prod255500056(first, -1), f[0] * f[1] * f[2]);
  EXPECT_DOUBLE_EQ(p.Prod255500056(first, 0), f[1] * f[2]);
  EXPECT_DOUBLE_EQ(p.Prod255502056(first, 2), f[0] * f[1]);
  EXPECT_DOUBLE_EQ(p.Prod255502056(first, 3), f[0] * f[1] * f[2]);
  EXPECT_DOUBLE_EQ(p.Sigma255503336(first), -10.0 + 40.0 + 15.0);  // HV COEF
  EXPECT_DOUBLE_EQ(p.Sigma255503656(first), 1.0 - 4.0 - 1.5);      // HL COEF
  KX_StringSetIter b(static_cast<KX_STRINGSET&>(*p.ComponentList).v());
  b.Next();
  b.Next();
  EXPECT_DOUBLE_EQ(p.Sigma255503216(b), 3.0 * 2.0 + 5.0 * 1.0);  // RATEP COEF(B, i)
  EXPECT_DOUBLE_EQ(p.Sigma255504056(), 7.0 * 3.0 - 2.0 * 5.0);   // QH RATEP
}

// ---------------------------------------------------------------- solved rates

struct Reaction {
  double t, to, tempExp, preExp, actEnergy, v, rho;
  bool relative;
  double za, zb, zc, ea, eb;
};

// Components A, B, C; one reaction A + B -> C on a molarity basis, rate
// HR_TO_S V k(T) [A]^ea [B]^eb. Everything but what the equations determine
// is fixed.
Settings RateSettings(const Reaction& r) {
  Settings s = {{"NR", "1"},           {"CBASIS(1)", "Molarity"}, {"TOTERM(1)", r.relative ? "Yes" : "No"},
                {"COEF(A,1)", "-1"},   {"COEF(B,1)", "-1"},       {"COEF(C,1)", "1"},
                {"EXPONENT(C,1)", "0"}};
  auto number = [](double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return std::string(buf);
  };
  s.emplace_back("EXPONENT(A,1)", number(r.ea));
  s.emplace_back("EXPONENT(B,1)", number(r.eb));
  s.emplace_back("PRE_EXP(1)", number(r.preExp));
  s.emplace_back("ACT_ENERGY(1)", number(r.actEnergy));
  s.emplace_back("TEMP_EXP(1)", number(r.tempExp));
  s.emplace_back("TO(1)", number(r.to));
  Fix(s, "T", r.t);
  Fix(s, "P", 2.0);
  Fix(s, "V(1)", r.v);
  Fix(s, "RHO(1)", r.rho);
  Fix(s, "Z(A,1)", r.za);
  Fix(s, "Z(B,1)", r.zb);
  Fix(s, "Z(C,1)", r.zc);
  for (const char* unused : {"MW(1)", "QPROP(1)", "MWS(A)", "MWS(B)", "MWS(C)", "GAMMA(A,1)", "GAMMA(B,1)",
                             "GAMMA(C,1)", "HL(A)", "HL(B)", "HL(C)", "HV(A)", "HV(B)", "HV(C)"})
    s.emplace_back(std::string(unused) + ".SPEC", "Fixed");
  return s;
}

// The solved rates of the Arrhenius law are reference cases:
// tests/reference/columns.cases.

// A component-enthalpy routine of the test: h = -0.1 k - 0.001 T GJ/kmol for
// the k-th component (from 1) in the liquid, 0.02 higher in the vapour, for
// the inputs the stand-in's routine takes.
void StandardEnthalpies(double* in, int* sizes, double* out, int* outSizes, int* offsets, int* outOffsets, int* failure,
                        int* control, double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  if (!kvt::StandardRoutineTakes("Tessaly", "RQ55IF_spenth_molar", in, sizes, out, outSizes, offsets, outOffsets,
                                 failure, control, work, workLength, d, nOut, nIn, callType))
    return;
  const double t = in[offsets[0] - 1];
  int phase = 0;
  std::memcpy(&phase, in + offsets[2] - 1, sizeof phase);
  for (int k = 0; k < sizes[0]; ++k) out[outOffsets[0] - 1 + k] = -0.1 * (k + 1) - 0.001 * t + 0.02 * phase;
  *failure = 0;
}

TEST_F(PowerLawTest, SolvesTheHeatOfReactionAgainstTheComponentEnthalpies) {
  // With KBASE 1 and the user's heat of reaction QHR = -0.05 GJ/kmol for
  // A + B -> C in the liquid: QPROP = H_C - H_A - H_B at T_STD = 15.55561 C
  // = (-0.3 + 0.1 + 0.2) - 0.001 T_STD (1 - 1 - 1) = 0.01555561, so
  // QH = QHR - QPROP = -0.06555561 and the duty QTOT = QH x rate.
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spenth_molar", StandardEnthalpies);
  Components({"A", "B", "C"}, 1);
  const Reaction r = {80.0, 0.0, 0.0, 2.0e6, 0.06, 0.5, 10.0, false, 0.3, 0.2, 0.5, 1.0, 1.0};
  Settings settings = RateSettings(r);
  for (auto it = settings.begin(); it != settings.end();) {
    // The enthalpies are the routine's now.
    const bool enthalpy = it->first.compare(0, 3, "HL(") == 0 || it->first.compare(0, 3, "HV(") == 0 ||
                          it->first.compare(0, 6, "QPROP(") == 0;
    it = enthalpy ? settings.erase(it) : it + 1;
  }
  settings.emplace_back("USERHOR(1)", "Yes");
  settings.emplace_back("QHR(1)", "-0.05");
  Driven<KX_POWERLAW> d(settings);
  kvt::SolveResult result = kvt::Solve(d.report);
  ASSERT_TRUE(result.Converged()) << result.message;
  EXPECT_NEAR(Solved(result, "B1.HL(\"C\")"), -0.3 - 0.01555561, 1e-12);
  EXPECT_NEAR(Solved(result, "B1.HV(\"A\")"), -0.1 - 0.01555561 + 0.02, 1e-12);
  EXPECT_NEAR(Solved(result, "B1.QPROP(1)"), 0.01555561, 1e-12);
  EXPECT_NEAR(Solved(result, "B1.QH(1)"), -0.06555561, 1e-12);
  EXPECT_NEAR(Solved(result, "B1.QTOT") / (-0.06555561 * 28.83018990), 1.0, 1e-8);
  EXPECT_EQ(AllDiagnostics(), "");
}

}  // namespace
