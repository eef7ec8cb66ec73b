// Numeric functions against their formulas, written here apart from the
// builders that the equations and the functions share, at values of their
// own that no drive gives: a fault in a shared builder (a term left out, the
// wrong array summed) changes the equation and its function together, so
// the comparison with the runs sent (numeric_functions_test.cpp) cannot see
// it, and these tables can. A few functions of each family: the column
// stage, the VOS stage, a reactor, a polymer reactor, an exchanger side, a
// dynamic exchanger and the domain.
#include <algorithm>
#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "models/columns/stage.h"
#include "models/columns/stagevos.h"
#include "models/domains/domainrev.h"
#include "models/exchangers/calvanedynvol.h"
#include "models/exchangers/calvaneside.h"
#include "models/polymers/pvc.h"
#include "models/reactors/customreaction.h"
#include "test_support.h"
#include "tests/models/polymers/pvc_charge.h"

using namespace testing_support;

namespace numeric_formulas {

class NumericFormulasTest : public HostTest {};

// One function's value and the formula's, under a name for the message.
struct Formula {
  const char* name;
  std::function<double()> function, formula;
};

void ExpectFormulas(const std::vector<Formula>& table) {
  for (const Formula& f : table) {
    const double got = f.function(), want = f.formula();
    EXPECT_NE(want, 0.0) << f.name << ": a formula of zero shows nothing";
    EXPECT_DOUBLE_EQ(got, want) << f.name;
  }
}

// An iterator positioned on one text or one integer.
struct At {
  KX_StringSetIter s;
  explicit At(const char* text) : s(KX_SetValue(text)) { s.Next(); }
};
struct AtInt {
  KX_IntegerSetIter i;
  explicit AtInt(int n) : i(KX_SetValue(n)) { i.Next(); }
};

const char* const kComponents[] = {"BENZENE", "TOLUENE", "WATER"};
const char* const kAbove[] = {"A1", "A2"};

// Values that stand apart from each other and from what a drive gives.
double Odd(int k) { return 0.37 + 0.173 * k; }

// The sum of a(i) b(i) times `scale` over the two solids of a set of two.
template <class A, class B>
double OverTwoSolids(A& a, B& b, double scale = 1.0) {
  double sum = 0.0;
  for (int i = 1; i <= 2; ++i) sum += a(i).v() * b(i).v() * scale;
  return sum;
}

// Column stage: holdups, the vapour from the stages above (with and without
// EPS added to each flow) and the downcomer backups over the panels.
TEST_F(NumericFormulasTest, ColumnStage) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {kComponents[0], kComponents[1], kComponents[2]});
  Driven<KX_STAGE> d(Settings{{"ABOVES", "A1,A2"}, {"NHYPASS", "3"}});
  KX_STAGE& s = *d.object;
  int k = 0;
  for (const char* c : kComponents) {
    (*s.MC)(c).SetNumericValue(Odd(++k));
    (*s.MCP)(c).SetNumericValue(Odd(++k) * 3);
    for (const char* a : kAbove) (*s.Y_AB)(c, a).SetNumericValue(Odd(++k) / 4);
  }
  for (const char* a : kAbove) {
    (*s.FV_AB)(a).SetNumericValue(Odd(++k) * 7);
    (*s.HV_AB)(a).SetNumericValue(-Odd(++k) / 5);
  }
  (*s.EPS).SetNumericValue(0.0625);
  s.HT.SetNumericValue(0.61);
  s.LF_DC.SetNumericValue(0.43);
  for (int j = 1; j <= 3; ++j) {
    (*s.HT_BACKUPM)(j).SetNumericValue(Odd(++k) / 3);
    (*s.HT_WEIRM)(j).SetNumericValue(Odd(++k) / 9);
  }
  const double eps = (*s.EPS).v();
  auto overComponents = [&](auto term) {
    double sum = 0.0;
    for (const char* c : kComponents) sum += term(c);
    return sum;
  };
  auto overAbove = [&](auto term) {
    double sum = 0.0;
    for (const char* a : kAbove) sum += term(a);
    return sum;
  };
  auto backups = [&](bool weir) {
    double least = DBL_MAX;
    for (int j = 1; j <= 3; ++j)
      least =
          std::min(least, ((*s.HT_BACKUPM)(j).v() / (s.HT.v() + (weir ? (*s.HT_WEIRM)(j).v() : 0.0))) / s.LF_DC.v());
    return least;
  };
  At toluene("TOLUENE");
  AtInt panel(1);
  ExpectFormulas({
      {"Sigma152669984: MC over the components", [&] { return s.Sigma152669984(); },
       [&] { return overComponents([&](const char* c) { return (*s.MC)(c).v(); }); }},
      {"Sigma152644224: MCP over the components", [&] { return s.Sigma152644224(); },
       [&] { return overComponents([&](const char* c) { return (*s.MCP)(c).v(); }); }},
      {"Sigma153304056: FV_AB Y_AB(i) over ABOVES", [&] { return s.Sigma153304056(toluene.s); },
       [&] { return overAbove([&](const char* a) { return (*s.FV_AB)(a).v() * (*s.Y_AB)("TOLUENE", a).v(); }); }},
      {"Sigma153305256: (FV_AB + EPS) Y_AB(i) over ABOVES", [&] { return s.Sigma153305256(toluene.s); },
       [&] {
         return overAbove([&](const char* a) { return ((*s.FV_AB)(a).v() + eps) * (*s.Y_AB)("TOLUENE", a).v(); });
       }},
      {"Sigma153240016: (FV_AB + EPS) HV_AB over ABOVES", [&] { return s.Sigma153240016(); },
       [&] { return overAbove([&](const char* a) { return ((*s.FV_AB)(a).v() + eps) * (*s.HV_AB)(a).v(); }); }},
      {"Min153052168: backup over spacing and weir", [&] { return s.Min153052168(panel.i, -1, 0.0); },
       [&] { return backups(true); }},
      {"Min153054608: backup over spacing", [&] { return s.Min153054608(panel.i, -1, 0.0); },
       [&] { return backups(false); }},
  });
}

