/*
 * Sets the starting state of a dynamic volume and supplies the numeric values of its sums. The
 * assignments run in rising statement number and the order matters: component and option defaults
 * come first, then the true-component choice that rests on them, then the starting values of the
 * submodel that choice selects, and last the polymer and solids parts. The index sets depend on
 * the same phase and true-component values, so a change to either moves the volume to another
 * property submodel. The sums each build a run of terms and evaluate it, and the name-keyed ones
 * first check that the name exists.
 */
#include "models/exchangers/calvanedynvol.h"

#include <cmath>

using namespace kx;

KX_FRAME_DEFINE(KX_CALVANEDYNVOL, Model, "CALVANEDYNVOL")

namespace {
// 1 when the test holds: the range 1 to 1, else the empty range 1 to 0.
KX_SetValue OneIf(bool test) { return KX_IntSetValue(1, test ? 1 : 0); }
}  // namespace

// Statement numbers are fixed identities, not a running count: a skipped branch leaves its numbers
// unused, and the statements after it keep theirs. Several numbers are passed as offsets from a
// base, so inserting a statement means checking the helpers that take a range.
void KX_CALVANEDYNVOL::Assignments(Assigner& a) {
  // Statements 36 to 50, in both passes: the property submodel of the
  // selected phase configuration holds element 1; the size distributions
  // hold one element per interval of their substream.
  a.IndexSets([this, &a] {
    // Reads VALIDPHASES at each call, so the sets follow the value current when the lambda runs,
    // not the default that statement 52 assigns further down.
    auto phases = [this](const char* text) { return TextIs(text, VALIDPHASES.v()); };
    // Just two configurations split on this flag, liquid-only and vapor-liquid. With
    // "Vapor-Liquid" and "Yes", KX_PEFLASH2_SET1 becomes 1 to 1 while KX_PFLASH2_SET1 becomes the
    // empty 1 to 0; the other phase configurations ignore the flag.
    const bool trueComponents = TextIs("Yes", RIVIDUVIV.v());
    a.IndexSet(36, KX_PSOL_SET1, OneIf(phases("Solid-Only")));
    a.IndexSet(37, KX_PVAP_SET1, OneIf(phases("Vapor-Only")));
    a.IndexSet(38, KX_PLIQ_SET1, OneIf(phases("Liquid-Only") && TextIs("No", RIVIDUVIV.v())));
    a.IndexSet(39, KX_PELIQ_SET1, OneIf(phases("Liquid-Only") && trueComponents));
    a.IndexSet(40, KX_PLIQW_SET1, OneIf(phases("Liquid-FreeWater")));
    a.IndexSet(41, KX_PFLASH2_SET1, OneIf(phases("Vapor-Liquid") && TextIs("No", RIVIDUVIV.v())));
    a.IndexSet(42, KX_PEFLASH2_SET1, OneIf(phases("Vapor-Liquid") && trueComponents));
    a.IndexSet(43, KX_PFLASH2W_SET1, OneIf(phases("Vapor-Liquid-FreeWater")));
    a.IndexSet(44, KX_PFLASH3_SET1, OneIf(phases("Vapor-Liquid-Liquid")));
    // The three sets of a substream share one upper bound, so index i means the same interval in
    // each. Statements 254 and 257 walk WM_NC over this same range, and 255 and 263 do so for
    // WM_CI; changing a bound here without changing those loops would make them address elements
    // the arrays lack.
    const int nc = (*NINTERVALSNC).v();
    const int ci = (*NINTERVALSCI).v();
    a.IndexSet(45, KX_WM_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(46, KX_OUT_P_PSD_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(47, KX_SIGMAFMPSD_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(48, KX_WM_CI_SET1, KX_IntSetValue(1, ci));
    a.IndexSet(49, KX_OUT_P_PSD_CI_SET1, KX_IntSetValue(1, ci));
    a.IndexSet(50, KX_SIGMAFPSD_CI_SET1, KX_IntSetValue(1, ci));
  });

  // The one component list is used in two roles: as the set of component names that the loops
  // walk, and as a table of options looked up by name.
  KX_STRINGSET& names = *ComponentList;
  KX_ComponentListOptionArray& options = *ComponentList;
  a(51, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(52, VALIDPHASES, "Vapor-Liquid");
  a(53, EQHEATCAP, "No");
  a(54, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(55, DECANT, false);
  a(56, FRAC_MIN, 0.0001);
  // Initial specs for energy and component holdups are the plain-component choice; statements 194
  // and 195 replace them when true components are used.
  a(57, E.SPEC(), KX_INITIAL);
  for (KX_StringSetIter c(names.v()); c.Next();) a(58, (*MC)(c.v()).SPEC(), KX_INITIAL);
  // Every temperature within the flowsheet's limits, every composition
  // starting even (the count read afresh for each element).
  auto limits = [&](int n, KX_TEMPERATURE& t) {
    // Takes two statement numbers, n and n + 1, which is why limits(59, T) is followed by 61.
    a(n, t.UPPER(), (*T_MAX).v());
    a(n + 1, t.LOWER(), (*T_MIN).v());
  };
  // With four components each fraction starts at 0.25, so the composition sums to 1. An empty
  // component list never enters the loop, so the division by its size is not reached.
  auto even = [&](int n, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    for (KX_StringSetIter c(names.v()); c.Next();) a(n, (*x)(c.v()), 1.0 / SetSize(names.v()));
  };
  limits(59, T);
  int n = 61;
  // Uses numbers 61 to 64, one for each composition and not one for each component; the fixed
  // numbering picks up again at 65.
  for (auto* x : {&X, &X1, &X2, &Y}) even(n++, *x);
  a(65, V_GAIN, 1.0);
  a(66, V_GAIN.SPEC(), KX_FIXED);
  even(67, Z);
  limits(68, IN_F_T);
  even(70, IN_F_Z);
  a(71, IN_F_AV, 1.0);
  limits(72, IN_F_TREV);
  even(74, IN_F_ZREV);
  a(75, IN_F_AVREV, 1.0);
  limits(76, OUT_P_T);
  even(78, OUT_P_Z);
  a(79, OUT_P_AV, 1.0);
  limits(80, OUT_P_TREV);
  even(82, OUT_P_ZREV);
  a(83, OUT_P_AVREV, 1.0);
  limits(84, OUT_WD_T);
  even(86, OUT_WD_Z);
  a(87, OUT_WD_AV, 1.0);
  a(88, SOLIDSPRESENT.VALUE(), "No");
  a(89, VSOLID, 0.0);
  a(90, SUM_NC, 0.0);
  a(91, SUM_CI, 0.0);
  for (KX_StringSetIter c(names.v()); c.Next();) a(92, (*GEN)(c.v()), 0.0);
  a(93, GLOBALCHEM, options("CHEMISTRY").v());
  for (KX_StringSetIter c(names.v()); c.Next();) a(94, (*MCP)(c.v()).SPEC(), KX_INITIAL);
  a(95, SIMAPP, options("TRUE-COMP").v());
  a(96, RIVIDUVIV, "No");
  // CHEMID is a single text, while GLOBALCHEM is a set, so the loop serves to take the name out of
  // the set. A member C1 gives "Chemistry.C1"; an empty set makes no assignment.
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(97, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  // Must follow statement 97, whose text it reads, and precede the starting cases, which take the
  // chemistry's name from here.
  a(98, static_cast<KX_StructureType&>(*CHEMISTRYNAME), CHEMID.v());
  // Takes the text out of the set in the same way, because the test below compares SSIMAPP as a
  // single text.
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(99, SSIMAPP, s.v());
  // Statements 100, 101: the flashes use true components when the
  // simulation approach asks for it, a chemistry is named and the valid
  // phases allow it.
  const bool trueComponents = TextIs("Yes", SSIMAPP.v()) && GLOBALCHEM.v() != KX_StrSetValue("<none>\"") &&
                              GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8)) &&
                              (VALIDPHASES.v() <= KX_StrSetValue("Liquid-Only\"Vapor-Liquid\""));
  // Replaces the "No" of statement 96 with the decided value, under the number of the branch
  // taken. This has to happen before the starting cases and statements 194 to 196, since both read
  // RIVIDUVIV. For example, "Vapor-Only" fails the phase test and gives "No" through statement
  // 101, whatever the simulation approach.
  a(trueComponents ? 100 : 101, RIVIDUVIV, trueComponents ? "Yes" : "No");

  // Statements 102 to 193: the submodel of the configuration starts from
  // the volume's state.
  int statement = 102;
  for (const FlashCase& c : StartingCases(VALIDPHASES.v(), static_cast<KX_StructureType&>(*CHEMISTRYNAME).v().v())) {
    // The selection is handed over as a flag, so unselected cases pass through here too, and the
    // counter moves on by each case's own size either way. A case therefore keeps its numbers
    // whichever configuration is active.
    LinkStartingValues(a, names, c, CaseSelected(c, VALIDPHASES, RIVIDUVIV, Reading{false}), statement);
    statement += c.Statements();
  }

  // Statements 194 to 196: with true components the component holdups and
  // the energy are free, the temperature an initial guess.
  if (TextIs("YES", RIVIDUVIV.v())) {
    // Overrides the initial specs of statements 57 and 58, so this has to stay after them.
    for (KX_StringSetIter c(names.v()); c.Next();) a(194, (*MC)(c.v()).SPEC(), KX_FREE);
    a(195, E.SPEC(), KX_FREE);
    a(196, T.SPEC(), KX_INITIAL);
  }
  // Statements 197 to 201: outlet flows that cannot reverse are not
  // negative.
  if (Not((*GLOBALRFLOW).v() && PDRIVEN.v())) {
    // Reverse flow needs both flags: with GLOBALRFLOW on but PDRIVEN off, the zero bounds still
    // apply. The casts give the differently typed flows one pointer type, which the braced list
    // needs in order to be looped over.
    int n = 197;
    for (KX_REALVARIABLE* f : {static_cast<KX_REALVARIABLE*>(&F_OUTR), static_cast<KX_REALVARIABLE*>(&FL_OUT),
                               static_cast<KX_REALVARIABLE*>(&FL1_OUT), static_cast<KX_REALVARIABLE*>(&FL2_OUT),
                               static_cast<KX_REALVARIABLE*>(&FV_OUT)})
      a(n++, f->LOWER(), 0.0);
  }
  // Statements 202 to 216: the polymer defaults.
  a(202, POLYMER, options("POLYMER").v());
  a(203, CATALYST, options("CATALYST").v());
  a(204, SEGMENTS, options("SEGMENTS").v());
  a(205, POLYMERPROP, false);
  a(206, CATALYSTPROP, false);
  a(207, ITAU, 0.0002);
  a(208, IBETA, 0.0001);
  // A bound of -1 leaves the weights free to go below zero; it is not a physical limit on them.
  for (KX_IntegerSetIter i(RSET.v()); i.Next();) a(209, (*IN_F_W)(i.v()).LOWER(), -1);
  for (KX_StringSetIter at(ATTS.v()); at.Next();) a(210, (*OUT_P_POLSCALAR)(at.v()).SPEC(), KX_INITIAL);
  // Every segment and attribute pair shares the number 211, and an empty set on either level
  // leaves the statement without effect. The site and catalyst loops below follow the same
  // pattern.
  for (KX_StringSetIter g(SEGMENTS.v()); g.Next();)
    for (KX_StringSetIter at(SEGATTS.v()); at.Next();) a(211, (*OUT_P_POLSEG)(g.v(), at.v()).SPEC(), KX_INITIAL);
  for (KX_IntegerSetIter k(SITES.v()); k.Next();)
    for (KX_StringSetIter at(SITEATTS.v()); at.Next();) a(212, (*OUT_P_POLSITE)(k.v(), at.v()).SPEC(), KX_INITIAL);
  for (KX_StringSetIter g(SEGMENTS.v()); g.Next();)
    for (KX_IntegerSetIter k(SITES.v()); k.Next();)
      for (KX_StringSetIter at(SITESEGATTS.v()); at.Next();)
        a(213, (*OUT_P_POLSITESEG)(g.v(), k.v(), at.v()).SPEC(), KX_INITIAL);
  for (KX_StringSetIter at(CATATTS.v()); at.Next();) a(214, (*OUT_P_CATSCALAR)(at.v()).SPEC(), KX_INITIAL);
  for (KX_IntegerSetIter k(SITES.v()); k.Next();)
    for (KX_StringSetIter at(CATSITEATTS.v()); at.Next();) a(215, (*OUT_P_CATSITE)(k.v(), at.v()).SPEC(), KX_INITIAL);
  for (KX_IntegerSetIter i(RSET.v()); i.Next();) a(216, (*OUT_P_W)(i.v()).LOWER(), -1);

  // Statements 217 to 248: the configuration's submodel carries the
  // volume's moments; with the distribution on, the outlet weights start
  // from a Flory distribution.
  if (POLYMERPROP.v()) {
    // Each case owns five numbers, matching the b to b + 4 that CarryMoments uses. The third case,
    // for instance, starts at 227. A sixth would end at 246, just before the fixed 247.
    int b = 217;
    for (const PolymerCase& c : PolymerCases()) {
      if (TextIs(c.phases, VALIDPHASES.v())) {
        // With true components the plain submodel has no element: skipped.
        if (KX_Type* element = FirstElement(*c.array, c.set->v())) CarryMoments(a, b, *element);
        // Ends the search at the first case whose phases match, even if its set held no element,
        // so at most one submodel receives the moments.
        break;
      }
      b += 5;
    }
    if (TextIs("On", (*DISTRIBUTION).v())) {
      for (KX_IntegerSetIter i(RSET.v()); i.Next();) a(247, (*OUT_P_W)(i.v()).SPEC(), KX_INITIAL);
      // Reads ITAU after statement 207 has given it its default, so the starting distribution
      // follows that parameter.
      for (KX_IntegerSetIter i(RSET.v()); i.Next();) a(248, (*OUT_P_W)(i.v()), FloryWeight(ITAU.v(), i.v()));
    }
  }

  // Statements 249 to 255: the solids defaults.
  a(249, VCI, 0.0);
  a(250, VNC, 0.0);
  a(251, PSDCI, 0);
  a(252, PSDNC, 0);
  a(253, RHOM_NC, 1);
  for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSNC).v())); i.Next();) a(254, (*WM_NC)(i.v()).LOWER(), -1);
  for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSCI).v())); i.Next();) a(255, (*WM_CI)(i.v()).LOWER(), -1);

  // Statements 256 to 273: the solids holdups present start as initial
  // values.
  if (!TextIs("Yes", SOLIDSPRESENT.v())) return;
  // The return above skips everything from here to the end of the method when no solids are
  // present, so a statement that must hold for each volume has to be placed before it.
  const KX_SetValue none(static_cast<unsigned short>(8));
  // Marks each component and attribute pair of one holdup array under a single number; an empty
  // component or attribute set marks nothing.
  auto initial = [&](int n, KX_ARRAY_SS<KX_HOLDUP_MASS>& held, const KX_SetValue& comps, const KX_SetValue& atts) {
    for (KX_StringSetIter c(comps); c.Next();)
      for (KX_StringSetIter at(atts); at.Next();) a(n, (*held)(c.v(), at.v()).SPEC(), KX_INITIAL);
  };
  if (NCSOLID.v() != none) {
    for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*NCSOLIDS).v()); c.Next();)
      a(256, (*M_NC)(c.v()).SPEC(), KX_INITIAL);
    for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSNC).v())); i.Next();)
      a(257, (*WM_NC)(i.v()).SPEC(), KX_INITIAL);
    // Works on a local copy, so removing "ASH" affects this loop and not the attribute set itself.
    // The proximate ash holdup thus gets no initial spec here.
    KX_StrSetValue proxAtts((*PROXANALATTS).v());
    proxAtts -= "ASH";
    initial(258, MPROX, (*PROXANALCOMPS).v(), proxAtts);
    // Only "SULFUR" is dropped from the ultimate attributes; the holdups by sulfur analysis get
    // their initial specs from statement 260.
    KX_StrSetValue ultAtts((*ULTANALATTS).v());
    ultAtts -= "SULFUR";
    initial(259, MULT, (*ULTANALCOMPS).v(), ultAtts);
    initial(260, MSULF, (*SULFANALCOMPS).v(), (*SULFANALATTS).v());
    initial(261, MGEN, (*GENANALCOMPS).v(), (*GENANALATTS).v());
  }
  if (CISOLID.v() != none) {
    for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*CISOLIDS).v()); c.Next();)
      a(262, (*M_CI)(c.v()).SPEC(), KX_INITIAL);
    for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSCI).v())); i.Next();)
      a(263, (*WM_CI)(i.v()).SPEC(), KX_INITIAL);
    // One number per attribute family, 264 onwards. The increment stands outside the component
    // loop, so a family without components still uses up its number and the later families do not
    // shift.
    int n = 264;
    for (const AttributeFamily& f : AttributeFamilies()) {
      for (KX_StringSetIter c((**f.components).v()); c.Next();)
        for (KX_StringSetIter at((*CAUSRATTS).v()); at.Next();) a(n, (*(*f.holdup))(c.v(), at.v()).SPEC(), KX_INITIAL);
      ++n;
    }
  }
}

