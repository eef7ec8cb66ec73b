// Equivalent length of a pipe's fittings: a base length from the pipe
// diameter, scaled by the numbers of elbows, straight-through and branch
// tees, gate and butterfly valves, with connection factors for flanged or
// welded and for screwed fittings, plus a miscellaneous length in pipe
// diameters; XLENGTH is the pipe length with all of them. The counts, the
// connection and the miscellaneous length belong to the model that holds
// the fittings. Lengths in m.
#pragma once
#include "frame/frame.h"
#include "members/links.h"

// The members, in registration order.
// clang-format off
#define KX_PIPEFITTINGS_MEMBERS(x)                                         \
  x(Member, KX_External<KX_CONSTANT>, BRCHTEENO)                           \
  x(Member, KX_External<KX_CONSTANT>, BUTVALNO)                            \
  x(Member, KX_External<KX_CONSTANT>, ELBOWNO)                             \
  x(Member, KX_External<KX_STRINGPARAMETER>, FITCONNECT)                   \
  x(Member, KX_External<KX_CONSTANT>, GATVALNO)                            \
  x(Member, KX_External<KX_CONSTANT>, LDIAM)                               \
  x(Member, KX_External<KX_CONSTANT>, STRTEENO)                            \
  x(Member, KX_LENGTH, XLIN)                                               \
  x(Member, KX_LENGTH, L, "Pipe length")                                   \
  x(Member, KX_LENGTH, XLENGTH, "Equivalent length of fittings")           \
  x(Member, KX_LENGTH, DIAM, "Pipe diameter")                              \
  x(Member, KX_LENGTH, XELBI)                                              \
  x(Member, KX_LENGTH, XSTRTEEI)                                           \
  x(Member, KX_LENGTH, XBRHTEEI)                                           \
  x(Member, KX_LENGTH, XELBO)                                              \
  x(Member, KX_LENGTH, XSTRTEEO)                                           \
  x(Member, KX_LENGTH, XBRHTEEO)                                           \
  x(Member, KX_LENGTH, XGATE)                                              \
  x(Member, KX_LENGTH, XBUTT)                                              \
  x(Member, KX_LENGTH, XOTHER)
// clang-format on

class KX_PIPEFITTINGS : public KX_GENERICMODEL {
  KX_FRAME(KX_PIPEFITTINGS, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
