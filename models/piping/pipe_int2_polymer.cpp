// Group 46 of the distributed pipe (polymer properties on): the polymer
// attributes per unit polymer mass (zeroth moment, first moment, segment
// amounts), balanced element by element, tied to the property submodels and
// passed to the outlet, and the polymer forms of the liquid viscosity, the
// polymer density and the parachor-weighted surface tension.
#include "models/piping/pipe_int2_walk.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/pipe_procedures.h"

namespace kx {
namespace pipe_int2 {

namespace {

using Args = KX_DynamicProcExtensions;

// Sends the equations that carry the polymer attributes ZMOMC_, SMOMC_ and SFLOWC_ along the pipe,
// under group 46 of the sink s. Inlet fixes node 0, Balances links an element to the one before
// it, Outlet closes node n and hands its values to the outlet port. In between, the attributes are
// tied to the flash or liquid submodel of the active phase case and fed into the viscosity,
// density, surface tension and sonic velocity. An equation is an expression whose value must be
// zero, so "a - b" means a = b. Polymer builds one object and calls the steps in the order of
// their labels.
struct PolymerWalk {
  Walk& w;
  KX_PIPE_INT2& p;
  EqnSink& s;
  const KX_SetValue& polymers;
  const KX_SetValue& segments;

  // Everything held is a reference, so the object must not outlive the walk it is built from. The
  // sets are read once here and then shared by all steps.
  explicit PolymerWalk(Walk& walk)
      : w(walk), p(walk.p), s(walk.s), polymers(walk.s.val(walk.p.POLYMER)), segments(walk.s.val(walk.p.SEGMENTS)) {}

  // Argument() opens an array argument, and the size set next must equal the number of elements
  // that follow; both come from w.components. The accessor must return a reference to the model's
  // variable, which is why the lambdas passed here spell out KX_VarParam& as their return type: a
  // deduced one would be a copy.
  void ComponentArray(Args& a, const std::function<KX_VarParam&(const char*)>& x) {
    a.Argument();
    a.SetDimensionSize(SetSize(w.components));
    for (KX_StringSetIter c(w.components); c.Next();) a.Element(x(c.v()));
  }
  // Same protocol as ComponentArray, but sized and ordered by SEGMENTS, with the segment amounts
  // of node k.
  void SegmentArray(Args& a, int k) {
    a.Argument();
    a.SetDimensionSize(SetSize(segments));
    for (KX_StringSetIter g(segments); g.Next();) a.Element((*p.SFLOWC_)(k, g.v()));
  }
  // T, P, a composition, the node's polymer attributes, then the result.
  template <class P>
  void PolymerProperty(const char* label, int k, const std::function<KX_VarParam&(const char*)>& x,
                       KX_VarParam& result) {
    // k selects the temperature, pressure and attributes, while x selects the composition
    // independently. That lets the density call ask for the polymer alone (X_P_) at the conditions
    // of node k. The arguments are positional, so P must be a procedure that takes exactly this
    // list.
    Procedure<P>(
        s, KX_PIPE_INT2::CallSite(label),
        [&](Args& a) {
          a.Argument((*p.T_)(k));
          a.Argument((*p.P_)(k));
          ComponentArray(a, x);
          a.Argument((*p.ZMOMC_)(k));
          SegmentArray(a, k);
          a.Argument((*p.SMOMC_)(k));
          a.Argument(result);
        },
        &p.ComponentList);
  }

  // Node 0 takes the inlet stream's attributes in every mode.
  void Inlet() {
    s.Eq(46, "KX_Eqn365", (*p.ZMOMC_)(0) - p.IN_F_ZMOMC);
    for (KX_StringSetIter g(segments); g.Next();)
      s.Eq(46, "KX_Eqn366", (*p.SFLOWC_)(0, g.v()) - (*p.IN_F_SFLOWC)(g.v()));
    s.Eq(46, "KX_Eqn367", (*p.SMOMC_)(0) - p.IN_F_SMOMC);
    // In the two initialization stages the points copy the inlet's attributes directly, so their
    // values do not depend on flows or holdups. In other modes this method stops at node 0.
    if (!(w.Initialize("Stage1") || w.Initialize("Stage2"))) return;
    for (KX_IntegerSetIter i(w.points); i.Next();) {
      const int k = i.v();
      s.Eq(46, "KX_Eqn368", (*p.ZMOMC_)(k)-p.IN_F_ZMOMC);
      s.Eq(46, "KX_Eqn369", (*p.SMOMC_)(k)-p.IN_F_SMOMC);
      for (KX_StringSetIter g(segments); g.Next();)
        s.Eq(46, "KX_Eqn370", (*p.SFLOWC_)(k, g.v()) - (*p.IN_F_SFLOWC)(g.v()));
    }
  }

