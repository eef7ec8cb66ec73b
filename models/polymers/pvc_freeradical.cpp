#include "models/polymers/pvc_freeradical.h"

#include <string>

using namespace kx;

KX_FRAME_DEFINE(KX_PVC_FREERADICAL, Model, "PVC_FREERADICAL")

KX_SetValue& KX_PVC_FREERADICAL::UnionFn194956744() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return KeyedUnion(result, ALLREACTIONS, *RXNARRAY);
}

KX_SetValue& KX_PVC_FREERADICAL::UnionFn195338408() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return KeyedUnion(result, ALLGELSET, *GELARRAY);
}

// Statements 2 to 146 (the frame gives the global XPC its default, 1).
void KX_PVC_FREERADICAL::Assignments(Assigner& a) {
  // 2: the phase's monomer, the last of the reactor's monomers.
  for (KX_StringSetIter m((*MONSET).v()); m.Next();) a(2, AMON, m.v());
  // 3-38: the reactions, their switches and code sets, the initiators' data.
  AssignFrReactionCatalogue(*this, a, 3, *INISET, [this]() -> KX_SetValue& { return UnionFn194956744(); });
  // 39-127: each switched-on reaction's Arrhenius parameters, 0 and fixed;
  // special initiation's exponents and radiation between its block and the
  // chain reactions'.
  const std::function<void(int)> blocks[14] = {KX_FR_REACTIONS(KX_FR_RATE_BLOCK, ~, KX_PVC_ROLE_SET)};
  blocks[0](39);
  blocks[1](45);
  a(51, A_SI, 0.0);
  a(52, B_SI, 1.0);
  a(53, C_SI, 0.0);
  a.ValueFixed(54, HNU_SI, 0);
  for (int k = 2; k < 14; ++k) blocks[k](56 + 6 * (k - 2));
  // 128-135: the gel classes, their switches and parameters.
  AssignFrGelClasses(*this, a, 128, 129, 130, [this]() -> KX_SetValue& { return UnionFn195338408(); });
  // 136-139: the distribution parameters the mechanism defines.
  a(136, TAU, 0.0001);
  a(137, TAU.SCALE(), 0.0001);
  a(138, BETA, 0.0001);
  a(139, BETA.SCALE(), 0.0001);
  // 140-146: the constants of the free-volume gel and glass effects.
  a(140, VFBW, 0.001);
  a(141, PI, 3.1415926);
  a(142, TGM, 70);            // the monomer's glass temperature, K
  a(143, ALPHA_M, 9.981e-4);  // expansion coefficients, 1/K
  a(144, ALPHA_P, 5.47e-4);
  a(145, EPS, 1e-10);
  a(146, A_RD, 71.52243265);  // reaction-diffusion constant of termination
}

namespace {

// The free volume of the phase at a polymer volume fraction phi, from the
// polymer's and the monomer's (0.025 at each glass temperature, growing
// linearly above it):
//   (0.025 + ALPHA_P (TK - TGP)) phi + (0.025 + ALPHA_M (TK - TGM)) (1 - phi).
Ex MonomerFreeVolume(KX_PVC_FREERADICAL& m) { return Ex(0.025) + Ex(m.ALPHA_M) * (Ex(m.TK) - Ex(m.TGM)); }
Ex FreeVolume(KX_PVC_FREERADICAL& m, KX_VarParam& phi) {
  return (Ex(0.025) + Ex(m.ALPHA_P) * (Ex(m.TK) - Ex(m.TGP))) * Ex(phi) + MonomerFreeVolume(m) * (Ex(1) - Ex(phi));
}
// A diffusion factor against its critical free volume: exp(-b (1/(VFP + EPS) - 1/critical)).
Ex DiffusionFactor(KX_PVC_FREERADICAL& m, KX_VarParam& b, KX_VarParam& critical) {
  return Exp(-(Ex(b) * (Ex(1) / (Ex(m.VFP) + Ex(m.EPS)) - Ex(1) / Ex(critical))));
}
// A parameter's temperature law: a exp(-b / TK).
Ex TemperatureLaw(KX_PVC_FREERADICAL& m, Ex a, Ex b) { return std::move(a) * Exp(-(std::move(b) / Ex(m.TK))); }

// The gel classes the free-volume equations name, compared ignoring case.
constexpr const char* kPropagation = "propagation";
constexpr const char* kTermination = "Termination";
constexpr const char* kChainTransferToMonomer = "chat-mon";

bool Named(const char* element, const char* name) { return RQValue::CompareCI(element, name) == 0; }

}  // namespace

