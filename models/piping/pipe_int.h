// Distributed pipe: the pipe divided into NPTS elements between the inlet
// port IN_F and the outlet port OUT_P. Point 0 carries the inlet state,
// points 1 to NPTS the elements; elements 1 to NPTS - 1 hold components and
// heat (each of volume DV), element NPTS passes its state to the outlet.
// Each point's phase properties come from the property submodels that
// VALIDPHASES chooses, its viscosities, surface tension, friction factor and
// sonic velocity from procedures, and its frictional, elevation and
// acceleration pressure drops from its own pressure-drop element PCALC_(i);
// the pressure falls from point to point by those drops. Units: m, m/s, bar,
// C, kmol/m3, kg/m3, flows per hour, duties in GJ/h, viscosities in cP.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/piping/pipeprescalc.h"

// The members, in declaration order (each internal index set is registered
// just before its array).
// clang-format off
#define KX_PIPE_INT_MEMBERS(x)                                                                     \
  x(Global, KX_REALPARAMETER, DEL_PL)                                                              \
  x(Global, KX_REALPARAMETER, DEL_PU)                                                              \
  x(Global, KX_REALPARAMETER, DEL_VL)                                                              \
  x(Global, KX_REALPARAMETER, DEL_VU)                                                              \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                             \
  x(Global, KX_REALPARAMETER, EPS)                                                                 \
  x(Global, KX_REALPARAMETER, F_MAX)                                                               \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                    \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                              \
  x(Global, KX_REALPARAMETER, P_MAX)                                                               \
  x(Global, KX_REALPARAMETER, P_MIN)                                                               \
  x(Global, KX_REALPARAMETER, PI)                                                                  \
  x(Global, KX_STRINGSET, STRAVAIL)                                                                \
  x(Global, KX_REALPARAMETER, T_MAX)                                                               \
  x(Global, KX_REALPARAMETER, T_MIN)                                                               \
  x(Global, KX_REALPARAMETER, UCF1)  /* s per hour */                                              \
  x(Global, KX_REALPARAMETER, UCF12)                                                               \
  x(Global, KX_REALPARAMETER, UCF13) /* bar m3 to GJ */                                            \
  x(Global, KX_REALPARAMETER, UCF3)                                                                \
  x(Global, KX_REALPARAMETER, UCF6)  /* W to GJ/h */                                               \
  x(Global, KX_REALPARAMETER, V_HEEL)                                                              \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                    \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                              \
  x(Member, KX_INTEGERPARAMETER, UOM)                                                              \
  x(Member, KX_HOLDUPTYPE, HLDTYP, "Holdup correlation")                                           \
  x(Member, KX_FRICTIONTYPE, FRICTYP, "Friction correlation")                                      \
  x(Member, KX_PIPHTOPTION, HTOPT, "Thermal specification type")                                   \
  x(Member, KX_YESNO, HTSPEC, "Include ambient heat transfer?")                                    \
  x(Member, KX_YESNO, HFLUX, "Include heat flux?")                                                 \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                      \
  x(Member, KX_INTEGERPARAMETER, NPTS, "Number of elements")                                       \
  x(Member, KX_INTEGERSET, NPOINTS)                                                                \
  x(Member, KX_INTEGERSET, NRANGE)                                                                 \
  x(Array, KX_ARRAY_S<KX_FRACTION>, AV, (*STRAVAIL))                                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_IN, (*ComponentList))                                    \
  x(Member, KX_FLOW_MOL, F_IN)                                                                     \
  x(Member, KX_PRESS_DIFF, P_DROPIN)                                                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_IN, (*ComponentList))                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_IN, (*ComponentList))                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_IN, (*ComponentList))                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_IN, (*ComponentList))                                    \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_, (NRANGE), "Temperature")                                \
  x(Array, KX_ARRAY_I<KX_PRESSURE>, P_, (NRANGE), "Pressure")                                      \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL>, F_, (NPOINTS), "Mixture molar flow rate")                      \
  x(Array, KX_ARRAY_I<KX_FLOW_MASS>, FM_, (NPOINTS), "Mixture mass flow rate")                     \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, Z_, (NPOINTS, *ComponentList), "Component mole fraction") \
  x(Array, KX_ARRAY_IS<KX_HOLDUP_MOL>, MC_, (NPOINTS, *ComponentList), "Component molar holdup")   \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, M_, (NPOINTS), "Total molar holdup")                         \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, H_, (NRANGE), "Mixture molar enthalpy")                        \
  x(Array, KX_ARRAY_I<KX_DENS_MASS>, RHOM_, (NPOINTS), "Mixture mass density")                     \
  x(Array, KX_ARRAY_I<KX_FRICFACTOR>, FTP_, (NRANGE), "Friction factor")                           \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LFVOL_, (NRANGE), "Liquid volume fraction")                    \
  x(Array, KX_ARRAY_I<KX_POSITIVE>, REYNO_, (NRANGE), "Reynolds number")                           \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, RHOM1_, (NRANGE))                                              \
  x(Array, KX_ARRAY_I<KX_SURF_TENS>, SIGMA1_, (NRANGE))                                            \
  x(Array, KX_ARRAY_I<KX_VISC_LIQ>, VISMX_, (NRANGE))                                              \
  x(Array, KX_ARRAY_I<KX_VELOCITY>, ERO_VEL_, (NPOINTS), "Erosion velocity")                       \
  x(Array, KX_ARRAY_I<KX_VELOCITY>, SONIC_VEL_, (NPOINTS), "Sonic velocity")                       \
  x(Array, KX_ARRAY_I<KX_VELOCITY>, VEL_, (NRANGE), "Mixture velocity")                            \
  x(Array, KX_ARRAY_I<KX_HOLDUP_HEAT>, E_, (NPOINTS), "Heat holdup")                               \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, Q_, (NPOINTS), "Actual duty")                                  \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, P_DROP_, (NRANGE), "Pressure drop")                          \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, DP_FR_, (NRANGE), "Frictional pressure drop")                \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, DP_ELV_, (NRANGE), "Elevation pressure drop")                \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, DP_ACC_, (NRANGE), "Acceleration pressure drop")             \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW_, (NRANGE), "Mixture molar weight")                        \
  x(Array, KX_ARRAY_I<KX_DENS_MOL>, RHO_, (NRANGE), "Mixture molar density")                       \
  x(Array, KX_ARRAY_I<KX_VOLUME>, V_, (NPOINTS), "Vapor volume")                                   \
  x(Array, KX_ARRAY_I<KX_VISC_VAP>, VISG_, (NRANGE), "Gas viscosity")                              \
  x(Array, KX_ARRAY_I<KX_VISC_LIQ>, VISL_, (NRANGE), "Liquid viscosity")                           \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_LIQ>, FL_, (NPOINTS), "Liquid molar flow rate")                  \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_LIQ>, FL1_, (NPOINTS), "Liquid 1 molar flow rate")               \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_LIQ>, FL2_, (NPOINTS), "Liquid 2 molar flow rate")               \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_VAP>, FV_, (NPOINTS), "Vapor molar flow rate")                   \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X_, (NPOINTS, *ComponentList), "Liquid mole fraction")    \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X1_, (NPOINTS, *ComponentList), "Liquid 1 mole fraction") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X2_, (NPOINTS, *ComponentList), "Liquid 2 mole fraction") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, Y_, (NPOINTS, *ComponentList), "Vapor mole fraction")     \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, ML_, (NPOINTS), "Liquid molar holdup")                       \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, ML1_, (NPOINTS), "Liquid 1 molar holdup")                    \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, ML2_, (NPOINTS), "Liquid 2 molar holdup")                    \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, MV_, (NPOINTS), "Vapor molar holdup")                        \
  x(Array, KX_ARRAY_I<KX_FRACTION>, BETA_, (NRANGE), "Liquid molar ratio")                         \
  x(Array, KX_ARRAY_I<KX_DENS_MASS_LIQ>, RHOML_, (NRANGE), "Liquid mass density")                  \
  x(Array, KX_ARRAY_I<KX_DENS_MASS_LIQ>, RHOML1_, (NRANGE), "Liquid 1 mass density")               \
  x(Array, KX_ARRAY_I<KX_DENS_MASS_LIQ>, RHOML2_, (NRANGE), "Liquid 2 mass density")               \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL_, (NRANGE), "Liquid molar density")                   \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL1_, (NRANGE), "Liquid 1 molar density")                \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL2_, (NRANGE), "Liquid 2 molar density")                \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_VAP>, RHOV_, (NRANGE), "Vapor molar density")                    \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VL_, (NPOINTS), "Liquid volume")                                 \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VL1_, (NPOINTS), "Liquid 1 volume")                              \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VL2_, (NPOINTS), "Liquid 2 volume")                              \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VV_, (NPOINTS), "Vapor volume")                                  \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_VAP>, HV_, (NRANGE), "Vapor molar enthalpy")                     \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL_, (NRANGE), "Liquid molar enthalpy")                    \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL1_, (NRANGE), "Liquid 1 molar enthalpy")                 \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL2_, (NRANGE), "Liquid 2 molar enthalpy")                 \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL_, (NRANGE), "Liquid molar weight")                        \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL1_, (NRANGE), "Liquid 1 molar weight")                     \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL2_, (NRANGE), "Liquid 2 molar weight")                     \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWV_, (NRANGE), "Vapor molar weight")                         \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF_, (NRANGE), "Liquid phase molar fraction")                  \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF1_, (NRANGE), "Liquid 1 phase molar fraction")               \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF2_, (NRANGE), "Liquid 2 phase molar fraction")               \
  x(Array, KX_ARRAY_I<KX_FRACTION>, VF_, (NRANGE), "Vapor fraction")                               \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, P_DROPR_, (NRANGE), "Pressure drop")                         \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, QR_, (NPOINTS), "Required duty")                               \
  x(Member, KX_CONSTANT, RELRUF, "Relative roughness")                                             \
  x(Member, KX_CONSTANT, ZAVG)                                                                     \
  x(Member, KX_LENGTH, DX)                                                                         \
  x(Member, KX_ENTHFLOW, QIN)                                                                      \
  x(Member, KX_ENTHFLOW, QINR, "Required inlet duty")                                              \
  x(Member, KX_ENTH_MOL, H_DIFF)                                                                   \
  x(Array, KX_ARRAY_I<KX_LENGTH>, L_PROF, (NRANGE))                                                \
  x(Member, KX_TEMPERATURE, TAMB_IN, "Inlet ambient temperature")                                  \
  x(Member, KX_TEMPERATURE, TAMB_OUT, "Outlet ambient temperature")                                \
  x(Member, KX_NOTYPE, U, "Overall heat transfer coefficient") /* W/m2/K */                        \
  x(Member, KX_NOTYPE, QAD, "Heat flux") /* W/m */                                                 \
  x(Member, KX_VOLUME, DV, "Element volume")                                                       \
  x(Member, KX_VOLUME, V_PIPE, "Pipe volume")                                                      \
  x(Member, KX_CONSTANT, CERO_VEL, "Erosion velocity constant")                                    \
  x(Member, KX_LENGTH, L, "Pipe specified length")                                                 \
  x(Member, KX_LENGTH, DIAM, "Pipe diameter")                                                      \
  x(Member, KX_ANGLE_RAD, ANGLE, "Pipe angle")                                                     \
  x(Member, KX_FRACTION, EFF, "Pipe efficiency")                                                   \
  x(Member, KX_AREA, AREA_PIPE, "Pipe area")                                                       \
  x(Member, KX_LENGTH, RUFF, "Pipe roughness")                                                     \
  x(Port, KX_MATERIALPORT, IN_F, nullptr, KX_DirInput, KX_HostMaterial)                            \
  x(Port, KX_MATERIALPORT, OUT_P, nullptr, KX_DirOutput, KX_HostMaterial)                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPI)                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQI)                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2I)                                           \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3I)                                           \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP_)                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ_)                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2_)                                           \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3_)                                           \
  x(Array, KX_ARRAY_I<KX_PIPEPRESCALC>, PCALC_, (NRANGE))
