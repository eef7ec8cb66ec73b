// Every exported type's header.
#pragma once
#include "models/machines/pumpperfcurve.h"
