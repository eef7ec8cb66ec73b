// System-library and runtime classes of one-dimensional domains: the section
// record a domain keeps per section, and the partial-derivative variable of a
// distribution's derivative arrays.
#pragma once
#include "stratum.h"

// One section of a domain: the domain writes every member, distributions
// read FIRSTNODE, NODECOUNT, NUMELEMENTS and STEPLENGTH. The three spacing
// members stand for parameters of the record itself.
class KX_SECTIONDATAMODEL : public KX_GENERICMODEL {
 public:
  explicit KX_SECTIONDATAMODEL(bool construct = true, KX_Container* container = nullptr);
  KX_SECTIONDATAMODEL(const KX_SECTIONDATAMODEL&) = delete;
  KX_SECTIONDATAMODEL& operator=(const KX_SECTIONDATAMODEL& other);
  ~KX_SECTIONDATAMODEL() override;
  KX_SECTIONDATAMODEL& operator*() { return *this; }
  static const char* KX_ContainerId();
  const char* KX_DefaultDESCRIPTION() const override;
  bool ContainerDerivesFrom(const char* name) override;
  void Construct();

  KX_REALPARAMETER STARTLOCATION{true};     // location of the first node
  KX_REALPARAMETER PREFERREDSPACING{true};  // the domain's preferred spacing
  KX_REALPARAMETER NODESPACING{true};       // SECTIONLENGTH / NODECOUNT
  KX_REALPARAMETER SECTIONLENGTH{true};
  KX_INTEGERPARAMETER NODECOUNT{true};      // node intervals of the section
  KX_INTEGERPARAMETER FIRSTNODE{true};      // index of the first node
  KX_INTEGERPARAMETER NUMELEMENTS{true};    // elements of NUMPOLYPOINTS + 1 intervals
  KX_REALPARAMETER STEPLENGTH{true};        // step of the derivative formulas
  KX_INTEGERSET INTERIORNODES;

 private:
  KX_Container* m_container;
};

// Partial derivative of a distributed variable with respect to the domain
// coordinate: a variable the distribution's equations alone define.
class KX_PARTIALDERIVATIVE : public KX_REALVARIABLE {
 public:
  explicit KX_PARTIALDERIVATIVE(bool construct = true)
      : KX_REALVARIABLE(construct, KX_VariableDefaults{0.0, -1e35, 1e35, 1.0, ""}) {}
  KX_PARTIALDERIVATIVE& operator*() { return *this; }
  static const char* KX_ContainerId() { return "Variable PARTIALDERIVATIVE\tV10"; }
};
