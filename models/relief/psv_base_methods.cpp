// Statement 207 of the relief valve: the links to the one flow method that
// FLOW_CALC selects, which computes the mass flux through the throat
// (kg/m2/s). Each branch ties element 1 of the method's array to the
// valve's own variables; the correlation belongs to the method.
#include <functional>
#include <string>

#include "models/relief/psv_base.h"
#include "models/streams/stream_links.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

namespace {

// The links of one flow method's element to the valve, all in group 207.
template <class M>
class MethodLinks {
 public:
  // Keeps the method name as a pointer without copying it, so the text must outlive the object;
  // the calls below pass string literals.
  MethodLinks(EqnSink& s, KX_PSV_BASE& valve, KX_ARRAY_I<M>& array, const char* method)
      : s(s), valve(valve), m_array(array), m_method(method) {}

  // One equation for the element (its range built afresh from the method
  // test, as the assignments size the array).
  void operator()(const char* label, const std::function<Ex(M&)>& residual) {
    // The residual is evaluated only when the test holds, so with another method selected the
    // element is never indexed. All the equations share group 207, which leaves the label to tell
    // them apart.
    for (KX_IntegerSetIter i(OneIf(s.Is(valve.FLOW_CALC, m_method))); i.Next();)
      s.Eq(207, label, residual(m_array(i.v())));
  }
  // One equation per component the element shares with the valve.
  template <class Left, class Right>
  void PerComponent(const char* label, Left left, Right right) {
    // Indexes element 1 without a test, unlike the scalar form. It may be called only inside the
    // branch whose FLOW_CALC value matches this method.
    M& m = m_array(1);
    ComponentLinks(
        s, 207, label, NamesOf(s, m), NamesOf(s, valve), [&](const char* c) -> KX_VarParam& { return left(m, c); },
        right);
  }
  // Carries the same precondition as PerComponent: the method must be the selected one.
  M& First() { return m_array(1); }

  // Public along with the valve, because the free templates below issue equations of their own
  // that belong to no element.
  EqnSink& s;
  KX_PSV_BASE& valve;

 private:
  KX_ARRAY_I<M>& m_array;
  // Must be the very text that the enclosing branch tests. A different one would leave the scalar
  // ranges empty while PerComponent still indexed the element.
  const char* m_method;
};

// The true-component ties of a method flashing on true components: its
// generation rates (labels[0]), its entropy balance (labels[1]; the valve's
// side first when valveFirst), the flow and component balances over the
// generation (labels[2], labels[3]).
template <class M>
void TrueComponentTies(MethodLinks<M>& l, const char* const* labels, bool valveFirst) {
  // FTVC is the flow counted on true components and F the port's flow. They differ by what the
  // chemistry generates: with FTVC at 12.5 and generation terms that sum to 0.2, F is 12.5 * 0.8 =
  // 10.
  KX_PSV_BASE& v = l.valve;
  EqnSink& s = l.s;
  // The valve's names limit the component balances below, as they index the valve's GENVC there.
  const KX_SetValue& names = NamesOf(s, v);
  // The method's generation terms are pointers to arrays, as are the valve's, hence the
  // dereference on both sides.
  l.PerComponent(
      labels[0], [](M& m, const char* c) -> KX_VarParam& { return (*m.GENVC)(c); },
      [&v](const char* c) -> KX_VarParam& { return (*v.GENVC)(c); });
  // Both branches state the same balance with opposite sign, so the solution is the same and only
  // the residual's sign differs. Entropy flow is conserved while the mole count changes: F = 10,
  // S_IN = 2 and FTVC = 12.5 give a method entropy of 20 / 12.5 = 1.6.
  if (valveFirst)
    l(labels[1], [&](M& m) { return Ex(v.IN_F.F) * v.S_IN - Ex(v.FTVC) * m.S_IN; });
  else
    l(labels[1], [&](M& m) { return Ex(m.S_IN) * v.FTVC - Ex(v.IN_F.F) * v.S_IN; });
  // The feed is the true flow less what the chemistry generates.
  s.Eq(207, labels[2], Ex(v.IN_F.F) - Ex(v.FTVC) * (Ex(1.0) - v.ComponentSum(s, *v.GENVC)));
  // Used only for its component names and fractions in the balances, which are issued straight to
  // the sink and not through the element's range.
  M& first = l.First();
  // A working copy, since it is narrowed in place to the names that the port, the method and the
  // valve all have. A component outside any of the three gets no balance, as one of the arrays
  // could not be indexed by it.
  KX_StrSetValue common(NamesOf(s, v.IN_F));
  common *= NamesOf(s, first);
  common *= names;
  // Component form of the flow balance: with F = 10, z = 0.4 and FTVC = 12.5, a generation term of
  // 0.1 requires a true fraction of 0.42, as 12.5 * (0.42 - 0.1) = 4 = 10 * 0.4.
  for (KX_StringSetIter c(common); c.Next();)
    s.Eq(207, labels[3], Ex(v.IN_F.F) * v.IN_F.Z(c.v()) - Ex(v.FTVC) * (Ex((*first.Z)(c.v())) - (*v.GENVC)(c.v())));
}

// The true inlet flow, entropy and composition of a method that flashes its
// inlet on true components (labels[0] to labels[2]).
template <class M>
void TrueInletTies(MethodLinks<M>& l, const char* const* labels) {
  // These ties carry the inlet to the method unscaled, next to the flow-scaled ones of
  // TrueComponentTies. The method then has both FIN, S_INO and ZIN on the feed's basis and S_IN
  // and Z on the true one.
  KX_PSV_BASE& v = l.valve;
  auto ownZ = [&v](const char* c) -> KX_VarParam& { return (*v.Z)(c); };
  l(labels[0], [&](M& m) { return Ex(m.FIN) - v.IN_F.F; });
  // Equal per mole, with no flow ratio, because FIN is the feed's own flow.
  l(labels[1], [&](M& m) { return Ex(m.S_INO) - v.S_IN; });
  l.PerComponent(
      labels[2], [](M& m, const char* c) -> KX_VarParam& { return (*m.ZIN)(c); }, ownZ);
}

// The inlet composition and entropy of a method on apparent components.
template <class M>
void ApparentInlet(MethodLinks<M>& l, const char* composition, const char* entropy, bool entropyFirst) {
  // The flag changes only which of the two statements is issued first; the equations are the same.
  // The Ideal HEM (DIERS) call sets it so that label 375 precedes 376.
  KX_PSV_BASE& v = l.valve;
  auto z = [](M& m, const char* c) -> KX_VarParam& { return (*m.Z)(c); };
  auto ownZ = [&v](const char* c) -> KX_VarParam& { return (*v.Z)(c); };
  // Exactly one of this line and its twin below runs, so the composition is tied once.
  if (!entropyFirst) l.PerComponent(composition, z, ownZ);
  l(entropy, [&](M& m) { return Ex(m.S_IN) - v.S_IN; });
  if (entropyFirst) l.PerComponent(composition, z, ownZ);
}

// The first name is looked up in the method's element and the second in the scope of use, that is
// the valve, so KX_TIE(RHO, RHO) means m.RHO - RHO and not a variable less itself. The second
// argument is pasted after the minus without brackets, so it must be a single variable.
#define KX_TIE(member, own) [&](auto& m) { return Ex(m.member) - own; }

}  // namespace

