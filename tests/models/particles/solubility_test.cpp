// The solubility submodel: registration and options, the assignments that
// size its tables and pick the key reactants, and the saturation equations
// of each method, solved against hand calculations.
#include "models/particles/solubility.h"

#include <cmath>
#include <cstring>

#include "members/arrays.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// Ideal liquid: every activity coefficient 1 (Fortran convention), for the
// inputs the stand-in's routine takes (its table lacks the test's
// components).
void IdealGamma(double* w, int* sizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
                double* work, int* workLength, double* d, int* outputs, int* inputs, int* callType) {
  // When the check refuses the inputs, the routine returns at once and writes neither the outputs
  // nor the zero failure code below.
  if (!kvt::StandardRoutineTakes("Ostrel", "RQ55IF_spactliq", w, sizes, out, outSizes, off, outOff, failure, control,
                                 work, workLength, d, outputs, inputs, callType))
    return;
  // Inputs and outputs share the array w, and outOff counts from 1: an offset of 5 puts the first
  // coefficient in w[4].
  for (int e = 0; e < *outputs; ++e) w[outOff[0] - 1 + e] = 1.0;
  *failure = 0;
}

// Each test drives the submodel as "B1" inside a holder "H". Tests that solve must then fix
// whatever the chosen method does not compute, which is the work of FixHolder and FixUnused.
class SolubilityTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // W is in the liquid list but has no coefficient in CP1, so it is the one component outside
    // the reaction. That is why XEQ has entries for A, AB and B only.
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
    kvt::DefineComponentList("Liquid", {"A", "B", "W"});
    kvt::DefineComponentList("Solid", {"AB"});
    // A + 2 B -> AB; B also takes part in 2 B -> AB? No: one reaction, A is
    // a key reactant, and so is B.
    NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                  {{"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-2"}, {"STOIC(1,AB)", "1"}});
  }
  kvt::DriveReport Drive(Holder& h, KX_SOLUBILITY& m, std::vector<std::pair<std::string, std::string>> settings) {
    // The sixteen members added here carry the names of the submodel's external members. A test
    // changes such an input or reads such a result through the holder, not through m.
    for (const char* name : {"CONC_MOL", "CSATURATION"}) h.AddArray<KX_CONC_MOLE>(name);
    h.Add<KX_FRACTION>("LF");
    h.Add<KX_COMPONENTLISTNAME>("LIQUIDCL");
    h.AddArray<KX_HOLDUP_MOL>("MC");
    h.Add<KX_MOLWEIGHT>("MWL");
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.Add<KX_PRESSURE>("P");
    h.Add<KX_DENS_MOL>("RHOL");
    h.AddArray<KX_DENS_MOL>("RHOS");
    h.AddArray<KX_REALVARIABLE>("SATURATION");
    h.Add<KX_COMPONENTLISTNAME>("SOLIDCL");
    h.Add<KX_TEMPERATURE>("T");
    h.Add<KX_VOLUME>("VL");
    h.AddArray<KX_MOLEFRACTION>("X");
    h.AddArray<KX_MOLEFRACTION>("Z");
    h.Hold(m);
    kvt::DriveOptions o;
    o.settings = {{"B1.CRYSTPARAM", "CP1"}};
    // Callers give paths relative to the submodel; "NDATA" becomes "B1.NDATA". CRYSTPARAM is
    // already in the list, so no test has to name CP1 itself.
    for (auto& s : settings) o.settings.emplace_back("B1." + s.first, s.second);
    return kvt::Drive(h.model, "H", o);
  }
  // Fixes every variable of the holder (all that the submodel reads).
  static void FixHolder(Holder& h, double value) {
    // Scalars are fixed directly and component arrays entry by entry; a member or entry that is
    // not a real variable fails the cast and is skipped. CSATURATION and SATURATION get fixed too,
    // so a test that solves for them must free them afterwards, and must set its own input values
    // after this call as well.
    for (KX_Containable* m : h.model.Properties()) {
      if (auto* v = dynamic_cast<KX_REALVARIABLE*>(m)) Fix(*v, value);
      if (auto* a = dynamic_cast<KX_BASE_S*>(m))
        for (const char* c : {"A", "AB", "B", "W"})
          if (auto* e = dynamic_cast<KX_REALVARIABLE*>(a->Find(c))) Fix(*e, value);
    }
  }
  // Fixes the submodel's variables that the chosen method leaves alone.
  static void FixUnused(KX_SOLUBILITY& m, bool keepKpeq) {
    // With keepKpeq true, KPEQ stays free because the method has an equation for it; fixing it as
    // well would leave that equation without its unknown. The other values agree with each other:
    // LNKPEQ = 0 matches KPEQ = 1.
    Fix((*m.CALCRATIO)("AB"), 1.0);
    Fix((*m.LNKPEQ)(1), 0.0);
    if (!keepKpeq) Fix((*m.KPEQ)(1), 1.0);
    for (const char* c : {"A", "AB", "B"}) Fix((*m.XEQ)(c), 0.25);
  }
};

}  // namespace

