// The stage's balances, holdup split, property bindings, densities,
// volumes, outlet flows and flooding bindings.
#include "models/columns/stage.h"

using namespace kx;

void KX_STAGE::EqBalances(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqBalancesReverse(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqHoldupSplit(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqSubcooledDecanterProps(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqDensitiesVolumes(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqOutletFlows(EqnSink&) {
  // filled by the equation-tree engineer
}

void KX_STAGE::EqFloodingBindings(EqnSink&) {
  // filled by the equation-tree engineer
}
