// The numeric sums of the Ziegler-Natta kinetics: one for each sum (run)
// that the equations send, evaluating that very run, as ZnRuns builds it for
// the equations, from the current values of the model's variables and
// parameters and of its scheme's sets, rate constants and orders. Each takes
// the iterators of the loops around its run, outermost first, whether it
// reads them or not. A run sent in several places has a function for each.
// The host reaches them through the library's exports; the library calls
// none of them.
#include "frame/run_value.h"
#include "models/polymers/zieglernatta4_runs.h"

using namespace kx;

template <class Build>
double KX_ZIEGLERNATTA4::SumValue(Build build) {
  // The run is built as the set-up pass builds it (reading with v) and evaluated.
  return RunValue(*this, [&](EqnSink& s) {
    const ZnSets z(s, *this);
    const ZnRuns run(*this, z, s);
    return build(run);
  });
}

// Parameters: N none; S one string iterator (a_); I one integer iterator
// (j_); SI, IS both, in that order; ISS j_, a_ and a string iterator not
// read; I5 j_ and five string iterators not read. An iterator is read (v)
// only where the run reads its element.
#define KX_ZN4_PARAMS_N ()
#define KX_ZN4_PARAMS_S (KX_StringSetIter & a_)
#define KX_ZN4_PARAMS_I (KX_IntegerSetIter & j_)
#define KX_ZN4_PARAMS_SI (KX_StringSetIter & a_, KX_IntegerSetIter & j_)
#define KX_ZN4_PARAMS_IS (KX_IntegerSetIter & j_, KX_StringSetIter & a_)
#define KX_ZN4_PARAMS_ISS (KX_IntegerSetIter & j_, KX_StringSetIter & a_, KX_StringSetIter&)
#define KX_ZN4_PARAMS_I5                                                                               \
  (KX_IntegerSetIter & j_, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&, \
   KX_StringSetIter&)
// The named iterators, marked used where a run does not read them.
#define KX_ZN4_NAMED_N
#define KX_ZN4_NAMED_S (void)a_;
#define KX_ZN4_NAMED_I (void)j_;
#define KX_ZN4_NAMED_SI (void)a_, (void)j_;
#define KX_ZN4_NAMED_IS (void)a_, (void)j_;
#define KX_ZN4_NAMED_ISS (void)a_, (void)j_;
#define KX_ZN4_NAMED_I5 (void)j_;

