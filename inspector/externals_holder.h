// Driving a type the way its container would: a submodel expects members of
// its container (its external members), so it is driven inside a holder
// that supplies them. Shared by the inspector and the sweep test.
#pragma once
#include <memory>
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
// Their names.
const std::vector<std::string>& NamedComponentListNames();

// A container that holds, under the name of each external member of a
// submodel, a default object of the class the external expects (as the
// submodel's own container would), and the submodel itself as "B1". An
// array it supplies is sized over the sets its container would use: the
// container's component list for the per-component arrays (MWS, Z, RI ...),
// the solid or liquid component list for the crystallisation arrays (and the
// size intervals of the named size distribution the submodel reaches), and
// the submodel's own attribute, segment and site sets for the polymer
// attribute arrays, and the initiator set it supplies for the radicals and
// efficiency per initiator of a free-radical phase; an array the holder
// knows no sets for stays unsized. The
// holder sizes them again whenever the host sizes it, as a container does in
// its SetDims: a structure reference the settings name reaches its instance
// (and its sets) only then. An external that names a component list names
// the default list, but where the flowsheet was given the list the library's
// types name for that external ("Liquid" for LIQUIDCL, "Solid" for SOLIDCL,
// as the crystallisation types' own assignments name them), the holder's
// assignments name that list, as a container holding crystallisation
// submodels would.
class ExternalsHolder {
 public:
  ExternalsHolder() = default;
  ExternalsHolder(const ExternalsHolder&) = delete;
  ExternalsHolder& operator=(const ExternalsHolder&) = delete;
  ~ExternalsHolder();

  // The component lists the flowsheet was given (their names, compared
  // ignoring case): those of them that an external names by default are
  // named by the holder's assignments. Given before the drive.
  void ListsGiven(std::vector<std::string> lists) { m_listsGiven = std::move(lists); }
  // Supplies the externals of `object` and holds it; false, with the reason,
  // when an external gives no default object. An object without externals
  // is not held (Holds() stays false).
  bool Hold(KX_Type& object, std::string& why);
  // The supplied arrays sized over sets, as "NAME(SET,...)", in the order
  // supplied.
  const std::vector<std::string>& Sized() const { return m_sized; }
  bool Holds() const { return m_held != nullptr; }
  // The names of the members supplied, in the object's registration order.
  const std::vector<std::string>& Supplied() const { return m_names; }

  // Drives the object: inside the holder (named `holderName`, the object as
  // "B1", the settings' paths below it) when it holds it, else alone as "B1".
  kvt::DriveReport Drive(KX_Type& object, const kvt::DriveOptions& options, const std::string& holderName = "HOLDER");

 private:
  // The container: sizes the supplied arrays whenever the host sizes it.
  class Holder : public KX_GENERICMODEL {
   public:
    explicit Holder(ExternalsHolder& owner) : KX_GENERICMODEL(true, nullptr), m_owner(owner) {}
    void SetDims() override;
    long ExecuteAssignments(int level, int tag) override;

   private:
    ExternalsHolder& m_owner;
  };
  Holder m_holder{*this};
  // Sizes the supplied arrays the container would size (after every
  // external has its object: a set may be supplied after an array over it).
  void SizeSuppliedArrays(KX_Type& object);
  // Names, in the supplied component-list externals, the lists given that
  // the library's types name them by; whether it named any.
  bool NameListsGiven(int level, int tag);

  KX_Type* m_held = nullptr;
  std::vector<std::unique_ptr<KX_Type>> m_members;  // destroyed last first
  std::vector<std::string> m_names;
  std::vector<std::string> m_sized;
  std::vector<std::string> m_listsGiven;
};

}  // namespace inspect
