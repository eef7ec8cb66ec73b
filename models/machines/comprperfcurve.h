// Performance curve of a compressor: a submodel that reads the compressor's
// head (polytropic or isentropic), head coefficient, brake power, discharge
// pressure, pressure ratio or pressure change, and its polytropic or
// isentropic efficiency, from curves given at one or more shaft speeds as
// tables, polynomials or extended polynomials, against suction volume flow,
// mass flow, suction volume flow per shaft speed or flow coefficient. The
// curves are evaluated by the curve procedure, which also gives the distances
// to surge and stonewall; efficiencies are held between two bounds by the
// limiter. With the fan laws the curves are read at a reference speed and
// carried to the operating speed.
//
// The discharge pressure and pressure ratio are the compressor's own,
// reached through external members; the other quantities are the curve's.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/kx_external.h"
#include "members/kx_global.h"

// In each declaration the third argument is the type's own default and the last lists its values,
// each closed by a quote mark. Assignments sets starting values of its own, which can differ:
// EFFVAR and HEADCALC start as "Isentropic". The code selects tables and equations by comparing
// these strings, and a value no branch names falls through silently: HEADCALC "None" with PERFVAR
// "Head" produces no head curve call. A new value therefore needs its branch in Assignments,
// Equations and CurveCalls.
KX_OPTION_TYPE(KX_CURVEFORMATTYPE_COMPRPERFCURVE, KX_STRINGPARAMETER, "Tabular data",
               "Extended Polynomials\"Polynomials\"Tabular data\"")
KX_OPTION_TYPE(KX_PERFVARTYPE_COMPRPERFCURVE, KX_STRINGPARAMETER, "Head",
               "Dis-Pressure\"Head\"Head-Coef\"None\"Power\"Pres-Change\"Pres-Ratio\"")
KX_OPTION_TYPE(KX_EFFVARTYPE_COMPRPERFCURVE, KX_STRINGPARAMETER, "Polytropic", "Isentropic\"None\"Polytropic\"")
KX_OPTION_TYPE(KX_FLOWVARTYPE_COMPRPERFCURVE, KX_STRINGPARAMETER, "Vol-Flow",
               "Flow-Coeff\"Mass-Flow\"Vol-Flow\"Vol-Flow/N\"")
KX_OPTION_TYPE(KX_HEADCALCTYPE_COMPRPERFCURVE, KX_STRINGPARAMETER, "Polytropic", "Isentropic\"None\"Polytropic\"")
KX_OPTION_TYPE(KX_INTERPOLATIONTYPE_COMPRPERFCURVE, KX_STRINGPARAMETER, "Harwell", "Harwell\"Hermite\"Linear\"")
KX_OPTION_TYPE(KX_OFFDESIGNOPTION_COMPRPERFCURVE, KX_STRINGPARAMETER, "None", "Corrected Flow\"Dimensionless\"None\"")
KX_OPTION_TYPE(KX_CORRECTEDFLOWOPTION_COMPRPERFCURVE, KX_STRINGPARAMETER, "Based on T and P",
               "Based on P and V\"Based on T and P\"")
KX_OPTION_TYPE(KX_CURVEDIMENSIONOPTION_COMPRPERFCURVE, KX_STRINGPARAMETER, "Quasi", "Quasi\"Quasi with gas constant\"")
KX_OPTION_TYPE(KX_DEFPRATIO_COMPRPERFCURVE, KX_STRINGPARAMETER, "Pout/Pin", "Pin/Pout\"Pout/Pin\"")
KX_OPTION_TYPE(KX_PINUNITS_COMPRPERFCURVE, KX_STRINGPARAMETER, "bar", "atm\"bar\"in-water\"kPa\"N/m2\"psi\"")
KX_OPTION_TYPE(KX_TINUNITS_COMPRPERFCURVE, KX_STRINGPARAMETER, "C", "C\"F\"K\"R\"")
KX_OPTION_TYPE(KX_GASCONSTUNITS_COMPRPERFCURVE, KX_STRINGPARAMETER, "cal/mol-K",
               "Btu/lbmol-R\"cal/mol-K\"J/kmol-K\"kcal/kmol-K\"")

