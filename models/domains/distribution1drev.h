// One variable distributed over a one-dimensional domain: its value at every
// node of the domain it reaches as XDOMAIN, the first and second partial
// derivatives there by the domain's discretisation method, the flow
// direction the upwind methods follow, and the integral over each node
// interval.
#pragma once
#include "models/domains/domainrev.h"

class KX_DISTRIBUTION1DREV : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_DISTRIBUTION1DREV, KX_GENERICMODEL)
 public:
  KX_External<KX_DOMAINREV> XDOMAIN;
  KX_Virtual<KX_ARRAY_I<KX_REALVARIABLE>> VALUE;
  KX_INTEGERSET KX_VALUE_SET1;
  KX_INTEGERPARAMETER HIGHESTORDERXDERIVATIVE{true};
  KX_INTEGERPARAMETER HIGHESTORDERXDERIVATIVEUSED{true};
  KX_ARRAY_I<KX_REALVARIABLE> DIRECTION;
  KX_INTEGERSET KX_DIRECTION_SET1;
  KX_STRINGSET INTEGRALS{true};
  KX_ARRAY_I<KX_PARTIALDERIVATIVE> DDX;
  KX_INTEGERSET KX_DDX_SET1;
  KX_ARRAY_I<KX_PARTIALDERIVATIVE> D2DX2;
  KX_INTEGERSET KX_D2DX2_SET1;
  KX_ARRAY_I<KX_REALVARIABLE> IDX;
  KX_INTEGERSET KX_IDX_SET1;

 private:
  // The method blocks of the equation section (groups 2 to 11).
  void BackwardFirstOrder(kx::EqnSink& s);
  void BackwardSecondOrder(kx::EqnSink& s);
  void ForwardFirstOrder(kx::EqnSink& s);
  void ForwardSecondOrder(kx::EqnSink& s);
  void CentralSecondOrder(kx::EqnSink& s);
  void CentralFourthOrder(kx::EqnSink& s);
  void UpwindFourthOrder(kx::EqnSink& s);
  void Collocation(kx::EqnSink& s, int points);

 public:
  KX_FRAME_FIELDS
};
