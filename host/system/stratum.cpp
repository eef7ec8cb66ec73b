/*
 * Defines, through one macro, the shared members of the four generic bases that model, structure,
 * stream and port types build on. They give derived types an end to chain to: most of the steps do
 * nothing and return zero, while equation setup passes on to the platform base. Each object also
 * carries its own component list, bound to it under one common name.
 */
#include "stratum.h"

#include "kvt_diag.h"

namespace {
// The name of every generic base's component list.
const KX_Containable::FixedName& ComponentListName() {
  // Made on the first call and then shared by every object, so it is ready even for an object
  // constructed during static initialisation.
  static const KX_Containable::FixedName name("ComponentList");
  return name;
}
}  // namespace

// Inside the constructor, Construct reaches this class's own empty version, never a derived one,
// so a derived type with members to register passes false and calls its own. The copy constructor
// binds the copied list to the new object, not to the source. ContainerDerivesFrom ends the chain:
// a domain asked for "Model GENERICMODEL\tV10" fails its own comparison and matches here.
// JacPattern leaves both pointers where they were, so a derived type's entries start from a count
// of 0.
#define KX_GENERIC_BASE_DEFINE(Class, Base, Identity)                                                            \
  Class::Class(bool construct, KX_Container* container) : m_genericContainer(container) {                        \
    ComponentList.SetIdentity(ComponentListName(), this);                                                        \
    if (construct) Construct();                                                                                  \
  }                                                                                                              \
  Class::Class(const Class& other)                                                                               \
      : Base(other), ComponentList(other.ComponentList), m_genericContainer(other.m_genericContainer) {          \
    ComponentList.SetIdentity(ComponentListName(), this);                                                        \
  }                                                                                                              \
  Class& Class::operator=(const Class& other) {                                                                  \
    Base::operator=(other);                                                                                      \
    m_genericContainer = other.m_genericContainer;                                                               \
    ComponentList = other.ComponentList;                                                                         \
    return *this;                                                                                                \
  }                                                                                                              \
  Class::~Class() = default;                                                                                     \
  const char* Class::KX_ContainerId() { return Identity; }                                                       \
  void Class::Construct() {}                                                                                     \
  void Class::SetDims() {}                                                                                       \
  const char* Class::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }                                  \
  bool Class::ContainerDerivesFrom(const char* name) { return RQValue::CompareCI(name, KX_ContainerId()) == 0; } \
  long Class::ExecuteAssignments(int, int) { return 0; }                                                         \
  int Class::SetUpEquations() { return Base::SetUpEquations(); }                                                 \
  int Class::JacPattern(int*&, int*&, KX_EquationType**) { return 0; }

// The second argument must be the direct base declared in the header, as the copy constructor
// initialises it by name. Models and streams share a platform base but differ in identity, so
// neither answers to the other's name.
KX_GENERIC_BASE_DEFINE(KX_GENERICMODEL, KX_ModelTypeEx2, "Model GENERICMODEL\tV10")
KX_GENERIC_BASE_DEFINE(KX_GENERICSTRUCTURE, KX_StructureTypeEx, "Structure GENERICSTRUCTURE\tV10")
KX_GENERIC_BASE_DEFINE(KX_GENERICSTREAM, KX_ModelTypeEx2, "Model GENERICSTREAM\tV10")
KX_GENERIC_BASE_DEFINE(KX_GENERICPORT, KX_PortTypeEx, "Port GENERICPORT\tV10")
