// kx-column: solves the benzene-toluene column of examples/column/column_flowsheet.h
// in the stand-in host and prints its profile, its duties and the time the
// drive and the solve took.
//
// usage: kx-column [--trays N] [--feed-tray K] [--reflux R] [--distillate D]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "command_line/choices.h"
#include "examples/column/column_flowsheet.h"
#include "examples/column/column_range.h"
#include "examples/column/huge_page_heap.h"
#include "kvt_alloc.h"
#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_messages.h"
#include "kvt_settings.h"
#include "kvt_values.h"

namespace {

// The options' text, its bounds from examples/column/column_limits.h.
std::string Help() {
  return "usage: kx-column [--trays N] [--feed-tray K] [--reflux R] [--distillate D]\n"
         "Solves a benzene-toluene distillation column at steady state in the stand-in\n"
         "host and prints its profile (temperature, benzene in liquid and vapour, flows)\n"
         "from the condenser to the reboiler, the condenser and reboiler duties, and how\n"
         "long driving and solving took. The column: a total condenser (CONDENSER)\n"
         "over its reflux drum (a STAGE), N trays (STAGE) and a thermosyphon reboiler\n"
         "(THERMOSYPHON), at 1.01325 bar throughout; 100 kmol/hr of an equimolar\n"
         "saturated-liquid feed. The trays are the STAGE's defaults (1 m across and 1 m\n"
         "apart, a weir 1 m long and 5 cm high): over its weir a tray passes at most\n"
         "about 40,000 kmol/hr of liquid (39,000 of toluene, 47,000 of benzene). At a\n"
         "larger reflux the liquid fills the trays, their vapour space gone. A stage's\n"
         "liquid and vapour stand together only at the liquid's bubble point at the\n"
         "stage's pressure (Raoult's law with Antoine's vapour pressures): a solution\n"
         "with a stage more than 0.001 K from it is reported \"out of range\", naming\n"
         "those stages, and is not a solved column. So is a column whose start, every\n"
         "stage at its liquid's bubble point, puts more liquid on a tray than 1.01\n"
         "times the tray's volume: it is not solved, and its start's profile printed.\n"
         "  --trays N          number of trays, " +
         kx_examples::TraysRange() +
         " (default 10)\n"
         "  --feed-tray K      the feed tray, counted from the top tray, 1 to N (default 5)\n"
         "  --reflux R         reflux flow, kmol/hr, above 0, at most " +
         kx_examples::FlowText(kx_examples::kMostReflux) +
         " (default 100)\n"
         "  --distillate D     distillate flow, kmol/hr, between 0 and the feed (default 50)\n"
         "  --help             this text\n"
         "Each option is given once at most.\n"
         "Exit status: 0 when the column solved, 1 when it did not (the solve failed, its\n"
         "stages stand out of their range, the host reported a diagnostic, or the storage\n"
         "ran out), 2 for a usage error.\n";
}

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

// The host's diagnostics from the `from`-th to before the `to`-th (by
// default the last), on standard error: the first kShownDiagnostics of them,
// each cut at kShownCharacters (a stopped drive's reason names every size
// set, two to a stage), then how many were left out.
constexpr std::size_t kShownDiagnostics = 20;
constexpr int kShownCharacters = 1000;
void WriteDiagnostic(const char* head, const std::string& d) {
  if (d.size() <= static_cast<std::size_t>(kShownCharacters))
    std::fprintf(stderr, "%s%s\n", head, d.c_str());
  else
    std::fprintf(stderr, "%s%.*s... (%zu characters more)\n", head, kShownCharacters, d.c_str(),
                 d.size() - kShownCharacters);
}
void WriteDiagnostics(std::size_t from, std::size_t to = SIZE_MAX) {
  const std::vector<std::string>& all = kvt::Diagnostics();
  to = std::min(to, all.size());
  for (std::size_t k = from; k < to && k < from + kShownDiagnostics; ++k) WriteDiagnostic("diagnostic: ", all[k]);
  if (to > from + kShownDiagnostics)
    std::fprintf(stderr, "kx-column: %zu more diagnostics not shown\n", to - from - kShownDiagnostics);
}

int Run(int argc, char** argv) {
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
      std::fputs(Help().c_str(), stdout);
      return command_line::OutputWritten("kx-column") ? 0 : 1;
    }
    const char* const* known = std::find(std::begin(options), std::end(options), option);
    if (known == std::end(options)) {
      std::vector<std::string> names(std::begin(options), std::end(options));
      if (const std::string joined = command_line::ValueAfterBlank(option, names); !joined.empty())
        return Refused(joined);
      names.push_back("--help");
      return Refused("unknown argument \"" + option + "\"" + command_line::NearestOption(option, names));
    }
    // Each option once: a second is refused rather than one of the two kept.
    if (std::find(named.begin(), named.end(), option) != named.end()) return Refused(command_line::GivenTwice(option));
    named.push_back(option);
    if (i + 1 >= argc) return Refused(option + " needs a value");
    // An option where the value belongs is the option, not the value.
    const std::string next = argv[i + 1];
    if (next == "--help" || next == "-h" ||
        std::find(std::begin(options), std::end(options), next) != std::end(options))
      return Refused(option + " needs a value, not the option " + next);
    const std::string value = argv[++i];
    // A number read as the inspector reads one: decimal, blanks around it
    // ignored, none that overflows or loses its digits below the smallest
    // normal number.
    // A count that is not a number, or a flow past the largest double, is
    // refused as one out of its range is, below, with the range it takes.
    double number = 0.0;
    const bool count = option == "--trays" || option == "--feed-tray";
    const std::string range =
        option == "--reflux" ? kx_examples::RefluxRange() : kx_examples::DistillateRange(spec.feed);
    if (const std::string why = kx_examples::ReadColumnNumber(value, option, count, range, number); !why.empty())
      return Refused(why);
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
  if (const std::string why = kx_examples::ColumnRefused({trays,
                                                          feedTray,
                                                          spec.reflux,
                                                          spec.distillate,
                                                          {"--trays", "--feed-tray", "--reflux", "--distillate"},
                                                          given,
                                                          feedTrayGiven},
                                                         spec.feed);
      !why.empty())
    return Refused(why);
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
  // A drive that stopped (storage ran out, a limit was reached) or that the
  // host found faults in (a member it could not make) leaves no column to
  // solve nor report: the reason is the run's status line (a stopped
  // drive's is the last diagnostic), and nothing is printed of a profile.
  if (const std::vector<std::string>& all = kvt::Diagnostics(); !report.top || !all.empty()) {
    if (!report.top) {
      WriteDiagnostic("kx-column: ", all.empty() ? std::string("the drive stopped") : all.back());
      if (all.size() > 1) std::fprintf(stderr, "kx-column: the diagnostics before it:\n");
      WriteDiagnostics(0, all.empty() ? 0 : all.size() - 1);
    } else {
      std::fprintf(stderr, "kx-column: the host reported %s driving the column, which is not solved:\n",
                   kvt::Counted(static_cast<long long>(all.size()), "diagnostic", "diagnostics").c_str());
      WriteDiagnostics(0);
    }
    return 1;
  }
  // A column whose start overfills its trays is not solved
  // (kx_examples::SolveWhereTheTraysHoldIt): its profile is the start's.
  const std::vector<kx_examples::BenzeneTolueneColumn::TrayLiquid> over = kx_examples::SolveWhereTheTraysHoldIt(column);
  const kvt::SolveResult& r = column.result;
  const auto t2 = std::chrono::steady_clock::now();
  // A solve that ran out of storage solved nothing: its reason alone.
  if (over.empty() && r.status == kvt::SolveStatus::OutOfMemory) {
    WriteDiagnostic("kx-column: ", r.message);
    WriteDiagnostics(0);
    return 1;
  }
  // All that is printed is made before any of it is written: storage that
  // runs out while it is made leaves its reason alone, not a profile cut
  // short.
  const std::vector<kx_examples::ProfileRow> rows = over.empty() ? column.Profile() : column.StartProfile();
  bool solved = false;
  const std::string outcome =
      over.empty() ? kx_examples::SolveReport(r, rows, solved) : kx_examples::OverfilledReport(over, rows.size());
  // A solve the host found faults in is not a column solved as asked.
  const std::size_t diagnostics = kvt::Diagnostics().size();
  const std::string faults = diagnostics
                                 ? "kx-column: the host reported " +
                                       kvt::Counted(static_cast<long long>(diagnostics), "diagnostic", "diagnostics") +
                                       " (see above)\n"
                                 : "";
  if (diagnostics) solved = false;
  // The flows given are shown as given: each the shortest text that reads
  // back as it.
  std::printf(
      "Benzene-toluene column at %g bar: %d trays, feed %g kmol/hr zB %g saturated liquid (%.3f C) on tray %d,\n"
      "distillate %s kmol/hr, reflux %s kmol/hr (ratio %g)\n\n",
      spec.pressure, spec.trays, spec.feed, spec.feedBenzene, spec.feedT, spec.feedTray,
      kvt::ShortestText(spec.distillate).c_str(), kvt::ShortestText(spec.reflux).c_str(),
      spec.reflux / spec.distillate);
  std::printf("%-11s %9s %9s %9s %11s %11s %11s\n", "", "T (C)", "x benz.", "y benz.", "V (kmol/hr)", "L (kmol/hr)",
              "Q (GJ/hr)");
  for (const auto& row : rows) {
    std::printf("%-11s %9.4f %9.6f %9.6f %11.4f %11.4f", row.name.c_str(), row.t, row.x, row.y, row.v, row.l);
    if (row.duty != 0.0)
      std::printf(" %11.5f\n", row.duty);
    else
      std::printf("\n");
  }
  std::fputs(outcome.c_str(), stdout);
  std::printf("drive %.3f s (%d equations sent; the start %.3f s of it), ",
              std::chrono::duration<double>(t1 - t0).count(), report.equations, column.StartSeconds());
  if (over.empty())
    std::printf("solve %.3f s\n", std::chrono::duration<double>(t2 - t1).count());
  else
    std::printf("not solved\n");
  WriteDiagnostics(0);
  std::fputs(faults.c_str(), stderr);
  // A profile that could not be written is a failure.
  if (!command_line::OutputWritten("kx-column")) return 1;
  return solved ? 0 : 1;
}

}  // namespace

// Storage that runs out anywhere (reading the options, making the column,
// the drive's start, the solve, the report) ends the run with its reason on
// standard error and status 1, never with an abort.
int main(int argc, char** argv) {
  kx_examples::UseHugePageHeap(argv);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Said without asking for storage: there may be none.
    char message[256];
    kvt::StorageRanOut("the run", message, sizeof message);
    std::fprintf(stderr, "kx-column: %s\n", message);
    return 1;
  }
}