// clang-format on

class KX_PIPE_INT : public KX_GENERICMODEL {
  // KX_FRAME takes the class and its base and supplies declarations that the body does not spell
  // out. The sister class KX_PIPE_INT2 shows how much that covers: its .cpp defines
  // Assignments(Assigner&) and Equations(EqnSink&), and its class body declares neither. Look into
  // the macro before adding a constructor or an override here. No access label stands between this
  // line and the Sigma methods, so they have whatever access the macro leaves in force, while the
  // four equation methods and the two sum builders below are private by their own label.
  KX_FRAME(KX_PIPE_INT, KX_GENERICMODEL)
  // The current sums over the pipe's components of the mole fractions and
  // component holdups of element 1 and of the element the iterator stands on.
  double Sigma156256208();
  // The iterator's position is the argument: the caller steps it with Next(), as in for
  // (KX_IntegerSetIter i(set); i.Next();), and the sum belongs to the element it then stands on.
  // Z_ and MC_ are both declared over NPOINTS, so i has to walk that set. NRANGE, the set of T_,
  // P_ and RHO_, is a different one, and an index taken from it need not exist in Z_ or MC_.
  double Sigma156256752(KX_IntegerSetIter& i);
  // Without an argument the sum is tied to element 1, the one that follows the inlet point, and
  // does not depend on any loop around the call. It gives the same number as the iterator form of
  // the same quantity when that iterator stands on 1. For example, component holdups of 2 and 6
  // add up to 8, and the matching mole fractions 0.25 and 0.75 add up to 1. NPOINTS must contain 1
  // for either sum to have terms to read.
  double Sigma156257456();
  // This has the same signature as the other iterator form, so calling one in place of the other
  // compiles and shows up only in the number: a sum of fractions is near 1 in a closed element,
  // while a sum of holdups scales with the element's content. Both return a plain double taken
  // from the values at the time of the call. Nothing is kept between calls, so call again after
  // the solver has moved the variables.
  double Sigma156258544(KX_IntegerSetIter& i);

