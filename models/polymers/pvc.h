// The suspension PVC batch reactor: one vessel charged through the feed
// multiport IN_F, venting vapour through OUT_V and drawing slurry through
// OUT_L, cooled through a jacket (IN_J, OUT_J) and optionally through
// baffles. Its contents split into four phases: vapour, liquid 1 (the
// monomer phase), liquid 2 (the aqueous phase) and the swollen polymer
// phase. The two reacting phases each hold a free-radical kinetics
// (FR_M(1) for the monomer phase, FR_P(1) for the polymer phase); side
// reactions come from the base library's reaction models. Built-in tables
// give the standard reactor sizes, the impellers' Nusselt coefficients and
// the decomposition kinetics of commercial initiators.
//
// INIT_MODE "Yes" replaces the dynamic balances by an initialisation set (a
// flash of the charge and a defined starting polymer). Units: flows kmol/hr,
// holdups kmol or kg, enthalpies GJ/kmol, duties GJ/hr, pressures bar,
// temperatures C, lengths m, volumes m3, heat-transfer coefficients kW/m2/K.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/polymers/pvc_freeradical.h"

// ---- the reactor's own parameter types

// A real parameter type with its own default value, bounds, physical
// quantity and base unit.
#define KX_PVC_REAL_PARAMETER_TYPE(Name, value, lower, upper, quantity, unit, row, col) \
  class Name : public KX_REALPARAMETER {                                                \
   public:                                                                              \
    explicit Name(bool construct = true);                                               \
    Name& operator*() { return *this; }                                                 \
    virtual const KX_Value* KX_DefaultVALUE() const;                                    \
    virtual const KX_Value* KX_DefaultLOWER() const;                                    \
    virtual const KX_Value* KX_DefaultUPPER() const;                                    \
    virtual const KX_Value* KX_DefaultPHYSICALQUANTITY() const;                         \
    virtual const KX_Value* KX_DefaultBASEUOMNAME() const;                              \
    virtual int KX_PQRow() const { return row; }                                        \
    virtual int KX_PQCol() const { return col; }                                        \
  };

// clang-format off
#define KX_PVC_REAL_PARAMETER_TYPES(y) \
  y(KX_ACT_PARAM, 1.0, -1e9, 1e9, "MolarEnthalpy", "GJ/kmol", 39, 11) \
  y(KX_AREA_PARAM_PVC, 1.0, 0.0, 1e6, "Area", "m2", 1, 1) \
  y(KX_DUTY_PARAM_PVC, 1.0, -1e5, 1e5, "HeatFlow", "GJ/hr", 13, 5) \
  y(KX_LENGTH_PARAM, 1.0, 0.0, 5e6, "Length", "m", 17, 1) \
  y(KX_RPM_PARAM, 100.0, 0.0, 1e5, "AngularVelocityRPM", "rpm", 28, 2) \
  y(KX_VOLUME_PARAM, 10.0, 0.0, 1e6, "Volume", "m3", 27, 1)
// clang-format on
KX_PVC_REAL_PARAMETER_TYPES(KX_PVC_REAL_PARAMETER_TYPE)

// A string parameter whose valid set the reactor assigns member by member:
// empty until then (any value holds).
#define KX_PVC_VALID_STRING_TYPE(Name)                                 \
  class Name : public KX_STRINGPARAMETER {                             \
   public:                                                             \
    explicit Name(bool construct = true) : KX_STRINGPARAMETER(false) { \
      if (construct) InitializeSystemAttributes();                     \
    }                                                                  \
    Name& operator*() { return *this; }                                \
    const KX_Value& KX_DefaultVALID() const override;                  \
  };
KX_PVC_VALID_STRING_TYPE(KX_VALIDSTRING)
KX_PVC_VALID_STRING_TYPE(KX_VALIDSTRING_PVC)

// The side reactions' configurations: references by name to structures,
// each element read as the structure it names.
using KX_PVC_SIDERXN_ARRAY = KX_ARRAY_I<KX_GLOBALSTRUCTUREREFNAME<KX_OVKRXNCFG>, KX_OVKRXNCFG>;

