// kx-mesh-ipopt TRAYS [FEED_TRAY REFLUX DISTILLATE]: the benzene-toluene
// column's independent model (bench/mesh_column.h) built and solved by IPOPT
// from its flat start, as a whole process of its own: nothing of the model
// library or the stand-in host is linked or loaded, so that the process can
// be timed beside `kx-column --trays TRAYS` whole run against whole run. The
// defaults are kx-column's: the feed on tray 5, a reflux of 100 and a
// distillate of 50 kmol/h. Prints the status, the iterations and the
// products: the top tray's and the bottoms' liquid benzene, the condenser's
// temperature and the reboiler's duty.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/mesh_column.h"

namespace {

// A number as the whole of the argument, finite.
bool Number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(out);
}

}  // namespace

int main(int argc, char** argv) {
  kx_bench::MeshColumn column;
  column.feedTray = 5;
  double trays = 0.0, feedTray = column.feedTray, reflux = column.reflux, distillate = column.distillate;
  const bool read = argc >= 2 && argc <= 5 && Number(argv[1], trays) && (argc < 3 || Number(argv[2], feedTray)) &&
                    (argc < 4 || Number(argv[3], reflux)) && (argc < 5 || Number(argv[4], distillate));
  // Any size the model takes: the program has no tray limit of its own.
  if (!read || trays != std::floor(trays) || trays < 2 || trays > 1e6 || feedTray != std::floor(feedTray) ||
      feedTray < 1 || feedTray > trays || reflux <= 0.0 || distillate <= 0.0 || distillate >= column.feed) {
    std::fprintf(stderr,
                 "usage: kx-mesh-ipopt TRAYS [FEED_TRAY REFLUX DISTILLATE]\n"
                 "TRAYS a whole number from 2, FEED_TRAY one of the trays (default 5), REFLUX a flow above 0\n"
                 "(default 100 kmol/h), DISTILLATE a flow between 0 and the feed's 100 kmol/h (default 50)\n");
    return 2;
  }
  column.trays = static_cast<int>(trays);
  column.feedTray = static_cast<int>(feedTray);
  column.reflux = reflux;
  column.distillate = distillate;
  const kx_bench::MeshSolution s = kx_bench::SolveMeshColumn(column);
  if (!s.built) {
    std::fprintf(stderr, "kx-mesh-ipopt: %s\n", s.status.c_str());
    return 2;
  }
  std::printf("MESH column, %d trays fed on tray %d, reflux %g kmol/h, distillate %g kmol/h: %d equations\n",
              column.trays, column.feedTray, column.reflux, column.distillate, s.equations);
  std::printf("IPOPT from the flat start: %s in %d iterations, %.3f s of processor time\n", s.status.c_str(),
              s.iterations, s.seconds);
  if (s.converged)
    std::printf("x benzene top tray %.9f, bottoms %.9f; condenser %.4f C; reboiler duty %.5f GJ/h\n", s.x.front(),
                s.x.back(), s.condenserT, s.reboilerDuty);
  return s.converged ? 0 : 1;
}
