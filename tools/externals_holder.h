// Driving a type the way its container would: a submodel expects members of
// its container (its external members), so it is driven inside a holder
// that supplies them. Shared by the inspector and the sweep test.
#pragma once
#include <string>
#include <vector>

#include "kvt_driver.h"
#include "kvtexp.h"

namespace inspect {

// The component lists the library's types name by default besides the
// default list ("Liquid" and "Solid" of the crystallisation types; "DryPol",
// "Polymer" and "Water" of the PVC reactor), defined empty: the flowsheet a
// type is driven in has them.
std::vector<std::string> DefineNamedComponentLists();

// A container that holds, under the name of each external member of a
// submodel, a default object of the class the external expects (as the
// submodel's own container would), and the submodel itself as "B1".
class ExternalsHolder {
 public:
  ExternalsHolder() = default;
  ExternalsHolder(const ExternalsHolder&) = delete;
  ExternalsHolder& operator=(const ExternalsHolder&) = delete;
  ~ExternalsHolder();

  // Supplies the externals of `object` and holds it; false, with the reason,
  // when an external gives no default object. An object without externals
  // is not held (Holds() stays false).
  bool Hold(KX_Type& object, std::string& why);
  bool Holds() const { return m_held != nullptr; }
  // The names of the members supplied, in the object's registration order.
  const std::vector<std::string>& Supplied() const { return m_names; }

  // Drives the object: inside the holder (named `holderName`, the object as
  // "B1", the settings' paths below it) when it holds it, else alone as "B1".
  kvt::DriveReport Drive(KX_Type& object, const kvt::DriveOptions& options, const std::string& holderName = "HOLDER");

 private:
  KX_GENERICMODEL m_holder{true, nullptr};
  KX_Type* m_held = nullptr;
  std::vector<KX_Type*> m_members;
  std::vector<std::string> m_names;
};

}  // namespace inspect
