// The forward inlet mixer: mixes every feed connected to IN_F into one inlet,
// total molar flow FIN, mean composition ZIN, mean molar enthalpy HIN and
// inlet pressure PIN. Flow runs into the mixer only: the reverse-flow values
// each feed port carries are fixed, never computed.
//
// Base of the vessel reactors and of the compressor intercooler: a derived
// type reads EPS, PDRIVEN, FIN, ZIN, HIN, PIN and IN_F, registers none of
// them again, numbers its equations on from "KX_Eqn10" and its conditions
// above "KX_If5", and uses the groups after the mixer's four. PDRIVEN has
// its value before the derived type's own assignments run.
//
// Units: flows kmol/hr, enthalpies GJ/kmol, pressures bar.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/reactors/inlet_mixing.h"

// The members, in registration order.
// clang-format off
#define KX_INLETMIXERFWD_MEMBERS(x)                                                              \
  x(Global, KX_REALPARAMETER, EPS)                                                               \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                  \
  x(Member, KX_INTEGERPARAMETER, NC)                                                             \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                            \
  x(Member, KX_FLOW_MOL, FIN, "Total molar flow rate of inlet streams")                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZIN, (*ComponentList), "Mean composition of inlet streams") \
  x(Member, KX_ENTH_MOL, HIN, "Mean molar enthalpy of inlet streams")                            \
  x(Member, KX_PRESSURE, PIN, "Inlet pressure")                                                  \
  x(Port, KX_KX_MIAPPORT, IN_F, "Feed (Required; one or more)", KX_DirInput, KX_HostMaterialRP)
// clang-format on

class KX_INLETMIXERFWD : public KX_GENERICMODEL {
  KX_FRAME(KX_INLETMIXERFWD, KX_GENERICMODEL)
 public:
  // The feed sums of "KX_Eqn1", "KX_Eqn3" (component i), "KX_Eqn4"
  // (component i), "KX_Eqn6" and "KX_Eqn7".
  double Sigma255588152();
  double Sigma255492776(KX_StringSetIter& i);
  double Sigma255589048(KX_StringSetIter& i);
  double Sigma255494136();
  double Sigma255590104();
  // The smallest feed pressure of "KX_Eqn9" (n = -1), or the derivative
  // indicator of the feed at position n.
  double Min255590392(int n, double x);

 protected:
  // The mixer's members as the shared balances take them.
  kx::inlet::MixerMembers Mixing();
  KX_FRAME_FIELDS
};
