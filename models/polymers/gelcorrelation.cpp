/*
 * Matches an option text against the two named correlations, falling back to User.
 */
#include "models/polymers/gelcorrelation.h"

namespace kx {

GelCorrelationForm GelCorrelationOf(const char* text) {
  // Tested first, so a null text never reaches CompareCI.
  if (!text) return GelCorrelationForm::User;
  if (RQValue::CompareCI(text, "Correlation 1") == 0) return GelCorrelationForm::Correlation1;
  if (RQValue::CompareCI(text, "Correlation 2") == 0) return GelCorrelationForm::Correlation2;
  return GelCorrelationForm::User;
}

}  // namespace kx
