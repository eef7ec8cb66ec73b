// The flowsheet the sweeps over every exported type drive a type in: the
// values a submodel's container gives its external members, and component
// lists with names in them.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kvt_components.h"
#include "kvt_driver.h"
#include "tools/externals_holder.h"

namespace sweep {

// Values a submodel's container gives its external members where the
// default object's value is no valid setting (an element count of 0).
inline kvt::DriveOptions ContainerSettings(const std::string& type) {
  static const std::map<std::string, std::vector<std::pair<std::string, std::string>>> settings = {
      {"PIPE_INT2", {{"NPTS", "10"}}},
  };
  kvt::DriveOptions o;
  auto it = settings.find(type);
  if (it != settings.end()) o.settings = it->second;
  return o;
}

// The component lists the types name (the default list and the named ones),
// each given components, so that the arrays over components have elements:
// a liquid and a solid of the crystallisation types, a polymer, water and a
// dry polymer of the PVC reactor.
inline void DefineComponentLists() {
  inspect::DefineNamedComponentLists();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "WATER"});
  kvt::DefineComponentList("Liquid", {"A", "B", "WATER"});
  kvt::DefineComponentList("Solid", {"AB"});
  kvt::DefineComponentList("Polymer", {"AB"});
  kvt::DefineComponentList("Water", {"WATER"});
  kvt::DefineComponentList("DryPol", {"AB"});
}

}  // namespace sweep