// The members in declaration order (each internal index set is registered
// just before its array).
// clang-format off
#define KX_PVC_MEMBERS(x) \
  x(Global, KX_STRINGSET, ATTSET) \
  x(Global, KX_ONOFF, DISTRIBUTION) \
  x(Global, KX_ONOFF, GPC) \
  x(Global, KX_REALPARAMETER, KW_TO_GJ_HR) /* GJ/hr per kW */ \
  x(Global, KX_INTEGERPARAMETER, NPOINTS) \
  x(Global, KX_STRINGSET, SEGATTSET) \
  x(Global, KX_REALPARAMETER, SFLOW_SCALE) \
  x(Global, KX_REALPARAMETER, SMOM_SCALE) \
  x(Global, KX_TEMPERATURE, TAMB) \
  x(Global, KX_INTEGERPARAMETER, UPPER) \
  x(Global, KX_STRINGPARAMETER, WATERID) \
  x(Global, KX_REALPARAMETER, ZMOM_SCALE) \
  x(Member, KX_COMPONENTLISTNAME, POLYNRTL) \
  x(Member, KX_COMPONENTLISTNAME, COOLING, "Component list for cooling water") \
  x(Member, KX_COMPONENTLISTNAME, DRYPOL) \
  x(Member, KX_REALPARAMETER, EPS) \
  x(Member, KX_REALPARAMETER, PI) \
  x(Member, KX_STRINGSET, POLYMER) \
  x(Member, KX_STRINGSET, SEGMENTS) \
  x(Member, KX_INTEGERPARAMETER, NSEGS) \
  x(Member, KX_STRINGSET, POLYATTSEL) \
  x(Member, KX_STRINGSET, ATTS) \
  x(Member, KX_STRINGSET, SEGATTS) \
  x(Member, KX_INTEGERPARAMETER, NINI, "Number of initiators") \
  x(IndexedArray, KX_ARRAY_I<KX_VALIDSTRING>, INITIATOR, "Initiator Name") \
  x(Member, KX_STRINGSET, INISET) \
  x(Member, KX_INTEGERPARAMETER, NAG, "Number of Agents") \
  x(IndexedArray, KX_ARRAY_I<KX_VALIDSTRING>, AGENT, "Agent Name") \
  x(Member, KX_STRINGSET, AGSET) \
  x(Member, KX_INTEGERPARAMETER, NINH, "Number of Inhibitors") \
  x(IndexedArray, KX_ARRAY_I<KX_VALIDSTRING>, INHIBITOR, "Inhibitor Name") \
  x(Member, KX_STRINGSET, INHSET) \
  x(Member, KX_INTEGERPARAMETER, NMON, "Number of monomers") \
  x(IndexedArray, KX_ARRAY_I<KX_VALIDSTRING>, MONOMER, "Monomer Name") \
  x(Member, KX_STRINGSET, MONSET) \
  x(Member, KX_STRINGSET, CINISET) \
  x(Member, KX_STRINGSET, CATSET) \
  x(Member, KX_STRINGSET, SOLSET) \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, SEGMON, (MONSET), "Segment Name") \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, SC_MC, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, POLSCALES, (POLYATTSEL)) \
  x(Member, KX_VESSTYPE, ORIENTATION, "Vessel Type") \
  x(Member, KX_HEADTYPE, H_TYPE, "Head type") \
  x(Member, KX_LMTDFLOWDIRTYPE, LMTDFLOWDIR, "Flow direction for LMTD calculation") \
  x(Member, KX_YESNO, EQHEATCAP, "Model equipment heat capacity") \
  x(Member, KX_YESNO, ENVHTTRANS, "Model heat transfer to environment") \
  x(Member, KX_STRINGPARAMETER, COMPONENT) \
  x(Member, KX_REALPARAMETER, FRAC_MIN) \
  x(Member, KX_PRESS_DIFF, PDROPR, "Pressure drop") \
  x(Member, KX_PRESS_DIFF, PDROP, "Pressure drop") \
  x(Member, KX_ENTHFLOW, Q, "Specified duty") \
  x(Member, KX_DUTY_PARAM_PVC, QMAX, "Maximum duty for optimization") \
  x(Member, KX_REALPARAMETER, QTOL, "Duty path constraint tolerance") \
  x(Member, KX_NOTYPE, DATA, "Data") \
  x(Member, KX_NOTYPE, DUMMY, "Data") \
  x(Member, KX_ENTHFLOW, Q_J, "Specified duty") \
  x(Member, KX_ENTHFLOW, Q_B, "Specified duty") \
  x(Member, KX_ENTHFLOW, QACT, "Actual duty") \
  x(Member, KX_TEMPERATURE, T, "Temperature") \
  x(Member, KX_PRESSURE, P, "Pressure") \
  x(Member, KX_PRESS_RISE, PHEAD, "Liquid head pressure") \
  x(Member, KX_ENTH_MOL, HDIFF) \
  x(Member, KX_ENTH_MOL, HOUT) \
  x(Member, KX_POSITIVE, CV, "Gas valve Cv") \
  x(Member, KX_FRACTION, AVIN) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Mixture mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, XP, (*ComponentList), "Polymer phase mole fraction") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, XP2, (*ComponentList), "Polymer phase mole fraction") \
  x(Member, KX_FRACTION, VOLFRAC, "Volume fraction of polymer") \
  x(Member, KX_VAPFRACTION, VF, "Vapor fraction in the flash") \
  x(Member, KX_LIQFRACTION, LF, "Liquid fraction in the flash") \
  x(Member, KX_LIQFRACTION, LF1, "Liquid 1 fraction in the flash") \
  x(Member, KX_LIQFRACTION, LF2, "Liquid 2 fraction in the flash") \
  x(Member, KX_LIQFRACTION, LFP, "Polymer fraction in the flash") \
  x(Member, KX_FRACTION, BETA, "Moles liquid 1 / total moles liquid") \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XMP, (*ComponentList), "Mass fractions in polymer phase") \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XMM, (*ComponentList), "Mass fractions in monomer phase") \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XMA, (*ComponentList), "Mass fractions in aqueous phase") \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, CHI, (MONSET), "Flory Huggins interaction parameter") \
  x(Member, KX_FRACTION, PHIP, "Polymer volume fraction in polymer phase") \
  x(Member, KX_FRACTION, PHIPC) \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, PSAT, (*ComponentList)) \
  x(Member, KX_POS_LARGE, ALPHA_C, "Activity => phipc") \
  x(Member, KX_VALIDSTRING_PVC, ALPHA, "Used only if phiCrit == Calculated") \
  x(Member, KX_VALIDSTRING_PVC, PHICRIT, "Method for propagation critical volfrac") \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy") \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy") \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy") \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy") \
  x(Member, KX_ENTH_MOL_LIQ, HLP, "Polymer phase molar enthalpy") \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density") \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density") \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density") \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density") \
  x(Member, KX_DENS_MOL_LIQ, RHOLP, "Polymer phase molar density") \
  x(Member, KX_DENS_MOL_LIQ, RHOP, "Dry polymer molar density") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, XPOL, (POLYMER)) \
  x(Member, KX_DENS_MASS_LIQ, RHOML1) \
  x(Member, KX_HOLDUP_MOL, M, "Total molar holdup") \
  x(Member, KX_HOLDUP_MOL_VAP, MV, "Vapor molar holdup") \
  x(Member, KX_HOLDUP_MOL_LIQ, ML, "Liquid molar holdup") \
  x(Member, KX_HOLDUP_MOL_LIQ, ML1, "Liquid 1 molar holdup") \
  x(Member, KX_HOLDUP_MOL_LIQ, ML2, "Liquid 2 molar holdup") \
  x(Member, KX_HOLDUP_MOL_LIQ, MLP, "Polymer phase molar holdup") \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdup") \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MASS>, MMC, (*ComponentList), "Component charge") \
  x(TextIndexedArray, KX_ARRAY_S<KX_PERCENT>, PHM, "Parts per 100 monomer") \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MCV, (*ComponentList), "Component holdup in vapor") \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MCM, (*ComponentList), "Component holdup in monomer") \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MCP, (*ComponentList), "Component holdup in polymer") \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MCA, (*ComponentList), "Component holdup in aqueous") \
  x(Array, KX_ARRAY_S<KX_K_VALUE>, K1, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_K_VALUE>, K2, (*ComponentList)) \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy") \
  x(Member, KX_HOLDUP_HEAT, E_J, "Jacket Internal energy") \
  x(Member, KX_VOLUME, VV, "Vapor volume") \
  x(Member, KX_VOLUME, VL, "Liquid volume") \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume") \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume") \
  x(Member, KX_VOLUME, VSLURRY, "Liquid+Polymer volume") \
  x(Member, KX_FRACTION, VLIQFRAC, "Total liquid volume fraction") \
  x(Member, KX_VOLUME, VP, "Polymer phase volume") \
  x(Member, KX_VOLUME, VPDRY, "unswolen polymer volume") \
  x(Member, KX_LENGTH, LEVEL, "Liquid level") \
  x(Member, KX_FLOW_MOL_VAP, FV_VENT, "Vapor vent flow rate") \
  x(Member, KX_FLOW_MOL_LIQ, FL_OVER, "Liquid overflow rate") \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean temperature difference") \
  x(Member, KX_TEMPERATURE, T_MED, "Heating/cooling medium temperature") \
  x(Member, KX_TEMPERATURE, T_MED_IN, "Heating/cooling medium inlet temperature") \
  x(Member, KX_TEMPERATURE, T_MED_OUT, "Heating/cooling medium outlet temperature") \
  x(Member, KX_HT_COEF_AREA, UA, "Overall heat transfer coefficient x area") \
  x(Member, KX_CP_MASS, HEATCP, "Heating/cooling medium mass heat capacity") \
  x(Member, KX_FLOW_MASS, FL_MED, "Heating/cooling medium mass flow rate") \
  x(Member, KX_HOLDUP_HEAT, QCUM, "Cumulative heating duty") \
  x(Member, KX_HOLDUP_MASS, FL_MEDCUM, "Cumulative heating medium flow") \
  x(Member, KX_MASS, EQUIPMASS, "Mass of vessel") \
  x(Member, KX_CP_MASS, EQUIPCP, "Specific heat capacity of vessel") \
  x(Member, KX_ENTHFLOW, QENV, "Rate of heat transfer to environment") \
  x(Member, KX_HEAT_TRANS_COEFF, UENV, "Heat trans. coeff. for heat transfer to environment") \
  x(Member, KX_AREA, AENV, "Area for heat transfer to environment") \
  x(IndexedArray, KX_ARRAY_I<KX_STRINGPARAMETER>, RXNSP, "Polymer phase reactions") \
  x(IndexedArray, KX_ARRAY_I<KX_STRINGPARAMETER>, RXNSM, "Monomer phase reactions") \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, FIXRATES, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATES, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSC, (ATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSG, (SEGMENTS, SEGATTS)) \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, FIXRSC, (ATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, FIXRSG, (SEGMENTS, SEGATTS)) \
  x(Member, KX_HOLDUP_MASS, MASS_POL_MON, "Polymer generated in monomer phase") \
  x(Member, KX_HOLDUP_MASS, MASS_POL_POL, "Polymer generated in polymer phase") \
  x(Array, KX_ARRAY_S<KX_REACTION_MASS>, RIP, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REACTION_MASS>, RIM, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REACTION_MASS>, RIA, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REACTION_MASS>, RIP_, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REACTION_MASS>, RIM_, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REACTION>, RATESP, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REACTION>, RATESM, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_REACTION>, RATESA, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, MSC, (ATTS)) \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSCP, (ATTS)) \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSCM, (ATTS)) \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSCA, (ATTS)) \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSCP_, (ATTS)) \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSCM_, (ATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, MSG, (SEGMENTS, SEGATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSGP, (SEGMENTS, SEGATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSGM, (SEGMENTS, SEGATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSGA, (SEGMENTS, SEGATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSGP_, (SEGMENTS, SEGATTS)) \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSGM_, (SEGMENTS, SEGATTS)) \
  x(Member, KX_ZMOM_MASS, ZMOMC) \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS)) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, SFRAC, (SEGMENTS)) \
  x(Member, KX_SMOM_MASS, SMOMC) \
  x(Member, KX_TMOM_MASS, TMOMC) \
  x(Member, KX_POSITIVE, DPN, "Av degree of polymerization") \
  x(Member, KX_POSITIVE, DPW, "Av degree of polymerization") \
  x(Member, KX_POSITIVE, DPZ, "Av degree of polymerization") \
  x(Member, KX_MOLWEIGHT, MWN, "Average distribution MW") \
  x(Member, KX_MOLWEIGHT, MWW, "Average distribution MW") \
  x(Member, KX_MOLWEIGHT, MWZ, "Average distribution MW") \
  x(Member, KX_POSITIVE, PDI, "Polydispersity Index") \
  x(Member, KX_POSITIVE, FLCB) \
  x(Member, KX_POS_LARGE, IV) \
  x(Member, KX_REALPARAMETER, KPRIME) \
  x(Member, KX_REALPARAMETER, APRIME) \
  x(Member, KX_INTEGERSET, RSET) \
  x(IndexedArray, KX_ARRAY_I<KX_INTEGERPARAMETER>, RARRAY) \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, N, (RSET)) \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, LOGN, (RSET)) \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, W, (RSET)) \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, WM, (RSET)) \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, WC_INST, (RSET)) \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, WINST_M, (RSET)) \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, WINST_P, (RSET)) \
  x(Member, KX_REALPARAMETER, ITAU) \
  x(Member, KX_REALPARAMETER, IBETA) \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWSEGS, (SEGMENTS), "Segment molweights") \
  x(Member, KX_FRACTION, INSTMONFRAC) \
  x(Port, KX_KX_MIMATERIALPORT, IN_F, "Feed (Zero or more)", KX_DirInput, KX_HostMaterial) \
  x(Port, KX_MATERIALPORT, OUT_V, "Vapor (Zero or one)", KX_DirOutput, KX_HostMaterial) \
  x(Port, KX_MATERIALPORTRP, OUT_L, "Slurry (Zero or one)", KX_DirOutput, KX_HostMaterialRP) \
  x(Port, KX_MAINPORT, IN_J, "Jacket (Zero or one)", KX_DirInput, KX_HostJacket) \
  x(Port, KX_MAINPORT, OUT_J, "Jacket outlet (Zero or one)", KX_DirOutput, KX_HostJacket) \
  x(HiddenPort, KX_CONTROLPORT, OUTPUTSIGNAL2, nullptr, KX_DirOutput) \
  x(Member, KX_MOLWEIGHT, MWL1) \
  x(Member, KX_MOLWEIGHT, MWL2) \
  x(Member, KX_MOLWEIGHT, MWP) \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWSG, (SEGMENTS)) \
  x(Member, KX_MOLWEIGHT, MWSEG, "Average segment MW") \
  x(Member, KX_STRINGPARAMETER, RIGOR) \
  x(Member, KX_YESNO, INIT_MODE, "Initialize mode?") \
  x(Member, KX_YESNO, INIT_POLYMER, "Polymer present at time 0?") \
  x(Member, KX_YESNO, LEVEL_CALC, "Use vessel geometry to calulate level?") \
  x(Member, KX_YESNO, REVERSE_VENT, "Allow reverse flow in vent to regulate pressure?") \
  x(Member, KX_YESNO, VENT_VALVE, "Use a valve for vent?") \
  x(Member, KX_YESNO, INSTANTANEOUSPROPS, "Calculate Instantaneous Props?") \
  x(Member, KX_REALPARAMETER, TARGET, "Conversion Target") \
  x(Member, KX_PERCENT, CONVERSION) \
  x(Member, KX_YESNO, PARTITION, "Use partition coeff for polymer phase?") \
  x(Member, KX_VALIDSTRING_PVC, FLORYCHI, "Flory-Huggins Chi method") \
  x(Member, KX_YESNO, EBAL, "Energy Balance?") \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, ZM, (*ComponentList), "Mass fraction") \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, ZMR, (*ComponentList)) \
  x(Member, KX_HOLDUP_MASS, MM, "Total charge") \
  x(TextIndexedArray, KX_ARRAY_S<KX_K_VALUE>, KP, "k-value L1 basis") \
  x(TextIndexedArray, KX_ARRAY_S<KX_K_VALUE>, KP2, "k-value L2 basis") \
  x(Array, KX_ARRAY_S<KX_ACT_COEFF_LIQ>, GAM_P, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_ACT_COEFF_LIQ>, GAM_A, (*ComponentList)) \
  x(Member, KX_REALPARAMETER, TAU_KPY, "Kvalue time constant") \
  x(Member, KX_REALPARAMETER, NC) \
  x(Member, KX_REALPARAMETER, NSEG) \
  x(Member, KX_POS_LARGE, KTC) \
  x(Member, KX_VALIDSTRING_PVC, CHARGESPEC, "Charge basis: holdups or composition") \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH4>, PFLASH4) \
  x(Member, KX_VALIDSTRING_PVC, PROPMETHOD, "Method to calculate properties") \
  x(Member, KX_POLKINETICSMETHOD, POLMETHOD, "Dorvane PROCEDURE or open EQUATION kinetics?") \
  KX_PVC_PHASE_KINETICS_MEMBERS(x) \
  x(Member, KX_FRACTION, RADICALEFFICIENCY, "Radical efficiency of all initiators") \
  x(Member, KX_INTEGERPARAMETER, DBNINI, "Number of database initiators") \
  x(IndexedArray, KX_ARRAY_I<KX_STRINGPARAMETER>, DBINITIATOR, "Initiator Name") \
  x(Member, KX_STRINGSET, INITIATORSET) \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, DBAINI, (INITIATORSET), "Decomposition pre-expontial rate constant") \
  x(Array, KX_ARRAY_S<KX_ACT_PARAM>, DBEINI, (INITIATORSET), "Decomposition activation energy") \
  x(Array, KX_ARRAY_S<KX_VALIDSTRING>, INITYPE, (INISET), "Initiator Type") \
  x(Member, KX_VALIDSTRING_PVC, INITIATORPARTITION, "Method for initiator partitioning") \
  x(Member, KX_STRINGSET, IMPELLERSET) \
  x(Member, KX_STRINGSET, REACTORSIZESET) \
  x(Member, KX_VALIDSTRING_PVC, REACTORSIZE, "Reactor Size") \
  x(Array, KX_ARRAY_S<KX_VOLUME_PARAM>, DBVSTD, (REACTORSIZESET), "Reactor total volume") \
  x(Array, KX_ARRAY_S<KX_LENGTH_PARAM>, DBDSTD, (REACTORSIZESET), "Tank Diameter") \
  x(Array, KX_ARRAY_S<KX_LENGTH_PARAM>, DBHSTD, (REACTORSIZESET), "Tank height T/T") \
  x(Array, KX_ARRAY_S<KX_RPM_PARAM>, DBRPM, (REACTORSIZESET), "Rotation speed") \
  x(Array, KX_ARRAY_S<KX_LENGTH_PARAM>, DBDIMP, (REACTORSIZESET), "Impeller diameter") \
  x(Member, KX_VOLUME, V, "Reactor total volume") \
  x(Member, KX_LENGTH, D, "Tank Diameter") \
  x(Member, KX_LENGTH, H, "Tank height T/T") \
  x(Member, KX_LENGTH, L_TANK, "Vessel length") \
  x(Member, KX_VEL_ANGULAR, RPM, "Rotation speed") \
  x(Member, KX_LENGTH, DIMP, "Impeller diameter") \
  x(Member, KX_AREA, AMAX_J, "Max. jacket heat transfer area") \
  x(Member, KX_VALIDSTRING_PVC, IMPELLERTYPE, "Impeller Type") \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, DBFIMP, (IMPELLERSET), "F coefficient for Nusselt equation") \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, DBAIMP, (IMPELLERSET), "a coefficient for Nusselt equation") \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, DBBIMP, (IMPELLERSET), "b coefficient for Nusselt equation") \
  x(Member, KX_NOTYPE, FIMP, "F coefficient for Nusselt equation") \
  x(Member, KX_NOTYPE, AIMP, "a coefficient for Nusselt equation") \
  x(Member, KX_NOTYPE, BIMP, "b coefficient for Nusselt equation") \
  x(Member, KX_VALIDSTRING_PVC, HEATTRANSFERMODEL, "Choose heat transfer model") \
  x(Member, KX_YESNO, BAFFLES, "Cooling baffles present?") \
  x(Member, KX_VALIDSTRING_PVC, JACKETMODEL, "Choose jacket model") \
  x(Member, KX_REALPARAMETER, GAL_TO_M3) \
  x(Member, KX_REALPARAMETER, FT_TO_M) \
  x(Member, KX_AREA_PARAM_PVC, JAREA) \
  x(Member, KX_TEMPERATURE, TCOLD, "Cold water temperature") \
  x(Member, KX_TEMPERATURE, TAPPROACH, "Temperature approach") \
  x(Member, KX_FLOW_MASS, FMIN, "Minimum cooling water flow rate") \
  x(Member, KX_REALPARAMETER, MW_WATER) \
  x(Member, KX_DENS_MASS_LIQ, DENS_MIX) \
  x(Member, KX_VISC_LIQ, VIS_MIX) \
  x(Member, KX_VISC_LIQ, VIS_WATER) \
  x(Member, KX_VISC_LIQ, VIS_WATER2) \
  x(Member, KX_FRACTION, PHI) \
  x(Member, KX_HOLDUP_MASS, MSLURRY) \
  x(Member, KX_POS_LARGE, RE_R) \
  x(Member, KX_COND_LIQ, K_MIX, "Thermal conductivity of the mixture") \
  x(Member, KX_COND_LIQ, K_W, "Thermal conductivity of water") \
  x(Member, KX_COND_LIQ, K_W2, "Thermal conductivity of water") \
  x(Member, KX_COND_LIQ, K_PVC, "Thermal conductivity of PVC") \
  x(Member, KX_POS_LARGE, PR_R) \
  x(Member, KX_CP_MASS, CPP, "Heat capacity") \
  x(Member, KX_CP_MASS, CPP2, "Heat capacity") \
  x(Member, KX_CP_MOL, CPM, "Heat capacity") \
  x(Member, KX_CP_MOL, CPW, "Heat capacity") \
  x(Member, KX_CP_MOL, CP_MIX, "Heat capacity") \
  x(Member, KX_MOLWEIGHT, MWMIX) \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XMIX, (*ComponentList), "Mass fractions in polymer phase") \
  x(Member, KX_POS_LARGE, NU_R) \
  x(Member, KX_HEAT_TRANS_COEFF, H_R, "Heat transfer coefficient") \
  x(Member, KX_TEMPERATURE, T_J, "Jacket outlet temperature") \
  x(Member, KX_LENGTH, DPIPE_J, "Jacket pipe diameter => vel => Re") \
  x(Member, KX_LENGTH, DEQ_J) \
  x(Member, KX_LENGTH, LPIPE_J, "Jacket pipe Length => Gz => h") \
  x(Member, KX_POS_LARGE, PR_J, "Parameters") \
  x(Member, KX_POS_LARGE, RE_J, "Parameters") \
  x(Member, KX_POS_LARGE, RE_, "Parameters") \
  x(Member, KX_POS_LARGE, NU_J, "Parameters") \
  x(Member, KX_POS_LARGE, NUT_J, "Parameters") \
  x(Member, KX_POS_LARGE, NUL_J, "Parameters") \
  x(Member, KX_POS_LARGE, GZ_J, "Parameters") \
  x(Member, KX_HEAT_TRANS_COEFF, H_J, "Heat transfer coefficient") \
  x(Member, KX_HEAT_TRANS_COEFF, U_J, "Heat transfer coefficient") \
  x(Member, KX_COND_LIQ, KW_J, "Thermal conductivity jacket water") \
  x(Member, KX_CP_MOL, CP_J, "Heat capacity") \
  x(Member, KX_VISC_LIQ, VIS_J, "Mixture viscosity") \
  x(Member, KX_DENS_MASS, DENS_J, "water density(jacket)") \
  x(Member, KX_VELOCITY, VEL_J, "Velocity Jacket Side") \
  x(Member, KX_REALPARAMETER, NJACKETS, "# of jacket sections => vel => Re") \
  x(Member, KX_COND_LIQ, H_METALR, "Thermal conductivity of the reactor wall") \
  x(Member, KX_HEAT_TRANS_COEFF, H_FR, "Reactor Fouling") \
  x(Member, KX_HEAT_TRANS_COEFF, H_FJ, "Jacket Fouling") \
  x(Member, KX_CONDUCTIVITY, K_J, "Thermal conductivity jacket wall") \
  x(Member, KX_LENGTH, L_PVC, "Reactor fouling: thickness of PVC film") \
  x(Member, KX_LENGTH, L_J, "Jacket wall thickness") \
  x(Member, KX_VOLUME, VOL_J, "Jacket volume => thermal inertia") \
  x(Member, KX_REALPARAMETER, RE_MIN) \
  x(Member, KX_REALPARAMETER, RE_MAX) \
  x(Member, KX_FRACTION, AV) \
  x(Member, KX_TEMPERATURE, T_B, "Jacket temperature") \
  x(Member, KX_PRESSURE, P_B, "Jacket pressure") \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_B, (*COOLING)) \
  x(Member, KX_LENGTH, DPIPE_B, "Jacket pipe diameter") \
  x(Member, KX_LENGTH, DEQ_B) \
  x(Member, KX_LENGTH, LPIPE_B, "Jacket pipe Length") \
  x(Member, KX_POS_LARGE, PR_B, "Parameters") \
  x(Member, KX_POS_LARGE, RE_B, "Parameters") \
  x(Member, KX_POS_LARGE, NU_B, "Parameters") \
  x(Member, KX_POS_LARGE, GZ_B, "Parameters") \
  x(Member, KX_HEAT_TRANS_COEFF, H_B, "Heat transfer coefficient") \
  x(Member, KX_HEAT_TRANS_COEFF, U_B, "Heat transfer coefficient") \
  x(Member, KX_AREA, A_B, "Baffle heat transfer area") \
  x(Member, KX_COND_LIQ, K_B, "Thermal conductivity of the mixture") \
  x(Member, KX_CP_MOL, CP_B, "Heat capacity") \
  x(Member, KX_VISCOSITY, VIS_B, "Mixture viscosity") \
  x(Member, KX_DENS_MASS, DENS_B, "water density(jacket)") \
  x(Member, KX_VELOCITY, VEL_B, "Velocity Jacket Side") \
  x(Member, KX_REALPARAMETER, NBAFFLES, "Number of sections in baffles") \
  x(Member, KX_HEAT_TRANS_COEFF, H_FB, "Baffle Fouling:Heat transfer coefficient") \
  x(Member, KX_INTEGERPARAMETER, NSIDERXNS, "number of side reactions") \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATEOVK, (*ComponentList), "OVK component reaction rates") \
  x(IndexedArray, KX_PVC_SIDERXN_ARRAY, SIDERXN) \
  x(IndexedArray, KX_ARRAY_I<KX_OVKRXNCFGMODEL>, IRXNCFGMODEL) \
  x(IndexedArray, KX_ARRAY_I<KX_OVKRXNMODEL>, IRXNMODEL)
