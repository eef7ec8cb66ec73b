// What the Tubrex coolant and kinetics submodels share: the guard on their
// number of cells or points.
#pragma once
#include "frame/frame.h"
#include "frame/user_vector.h"

namespace tubrex {

// True when the cell or point count `count` is at least `minimum`. Below it
// the caller's equations would divide by zero or address elements its sets
// do not hold, so it sends none of them. A fresh model has NPTS 0 until the
// reactor that holds it sets its cells, so this is the unconfigured state,
// not a fault: nothing is reported.
inline bool HasCells(kx::EqnSink& s, KX_INTEGERPARAMETER& count, int minimum) { return s.val(count) >= minimum; }

}  // namespace tubrex

namespace tubrex {

// Opens an array argument over the elements of `range` of a one-index array.
template <class Array>
void VectorArgument(KX_DynamicProcExtensions& a, Array& array, const KX_SetValue& range) {
  a.Argument();
  a.SetDimensionSize(range.SetSize());
  for (KX_IntegerSetIter k(range); k.Next();) a.Element((*array)(k.v()));
}

// The process state at point i of the user heat-flux routine's call: T, P,
// the composition over `components`, F, VF, RHOM, HM and MW.
template <class Coolant>
void ProcessState(KX_DynamicProcExtensions& a, Coolant& m, const KX_SetValue& components, int i) {
  a.Argument((*m.T_PROCESS)(i));
  a.Argument((*m.P_PROCESS)(i));
  a.Argument();
  a.SetDimensionSize(components.SetSize());
  for (KX_StringSetIter c(components); c.Next();) a.Element((*m.Z_PROCESS)(c.v(), i));
  a.Argument((*m.F_PROCESS)(i));
  a.Argument((*m.VF_PROCESS)(i));
  a.Argument((*m.RHOM_PROCESS)(i));
  a.Argument((*m.HM_PROCESS)(i));
  a.Argument((*m.MW_PROCESS)(i));
}

// The arguments the user heat-flux routine of point i takes before the
// coolant's state: the block and the coolant type, the tubes and the bed,
// the process stream at the inlet and at the point.
template <class Coolant>
void UserFluxHead(KX_DynamicProcExtensions& a, Coolant& m, const KX_SetValue& components, int i) {
  a.Argument(m.BLOCKID);
  a.Argument(m.ICOOL_TYPE);
  a.Argument(m.L);
  a.Argument((*m.DIAM_)(i));
  a.Argument((*m.L_PROFILE)(i));
  a.Argument(m.ANGLE);
  a.Argument(m.ELEVATION);
  a.Argument(m.ROUGHNESS);
  a.Argument(m.AFRAC);
  a.Argument(m.NTUBE);
  a.Argument(m.VOIDAGE);
  a.Argument(m.DIA_PART);
  a.Argument(m.SPHERICITY);
  ProcessState(a, m, components, 0);
  ProcessState(a, m, components, i);
}

// The arguments it takes after the coolant's state: the user's constants
// (the elements `intq` and `realq` of INTQ and REALQ) and work-vector
// lengths, then out the heat flux and the user variables (`uvars`) of
// point i.
template <class Coolant>
void UserFluxTail(KX_DynamicProcExtensions& a, Coolant& m, const kx::UserVector& intq, const kx::UserVector& realq,
                  const kx::UserVector& uvars, int i) {
  VectorArgument(a, m.INTQ, intq.Elements());
  VectorArgument(a, m.REALQ, realq.Elements());
  a.Argument(m.NIWORKQ);
  a.Argument(m.NRWORKQ);
  a.Argument((*m.Q_FLUX)(i));
  a.Argument();
  a.SetDimensionSize(uvars.Elements().SetSize());
  for (KX_IntegerSetIter k(uvars.Elements()); k.Next();) a.Element((*m.UVARS)(i, k.v()));
}

// The components common to two name sets, in the order of the first.
inline KX_StrSetValue Intersection(const KX_SetValue& first, const KX_SetValue& second) {
  KX_StrSetValue common(first);
  common *= second;
  return common;
}

// The component names of a port or a property submodel.
template <class Owner>
const KX_SetValue& NamesOf(kx::EqnSink& s, Owner& owner) {
  KX_STRINGSET& names = *owner.ComponentList;
  return s.val(names);
}

}  // namespace tubrex
