#include "models/polymers/pvc_frmech.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PVC_FRMECH, Model, "PVC_FRMECH")

namespace kx {

#define KX_PVC_SCHEME_RATE_INIT(Code, Kind) \
  , K0_##Code(m.K0_##Code), AE_##Code(m.AE_##Code), AV_##Code(m.AV_##Code), TR_##Code(m.TR_##Code)
PvcScheme::PvcScheme(KX_PVC_FRMECH& m)
    : MONSET{m.MONSET},
      INISET{m.INISET},
      CINISET{m.CINISET},
      AGSET{m.AGSET},
      INHSET{m.INHSET},
      SOLSET{m.SOLSET},
      CATSET{m.CATSET},
      IDSET{m.IDSET},
      SISET{m.SISET},
      CISET{m.CISET},
      CPSET{m.CPSET},
      CTMSET{m.CTMSET},
      CTASET{m.CTASET},
      CXSET{m.CXSET},
      TCSET{m.TCSET},
      TDSET{m.TDSET},
      IDCSET{m.IDCSET},
      CTPSET{m.CTPSET},
      CTSSET{m.CTSSET},
      BSSET{m.BSSET},
      SCBSET{m.SCBSET},
      MONSISET{m.MONSET},
      A_SI{m.A_SI},
      B_SI{m.B_SI},
      C_SI{m.C_SI},
      HNU_SI{m.HNU_SI},
      AMON{m.AMON},
      SEGMON(m.SEGMON),
      NRAD(m.NRAD),
      EFF(m.EFF),
      REACTION(m.REACTION) KX_PVC_SCHEME_RATES(KX_PVC_SCHEME_RATE_INIT) {}
#undef KX_PVC_SCHEME_RATE_INIT

PvcScheme PvcSchemeLink::operator*() const { return PvcScheme(*owner); }

}  // namespace kx

// Statements 11 to 75 (the frame assigns the globals, 1 to 10): the scales
// of the selected attributes, the constants, the bound of the monomer
// fractions, and the starting values and scales of the rate constants, the
// moments and the distribution parameters.
void KX_PVC_FRMECH::Assignments(Assigner& a) {
  const std::pair<const char*, KX_Global<KX_REALPARAMETER>*> scales[] = {
      {"ZMOM", &ZMOM_SCALE},     {"SFLOW", &SFLOW_SCALE},   {"SMOM", &SMOM_SCALE},
      {"TMOM", &TMOM_SCALE},     {"LCB", &LCB_SCALE},       {"SCB", &SCB_SCALE},
      {"LSFLOW", &LSFLOW_SCALE}, {"LEFLOW", &LEFLOW_SCALE}, {"LSMOM", &LSMOM_SCALE}};
  int n = 11;
  // An attribute the parent does not select has no scale element.
  for (const auto& scale : scales) {
    if ((*POLYATTSEL).v() >= scale.first) a(n, (*POLSCALES)(scale.first), (**scale.second).v());
    ++n;
  }
  a(20, RMIN, 1e-5);
  a(21, RGAS, 8.31439e-6);
  PvcScheme fr = *FR;
  for (KX_StringSetIter mon(fr.MONSET.v()); mon.Next();) a(22, (*F)(mon.v()).UPPER(), 10);
  n = 23;
  AssignFrRateConstantsAndMoments(*this, fr, a, n, &SMU0_);
}

void KX_PVC_FRMECH::Equations(EqnSink& s) {
  // A co-initiator is consumed by special initiation when its exponent
  // exceeds RMIN.
  FrSchemeEquations<PvcRateSI>(s, *this, [&](KX_StringSetIter&) { return s.val(RMIN) < s.val(*A_SI); });
}

KX_PVC_FRMECH_SUMS(KX_PVC_SUM_DEFINE)
