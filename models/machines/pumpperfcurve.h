// Performance curve of a pump: a submodel that reads the pump's head (or
// power, discharge pressure, pressure ratio, pressure change or head
// coefficient) and its efficiency from curves given at one or more shaft
// speeds, as tables or polynomial coefficients, against the pump's volume
// flow, mass flow, volume flow per shaft speed or flow coefficient. The
// curves are evaluated by the pump-curve procedure and held within their
// ranges by the limiter; with affinity laws the curves are read at a
// reference speed and carried to the operating speed.
//
// The pump's own variables (brake power, inlet molar and volume flow,
// discharge pressure, pressure change and pressure ratio) are reached
// through external members bound to the containing pump model.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/kx_external.h"
#include "members/kx_global.h"

// The third argument is the type's own default and the fourth its list of choices, in which a
// double quote ends each name: this list holds two, Polynomials and Tabular data, the space being
// part of the second. The model code compares these texts through Is, so a name changed here must
// be changed in the same way in the assignments, or its branch is no longer taken. A new flow
// variable likewise needs its own branch where the efficiency flows are copied; without one,
// nothing is copied for it.
KX_OPTION_TYPE(KX_CURVEFORMATTYPE_PUMPPERFCURVE, KX_STRINGPARAMETER, "Tabular data", "Polynomials\"Tabular data\"")
KX_OPTION_TYPE(KX_PERFVARTYPE_PUMPPERFCURVE, KX_STRINGPARAMETER, "Head",
               "Dis-Pressure\"Head\"Head-Coef\"None\"Power\"Pres-Change\"Pres-Ratio\"")
KX_OPTION_TYPE(KX_EFFVARTYPE_PUMPPERFCURVE, KX_STRINGPARAMETER, "Calculated", "Calculated\"None\"")
KX_OPTION_TYPE(KX_FLOWVARTYPE_PUMPPERFCURVE, KX_STRINGPARAMETER, "Vol-Flow",
               "Flow-Coef\"Mass-Flow\"Vol-Flow\"Vol-Flow/N\"")
KX_OPTION_TYPE(KX_INTERPOLATIONTYPE_PUMPPERFCURVE, KX_STRINGPARAMETER, "Hermite", "Harwell\"Hermite\"Linear\"")

