// A domain under the name of a length domain: the members, option types and
// node layout are the domain's own.
#pragma once
#include "models/domains/domainrev.h"

// No members of its own.
#define KX_LENGTHDOMAINREV_MEMBERS(x)

class KX_LENGTHDOMAINREV : public KX_DOMAINREV {
  KX_FRAME(KX_LENGTHDOMAINREV, KX_DOMAINREV)
  KX_FRAME_FIELDS
};
