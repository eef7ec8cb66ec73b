// Readable and JSON reports of what the stand-in host recorded for one
// driven type.
#pragma once
#include <string>

#include "kvt_driver.h"
#include "kvt_solver.h"
#include "kvt_links.h"

namespace inspect {

struct Subject {
  std::string typeName;
  KX_Type* object = nullptr;
  kvt::DriveReport drive;
  bool solved = false;  // --solve: the solver ran and solve holds its result
  kvt::SolveResult solve;
};

std::string TextReport(const Subject& s);
std::string JsonReport(const Subject& s);
// C++ class name of an object, as the compiler spells it.
std::string ClassName(const KX_Containable& object);

}  // namespace inspect
