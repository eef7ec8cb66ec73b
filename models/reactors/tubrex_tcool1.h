// Given coolant temperature at the profile points 0 to NPTS of a Tubrex
// plug-flow reactor: one coolant temperature for the whole reactor
// ("TCool-Spec") or one at every point ("TCool-Prof"). The process state at
// every point comes from outside; the model gives the heat flux Q_FLUX from
// the process stream at every point, from U and the temperature difference,
// or from the user heat-flux routine, which also receives the reactor's tube
// and bed data and a placeholder coolant state and returns the point's user
// variables UVARS.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The members, in registration order.
// clang-format off
#define KX_TUBREX_TCOOL1_MEMBERS(x)                                                                          \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                         \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                         \
  x(Member, KX_INTEGERPARAMETER, NPTS, "Number of cells")                                                    \
  x(Member, KX_INTEGERSET, NRANGE)                                                                           \
  x(Member, KX_INTEGERPARAMETER, FEEDIDX, "Index of coolant feed")                                           \
  x(Member, KX_COOLTYPEOPT, CTYPE, "Type of Heating Option Used")                                            \
  x(Array, KX_ARRAY_I<KX_HEAT_FLUX>, Q_FLUX, (NRANGE), "Heat flux from process stream")                      \
  x(Member, KX_HEAT_TRANS_COEFF, U, "Heat transfer coefficient")                                             \
  x(Member, KX_TEMPERATURE, T_COOL, "Coolant temperature")                                                   \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_COOL_, (NRANGE), "Coolant temperature")                             \
  x(Member, KX_PRESSURE, P_COOL, "Dummy coolant Pressure")                                                   \
  x(Array, KX_ARRAY_I<KX_PRESSURE>, P_COOL_, (NRANGE), "Dummy coolant Pressure")                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_COOL, (*ComponentList), "Dummy coolant stream mole fraction")      \
  x(Member, KX_MOLWEIGHT, MW_COOL, "Dummy coolant molecular weight")                                         \
  x(Member, KX_FRACTION, VF_COOL, "Dummy coolant vapor fraction")                                            \
  x(Array, KX_ARRAY_I<KX_FRACTION>, VF_COOL_, (NRANGE), "Dummy coolant vapor fraction")                      \
  x(Member, KX_FLOW_MOL, F_COOL, "Dummy coolant stream molar flowrate")                                      \
  x(Member, KX_DENS_MASS, RHOM_COOL, "Dummy coolant density")                                                \
  x(Member, KX_ENTH_MASS, HM_COOL, "Dummy coolant mass enthalpy")                                            \
  x(Array, KX_ARRAY_I<KX_DENS_MASS>, RHOM_COOL_, (NRANGE), "Dummy coolant density")                          \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, HM_COOL_, (NRANGE), "Dummy coolant mass enthalpy")                      \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_PROCESS, (NRANGE), "Process side tempeature")                       \
  x(Array, KX_ARRAY_I<KX_PRESSURE>, P_PROCESS, (NRANGE), "Process stream pressure")                          \
  x(Array, KX_ARRAY_SI<KX_MOLEFRACTION>, Z_PROCESS, (*ComponentList, NRANGE), "Process stream mole fraction") \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL>, F_PROCESS, (NRANGE), "Process stream molar flow rate")                   \
  x(Array, KX_ARRAY_I<KX_FRACTION>, VF_PROCESS, (NRANGE), "Process stream molar vapor fraction")             \
  x(Array, KX_ARRAY_I<KX_DENS_MASS>, RHOM_PROCESS, (NRANGE), "Process stream mass density")                  \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, HM_PROCESS, (NRANGE), "Process stream mass enthalpy")                   \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW_PROCESS, (NRANGE), "Process stream molecular weight")                \
  x(Array, KX_ARRAY_I<KX_LENGTH>, DIAM_, (NRANGE), "Reactor tube diameter")                                  \
  x(Member, KX_LENGTH, L, "Reactor tube length")                                                             \
  x(Array, KX_ARRAY_I<KX_LENGTH>, L_PROFILE, (NRANGE), "Location of profile points from reactor inlet")      \
  x(Member, KX_ANGLE_RAD, ANGLE, "Angle of inclination with horizontal")                                     \
  x(Member, KX_LENGTH, ELEVATION, "Change in elevation")                                                     \
  x(Member, KX_LENGTH, ROUGHNESS, "Wall roughness")                                                          \
  x(Member, KX_CONSTANT, AFRAC, "Fraction of XS area occupied by condensed phases")                          \
  x(Member, KX_FRACTION, VOIDAGE, "Reactor bed voidage")                                                     \
  x(Member, KX_LENGTH, DIA_PART, "Particle diameter. Used for Ergun pressure drop calculation")               \
  x(Member, KX_NOTYPE, SPHERICITY, "Particle sphericity. Used for Ergun pressure drop calculation")           \
  x(Member, KX_CONSTANT, NTUBE, "Number of tubes")                                                           \
  x(Member, KX_YESNO, USERQ_FLUX, "Heat flux from coolant is calculated in a user subroutine?")              \
  x(Member, KX_INTEGERPARAMETER, NUVAR, "Number of user variables")                                          \
  x(IndexedSecond, KX_ARRAY_II<KX_NOTYPE>, UVARS, (NRANGE), "User variables")                                \
  x(Member, KX_STRINGPARAMETER, BLOCKID, "Name of block")                                                    \
  x(Member, KX_INTEGERPARAMETER, ICOOL_TYPE, "Integer indicating coolant type")                              \
  x(Member, KX_INTEGERPARAMETER, NREALQ, "Number of real user constants for user heat flux calculations")    \
  x(Member, KX_INTEGERPARAMETER, NINTQ, "Number of integer user constants for user heat flux calculations")  \
  x(Member, KX_INTEGERPARAMETER, NIWORKQ, "Length of integer work vector for user heat flux calculations")   \
  x(Member, KX_INTEGERPARAMETER, NRWORKQ, "Length of real work vector for user heat flux calculations")      \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, REALQ, "Block real values for user heat flux calculations")         \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, INTQ, "Block integer values for user heat flux calculations")
// clang-format on

class KX_TUBREX_TCOOL1 : public KX_GENERICMODEL {
  // Coolant data comes at two levels, told apart by a trailing underscore: T_COOL is one value for
  // the whole reactor, T_COOL_ has one value per profile point. P_COOL, VF_COOL, RHOM_COOL and
  // HM_COOL follow the same pattern, so dropping or adding the underscore in an equation switches
  // between a single value and an array. Z_COOL, MW_COOL and F_COOL have no per-point form. DIAM_
  // also varies by point although the list has no plain DIAM, whereas VOIDAGE, ROUGHNESS and NTUBE
  // hold for the whole reactor.
  KX_FRAME(KX_TUBREX_TCOOL1, KX_GENERICMODEL)
 public:
  // The fields follow the member list, whose order is the registration order, so NRANGE must stay
  // ahead of the arrays indexed by it. Profile points count from 0, so there is one more point
  // than there are cells: NPTS = 10 gives points 0 to 10, and Q_FLUX has 11 elements. Z_PROCESS is
  // indexed by component first and point second, which makes 44 entries for 4 components. UVARS
  // names only its point index here, and REALQ and INTQ name no index set at all, so those sets
  // have to be supplied before their elements are used.
  KX_FRAME_FIELDS
};
