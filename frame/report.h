// Reports of faults the library mends itself (an element outside its sets,
// an unbound link, a refused option combination). The safe behaviour holds
// whether or not anyone receives the report.
#pragma once
#include <string>

namespace kx {
void ReportFault(const std::string& message);
}  // namespace kx