// Copies the volume's segments and moments into a property submodel's element. An element that
// lacks any of the needed references is left untouched as a whole, so it is never switched on
// without its moments.
void KX_CALVANEDYNVOL::CarryMoments(Assigner& a, int b, KX_Type& element) {
  const PolymerRefs p = PolymerOf(element);
  if (!p.Complete()) return;
  a(b, *p.switchOption, "yes");
  a(b + 1, *p.segments, SEGMENTS.v());
  a(b + 2, *p.zmom, ZMOMC.v());
  // The element's segments are read back after being assigned and intersected with the volume's
  // own, so SFLOWC is indexed only by names both sides hold. If the element had A and B and the
  // volume B and C, only B would be copied. A name without a matching flow in the element is
  // passed over.
  KX_StrSetValue shared(p.segments->v());
  shared *= SEGMENTS.v();
  for (KX_StringSetIter g(shared); g.Next();)
    if (KX_VarParam* flow = NamedElement(p.sflow, g.v())) a(b + 3, *flow, (*SFLOWC)(g.v()).v());
  a(b + 4, *p.smom, SMOMC.v());
}

// The weight peaks at i = 1 / tau. With tau = 0.0002 that is i = 5000, where w = 4e-8 * 5000 *
// exp(-1), about 7.4e-5. For small tau the weights over all lengths from 1 up add to nearly 1, so
// a range that stops short of the tail adds to less.
double KX_CALVANEDYNVOL::FloryWeight(double tau, int i) {
  // The most probable (Flory) chain-length distribution by weight:
  // w(i) = tau^2 i exp(-tau i).
  return Sqr(tau) * static_cast<double>(i) * std::exp(-(tau * static_cast<double>(i)));
}

