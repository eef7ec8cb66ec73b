// Procedure classes of the base library that the model types call: the
// limiter, the molecular weights of a component list, the densities of
// nonconventional and conventional-inert solids and the mixture heat
// capacities. Their routines lie outside
// this library; each class fixes what its callers rely on: its counts, its
// argument order and (for three of them) the component list it is built
// with.
#pragma once
#include <vector>

#include "procedures/procedure_class_info.h"
#include "procedures/procedure_template.h"

// The first input (a value) held between the second (lower limit) and the
// third (upper limit).
KX_PROCEDURE_CLASS(KXProc_PLIMIT, 3, 1, 0, KX_ProcedureType_F, 1)
  KX_PROCEDURE_RETURNS_DERIVATIVES
  KX_PROCEDURE_MODE(0)
};

// The molecular weight of each component of the list (one output array over
// the list's components).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PMOLWEIGHTS, 0, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_RETURNS_DERIVATIVES
};

// The mass density of nonconventional solids. Inputs: temperature, pressure,
// mass fractions over the list's components, then four analysis arrays by
// component and attribute. Output: the mass density.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MASS_NCSOLID, 7, 1, 9, KX_ProcedureType_F, 4)
  KX_PROCEDURE_RETURNS_DERIVATIVES
};

// The molar density of conventional-inert solids. Inputs: temperature,
// pressure, mole fractions over the list's components. Output: the molar
// density.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_CISOL, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_RETURNS_DERIVATIVES
};

// Liquid mass density of a composition over the component list: (T in C, P in
// bar, mole fractions) give the density.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MASS_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Mixture heat capacities of the property system (their routines, too, are
// the base library's). They take the calling model's component list.
// Vapour molar heat capacity at constant pressure, kJ/kmol/K: (T in C,
// P in bar, mole fractions over the component list).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Vapour molar heat capacity at constant volume, kJ/kmol/K; inputs as above.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCV_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Liquid molar heat capacity, kJ/kmol/K; inputs as above.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Liquid molar heat capacity of a liquid that carries polymer: (T, P, mole
// fractions, zeroth moment, segment amounts over the segment set, first
// moment).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_LIQP, 6, 1, 2, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

namespace kx {
// Every class of the base library above, once each.
const std::vector<ProcedureClassInfo>& BaseLibraryProcedureClasses();
}  // namespace kx