// VOS stage, held as a column holds it: holdups, panel volumes, and the
// vapour from above with EPS added to each flow.
TEST_F(NumericFormulasTest, VosStage) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {kComponents[0], kComponents[1], kComponents[2]});
  Holder h;
  KX_STAGEVOS s(true, nullptr);
  h.Add<KX_LOGICALPARAMETER>("REVERSEFLOW");
  h.Hold(s);
  Driven<KX_STAGEVOS> d(h.model, s, {{"REVERSEFLOW", "false"}, {"B1.ABOVES", "A1,A2"}, {"B1.NHYPASS", "3"}});
  int k = 0;
  for (const char* c : kComponents) {
    (*s.MC)(c).SetNumericValue(Odd(++k) * 2);
    for (const char* a : kAbove) (*s.Y_AB)(c, a).SetNumericValue(Odd(++k) / 6);
  }
  for (const char* a : kAbove) {
    (*s.FV_AB)(a).SetNumericValue(Odd(++k) * 5);
    (*s.HV_AB)(a).SetNumericValue(-Odd(++k) / 7);
  }
  for (int j = 1; j <= 3; ++j) {
    (*s.VLP)(j).SetNumericValue(Odd(++k) / 2);
    (*s.HT_BACKUPM)(j).SetNumericValue(Odd(++k) / 3);
  }
  s.HT.SetNumericValue(0.59);
  (*s.EPS).SetNumericValue(0.03125);
  const double eps = (*s.EPS).v();
  At water("WATER");
  AtInt panel(1);
  ExpectFormulas({
      {"Sigma153970256: MC over the components", [&] { return s.Sigma153970256(); },
       [&] {
         double sum = 0.0;
         for (const char* c : kComponents) sum += (*s.MC)(c).v();
         return sum;
       }},
      {"Sigma154010992: VLP over the panels", [&] { return s.Sigma154010992(); },
       [&] { return (*s.VLP)(1).v() + (*s.VLP)(2).v() + (*s.VLP)(3).v(); }},
      {"Sigma154038592: (FV_AB + EPS) Y_AB(i) over ABOVES", [&] { return s.Sigma154038592(water.s); },
       [&] {
         double sum = 0.0;
         for (const char* a : kAbove) sum += ((*s.FV_AB)(a).v() + eps) * (*s.Y_AB)("WATER", a).v();
         return sum;
       }},
      {"Sigma154042552: (FV_AB + EPS) HV_AB over ABOVES", [&] { return s.Sigma154042552(); },
       [&] {
         double sum = 0.0;
         for (const char* a : kAbove) sum += ((*s.FV_AB)(a).v() + eps) * (*s.HV_AB)(a).v();
         return sum;
       }},
      {"Min154064072: backup over spacing", [&] { return s.Min154064072(panel.i, -1, 0.0); },
       [&] {
         double least = DBL_MAX;
         for (int j = 1; j <= 3; ++j) least = std::min(least, (*s.HT_BACKUPM)(j).v() / s.HT.v());
         return least;
       }},
  });
}

