// Cost of the host's whole sequence for the library's real types (factory,
// registration, sizing, assignments, element creation, set-up, expressions
// and the host's checks, release), per tree node sent, beside the floor: the
// host's recording of the same trees, node by node, straight into its
// expression builder (and their release). The ratio of the two is what the
// library and the host's own bookkeeping add to the recording.
//
// Each family is represented by its largest type, in the setting its tests
// use (the holder a submodel needs, the flowsheet structures it reaches),
// sized up where the type has sets to size. Run it in a Release build of its
// own (build/release is the inspector's, without the benchmark):
//   cmake -S . -B build/bench -G Ninja -DKX_BENCHMARK=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/bench --target kx-bench && build/bench/bin/kx-bench --benchmark_filter=Ratio
// Ratio/TYPE gives the quotient (counter "ratio") from the two timed in
// alternation on the same driven object; WholeSequence/TYPE and
// Recording/TYPE give each alone per node.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench/bench_run.h"
#include "bench/mesh_column.h"
#include "examples/column/column_flowsheet.h"
#include "examples/column/huge_page_heap.h"
#include "fixtures/fixture_domains.h"
#include "inspector/externals_holder.h"
#include "kvt_components.h"
#include "kvt_driver.h"
#include "kvt_links.h"
#include "kvtexp.h"
#include "models/columns/pack_flood.h"
#include "models/columns/stage.h"
#include "models/machines/pumpperfcurve.h"
#include "models/particles/crystallizer.h"
#include "models/particles/crystparamcfg.h"
#include "models/particles/psdglobal.h"
#include "models/piping/pipe_int2.h"
#include "models/relief/psv_sw.h"

namespace {

// One type driven once as the host drives it, with what it needs around it;
// the objects it holds are released with it.
class Driven {
 public:
  Driven() = default;
  Driven(const Driven&) = delete;
  Driven& operator=(const Driven&) = delete;
  ~Driven() {
    m_kept.clear();
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it) (*it)->Release();
  }

  // Takes one reference to an object and releases it with the others.
  template <class T>
  T& Hold(T* object) {
    object->AddRef();
    m_owned.push_back(object);
    return *object;
  }
  // A member of the holder, registered under it by name.
  template <class T>
  T& Member(KX_Container& holder, const char* name) {
    T* made;
    if constexpr (std::is_constructible_v<T, bool>)
      made = new T(true);
    else
      made = new T();
    T& m = Hold(made);
    m.AddProperty(&holder, name, nullptr, KX_DirNone, false);
    return m;
  }
  // An array member of the holder over its component list.
  template <class T>
  void Array(KX_Container& holder, KX_STRINGSET& components, const char* name) {
    Member<KX_ARRAY_S<T>>(holder, name).SetDim(components);
  }
  void Drive(KX_Type& top, const char* name, std::vector<std::pair<std::string, std::string>> settings = {}) {
    kvt::DriveOptions o;
    o.settings = std::move(settings);
    m_report = kvt::Drive(top, name, o);
  }

  // Tree nodes of the equations sent (procedure equations have none).
  long EquationNodes() const {
    long n = 0;
    for (const auto& r : m_report.objects)
      if (r.model)
        for (const auto& e : r.model->SentEquations()) n += static_cast<long>(e.tree.size());
    return n;
  }
  const kvt::DriveReport& Report() const { return m_report; }
  void Report(kvt::DriveReport report) { m_report = std::move(report); }
  // Keeps a helper (a holder of externals) until the driven objects are
  // released; it is destroyed before them.
  template <class T>
  T& Keep(std::unique_ptr<T> helper) {
    T& kept = *helper;
    m_kept.push_back(std::shared_ptr<void>(std::move(helper)));
    return kept;
  }

 private:
  std::vector<std::shared_ptr<void>> m_kept;
  std::vector<KX_PtrVectorObject*> m_owned;
  kvt::DriveReport m_report;
};

// What is set up before the timed sequence: the flowsheet (component lists,
// named structures). The sequence itself: the type and its holder built and
// driven.
struct Case {
  const char* name;
  std::function<void()> flowsheet;
  std::function<void(Driven&)> sequence;
};

void Components() {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
  kvt::DefineComponentList("Liquid", {"A", "B", "W"});
  kvt::DefineComponentList("Solid", {"AB"});
}

