// The stage's numeric functions: each evaluates, from the current values,
// the run (sum or minimum) that the stage's equations send in its place,
// built by the one builder the equations call (stage_runs.h).
#include "models/columns/stage.h"
#include "models/columns/stage_runs.h"

using namespace kx;
using namespace kx::columns;

// y(name, parameters, the run built by r). Parameters: N none; S one
// string-set iterator, whose current element is i; U one string-set iterator
// that is not read; M an integer-set iterator that is not read, then the
// position n and value x of a minimum.
// clang-format off
#define KX_STAGE_RUNS(y) \
  y(Min153052168, M, r.BackupFractions(true)) \
  y(Min153053848, M, r.BackupFractions(true)) \
  y(Min153276576, M, r.BackupFractions(true)) \
  y(Min153278376, M, r.BackupFractions(true)) \
  y(Min153054608, M, r.BackupFractions(false)) \
  y(Min153055208, M, r.BackupFractions(false)) \
  y(Min153277376, M, r.BackupFractions(false)) \
  y(Min153279416, M, r.BackupFractions(false)) \
  y(Sigma152669984, N, r.OverComponents(MC)) \
  y(Sigma152644224, N, r.OverComponents(MCP)) \
  y(Sigma152645408, N, r.OverComponents(MCP)) \
  y(Sigma153359912, U, r.OverComponents(GEN_SUB)) \
  y(Sigma153316680, S, r.FeedGeneration(GEN_ON, i)) \
  y(Sigma153370568, S, r.FeedGeneration(GEN_AB, i)) \
  y(Sigma153131848, N, r.OverPanels(QL_OUTM)) \
  y(Sigma153130120, N, r.OverPanels(VLP)) \
  y(Sigma153305456, U, r.AboveVapour()) \
  y(Sigma153380680, U, r.AboveVapour()) \
  y(Sigma153239856, N, r.AboveVapour()) \
  y(Sigma153379656, N, r.AboveVapour()) \
  y(Sigma153382536, N, r.AboveVapour()) \
  y(Sigma153241616, N, r.AboveVapourEnthalpy(false)) \
  y(Sigma153241816, N, r.AboveVapourEnthalpy(false)) \
  y(Sigma153308616, N, r.AboveVapourEnthalpy(false)) \
  y(Sigma153240016, N, r.AboveVapourEnthalpy(true)) \
  y(Sigma152926216, N, r.AboveLiquidEnthalpy()) \
  y(Sigma153033248, N, r.AboveLiquidEnthalpy()) \
  y(Sigma153058288, N, r.AboveLiquidEnthalpy()) \
  y(Sigma153304056, S, r.AboveVapourComponent(i, false)) \
  y(Sigma153307256, S, r.AboveVapourComponent(i, false)) \
  y(Sigma153308376, S, r.AboveVapourComponent(i, false)) \
  y(Sigma153305256, S, r.AboveVapourComponent(i, true)) \
  y(Sigma152165352, S, r.AboveLiquidComponent(i)) \
  y(Sigma152865296, S, r.AboveLiquidComponent(i)) \
  y(Sigma152878016, S, r.AboveLiquidComponent(i)) \
  y(Sigma152903896, S, r.AboveLiquidComponent(i)) \
  y(Sigma152646400, U, r.OnVapour()) \
  y(Sigma152648608, U, r.OnVapour()) \
  y(Sigma152649280, U, r.OnVapour()) \
  y(Sigma153036128, U, r.OnVapour()) \
  y(Sigma153037008, U, r.OnVapour()) \
  y(Sigma153038928, U, r.OnVapour()) \
  y(Sigma153040128, U, r.OnVapour()) \
  y(Sigma153085992, N, r.OnVapour()) \
  y(Sigma153285656, N, r.OnVapourEnthalpy()) \
  y(Sigma152648576, S, r.OnComposition(i)) \
  y(Sigma152648992, S, r.OnComposition(i)) \
  y(Sigma152649824, S, r.OnComposition(i)) \
  y(Sigma153100552, S, r.OnComposition(i)) \
  y(Sigma153036408, S, r.OnVapourComponent(i)) \
  y(Sigma153037568, S, r.OnVapourComponent(i)) \
  y(Sigma153038568, S, r.OnVapourComponent(i)) \
  y(Sigma153039848, S, r.OnVapourComponent(i)) \
  y(Sigma153282416, S, r.OnVapourComponent(i)) \
  y(Sigma152163072, S, r.FeedComponent(i)) \
  y(Sigma152877016, S, r.FeedComponent(i)) \
  y(Sigma152902936, S, r.FeedComponent(i)) \
  y(Sigma152929896, S, r.FeedComponent(i)) \
  y(Sigma153009888, S, r.FeedComponent(i)) \
  y(Sigma153062128, S, r.FeedComponent(i)) \
  y(Sigma152893216, N, r.FeedEnthalpy()) \
  y(Sigma152918016, N, r.FeedEnthalpy()) \
  y(Sigma152925376, N, r.FeedEnthalpy()) \
  y(Sigma153024008, N, r.FeedEnthalpy()) \
  y(Sigma153031728, N, r.FeedEnthalpy()) \
  y(Sigma153056888, N, r.FeedEnthalpy()) \
  y(Sigma153086792, N, r.PumpedFlow()) \
  y(Sigma153285216, N, r.PumpedEnthalpy()) \
  y(Sigma153283936, U, r.PumpedOwnComponents()) \
  y(Sigma152887736, N, r.Overflow(LIQDRAWS, FL_OVER)) \
  y(Sigma152895736, N, r.Overflow(LIQDRAWS, FL_OVER)) \
  y(Sigma152912656, N, r.Overflow(LIQDRAWS, FL_OVER)) \
  y(Sigma152920696, N, r.Overflow(LIQDRAWS, FL_OVER)) \
  y(Sigma153018608, N, r.Overflow(LIQDRAWS, FL_OVER)) \
  y(Sigma153026728, N, r.Overflow(LIQDRAWS, FL_OVER)) \
  y(Sigma152890576, N, r.Flows(LIQDRAW)) \
  y(Sigma152898496, N, r.Flows(LIQDRAW)) \
  y(Sigma152917336, N, r.Flows(LIQDRAW)) \
  y(Sigma152922576, N, r.Flows(LIQDRAW)) \
  y(Sigma153021808, N, r.Flows(LIQDRAW)) \
  y(Sigma153029968, N, r.Flows(LIQDRAW)) \
  y(Sigma153083240, N, r.Flows(LIQDRAW)) \
  y(Sigma153083912, N, r.Flows(LIQDRAW)) \
  y(Sigma153084488, N, r.Flows(LIQDRAW)) \
  y(Sigma153340040, N, r.Flows(LIQDRAW)) \
  y(Sigma152169232, S, r.OverflowComponent(LIQDRAWS, LIQDRAW, FL_OVER, i)) \
  y(Sigma152869736, S, r.OverflowComponent(LIQDRAWS, LIQDRAW, FL_OVER, i)) \
  y(Sigma152884056, S, r.OverflowComponent(LIQDRAWS, LIQDRAW, FL_OVER, i)) \
  y(Sigma152907696, S, r.OverflowComponent(LIQDRAWS, LIQDRAW, FL_OVER, i)) \
  y(Sigma153013088, S, r.OverflowComponent(LIQDRAWS, LIQDRAW, FL_OVER, i)) \
  y(Sigma153066928, S, r.OverflowComponent(LIQDRAWS, LIQDRAW, FL_OVER, i)) \
  y(Sigma152164512, S, r.ComponentFlows(LIQDRAW, i)) \
  y(Sigma152866056, S, r.ComponentFlows(LIQDRAW, i)) \
  y(Sigma152878296, S, r.ComponentFlows(LIQDRAW, i)) \
  y(Sigma152904496, S, r.ComponentFlows(LIQDRAW, i)) \
  y(Sigma153009408, S, r.ComponentFlows(LIQDRAW, i)) \
  y(Sigma153061928, S, r.ComponentFlows(LIQDRAW, i)) \
  y(Sigma152887576, N, r.Overflow(VAPDRAWS, FV_OVER)) \
  y(Sigma152896056, N, r.Overflow(VAPDRAWS, FV_OVER)) \
  y(Sigma152913096, N, r.Overflow(VAPDRAWS, FV_OVER)) \
  y(Sigma152921096, N, r.Overflow(VAPDRAWS, FV_OVER)) \
  y(Sigma153018648, N, r.Overflow(VAPDRAWS, FV_OVER)) \
  y(Sigma153026608, N, r.Overflow(VAPDRAWS, FV_OVER)) \
  y(Sigma152890816, N, r.Flows(VAPDRAW)) \
  y(Sigma152897896, N, r.Flows(VAPDRAW)) \
  y(Sigma152916816, N, r.Flows(VAPDRAW)) \
  y(Sigma152923616, N, r.Flows(VAPDRAW)) \
  y(Sigma153022688, N, r.Flows(VAPDRAW)) \
  y(Sigma153029768, N, r.Flows(VAPDRAW)) \
  y(Sigma153099784, N, r.Flows(VAPDRAW)) \
  y(Sigma152170352, S, r.OverflowComponent(VAPDRAWS, VAPDRAW, FV_OVER, i)) \
  y(Sigma152870376, S, r.OverflowComponent(VAPDRAWS, VAPDRAW, FV_OVER, i)) \
  y(Sigma152882816, S, r.OverflowComponent(VAPDRAWS, VAPDRAW, FV_OVER, i)) \
  y(Sigma152909216, S, r.OverflowComponent(VAPDRAWS, VAPDRAW, FV_OVER, i)) \
  y(Sigma153014688, S, r.OverflowComponent(VAPDRAWS, VAPDRAW, FV_OVER, i)) \
  y(Sigma153067168, S, r.OverflowComponent(VAPDRAWS, VAPDRAW, FV_OVER, i)) \
  y(Sigma152166792, S, r.ComponentFlows(VAPDRAW, i)) \
  y(Sigma152866656, S, r.ComponentFlows(VAPDRAW, i)) \
  y(Sigma152879896, S, r.ComponentFlows(VAPDRAW, i)) \
  y(Sigma152904616, S, r.ComponentFlows(VAPDRAW, i)) \
  y(Sigma153010848, S, r.ComponentFlows(VAPDRAW, i)) \
  y(Sigma153063608, S, r.ComponentFlows(VAPDRAW, i)) \
  y(Sigma152889776, N, r.Overflow(LIQ1DRAWS, FL1_OVER)) \
  y(Sigma152914096, N, r.Overflow(LIQ1DRAWS, FL1_OVER)) \
  y(Sigma153021208, N, r.Overflow(LIQ1DRAWS, FL1_OVER)) \
  y(Sigma152888296, N, r.Flows(LIQ1DRAW)) \
  y(Sigma152914696, N, r.Flows(LIQ1DRAW)) \
  y(Sigma153019928, N, r.Flows(LIQ1DRAW)) \
  y(Sigma153339784, N, r.Flows(LIQ1DRAW)) \
  y(Sigma152896176, N, r.OverflowAt(LIQ1DRAWS, FL1_OVER, HL1)) \
  y(Sigma152920936, N, r.OverflowAt(LIQ1DRAWS, FL1_OVER, HL1)) \
  y(Sigma153027368, N, r.OverflowAt(LIQ1DRAWS, FL1_OVER, HL1)) \
  y(Sigma152895216, N, r.FlowsAt(LIQ1DRAW, HL1)) \
  y(Sigma152919456, N, r.FlowsAt(LIQ1DRAW, HL1)) \
  y(Sigma153025488, N, r.FlowsAt(LIQ1DRAW, HL1)) \
  y(Sigma152169912, S, r.OverflowComponent(LIQ1DRAWS, LIQ1DRAW, FL1_OVER, i)) \
  y(Sigma152871496, S, r.OverflowComponent(LIQ1DRAWS, LIQ1DRAW, FL1_OVER, i)) \
  y(Sigma152885016, S, r.OverflowComponent(LIQ1DRAWS, LIQ1DRAW, FL1_OVER, i)) \
  y(Sigma152910816, S, r.OverflowComponent(LIQ1DRAWS, LIQ1DRAW, FL1_OVER, i)) \
  y(Sigma153003008, S, r.OverflowComponent(LIQ1DRAWS, LIQ1DRAW, FL1_OVER, i)) \
  y(Sigma153015408, S, r.OverflowComponent(LIQ1DRAWS, LIQ1DRAW, FL1_OVER, i)) \
  y(Sigma152167632, S, r.ComponentFlows(LIQ1DRAW, i)) \
  y(Sigma152868096, S, r.ComponentFlows(LIQ1DRAW, i)) \
  y(Sigma152880416, S, r.ComponentFlows(LIQ1DRAW, i)) \
  y(Sigma152906776, S, r.ComponentFlows(LIQ1DRAW, i)) \
  y(Sigma153011288, S, r.ComponentFlows(LIQ1DRAW, i)) \
  y(Sigma153063688, S, r.ComponentFlows(LIQ1DRAW, i)) \
  y(Sigma152889336, N, r.Overflow(LIQ2DRAWS, FL2_OVER)) \
  y(Sigma152915456, N, r.Overflow(LIQ2DRAWS, FL2_OVER)) \
  y(Sigma153020208, N, r.Overflow(LIQ2DRAWS, FL2_OVER)) \
  y(Sigma152888376, N, r.Flows(LIQ2DRAW)) \
  y(Sigma152913576, N, r.Flows(LIQ2DRAW)) \
  y(Sigma153018888, N, r.Flows(LIQ2DRAW)) \
  y(Sigma153339272, N, r.Flows(LIQ2DRAW)) \
  y(Sigma152897096, N, r.OverflowAt(LIQ2DRAWS, FL2_OVER, HL2)) \
  y(Sigma152922376, N, r.OverflowAt(LIQ2DRAWS, FL2_OVER, HL2)) \
  y(Sigma153028648, N, r.OverflowAt(LIQ2DRAWS, FL2_OVER, HL2)) \
  y(Sigma152894736, N, r.FlowsAt(LIQ2DRAW, HL2)) \
  y(Sigma152920576, N, r.FlowsAt(LIQ2DRAW, HL2)) \
  y(Sigma153025888, N, r.FlowsAt(LIQ2DRAW, HL2)) \
  y(Sigma152170752, S, r.OverflowComponent(LIQ2DRAWS, LIQ2DRAW, FL2_OVER, i)) \
  y(Sigma152871336, S, r.OverflowComponent(LIQ2DRAWS, LIQ2DRAW, FL2_OVER, i)) \
  y(Sigma152884096, S, r.OverflowComponent(LIQ2DRAWS, LIQ2DRAW, FL2_OVER, i)) \
  y(Sigma152910856, S, r.OverflowComponent(LIQ2DRAWS, LIQ2DRAW, FL2_OVER, i)) \
  y(Sigma153003208, S, r.OverflowComponent(LIQ2DRAWS, LIQ2DRAW, FL2_OVER, i)) \
  y(Sigma153016168, S, r.OverflowComponent(LIQ2DRAWS, LIQ2DRAW, FL2_OVER, i)) \
  y(Sigma152166992, S, r.ComponentFlows(LIQ2DRAW, i)) \
  y(Sigma152868936, S, r.ComponentFlows(LIQ2DRAW, i)) \
  y(Sigma152882256, S, r.ComponentFlows(LIQ2DRAW, i)) \
  y(Sigma152907256, S, r.ComponentFlows(LIQ2DRAW, i)) \
  y(Sigma153013648, S, r.ComponentFlows(LIQ2DRAW, i)) \
  y(Sigma153066208, S, r.ComponentFlows(LIQ2DRAW, i)) \
  y(Sigma152889856, N, r.Flows(RELIEF)) \
  y(Sigma152897976, N, r.Flows(RELIEF)) \
  y(Sigma152916056, N, r.Flows(RELIEF)) \
  y(Sigma152921936, N, r.Flows(RELIEF)) \
  y(Sigma153020368, N, r.Flows(RELIEF)) \
  y(Sigma153027888, N, r.Flows(RELIEF)) \
  y(Sigma152171432, S, r.ComponentFlows(RELIEF, i)) \
  y(Sigma152873656, S, r.ComponentFlows(RELIEF, i)) \
  y(Sigma152885536, S, r.ComponentFlows(RELIEF, i)) \
  y(Sigma152910976, S, r.ComponentFlows(RELIEF, i)) \
  y(Sigma153004528, S, r.ComponentFlows(RELIEF, i)) \
  y(Sigma153017168, S, r.ComponentFlows(RELIEF, i)) \
  y(Sigma153343720, N, r.HeatIn()) \
  y(Sigma153343976, N, r.HeatIn()) \
  y(Sigma153346312, N, r.HeatIn()) \
  y(Sigma153347080, N, r.HeatIn()) \
  y(Sigma153347688, N, r.HeatIn()) \
  y(Sigma153350184, N, r.HeatIn())
