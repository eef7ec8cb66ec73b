// Diagnostics of the stand-in host: every fault it detects in what a model
// library sends is recorded here as one readable line, shown by the
// inspector and checked by the tests.
#pragma once
#include <string>
#include <vector>

namespace kvt {
void Diagnose(const std::string& message);
const std::vector<std::string>& Diagnostics();
void ClearDiagnostics();
}  // namespace kvt