// A structure named in the flowsheet, driven with its settings.
void NameStructure(KX_StructureType* s, const char* name, std::vector<std::pair<std::string, std::string>> settings) {
  kvt::AddStructureInstance(name, s);
  kvt::DriveOptions o;
  o.settings = std::move(settings);
  kvt::Drive(*s, name, o);
  s->ExecuteAssignments(o.level, o.tag);
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Columns: the packed-column flooding submodel.
      {"PACK_FLOOD", Components, [](Driven& d) { d.Drive(d.Hold(new KX_PACK_FLOOD(true, nullptr)), "B1"); }},
      // Columns: one stage of the Strandel column over ten components, with
      // two feeds from above, one onto the stage and a liquid draw.
      {"STAGE",
       [] {
         kvt::DefineComponentList(kvt::kDefaultComponentList,
                                  {"METHANE", "ETHANE", "PROPANE", "N-BUTANE", "N-PENTANE", "N-HEXANE", "N-HEPTANE",
                                   "BENZENE", "TOLUENE", "P-XYLENE"});
       },
       [](Driven& d) {
         KX_STAGE& s = d.Hold(new KX_STAGE(true, nullptr));
         s.FAB.Connect("A");
         s.FAB.Connect("B");
         s.FON.Connect("F1");
         s.LIQDRAW.Connect("D1");
         d.Drive(s, "B1", {{"ONS", "F1"}});
       }},
      // Particles: the crystalliser with its solubility and population
      // balance, over 20 size intervals.
      {"CRYSTALLIZER",
       [] {
         Components();
         NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                       {{"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-2"}, {"STOIC(1,AB)", "1"}});
         NameStructure(new KX_PSDGLOBAL(true, nullptr), "PSD1", {{"NSIZE", "20"}});
       },
       [](Driven& d) {
         // The holdup model's members that the crystalliser's externals name.
         KX_GENERICMODEL& h = d.Hold(new KX_GENERICMODEL(true, nullptr));
         auto& components = static_cast<KX_STRINGSET&>(h.ComponentList);
         d.Array<KX_CONC_MOLE>(h, components, "CONC_MOL");
         d.Member<KX_FRACTION>(h, "LF");
         d.Member<KX_COMPONENTLISTNAME>(h, "LIQUIDCL");
         d.Array<KX_HOLDUP_MOL>(h, components, "MC");
         d.Member<KX_MOLWEIGHT>(h, "MWL");
         d.Array<KX_MOLWEIGHT>(h, components, "MWS");
         d.Member<KX_PRESSURE>(h, "P");
         d.Member<KX_DENS_MOL_LIQ>(h, "RHOL");
         d.Member<KX_COMPONENTLISTNAME>(h, "SOLIDCL");
         d.Member<KX_TEMPERATURE>(h, "T");
         d.Member<KX_VOLUME>(h, "VL");
         d.Array<KX_MOLEFRACTION>(h, components, "X");
         d.Array<KX_MOLEFRACTION>(h, components, "Z");
         d.Hold(new KX_CRYSTALLIZER(true, nullptr)).AddProperty(&h, "B1", nullptr, KX_DirNone, false);
         d.Drive(h, "H",
                 {{"LIQUIDCL", "Liquid"}, {"SOLIDCL", "Solid"}, {"B1.CRYSTPARAM", "CP1"}, {"B1.PSDDATA", "PSD1"}});
       }},
      // Relief: the relief valve's flow method with the most equations.
      {"PSV_SW", Components, [](Driven& d) { d.Drive(d.Hold(new KX_PSV_SW(true, nullptr)), "B1"); }},
      // Machines: the pump curve inside the members its externals name.
      {"PUMPPERFCURVE", Components,
       [](Driven& d) {
         KX_GENERICMODEL& h = d.Hold(new KX_GENERICMODEL(true, nullptr));
         d.Member<KX_POWER>(h, "BPOWER");
         d.Member<KX_FLOW_MOL>(h, "F_IN");
         d.Member<KX_FLOW_VOL>(h, "FV_IN");
         d.Member<KX_PRESSURE>(h, "P");
         d.Member<KX_PRESS_DIFF>(h, "PDIFF");
         d.Member<KX_POS_LARGE>(h, "PRATIO");
         d.Hold(new KX_PUMPPERFCURVE(true, nullptr)).AddProperty(&h, "CURVE", nullptr, KX_DirNone, false);
         d.Drive(h, "PUMP");
       }},
      // Piping: the distributed pipe with momentum balance, 50 elements and
      // five components, vapour and liquid, separated flow, inside a holder
      // that supplies its externals as its container would.
      {"PIPE_INT2",
       [] {
         kvt::DefineComponentList(kvt::kDefaultComponentList,
                                  {"METHANE", "ETHANE", "PROPANE", "N-BUTANE", "N-PENTANE"});
       },
       [](Driven& d) {
         auto& holder = d.Keep(std::make_unique<inspect::ExternalsHolder>());
         KX_PIPE_INT2& pipe = d.Hold(new KX_PIPE_INT2(true, nullptr));
         std::string why;
         holder.Hold(pipe, why);
         kvt::DriveOptions o;
         o.settings = {{"NPTS", "50"},           {"VALIDPHASES", "Vapor-Liquid"},
                       {"MOMCALC", "Separated"}, {"MOMTYPE", "Dynamic"},
                       {"INITIALIZE", "No"},     {"HTOPT", "Adiabatic"}};
         d.Report(holder.Drive(pipe, o));
       }},
      // Domains: a distribution over a domain of 101 nodes, with its second
      // derivatives and integrals.
      {"DISTRIBUTION1DREV", Components,
       [](Driven& d) {
         d.Drive(d.Hold(new KX_FIXDISTRIBUTED(true, nullptr)), "B1", {{"XDOMAIN.SPACINGPREFERENCE", "0.01"}});
       }},
  };
  return cases;
}