// The members, in registration order.
// clang-format off
#define KX_PUMPPERFCURVE_MEMBERS(x)                                                                        \
  /* Flowsheet globals. */                                                                                 \
  x(Global, KX_STRINGPARAMETER, VQVERSION)                                                                 \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                            \
  x(Global, KX_REALPARAMETER, PI)                                                                          \
  x(Global, KX_REALPARAMETER, UCF1)                                                                        \
  /* The pump's variables. */                                                                              \
  x(Member, KX_External<KX_POWER>, BPOWER)                                                                 \
  x(Member, KX_External<KX_FLOW_MOL>, F_IN)                                                                \
  x(Member, KX_External<KX_FLOW_VOL>, FV_IN)                                                               \
  x(Member, KX_External<KX_PRESSURE>, P)                                                                   \
  x(Member, KX_External<KX_PRESS_DIFF>, PDIFF)                                                             \
  x(Member, KX_External<KX_POS_LARGE>, PRATIO)                                                             \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                                              \
  x(Member, KX_REALPARAMETER, LATESTVERSION)                                                               \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                                      \
  x(Member, KX_CURVEFORMATTYPE_PUMPPERFCURVE, CURVEFORMAT, "Performance curve format")                     \
  x(Member, KX_PERFVARTYPE_PUMPPERFCURVE, PERFVAR, "Performance variable")                                 \
  x(Member, KX_EFFVARTYPE_PUMPPERFCURVE, EFFVAR, "Efficiency variable")                                    \
  x(Member, KX_FLOWVARTYPE_PUMPPERFCURVE, FLOWVAR, "Flow variable")                                        \
  x(Member, KX_INTEGERPARAMETER, NCURVE, "Number of curves")                                               \
  x(Member, KX_INTEGERPARAMETER, NPOINT, "Maximum number of points per performance curve")                 \
  x(Member, KX_INTEGERPARAMETER, NPOINTE, "Maximum number of points per efficiency curve")                 \
  x(Member, KX_INTEGERSET, NCURVES)                                                                        \
  x(Array, KX_ARRAY_I<KX_INTEGERPARAMETER>, NPOINTS, (*NCURVES), "Number of points per performance curve") \
  x(Array, KX_ARRAY_I<KX_INTEGERPARAMETER>, NPOINTSE, (*NCURVES), "Number of points per efficiency curve") \
  x(Member, KX_INTEGERPARAMETER, NCT, "Number of tabular data curves")                                     \
  x(Member, KX_INTEGERPARAMETER, NPT, "Number of points per performance curve")                            \
  x(Member, KX_INTEGERPARAMETER, NPTE, "Number of points per efficiency curve")                            \
  x(Member, KX_INTEGERPARAMETER, NCP, "Number of polynomial curves")                                       \
  x(Member, KX_YESNO, EXTRAPOLATEAFFL, "Extrapolate using affinity laws")                                  \
  x(Member, KX_INTERPOLATIONTYPE_PUMPPERFCURVE, INTERPOLATIONMETH, "Interpolation method ")                \
  x(Member, KX_VEL_ANGULAR, ACTSHAFTSPEED, "Operating shaft speed")                                        \
  x(Member, KX_VEL_ANGULAR, REFSHAFTSPEED, "Reference shaft speed")                                        \
  x(Member, KX_POS_SMALL, AFFEE, "Affinity law exponent for efficiency")                                   \
  x(Member, KX_POS_SMALL, AFFEH, "Affinity law exponent for head")                                         \
  x(Member, KX_POS_SMALL, AFFEP, "Affinity law exponent for power")                                        \
  x(Array, KX_ARRAY_I<KX_VEL_ANGULAR>, CSPEED, (*NCURVES), "Shaft speed for curve")                        \
  /* Curve tables by curve (first index) and point (second index). */                                      \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL>, VOLFLOWTAB, "Inlet volume flow values")                               \
  x(Table, KX_ARRAY_II<KX_FLOW_MASS>, MASSFLOWTAB, "Inlet mass flow values")                               \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL_RPM>, VOLFLOWNTAB, "Inlet volume flow per shaft speed values")          \
  x(Table, KX_ARRAY_II<KX_POS_LARGE>, FLOWCOEFTAB, "Flow coefficient values")                              \
  x(Table, KX_ARRAY_II<KX_HEAD>, HEADTAB, "Head values")                                                   \
  x(Table, KX_ARRAY_II<KX_POS_LARGE>, HEADCOEFTAB, "Head coefficient values")                              \
  x(Table, KX_ARRAY_II<KX_POWER>, POWERTAB, "Power values")                                                \
  x(Table, KX_ARRAY_II<KX_PRESSURE>, PRESTAB, "Pressure values")                                           \
  x(Table, KX_ARRAY_II<KX_POS_LARGE>, PRESRATIOTAB, "Pressure ratio values")                               \
  x(Table, KX_ARRAY_II<KX_PRESS_DIFF>, PRESDIFFTAB, "Pressure difference values")                          \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL>, VOLFLOWTABE, "Inlet volume flow values")                              \
  x(Table, KX_ARRAY_II<KX_FLOW_MASS>, MASSFLOWTABE, "Inlet mass flow values")                              \
  x(Table, KX_ARRAY_II<KX_FLOW_VOL_RPM>, VOLFLOWNTABE, "Inlet volume flow per shaft speed values")         \
  x(Table, KX_ARRAY_II<KX_POS_LARGE>, FLOWCOEFTABE, "Flow coefficient values")                             \
  x(Table, KX_ARRAY_II<KX_FRACTION>, EFFTAB, "Efficiency values")                                          \
  /* Polynomial coefficients: four per curve. */                                                           \
  x(Table, KX_ARRAY_II<KX_NOTYPE>, COEFP, "Polynomial coefficients for performance curves")                \
  x(Table, KX_ARRAY_II<KX_NOTYPE>, COEFE, "Polynomial coefficients for efficiency curves")                 \
  x(Member, KX_POS_LARGE, SCALEH, "Scale factor for head curves")                                          \
  x(Member, KX_POS_LARGE, SCALEE, "Scale factor for efficiency curves")                                    \
  x(Member, KX_FLOW_VOL, FV_INREF, "Inlet volume flow at reference shaft speed")                           \
  x(Member, KX_FLOW_MASS, FM_IN, "Inlet mass flow")                                                        \
  x(Member, KX_FLOW_MASS, FM_INREF, "Inlet mass flow at reference shaft speed")                            \
  x(Member, KX_POS_LARGE, FLOWCOEF, "Flow coefficient")                                                    \
  x(Member, KX_FLOW_VOL_RPM, FV_N, "Inlet volume flow per shaft speed")                                    \
  x(Member, KX_MOLWEIGHT, MW_IN, "Molar weight")                                                           \
  x(Member, KX_HEAD, HEAD, "Head")                                                                         \
  x(Member, KX_HEAD, HEADREF, "Head at reference speed")                                                   \
  x(Member, KX_POS_LARGE, HEADCOEF, "Head coefficient")                                                    \
  x(Member, KX_POS_LARGE, HEADCOEFREF, "Head coefficient at reference speed")                              \
  x(Member, KX_POWER, BPOWERREF, "Brake power at reference speed")                                         \
  x(Member, KX_FRACTION, EFF, "Efficiency")                                                                \
  x(Member, KX_FRACTION, EFFREF, "Efficiency at reference speed")                                          \
  x(Member, KX_VELOCITY, TIPSPEED, "Impeller tip speed")                                                   \
  x(Member, KX_VELOCITY, TIPSPEEDREF, "Reference impeller tip speed")                                      \
  x(Member, KX_LENGTH, IMPDIAM, "Impeller diameter")                                                       \
  x(Member, KX_POS_LARGE, NS_BEP, "Specific speed at best efficiency point")                               \
  x(Member, KX_AREA, DISTHROATAREA, "Discharge throat area")                                               \
  x(Member, KX_LENGTH, DISTHROATDIAM, "Discharge throat diameter")                                         \
  /* The built-in dimensionless curve (flow, head and efficiency relative to the rated point). */          \
  x(Member, KX_INTEGERPARAMETER, NPOINTD)                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_REALPARAMETER>, VOLFLOWR)                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_REALPARAMETER>, HEADR)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_REALPARAMETER>, EFFR)                                                      \
  /* The curve's unbounded inputs and results, with the range each is held in. */                          \
  x(Ranged, KX_NOTYPE, FV_INU, FVMIN, FVMAX)                                                               \
  x(Ranged, KX_NOTYPE, FM_INU, FMMIN, FMMAX)                                                               \
  x(Ranged, KX_NOTYPE, FLOWCOEFU, FLOWCOEFMIN, FLOWCOEFMAX)                                                \
  x(Ranged, KX_NOTYPE, FV_NU, FV_NMIN, FV_NMAX)                                                            \
  x(Ranged, KX_NOTYPE, HEADU, HEADMIN, HEADMAX)                                                            \
  x(Ranged, KX_NOTYPE, HEADCOEFU, HEADCOEFMIN, HEADCOEFMAX)                                                \
  x(Ranged, KX_NOTYPE, BPOWERU, BPOWERMIN, BPOWERMAX)                                                      \
  x(Ranged, KX_NOTYPE, PU, PRESSMIN, PRESSMAX)                                                             \
  x(Ranged, KX_NOTYPE, PRATIOU, PRATIOMIN, PRATIOMAX)                                                      \
  x(Ranged, KX_NOTYPE, PDIFFU, PDIFFMIN, PDIFFMAX)                                                         \
  x(Ranged, KX_NOTYPE, EFFU, EFFMIN, EFFMAX)
