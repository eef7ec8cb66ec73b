#include "models/domains/lengthdomainrev.h"

#include "frame/exports.h"

using namespace kx;

KX_FRAME_DEFINE_EXPLICIT(KX_LENGTHDOMAINREV, Model, "LENGTHDOMAINREV")

void KX_LENGTHDOMAINREV::Construct() { KX_DOMAINREV::Construct(); }

void KX_LENGTHDOMAINREV::SetDims() { KX_DOMAINREV::SetDims(); }

long KX_LENGTHDOMAINREV::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_DOMAINREV::ExecuteAssignments(level - 1, tag);
  for (int pass = 0;; ++pass)
    if (pass != 0) break;  // nothing of its own in either pass
  return status;
}

void KX_LENGTHDOMAINREV::Equations(EqnSink&) {}