// The members, in registration order.
// clang-format off
#define KX_COMPRPERFCURVE_MEMBERS(x)                                                                                 \
  x(Global, KX_STRINGPARAMETER, VQVERSION)                                                                           \
  x(Global, KX_REALPARAMETER, PI)                                                                                    \
  /* The compressor's discharge pressure and pressure ratio. */                                                      \
  x(Member, KX_External<KX_PRESSURE>, P)                                                                             \
  x(Member, KX_External<KX_POS_SMALL>, PRATIO)                                                                       \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                                                        \
  x(Member, KX_REALPARAMETER, LATESTVERSION)                                                                         \
  x(Member, KX_CURVEFORMATTYPE_COMPRPERFCURVE, CURVEFORMAT, "Performance curve format")                              \
  x(Member, KX_PERFVARTYPE_COMPRPERFCURVE, PERFVAR, "Performance variable")                                          \
  x(Member, KX_EFFVARTYPE_COMPRPERFCURVE, EFFVAR, "Efficiency variable")                                             \
  x(Member, KX_FLOWVARTYPE_COMPRPERFCURVE, FLOWVAR, "Flow variable")                                                 \
  x(Member, KX_INTEGERPARAMETER, NCURVE, "Number of curves")                                                         \
  x(Member, KX_INTEGERPARAMETER, NPOINT, "Maximum number of points per performance curve")                           \
  x(Member, KX_INTEGERPARAMETER, NPOINTE, "Maximum number of points per efficiency curve")                           \
  x(Member, KX_INTEGERSET, NCURVES)                                                                                  \
  x(Array, KX_ARRAY_I<KX_INTEGERPARAMETER>, NPOINTS, (*NCURVES), "Number of points per performance curve")           \
  x(Array, KX_ARRAY_I<KX_INTEGERPARAMETER>, NPOINTSE, (*NCURVES), "Number of points per efficiency curve")           \
  x(Member, KX_INTEGERPARAMETER, NCT, "Number of tabular data curves")                                               \
  x(Member, KX_INTEGERPARAMETER, NPT, "Number of points per performance curve")                                      \
  x(Member, KX_INTEGERPARAMETER, NPTE, "Number of points per efficiency curve")                                      \
  x(Member, KX_INTEGERPARAMETER, NCOEFS, "Number of coefficients in the performance curve polynomial")               \
  x(Member, KX_INTEGERPARAMETER, NCP, "Number of polynomial curves")                                                 \
  x(Member, KX_YESNO, EXTRAPOLATESS, "Extrapolate beyond surge/stonewall")                                           \
  x(Member, KX_YESNO, EXTRAPOLATEESS, "Extrapolate efficiency beyond surge/stonewall")                               \
  x(Member, KX_YESNO, EXTRAPOLATEFANL, "Extrapolate using Fan laws")                                                 \
  x(Member, KX_HEADCALCTYPE_COMPRPERFCURVE, HEADCALC, "Head calculation type")                                       \
  x(Member, KX_INTERPOLATIONTYPE_COMPRPERFCURVE, INTERPOLATIONMETH, "Interpolation method")                          \
  /* Off-design settings: registered, given defaults and copied; no equation reads them. */                          \
  x(Member, KX_OFFDESIGNOPTION_COMPRPERFCURVE, OFFDESIGN, "Off-design adjustment option")                            \
  x(Member, KX_CORRECTEDFLOWOPTION_COMPRPERFCURVE, CORRECTEDFLOW, "Corrected flow option")                           \
  x(Member, KX_CURVEDIMENSIONOPTION_COMPRPERFCURVE, CURVEDIM, "Dimensinoless curve types")                           \
  x(Member, KX_DEFPRATIO_COMPRPERFCURVE, DEFINEPRATIO, "Definitions of pressure ratio")                              \
  x(Member, KX_POS_SMALL, CORRECTEDFACTORFLOW, "Corrected flow rate conversion factor")                              \
  x(Member, KX_POS_SMALL, CORRECTEDFACTORPOWER, "Corrected power conversion factor")                                 \
  x(Member, KX_POS_SMALL, CORRECTEDFACTORSPEED, "Corrected Speed conversion factor")                                 \
  x(Member, KX_PINUNITS_COMPRPERFCURVE, PINUNIT, "Unit of inlet pressure used in quasi-dimensionless curves")        \
  x(Member, KX_TINUNITS_COMPRPERFCURVE, TINUNIT, "Unit of inlet temperature used in quasi-dimensionless curves")     \
  x(Member, KX_GASCONSTUNITS_COMPRPERFCURVE, GASCONSTUNIT, "Unit of gas constant used in quasi-dimensionless curves") \
  x(Member, KX_POS_LARGE, PINVAL, "Value of inlet pressure used in quasi-dimensionless curves")                      \
  x(Member, KX_POS_LARGE, TINVAL, "Value of inlet temperature used in quasi-dimensionless curves")                   \
  x(Member, KX_POS_LARGE, GASCONSTVAL, "Value of gas constant used in quasi-dimensionless curves")                   \
  /* Shaft speeds (rpm) and fan-law exponents. */                                                                    \
  x(Member, KX_VEL_ANGULAR, ACTSHAFTSPEED, "Operating shaft speed")                                                  \
  x(Member, KX_VEL_ANGULAR, REFSHAFTSPEED, "Reference shaft speed")                                                  \
  x(Member, KX_POS_SMALL, FANEE, "Fan law exponent for efficiency")                                                  \
  x(Member, KX_POS_SMALL, FANEH, "Fan law exponent for head")                                                        \
  x(Member, KX_POS_SMALL, FANEP, "Fan law exponent for power")                                                       \
  x(Array, KX_ARRAY_I<KX_VEL_ANGULAR>, CSPEED, (*NCURVES), "Shaft speed for curve")                                  \
  /* Curve tables by curve (first index) and point (second index). */                                                \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL>, VOLFLOWTAB, "Suction volume flow values")                                       \
  x(Table, KX_ARRAY_II<KX_FLOW_MASS>, MASSFLOWTAB, "Mass flow values")                                               \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL_RPM>, VOLFLOWNTAB, "Suction volume flow per shaft speed values")                  \
  x(Table, KX_ARRAY_II<KX_POS_LARGE>, FLOWCOEFTAB, "Flow coefficient values")                                        \
  x(Table, KX_ARRAY_II<KX_HEAD>, HEADTAB, "Head values (Polytropic/Isentropic)")                                     \
  x(Table, KX_ARRAY_II<KX_POS_LARGE>, HEADCOEFTAB, "Head coefficient values")                                        \
  x(Table, KX_ARRAY_II<KX_POWER>, POWERTAB, "Power values")                                                          \
  x(Table, KX_ARRAY_II<KX_PRESSURE>, PRESTAB, "Pressure values")                                                     \
  x(Table, KX_ARRAY_II<KX_POS_SMALL>, PRESRATIOTAB, "Pressure ratio values")                                         \
  x(Table, KX_ARRAY_II<KX_PRESS_DIFF>, PRESDIFFTAB, "Pressure difference values")                                    \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL>, VOLFLOWTABE, "Suction volume flow values for efficiency curves")                \
  x(Table, KX_ARRAY_II<KX_FLOW_MASS>, MASSFLOWTABE, "Mass flow values for efficiency curves")                        \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL_RPM>, VOLFLOWNTABE, "Suction volume flow per shaft speed values for efficiency curves") \
  x(Table, KX_ARRAY_II<KX_POS_LARGE>, FLOWCOEFTABE, "Flow coefficient values for efficiency curves")                 \
  x(Table, KX_ARRAY_II<KX_FRACTION>, PEFFTAB, "Polytropic efficiency values")                                        \
  x(Table, KX_ARRAY_II<KX_FRACTION>, IEFFTAB, "Isentropic efficiency values")                                        \
  /* Polynomial curves: coefficients by curve and position, surge and stonewall flows. */                            \
  x(Table, KX_ARRAY_II<KX_NOTYPE>, COEFP, "Polynomial coefficients for performance curves")                          \
  x(Table, KX_ARRAY_II<KX_NOTYPE>, COEFE, "Polynomial coefficients for efficiency curves")                           \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, SURGEP, "Surge value for polynomial performance curves")                    \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, SURGEE, "Surge value for polynomial efficiency curves")                     \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, SWALLP, "Stonewall value for polynomial performance curves")                \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, SWALLE, "Stonewall value for polynomial efficiency curves")                 \
  x(Member, KX_POS_LARGE, SCALEH, "Scale factor for head curves")                                                    \
  x(Member, KX_POS_LARGE, SCALEE, "Scale factor for efficiency curves")                                              \
  /* The surge flow of extended polynomials, quadratic in the shaft speed. */                                        \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, COEFSURGE, "Polynomial coefficients for surge performance curve")           \
  x(Member, KX_LENGTH, IMPDIAM, "Impeller diameter")                                                                 \
  x(Member, KX_FLOW_MOL, F_IN)                                                                                       \
  x(Member, KX_FLOW_VOL, FV_IN)                                                                                      \
  x(Member, KX_POWER, BPOWER)                                                                                        \
  x(Member, KX_PRESS_DIFF, PDIFF)                                                                                    \
  x(Member, KX_FLOW_VOL, FV_INREF, "Suction volume flow at reference speed")                                         \
  x(Member, KX_FLOW_MASS, FM_IN, "Mass flow")                                                                        \
  x(Member, KX_FLOW_MASS, FM_INREF, "Mass flow at reference speed")                                                  \
  x(Member, KX_POS_LARGE, FLOWCOEF, "Flow coefficient")                                                              \
  x(Member, KX_FLOW_VOL_RPM, FV_N, "Suction volume flow per shaft speed")                                            \
  x(Member, KX_MOLWEIGHT, MW_IN, "Molar weight")                                                                     \
  x(Member, KX_HEAD, POLYHEAD, "Polytropic head")                                                                    \
  x(Member, KX_HEAD, POLYHEADREF, "Polytropic head at reference speed")                                              \
  x(Member, KX_HEAD, ISENHEAD, "Isentropic head")                                                                    \
  x(Member, KX_HEAD, ISENHEADREF, "Isentropic head at reference speed")                                              \
  x(Member, KX_POS_LARGE, HEADCOEF, "Head coefficient")                                                              \
  x(Member, KX_POS_LARGE, HEADCOEFREF, "Head coefficient at reference speed")                                        \
  x(Member, KX_POWER, BPOWERREF, "Brake power at reference speed")                                                   \
  x(Member, KX_FRACTION, PEFF, "Polytropic efficiency")                                                              \
  x(Member, KX_FRACTION, PEFFREF, "Polytropic efficiency at reference speed")                                        \
  x(Member, KX_FRACTION, IEFF, "Isentropic efficiency")                                                              \
  x(Member, KX_FRACTION, IEFFREF, "Isentropic efficiency at reference speed")                                        \
  x(Member, KX_PERCENTU, ABVSRG, "% above surge")                                                                    \
  x(Member, KX_PERCENTU, BLWSWL, "% below stonewall")                                                                \
  x(Member, KX_PERCENTU, ABVSRGE, "% above surge for efficiency curve")                                              \
  x(Member, KX_PERCENTU, BLWSWLE, "% below stonewall for efficiency curve")                                          \
  x(Member, KX_VELOCITY, TIPSPEED, "Impeller tip speed")                                                             \
  x(Member, KX_VELOCITY, TIPSPEEDREF, "Reference impeller tip speed")                                                \
  /* The efficiency as the curve gives it, and the range it is held in. */                                           \
  x(Ranged, KX_NOTYPE, EFFU, EFFMIN, EFFMAX)                                                                         \
  /* The built-in dimensionless reference curve (flow, head and efficiency relative to point 6). */                  \
  x(Member, KX_INTEGERPARAMETER, NPOINTD)                                                                            \
  x(IndexedArray, KX_ARRAY_I<KX_REALPARAMETER>, VOLFLOWR)                                                            \
  x(IndexedArray, KX_ARRAY_I<KX_REALPARAMETER>, HEADR)                                                               \
  x(IndexedArray, KX_ARRAY_I<KX_REALPARAMETER>, EFFR)