TEST_F(SolubilityTest, MembersOptionsAndDescriptions) {
  KX_SOLUBILITY m(true, nullptr);
  auto names = MemberNames(m);
  ASSERT_EQ(names.size(), 41u);
  // Index 16 is the first name after the sixteen external members that Drive supplies.
  EXPECT_EQ(names[16], "CRYSTPARAM");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 22, names.begin() + 28),
            (std::vector<std::string>{"KX_DATAT_SET2", "DATAT", "KX_DATACONCENTRATION_SET2", "DATACONCENTRATION",
                                      "KX_DATARATIO_SET2", "DATARATIO"}));
  EXPECT_EQ(names[38], "KX_XEQ_SET1");
  EXPECT_EQ(names[39], "XEQ");
  EXPECT_EQ(DescriptionOf(m, "SOLUBILITYDATATYPE"), " Solubility data type");
  EXPECT_EQ(DescriptionOf(m, "A"), "Parameters of solubility equlibrium equation");
  EXPECT_EQ(DescriptionOf(m, "CONC_MOL"), "-");
  EXPECT_STREQ(m.SATURATIONCALCMETHOD.v(), "Solubility Data");
  EXPECT_EQ(m.SATURATIONCALCMETHOD.VALID().v().Text(), "{Chemistry, Solubility Data, Solubility Function}");
  EXPECT_EQ(m.SOLUBILITYBASIS.VALID().v().Text(), "{Solution, Solvent}");
  EXPECT_STREQ(m.SOLUBILITYDATATYPE.v(), "Concentration");
}

