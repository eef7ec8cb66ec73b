// The start of the benzene-toluene column (examples/column/column_flowsheet.h): the
// column's specification, the bubble point of its liquids, and a profile of
// its stages that solves their component and energy balances, from which
// the column program's solve starts. It reads the stand-in's ideal package
// (Raoult's law, Antoine's vapour pressures) and nothing of the flowsheet.
#pragma once
#include <vector>

#include "examples/column/column_limits.h"
#include "examples/column/start/rules.h"

namespace kvt::thermo {
struct Component;
}

namespace kx_examples {

struct ColumnSpecification {
  int trays = 10;
  int feedTray = 5;           // counted from the top tray
  double feed = 100.0;        // kmol/h
  double feedBenzene = 0.5;   // mole fraction
  double feedT = 92.0729;     // C
  double feedH = 0.0408126;   // GJ/kmol
  double distillate = 50.0;   // kmol/h
  double reflux = 100.0;      // kmol/h
  double pressure = 1.01325;  // bar
};

// The feed as a saturated liquid at the column's pressure: its temperature
// (C) at its bubble point (BubblePointKelvin) and its molar enthalpy
// (GJ/kmol) set into the specification.
void SaturatedLiquidFeed(ColumnSpecification& spec);

// The column of `trays` trays fed on `feedTray` at a reflux of `reflux`
// kmol/h with `distillate` kmol/h of distillate, its feed a saturated liquid,
// the rest as the specification's defaults.
ColumnSpecification SaturatedFeedColumn(int trays, int feedTray, double reflux, double distillate);

// The bubble point (K) of a benzene-toluene liquid of fractions xb and xt
// (each to its own precision, so that a trace of either keeps its digits) at
// p bar: Newton's method on ln(xb Psat,B + xt Psat,T) = ln p, which is
// nearly linear in the temperature, from `kelvin`, its slope by central
// differences kBubbleDifference K apart, each step at most
// kBubbleLongestStep, until a step is below kBubbleSettled. NaN where a step
// is not a number or kBubbleMostSteps steps end above kBubbleSettled: it
// has not converged. The start and the range check both take it. Its
// numbers are in examples/column/start/rules.h.
double BubblePoint(double xb, double xt, double p, double kelvin);

// The bubble point (K) of a liquid with benzene fraction zBenzene at bar
// (BubblePoint from kBubbleFrom); NaN where it lies outside kBubbleLowest to
// kBubbleHighest, the fraction outside 0 to 1 or the pressure is not above 0.
double BubblePointKelvin(double zBenzene, double bar);

const kvt::thermo::Component& Benzene();
const kvt::thermo::Component& Toluene();
// A liquid's and a vapour's molar enthalpy (J/kmol) of fractions b and t of
// benzene and toluene at kelvin.
double LiquidEnthalpyOf(double xb, double xt, double kelvin);
double VapourEnthalpyOf(double yb, double yt, double kelvin);

// The column's profile: the trays (1 to n, from the top) and the reboiler
// (n + 1), each an equilibrium stage at the column's pressure (every stage
// at its liquid's bubble point), the top tray's vapour condensed totally
// and returned as the reflux, the flows from the stages' energy balances
// (the bubble-point method: Seader and Henley, Separation Process
// Principles, section 10.3).
//
// Both components' fractions are kept, each to its own precision: in a long
// column with both products pure the lighter component falls to 1e-30 at
// the bottom and the heavier at the top, and a fraction taken as 1 less
// the other's loses such a trace entirely (1 - 1e-20 is 1). The place of the
// composition front along the column is set by those traces, so a profile
// that does not carry them leaves the front anywhere along a run of trays.
// Each stage's liquid is therefore held by its log-odds u = ln(xB / xT),
// from which xB = 1 / (1 + e^-u) and xT = 1 / (1 + e^u) each come to full
// precision, and each stage's balance is taken in its minor component,
// where its terms are of that component's size. Fed near the top of a tall
// column with a small distillate, the top's toluene falls far below what a
// double holds: there the fraction itself underflows to zero,
// and a balance taken in it has nothing left. So each balance is taken over
// its stage's own fraction of the minor component, every other stage's
// fraction of it over this one as the exponential of the difference of
// their logarithms, which the log-odds give at any size.
struct StageEstimate {
  // Per stage: temperature (K); benzene and toluene in the liquid and the
  // vapour; the vapour and liquid leaving (kmol/h); the logarithms of the
  // liquid's fractions; the K-values (vapour over liquid fraction).
  std::vector<double> kelvin, x, xt, y, yt, v, l, lx, lxt, kb, kt;
};

// How the profile's making ended.
struct EstimateEnd {
  double largest = 0.0;  // the largest balance over its terms of the profile kept
  int runs = 0;          // runs of the stages' Newton steps together made
  int steps = 0;         // steps of those runs, each a Jacobian and a solve
  // The compositions' trial profiles for the flows held, each the bubble
  // point of every stage.
  int trials = 0;
};

// The profile (above) of the column specified; where `end` is given, how its
// making ended.
StageEstimate StageProfile(const ColumnSpecification& spec, EstimateEnd* end = nullptr);

// The flat start: every stage at the feed's composition and its bubble
// point, the vapour in equilibrium with it, the flows of constant molar
// overflow.
StageEstimate FlatProfile(const ColumnSpecification& spec);

}  // namespace kx_examples
