// The decanter of the Strandel column: what it registers and assigns, the
// equations and procedure calls it sends under each phase case, liquid-head
// choice, combined-outlet state and number of return streams, the refusal
// of a combined outlet without a first return stream, and its numeric
// functions.
#include "models/columns/decanterzor.h"

#include <algorithm>

#include "test_support.h"

using namespace testing_support;

namespace {

// Each test starts from a three-component list, which fixes the per-component counts and the start
// composition of 1/3. A test that wants another list calls Components again before it builds a
// decanter, and one that resets the session has to define the list afresh first.
class DecanterTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components({"BENZENE", "TOLUENE", "WATER"});
  }
  // A second call replaces the earlier list: the balance test narrows the three components of
  // SetUp to BENZENE and then expects terms for BENZENE alone.
  static void Components(const std::vector<std::string>& names) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  }
  // A decanter driven with feeds F1 ... on FON and its combined outlet
  // connected or not.
  static std::unique_ptr<Driven<KX_DECANTERZOR>> Decanter(const Settings& settings, bool combined = false,
                                                          int feeds = 0) {
    // The lambda captures feeds and combined by reference, so it must have run by the time this
    // call returns. The connections have to be in place before the equations are stated, because
    // the sums over FON and the combined-outlet equations depend on them.
    return std::make_unique<Driven<KX_DECANTERZOR>>(settings, [&](KX_DECANTERZOR& d) {
      // Names count from one: feeds = 2 connects F1 and F2, while feeds = 0 connects nothing and
      // leaves the feed sums empty.
      for (int k = 1; k <= feeds; ++k) d.FON.Connect(("F" + std::to_string(k)).c_str());
      d.LIQDRAW.IsConnected.SetNumericValue(combined ? 1.0 : 0.0);
    });
  }
};

// Compares whole labels, so a count for KX_Eqn5 does not pick up KX_Eqn52. The cast brings the
// signed difference type of std::count to the int the tests compare with.
int CountLabel(const std::vector<std::string>& labels, const std::string& label) {
  return static_cast<int>(std::count(labels.begin(), labels.end(), label));
}

