// A reaction-rate submodel without a rate law of its own: the concentration
// of every component on one chosen basis, the component rates from the
// reaction rates RATERXN through the stoichiometric coefficients, and the
// duty from the heats of reaction. Its own equation holds every reaction
// rate at zero.
//
// The holder ties T, P, Z, RHO, MW and MWC to its own values and reads RATE
// and QTOT. Units: T in C, P in bar, rates kmol/hr, enthalpies GJ/kmol,
// duty GJ/hr.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The members, in registration order.
// clang-format off
#define KX_CUSTOMREACTION_MEMBERS(x)                                                                \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                \
  x(Global, KX_REALPARAMETER, UCF12)                                                                \
  x(Global, KX_REALPARAMETER, UCF3) /* N/m2 per bar */                                              \
  x(Global, KX_REALPARAMETER, UEC4)                                                                 \
  x(Global, KX_STRINGPARAMETER, WATERID)                                                            \
  x(Member, KX_TEMPERATURE, T)                                                                      \
  x(Member, KX_PRESSURE, P)                                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))                                        \
  x(Member, KX_DENS_MOL, RHO)                                                                       \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList))                                         \
  x(Member, KX_VOLUME, V)                                                                           \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATE, (*ComponentList), "Reaction rate")                       \
  x(Member, KX_ENTHFLOW, QTOT, "Duty from heats of reaction")                                       \
  x(Member, KX_INTEGERPARAMETER, NR, "Number of reactions")                                         \
  x(Member, KX_INTEGERSET, REACTIONS)                                                               \
  x(Member, KX_CBASEVAL, CBASIS, "Reaction concentration basis")                                    \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, COEF, (*ComponentList, REACTIONS), "Stoichiometric coefficient") \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QH, (REACTIONS), "Heat of reaction")                            \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, CONC, (*ComponentList))                                        \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_>, RATERXN, (REACTIONS))                                          \
  x(Member, KX_MOLWEIGHT, MW)
// clang-format on

class KX_CUSTOMREACTION : public KX_GENERICMODEL {
  KX_FRAME(KX_CUSTOMREACTION, KX_GENERICMODEL)
 public:
  // Net generation of component c: sum over the reactions of RATERXN COEF.
  double Sigma255523976(KX_StringSetIter& c);
  // The duty: sum over the reactions of QH RATERXN.
  double Sigma255524296();
  // The runs of the equations (the reactions read through s): the net
  // generation of component c, the duty released.
  kx::Ex Generation(kx::EqnSink& s, const char* c);
  kx::Ex Duty(kx::EqnSink& s);

  KX_FRAME_FIELDS
};