// clang-format on

#define KX_STAGE_PARAMS_N ()
// The space before the parenthesis makes this a plain macro whose replacement text is the whole
// parameter list; without it the preprocessor would read the list as macro parameters and reject
// the line. The trailing underscore keeps the iterator apart from the name i, which the rows use
// for the current element and which KX_STAGE_VALUE_S declares.
#define KX_STAGE_PARAMS_S (KX_StringSetIter & i_)
// The parameter stays in the signature because callers pass an iterator, but it has no name, so
// the body cannot depend on it and the result is the same whichever element the caller stands on.
// For example, Sigma153359912 sums GEN_SUB over the whole component list for any element.
#define KX_STAGE_PARAMS_U (KX_StringSetIter&)
// The names n and x are fixed by KX_STAGE_VALUE_M, which hands both on to MinOf, so renaming them
// here means renaming them there. The iterator comes first and is left unnamed because the run
// walks the panels of HYPASS with an iterator of its own.
#define KX_STAGE_PARAMS_M (KX_IntegerSetIter&, int n, double x)
// The row's text is pasted in as the return expression of a lambda, so the names it may use are
// those visible there: r for the builder, and the stage's own members such as MC or LIQDRAW,
// reached because the lambda sits in a member function and captures by reference. The builder is
// made from the same stage and the sink s that the lambda receives, so the sets the run walks are
// read through that sink. Renaming r breaks every row.
#define KX_STAGE_VALUE_N(...)      \
  SigmaOf(*this, [&](EqnSink& s) { \
    StageRuns r(*this, s);         \
    return __VA_ARGS__;            \
  })
