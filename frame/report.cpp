#include "frame/report.h"

#include "kvt_diag.h"

namespace kx {
void ReportFault(const std::string& message) { kvt::Diagnose(message); }
}  // namespace kx
