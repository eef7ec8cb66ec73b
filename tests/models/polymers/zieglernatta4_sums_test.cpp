// The numeric sums of the Ziegler-Natta kinetics against hand calculations:
// propagation over one and two monomers, a zero concentration at order 0,
// the pairs of different monomers, the mass rate of the monomers, and the
// sums of reaction types the scheme does not use.
#include <cmath>

#include "models/polymers/zieglernatta4.h"
#include "models/polymers/znglobal.h"
#include "test_support.h"

using namespace testing_support;

namespace {

void Put(KX_VarParam& v, double x) { v.SetNumericValue(x); }

// One site, the catalyst TICL4, the monomers given (each of its own
// segment), propagation switched on, the site attributes the statements
// name selected.
class ZnSumsTest : public HostTest {
 protected:
  void Build(const std::vector<std::string>& monomers) {
    std::vector<std::string> names{"TICL4", "PE"};
    names.insert(names.end(), monomers.begin(), monomers.end());
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
    std::string segments;
    for (const auto& m : monomers) segments += "SEG-" + m + "\"";
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SITES", KX_StrSetValue("1\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("PE\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue(segments.c_str()));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLY-ATT",
                                KX_StrSetValue("LSEFLOW\"LSSFLOW\"SSFLOW\"SSMOM\"SZMOM\""));
    Settings s{{"CATALYST(1)", "TICL4"}, {"NMON", std::to_string(monomers.size())}, {"REACTION(PROPAGATION)", "Yes"}};
    for (std::size_t k = 0; k < monomers.size(); ++k) {
      s.emplace_back("MONOMER(" + std::to_string(k + 1) + ")", monomers[k]);
      s.emplace_back("SEGMON(" + monomers[k] + ")", "SEG-" + monomers[k]);
    }
    zn = static_cast<KX_ZNGLOBAL*>(NameStructure(new KX_ZNGLOBAL(true, nullptr), "ZN1", s));
    kvt::DriveOptions o;
    o.settings = s;
    kvt::Drive(*zn, "ZN1", o);
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.Add<KX_ARRAY_IS<KX_POLATTRIBUTES>>("POLSITE").SetDim(m.SITES, m.SITEATTS);
    h.Add<KX_ARRAY_SIS<KX_POLATTRIBUTES>>("POLSITESEG").SetDim(m.SEGMENTS, m.SITES, m.SITESEGATTS);
    h.AddArray<KX_REACTION_MASS>("RI");
    h.Add<KX_ARRAY_IS<KX_POLATTRATES>>("RSITE").SetDim(m.SITES, m.SITEATTS);
    h.Add<KX_ARRAY_SIS<KX_POLATTRATES>>("RSITESEG").SetDim(m.SEGMENTS, m.SITES, m.SITESEGATTS);
    h.Add<KX_TEMPERATURE>("T");
    h.Hold(m);
    kvt::DriveOptions d;
    d.settings = {{"B1.ZN", "ZN1"}};
    kvt::Drive(h.model, "H", d);
    ASSERT_EQ(AllDiagnostics(), "");
  }
  // Iterators standing on the site and on a monomer.
  KX_IntegerSetIter Site() {
    KX_IntegerSetIter j(m.SITES.v());
    EXPECT_TRUE(j.Next());
    return j;
  }
  KX_StringSetIter On(const char* text) {
    KX_StringSetIter it(zn->MONSET.v());
    while (it.Next())
      if (std::string(it.v()) == text) return it;
    ADD_FAILURE() << "no monomer " << text;
    return it;
  }

  Holder h;
  KX_ZIEGLERNATTA4 m{true, nullptr};
  KX_ZNGLOBAL* zn = nullptr;
};

}  // namespace

