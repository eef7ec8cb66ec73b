// Pipe hydraulics ("Tessaly"): pressure-drop integration of a pipe element,
// the wall friction factor, the momentum terms of a point, the sonic velocity
// of the flowing mixture, and the pressure-drop, pressure-gradient and holdup
// routines built for other libraries. No routine here returns derivatives
// (finite differences); every input may be written back.
#pragma once
#include "procedures/procedure_template.h"

// Pressure drop of one pipe element. Inputs: diameter, element length, pipe
// efficiency, angle (rad), relative roughness, mixture velocity, pressure,
// liquid volume fraction, liquid and vapour mass densities, surface tension,
// liquid and vapour viscosities, holdup and friction correlation names
// (texts). Outputs: liquid holdup, frictional and acceleration pressure drop.
KX_PROCEDURE_CLASS(KXProc_PPIPINT, 15, 3, 0, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// KXProc_PPIPINT with a bed of particles: voidage, particle diameter and
// sphericity follow the relative roughness.
KX_PROCEDURE_CLASS(KXProc_PPIPINT3, 18, 3, 0, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Wall friction factor from a (positive) Reynolds number and the relative
// roughness.
KX_PROCEDURE_CLASS(KXProc_PPIPCBR, 2, 1, 0, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;

// Hydraulics of one point of a pipe with a momentum balance. Inputs:
// diameter, friction length of an element, efficiency, angle, relative
// roughness, mixture velocity (signed), mixture mass flow, vapour mass flow
// fraction, pressure, liquid volumetric flow fraction, liquid and vapour
// mass densities, surface tension, liquid and vapour viscosities, holdup and
// friction correlation names (texts). Outputs: liquid volume fraction and
// the friction coefficient c of the point's friction pressure drop
// c v (|v| + EPS). Also called before the solution.
KX_PROCEDURE_CLASS(KXProc_PPIPMOM, 17, 2, 0, KX_ProcedureType_F, 2)
KX_PROCEDURE_PRECALL
KX_PROCEDURE_MODE(0)
}
;

// Sonic velocity of the mixture at a point. Inputs: temperature, pressure,
// mole fractions over the calling model's component list (a vector),
// molar weight, an integer code. Every call is bracketed by the list.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PPSONIC, 5, 1, 1, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(10)
}
;

// The same from the molar enthalpy in place of the temperature.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PPSONICH, 5, 1, 1, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(10)
}
;

// KXProc_PPSONICH with the polymer inputs: a zeroth-moment flow, the segment
// flows (a vector over the segments) and a second-moment flow.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PPSONICHP, 8, 1, 2, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(10)
}
;

// Pressure drop (18 reals and 2 texts in), pressure gradient (17 reals and 2
// texts in) and holdup (12 reals and 1 text in), one real out each; what
// each input stands for is agreed between the routine and its caller, who
// also chooses the mode value.
KX_PROCEDURE_CLASS(KXProc_PDPCONST, 20, 1, 0, KX_ProcedureType_F, 2)
}
;
KX_PROCEDURE_CLASS(KXProc_PDPDZFR, 19, 1, 0, KX_ProcedureType_F, 2)
}
;
KX_PROCEDURE_CLASS(KXProc_PHLD, 13, 1, 0, KX_ProcedureType_F, 2)
}
;

namespace kx {
// The leading whole number of a text as the C library's atoi reads it
// (blanks, an optional sign, then decimal digits; "13.2" gives 13), held at
// the int range where atoi would overflow; 0 for a null or empty text and
// for one without leading digits.
int LeadingWholeNumber(const char* text);

// A pipe element of block version 20 or later integrates its pressure drop
// through KXProc_PPIPINT3 (with the particle bed); earlier versions, and a
// version without leading digits, through KXProc_PPIPINT.
bool IntegratesWithParticleBed(const char* blockVersion);
}  // namespace kx