void NewSession(const Case& c) {
  kvt::ResetSession();
  c.flowsheet();
}

void WholeSequence(benchmark::State& state, const Case* c) {
  long nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewSession(*c);
    state.ResumeTiming();
    {
      Driven driven;
      c->sequence(driven);
      state.PauseTiming();
      nodes += driven.EquationNodes();
      if (!kvt::Diagnostics().empty()) state.SetLabel("host diagnostics: " + kvt::Diagnostics().front());
      state.ResumeTiming();
    }
  }
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The trees a driven type sent, replayed into a model of the host's own as
// its expression builder receives them.
class Replay {
 public:
  explicit Replay(const Driven& driven) {
    for (const auto& r : driven.Report().objects)
      if (r.model)
        for (const auto& e : r.model->SentEquations())
          if (!e.procedure) m_equations.push_back(&e);
    for (const auto* e : m_equations) m_nodes += static_cast<long>(e->tree.size());
    m_first.resize(static_cast<std::size_t>(m_nodes) + 1);
    m_second.resize(m_first.size());
  }
  long Nodes() const { return m_nodes; }

  void Run(KX_ModelType& model) {
    kvt::SetPatternBuffers(m_first.data(), m_first.data() + m_first.size(), m_second.data(),
                           m_second.data() + m_second.size());
    int* first = m_first.data();
    int* second = m_second.data();
    model.ResetExpressions();
    int count = 0;
    for (const kvt::SentEquation* e : m_equations) {
      model.AddEquation(e->label.c_str(), count, e->group);
      const int index = count - 1;
      for (const kvt::TreeNode& n : e->tree) {
        switch (n.kind) {
          case kvt::TreeNode::Op:
            model.AddOp(static_cast<EOp>(n.op), index);
            break;
          case kvt::TreeNode::Var:
            model.AddTerm(*n.var, first, second, index);
            break;
          case kvt::TreeNode::Real:
            model.AddTerm(n.real, index);
            break;
          case kvt::TreeNode::Int:
            model.AddTerm(n.integer, index);
            break;
          case kvt::TreeNode::Text:
            model.AddTerm(n.text, index);
            break;
          case kvt::TreeNode::Index: {
            KX_IntegerSetIter at(KX_SetValue(n.integer));
            at.Next();
            model.AddTerm(at, first, second, index);
            break;
          }
        }
      }
    }
    kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  }

 private:
  std::vector<const kvt::SentEquation*> m_equations;
  long m_nodes = 0;
  std::vector<int> m_first, m_second;
};

