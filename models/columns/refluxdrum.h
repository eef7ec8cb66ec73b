// The reflux drum of the VOS column: a vessel that receives liquid through
// IN_LIQ, holds it (one liquid, or with free water a first liquid and the
// water as a second), and sends it out as reflux (OUT_REFLUX), liquid
// distillate (OUT_LD, absent at total reflux) and water draw (OUT_WD). The
// liquid's properties come from one property submodel chosen by the valid
// phases; the liquid levels give the volumes through the vessel-level
// procedure and each outlet's fraction and overflow through the overflow
// characteristic; heat is lost to the environment when modelled. Heat
// streams on IN_HS are not part of the drum's energy balance; with OUT_HS
// not connected they free the specified duty QR and close the heat outlet.
// Units are the host's base units: flows per hour, holdups kmol,
// enthalpies GJ/kmol, pressures bar, temperatures C.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_REFLUXDRUM_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DEL_VL)                                                                  \
  x(Global, KX_REALPARAMETER, DEL_VU)                                                                  \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                 \
  x(Global, KX_REALPARAMETER, EPS)                                                                     \
  x(Global, KX_REALPARAMETER, F_MAX)                                                                   \
  x(Global, KX_REALPARAMETER, F_MIN)                                                                   \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                  \
  x(Global, KX_REALPARAMETER, LARGE)                                                                   \
  x(Global, KX_REALPARAMETER, ONE)                                                                     \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                   \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                   \
  x(Global, KX_REALPARAMETER, PI)                                                                      \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                   \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                   \
  x(Global, KX_TEMPERATURE, TAMB)                                                                      \
  x(Global, KX_REALPARAMETER, UCF1)                                                                    \
  x(Global, KX_REALPARAMETER, UCF12)                                                                   \
  x(Global, KX_REALPARAMETER, UCF13)                                                                   \
  x(Global, KX_REALPARAMETER, UCF18)                                                                   \
  x(Global, KX_REALPARAMETER, UCF2)                                                                    \
  x(Global, KX_REALPARAMETER, UCF6)                                                                    \
  x(Global, KX_REALPARAMETER, UCF8)                                                                    \
  x(Global, KX_REALPARAMETER, UEC1)                                                                    \
  x(Global, KX_REALPARAMETER, UEC4)                                                                    \
  x(Global, KX_REALPARAMETER, UEC6)                                                                    \
  x(Global, KX_REALPARAMETER, UEC7)                                                                    \
  x(Global, KX_REALPARAMETER, V_HEEL)                                                                  \
  x(Global, KX_REALPARAMETER, ZERO)                                                                    \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                        \
  x(Member, KX_REALPARAMETER, DEL_VL1, "Lower liquid 1 volume limit (fraction of range)")              \
  x(Member, KX_REALPARAMETER, DEL_VL2, "Lower liquid 2 volume limit (fraction of range)")              \
  x(Member, KX_VESSTYPE, ORIENTATION, "Vessel Type")                                                   \
  x(Member, KX_HEADTYPE, H_TYPE, "Head type")                                                          \
  x(Member, KX_YESNO, LIQUIDHEAD, "Liquid outlet pressure includes hydrostatic head")                  \
  x(Member, KX_INTEGERPARAMETER, ONEDUM)                                                               \
  x(Member, KX_YESNO, ENVHTTRANS, "Model heat transfer with environment")                              \
  x(Member, KX_VALIDVOSFLASHPHASETYPE, VALIDPHASES, "Valid phases")                                    \
  x(Member, KX_YESNO, EQHEATCAP, "Model equipment heat capacity")                                      \
  x(Member, KX_YESNO, TOTALREFLUX, "Total reflux")                                                     \
  x(Member, KX_FLOW_MOL, REFLUX_OVER, "Reflux overflow rate")                                          \
  x(Member, KX_FLOW_MOL, LD_OVER, "Liquid distillate overflow rate")                                   \
  x(Member, KX_FLOW_MOL, WD_OVER, "Water draw overflow rate")                                          \
  x(Member, KX_ENTHFLOW, Q, "Actual duty ")                                                            \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy")                                                      \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                          \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                \
  x(Member, KX_PRESS_RISE, PHEAD, "Liquid head pressure")                                              \
  x(Member, KX_LENGTH, VESHEAD, "Outlet stream elevation change")                                      \
  x(Member, KX_HOLDUP_MOL_LIQ, ML, "Liquid molar holdup")                                              \
  x(Member, KX_HOLDUP_MOL_LIQ, ML1, "Liquid 1 molar holdup")                                           \
  x(Member, KX_HOLDUP_MOL_LIQ, ML2, "Liquid 2 molar holdup")                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                          \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                          \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Liquid mass density")                                            \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molecular weight")                                              \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molecular weight")                                           \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molecular weight")                                           \
  x(Member, KX_VOLUME, V, "Total volume")                                                              \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                            \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                         \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                         \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                         \
  x(Member, KX_ENTHFLOW, QRT, "Q after limiting T")                                                    \
  x(Member, KX_CP_MASS_LIQ, HEATCP, "Medium specific heat capacity")                                   \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                  \
  x(Member, KX_LENGTH, LEVELL1, "Liquid 1 level")                                                      \
  x(Member, KX_LENGTH, LEVELL2, "Liquid 2 level")                                                      \
  x(Member, KX_AREA, STAGEAREA, "Active area")                                                         \
  x(Member, KX_LENGTH, LEVEL, "Liquid level")                                                          \
  x(Member, KX_LENGTH, DIAM, "Diameter of vessel")                                                     \
  x(Member, KX_LENGTH, HT, "Height of vessel")                                                         \
  x(Member, KX_PRESS_DIFF, P_DIFFV, "Pressure drop due to vapor")                                      \
  x(Member, KX_PRESS_DROP, P_DIFFVP, "Positive P_diffv")                                               \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdups")                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                           \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                           \
  x(Member, KX_LIQFRACTION, LF1, "Liquid 1 fraction")                                                  \
  x(Member, KX_LIQFRACTION, LF2, "Liquid 2 fraction")                                                  \
  x(Member, KX_MASS, EQUIPMASS, "Mass of stage")                                                       \
  x(Member, KX_CP_MASS, EQUIPCP, "Specific heat capacity of stage")                                    \
  x(Member, KX_ENTHFLOW, QENV, "Rate of heat transfer to environment")                                 \
  x(Member, KX_HEAT_TRANS_COEFF, UENV, "Heat trans. coeff. for heat transfer to environment")          \
  x(Member, KX_AREA, AENV, "Area for heat transfer to environment")                                    \
  x(Port, KX_MATERIALPORT, IN_LIQ, nullptr, KX_DirInput, KX_HostMaterial)                              \
  x(Port, KX_MATERIALPORT, OUT_REFLUX, nullptr, KX_DirOutput, KX_HostMaterial)                         \
  x(Port, KX_MATERIALPORT, OUT_LD, nullptr, KX_DirOutput, KX_HostMaterial)                             \
  x(Port, KX_MATERIALPORT, OUT_WD, nullptr, KX_DirOutput, KX_HostMaterial)                             \
  x(Port, KX_KX_MIHEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                  \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLW)