// y(number, parameters, the run built by the sums `run`).
// clang-format off
#define KX_ZN4_SUMS(y) \
  /* 32-41: the component rates */ \
  y(149311032, S, run.ActivationOf(a_.v())) \
  y(149312592, S, run.ActivationTo(a_.v())) \
  y(149312792, S, run.Reverse(KX_ZN4_TYPE(SRH), a_.v())) \
  y(149314432, S, run.ByCatalyst(KX_ZN4_TYPE(SAH), a_.v())) \
  y(149316912, S, run.ByChains(KX_ZN4_TYPE(CTH), a_.v())) \
  y(149318592, S, run.BySite(KX_ZN4_TYPE(SDH), *CAS, a_.v())) \
  y(149319672, S, run.BySite(KX_ZN4_TYPE(SIH), *SUMCVS, a_.v())) \
  y(149321152, S, run.ByCatalyst(KX_ZN4_TYPE(SAC), a_.v())) \
  y(149322752, S, run.ByChains(KX_ZN4_TYPE(CTC), a_.v())) \
  y(149324752, S, run.BySite(KX_ZN4_TYPE(SDC), *CAS, a_.v())) \
  y(149325952, S, run.PoisoningOf(a_.v())) \
  y(149325752, S, run.ByCatalyst(KX_ZN4_TYPE(SAE), a_.v())) \
  y(149329272, S, run.ByChains(KX_ZN4_TYPE(CTE), a_.v())) \
  y(149629496, S, run.BySite(KX_ZN4_TYPE(SDE), *CAS, a_.v())) \
  y(149631216, S, run.ByChains(KX_ZN4_TYPE(CTA), a_.v())) \
  y(149633656, S, run.ByChains(KX_ZN4_TYPE(CTS), a_.v())) \
  y(149635176, S, run.Poisonings()) \
  y(149636376, S, run.Reverse(KX_ZN4_TYPE(SRP), a_.v())) \
  y(149638336, S, run.BySite(KX_ZN4_TYPE(SDP), *CAS, a_.v())) \
  y(149639616, S, run.BySite(KX_ZN4_TYPE(SIP), *SUMCVS, a_.v())) \
  y(149640496, S, run.PoisoningBy(a_.v())) \
  y(149641696, S, run.ByCatalyst(KX_ZN4_TYPE(SAM), a_.v())) \
  y(149642576, S, run.ByChains(KX_ZN4_TYPE(CTM), a_.v())) \
  y(149645856, S, run.ByChains(KX_ZN4_TYPE(CP), a_.v())) \
  y(149646856, S, run.BySite(KX_ZN4_TYPE(SDM), *CAS, a_.v())) \
  y(149648496, S, run.BySite(KX_ZN4_TYPE(CI), *SUMCVS, a_.v())) \
  /* 42-46: the site totals and the polymer's mass */ \
  y(149574048, I, run.VacantSites(j_.v())) \
  y(149649896, N, run.MonomerMass()) \
  y(149650456, N, run.RoleMass(run.z.h2)) \
  y(149650416, N, run.RoleMass(run.z.ag)) \
  y(149651776, N, run.RoleMass(run.z.sol)) \
  y(149651656, N, run.RoleMass(run.z.poi)) \
  y(149653576, N, run.RoleMass(run.z.cocat)) \
  y(149653336, N, run.RoleMass(run.z.byp)) \
  y(149654056, N, run.RoleMass(run.z.don)) \
  /* 47: the potential, dead and vacant sites of catalyst a */ \
  y(149656256, S, run.ActivationTo(a_.v())) \
  y(149656856, S, run.Activating(KX_ZN4_TYPE(SAC), run.z.cocat, a_.v())) \
  y(149658376, S, run.Activating(KX_ZN4_TYPE(SAE), run.z.don, a_.v())) \
  y(149660976, S, run.Activating(KX_ZN4_TYPE(SAH), run.z.h2, a_.v())) \
  y(149661896, S, run.Activating(KX_ZN4_TYPE(SAM), run.z.mon, a_.v())) \
  y(149663096, S, run.SpontaneousActivation(a_.v())) \
  y(149664056, S, run.Deactivating(KX_ZN4_TYPE(SDH), run.z.h2, a_.v())) \
  y(149667256, S, run.Deactivating(KX_ZN4_TYPE(SDP), run.z.poi, a_.v())) \
  y(149668976, S, run.Deactivating(KX_ZN4_TYPE(SDM), run.z.mon, a_.v())) \
  y(149670376, S, run.Deactivating(KX_ZN4_TYPE(SDC), run.z.cocat, a_.v())) \
  y(149671896, S, run.Deactivating(KX_ZN4_TYPE(SDE), run.z.don, a_.v())) \
  y(149673096, S, run.SpontaneousDeactivating(a_.v())) \
  y(149676376, SI, run.ActivatingAt(KX_ZN4_TYPE(SAC), run.z.cocat, a_.v(), j_.v())) \
  y(149677376, SI, run.ActivatingAt(KX_ZN4_TYPE(SAE), run.z.don, a_.v(), j_.v())) \
  y(149678776, SI, run.ActivatingAt(KX_ZN4_TYPE(SAH), run.z.h2, a_.v(), j_.v())) \
  y(149680496, SI, run.ActivatingAt(KX_ZN4_TYPE(SAM), run.z.mon, a_.v(), j_.v())) \
  y(149681776, SI, run.SpontaneousActivationAt(a_.v(), j_.v())) \
  y(149682936, SI, run.OnVacant(KX_ZN4_TYPE(CI), run.z.mon, a_.v(), j_.v())) \
  y(149684136, SI, run.Transfer(KX_ZN4_TYPE(CTH), run.z.h2, j_.v())) \
  y(149686976, SI, run.Transfer(KX_ZN4_TYPE(CTE), run.z.don, j_.v())) \
  y(149687776, SI, run.Transfer(KX_ZN4_TYPE(CTC), run.z.cocat, j_.v())) \
  y(149689856, SI, run.Transfer(KX_ZN4_TYPE(CTA), run.z.ag, j_.v())) \
  y(149691856, SI, run.Transfer(KX_ZN4_TYPE(CTS), run.z.sol, j_.v())) \
  y(149625176, SI, run.SpontaneousTransfer(j_.v())) \
  y(149625696, SI, run.OnVacant(KX_ZN4_TYPE(SDH), run.z.h2, a_.v(), j_.v())) \
  y(149627696, SI, run.OnVacant(KX_ZN4_TYPE(SIH), run.z.h2, a_.v(), j_.v())) \
  y(149629376, SI, run.Reverting(KX_ZN4_TYPE(SRH), run.z.h2, a_.v(), j_.v())) \
  y(149742064, SI, run.OnVacant(KX_ZN4_TYPE(SDP), run.z.poi, a_.v(), j_.v())) \
  y(149743224, SI, run.OnVacant(KX_ZN4_TYPE(SIP), run.z.poi, a_.v(), j_.v())) \
  y(149744864, SI, run.Reverting(KX_ZN4_TYPE(SRP), run.z.poi, a_.v(), j_.v())) \
  y(149745264, SI, run.OnVacant(KX_ZN4_TYPE(SDM), run.z.mon, a_.v(), j_.v())) \
  y(149747064, SI, run.OnVacant(KX_ZN4_TYPE(SDC), run.z.cocat, a_.v(), j_.v())) \
  y(149748664, SI, run.OnVacant(KX_ZN4_TYPE(SDE), run.z.don, a_.v(), j_.v())) \
  y(149749304, SI, run.SpontaneousDeactivationOf(a_.v(), j_.v())) \
  /* 48: the inhibited sites at j of catalyst a */ \
  y(149533152, I, run.InhibitedSites(j_.v())) \
  y(149750904, IS, run.OnVacant(KX_ZN4_TYPE(SIH), run.z.h2, a_.v(), j_.v())) \
  y(149752544, IS, run.Reverting(KX_ZN4_TYPE(SRH), run.z.h2, a_.v(), j_.v())) \
  y(149753504, IS, run.OnVacant(KX_ZN4_TYPE(SIP), run.z.poi, a_.v(), j_.v())) \
  y(149754664, IS, run.Reverting(KX_ZN4_TYPE(SRP), run.z.poi, a_.v(), j_.v())) \
  /* 49, 51: the chains at site j (of monomer a) */ \
  y(149535648, I, run.LiveChains(j_.v())) \
  y(149756824, IS, run.Stopping(KX_ZN4_TYPE(SDC), run.z.cocat, j_.v())) \
  y(149757824, IS, run.Stopping(KX_ZN4_TYPE(SDE), run.z.don, j_.v())) \
  y(149759704, IS, run.Stopping(KX_ZN4_TYPE(SDH), run.z.h2, j_.v())) \
  y(149761344, IS, run.Stopping(KX_ZN4_TYPE(SDP), run.z.poi, j_.v())) \
  y(149762304, IS, run.Stopping(KX_ZN4_TYPE(SDM), run.z.mon, j_.v())) \
  y(149762864, IS, run.SpontaneousStopping(j_.v())) \
  y(149763464, IS, run.TransferringFrom(KX_ZN4_TYPE(CTH), run.z.h2, j_.v(), a_.v())) \
  y(149764744, IS, run.TransferringFrom(KX_ZN4_TYPE(CTC), run.z.cocat, j_.v(), a_.v())) \
  y(149765384, IS, run.TransferringFrom(KX_ZN4_TYPE(CTS), run.z.sol, j_.v(), a_.v())) \
  y(149767584, IS, run.TransferringFrom(KX_ZN4_TYPE(CTA), run.z.ag, j_.v(), a_.v())) \
  y(149768944, IS, run.TransferringFrom(KX_ZN4_TYPE(CTE), run.z.don, j_.v(), a_.v())) \
  y(149770224, IS, run.TransferringFrom(KX_ZN4_TYPE(CTM), run.z.mon, j_.v(), a_.v())) \
  y(149771384, IS, run.SpontaneousTransferFrom(j_.v(), a_.v())) \
  y(149773304, IS, run.InitiatedWith(j_.v(), a_.v())) \
  y(149773864, IS, run.TransferredTo(j_.v(), a_.v())) \
  y(149776384, IS, run.PropagatedWith(j_.v(), a_.v())) \
  y(149777144, IS, run.PropagatingFrom(j_.v(), a_.v())) \
  y(149780704, ISS, run.InitiatedWith(j_.v(), a_.v())) \
  y(149781664, ISS, run.TransferredTo(j_.v(), a_.v())) \
  y(149783064, ISS, run.PropagatedWith(j_.v(), a_.v())) \
  y(149785384, ISS, run.GrowthStop(j_.v(), a_.v())) \
  y(149784784, ISS, run.TdbPropagation(j_.v(), *MU0)) \
  y(149786304, ISS, run.SegmentFlowOverSites(run.z.Segment(run.s, a_.v()))) \
  y(149788504, IS, run.InitiatedWith(j_.v(), a_.v())) \
  y(149790264, IS, run.TransferredTo(j_.v(), a_.v())) \
  y(149791544, IS, run.PropagatedWith(j_.v(), a_.v())) \
  y(149850128, IS, run.LiveChains(j_.v())) \
  /* 51: the polymer's site attributes at j (polymer a) */ \
  y(149793544, IS, run.AllInitiation(j_.v())) \
  y(149730104, IS, run.AllTransferTo(j_.v())) \
  y(149731664, IS, run.LiveMomentPropagation(j_.v())) \
  y(149733504, IS, run.DifferentPairs(j_.v())) \
  y(149737344, IS, run.GrowthShare(j_.v())) \
  y(149739304, IS, run.TdbLiveMoment(j_.v())) \
  y(149740384, I5, run.SiteSum("SSMOM")) \
  y(149740584, I5, run.FirstMoments(j_.v())) \
  y(149903480, I5, run.MonomerSegmentFlows()) \
  y(149905040, IS, run.AllInitiation(j_.v())) \
  y(149906200, IS, run.AllTransferTo(j_.v())) \
  y(149909600, IS, run.TdbPropagation(j_.v(), *MU0)) \
  y(149910840, IS, run.SiteSum("SZMOM")) \
  y(149911320, IS, run.AllInitiation(j_.v())) \
  y(149912920, IS, run.AllTransferTo(j_.v())) \
  y(149913800, IS, run.AllPropagation(j_.v())) \
  y(149915640, IS, run.PropagationMoments(j_.v(), 2)) \
  y(149917440, IS, run.TdbPropagation(j_.v(), *FEG)) \
  y(149919560, IS, run.SegmentSum("LSSFLOW", j_.v())) \
  y(149920440, IS, run.AllSegmentsSum("SSFLOW")) \
  y(149921760, IS, run.AllInitiation(j_.v())) \
  y(149923560, IS, run.AllTransferTo(j_.v())) \
  y(149925800, IS, run.SecondMomentPropagation(j_.v())) \
  y(149928560, IS, run.PropagationMoments(j_.v(), 3)) \
  y(149931400, IS, run.TdbPropagation(j_.v(), *FEG)) \
  y(149932400, IS, run.SegmentSum("LSSFLOW", j_.v())) \
  y(149932600, IS, run.SiteSum("SSMOM")) \
  y(149933040, IS, run.AllSegmentsSum("SSFLOW")) \
  y(149870280, I, run.Atactic(j_.v())) \
  y(149872400, I, run.AllPropagation(j_.v())) \
  y(149874040, I, run.Transfer(KX_ZN4_TYPE(CTH), run.z.h2, j_.v())) \
  y(149876040, I, run.Transfer(KX_ZN4_TYPE(CTC), run.z.cocat, j_.v())) \
  y(149876680, I, run.Transfer(KX_ZN4_TYPE(CTS), run.z.sol, j_.v())) \
  y(149879160, I, run.Transfer(KX_ZN4_TYPE(CTA), run.z.ag, j_.v())) \
  y(149881320, I, run.Transfer(KX_ZN4_TYPE(CTE), run.z.don, j_.v())) \
  y(149883920, I, run.SpontaneousTransfer(j_.v())) \
  y(149883960, I, run.AllTransferTo(j_.v())) \
  y(149885560, I, run.Dying(KX_ZN4_TYPE(SDC), run.z.cocat, j_.v())) \
  y(149887640, I, run.Dying(KX_ZN4_TYPE(SDE), run.z.don, j_.v())) \
  y(149889000, I, run.Dying(KX_ZN4_TYPE(SDH), run.z.h2, j_.v())) \
  y(149889840, I, run.Dying(KX_ZN4_TYPE(SDP), run.z.poi, j_.v())) \
  y(149892160, I, run.SpontaneousDying(j_.v())) \
  y(149892400, I, run.Dying(KX_ZN4_TYPE(SDM), run.z.mon, j_.v())) \
  y(149895400, I, run.TdbConsumption(j_.v())) \
  /* 52: the terminal-double-bond segment at j */ \
  y(149808240, N, run.TdbSegmentFlows()) \
  y(149807824, N, run.SiteSum("SZMOM")) \
  y(149897400, IS, run.Leaving(KX_ZN4_LEAVING(CTH), run.z.h2, j_.v())) \
  y(149899920, IS, run.Leaving(KX_ZN4_LEAVING(CTC), run.z.cocat, j_.v())) \
  y(149902840, IS, run.Leaving(KX_ZN4_LEAVING(CTS), run.z.sol, j_.v())) \
  y(149978688, IS, run.Leaving(KX_ZN4_LEAVING(CTA), run.z.ag, j_.v())) \
  y(149980888, IS, run.Leaving(KX_ZN4_LEAVING(CTE), run.z.don, j_.v())) \
  y(149983448, IS, run.SpontaneousLeaving(j_.v())) \
  y(149984968, IS, run.Leaving(KX_ZN4_LEAVING(CTM), run.z.mon, j_.v())) \
  y(149986688, IS, run.TdbConsumption(j_.v()))
// clang-format on

#define KX_ZN4_SUM(N, P, ...)                                                         \
  double KX_ZIEGLERNATTA4::Sigma##N KX_ZN4_PARAMS_##P {                               \
    KX_ZN4_NAMED_##P return SumValue([&](const ZnRuns& run) { return __VA_ARGS__; }); \
  }
KX_ZN4_SUMS(KX_ZN4_SUM)
