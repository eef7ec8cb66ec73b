// The heat the three lumped pipes take in from their surroundings, against
// duties computed apart (tests/reference/pipe_ambient_heat.py, its output
// kept as tests/reference/pipe_ambient_heat.data): the ambient transfer
// U pi D L (mean ambient temperature - outlet temperature), a heat input
// per length over L, and both, each pipe's equation for the duty evaluated
// at the case's state with the duty the script gives.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "held_drive.h"
#include "models/piping/pipe_cdp.h"
#include "models/piping/pipe_cdp2.h"
#include "models/piping/pipe_cdp3.h"
#include "test_support.h"

using namespace testing_support;

namespace {

struct HeatCase {
  std::string name;
  std::string u, diam, length, ambientIn, ambientOut, outlet, perLength;  // as the script printed them
  double both = 0, ambient = 0, input = 0;                                // GJ/h
};

std::vector<HeatCase> ReadHeatCases() {
  std::vector<HeatCase> cases;
  std::ifstream in(std::string(KX_REFERENCE_CASES) + "/pipe_ambient_heat.data");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    HeatCase c;
    fields >> c.name >> c.u >> c.diam >> c.length >> c.ambientIn >> c.ambientOut >> c.outlet >> c.perLength >> c.both >>
        c.ambient >> c.input;
    if (fields) cases.push_back(c);
  }
  return cases;
}

// How a pipe names what its duty reads, and the equation of each way heat
// is taken: both, the ambient transfer alone, the heat input alone.
struct PipeNames {
  const char* heatOption;
  const char* inputSwitch;
  const char* ambientIn;
  const char* ambientOut;
  const char* outlet;
  const char* perLength;
  const char* labels[3];
};

struct Way {
  const char* ambient;  // the ambient switch (HTSPEC)
  const char* input;    // the heat input's switch
  double HeatCase::*duty;
};
constexpr Way kWays[] = {
    {"Yes", "Yes", &HeatCase::both}, {"Yes", "No", &HeatCase::ambient}, {"No", "Yes", &HeatCase::input}};

// The settings of a case's state, with the duty given.
Settings StateOf(const PipeNames& n, const HeatCase& c, const Way& w, double duty) {
  return {{n.heatOption, "Thermal"},  {"HTSPEC", w.ambient},
          {n.inputSwitch, w.input},   {"U", c.u},
          {"DIAM", c.diam},           {"L", c.length},
          {n.ambientIn, c.ambientIn}, {n.ambientOut, c.ambientOut},
          {n.outlet, c.outlet},       {n.perLength, c.perLength},
          {"Q", Number(duty)}};
}

// The residual of the duty's equation, relative to the duty's terms.
template <class Drive>
void ExpectDutiesMet(const PipeNames& n, const char* pipe) {
  const std::vector<HeatCase> cases = ReadHeatCases();
  ASSERT_EQ(cases.size(), 3u);
  for (const HeatCase& c : cases)
    for (std::size_t k = 0; k < 3; ++k) {
      const Way& w = kWays[k];
      const double duty = c.*(w.duty);
      SCOPED_TRACE(std::string(pipe) + " case " + c.name + " " + n.labels[k]);
      kvt::ResetSession();
      kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
      Drive d(StateOf(n, c, w, duty));
      const auto& model = *d.object;
      ASSERT_EQ(WithLabel(model, n.labels[k]).size(), 1u);
      const double scale = std::fabs(c.ambient) + std::fabs(c.input);
      EXPECT_NEAR(ResidualOf(model, n.labels[k]), 0.0, 1e-6 * scale) << "duty " << duty;
    }
}

// A pipe driven alone (its own members) or inside a holder of its
// externals, with `object` the pipe either way.
struct AloneCdp : Driven<KX_PIPE_CDP> {
  explicit AloneCdp(const Settings& s) : Driven<KX_PIPE_CDP>(s) {}
};
template <class T>
struct HeldPipe : HeldDrive<T> {
  explicit HeldPipe(const Settings& s) : HeldDrive<T>(s), object(&this->HeldDrive<T>::object) {}
  T* object;
};

}  // namespace

TEST(PipeAmbientHeatTest, TheThreeLumpedPipesTakeTheDutiesComputedApart) {
  ExpectDutiesMet<AloneCdp>(
      {"HTOPT", "HFLUX", "TAMB_IN", "TAMB_OUT", "OUT_P.T", "QAD", {"KX_Eqn130", "KX_Eqn131", "KX_Eqn132"}}, "PIPE_CDP");
  ExpectDutiesMet<HeldPipe<KX_PIPE_CDP2>>(
      {"HTOPT", "HFLUX", "TAMB_IN", "TAMB_OUT", "T_OUT", "QAD", {"KX_Eqn259", "KX_Eqn260", "KX_Eqn261"}}, "PIPE_CDP2");
  ExpectDutiesMet<HeldPipe<KX_PIPE_CDP3>>(
      {"HEATOPT", "QFLUXSPEC", "T_AMB_IN", "T_AMB_OUT", "T_OUT", "Q_FLUX_L", {"KX_Eqn303", "KX_Eqn304", "KX_Eqn305"}},
      "PIPE_CDP3");
}
