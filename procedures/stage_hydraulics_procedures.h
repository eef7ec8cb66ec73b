// Tray hydraulics of a column stage ("Tessaly"): from the stage's identity
// (block name, stage number, section, hydraulics option type; the VOS form
// also the column number), its diameter and pressure, and the liquid and
// vapour flows, molar densities, molecular weights and viscosities and the
// liquid surface tension, the routine gives ten values: the stage's pressure
// difference, the liquid volume on the stage, and the flooding factor and
// downcomer backup height of each of four tray panels, A to D. Every input
// may be written back; the Jacobian comes from finite differences.
#pragma once
#include "procedures/procedure_template.h"

KX_PROCEDURE_CLASS(KXProc_PHYDRA, 15, 10, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(10)
}
;

// KXProc_PHYDRA with the column number as second input.
KX_PROCEDURE_CLASS(KXProc_PHYDRAP, 16, 10, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(10)
}
;
