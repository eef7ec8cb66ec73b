/*
 * Sets up, copies and identifies the record that holds one domain section's spacing, length, node
 * counts and interior index set. Construct registers the members by name with an owner object, and
 * assignment copies their values along with the container. Identity checks try this type first,
 * then the generic model.
 */
#include "stratum_domains.h"

// The base gets false so that its Construct runs only once, through the Construct below; with
// `construct` false, no member is registered here.
KX_SECTIONDATAMODEL::KX_SECTIONDATAMODEL(bool construct, KX_Container* container)
    : KX_GENERICMODEL(false, container), m_container(container) {
  if (construct) Construct();
}
KX_SECTIONDATAMODEL::~KX_SECTIONDATAMODEL() = default;

// The target also takes over the other record's container, so a later Construct would register
// with that one.
KX_SECTIONDATAMODEL& KX_SECTIONDATAMODEL::operator=(const KX_SECTIONDATAMODEL& other) {
  KX_GENERICMODEL::operator=(other);
  STARTLOCATION = other.STARTLOCATION;
  PREFERREDSPACING = other.PREFERREDSPACING;
  NODESPACING = other.NODESPACING;
  SECTIONLENGTH = other.SECTIONLENGTH;
  NODECOUNT = other.NODECOUNT;
  FIRSTNODE = other.FIRSTNODE;
  NUMELEMENTS = other.NUMELEMENTS;
  STEPLENGTH = other.STEPLENGTH;
  INTERIORNODES = other.INTERIORNODES;
  m_container = other.m_container;
  return *this;
}

const char* KX_SECTIONDATAMODEL::KX_ContainerId() { return "Model SECTIONDATAMODEL\tV10"; }
const char* KX_SECTIONDATAMODEL::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }
bool KX_SECTIONDATAMODEL::ContainerDerivesFrom(const char* name) {
  return RQValue::CompareCI(name, KX_ContainerId()) == 0 || KX_GENERICMODEL::ContainerDerivesFrom(name);
}

void KX_SECTIONDATAMODEL::Construct() {
  KX_GENERICMODEL::Construct();
  // Without a container the record itself is the owner; the cast gives both arms of the
  // conditional one type.
  KX_Containable* owner = m_container ? static_cast<KX_Containable*>(m_container) : this;
  STARTLOCATION.AddProperty(owner, "STARTLOCATION", "Location of the start of the section", KX_DirNone, false);
  PREFERREDSPACING.AddProperty(owner, "PREFERREDSPACING", "Preferred node spacing", KX_DirNone, false);
  NODESPACING.AddProperty(owner, "NODESPACING", "Node spacing", KX_DirNone, false);
  SECTIONLENGTH.AddProperty(owner, "SECTIONLENGTH", "Length of the section", KX_DirNone, false);
  NODECOUNT.AddProperty(owner, "NODECOUNT", "Number of node intervals", KX_DirNone, false);
  FIRSTNODE.AddProperty(owner, "FIRSTNODE", "Index of the first node", KX_DirNone, false);
  NUMELEMENTS.AddProperty(owner, "NUMELEMENTS", "Number of elements", KX_DirNone, false);
  STEPLENGTH.AddProperty(owner, "STEPLENGTH", "Step of the derivative formulas", KX_DirNone, false);
  INTERIORNODES.AddProperty(owner, "INTERIORNODES", "Interior nodes of the section", KX_DirNone, false);
}
