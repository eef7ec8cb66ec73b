// The inlet mixer of flowsheets that may run with reverse flow: mixes the
// feeds of IN_F into FIN, ZIN, HIN and PIN like the forward mixer, except
// that a pressure-driven mixer in a flowsheet that supports reverse flow
// sends no balances and leaves the feeds' reverse-flow values free; in every
// other case it fixes the reverse-flow values the host has matched. DUMMYVAR
// ties every feed's molar volume and temperature into the system.
//
// Units: flows kmol/hr, enthalpies GJ/kmol, pressures bar.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/reactors/inlet_mixing.h"

// The members, in registration order.
// clang-format off
#define KX_INLETMIXER_MEMBERS(x)                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                  \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                     \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)                                                       \
  x(Member, KX_INTEGERPARAMETER, NC)                                                                \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                               \
  x(Member, KX_FLOW_MOL, FIN, "Total molar flow rate of inlet streams")                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZIN, (*ComponentList), "Mean composition of inlet streams") \
  x(Member, KX_ENTH_MOL, HIN, "Mean molar enthalpy of inlet streams")                               \
  x(Member, KX_PRESSURE, PIN, "Inlet pressure")                                                     \
  x(Member, KX_REALVARIABLE, DUMMYVAR, "Dummy variable to force all inlet variables to be active")  \
  x(Port, KX_KX_MIAPPORT, IN_F, "Feed (Required; one or more)", KX_DirInput, KX_HostMaterialRP)
// clang-format on

class KX_INLETMIXER : public KX_GENERICMODEL {
  KX_FRAME(KX_INLETMIXER, KX_GENERICMODEL)
 public:
  // The feed sums of "KX_Eqn1", "KX_Eqn3" (component i), "KX_Eqn4"
  // (component i), "KX_Eqn6", "KX_Eqn7" and "KX_Eqn11".
  double Sigma255584696();
  double Sigma255489016(KX_StringSetIter& i);
  double Sigma255586520(KX_StringSetIter& i);
  double Sigma255490376();
  double Sigma255585784();
  double Sigma255491296();
  // The smallest feed pressure of "KX_Eqn10" (n = -1), or the derivative
  // indicator of the feed at position n.
  double Min255586808(int n, double x);

 private:
  // Reverse flow is supported and the mixer is pressure driven (PDRIVEN
  // read only when GLOBALRFLOW holds).
  bool ReverseFlow(bool globalReverseFlow, bool pressureDriven) const { return globalReverseFlow && pressureDriven; }
  KX_FRAME_FIELDS
};