// clang-format on

class KX_REFLUXDRUM : public KX_GENERICMODEL {
  // The two arguments repeat the class line: first the class itself, then its direct base. They
  // are plain tokens handed to a macro, so renaming the class or giving it another base means
  // changing both places together.
  KX_FRAME(KX_REFLUXDRUM, KX_GENERICMODEL)

 public:
  // The total of the component holdups, from the run "KX_Eqn9" sends.
  double Sigma152193640();

 private:
  // Returns an expression for use inside an equation, whereas Sigma152193640 returns the same
  // total as a plain number. Both go over one run of the component holdups MC, which is indexed by
  // the component list, so a change to what the run covers changes the equation and the number
  // together. With two components holding 2 and 3 kmol, the total is 5 kmol.
  kx::Ex Holdups(kx::EqnSink& s);  // the run of "KX_Eqn9"
  // Heat streams come in on IN_HS and nothing takes them out on OUT_HS.
  bool HeatStreamsWithNowhereToGo(kx::EqnSink* s);
  // The five methods from here on divide the drum's equations into consecutive ranges of group
  // numbers, with no gap and no number in two ranges: 5, 20, 2, 4 and 6 groups, 37 in all. The
  // sink takes the group number with each equation or connection sent to it, as the first
  // argument. An equation moved from one method to another therefore either keeps its number, and
  // the ranges noted here must be changed, or takes a number from the range of its new method.
  void Balances(kx::EqnSink& s);            // groups 1 to 5
  // The property submodels are elements of PLIQ and PLW, and the index sets KX_PLIQ_SET1 and
  // KX_PLW_SET1 decide which of those elements exist. A binding can address an element only where
  // its set holds the index, so the test on VALIDPHASES that guards a binding has to agree with
  // the test that fills the set. If only one of the two is changed, the equations either reach for
  // a submodel that is not there or leave an existing one without its inputs. A new choice of
  // phases therefore needs both the set and the bindings extended.
  void PropertyBindings(kx::EqnSink& s);    // groups 6 to 25
  // The liquid distillate port is the conditional one: at total reflux the drum has no OUT_LD, so
  // whatever reads or sets that port must depend on TOTALREFLUX. A quantity summed over the
  // outlets needs the same condition, or it would count a flow that does not exist. OUT_REFLUX,
  // OUT_LD and OUT_WD are three separate single ports rather than one multiport, so an outlet
  // added later needs statements of its own and is not picked up by a loop over connections.
  void Outlets(kx::EqnSink& s);             // groups 26, 27
  // The vessel-level procedure runs from level to volume, not the other way. The level is
  // therefore the unknown that has to settle where the procedure's volume agrees with the volume
  // the liquid takes up, which is its holdup divided by its molar density. For example, 20 kmol at
  // 10 kmol per cubic metre fill 2 cubic metres, and the level is the one for which the procedure
  // gives 2. With free water there are two levels and two volumes, LEVELL1 with VL1 and LEVELL2
  // with VL2, and the index must not be mixed between them. The overflow rates REFLUX_OVER,
  // LD_OVER and WD_OVER belong to one outlet each.
  void LevelsAndOverflows(kx::EqnSink& s);  // groups 28 to 31
  // Two options decide what counts here: LIQUIDHEAD, whether the outlet pressure includes the
  // hydrostatic head, and ENVHTTRANS, whether heat is exchanged with the surroundings at TAMB. For
  // scale, 2 m of liquid at 1000 kg per cubic metre add 19620 Pa, about 0.196 bar. Where heat
  // streams arrive on IN_HS and OUT_HS is not connected, freeing QR adds one unknown and closing
  // the heat outlet supplies the one equation that determines it. The two steps must stay under
  // the same condition, since either alone leaves the model with one unknown or one equation too
  // many.
  void HeadAndHeat(kx::EqnSink& s);         // groups 32 to 37

  // C++ builds data members in the order of their declaration and destroys them in reverse,
  // whatever order an initialiser list uses, so the order of the rows in KX_REFLUXDRUM_MEMBERS
  // carries meaning and should not be sorted or regrouped for looks. For the indexed arrays the
  // order of declaration and the order of registration differ: PLIQ is declared before
  // KX_PLIQ_SET1 but registered after it, and PLW likewise with KX_PLW_SET1. A further submodel
  // array has to follow the same pattern, so that its index set is already registered when the
  // array is.
  KX_FRAME_FIELDS
};
