// Cost of the whole host sequence for a type with many equations, per tree
// node sent and per member registered, beside the cost of the host's
// recording alone (the same node calls made straight into the host).
#include <benchmark/benchmark.h>

#include "fixtures/fixture_types.h"
#include "kvt_driver.h"

namespace {

long NodesSent(KX_ModelType& m) {
  long n = 0;
  for (const auto& e : m.SentEquations()) n += static_cast<long>(e.tree.size());
  return n;
}

void WholeSequence(benchmark::State& state) {
  long nodes = 0, members = 0;
  for (auto _ : state) {
    kvt::ResetSession();
    auto* large = new KX_FIXLARGE(true, nullptr);
    large->AddRef();
    kvt::DriveOptions options;
    options.settings.emplace_back("NSTAGE", std::to_string(state.range(0)));
    kvt::Drive(*large, "B1", options);
    nodes += NodesSent(*large);
    members += static_cast<long>(large->Properties().size());
    large->Release();
  }
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["members"] = static_cast<double>(members) / static_cast<double>(state.iterations());
}
BENCHMARK(WholeSequence)->Arg(200)->Arg(2000);

// Construction and registration alone, per member registered.
void Registration(benchmark::State& state) {
  long members = 0;
  for (auto _ : state) {
    auto* mixer = new KX_FIXMIXER(true, nullptr);
    members += static_cast<long>(mixer->Properties().size());
    delete mixer;
  }
  state.counters["ns_per_member"] =
      benchmark::Counter(static_cast<double>(members), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Registration);

// The floor: only the host's recording of the same number of nodes.
void HostRecordingOnly(benchmark::State& state) {
  long nodes = 0;
  KX_FIXLARGE model(true, nullptr);
  std::vector<int> a(static_cast<std::size_t>(state.range(0)) * 16), b(a.size());
  for (auto _ : state) {
    kvt::ResetSession();
    kvt::SetPatternBuffers(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
    int* first = a.data();
    int* second = b.data();
    model.ResetExpressions();
    int count = 0;
    for (long i = 0; i < state.range(0) * 2; ++i) {
      model.AddEquation("KX_Eqn1", count, 1);
      model.AddOp(OpSub, count - 1);
      model.AddOp(OpMul, count - 1);
      model.AddTerm(model.A, first, second, count - 1);
      model.AddTerm(2.0, count - 1);
      model.AddTerm(model.B, first, second, count - 1);
      nodes += 5;
    }
    kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  }
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(HostRecordingOnly)->Arg(200)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
