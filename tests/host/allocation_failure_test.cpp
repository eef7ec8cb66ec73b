// Every exported type driven through factory and the host's sequence while
// one allocation fails: the runtime's allocator returning null, or ordinary
// new throwing std::bad_alloc. Whatever the point of failure, what was built
// is destroyed and nothing stays allocated. Each type is driven with
// components in its component lists and the sizes its container gives
// (sweep_flowsheet.h), so that the failures reach the elements of its arrays.
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "inspector/externals_holder.h"
#include "kvt_arrays.h"
#include "library/type_list.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KX_LEAK_CHECK 1
#endif

// Ordinary new for the whole test program: counted, and failing once at the
// n-th call when armed (throwing std::bad_alloc, or giving null in its
// non-throwing form).
namespace {

long g_newCountdown = 0;  // 0: off
long g_newCalls = 0;

// Notes the call site of each allocation of a sequence, as the host and the
// library make it: the innermost frame of their code (those of the standard
// library and of this test skipped). Allocations from one call site repeat
// one step of a loop, or one statement in objects of one class. One frame,
// not the stack above it: with the two innermost the sweep failed 13,166
// allocations over the types, with one 8,344, which keeps it within its
// share of the time the tests may take.
class CallSiteRecorder {
 public:
  explicit CallSiteRecorder(long from) : m_from(from) {}
  void Note(long calls) {
    void* frames[64];
    const int depth = backtrace(frames, 64);
    std::size_t hash = 0;
    int taken = 0;
    for (int i = 0; i < depth && taken < kSiteFrames; ++i)
      if (Ours(frames[i])) {
        hash = (hash * 1000003u) ^ reinterpret_cast<std::size_t>(frames[i]);
        ++taken;
      }
    if (m_seen.insert(hash).second) m_firsts.push_back(calls - m_from);
  }
  // The allocations (from 1) that were the first of their call site.
  const std::vector<long>& Firsts() const { return m_firsts; }