// clang-format on

class KX_COMPRPERFCURVE : public KX_GENERICMODEL {
  // Assignments prepares sizes, data and specifications; Equations then writes the groups in order
  // and calls CurveCalls between the surge equations and the fan laws. With the fan laws on, the
  // curve is read at reference conditions and group 5 links the result to the operating ones. At
  // 1800 rpm against a reference of 3600, an FV_IN of 500 gives FV_INREF 1000; if the curve shows
  // a head of 10 there, the operating head is 10 * 0.25 = 2.5. With them off, the curve gives the
  // operating value directly and the REF variables stay out of the curve calls.
  KX_FRAME(KX_COMPRPERFCURVE, KX_GENERICMODEL)
 private:
  // Group 4: the curve evaluations and efficiency limits.
  void CurveCalls(kx::EqnSink& s);
  // Some members are tied together. NCURVES stands in the list before NPOINTS, NPOINTSE and
  // CSPEED, which are indexed over it. Each Table entry goes with two index sets, named with _SET1
  // and _SET2, and each IndexedArray with one; Assignments has to fill them, so a new entry needs
  // its statements there. EFFMIN and EFFMAX have no entries of their own but come with EFFU. EFFU
  // carries the raw efficiency from the curve call to the limiter, and one is enough because
  // EFFVAR selects a single efficiency. Results for P and PRATIO go straight to the compressor's
  // own variables.
  KX_FRAME_FIELDS
};
