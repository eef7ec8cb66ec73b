// The pumparound of the Strandel column: a stream drawn from a column stage
// enters through PUMPIN, is heated or cooled by a duty, is evaluated at the
// pumparound's temperature and pressure by one property submodel of the base
// library (chosen by the valid phases and by whether it works on true
// components), and leaves as a liquid product LIQOUT and a vapour product
// VAPOUT. SOURCESTAGE, SOURCEPHASE, DESTVAP, DESTVAPTYPE, DESTLIQ and
// DESTLIQTYPE record where the draw comes from and where each product goes,
// for the column that connects the block; nothing here reads them.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// Where a product of the pumparound is returned.
KX_OPTION_TYPE(KX_DESTPARAMETER_PUMPAROUND, KX_STRINGPARAMETER, "STAGE", "CONDENSER\"DECANTER\"STAGE\"")

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_PUMPAROUND_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                                                    \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                                      \
  x(Member, KX_INTEGERPARAMETER, SOURCESTAGE, "Source draw stage")                                                                        \
  x(Member, KX_VALIDSHORTPHASETYPE, SOURCEPHASE, "Source phase")                                                                          \
  x(Member, KX_INTEGERPARAMETER, DESTVAP, "Vapor destination stage")                                                                      \
  x(Member, KX_DESTPARAMETER_PUMPAROUND, DESTVAPTYPE, "Vapor destination type")                                                           \
  x(Member, KX_INTEGERPARAMETER, DESTLIQ, "Liquid destination stage")                                                                     \
  x(Member, KX_DESTPARAMETER_PUMPAROUND, DESTLIQTYPE, "Liquid destination type")                                                          \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                                                             \
  x(Member, KX_LIQIDMETHODPARAM, LIQIDMETHOD, "Liquid phase identification method")                                                       \
  x(Member, KX_STRINGSET, KEYCOMPS, "Key components")                                                                                     \
  x(Port, KX_MATERIALPORT, PUMPIN, nullptr, KX_DirInput, KX_HostMaterial)                                                                 \
  x(Port, KX_MATERIALPORT, LIQOUT, nullptr, KX_DirOutput, KX_HostMaterial)                                                                \
  x(Port, KX_MATERIALPORT, VAPOUT, nullptr, KX_DirOutput, KX_HostMaterial)                                                                \
  x(Port, KX_HEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                                                          \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                                                        \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                                                                            \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop")                                                                                       \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                                                            \
  x(Member, KX_ENTHFLOW, Q, "Actual duty")                                                                                                \
  x(Member, KX_FRACTION, LF, "Liquid fraction")                                                                                           \
  x(Member, KX_FRACTION, LF1, "Liquid 1 fraction")                                                                                        \
  x(Member, KX_FRACTION, LF2, "Liquid 2 fraction")                                                                                        \
  x(Member, KX_FRACTION, VF, "Vapor fraction")                                                                                            \
  x(Member, KX_FRACTION, BETA, "Liquid split fraction")                                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                                                       \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                                                 \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                                                \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                                             \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                                                 \
  x(Member, KX_TEMPERATURE, T, "Heater temperature")                                                                                      \
  x(Member, KX_PRESSURE, P, "Heater pressure")                                                                                            \
  x(Member, KX_ENTH_MOL, H_DIFF)                                                                                                          \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                                            \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate")                            \
  x(Member, KX_FLOW_MOL_LIQ, FT)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZT, (*ComponentList))                                                                             \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                                                   \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                                                     \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                                                  \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                                                  \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information")  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                                                                       \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQW)                                                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W)
// clang-format on

class KX_PUMPAROUND : public KX_GENERICMODEL {
  // VALIDPHASES and RIVIDUVIV together settle which submodel exists, which link equations apply
  // and which outlet branch runs. The tests on the eight index sets in Assignments exclude one
  // another: "Vapor-Liquid" with "No" selects PFLASH2 and with "Yes" PEFLASH2, while
  // "Vapor-Liquid-Liquid" selects PFLASH3 whatever RIVIDUVIV says. A new phase choice therefore
  // needs an index set, a case in FlashLinks and a branch in Outlets, all testing the same text.
  // The heat streams balance through QR: 10 coming in with a QR of 4 leaves 6 going out.
  KX_FRAME(KX_PUMPAROUND, KX_GENERICMODEL)

 public:
  // The sum of GEN over the components that "KX_Eqn82" sends.
  double Sigma145414576();

 private:
  // Ties the block's own variables to those of the selected submodel, from a table of cases. The
  // running number moves on by the link count of each case, selected or not, so an equation keeps
  // its name whatever the options: the cases take 5, 5, 6, 11, 11, 12, 15 and 15 numbers, 80 in
  // all, and Equations goes on at 81. A link added to one case shifts the names after it and runs
  // into that 81. The electrolyte flash copies the vapour-liquid links and overwrites entry 4, the
  // mixture, with ZT, so the order of the first five links matters.
  void FlashLinks(kx::EqnSink& s);  // groups 1 to 80
  // Sends the equations of one branch, picked by VALIDPHASES. With a single phase both products
  // are still described: for "Vapor-Only" the liquid outlet gets the feed's composition, HV and
  // RHOV, so that its state is defined although the flash yields no liquid. Volumes are stated as
  // 1 - V * RHO = 0, which avoids a division; a density of 0.04 gives a volume of 25. H_DIFF is
  // what the outlet gains over the feed: a feed enthalpy of -50 and an H_DIFF of 5 give -45.
  // Component equations run over the names that port and feed share.
  void Outlets(kx::EqnSink& s);     // group 82
  // With RIVIDUVIV "No" the liquid leaves with the feed's flow and composition. With "Yes"
  // reactions among the true components can change the moles, so the flow is FT and each component
  // balances as feed moles = FT * (outlet fraction - GEN), with GEN counted per mole of FT. For a
  // feed of 100 at 0.3, an FT of 120 and an outlet fraction of 0.35, GEN is 0.1, since 120 * 0.25
  // = 30. That balance runs over names found in the feed, the liquid outlet and ComponentList,
  // because GEN is indexed by the last.
  void OneLiquidOutlets(kx::EqnSink& s);
  // The links of this case supply X1 and X2, HL1 and HL2, RHOL1 and RHOL2, but no X, HL or RHOL.
  // The liquid outlet's composition and enthalpy are therefore mixed from the two liquids, and the
  // mixed density has to be stated at 111 because both outlet volumes read RHOL. The vapour outlet
  // repeats the mixed enthalpy and volume but takes its composition from the feed. The helpers are
  // handed 108 and 111 as their numbers, which the literal names around them leave free.
  void FreeWaterOutlets(kx::EqnSink& s);

  // In the methods, entries listed as Member or Port are used directly, as in T.UPPER() or
  // PUMPIN.Z, while Global and array entries are dereferenced first, as in (*T_MAX).v() or
  // (*X1)(c.v()). Changing the kind of an entry in the list changes how the code must reach it. An
  // element of a submodel array exists only while its index set holds it, which is why Assignments
  // compares the index with KX_PFLASH3_SET1 before touching PFLASH3.
  KX_FRAME_FIELDS
};