// Tests the method names in turn and links only the first match; an unlisted value adds no
// equations. Within a branch the valve's state is tied to the method's inputs according to the
// phase case, and every branch ties the method's FLUX to FLUXABS, so the rest of the valve reads
// the flux from one variable.
void KX_PSV_BASE::FlowMethodLinks(EqnSink& s) {
  const PsvCase k = Case(s);
  auto valveArray = [](auto& array) { return [&array](const char* c) -> KX_VarParam& { return (*array)(c); }; };
  // Takes a pointer to a member and returns an accessor for the left side of PerComponent. The
  // member is itself a pointer to an array, hence the extra dereference.
  auto fraction = [](auto member) {
    return [member](auto& m, const char* c) -> KX_VarParam& { return (*(m.*member))(c); };
  };
  // Read only by the two Ideal HEM branches, Henry-Fauske Frozen and Diener; the other methods are
  // linked the same way on either basis.
  const bool trueComponents = s.Is(RIVIDUVIV, "Yes");

  if (s.Is(FLOW_CALC, "Incompressible Fluid")) {
    // The one branch that passes a pressure drop, P_DROPABS, and no inlet temperature or pressure
    // of its own.
    MethodLinks<KX_PSV_SIMPLE> l(s, *this, FSIMPLE, "Incompressible Fluid");
    l("KX_Eqn321", KX_TIE(P_DROP, P_DROPABS));
    l("KX_Eqn322", KX_TIE(RHO, RHO));
    l("KX_Eqn323", KX_TIE(MW, MW));
    l("KX_Eqn324", KX_TIE(FLUX, FLUXABS));
    l("KX_Eqn325", KX_TIE(AREA_RATIO, AREA_RATIO));
  } else if (s.Is(FLOW_CALC, "Compressible Fluid")) {
    MethodLinks<KX_PSV_VAP> l(s, *this, FVAP, "Compressible Fluid");
    l("KX_Eqn326", KX_TIE(RHO, RHO));
    l("KX_Eqn327", KX_TIE(MW, MW));
    l("KX_Eqn328", KX_TIE(FLUX, FLUXABS));
    l("KX_Eqn329", KX_TIE(AREA_RATIO, AREA_RATIO));
    // The whole mixture is vapour here, so the method's Y is tied to the overall composition Z and
    // not to the valve's Y.
    l.PerComponent("KX_Eqn330", fraction(&KX_PSV_VAP::Y), valveArray(Z));
    l("KX_Eqn331", KX_TIE(T, T0));
    l("KX_Eqn332", KX_TIE(P, P0));
    l("KX_Eqn333", KX_TIE(ETA_A, ETA_A));
    l("KX_Eqn334", KX_TIE(CRITICAL_FLOW, CRITICAL_FLOW));
  } else if (s.Is(FLOW_CALC, "Schmidt-Westphal")) {
    MethodLinks<KX_PSV_SW> l(s, *this, FSW, "Schmidt-Westphal");
    using M = KX_PSV_SW;
    // Everything but a pure vapour takes this side. A case that is neither two-phase nor
    // three-phase gets statements 345 to 353 and then the common ones, with no liquid composition
    // or fraction tied.
    if (!k.Vapor()) {
      l.PerComponent("KX_Eqn345", fraction(&M::Y), valveArray(Y));
      l("KX_Eqn346", KX_TIE(VF, VF));
      l("KX_Eqn347", KX_TIE(VFACTOR, VFACTOR));
      l("KX_Eqn348", KX_TIE(HV, HV));
      l("KX_Eqn349", KX_TIE(HL, HL));
      l("KX_Eqn350", KX_TIE(MWV, MWV));
      l("KX_Eqn351", KX_TIE(MWL, MWL));
      l("KX_Eqn352", KX_TIE(RHOV, RHOV));
      l("KX_Eqn353", KX_TIE(RHOL, RHOL));
      // Here one liquid is described by LFACTOR, X and LF; with two liquids each of these is given
      // per liquid.
      if (k.TwoPhase()) {
        l("KX_Eqn354", KX_TIE(LFACTOR, LFACTOR));
        l.PerComponent("KX_Eqn355", fraction(&M::X), valveArray(X));
        l("KX_Eqn356", KX_TIE(LF, LF));
      } else if (k.ThreePhase()) {
        l("KX_Eqn357", KX_TIE(L1FACTOR, L1FACTOR));
        l("KX_Eqn358", KX_TIE(L2FACTOR, L2FACTOR));
        l.PerComponent("KX_Eqn359", fraction(&M::X1), valveArray(X1));
        l.PerComponent("KX_Eqn360", fraction(&M::X2), valveArray(X2));
        l("KX_Eqn361", KX_TIE(LF1, LF1));
        l("KX_Eqn362", KX_TIE(LF2, LF2));
        // The total liquid fraction is still passed next to LF1 and LF2, and BETA with it, so the
        // method need not form them from the parts.
        l("KX_Eqn363", KX_TIE(LF, LF));
        l("KX_Eqn364", KX_TIE(BETA, BETA));
      }
    } else {
      // A vapour: both the method's phases are the inlet mixture, all vapour.
      l.PerComponent("KX_Eqn335", fraction(&M::Y), valveArray(Z));
      // Both phases get the same composition, so the two-phase method sees no difference between
      // them.
      l.PerComponent("KX_Eqn336", fraction(&M::X), valveArray(Z));
      // Residual -1 + VF, which fixes the method's vapour fraction at 1.
      l("KX_Eqn337", [](M& m) { return Ex(-1.0) + m.VF; });
      // The unary plus turns the variable into an expression, so the residual is LF itself and the
      // liquid fraction is held at 0.
      l("KX_Eqn338", [](M& m) { return +Ex(m.LF); });
      // From here each vapour and liquid pair is tied to one valve variable, so the differences HV
      // - HL, MWV - MWL and RHOV - RHOL are all zero in the method.
      l("KX_Eqn339", KX_TIE(HV, H_OUT));
      l("KX_Eqn340", KX_TIE(HL, H_OUT));
      l("KX_Eqn341", KX_TIE(MWV, MW));
      l("KX_Eqn342", KX_TIE(MWL, MW));
      l("KX_Eqn343", KX_TIE(RHOV, RHO));
      l("KX_Eqn344", KX_TIE(RHOL, RHO));
    }
    // Common to both sides above, so the case branches must not tie these members again.
    l("KX_Eqn365", KX_TIE(T, T0));
    l("KX_Eqn366", KX_TIE(P, P0));
    l("KX_Eqn367", KX_TIE(ETA_A, ETA_A));
    l("KX_Eqn368", KX_TIE(E0, E0));
    l("KX_Eqn369", KX_TIE(CRITICAL_FLOW, CRITICAL_FLOW));
    l("KX_Eqn370", KX_TIE(FLUX, FLUXABS));
  } else if (s.Is(FLOW_CALC, "Ideal HEM (DIERS)")) {
    MethodLinks<KX_PSV_HEMD> l(s, *this, FHEMD, "Ideal HEM (DIERS)");
    using M = KX_PSV_HEMD;
    // The order is the contract with TrueComponentTies: generation, entropy, flow balance,
    // component balance.
    static const char* const kTrue[] = {"KX_Eqn371", "KX_Eqn372", "KX_Eqn373", "KX_Eqn374"};
    // Exactly one of the two inlet forms runs. On true components the method's entropy is scaled
    // by the flow ratio; on apparent ones it equals S_IN directly.
    if (trueComponents)
      TrueComponentTies(l, kTrue, true);
    else
      ApparentInlet(l, "KX_Eqn376", "KX_Eqn375", true);
    // Vapour composition and fraction are tied in every phase case here, while the liquid side
    // depends on the case below.
    l.PerComponent("KX_Eqn377", fraction(&M::Y), valveArray(Y));
    l("KX_Eqn378", KX_TIE(VF, VF));
    if (k.TwoPhase()) {
      l.PerComponent("KX_Eqn379", fraction(&M::X), valveArray(X));
      l("KX_Eqn380", KX_TIE(LF, LF));
    } else if (k.ThreePhase()) {
      l.PerComponent("KX_Eqn381", fraction(&M::X1), valveArray(X1));
      l.PerComponent("KX_Eqn382", fraction(&M::X2), valveArray(X2));
      l("KX_Eqn383", KX_TIE(LF1, LF1));
      l("KX_Eqn384", KX_TIE(LF2, LF2));
      // BETA is passed along with both liquid fractions; no total liquid fraction is tied for this
      // method.
      l("KX_Eqn385", KX_TIE(BETA, BETA));
    }
    l("KX_Eqn386", KX_TIE(MWV, MWV));
    l("KX_Eqn387", KX_TIE(MWL, MWL));
    l("KX_Eqn388", KX_TIE(MW, MW));
    l("KX_Eqn389", KX_TIE(RHOV, RHOV));
    l("KX_Eqn390", KX_TIE(RHOL, RHOL));
    l("KX_Eqn391", KX_TIE(T, T0));
    l("KX_Eqn392", KX_TIE(P, P0));
    l("KX_Eqn393", KX_TIE(ETA_A, ETA_A));
    // This method takes HEM_ETA in addition to ETA_A, and the two are separate inputs.
    l("KX_Eqn394", KX_TIE(HEM_ETA, HEM_ETA));
    l("KX_Eqn395", KX_TIE(CRITICAL_FLOW, CRITICAL_FLOW));
    l("KX_Eqn396", KX_TIE(FLUX, FLUXABS));
  } else if (s.Is(FLOW_CALC, "Henry-Fauske Frozen")) {
    // Differs from the branch above mainly in the entropies: besides the mixture's, each phase's
    // own inlet entropy is passed, SV0 here and the liquid's in the phase cases.
    MethodLinks<KX_PSV_HFF> l(s, *this, FHFF, "Henry-Fauske Frozen");
    using M = KX_PSV_HFF;
    static const char* const kTrue[] = {"KX_Eqn397", "KX_Eqn398", "KX_Eqn399", "KX_Eqn400"};
    if (trueComponents)
      TrueComponentTies(l, kTrue, true);
    else
      ApparentInlet(l, "KX_Eqn401", "KX_Eqn402", false);
    l.PerComponent("KX_Eqn403", fraction(&M::Y), valveArray(Y));
    l("KX_Eqn404", KX_TIE(VF, VF));
    l("KX_Eqn405", KX_TIE(SV0, SV_IN));
    if (k.TwoPhase()) {
      l.PerComponent("KX_Eqn406", fraction(&M::X), valveArray(X));
      l("KX_Eqn407", KX_TIE(LF, LF));
      // Taken from SL_IN, which the stagnation flash links set in statement 83 or 102.
      l("KX_Eqn408", KX_TIE(SL0, SL_IN));
    } else if (k.ThreePhase()) {
      l.PerComponent("KX_Eqn409", fraction(&M::X1), valveArray(X1));
      l.PerComponent("KX_Eqn410", fraction(&M::X2), valveArray(X2));
      l("KX_Eqn411", KX_TIE(LF1, LF1));
      l("KX_Eqn412", KX_TIE(LF2, LF2));
      l("KX_Eqn413", KX_TIE(LF, LF));
      l("KX_Eqn414", KX_TIE(BETA, BETA));
      // With two liquids each has its own entropy, SL1_IN and SL2_IN from statements 126 and 127.
      l("KX_Eqn415", KX_TIE(SL10, SL1_IN));
      l("KX_Eqn416", KX_TIE(SL20, SL2_IN));
    }
    l("KX_Eqn417", KX_TIE(MWV, MWV));
    l("KX_Eqn418", KX_TIE(MWL, MWL));
    l("KX_Eqn419", KX_TIE(MW, MW));
    l("KX_Eqn420", KX_TIE(RHOV, RHOV));
    l("KX_Eqn421", KX_TIE(RHOL, RHOL));
    l("KX_Eqn422", KX_TIE(T, T0));
    l("KX_Eqn423", KX_TIE(P, P0));
    l("KX_Eqn424", KX_TIE(ETA_A, ETA_A));
    l("KX_Eqn425", KX_TIE(CRITICAL_FLOW, CRITICAL_FLOW));
    l("KX_Eqn426", KX_TIE(FLUX, FLUXABS));
  } else if (s.Is(FLOW_CALC, "Ideal HEM (Simpson)")) {
    MethodLinks<KX_PSV_HEMS> l(s, *this, FHEMS, "Ideal HEM (Simpson)");
    // Seven labels: the first four go to TrueComponentTies and the last three, from index 4, to
    // TrueInletTies. Adding or removing one shifts that split.
    static const char* const kTrue[] = {"KX_Eqn427", "KX_Eqn428", "KX_Eqn429", "KX_Eqn430",
                                        "KX_Eqn431", "KX_Eqn432", "KX_Eqn433"};
    if (trueComponents) {
      // The only call that puts the method's side first in the entropy balance.
      TrueComponentTies(l, kTrue, false);
      TrueInletTies(l, kTrue + 4);
    } else
      ApparentInlet(l, "KX_Eqn434", "KX_Eqn435", false);
    // Unlike the two methods before it, this one is given no inlet phase compositions, fractions
    // or densities, only the phase factors, the mixture's molar weight and the pressures.
    l("KX_Eqn436", KX_TIE(VFACTOR, VFACTOR));
    if (k.TwoPhase()) {
      l("KX_Eqn437", KX_TIE(LFACTOR, LFACTOR));
    } else if (k.ThreePhase()) {
      l("KX_Eqn438", KX_TIE(L1FACTOR, L1FACTOR));
      l("KX_Eqn439", KX_TIE(L2FACTOR, L2FACTOR));
    }
    l("KX_Eqn440", KX_TIE(MW, MW));
    l("KX_Eqn441", KX_TIE(P, P0));
    // The outlet pressure is an input here, and together with the inlet pressure it bounds the
    // range that the method works over.
    l("KX_Eqn442", KX_TIE(POUT, P_OUT));
    l("KX_Eqn443", KX_TIE(INTEGRATION_POINTS, INTEGRATION_POINTS));
    l("KX_Eqn444", KX_TIE(FLUX, FLUXABS));
  } else if (s.Is(FLOW_CALC, "Diener")) {
    MethodLinks<KX_PSV_DIENER> l(s, *this, FDIENER, "Diener");
    // Split as for the Simpson form: four labels for the true-component ties and three from index
    // 4 for the inlet.
    static const char* const kTrue[] = {"KX_Eqn445", "KX_Eqn446", "KX_Eqn447", "KX_Eqn448",
                                        "KX_Eqn449", "KX_Eqn450", "KX_Eqn451"};
    if (trueComponents) {
      TrueComponentTies(l, kTrue, true);
      TrueInletTies(l, kTrue + 4);
    } else
      ApparentInlet(l, "KX_Eqn452", "KX_Eqn453", false);
    l("KX_Eqn454", KX_TIE(VFACTOR, VFACTOR));
    // This method reads outlet phase properties, the ones ending in O, and not only inlet ones.
    // They come from the outlet flash links, statements 151 to 187.
    l("KX_Eqn455", KX_TIE(VFO, VFO));
    if (k.TwoPhase()) {
      l("KX_Eqn456", KX_TIE(LFACTOR, LFACTOR));
      l("KX_Eqn457", KX_TIE(LFO, LFO));
      // With a single liquid the outlet density is tied straight to the flash's value; with two it
      // has to be mixed, as below.
      l("KX_Eqn458", KX_TIE(RHOLO, RHOLO));
    } else if (k.ThreePhase()) {
      // The outlet liquid: its split and its mixture density and weight.
      l("KX_Eqn459", KX_TIE(L1FACTOR, L1FACTOR));
      l("KX_Eqn460", KX_TIE(L2FACTOR, L2FACTOR));
      // The three-phase outlet flash links only the two liquid fractions, so the valve's total is
      // defined here: 0.3 and 0.1 give LFO = 0.4. The method's own LFO is then tied to that total.
      s.Eq(207, "KX_Eqn461", Ex(LFO) - (Ex(LF1O) + LF2O));
      l("KX_Eqn462", KX_TIE(LFO, LFO));
      // Relates LF1O, LFO and BETAO. The two mixing equations below use BETAO as the first
      // liquid's share of all the liquid, which for 0.3 out of 0.4 is 0.75.
      Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn463"), [&](KX_DynamicProcExtensions& a) {
        a.Argument(LF1O);
        a.Argument(LFO);
        a.Argument(BETAO);
      });
      // Molar volumes add, not densities: with BETAO = 0.75, RHOL1O = 15 and RHOL2O = 5 the volume
      // is 0.05 + 0.05 = 0.1, so the method's RHOLO is 10. This defines the method's member
      // directly, and the valve's RHOLO is not used in this case.
      l("KX_Eqn464",
        [&](KX_PSV_DIENER& m) { return Ex(1.0) - Ex(m.RHOLO) * (Ex(BETAO) / RHOL1O + (Ex(1) - BETAO) / RHOL2O); });
      // Molar weight mixes linearly by mole share: 0.75 of 20 and 0.25 of 40 give 25. It defines
      // the valve's MWLO, which the statement after the phase cases passes to the method.
      s.Eq(207, "KX_Eqn465", Ex(MWLO) - (Ex(BETAO) * MWL1O + (Ex(1) - BETAO) * MWL2O));
    }
    l("KX_Eqn466", KX_TIE(MWVO, MWVO));
    // Serves both cases: MWLO comes from the flash with one liquid and from the mixing equation
    // above with two.
    l("KX_Eqn467", KX_TIE(MWLO, MWLO));
    l("KX_Eqn468", KX_TIE(MW, MW));
    l("KX_Eqn469", KX_TIE(P, P0));
    l("KX_Eqn470", KX_TIE(A0, A0));
    l("KX_Eqn471", KX_TIE(AREA_RATIO, AREA_RATIO));
    l("KX_Eqn472", KX_TIE(POUT, P_OUT));
    l("KX_Eqn473", KX_TIE(RHOVO, RHOVO));
    l("KX_Eqn474", KX_TIE(C_DIENER, C_DIENER));
    // The method's KV is the valve's KV_DIENER, an input with a name of its own on the valve.
    l("KX_Eqn475", KX_TIE(KV, KV_DIENER));
    l("KX_Eqn476", KX_TIE(INTEGRATION_POINTS, INTEGRATION_POINTS));
    l("KX_Eqn477", KX_TIE(FLUX, FLUXABS));
  } else if (s.Is(FLOW_CALC, "Leung-Grolmes")) {
    // No inlet composition, entropy or true-component ties are made here: the method receives the
    // state and the phase properties, and further down only the liquid composition.
    MethodLinks<KX_PSV_SUBCOOLED> l(s, *this, FSC, "Leung-Grolmes");
    using M = KX_PSV_SUBCOOLED;
    l("KX_Eqn478", KX_TIE(T, T0));
    l("KX_Eqn479", KX_TIE(P, P0));
    l("KX_Eqn480", KX_TIE(VFACTOR, VFACTOR));
    l("KX_Eqn481", KX_TIE(MWL, MWL));
    l("KX_Eqn482", KX_TIE(RHOL, RHOL));
    l("KX_Eqn483", KX_TIE(MWV, MWV));
    l("KX_Eqn484", KX_TIE(RHOV, RHOV));
    l("KX_Eqn485", KX_TIE(HL, HL));
    l("KX_Eqn486", KX_TIE(HV, HV));
    l("KX_Eqn487", KX_TIE(FLUX, FLUXABS));
    l("KX_Eqn488", KX_TIE(P_OUT, P_OUT));
    // The method's ETA takes the same ETA_A that other branches tie to a member of that name.
    l("KX_Eqn489", KX_TIE(ETA, ETA_A));
    l("KX_Eqn490", KX_TIE(CRITICAL_FLOW, CRITICAL_FLOW));
    if (k.TwoPhase()) {
      l.PerComponent("KX_Eqn491", fraction(&M::X), valveArray(X));
      l("KX_Eqn492", KX_TIE(LFACTOR, LFACTOR));
    } else if (k.ThreePhase()) {
      l.PerComponent("KX_Eqn493", fraction(&M::X1), valveArray(X1));
      l.PerComponent("KX_Eqn494", fraction(&M::X2), valveArray(X2));
      // The share of the two liquids is passed without LF1 and LF2, so the method knows their
      // ratio but gets no phase fractions.
      l("KX_Eqn495", KX_TIE(BETA, BETA));
      l("KX_Eqn496", KX_TIE(L1FACTOR, L1FACTOR));
      l("KX_Eqn497", KX_TIE(L2FACTOR, L2FACTOR));
    }
  }
}

