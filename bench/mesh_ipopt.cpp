// kx-mesh-ipopt TRAYS [FEED_TRAY [REFLUX [DISTILLATE]]]: the benzene-toluene
// column's independent model (bench/mesh_column.h) built and solved by IPOPT
// from its flat start, as a whole process of its own: nothing of the model
// library or the stand-in host is linked or loaded, so that the process can
// be timed beside `kx-column --trays TRAYS` whole run against whole run. The
// defaults and bounds are kx-column's (examples/column/column_limits.h): the feed on
// tray 5, a reflux of 100 and a distillate of 50 kmol/h. Prints the status, the iterations and the products: the top
// tray's and the bottoms' liquid benzene, the condenser's temperature and
// the reboiler's duty.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_arguments.h"
#include "bench/mesh_column.h"

namespace {

const char kUsage[] = "usage: kx-mesh-ipopt TRAYS [FEED_TRAY [REFLUX [DISTILLATE]]]\n";
// The arguments' text, its bounds from examples/column/column_limits.h.
std::string Help() {
  return "Solves the benzene-toluene column's independent model by IPOPT from its flat\n"
         "start, in a process that loads neither the model library nor the host, and\n"
         "prints IPOPT's status, its iterations and the products. The column is\n"
         "kx-column's, and so are its bounds:\n"
         "  TRAYS       number of trays, " +
         kx_examples::TraysRange() +
         "\n"
         "  FEED_TRAY   the feed tray, counted from the top tray, 1 to TRAYS (default 5)\n"
         "  REFLUX      reflux flow, kmol/hr, above 0, at most " +
         kx_examples::FlowText(kx_examples::kMostReflux) +
         " (default 100)\n"
         "  DISTILLATE  distillate flow, kmol/hr, between 0 and the feed's 100 (default 50)\n"
         "  --help      this text\n"
         "Exit status: 0 when IPOPT solved the column, 1 when it did not or the output\n"
         "could not be written, 2 for a usage error.\n";
}

// A usage error: what is wrong, then the usage.
int Refused(const std::string& why) {
  std::fprintf(stderr, "kx-mesh-ipopt: %s\n%skx-mesh-ipopt --help describes them\n", why.c_str(), kUsage);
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
      return command_line::OutputWritten("kx-mesh-ipopt") ? 0 : 1;
    }
  kx_bench::MeshColumn column;
  column.feedTray = 5;
  if (argc < 2) return Refused("TRAYS is not given");
  if (argc > 5) return Refused("takes at most 4 arguments, not " + std::to_string(argc - 1));
  kx_bench::ColumnArguments given;
  if (const std::string why = kx_bench::ReadColumn(argv + 1, argc - 1, column.feed, given); !why.empty())
    return Refused(why);
  column.trays = static_cast<int>(given.trays);
  column.feedTray = static_cast<int>(given.feedTray);
  column.reflux = given.reflux;
  column.distillate = given.distillate;
  const kx_bench::MeshSolution s = kx_bench::SolveMeshColumn(column);
  if (!s.built) {
    std::fprintf(stderr, "kx-mesh-ipopt: %s\n", s.status.c_str());
    return 1;
  }
  // The flows as given, each the shortest text that reads back as it.
  std::printf("MESH column, %d trays fed on tray %d, reflux %s kmol/h, distillate %s kmol/h: %d equations\n",
              column.trays, column.feedTray, kvt::ShortestText(column.reflux).c_str(),
              kvt::ShortestText(column.distillate).c_str(), s.equations);
  std::printf("IPOPT from the flat start: %s in %d iterations, %.3f s of processor time\n", s.status.c_str(),
              s.iterations, s.seconds);
  if (s.converged)
    std::printf("x benzene top tray %.9f, bottoms %.9f; condenser %.4f C; reboiler duty %.5f GJ/h\n", s.x.front(),
                s.x.back(), s.condenserT, s.reboilerDuty);
  if (!command_line::OutputWritten("kx-mesh-ipopt")) return 1;
  return s.converged ? 0 : 1;
}
