// Coolant of a Tubrex plug-flow reactor on a discretised length: the coolant
// enters at IN_C and leaves at OUT_C, co-current (node 0 to ENDNODE) or
// counter-current (ENDNODE to node 0) with the process stream, and its state
// is a profile over the nodes of the length domain XLEN, whose coordinate
// runs from 0 to 1 (every derivative is divided by the tube length L). The
// molar enthalpy H and pressure P are distributions over XLEN; with
// true-component flashes of an electrolyte coolant the component flows FC
// and enthalpy flow FH are too. The heat flux from the process stream at
// every node comes from U and a point, log-mean or approximate log-mean
// temperature difference, ramped to zero at low coolant flow, or from the
// user heat-flux routine. Every node's state is bound to the property
// submodel its phase case selects.
// Units: U in kW/(m2 K), Q_FLUX in kW/m2 (0.0036 makes GJ/h), lengths in m,
// H in GJ/kmol, F in kmol/h, P in bar.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/reactors/tubrex_coolant1_bindings.h"

// The members, in registration order.
// clang-format off
#define KX_TUBREX_COOLANT1_MEMBERS(x)                                                                      \
  x(Global, KX_REALPARAMETER, EPS)                                                                         \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                       \
  x(Global, KX_REALPARAMETER, PI)                                                                          \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                       \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                       \
  x(Global, KX_REALPARAMETER, UCF1)                                                                        \
  x(Global, KX_REALPARAMETER, UCF12)                                                                       \
  x(Global, KX_REALPARAMETER, UCF13)                                                                       \
  x(Global, KX_REALPARAMETER, UCF3)                                                                        \
  x(Global, KX_REALPARAMETER, UCF6)                                                                        \
  x(Member, KX_VALIDPHASETYPE, CVALIDPHASES, "Coolant phase type")                                         \
  x(Member, KX_COOLTYPEOPT, CTYPE, "Mode of heat transfer")                                                \
  x(Member, KX_TEMPDIFFMODELTYPE, TEMPDIFFMODEL, "Temperature difference driving force model")            \
  x(Member, KX_PRESOPTION, PRESOPT, "Option for calculating the pressure profile")                        \
  x(Member, KX_KX_VXLEN_TUBREX_COOLANT1, XLEN)                                                             \
  x(Member, KX_KX_VH_TUBREX_COOLANT1, H)                                                                   \
  x(Externals, H, "XDOMAIN\0XLEN\0")                                                                       \
  x(Member, KX_KX_VP_TUBREX_COOLANT1, P)                                                                   \
  x(Externals, P, "XDOMAIN\0XLEN\0")                                                                       \
  x(Member, KX_INTEGERSET, NRANGE)                                                                         \
  x(Member, KX_INTEGERSET, NPOINTS)                                                                        \
  x(Member, KX_INTEGERPARAMETER, ENDNODE)                                                                  \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T, (NRANGE), "Temperature")                                         \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL, (NRANGE), "Liquid molar enthalpy")                             \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL1, (NRANGE), "Liquid1 molar enthalpy")                           \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL2, (NRANGE), "Liquid2 molar enthalpy")                           \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_VAP>, HV, (NRANGE), "Vapor molar enthalpy")                              \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, HM, (NRANGE), "Mass enthalpy")                                        \
  x(Member, KX_ENTH_MASS, HM_IN, "Inlet mass enthalpy")                                                    \
  x(Array, KX_ARRAY_I<KX_DENS_MOL>, RHO, (NRANGE), "Molar density")                                        \
  x(Array, KX_ARRAY_I<KX_DENS_MASS>, RHOM, (NRANGE), "Mass density")                                       \
  x(Member, KX_DENS_MASS, RHOM_IN, "Inlet mass density")                                                   \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL, (NRANGE), "Liquid molar density")                            \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL1, (NRANGE), "Liquid1 molar density")                          \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL2, (NRANGE), "Liquid2 molar density")                          \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_VAP>, RHOV, (NRANGE), "Vapor molar density")                             \
  x(Array, KX_ARRAY_I<KX_FRACTION>, VF, (NRANGE), "Molar vapor fraction")                                  \
  x(Member, KX_FRACTION, VF_IN, "Inlet molar vapor fraction")                                              \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF, (NRANGE), "Molar liquid fraction")                                 \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF1, (NRANGE), "Molar liquid1 fraction")                               \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF2, (NRANGE), "Molar liquid2 fraction")                               \
  x(Member, KX_MOLWEIGHT, MW, "Molecular weight")                                                          \
  x(Array, KX_ARRAY_SI<KX_MOLEFRACTION>, Z, (*ComponentList, NRANGE), "Mole fractions")                    \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL>, F, (NRANGE), "Coolant molar flow")                                     \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_PROCESS, (NRANGE), "Process stream temperature")                  \
  x(Array, KX_ARRAY_I<KX_PRESSURE>, P_PROCESS, (NRANGE), "Process stream pressure")                        \
  x(Array, KX_ARRAY_SI<KX_MOLEFRACTION>, Z_PROCESS, (*ComponentList, NRANGE), "Process stream mole fraction") \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL>, F_PROCESS, (NRANGE), "Process stream molar flow rate")                 \
  x(Array, KX_ARRAY_I<KX_FRACTION>, VF_PROCESS, (NRANGE), "Process stream molar vapor fraction")           \
  x(Array, KX_ARRAY_I<KX_DENS_MASS>, RHOM_PROCESS, (NRANGE), "Process stream mass density")                \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, HM_PROCESS, (NRANGE), "Process stream mass enthalpy")                 \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW_PROCESS, (NRANGE), "Process stream molecular weight")              \
  x(Array, KX_ARRAY_I<KX_TEMP_DIFF>, DTL, (NRANGE))                                                        \
  x(Array, KX_ARRAY_I<KX_TEMP_DIFF>, DTR, (NRANGE))                                                        \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, L_FAC, (NRANGE))                                                         \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, R_FAC, (NRANGE))                                                         \
  x(Member, KX_PRESS_DIFF, P_DROP, "Total pressure drop")                                                  \
  x(Member, KX_PRESS_DIFF, P_DROP_IN, "Inlet pressure drop")                                               \
  x(Member, KX_HEAT_TRANS_COEFF, U, "Heat transfer coefficient")                                           \
  x(Array, KX_ARRAY_I<KX_LENGTH>, DIAM_, (NRANGE), "Reactor tube diameter")                                \
  x(Member, KX_LENGTH, L, "Reactor tube length")                                                           \
  x(Array, KX_ARRAY_I<KX_LENGTH>, L_PROFILE, (NRANGE), "Location of profile points from reactor inlet")    \
  x(Member, KX_NOTYPE, SOLMODE)                                                                            \
  x(Array, KX_ARRAY_I<KX_HEAT_FLUX>, Q_FLUX, (NRANGE), "Heat flux from process stream")                    \
  x(Member, KX_NOTYPE, Q_EPS)                                                                              \
  x(Member, KX_FLOW_MOL, FSTARTRAMP, "Coolant molar flow at which heat flux will start being ramped to zero") \
  x(Member, KX_CONSTANT, NTUBE, "Number of tubes")                                                         \
  x(Member, KX_LENGTH, DX)                                                                                 \
  x(Array, KX_ARRAY_I<KX_TEMP_DIFF>, LMTD, (NRANGE))                                                       \
  x(Member, KX_DENS_MOL, RHO_OUT, "Coolant outlet molar density")                                          \
  x(Member, KX_FRACTION, VF_OUT, "Coolant outlet mlolar vapor fraction")                                   \
  x(Member, KX_ANGLE_RAD, ANGLE, "Angle of inclination with horizontal")                                   \
  x(Member, KX_LENGTH, ELEVATION, "Change in elevation")                                                   \
  x(Member, KX_LENGTH, ROUGHNESS, "Wall roughness")                                                        \
  x(Member, KX_CONSTANT, AFRAC, "Fraction of XS area occupied by condensed phases")                        \
  x(Member, KX_FRACTION, VOIDAGE, "Reactor bed voidage")                                                   \
  x(Member, KX_LENGTH, DIA_PART, "Particle diameter. Used for Ergun pressure drop calculation")            \
  x(Member, KX_NOTYPE, SPHERICITY, "Particle sphericity. Used for Ergun pressure drop calculation")        \
  x(Member, KX_INTEGERPARAMETER, NUVAR, "Number of user variables")                                        \
  x(IndexedSecond, KX_ARRAY_II<KX_NOTYPE>, UVARS, (NRANGE), "User variables")                              \
  x(Member, KX_YESNO, USERQ_FLUX, "Heat flux from coolant is calculated in a user subroutine?")           \
  x(Member, KX_STRINGPARAMETER, BLOCKID, "Name of block")                                                  \
  x(Member, KX_INTEGERPARAMETER, ICOOL_TYPE, "Integer indicating coolant type")                            \
  x(Member, KX_INTEGERPARAMETER, NREALQ, "Number of real user constants for user heat flux calculations") \
  x(Member, KX_INTEGERPARAMETER, NINTQ, "Number of integer user constants for user heat flux calculations") \
  x(Member, KX_INTEGERPARAMETER, NIWORKQ, "Length of integer work vector for user heat flux calculations") \
  x(Member, KX_INTEGERPARAMETER, NRWORKQ, "Length of real work vector for user heat flux calculations")    \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, REALQ, "Block real values for user heat flux calculations")      \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, INTQ, "Block integer values for user heat flux calculations")    \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components?")                                            \
  x(Array, KX_ARRAY_SI<KX_REACTION>, RATEELEC, (*ComponentList, NRANGE), "Electrolyte chemistry component generation rate") \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                    \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                      \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                   \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                   \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information") \
  x(IndexedFirst, KX_ARRAY_IS<KX_KX_VFC_TUBREX_COOLANT1>, FC, (*ComponentList))                          \
  x(Externals, FC, "XDOMAIN\0XLEN\0")                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_KX_VFH_TUBREX_COOLANT1>, FH)                                               \
  x(Externals, FH, "XDOMAIN\0XLEN\0")                                                                      \
  x(Port, KX_MATERIALPORT, IN_C, nullptr, KX_DirInput, KX_HostMaterial)                                    \
  x(Port, KX_MATERIALPORT, OUT_C, nullptr, KX_DirOutput, KX_HostMaterial)                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                                       \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ)                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)
