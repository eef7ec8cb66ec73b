// Which of the relief valve's submodels exist, from its option texts: the
// one question that its assignments (sizing the one-element arrays) and its
// equations (reaching element 1) both ask, so that an equation reaches an
// element exactly when the assignments made it. Texts compared ignoring case.
#pragma once
#include "frame/frame.h"

namespace kx {

struct PsvCase {
  OptionText vp;    // VALIDPHASES
  OptionText isp;   // INLETSTAGPRESSURE
  OptionText tc;    // RIVIDUVIV
  OptionText flow;  // FLOW_CALC
  OptionText stag;  // STAGCALC
  bool nitrogen;    // "N2" in the component list

  bool Vapor() const { return Is(vp, "Vapor-Only"); }
  bool Liquid() const { return Is(vp, "Liquid-Only"); }
  bool TwoPhase() const { return Is(vp, "Vapor-Liquid"); }
  bool ThreePhase() const { return Is(vp, "Vapor-Liquid-Liquid"); }
  bool Static() const { return Is(isp, "No"); }  // the inlet pressure is static
  bool True() const { return Is(tc, "Yes"); }
  bool Apparent() const { return Is(tc, "No"); }

  // The inlet static-state submodels (only with a static inlet pressure).
  bool PVAPIN() const { return Vapor() && Static(); }
  bool PLIQIN() const { return Liquid() && Static() && Apparent(); }
  bool PELIQIN() const { return Liquid() && Static() && True(); }
  bool PFLASH2IN() const { return TwoPhase() && Static() && Apparent(); }
  bool PEFLASH2IN() const { return TwoPhase() && Static() && True(); }
  bool PFLASH3IN() const { return ThreePhase() && Static(); }
  // The stagnation and the outlet submodels (the same choice for both).
  bool PVAP() const { return Vapor(); }
  bool PLIQ() const { return Liquid() && Apparent(); }
  bool PELIQ() const { return Liquid() && True(); }
  bool PFLASH2() const { return TwoPhase() && Apparent(); }
  bool PEFLASH2() const { return TwoPhase() && True(); }
  bool PFLASH3() const { return ThreePhase(); }
  // The purge stream's vapour submodel.
  bool PPURGE() const { return nitrogen && !Liquid(); }
  // The flow method FLOW_CALC names.
  bool Method(const char* name) const { return Is(flow, name); }
  // The two-phase stagnation submodel.
  bool FHEMS_STAG() const { return Static() && Is(stag, "Ideal HEM (Simpson)") && (TwoPhase() || ThreePhase()); }
};

// The range 1 to 1 of an array whose element exists, 1 to 0 otherwise.
inline KX_IntSetValue OneIf(bool exists) { return KX_IntSetValue(1, exists ? 1 : 0); }

}  // namespace kx