  // d(holdup)/dt per hour / MWC(p) + (polymer flow out * attribute - the
  // same in), the flows carrying EPS as in the component balances.
  void Balances() {
    const bool hom = w.OnePhase();
    for (KX_IntegerSetIter i(w.points); i.Next();) {
      const int k = i.v();
      // The first two conditions do not depend on k, so the balances are sent for the whole pipe
      // or not at all. The last one guards the reads at k - 1 below.
      if (!w.Active() || w.Reverse() || !w.Next(k, -1)) continue;
      // One-phase flow carries the polymer with the total flow and the overall composition;
      // separated flow carries it with the liquid only. EPS keeps the equation from vanishing at
      // zero flow: at steady state with F_ = 0 it still relates a(k) to a(k - 1) through EPS times
      // the polymer fraction.
      auto flow = [&](int at, const char* c) {
        return hom ? (Ex((*p.F_)(at)) + *p.EPS) * (*p.Z_)(at, c) : (Ex((*p.FL_)(at)) + *p.EPS) * (*p.X_)(at, c);
      };
      // The holdup contains MWC through the polymer mass, so its rate is divided by MWC to match
      // the molar flows. At steady state with a polymer flow of 2 on both sides and an attribute
      // of 3 upstream, 2 * a(k) - 2 * 3 = 0 gives a(k) = 3: the attribute passes on unchanged.
      auto balance = [&](const char* label, KX_Variable& holdup, const std::function<KX_VarParam&(int)>& a,
                         const char* c) {
        s.Eq(46, label, w.PerHour(holdup.DERIVATIVE()) / (*p.MWC)(c) + (flow(k, c) * a(k) - flow(k - 1, c) * a(k - 1)));
      };
      for (KX_StringSetIter c(polymers); c.Next();)
        balance(
            hom ? "KX_Eqn371" : "KX_Eqn374", (*p.MZMOM_)(k), [&](int at) -> KX_VarParam& { return (*p.ZMOMC_)(at); },
            c.v());
      for (KX_StringSetIter c(polymers); c.Next();)
        balance(
            hom ? "KX_Eqn372" : "KX_Eqn375", (*p.MSMOM_)(k), [&](int at) -> KX_VarParam& { return (*p.SMOMC_)(at); },
            c.v());
      for (KX_StringSetIter g(segments); g.Next();)
        for (KX_StringSetIter c(polymers); c.Next();)
          balance(
              hom ? "KX_Eqn373" : "KX_Eqn376", (*p.MSEG_)(k, g.v()),
              [&](int at) -> KX_VarParam& { return (*p.SFLOWC_)(at, g.v()); }, c.v());
    }
  }

  // Holdups: attribute per unit polymer mass times the element's polymer
  // mass (t).
  void Holdups() {
    // Unlike the balances, these definitions are not tied to w.Active() or the flow direction, so
    // the holdups follow the attributes in every mode.
    for (KX_IntegerSetIter i(w.points); i.Next();) {
      const int k = i.v();
      auto mass = [&](const char* c) { return 0.001 + Ex((*p.MC_)(k, c)) * (*p.MWC)(c); };
      for (KX_StringSetIter c(polymers); c.Next();) s.Eq(46, "KX_Eqn377", (*p.MZMOM_)(k) - (*p.ZMOMC_)(k)*mass(c.v()));
      for (KX_StringSetIter c(polymers); c.Next();) s.Eq(46, "KX_Eqn378", (*p.MSMOM_)(k) - (*p.SMOMC_)(k)*mass(c.v()));
      for (KX_StringSetIter g(segments); g.Next();)
        for (KX_StringSetIter c(polymers); c.Next();)
          s.Eq(46, "KX_Eqn379", (*p.MSEG_)(k, g.v()) - (*p.SFLOWC_)(k, g.v()) * mass(c.v()));
    }
  }

