// The equipment and hydraulics procedure classes: phase characteristics of
// draws, vessel geometry, stage hydraulics, pump and compressor curves,
// relief integration and viscosity correction, pipe hydraulics, and the
// distillation and conversion procedures; and their list by name.
#pragma once
#include <vector>

#include "procedures/conversion_procedure.h"
#include "procedures/curve_procedures.h"
#include "procedures/distillation_procedures.h"
#include "procedures/phase_characteristic_procedures.h"
#include "procedures/pipe_procedures.h"
#include "procedures/procedure_class_info.h"
#include "procedures/relief_procedures.h"
#include "procedures/stage_hydraulics_procedures.h"
#include "procedures/vessel_procedures.h"

namespace kx {
// Every class of these families, once each.
const std::vector<ProcedureClassInfo>& EquipmentProcedureClasses();
// The class of that name (compared exactly), or null.
const ProcedureClassInfo* FindEquipmentProcedureClass(const char* name);
}  // namespace kx
