// The multi-stream exchanger stream: its members, the zone configuration its
// assignments make, the equations of the stream ends, the zone chain in both
// numbering directions, the pressure-drop group, the polymer pass-through
// and the re-flash submodel made when its case holds.
#include "models/exchangers/plenvanestream.h"

#include "inspector/externals_holder.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// Holds one exchanger stream and drives it in the constructor, so a test sets the options first
// and then only reads results: equations, groups, diagnostics and member values. The stream is
// held under the name HOLDER.B1, which is why the helpers strip that prefix. The holder is
// declared before the stream and is therefore destroyed after it.
struct Stream {
  inspect::ExternalsHolder holder;
  KX_PLENVANESTREAM stream{true, nullptr};
  kvt::DriveReport report;
  // Number of equation groups that come before the stream's own in the driven problem. Subtracting
  // it from a sent group gives the local numbers the tests quote, such as g107. It stays 0 if the
  // report has no entry for this stream.
  int base = 0;

  explicit Stream(const Settings& settings = {}) {
    std::string why;
    EXPECT_TRUE(holder.Hold(stream, why)) << why;
    kvt::DriveOptions o;
    o.settings = settings;
    report = holder.Drive(stream, o);
    // The report covers several objects, so the stream's entry is found by address rather than by
    // position or name.
    for (const auto& r : report.objects)
      if (r.object == &stream) base = r.groupBefore;
  }
  int Equations() const { return stream.m_kx.localEquations; }
  // Each sent equation as "label g<group>".
  std::vector<std::string> LabelsAndGroups() const {
    std::vector<std::string> out;
    // Printing the group relative to base keeps the expected texts independent of how many groups
    // the holder itself sends.
    for (const auto& e : stream.SentEquations()) out.push_back(e.label + " g" + std::to_string(e.group - base));
    return out;
  }
  std::vector<std::string> Group(int g) const { return testing_support::Group(Trees(stream, base, "HOLDER.B1"), g); }
};

// Gives each test a default list of two components. Tests that drive several streams call Reset
// between them, so that diagnostics and recorded assignments are counted for one stream at a time.
class PlenvaneStreamTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  }
  void Reset(std::initializer_list<std::string> names = {"WATER", "METHANOL"}) {
    // The component list has to be defined again after the session is reset, and before the next
    // stream is built, because building a stream also drives it.
    kvt::ResetSession();
    kvt::DefineComponentList("Default", names);
  }
};

