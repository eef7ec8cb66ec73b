#include "models/polymers/frmech2.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FRMECH2, Model, "FRMECH2")

void KX_FRMECH2::Assignments(Assigner& a) { AssignFrMechanism(*this, a, &EPSMON); }

double KX_FRMECH2::Sigma184050864(KX_StringSetIter&) { return FrSpecialInitiationExponentSum(*this); }

// A reagent group whose consumption is stated whatever the reaction's switch
// (a hidden reaction's rate constants are zero, an empty code set sums to
// nothing): for each reagent j its consumption, then its rate constants, code
// outer and monomer inner.
template <class Rate>
static void ReagentsAlwaysConsumed(EqnSink& s, KX_FRMECH2& m, int g, KX_STRINGSET& reagents, KX_STRINGSET& codes,
                                   const char* consumed, const FrRateLabels& l) {
  KX_FRGLOBAL2& fr = *m.FR;
  for (KX_StringSetIter j(FrSet(s, reagents)); j.Next();) {
    s.Eq(g, consumed, FrConsumption(m, j.v(), 1e4, FrRadicalConsumptionSum<Rate>(s, m, codes, j.v())));
    const bool hidden = FrHidden(s, fr, Rate::kSwitch);
    for (KX_StringSetIter r(FrSet(s, codes)); r.Next();)
      for (KX_StringSetIter mon(FrSet(s, fr.MONSET)); mon.Next();)
        FrRateConstant<Rate>(s, g, hidden, l.hidden, l.active, m, r.v(), mon.v(), j.v());
  }
}

void KX_FRMECH2::Equations(EqnSink& s) {
  KX_FRGLOBAL2& fr = *FR;
  FrConcentrationsAndIdleRates(s, *this);

  // 3: each initiator's consumption, then its decomposition rate constants.
  for (KX_StringSetIter i(FrSet(s, fr.INISET)); i.Next();) {
    s.Eq(3, "KX_Eqn3", FrInitiatorConsumption(s, *this, i.v()));
    const bool hidden = FrHidden(s, fr, FrRateID::kSwitch);
    for (KX_StringSetIter id(FrSet(s, fr.IDSET)); id.Next();)
      FrRateConstant<FrRateID>(s, 3, hidden, "KX_Eqn4", "KX_Eqn5", *this, id.v(), i.v());
  }

  // 4: each co-initiator's rate (consumed when the exponents pass RMIN), then
  // its special-initiation rate constants.
  for (KX_StringSetIter c(FrSet(s, fr.CINISET)); c.Next();) {
    if (Sigma184050864(c) > s.val(RMIN))
      s.Eq(4, "KX_Eqn6", FrConsumption(*this, c.v(), 1e4, FrSpecialInitiationSum(s, *this, c.v())));
    else
      s.Eq(4, "KX_Eqn7", +Ex((*RATES)(c.v())));
    const bool hidden = FrHidden(s, fr, FrRateSI::kSwitch);
    for (KX_StringSetIter si(FrSet(s, fr.SISET)); si.Next();)
      for (KX_StringSetIter m(FrSet(s, fr.MONSISET)); m.Next();)
        FrRateConstant<FrRateSI>(s, 4, hidden, "KX_Eqn8", "KX_Eqn9", *this, si.v(), m.v(), c.v());
  }

  static const FrRateLabels kRates[9] = {{"KX_Eqn10", "KX_Eqn11"}, {"KX_Eqn12", "KX_Eqn13"}, {"KX_Eqn14", "KX_Eqn15"},
                                         {"KX_Eqn24", "KX_Eqn25"}, {"KX_Eqn26", "KX_Eqn27"}, {"KX_Eqn28", "KX_Eqn29"},
                                         {"KX_Eqn30", "KX_Eqn31"}, {"KX_Eqn35", "KX_Eqn36"}, {"KX_Eqn37", "KX_Eqn38"}};
  FrChainRateConstants(s, *this, kRates);
  ReagentsAlwaysConsumed<FrRateCTA>(s, *this, 8, fr.AGSET, fr.CTASET, "KX_Eqn16", {"KX_Eqn17", "KX_Eqn18"});
  FrGuardedReagents<FrRateCX>(s, *this, 9, fr.INHSET, fr.CXSET,
                              {"KX_Eqn23", "KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn22"}, 1e4);
  FrTerminationRateConstants(s, *this, kRates);
  ReagentsAlwaysConsumed<FrRateCTS>(s, *this, 14, fr.SOLSET, fr.CTSSET, "KX_Eqn32", {"KX_Eqn33", "KX_Eqn34"});
  FrScissionRateConstants(s, *this, kRates);
  FrBalances<KX_FRMECH2>(s, *this, 6).Send();
}

KX_FR_SUMS(KX_FR_SUM_DEFINE_FRMECH2)