// Reactor with reactions of the user's: generation and duty.
TEST_F(NumericFormulasTest, CustomReaction) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {kComponents[0], kComponents[1]});
  Driven<KX_CUSTOMREACTION> d(Settings{{"NR", "3"}});
  KX_CUSTOMREACTION& r = *d.object;
  int k = 0;
  for (int i = 1; i <= 3; ++i) {
    (*r.RATERXN)(i).SetNumericValue(Odd(++k) * 11);
    (*r.QH)(i).SetNumericValue(-Odd(++k) / 13);
    for (int c = 0; c < 2; ++c) (*r.COEF)(kComponents[c], i).SetNumericValue(c == 0 ? -Odd(++k) : Odd(++k));
  }
  At benzene("BENZENE");
  ExpectFormulas({
      {"Sigma255523976: RATERXN COEF(c) over the reactions", [&] { return r.Sigma255523976(benzene.s); },
       [&] {
         double sum = 0.0;
         for (int i = 1; i <= 3; ++i) sum += (*r.RATERXN)(i).v() * (*r.COEF)("BENZENE", i).v();
         return sum;
       }},
      {"Sigma255524296: QH RATERXN over the reactions", [&] { return r.Sigma255524296(); },
       [&] {
         double sum = 0.0;
         for (int i = 1; i <= 3; ++i) sum += (*r.QH)(i).v() * (*r.RATERXN)(i).v();
         return sum;
       }},
  });
}

// Polymer reactor: the holdups, the monomers' masses, the mass fractions of
// the polymer and the mole fractions, over the components.
TEST_F(NumericFormulasTest, PolymerReactor) {
  const std::vector<std::string> names = {"BENZENE", "ETHYLENE", "VCM", "WATER"};
  ChargePvcComponents(names);
  Driven<KX_PVC> d(Settings{{"INITIATOR(1)", "BENZENE"}, {"MONOMER(1)", "VCM"}, {"SEGMON(VCM)", "SEG-VCM"}});
  KX_PVC& p = *d.object;
  int k = 0;
  for (const std::string& c : names) {
    (*p.MC)(c.c_str()).SetNumericValue(Odd(++k) * 3);
    (*p.MMC)(c.c_str()).SetNumericValue(Odd(++k) * 17);
    (*p.XP)(c.c_str()).SetNumericValue(Odd(++k) / 8);
    (*p.ZM)(c.c_str()).SetNumericValue(Odd(++k) / 5);
  }
  auto total = [&](auto& array) {
    double sum = 0.0;
    for (const std::string& c : names) sum += (*array)(c.c_str()).v();
    return sum;
  };
  ExpectFormulas({
      {"Sigma292507376: MC over the components", [&] { return p.Sigma292507376(); }, [&] { return total(p.MC); }},
      {"Sigma292449520: MMC over the components", [&] { return p.Sigma292449520(); }, [&] { return total(p.MMC); }},
      {"Sigma292993168: XP over the components", [&] { return p.Sigma292993168(); }, [&] { return total(p.XP); }},
      {"Sigma292449104: ZM over the components", [&] { return p.Sigma292449104(); }, [&] { return total(p.ZM); }},
  });
}