 private:
  // Equations leave through the sink s, taken by non-const reference, and there is no return value
  // to check. Point 0 has entries in the arrays over NRANGE, but the inlet's flow and compositions
  // have members of their own: F_IN, Z_IN, X_IN, X1_IN, X2_IN and Y_IN. Mind the time units when
  // linking velocity to flow, since velocities are per second and flows per hour. With UCF1 at
  // 3600 s per hour, 2 m/s through 0.1 m2 is 0.2 m3/s, or 720 m3/h.
  void InletAndGeometry(kx::EqnSink& s);
  // Elements 1 to NPTS - 1 have holdups to balance; with NPTS = 5 those are 1 to 4, and element 5
  // only hands its state on. Terms must reach GJ and hours before they are added. U and QAD are
  // given in watts, so UCF6 brings them to GJ/h: 1000 W is 0.0036 GJ/h. A pressure times a volume
  // is in bar m3 and needs UCF13: 10 bar times 2 m3 is 20 bar m3, or 0.002 GJ. A missing factor
  // would still compile and give a balance wrong by orders of magnitude.
  void BalancesAndEnergy(kx::EqnSink& s);
  // The submodel arrays come in two families of four, PVAPI, PLIQI, PFLASH2I and PFLASH3I beside
  // PVAP_, PLIQ_, PFLASH2_ and PFLASH3_, and VALIDPHASES decides which kind is read, so a new
  // phase property needs a source for each kind it can come from. Watch the index sets as well:
  // FTP_, REYNO_, VISL_, VISG_ and SIGMA1_ are declared over NRANGE, but SONIC_VEL_ and ERO_VEL_
  // over NPOINTS, so one loop over NRANGE cannot index them all without a check.
  void ElementProperties(kx::EqnSink& s);
  // Pressures are chained from the inlet onward, so a change in the drop at one point shifts the
  // pressure at the points after it. For example, with 10 bar at a point and drops of 0.30 for
  // friction, 0.10 for elevation and 0.05 for acceleration, the total is 0.45 and the next
  // pressure is 9.55 bar. PCALC_ is declared over NRANGE like P_, P_DROP_, DP_FR_, DP_ELV_ and
  // DP_ACC_, so a point finds its drops and its pressure-drop element under the same index.
  void PressureProfile(kx::EqnSink& s);
  // The runs that close element i in group 55: the sums over the pipe's
  // components of Z(i, c) and of MC(i, c).
  kx::Ex FractionSum(kx::EqnSink& s, int i);
  // It takes a plain int where the Sigma methods take an iterator or nothing, so one builder can
  // serve element 1 and a loop alike. The result is an expression for the caller to place in an
  // equation, not a number; the Sigma methods are the numeric counterpart. Both forms must run
  // over the same components, so change them together. The element i has to be one that holds
  // components, 1 to NPTS - 1: with NPTS = 5, an i of 5 has no holdup balance to close.
  kx::Ex HoldupSum(kx::EqnSink& s, int i);

 public:
  // KX_FRAME_FIELDS stands for the data members, which the class body does not declare one by one;
  // to add or remove one, edit KX_PIPE_INT_MEMBERS. The order of that list matters, because C++
  // constructs members in declaration order: NPOINTS and NRANGE stand ahead of the arrays that
  // name them as index sets, and a new array must likewise follow its set. The line sits under
  // public, so the ports, parameters and arrays can be reached from outside the class.
  KX_FRAME_FIELDS
};
