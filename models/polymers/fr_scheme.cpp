#include "models/polymers/fr_scheme.h"

namespace kx {
#define KX_FR_ROW(x, Code, Name, ...) {#Code, Name},
#define KX_FR_NAME_TEXT(x, Code, Name, ...) Name "\""
const FrReaction kFrReactions[14] = {KX_FR_REACTIONS(KX_FR_ROW, ~, KX_FR_OWN_SET)};
const char* const kFrReactionNames = KX_FR_REACTIONS(KX_FR_NAME_TEXT, ~, KX_FR_OWN_SET);
const char* const kFrCodeStatementOrder[14] = {"CI", "CP", "CTA", "CX",  "CTM", "ID", "SI",
                                               "TC", "TD", "IDC", "CTP", "CTS", "BS", "SCB"};
}  // namespace kx
