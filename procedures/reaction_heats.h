// The heats of reaction that the power-law and the LHHW rate submodels state
// alike, over the members both name the same: KBASE, T_STD, P_STD, the
// component enthalpies HL and HV, and per reaction RPHASE, USERHOR, QPROP, QH
// and QHR.
#pragma once
#include <string>

#include "frame/frame.h"
#include "procedures/property_procedures.h"
#include "procedures/reaction_call_sites.h"

namespace kx {
namespace reaction {

// The component enthalpies the calls `enthalpies` asks for (liquid HL, and
// vapour HV at the call site `vapourSite`, over `components` at T_STD and
// P_STD); then, with KBASE 1, each reaction's QPROP from the enthalpies of
// its phase (RPHASE "V": HV, else HL) through heat(s, h, n), its QH 0 unless
// the user gives it (USERHOR "No"), and QHR = QPROP + QH; with another KBASE,
// QHR = QH. Statement g; labels first (QPROP from HV), first + 1 (from HL),
// first + 2 (QH), first + 3 (QHR with KBASE 1) and first + 4 (QHR else).
template <class Model, class Heat>
void ReactionHeats(EqnSink& s, Model& m, const Choice& enthalpies, Site vapourSite, const KX_SetValue& components,
                   const KX_SetValue& reactions, int g, int first, Heat heat) {
  auto label = [first](int k) { return "KX_Eqn" + std::to_string(first + k); };
  for (int k = 0; k < enthalpies.count; ++k) {
    const bool vapour = enthalpies.sites[k] == vapourSite;
    auto& h = vapour ? m.HV : m.HL;
    Procedure<KXProc_PENTH_MOLAR>(
        s, enthalpies.Row(k).Procedure(),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(*m.T_STD);
          a.Argument(*m.P_STD);
          a.Argument(vapour ? 1 : 0);
          a.Argument();
          a.SetDimensionSize(components.SetSize());
          for (KX_StringSetIter c(components); c.Next();) a.Element((*h)(c.v()));
        },
        &m.ComponentList);
  }
  if (s.val(m.KBASE) == 1) {
    for (KX_IntegerSetIter r(reactions); r.Next();) {
      const int n = r.v();
      const bool vapour = s.Is((*m.RPHASE)(n), "V");
      auto& h = vapour ? m.HV : m.HL;
      s.Eq(g, label(vapour ? 0 : 1).c_str(), (*m.QPROP)(n)-heat(s, h, n));
      if (s.Is((*m.USERHOR)(n), "No")) s.Eq(g, label(2).c_str(), +(*m.QH)(n));
    }
    for (KX_IntegerSetIter r(reactions); r.Next();)
      s.Eq(g, label(3).c_str(), (*m.QHR)(r.v()) - ((*m.QPROP)(r.v()) + (*m.QH)(r.v())));
  } else {
    for (KX_IntegerSetIter r(reactions); r.Next();) s.Eq(g, label(4).c_str(), (*m.QHR)(r.v()) - (*m.QH)(r.v()));
  }
}

}  // namespace reaction
}  // namespace kx