void Recording(benchmark::State& state, const Case* c) {
  NewSession(*c);
  Driven driven;
  c->sequence(driven);
  Replay replay(driven);
  long nodes = 0;
  for (auto _ : state) {
    KX_GENERICMODEL scratch(true, nullptr);
    replay.Run(scratch);
    nodes += replay.Nodes();
  }
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The processor time this thread has used, in seconds: the machine's other
// load does not enter it.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Processor time of the whole process (a maintained solver's linear algebra
// may run on threads of its own).
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Both, timed in alternation on the same driven object (so that both meet
// the same state of the machine), and their quotient.
void Ratio(benchmark::State& state, const Case* c) {
  double whole = 0.0, floor = 0.0;
  long nodes = 0;
  for (auto _ : state) {
    NewSession(*c);
    const double t0 = ThreadSeconds();
    auto driven = std::make_unique<Driven>();
    c->sequence(*driven);
    const double t1 = ThreadSeconds();
    Replay replay(*driven);
    auto scratch = std::make_unique<KX_GENERICMODEL>(true, nullptr);
    const double t2 = ThreadSeconds();
    replay.Run(*scratch);
    scratch.reset();  // the recording includes giving the trees back
    const double t3 = ThreadSeconds();
    driven.reset();
    const double t4 = ThreadSeconds();
    // The whole sequence includes releasing the objects.
    whole += (t1 - t0) + (t4 - t3);
    floor += t3 - t2;
    nodes = replay.Nodes();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["ratio"] = whole / floor;
}

// The benzene-toluene column of examples/column/column_flowsheet.h (ten trays, or the
// number given, a condenser over its drum and a reboiler, and their
// streams), built in a new session outside the timing.
std::unique_ptr<kx_examples::BenzeneTolueneColumn> NewColumn(int trays = 10, int feedTray = 5) {
  kvt::ResetSession();
  kx_examples::ColumnSpecification spec;
  spec.trays = trays;
  spec.feedTray = feedTray;
  kx_examples::SaturatedLiquidFeed(spec);
  return std::make_unique<kx_examples::BenzeneTolueneColumn>(spec);
}

// The column driven through the host's whole sequence.
void ColumnDrive(benchmark::State& state) {
  int equations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto column = NewColumn();
    state.ResumeTiming();
    equations = column->Drive().equations;
    state.PauseTiming();
    if (!kvt::Diagnostics().empty()) state.SetLabel("host diagnostics: " + kvt::Diagnostics().front());
    column.reset();
    state.ResumeTiming();
  }
  state.counters["equations"] = equations;
}

// What one solve of the column took and did.
struct ColumnRun {
  double seconds = 0.0;         // processor time of the solve alone (its thread's)
  double processSeconds = 0.0;  // the same, the process's
  double startSeconds = 0.0;    // processor time of the column's start (the process's), before the solve
  int equations = 0;            // equations in force
  int steps = 0;                // steps over all blocks
  int coupled = 0;              // of which in blocks of more than one equation
  int largestBlock = 0;         // equations of the largest block
  bool converged = false;
  std::string message;
  std::vector<kx_examples::ProfileRow> profile;  // when asked for
};

// The column of the given trays, built, driven and started outside the
// timing (from the column's own estimate, or flat), then solved in one
// solve; a step limit of 0 keeps the solver's own.
using Start = kx_examples::BenzeneTolueneColumn::Start;
ColumnRun SolveColumn(int trays, int stepLimit, int feedTray = 5, bool profile = false, Start start = Start::Estimate) {
  auto column = NewColumn(trays, feedTray);
  column->Drive(start);
  kvt::SolveOptions options;
  if (stepLimit > 0) options.maxIterations = stepLimit;
  ColumnRun run;
  run.startSeconds = column->StartSeconds();
  const double t0 = ThreadSeconds(), p0 = ProcessSeconds();
  const kvt::SolveResult& r = stepLimit > 0 ? column->Solve(options) : column->Solve();
  run.seconds = ThreadSeconds() - t0;
  run.processSeconds = ProcessSeconds() - p0;
  run.equations = r.equations;
  run.steps = r.iterations;
  run.coupled = r.coupledIterations;
  run.largestBlock = r.largestBlock;
  run.converged = r.Converged();
  if (!run.converged) run.message = r.message.substr(0, 200);
  if (profile) run.profile = column->Profile();
  return run;
}

// Seconds per unit as a counter: the benchmark prints it with its own
// prefix (us, ns).
benchmark::Counter PerUnit(double seconds, double units) {
  return benchmark::Counter(units > 0.0 ? seconds / units : 0.0);
}

// The column of state.range(0) trays solved at steady state from its
// feed's state and the stages' estimate, in one solve (state.range(1)
// steps at most per block; 0 for the solver's own limit); the drive and
// the start are not timed. "equations" counts the equations in force,
// "iterations" the solver's steps, "coupled" those in blocks of more than
// one equation, "block" the largest block's equations; "converged" is 1
// when it converged. "per_equation" is the solve's time per equation in
// force, "per_coupled_step" its time per coupled step and equation of the
// largest block: compare them across the tray counts.
void ColumnSolve(benchmark::State& state) {
  ColumnRun last;
  double seconds = 0.0;
  for (auto _ : state) {
    last = SolveColumn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       static_cast<int>(state.range(2)));
    state.SetIterationTime(last.seconds);
    seconds += last.seconds;
  }
  if (!last.converged) state.SetLabel("not converged: " + last.message);
  const double mean = seconds / static_cast<double>(state.iterations());
  state.counters["iterations"] = last.steps;
  state.counters["coupled"] = last.coupled;
  state.counters["equations"] = last.equations;
  state.counters["block"] = last.largestBlock;
  state.counters["converged"] = last.converged ? 1.0 : 0.0;
  state.counters["per_equation"] = PerUnit(mean, last.equations);
  state.counters["per_coupled_step"] = PerUnit(mean, static_cast<double>(last.coupled) * last.largestBlock);
}

// The column of 10 trays and of state.range(0) trays solved in alternation
// (so that both meet the same state of the machine), state.range(1) steps
// at most per block as in ColumnSolve. "growth" is the growth of the
// solve's time over the growth of the equations in force, from 10 trays to
// these; "step_growth" the same per coupled step, over the growth of the
// largest block.
void ColumnGrowth(benchmark::State& state) {
  const int trays = static_cast<int>(state.range(0));
  const int limit = static_cast<int>(state.range(1));
  double small = 0.0, large = 0.0;
  ColumnRun a, b;
  for (auto _ : state) {
    a = SolveColumn(10, limit);
    b = SolveColumn(trays, limit);
    small += a.seconds;
    large += b.seconds;
    state.SetIterationTime(a.seconds + b.seconds);
  }
  if (!b.converged) state.SetLabel("not converged: " + b.message);
  const double time = large / small;
  state.counters["equations"] = b.equations;
  state.counters["coupled"] = b.coupled;
  state.counters["coupled_at_10"] = a.coupled;
  state.counters["growth"] = time / (static_cast<double>(b.equations) / a.equations);
  // The mean solve at each size, to compare with ColumnSolve's.
  state.counters["solve_10"] = PerUnit(small, static_cast<double>(state.iterations()));
  state.counters["solve_large"] = PerUnit(large, static_cast<double>(state.iterations()));
  if (a.coupled > 0 && b.coupled > 0)
    state.counters["step_growth"] =
        time / (static_cast<double>(b.coupled) / a.coupled) / (static_cast<double>(b.largestBlock) / a.largestBlock);
}

// Bytes the process's heap holds now (glibc's count of the blocks in use,
// mapped ones included).
double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks) + static_cast<double>(m.hblkhd);
}

