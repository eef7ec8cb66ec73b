// Tee splitter: the feed at IN_F leaves through the straight-line product
// OUT_P and the leg product OUT_LEG. Forward flow divides the feed by split
// fractions SF (pressure driven or flow driven); when the flowsheet supports
// reverse flow and the tee is pressure driven, every port may carry material
// in and the tee's state is the flow-weighted mix of all inflows. The leg
// loses KH velocity heads (KHEAD forward, KHEADREV reverse). One pair of
// property submodels, chosen by VALIDPHASES, gives the phase properties of
// the straight line and of the leg; polymer and catalyst attributes of the
// feed pass to both products. Units: m, m/s, bar, C, kmol/m3, kg/m3, flows
// per hour.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/piping/tee_globals.h"

// The members, in declaration order (each internal index set is registered
// just before its array).
// clang-format off
#define KX_TEESPLITTER_MEMBERS(x)                                                               \
  KX_TEE_GLOBALS(x)                                                                             \
  x(Member, KX_INTEGERPARAMETER, NS)                                                            \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven?")                          \
  x(Member, KX_VALIDPHASETYPE, VALIDPHASES, "Valid phases")                                     \
  x(Port, KX_MATERIALPORTRPREV, IN_F, "Feed (Required", KX_DirInput, KX_HostMaterialRP)         \
  x(Port, KX_MATERIALPORTRPREV, OUT_P, "Product to straight line (Required)", KX_DirOutput, KX_HostMaterialRP) \
  x(Port, KX_MATERIALPORTRPREV, OUT_LEG, "Product to leg (Required)", KX_DirOutput, KX_HostMaterialRP) \
  x(Member, KX_FRACTION, AV)                                                                    \
  x(Member, KX_FLOW_MOL, F_IN, "Total molar flowrate of inlet streams")                         \
  x(TextIndexedArray, KX_ARRAY_S<KX_FLOW_MASS_REV>, FMASS, "Mass flowrate")                     \
  x(TextIndexedArray, KX_ARRAY_S<KX_FLOW_MOL_REV>, FOUT, "Molar flowrate")                      \
  x(TextIndexedArray, KX_ARRAY_S<KX_FLOW_VOL_REV>, FVLSTD, "Standard liquid volume flow")       \
  x(TextIndexedArray, KX_ARRAY_S<KX_FLOW_VOL_REV>, FVOL, "Volumetric flowrate")                 \
  x(Member, KX_ENTH_MOL, H, "Mixture molar enthalpy")                                           \
  x(Member, KX_ENTH_MOL, H_IN, "Mixture inlet molar enthalpy")                                  \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                       \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                    \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                    \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                        \
  x(Member, KX_FRACTION, IN_F_AV)                                                               \
  x(Member, KX_FRACTION, LF, "Molar liquid fraction")                                           \
  x(Member, KX_FRACTION, LF1, "Molar liquid 1 fraction")                                        \
  x(Member, KX_FRACTION, LF2, "Molar liquid 2 fraction")                                        \
  x(Member, KX_MOLWEIGHT, MW, "Mixture molar weight")                                           \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                           \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                        \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                        \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                            \
  x(Member, KX_FRACTION, OUT_P_AVREV)                                                           \
  x(Member, KX_FRACTION, OUT_LEG_AVREV)                                                         \
  x(Member, KX_PRESSURE, P, "Pressure")                                                         \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop through the leg")                             \
  x(Member, KX_PRESS_DIFF, P_DROPC)                                                             \
  x(Member, KX_PRESSURE, P_IN, "Inlet pressure")                                                \
  x(TextIndexedArray, KX_ARRAY_S<KX_FRACTION>, SF, "Material stream split fraction")            \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                   \
  x(Member, KX_DENS_MOL, RHO, "Mixture molar density")                                          \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                      \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                   \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Liquid mass density")                                     \
  x(Member, KX_DENS_MASS_LIQ, RHOML1, "Liquid 1 mass density")                                  \
  x(Member, KX_DENS_MASS_LIQ, RHOML2, "Liquid 2 mass density")                                  \
  x(TextIndexedArray, KX_ARRAY_S<KX_DENS_MASS_LIQ>, RHOML_STD, "Standard liquid volume mass density") \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                       \
  x(Member, KX_FRACTION, VF, "Molar vapor fraction")                                            \
  x(Array, KX_ARRAY_S<KX_VOL_MOL_LIQ>, VLSTDC, (*ComponentList), "Component standard liquid volume") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid equilibrium mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 equilibrium mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 equilibrium mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor equilibrium mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Mixture outlet mole fraction")   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_IN, (*ComponentList), "Mixture inlet mole fraction") \
  x(Member, KX_AREA, A, "Cross-sectional area for flow")                                        \
  x(Member, KX_LENGTH, DIAM, "Effective diameter")                                              \
  x(Member, KX_CONSTANT, KHEAD, "Number of velocity heads")                                     \
  x(Member, KX_CONSTANT, KHEADREV, "Number of velocity heads for reverse flow")                 \
  x(Member, KX_CONSTANT, KH, "Number of velocity heads to use in equation (depending on forward or reverse flow)") \
  x(Member, KX_VELOCITY_REV, VEL, "Velocity")                                                   \
  x(Member, KX_ENTH_MOL, HLEG)                                                                  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZLEG, (*ComponentList))                                 \
  x(Member, KX_FRACTION, LF_LEG, "leg liquid molar fraction")                                   \
  x(Member, KX_FRACTION, LF1_LEG, "leg liquid 1 molar fraction")                                \
  x(Member, KX_FRACTION, LF2_LEG, "leg liquid 2 molar fraction")                                \
  x(Member, KX_DENS_MOL, RHO_LEG, "leg mixed molar density")                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOL_LEG, "leg liquid molar density")                              \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_LEG, "leg liquid 1 molar density")                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_LEG, "leg liquid 2 molar density")                           \
  x(Member, KX_DENS_MOL_VAP, RHOV_LEG, "leg vapor molar density")                               \
  x(Member, KX_FRACTION, VF_LEG, "leg vapor molar fraction")                                    \
  x(Member, KX_MOLWEIGHT, MWL_LEG, "leg Liquid molar weight")                                   \
  x(Member, KX_MOLWEIGHT, MWL1_LEG, "leg Liquid 1 molar weight")                                \
  x(Member, KX_MOLWEIGHT, MWL2_LEG, "leg Liquid 2 molar weight")                                \
  x(Member, KX_MOLWEIGHT, MWV_LEG, "leg Vapor molar weight")                                    \
  x(Member, KX_MOLWEIGHT, MW_LEG, "leg Mixture molar weight")                                   \
  x(Member, KX_DENS_MASS_LIQ, RHOML_LEG, "leg Liquid mass density")                             \
  x(Member, KX_DENS_MASS_LIQ, RHOML1_LEG, "leg Liquid 1 mass density")                          \
  x(Member, KX_DENS_MASS_LIQ, RHOML2_LEG, "leg Liquid 2 mass density")                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPLEG)                                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQLEG)                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2LEG)                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3LEG)                                      \
  x(Member, KX_YESNO, POLYMER_IN_FEED, "Yes if feed stream contains any polymer")               \
  x(Member, KX_YESNO, CATALYST_IN_FEED, "Yes if feed stream contains any ZN catalyst")          \
  x(Member, KX_STRINGSET, POLYMER)                                                              \
  x(Member, KX_STRINGSET, CATALYST)                                                             \
  x(Member, KX_STRINGSET, SEGMENTS)                                                             \
  x(Member, KX_INTEGERPARAMETER, NSITES)                                                        \
  x(Member, KX_INTEGERSET, SITES)                                                               \
  x(Member, KX_STRINGSET, POLYATTSEL)                                                           \
  x(Member, KX_STRINGSET, CATATTSEL)                                                            \
  x(Member, KX_STRINGSET, ATTS)                                                                 \
  x(Member, KX_STRINGSET, SEGATTS)                                                              \
  x(Member, KX_STRINGSET, SITEATTS)                                                             \
  x(Member, KX_STRINGSET, SITESEGATTS)                                                          \
  x(Member, KX_STRINGSET, CATATTS)                                                              \
  x(Member, KX_STRINGSET, CATSITEATTS)                                                          \
  x(Member, KX_STRINGSET, POLSCALESET)                                                          \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, POLSCALES, (POLSCALESET))                              \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                         \
  x(Member, KX_SMOM_MASS, SMOMC)                                                                \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, POLSCALAR_IN, (ATTS))                                  \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, POLSEG_IN, (SEGMENTS, SEGATTS))                       \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, POLSITE_IN, (SITES, SITEATTS))                        \
  x(Array, KX_ARRAY_SIS<KX_POLATTRIBUTES>, POLSITESEG_IN, (SEGMENTS, SITES, SITESEGATTS))       \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, CATSCALAR_IN, (CATATTS))                               \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, CATSITE_IN, (SITES, CATSITEATTS))                     \
  x(Member, KX_INTEGERSET, RSET)                                                                \
  x(IndexedArray, KX_ARRAY_I<KX_INTEGERPARAMETER>, RARRAY)                                      \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, W, (RSET))