// clang-format on

// The phase kinetics of the monomer phase and of the polymer phase, each
// one element. Their elements' externals MWS, RHOL and X are bound to the
// reactor's component molecular weights and to the phase's own density and
// composition (liquid 1 for the monomer phase, the polymer phase's).
#define KX_PVC_PHASE_KINETICS_MEMBERS(x)                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PVC_FREERADICAL>, FR_M) x(Externals, FR_M, "MWS\0MWC\0RHOL\0RHOL1\0X\0X1\0") \
      x(IndexedArray, KX_ARRAY_I<KX_PVC_FREERADICAL>, FR_P) x(Externals, FR_P, "MWS\0MWC\0RHOL\0RHOLP\0X\0XP\0")

// Suffixes tell which phase a member belongs to, and one phase goes by two spellings: 1 and M are
// the monomer phase (X1 in moles, XMM in mass), 2 and A the aqueous phase (X2, XMA), P the polymer
// phase and V the vapour. MC holds a component's total holdup, while MCV, MCM, MCA and MCP hold
// its share in each phase. For example 10 kmol split as 1, 4, 2 and 3 belongs to MC = 10. A new
// phase quantity should follow both the suffix and the basis, moles or mass, of its neighbours.
class KX_PVC : public KX_GENERICMODEL {
  // The base named here has to stay the same as the one in the class head above, since the two are
  // written out separately and a change of base needs both. The access label that follows is set
  // explicitly, so the declarations after it do not depend on whatever access level the macro's
  // expansion ends with.
  KX_FRAME(KX_PVC, KX_GENERICMODEL)
 public:
  // The set-union functions of the assignments: the names of the initiator,
  // agent, inhibitor and monomer elements, the distribution points and the
  // database initiators, each one function-local set shared by every
  // reactor and refilled on each call.
  KX_SetValue& UnionFn247637608();
  // The returned reference points into storage shared by all reactors, not into this one. If
  // reactor A keeps the reference and reactor B then calls the same function, A's reference shows
  // B's names. Copy or assign the set at once, before another call of the same function can refill
  // it.
  KX_SetValue& UnionFn247638928();
  // Each of these functions has its own local set, so calling one leaves the result of another
  // intact. Just a second call of the same function overwrites what the first one returned,
  // whichever reactor makes it.
  KX_SetValue& UnionFn247735896();
  // The content is as old as the last call. Renaming an element or changing a count such as NINH
  // does not touch a set that was filled earlier, so the assignment has to run again before arrays
  // declared over the resulting set, such as INITYPE over INISET or SEGMON over MONSET, can follow
  // the change.
  KX_SetValue& UnionFn247737056();
  // C++ serialises the first construction of a function-local static, but not the refill on later
  // calls. Callers therefore have to run one after another, even when they work on different
  // reactor objects, because the set behind the reference is the same.
  KX_SetValue& UnionFn247773896();
  // The database initiators and the reactor's own initiators are separate index sets. DBAINI and
  // DBEINI run over INITIATORSET, while INITYPE runs over INISET, so a key valid in one need not
  // exist in the other. Look up kinetics by a name from INITIATORSET, not by an element of INISET.
  KX_SetValue& UnionFn248416936();

