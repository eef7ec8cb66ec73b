// Reports of faults the library mends itself (an element outside its sets,
// an unbound link, a refused option combination). They go to one receiver:
// the host's, when the host defines one (the function kvtReportLibraryFault
// with C linkage, looked up weakly, so that a host without it loads the
// library all the same), or one set with SetFaultReceiver. Without a
// receiver a report is dropped; the safe behaviour holds either way.
#pragma once
#include <string>
#include <vector>

#include "kvtexp.h"

namespace kx {

using FaultReceiver = void (*)(const char* message);

void ReportFault(const std::string& message);

// Sets the receiver of reports and returns the one it replaces; null drops
// every report.
FaultReceiver SetFaultReceiver(FaultReceiver receiver);

// The elements of the set `names` (texts or integers), in its order, that
// the set `held` does not hold.
KX_SetValue NamesNotHeld(const RQValue& names, const RQValue& held);

// Reports the elements of `names` that `held` does not hold, when there are
// any, as "OWNER: NAMESTEXT names {...}, which HELDTEXT does not hold:
// WHAT" (what is left out for them, and why).
void ReportNamesNotHeld(const std::string& owner, const RQValue& names, const std::string& namesText,
                        const RQValue& held, const std::string& heldText, const std::string& what);

}  // namespace kx
