// A pipe building block driven the way its container drives it: inside a
// holder that supplies its external members (inspector/externals_holder.h), the
// block as "B1"; settings name paths below the block, and a path naming an
// external reaches the holder's member.
#pragma once
#include <string>
#include <vector>

#include "inspector/externals_holder.h"
#include "test_support.h"

template <class T>
struct HeldDrive {
  T object{true, nullptr};
  inspect::ExternalsHolder holder;  // destroyed before the object it holds
  kvt::DriveReport report;
  int groupBase = -1;
  const std::string top = "HOLDER.B1";

  explicit HeldDrive(const testing_support::Settings& settings = {}) {
    std::string why;
    EXPECT_TRUE(holder.Hold(object, why)) << why;
    Drive(settings);
  }
  void Drive(const testing_support::Settings& settings = {}) {
    kvt::DriveOptions o;
    o.settings = settings;
    report = holder.Drive(object, o);
    for (const auto& r : report.objects)
      if (r.object == &object) groupBase = r.groupBefore;
  }
  // The names below the holder: the block's own members and the holder's
  // members its externals stand for ("HOLDER.DIAM" becomes "DIAM").
  std::vector<std::string> Trees() const {
    std::vector<std::string> out;
    for (const auto& t : testing_support::Trees(object, groupBase, top))
      out.push_back(testing_support::RelativeText(t, "HOLDER"));
    return out;
  }
  std::vector<std::string> Labels() const { return testing_support::Labels(object); }
  std::vector<std::string> Announced() const { return testing_support::Announced(object, groupBase); }
  std::vector<std::string> Calls() const { return testing_support::Calls(object, groupBase); }
  std::vector<std::string> Statements() const { return testing_support::Statements(top); }
  int Equations() const { return object.m_kx.localEquations; }
  kvt::SolveResult Solve() const { return kvt::Solve(report); }
};
