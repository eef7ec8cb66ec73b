// Procedure classes of the base library that the model types call: the
// limiter, the copy, the solution mode, the phase factor and the log-mean
// temperature difference; the molecular weights of a component list or a
// mixture; and the property procedures of a composition over the calling
// model's component list (densities, enthalpies, heat capacities,
// viscosities, thermal conductivity, surface tension, vapour pressures,
// activity coefficients, the three-phase flash, the electrolyte equilibrium
// constants, the polymer and solid forms, and the polymer reaction rates).
// The routines are the base library's; each class fixes what its callers
// rely on: its counts, its argument order and the component list it is built
// with. A property procedure's temperature is in C and its pressure in bar.
#pragma once
#include <vector>

#include "procedures/procedure_class_info.h"
#include "procedures/procedure_template.h"

// ---- numeric procedures (no component list)

// The first input (a value) held between the second (lower limit) and the
// third (upper limit).
KX_PROCEDURE_CLASS(KXProc_PLIMIT, 3, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// The input, copied into the output (a value the solution may tear from the
// variable it copies).
KX_PROCEDURE_CLASS(KXProc_PCOPY1, 1, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// The host's solution mode: 1 for a steady-state solution, 2 for a dynamic
// one (its callers compare it with 1.5). No input.
KX_PROCEDURE_CLASS(KXProc_PSOLMODE, 0, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// A phase factor: (a flow, the factor) give a value that its caller holds at
// 1, so that the factor is zero while the flow is positive and may be
// positive only while the flow is zero.
KX_PROCEDURE_CLASS(KXProc_PPHASEFAC, 2, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(20)
}
;

// Log-mean temperature difference between a heating or cooling medium and a
// process stream: (process inlet temperature, medium inlet temperature,
// process outlet temperature, medium outlet temperature, flow direction
// (text: "Countercurrent" or "Cocurrent")); positive when the medium is the
// hotter.
KX_PROCEDURE_CLASS(KXProc_PLMTD, 5, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(20)
}
;

// ---- molecular weights

// The molecular weight of each component of the list (one output array over
// the list's components).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PMOLWEIGHTS, 0, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// The molecular weight of each polymer segment of the list (one output array
// over the list's segments).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PMOLWEIGHTS_SEG, 0, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// The molecular weight of a mixture: mole fractions over the list's
// components give the mixture's molar weight.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PMOLWEIGHT, 1, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// ---- properties of a composition: (T, P, mole fractions over the list's
// components) give one value. Derivatives by finite differences.

// Molar densities, kmol/m3: liquid, vapour and solid phase.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_SOL, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Liquid mass density, kg/m3.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MASS_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Liquid molar enthalpy, GJ/kmol.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PENTH_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Vapour molar heat capacity at constant pressure, kJ/kmol/K.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Vapour molar heat capacity at constant volume, kJ/kmol/K.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCV_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Liquid molar heat capacity, kJ/kmol/K.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Viscosities of the liquid and of the vapour, cP.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PVISC_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PVISC_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Liquid thermal conductivity, W/m/K.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCOND_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Surface tension of the liquid, N/m.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PSURF_TENS, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Surface tension of a liquid against its vapour, N/m: (T, P, liquid mole
// fractions, vapour mole fractions), each array over the list's components.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PSURF_TENSY, 4, 1, 2, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Liquid activity coefficients: (T, P, mole fractions) give one coefficient
// per component.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PACT_COEFF_LIQ, 3, 1, 2, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Vapour pressure of each component at a temperature: T gives one pressure
// per component of the list, bar.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PVAP_PRESSURES, 1, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Natural logarithm of a reaction's equilibrium constant from the electrolyte
// chemistry: (T, P, one stoichiometric coefficient per component) give ln K.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PKRXN_ELEC, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Three-phase flash at a temperature and a vapour fraction: (T, VF, overall
// mole fractions, rigour (text)) give the pressure, the vapour, first- and
// second-liquid mole fractions, the second liquid's fraction and the
// enthalpies of the vapour and the two liquids.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PFLASH3TV, 4, 8, 4, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(100)
}
;

// ---- a liquid that carries polymer: (T, P, mole fractions, zeroth moment,
// segment amounts over the segment set, first moment) give one value.

// Liquid molar heat capacity, kJ/kmol/K.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_LIQP, 6, 1, 2, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;
// Liquid molar density, kmol/m3.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_LIQP, 6, 1, 2, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;
// Liquid viscosity, cP.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PVISC_MOL_LIQP, 6, 1, 2, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// ---- solid substreams

// Nonconventional solids: (T, P, mass fractions over the list's components,
// then four analysis arrays by component and attribute) give the mass density
// or the mass enthalpy.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MASS_NCSOLID, 7, 1, 9, KX_ProcedureType_F, 4)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PENTH_MASS_NCSOLID, 7, 1, 9, KX_ProcedureType_F, 4)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// Conventional-inert solids: (T, P, mole fractions) give the molar density or
// the molar enthalpy.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_CISOL, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PENTH_MOL_CISOL, 3, 1, 1, KX_ProcedureType_F, 2)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// ---- polymer reaction rates. Inputs: T, P, mole fractions over the list's
// components, the polymer attributes (each an array over its index sets),
// the reaction names (texts); outputs: the component rates and the
// attribute rates.

// Scalar and segment attributes: (T, P, Z(c), attributes (a), segment
// attributes (s, a), reactions (r)) give RI(c), RSCALAR(a), RSEG(s, a).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PREACTIONP_MOL, 6, 3, 9, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Ziegler-Natta sites: (T, P, Z(c), site attributes (i, a), site-segment
// attributes (s, i, a), catalyst attributes (a), catalyst-site attributes
// (i, a), reactions (r)) give RI(c), RSITE(i, a), RSITESEG(s, i, a),
// RCATSCALAR(a), RCATSITE(i, a).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PREACTIONPZN_MOL, 8, 5, 19, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Ionic sites: (T, P, Z(c), site attributes (i, a), site-segment attributes
// (s, i, a), catalyst-site attributes (i, a), reactions (r)) give RI(c),
// RSITE(i, a), RSITESEG(s, i, a), RCATSITE(i, a).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PREACTIONPIO_MOL, 7, 4, 17, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

namespace kx {
// Every class of the base library above, once each.
const std::vector<ProcedureClassInfo>& BaseLibraryProcedureClasses();
// The class of that name (compared exactly), or null.
const ProcedureClassInfo* FindBaseLibraryProcedureClass(const char* name);
}  // namespace kx
