// Helpers shared by the tests: a clean host session per test and the driving
// of an object through the host's sequence.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvt_driver.h"

namespace testing_support {

// Every test starts from an empty host session.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { kvt::ResetSession(); }
  void TearDown() override { kvt::FailNthAllocation(0); }

  static std::vector<std::string> Diagnostics() { return kvt::Diagnostics(); }
  static std::string AllDiagnostics() {
    std::string all;
    for (const auto& d : kvt::Diagnostics()) all += d + "\n";
    return all;
  }
};

// Infix forms of an object's equations, "label: tree".
inline std::vector<std::string> EquationTexts(const KX_ModelType& m) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations()) out.push_back(e.label + ": " + kvt::PrintTree(e.tree));
  return out;
}

}  // namespace testing_support
