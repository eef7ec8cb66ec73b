// What the two free-radical kinetics wrappers (KX_FREERADICAL over a
// KX_FRGLOBAL scheme with its mechanism KX_FRMECH, KX_FREERADICAL2 over a
// KX_FRGLOBAL2 scheme with KX_FRMECH2) state alike: the members their
// mechanism's externals bind to, the assignments of the mechanism's
// quantities and of the absolute temperature's bounds, the absolute
// temperature, and the two gel-effect correlations in the polymer mass
// fraction XP and the absolute temperature TK.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/polymers/gelcorrelation.h"

// The first twenty members, in registration order; Scheme is the scheme
// structure. The externals stand for the container's members of the same
// names; the mechanism's externals bind to these members, and through the
// externals among them on to the container's.
// clang-format off
#define KX_FR_WRAPPER_MEMBERS(x, Scheme)                         \
  x(Global, KX_REALPARAMETER, T_MAX)                             \
  x(Global, KX_REALPARAMETER, T_MIN)                             \
  x(Member, KX_External<KX_STRINGSET>, ATTS)                     \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)          \
  x(Member, KX_External<KX_PRESSURE>, P)                         \
  x(Member, KX_External<KX_ARRAY_S<KX_POLATTRIBUTES>>, POLSCALAR) \
  x(Member, KX_External<KX_ARRAY_SS<KX_POLATTRIBUTES>>, POLSEG)  \
  x(Member, KX_External<KX_ARRAY_S<KX_REACTION_MASS>>, RI)       \
  x(Member, KX_External<KX_ARRAY_S<KX_POLATTRATES>>, RSCALAR)    \
  x(Member, KX_External<KX_ARRAY_SS<KX_POLATTRATES>>, RSEG)      \
  x(Member, KX_External<KX_STRINGSET>, SEGATTS)                  \
  x(Member, KX_External<KX_STRINGSET>, SEGMENTS)                 \
  x(Member, KX_External<KX_TEMPERATURE>, T)                      \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<Scheme>, FR)               \
  x(Member, KX_MASSFRACTION, XP)                                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))     \
  x(Member, KX_DENS_MOL_LIQ, RHOL)                               \
  x(Member, KX_POS_LARGE, TAU)                                   \
  x(Member, KX_POS_LARGE, BETA)                                  \
  x(Array, KX_ARRAY_S<KX_REACTION>, RATES, (*ComponentList))
// clang-format on

namespace kx {

// The wrapper's statements after the globals' and its internal index set's,
// numbered from n: the mechanism's TAU and BETA (value and scale 1e-4), the
// bounds of TK from the current temperature limits (C to K), and the
// mechanism's scheme, the one the wrapper's FR names.
template <class W>
void AssignFrWrapper(Assigner& a, W& w, int n) {
  a(n, w.TAU, 1e-4);
  a(n + 1, w.TAU.SCALE(), 1e-4);
  a(n + 2, w.BETA, 1e-4);
  a(n + 3, w.BETA.SCALE(), 1e-4);
  a(n + 4, w.TK.UPPER(), (*w.T_MAX).v() + 273.15);
  a(n + 5, w.TK.LOWER(), (*w.T_MIN).v() + 273.15);
  const std::string scheme = static_cast<KX_StructureType&>(*w.FR).v().v();
  a(n + 6, static_cast<KX_StructureType&>(*w.FRM.FR), scheme.c_str());
}

// Gel-effect parameter k (1 to 10) of the correlation at hand.
using GelParameter = std::function<Ex(int k)>;

// "Correlation 1": GF = a1 / (1 + a2 (1e-05 + XP)^a3); the offset keeps the
// base of the power positive at XP = 0.
Ex GelCorrelation1(const Ex& gf, const GelParameter& a, KX_MASSFRACTION& xp);
// "Correlation 2": GF = (1e-05 + (a1 + a2 TK) / (1 - a9 XP)
//   exp(-((a3 + a4 TK) XP + (a5 + a6 TK) XP^2 + (a7 + a8 TK) XP^3)))^a10.
Ex GelCorrelation2(const Ex& gf, const GelParameter& a, KX_MASSFRACTION& xp, KX_TEMPERATURE_ABS& tk);

// The labels of the two correlations' equations.
struct GelCorrelationLabels {
  const char* correlation1;
  const char* correlation2;
};

// The gel-effect equation of one factor under its correlation text, labelled
// by form; none for a user correlation. True when an equation was stated.
bool GelEffectEquation(EqnSink& s, int g, const GelCorrelationLabels& labels, const char* text, const Ex& gf,
                       const GelParameter& a, KX_MASSFRACTION& xp, KX_TEMPERATURE_ABS& tk);
// The wrappers' labels: "KX_Eqn4" and "KX_Eqn5".
constexpr GelCorrelationLabels kWrapperGelLabels{"KX_Eqn4", "KX_Eqn5"};

// A factor fixed at 1, sent as the sum -1.0 + GF.
inline Ex GelFactorOne(const Ex& gf) { return Ex(-1.0) + gf; }

// TK = 273.15 + T (K from C).
inline Ex AbsoluteTemperature(KX_TEMPERATURE_ABS& tk, KX_TEMPERATURE& t) { return Ex(tk) - (Ex(273.15) + Ex(t)); }

}  // namespace kx
