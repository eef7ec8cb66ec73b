#include "kvt_diag.h"

#include <unordered_set>

#include "kvt_session.h"

namespace kvt {
namespace {
// The messages in the order they came, and the same as a set: a fault
// repeated in a loop is kept once (the list stays readable), found without
// a walk over the list (a type may report thousands of distinct faults).
struct DiagnosticState {
  std::vector<std::string> messages;
  std::unordered_set<std::string> kept;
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
}
void DropDiagnosticsAfter(std::size_t count) {
  DiagnosticState& state = State();
  while (state.messages.size() > count) {
    state.kept.erase(state.messages.back());
    state.messages.pop_back();
  }
}
}  // namespace kvt

extern "C" void kvtReportLibraryFault(const char* message) { kvt::Diagnose(message ? message : ""); }
