// The numeric functions of the free-radical mechanisms: one for each run
// (sum) that the balances send, evaluating that very run from the members'
// current values, so that a function and its run cannot differ. A run sent
// several times has as many functions. KX_FRMECH and KX_FRMECH2 number the
// same functions differently; the one table below gives both numbers.
#pragma once
#include "frame/run_value.h"
#include "models/polymers/fr_balances.h"

// y(number in KX_FRMECH2, number in KX_FRMECH, parameters, the run built by
// the balances b). Parameters: N none; S one iterator, whose current element
// is s; U one iterator that is not read; T two iterators, s and t.
// clang-format off
#define KX_FR_SUMS(y) \
  y(148543680, 147716256, S, b.Catalysed(s)) \
  y(148543800, 147715976, S, b.Decomposition(s)) \
  y(148546320, 147718776, S, b.SpecialInitiation(s)) \
  y(148550080, 147724096, S, b.template RadicalConsumption<FrRateCTA>(b.fr.CTASET, s)) \
  y(148553280, 147725096, S, b.template RadicalConsumption<FrRateCX>(b.fr.CXSET, s)) \
  y(148554760, 147728136, S, b.template RadicalConsumption<FrRateCTS>(b.fr.CTSSET, s)) \
  y(148557920, 147730416, S, b.RSI(s)) \
  y(148560560, 147732336, S, b.RCI(s)) \
  y(148561880, 147734176, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(148562520, 147735536, N, b.SegmentMassFlow()) \
  y(148562640, 147735056, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(148800344, 148414800, U, b.Total(*b.m.LAM1)) \
  y(148804952, 148421200, U, b.Total(*b.m.MU0)) \
  y(148806616, 148422480, N, b.Total(*b.m.FEG)) \
  y(148807192, 148422768, U, b.Total(*b.m.CONC)) \
  y(148816088, 148366256, N, b.Total(*b.m.MU1)) \
  y(148869512, 148471552, S, b.FirstMomentEnded(*b.m.K_TC, b.fr.TCSET, s)) \
  y(148869952, 148473272, S, b.FirstMomentEnded(*b.m.K_TD, b.fr.TDSET, s)) \
  y(148872632, 148474712, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(148873112, 148497792, N, b.TransferLoss()) \
  y(148874192, 148431712, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(148874672, 148431872, N, b.ChainInitiation()) \
  y(148876672, 148433512, N, b.QSI()) \
  y(148877272, 148436152, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(148879032, 148437352, N, b.LiveByMonomer(*b.m.K_CP, b.fr.CPSET)) \
  y(148880192, 148482752, N, b.FirstMomentPolymerTransfer()) \
  y(148881912, 148484112, U, b.PropagationByFraction()) \
  y(148883392, 148485832, S, b.PropagationByFractionOf(s)) \
  y(148885032, 148520520, N, b.QSI()) \
  y(148885112, 148486432, N, b.InitiatedChainsByMonomer()) \
  y(148887872, 148567520, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(148888592, 148490032, N, b.SecondMomentGrowth()) \
  y(148890592, 147735816, N, b.ReagentMass(b.fr.INISET)) \
  y(148891352, 147737896, N, b.ReagentMass(b.fr.CINISET)) \
  y(148891952, 147737656, N, b.ReagentMass(b.fr.AGSET)) \
  y(148892592, 147739256, N, b.ReagentMass(b.fr.SOLSET)) \
  y(148892832, 147739336, N, b.ReagentMass(b.fr.INHSET)) \
  y(148893872, 147740136, N, b.PrimaryInitiation()) \
  y(148896232, 147740896, N, b.RID()) \
  y(148896752, 147741376, N, b.Consumed(*b.m.K_CTA, b.fr.CTASET, b.fr.AGSET)) \
  y(148897832, 147742816, N, b.Consumed(*b.m.K_CTS, b.fr.CTSSET, b.fr.SOLSET)) \
  y(148898472, 147744576, N, b.BetaScission()) \
  y(148899752, 147744936, S, b.TransferOf(*b.m.K_CTM, b.fr.CTMSET, b.fr.MONSET, *b.m.CONC, s)) \
  y(148900352, 147747136, S, b.TransferOf(*b.m.K_CTA, b.fr.CTASET, b.fr.AGSET, *b.m.CONC, s)) \
  y(148901592, 147746296, S, b.TransferOf(*b.m.K_CX, b.fr.CXSET, b.fr.INHSET, *b.m.CONC, s)) \
  y(148901792, 147747736, S, b.TransferOf(*b.m.K_CTS, b.fr.CTSSET, b.fr.SOLSET, *b.m.CONC, s)) \
  y(148902392, 147748536, S, b.BetaScissionOf(s)) \
  y(148903592, 147749656, S, b.TransferOf(*b.m.K_CTP, b.fr.CTPSET, b.fr.MONSET, *b.m.LAM1, s)) \
  y(148905312, 148438912, S, b.RCI(s)) \
  y(148906552, 148439632, S, b.RSI(s)) \
  y(148909392, 148443392, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(148910192, 148442512, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(148911592, 148444632, S, b.PropagationOut(s)) \
  y(148912352, 148445232, S, b.TerminationOut(*b.m.K_TC, b.fr.TCSET, s)) \
  y(148913592, 148447672, S, b.PolymerTransferIn(s)) \
  y(148913952, 148446432, S, b.TerminationOut(*b.m.K_TD, b.fr.TDSET, s)) \
  y(148915152, 148448872, S, b.BranchingIn(s)) \
  y(148915672, 148448232, S, b.BranchingOut(s)) \
  y(148916792, 148450752, T, b.PropagationToAll(t, s)) \
  y(148917392, 148450392, T, b.PropagationFromOthers(t, s)) \
  y(148919552, 148451592, N, b.QCX()) \
  y(148919912, 148453032, N, b.QCX()) \
  y(148921352, 148454952, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(148922032, 148456312, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(148923352, 148457872, N, b.RID()) \
  y(148924912, 148459072, N, b.QSI()) \
  y(148927912, 148461112, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(148929352, 148462912, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(148930632, 148462272, N, b.QCX()) \
  y(148932472, 148465392, S, b.RCI(s)) \
  y(148933192, 148466792, S, b.RSI(s)) \
  y(148934792, 148468432, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(148936032, 148469072, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(148936712, 148470312, S, b.FirstMomentTransferLoss(s)) \
  y(148937952, 148469912, S, b.FirstMomentTransferGain(s)) \
  y(148943592, 148541840, N, b.TerminatedPairs(*b.m.K_TC, b.fr.TCSET)) \
  y(148955872, 148493712, N, b.SecondMomentCross()) \
  y(148957512, 148495872, N, b.SecondMomentEnded()) \
  y(148958032, 148495152, N, b.SecondMomentTransferLoss()) \
  y(148958552, 148497632, T, b.Disproportionation(s, t)) \
  y(148959032, 148495312, T, b.Combination(s, t)) \
  y(148960312, 148497032, N, b.SecondMomentPolymerTransfer()) \
  y(148961552, 148500072, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(148962032, 148474232, N, b.TransferLoss()) \
  y(148962552, 148476712, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(148963792, 148477552, N, b.ChainInitiation()) \
  y(148966112, 148477832, N, b.QSI()) \
  y(148966952, 148480632, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(148967672, 148481352, N, b.LiveByMonomer(*b.m.K_CP, b.fr.CPSET)) \
  y(148969672, 148437992, N, b.SecondMomentPropagation()) \
  y(148970832, 148510760, N, b.InitiatedChains()) \
  y(148971352, 148488272, N, b.QSI()) \
  y(148974712, 148490352, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(148975912, 148568600, N, b.CombinedChains()) \
  y(148976552, 148505840, S, b.RSI(s)) \
  y(148979312, 148507960, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(148980832, 148508600, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(148981992, 148564400, N, b.InitiatedChains()) \
  y(148982832, 148510280, N, b.QSI()) \
  y(148984872, 148513080, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(148985512, 148514680, N, b.MomentGrowth(false)) \
  y(148986792, 148515440, N, b.MomentCross(false)) \
  y(148990232, 148517880, N, b.MomentCombination(false)) \
  y(148991872, 148563960, N, b.QSI()) \
  y(148992352, 148519680, N, b.InitiatedChains()) \
  y(148994432, 148523240, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(148996712, 148523520, N, b.MomentGrowth(true)) \
  y(148996992, 148525440, N, b.MomentCross(true)) \
  y(149000272, 148527280, N, b.MomentCombination(true)) \
  y(149001752, 148529000, N, b.LongChainBranching()) \
  y(149003232, 148530640, N, b.ShortChainBranching()) \
  y(149004472, 148531880, N, b.Propagation()) \
  y(149005472, 148533800, N, b.TerminatedPairs(*b.m.K_TD, b.fr.TDSET)) \
  y(149006912, 148533840, N, b.MonomerTransfer()) \
  y(149007632, 148534560, N, b.Consumed(*b.m.K_CTA, b.fr.CTASET, b.fr.AGSET)) \
  y(149008552, 148535640, N, b.Consumed(*b.m.K_CTS, b.fr.CTSSET, b.fr.SOLSET)) \
  y(149010312, 148539080, N, b.BetaScission()) \
  y(149010552, 148537760, N, b.Consumed(*b.m.K_CX, b.fr.CXSET, b.fr.INHSET)) \
  y(149012032, 148539520, N, b.Propagation())
// clang-format on

#define KX_FR_SUM_PARAMS_N ()
// The parameter is s_ because the rows' runs use the name s for the element, and
// KX_FR_SUM_ELEMENTS_S declares that name in the function's outermost block, where a parameter
// called s would clash with it.
#define KX_FR_SUM_PARAMS_S (KX_StringSetIter & s_)
// The iterator has no name and no element is declared for it, so a U row whose run mentions s does
// not compile. It stays in the signature because the caller still passes one.
#define KX_FR_SUM_PARAMS_U (KX_StringSetIter&)
// The first iterator gives s and the second t, whatever order the run takes them in: 148916792
// builds PropagationToAll(t, s), 148958552 Disproportionation(s, t). Both have the same type, so a
// caller that swaps them still compiles and gets the value for the wrong pair.
#define KX_FR_SUM_PARAMS_T (KX_StringSetIter & s_, KX_StringSetIter & t_)
#define KX_FR_SUM_ELEMENTS_N
#define KX_FR_SUM_ELEMENTS_U
// Reads the element the iterator stands on without advancing it, so the caller must have called
// Next() with success first. The semicolon belongs to the macro, because KX_FR_SUM_DEFINE puts
// none after it and the N and U forms are empty.
#define KX_FR_SUM_ELEMENTS_S const char* s = s_.v();
// Both elements are read before the run is built, so both iterators must already stand on one.
#define KX_FR_SUM_ELEMENTS_T \
  const char* s = s_.v();    \
  const char* t = t_.v();

// The declarations inside each class, and the definitions.
#define KX_FR_SUM_DECLARE_FRMECH2(N2, N1, P, ...) double Sigma##N2 KX_FR_SUM_PARAMS_##P;
// Takes the second number of a row and drops the first and the run: the first row becomes double
// Sigma147716256(KX_StringSetIter & s_). The parameter letter is pasted onto KX_FR_SUM_PARAMS_, so
// a new letter needs its own PARAMS and ELEMENTS macros. Two rows with the same number and the
// same parameters would declare one member twice, which does not compile.
#define KX_FR_SUM_DECLARE_FRMECH(N2, N1, P, ...) double Sigma##N1 KX_FR_SUM_PARAMS_##P;
// The run's text becomes the body of a generic lambda, since the type of b depends on the
// mechanism class; that is also why rows calling a member template must write b.template. The
// lambda captures s and t by reference, and they live until the Sigma function returns. Passing
// *this lets FrSumValue deduce the mechanism, so one row serves both classes. The run is variadic
// so that a comma outside parentheses would not split it.
#define KX_FR_SUM_DEFINE(Class, N, P, ...)                                                     \
  double Class::Sigma##N KX_FR_SUM_PARAMS_##P {                                                \
    KX_FR_SUM_ELEMENTS_##P return kx::FrSumValue(*this, [&](auto& b) { return __VA_ARGS__; }); \
  }
// For the one .cpp file of the class: these definitions are not inline, so expanding the table
// with this macro in a header would define every function once per including unit.
#define KX_FR_SUM_DEFINE_FRMECH2(N2, N1, P, ...) KX_FR_SUM_DEFINE(KX_FRMECH2, N2, P, __VA_ARGS__)
// The class and the number column must match those of KX_FR_SUM_DECLARE_FRMECH. The first row
// gives KX_FRMECH::Sigma147716256, returning the value of b.Catalysed(s); with the first column it
// would be Sigma148543680, which KX_FRMECH does not declare.
#define KX_FR_SUM_DEFINE_FRMECH(N2, N1, P, ...) KX_FR_SUM_DEFINE(KX_FRMECH, N1, P, __VA_ARGS__)

namespace kx {

// The value of one run of the balances from current values: the run is
// built as the set-up pass builds it (reading with v) and evaluated.
template <class Mech, class Build>
double FrSumValue(Mech& m, Build build) {
  // The sink comes from RunValue, and the lambda returns the run to it instead of stating an
  // equation. Nothing is kept here between calls: each one builds its run anew, so a changed
  // member value shows in the next result.
  return RunValue(m, [&](EqnSink& s) {
    // The same balances class that KX_FRMECH2::Equations uses, but with 0 where that passes 6, and
    // without the call to Send, so a single run is built and not the whole set of balances. The
    // object ends with this lambda, so a run must not refer to b itself after it is returned.
    FrBalances<Mech> b(s, m, 0);
    // b has to be a named object: the rows' lambdas take auto&, which does not bind to a
    // temporary.
    return build(b);
  });
}

}  // namespace kx
