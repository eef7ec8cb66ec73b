// The material stream block: one material stream between an optional inlet
// IN_F and an optional outlet OUT_P. While either port is connected it
// passes the inlet's material to the outlet unchanged and states the
// stream's own summary: total mole and mass flow (one of them specified),
// temperature, pressure, molar weight, molar and mass density, the
// components' molar weights (from the base library's molecular-weight
// procedure), mole and mass fractions. With neither port connected it has
// no equation. Flows kmol/h and kg/h, pressures bar, temperatures C.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// clang-format off
#define KX_MATERIALSTREAMZOR_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                  \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                  \
  x(Member, KX_INTEGERPARAMETER, NCOMP)                                                               \
  x(Member, KX_FLOW_MOL, FR, "Specified total mole flow")                                             \
  x(Member, KX_FLOW_MOL, F, "Total mole flow")                                                        \
  x(Member, KX_FLOW_MASS, FMR, "Specified total mass flow")                                           \
  x(Member, KX_FLOW_MASS, FM, "Total mass flow")                                                      \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                         \
  x(Member, KX_PRESSURE, P, "Pressure")                                                               \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList), "Component molar weight")                 \
  x(Member, KX_MOLWEIGHT, MW, "Molar weight")                                                         \
  x(Member, KX_DENS_MOL, RHO, "Molar density")                                                        \
  x(Member, KX_DENS_MASS, RHOM, "Mass density")                                                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZN, (*ComponentList), "Mole fraction")                        \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, ZMN, (*ComponentList), "Mass fraction")                       \
  x(Port, KX_MATERIALPORT, IN_F, "Input, (Optional)", KX_DirInput, KX_HostMaterial)                   \
  x(Port, KX_MATERIALPORT, OUT_P, "Output, (Optional)", KX_DirOutput, KX_HostMaterial)
// clang-format on

class KX_MATERIALSTREAMZOR : public KX_GENERICSTREAM {
  KX_FRAME(KX_MATERIALSTREAMZOR, KX_GENERICSTREAM)

 public:
  // Exported sums of the current values, each the value of one run the
  // equations send: the inlet's mole fractions, the molar weight of
  // the inlet's components the stream knows, the stream's mole fractions
  // and its molar weight (the last two take an iterator they do not read).
  double Sigma158899040();
  double Sigma158900240();
  double Sigma158901840(KX_StringSetIter& i);
  double Sigma158902200(KX_StringSetIter& i);

 private:
  // The runs those functions evaluate, as "KX_Eqn2" and "KX_Eqn16" send them.
  kx::Ex InletFractions(kx::EqnSink& s);
  kx::Ex InletMolarWeight(kx::EqnSink& s);
  kx::Ex Fractions(kx::EqnSink& s);
  kx::Ex MolarWeight(kx::EqnSink& s);

  KX_FRAME_FIELDS
};
