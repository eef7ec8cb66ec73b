// The free-radical polymerisation mechanism by the method of moments, for one
// liquid phase: the rate constants of the 14 reaction types of a KX_FRGLOBAL
// scheme (gel-effect factors by gel class), the reagents' consumption rates
// and the concentrations of the liquid. The free-radical kinetics model holds
// it as a submodel and supplies its externals.
#pragma once
#include "models/polymers/fr_sums.h"
#include "models/polymers/frglobal.h"

#define KX_FRMECH_NOTHING_AFTER_EPS(x)
// clang-format off
#define KX_FRMECH_MEMBERS(x) KX_FR_MECH_MEMBERS(x, KX_FRGLOBAL, KX_ARRAY_S<KX_FRACTION>, KX_FRMECH_NOTHING_AFTER_EPS)
// clang-format on

class KX_FRMECH : public KX_GENERICMODEL {
  KX_FRAME(KX_FRMECH, KX_GENERICMODEL)
 public:
  // The sum of the scheme's special-initiation exponents A_SI (the iterator,
  // standing on a co-initiator, is not read).
  double Sigma183450248(KX_StringSetIter& coinitiator);
  // The gel-effect factor of a reaction type's gel class, if it has one.
  template <class Rate, class... I>
  std::optional<kx::Ex> Gel(kx::EqnSink&, I...) {
    if constexpr (Rate::kGelClass == nullptr)
      return std::nullopt;
    else
      return kx::Ex((*GF)(Rate::kGelClass));
  }
  // The gel factor of initiator i's efficiency under decomposition code r.
  kx::Ex GelEfficiency(kx::EqnSink&, const char*, const char*) { return kx::Ex((*GF)("INIT-EFF")); }
  // The monomer term of chain initiation in the primary-radical balance.
  kx::Ex InitiatedMonomer(const char* k) { return kx::Ex((*CONC)(k)); }
  // The sums of the balances' runs from current values (fr_sums.h).
  KX_FR_SUMS(KX_FR_SUM_DECLARE_FRMECH)
  KX_FRAME_FIELDS
};
