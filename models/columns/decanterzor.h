// The decanter of the Strandel column: a vessel that takes a liquid feed
// (LIQIN) and any number of further feeds (the multiport FON), holds two
// liquid phases (liquid 1 and liquid 2, a second liquid or free water as
// VALIDPHASES selects), sends each liquid back through up to MAXRET return
// streams (LIQ1DRAW, LIQ2DRAW, each with its overflow rate) and has one
// combined liquid outlet LIQDRAW, in force while that port is connected.
//
// The split into the two liquids is the property submodel's: a
// liquid-liquid PLLE(1) or a liquid-free-water PLWE(1), whichever
// VALIDPHASES calls for. Units are the host's base units: flows kmol/h,
// pressures bar, temperatures C, enthalpies GJ/kmol, volumes m3, lengths m.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"

// The phases the decanter holds.
KX_OPTION_TYPE(KX_VALIDDECPHASETYPE_DECANTERZOR, KX_STRINGPARAMETER, "Liquid-Liquid",
               "Liquid-FreeWater\"Liquid-Liquid\"")

// The members, in declaration order (each internal index set registered
// just before its array).
// clang-format off
#define KX_DECANTERZOR_MEMBERS(x)                                                                             \
  x(Global, KX_REALPARAMETER, DEL_VL)                                                                         \
  x(Global, KX_REALPARAMETER, DEL_VU)                                                                         \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                        \
  x(Global, KX_REALPARAMETER, F_MAX)                                                                          \
  x(Global, KX_YESNO, GLOBALLIQHEAD)                                                                          \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                               \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                         \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                          \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                          \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                          \
  x(Global, KX_REALPARAMETER, UCF13) /* bar m3 to GJ */                                                       \
  x(Global, KX_REALPARAMETER, UCF8) /* Pa to bar */                                                           \
  x(Global, KX_REALPARAMETER, UEC1) /* gravity, m/s2 */                                                       \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                               \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                                         \
  x(Member, KX_INTEGERPARAMETER, MAXRET, "Maximum number of return streams")                                  \
  x(Member, KX_INTEGERSET, SMAXRET)                                                                           \
  x(Member, KX_REALPARAMETER, DEL_VL1, "Lower liquid 1 volume limit")                                         \
  x(Member, KX_REALPARAMETER, DEL_VL2, "Lower liquid 2 volume limit")                                         \
  x(Member, KX_VESSTYPE, ORIENTATION, "Vessel Type")                                                          \
  x(Member, KX_HEADTYPE, H_TYPE, "Head type")                                                                 \
  x(Member, KX_YESNO, LIQUIDHEAD, "Liquid outlet pressure includes hydrostatic head")                         \
  x(Member, KX_VALIDDECPHASETYPE_DECANTERZOR, VALIDPHASES, "Valid phases")                                    \
  x(Member, KX_FRACTION, VF, "Vapor fraction")                                                                \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                                                \
  x(Member, KX_PRESS_DIFF, P_DROP, "Actual pressure drop")                                                    \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                                \
  x(Member, KX_VOLUME, V, "Total volume")                                                                     \
  x(Member, KX_ENTHFLOW, Q, "Specified duty")                                                                 \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                                 \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                       \
  x(Member, KX_PRESS_RISE, PHEAD, "Liquid head pressure")                                                     \
  x(Member, KX_PRESS_RISE, PHEAD2, "Liquid  2 head pressure")                                                 \
  x(Member, KX_LENGTH, VESHEAD, "Liquid outlet stream elevation change")                                      \
  x(Member, KX_LENGTH, VESHEAD2, "Liquid 2 outlet stream elevation change")                                   \
  x(Member, KX_HOLDUP_MOL, ML, "Overall molar holdup")                                                        \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdups")                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Overall mole fraction")                         \
  x(Member, KX_HOLDUP_HEAT, E, "Energy holdup")                                                               \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                                   \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Liquid mass density")                                                   \
  x(Member, KX_LENGTH, DIAM, "Diameter of vessel")                                                            \
  x(Member, KX_LENGTH, HT, "Height of vessel")                                                                \
  x(Member, KX_LENGTH, LEVEL, "Liquid level")                                                                 \
  x(Member, KX_LENGTH, LEVELL2, "Liquid 2 level")                                                             \
  x(Member, KX_FRACTION, LF1, "Liquid 1 fraction")                                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                       \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                 \
  x(Member, KX_DENS_MASS_LIQ, RHOML1, "Liquid 1 mass density")                                                \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molecular weight")                                                  \
  x(Member, KX_HOLDUP_MOL, ML1, "Liquid 1 molar holdup")                                                      \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                                \
  x(Member, KX_FLOW_MOL_LIQ, FL1_DRAWR, "Required Liquid 1 draw flow")                                        \
  x(Member, KX_FRACTION, LF2, "Liquid 2 fraction")                                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                       \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                 \
  x(Member, KX_DENS_MASS_LIQ, RHOML2, "Liquid 2 mass density")                                                \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molecular weight")                                                  \
  x(Member, KX_HOLDUP_MOL, ML2, "Liquid 2 molar holdup")                                                      \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                                \
  x(Member, KX_FLOW_MOL_LIQ, FL2_DRAWR, "Required Liquid 2 draw flow")                                        \
  x(Member, KX_FRACTION, LF1_OUT, "Specified outlet stream liquid split fraction")                            \
  x(Port, KX_MATERIALPORT, LIQIN, nullptr, KX_DirInput, KX_HostMaterial)                                      \
  x(Port, KX_KX_MIMATERIALPORT, FON, nullptr, KX_DirInput, KX_HostMaterial)                                   \
  x(HiddenPortArray, KX_ARRAY_I<KX_MATERIALPORT>, LIQ1DRAW, (SMAXRET), nullptr, KX_DirOutput)                 \
  x(HiddenPortArray, KX_ARRAY_I<KX_MATERIALPORT>, LIQ2DRAW, (SMAXRET), nullptr, KX_DirOutput)                 \
  x(Port, KX_MATERIALPORT, LIQDRAW, nullptr, KX_DirOutput, KX_HostMaterial)                                   \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_LIQ>, FL1_OVER, (SMAXRET), "Liquid 1 draw overflow rate")                   \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_LIQ>, FL2_OVER, (SMAXRET), "Liquid 2 draw overflow rate")                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LLE>, PLLE)                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLWE)
