/*
 * Refuses element counts the pipe cannot use and answers the structural questions its equation
 * stretches ask. A Walk reads NPTS and the index sets once, at construction, while its option
 * tests go back to the sink on each call. Directed joins these pieces, using Reverse to choose the
 * form and Forward as the IF condition.
 */
#include "models/piping/pipe_int2_walk.h"

#include <string>

#include "frame/report.h"
#include "frame/size_arithmetic.h"
#include "models/streams/stream_links.h"

namespace kx {
namespace pipe_int2 {

int CheckedElements(KX_PIPE_INT2& pipe, int npts) {
  const bool wallHeat = Is(*pipe.EQHEATCAP, "Yes") && Is(*pipe.HTOPT, "Thermal") && Is(*pipe.HTSPEC, "Yes");
  // With all three wall options set, NPTS 1 is below 2 and gives -1; without them, 1 is returned
  // unchanged.
  const int fewest = wallHeat ? 2 : 1;
  if (npts >= fewest) return npts;
  ReportFault(pipe.FullName() + ": NPTS " + std::to_string(npts) + " is refused: the pipe needs at least " +
              std::to_string(fewest) +
              (wallHeat ? " elements to share the wall's mass among its interior nodes" : " element") +
              "; it sizes no element and sends no equation");
  return -1;
}

// The pipe, the sink and the three sets are held by reference, so they must outlive the walk.
Walk::Walk(KX_PIPE_INT2& pipe, EqnSink& sink)
    : p(pipe),
      s(sink),
      n(sink.val(*pipe.NPTS)),
      components(NamesOf(sink, pipe)),
      points(sink.val(pipe.NPOINTS)),
      nodes(sink.val(pipe.NRANGE)) {}

bool Walk::Next(int k, int side) const {
  int next = 0;
  return Neighbour(k, side, next, p, "the node before or after an interior node of NPOINTS");
}
bool Walk::DirectedReads(int k, int plainSide) const {
  // Under reverse flow a failed k - 1 ends the test, so k + 1 is then not looked up.
  return Reverse() ? Next(k, -1) && Next(k, 1) : Next(k, plainSide);
}

bool Walk::Reverse() const { return s.val(*p.GLOBALRFLOW) && s.val(*p.PDRIVEN); }
bool Walk::SinglePhaseCase() const { return s.Is(*p.VALIDPHASES, {"Liquid-FreeWater", "Liquid-Only", "Vapor-Only"}); }
bool Walk::OnePhase() const { return s.Is(*p.MOMCALC, "Homogeneous") || SinglePhaseCase(); }
Ex Walk::MixedFlowDivisor(int k) const { return Abs((*p.F_)(k) + *p.EPS); }
bool Walk::Active() const { return Initialize("No") || Initialize("Stage3"); }

Ex Walk::Forward(int k) const {
  // Zero local flow counts as forward; on the inlet-outlet basis, so does F_MAX down to -EPS.
  return Or(And(Eq("Local-Flow", *p.FLOWREVBASIS), Ge((*p.F_)(k), Ex(0))),
            And(Eq("InletOutlet-Flow", *p.FLOWREVBASIS), Ge(p.F_MAX, -Ex(*p.EPS))));
}

void Walk::Directed(int g, const char* label, int k, const std::function<void()>& forward,
                    const std::function<void()>& reverse, const std::function<void()>& plain) {
  if (Reverse())
    s.If(g, label, Forward(k), forward, reverse);
  else
    plain();
}

Ex Walk::PerHour(KX_VarParam& variable) const { return kx::PerHour(variable, p.TIMESCALER); }

}  // namespace pipe_int2
}  // namespace kx