// What a driven flowsheet is made of, counted from its drive's objects and
// their sent equations: the figures "A large solve's memory" multiplies by
// each object's bytes.
struct Census {
  double realVariables = 0, otherVariables = 0, parameters = 0, containers = 0, arrays = 0, others = 0;
  double equations = 0, treeNodes = 0, treeNodeRoom = 0, records = 0;
};
Census CensusOf(const kvt::DriveReport& report) {
  Census c;
  for (const kvt::ObjectRecord& r : report.objects) {
    KX_Type* o = r.object;
    if (o->IsRealVariable())
      ++c.realVariables;
    else if (o->IsVariable())
      ++c.otherVariables;
    else if (o->IsVarParam())
      ++c.parameters;
    else if (o->AsContainer())
      ++c.containers;
    else if (dynamic_cast<KX_Matrix*>(o))
      ++c.arrays;
    else
      ++c.others;
    if (!r.model) continue;
    for (const kvt::SentEquation& e : r.model->SentEquations()) {
      ++c.equations;
      c.treeNodes += static_cast<double>(e.tree.size());
      c.treeNodeRoom += static_cast<double>(e.tree.capacity());
    }
  }
  c.records = static_cast<double>(kvt::Assignments().size());
  return c;
}

// The column of state.range(0) trays (feed on tray 5) through its whole
// run: built, driven (the column's start included), solved and released,
// each part timed. "built_bytes" is what the heap gained by building the
// flowsheet, "held_bytes" what it held with the column driven and solved
// (the flowsheet, its assignment records, trees and the solver's result),
// both per equation in force as "built_per_equation" and
// "held_per_equation"; "run_per_equation" is the whole run's processor time
// per equation. Compare the per-equation figures across the tray counts:
// the run is linear where they stay.
void ColumnWholeRun(benchmark::State& state) {
  const int trays = static_cast<int>(state.range(0));
  double built = 0.0, held = 0.0, total = 0.0, build = 0.0, drive = 0.0, solve = 0.0, release = 0.0;
  int equations = 0;
  bool converged = false;
  Census census;
  for (auto _ : state) {
    kvt::ResetSession();
    kx_examples::ColumnSpecification spec;
    spec.trays = trays;
    kx_examples::SaturatedLiquidFeed(spec);
    const double before = HeapBytes();
    const double t0 = ProcessSeconds();
    auto column = std::make_unique<kx_examples::BenzeneTolueneColumn>(spec);
    const double t1 = ProcessSeconds();
    built = HeapBytes() - before;
    column->Drive();
    const double t2 = ProcessSeconds();
    const kvt::SolveResult& r = column->Solve();
    const double t3 = ProcessSeconds();
    held = HeapBytes() - before;
    equations = r.equations;
    converged = r.Converged();
    census = CensusOf(column->report);
    const double t3b = ProcessSeconds();
    column.reset();
    kvt::ResetSession();
    const double t4 = ProcessSeconds() - (t3b - t3);
    build += t1 - t0;
    drive += t2 - t1;
    solve += t3 - t2;
    release += t4 - t3;
    total += t4 - t0;
    state.SetIterationTime(t4 - t0);
  }
  if (!converged) state.SetLabel("not converged");
  const double n = static_cast<double>(state.iterations());
  state.counters["equations"] = equations;
  state.counters["built_bytes"] = built;
  state.counters["held_bytes"] = held;
  state.counters["built_per_equation"] = built / equations;
  state.counters["held_per_equation"] = held / equations;
  state.counters["build_s"] = build / n;
  state.counters["drive_s"] = drive / n;
  state.counters["solve_s"] = solve / n;
  state.counters["release_s"] = release / n;
  state.counters["run_per_equation"] = PerUnit(total / n, equations);
  state.counters["real_variables"] = census.realVariables;
  state.counters["other_variables"] = census.otherVariables;
  state.counters["parameters"] = census.parameters;
  state.counters["containers"] = census.containers;
  state.counters["arrays"] = census.arrays;
  state.counters["other_objects"] = census.others;
  state.counters["sent_equations"] = census.equations;
  state.counters["tree_nodes"] = census.treeNodes;
  state.counters["tree_node_room"] = census.treeNodeRoom;
  state.counters["assignment_records"] = census.records;
}

