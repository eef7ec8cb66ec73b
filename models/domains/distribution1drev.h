// One variable distributed over a one-dimensional domain: its value at every
// node of the domain it reaches as XDOMAIN, the first and second partial
// derivatives there by the domain's discretisation method, the flow
// direction the upwind methods follow, and the integral over each node
// interval.
#pragma once
#include "models/domains/domainrev.h"

// The members, in registration order.
// clang-format off
#define KX_DISTRIBUTION1DREV_MEMBERS(x)                                                             \
  x(Member, KX_External<KX_DOMAINREV>, XDOMAIN)                                                     \
  x(IndexedArray, KX_Virtual<KX_ARRAY_I<KX_REALVARIABLE>>, VALUE, "Variable value at a node point") \
  x(Member, KX_INTEGERPARAMETER, HIGHESTORDERXDERIVATIVE)                                           \
  x(Member, KX_INTEGERPARAMETER, HIGHESTORDERXDERIVATIVEUSED)                                       \
  x(IndexedArray, KX_ARRAY_I<KX_REALVARIABLE>, DIRECTION)                                           \
  x(Member, KX_STRINGSET, INTEGRALS, "Integrals to be calculated. Valid value: idx")                \
  x(IndexedArray, KX_ARRAY_I<KX_PARTIALDERIVATIVE>, DDX, "1st-order partial deriv wrt x")           \
  x(IndexedArray, KX_ARRAY_I<KX_PARTIALDERIVATIVE>, D2DX2, "2nd-order partial deriv wrt x")         \
  x(IndexedArray, KX_ARRAY_I<KX_REALVARIABLE>, IDX, "integral of distributed variable over X domain")
// clang-format on

class KX_DISTRIBUTION1DREV : public KX_GENERICMODEL {
  KX_FRAME(KX_DISTRIBUTION1DREV, KX_GENERICMODEL)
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
