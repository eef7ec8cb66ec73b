#include "frame/report.h"

#include <atomic>

// The host's receiver, when the host has one.
extern "C" void kvtReportLibraryFault(const char* message) __attribute__((weak));

namespace kx {
namespace {
std::atomic<FaultReceiver>& Receiver() {
  static std::atomic<FaultReceiver> receiver{&kvtReportLibraryFault};
  return receiver;
}
}  // namespace

void ReportFault(const std::string& message) {
  if (FaultReceiver receiver = Receiver().load()) receiver(message.c_str());
}

FaultReceiver SetFaultReceiver(FaultReceiver receiver) { return Receiver().exchange(receiver); }

KX_SetValue NamesNotHeld(const RQValue& names, const RQValue& held) {
  KX_SetValue lacking(names);
  lacking -= held;
  return lacking;
}

void ReportNamesNotHeld(const std::string& owner, const RQValue& names, const std::string& namesText,
                        const RQValue& held, const std::string& heldText, const std::string& what) {
  const KX_SetValue lacking = NamesNotHeld(names, held);
  if (lacking.SetSize() > 0)
    ReportFault(owner + ": " + namesText + " names " + lacking.MessageText() + ", which " + heldText +
                " does not hold: " + what);
}

}  // namespace kx
