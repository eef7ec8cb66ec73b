#include "kvt_diag.h"

namespace kvt {
namespace {
std::vector<std::string>& Store() {
  static std::vector<std::string> store;
  return store;
}
}  // namespace

void Diagnose(const std::string& message) {
  // A fault repeated in a loop is kept once: the list stays readable.
  for (const auto& m : Store())
    if (m == message) return;
  Store().push_back(message);
}
const std::vector<std::string>& Diagnostics() { return Store(); }
void ClearDiagnostics() { Store().clear(); }
}  // namespace kvt

extern "C" void kvtReportLibraryFault(const char* message) { kvt::Diagnose(message ? message : ""); }
