#include "models/domains/lengthdomainrev.h"

using namespace kx;

KX_FRAME_DEFINE(KX_LENGTHDOMAINREV, Model, "LENGTHDOMAINREV")

// No statements and no equations of its own: the domain's, one level down.
void KX_LENGTHDOMAINREV::Assignments(Assigner&) {}

void KX_LENGTHDOMAINREV::Equations(EqnSink&) {}