TEST_F(DecanterTest, MembersInOrderWithTheirTextsAndPortMarks) {
  KX_DECANTERZOR d(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  // The plain generic model serves as a yardstick: the number of members it registers itself tells
  // OwnMembers where the decanter's own members begin.
  const auto own = OwnMembers(d, base.Properties().size());
  // An ASSERT rather than an EXPECT, because the slices below take the first 17 and the last 12
  // entries and would run outside a shorter list.
  ASSERT_EQ(own.size(), 75u);
  EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 17),
            (std::vector<std::string>{"DEL_VL", "DEL_VU", "DELTA_T", "F_MAX", "GLOBALLIQHEAD", "GLOBALPDRIVEN",
                                      "GLOBALTIMESCALER", "P_MIN", "T_MAX", "T_MIN", "UCF13", "UCF8", "UEC1",
                                      "TIMESCALER", "PDRIVEN", "MAXRET", "SMAXRET"}));
  // Each internal index set just before its array.
  EXPECT_EQ(std::vector<std::string>(own.end() - 12, own.end()),
            (std::vector<std::string>{"LF1_OUT", "LIQIN", "FON", "LIQ1DRAW", "LIQ2DRAW", "LIQDRAW", "FL1_OVER",
                                      "FL2_OVER", "KX_PLLE_SET1", "PLLE", "KX_PLWE_SET1", "PLWE"}));
  const std::vector<std::pair<const char*, const char*>> texts = {
      {"PHEAD2", "Liquid  2 head pressure"},
      {"QR", "Specified duty"},
      {"Q", "Specified duty"},
      {"ORIENTATION", "Vessel Type"},
      {"FL2_DRAWR", "Required Liquid 2 draw flow"},
      {"LF1_OUT", "Specified outlet stream liquid split fraction"},
      {"FL1_OVER", "Liquid 1 draw overflow rate"},
      {"TIMESCALER", "-"},
      {"SMAXRET", "-"},
      {"LIQ1DRAW", "-"},
      {"PLWE", "-"},
      {"F_MAX", "Flow rate upper limit (kmol/hr)"},
  };
  for (const auto& t : texts) EXPECT_EQ(DescriptionOf(d, t.first), t.second) << t.first;
  auto member = [&](const char* name) { return dynamic_cast<KX_Type*>(d.FindProperty(name)); };
  struct Port {
    const char* name;
    KX_Direction direction;
    bool exported;
  };
  // The two draws indexed by return stream are outputs that are not exported, so no host port type
  // is checked for them. The two inputs and the combined outlet are exported and must be material
  // ports.
  for (const Port& p :
       {Port{"LIQIN", KX_DirInput, true}, Port{"FON", KX_DirInput, true}, Port{"LIQ1DRAW", KX_DirOutput, false},
        Port{"LIQ2DRAW", KX_DirOutput, false}, Port{"LIQDRAW", KX_DirOutput, true}}) {
    EXPECT_EQ(member(p.name)->RegisteredDirection(), p.direction) << p.name;
    EXPECT_EQ(member(p.name)->IsToBeExported(), p.exported) << p.name;
    if (p.exported) {
      EXPECT_EQ(member(p.name)->HostPort(), KX_HostMaterial) << p.name;
    }
  }
  EXPECT_STREQ(KX_DECANTERZOR::KX_ContainerId(), "Model DECANTERZOR\tV10");
  // The identity is compared without regard to case, but as a whole: the bare type name, without
  // the "Model" prefix and the version after the tab, does not match.
  EXPECT_TRUE(d.ContainerDerivesFrom("MODEL decanterzor\tv10"));
  EXPECT_FALSE(d.ContainerDerivesFrom("DECANTERZOR"));
  EXPECT_STREQ(d.VALIDPHASES.v(), "Liquid-Liquid");
  EXPECT_EQ(d.VALIDPHASES.VALID().v().Strings(), (std::vector<std::string>{"Liquid-FreeWater", "Liquid-Liquid"}));

  // Inside a container, everything registers under the container.
  KX_GENERICMODEL holder(true, nullptr);
  // Taken before the decanter is built, since the holder already has members of its own and only
  // the growth matters.
  const std::size_t before = holder.Properties().size();
  KX_DECANTERZOR inside(true, &holder);
  EXPECT_EQ(holder.Properties().size(), before + 75);
  // The decanter's own list then holds just what the generic base registers; the 75 members went
  // to the holder.
  EXPECT_EQ(inside.Properties().size(), base.Properties().size());
}

TEST_F(DecanterTest, AssignmentsWithTheirFormsAndLoops) {
  auto d = Decanter({});
  ASSERT_EQ(AllDiagnostics(), "");
  // The index set is assigned twice with the same value, so the record of statement 14 holds two
  // equal entries.
  EXPECT_EQ(AssignmentsOf(14), (std::vector<std::string>{"B1.KX_PLLE_SET1={1}", "B1.KX_PLLE_SET1={1}"}));
  // Statement 47 loops over the return streams: MAXRET is 2 by default, which gives one zero
  // overflow rate for stream 1 and one for stream 2.
  const std::vector<std::pair<int, std::vector<std::string>>> expected = {
      {16, {"B1.TIMESCALER=3600"}}, {17, {"B1.PDRIVEN=false"}},   {18, {"B1.MAXRET=2"}},
      {20, {"B1.DEL_VL1=-0.005"}},  {24, {"B1.LIQUIDHEAD=No"}},   {29, {"B1.T.UPPER=9726.85"}},
      {30, {"B1.T.LOWER=-253.15"}}, {34, {"B1.VESHEAD.VALUE=0"}}, {47, {"B1.FL1_OVER(1)=0", "B1.FL1_OVER(2)=0"}},
  };
  for (const auto& e : expected) EXPECT_EQ(AssignmentsOf(e.first), e.second) << e.first;
  // Zeros as integers where the statement gives an integer.
  for (int statement : {31, 32, 34, 36}) EXPECT_EQ(FormsOf(statement), (std::vector<std::string>{"int"})) << statement;
  for (int statement : {25, 27}) EXPECT_EQ(FormsOf(statement), (std::vector<std::string>{"double"})) << statement;
  // One composition value per component, 1/3 each.
  for (int statement : {38, 42, 44}) {
    const auto values = AssignmentsOf(statement);
    ASSERT_EQ(values.size(), 3u) << statement;
    // Only the leading digits are matched, so the check does not hang on how many decimals of 1/3
    // are printed.
    for (const auto& v : values) EXPECT_NE(v.find("=0.333333"), std::string::npos) << v;
  }
  EXPECT_EQ(CountStatement(37), 3);
  EXPECT_EQ(Elements(d->object->SMAXRET.v()), (std::vector<int>{1, 2}));
}