// clang-format on

class KX_PUMPPERFCURVE : public KX_GENERICMODEL {
  // The class declares no Assignments by hand although the .cpp defines it, so its declaration
  // comes from the frame macros. The order of the member list is the registration order, and
  // NCURVES stands ahead of NPOINTS, NPOINTSE and CSPEED, which name it as their index set; keep
  // it ahead of them. Those three arrays are therefore walked over NCURVES, while the curve tables
  // have internal sets that the assignments must size themselves.
  KX_FRAME(KX_PUMPPERFCURVE, KX_GENERICMODEL)
 private:
  // Returns nothing, so its results go out through the sink, taken by non-const reference, or
  // through the object's own members, which it may change because it is not const. Being private,
  // it can be called only from within the class or by a friend.
  void CurveEquations(kx::EqnSink& s);
  // Names used in the .cpp, such as NCT, HEADTAB and KX_HEADTAB_SET1, are not written out in this
  // class; they come from the member list, so a member is added or renamed there. A Table entry
  // brings two index sets, with the endings _SET1 and _SET2, and an IndexedArray entry one. A
  // Ranged entry names three things, the unbounded quantity and its lower and upper limit: HEADU
  // comes with HEADMIN and HEADMAX, which statements 148 and 149 fill. A new table also needs its
  // index-set statements and a FixTable call, and a new Ranged entry its two limit statements.
  KX_FRAME_FIELDS
};