// The cost per coupled step from 10 trays to state.range(0) trays (feed on
// tray 5), the two solved in alternation: "exponent" is e in
// cost per coupled step ~ equations^e (1 where a step costs what its
// equations do).
void ColumnStepExponent(benchmark::State& state) {
  const int trays = static_cast<int>(state.range(0));
  double small = 0.0, large = 0.0;
  ColumnRun a, b;
  for (auto _ : state) {
    a = SolveColumn(10, 0);
    b = SolveColumn(trays, 0);
    small += a.seconds;
    large += b.seconds;
    state.SetIterationTime(a.seconds + b.seconds);
  }
  if (!a.converged || !b.converged) state.SetLabel("not converged: " + (a.converged ? b : a).message);
  state.counters["equations"] = b.equations;
  state.counters["coupled_at_10"] = a.coupled;
  state.counters["coupled"] = b.coupled;
  if (a.coupled > 0 && b.coupled > 0 && b.equations > a.equations)
    state.counters["exponent"] =
        std::log((large / b.coupled) / (small / a.coupled)) / std::log(static_cast<double>(b.equations) / a.equations);
}

// The column of state.range(0) trays fed on tray state.range(1), solved by
// the stand-in's solver and its independent model (bench/mesh_column.h) by
// IPOPT in alternation (processor time of the process for both). IPOPT
// starts flat (every stage at the feed's composition and bubble point, the
// flows of constant molar overflow) and does all the work from there; the
// stand-in's solve starts from the column's own estimate, which solves the
// stages' balances first, so the estimate is counted with it: "ratio" is
// the stand-in's start and solve over IPOPT's solve, "solve" and "start"
// the two parts, "ratio_solve_alone" the solve's part alone. "flat_ratio"
// is the stand-in's solve from IPOPT's own flat start over IPOPT's (the
// general solver with no estimate of the column's: its start there is what
// follows from the flat stages equation by equation, counted too),
// "flat_converged" 1 where that solve converged and "flat_coupled" its
// coupled steps. "ipopt_iterations" is IPOPT's iterations, "deviation"
// and "flat_deviation" the largest difference of a stage's liquid benzene
// fraction between the stand-in's solution (from each start) and IPOPT's,
// where both converged.
void ColumnVersusIpopt(benchmark::State& state) {
  const int trays = static_cast<int>(state.range(0));
  const int feedTray = static_cast<int>(state.range(1));
  kx_bench::MeshColumn mesh;
  mesh.trays = trays;
  mesh.feedTray = feedTray;
  double ours = 0.0, theirs = 0.0, start = 0.0, flat = 0.0;
  ColumnRun run, flatRun;
  kx_bench::MeshSolution solution;
  for (auto _ : state) {
    run = SolveColumn(trays, 0, feedTray, true);
    flatRun = SolveColumn(trays, 0, feedTray, true, Start::Flat);
    solution = kx_bench::SolveMeshColumn(mesh);
    if (!solution.built) {
      state.SkipWithError(solution.status.c_str());
      return;
    }
    ours += run.processSeconds;
    start += run.startSeconds;
    flat += flatRun.processSeconds + flatRun.startSeconds;
    theirs += solution.seconds;
    state.SetIterationTime(run.processSeconds + run.startSeconds + solution.seconds);
  }
  std::string label;
  if (!run.converged) label += "not converged: " + run.message + "; ";
  if (!flatRun.converged) label += "flat start not converged: " + flatRun.message.substr(0, 80) + "; ";
  if (!solution.converged) label += "IPOPT: " + solution.status;
  if (!label.empty()) state.SetLabel(label);
  const double n = static_cast<double>(state.iterations());
  state.counters["solve"] = PerUnit(ours, n);
  state.counters["start"] = PerUnit(start, n);
  state.counters["ipopt"] = PerUnit(theirs, n);
  state.counters["ratio"] = theirs > 0.0 ? (ours + start) / theirs : 0.0;
  state.counters["ratio_solve_alone"] = theirs > 0.0 ? ours / theirs : 0.0;
  state.counters["flat_ratio"] = theirs > 0.0 ? flat / theirs : 0.0;
  state.counters["flat_converged"] = flatRun.converged ? 1.0 : 0.0;
  state.counters["flat_coupled"] = flatRun.coupled;
  state.counters["coupled"] = run.coupled;
  state.counters["ipopt_iterations"] = solution.iterations;
  // The profile's rows: the condenser, the drum, the trays, the reboiler;
  // the independent model's stages: the trays, the reboiler.
  auto deviation = [&](const ColumnRun& r) {
    double most = 0.0;
    for (std::size_t j = 0; j < solution.x.size() && j + 2 < r.profile.size(); ++j)
      most = std::max(most, std::fabs(r.profile[j + 2].x - solution.x[j]));
    return most;
  };
  if (run.converged && solution.converged) state.counters["deviation"] = deviation(run);
  if (flatRun.converged && solution.converged) state.counters["flat_deviation"] = deviation(flatRun);
}

