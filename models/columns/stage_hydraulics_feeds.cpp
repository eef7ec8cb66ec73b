// The stage's hydraulics, weeping, reactions, heat transfer, draws and
// feeds.
#include "models/columns/stage.h"

using namespace kx;

void KX_STAGE::EqHydraulics(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqWeepingVapourDrop(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqReactions(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqHeatTransfer(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqDrawsRelief(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqFeedsAbove(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqVapourOutletInlet(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqFeedsOnStage(EqnSink&) {
  // filled by the equation-tree engineer
}
