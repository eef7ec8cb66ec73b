// kx-column-versus-mesh TRAYS FEED_TRAY REFLUX [DISTILLATE]: the benzene-
// toluene column solved by the stand-in host (as kx-column solves it) and
// its independent model (bench/mesh_column.h) by IPOPT from a flat start,
// side by side: both statuses, the independent model's equations at the
// stand-in's solution with its Jacobian's singular values there, the
// largest difference of a stage's liquid benzene, and both profiles. Where
// the Jacobian is near singular at a solution, the equations hold to
// rounding along a line of points, and two solvers may stop at two of them.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/mesh_column.h"
#include "tools/column_flowsheet.h"
#include "tools/huge_page_heap.h"

int main(int argc, char** argv) {
  kx_tools::UseHugePageHeap(argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: kx-column-versus-mesh TRAYS FEED_TRAY REFLUX [DISTILLATE]\n");
    return 2;
  }
  // The column kx-column takes: 2 to kMostTrays trays, the feed on one of
  // them, flows above 0.
  auto number = [](const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(out);
  };
  double trays = 0.0, feedTray = 0.0, reflux = 0.0, distillate = 1.0;
  if (!number(argv[1], trays) || trays != std::floor(trays) || trays < 2 || trays > kx_examples::kMostTrays ||
      !number(argv[2], feedTray) || feedTray != std::floor(feedTray) || feedTray < 1 || feedTray > trays ||
      !number(argv[3], reflux) || reflux <= 0.0 || (argc > 4 && (!number(argv[4], distillate) || distillate <= 0.0))) {
    std::fprintf(stderr,
                 "kx-column-versus-mesh: TRAYS is a whole number from 2 to %d, FEED_TRAY one of the trays, "
                 "REFLUX and DISTILLATE flows above 0 kmol/h\n",
                 kx_examples::kMostTrays);
    return 2;
  }
  kx_examples::ColumnSpecification spec;
  spec.trays = static_cast<int>(trays);
  spec.feedTray = static_cast<int>(feedTray);
  spec.reflux = reflux;
  if (argc > 4) spec.distillate = distillate;
  kx_examples::SaturatedLiquidFeed(spec);
  kx_examples::BenzeneTolueneColumn column(spec);
  column.Drive();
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
  return both ? 0 : 1;
}