// clang-format on

class KX_TUBREX_COOLANT1 : public KX_GENERICMODEL {
  // Each group below adds residual equations to one simultaneous set rather than carrying out a
  // step, so the groups depend on one another in a loop. The flux needs the coolant temperature T,
  // T follows from the node's H and P, and H in turn changes with the heat taken up. A change to
  // one group can therefore disturb the solution of the others even though no method calls show
  // it. Sigma148039816 and FractionSum express the same sum, once as a double and once as an
  // expression, and must keep the same component list: fractions 0.6, 0.3 and 0.1 give 1 in both.
  KX_FRAME(KX_TUBREX_COOLANT1, KX_GENERICMODEL)
 public:
  // The sum of the mole fractions Z(c, i) at the node of i over the
  // component list (the numeric counterpart of the sum in KX_Eqn8).
  double Sigma148039816(KX_IntegerSetIter& i);

 private:
  // The statements of groups 1 to 4 and 7 to 8 (balances and profiles), 5
  // (heat flux) and 6, 9, 10 (phase properties and the outlet).
  void Balances(kx::EqnSink& s);
  // Lengthwise derivatives need two conversions kept straight: the scale and the sign. With L = 8
  // m, a loss of 0.4 bar spread evenly from node 0 to ENDNODE is a derivative of -0.4 over the
  // unit coordinate, and dividing by L gives -0.05 bar/m. In counter-current flow the coolant
  // starts at coordinate 1, so the same loss along its path appears as +0.05 bar/m. A term written
  // for one direction therefore needs its sign turned for the other, and the boundary value moves
  // from node 0 to ENDNODE. L must not be zero, because the division would have no value.
  void Profiles(kx::EqnSink& s);
  // A positive Q_FLUX is heat passing from the process stream to the coolant, so the driving
  // difference is process minus coolant temperature. With U = 0.5 and a point difference of 40 K
  // the flux is 20 kW/m2, or 0.072 GJ/(h m2) after the factor 0.0036. Where the difference falls
  // from 40 to 20 K over an interval, the log mean is 20 / ln 2 = 28.9 K against an arithmetic
  // mean of 30 K. The exact log mean becomes 0/0 when both end differences are equal and has no
  // real value when their signs differ, so these cases matter in any change to the formula.
  void HeatFlux(kx::EqnSink& s);
  // USERQ_FLUX decides whether the flux comes from the user's routine, whose result must be in the
  // units of Q_FLUX because the balances use that array whichever way it was found. The user data
  // have two shapes. UVARS is indexed by point first and user variable second, so points 0 to 10
  // with seven variables make 77 values. REALQ and INTQ carry one index and hold constants for the
  // whole block, whatever the number of points. NREALQ, NINTQ, NIWORKQ and NRWORKQ are the lengths
  // the routine may rely on, so they must agree with what it reads and writes.
  void UserHeatFlux(kx::EqnSink& s);
  // PVAP, PLIQ, PELIQ, PFLASH2, PEFLASH2 and PFLASH3 are the candidates for a node's property
  // submodel. PELIQ and PEFLASH2 share the type KX_PROPS_EFLASH, so the member, not the type,
  // tells the two cases apart. Molar and mass quantities are tied through the molecular weight: a
  // molar density of 40 kmol/m3 at 18 kg/kmol is a mass density of 720 kg/m3, while enthalpy is
  // divided by the weight instead. The outlet values RHO_OUT and VF_OUT belong to the end where
  // the coolant leaves, which is ENDNODE in co-current flow and node 0 in counter-current flow.
  void PhaseProperties(kx::EqnSink& s);
  // The mole fractions at point i summed, as KX_Eqn8 sends them (the
  // components read through s).
  kx::Ex FractionSum(kx::EqnSink& s, int i);

 public:
  // The order of the member list matters to anyone adding an entry: XLEN stands before H and P,
  // whose Externals entries tie their XDOMAIN to it, and NRANGE stands before the arrays it sizes.
  // Index order also differs between similar members. Z and RATEELEC take the component first and
  // the point second, as in Z(c, i), whereas FC takes an integer first and the component second,
  // as in FC(k, c), and what it yields is a whole distribution with its own node values. A loop
  // copied from Z to FC therefore needs more than its name changed.
  KX_FRAME_FIELDS
};
