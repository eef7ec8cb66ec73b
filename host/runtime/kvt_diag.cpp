#include "kvt_diag.h"

#include <atomic>
#include <unordered_set>

#include "kvt_session.h"

namespace kvt {
namespace {
// The messages in the order they came, and the same as a set: a fault
// repeated in a loop is kept once (the list stays readable), found without
// a walk over the list (a type may report thousands of distinct faults).
std::atomic<unsigned long> g_generations{0};
struct DiagnosticState {
  std::vector<std::string> messages;
  std::unordered_set<std::string> kept;
  unsigned long generation = ++g_generations;
};
DiagnosticState& State() { return CurrentSession().Get<DiagnosticState>(); }
}  // namespace

void Diagnose(const std::string& message) {
  DiagnosticState& state = State();
  if (!state.kept.insert(message).second) return;
  try {
    state.messages.push_back(message);
  } catch (...) {
    state.kept.erase(message);
    throw;
  }
}
const std::vector<std::string>& Diagnostics() { return State().messages; }
void ClearDiagnostics() {
  State().messages.clear();
  State().kept.clear();
  State().generation = ++g_generations;
}
void DropDiagnosticsAfter(std::size_t count) {
  DiagnosticState& state = State();
  if (state.messages.size() > count) state.generation = ++g_generations;
  while (state.messages.size() > count) {
    state.kept.erase(state.messages.back());
    state.messages.pop_back();
  }
}
unsigned long DiagnosticsGeneration() { return State().generation; }
}  // namespace kvt

extern "C" void kvtReportLibraryFault(const char* message) { kvt::Diagnose(message ? message : ""); }
