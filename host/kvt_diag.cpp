#include "kvt_diag.h"

#include "kvt_session.h"

namespace kvt {
namespace {
struct DiagnosticState {
  std::vector<std::string> messages;
};
std::vector<std::string>& Store() { return CurrentSession().Get<DiagnosticState>().messages; }
}  // namespace

void Diagnose(const std::string& message) {
  // A fault repeated in a loop is kept once: the list stays readable.
  for (const auto& m : Store())
    if (m == message) return;
  Store().push_back(message);
}
const std::vector<std::string>& Diagnostics() { return Store(); }
void ClearDiagnostics() { Store().clear(); }
void DropDiagnosticsAfter(std::size_t count) {
  if (count < Store().size()) Store().resize(count);
}
}  // namespace kvt

extern "C" void kvtReportLibraryFault(const char* message) { kvt::Diagnose(message ? message : ""); }