  // The sums of the equations, each the value of the run its equation
  // sends, as the builders below make it (see pvc_numeric.cpp).
  double Sigma292448400(KX_StringSetIter& component);
  // Without a component argument the sum is one number for the whole reactor. It is a plain double
  // taken from the values the members have during the call, so it does not follow later changes
  // and has to be called again after each new set of values.
  double Sigma292449104();
  // The digits are just part of the identifier and say nothing about the terms added. Declaration,
  // definition and callers have to carry the same digits, so a rename must be made in all of them
  // together or the program will not link.
  double Sigma292449520();
  // The parameter is unnamed here, but the caller still has to supply an iterator. It is taken by
  // non-const reference, so a temporary will not bind: pass the named iterator of the loop over
  // the components.
  double Sigma292507280(KX_StringSetIter&);
  // The number computed here and the expression its builder sends describe the same sum. Changing
  // a term, a factor or the set in one of them means changing the other too, otherwise the
  // evaluated equation and the sent equation would no longer agree.
  double Sigma292507376();
  double Sigma292949616();
  // This sum belongs to an equation written once per component, so its result holds just for the
  // component the iterator stands on. With four components there are four values, and one of them
  // cannot be kept and reused for the next component.
  double Sigma292954256(KX_StringSetIter& component);
  // Floating-point addition depends on the order of the terms. In doubles 0.1 + 0.2 + 0.3 gives
  // 0.6000000000000001, while 0.3 + 0.2 + 0.1 gives 0.6. Walk the set in the same order as the
  // builder when results are compared, and compare with a tolerance rather than for equality.
  double Sigma292958576();
  double Sigma292974696();
  // Some of the sets summed over can be empty, as the feed port accepts zero or more streams. A
  // sum returned as a double has to start from zero and stay there when nothing is added, so that
  // its equation keeps a defined value.
  double Sigma292989264();
  double Sigma292989968();
  double Sigma292993168();
  double Sigma292993808();
  double Sigma292993840();
  // Because the iterator arrives by reference, moving it inside the function would also move the
  // caller's loop, which could then skip components. The definition must read the current position
  // and leave it unchanged.
  double Sigma293029296(KX_StringSetIter&);
  double Sigma293029776();
  double Sigma293031120();
  // There are eighteen of these sums but ten builders below, so at least one builder stands behind
  // more than one sum. ComponentTotal is made for that, since its array is an argument. Before
  // editing a builder, find all the sums that share it.
  double Sigma293031728();