void KX_PVC_FREERADICAL::Equations(EqnSink& s) {
  // 1: TK = 273.15 + T (K from C).
  s.Eq(1, "KX_Eqn1", AbsoluteTemperature(TK, *T));
  // 2: the classes without a gel effect: factor 1.
  RQValue without = KX_StrSetValue(s.val(ALLGELSET));
  without -= s.val(GELSET);
  for (KX_StringSetIter c(without); c.Next();) s.Eq(2, "KX_Eqn2", GelFactorOne((*GF)(c.v())));

  const RQValue gels = s.val(GELSET);
  const bool propagation = gels >= kPropagation;
  const bool transfer = gels >= kChainTransferToMonomer;
  // 3: the phase's free volume and the polymer's glass temperature (K).
  if (propagation || gels >= kTermination || transfer) {
    s.Eq(3, "KX_Eqn3", Ex(VFP) - FreeVolume(*this, *PHIP));
    s.Eq(3, "KX_Eqn4", Ex(-360.25) + Ex(TGP));
  }
  // 4: propagation's diffusion factor against the critical free volume.
  if (propagation || transfer) {
    s.Eq(4, "KX_Eqn5", Ex(GF2) - DiffusionFactor(*this, BSTAR, VFCP));
    s.Eq(4, "KX_Eqn6", Ex(VFCP) - FreeVolume(*this, *PHIPC));
    // Propagation's parameters, also where only chain transfer to monomer
    // has a gel effect.
    s.Eq(4, "KX_Eqn7",
         Ex(BSTAR) -
             TemperatureLaw(*this, Ex((*GELPARAMS)("PROPAGATION", "A1")), Ex((*GELPARAMS)("PROPAGATION", "A2"))));
  }
  // 5: each class with a gel effect: 1 when hidden, else its correlation,
  // else (a user correlation) the free-volume model of its class.
  for (KX_StringSetIter it(gels); it.Next();) {
    const char* c = it.v();
    KX_FRACTION& gf = (*GF)(c);
    if (s.Is((*GELEFFECT)(c), "Hide")) {
      s.Eq(5, "KX_Eqn8", GelFactorOne(gf));
      continue;
    }
    const auto a = [&](int k) { return Ex((*GELPARAMS)(c, ("a" + std::to_string(k)).c_str())); };
    if (GelEffectEquation(s, 5, {"KX_Eqn9", "KX_Eqn10"}, s.val((*GELCORR)(c)), gf, a, XP, TK)) continue;
    if (Named(c, kTermination)) {
      // Translational diffusion against the critical free volume of
      // termination, plus reaction diffusion; at least 1e-8.
      s.Eq(5, "KX_Eqn11", Ex(ASTAR) - TemperatureLaw(*this, a(1), a(2)));
      s.Eq(5, "KX_Eqn12", Ex(VFCT) - a(3) * MonomerFreeVolume(*this));
      s.Eq(5, "KX_Eqn13", Ex(GFD) - DiffusionFactor(*this, ASTAR, VFCT));
      // Reaction diffusion, by the propagation of vinyl chloride.
      s.Eq(5, "KX_Eqn14",
           Ex(GFRD) - Ex(A_RD) * Ex((*FRM.K_CP)("CP", "VCM", "VCM")) * Ex((*FRM.CONC)("VCM")) / Ex(*KTC));
      s.Eq(5, "KX_Eqn15", Ex(GF1) - (Ex(GFD) + Ex(GFRD)));
      s.Eq(5, "KX_Eqn16", Ex(gf) - Max(Ex(GF1), Ex(1e-08)));
    } else if (Named(c, kPropagation) || Named(c, kChainTransferToMonomer)) {
      // Not diffusion limited above the critical free volume; below it,
      // propagation's factor, at least 1e-5.
      s.If(
          5, "KX_If10", Gt(Ex(VFP), Ex(VFCP)), [&] { s.Eq(5, "KX_Eqn17", GelFactorOne(gf)); },
          [&] { s.Eq(5, "KX_Eqn18", Ex(gf) - Max(Ex(GF2), Ex(1e-05))); });
    }
  }
}
