// Growth of the host's whole sequence with each kind of size a user gives:
// a set (a count that sizes a type's sets), an array whose elements are
// whole submodels, a component list and a connection list. Each benchmark
// drives one type at n and at 2n in alternation (so that both meet the same
// state of the machine) and reports "ratio", the time at 2n over the time at
// n, and "heap_ratio", the heap the drive holds at its end at 2n over that at
// n (a sequence linear in its size gives 2 for both). Run it in the
// benchmark's Release build (build/bench, host_sequence_bench.cpp):
//   build/bench/bin/kx-bench --benchmark_filter=SizeGrowth
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>
#include <time.h>

#include <string>
#include <utility>
#include <vector>

#include "inspector/externals_holder.h"
#include "kvt_components.h"
#include "kvt_driver.h"
#include "kvt_multiport.h"
#include "kvt_settings.h"
#include "kvtexp.h"

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One kind of size: the type, and what a size n gives it.
struct Kind {
  const char* name;
  const char* type;
  int n;
  // The settings, components and connections (multiport path, names) at size n.
  std::vector<std::pair<std::string, std::string>> (*settings)(int n);
  std::vector<std::string> (*components)(int n);
  std::pair<std::string, std::vector<std::string>> (*connections)(int n);
};

std::vector<std::string> Names(const char* stem, int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(stem + std::to_string(i + 1));
  return names;
}

struct Run {
  double seconds = 0.0;
  double heap = 0.0;  // bytes in use at the end of the drive, over those before it
  std::string diagnostic;
};

Run Drive(const Kind& kind, int n) {
  kvt::ResetSession();
  inspect::DefineNamedComponentLists();
  if (kind.components) kvt::DefineComponentList(kvt::kDefaultComponentList, kind.components(n));
  auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(RTLD_DEFAULT, (std::string(kind.type) + "Factory").c_str()));
  Run run;
  if (!factory) {
    run.diagnostic = std::string("no factory for ") + kind.type;
    return run;
  }
  const double heapBefore = static_cast<double>(mallinfo2().uordblks);
  const double t0 = ThreadSeconds();
  KX_Type* object = factory();
  object->SetIdentity("B1", nullptr);
  std::string why;
  if (kind.connections) {
    const auto c = kind.connections(n);
    auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(kvt::FindByPath(*object, c.first));
    if (!port || !kvt::ConnectAll(*port, c.second, why)) run.diagnostic = "not connected: " + c.first + " " + why;
  }
  {
    inspect::ExternalsHolder holder;
    if (holder.Hold(*object, why)) {
      kvt::DriveOptions options;
      options.source = kvt::SettingSource::User;
      if (kind.settings) options.settings = kind.settings(n);
      holder.Drive(*object, options);
    }
    run.heap = static_cast<double>(mallinfo2().uordblks) - heapBefore;
    object->Release();
  }
  run.seconds = ThreadSeconds() - t0;
  if (run.diagnostic.empty() && !kvt::Diagnostics().empty()) run.diagnostic = kvt::Diagnostics().front();
  kvt::ResetSession();
  return run;
}

// The sanitizer build (where ./check runs the benchmark once to prove it
// runs) takes a twentieth of each size.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 20;
#else
constexpr int kScale = 1;
#endif

void SizeGrowth(benchmark::State& state, const Kind* kind) {
  double small = 0.0, large = 0.0, heapSmall = 0.0, heapLarge = 0.0;
  const int n = kind->n / kScale;
  Run a = Drive(*kind, n), b = Drive(*kind, 2 * n);  // the heap taken fresh once
  for (auto _ : state) {
    a = Drive(*kind, n);
    b = Drive(*kind, 2 * n);
    small += a.seconds;
    large += b.seconds;
    heapSmall += a.heap;
    heapLarge += b.heap;
    state.SetIterationTime(a.seconds + b.seconds);
  }
  if (!b.diagnostic.empty()) state.SetLabel(b.diagnostic.substr(0, 120));
  state.counters["n"] = n;
  state.counters["seconds_at_n"] = small / static_cast<double>(state.iterations());
  state.counters["ratio"] = large / small;
  state.counters["heap_at_n_MB"] = heapSmall / static_cast<double>(state.iterations()) / 1e6;
  // The sanitizer's allocator keeps its heap out of mallinfo2's count, which
  // reads 0 there: the ratio of two such readings is none.
  if (heapSmall > 0.0) state.counters["heap_ratio"] = heapLarge / heapSmall;
}

const Kind kKinds[] = {
    // 2n = 13,700 sections: a set holds the nodes of 13,749 sections of the
    // default node count, and 20,000 would be refused at the set's limit.
    {"set/DOMAINREV.NUMSECTIONS", "DOMAINREV", 6850,
     [](int n) {
       return std::vector<std::pair<std::string, std::string>>{{"NUMSECTIONS", std::to_string(n)}};
     },
     nullptr, nullptr},
    {"set/TUBREX_COOLANT1.NPOINTS", "TUBREX_COOLANT1", 10000,
     [](int n) {
       return std::vector<std::pair<std::string, std::string>>{{"NPOINTS", "1:" + std::to_string(n)}};
     },
     nullptr, nullptr},
    {"set/REACTORBASE2.NCSOLID", "REACTORBASE2", 10000,
     [](int n) {
       return std::vector<std::pair<std::string, std::string>>{{"NCSOLID", "1:" + std::to_string(n)}};
     },
     nullptr, nullptr},
    {"submodels/PLENVANESTREAM.ZONES", "PLENVANESTREAM", 1000,
     [](int n) {
       return std::vector<std::pair<std::string, std::string>>{{"ZONES", "1:" + std::to_string(n)}};
     },
     nullptr, nullptr},
    {"components/STAGE", "STAGE", 1000, nullptr, [](int n) { return Names("C", n); }, nullptr},
    {"connections/STAGE.FON", "STAGE", 4000, nullptr, nullptr,
     [](int n) { return std::make_pair(std::string("FON"), Names("S", n)); }},
};

const bool kRegistered = [] {
  for (const Kind& k : kKinds)
    benchmark::RegisterBenchmark((std::string("SizeGrowth/") + k.name).c_str(), SizeGrowth, &k)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

}  // namespace