  // Replaces KX_Eqn168, which group 29 sends only when POLYMERPROP is "No". With flow reversal,
  // group 29 computes SONIC_VEL_OUT itself by KX_Eqn161 whatever the polymer setting, so returning
  // here avoids a second equation for the same variable.
  void OutletSonicVelocity() {
    if (w.Reverse() || !w.Active()) return;
    const int n = w.n;
    Procedure<KXProc_PPSONICHP>(
        s, KX_PIPE_INT2::CallSite("KX_Eqn380"),
        [&](Args& a) {
          // The list is that of Sonic in group 29 with the three attribute arguments inserted
          // between UOM and the result.
          a.Argument((*p.H_)(n));
          a.Argument((*p.P_)(n));
          ComponentArray(a, [&](const char* c) -> KX_VarParam& { return (*p.Z_)(n, c); });
          a.Argument((*p.MW_)(n));
          a.Argument(p.UOM);
          a.Argument((*p.ZMOMC_)(n));
          SegmentArray(a, n);
          a.Argument((*p.SMOMC_)(n));
          a.Argument(p.SONIC_VEL_OUT);
        },
        &p.ComponentList);
  }

  // Ties use three consecutive labels from `first`: 387 gives 387 for ZMOMC, 388 for the segments
  // and 389 for SMOMC. Element must have a POLY member with these attributes.
  template <class Element>
  void Ties(KX_ARRAY_I<Element>& array, int first) {
    for (KX_IntegerSetIter i(w.nodes); i.Next();) {
      const int k = i.v();
      Element& e = (*array)(k);
      s.Eq(46, Label(first), e.POLY.ZMOMC - (*p.ZMOMC_)(k));
      // The submodel has its own segment set. The copy is reduced to the segments both sides know,
      // so that neither array is indexed by a segment it lacks.
      KX_StrSetValue common(s.val(e.POLY.SEGMENT_SET));
      common *= segments;
      for (KX_StringSetIter g(common); g.Next();)
        s.Eq(46, Label(first + 1), e.POLY.SFLOWC(g.v()) - (*p.SFLOWC_)(k, g.v()));
      s.Eq(46, Label(first + 2), e.POLY.SMOMC - (*p.SMOMC_)(k));
    }
  }
  // At most one family is tied, the submodel array that belongs to the phase case. A "Vapor-Only"
  // pipe matches no branch and gets no ties.
  void SubmodelTies() {
    if (w.Phases("Liquid-Only"))
      Ties(p.PLIQ_, 381);
    else if (w.Phases("Liquid-FreeWater"))
      Ties(p.PLIQW_, 384);
    else if (w.Phases("Vapor-Liquid"))
      Ties(p.PFLASH2_, 387);
    else if (w.Phases("Vapor-Liquid-FreeWater"))
      Ties(p.PFLASH2W_, 390);
    else if (w.Phases("Vapor-Liquid-Liquid"))
      Ties(p.PFLASH3_, 393);
  }

  // n must lie in 381 to 395: 381 maps to entry 0 and 395 to entry 14, the last. There is no range
  // check, so a new family in SubmodelTies needs its labels added here.
  static const char* Label(int n) {
    static const char* const labels[] = {"KX_Eqn381", "KX_Eqn382", "KX_Eqn383", "KX_Eqn384", "KX_Eqn385",
                                         "KX_Eqn386", "KX_Eqn387", "KX_Eqn388", "KX_Eqn389", "KX_Eqn390",
                                         "KX_Eqn391", "KX_Eqn392", "KX_Eqn393", "KX_Eqn394", "KX_Eqn395"};
    return labels[n - 381];
  }