// The body is that of N, since an unread iterator adds nothing to the value; only the signature
// differs. Sigma152646400 (U) and Sigma153085992 (N) both evaluate r.OnVapour() and so give the
// same number from the same current values. No i is declared here, so a row that needs the current
// element has to be marked S.
#define KX_STAGE_VALUE_U(...) KX_STAGE_VALUE_N(__VA_ARGS__)
// The element is read once, before the run is built, and the caller's iterator is not advanced;
// the builders walk their sets with iterators of their own. What i names depends on the row:
// mostly a component, but in the FeedGeneration rows it is passed on as the feed. For
// Sigma152163072 with i at one component, two FON connections with flows 2 and 3 and mole
// fractions 0.5 and 0.2 of it give 2 * 0.5 + 3 * 0.2 = 1.6.
#define KX_STAGE_VALUE_S(...)      \
  SigmaOf(*this, [&](EqnSink& s) { \
    const char* i = i_.v();        \
    StageRuns r(*this, s);         \
    return __VA_ARGS__;            \
  })
// MinOf takes the place of SigmaOf because the run in these rows is closed as a minimum list
// (OpMinList) and not as a sum; a row that builds a sum does not belong under M. Take HT 0.45,
// LF_DC 0.5 and two panels with weirs of 0.05 and backups of 0.2 and 0.3. BackupFractions(true)
// then has the terms 0.2 / 0.5 / 0.5 = 0.8 and 0.3 / 0.5 / 0.5 = 1.2, of which 0.8 is the least;
// with false the first term is 0.2 / 0.45 / 0.5, about 0.89.
#define KX_STAGE_VALUE_M(...)          \
  MinOf(*this, n, x, [&](EqnSink& s) { \
    StageRuns r(*this, s);             \
    return __VA_ARGS__;                \
  })
// Turns one row into one member function. The letter P is pasted onto both macro prefixes, so the
// signature and the body are always picked together; a new kind of row needs a KX_STAGE_PARAMS_
// and a KX_STAGE_VALUE_ macro with the same letter. The result has to match a declaration in
// KX_STAGE exactly, with a double return, the same parameter types and no const, or the definition
// does not compile.
#define KX_STAGE_DEFINE(name, P, ...) \
  double KX_STAGE::name KX_STAGE_PARAMS_##P { return KX_STAGE_VALUE_##P(__VA_ARGS__); }

// Expands the whole table into definitions. Each one ends in its own closing brace, so no
// semicolon follows, and the order of the rows has no effect on the functions. A name entered
// twice is a redefinition error, while a row removed leaves its declaration without a body, which
// shows up at link time if something still uses it. All the functions come from this single line,
// so compiler messages and debugger positions for any row point here.
KX_STAGE_RUNS(KX_STAGE_DEFINE)