// 208: the feed's molar flow is the valve's mass flow over its molar
// weight while connected.
// 209: the polymer moments handed to the submodels that carry the polymer,
// the polymer's liquid viscosity, and the polymer and catalyst attributes
// carried from feed to product.
void KX_PSV_BASE::PolymerPassThrough(EqnSink& s) {
  // Comes before the early returns below, so it applies with or without polymer. As an example, a
  // mass flow of 1000 at a molar weight of 20 gives a feed flow of 50. When not connected, this
  // statement does not bind the two flows.
  if (s.Is(FLOW_CONNECTED, "Connected")) s.Eq(208, "Inlet_flow", Ex(IN_F.F) - Ex(FM) / MW);

  KX_MATERIALPORTRPREV& in = IN_F;
  KX_MATERIALPORTRPREV& out = OUT_P;
  // The names both ports carry, the product's set on the left.
  auto both = [&](KX_Type& product, KX_Type& feed) -> KX_SetValue {
    // Limits each pass-through to names on both sides, so an attribute that only one port carries
    // gets no equation and neither port is indexed by a name it lacks. The casts select the set
    // interface that s.val is called with.
    return Intersection(s.val(static_cast<KX_Set&>(product)), s.val(static_cast<KX_Set&>(feed)));
  };
  // One equation per pair of site and attribute, product less feed. An empty intersection in
  // either index gives none.
  auto sites = [&](const char* label, auto& outArray, auto& inArray, KX_STRINGSET& outNames, KX_STRINGSET& inNames) {
    for (KX_IntegerSetIter j(both(out.SITES, in.SITES)); j.Next();)
      for (KX_StringSetIter a(both(outNames, inNames)); a.Next();)
        s.Eq(209, label, Ex(outArray(j.v(), a.v())) - inArray(j.v(), a.v()));
  };
  // The same pass-through for attributes without a site index.
  auto scalars = [&](const char* label, auto& outArray, auto& inArray, KX_STRINGSET& outNames, KX_STRINGSET& inNames) {
    for (KX_StringSetIter a(both(outNames, inNames)); a.Next();) s.Eq(209, label, Ex(outArray(a.v())) - inArray(a.v()));
  };

  // Without polymer only the catalyst attributes are carried, and only if there is a catalyst.
  // Both returns also skip the moments, the viscosity and PortAttributes, so anything needed
  // without polymer has to go above this point.
  if (s.Is(POLYMER_IN_FEED, "No")) {
    if (!s.Is(CATALYST_IN_FEED, "Yes")) return;
    sites("KX_Eqn499", out.CATSITE, in.CATSITE, out.CATSITEATTS, in.CATSITEATTS);
    scalars("KX_Eqn500", out.CATSCALAR, in.CATSCALAR, out.CATATTS, in.CATATTS);
    return;
  }

  // The moments: zeroth, per segment both carry, SMOM. A submodel is
  // reached only where its array holds it (on true components the liquid
  // and two-phase arrays are empty and the electrolyte flashes carry none).
  const PsvCase k = Case(s);
  // Takes three labels in a row starting at first: zeroth moment, segment flows, second moment. A
  // start of 501 therefore uses 501 to 503, and the starts below step by three. The segment
  // equations share one label.
  auto moments = [&](int first, bool exists, KX_VarParam& zmom, KX_STRINGSET& segments, auto flow, KX_VarParam& smom) {
    if (!exists) return;
    s.Eq(209, ("KX_Eqn" + std::to_string(first)).c_str(), Ex(zmom) - ZMOMC);
    // Runs over the segments that the submodel and the valve both have, because the flows on each
    // side are indexed by segment.
    for (KX_StringSetIter g(Intersection(s.val(segments), s.val(SEGMENTS))); g.Next();)
      s.Eq(209, ("KX_Eqn" + std::to_string(first + 1)).c_str(), Ex(flow(g.v())) - (*SFLOWC)(g.v()));
    s.Eq(209, ("KX_Eqn" + std::to_string(first + 2)).c_str(), Ex(smom) - SMOMC);
  };
  // The test has to come before array(1), since an absent element must not be indexed. It is
  // therefore made here, and moments receives a plain true.
  auto property = [&](int first, bool exists, auto& array) {
    if (!exists) return;
    auto& poly = array(1).POLY;
    moments(
        first, true, poly.ZMOM, poly.SEGMENTS, [&poly](const char* g) -> KX_VarParam& { return poly.SFLOW(g); },
        poly.SMOM);
  };
  // The flow methods hold the moments as members of their own, not in a POLY part, and their
  // segment flows through a pointer; otherwise this works as property does.
  auto method = [&](int first, bool exists, auto& array) {
    if (!exists) return;
    auto& m = array(1);
    moments(
        first, true, m.ZMOMC, m.SEGMENTS, [&m](const char* g) -> KX_VarParam& { return (*m.SFLOWC)(g); }, m.SMOMC);
  };
  // The static inlet submodels are considered only when INLETSTAGPRESSURE is "No", and then just
  // the one for the present phase case. There is no branch for a pure vapour.
  if (k.Liquid() && s.Is(INLETSTAGPRESSURE, "No"))
    property(501, k.PLIQIN(), PLIQIN);
  else if (k.TwoPhase() && s.Is(INLETSTAGPRESSURE, "No"))
    property(504, k.PFLASH2IN(), PFLASH2IN);
  else if (k.ThreePhase() && s.Is(INLETSTAGPRESSURE, "No"))
    property(507, k.PFLASH3IN(), PFLASH3IN);
  // Inlet and outlet submodels share one test, as they do in PropertyLinks, so both get the
  // moments or neither does.
  if (k.Liquid()) {
    property(510, k.PLIQ(), PLIQ);
    property(513, k.PLIQ(), PLIQO);
  } else if (k.TwoPhase()) {
    property(516, k.PFLASH2(), PFLASH2);
    property(519, k.PFLASH2(), PFLASH2O);
  } else if (k.ThreePhase()) {
    property(522, k.PFLASH3(), PFLASH3);
    property(525, k.PFLASH3(), PFLASH3O);
  }
  // Follows the method selection of FlowMethodLinks, so the element exists whenever its name
  // matches and no further test is passed. The incompressible and compressible methods are not
  // listed and receive no moments.
  if (k.Method("Ideal HEM (DIERS)"))
    method(528, true, FHEMD);
  else if (k.Method("Schmidt-Westphal"))
    method(531, true, FSW);
  else if (k.Method("Henry-Fauske Frozen"))
    method(534, true, FHFF);
  else if (k.Method("Ideal HEM (Simpson)"))
    method(537, true, FHEMS);
  else if (k.Method("Diener"))
    method(540, true, FDIENER);
  else if (k.Method("Leung-Grolmes"))
    method(543, true, FSC);
  // Outside the chain above, because this element depends on a test of its own and may be present
  // whichever method was matched.
  method(546, k.FHEMS_STAG(), FHEMS_STAG);

  // The polymer solution's liquid viscosity (cP).
  if (s.Is(VISCCORR, "Yes")) {
    // The arguments are positional, so their order is fixed: temperature, pressure, composition,
    // zeroth moment, segment flows, second moment and last the viscosity VISL. The composition is
    // a parameter because the phase case decides which one describes the liquid.
    auto viscosity = [&](const char* label, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
      Procedure<KXProc_PVISC_MOL_LIQP>(
          s, CallSite(label),
          [&](KX_DynamicProcExtensions& a) {
            a.Argument(T);
            a.Argument(P0);
            const KX_SetValue& names = NamesOf(s, *this);
            // An argument without a value opens an array argument, which is then given its size
            // and its elements. With three components the size is 3 and three elements must
            // follow, in the order of the set.
            a.Argument();
            a.SetDimensionSize(SetSize(names));
            for (KX_StringSetIter c(names); c.Next();) a.Element(x(c.v()));
            a.Argument(ZMOMC);
            // The segment flows follow the same pattern, sized by the valve's own segment set.
            const KX_SetValue& segments = s.val(SEGMENTS);
            a.Argument();
            a.SetDimensionSize(SetSize(segments));
            for (KX_StringSetIter g(segments); g.Next();) a.Element((*SFLOWC)(g.v()));
            a.Argument(SMOMC);
            a.Argument(VISL);
          },
          &ComponentList);
    };
    // A pure liquid has the overall composition, so Z is passed; with a vapour present the
    // liquid's X is used. A PROPUSER_LIQVISC value other than "No" leaves VISL without an equation
    // here.
    if (k.Liquid()) {
      if (s.Is(PROPUSER_LIQVISC, "No")) viscosity("KX_Eqn549", *Z);
    } else if ((k.TwoPhase() || k.ThreePhase()) && s.Is(PROPUSER_LIQVISC, "No")) {
      viscosity("KX_Eqn550", *X);
    }
  }

  // Reached only when POLYMER_IN_FEED is not "No", as the branch for that value has already
  // returned.
  PortAttributes(s);
}

