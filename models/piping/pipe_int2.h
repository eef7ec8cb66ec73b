// Distributed pipe with momentum balance: a pipe submodel divided along its
// length into NPTS elements between NPTS + 1 nodes, 0 (inlet) to NPTS
// (outlet). Every node carries flows, pressure, temperature, enthalpies,
// compositions, phase split, velocities and transport properties; each of
// the NPTS - 1 interior nodes carries a control volume with molar,
// component, energy and momentum holdups and their balances (homogeneous or
// separated, dynamic or steady, forward or reverse flow). The pipe has no
// ports: its settings come from its container through external links, and
// its end conditions are its own IN_F_... and OUT_P_... members. Phase
// properties come from the one property-submodel array that VALIDPHASES
// sizes, one element per node. Units: m, m/s, bar, C, kmol/m3, kg/m3, flows
// per hour, duties in GJ/h, viscosities in cP.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The members, in declaration order (each internal index set is registered
// just before its array).
// clang-format off
#define KX_PIPE_INT2_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DELTA_T) \
  x(Global, KX_REALPARAMETER, EPS) \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN) \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW) \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER) \
  x(Global, KX_REALPARAMETER, LARGE) \
  x(Global, KX_REALPARAMETER, ONE) \
  x(Global, KX_REALPARAMETER, P_MAX) \
  x(Global, KX_REALPARAMETER, PI) \
  x(Global, KX_REALPARAMETER, T_MAX) \
  x(Global, KX_REALPARAMETER, T_MIN) \
  x(Global, KX_REALPARAMETER, UCF1) \
  x(Global, KX_REALPARAMETER, UCF12) \
  x(Global, KX_REALPARAMETER, UCF13) \
  x(Global, KX_REALPARAMETER, UCF15) \
  x(Global, KX_REALPARAMETER, UCF18) \
  x(Global, KX_REALPARAMETER, UCF3) \
  x(Global, KX_REALPARAMETER, UCF5) \
  x(Global, KX_REALPARAMETER, UCF6) \
  x(Global, KX_REALPARAMETER, UEC1) \
  x(Global, KX_REALPARAMETER, ZERO) \
  x(Member, KX_External<KX_ANGLE_RAD>, ANGLE) \
  x(Member, KX_External<KX_CONSTANT>, CERO_VEL) \
  x(Member, KX_External<KX_LENGTH>, DIAM) \
  x(Member, KX_External<KX_FRACTION>, EFF) \
  x(Member, KX_External<KX_YESNO>, EQHEATCAP) \
  x(Member, KX_External<KX_CP_MASS>, EQUIPCP) \
  x(Member, KX_External<KX_MASS>, EQUIPMASS) \
  x(Member, KX_External<KX_YESNO>, FITCALC) \
  x(Member, KX_External<KX_STRINGPARAMETER>, FLOWREVBASIS) \
  x(Member, KX_External<KX_FRICTIONTYPE>, FRICTYP) \
  x(Member, KX_External<KX_YESNO>, HFLUX) \
  x(Member, KX_External<KX_HOLDUPTYPE>, HLDTYP) \
  x(Member, KX_External<KX_PIPHTOPTION>, HTOPT) \
  x(Member, KX_External<KX_YESNO>, HTSPEC) \
  x(Member, KX_External<KX_STRINGPARAMETER>, INITIALIZE) \
  x(Member, KX_External<KX_LENGTH>, L) \
  x(Member, KX_External<KX_LENGTH>, L_EQV) \
  x(Member, KX_External<KX_STRINGPARAMETER>, MOMCALC) \
  x(Member, KX_External<KX_STRINGPARAMETER>, MOMTYPE) \
  x(Member, KX_External<KX_INTEGERPARAMETER>, NPTS) \
  x(Member, KX_External<KX_LOGICALPARAMETER>, PDRIVEN) \
  x(Member, KX_External<KX_HEAT_FLUX_LIN>, QAD) \
  x(Member, KX_External<KX_LENGTH>, RUFF) \
  x(Member, KX_External<KX_TEMPERATURE>, TAMB_IN) \
  x(Member, KX_External<KX_TEMPERATURE>, TAMB_OUT) \
  x(Member, KX_External<KX_HEAT_TRANS_COEFF>, U) \
  x(Member, KX_External<KX_HEAT_TRANS_COEFF>, UENV) \
  x(Member, KX_External<KX_HEAT_TRANS_COEFF>, UWALL) \
  x(Member, KX_External<KX_VALIDFWPHASETYPE>, VALIDPHASES) \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER) \
  x(Member, KX_YESNO, POLYMERPROP) \
  x(Member, KX_YESNO, PROPUSER_LIQVISC, "User expression for liquid viscosity") \
  x(Member, KX_YESNO, PROPUSER_VAPVISC, "User expression for vapor viscosity") \
  x(Member, KX_INTEGERPARAMETER, UOM) \
  x(Member, KX_INTEGERSET, NPOINTS) \
  x(Member, KX_INTEGERSET, NRANGE) \
  x(Array, KX_ARRAY_I<KX_AREA>, AREA_, (NRANGE), "Cross sectional area of element") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, BETA_, (NRANGE), "Moles liquid 1/ total moles liquid") \
  x(Array, KX_ARRAY_I<KX_LENGTH>, DIAM_, (NRANGE), "Pipe internal diameter") \
  x(Member, KX_LENGTH, DIAM_OUT, "Pipe outlet internal diameter") \
  x(Member, KX_PRESS_DIFF, DPIN) \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, DP_CONST_, (NRANGE)) \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, DP_CONST_TORN_, (NRANGE)) \
  x(Member, KX_PRESS_DIFF, DPACC, "Acceleration pressure drop") \
  x(Member, KX_PRESS_DIFF, DPELV, "Elevation pressure drop") \
  x(Member, KX_PRESS_DIFF, DPFRC, "Frictional pressure drop") \
  x(Member, KX_PRESS_DIFF, DPTOT, "Total pressure drop") \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, DP_ACC_, (NRANGE), "Incremental acceleration pressure drop") \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, DP_ELV_, (NRANGE), "Incremental elevation pressure drop") \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, DP_FR_, (NRANGE), "Incremental friction pressure drop") \
  x(Array, KX_ARRAY_I<KX_VOLUME>, DV_, (NPOINTS)) \
  x(Member, KX_LENGTH, DX) \
  x(Member, KX_LENGTH, DXL) \
  x(Array, KX_ARRAY_I<KX_HOLDUP_HEAT>, E_, (NPOINTS), "Internal energy holdup") \
  x(Array, KX_ARRAY_I<KX_VELOCITY>, ERO_VEL_, (NPOINTS), "Erosion velocity") \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_REV>, F_, (NRANGE), "Mixture molar flow rate") \
  x(Member, KX_FLOW_MOL_REV, F_MAX) \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_LIQ_REV>, FL_, (NRANGE), "Liquid molar flow rate") \
  x(Array, KX_ARRAY_I<KX_FLOW_MASS_REV>, FM_, (NRANGE), "Mixture mass flow rate") \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_VAP_REV>, FV_, (NRANGE), "Vapor molar flow rate") \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, H_, (NRANGE), "Mixture molar enthalpy") \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL_, (NRANGE), "Liquid molar enthalpy") \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL1_, (NRANGE), "Liquid 1 molar enthalpy") \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_LIQ>, HL2_, (NRANGE), "Liquid 2 molar enthalpy") \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL_VAP>, HV_, (NRANGE), "Vapor molar enthalpy") \
  x(Array, KX_ARRAY_I<KX_LENGTH>, L_PROF, (NRANGE)) \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LAMBDA, (NRANGE), "Liquid volumetric flow fraction") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF_, (NRANGE), "Liquid phase molar fraction") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF1_, (NRANGE), "Liquid 1 phase molar fraction") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LF2_, (NRANGE), "Liquid 2 phase molar fraction") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, LFVOL_, (NRANGE), "Liquid volume fraction") \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, M_, (NPOINTS), "Total molar holdup") \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, ML_, (NPOINTS), "Liquid molar holdup") \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, ML1_, (NPOINTS), "Liquid 1 molar holdup") \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, ML2_, (NPOINTS), "Liquid 2 molar holdup") \
  x(Array, KX_ARRAY_I<KX_HOLDUP_MOL>, MV_, (NPOINTS), "Vapor molar holdup") \
  x(Array, KX_ARRAY_IS<KX_HOLDUP_MOL>, MC_, (NPOINTS, *ComponentList), "Component molar holdup") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, ML_FAC1_, (NRANGE), "Liquid volume fraction") \
  x(Array, KX_ARRAY_I<KX_MOMENTUM>, MOM_, (NPOINTS), "Mixture momentum") \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW_, (NRANGE), "Mixture molar weight") \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL_, (NRANGE), "Liquid molar weight") \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL1_, (NRANGE), "Liquid 1 molar weight") \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWL2_, (NRANGE), "Liquid 2 molar weight") \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MWV_, (NRANGE), "Vapor molar weight") \
  x(Array, KX_ARRAY_I<KX_PRESSURE>, P_, (NRANGE), "Pressure") \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, P_DROP_, (NRANGE), "Pressure drop") \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, Q_, (NRANGE), "Actual duty") \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, QENV_, (NRANGE), "Rate of heat transfer from vessel wall to environment") \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, QR_, (NRANGE), "Required duty") \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, RELRUF_, (NRANGE), "Relative roughness") \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, REYNO_, (NRANGE), "Reynolds number") \
  x(Array, KX_ARRAY_I<KX_DENS_MOL>, RHO_, (NRANGE), "Mixture molar density") \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL_, (NRANGE), "Liquid molar density") \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL1_, (NRANGE), "Liquid 1 molar density") \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_LIQ>, RHOL2_, (NRANGE), "Liquid 2 molar density") \
  x(Array, KX_ARRAY_I<KX_DENS_MASS>, RHOM_, (NRANGE), "Mixture mass density") \
  x(Array, KX_ARRAY_I<KX_DENS_MASS_LIQ>, RHOML_, (NRANGE), "Liquid mass density") \
  x(Array, KX_ARRAY_I<KX_DENS_MASS_LIQ>, RHOML1_, (NRANGE), "Liquid 1 mass density") \
  x(Array, KX_ARRAY_I<KX_DENS_MASS_LIQ>, RHOML2_, (NRANGE), "Liquid 2 mass density") \
  x(Array, KX_ARRAY_I<KX_DENS_MASS_VAP>, RHOMV_, (NRANGE), "Vapor mass density") \
  x(Array, KX_ARRAY_I<KX_DENS_MOL_VAP>, RHOV_, (NRANGE), "Vapor molar density") \
  x(Array, KX_ARRAY_I<KX_SURF_TENS>, SIGMA1_, (NRANGE)) \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, SLIP_, (NRANGE), "Slip ratio") \
  x(Member, KX_VELOCITY, SONIC_VEL_IN, "Sonic velocity at inlet conditions") \
  x(Member, KX_VELOCITY, SONIC_VEL_OUT, "Sonic velocity at outlet conditions") \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_, (NRANGE), "Temperature") \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, TWALL_, (NRANGE), "Wall temperature") \
  x(Array, KX_ARRAY_I<KX_VOLUME>, V_, (NPOINTS), "Total volume") \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VL_, (NPOINTS), "Liquid volume") \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VL1_, (NPOINTS), "Liquid 1 volume") \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VL2_, (NPOINTS), "Liquid 2 volume") \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VV_, (NPOINTS), "Vapor volume") \
  x(Member, KX_VISC_VAP, VAPVISC, "Fixed vapor viscosity") \
  x(Array, KX_ARRAY_I<KX_VELOCITY_REV>, VEL_, (NRANGE), "Mixture velocity") \
  x(Member, KX_FRACTIONPOSNEG, VELFRACIN) \
  x(Member, KX_FRACTIONPOSNEG, VELFRACOUT) \
  x(Array, KX_ARRAY_I<KX_VELOCITY_REV>, VELL_, (NRANGE), "Liquid velocity") \
  x(Array, KX_ARRAY_I<KX_VELOCITY_REV>, VELV_, (NRANGE), "Vapor velocity") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, VF_, (NRANGE), "Vapor phase molar fraction") \
  x(Member, KX_NOTYPE, VISCA, "Viscosity fitting constant") \
  x(Member, KX_NOTYPE, VISCB, "Viscosity fitting constant") \
  x(Array, KX_ARRAY_I<KX_VISC_LIQ>, VISL_, (NRANGE), "Liquid viscosity") \
  x(Array, KX_ARRAY_I<KX_VISC_LIQ>, VISMX_, (NRANGE)) \
  x(Array, KX_ARRAY_I<KX_VISC_VAP>, VISG_, (NRANGE), "Vapor viscosity") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X_, (NRANGE, *ComponentList), "Liquid mole fraction") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X1_, (NRANGE, *ComponentList), "Liquid 1 mole fraction") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X2_, (NRANGE, *ComponentList), "Liquid 2 mole fraction") \
  x(Array, KX_ARRAY_I<KX_FRACTION>, XDOT_, (NRANGE), "Vapor mass flow fraction") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, Y_, (NRANGE, *ComponentList), "Vapor mole fraction") \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, Z_, (NRANGE, *ComponentList), "Mixture mole fraction") \
  x(Member, KX_FLOW_MOL_REV, IN_F_F) \
  x(Member, KX_PRESSURE, IN_F_P) \
  x(Member, KX_TEMPERATURE, IN_F_T) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_Z, (*ComponentList)) \
  x(Member, KX_ENTH_MOL, IN_F_H) \
  x(Member, KX_FRACTION, IN_F_AV) \
  x(Member, KX_NOTYPE, IN_F_SLIP) \
  x(Member, KX_TEMPERATURE, IN_F_TREV) \
  x(Member, KX_ENTH_MOL, IN_F_HREV) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, IN_F_ZREV, (*ComponentList)) \
  x(Member, KX_FRACTION, IN_F_AVREV) \
  x(Member, KX_FLOW_MOL_REV, OUT_P_F) \
  x(Member, KX_PRESSURE, OUT_P_P) \
  x(Member, KX_TEMPERATURE, OUT_P_T) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_Z, (*ComponentList)) \
  x(Member, KX_ENTH_MOL, OUT_P_H) \
  x(Member, KX_FRACTION, OUT_P_AV) \
  x(Member, KX_VOL_MOL, OUT_P_V) \
  x(Member, KX_NOTYPE, OUT_P_SLIP) \
  x(Member, KX_TEMPERATURE, OUT_P_TREV) \
  x(Member, KX_ENTH_MOL, OUT_P_HREV) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, OUT_P_ZREV, (*ComponentList)) \
  x(Member, KX_FRACTION, OUT_P_AVREV) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP_) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ_) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQW_) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2_) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W_) \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3_) \
  x(Member, KX_STRINGSET, POLYMER) \
  x(Member, KX_STRINGSET, SEGMENTS) \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, PS, (SEGMENTS), "Polymer parachor") \
  x(Array, KX_ARRAY_I<KX_ZMOM_MASS>, ZMOMC_, (NRANGE)) \
  x(Array, KX_ARRAY_IS<KX_SEG_MASS>, SFLOWC_, (NRANGE, SEGMENTS)) \
  x(Array, KX_ARRAY_I<KX_SMOM_MASS>, SMOMC_, (NRANGE)) \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList)) \
  x(Array, KX_ARRAY_I<KX_POLATTRIBUTES>, MZMOM_, (NRANGE)) \
  x(Array, KX_ARRAY_I<KX_POLATTRIBUTES>, MSMOM_, (NRANGE)) \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, MSEG_, (NRANGE, SEGMENTS)) \
  x(Array, KX_ARRAY_I<KX_SURF_TENS>, SIGMA_NP_, (NRANGE)) \
  x(Array, KX_ARRAY_I<KX_SURF_TENS>, SIGMA_P_, (NRANGE)) \
  x(Array, KX_ARRAY_I<KX_DENS_MOL>, RHOPOL_, (NRANGE)) \
  x(Array, KX_ARRAY_IS<KX_MOLEFRACTION>, X_NP_, (NRANGE, *ComponentList)) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_P_, (*ComponentList)) \
  x(Array, KX_ARRAY_I<KX_MASSFRACTION>, WP, (NRANGE)) \
  x(Member, KX_ZMOM_MASS, IN_F_ZMOMC) \
  x(Member, KX_SMOM_MASS, IN_F_SMOMC) \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, IN_F_SFLOWC, (SEGMENTS)) \
  x(Member, KX_ZMOM_MASS, OUT_P_ZMOMC) \
  x(Member, KX_SMOM_MASS, OUT_P_SMOMC) \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, OUT_P_SFLOWC, (SEGMENTS))
