// The links of the lumped pipes with their property submodels: each
// statement equates one member of the submodel at one end of the pipe with
// the pipe's variable of the same quantity, the submodel's member first.
// A statement's group and label number are its number g; a composition
// statement gives one equation per component the submodel's list shares
// with the pipe's, in the order of their intersection.
#pragma once
#include "models/piping/lumped_pipe_common.h"

namespace kx {

// Consecutive link statements from group `first` on.
class SubmodelLinks {
 public:
  SubmodelLinks(EqnSink& s, const KX_SetValue& pipeNames, int first) : m_s(s), m_pipe(pipeNames), m_g(first) {}
  // A scalar link: member = own.
  void operator()(KX_VarParam& member, KX_VarParam& own) {
    m_s.Eq(m_g, PipeLabel(m_g), Ex(member) - own);
    ++m_g;
  }
  // A composition link of submodel e: member(c) = own(c).
  template <class Element, class Member, class Own>
  void operator()(Element& e, Member& member, Own& own) {
    ComponentLinks(
        m_s, m_g, PipeLabel(m_g), NamesOf(m_s, e), m_pipe, [&](const char* c) -> KX_VarParam& { return member(c); },
        [&](const char* c) -> KX_VarParam& { return (*own)(c); });
    ++m_g;
  }

 private:
  EqnSink& m_s;
  const KX_SetValue& m_pipe;
  int m_g;
};

// The vapour at the inlet (5 statements) and at the outlet (5): the inlet
// submodel gives the density and molar weight, the outlet one the density
// and the enthalpy.
template <class Pipe>
void VaporInletLinks(EqnSink& s, Pipe& p, int g, KX_PROPS_VAPOR& e) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(e.T, p.T_IN);
  k(e.P, p.P_IN);
  k(e, e.Z, p.Z_IN);
  k(e.RHOV, p.RHOV_IN);
  k(e.MWV, p.MWV);
}
template <class Pipe>
void VaporOutletLinks(EqnSink& s, Pipe& p, int g, KX_PROPS_VAPOR& o) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(o.T, p.T_OUT);
  k(o.P, p.P_OUT);
  k(o, o.Z, p.Z_OUT);
  k(o.H, p.H_OUT);
  k(o.RHOV, p.RHOV_OUT);
}

// A single liquid at the inlet (5 statements): `mixture` is the member that
// takes the pipe's composition.
template <class Pipe, class Element, class Mixture>
void LiquidInletLinks(EqnSink& s, Pipe& p, int g, Element& e, Mixture& mixture) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(e.T, p.T_IN);
  k(e.P, p.P_IN);
  k(e, mixture, p.Z_IN);
  k(e.RHOL, p.RHOL_IN);
  k(e.MWL, p.MWL);
}
// A single liquid at the outlet (5 statements): `composition` and
// `enthalpy` are the members that take the pipe's outlet ones.
template <class Pipe, class Element, class Composition>
void LiquidOutletLinks(EqnSink& s, Pipe& p, int g, Element& o, Composition& composition, KX_VarParam& enthalpy) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(o.T, p.T_OUT);
  k(o.P, p.P_OUT);
  k(o, composition, p.Z_OUT);
  k(enthalpy, p.H_OUT);
  k(o.RHOL, p.RHOL_OUT);
}

// A liquid and free water at the inlet (13 statements) and at the outlet
// (14, with the mixture enthalpy).
template <class Pipe>
void LiquidWaterInletLinks(EqnSink& s, Pipe& p, int g, KX_PROPS_LWE& e) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(e.T, p.T_IN);
  k(e.P, p.P_IN);
  k(e, e.Z, p.Z_IN);
  k(e, e.X1, p.X1_IN);
  k(e, e.X2, p.X2_IN);
  k(e.LF1, p.LF1_IN);
  k(e.LF2, p.LF2_IN);
  k(e.HL1, p.HL1_IN);
  k(e.HL2, p.HL2_IN);
  k(e.RHOL1, p.RHOL1_IN);
  k(e.RHOL2, p.RHOL2_IN);
  k(e.MWL1, p.MWL1);
  k(e.MWL2, p.MWL2);
}
template <class Pipe>
void LiquidWaterOutletLinks(EqnSink& s, Pipe& p, int g, KX_PROPS_LWE& o) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(o.T, p.T_OUT);
  k(o.P, p.P_OUT);
  k(o, o.Z, p.Z_OUT);
  k(o, o.X1, p.X1_OUT);
  k(o, o.X2, p.X2_OUT);
  k(o.LF1, p.LF1_OUT);
  k(o.LF2, p.LF2_OUT);
  k(o.H, p.H_OUT);
  k(o.HL1, p.HL1_OUT);
  k(o.HL2, p.HL2_OUT);
  k(o.RHOL1, p.RHOL1_OUT);
  k(o.RHOL2, p.RHOL2_OUT);
  k(o.MWL1, p.MWL1_OUT);
  k(o.MWL2, p.MWL2_OUT);
}

