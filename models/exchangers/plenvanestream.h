// One stream of a multi-stream heat exchanger: a chain of exchanger-side
// zones (KX_CALVANESIDE set to "Plenvane") from ZONE(N0) to ZONE(NZ). The
// stream ties its inlet to the first zone and its outlets to the last, links
// each zone to the next, shares its pressure drop among the zones, adds the
// zone duties to its total duty, fixes or calculates its pressure drop (re-
// flashing its feed through one property submodel chosen by its valid
// phases) and carries polymer attributes to that submodel and the zones.
#pragma once
#include "models/exchangers/calvaneside.h"

// clang-format off
#define KX_PLENVANESTREAM_MEMBERS(x)                                                                    \
  x(Global, KX_REALPARAMETER, DPMAX)                                                                    \
  x(Global, KX_REALPARAMETER, DPMIN)                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                      \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                         \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)                                                           \
  x(Global, KX_REALPARAMETER, KTC)                                                                      \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                    \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                    \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                    \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                    \
  x(Member, KX_External<KX_YESNO>, FEEDFLASH)                                                           \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                                           \
  x(Member, KX_INTEGERPARAMETER, N0)                                                                    \
  x(Member, KX_INTEGERPARAMETER, NZ)                                                                    \
  x(Member, KX_INTEGERSET, ZONES)                                                                       \
  x(Member, KX_INTEGERSET, INDEX)                                                                       \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "The model is pressure driven")                               \
  x(Member, KX_PRESOPTTYPE, PRESOPT, "Pressure drop option")                                            \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                           \
  x(Member, KX_LOGICALPARAMETER, DECANT)                                                                \
  x(Member, KX_PRESS_DROP_COEFF, C0, "Pressure drop coefficient")                                       \
  x(Array, KX_ARRAY_I<KX_FRACTION>, DP_RATIO, (ZONES))                                                  \
  x(Member, KX_FLOW_MOL_REV, F, "Molar flow rate") /* kmol/h */                                         \
  x(Member, KX_PRESS_DIFF, PDROP, "Pressure drop") /* bar */                                            \
  x(Member, KX_PRESS_DIFF, PDROPC, "Clipped pressure drop, clip to zero")                               \
  x(Member, KX_PRESS_DIFF, PDROPR, "Specified pressure drop")                                           \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, Q, (ZONES), "Zone duty") /* GJ/h */                                 \
  x(Member, KX_ENTHFLOW, QTOTAL, "Total Stream Duty")                                                   \
  x(Member, KX_FRACTION, BETA_IN, "Inlet split fractions")                                              \
  x(Member, KX_ENTH_MOL, H_IN, "Inlet mixture molar enthalpy")                                          \
  x(Member, KX_ENTH_MOL_LIQ, HL_IN, "Inlet enthalpy of liquid")                                         \
  x(Member, KX_ENTH_MOL_LIQ, HL1_IN, "Inlet enthalpy of liquid 1")                                      \
  x(Member, KX_ENTH_MOL_LIQ, HL2_IN, "Inlet enthalpy of liquid 2")                                      \
  x(Member, KX_ENTH_MOL_VAP, HV_IN, "Inlet enthalpy of vapor")                                          \
  x(Member, KX_FRACTION, LF_IN, "Inlet liquid fraction")                                                \
  x(Member, KX_FRACTION, LF1_IN, "Inlet liquid 1 fraction")                                             \
  x(Member, KX_FRACTION, LF2_IN, "Inlet liquid 2 fraction")                                             \
  x(Member, KX_MOLWEIGHT, MW_IN, "Inlet total mol. wt.")                                                \
  x(Member, KX_MOLWEIGHT, MWL_IN, "Inlet liquid mol. wt.")                                              \
  x(Member, KX_MOLWEIGHT, MWL1_IN, "Inlet liquid 1 mol. wt.")                                           \
  x(Member, KX_MOLWEIGHT, MWL2_IN, "Inlet liquid 2 mol. wt.")                                           \
  x(Member, KX_MOLWEIGHT, MWV_IN, "Inlet vapor mol. wt.")                                               \
  x(Member, KX_PRESSURE, P_IN, "Inlet pressure")                                                        \
  x(Member, KX_DENS_MOL, RHO, "Outlet mixture density")                                                 \
  x(Member, KX_DENS_MOL, RHO_IN, "Inlet mixture density")                                               \
  x(Member, KX_DENS_MOL_LIQ, RHOL_IN, "Inlet liquid density")                                           \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_IN, "Inlet liquid 1 density")                                        \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_IN, "Inlet liquid 2 density")                                        \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Inlet vapor density")                                            \
  x(Member, KX_TEMPERATURE, T_IN, "Inlet temperature")                                                  \
  x(Member, KX_FRACTION, VF_IN, "Inlet vapor fraction")                                                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_IN, (*ComponentList), "Inlet liquid mole fraction")           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_IN, (*ComponentList), "Inlet liquid 1 mole fraction")        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_IN, (*ComponentList), "Inlet liquid 2 mole fraction")        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_IN, (*ComponentList), "Inlet vapor mole fraction")            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_IN, (*ComponentList), "Inlet mixture mole fraction")          \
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
  x(Member, KX_FRACTION, OUT_P_AV)                                                                      \
  x(Member, KX_VOL_MOL, OUT_P_V)                                                                        \
  x(Member, KX_TEMPERATURE, OUT_P_TREV)                                                                 \
  x(Member, KX_ENTH_MOL, OUT_P_HREV)                                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_ZREV, (*ComponentList))                                   \
  x(Member, KX_FRACTION, OUT_P_AVREV)                                                                   \
  x(Member, KX_FLOW_MOL_REV, OUT_WD_F)                                                                  \
  x(Member, KX_PRESSURE, OUT_WD_P)                                                                      \
  x(Member, KX_TEMPERATURE, OUT_WD_T)                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_WD_Z, (*ComponentList))                                     \
  x(Member, KX_ENTH_MOL, OUT_WD_H)                                                                      \
  x(Member, KX_FRACTION, OUT_WD_AV)                                                                     \
  x(Member, KX_VOL_MOL, OUT_WD_V)                                                                       \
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
  x(Array, KX_ARRAY_I<KX_CALVANESIDE>, ZONE, (ZONES))                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_SOLID>, PSOL_IN)                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP_IN)                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ_IN)                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ_IN)                                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQW_IN)                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2_IN)                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2_IN)                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W_IN)                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3_IN)                                              \
  x(Member, KX_LOGICALPARAMETER, POLYMERPROP)                                                           \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                     \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                        \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                                 \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_PLENVANESTREAM : public KX_GENERICMODEL {
  // Members come from the table above, and some depend on others. N0 and NZ determine ZONES, and
  // ZONES determines INDEX and sizes DP_RATIO, Q and ZONE. ComponentList sizes the composition
  // arrays, and SEGMENTS sizes SFLOWC. The nine submodel arrays from PSOL_IN to PFLASH3_IN name no
  // set in their rows; each has its own index set, filled in Assignments with one element when its
  // case holds and none otherwise. A new submodel therefore needs a row in the member table and a
  // row in ReflashCases.
  KX_FRAME(KX_PLENVANESTREAM, KX_GENERICMODEL)

  // The zone duties added up from current values.
  double Sigma144770664();

  // The nine cases of the inlet re-flash, in statement and group order; the
  // electrolyte flashes' settings are the texts given.
  kx::FlashCases ReflashCases(const std::string& phases = "", const std::string& chemistry = "");
  // Flow may reverse: the flowsheet supports it and the stream is pressure
  // driven (the global read first).
  bool ReverseFlow(const kx::Reading& read);
  // The zones' duties as the equations send them (read: v while announcing,
  // fv while sending).
  kx::Ex ZoneDuties(const kx::Reading& read);
  // The feed is re-flashed: reverse flow, a feed flash, or a block version
  // below 20.
  bool ReflashAdmitted(const kx::Reading& read);
  // A re-flash case holds: its valid phases, the calculated pressure drop,
  // its true-component choice and the admission.
  bool CaseActive(const kx::FlashCase& c, const kx::Reading& read);
  // Parts of the equation section.
  void StreamEnds(kx::EqnSink& s, const kx::Reading& read);
  // Relies on INDEX leaving out the lowest zone, so that both i and i - 1 exist for each i in it.
  // The numbering does not give the flow direction: with N0 = 4 and NZ = 1 the stream enters at
  // zone 4 and leaves at zone 1, though INDEX is 2 to 4 just as for the opposite direction. With
  // one zone INDEX is empty and there is no neighbour to link.
  void ZoneChain(kx::EqnSink& s, const kx::Reading& read);
  // Assignments prepares its inputs: PRESOPT "Fixed", a specified drop PDROPR of 0.0, a
  // coefficient C0 of 1e-10 and shares DP_RATIO with a fixed specification. A re-flash submodel
  // exists just for "Calculated", and which inlet densities and molar weights it links depends on
  // the case: RHO_IN and MW_IN for solids, RHOV_IN and MWV_IN for vapour, RHOL_IN and MWL_IN for a
  // single liquid, and the pairs numbered 1 and 2 where two liquids are told apart. An equation
  // for one set of phases must not use a member that its case leaves unlinked.
  void PressureDrop(kx::EqnSink& s, const kx::Reading& read);
  // Concerns the polymer members at the end of the table: ZMOMC and SMOMC are single values, while
  // SFLOWC has one entry per segment in SEGMENTS. Assignments switches polymer properties on in
  // the zones and hands them the same SEGMENTS, which keeps the segment entries of stream and
  // zones matched by name. The inlet submodel gets the set as well, provided that it exists and
  // offers all the polymer members.
  void PolymerPassThrough(kx::EqnSink& s, const kx::Reading& read);

  // Stays paired with KX_FRAME at the top of the class. Members belong in the table above, not
  // beside this line, because ReflashCases and Assignments refer to them by the names given there.
  KX_FRAME_FIELDS
};