// Vane exchanger side: the solids' enthalpy flows (the NC ones from kg/hr
// and kJ/kg to GJ/hr) and the generation.
TEST_F(NumericFormulasTest, ExchangerSide) {
  KX_CALVANESIDE m(true, nullptr);
  kvt::Drive(m, "B1", {});
  KX_Value two(KX_IntSetValue(1, 2), 1, 1000, 1);
  m.NCSOLID.Assign(&two);
  m.CISOLID.Assign(&two);
  m.SetDims();
  int k = 0;
  for (int i = 1; i <= 2; ++i) {
    Fix((*m.OUT_F_FM_NC)(i), Odd(++k) * 100);
    Fix((*m.OUT_F_HM_NC)(i), -Odd(++k) * 10);
    Fix((*m.IN_F_F_CI)(i), Odd(++k));
    Fix((*m.IN_F_H_CI)(i), -Odd(++k) / 3);
  }
  ExpectFormulas({
      {"Sigma144415104: OUT_F_FM_NC OUT_F_HM_NC 0.001 over NCSOLID", [&] { return m.Sigma144415104(); },
       [&] { return OverTwoSolids(*m.OUT_F_FM_NC, *m.OUT_F_HM_NC, 0.001); }},
      {"Sigma144415824: IN_F_F_CI IN_F_H_CI over CISOLID", [&] { return m.Sigma144415824(); },
       [&] { return OverTwoSolids(*m.IN_F_F_CI, *m.IN_F_H_CI); }},
  });
}

// Dynamic vane exchanger: the NC solids' enthalpy flow out (kg/hr times
// kJ/kg to GJ/hr), each of the three copies of its function.
TEST_F(NumericFormulasTest, DynamicVaneExchanger) {
  KX_CALVANEDYNVOL m(true, nullptr);
  kvt::Drive(m, "B1", {});
  KX_Value two(KX_IntSetValue(1, 2), 1, 1000, 1);
  m.NCSOLID.Assign(&two);
  m.SetDims();
  int k = 0;
  for (int i = 1; i <= 2; ++i) {
    Fix((*m.OUT_P_FM_NC)(i), Odd(++k) * 100);
    Fix((*m.OUT_P_HM_NC)(i), -Odd(++k) * 10);
  }
  const auto enthalpyOut = [&] { return OverTwoSolids(*m.OUT_P_FM_NC, *m.OUT_P_HM_NC, 0.001); };
  ExpectFormulas({
      {"Sigma143694240: OUT_P_FM_NC OUT_P_HM_NC 0.001 over NCSOLID", [&] { return m.Sigma143694240(); }, enthalpyOut},
      {"Sigma143696560: OUT_P_FM_NC OUT_P_HM_NC 0.001 over NCSOLID", [&] { return m.Sigma143696560(); }, enthalpyOut},
      {"Sigma143700000: OUT_P_FM_NC OUT_P_HM_NC 0.001 over NCSOLID", [&] { return m.Sigma143700000(); }, enthalpyOut},
  });
}

// Domain of three sections: the nodes before each section (a section's
// first node) and over all sections.
TEST_F(NumericFormulasTest, Domain) {
  KX_DOMAINREV d(true, nullptr);
  kvt::DriveOptions o;
  o.settings = {{"NUMSECTIONS", "3"}};
  kvt::Drive(d, "D", o);
  ASSERT_EQ(AllDiagnostics(), "");
  // FIRSTNODE as the sections' loop left it: the same sums.
  for (int s = 1; s <= 3; ++s) {
    AtInt section(s);
    EXPECT_EQ(d.Sigma131487264(section.i), (*d.SECTION)(s).FIRSTNODE.v()) << "section " << s;
  }
  const int counts[] = {7, 12, 5};
  for (int s = 1; s <= 3; ++s) (*d.SECTION)(s).NODECOUNT.SetNumericValue(counts[s - 1]);
  AtInt first(1), third(3);
  ExpectFormulas({
      {"Sigma131487264 at section 3: NODECOUNT of sections 1 and 2", [&] { return d.Sigma131487264(third.i); },
       [&] { return 7.0 + 12.0; }},
      {"Sigma131496544: NODECOUNT over all sections", [&] { return d.Sigma131496544(); },
       [&] { return 7.0 + 12.0 + 5.0; }},
  });
  EXPECT_EQ(d.Sigma131487264(first.i), 0.0);
}

}  // namespace numeric_formulas
