#include "models/polymers/fr_wrapper.h"

namespace kx {

Ex GelCorrelation1(const Ex& gf, const GelParameter& a, KX_MASSFRACTION& xp) {
  return gf - a(1) / (Ex(1) + a(2) * Pow(Ex(1e-05) + Ex(xp), a(3)));
}

Ex GelCorrelation2(const Ex& gf, const GelParameter& a, KX_MASSFRACTION& xp, KX_TEMPERATURE_ABS& tk) {
  // The linear temperature term of parameters k and k + 1: ak + ak+1 TK.
  const auto inT = [&](int k) { return a(k) + a(k + 1) * Ex(tk); };
  const Ex exponent = (inT(3) * Ex(xp) + inT(5) * Sqr(Ex(xp))) + inT(7) * Pow(Ex(xp), Ex(3));
  return gf - Pow(Ex(1e-05) + (inT(1) / (Ex(1) - a(9) * Ex(xp))) * Exp(-exponent), a(10));
}

bool GelEffectEquation(EqnSink& s, int g, const GelCorrelationLabels& labels, const char* text, const Ex& gf,
                       const GelParameter& a, KX_MASSFRACTION& xp, KX_TEMPERATURE_ABS& tk) {
  switch (GelCorrelationOf(text)) {
    case GelCorrelationForm::Correlation1:
      s.Eq(g, labels.correlation1, GelCorrelation1(gf, a, xp));
      return true;
    case GelCorrelationForm::Correlation2:
      s.Eq(g, labels.correlation2, GelCorrelation2(gf, a, xp, tk));
      return true;
    case GelCorrelationForm::User:
      break;
  }
  return false;  // a user correlation: the factor is left to its holder
}

}  // namespace kx