// One monomer E: propagation K_CP MU0 CONC^ORD = 1000 * 1e-4 * 2^1 = 0.2;
// at a zero concentration and order 0 the power is 1 (pow(0, 0)) and the
// sum 0.1. The doubled and tripled live-moment terms: K MU1 (FEG CONC^ORD)
// times 2 and 3: 1000 * 0.05 * (0.5 * 2) = 50, so 100 and 150. Pairs of
// different monomers: none.
TEST_F(ZnSumsTest, OneMonomerPropagation) {
  Build({"C2H4"});
  Put((*zn->ORD_CP)("CP", 1, "C2H4", "C2H4"), 1.0);
  Put((*m.K_CP)("CP", 1, "C2H4", "C2H4"), 1000.0);
  Put((*m.CONC)("C2H4"), 2.0);
  Put((*m.MU0)("C2H4", 1), 1e-4);
  Put((*m.MU1)("C2H4", 1), 0.05);
  Put((*m.FEG)("C2H4", 1), 0.5);
  KX_IntegerSetIter j = Site();
  KX_StringSetIter e = On("C2H4");
  KX_StringSetIter u(KX_StrSetValue("ANY\""));
  EXPECT_DOUBLE_EQ(m.Sigma149645856(e), 0.2);
  EXPECT_DOUBLE_EQ(m.Sigma149915640(j, u), 100.0);
  EXPECT_DOUBLE_EQ(m.Sigma149928560(j, u), 150.0);
  EXPECT_EQ(m.Sigma149733504(j, u), 0.0);
  // Mass rate of the monomers: MWS RATES.
  Put(Member<KX_ARRAY_S<KX_MOLWEIGHT>>(h, "MWS")("C2H4"), 28.05);
  Put((*m.RATES)("C2H4"), -3.0);
  EXPECT_DOUBLE_EQ(m.Sigma149649896(), 28.05 * -3.0);
  // Types the scheme does not use: spontaneous transfer, terminal double bonds.
  KX_StringSetIter c(zn->CATSET.v());
  ASSERT_TRUE(c.Next());
  EXPECT_EQ(m.Sigma149625176(c, j), 0.0);
  EXPECT_EQ(m.Sigma149739304(j, u), 0.0);
  Put((*m.CONC)("C2H4"), 0.0);
  Put((*zn->ORD_CP)("CP", 1, "C2H4", "C2H4"), 0.0);
  EXPECT_DOUBLE_EQ(m.Sigma149645856(e), 0.1);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Two monomers E and P, rate constants K(i, k) 1, 2, 3, 4 for (E,E), (E,P),
// (P,E), (P,P), orders 1, CONC 2 and 5, MU1 0.1 and 0.3, FEG 0.5 and 0.25:
// each ordered pair k, k' of different monomers and each i adds
// K(i,k) CONC(k) MU1(k') FEG(i) + K(i,k') CONC(k') MU1(k) FEG(i):
// (k, i) = (E, E) 0.3 + 0.5, (E, P) 0.45 + 0.5, (P, E) 0.5 + 0.3,
// (P, P) 0.5 + 0.45; 3.5 in all.
TEST_F(ZnSumsTest, PairsOfDifferentMonomers) {
  Build({"C2H4", "C3H6"});
  const char* E = "C2H4";
  const char* P = "C3H6";
  const struct {
    const char* i;
    const char* k;
    double rate;
  } constants[] = {{E, E, 1}, {E, P, 2}, {P, E, 3}, {P, P, 4}};
  for (const auto& c : constants) {
    Put((*m.K_CP)("CP", 1, c.i, c.k), c.rate);
    Put((*zn->ORD_CP)("CP", 1, c.i, c.k), 1.0);
  }
  Put((*m.CONC)(E), 2);
  Put((*m.CONC)(P), 5);
  Put((*m.MU1)(E, 1), 0.1);
  Put((*m.MU1)(P, 1), 0.3);
  Put((*m.FEG)(E, 1), 0.5);
  Put((*m.FEG)(P, 1), 0.25);
  KX_IntegerSetIter j = Site();
  KX_StringSetIter u(KX_StrSetValue("ANY\""));
  EXPECT_NEAR(m.Sigma149733504(j, u), 3.5, 1e-14);
  EXPECT_EQ(AllDiagnostics(), "");
}