  // The runs of those sums (the sets read through s): an array over the
  // components; the monomers' holdups; the side reactions' rates of
  // component c; the segments' mean weight at the charge (SFRAC MWSG) and
  // at the outlet (MWSG SFRAC); the feeds' flow of c and enthalpy flow; the
  // segment attributes' holdups; the segment flows; the segments' "SFLOW"
  // holdups.
  template <class Array>
  kx::Ex ComponentTotal(kx::EqnSink& s, Array& array) {
    // The component set is read through the sink, and the static_cast selects its KX_STRINGSET
    // view at compile time, with no check at run time. The lambda gives one term per component,
    // indexed by the iterator's key, and wraps it in kx::Ex so the sum stays an expression instead
    // of a number. For Z with entries 0.2, 0.3 and 0.5 the result stands for Z(a) + Z(b) + Z(c),
    // worth 1.0. Pass just arrays declared over ComponentList: CHI covers MONSET and Z_B covers
    // COOLING, so their keys do not match this loop.
    return kx::Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                                     [&](KX_StringSetIter& c) { return kx::Ex((*array)(c.v())); });
  }
  // The run covers the monomers alone, unlike ComponentTotal, which takes in every component. With
  // 60 kmol of monomer and 100 kmol of water this sum is 60, while the component total would be
  // 160. A component enters it by being a monomer of the reactor, not by being present in the
  // monomer phase.
  kx::Ex MonomerHoldups(kx::EqnSink& s);
  // The component is fixed by the caller and the run goes over the side reactions, so an equation
  // over all components calls this once per component. Terms add with their signs: rates of 0.3
  // and -0.1 for the same component leave a net 0.2. The number of terms follows the configured
  // side reactions, not the number of components.
  kx::Ex SideRates(kx::EqnSink& s, const char* c);
  // Each segment's weight is multiplied by its fraction, which gives a true mean just when the
  // fractions in SFRAC add up to 1. With fractions 0.9 and 0.1 and weights 60 and 80 the sum is 54
  // + 8 = 62. If the fractions added up to 0.5, the result would be half as large, since nothing
  // here divides by their total.
  kx::Ex SegmentWeight(kx::EqnSink& s);
  // This has the same value as SegmentWeight, but the factors stand in the other order, so the two
  // build different expressions. Keep them apart where the exact form of the sent equation
  // matters, and change the weighting in both if it ever changes.
  kx::Ex OutletSegmentWeight(kx::EqnSink& s);
  // The run goes over the streams joined to the multiport IN_F for one component. Feeds bringing
  // 10 and 5 kmol/hr of that component give 15 kmol/hr. The port may have no stream at all, so
  // code using this sum cannot count on a first feed existing.
  kx::Ex FeedFlow(kx::EqnSink& s, const char* c);
  // Each stream adds its molar flow times its molar enthalpy, and kmol/hr times GJ/kmol gives
  // GJ/hr, the unit of the duties, so no conversion factor is needed. A feed of 100 kmol/hr at
  // -0.28 GJ/kmol adds -28 GJ/hr. Negative terms are normal, because enthalpies depend on the
  // reference state.
  kx::Ex FeedEnthalpy(kx::EqnSink& s);
  // Segment attributes need two keys, a segment from SEGMENTS and an attribute from SEGATTS, as
  // the arrays MSG and RSG show. Attributes that belong to the whole polymer are kept apart, in
  // arrays over ATTS such as MSC, and are not part of this run.
  kx::Ex SegmentAttributes(kx::EqnSink& s);
  // The terms are taken per segment, so a copolymer with two segments gives two terms and a
  // homopolymer one. Dividing one segment's flow by such a total gives its fraction: flows of 9
  // and 1 total 10 and make fractions of 0.9 and 0.1. A total of zero, with no polymer yet, has no
  // such fractions.
  kx::Ex SegmentFlows(kx::EqnSink& s);
  // Despite the name, the terms are holdups, amounts present in the vessel, not rates. Just the
  // attribute with the key "SFLOW" is taken for each segment, so that key has to be in the segment
  // attribute set or the lookup has nothing to find.
  kx::Ex SegmentMassFlows(kx::EqnSink& s);

  // The parts of the equation section, in the order sent.
  void PropertyEquations(kx::EqnSink& s);        // groups 1 to 5, 64 to 83
  // These equations and the initialisation set are alternatives chosen by INIT_MODE. Both belong
  // to group 84, so adding a balance here without thinking of the other mode can leave a variable
  // with no equation there.
  void OperationEquations(kx::EqnSink& s);       // group 84, dynamic run
  // Coefficients are in kW/m2/K but duties in GJ/hr, so a product of coefficient, area and
  // temperature difference comes out in kW and needs KW_TO_GJ_HR. One kW is 0.0036 GJ/hr: 0.5
  // kW/m2/K over 100 m2 at 20 K is 1000 kW, or 3.6 GJ/hr. Leaving the factor out would overstate
  // the duty about 278 times.
  void HeatTransferEquations(kx::EqnSink& s);    // group 84, "Calc U"
  // With the dynamic balances gone, the holdups have to be settled by the flash of the charge and
  // the defined starting polymer instead. A variable that the dynamic set determines therefore
  // needs an equation or a fixed value here as well, so that the number of equations still matches
  // the number of unknowns.
  void InitialisationEquations(kx::EqnSink& s);  // group 84, INIT_MODE "Yes"
  // This part is sent last, after the equations that settle the phases and the balances. The
  // distribution arrays N, LOGN, W and WM share the index set RSET, so a change in the number of
  // points has to reach that set before these equations are built over it.
  void PolymerOutputs(kx::EqnSink& s);           // group 84, distribution and polymer properties

  // C++ constructs data members in declaration order and destroys them in reverse, so in the
  // member table a set has to come before the arrays over it: SEGMENTS stands ahead of SFRAC, RSET
  // ahead of N, COOLING ahead of Z_B. Put a new array after its index sets. Member function bodies
  // inside the class, such as ComponentTotal's, may still use members declared further down,
  // because they are compiled as if the class were already complete.
  KX_FRAME_FIELDS
};