  // The liquid properties of every node. `liquid` is the composition and
  // molar weight the polymer's mass fraction is taken in: the overall
  // fluid's for a liquid case, the liquid phase's where vapour is present.
  void LiquidProperties() {
    const bool liquidCase = w.Phases("Liquid-Only") || w.Phases("Liquid-FreeWater");
    // A vapour alone has its liquid viscosity and surface tension from the
    // vapour (groups 33 and 34): the polymer forms of those two are not sent.
    const bool vaporOnly = w.Phases("Vapor-Only");
    // Any setting other than "No" means the user expression of group 33 already defines VISL_, so
    // no viscosity equation may be sent here.
    const bool userLiquid = !s.Is(p.PROPUSER_LIQVISC, "No");
    KX_StrSetValue others(w.components);
    others -= polymers;
    for (KX_IntegerSetIter i(w.nodes); i.Next();) {
      const int k = i.v();
      auto& x = liquidCase ? p.Z_ : p.X_;
      auto fraction = [&](const char* c) -> KX_VarParam& { return (*x)(k, c); };
      auto nonPolymer = [&](const char* c) -> KX_VarParam& { return (*p.X_NP_)(k, c); };
      auto pure = [&](const char* c) -> KX_VarParam& { return (*p.X_P_)(c); };
      if (liquidCase) {
        if (!userLiquid) PolymerProperty<KXProc_PVISC_MOL_LIQP>("KX_Eqn398", k, fraction, (*p.VISL_)(k));
      } else if (!userLiquid && !vaporOnly) {
        // While the node's flash holds liquid (the flash of its phase case).
        const bool vll = w.Phases("Vapor-Liquid-Liquid");
        // The casts bring the three members to one reference type, so that the conditional yields
        // the flash's own variable and not a temporary.
        KX_VarParam& wide = vll                        ? static_cast<KX_VarParam&>((*p.PFLASH3_)(k).VFWIDE)
                            : w.Phases("Vapor-Liquid") ? static_cast<KX_VarParam&>((*p.PFLASH2_)(k).VFWIDE)
                                                       : static_cast<KX_VarParam&>((*p.PFLASH2W_)(k).VFWIDE);
        // Up to and including 1 the procedure applies; above 1 the viscosity is held at 0.3, as
        // for a fluid without polymer in group 33.
        s.If(
            46, vll ? "KX_If150" : "KX_If151", Le(wide, Ex(1)),
            [&] {
              PolymerProperty<KXProc_PVISC_MOL_LIQP>(vll ? "KX_Eqn406" : "KX_Eqn408", k, fraction, (*p.VISL_)(k));
            },
            [&] { s.Eq(46, vll ? "KX_Eqn407" : "KX_Eqn409", Ex(-0.3) + (*p.VISL_)(k)); });
      }
      // The surface tension of the solvent part alone, on X_NP_, where the polymer's fraction is
      // set to zero.
      Procedure<KXProc_PSURF_TENS>(
          s, KX_PIPE_INT2::CallSite(liquidCase ? "KX_Eqn399" : "KX_Eqn410"),
          [&](Args& a) {
            a.Argument((*p.T_)(k));
            a.Argument((*p.P_)(k));
            ComponentArray(a, nonPolymer);
            a.Argument((*p.SIGMA_NP_)(k));
          },
          &p.ComponentList);
      // X_P_ is 1 for a polymer and 0 otherwise, so this is the density of the polymer itself, not
      // of the liquid. Parachor reads it.
      PolymerProperty<KXProc_PDENS_MOL_LIQP>(liquidCase ? "KX_Eqn400" : "KX_Eqn411", k, pure, (*p.RHOPOL_)(k));
      // The other components keep their fractions without rescaling: with 0.2 polymer, X_NP_ sums
      // to 0.8.
      for (KX_StringSetIter c(others); c.Next();)
        s.Eq(46, liquidCase ? "KX_Eqn401" : "KX_Eqn412", (*p.X_NP_)(k, c.v()) - fraction(c.v()));
      for (KX_StringSetIter c(polymers); c.Next();)
        s.Eq(46, liquidCase ? "KX_Eqn402" : "KX_Eqn413", +Ex((*p.X_NP_)(k, c.v())));
      for (KX_StringSetIter c(polymers); c.Next();)
        s.Eq(46, liquidCase ? "KX_Eqn403" : "KX_Eqn414", (*p.SIGMA_P_)(k)-Parachor(k, c.v()));
      // The molar weight must belong to the same fluid as the composition: MW_ goes with Z_, MWL_
      // with X_.
      KX_VarParam& mw = liquidCase ? static_cast<KX_VarParam&>((*p.MW_)(k)) : static_cast<KX_VarParam&>((*p.MWL_)(k));
      // Mole to mass fraction: 0.01 of a polymer with MWC 10000 in a liquid of molar weight 200
      // gives 0.01 * 10000 / 200 = 0.5.
      for (KX_StringSetIter c(polymers); c.Next();)
        s.Eq(46, liquidCase ? "KX_Eqn404" : "KX_Eqn415", (*p.WP)(k)-fraction(c.v()) * (*p.MWC)(c.v()) / mw);
      // Mass-weighted mean of the two tensions: WP 0.5 with 30 and 20 gives 25.
      if (!vaporOnly)
        s.Eq(46, liquidCase ? "KX_Eqn405" : "KX_Eqn416",
             (*p.SIGMA1_)(k) - ((*p.WP)(k) * (*p.SIGMA_P_)(k) + (Ex(1) - (*p.WP)(k)) * (*p.SIGMA_NP_)(k)));
    }
  }