TEST_F(PlenvaneStreamTest, MembersRegisterInDeclarationOrderEachSetBeforeItsArray) {
  KX_PLENVANESTREAM m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  // The property count of a plain base model tells how many inherited members to skip, so index 0
  // below is the first member the stream declares itself.
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 119u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 16),
            (std::vector<std::string>{"DPMAX", "DPMIN", "EPS", "GLOBALPDRIVEN", "GLOBALRFLOW", "KTC", "P_MAX", "P_MIN",
                                      "T_MAX", "T_MIN", "FEEDFLASH", "BLOCKVERSION", "N0", "NZ", "ZONES", "INDEX"}));
  EXPECT_EQ(names[21], "DP_RATIO");
  EXPECT_EQ(names[43], "RHO");
  EXPECT_EQ(names[95], "ZONE");
  // Each index set sits directly ahead of the array it indexes: the set at 96, its array at 97. An
  // insertion anywhere earlier shifts every position checked after it.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 96, names.begin() + 98),
            (std::vector<std::string>{"KX_PSOL_IN_SET1", "PSOL_IN"}));
  EXPECT_EQ(names[113], "PFLASH3_IN");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 114, names.end()),
            (std::vector<std::string>{"POLYMERPROP", "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(DescriptionOf(m, "PDROPC"), "Clipped pressure drop, clip to zero");
  EXPECT_EQ(DescriptionOf(m, "QTOTAL"), "Total Stream Duty");
  EXPECT_EQ(DescriptionOf(m, "MW_IN"), "Inlet total mol. wt.");
  EXPECT_EQ(DescriptionOf(m, "BETA_IN"), "Inlet split fractions");
  EXPECT_STREQ(KX_PLENVANESTREAM::KX_ContainerId(), "Model PLENVANESTREAM\tV10");
}

TEST_F(PlenvaneStreamTest, ZonesAreNumberedAndConfiguredFromTheStream) {
  // The rows cover a single zone, numbering with the flow, and numbering against it. ZONES is
  // ascending either way, and INDEX is ZONES without its lowest number: N0 5 and NZ 2 give zones 2
  // to 5 and index 3 to 5. Statement 185 sets INDEX when N0 does not exceed NZ, 186 when it does.
  struct Case {
    const char* n0;
    const char* nz;
    std::vector<int> zones, index;
    int indexStatement;
  } cases[] = {
      {"1", "1", {1}, {}, 185},
      {"1", "4", {1, 2, 3, 4}, {2, 3, 4}, 185},
      {"5", "2", {2, 3, 4, 5}, {3, 4, 5}, 186},
  };
  for (const Case& c : cases) {
    Reset();
    Stream s({{"N0", c.n0}, {"NZ", c.nz}, {"DECANT", "true"}, {"VALIDPHASES", "Liquid-FreeWater"}});
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(Elements(s.stream.ZONES.v()), c.zones);
    EXPECT_EQ(Elements(s.stream.INDEX.v()), c.index);
    // The statement is expected to run exactly once even for a single zone, where the set it
    // assigns is empty.
    EXPECT_EQ(CountStatement(c.indexStatement), 1);
    EXPECT_EQ(s.stream.ZONE.ElementCount(), static_cast<int>(c.zones.size()));
    // The decanting zone is the one numbered NZ, not the highest: with N0 5 and NZ 2 it is zone 2,
    // although zone 5 ends the set.
    for (int i : c.zones) {
      KX_CALVANESIDE& zone = (*s.stream.ZONE)(i);
      EXPECT_STREQ(zone.MAINMODEL.v(), "Plenvane");
      EXPECT_STREQ(zone.PRESOPT.v(), "Fixed");
      EXPECT_STREQ(zone.VALIDPHASES.v(), "Liquid-FreeWater");
      // Only the last zone decants.
      EXPECT_EQ(zone.DECANT.v(), std::to_string(i) == c.nz) << i;
    }
  }
}

// Counts with N components: by default 17 + 3N; in reverse flow with a
// decanter 29 + 6N (the ends 25 + 6N, the chain of one zone 3, the drop 1).
TEST_F(PlenvaneStreamTest, EquationCountsFollowTheConfiguration) {
  // Expected count is fixed + perComponent * N. For the vapour law, 17 less the fixed drop, plus 3
  // for its replacements and 5 for the re-flash links, gives 24.
  struct Case {
    const char* what;
    Settings settings;
    int fixed, perComponent;
  } cases[] = {
      {"default", {}, 17, 3},
      {"reverse flow, decanting",
       {{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}, {"DECANT", "true"}, {"VALIDPHASES", "Liquid-FreeWater"}},
       29,
       6},
      // The vapour law: outlet flow, ramped drop and law in place of the
      // fixed drop; and the vapour re-flash of 5 + N links.
      {"calculated vapour", {{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Vapor-Only"}}, 24, 4},
  };
  for (const auto& c : cases) {
    // Two list sizes are needed to tell the fixed part from the part per component: the default
    // stream must give 23 equations with two components and 26 with three.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"WATER", "METHANOL"}, std::vector<std::string>{"WATER", "METHANOL", "ETHANOL"}}) {
      kvt::ResetSession();
      kvt::DefineComponentList("Default", names);
      Stream s(c.settings);
      EXPECT_EQ(AllDiagnostics(), "") << c.what;
      EXPECT_EQ(s.Equations(), c.fixed + c.perComponent * static_cast<int>(names.size())) << c.what;
    }
  }
}

TEST_F(PlenvaneStreamTest, StreamEndsAndTheChainInBothDirections) {
  Stream one;
  // A label sent for each component appears twice here, as KX_Eqn114 does. Groups 124 and 125 are
  // absent because a single zone has no neighbour to link to and no share of the drop to set. The
  // 23 entries agree with 17 + 3 * 2.
  EXPECT_EQ(
      one.LabelsAndGroups(),
      (std::vector<std::string>{
          "KX_Eqn113 g107", "KX_Eqn114 g107", "KX_Eqn114 g107", "KX_Eqn115 g107", "KX_Eqn116 g108", "KX_Eqn117 g109",
          "KX_Eqn118 g110", "KX_Eqn119 g111", "KX_Eqn120 g112", "KX_Eqn120 g112", "KX_Eqn121 g113", "KX_Eqn126 g115",
          "KX_Eqn127 g116", "KX_Eqn128 g117", "KX_Eqn129 g118", "KX_Eqn130 g119", "KX_Eqn130 g119", "KX_Eqn131 g120",
          "KX_Eqn132 g121", "KX_Eqn166 g126", "KX_Eqn167 g127", "KX_Eqn168 g128", "KX_Eqn170 g129"}));
  // Trees are written in prefix form, each operator code ahead of its operands. The list of Q
  // terms grows with the zones, as the three-zone case below shows.
  EXPECT_EQ(one.Group(127), std::vector<std::string>{"KX_Eqn167 g127: 20 QTOTAL 44 Q(1) 0"});
  EXPECT_EQ(Calls(one.stream, one.base),
            std::vector<std::string>{"KX_Eqn170 g129 KXProc_PMINRAMP site 144485528 mode 0 eq1"});

  // Three zones in the direction of flow: zone 1 feeds 2, 2 feeds 3; the
  // last takes no share of the drop.
  Reset();
  Stream down({{"N0", "1"}, {"NZ", "3"}});
  const auto chain = down.Group(124);
  // Three zones make two links of seven equations each, so entry 0 opens the first link and entry
  // 7 the second.
  ASSERT_EQ(chain.size(), 14u);
  EXPECT_EQ(chain[0], "KX_Eqn144 g124: 20 ZONE(1).OUT_P_F ZONE(2).IN_F_F");
  EXPECT_EQ(chain[7], "KX_Eqn144 g124: 20 ZONE(2).OUT_P_F ZONE(3).IN_F_F");
  EXPECT_EQ(down.Group(125), (std::vector<std::string>{"KX_Eqn164 g125: 20 21 PDROPR DP_RATIO(1) ZONE(1).PDROPR",
                                                       "KX_Eqn164 g125: 20 21 PDROPR DP_RATIO(2) ZONE(2).PDROPR"}));
  EXPECT_EQ(down.Group(127), std::vector<std::string>{"KX_Eqn167 g127: 20 QTOTAL 44 Q(1) Q(2) Q(3) 0"});

  // Against the flow (N0 3, NZ 1): zone 2 feeds 1, zone 3 feeds 2; zone 1 is
  // the last.
  Reset();
  // This stream differs from the previous one in both numbering direction and PRESOPT, so the
  // changed labels and the use of PDROP instead of PDROPR do not all come from the direction.
  Stream up({{"N0", "3"}, {"NZ", "1"}, {"PRESOPT", "Calculated"}});
  const auto back = up.Group(124);
  ASSERT_EQ(back.size(), 14u);
  // Links are sent by ascending zone number, not in flow order: the link into zone 1 comes first,
  // although the flow runs 3, 2, 1.
  EXPECT_EQ(back[0], "KX_Eqn154 g124: 20 ZONE(2).OUT_P_F ZONE(1).IN_F_F");
  EXPECT_EQ(back[7], "KX_Eqn154 g124: 20 ZONE(3).OUT_P_F ZONE(2).IN_F_F");
  EXPECT_EQ(up.Group(125), (std::vector<std::string>{"KX_Eqn165 g125: 20 21 PDROP DP_RATIO(2) ZONE(2).PDROP",
                                                     "KX_Eqn165 g125: 20 21 PDROP DP_RATIO(3) ZONE(3).PDROP"}));
  // The stream's ends follow N0 and NZ: the inlet is tied to zone 3 and the outlet to zone 1.
  EXPECT_EQ(up.Group(108), std::vector<std::string>{"KX_Eqn116 g108: 20 IN_F_F ZONE(3).IN_F_F"});
  EXPECT_EQ(up.Group(115), std::vector<std::string>{"KX_Eqn126 g115: 20 OUT_P_F ZONE(1).OUT_P_F"});

  // Reverse flow: the inlet values under KX_If4 on the sign of the inlet flow.
  Reset();
  Stream rev({{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}});
  ASSERT_EQ(rev.stream.SentConditions().size(), 1u);
  EXPECT_EQ(rev.stream.SentConditions()[0].label, "KX_If4");
  EXPECT_EQ(Prefix(rev.stream.SentConditions()[0].tree, "HOLDER.B1"), "11 IN_F_F 0(int)");
  EXPECT_EQ(rev.Group(129), std::vector<std::string>{"KX_Eqn169 g129: 20 PDROP PDROPR"});
}

TEST_F(PlenvaneStreamTest, PressureDropGroupFollowsItsOptions) {
  // Labels are compared as an ordered list, so a row fixes the order of sending as well as which
  // statements apply.
  struct Case {
    const char* what;
    Settings settings;
    std::vector<std::string> labels;  // of group 129, procedure calls included
  } cases[] = {
      {"vapour, version 13",
       {{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Vapor-Only"}},
       {"KX_Eqn175", "KX_Eqn178", "KX_Eqn182"}},
      {"version 20, no feed flash",
       {{"PRESOPT", "Calculated"}, {"BLOCKVERSION", "20"}, {"FEEDFLASH", "No"}},
       {"KX_Eqn175", "KX_Eqn178", "KX_Eqn179", "KX_Eqn180"}},
      {"two liquids with a decanter",
       {{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Liquid-FreeWater"}, {"DECANT", "true"}},
       {"KX_Eqn173", "KX_Eqn178", "KX_Eqn183", "KX_Eqn185", "KX_Eqn186", "KX_Eqn187"}},
      {"vapour and two liquids, pressure driven",
       {{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"PDRIVEN", "true"}},
       {"KX_Eqn175", "KX_Eqn177", "KX_Eqn184", "KX_Eqn185", "KX_Eqn186", "KX_Eqn188", "KX_Eqn189"}},
      {"reverse flow",
       {{"PRESOPT", "Calculated"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}},
       {"KX_Eqn171", "KX_Eqn172", "KX_Eqn176", "KX_Eqn184"}},
  };
  for (const Case& c : cases) {
    Reset();
    Stream s(c.settings);
    std::vector<std::string> labels;
    for (const auto& e : s.stream.SentEquations())
      if (e.group - s.base == 129) labels.push_back(e.label);
    // A procedure's equation carries its call's label.
    EXPECT_EQ(labels, c.labels) << c.what;
  }
  Reset();
  Stream law({{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Vapor-Liquid"}});
  // The law is the last equation of its group for these options, which is why back() finds it.
  EXPECT_EQ(law.Group(129).back(),
            "KX_Eqn184 g129: 20 PDROPC 21 21 C0 F 21 21 19 39 F EPS 19 21 MWL_IN LF_IN 21 MWV_IN VF_IN 19 22 LF_IN 19 "
            "RHOL_IN EPS 22 VF_IN 19 RHOV_IN EPS");
  Reset();
  Stream split({{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}});
  EXPECT_EQ(Calls(split.stream, split.base),
            (std::vector<std::string>{"KX_Eqn178 g129 KXProc_PMINRAMP site 144486552 mode 0 eq1",
                                      "KX_Eqn189 g129 KXProc_PDIVIDE site 144488408 mode 20 eq1"}));
}

TEST_F(PlenvaneStreamTest, PolymerAttributesPassToTheReflashAndEveryZone) {
  // A quote mark ends each element of the set text, so this names two segments, STY and BD. The
  // option must be set before the stream is built, since the constructor already runs the
  // assignments.
  kvt::SetComponentListOption("Default", "SEGMENTS", KX_StrSetValue("STY\"BD\""));
  Stream fixed({{"POLYMERPROP", "true"}, {"N0", "1"}, {"NZ", "2"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(fixed.Group(130).size(), 8u);  // 2 + 2 segments per zone
  EXPECT_EQ(fixed.Group(130)[0], "KX_Eqn208 g130: 20 ZONE(1).ZMOMC ZMOMC");
  // Statement 202 is recorded once per zone, hence two.
  EXPECT_EQ(AssignmentsOf(202).size(), 2u);

  Reset();
  // The reset discards the component list, so its segment option has to be given again.
  kvt::SetComponentListOption("Default", "SEGMENTS", KX_StrSetValue("STY\"BD\""));
  Stream vll({{"POLYMERPROP", "true"}, {"PRESOPT", "Calculated"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const auto links = vll.Group(130);
  // Four links go to the re-flash and four to the single zone. Within each four, ZMOM comes first,
  // then the segment flows with BD ahead of STY, then SMOM, which puts the re-flash's SMOM at
  // entry 3.
  ASSERT_EQ(links.size(), 8u);
  EXPECT_EQ(links[0], "KX_Eqn205 g130: 20 PFLASH3_IN(1).ZMOM ZMOMC");
  EXPECT_EQ(links[1], "KX_Eqn206 g130: 20 PFLASH3_IN(1).SFLOW(BD) SFLOWC(BD)");
  EXPECT_EQ(links[3], "KX_Eqn207 g130: 20 PFLASH3_IN(1).SMOM SMOMC");
  EXPECT_EQ(AssignmentsOf(199), std::vector<std::string>{"HOLDER.B1.PFLASH3_IN(1).POLYMERPROP=yes"});
}

// The electrolyte liquid case holds only once the true-component decision
// has run: its submodel is made for the starting values of the same call
// (statements 92 to 100) rather than reached outside its index set.
TEST_F(PlenvaneStreamTest, ReflashSubmodelIsMadeWhenItsCaseHolds) {
  kvt::SetComponentListOption("Default", "TRUE-COMP", KX_StrSetValue("Yes\""));
  kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("BRINE\""));
  // The chemistry needs to exist under this name before the stream is driven, because the
  // submodel's CHEMID is expected to refer to it.
  NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.BRINE", {});
  Stream s({{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Liquid-Only"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_STREQ(s.stream.RIVIDUVIV.v(), "Yes");
  EXPECT_EQ(Elements(s.stream.KX_PELIQ_IN_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(AssignmentsOf(92), std::vector<std::string>{"HOLDER.B1.PELIQ_IN(1).VALIDPHASES=Liquid-Only"});
  EXPECT_EQ(AssignmentsOf(93), std::vector<std::string>{"HOLDER.B1.PELIQ_IN(1).CHEMID=Chemistry.BRINE"});
  // One starting value per component, so two for the default list.
  EXPECT_EQ(AssignmentsOf(96).size(), 2u);
  EXPECT_EQ(AssignmentsOf(100).size(), 2u);
  std::vector<std::string> links;
  // Dropping the six characters of "KX_Eqn" leaves the statement number. The limit of 106 keeps
  // the re-flash links and leaves out the stream ends, which start at KX_Eqn113.
  for (const auto& l : Labels(s.stream))
    if (std::stoi(l.substr(6)) <= 106) links.push_back(l);
  // Nine links: five single ones, and KX_Eqn21 and KX_Eqn25 once for each of the two components.
  EXPECT_EQ(links, (std::vector<std::string>{"KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn21", "KX_Eqn22", "KX_Eqn23",
                                             "KX_Eqn24", "KX_Eqn25", "KX_Eqn25"}));
  EXPECT_EQ(WithLabel(s.stream, "KX_Eqn22"), std::vector<std::string>{"HOLDER.B1.PELIQ_IN(1).HL - HOLDER.B1.H_IN"});
}

TEST_F(PlenvaneStreamTest, TotalDutyFromCurrentValues) {
  Stream s(Settings{{"NZ", "3"}});
  KX_PLENVANESTREAM& m = s.stream;
  EXPECT_EQ(Elements(m.ZONES.v()), (std::vector<int>{1, 2, 3}));
  double q = 1.0;
  // Duties become 1, 2 and 3 after the drive, so the sum of 6 shows that the method reads present
  // values. Because the three differ and none is zero, leaving out a zone would change the total.
  for (KX_IntegerSetIter i(m.ZONES.v()); i.Next();) Fix((*m.Q)(i.v()), q++);
  EXPECT_DOUBLE_EQ(m.Sigma144770664(), 6.0);
}

}  // namespace