 private:
  static constexpr int kSiteFrames = 1;
  // A frame of the host's or the model library's code.
  bool Ours(void* frame) {
    auto known = m_ours.find(frame);
    if (known != m_ours.end()) return known->second;
    Dl_info info{};
    const bool ours = dladdr(frame, &info) && info.dli_fname &&
                      (std::strstr(info.dli_fname, "libkvthost") || std::strstr(info.dli_fname, "libkxmodels"));
    m_ours.emplace(frame, ours);
    return ours;
  }
  long m_from;
  std::set<std::size_t> m_seen;
  std::vector<long> m_firsts;
  std::map<void*, bool> m_ours;
};

CallSiteRecorder* g_recorder = nullptr;
bool g_recordingRuntime = false;  // the recorder notes MyAllocate calls, not ordinary new
bool g_inRecorder = false;

// Runs the recorder with its own storage uncounted.
void Record(long calls) {
  if (!g_recorder || g_inRecorder) return;
  g_inRecorder = true;
  g_recorder->Note(calls);
  g_inRecorder = false;
}

void* CountedAllocate(std::size_t bytes) {
  if (g_inRecorder) return std::malloc(bytes ? bytes : 1);  // the recorder's own storage is not counted
  ++g_newCalls;
  if (!g_recordingRuntime) Record(g_newCalls);
  if (g_newCountdown > 0 && --g_newCountdown == 0) return nullptr;
  return std::malloc(bytes ? bytes : 1);
}

void* CountedNew(std::size_t bytes) {
  if (void* p = CountedAllocate(bytes)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) { return CountedNew(bytes); }
void* operator new[](std::size_t bytes) { return CountedNew(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return CountedAllocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return CountedAllocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

enum class Failure { RuntimeAllocatorGivesNull, OrdinaryNewThrows };

const char* Name(Failure f) {
  return f == Failure::RuntimeAllocatorGivesNull ? "MyAllocate gives null" : "new throws std::bad_alloc";
}

long Calls(Failure f) { return f == Failure::RuntimeAllocatorGivesNull ? kvt::AllocationCalls() : g_newCalls; }

// Arms one failure at the n-th allocation of its kind from now; 0 disarms.
void Arm(Failure f, long n) {
  if (f == Failure::RuntimeAllocatorGivesNull)
    kvt::FailNthAllocation(static_cast<int>(n));
  else
    g_newCountdown = n;
}

using Factory = KX_Type* (*)();

struct ReleaseObject {
  void operator()(KX_Type* o) const { o->Release(); }
};

// One type as the sweeps drive it: its factory and the settings its
// container would give.
struct Subject {
  Factory factory;
  kvt::DriveOptions settings;
};

// The elements of the arrays of an object and of everything below it.
long ArrayElementsBelow(KX_Type& top) {
  std::vector<KX_Type*> objects;
  kvt::CollectObjects(top, objects);
  long elements = 0;
  for (KX_Type* o : objects)
    if (auto* array = dynamic_cast<KX_Matrix*>(o)) elements += array->ElementCount();
  return elements;
}

// Factory and the host's sequence, as the host runs them; a submodel inside
// a holder of its externals. The elements the type's own arrays (and those
// of its submodels) held at the end of the sequence into `held` when given:
// objects made elsewhere in the session (the flowsheet's globals) are not
// the type's.
void FactoryAndDrive(const Subject& subject, long* held = nullptr) {
  inspect::ExternalsHolder holder;
  std::unique_ptr<KX_Type, ReleaseObject> object(subject.factory());
  if (!object) return;
  std::string why;
  if (holder.Hold(*object, why)) holder.Drive(*object, subject.settings);
  if (held) {
    // Counting the elements is the test's own work, not the sequence's: its
    // storage is no point to fail (no run but the recorded one makes it).
    CallSiteRecorder* recording = g_recorder;
    g_recorder = nullptr;
    *held = ArrayElementsBelow(*object);
    g_recorder = recording;
  }
}

// A session with components in every component list the types name, so
// that the arrays over components have elements.
void StartSession() {
  kvt::ResetSession();
  sweep::DefineComponentLists();
}

// One run with the n-th allocation of kind f failing. True when the run
// reached it.
bool RunFailing(const Subject& subject, Failure f, long n) {
  StartSession();
  const long before = Calls(f);
  Arm(f, n);
  try {
    FactoryAndDrive(subject);
  } catch (const std::bad_alloc&) {
  }
  Arm(f, 0);
  kvt::ResetSession();
  return Calls(f) - before >= n;
}

// The points to fail: the first allocation of each call site of the kind;
// with KX_EVERY_ALLOCATION set in the environment, every allocation (a long
// run: the sequences make some 1,500 runtime allocations and 90,000 ordinary
// ones over all the types).
std::vector<long> FailurePoints(const Subject& subject, Failure f, long& held) {
  StartSession();
  if (std::getenv("KX_EVERY_ALLOCATION")) {
    const long before = Calls(f);
    FactoryAndDrive(subject, &held);
    std::vector<long> every(static_cast<std::size_t>(Calls(f) - before));
    for (std::size_t n = 0; n < every.size(); ++n) every[n] = static_cast<long>(n) + 1;
    kvt::ResetSession();
    return every;
  }
  CallSiteRecorder recorder(Calls(f));
  g_recordingRuntime = f == Failure::RuntimeAllocatorGivesNull;
  if (g_recordingRuntime) kvt::ObserveAllocations([] { Record(kvt::AllocationCalls()); });
  g_recorder = &recorder;
  FactoryAndDrive(subject, &held);
  g_recorder = nullptr;
  g_recordingRuntime = false;
  kvt::ObserveAllocations(nullptr);
  kvt::ResetSession();
  return recorder.Firsts();
}

std::vector<std::string> ModelTypes() {
#define KX_TYPE_NAME(name, ...) #name,
  return {KX_LIBRARY_TYPES(KX_TYPE_NAME)};
#undef KX_TYPE_NAME
}

// Types that have no array, or none with an element at the sweep's settings.
const std::set<std::string> kTypesWithoutArrayElements = {"BBH",        "KX_VSECTION", "PIPEFITTINGS", "PIPEPRESCALC",
                                                          "PSV_SIMPLE", "TRAY_FLOOD",  "TUBREX_TCOOL", "VALTYPE"};

class AllocationFailureTest : public testing_support::HostTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AllocationFailureTest, LeavesNothingAllocatedWhereverAnAllocationFails) {
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  Subject subject{reinterpret_cast<Factory>(dlsym(handle, (GetParam() + "Factory").c_str())),
                  sweep::ContainerSettings(GetParam())};
  ASSERT_NE(subject.factory, nullptr);
  // A first run makes the function-local statics and lets the host's
  // records reach their size, so that every later run allocates alike.
  RunFailing(subject, Failure::OrdinaryNewThrows, 0);
  for (Failure f : {Failure::RuntimeAllocatorGivesNull, Failure::OrdinaryNewThrows}) {
    const long live = kvt::LiveAllocations();
    long held = 0;
    const std::vector<long> points = FailurePoints(subject, f, held);
    EXPECT_FALSE(points.empty()) << Name(f);
    // The per-element code meets the failures too: the type's arrays have
    // elements in the run the points are taken from (a type whose arrays
    // stay empty at these settings, or that has none, is named as such).
    if (kTypesWithoutArrayElements.count(GetParam()))
      EXPECT_EQ(held, 0) << Name(f) << ": an array of the type has elements now; take it off the list";
    else
      EXPECT_GT(held, 0) << Name(f) << ": no array of the type has an element";
    for (long n : points) {
      EXPECT_TRUE(RunFailing(subject, f, n)) << Name(f) << ": the sequence no longer reaches allocation " << n;
      ASSERT_EQ(kvt::LiveAllocations(), live) << Name(f) << " at allocation " << n << " of " << points.back();
    }
  }
#ifdef KX_LEAK_CHECK
  // Ordinary storage no longer reachable anywhere in the process (the report
  // above names where it was allocated).
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "storage leaked";
#endif
  dlclose(handle);
}

// Storage that runs out inside the drive (ordinary new throwing where no
// claim was refused first) ends the drive with a diagnostic that says so,
// not with the exception: the host's sequence reports it as it reports a
// limit, wherever in the sequence it happens.
TEST(DriveStorageTest, StorageThatRunsOutInTheDriveEndsItWithADiagnostic) {
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto factory = reinterpret_cast<Factory>(dlsym(handle, "STAGEFactory"));
  ASSERT_NE(factory, nullptr);
  auto drive = [&](long failAt) {
    StartSession();
    std::unique_ptr<KX_Type, ReleaseObject> object(factory());
    const long before = g_newCalls;
    Arm(Failure::OrdinaryNewThrows, failAt);
    kvt::Drive(*object, "B1", sweep::ContainerSettings("STAGE"));
    Arm(Failure::OrdinaryNewThrows, 0);
    return g_newCalls - before;
  };
  drive(0);
  const long calls = drive(0);
  ASSERT_GT(calls, 100);
  kvt::ResetSession();
  const long live = kvt::LiveAllocations();
  for (long at : {calls / 10, calls / 2, calls - calls / 10}) {
    EXPECT_NO_THROW(drive(at)) << "allocation " << at << " of " << calls;
    EXPECT_TRUE(testing_support::Diagnosed("B1: the storage ran out during the drive"))
        << at << "\n"
        << testing_support::AllDiagnostics();
    kvt::ResetSession();
    EXPECT_EQ(kvt::LiveAllocations(), live) << at;
  }
  dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(EveryModelType, AllocationFailureTest, ::testing::ValuesIn(ModelTypes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
