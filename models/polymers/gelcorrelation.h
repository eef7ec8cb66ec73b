// The gel-effect correlation options: string parameters choosing the form of
// one gel-effect factor, "Correlation 1" (parameters "a1" to "a3"),
// "Correlation 2" (the default; "a1" to "a10") or "User Correlation" (no
// equation of the library's own). KX_GELCORRELATION serves the first
// free-radical scheme, KX_CORRTYPES the second; they differ in name only,
// each with its own default objects.
#pragma once
#include "ostrel.h"

#define KX_GEL_CORRELATION_VALUES "Correlation 1\"Correlation 2\"User Correlation\""

KX_OPTION_TYPE(KX_GELCORRELATION, KX_STRINGPARAMETER, "Correlation 2", KX_GEL_CORRELATION_VALUES)
KX_OPTION_TYPE(KX_CORRTYPES, KX_STRINGPARAMETER, "Correlation 2", KX_GEL_CORRELATION_VALUES)

namespace kx {

// The form a correlation text selects, compared ignoring case; any text but
// the first two values behaves as "User Correlation".
enum class GelCorrelationForm { Correlation1, Correlation2, User };
GelCorrelationForm GelCorrelationOf(const char* text);

}  // namespace kx
