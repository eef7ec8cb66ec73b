// A phase fraction a user holds at 0 or 1 (a total condenser, a liquid at
// its bubble point, a vapour at its dew point), over the types whose flash
// takes its fraction from the type's own member (or from an outlet's flow,
// through the balances). Held exactly at the end,
// the fraction's smoothed presence condition has no root: the solve is
// refused with the condition named, from any start, never "converged" at a
// temperature the start chose. Held a millionth inside, it solves to the
// bubble (dew) point of the feed, from every start, as Raoult's law with
// the component table's Antoine constants gives it here.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kvt_thermo.h"
#include "models/columns/condenser.h"
#include "models/columns/pumparound.h"
#include "models/columns/thermosyphon.h"
#include "test_support.h"

using namespace testing_support;

namespace {

namespace thermo = kvt::thermo;

constexpr double kPressure = 1.01325;  // bar
const std::vector<std::pair<std::string, double>> kFeed = {{"BENZENE", 0.6}, {"TOLUENE", 0.4}};

// The vapour pressure (bar) at T (K) from the table's Antoine constants:
// log10 P = A - B / (T + C) in the fitted range; outside it ln P goes on
// linearly in 1/T with Antoine's slope at the range's end.
double VapourPressure(const thermo::Component& c, double kelvin) {
  const double end = std::min(std::max(kelvin, c.antoineTmin), c.antoineTmax);
  const double ln10 = std::log(10.0);
  const double lnEnd = ln10 * (c.antoineA - c.antoineB / (end + c.antoineC));
  const double slope = -ln10 * c.antoineB * end * end / ((end + c.antoineC) * (end + c.antoineC));
  return std::exp(lnEnd + slope * (1.0 / kelvin - 1.0 / end));
}

// The feed's bubble point (sum z Psat = P) or dew point (sum z P / Psat =
// 1), C, by bisection: each sum moves one way with T.
double SaturationTemperature(bool dew) {
  auto excess = [&](double kelvin) {
    double sum = 0.0;
    for (const auto& [name, z] : kFeed) {
      const thermo::Component* c = thermo::FindComponent(name);
      const double psat = VapourPressure(*c, kelvin);
      sum += dew ? z * kPressure / psat : z * psat / kPressure;
    }
    return dew ? 1.0 - sum : sum - 1.0;  // rises with T
  };
  double low = 250.0, high = 500.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (low + high);
    (excess(mid) > 0.0 ? high : low) = mid;
  }
  return 0.5 * (low + high) - thermo::kKelvinOffset;
}

// The feed at 1 atm, its enthalpy far from both points, through the inlet
// port of the type, and the duty free.
Settings Inlet(const std::string& port) {
  Settings s = {{"QR.SPEC", "Free"}};
  Fix(s, port + ".F", 100.0);
  for (const auto& [name, z] : kFeed) Fix(s, port + ".Z(" + name + ")", z);
  Fix(s, port + ".H", 0.09);
  Fix(s, port + ".P", kPressure);
  return s;
}

template <class T>
kvt::SolveResult SolveType(const Settings& s, const std::function<void(T&)>& before = nullptr) {
  Driven<T> d(s, before);
  EXPECT_EQ(AllDiagnostics(), "");
  return d.Solve();
}

struct TypeRow {
  const char* type;
  Settings spec;
  std::function<kvt::SolveResult(const Settings&)> solve;
  // The members that hold the vapour and the liquid fraction (or flow).
  const char* vapour;
  const char* liquid;
};

class HeldPhaseFractionTest : public HostTest {};

TEST_F(HeldPhaseFractionTest, IsRefusedAtTheEndAndSolvesToTheSaturationPointJustInside) {
  const std::vector<TypeRow> types = {
      {"CONDENSER",
       [] {
         Settings s = Inlet("VAPIN");
         Fix(s, "P_DIFF", 0.0);
         return s;
       }(),
       [](const Settings& s) { return SolveType<KX_CONDENSER>(s); }, "VF", "LF"},
      {"THERMOSYPHON",
       [] {
         Settings s = Inlet("PUMPIN");
         Fix(s, "V", 1.0);
         Fix(s, "VL", 0.5);
         return s;
       }(),
       [](const Settings& s) { return SolveType<KX_THERMOSYPHON>(s); }, "VF", "LF"},
      // The reboiler's outlet flows held instead: a liquid outlet of 0 is the
      // liquid's fraction at 0 as the balances solve it.
      {"THERMOSYPHON",
       [] {
         Settings s = Inlet("PUMPIN");
         Fix(s, "V", 1.0);
         Fix(s, "VL", 0.5);
         return s;
       }(),
       [](const Settings& s) { return SolveType<KX_THERMOSYPHON>(s); }, "VAPOUT.F", "LIQOUT.F"},
      {"PUMPAROUND", Inlet("PUMPIN"), [](const Settings& s) { return SolveType<KX_PUMPAROUND>(s); }, "VF", "LF"},
  };
  // Three starts: the flash's own, its phase factors and temperature
  // elsewhere, and far: the factors near 0, the temperature far below both
  // points.
  const std::vector<Settings> starts = {{},
                                        {{"PFLASH2(1).VFACTOR", "0.6"}, {"PFLASH2(1).LFACTOR", "0.6"}, {"T", "60"}},
                                        {{"PFLASH2(1).VFACTOR", "0.01"}, {"PFLASH2(1).LFACTOR", "0.01"}, {"T", "-50"}}};
  const double bubble = SaturationTemperature(false), dew = SaturationTemperature(true);
  ASSERT_GT(dew, bubble + 5.0);
  for (const TypeRow& t : types) {
    for (const bool atDew : {false, true}) {
      // At the dew point the liquid fraction is the one held at 0.
      const std::string held = atDew ? t.liquid : t.vapour;
      const char* condition = atDew ? "PRESENCE(L)" : "PRESENCE(V)";
      for (const double fraction : {0.0, 1e-6}) {
        std::vector<double> solved;
        for (const Settings& start : starts) {
          SCOPED_TRACE(std::string(t.type) + ", " + held + " = " + Number(fraction) + ", start " +
                       (start.empty() ? "the flash's own" : "moved"));
          kvt::ResetSession();
          kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
          Settings s = t.spec;
          Fix(s, held, fraction);
          s.insert(s.end(), start.begin(), start.end());
          const kvt::SolveResult r = t.solve(s);
          if (fraction == 0.0) {
            EXPECT_FALSE(r.Converged()) << "converged at T = " << Solved(r, "B1.T");
            EXPECT_NE(r.message.find(condition), std::string::npos) << Describe(r);
            continue;
          }
          ASSERT_TRUE(r.Converged()) << Describe(r);
          solved.push_back(Solved(r, "B1.T"));
          // A millionth of the feed in the other phase moves the point by
          // some 1e-5 K.
          EXPECT_NEAR(solved.back(), atDew ? dew : bubble, 1e-3);
        }
        // The same point from every start.
        for (const double t : solved) EXPECT_NEAR(t, solved[0], 1e-5);
      }
    }
  }
}

}  // namespace
