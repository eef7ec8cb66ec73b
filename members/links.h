// The reference-member templates: virtual members, external members, global
// links (with the table of flowsheet globals) and global structure references.
#pragma once
#include "members/flowsheet_globals.h"
#include "members/kx_external.h"
#include "members/kx_global.h"
#include "members/kx_structref.h"
#include "members/kx_virtual.h"