// Which property submodel exists, by the phase text; no return streams, no
// composition loops without components.
TEST_F(DecanterTest, IndexSetsFollowThePhasesAndTheReturnStreams) {
  struct Row {
    Settings settings;
    std::vector<std::string> components;
    std::vector<int> lle, lwe, returns;
  };
  // The first row spells the phases in lower case and must still choose PLLE, so the text is
  // matched without regard to case. The last two rows leave the phases at their default, hence lle
  // = {1} there as well.
  const std::vector<Row> rows = {
      {{{"VALIDPHASES", "liquid-liquid"}}, {"BENZENE", "WATER"}, {1}, {}, {1, 2}},
      {{{"VALIDPHASES", "Liquid-FreeWater"}}, {"BENZENE", "WATER"}, {}, {1}, {1, 2}},
      {{{"MAXRET", "0"}}, {"BENZENE", "WATER"}, {1}, {}, {}},
      {{{"MAXRET", "3"}}, {}, {1}, {}, {1, 2, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.settings[0].first + "=" + row.settings[0].second);
    // Statement counts are read from the session, so without a reset a row would also count the
    // assignments of the rows before it. The reset comes before Components, since the list must
    // belong to the new session.
    kvt::ResetSession();
    Components(row.components);
    auto d = Decanter(row.settings);
    EXPECT_EQ(Elements(d->object->KX_PLLE_SET1.v()), row.lle);
    EXPECT_EQ(Elements(d->object->KX_PLWE_SET1.v()), row.lwe);
    EXPECT_EQ(Elements(d->object->SMAXRET.v()), row.returns);
    // Statement 47 runs once per return stream and statement 38 once per component: MAXRET = 3
    // with an empty component list gives 3 and 0.
    EXPECT_EQ(CountStatement(47), static_cast<int>(row.returns.size()));
    EXPECT_EQ(CountStatement(38), static_cast<int>(row.components.size()));
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// The overall composition is tied to the property submodel's mixture Z,
// under either phase case, for the components the two share.
TEST_F(DecanterTest, OverallCompositionTiesTheSubmodelsMixture) {
  // Each phase case has its own label for the same tie, and its own submodel on the left of the
  // difference.
  const struct {
    const char* phases;
    const char* label;
    const char* submodel;
  } rows[] = {{"Liquid-Liquid", "KX_Eqn5", "PLLE"}, {"Liquid-FreeWater", "KX_Eqn18", "PLWE"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.phases);
    kvt::ResetSession();
    Components({"BENZENE", "WATER"});
    auto d = Decanter({{"VALIDPHASES", row.phases}});
    const std::string sub = std::string("B1.") + row.submodel + "(1)";
    EXPECT_EQ(WithLabel(*d->object, row.label), (std::vector<std::string>{sub + ".Z(\"BENZENE\") - B1.Z(\"BENZENE\")",
                                                                          sub + ".Z(\"WATER\") - B1.Z(\"WATER\")"}));
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// The example of three components, one return stream, two liquids, the
// combined outlet connected and pressure-driven flow: 72 equations.
TEST_F(DecanterTest, SeventyTwoEquationsOfTheCombinedPressureDrivenExample) {
  auto d = Decanter({{"MAXRET", "1"}, {"GLOBALPDRIVEN", "true"}}, true);
  ASSERT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(d->Equations(), 72);
  // The number of equations announced must equal the number the model's own set-up counted.
  EXPECT_EQ(d->object->m_kx.localEquations, 72);
  const auto labels = d->Labels();
  // 19 property ties, 1 + 3 + 1 balances, 6 densities and volumes, 3
  // component holdups, 4, 2 heads, 10 combined, 9 + 9 return, 5 calls.
  std::map<int, int> perGroup;
  // A line reads like "KX_Eqn1 g1 nz2" for one equation or "KX_Eqn100 g71 eq2" for a run of two.
  // The first adds 1 to its group and the second adds 2; std::stoi stops at the blank after the
  // group number.
  for (const auto& line : d->Announced()) {
    const auto g = line.find(" g");
    const int group = std::stoi(line.substr(g + 2));
    // The leading blank and the small e keep this search from hitting the "Eqn" inside the label.
    const auto eq = line.find(" eq");
    perGroup[group] += eq == std::string::npos ? 1 : std::stoi(line.substr(eq + 3));
  }
  int ties = 0;
  // Indexing the map yields 0 for a group that sent nothing, so the groups need not all be
  // present.
  for (int g = 1; g <= 13; ++g) ties += perGroup[g];
  EXPECT_EQ(ties, 19);
  EXPECT_EQ(perGroup[42], 10);
  EXPECT_EQ(perGroup[43], 9);
  EXPECT_EQ(perGroup[44], 9);
  EXPECT_EQ(CountLabel(labels, "KX_Eqn47"), 3);
  EXPECT_EQ(CountLabel(labels, "KX_Eqn52"), 1);
  // KX_Eqn52 and KX_Eqn53 are alternatives: the pressure-driven case sends the first, and the
  // combined case that is not pressure driven, tested below, sends the second.
  EXPECT_EQ(CountLabel(labels, "KX_Eqn53"), 0);
  // Statement 52 names L1.FRAC three times and L2.FRAC twice, in tree order.
  EXPECT_EQ(WithLabel(*d->object, "KX_Eqn52"),
            (std::vector<std::string>{"B1.LIQ1DRAW(1).F - B1.LIQDRAW.F * (B1.LF1_OUT * B1.LIQ1DRAW(1).FRAC * "
                                      "B1.LIQ2DRAW(1).FRAC + B1.LIQ1DRAW(1).FRAC * (2.0 - B1.LIQ2DRAW(1).FRAC - "
                                      "B1.LIQ1DRAW(1).FRAC))"}));
  // The two calls for the return streams answer for two equations each, which are part of the 9
  // counted in groups 43 and 44. The last five, with one equation each, are the 5 that close the
  // sum of 72.
  EXPECT_EQ(d->Calls(), (std::vector<std::string>{
                            "KX_Eqn55 g43 KXProc_PL12CHAIRX site 144571992 mode 5 eq2",
                            "KX_Eqn61 g44 KXProc_PL12CHAIRX site 144573784 mode 5 eq2",
                            "KX_Eqn67 g45 KXProc_PVTVOL site 144573848 mode 0 eq1",
                            "KX_Eqn68 g46 KXProc_PLEVVES site 144572696 mode 0 eq1",
                            "KX_Eqn69 g47 KXProc_PLEVVES site 144573912 mode 0 eq1",
                            "KX_Eqn70 g48 KXProc_PQSPEC site 144571928 mode 5 eq1",
                            "KX_Eqn71 g49 KXProc_PMINRAMP site 144573016 mode 0 eq1",
                        }));
}

// The count formula over the options: A + B + (2 + K) + 6 + K + 4 + 2 + D
// + per return stream (6 + K) twice + 5, with K components.
TEST_F(DecanterTest, EquationCountsUnderEachCase) {
  struct Row {
    Settings settings;
    bool combined;
    int components;
    int equations;
    std::vector<std::string> present, absent;
  };
  // Has to match the length of the list defined inside the loop, or every expected count is off.
  const int K = 3;
  // With K = 3 this comes to 25, and perReturn to 18.
  const int always = (2 + K) + 6 + K + 4 + 2 + 5;
  const int perReturn = 2 * (6 + K);
  // The first three rows all come to 19 + 25 + 36 = 80, so the count alone cannot tell them apart;
  // the labels present and absent do. The combined outlet adds 11 for 91, and no return streams
  // leave 19 + 25 = 44.
  const std::vector<Row> rows = {
      {{}, false, K, (10 + 3 * K) + always + 2 * perReturn, {"KX_Eqn1", "KX_Eqn43"}, {"KX_Eqn14", "KX_Eqn41"}},
      {{{"VALIDPHASES", "LIQUID-FREEWATER"}},
       false,
       K,
       (10 + 3 * K) + always + 2 * perReturn,
       {"KX_Eqn14", "KX_Eqn26"},
       {"KX_Eqn1", "KX_Eqn13"}},
      {{{"LIQUIDHEAD", "YES"}},
       false,
       K,
       (10 + 3 * K) + always + 2 * perReturn,
       {"KX_Eqn41", "KX_Eqn42"},
       {"KX_Eqn43", "KX_Eqn44"}},
      {{}, true, K, (10 + 3 * K) + always + (6 + K + 2) + 2 * perReturn, {"KX_Eqn53", "KX_Eqn54"}, {"KX_Eqn52"}},
      {{{"MAXRET", "0"}}, false, K, (10 + 3 * K) + always, {"KX_Eqn67"}, {"KX_Eqn55", "KX_Eqn61"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.settings.empty() ? std::string("defaults") : row.settings[0].second);
    kvt::ResetSession();
    Components({"BENZENE", "TOLUENE", "WATER"});
    auto d = Decanter(row.settings, row.combined);
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(d->Equations(), row.equations);
    const auto labels = d->Labels();
    for (const auto& l : row.present) EXPECT_GT(CountLabel(labels, l), 0) << l;
    for (const auto& l : row.absent) EXPECT_EQ(CountLabel(labels, l), 0) << l;
  }
}

// The balances over two return streams and two feeds, as trees, and their
// sums with nothing to sum.
TEST_F(DecanterTest, BalancesSumReturnStreamsAndFeeds) {
  // One component keeps each balance to a single tree.
  Components({"BENZENE"});
  auto d = Decanter({}, false, 2);
  EXPECT_EQ(WithLabel(*d->object, "KX_Eqn28"),
            (std::vector<std::string>{
                "sigma(B1.FL1_OVER(1) * B1.LIQ1DRAW(1).Z(\"BENZENE\"), B1.FL1_OVER(2) * B1.LIQ1DRAW(2).Z(\"BENZENE\")) "
                "+ sigma(B1.FL2_OVER(1) * B1.LIQ2DRAW(1).Z(\"BENZENE\"), B1.FL2_OVER(2) * "
                "B1.LIQ2DRAW(2).Z(\"BENZENE\")) + ($B1.MC(\"BENZENE\") * (3600 / B1.TIMESCALER) + "
                "(sigma(B1.LIQ2DRAW(1).F * B1.LIQ2DRAW(1).Z(\"BENZENE\"), B1.LIQ2DRAW(2).F * "
                "B1.LIQ2DRAW(2).Z(\"BENZENE\")) + (sigma(B1.LIQ1DRAW(1).F * B1.LIQ1DRAW(1).Z(\"BENZENE\"), "
                "B1.LIQ1DRAW(2).F * B1.LIQ1DRAW(2).Z(\"BENZENE\")) - (B1.LIQIN.F * B1.LIQIN.Z(\"BENZENE\") + "
                "sigma(B1.FON.CONNECTION(\"F1\").F * B1.FON.CONNECTION(\"F1\").Z(\"BENZENE\"), "
                "B1.FON.CONNECTION(\"F2\").F * B1.FON.CONNECTION(\"F2\").Z(\"BENZENE\"))))))"}));
  kvt::ResetSession();
  Components({"BENZENE"});
  auto none = Decanter({{"MAXRET", "0"}});
  // With no return streams and no feeds, each sum stays in the tree as an empty sigma() and the
  // rest of the balance keeps its shape.
  EXPECT_EQ(WithLabel(*none->object, "KX_Eqn29"),
            (std::vector<std::string>{"sigma() + sigma() + ($B1.E * (3600 / B1.TIMESCALER) + (sigma() + (sigma() - "
                                      "(B1.Q + B1.LIQIN.F * B1.LIQIN.H + sigma()))))"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

// A combined outlet needs the first return stream of each liquid; without
// it (no return streams, or SMAXRET set without 1) it is refused with a
// report naming the set the test reads, and no element outside the sets is
// reached.
TEST_F(DecanterTest, ACombinedOutletWithoutReturnStreamsIsRefused) {
  // The second setting gives a set that is not empty but lacks 1, so testing for an empty set
  // would not be enough.
  for (const Settings& settings : {Settings{{"MAXRET", "0"}}, Settings{{"SMAXRET", "{2}"}}}) {
    SCOPED_TRACE(settings[0].first + "=" + settings[0].second);
    kvt::ResetSession();
    Components({"BENZENE", "TOLUENE", "WATER"});
    auto d = Decanter(settings, true);
    EXPECT_TRUE(Diagnosed("LIQDRAW is connected but SMAXRET does not hold return stream 1")) << AllDiagnostics();
    EXPECT_FALSE(Diagnosed("LIQ1DRAW(1)")) << AllDiagnostics();
    EXPECT_FALSE(Diagnosed("LIQ2DRAW(1)")) << AllDiagnostics();
    const auto labels = d->Labels();
    for (const char* l : {"KX_Eqn45", "KX_Eqn46", "KX_Eqn51", "KX_Eqn53"}) EXPECT_EQ(CountLabel(labels, l), 0) << l;
    // The report is made once, while the equations are announced.
    int reports = 0;
    // The comparison yields a bool, which adds 1 for each line that holds the text.
    for (const auto& line : kvt::Diagnostics()) reports += line.find("LIQDRAW is connected") != std::string::npos;
    EXPECT_EQ(reports, 1);
  }
}

TEST_F(DecanterTest, NumericFunctionsSumCurrentValues) {
  Components({"BENZENE", "TOLUENE"});
  auto d = Decanter({}, false, 2);
  KX_DECANTERZOR& m = *d->object;
  m.FL1_OVER(1).SetNumericValue(1.0);
  m.FL1_OVER(2).SetNumericValue(2.0);
  m.LIQ1DRAW(1).H.SetNumericValue(10.0);
  m.LIQ1DRAW(2).H.SetNumericValue(20.0);
  // Pairs each overflow rate with the enthalpy of the same stream: 10 + 40 = 50.
  EXPECT_DOUBLE_EQ(m.Sigma145191552(), 1 * 10.0 + 2 * 20.0);
  m.FON.CONNECTION("F1").F.SetNumericValue(3.0);
  m.FON.CONNECTION("F2").F.SetNumericValue(4.0);
  m.FON.CONNECTION("F1").Z("TOLUENE").SetNumericValue(0.5);
  m.FON.CONNECTION("F2").Z("TOLUENE").SetNumericValue(0.25);
  m.MC("BENZENE").SetNumericValue(7.0);
  m.MC("TOLUENE").SetNumericValue(8.0);
  EXPECT_DOUBLE_EQ(m.Sigma145386000(), 15.0);
  // The iterator stands before the first element until Next is called, so two calls bring it to
  // TOLUENE, the second component.
  KX_StringSetIter c(static_cast<KX_STRINGSET&>(*m.ComponentList).v());
  ASSERT_TRUE(c.Next());
  ASSERT_TRUE(c.Next());
  ASSERT_STREQ(c.v(), "TOLUENE");
  // Takes the component from the iterator's current position and sums over the feeds: 1.5 + 1.0 =
  // 2.5.
  EXPECT_DOUBLE_EQ(m.Sigma145190632(c), 3.0 * 0.5 + 4.0 * 0.25);
  EXPECT_DOUBLE_EQ(m.Sigma145190632(c), 3.0 * 0.5 + 4.0 * 0.25);  // the iterator is left where it was
  EXPECT_STREQ(c.v(), "TOLUENE");

  kvt::ResetSession();
  Components({});
  auto empty = Decanter({{"MAXRET", "0"}});
  // These sums run over return streams or components, and both sets are empty here. Nothing is
  // added to the start value, so an exact comparison with 0.0 is right.
  for (double v : {empty->object->Sigma145191192(), empty->object->Sigma145192632(), empty->object->Sigma145193632(),
                   empty->object->Sigma145386000()})
    EXPECT_EQ(v, 0.0);
}

}  // namespace
