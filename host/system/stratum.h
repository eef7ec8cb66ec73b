// System model library: the generic bases every generated type derives from,
// and the system library's own contained models.
#pragma once
#include "kvt_components.h"
#include "kvt_model.h"

// Common behaviour of the generic bases: construction with (construct,
// container), registration, sizing, assignments and equations that add
// nothing of their own, and the identity test.
#define KX_GENERIC_BASE_DECLARE(Class)                                         \
 public:                                                                       \
  explicit Class(bool construct = true, KX_Container* container = nullptr);    \
  Class(const Class& other);                                                   \
  Class& operator=(const Class& other);                                        \
  ~Class() override;                                                           \
  Class& operator*() { return *this; }                                         \
  static const char* KX_ContainerId();                                         \
  void Construct();                                                            \
  void SetDims() override;                                                     \
  const char* KX_DefaultDESCRIPTION() const override;                          \
  bool ContainerDerivesFrom(const char* name) override;                        \
  long ExecuteAssignments(int level, int tag) override;                        \
  int SetUpEquations() override;                                               \
  int JacPattern(int*& first, int*& second, KX_EquationType** types) override; \
  KX_Container* GenericContainer() const { return m_genericContainer; }        \
  /* The object's own component list (not a registered member). */             \
  KX_COMPONENTLISTNAME ComponentList;                                          \
                                                                               \
 private:                                                                      \
  KX_Container* m_genericContainer = nullptr;

class KX_GENERICMODEL : public KX_ModelTypeEx2 {
  KX_GENERIC_BASE_DECLARE(KX_GENERICMODEL)
};

class KX_GENERICSTRUCTURE : public KX_StructureTypeEx {
  KX_GENERIC_BASE_DECLARE(KX_GENERICSTRUCTURE)
};

class KX_GENERICSTREAM : public KX_ModelTypeEx2 {
  KX_GENERIC_BASE_DECLARE(KX_GENERICSTREAM)
};

class KX_GENERICPORT : public KX_PortTypeEx {
  KX_GENERIC_BASE_DECLARE(KX_GENERICPORT)
};

// Named internal connection of a model (a contained model of the system
// library): the connection object of the Connection operations.
class KX_CONNECTION : public KX_GENERICMODEL {
 public:
  explicit KX_CONNECTION(bool construct = true, KX_Container* container = nullptr)
      : KX_GENERICMODEL(construct, container) {}
  KX_CONNECTION& operator*() { return *this; }
};

// A length as a parameter (sizes of a particle-size distribution), in m.
class KX_LENGTHPARAMETER : public KX_REALPARAMETER {
 public:
  explicit KX_LENGTHPARAMETER(bool construct = true) : KX_REALPARAMETER(construct, 0.0) {}
  KX_LENGTHPARAMETER& operator*() { return *this; }
};