// The sums' numeric functions: each evaluates its run as the equations
// build it.
double KX_CALVANEDYNVOL::Sigma256749488() { return ComponentHoldups(Reading{}).Eval(); }
// Functions with different numbers can share one run: a change to the terms of
// TrueComponentHoldups reaches all of its entries here, and the same holds for the groups below.
double KX_CALVANEDYNVOL::Sigma143884728() { return TrueComponentHoldups(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256762896() { return TrueComponentHoldups(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256763504() { return TrueComponentHoldups(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256771600() { return TrueComponentHoldups(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143864408() { return NcHoldups(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143875224() { return CiHoldups(Reading{}).Eval(); }
// The iterator is part of the signature but is not read: the sum is the same for each index it is
// called with.
double KX_CALVANEDYNVOL::Sigma143655280(KX_IntegerSetIter&) { return CiMolarMasses(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143656640(KX_IntegerSetIter&) { return CiMolarMasses(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143657920(KX_IntegerSetIter&) { return CiMolarMasses(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143655400(KX_IntegerSetIter&) { return CiOutletMass(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143657240(KX_IntegerSetIter&) { return CiOutletMass(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143723680(KX_IntegerSetIter&) { return CiOutletMass(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143695480() { return CiEnthalpyOut(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143698680() { return CiEnthalpyOut(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143699800() { return CiEnthalpyOut(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143695880() { return CiEnthalpyIn(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143698400() { return CiEnthalpyIn(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143699080() { return CiEnthalpyIn(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143884120() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143884344() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143885624() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143886744() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143889848() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143891000() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256763056() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256764176() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256764592() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256765456() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256767504() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256769360() { return CiEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143866712(KX_IntegerSetIter&) { return NcOutletMass(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143867544(KX_IntegerSetIter&) { return NcOutletMass(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143868984(KX_IntegerSetIter&) { return NcOutletMass(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143694240() { return NcEnthalpyOut(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143696560() { return NcEnthalpyOut(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143700000() { return NcEnthalpyOut(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143695640() { return NcEnthalpyIn(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143698120() { return NcEnthalpyIn(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143701000() { return NcEnthalpyIn(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143883928() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143885368() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143886136() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143886840() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143890200() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma143892728() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256762448() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256763280() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256765200() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256766224() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256768048() { return NcEnthalpies(Reading{}).Eval(); }
double KX_CALVANEDYNVOL::Sigma256769424() { return NcEnthalpies(Reading{}).Eval(); }
// The moment sums differ only in the site attribute they name, so one helper serves both.
double KX_CALVANEDYNVOL::Sigma143848280() { return SiteMomentTotal("SZMOM"); }
double KX_CALVANEDYNVOL::Sigma143849368() { return SiteMomentTotal("SSMOM"); }
// Here the iterator does matter: its current name selects the segment, or below it the component,
// whose sum is wanted.
double KX_CALVANEDYNVOL::Sigma143849336(KX_StringSetIter& s) { return SegmentFlowTotal(s.v()); }
double KX_CALVANEDYNVOL::Sigma143861720(KX_StringSetIter& s) { return SulfurAnalysisTotal(s.v()); }

// An attribute absent from SITEATTS gives 0 before any run is built, so the array is not indexed
// by a name it does not hold.
double KX_CALVANEDYNVOL::SiteMomentTotal(const char* attribute) {
  if (!(attribute <= SITEATTS.v())) return 0.0;
  return SiteMoments(Reading{}, attribute).Eval();
}
double KX_CALVANEDYNVOL::SegmentFlowTotal(const char* segment) {
  // Only a segment and an attribute the array holds are reached.
  if (!(segment <= SEGMENTS.v()) || !("SSFLOW" <= SITESEGATTS.v())) return 0.0;
  // Reached only when both names are present; if SITESEGATTS lacks "SSFLOW", each segment's total
  // is 0.
  return SegmentFlows(Reading{}, segment).Eval();
}
double KX_CALVANEDYNVOL::SulfurAnalysisTotal(const char* component) {
  // The proximate components that drive the loop need not carry a sulfur
  // analysis: such a component's sum is 0.
  if (!(component <= (*SULFANALCOMPS).v())) return 0.0;
  return SulfurAnalysis(Reading{}, component).Eval();
}
