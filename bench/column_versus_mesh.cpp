// kx-column-versus-mesh TRAYS FEED_TRAY REFLUX [DISTILLATE]: the benzene-
// toluene column, within kx-column's bounds, solved by the stand-in host (as
// kx-column solves it) and its independent model (bench/mesh_column.h) by
// IPOPT from a flat start, side by side: both statuses, the independent
// model's equations at the stand-in's solution with its Jacobian's singular
// values there, the largest difference of a stage's liquid benzene, and
// both profiles. Where the Jacobian is near singular at a solution, the
// equations hold to rounding along a line of points, and two solvers may
// stop at two of them.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_arguments.h"
#include "bench/mesh_column.h"
#include "examples/column/column_flowsheet.h"
#include "examples/column/huge_page_heap.h"

namespace {

const char kUsage[] = "usage: kx-column-versus-mesh TRAYS FEED_TRAY REFLUX [DISTILLATE]\n";
// The arguments' text, its bounds from examples/column/column_limits.h.
std::string Help() {
  return "Solves the benzene-toluene column in the stand-in host, as kx-column solves it,\n"
         "and its independent model by IPOPT from a flat start, and prints both statuses,\n"
         "the independent model's equations at the stand-in's solution with its scaled\n"
         "Jacobian's singular values there, the largest difference of a stage's liquid\n"
         "benzene and both profiles. The column is kx-column's, and so are its bounds:\n"
         "  TRAYS       number of trays, " +
         kx_examples::TraysRange() +
         "\n"
         "  FEED_TRAY   the feed tray, counted from the top tray, 1 to TRAYS\n"
         "  REFLUX      reflux flow, kmol/hr, above 0, at most " +
         kx_examples::FlowText(kx_examples::kMostReflux) +
         "\n"
         "  DISTILLATE  distillate flow, kmol/hr, between 0 and the feed's 100 (default 50)\n"
         "  --help      this text\n"
         "Exit status: 0 when both solved the column, 1 when either did not or the output\n"
         "could not be written, 2 for a usage error.\n";
}

// A usage error: what is wrong, then the usage.
int Refused(const std::string& why) {
  std::fprintf(stderr, "kx-column-versus-mesh: %s\n%skx-column-versus-mesh --help describes them\n", why.c_str(),
               kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away makes a write fail (and the run with it, status
  // 1) rather than end the process by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      std::fputs(Help().c_str(), stdout);
      return command_line::OutputWritten("kx-column-versus-mesh") ? 0 : 1;
    }
  if (argc < 4) return Refused("takes TRAYS, FEED_TRAY and REFLUX, not " + std::to_string(argc - 1) + " arguments");
  if (argc > 5) return Refused("takes at most 4 arguments, not " + std::to_string(argc - 1));
  kx_examples::ColumnSpecification spec;
  kx_bench::ColumnArguments given;
  if (const std::string why = kx_bench::ReadColumn(argv + 1, argc - 1, spec.feed, given); !why.empty())
    return Refused(why);
  // Answered, the command line is run with the heap in huge pages.
  kx_examples::UseHugePageHeap(argv);
  spec.trays = static_cast<int>(given.trays);
  spec.feedTray = static_cast<int>(given.feedTray);
  spec.reflux = given.reflux;
  spec.distillate = given.distillate;
  kx_examples::SaturatedLiquidFeed(spec);
  kx_examples::BenzeneTolueneColumn column(spec);
  // A drive that stopped (storage ran out) leaves no column to compare.
  if (!column.Drive().top) {
    const std::vector<std::string>& all = kvt::Diagnostics();
    std::fprintf(stderr, "kx-column-versus-mesh: %s\n", all.empty() ? "the drive stopped" : all.back().c_str());
    return 1;
  }
  const kvt::SolveResult& r = column.Solve();
  std::printf("# stand-in: %s in %d coupled steps\n", kvt::SolveStatusName(r.status), r.coupledIterations);
  const std::vector<kx_examples::ProfileRow> rows = column.Profile();

  kx_bench::MeshColumn mesh;
  mesh.trays = spec.trays;
  mesh.feedTray = spec.feedTray;
  mesh.reflux = spec.reflux;
  mesh.distillate = spec.distillate;
  const kx_bench::MeshSolution ipopt = kx_bench::SolveMeshColumn(mesh);
  std::printf("# IPOPT: %s in %d iterations\n", ipopt.built ? ipopt.status.c_str() : "not built", ipopt.iterations);

  // The stand-in's stages in the model's unknowns: its trays are the
  // model's stages, its reboiler the last (Profile: condenser, drum, trays,
  // reboiler).
  kx_bench::MeshPoint point;
  for (std::size_t k = 2; k < rows.size(); ++k) {
    point.x.push_back(rows[k].x);
    point.t.push_back(rows[k].t);
    point.v.push_back(rows[k].v);
    point.l.push_back(rows[k].l);
  }
  point.condenserT = rows[0].t;
  point.reboilerDuty = rows.back().duty;
  const kx_bench::MeshCheck check = kx_bench::CheckMeshPoint(mesh, point);
  std::printf(
      "# the independent model at the stand-in's solution: total balances %.3g, benzene %.3g kmol/h, "
      "summations %.3g, energy %.3g kJ/h, condensate %.3g\n",
      check.total, check.benzene, check.summation, check.energy, check.condensate);
  std::printf("# its scaled Jacobian's singular values: largest %.3g, smallest", check.largestSingular);
  for (double s : check.smallestSingular) std::printf(" %.3g", s);
  std::printf("\n");
  double largest = 0.0;
  std::size_t at = 0;
  const bool both = ipopt.converged && r.Converged();
  for (std::size_t j = 0; both && j < point.x.size(); ++j)
    if (std::fabs(point.x[j] - ipopt.x[j]) > largest) largest = std::fabs(point.x[j] - ipopt.x[j]), at = j + 1;
  if (both) std::printf("# largest difference of a stage's liquid benzene: %.3g (stage %zu)\n", largest, at);
  std::printf("# stage x_stand_in x_ipopt T_stand_in_C T_ipopt_C\n");
  for (std::size_t j = 0; j < point.x.size(); ++j)
    std::printf("%zu %.12g %.12g %.8g %.8g\n", j + 1, point.x[j], ipopt.converged ? ipopt.x[j] : NAN, point.t[j],
                ipopt.converged ? ipopt.t[j] : NAN);
  if (!command_line::OutputWritten("kx-column-versus-mesh")) return 1;
  return both ? 0 : 1;
}
