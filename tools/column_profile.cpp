// kx-column: solves the benzene-toluene column of tools/column_flowsheet.h
// in the stand-in host and prints its profile, its duties and the time the
// drive and the solve took.
//
// usage: kx-column [--trays N] [--feed-tray K] [--reflux R] [--distillate D]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_values.h"
#include "tools/column_flowsheet.h"

namespace {

const char kHelp[] =
    "usage: kx-column [--trays N] [--feed-tray K] [--reflux R] [--distillate D]\n"
    "Solves a benzene-toluene distillation column at steady state in the stand-in\n"
    "host and prints its profile (temperature, benzene in liquid and vapour, flows)\n"
    "from the condenser to the reboiler, the condenser and reboiler duties, and how\n"
    "long driving and solving took. The column: a total condenser (CONDENSER)\n"
    "over its reflux drum (a STAGE), N trays (STAGE) and a thermosyphon reboiler\n"
    "(THERMOSYPHON), at 1.01325 bar throughout; 100 kmol/h of an equimolar\n"
    "saturated-liquid feed.\n"
    "  --trays N          number of trays, 2 to 1000 (default 10)\n"
    "  --feed-tray K      the feed tray, counted from the top tray, 1 to N (default 5)\n"
    "  --reflux R         reflux flow, kmol/h, above 0 (default 100)\n"
    "  --distillate D     distillate flow, kmol/h, between 0 and the feed (default 50)\n"
    "  --help             this text\n"
    "Exit status: 0 when the column solved, 1 when it did not, 2 for a usage error.\n";

// The most trays the tool builds: a column of 1000 trays takes about 12 s
// and 0.7 GB to drive and solve, and the time and memory grow with the trays.
constexpr int kMostTrays = 1000;

int Usage() {
  std::fprintf(stderr,
               "usage: kx-column [--trays N] [--feed-tray K] [--reflux R] [--distillate D]\n"
               "kx-column --help describes them\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kx_examples::ColumnSpecification spec;
  // The counts as given, checked before they are taken as integers.
  double trays = spec.trays, feedTray = spec.feedTray;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    char* end = nullptr;
    const double number = std::strtod(value, &end);
    // A number written out in full ("inf" and "nan" are not).
    if (end == value || *end != '\0' || !std::isfinite(number)) return Usage();
    if (std::strcmp(argv[i - 1], "--trays") == 0)
      trays = number;
    else if (std::strcmp(argv[i - 1], "--feed-tray") == 0)
      feedTray = number;
    else if (std::strcmp(argv[i - 1], "--reflux") == 0)
      spec.reflux = number;
    else if (std::strcmp(argv[i - 1], "--distillate") == 0)
      spec.distillate = number;
    else
      return Usage();
  }
  if (trays != std::floor(trays) || trays < 2 || trays > kMostTrays || feedTray != std::floor(feedTray) ||
      feedTray < 1 || feedTray > trays || spec.reflux <= 0.0 || spec.distillate <= 0.0 ||
      spec.distillate >= spec.feed) {
    std::fprintf(stderr,
                 "kx-column: trays a whole number from 2 to %d, feed tray among them, reflux positive, "
                 "distillate between 0 and the feed (%g kmol/h)\n",
                 kMostTrays, spec.feed);
    return 2;
  }
  spec.trays = static_cast<int>(trays);
  spec.feedTray = static_cast<int>(feedTray);
  kvt::ResetSession();
  kx_examples::SaturatedLiquidFeed(spec);
  kx_examples::BenzeneTolueneColumn column(spec);
  const auto t0 = std::chrono::steady_clock::now();
  const kvt::DriveReport& report = column.Drive();
  const auto t1 = std::chrono::steady_clock::now();
  for (const auto& d : kvt::Diagnostics()) std::fprintf(stderr, "diagnostic: %s\n", d.c_str());
  const kvt::SolveResult& r = column.Solve();
  const auto t2 = std::chrono::steady_clock::now();

  std::printf("Benzene-toluene column at %g bar: %d trays, feed %g kmol/h zB %g saturated liquid (%.3f C) on tray %d,\n"
              "distillate %g kmol/h, reflux %g kmol/h (ratio %g)\n\n",
              spec.pressure, spec.trays, spec.feed, spec.feedBenzene, spec.feedT, spec.feedTray, spec.distillate,
              spec.reflux, spec.reflux / spec.distillate);
  std::printf("%-11s %9s %9s %9s %10s %10s %10s\n", "", "T (C)", "x benz.", "y benz.", "V (kmol/h)", "L (kmol/h)",
              "Q (GJ/h)");
  for (const auto& row : column.Profile()) {
    std::printf("%-11s %9.4f %9.6f %9.6f %10.4f %10.4f", row.name.c_str(), row.t, row.x, row.y, row.v, row.l);
    if (row.duty != 0.0)
      std::printf(" %10.5f\n", row.duty);
    else
      std::printf("\n");
  }
  std::printf("\n%s: %d equations, %d free variables, %d blocks (largest %d); %s (blocks of more than one "
              "equation), %s on blocks of one equation\n",
              kvt::SolveStatusName(r.status), r.equations, r.freeVariables, r.blocks, r.largestBlock,
              kvt::Counted(r.coupledIterations, "coupled Newton step", "coupled Newton steps").c_str(),
              kvt::Counted(r.iterations - r.coupledIterations, "step", "steps").c_str());
  if (!r.Converged()) std::printf("%s\n", r.message.c_str());
  std::printf("drive %.3f s (%d equations sent), solve %.3f s\n", std::chrono::duration<double>(t1 - t0).count(),
              report.equations, std::chrono::duration<double>(t2 - t1).count());
  return r.Converged() ? 0 : 1;
}
