// Piecewise integration of a compressor's polytropic head along its
// compression path: a submodel of the compressor, which owns the inlet and
// outlet states, the molecular weight, the feed composition, the valid
// phases, the polytropic efficiency and the head that the external members
// name. NINTERVALS intervals give NINTERVALS + 1 integration points from
// the suction (point 1) to the discharge (point NINTERVALS + 1); their
// pressures are spaced by equal pressure changes or equal pressure ratios
// (INTEGRATIONSTEP); at every interior point one property submodel, chosen
// by the valid phases, gives the phase state. Each interval's head follows
// from the N method (the polytropic exponent of the interval from its end
// pressures and densities, closed-form head from its first point) or the
// direct method (the mean of Z T at its two ends over the logarithm of the
// pressure ratio), and is tied to the enthalpy rise through the efficiency;
// POLYHEAD is their sum.
//
// Units: pressures bar, temperatures C, densities kmol/m3, enthalpies
// GJ/kmol, heads kJ/kg.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/flowsheet_globals.h"
#include "members/kx_external.h"
#include "members/kx_global.h"

// Holds the state of a compression path that is solved as one set of simultaneous equations rather
// than marched point by point. The two option types choose the pressure spacing and the head
// formula; the member list supplies the fields, and its externals are the compressor's own values,
// reached with a leading *. Assignments turns NINTERVALS into the index sets, so 5 intervals give
// points 1 to 6 and intervals 1 to 5. Equations walks the points, ties point 1 and the last point
// to the inlet and outlet, takes interior phase states from the property submodels and sums the
// interval heads into POLYHEAD.
KX_OPTION_TYPE(KX_COMPRINTEGRATIONSTEP_COMPRINTEGRATION, KX_STRINGPARAMETER, "Equal DelP", "Equal DelP\"Equal PRatio\"")
KX_OPTION_TYPE(KX_COMPRINTEGRATIONMETHOD_COMPRINTEGRATION, KX_STRINGPARAMETER, "Direct Method",
               "Direct Method\"N Method\"")

