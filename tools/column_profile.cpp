// kx-column: solves the benzene-toluene column of tools/column_flowsheet.h
// in the stand-in host and prints its profile, its duties and the time the
// drive and the solve took.
//
// usage: kx-column [--trays N] [--feed-tray K] [--reflux R] [--distillate D]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_settings.h"
#include "kvt_values.h"
#include "tools/column_flowsheet.h"
#include "tools/huge_page_heap.h"

namespace {

const char kHelp[] =
    "usage: kx-column [--trays N] [--feed-tray K] [--reflux R] [--distillate D]\n"
    "Solves a benzene-toluene distillation column at steady state in the stand-in\n"
    "host and prints its profile (temperature, benzene in liquid and vapour, flows)\n"
    "from the condenser to the reboiler, the condenser and reboiler duties, and how\n"
    "long driving and solving took. The column: a total condenser (CONDENSER)\n"
    "over its reflux drum (a STAGE), N trays (STAGE) and a thermosyphon reboiler\n"
    "(THERMOSYPHON), at 1.01325 bar throughout; 100 kmol/h of an equimolar\n"
    "saturated-liquid feed. The trays are the STAGE's defaults (1 m across and 1 m\n"
    "apart, a weir 1 m long and 5 cm high): over its weir a tray passes at most\n"
    "about 40,000 kmol/h of liquid (39,000 of toluene, 47,000 of benzene). At a\n"
    "larger reflux the liquid fills the trays: the solve fails, or ends at trays\n"
    "full of liquid, their vapour space gone.\n"
    "  --trays N          number of trays, 2 to 1000 (default 10)\n"
    "  --feed-tray K      the feed tray, counted from the top tray, 1 to N (default 5)\n"
    "  --reflux R         reflux flow, kmol/h, above 0 (default 100)\n"
    "  --distillate D     distillate flow, kmol/h, between 0 and the feed (default 50)\n"
    "  --help             this text\n"
    "Each option is given once at most.\n"
    "Exit status: 0 when the column solved, 1 when it did not, 2 for a usage error.\n";

// A usage error: what is wrong with which argument, then how to ask for the
// options.
int Refused(const std::string& why) {
  std::fprintf(stderr, "kx-column: %s\nkx-column --help describes the options\n", why.c_str());
  return 2;
}

// "1.5" for a number as the user reads it back.
std::string Shown(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  kx_tools::UseHugePageHeap(argv);
  std::signal(SIGPIPE, SIG_IGN);
  kx_examples::ColumnSpecification spec;
  // The counts as given, checked before they are taken as integers.
  double trays = spec.trays, feedTray = spec.feedTray;
  bool feedTrayGiven = false;
  const char* const options[] = {"--trays", "--feed-tray", "--reflux", "--distillate"};
  std::vector<std::string> named;  // the options given so far
  // Each value as given, for a refusal to echo; the defaults as written.
  std::string given[] = {Shown(trays), Shown(feedTray), Shown(spec.reflux), Shown(spec.distillate)};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kHelp, stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    const char* const* known = std::find(std::begin(options), std::end(options), option);
    if (known == std::end(options)) {
      const std::size_t eq = option.find('=');
      if (eq != std::string::npos &&
          std::find(std::begin(options), std::end(options), option.substr(0, eq)) != std::end(options))
        return Refused(option + ": the value follows its option after a blank (" + option.substr(0, eq) + " " +
                       option.substr(eq + 1) + ")");
      std::vector<std::string> names(std::begin(options), std::end(options));
      names.push_back("--help");
      std::string nearest;
      for (const std::string& n : kvt::NearestNames(option, names)) nearest += (nearest.empty() ? "" : ", ") + n;
      return Refused("unknown argument \"" + option + "\"" + (nearest.empty() ? "" : " (nearest: " + nearest + ")"));
    }
    // Each option once: a second is refused rather than one of the two kept.
    if (std::find(named.begin(), named.end(), option) != named.end())
      return Refused(option + " is given twice: give each option once");
    named.push_back(option);
    if (i + 1 >= argc) return Refused(option + " needs a value");
    const std::string value = argv[++i];
    // A number read as the inspector reads one: decimal, blanks around it
    // ignored, none that overflows or loses its digits below the smallest
    // normal number.
    double number = 0.0;
    std::string why;
    const bool count = option == "--trays" || option == "--feed-tray";
    if (!kvt::ReadReal(value, number, why)) {
      // A count that is not a number is refused as one out of its range is,
      // below, with the range it takes.
      if (!count) return Refused(option + " takes " + why);
      number = std::nan("");
    }
    given[known - std::begin(options)] = std::isnan(number) ? "\"" + value + "\"" : value;
    if (option == "--trays") {
      trays = number;
    } else if (option == "--feed-tray") {
      feedTray = number;
      feedTrayGiven = true;
    } else if (option == "--reflux") {
      spec.reflux = number;
    } else {
      spec.distillate = number;
    }
  }
  if (trays != std::floor(trays) || trays < 2 || trays > kx_examples::kMostTrays)
    return Refused("--trays takes a whole number from 2 to " + std::to_string(kx_examples::kMostTrays) + ", not " +
                   given[0]);
  if (feedTray != std::floor(feedTray) || feedTray < 1 || feedTray > trays)
    return Refused(feedTrayGiven ? "--feed-tray takes a whole number from 1 to the number of trays (" + given[0] +
                                       "), not " + given[1]
                                 : "the default feed tray, " + given[1] + ", lies below the last of " + given[0] +
                                       " trays: give --feed-tray from 1 to " + given[0]);
  if (spec.reflux <= 0.0) return Refused("--reflux takes a flow above 0 kmol/h, not " + given[2]);
  if (spec.distillate <= 0.0 || spec.distillate >= spec.feed)
    return Refused("--distillate takes a flow between 0 and the feed, " + Shown(spec.feed) + " kmol/h, not " +
                   given[3]);
  spec.trays = static_cast<int>(trays);
  spec.feedTray = static_cast<int>(feedTray);
  kvt::ResetSession();
  kx_examples::SaturatedLiquidFeed(spec);
  kx_examples::BenzeneTolueneColumn column(spec);
  // Of the report only its count of equations is read here, and nothing of
  // the assignment records.
  column.keepReportLists = false;
  column.keepAssignmentRecords = false;
  const auto t0 = std::chrono::steady_clock::now();
  const kvt::DriveReport& report = column.Drive();
  const auto t1 = std::chrono::steady_clock::now();
  for (const auto& d : kvt::Diagnostics()) std::fprintf(stderr, "diagnostic: %s\n", d.c_str());
  const kvt::SolveResult& r = column.Solve();
  const auto t2 = std::chrono::steady_clock::now();