// Vapour and liquid at the inlet (13 statements) and at the outlet (14,
// with the mixture enthalpy; `mixture` is the member that gives the outlet
// composition).
template <class Pipe, class Flash>
void VaporLiquidInletLinks(EqnSink& s, Pipe& p, int g, Flash& e) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(e.T, p.T_IN);
  k(e.P, p.P_IN);
  k(e, e.Z, p.Z_IN);
  k(e, e.X, p.X_IN);
  k(e, e.Y, p.Y_IN);
  k(e.LF, p.LF_IN);
  k(e.VF, p.VF_IN);
  k(e.HL, p.HL_IN);
  k(e.HV, p.HV_IN);
  k(e.RHOL, p.RHOL_IN);
  k(e.RHOV, p.RHOV_IN);
  k(e.MWL, p.MWL);
  k(e.MWV, p.MWV);
}
template <class Pipe, class Flash, class Mixture>
void VaporLiquidOutletLinks(EqnSink& s, Pipe& p, int g, Flash& o, Mixture& mixture) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(o.T, p.T_OUT);
  k(o.P, p.P_OUT);
  k(o, mixture, p.Z_OUT);
  k(o, o.X, p.X_OUT);
  k(o, o.Y, p.Y_OUT);
  k(o.LF, p.LF_OUT);
  k(o.VF, p.VF_OUT);
  k(o.H, p.H_OUT);
  k(o.HL, p.HL_OUT);
  k(o.HV, p.HV_OUT);
  k(o.RHOL, p.RHOL_OUT);
  k(o.RHOV, p.RHOV_OUT);
  k(o.MWL, p.MWL_OUT);
  k(o.MWV, p.MWV_OUT);
}

// Vapour and two liquids at the inlet (18 statements) and at the outlet
// (19, with the mixture enthalpy), for the free-water and the three-phase
// flash alike.
template <class Pipe>
void ThreePhaseInletLinks(EqnSink& s, Pipe& p, int g, KX_PROPS_FLASH2W& e) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(e.T, p.T_IN);
  k(e.P, p.P_IN);
  k(e, e.Z, p.Z_IN);
  k(e, e.X1, p.X1_IN);
  k(e, e.X2, p.X2_IN);
  k(e, e.Y, p.Y_IN);
  k(e.LF1, p.LF1_IN);
  k(e.LF2, p.LF2_IN);
  k(e.VF, p.VF_IN);
  k(e.HL1, p.HL1_IN);
  k(e.HL2, p.HL2_IN);
  k(e.HV, p.HV_IN);
  k(e.RHOL1, p.RHOL1_IN);
  k(e.RHOL2, p.RHOL2_IN);
  k(e.RHOV, p.RHOV_IN);
  k(e.MWV, p.MWV);
  k(e.MWL1, p.MWL1);
  k(e.MWL2, p.MWL2);
}
template <class Pipe>
void ThreePhaseOutletLinks(EqnSink& s, Pipe& p, int g, KX_PROPS_FLASH2W& o) {
  SubmodelLinks k(s, NamesOf(s, p), g);
  k(o.T, p.T_OUT);
  k(o.P, p.P_OUT);
  k(o, o.Z, p.Z_OUT);
  k(o, o.X1, p.X1_OUT);
  k(o, o.X2, p.X2_OUT);
  k(o, o.Y, p.Y_OUT);
  k(o.LF1, p.LF1_OUT);
  k(o.LF2, p.LF2_OUT);
  k(o.VF, p.VF_OUT);
  k(o.H, p.H_OUT);
  k(o.HL1, p.HL1_OUT);
  k(o.HL2, p.HL2_OUT);
  k(o.HV, p.HV_OUT);
  k(o.RHOL1, p.RHOL1_OUT);
  k(o.RHOL2, p.RHOL2_OUT);
  k(o.RHOV, p.RHOV_OUT);
  k(o.MWV, p.MWV_OUT);
  k(o.MWL1, p.MWL1_OUT);
  k(o.MWL2, p.MWL2_OUT);
}

}  // namespace kx
