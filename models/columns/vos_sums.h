// The sums that the VOS column's stage and its reboiler send in their
// equations, by what they sum (vos_runs.h builds their runs), and the form
// of the numeric functions of the VOS column's types that evaluate a run.
#pragma once

namespace kx::columns {

enum VosSum {
  kHoldup,                // MC over the components
  kReliefComponent,       // RELIEF flow z(i)
  kFeedComponent,         // FON flow z(i)
  kAboveLiquidComponent,  // FL_AB X_AB(i) over ABOVES
  kReliefFlow,            // RELIEF flow
  kFeedEnthalpy,          // FON flow h
  kAboveLiquidEnthalpy,   // FL_AB HL_AB over ABOVES
  kOnVapour,              // FV_ON over ONS
  kFeedVapourFlow,        // whole vapour feeds' flow
  kOnLiquid,              // FL_ON over ONS
  kAboveLiquid,           // FL_AB over ABOVES
  kLiquidFeedFlow,        // whole liquid feeds' flow
  kVapourDraws,           // VAPDRAW flow
  kAboveVapour,           // FV_AB over ABOVES
  kLiquidDraws,           // LIQDRAW flow
  kOverflows,             // FL_OVER over the liquid draws
  kFeedVapourEnthalpy,    // whole vapour feeds' flow h
  kOnVapourEnthalpy,      // FV_ON HV_ON over ONS
  kOnVapourComponent,     // FV_ON Y_ON(i) over ONS
  kFeedVapourComponent,   // whole vapour feeds' flow z(i)
  kAboveVapourComponent,  // FV_AB Y_AB(i) over ABOVES
  kAboveVapourEnthalpy,   // FV_AB HV_AB over ABOVES
  kOnLiquidEnthalpy,      // FL_ON HL_ON over ONS
  kLiquidFeedEnthalpy,    // whole liquid feeds' flow h
  kLiquidFeedComponent,   // whole liquid feeds' flow z(i)
  kOnLiquidComponent,     // FL_ON X_ON(i) over ONS
  kHeatIn,                // IN_HS heat flows
  // Only the stage sends these (KX_STAGEVOS::Run).
  kPanelVolumes,                // VLP over the panels
  kPanelFlows,                  // QL_OUTM over the panels
  kAboveVapourComponentPadded,  // (FV_AB + EPS) Y_AB(i) over ABOVES
  kAboveVapourEnthalpyPadded,   // (FV_AB + EPS) HV_AB over ABOVES
};

}  // namespace kx::columns

// One numeric function of CLASS: the value of the run CLASS::Run builds
// for `run` (SigmaOf, frame/run_value.h). Its parameters P, as the types'
// tables write them: N none; S one string-set iterator, whose current
// element is the run's component; U one that is not read.
#define KX_VOS_SUM_PARAMS_N ()
#define KX_VOS_SUM_PARAMS_U (KX_StringSetIter&)
#define KX_VOS_SUM_PARAMS_S (KX_StringSetIter & i)
#define KX_VOS_SUM_ELEMENT_N nullptr
#define KX_VOS_SUM_ELEMENT_U nullptr
#define KX_VOS_SUM_ELEMENT_S i.v()
#define KX_VOS_SUM_FUNCTION(CLASS, name, P, run)                                                    \
  double CLASS::name KX_VOS_SUM_PARAMS_##P {                                                        \
    return kx::SigmaOf(*this, [&](kx::EqnSink& s) { return Run(s, run, KX_VOS_SUM_ELEMENT_##P); }); \
  }
