#include "models/polymers/frmech.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FRMECH, Model, "FRMECH")

void KX_FRMECH::Assignments(Assigner& a) { AssignFrMechanism(*this, a, nullptr); }

double KX_FRMECH::Sigma183450248(KX_StringSetIter&) { return FrSpecialInitiationExponentSum(*this); }

void KX_FRMECH::Equations(EqnSink& s) {
  KX_FRGLOBAL& fr = *FR;
  FrConcentrationsAndIdleRates(s, *this);

  // 3: each initiator's consumption, then its decomposition rate constants.
  for (KX_StringSetIter i(FrSet(s, fr.INISET)); i.Next();) {
    s.Eq(3, "KX_Eqn3", FrInitiatorConsumption(s, *this, i.v()));
    if (FrEmpty(s, fr.IDSET)) continue;
    const bool hidden = FrHidden(s, fr, FrRateID::kSwitch);
    for (KX_StringSetIter id(FrSet(s, fr.IDSET)); id.Next();)
      FrRateConstant<FrRateID>(s, 3, hidden, "KX_Eqn4", "KX_Eqn5", *this, id.v(), i.v());
  }

  // 4: each co-initiator's special-initiation rate constants, then its rate.
  for (KX_StringSetIter c(FrSet(s, fr.CINISET)); c.Next();) {
    if (FrEmpty(s, fr.SISET)) {
      s.Eq(4, "KX_Eqn11", +Ex((*RATES)(c.v())));
    } else if (FrHidden(s, fr, FrRateSI::kSwitch)) {
      for (KX_StringSetIter si(FrSet(s, fr.SISET)); si.Next();)
        for (KX_StringSetIter m(FrSet(s, fr.MONSISET)); m.Next();)
          FrRateConstant<FrRateSI>(s, 4, true, "KX_Eqn6", "KX_Eqn8", *this, si.v(), m.v(), c.v());
      s.Eq(4, "KX_Eqn7", +Ex((*RATES)(c.v())));
    } else {
      for (KX_StringSetIter m(FrSet(s, fr.MONSISET)); m.Next();)
        for (KX_StringSetIter si(FrSet(s, fr.SISET)); si.Next();)
          FrRateConstant<FrRateSI>(s, 4, false, "KX_Eqn6", "KX_Eqn8", *this, si.v(), m.v(), c.v());
      if (Sigma183450248(c) > s.val(RMIN))
        s.Eq(4, "KX_Eqn9", FrConsumption(*this, c.v(), 1e4, FrSpecialInitiationSum(s, *this, c.v())));
      else
        s.Eq(4, "KX_Eqn10", +Ex((*RATES)(c.v())));
    }
  }

  static const FrRateLabels kRates[9] = {{"KX_Eqn12", "KX_Eqn13"}, {"KX_Eqn14", "KX_Eqn15"}, {"KX_Eqn16", "KX_Eqn17"},
                                         {"KX_Eqn28", "KX_Eqn29"}, {"KX_Eqn30", "KX_Eqn31"}, {"KX_Eqn32", "KX_Eqn33"},
                                         {"KX_Eqn34", "KX_Eqn35"}, {"KX_Eqn41", "KX_Eqn42"}, {"KX_Eqn43", "KX_Eqn44"}};
  FrChainRateConstants(s, *this, kRates);
  FrGuardedReagents<FrRateCTA>(s, *this, 8, fr.AGSET, fr.CTASET,
                               {"KX_Eqn22", "KX_Eqn18", "KX_Eqn19", "KX_Eqn20", "KX_Eqn21"}, 1e8);
  FrGuardedReagents<FrRateCX>(s, *this, 9, fr.INHSET, fr.CXSET,
                              {"KX_Eqn27", "KX_Eqn23", "KX_Eqn24", "KX_Eqn25", "KX_Eqn26"}, 1e8);
  FrTerminationRateConstants(s, *this, kRates);
  FrGuardedReagents<FrRateCTS>(s, *this, 14, fr.SOLSET, fr.CTSSET,
                               {"KX_Eqn40", "KX_Eqn36", "KX_Eqn37", "KX_Eqn38", "KX_Eqn39"}, 1e8);
  FrScissionRateConstants(s, *this, kRates);
  FrBalances<KX_FRMECH>(s, *this, 0).Send();
}

KX_FR_SUMS(KX_FR_SUM_DEFINE_FRMECH)
