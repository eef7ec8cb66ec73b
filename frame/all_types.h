// Every exported type's header.
#pragma once
#include "models/columns/pack_flood.h"
#include "models/columns/powerlaw.h"
#include "models/columns/tray_flood.h"
#include "models/columns/userreaction.h"
#include "models/machines/pumpperfcurve.h"
#include "models/relief/psv_simple.h"
#include "models/relief/psv_subcooled.h"
#include "models/relief/psv_sw.h"
#include "models/relief/psv_vap.h"
#include "models/domains/distribution1drev.h"
#include "models/domains/domainrev.h"
#include "models/domains/lengthdomainrev.h"
