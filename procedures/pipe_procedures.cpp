/*
 * Binds each pipe procedure class to its routine in "Tessaly" and supplies the argument tables the
 * engine reads when it sizes, packs and writes back a call. Every table runs in position order,
 * inputs before outputs, so an entry added or moved in one must be matched in the others and in
 * the counts. For KXProc_PPIPINT, 15 inputs and 3 outputs make 18 type codes, with the two texts
 * (code 5) at positions 14 and 15. The functions at the end turn a block version text into the
 * choice between the two pressure-drop integrations.
 */
#include "procedures/pipe_procedures.h"

#include <cctype>
#include <climits>

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PPIPINT, 15, 3, 0, KX_ProcedureType_F, 2, "RQ55IF_SPPINT", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4, 4, 4),
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PPIPINT3, 18, 3, 0, KX_ProcedureType_F, 2, "RQ55IF_SPPINT3", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4, 4, 4),
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
                     true, true))
KX_PROCEDURE_DEFINE(KXProc_PPIPCBR, 2, 1, 0, KX_ProcedureType_F, 2, "RQ55IF_SPPCBR", "Tessaly", (4, 4, 4), (0, 0, 0),
                    (true, true))
KX_PROCEDURE_DEFINE(KXProc_PPIPMOM, 17, 2, 0, KX_ProcedureType_F, 2, "RQ55IF_SPPMOM", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4, 4),
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
                     true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PPSONIC, 5, 1, 1, KX_ProcedureType_F, 1, "RQ55IF_SPPSON", "Tessaly",
                              (4, 4, 4, 4, 2, 4), (0, 0, 1, 0, 0, 0), (true, true, true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PPSONICH, 5, 1, 1, KX_ProcedureType_F, 1, "RQ55IF_SPPSONH", "Tessaly",
                              (4, 4, 4, 4, 2, 4), (0, 0, 1, 0, 0, 0), (true, true, true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PPSONICHP, 8, 1, 2, KX_ProcedureType_F, 1, "RQ55IF_SPPSONHP", "Tessaly",
                              (4, 4, 4, 4, 2, 4, 4, 4, 4), (0, 0, 1, 0, 0, 0, 1, 0, 0),
                              (true, true, true, true, true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PDPCONST, 20, 1, 0, KX_ProcedureType_F, 2, "RQ55IF_SPDPCONST", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4),
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
                     true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PDPDZFR, 19, 1, 0, KX_ProcedureType_F, 2, "RQ55IF_SPDPDZFR", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4),
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
                     true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PHLD, 13, 1, 0, KX_ProcedureType_F, 2, "RQ55IF_SPHLD", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 4), (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true))

namespace kx {

int LeadingWholeNumber(const char* text) {
  if (!text) return 0;
  // The character tests below are defined only for unsigned char values and EOF, so a plain char
  // with a negative value must not reach them.
  const unsigned char* c = reinterpret_cast<const unsigned char*>(text);
  while (std::isspace(*c)) ++c;
  const bool negative = *c == '-';
  // Only one sign is passed over: "+-5" stops at the second sign and gives 0.
  if (*c == '-' || *c == '+') ++c;
  // Accumulated as a negative number, whose range reaches INT_MIN.
  long long value = 0;
  for (; std::isdigit(*c); ++c) {
    // Each digit is subtracted: "13.2" goes 0, -1, -13 and stops at the point.
    value = value * 10 - (*c - '0');
    // Testing after each digit keeps the next multiplication by ten far inside the long long
    // range, however many digits follow.
    if (value < INT_MIN) {
      value = INT_MIN;
      break;
    }
  }
  // INT_MIN has no positive counterpart in int: "2147483648" accumulates to -2147483648, which is
  // below -INT_MAX, so INT_MAX is returned instead of a negation that would not fit.
  if (!negative) return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
  return static_cast<int>(value);
}

// The comparison is between numbers, not texts, so "9" ranks below "20"; "19.9" gives 19 and
// false, "20.1" gives 20 and true, and a null version gives 0 and false.
bool IntegratesWithParticleBed(const char* blockVersion) { return LeadingWholeNumber(blockVersion) >= 20; }

}  // namespace kx
