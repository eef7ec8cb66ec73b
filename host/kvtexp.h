// The stand-in host's interface, as a model library is built against it.
#pragma once
#include "kvt_alloc.h"
#include "kvt_core.h"
#include "kvt_diag.h"
#include "kvt_eop.h"
#include "kvt_model.h"
#include "kvt_procedures.h"
#include "kvt_values.h"
#include "kvt_varparam.h"
#include "ostrel.h"
#include "stratum.h"