  std::printf(
      "Benzene-toluene column at %g bar: %d trays, feed %g kmol/h zB %g saturated liquid (%.3f C) on tray %d,\n"
      "distillate %g kmol/h, reflux %g kmol/h (ratio %g)\n\n",
      spec.pressure, spec.trays, spec.feed, spec.feedBenzene, spec.feedT, spec.feedTray, spec.distillate, spec.reflux,
      spec.reflux / spec.distillate);
  std::printf("%-11s %9s %9s %9s %10s %10s %10s\n", "", "T (C)", "x benz.", "y benz.", "V (kmol/h)", "L (kmol/h)",
              "Q (GJ/h)");
  for (const auto& row : column.Profile()) {
    std::printf("%-11s %9.4f %9.6f %9.6f %10.4f %10.4f", row.name.c_str(), row.t, row.x, row.y, row.v, row.l);
    if (row.duty != 0.0)
      std::printf(" %10.5f\n", row.duty);
    else
      std::printf("\n");
  }
  std::printf(
      "\n%s: %d equations, %d free variables, %d blocks (largest %d); %s (blocks of more than one "
      "equation), %s on blocks of one equation\n",
      kvt::SolveStatusName(r.status), r.equations, r.freeVariables, r.blocks, r.largestBlock,
      kvt::Counted(r.coupledIterations, "coupled Newton step", "coupled Newton steps").c_str(),
      kvt::Counted(r.iterations - r.coupledIterations, "step", "steps").c_str());
  if (!r.Converged()) std::printf("%s\n", r.message.c_str());
  std::printf("drive %.3f s (%d equations sent; the start %.3f s of it), solve %.3f s\n",
              std::chrono::duration<double>(t1 - t0).count(), report.equations, column.StartSeconds(),
              std::chrono::duration<double>(t2 - t1).count());
  // A profile that could not be written is a failure.
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "kx-column: the output could not be written%s%s\n", errno ? ": " : "",
                 errno ? std::strerror(errno) : "");
    return 1;
  }
  return r.Converged() ? 0 : 1;
}
