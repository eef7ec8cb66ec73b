// The numeric functions of the vessel reactor with solids and electrolytes:
// each evaluates, from current values, the run of one sum (or maximum) as
// the equation section builds it. Several runs are alike; each has its own
// exported function.
#include "frame/run_value.h"
#include "models/reactors/reactorbase2.h"
#include "models/reactors/vessel_common.h"

using namespace kx;

namespace {

// Whether a component is in a set (the ultimate and sulfur analyses are
// read for proximate components only where their own sets hold them: a
// component outside adds nothing).
bool In(const char* name, const KX_SetValue& set) { return (name <= set) != 0; }

}  // namespace

// SolidsEnthalpyRuns builds all eight enthalpy runs before the lambda picks one member, so the
// sets and port values behind the other seven are read here too. The ncIn run has one term per
// feed and NC substream, scaled by 0.001: 2000 kg/h at 500 kJ/kg adds 1000.
double KX_REACTORBASE2::Sigma146756024() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncIn; });
}

double KX_REACTORBASE2::Sigma146763704() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncIn; });
}

double KX_REACTORBASE2::Sigma146768664() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncIn; });
}

// Same feeds and substreams as ncIn but without the factor 0.001, because KX_Eqn366 sets the run
// against FM_NCIN times HM_NCIN, both unscaled. 2000 kg/h at 500 kJ/kg adds 1000000 here, so the
// two runs cannot stand in for each other.
double KX_REACTORBASE2::Sigma147282080() {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedEnthalpy(s); });
}

// CI enthalpy is already in GJ/kmol, so the terms are plain F_CI times H_CI with no scale factor.
double KX_REACTORBASE2::Sigma146758104() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciIn; });
}

double KX_REACTORBASE2::Sigma146765904() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciIn; });
}

double KX_REACTORBASE2::Sigma146771984() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciIn; });
}

double KX_REACTORBASE2::Sigma147246400() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciIn; });
}

double KX_REACTORBASE2::Sigma146759064() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncOut; });
}

double KX_REACTORBASE2::Sigma146761344() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncOut; });
}

double KX_REACTORBASE2::Sigma146767624() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncOut; });
}

double KX_REACTORBASE2::Sigma146772904() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncOut; });
}

double KX_REACTORBASE2::Sigma146759704() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciOut; });
}

double KX_REACTORBASE2::Sigma146762144() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciOut; });
}

double KX_REACTORBASE2::Sigma146768504() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciOut; });
}

double KX_REACTORBASE2::Sigma146772424() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciOut; });
}

double KX_REACTORBASE2::Sigma147028288() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, Z_OUT); });
}

double KX_REACTORBASE2::Sigma147030144() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, Z_OUT); });
}

double KX_REACTORBASE2::Sigma147030496() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, Z_OUT); });
}

double KX_REACTORBASE2::Sigma147032064() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, Z_OUT); });
}

double KX_REACTORBASE2::Sigma147032864() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, Z_OUT); });
}

// Differs from the runs before it only in the array handed to ComponentTotal: MC here, Z_OUT
// there.
double KX_REACTORBASE2::Sigma147033920() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, MC); });
}

double KX_REACTORBASE2::Sigma147036032() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, MC); });
}

double KX_REACTORBASE2::Sigma147036832() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, MC); });
}

double KX_REACTORBASE2::Sigma147045824() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, GEN); });
}

// Adds up the product's H_CI over CISOLID with no flow or holdup as weight; any weighting has to
// come from the equation that uses the sum.
double KX_REACTORBASE2::Sigma147060032() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciHeld; });
}

double KX_REACTORBASE2::Sigma147061824() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciHeld; });
}

// The product's HM_NC summed unweighted and, unlike ncIn, ncDelay and ncOut, without the factor
// 0.001, so it stays in kJ/kg.
double KX_REACTORBASE2::Sigma147060704() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncHeld; });
}

double KX_REACTORBASE2::Sigma147061568() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncHeld; });
}

// Turns the molar CI outflow into mass, F_CI times MW_CI, over the substreams held by both the
// product port and CISOLID. 10 kmol/h at 100 kg/kmol adds 1000 kg/h, which can then be added to NC
// flows in the tank's outflow equation.
double KX_REACTORBASE2::Sigma147237040() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiProductMass(s); });
}

double KX_REACTORBASE2::Sigma147237280() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiProductMass(s); });
}

double KX_REACTORBASE2::Sigma147240920() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiProductMass(s); });
}

// Sums MW_CI over the whole of CISOLID, without the intersection with the product port that
// CiProductMass makes. NcTank multiplies the sum by SUM_CI to get the CI mass in the vessel.
double KX_REACTORBASE2::Sigma147237720() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiMolarWeightSum(s); });
}

double KX_REACTORBASE2::Sigma147238680() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiMolarWeightSum(s); });
}

double KX_REACTORBASE2::Sigma147241280() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiMolarWeightSum(s); });
}

