// What the parts of the PVC reactor share: the species sets, the guarded
// values its assignments compute, and the assignment and equation blocks
// kept in files of their own.
#pragma once
#include "models/flashes/flashed_heater.h"
#include "models/polymers/pvc.h"
#include "models/stages/column_equations.h"

namespace kx {
// A procedure's array argument over a set, as the columns state it.
using columns::ArrayArgument;
}  // namespace kx

namespace kx::pvc {

// INISET united with INHSET and AGSET: the species charged in parts per
// hundred of monomer.
KX_StrSetValue Charged(KX_PVC& m);
// NPOINTS while DISTRIBUTION is "On", else 0.
int DistributionPoints(KX_PVC& m);
// log10(UPPER); an UPPER below 1 is reported and taken as 1.
double LogUpper(KX_PVC& m);
// 1 / NSEGS; an NSEGS of 0 with segments present is reported and taken as
// the number of segments.
double SegmentFraction(KX_PVC& m);
// The jacket area of a vessel of diameter D and tangent height H (m2).
double JacketArea(double diameter, double height, double pi);

// The phase kinetics: index sets 25 and 26, statements 169 to 230, 233 and
// 431 to 434; equations 4 to 63, 64 and 79, and the dynamic run's rates
// and distributions from the phases.
void PhaseKineticsIndexSets(KX_PVC& m, Assigner& a);
void PhaseKineticsAssignments(KX_PVC& m, Assigner& a);
void PhaseEfficienciesFree(KX_PVC& m, Assigner& a);
void PhaseDecompositionData(KX_PVC& m, Assigner& a);
void PhaseKineticsInputs(KX_PVC& m, EqnSink& s);
void PhaseKineticsLinks(KX_PVC& m, EqnSink& s);
void PhaseInitiatorData(KX_PVC& m, EqnSink& s, int group);
void PhaseRates(KX_PVC& m, EqnSink& s);

// Statements 231 to 380 and 381 to 486.
void TableAssignments(KX_PVC& m, Assigner& a);
void RunAssignments(KX_PVC& m, Assigner& a);

}  // namespace kx::pvc
