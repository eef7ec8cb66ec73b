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
// Forgets the diagnostics recorded after the first `count`.
void DropDiagnosticsAfter(std::size_t count);
// Names the diagnostics recorded as they stand: it changes, to a value no
// session has had, whenever diagnostics are forgotten (and differs between
// sessions), so that what was reported under one value is recorded still
// while it stands.
unsigned long DiagnosticsGeneration();
}  // namespace kvt

// The receiver of the faults a model library reports and mends itself (an
// element outside its sets, an unbound link): the stand-in records each as a
// diagnostic. A model library looks this function up weakly; a host without
// it drops the reports.
extern "C" void kvtReportLibraryFault(const char* message);