// The first argument is a position in the list from UserAttributes. The equation section walks
// that list in the same order, from KX_Eqn437 for position 0 to KX_Eqn446 for position 9, so
// reordering the list shifts the labels and these constants together.
double KX_REACTORBASE2::Sigma147252440(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(0, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147254160(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(1, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147255440(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(2, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147258200(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(3, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147261240(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(4, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147263600(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(5, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147265880(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(6, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147266960(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(7, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147270240(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(8, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147271720(KX_StringSetIter& c, KX_StringSetIter& a) {
  return CiAttributeFlow(9, c.v(), a.v());
}

// NC flows are already mass, so no molar weight enters, unlike in CiProductMass. CiTank adds this
// sum to the fluid and CI mass flows leaving the tank.
double KX_REACTORBASE2::Sigma147605136() {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcProductMass(s); });
}

double KX_REACTORBASE2::Sigma147605808() {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcProductMass(s); });
}

double KX_REACTORBASE2::Sigma147606032() {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcProductMass(s); });
}

// Multiplies the present mixed flow FM_NCIN by the delayed enthalpy HM_NCDELAY; the flow itself is
// not delayed. KX_Eqn411 ties the delayed enthalpy of substream 1 to HM_NCIN for a PFR.
double KX_REACTORBASE2::Sigma146759904() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncDelay; });
}

double KX_REACTORBASE2::Sigma146761104() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciDelay; });
}

double KX_REACTORBASE2::Sigma147066688() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::HeatStreamDuties(s, IN_HS); });
}

// The set test must come before the run is built, since the ULTANAL arrays have no element for a
// component outside ULTANALCOMPS. Each feed's term is on the dry basis: 1000 kg/h, mass fraction
// 0.5, attribute 80 and moisture 10 percent give 500 * (80 * 0.9) = 36000.
double KX_REACTORBASE2::Sigma147227160(KX_StringSetIter& c, KX_StringSetIter& a) {
  if (!In(c.v(), (*ULTANALCOMPS).v())) return 0.0;
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedDryAttribute(s, &KX_APPORT::ULTANAL, c.v(), a.v()); });
}

double KX_REACTORBASE2::Sigma147231440(KX_StringSetIter& c, KX_StringSetIter& a) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedDryAttribute(s, &KX_APPORT::SULFANAL, c.v(), a.v()); });
}

// Needs no set test: the equations walk PROXANALCOMPS itself, the set these values are indexed by.
double KX_REACTORBASE2::Sigma147290280(KX_StringSetIter& c, KX_StringSetIter& a) {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedDryAttribute(s, &KX_APPORT::PROXANAL, c.v(), a.v()); });
}

// General analyses are weighted as they stand, with no moisture correction: 1000 kg/h, mass
// fraction 0.5 and attribute 80 give 40000.
double KX_REACTORBASE2::Sigma147233360(KX_StringSetIter& c, KX_StringSetIter& a) {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedGeneral(s, c.v(), a.v()); });
}

double KX_REACTORBASE2::Sigma147247520(KX_StringSetIter& c) {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiFeedShare(s, c.v()); });
}

// Size fractions are weighted by mass, so each feed's F_CI is multiplied by its own MWIN_CI,
// looked up by feed name. 10 kmol/h at 100 kg/kmol with fraction 0.2 in interval m adds 200.
double KX_REACTORBASE2::Sigma147249200(KX_IntegerSetIter& m) {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiFeedSizes(s, m.v()); });
}

// x must be a valid position in the list; the callers above pass 0 to 9. The entry is copied into
// a local, which outlives the lambda that refers to it.
double KX_REACTORBASE2::CiAttributeFlow(int x, const char* c, const char* a) {
  const UserAttribute u = UserAttributes()[static_cast<std::size_t>(x)];
  return kx::RunValue(*this, [&](EqnSink& s) { return CiFeedAttribute(s, u, c, a); });
}

double KX_REACTORBASE2::Sigma147285400(KX_StringSetIter& c) {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedShare(s, c.v()); });
}

double KX_REACTORBASE2::Sigma147286880(KX_IntegerSetIter& m) {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedSizes(s, m.v()); });
}

// Moisture is mixed on the wet basis, without the dry factor, because that factor is itself
// computed from the moisture.
double KX_REACTORBASE2::Sigma147287040(KX_StringSetIter& c) {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedMoisture(s, c.v()); });
}

// Runs over the component names in CISOLIDS, not over the substream numbers in CISOLID. KX_Eqn476
// sets SUM_CI equal to this total.
double KX_REACTORBASE2::Sigma147615024() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiHoldups(s); });
}

// Counts substream 1 of each feed only, while the enthalpy runs cover every substream.
double KX_REACTORBASE2::Sigma147643888() {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcFeedFlow(s); });
}

// The sulfur analysis is summed for the components that carry one; another
// component's sum is 0.
double KX_REACTORBASE2::Sigma147648368(KX_StringSetIter& c) {
  // Only the sulfur set is tested here; KX_Eqn378 also requires the ultimate set, because it
  // assigns the sum to the SULFUR element of ULTANAL_OUT. Values of 0.5, 0.3 and 1.2 percent give
  // 2.0.
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return kx::RunValue(*this, [&](EqnSink& s) { return MixedSulfur(s, c.v()); });
}

// Reads substream 1 of the product port, where MixedSulfur reads SULFANAL_OUT. In the tank the two
// can differ, since the product's values follow from the holdups.
double KX_REACTORBASE2::Sigma147657936(KX_StringSetIter& c) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return kx::RunValue(*this, [&](EqnSink& s) { return ProductSulfur(s, c.v()); });
}

double KX_REACTORBASE2::Sigma147658480() {
  return kx::RunValue(*this, [&](EqnSink& s) { return NcHoldups(s); });
}

double KX_REACTORBASE2::Sigma147661904() {
  return kx::RunValue(*this, [&](EqnSink& s) { return CiFeedFlow(s); });
}

double KX_REACTORBASE2::Max147045984(int n, double x) { return inlet::FeedFractionMaximum(*this, IN_F, n, x); }

// PhaseFractions passes its terms to add one by one instead of returning an expression, so the
// sink goes unused.
double KX_REACTORBASE2::Max147050592(int n, double x) {
  return kx::ExtremumOfTerms(*this, false, n, x, [&](EqnSink&, auto add) { vessel::PhaseFractions(AV, add); });
}