  // The polymer's surface tension from the segments' mean parachor:
  // 0.001 * (0.001 * (sum PS SFLOWC / sum SFLOWC * RHOPOL * (MWC * ZMOMC)))^4.
  Ex Parachor(int k, const char* polymer) {
    // The quotient is the mean of PS weighted by segment amount: PS of 100 and 200 with amounts 3
    // and 1 gives 500 / 4 = 125. The amounts must not sum to zero. If the whole product inside the
    // inner bracket is 2000, the result is 0.001 * 2^4 = 0.016.
    return 0.001 * Pow(0.001 * (SegmentSums(p, segments, k, true) / SegmentSums(p, segments, k, false) *
                                (*p.RHOPOL_)(k) * ((*p.MWC)(polymer) * (*p.ZMOMC_)(k))),
                       Ex(4));
  }

  void Outlet() {
    const int n = w.n;
    // Without reversal node n simply repeats the attributes of node n - 1.
    if (!w.Reverse()) {
      s.Eq(46, "KX_Eqn417", (*p.ZMOMC_)(n - 1) - (*p.ZMOMC_)(n));
      s.Eq(46, "KX_Eqn418", (*p.SMOMC_)(n - 1) - (*p.SMOMC_)(n));
      for (KX_StringSetIter g(segments); g.Next();)
        s.Eq(46, "KX_Eqn419", (*p.SFLOWC_)(n - 1, g.v()) - (*p.SFLOWC_)(n, g.v()));
    }
    // The outlet port reads node n in both flow modes.
    s.Eq(46, "KX_Eqn420", p.OUT_P_ZMOMC - (*p.ZMOMC_)(n));
    s.Eq(46, "KX_Eqn421", p.OUT_P_SMOMC - (*p.SMOMC_)(n));
    for (KX_StringSetIter g(segments); g.Next();)
      s.Eq(46, "KX_Eqn422", (*p.OUT_P_SFLOWC)(g.v()) - (*p.SFLOWC_)(n, g.v()));
  }
};

}  // namespace

// The segment sums of the parachor relation at node k: PS(s) * SFLOWC_(k, s)
// (weighted) or SFLOWC_(k, s) over SEGMENTS.
Ex SegmentSums(KX_PIPE_INT2& p, const KX_SetValue& segments, int k, bool weighted) {
  return Sum<KX_StringSetIter>(segments, [&](KX_StringSetIter& g) {
    // Wrapping both arms in Ex gives the conditional a single type. The function sits outside the
    // unnamed namespace, so it can be called from other source files.
    return weighted ? Ex((*p.PS)(g.v())) * (*p.SFLOWC_)(k, g.v()) : Ex((*p.SFLOWC_)(k, g.v()));
  });
}

void Polymer(Walk& w) {
  // Without polymer properties nothing of group 46 is sent. Groups 29, 33 and 34 test the same
  // parameter and then send their ordinary forms.
  if (!w.s.Is(w.p.POLYMERPROP, "Yes")) return;
  PolymerWalk pw(w);
  // The call fills MWC, which Balances, Holdups, the mass fraction and Parachor all read.
  Procedure<KXProc_PMOLWEIGHTS>(
      w.s, KX_PIPE_INT2::CallSite("KX_Eqn364"),
      [&](Args& a) { pw.ComponentArray(a, [&](const char* c) -> KX_VarParam& { return (*w.p.MWC)(c); }); },
      &w.p.ComponentList);
  pw.Inlet();
  pw.Balances();
  pw.Holdups();
  pw.OutletSonicVelocity();
  pw.SubmodelTies();
  // The polymer indicator: 1 for a polymer component, else 0.
  KX_StrSetValue others(w.components);
  others -= pw.polymers;
  // The indicator has no node index, so it is set once here and shared by the density calls of all
  // nodes.
  for (KX_StringSetIter c(others); c.Next();) w.s.Eq(46, "KX_Eqn396", +Ex((*w.p.X_P_)(c.v())));
  for (KX_StringSetIter c(pw.polymers); c.Next();) w.s.Eq(46, "KX_Eqn397", Ex(-1.0) + (*w.p.X_P_)(c.v()));
  pw.LiquidProperties();
  pw.Outlet();
}

}  // namespace pipe_int2
}  // namespace kx