// clang-format on

class KX_PIPE_INT2 : public KX_GENERICMODEL {
  // Assignments(Assigner&) and Equations(EqnSink&), defined in the .cpp, are not declared in this
  // body, so they come from the frame macros. Assignments sizes the sets first: NPTS = 5 gives
  // NPOINTS 1 to 4 and NRANGE 0 to 5, and with "Vapor-Liquid" PFLASH2_ gets 0 to 5 while the other
  // five submodel arrays get the empty range 0 to -5. Equations checks NPTS again and sends
  // nothing if it is refused. Otherwise it runs six stages on one shared Walk, from Geometry to
  // Polymer.
  KX_FRAME(KX_PIPE_INT2, KX_GENERICMODEL)
 public:
  // The current values of the sums the equations send as sum runs: over the
  // components at the element the iterator stands on (mole fractions,
  // holdups), over the segments at that element (PS(s) times the segment
  // flow, the segment flow; the string iterator is the enclosing loop over
  // POLYMER and is not read), and the pressure-drop totals over a node range.
  double Sigma155883984(KX_IntegerSetIter& i);
  // Evaluates the HoldupSum tree for element i.v(). MC_ exists only over NPOINTS, the interior
  // nodes 1 to NPTS - 1, so i must not stand on node 0 or NPTS. Assignments starts the holdups at
  // 0, so the sum is 0 until they get values, whereas four even mole fractions of 0.25 already add
  // up to 1.
  double Sigma155885296(KX_IntegerSetIter& i);
  // Passes true to SegmentSums, the flag that selects between the two segment sums. Assignments
  // gives each PS(s) the default 181.8, so at first the weighted sum is 181.8 times the plain one:
  // segment flows 3 and 1 give 727.2 against 4.
  double Sigma155955120(KX_IntegerSetIter& i, KX_StringSetIter& p);
  // Passes false, which selects the other segment sum for the same node. SEGMENTS is read at the
  // call, so Assignments must have filled it from the component list; an empty set leaves the sum
  // without terms.
  double Sigma155955640(KX_IntegerSetIter& i, KX_StringSetIter& p);
  // Makes the same call as Sigma155955120 and so returns the same value at the same node. It
  // stands for the second liquid form of the parachor relation; a change to one belongs in both.
  double Sigma155956920(KX_IntegerSetIter& i, KX_StringSetIter& p);
  // The twin of Sigma155955640 for that second form. SFLOWC_ is declared over NRANGE, so the
  // iterator may stand on the end nodes too, unlike the one for the holdup sum.
  double Sigma155957560(KX_IntegerSetIter& i, KX_StringSetIter& p);
  // Elevation drops of nodes 0 to NPTS - 1. Take NPTS = 3 and node drops of 0.4, 0.3, 0.2 and 0.1
  // bar at nodes 0 to 3: this range gives 0.9, leaving out the outlet node.
  double Sigma156017672();
  // Acceleration drops over the same nodes, 0 to NPTS - 1. The upper bound is widened to long long
  // before 1 is subtracted, so even the lowest int cannot overflow.
  double Sigma156017768();
  // Friction drops over nodes 0 to NPTS - 1. NPTS is read at the call while DP_FR_ is sized by
  // NRANGE, so after a change of NPTS the assignments must run again before this sum is taken.
  double Sigma156017992();
  // Acceleration drops over nodes 0 to NPTS, both ends included. With the four example drops of
  // 0.4, 0.3, 0.2 and 0.1 the total is 1.0 bar.
  double Sigma156018056();
  // Friction drops over nodes 0 to NPTS. NPTS is itself the upper bound here, so no widening is
  // needed.
  double Sigma156018184();
  // Elevation drops over nodes 0 to NPTS, completing the three totals that count both end nodes.
  // The order of the three kinds differs from group to group, so do not infer the kind from the
  // position in this list.
  double Sigma156018792();
  // Friction drops over the interior nodes 1 to NPTS - 1, with neither end counted: 0.3 + 0.2 =
  // 0.5 bar in the example. With NPTS = 1 the range runs from 1 to 0 and contains no node.
  double Sigma156019048();
  // Elevation drops over the interior nodes 1 to NPTS - 1, the same indices as NPOINTS, although
  // DP_ELV_ itself also has entries for both ends.
  double Sigma156019368();
  // Acceleration drops over the interior nodes 1 to NPTS - 1, the third total of this range.
  double Sigma156019400();
  // Acceleration drops over nodes 1 to NPTS, which skips the inlet node but counts the outlet: 0.3
  // + 0.2 + 0.1 = 0.6 bar in the example.
  double Sigma156019560();
  // Same range and array as Sigma156017672, so the two always agree. The range 0 to NPTS - 1
  // serves two cases, both ends flowing forward and a pipe without reverse flow, hence two names
  // for one total.
  double Sigma156020136();
  // Elevation drops over nodes 1 to NPTS. It differs from Sigma156018792 by the drop of node 0
  // alone.
  double Sigma156020168();
  // The second name for the total of Sigma156017768, acceleration over nodes 0 to NPTS - 1; keep
  // the pair alike.
  double Sigma156020264();
  // Friction drops over nodes 1 to NPTS, the last of the three totals that leave out only the
  // inlet node.
  double Sigma156020328();
  // The second name for the total of Sigma156017992, friction over nodes 0 to NPTS - 1. Like the
  // other totals it builds a DropTotal tree and evaluates it afresh on each call, in bar.
  double Sigma156020968();

  // The members of KX_PIPE_INT2_MEMBERS have to be public: helpers outside the class, such as
  // LastInteriorNode in the .cpp, read pipe.NPTS directly. Keep a set ahead of the arrays indexed
  // by it, as SEGMENTS stands before PS and SFLOWC_, since members are constructed in declaration
  // order. The settings held as KX_External belong to the container and are reached with *, as in
  // (*NPTS).v(), whereas the pipe's own single members such as DPIN are used directly.
  KX_FRAME_FIELDS
};
