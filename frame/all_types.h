// Every exported type's header.
#pragma once
#include "models/domains/distribution1drev.h"
#include "models/domains/domainrev.h"
#include "models/domains/lengthdomainrev.h"
