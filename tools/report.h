// Readable and JSON reports of what the stand-in host recorded for one
// driven type.
#pragma once
#include <string>
#include <vector>

#include "kvt_driver.h"
#include "kvt_links.h"
#include "kvt_solver.h"

namespace inspect {

struct Subject {
  std::string typeName;
  KX_Type* object = nullptr;
  kvt::DriveReport drive;
  // A submodel is driven inside a holder: its name and the external members
  // it supplies (empty when the type is driven alone).
  std::string holderName;
  std::vector<std::string> supplied;
  // Component lists defined (empty) because the types name them by default.
  std::vector<std::string> namedLists;
  bool solved = false;  // --solve: the solver ran and solve holds its result
  kvt::SolveResult solve;
};

std::string TextReport(const Subject& s);
std::string JsonReport(const Subject& s);
// Keys for a JSON object from names that may repeat (two unbound references
// both read as "(unbound)"): a repeated name gets " #2", " #3" ... so that
// every key is unique and a reader keeps every value.
std::vector<std::string> UniqueKeys(const std::vector<std::string>& names);
// C++ class name of an object, as the compiler spells it.
std::string ClassName(const KX_Containable& object);

}  // namespace inspect