// PIPE_INT2's whole host sequence at the given elements (as
// WholeSequence/PIPE_INT2 drives it at 50), in a new session made outside
// the timing: its processor time, the release of what it made included,
// and the tree nodes it sent.
struct PipeRun {
  double seconds = 0.0;
  long nodes = 0;
  std::string diagnostic;  // the host's first, if any
};

PipeRun DrivePipe(int points) {
  const Case* pipe = nullptr;
  for (const Case& c : Cases())
    if (std::string(c.name) == "PIPE_INT2") pipe = &c;
  NewSession(*pipe);
  PipeRun run;
  const double t0 = ThreadSeconds();
  auto d = std::make_unique<Driven>();
  auto& holder = d->Keep(std::make_unique<inspect::ExternalsHolder>());
  KX_PIPE_INT2& model = d->Hold(new KX_PIPE_INT2(true, nullptr));
  std::string why;
  holder.Hold(model, why);
  kvt::DriveOptions o;
  o.settings = {{"NPTS", std::to_string(points)},
                {"VALIDPHASES", "Vapor-Liquid"},
                {"MOMCALC", "Separated"},
                {"MOMTYPE", "Dynamic"},
                {"INITIALIZE", "No"},
                {"HTOPT", "Adiabatic"}};
  d->Report(holder.Drive(model, o));
  const double t1 = ThreadSeconds();
  // Counting the nodes is the benchmark's own work, outside the timing.
  run.nodes = d->EquationNodes();
  if (!kvt::Diagnostics().empty()) run.diagnostic = "host diagnostics: " + kvt::Diagnostics().front();
  const double t2 = ThreadSeconds();
  d.reset();
  run.seconds = (t1 - t0) + (ThreadSeconds() - t2);
  return run;
}