// The members, in declaration order (each property-submodel array's two
// internal index sets are registered just before it).
// clang-format off
#define KX_COMPRINTEGRATION_MEMBERS(x)                                                                                 \
  x(Global, KX_REALPARAMETER, EPS)                                                                                     \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                   \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                   \
  x(Global, KX_REALPARAMETER, UCF12) /* C to K */                                                                      \
  x(Global, KX_REALPARAMETER, UCF15) /* J per kJ */                                                                    \
  x(Global, KX_REALPARAMETER, UCF18) /* kJ per GJ */                                                                   \
  x(Global, KX_REALPARAMETER, UCF3) /* Pa per bar */                                                                   \
  x(Global, KX_REALPARAMETER, UEC4) /* gas constant, kJ/kmol/K */                                                      \
  /* The compressor's members. */                                                                                      \
  x(Member, KX_External<KX_ENTH_MOL>, H_IN)                                                                            \
  x(Member, KX_External<KX_ENTH_MOL>, H_OUT)                                                                           \
  x(Member, KX_External<KX_MOLWEIGHT>, MW)                                                                             \
  x(Member, KX_External<KX_PRESSURE>, P_IN)                                                                            \
  x(Member, KX_External<KX_PRESSURE>, P_OUT)                                                                           \
  x(Member, KX_External<KX_FRACTION>, PEFF)                                                                            \
  x(Member, KX_External<KX_HEAD>, POLYHEAD)                                                                            \
  x(Member, KX_External<KX_DENS_MOL>, RHO_IN)                                                                          \
  x(Member, KX_External<KX_DENS_MOL>, RHO_OUT)                                                                         \
  x(Member, KX_External<KX_TEMPERATURE>, T_IN)                                                                         \
  x(Member, KX_External<KX_TEMPERATURE>, T_OUT)                                                                        \
  x(Member, KX_External<KX_STRINGPARAMETER>, VALIDPHASES)                                                              \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, Z)                                                               \
  x(Member, KX_COMPRINTEGRATIONSTEP_COMPRINTEGRATION, INTEGRATIONSTEP, "Type of integration step")                     \
  x(Member, KX_COMPRINTEGRATIONMETHOD_COMPRINTEGRATION, INTEGRATIONMETHOD, "Integration method used")                  \
  x(Member, KX_INTEGERPARAMETER, NINTERVALS, "Number of intervals in piecewise integration")                           \
  x(Member, KX_INTEGERSET, NPOINTS)                                                                                    \
  x(Member, KX_INTEGERSET, NINTVL)                                                                                     \
  x(Member, KX_REALVARIABLE, PRATIOSTEP, "Pressure ratio for each integration step")                                   \
  x(Member, KX_REALVARIABLE, PRATIOLASTSTEP, "Pressure ratio for the last integration step")                           \
  x(Array, KX_ARRAY_I<KX_PRESSURE>, PRES, (*NPOINTS), "Pressure at integration points")                                \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, TEMP, (*NPOINTS), "Temperature at integration points")                          \
  x(Member, KX_DENS_MOL_LIQ, RHOL_IN, "Inlet liquid molar density")                                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_IN, "Inlet liquid 1 molar density")                                                 \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_IN, "Inlet liquid 2 molar density")                                                 \
  x(Member, KX_DENS_MOL_LIQ, RHOL_OUT, "Outlet liquid molar density")                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_OUT, "Outlet liquid 1 molar density")                                               \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_OUT, "Outlet liquid 2 molar density")                                               \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Inlet vapor molar density")                                                     \
  x(Member, KX_DENS_MOL_VAP, RHOV_OUT, "Outlet vapor molar density")                                                   \
  x(Array, KX_ARRAY_I<KX_DENS_MOL>, RHO, (*NPOINTS), "Mixture molar density at integration points")                    \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL, (*NPOINTS), "Liquid molar density at integration points ")               \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL1, (*NPOINTS), "Liquid 1 molar density at integration points")             \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL2, (*NPOINTS), "Liquid 2 molar Density at integration points")             \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_VAP>, RHOV, (*NPOINTS), "vapor molar density at integration points")                 \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, ZC, (*NPOINTS), "Compresibility factor in integration intervals")              \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, N, (*NINTVL), "Polytropic coefficient in integration intervals")               \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, NR, (*NINTVL), "Compression ratio (n-1)/n in integration intervals")           \
  x(Array, KX_ARRAY_I<KX_HEAD>, HEAD, (*NINTVL), "Head across integration intervals ")                                 \
  x(Member, KX_ENTH_MOL_LIQ, HL_IN, "Suction liquid molar enthalpy")                                                   \
  x(Member, KX_ENTH_MOL_LIQ, HL1_IN, "Suction liquid 1 molar enthalpy")                                                \
  x(Member, KX_ENTH_MOL_LIQ, HL2_IN, "Suction liquid 2 molar enthalpy")                                                \
  x(Member, KX_ENTH_MOL_LIQ, HL_OUT, "Discharge liquid molar enthalpy")                                                \
  x(Member, KX_ENTH_MOL_LIQ, HL1_OUT, "Discharge liquid 1 molar enthalpy")                                             \
  x(Member, KX_ENTH_MOL_LIQ, HL2_OUT, "Discharge liquid 2 molar enthalpy")                                             \
  x(Member, KX_ENTH_MOL_VAP, HV_IN, "Suction vapor molar enthalpy")                                                    \
  x(Member, KX_ENTH_MOL_VAP, HV_OUT, "Discharge vapor molar enthalpy")                                                 \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, H, (*NPOINTS), "Mixture molar enthalpy at integration points")                     \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL, (*NPOINTS), "Liquid molar enthalpy at integration points")                 \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL1, (*NPOINTS), "Liquid 1 molar enthalpy at interval points")                 \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL2, (*NPOINTS), "Liquid 2 molar enthalpy at integration points")              \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_VAP>, HV, (*NPOINTS), "Vapor molar enthalpy at integration points")                  \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL, (*NPOINTS), "Liquid molecular weight at integration points")                 \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL1, (*NPOINTS), "Liquid 1 molecular weight at integration points")              \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL2, (*NPOINTS), "Liquid 2 molecular weight at integration points")              \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWV, (*NPOINTS), "Vapor molecular weight at integration points")                  \
  x(Member, KX_MOLWEIGHT, MWL_IN, "Suction liquid molecular weight")                                                   \
  x(Member, KX_MOLWEIGHT, MWL1_IN, "Suction liquid 1 molecular weight")                                                \
  x(Member, KX_MOLWEIGHT, MWL2_IN, "Suction liquid 2 molecular weight")                                                \
  x(Member, KX_MOLWEIGHT, MWV_IN, "Suction vapor molecular weight")                                                    \
  x(Member, KX_MOLWEIGHT, MW_OUT, "Discharge mixture molecular weight")                                                \
  x(Member, KX_MOLWEIGHT, MWL_OUT, "Discharge liquid molecular weight")                                                \
  x(Member, KX_MOLWEIGHT, MWL1_OUT, "Discharge liquid 1 molecular weight")                                             \
  x(Member, KX_MOLWEIGHT, MWL2_OUT, "Discharge liquid 2 molecular weight")                                              \
  x(Member, KX_MOLWEIGHT, MWV_OUT, "Discharge vapor molecular weight")                                                 \
  x(Member, KX_PRESS_DIFF, DELP, "Pressure change across each integration step")                                       \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X, (*NPOINTS, *ComponentList), "Liquid mole fraction at integration points")  \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X1, (*NPOINTS, *ComponentList), "Liquid 1 mole fraction at integration points") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X2, (*NPOINTS, *ComponentList), "Liquid 2 mole fraction at integration points") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, Y, (*NPOINTS, *ComponentList), "Vapor mole fraction at integration points")   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_IN, (*ComponentList), "Suction liquid mole fraction")                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_IN, (*ComponentList), "Suction liquid 1 mole fraction")                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_IN, (*ComponentList), "Suction liquid 2 mole fraction")                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_IN, (*ComponentList), "Suction vapor mole fraction")                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_OUT, (*ComponentList), "Discharge liquid mole fraction")                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_OUT, (*ComponentList), "Discharge liquid 1 mole fraction")                  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_OUT, (*ComponentList), "Discharge liquid 2 mole fraction")                  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_OUT, (*ComponentList), "Discharge vapor mole fraction")                      \
  x(Member, KX_FRACTION, VF_IN, "Suction molar vapor fraction")                                                        \
  x(Member, KX_FRACTION, VF_OUT)                                                                                       \
  x(Array, KX_ARRAY_I<KX_FRACTION>, VF, (*NPOINTS), "Molar vapor fraction at integration points")                      \
  x(Member, KX_FRACTION, LF_IN, "Suction molar liquid fraction")                                                       \
  x(Member, KX_FRACTION, LF_OUT, "Discharge molar liquid fraction")                                                    \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF, (*NPOINTS), "Molar liquid fraction at integration points")                     \
  x(Member, KX_FRACTION, LF1_IN, "Suction molar liquid 1 fraction")                                                    \
  x(Member, KX_FRACTION, LF1_OUT, "Discharge molar liquid 1 fraction")                                                 \
  x(Member, KX_FRACTION, LF2_IN, "Suction molar liquid 2 fraction")                                                    \
  x(Member, KX_FRACTION, LF2_OUT, "Discharge molar liquid 2 fraction")                                                 \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF1, (*NPOINTS), "Molar liquid 1 fraction at integration points")                  \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF2, (*NPOINTS), "Molar liquid 2 fraction at integration points")                  \
  /* One property submodel (1, i) per interior point i, in the array of the valid phases. */                           \
  x(Table, KX_ARRAY_II<KX_PROPS_VAPOR>, PVAP)                                                                          \
  x(Table, KX_ARRAY_II<KX_PROPS_FLASH2>, PFLASH2)                                                                      \
  x(Table, KX_ARRAY_II<KX_PROPS_FLASH2W>, PFLASH2W)                                                                    \
  x(Table, KX_ARRAY_II<KX_PROPS_FLASH3>, PFLASH3)