TEST_F(SolubilityTest, AssignmentsSizeTablesAndPickKeyReactants) {
  Holder h;
  KX_SOLUBILITY m(true, nullptr);
  Drive(h, m, {{"NDATA", "3"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(m.KX_DATAT_SET2.v().Text(), "{1, 2, 3}");
  EXPECT_EQ(m.KX_XEQ_SET1.v().Text(), "{A, AB, B}");
  // One solid, AB, with three data points gives three runs of the statement; the same holds for
  // statement 12.
  EXPECT_EQ(CountStatement(10, "H.B1."), 3);
  EXPECT_EQ(CountStatement(12, "H.B1."), 3);
  EXPECT_EQ((*m.DATAT)("AB", 2).Spec(), KX_FIXED);
  EXPECT_EQ(m.SOLVENTID.VALID().v().Text(), "{A, AB, B, W}");
  // XEQ starts at 1 / 4 (four components).
  EXPECT_DOUBLE_EQ((*m.XEQ)("B").v(), 0.25);
  // The salt coefficients are those of the dissolution.
  EXPECT_DOUBLE_EQ((*m.SALTSTOIC)(1, "B").v(), 2.0);
  // The signs are the reverse of those in CP1: B goes from -2 to 2 and AB from 1 to -1, while W,
  // which CP1 does not mention, is 0.
  EXPECT_DOUBLE_EQ((*m.SALTSTOIC)(1, "AB").v(), -1.0);
  EXPECT_DOUBLE_EQ((*m.SALTSTOIC)(1, "W").v(), 0.0);
  // Both reactants take part in this reaction alone: each is assigned in
  // turn, the last one standing.
  EXPECT_EQ(CountStatement(21, "H.B1."), 2);
  // This choice reaches the saturation ratio: KX_Eqn19 in the next test reads CONC_MOL("B") and
  // STOIC(1,"B"), not those of A.
  EXPECT_STREQ((*m.REACTANT)(1).v(), "B");
}

TEST_F(SolubilityTest, DefaultsSendOnlyTheRatioAndTheActivityCoefficients) {
  Holder h;
  KX_SOLUBILITY m(true, nullptr);
  auto report = Drive(h, m, {});
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> labels;
  for (const auto& e : m.SentEquations()) labels.push_back(e.label);
  // KX_Eqn19 for the reaction, then one procedure equation per component.
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[0], "KX_Eqn19");
  EXPECT_EQ(WithLabel(m, "KX_Eqn19"),
            (std::vector<std::string>{"H.SATURATION(\"AB\") - H.CONC_MOL(\"B\") / abs(CP1.STOIC(1,\"B\") * "
                                      "CP1.STOIC(1,\"AB\")) / H.CSATURATION(\"AB\")"}));
  ASSERT_EQ(m.ProcedureCalls().size(), 1u);
  EXPECT_EQ(m.ProcedureCalls()[0].label, "KX_Eqn20");
  EXPECT_EQ(m.ProcedureCalls()[0].callSite, 160058808);
  EXPECT_EQ(report.equations, 5);
}

TEST_F(SolubilityTest, InterpolatedSolubilityOnTheSolutionBasis) {
  // The table is read by the stand-in's interpolation.
  kvt::ScopedRoutine gamma("Ostrel", "RQ55IF_spactliq", IdealGamma);
  Holder h;
  KX_SOLUBILITY m(true, nullptr);
  auto report = Drive(h, m, {{"NDATA", "3"}, {"SOLUBILITYBASIS", "Solution"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(WithLabel(m, "KX_Eqn3"),
            (std::vector<std::string>{"H.CSATURATION(\"AB\") - H.B1.CALCCONCENTRATION(\"AB\") / H.MWS(\"AB\")"}));
  // The first call is the table interpolation, the second the activity coefficients. With the
  // default settings only the second is made.
  ASSERT_EQ(m.ProcedureCalls().size(), 2u);
  EXPECT_EQ(m.ProcedureCalls()[0].label, "KX_Eqn1");
  EXPECT_EQ(m.ProcedureCalls()[0].callSite, 160057016);
  FixHolder(h, 1.0);
  // Table: 10 C -> 100, 20 C -> 200, 40 C -> 300 kg/m3; at 30 C: 250.
  const double temperatures[] = {10, 20, 40}, values[] = {100, 200, 300};
  for (int j = 1; j <= 3; ++j) {
    (*m.DATAT)("AB", j).SetNumericValue(temperatures[j - 1]);
    (*m.DATACONCENTRATION)("AB", j).SetNumericValue(values[j - 1]);
  }
  // 30 lies halfway between the points at 20 and 40, so the result is 200 + 0.5 * 100 = 250. A
  // straight line from the first point to the last would give about 233, so the value shows that
  // the neighbouring points are used.
  Member<KX_TEMPERATURE>(h, "T").SetNumericValue(30.0);
  auto& csat = Member<KX_ARRAY_S<KX_CONC_MOLE>>(h, "CSATURATION");
  auto& sat = Member<KX_ARRAY_S<KX_REALVARIABLE>>(h, "SATURATION");
  // FixHolder has fixed both results at 1.0; they are the unknowns of KX_Eqn3 and KX_Eqn19 and
  // have to be free before the solve.
  csat("AB").SPEC().Set(KX_FREE);
  sat("AB").SPEC().Set(KX_FREE);
  Member<KX_ARRAY_S<KX_MOLWEIGHT>>(h, "MWS")("AB").SetNumericValue(125.0);
  Member<KX_ARRAY_S<KX_CONC_MOLE>>(h, "CONC_MOL")("B").SetNumericValue(8.0);
  FixUnused(m, false);
  auto result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message << AllDiagnostics();
  EXPECT_NEAR((*m.CALCCONCENTRATION)("AB").v(), 250.0, 1e-9);
  EXPECT_NEAR(csat("AB").v(), 2.0, 1e-9);  // 250 / 125
  // S = C(B) / |(-2)(1)| / Csat = 8 / 2 / 2
  EXPECT_NEAR(sat("AB").v(), 2.0, 1e-9);
  EXPECT_NEAR((*m.GAMMA)("W").v(), 1.0, 1e-12);
}

TEST_F(SolubilityTest, SolubilityFunctionSolved) {
  // The replacement lasts as long as this object, so it has to be declared in the scope that also
  // contains the solve.
  kvt::ScopedRoutine gamma("Ostrel", "RQ55IF_spactliq", IdealGamma);
  Holder h;
  KX_SOLUBILITY m(true, nullptr);
  // Lower-case option text selects the method all the same.
  auto report = Drive(h, m, {{"SATURATIONCALCMETHOD", "solubility function"}, {"SOLUBILITYBASIS", "Solution"}});
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> labels;
  for (const auto& e : m.SentEquations()) labels.push_back(e.label);
  // Only the first four labels are compared; the activity coefficient equations that come after
  // them are left out.
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 4),
            (std::vector<std::string>{"KX_Eqn7", "KX_Eqn8", "KX_Eqn10", "KX_Eqn19"}));
  FixHolder(h, 1.0);
  auto& csat = Member<KX_ARRAY_S<KX_CONC_MOLE>>(h, "CSATURATION");
  auto& sat = Member<KX_ARRAY_S<KX_REALVARIABLE>>(h, "SATURATION");
  csat("AB").SPEC().Set(KX_FREE);
  sat("AB").SPEC().Set(KX_FREE);
  // 26.85 C is 300 K, which makes the B term exactly 300 / 300 = 1. The exponent is then 1 + 1 +
  // 0.5 ln 300 + 0.3, so k is about 172.8 and the saturation concentration, k / 2, about 86.4.
  Member<KX_TEMPERATURE>(h, "T").SetNumericValue(26.85);
  Member<KX_ARRAY_S<KX_MOLWEIGHT>>(h, "MWS")("AB").SetNumericValue(2.0);
  (*m.A)(1).SetNumericValue(1.0);
  (*m.B)(1).SetNumericValue(300.0);
  (*m.C)(1).SetNumericValue(0.5);
  (*m.D)(1).SetNumericValue(0.001);
  // KPEQ stays free here, since this method computes it and the test checks the result.
  FixUnused(m, true);
  auto result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  const double tk = 300.0;
  const double k = std::exp(1.0 + 300.0 / tk + 0.5 * std::log(tk) + 0.001 * tk);
  EXPECT_NEAR((*m.KPEQ)(1).v() / k, 1.0, 1e-9);
  EXPECT_NEAR(csat("AB").v() / (k / 2.0), 1.0, 1e-9);
}

TEST_F(SolubilityTest, ChemistryEquationsAndNumericFunctions) {
  Holder h;
  KX_SOLUBILITY m(true, nullptr);
  Drive(h, m, {{"SATURATIONCALCMETHOD", "Chemistry"}});
  EXPECT_EQ(AllDiagnostics(), "");
  // The cap takes over once LNKPEQ passes about 34.5, the logarithm of 1e15: a value of 40 gives
  // 1e15, not 2.4e17.
  EXPECT_EQ(WithLabel(m, "Kpeqcalc"), (std::vector<std::string>{"H.B1.KPEQ(1) - min(exp(H.B1.LNKPEQ(1)), 1e+15)"}));
  ASSERT_EQ(WithLabel(m, "KX_Eqn16").size(), 1u);
  EXPECT_EQ(WithLabel(m, "KX_Eqn17").size(), 1u);
  EXPECT_EQ(WithLabel(m, "KX_Eqn18").size(), 2u);  // one per reactant of the list
  EXPECT_TRUE(WithLabel(m, "KX_Eqn15").empty());
  ASSERT_EQ(m.ProcedureCalls().size(), 2u);
  EXPECT_EQ(m.ProcedureCalls()[0].label, "KX_Eqn14");
  // The mass-action product with and without one factor.
  (*m.XEQ)("A").SetNumericValue(0.5);
  (*m.XEQ)("B").SetNumericValue(0.1);
  (*m.XEQ)("AB").SetNumericValue(0.2);
  KX_IntegerSetIter i(KX_IntSetValue(1, 1));
  i.Next();
  // The second argument is the 0-based position of the factor to leave out. The full product is
  // 0.5^1 * 0.1^2 = 0.005; without A it is 0.01, without B 0.5. Positions -1 and 5 match no factor
  // and give the full product. AB, set to 0.2, does not enter.
  EXPECT_NEAR(m.Prod268895800(i, -1), 0.5 * 0.01, 1e-15);
  EXPECT_NEAR(m.Prod268895800(i, 0), 0.01, 1e-15);
  EXPECT_NEAR(m.Prod268895800(i, 1), 0.5, 1e-15);
  EXPECT_NEAR(m.Prod268895800(i, 5), 0.005, 1e-15);
  KX_StringSetIter b(KX_StrSetValue("B\""));
  b.Next();
  // 0.2 is the value just given to XEQ("AB") and 2 the size of B's coefficient.
  EXPECT_NEAR(m.Sigma268895520(b), 0.2 * 2.0, 1e-15);
  auto& mc = Member<KX_ARRAY_S<KX_HOLDUP_MOL>>(h, "MC");
  mc("A").SetNumericValue(1.0);
  mc("AB").SetNumericValue(2.0);
  mc("B").SetNumericValue(3.0);
  mc("W").SetNumericValue(4.0);
  // The sum runs over all four components, W included: 1 + 2 + 3 + 4.
  EXPECT_DOUBLE_EQ(m.Sigma268876608(i), 10.0);
}