// PIPE_INT2's whole host sequence at state.range(0) elements: "nodes"
// counts the tree nodes sent; compare the time per node across the element
// counts.
void PipeSequence(benchmark::State& state) {
  // One drive first, untimed: the first in a process takes its memory fresh
  // from the system, the ones after reuse the heap (at 800 elements the
  // first took 1.04 s, 0.37 s of it in the system's page faults, the ones
  // after it 0.27 s).
  PipeRun run = DrivePipe(static_cast<int>(state.range(0)));
  double seconds = 0.0;
  for (auto _ : state) {
    run = DrivePipe(static_cast<int>(state.range(0)));
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
  }
  if (!run.diagnostic.empty()) state.SetLabel(run.diagnostic);
  state.counters["nodes"] = static_cast<double>(run.nodes);
  state.counters["ns_per_node"] = 1e9 * seconds / (static_cast<double>(run.nodes) * state.iterations());
}

// The sequence at 50 elements and at state.range(0) elements in
// alternation (so that both meet the same state of the machine): "growth"
// is the growth of its time over the growth of the tree nodes, from 50
// elements to these.
void PipeGrowth(benchmark::State& state) {
  double small = 0.0, large = 0.0;
  PipeRun a = DrivePipe(50), b = DrivePipe(static_cast<int>(state.range(0)));  // as in PipeSequence
  for (auto _ : state) {
    a = DrivePipe(50);
    b = DrivePipe(static_cast<int>(state.range(0)));
    small += a.seconds;
    large += b.seconds;
    state.SetIterationTime(a.seconds + b.seconds);
  }
  if (!b.diagnostic.empty()) state.SetLabel(b.diagnostic);
  state.counters["nodes"] = static_cast<double>(b.nodes);
  state.counters["growth"] = (large / small) / (static_cast<double>(b.nodes) / static_cast<double>(a.nodes));
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away makes a write fail (and the run with it, status
  // 1) rather than end the process by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // Help and a refused option are answered before the program starts again
  // with its heap in huge pages.
  if (const int status = kx_bench::AnsweredAtOnce(argc, argv); status >= 0) return status;
  kx_examples::UseHugePageHeap(argv);
  benchmark::RegisterBenchmark("ColumnDrive", ColumnDrive)->Unit(benchmark::kMillisecond);
  // The column as specified, and with 5 steps at most per block (every
  // size then stops on its coupled block after the same steps).
  for (int limit : {0, 5})
    for (int trays : {10, 20, 40, 80})
      benchmark::RegisterBenchmark("ColumnSolve", ColumnSolve)
          ->Args({trays, limit, 5})
          ->ArgNames({"trays", "steps", "feed"})
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  // The long columns fed on tray 5, and the columns fed in the middle.
  for (auto [trays, feed] : std::initializer_list<std::pair<int, int>>{{200, 5}, {1000, 5}, {80, 40}, {200, 100}})
    benchmark::RegisterBenchmark("ColumnSolve", ColumnSolve)
        ->Args({trays, 0, feed})
        ->ArgNames({"trays", "steps", "feed"})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ColumnStepExponent", ColumnStepExponent)
      ->ArgName("trays")
      ->Arg(80)
      ->Arg(200)
      ->Arg(1000)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  // The whole run from 250 trays to twice the column tools' largest.
  for (int trays : {250, 500, 1000, 2000})
    benchmark::RegisterBenchmark("ColumnWholeRun", ColumnWholeRun)
        ->Arg(trays)
        ->ArgName("trays")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (auto [trays, feed] :
       std::initializer_list<std::pair<int, int>>{{10, 5}, {80, 5}, {200, 5}, {1000, 5}, {80, 40}, {200, 100}})
    benchmark::RegisterBenchmark("ColumnVersusIpopt", ColumnVersusIpopt)
        ->Args({trays, feed})
        ->ArgNames({"trays", "feed"})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  // The growth from 10 trays as specified, and at 80 trays with the step
  // limit too.
  for (auto [trays, limit] : std::initializer_list<std::pair<int, int>>{{20, 0}, {40, 0}, {80, 0}, {80, 5}})
    benchmark::RegisterBenchmark("ColumnGrowth", ColumnGrowth)
        ->Args({trays, limit})
        ->ArgNames({"trays", "steps"})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PipeSequence", PipeSequence)
      ->Arg(50)
      ->Arg(200)
      ->Arg(800)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PipeGrowth", PipeGrowth)->Arg(800)->UseManualTime()->Unit(benchmark::kMillisecond);
  for (const Case& c : Cases()) {
    benchmark::RegisterBenchmark((std::string("WholeSequence/") + c.name).c_str(), WholeSequence, &c);
    benchmark::RegisterBenchmark((std::string("Recording/") + c.name).c_str(), Recording, &c);
    benchmark::RegisterBenchmark((std::string("Ratio/") + c.name).c_str(), Ratio, &c);
  }
  return kx_bench::RunBenchmarks(argc, argv);
}
