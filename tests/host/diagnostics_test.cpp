// The host's diagnostics: each message kept once, in the order it first came,
// while the index over them grows and after some of them are forgotten.
#include <string>
#include <vector>

#include "kvt_diag.h"
#include "test_support.h"

using testing_support::HostTest;

namespace {

class DiagnosticsTest : public HostTest {};

std::string Message(int i) { return "array B1.X has no element (" + std::to_string(i) + ")"; }

std::vector<std::string> Messages(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back(Message(i));
  return out;
}

TEST_F(DiagnosticsTest, EachMessageIsKeptOnceAsTheIndexGrowsAndAfterSomeAreForgotten) {
  const int n = 5000;
  // Twice over: the second pass finds each (the index has grown many times).
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) kvt::Diagnose(Message(i));
  EXPECT_EQ(kvt::Diagnostics(), Messages(0, n));

  // The later half forgotten: the earlier half is still found, the later
  // comes back in order, after a message new to the list.
  const unsigned long generation = kvt::DiagnosticsGeneration();
  kvt::DropDiagnosticsAfter(n / 2);
  EXPECT_NE(kvt::DiagnosticsGeneration(), generation);
  kvt::Diagnose("new");
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 2 * n; ++i) kvt::Diagnose(Message(i));
  std::vector<std::string> expected = Messages(0, n / 2);
  expected.push_back("new");
  const std::vector<std::string> rest = Messages(n / 2, 2 * n);
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(kvt::Diagnostics(), expected);

  kvt::ClearDiagnostics();
  kvt::Diagnose(Message(1));
  kvt::Diagnose(Message(1));
  EXPECT_EQ(kvt::Diagnostics(), Messages(1, 2));
}

}  // namespace