// 209, continued: the feed's polymer and catalyst attributes reach the
// product, and the valve's moments follow from the product's scaled ones
// (the moments in kg, the attributes in tonnes: the factor 0.001).
void KX_PSV_BASE::PortAttributes(EqnSink& s) {
  // First copies attributes from feed to product, then ties the valve's moments to the product's
  // attributes. The moments thus follow from the feed through the product port, and
  // PolymerPassThrough hands them on to the submodels.
  KX_MATERIALPORTRPREV& in = IN_F;
  KX_MATERIALPORTRPREV& out = OUT_P;
  auto both = [&](KX_Type& product, KX_Type& feed) -> KX_SetValue {
    return Intersection(s.val(static_cast<KX_Set&>(product)), s.val(static_cast<KX_Set&>(feed)));
  };
  // The comparison ignores case, so "on" counts as well. The distribution is then passed point by
  // point over the indices that both ports have.
  if (RQValue::CompareCI("On", s.val(*DISTRIBUTION)) == 0)
    for (KX_IntegerSetIter p(both(out.RSET, in.RSET)); p.Next();)
      s.Eq(209, "KX_Eqn551", Ex(out.W(p.v())) - in.W(p.v()));

  // A scale and a product attribute exist only where the polymer carries
  // the attribute; where it does not, the moment its statement defines is
  // held at zero (unary plus), as the second moment is without its
  // attribute.
  auto scaled = [&](const char* name, KX_STRINGSET& portNames) {
    // The operator tests whether the name belongs to the set. Both memberships are needed, because
    // the tie divides by the scale of that name and subtracts the port attribute of that name.
    return (name <= s.val(POLSCALESET)) && (name <= s.val(portNames));
  };
  // The tie is passed as a function so that it is built only when carried; otherwise it would
  // index a scale or an attribute that is not there. Either way one equation is issued, so the
  // moment is always determined.
  auto moment = [&](const char* label, bool carried, KX_VarParam& m, const std::function<Ex()>& tie) {
    if (carried)
      s.Eq(209, label, tie());
    else
      s.Eq(209, label, +Ex(m));
  };
  const KX_SetValue noSites(static_cast<unsigned short>(8));
  const KX_SetValue& sites = s.val(SITES);
  // Chooses between two layouts of the polymer attributes: this branch uses those without a site
  // index and returns, while the code after it uses those held per site.
  if (sites == noSites) {
    for (KX_StringSetIter g(both(out.SEGMENTS, in.SEGMENTS)); g.Next();)
      for (KX_StringSetIter a(both(out.SEGATTS, in.SEGATTS)); a.Next();)
        s.Eq(209, "KX_Eqn552", Ex(out.POLSEG(g.v(), a.v())) - in.POLSEG(g.v(), a.v()));
    for (KX_StringSetIter a(both(out.ATTS, in.ATTS)); a.Next();)
      s.Eq(209, "KX_Eqn553", Ex(out.POLSCALAR(a.v())) - in.POLSCALAR(a.v()));
    // The port holds the scaled value: with a scale of 2 and a port value of 3, ZMOMC is 3 * 2 /
    // 0.001 = 6000, since 0.001 * 6000 / 2 = 3.
    moment("KX_Eqn554", scaled("ZMOM", out.ATTS), ZMOMC,
           [&] { return Ex(0.001) * ZMOMC / (*POLSCALES)("ZMOM") - out.POLSCALAR("ZMOM"); });
    // Evaluated once, as the answer does not depend on the segment.
    const bool flows = scaled("SFLOW", out.SEGATTS);
    // Runs over the valve's own segments, not the ports' shared ones, so that each SFLOWC gets its
    // equation, either the tie or zero.
    for (KX_StringSetIter g(s.val(SEGMENTS)); g.Next();)
      moment("KX_Eqn555", flows, (*SFLOWC)(g.v()),
             [&] { return Ex(0.001) * (*SFLOWC)(g.v()) / (*POLSCALES)("SFLOW") - out.POLSEG(g.v(), "SFLOW"); });
    // Also needs the valve's own attribute set to hold the name, and applies no factor of 0.001.
    // That extra test and the separate labels are why it does not go through moment.
    if ("SMOM" <= s.val(ATTS) && scaled("SMOM", out.ATTS))
      s.Eq(209, "KX_Eqn556", Ex(SMOMC) / (*POLSCALES)("SMOM") - out.POLSCALAR("SMOM"));
    else
      s.Eq(209, "KX_Eqn557", +Ex(SMOMC));
    // Keeps the site-based statements from defining the same moments a second time.
    return;
  }
  // Three indices, segment, site and attribute, and each must be in both ports' sets.
  for (KX_StringSetIter g(both(out.SEGMENTS, in.SEGMENTS)); g.Next();)
    for (KX_IntegerSetIter j(both(out.SITES, in.SITES)); j.Next();)
      for (KX_StringSetIter a(both(out.SITESEGATTS, in.SITESEGATTS)); a.Next();)
        s.Eq(209, "KX_Eqn558", Ex(out.POLSITESEG(g.v(), j.v(), a.v())) - in.POLSITESEG(g.v(), j.v(), a.v()));
  for (KX_IntegerSetIter j(both(out.SITES, in.SITES)); j.Next();)
    for (KX_StringSetIter a(both(out.SITEATTS, in.SITEATTS)); a.Next();)
      s.Eq(209, "KX_Eqn559", Ex(out.POLSITE(j.v(), a.v())) - in.POLSITE(j.v(), a.v()));
  // The catalyst attributes are carried in this branch too, next to the polymer's, first per site
  // and then as scalars.
  for (KX_IntegerSetIter j(both(out.SITES, in.SITES)); j.Next();)
    for (KX_StringSetIter a(both(out.CATSITEATTS, in.CATSITEATTS)); a.Next();)
      s.Eq(209, "KX_Eqn560", Ex(out.CATSITE(j.v(), a.v())) - in.CATSITE(j.v(), a.v()));
  for (KX_StringSetIter a(both(out.CATATTS, in.CATATTS)); a.Next();)
    s.Eq(209, "KX_Eqn561", Ex(out.CATSCALAR(a.v())) - in.CATSCALAR(a.v()));
  // The valve has one zeroth moment while the port holds one value per site, so the tie is made
  // against OutletSiteSum. With a scale of 1 and site values of 1 and 2, ZMOMC is 3 / 0.001 =
  // 3000.
  moment("KX_Eqn562", scaled("SZMOM", out.SITEATTS), ZMOMC,
         [&] { return Ex(0.001) * ZMOMC / (*POLSCALES)("SZMOM") - OutletSiteSum(s, "SZMOM"); });
  // The site-based names start with an extra S, so the scale, the port set and the sum all have to
  // use "SSFLOW" here and not "SFLOW".
  const bool siteFlows = scaled("SSFLOW", out.SITESEGATTS);
  // As in the branch without sites, each of the valve's segments gets one equation; here the right
  // side is the segment's sum from OutletSegmentSiteSum.
  for (KX_StringSetIter g(s.val(SEGMENTS)); g.Next();)
    moment("KX_Eqn563", siteFlows, (*SFLOWC)(g.v()),
           [&] { return Ex(0.001) * (*SFLOWC)(g.v()) / (*POLSCALES)("SSFLOW") - OutletSegmentSiteSum(s, g.v()); });
  // Mirrors statements 556 and 557 with the site attribute set and the site sum; again there is no
  // factor of 0.001, and the moment is zero when the attribute is not carried.
  if ("SSMOM" <= s.val(SITEATTS) && scaled("SSMOM", out.SITEATTS))
    s.Eq(209, "KX_Eqn564", Ex(SMOMC) / (*POLSCALES)("SSMOM") - OutletSiteSum(s, "SSMOM"));
  else
    s.Eq(209, "KX_Eqn565", +Ex(SMOMC));
}
