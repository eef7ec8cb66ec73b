#include "models/columns/stage.h"

using namespace kx;

KX_FRAME_DEFINE(KX_STAGE, Model, "STAGE")

void KX_STAGE::Assignments(Assigner&) {}

void KX_STAGE::Equations(EqnSink& s) {
  if (!s.val(REVERSEFLOW))
    EqBalances(s);
  else
    EqBalancesReverse(s);
  EqHoldupSplit(s);
  EqSubcooledDecanterProps(s);
  EqDensitiesVolumes(s);
  EqOutletFlows(s);
  EqFloodingBindings(s);
  EqHydraulics(s);
  EqWeepingVapourDrop(s);
  EqReactions(s);
  EqHeatTransfer(s);
  EqDrawsRelief(s);
  EqFeedsAbove(s);
  EqVapourOutletInlet(s);
  EqFeedsOnStage(s);
}
