// The feed furnace of the VOS column: the feeds on the multiport IN_F are
// mixed, heated by a duty and flashed at the heater's temperature and
// pressure into a vapour outlet OUT_VAP and a liquid outlet OUT_LIQ. The flash
// is vapour-liquid or vapour-liquid with free water, by one property
// submodel of the base library that exists only for the chosen case. The
// actual duty Q follows the specified duty QR within the flowsheet's
// temperature limits; pressure driven, the inlet pressure is the highest
// feed pressure and the pressure drop follows from the coefficient C0,
// limited to the flowsheet's pressure-drop band. EFFTYPE, P_DROPR and
// H_DIFF are kept for the column that holds the furnace; no equation reads
// them. Units are the host's base units: flows per hour, pressures in bar,
// temperatures in C, duties in GJ/h.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_FURNACE_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                   \
  x(Global, KX_REALPARAMETER, DPMAX)                                                     \
  x(Global, KX_REALPARAMETER, DPMIN)                                                     \
  x(Global, KX_REALPARAMETER, EPS)                                                       \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                          \
  x(Global, KX_REALPARAMETER, P_MAX)                                                     \
  x(Global, KX_REALPARAMETER, P_MIN)                                                     \
  x(Global, KX_REALPARAMETER, T_MAX)                                                     \
  x(Global, KX_REALPARAMETER, T_MIN)                                                     \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                    \
  x(Member, KX_VALIDVOSFLASHPHASETYPE, VALIDPHASES, "Valid phases")                      \
  x(Port, KX_KX_MIMATERIALPORT, IN_F, nullptr, KX_DirInput, KX_HostMaterial)             \
  x(Member, KX_PRESSURE, PIN, "Inlet pressure")                                          \
  x(Port, KX_MATERIALPORT, OUT_VAP, nullptr, KX_DirOutput, KX_HostMaterial)              \
  x(Port, KX_MATERIALPORT, OUT_LIQ, nullptr, KX_DirOutput, KX_HostMaterial)              \
  x(Member, KX_PRESS_DROP_COEFF2, C0, "Pressure drop coefficient")                       \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop")                                      \
  x(Member, KX_PRESS_DIFF, P_DROPC)                                                      \
  x(Member, KX_FLOW_MOL, F)                                                              \
  x(Member, KX_EFFICTYPE, EFFTYPE, "Efficiency type")                                    \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                           \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                           \
  x(Member, KX_ENTHFLOW, Q, "Actual duty")                                               \
  x(Member, KX_LIQFRACTION, LF, "Liquid fraction")                                       \
  x(Member, KX_LIQFRACTION, LF1, "Liquid 1 fraction")                                    \
  x(Member, KX_LIQFRACTION, LF2, "Liquid 2 fraction")                                    \
  x(Member, KX_VAPFRACTION, VF, "Vapor fraction")                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Total mole fraction")      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid mole fraction")    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid mole fraction")    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")      \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid molar enthalpy")                               \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid molar enthalpy")                               \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                 \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                               \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                            \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                \
  x(Member, KX_DENS_MOL, RHO, "Molar density")                                           \
  x(Member, KX_TEMPERATURE, T, "Heater temperature")                                     \
  x(Member, KX_PRESSURE, P, "Heater pressure")                                           \
  x(Member, KX_ENTH_MOL, H_DIFF)                                                         \
  x(Member, KX_MOLWEIGHT, MW, "Mixed molar weight")                                      \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                     \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                    \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                 \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                 \
  x(Member, KX_FRACTION, BETA, "Moles liquid 1 / total moles liquid")                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_EXT>, PFLASH2)                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W_EXT>, PFLASH2W)
// clang-format on

class KX_FURNACE : public KX_GENERICMODEL {
  KX_FRAME(KX_FURNACE, KX_GENERICMODEL)

 public:
  // The values of the sums over the feeds the equations send, each from the
  // run they send: flow plus EPS times enthalpy ("KX_Eqn11"), flow
  // times the mole fraction of component c ("KX_Eqn9"), and the total flow
  // ("KX_Eqn9", "KX_Eqn10", "KX_Eqn18", "KX_Eqn19", "KX_Eqn35").
  double Sigma143681680();
  double Sigma255542336(KX_StringSetIter& c);
  double Sigma255542656(KX_StringSetIter& c);
  double Sigma256791152();
  double Sigma256792944();
  double Sigma256793392();
  double Sigma256797168();
  // The highest feed pressure ("KX_Eqn36"), or the selector of a position.
  double Max256797232(int n, double x);

 private:
  kx::Ex FeedFlow(kx::EqnSink& s);
  kx::Ex FeedComponentFlow(kx::EqnSink& s, const char* c);
  kx::Ex FeedEnthalpyFlow(kx::EqnSink& s);
  kx::Ex HighestFeedPressure(kx::EqnSink& s);

  KX_FRAME_FIELDS
};
