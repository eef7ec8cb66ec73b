// Every exported type's header.
#pragma once
#include "models/columns/pack_flood.h"
#include "models/columns/powerlaw.h"
#include "models/columns/tray_flood.h"
#include "models/columns/userreaction.h"
#include "models/machines/pumpperfcurve.h"
