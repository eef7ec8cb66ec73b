// The charge of the PVC reactor's tests: VCM with water, an initiator and a
// polymer of one segment, and the polymer, cooling-water and dry-polymer
// lists by name. Benzene and ethylene stand for the initiator and the
// polymer: the ideal property package has data for them.
#pragma once
#include <string>
#include <vector>

#include "kvt_components.h"
#include "kvtexp.h"

namespace testing_support {

inline void ChargePvcComponents(const std::vector<std::string>& names = {"BENZENE", "ETHYLENE", "VCM", "WATER"}) {
  for (const char* list : {kvt::kDefaultComponentList, "Polymer"}) {
    kvt::DefineComponentList(list, names);
    kvt::SetComponentListOption(list, "POLYMER", KX_StrSetValue("ETHYLENE\""));
    kvt::SetComponentListOption(list, "SEGMENTS", KX_StrSetValue("SEG-VCM\""));
    kvt::SetComponentListOption(list, "POLY-ATT", KX_StrSetValue("LCB\"SFLOW\"SMOM\"ZMOM\""));
  }
  kvt::DefineComponentList("Water", {"WATER"});
  kvt::DefineComponentList("DryPol", {"ETHYLENE"});
}

}  // namespace testing_support
