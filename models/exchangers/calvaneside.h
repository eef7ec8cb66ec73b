// One fluid side of a two-stream heat exchanger ("Calvane"), or one zone of a
// stream of a multi-stream exchanger ("Plenvane"). Given its inlet state, its
// duty Q and a pressure-change option, the side flashes its outlet (and,
// while the pressure change is calculated, re-flashes its inlet) through one
// property submodel chosen by the valid phases; it balances flow,
// composition and energy, computes the pressure change, splits off free
// water when decanting and hands polymer attributes to its submodels. It has
// no ports: its container ties its own streams to the port-value members
// (IN_F_*, OUT_P_*, OUT_WD_*).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/flashes/flash_links.h"

// The kind of exchanger the side belongs to.
KX_OPTION_TYPE(KX_MAINMODELTYPE_CALVANESIDE, KX_STRINGPARAMETER, "Calvane", "Calvane\"Plenvane\"")

// The members, in declaration order; each internal index set is registered
// just before its array.
// clang-format off
#define KX_CALVANESIDE_MEMBERS(x)                                                                       \
  x(Global, KX_REALPARAMETER, DPMAX)                                                                    \
  x(Global, KX_REALPARAMETER, DPMIN)                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                      \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                         \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)                                                           \
  x(Global, KX_REALPARAMETER, KTC)                                                                      \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                    \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                    \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                    \
  x(Member, KX_External<KX_YESNO>, FEEDFLASH)                                                           \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                                           \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "The model is pressure driven")                               \
  x(Member, KX_MAINMODELTYPE_CALVANESIDE, MAINMODEL, "Type of top-level model")                         \
  x(Member, KX_PRESOPTTYPE, PRESOPT, "Pressure drop option")                                            \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                           \
  x(Member, KX_LOGICALPARAMETER, DECANT)                                                                \
  x(Member, KX_REALPARAMETER, FRAC_MIN, "Minimum liquid/vapor fractions for ramping")                    \
  x(Member, KX_PRESS_DROP_COEFF2, C0, "Pressure drop coefficient")                                      \
  x(Member, KX_FLOW_MOL_REV, F, "Molar flow rate") /* kmol/h */                                         \
  x(Member, KX_PRESS_DIFF, PDROP, "Pressure change") /* bar */                                          \
  x(Member, KX_PRESS_DIFF, PDROPC)                                                                      \
  x(Member, KX_PRESS_DIFF, PDROPR, "Specified pressure change")                                         \
  x(Member, KX_ENTHFLOW, Q, "Duty") /* GJ/h, heat given off */                                          \
  x(Member, KX_FRACTION, BETA_IN, "Inlet split fraction")                                               \
  x(Member, KX_ENTH_MOL, H_IN, "Inlet mixture molar enthalpy")                                          \
  x(Member, KX_ENTH_MOL_LIQ, HL_IN, "Inlet liquid molar enthalpy")                                      \
  x(Member, KX_ENTH_MOL_LIQ, HL1_IN, "Inlet liquid 1 molar enthalpy")                                   \
  x(Member, KX_ENTH_MOL_LIQ, HL2_IN, "Inlet liquid 2 molar enthalpy")                                   \
  x(Member, KX_ENTH_MOL_VAP, HV_IN, "Inlet vapor molar enthalpy")                                       \
  x(Member, KX_FRACTION, LF_IN, "Inlet liquid fraction")                                                \
  x(Member, KX_FRACTION, LF1_IN, "Inlet liquid 1 fraction")                                             \
  x(Member, KX_FRACTION, LF2_IN, "Inlet liquid 2 fraction")                                             \
  x(Member, KX_MOLWEIGHT, MW_IN, "Inlet total molar weight")                                            \
  x(Member, KX_MOLWEIGHT, MWL_IN, "Inlet liquid molar weight")                                          \
  x(Member, KX_MOLWEIGHT, MWL1_IN, "Inlet liquid 1 molar weight")                                       \
  x(Member, KX_MOLWEIGHT, MWL2_IN, "Inlet liquid 2 molar weight")                                       \
  x(Member, KX_MOLWEIGHT, MWV_IN, "Inlet vapor molar weight")                                           \
  x(Member, KX_PRESSURE, P_IN, "Inlet pressure")                                                        \
  x(Member, KX_DENS_MOL, RHO_IN, "Inlet mixture molar density")                                         \
  x(Member, KX_DENS_MOL_LIQ, RHOL_IN, "Inlet liquid molar density")                                     \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_IN, "Inlet liquid 1 molar density")                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_IN, "Inlet liquid 2 molar density")                                  \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Inlet vapor molar density")                                      \
  x(Member, KX_TEMPERATURE, TIN, "Inlet temperature")                                                   \
  x(Member, KX_FRACTION, VF_IN, "Inlet molar vapor fraction")                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_IN, (*ComponentList), "Inlet liquid mole fraction")           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_IN, (*ComponentList), "Inlet liquid 1 mole fraction")        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_IN, (*ComponentList), "Inlet liquid 2 mole fraction")        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_IN, (*ComponentList), "Inlet vapor mole fraction")            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_IN, (*ComponentList), "Inlet mixture mole fraction")          \
  x(Member, KX_FRACTION, BETA, "Outlet split fraction")                                                 \
  x(Member, KX_ENTH_MOL, H, "Outlet mixture molar enthalpy")                                            \
  x(Member, KX_ENTH_MOL, HL, "Outlet liquid molar enthalpy")                                            \
  x(Member, KX_ENTH_MOL, HL1, "Outlet liquid 1 molar enthalpy")                                         \
  x(Member, KX_ENTH_MOL, HL2, "Outlet liquid 2 molar enthalpy")                                         \
  x(Member, KX_ENTH_MOL, HV, "Outlet vapor molar enthalpy")                                             \
  x(Member, KX_FRACTION, VF, "Outlet molar vapor fraction")                                             \
  x(Member, KX_FRACTION, LF, "Outlet molar liquid fraction")                                            \
  x(Member, KX_FRACTION, LF1, "Outlet molar liquid 1 fraction")                                         \
  x(Member, KX_FRACTION, LF2, "Outlet molar liquid 2 fraction")                                         \
  x(Member, KX_FRACTION, VL1F)                                                                          \
  x(Member, KX_MOLWEIGHT, MW, "Outlet average molar weight")                                            \
  x(Member, KX_MOLWEIGHT, MWL, "Outlet liquid molar weight")                                            \
  x(Member, KX_MOLWEIGHT, MWL1, "Outlet liquid 1 molar weight")                                         \
  x(Member, KX_MOLWEIGHT, MWL2, "Outlet liquid 2 molar weight")                                         \
  x(Member, KX_MOLWEIGHT, MWV, "Outlet vapor molar weight")                                             \
  x(Member, KX_PRESSURE, P, "Outlet pressure")                                                          \
  x(Member, KX_DENS_MOL, RHO, "Outlet molar density")                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Outlet liquid molar density")                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Outlet liquid 1 molar density")                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Outlet liquid 2 molar density")                                    \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Outlet vapor molar density")                                        \
  x(Member, KX_TEMPERATURE, T, "Outlet temperature")                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Outlet liquid mole fraction")             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Outlet liquid 1 mole fraction")          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Outlet liquid 2 mole fraction")          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Outlet vapor mole fraction")              \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Outlet mixture mole fraction")            \
  x(Member, KX_FLOW_MOL_REV, IN_F_F)                                                                    \
  x(Member, KX_PRESSURE, IN_F_P)                                                                        \
  x(Member, KX_TEMPERATURE, IN_F_T)                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_Z, (*ComponentList))                                       \
  x(Member, KX_ENTH_MOL, IN_F_H)                                                                        \
  x(Member, KX_FRACTION, IN_F_AV)                                                                       \
  x(Member, KX_TEMPERATURE, IN_F_TREV)                                                                  \
  x(Member, KX_ENTH_MOL, IN_F_HREV)                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_ZREV, (*ComponentList))                                    \
  x(Member, KX_FRACTION, IN_F_AVREV)                                                                    \
  x(Member, KX_VOL_MOL, IN_F_V)                                                                         \
  x(Member, KX_FLOW_MOL_REV, OUT_P_F)                                                                   \
  x(Member, KX_PRESSURE, OUT_P_P)                                                                       \
  x(Member, KX_TEMPERATURE, OUT_P_T)                                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_Z, (*ComponentList))                                      \
  x(Member, KX_ENTH_MOL, OUT_P_H)                                                                       \
  x(Member, KX_VOL_MOL, OUT_P_V)                                                                        \
  x(Member, KX_FRACTION, OUT_P_AV)                                                                      \
  x(Member, KX_TEMPERATURE, OUT_P_TREV)                                                                 \
  x(Member, KX_ENTH_MOL, OUT_P_HREV)                                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_ZREV, (*ComponentList))                                   \
  x(Member, KX_FRACTION, OUT_P_AVREV)                                                                   \
  x(Member, KX_FLOW_MOL, OUT_WD_F)                                                                      \
  x(Member, KX_PRESSURE, OUT_WD_P)                                                                      \
  x(Member, KX_TEMPERATURE, OUT_WD_T)                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_WD_Z, (*ComponentList))                                     \
  x(Member, KX_ENTH_MOL, OUT_WD_H)                                                                      \
  x(Member, KX_FRACTION, OUT_WD_AV)                                                                     \
  x(Member, KX_VOL_MOL, OUT_WD_V)                                                                       \
  x(Member, KX_TEMPERATURE, OTHERSIDEOUTT)                                                              \
  x(Member, KX_YESNO, SOLIDSPRESENT, "NC or CI solids present?")                                        \
  x(Member, KX_INTEGERSET, NCSOLID)                                                                     \
  x(Member, KX_INTEGERSET, CISOLID)                                                                     \
  x(Array, KX_ARRAY_I<KX_FLOW_MASS>, IN_F_FM_NC, (NCSOLID))                                             \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, IN_F_HM_NC, (NCSOLID))                                             \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL>, IN_F_F_CI, (CISOLID))                                               \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, IN_F_H_CI, (CISOLID))                                               \
  x(Array, KX_ARRAY_I<KX_FLOW_MASS>, OUT_F_FM_NC, (NCSOLID))                                            \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, OUT_F_HM_NC, (NCSOLID))                                            \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL>, OUT_F_F_CI, (CISOLID))                                              \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, OUT_F_H_CI, (CISOLID))                                              \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                 \
  x(Member, KX_FLOW_MOL_REV, F_T, "True total mole flow")                                               \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate") \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                   \
  x(Member, KX_ENTH_MOL, H_T, "True stream molar enthalpy")                                             \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION_WIDE>, Z_T, (*ComponentList), "True components molefraction")     \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME,                                     \
    "Name of the Global Structure of Electrolyte Chemistry Information")                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_SOLID>, PSOL_IN)                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP_IN)                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ_IN)                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ_IN)                                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQW_IN)                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2_IN)                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2_IN)                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W_IN)                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3_IN)                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_SOLID>, PSOL)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ)                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQW)                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W)                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)                                                 \
  x(Member, KX_LOGICALPARAMETER, POLYMERPROP)                                                           \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                     \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                        \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                 \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_CALVANESIDE : public KX_GENERICMODEL {
  KX_FRAME(KX_CALVANESIDE, KX_GENERICMODEL)

  // The sums of the side's balance terms from current values.
  double Sigma144343216();  // generation rates over the components
  // The equations build the same term with CiEnthalpyFlow over OUT_F_F_CI and OUT_F_H_CI, and it
  // enters the duty balance KX_Eqn234 with a plus sign. The numeric and the equation form have to
  // stay the same sum: a change to one, such as another index set or factor, belongs in the other
  // too.
  double Sigma144414544();  // CI solids out: flow x molar enthalpy
  // Its equation form is NcEnthalpyFlow over OUT_F_FM_NC and OUT_F_HM_NC, also with a plus sign in
  // KX_Eqn234. The division by 1000 is part of the term itself, so whatever uses the sum must not
  // scale it again. The CI sums carry no such factor.
  double Sigma144415104();  // NC solids out: mass flow x mass enthalpy / 1000
  // Inlet terms enter KX_Eqn234 with a minus sign, because Q is heat given off and so equals what
  // enters less what leaves. If the CI solids bring in 4 GJ/h and carry out 3 GJ/h while the
  // fluid's own enthalpy flow is unchanged, the residual Q + 3 - 4 is zero at Q = 1 GJ/h.
  double Sigma144415824();  // CI solids in
  // Matches NcEnthalpyFlow over IN_F_FM_NC and IN_F_HM_NC, subtracted in the balance. The four
  // solids sums matter to the duty only when RIVIDUVIV or SOLIDSPRESENT is "Yes"; otherwise group
  // 182 uses a two-stream or multi-stream form that has no solids term.
  double Sigma144416704();  // NC solids in

  // The nine phase cases, each with its inlet re-flash submodel and its
  // outlet flash submodel and the side variables each is linked to (one
  // table for both flashes).
  struct PhaseCase {
    // Tied to the inlet state only while InletActive holds. Equations walks the inlets of all the
    // cases first and moves its statement counter on by links.size() for inactive cases too, so a
    // statement keeps its number whichever case is in use. If the first case had 5 links, the
    // second would start at statement 6 even with the first one inactive. Adding or removing a
    // link here therefore shifts the later inlet cases and every outlet case.
    kx::FlashCase inlet;
    // Selected by VALIDPHASES and RIVIDUVIV alone, so unlike the inlet it is linked whatever the
    // pressure-change option is. Its statement numbers carry on where the last inlet case stopped,
    // and the side's own equations start at the fixed label 178. The link counts of both flashes
    // must therefore still add up to 177, or the numbers would collide with that label or leave a
    // gap before it.
    kx::FlashCase outlet;
  };
  // The electrolyte flashes' settings are the texts given.
  std::vector<PhaseCase> PhaseCases(const std::string& phases = "", const std::string& chemistry = "");
  // The submodels that carry the polymer attributes for each valid-phases
  // text, in the order the statements test the texts: the outlet one, and
  // the inlet one while `inletTest` holds (the single-phase cases only with
  // the inlet re-flashed: `calculatedInlet`; the others with the pressure
  // change `calculated`). The assignments and the equations walk it alike.
  struct PolymerCase {
    // Compared with VALIDPHASES row by row, and the walk stops at the first match, so a second row
    // with the same text would never be reached in the equations. A text that no row holds gives
    // no polymer equations at all. The row keeps only the pointer, so the text has to outlive the
    // table, as a string literal does.
    const char* phases;
    // Points to one of the side's own submodel arrays and does not own it. The base type lets rows
    // with different submodel types share one table; PolymerOf finds the attributes on the element
    // itself. Only the first element of the array is used, and when there is none the row sends no
    // outlet equations. The pointer is dereferenced as soon as the row matches, so it may not be
    // null.
    KX_BASE_I* outlet;
    // Has to be the index set of the array in `outlet`, since FirstElement looks the element up
    // through this set's value. The set is read through the Reading, so the lookup follows the
    // value that belongs to the current pass, announcing or sending.
    KX_INTEGERSET* outletSet;
    // Its equations start three labels after those of the outlet, which is why each row takes up
    // six labels. Both submodels are linked to the same ZMOMC, SFLOWC and SMOMC of the side, so
    // inlet and outlet work with one set of polymer attributes and nothing in the side changes
    // them between the two.
    KX_BASE_I* inlet;
    // The index set of the array in `inlet`, read only when inletTest holds. Both inlet pointers
    // must therefore be valid in every row whose test can become true. A true test with no element
    // in the array is still a normal case: the links are then skipped.
    KX_INTEGERSET* inletSet;
    // A plain value fixed when the table is built, not a live condition. After a change of
    // PRESOPT, FEEDFLASH or the flow-reversal settings the table has to be built again. With
    // PRESOPT "Fixed" it is false in each row. With "Calculated", forward flow only and FEEDFLASH
    // "No", it is false in the single-phase rows and true in the others, where an empty inlet
    // array can still leave the links out.
    bool inletTest;
  };
  // Equations calls this only when POLYMERPROP is set, and passes a `calculatedInlet` that already
  // includes `calculated`, so the second is never true without the first. Row order decides the
  // equation labels: the first row starts at 287 and each row passed over adds 6, so a match on
  // the third row gives 299 for the outlet and 302 for the inlet. A new row at the end leaves the
  // existing labels alone, while one in between shifts those after it. The rows point into this
  // side, so the table must not outlive it.
  std::vector<PolymerCase> PolymerCases(bool calculated, bool calculatedInlet);
  // Flow may reverse: the flowsheet supports it and the side is pressure
  // driven (the global read first).
  bool ReverseFlow(const kx::Reading& read);
  // The runs of the numeric functions as the equations send them (read: v
  // while announcing, fv while sending): the generation over the
  // components, and the NC and CI solids' enthalpy flows of a port.
  kx::Ex Generation(const kx::Reading& read);
  // Sums over NCSOLID, the set that indexes both arrays, so flow and enthalpy must come from the
  // same port: the pair IN_F_* or the pair OUT_F_*. The factor 0.001 is applied inside each term,
  // so a flow of 2000 with an enthalpy of 5 contributes 10. `read` only picks which value of the
  // set is walked; the flows and enthalpies go into the expression as variables.
  kx::Ex NcEnthalpyFlow(const kx::Reading& read, KX_ARRAY_I<KX_FLOW_MASS>& flow, KX_ARRAY_I<KX_ENTH_MASS>& enthalpy);
  // The same run over CISOLID, but without a factor, because kmol/h times GJ/kmol is already GJ/h:
  // 10 kmol/h at 0.3 GJ/kmol gives 3 GJ/h. In the balance that uses it the fluid enters as H_IN
  // times IN_F_F and leaves as H times the magnitude of F. The two flows are kept apart because
  // chemistry can change the moles: with F_T at 100 and generation rates that sum to 0.02, IN_F_F
  // is 98.
  kx::Ex CiEnthalpyFlow(const kx::Reading& read, KX_ARRAY_I<KX_FLOW_MOL>& flow, KX_ARRAY_I<KX_ENTH_MOL>& enthalpy);
  // The inlet is re-flashed: reverse flow, a feed flash, or a block version
  // below 20.
  bool InletFlash(const kx::Reading& read);
  // The inlet submodel of a case is in use: its case selected, the pressure
  // change calculated and the inlet re-flashed.
  bool InletActive(const kx::FlashCase& c, const kx::Reading& read);
  // Parts of the equation section: the pressure change (group 186) and the
  // mixture properties (group 187).
  void PressureChange(kx::EqnSink& s, const kx::Reading& read);
  // Densities mix by volume, not linearly: with LF and VF both 0.5, RHOL 20 and RHOV 0.05, the
  // volume is 0.025 + 10 = 10.025 and RHO is about 0.0998, close to twice the vapour's. BETA is
  // LF1 itself when there is no vapour, but LF1 / LF when there is: LF1 0.3 and LF2 0.1 give LF
  // 0.4 and BETA 0.75. That division goes through a procedure instead of a plain residual. The
  // inlet rules supply the RHOL_IN and MWL_IN that the calculated pressure change uses.
  // "Solid-Only" sends nothing here.
  void MixtureProperties(kx::EqnSink& s, const kx::Reading& read);
  // Dereferences the global component list, so the list must be bound before any call. The side's
  // composition arrays are indexed by this same list. PressureChange takes both the dimension size
  // and the elements of the molar weight call from it, and the two have to agree. Inside Equations
  // a local variable of the same name hides this method.
  KX_STRINGSET& names() { return *ComponentList; }

  // The data members that the methods use are not written out in the class: they are listed once
  // in KX_CALVANESIDE_MEMBERS, whose order is the declaration order, so a new member goes there.
  // The equations dereference the Global entries, such as EPS, P_MIN and DPMAX, and the external
  // FEEDFLASH before use, while the side's own variables are used directly.
  KX_FRAME_FIELDS
};
