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

}  // namespace kx
