// Every exported type's header.
#pragma once
#include "models/machines/pumpperfcurve.h"
#include "models/particles/crystallizer.h"
#include "models/particles/crystparamcfg.h"
#include "models/particles/growth.h"
#include "models/particles/nucleation.h"
#include "models/particles/pbe_model.h"
#include "models/particles/psdglobal.h"
#include "models/particles/solubility.h"
