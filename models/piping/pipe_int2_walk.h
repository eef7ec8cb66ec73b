// What the stretches of the distributed pipe's equation walk share: the
// structural tests every stretch makes again, the forward-flow condition of
// the flow-direction IFs, and the element accessors.
#pragma once
#include <functional>

#include "frame/frame.h"
#include "models/piping/pipe_int2.h"

namespace kx {
namespace pipe_int2 {

// The number of elements NPTS, reported as a fault and refused (-1) when it
// leaves the pipe without an element (NPTS < 1: the element length L / NPTS
// divides by zero and the ends' equations reach nodes outside 0 .. NPTS)
// or, with a wall holding heat under a thermal specification, without an
// interior node to share the wall's mass (NPTS < 2: EQUIPMASS / (NPTS - 1)).
// A refused pipe sizes no element and sends no equation.
int CheckedElements(KX_PIPE_INT2& pipe, int npts);

// The walk's state at one run, read as the sink reads (v in set-up, fv in
// the trees).
struct Walk {
  Walk(KX_PIPE_INT2& pipe, EqnSink& s);

  KX_PIPE_INT2& p;
  EqnSink& s;
  int n;                          // NPTS
  const KX_SetValue& components;  // the component-name set
  const KX_SetValue& points;      // NPOINTS: 1 .. NPTS - 1
  const KX_SetValue& nodes;       // NRANGE: 0 .. NPTS

  // Whether the node k + side (side -1 or 1) next to interior node k lies
  // within the integer range, where a user's NPOINTS may hold an end of it;
  // where it does not (reported, Neighbour), each statement on k that reads
  // it is left out and the node's others are sent.
  bool Next(int k, int side) const;
  // The same for the nodes a direction IF on k (Directed) reads: both
  // neighbours under reverse flow, where its branches read one each, else
  // the one its plain form reads, on `plainSide`.
  bool DirectedReads(int k, int plainSide) const;
  // GLOBALRFLOW and then PDRIVEN.
  bool Reverse() const;
  // MOMCALC "Homogeneous", or else VALIDPHASES one of the single-phase cases.
  bool OnePhase() const;
  // VALIDPHASES one of the single-phase cases alone.
  bool SinglePhaseCase() const;
  // INITIALIZE "No", or else "Stage3".
  bool Active() const;
  bool Phases(const char* phaseCase) const { return s.Is(*p.VALIDPHASES, phaseCase); }
  bool Initialize(const char* stage) const { return s.Is(*p.INITIALIZE, stage); }

  // The forward-flow condition at node k.
  Ex Forward(int k) const;
  // The divisor where an end mixes the two phases' flows at element k:
  // abs(F_(k) + EPS), the flow shifted by EPS so that it is not zero at rest.
  Ex MixedFlowDivisor(int k) const;
  // Under reverse flow, the IF `label` at node k between the forward and the
  // reverse form; otherwise the form without direction.
  void Directed(int g, const char* label, int k, const std::function<void()>& forward,
                const std::function<void()>& reverse, const std::function<void()>& plain);

  // Derivatives per model time unit turned to the per-hour basis of the flows.
  Ex PerHour(KX_VarParam& variable) const;
};

// The sums the trees send as runs (their current values are the numeric
// functions' results): the mole fractions and the component holdups at node
// k, one of the nodes' pressure drops over lo .. hi, and the segment sums of
// the parachor relation at node k (PS(s) * SFLOWC_(k, s), or SFLOWC_ alone).
Ex FractionSum(KX_PIPE_INT2& p, const KX_SetValue& components, int k);
Ex HoldupSum(KX_PIPE_INT2& p, const KX_SetValue& components, int k);
Ex DropTotal(KX_ARRAY_I<KX_PRESS_DIFF>& drops, long long lo, long long hi);
Ex SegmentSums(KX_PIPE_INT2& p, const KX_SetValue& segments, int k, bool weighted);

// The stretches, in the order of the groups they send.
void Geometry(Walk& w);           // groups 1 to 15
void EnergyAndMomentum(Walk& w);  // groups 16 to 20
void MomentumTerms(Walk& w);      // groups 21 to 29
void PhaseSplit(Walk& w);         // groups 30 to 32
void Transport(Walk& w);          // groups 33 to 45
void Polymer(Walk& w);            // group 46

}  // namespace pipe_int2
}  // namespace kx