// clang-format on

class KX_DECANTERZOR : public KX_GENERICMODEL {
  KX_FRAME(KX_DECANTERZOR, KX_GENERICMODEL)

 public:
  // The values of the sums of the holdup and balance equations, each from
  // the run they send: over the return streams j (FL?_OVER(j) or
  // LIQ?DRAW(j).F times LIQ?DRAW(j).Z(c) or .H), over the feed connections s
  // of FON, and over the components.
  double Sigma145187112(KX_StringSetIter& c);  // FL2_OVER(j) LIQ2DRAW(j).Z(c)
  double Sigma145188072(KX_StringSetIter& c);  // FL1_OVER(j) LIQ1DRAW(j).Z(c)
  double Sigma145188632(KX_StringSetIter& c);  // LIQ2DRAW(j).F LIQ2DRAW(j).Z(c)
  double Sigma145189192(KX_StringSetIter& c);  // LIQ1DRAW(j).F LIQ1DRAW(j).Z(c)
  double Sigma145190632(KX_StringSetIter& c);  // FON(s).F FON(s).Z(c)
  double Sigma145191192();                     // FL2_OVER(j) LIQ2DRAW(j).H
  double Sigma145191552();                     // FL1_OVER(j) LIQ1DRAW(j).H
  double Sigma145192432();                     // LIQ2DRAW(j).F LIQ2DRAW(j).H
  double Sigma145192632();                     // LIQ1DRAW(j).F LIQ1DRAW(j).H
  double Sigma145193632();                     // FON(s).F FON(s).H
  double Sigma145386000();                     // MC(c)

 private:
  // The runs of the balances, which the equations send and the numeric
  // functions evaluate; with c null each term carries the enthalpy H in
  // place of the mole fraction Z(c). The draws at the overflow rates of one
  // liquid's return streams, the return streams' own flows, the feeds.
  kx::Ex ReturnDraws(kx::EqnSink& s, decltype(FL1_OVER)& overflow, decltype(LIQ1DRAW)& port, const char* c);
  kx::Ex ReturnFlows(kx::EqnSink& s, decltype(LIQ1DRAW)& port, const char* c);
  kx::Ex FeedFlows(kx::EqnSink& s, const char* c);
  kx::Ex Holdups(kx::EqnSink& s);  // MC over the components

  KX_FRAME_FIELDS
};
