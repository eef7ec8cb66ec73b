// Helpers of the relief flow-method tests: routines standing in for the base
// library's limiting and heat-capacity procedures (registered for the test's
// life), and driving and solving one flow-method object.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvt_procedures.h"
#include "kvt_solver.h"
#include "test_support.h"

namespace relieftest {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Heat capacities the stand-in property routines give, kJ/kmol/K.
struct HeatCapacities {
  double cpVap = 29.10;  // air-like ideal gas, Cp
  double cvVap = 29.10 - 8.314462618;
  double cpLiq = 75.3;  // water near 25 C
  double cpLiqPolymer = 75.3;
};
inline HeatCapacities& Capacities() {
  static HeatCapacities c;
  return c;
}

// Fortran convention: offsets counted from 1, failure flag 0 on success.
inline double In(double* in, int* offsets, int position) { return in[offsets[position] - 1]; }

inline void Limit(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*,
                  double*, int*, int*, int*) {
  double x = In(in, off, 0), lo = In(in, off, 1), hi = In(in, off, 2);
  out[outOff[0] - 1] = x < lo ? lo : (x > hi ? hi : x);
  *failure = 0;
}
template <double HeatCapacities::*Member>
void Constant(double*, int*, double* out, int*, int*, int* outOff, int* failure, int*, double*, int*, double*, int*,
              int*, int*) {
  out[outOff[0] - 1] = Capacities().*Member;
  *failure = 0;
}

// Registers the four routines for the life of the object.
class BaseLibraryRoutines {
 public:
  BaseLibraryRoutines()
      : m_limit("Ostrel", "RQ55IF_splimit", &Limit),
        m_cpv("Ostrel", "RQ55IF_spcpmv", &Constant<&HeatCapacities::cpVap>),
        m_cvv("Ostrel", "RQ55IF_spcvmv", &Constant<&HeatCapacities::cvVap>),
        m_cpl("Ostrel", "RQ55IF_spcpml", &Constant<&HeatCapacities::cpLiq>),
        m_cplp("Ostrel", "RQ55IF_spcpmlp", &Constant<&HeatCapacities::cpLiqPolymer>) {
    Capacities() = HeatCapacities();
  }

 private:
  kvt::ScopedRoutine m_limit, m_cpv, m_cvv, m_cpl, m_cplp;
};

// One object driven through the host's sequence with the settings, then
// solved.
template <class T>
struct Solved {
  std::unique_ptr<T> object{new T(true, nullptr)};
  kvt::DriveReport drive;
  kvt::SolveResult result;

  explicit Solved(const Settings& settings) {
    kvt::DriveOptions d;
    d.settings = settings;
    drive = kvt::Drive(*object, "B1", d);
    result = kvt::Solve(drive);
  }
  std::string Describe() const { return std::string(kvt::SolveStatusName(result.status)) + ": " + result.message; }
};

// A value fixed by the user (value and specification).
inline void Fix(Settings& s, const std::string& name, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  s.emplace_back(name, text);
  s.emplace_back(name + ".SPEC", "Fixed");
}

// Names of the members a type registered after those of its generic base.
inline std::vector<std::string> OwnMembers(const KX_Container& c, std::size_t baseMembers) {
  std::vector<std::string> names;
  const auto& p = c.Properties();
  for (std::size_t i = baseMembers; i < p.size(); ++i) names.push_back(p[i]->Name());
  return names;
}

// Assignments recorded for one statement number, as "target[.property]=value".
inline std::vector<std::string> AssignmentsOf(int statement) {
  std::vector<std::string> out;
  for (const auto& a : kvt::Assignments())
    if (a.statement == statement)
      out.push_back(a.target + (a.property.empty() ? "" : "." + a.property) + "=" + a.value);
  return out;
}

// The value forms of one statement's assignments ("int", "double", "text" ...).
inline std::vector<std::string> FormsOf(int statement) {
  std::vector<std::string> out;
  for (const auto& a : kvt::Assignments())
    if (a.statement == statement) out.push_back(a.form);
  return out;
}

}  // namespace relieftest
