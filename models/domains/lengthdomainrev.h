// A domain under the name of a length domain: the members, option types and
// node layout are the domain's own.
#pragma once
#include "models/domains/domainrev.h"

class KX_LENGTHDOMAINREV : public KX_DOMAINREV {
  KX_FRAME_EXPLICIT(KX_LENGTHDOMAINREV, KX_DOMAINREV)
 public:
  KX_FRAME_FIELDS
};
