// The second free-radical mechanism: KX_FRMECH's members and EPSMON, over a
// KX_FRGLOBAL2 scheme, whose selectors name for each rate constant the
// numbered gel-effect correlation whose factor multiplies it (0: none).
#pragma once
#include "models/polymers/fr_sums.h"
#include "models/polymers/frglobal2.h"

#define KX_FRMECH2_AFTER_EPS(x) x(Member, KX_REALPARAMETER, EPSMON)
// clang-format off
#define KX_FRMECH2_MEMBERS(x) KX_FR_MECH_MEMBERS(x, KX_FRGLOBAL2, KX_ARRAY_I<KX_FRACTION>, KX_FRMECH2_AFTER_EPS)
// clang-format on

class KX_FRMECH2 : public KX_GENERICMODEL {
  KX_FRAME(KX_FRMECH2, KX_GENERICMODEL)
 public:
  // The sum of the scheme's special-initiation exponents A_SI (the iterator,
  // standing on a co-initiator, is not read).
  double Sigma184050864(KX_StringSetIter& coinitiator);
  // The factor of the gel correlation the scheme selects for the rate
  // constant at i, for the reaction types that take one.
  template <class Rate, class... I>
  std::optional<kx::Ex> Gel(kx::EqnSink& s, I... i) {
    if constexpr (!Rate::kSelected)
      return std::nullopt;
    else
      return kx::Ex((*GF)(static_cast<int>(s.val((Rate::Selector(*FR))(i...)))));
  }
  // The gel factor of initiator i's efficiency under decomposition code r.
  kx::Ex GelEfficiency(kx::EqnSink& s, const char* r, const char* i) {
    return kx::Ex((*GF)(static_cast<int>(s.val((*(*FR).GEL_EFF)(r, i)))));
  }
  // The monomer term of chain initiation in the primary-radical balance.
  kx::Ex InitiatedMonomer(const char* k) { return kx::Ex((*CONC)(k)) + kx::Ex(EPSMON); }
  // The sums of the balances' runs from current values (fr_sums.h).
  KX_FR_SUMS(KX_FR_SUM_DECLARE_FRMECH2)
  KX_FRAME_FIELDS
};