// clang-format on

class KX_TEESPLITTER : public KX_GENERICMODEL {
  // Names used bare in the method bodies, such as SF, P_DROP or RSET, are declared in
  // KX_TEESPLITTER_MEMBERS above, not in this class body. The list is in declaration order, so a
  // new array belongs after the index set it refers to: POLSCALES follows POLSCALESET, SFLOWC
  // follows SEGMENTS and W follows RSET. Assignments then fills the sets, bounds and defaults that
  // Equations relies on, so a member added to the list usually needs a look at both methods.
  KX_FRAME(KX_TEESPLITTER, KX_GENERICMODEL)

 public:
  // The sums the equations send, from current values: sum Z(i) over the
  // components ("FvlPFmass", "FvllegFmass"), sum Z(i) VLSTDC(i), SF("leg") +
  // SF("product") ("sfPPD", "sflegPD", "sigmasf"), and the site sums of
  // "KX_Eqn211" to "KX_Eqn213". Each occurrence has its own function.
  double Sigma291796152();
  // Hands tee::VolumeSum to kx::RunValue with a sink, so the number comes from a term builder
  // written against a sink, as the equations are, and not from a second hand-written loop. Nothing
  // is stored here: each call runs the builder again. With Z of 0.25 and 0.75 and VLSTDC of 0.04
  // and 0.08 m3/kmol, the sum is 0.01 + 0.06 = 0.07 m3/kmol.
  double Sigma291796552();
  // Forwards to Sigma291796552, so it is the volume sum, and a change there changes this result
  // too. The order within the two pairs is swapped: in the first pair the fraction sum comes
  // first, in this one the volume sum does. Check the body before matching a function to its
  // occurrence by position.
  double Sigma291797152();
  // Forwards to Sigma291796152, the plain sum of the fractions. That sum is computed and not taken
  // as 1, because Z can be off while a solution is still being sought: fractions of 0.5 and 0.48
  // give 0.98. Code that needs a normalised value has to divide by it.
  double Sigma291797592();
  // Builds the SplitSum expression and evaluates it at once, so the number follows the same outlet
  // list as the equations do. The result is 1 only where "sigmasf" is met: SF of 0.3 and 0.7 gives
  // 1.0, while trial values of 0.4 and 0.7 give 1.1. The two functions that forward here share
  // this result, so a change to the split sum belongs in SplitSum and not in one of the three.
  double Sigma291842520();
  // SF("leg") + SF("product"), the run the equations send.
  kx::Ex SplitSum();
  // Forwards to Sigma291842520 and evaluates the split sum afresh. It stays a separate function
  // because each occurrence of the sum in the equations has its own, so it can't be folded into
  // its twin without also changing whatever refers to it by name.
  double Sigma291842712();
  // Third occurrence of the split sum, again by way of Sigma291842520. It calls that function
  // directly and not Sigma291842712, so the forwarding is one step deep and neither twin depends
  // on the other.
  double Sigma291843384();
  // Sums over the sites for one segment, the one the iterator stands on. Only segment.v() is read
  // and the iterator is not advanced here, so the caller owns the loop and must have stepped it
  // onto an element with Next() before the call. For two segments the caller makes two calls, one
  // after each step. The value is read when the sink builder runs, which is within this call, so
  // the reference is not kept by this function.
  double Sigma291867992(KX_StringSetIter& segment);
  // Runs tee::SiteSum for the attribute named "SZMOM". The text is the key that picks the
  // attribute, so it has to stay spelled as the site attribute sets spell it. This sum and the
  // next use one helper and differ in that key alone; a change to how sites are summed therefore
  // reaches both, while a change of key touches one.
  double Sigma291868280();
  // Same helper as the function above with the key "SSMOM". No iterator is passed, unlike the
  // segment sum, because the result is a single total over the sites and not one total per
  // segment. It belongs to the closure that PolymerEquations sends in its branch by site; the
  // branch without sites uses another set of equations, numbered from 195.
  double Sigma291868312();
  // The distinct distribution points RARRAY(1) ... RARRAY(NPTSMWD x f),
  // f being 1 when DISTRIBUTION is "On" and POLYMER_IN_FEED is "Yes".
  KX_SetValue& UnionFn246170408();

 private:
  // How many distribution points are sampled: NPTSMWD, or 0 without a
  // polymer distribution.
  int DistributionPoints();
  // Sends group 108 as the last step of Equations. Three outcomes are possible: with polymer in
  // the feed, the moments, the distribution if it is on, and the attributes; with catalyst alone,
  // the catalyst attributes; with neither, no equation at all. It reads SITES, RSET and the two
  // feed flags, so Assignments must have settled them first. A change of a flag changes which
  // equations exist, not just their values.
  void PolymerEquations(kx::EqnSink& s);
  // The fields follow two access forms. Scalars and sets are used directly, as in PDRIVEN.VALUE(),
  // T.UPPER() or OUT_P.F, while arrays are dereferenced first, as in (*SF)("LEG"),
  // (*FVOL)("PRODUCT") or (*W)(i). The globals, such as *P_MIN, *EPS and *DISTRIBUTION, are
  // dereferenced as well. Code that adds or uses a member has to follow the form of its kind.
  KX_FRAME_FIELDS
};