// clang-format on

class KX_COMPRINTEGRATION : public KX_GENERICMODEL {
  // Assignments and Equations have bodies in the source file but no declaration written out here,
  // so the frame's macros in this class must provide them. Equations reports a fault and sends
  // nothing when NINTERVALS is below 1. With equal ratios the inner steps use PRATIOSTEP and the
  // last step's ratio closes the path: from 1 bar to 4 bar in 5 intervals at 1.25, points 2 to 5
  // lie at 1.25, 1.5625, 1.953 and 2.441 bar, and PRATIOLASTSTEP solves to about 1.638. With equal
  // steps the outlet link settles DELP instead, here 0.6 bar.
  KX_FRAME(KX_COMPRINTEGRATION, KX_GENERICMODEL)
 public:
  // The sum of HEAD(1) to HEAD(NINTERVALS) of "KX_Eqn128".
  double Sigma256787248();
  // The array entries of the member list name *NPOINTS, *NINTVL or *ComponentList as their index
  // sets, and C++ initialises fields in declaration order, so keep NPOINTS and NINTVL ahead of the
  // arrays that use them. State arrays such as PRES, TEMP, RHO and H have one element per point,
  // while N, NR and HEAD have one per interval, with element i covering point i to point i + 1; at
  // 5 intervals HEAD(5) joins points 5 and 6, and there is no HEAD(6). The submodel tables cover
  // interior points only, 2 to 5 in that case, so the end points take their phase values from the
  // _IN and _OUT members.
  KX_FRAME_FIELDS
};
