// Valve characteristic: the flow coefficient CV of a valve at its open
// position POS (percent) from its coefficient at full opening CVMAX, by one
// of six inherent characteristics or from a table of the user's, and the
// valve's two sizing factors, the liquid pressure-recovery factor FL and the
// pressure-drop ratio factor XT, either fixed or read from tables of the
// user's. FL and XT belong to the model that holds the characteristic.
//
// BLOCKVERSION's leading number tells a block before version 20 (the
// factors come from tables exactly when the characteristic is "USRTAB") from
// a later one (FL_DAT and XT_DAT say which factor has a table).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The name of a valve characteristic.
class KX_VALVECHAR_VALTYPE : public KX_STRINGPARAMETER {
 public:
  explicit KX_VALVECHAR_VALTYPE(bool flag = true);
  KX_VALVECHAR_VALTYPE& operator*() { return *this; }
  const KX_Value& KX_DefaultVALUE() const override;
  const KX_Value& KX_DefaultVALID() const override;
  const char* KX_RegisteredVALIDText() const override;
};

// The members, in registration order. POS and the table positions are
// percentages of full opening.
// clang-format off
#define KX_VALTYPE_MEMBERS(x)                                                       \
  x(Member, KX_External<KX_CONSTANT>, FL)                                           \
  x(Member, KX_External<KX_FRACTION>, XT)                                           \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                       \
  x(Member, KX_VALVECHAR_VALTYPE, CHAR_EQN, "Valve characteristic")                 \
  x(Member, KX_INTEGERPARAMETER, NPTS, "No. of user points")                        \
  x(Member, KX_INTEGERSET, NPOINTS)                                                 \
  x(Member, KX_INTEGERPARAMETER, CVOPT, "CV calculation opt")                       \
  x(Member, KX_INTEGERPARAMETER, XTOPT, "XT calculation opt")                       \
  x(Member, KX_INTEGERPARAMETER, FLOPT, "FL calculation opt")                       \
  x(Member, KX_CONSTANT, CVMAX, "Maximum valve coefficient")                        \
  x(Member, KX_CONSTANT, CV, "Valve coefficient")                                   \
  x(Member, KX_PERCENT, POS, "Valve open position")                                 \
  x(Array, KX_ARRAY_I<KX_PERCENT>, POSX, (NPOINTS), "Valve % Opening")              \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, CVAL, (NPOINTS), "Valve coefficient")           \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, FLVAL, (NPOINTS), "Pressure recovery factor")   \
  x(Array, KX_ARRAY_I<KX_FRACTION>, XTVAL, (NPOINTS), "Pressure drop ratio factor") \
  x(Member, KX_CONSTANT, CVLOW)                                                     \
  x(Member, KX_CONSTANT, CVUP)                                                      \
  x(Member, KX_CONSTANT, FLLOW)                                                     \
  x(Member, KX_CONSTANT, FLUP)                                                      \
  x(Member, KX_FRACTION, XTLOW)                                                     \
  x(Member, KX_FRACTION, XTUP)                                                      \
  x(Member, KX_YESNO, FL_DAT, "Pressure recovery factor data available")            \
  x(Member, KX_YESNO, XT_DAT)
// clang-format on

class KX_VALTYPE : public KX_GENERICMODEL {
  KX_FRAME(KX_VALTYPE, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
