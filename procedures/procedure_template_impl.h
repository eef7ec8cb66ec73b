// Included by the source file of each procedure family, which builds its
// classes' template instances. The engine's code itself is built once
// (procedure_engine.cpp); it is visible here for a class on a runtime base
// of its own, whose engine is then built where that class is.
#pragma once
#include "procedures/procedure_engine_impl.h"
#include "procedures/procedure_template.h"
