// The column stage's data model and set-up: its members in registration
// order with their classes and descriptions, its option types, the
// statements of its assignments with their values under the options that
// select them, the internal index sets that decide which submodels exist,
// the equations of the external-condenser inlet and the overall holdup with
// the internal connections, the procedure call sites, and the faults mended
// (elements configured only inside their final index sets).
#include <sstream>

#include "models/columns/stage.h"
#include "procedures/call_sites.h"
#include "procedures/reaction_call_sites.h"
#include "test_support.h"

using namespace testing_support;

namespace stage_setup {

// Adds nothing to HostTest beyond a suite name for the tests below. GoogleTest makes one fixture
// object for each TEST_F, so a test that loops over several cases gets no new set-up between them
// and has to call kvt::ResetSession() itself.
class StageSetupTest : public HostTest {};

// Every registered member, "NAME [class] description": the 34 global links,
// then the stage's own members in declaration order, each internal index set
// just before the array it sizes.
const char* const kMembers = R"(VQVERSION [KX_Global<KX_STRINGPARAMETER>] -
DEL_PL [KX_Global<KX_REALPARAMETER>] -
DEL_PU [KX_Global<KX_REALPARAMETER>] -
DEL_VL [KX_Global<KX_REALPARAMETER>] -
DEL_VU [KX_Global<KX_REALPARAMETER>] -
DELTA_T [KX_Global<KX_REALPARAMETER>] -
EPS [KX_Global<KX_REALPARAMETER>] -
F_MAX [KX_Global<KX_REALPARAMETER>] Flow rate upper limit (kmol/hr)
F_MIN [KX_Global<KX_REALPARAMETER>] -
GLOBALLIQHEAD [KX_Global<KX_YESNO>] Liquid outlet pressure includes hydrostatic head
GLOBALTIMESCALER [KX_Global<KX_TIMESCALERPARAMETER>] Seconds per model time unit
KTC [KX_Global<KX_REALPARAMETER>] RiviDuviv tuning parameter for fictitious controller
LARGE [KX_Global<KX_REALPARAMETER>] -
ONE [KX_Global<KX_REALPARAMETER>] -
P_MAX [KX_Global<KX_REALPARAMETER>] Pressure upper limit (bar)
P_MIN [KX_Global<KX_REALPARAMETER>] Pressure lower limit (bar)
PI [KX_Global<KX_REALPARAMETER>] -
T_MAX [KX_Global<KX_REALPARAMETER>] Temperature upper limit (C)
T_MIN [KX_Global<KX_REALPARAMETER>] Temperature lower limit (C)
TAMB [KX_Global<KX_TEMPERATURE>] Ambient Temperature
TOL_MCP [KX_Global<KX_REALPARAMETER>] RiviDuviv tolerance to prevent singularity when Mcp = 0
UCF1 [KX_Global<KX_REALPARAMETER>] -
UCF12 [KX_Global<KX_REALPARAMETER>] -
UCF13 [KX_Global<KX_REALPARAMETER>] -
UCF18 [KX_Global<KX_REALPARAMETER>] -
UCF2 [KX_Global<KX_REALPARAMETER>] -
UCF6 [KX_Global<KX_REALPARAMETER>] -
UCF8 [KX_Global<KX_REALPARAMETER>] -
UEC1 [KX_Global<KX_REALPARAMETER>] -
UEC4 [KX_Global<KX_REALPARAMETER>] -
UEC6 [KX_Global<KX_REALPARAMETER>] -
UEC7 [KX_Global<KX_REALPARAMETER>] -
V_HEEL [KX_Global<KX_REALPARAMETER>] -
ZERO [KX_Global<KX_REALPARAMETER>] -
TIMESCALER [KX_TIMESCALERPARAMETER] -
BLOCKVERSION [KX_STRINGPARAMETER] -
LATESTVERSION [KX_REALPARAMETER] -
MJ_TO_GJ [KX_REALPARAMETER] -
STAGENUMBER [KX_INTEGERPARAMETER] Stage number
NSTAGE [KX_INTEGERPARAMETER] Number of stages in column
VALIDPHASES [KX_VALIDFWFLASHPHASETYPE] Valid phases
STAGETYPE [KX_INTEGERPARAMETER] Type of stage
PUMPAB [KX_STRINGSET] -
SCOPT [KX_SCOPTTYPE_STAGE] Subcooling option
DECONE [KX_INTEGERPARAMETER] Top stage and decanter
RTYPE [KX_REACVAL_STAGE] Reaction type
FLOWOPT [KX_FLOWOPTTYPE_STAGE] Flow option in stream vector passed to USER reaction
HEATOPT [KX_HEATOPTTYPE] Heat transfer option
LMTDFLOWDIR [KX_LMTDFLOWDIRTYPE] Flow direction for LMTD calculation
ORIENTATION [KX_VESSTYPE] Vessel Type
H_TYPE [KX_HEADTYPE] Head type
LIQUIDHEAD [KX_YESNO] Liquid outlet pressure includes hydrostatic head
BLOCKID [KX_STRINGPARAMETER] Name of block
SECT [KX_INTEGERPARAMETER] Section number in column
TPTYPE [KX_INTEGERPARAMETER] VELMAR option type
RCTID [KX_STRINGPARAMETER] Reaction ID
NINT [KX_INTEGERPARAMETER] Size of integer workspace vector
NREAL [KX_INTEGERPARAMETER] Size of real workspace vector
NINTB [KX_INTEGERPARAMETER] Size of block integer workspace vector
NREALB [KX_INTEGERPARAMETER] Size of block real workspace vector
NINTW [KX_INTEGERPARAMETER] Size of integer work vector
NREALW [KX_INTEGERPARAMETER] Size of real work vector
LHOLDBASIS [KX_HOLDUPBASIS_STAGE] -
VHOLDBASIS [KX_HOLDUPBASIS_STAGE] -
NR [KX_INTEGERPARAMETER] Number of reactions
REACTIONS [KX_INTEGERSET] -
MODTYPE [KX_STRINGPARAMETER] Model type
NHYPASS [KX_INTEGERPARAMETER] VELMAR Hydraulics Option
HYPASS [KX_INTEGERSET] -
EFFTYPE [KX_EFFICTYPE] Efficiency type
DEL_VL1 [KX_REALPARAMETER] Lower liquid 1 volume limit (fraction of range)
DEL_VL2 [KX_REALPARAMETER] Lower liquid 2 volume limit (fraction of range)
COMP3PHASE [KX_STRINGSET] -
COMPVELMAR [KX_STRINGSET] -
COMPSUB [KX_STRINGSET] -
NEWVELMAR [KX_LOGICALPARAMETER] -
EQHEATCAP [KX_YESNO] Model equipment heat capacity
ENVHTTRANS [KX_YESNO] Model heat transfer with environment
REVERSEFLOW [KX_LOGICALPARAMETER] Allow reverse flow in column - set in parent
EVALUATEMASSFRACTIONS [KX_YESNO] Evaluate mass fractions
VAPDRAW [KX_KX_MOMATERIALPORT] -
LIQDRAW [KX_KX_MOMATERIALPORT] -
LIQ1DRAW [KX_KX_MOMATERIALPORT] -
LIQ2DRAW [KX_KX_MOMATERIALPORT] -
RELIEF [KX_KX_MOMATERIALPORTR] -
LIQDRAWS [KX_STRINGSET] -
VAPDRAWS [KX_STRINGSET] -
LIQ1DRAWS [KX_STRINGSET] -
LIQ2DRAWS [KX_STRINGSET] -
FL_OVER [KX_ARRAY_S<KX_FLOW_MOL, KX_FLOW_MOL>] Liquid draw overflow rate
FV_OVER [KX_ARRAY_S<KX_FLOW_MOL, KX_FLOW_MOL>] Vapor draw overflow rate
FL1_OVER [KX_ARRAY_S<KX_FLOW_MOL, KX_FLOW_MOL>] Liquid 1 draw overflow rate
FL2_OVER [KX_ARRAY_S<KX_FLOW_MOL, KX_FLOW_MOL>] Liquid 2 draw overflow rate
Q [KX_ENTHFLOW] Actual duty 
E [KX_HOLDUP_HEAT] Internal energy
T [KX_TEMPERATURE] Temperature
P [KX_PRESSURE] Pressure
PHEAD [KX_PRESS_RISE] Liquid head pressure
VESHEAD [KX_LENGTH] Outlet stream elevation change
M [KX_HOLDUP_MOL] Overall molar holdup
MV [KX_HOLDUP_MOL_VAP] Vapor molar holdup
ML [KX_HOLDUP_MOL_LIQ] Liquid molar holdup
MC [KX_ARRAY_S<KX_HOLDUP_MOL, KX_HOLDUP_MOL>] Component molar holdups
RHOV [KX_DENS_MOL_VAP] Vapor molar density
RHOL [KX_DENS_MOL_LIQ] Liquid molar density
RHOML [KX_DENS_MASS_LIQ] Liquid mass density
MWC [KX_ARRAY_S<KX_MOLWEIGHT, KX_MOLWEIGHT>] Component molecular weight
MWV [KX_MOLWEIGHT] Vapor molecular weight
MWL [KX_MOLWEIGHT] Liquid molecular weight
V [KX_VOLUME] Total volume
V_ [KX_VOLUME] Total volume before overall efficiency is applied
VV [KX_VOLUME] Vapor volume
VL [KX_VOLUME] Liquid volume
VF [KX_VAPFRACTION] Vapor fraction
LF [KX_LIQFRACTION] Liquid fraction
P_DIFF [KX_PRESS_DIFF] Pressure difference
RHOVIN [KX_DENS_MOL_VAP] Inlet vapor molar density
MWVIN [KX_MOLWEIGHT] Inlet vapor molecular weight
FV_INP [KX_FLOW_MOL_REV] Inlet vapor flow rate
QR [KX_ENTHFLOW] Specified duty
QRT [KX_ENTHFLOW] Q after limiting T
QHT [KX_ENTHFLOW] Heat transfered from condensing/evaporating medium
QL [KX_ENTHFLOW] Heat transfered from medium assuming complete condensation/evaporation
TMED [KX_TEMPERATURE] Heating medium temperature
UA [KX_HT_COEF_AREA] Overall heat transfer coefficient x area
TMED_IN [KX_TEMPERATURE] Inlet medium temperature
TMED_OUT [KX_TEMPERATURE] Outlet medium temperature
LMTD [KX_TEMP_DIFF] Log mean temperature difference
HEATCP [KX_CP_MASS_LIQ] Medium specific heat capacity
FL_MED [KX_FLOW_MASS] Medium flow rate
MASS_MED [KX_MASS] Medium mass holdup
LAMBDA_HEAT [KX_ENTH_MASS] Latent heat of heating/cooling medium
LEVELL2 [KX_LENGTH] Liquid 2 level
STAGEAREA [KX_AREA] Active area
HOLE_AREA [KX_AREA] Hole area
HOLE_DIA [KX_LENGTH] Hole diameter
QL_OUT [KX_FLOW_VOL] Volumetric flow
LEVEL [KX_LENGTH] Liquid level on model stage. Used for holdup calculation
LEVEL_TRAY [KX_LENGTH] Liquid level on real tray. Used for flow calculation
FML_OUT [KX_FLOW_MASS] Liquid mass flow
FMV_OUT [KX_FLOW_MASS_] Vapor mass flow
FL_WEEP [KX_FLOW_MOL] Drain liquid flow rate
DP_RHO [KX_NOTYPE] -
RATIO_FV_INX [KX_NOTYPE] -
RATIO_FV_IN [KX_RATIO_] -
RATIO_P_DIFFVX [KX_NOTYPE] -
RATIO_P_DIFFV [KX_NOTYPE] -
P_DIFFV_NORM [KX_NOTYPE] -
COF_WEEP_PT [KX_RATIO_] Onset coefficient for draining
COF_WEEP_RATE [KX_POS_LARGE] Coefficient for drain rate
FV_IN_NORM [KX_FLOW_MOL] Normal vapor inlet flow rate
HT_WEIR [KX_LENGTH] Weir height
L_WEIR [KX_LENGTH] Weir length
FLOOD_CALC [KX_YESNO] Perform flooding calculations for simple trays/packing
PACK_FLOOD_CALC_METH [KX_PACKFLOODINGCALCMETHOD] Flooding calculation method for packed stages
TRAY_FLOOD_CALC_METH [KX_TRAYFLOODINGCALCMETHOD] Flooding calculation method for simple trays
HT_BACKUP [KX_LENGTH] Liquid backup in downcomer
HT_BACKUP_FRAC [KX_REALVARIABLE] Liquid backup in downcomer as fraction of tray spacing
HT_DOWNCOMER [KX_LENGTH] Liquid head loss in downcomer
DCE_AREA [KX_AREA] Downcomer escape area
K_PACK [KX_POS_LARGE] Packing hydraulic constant
PACK_FAC [KX_PACKINGFACTOR] Packing factor
SYS_FOAM_FAC [KX_REALVARIABLE] System foaming factor
FLOOD_FAC [KX_REALVARIABLE] Flooding factor
HT_WEIRM [KX_ARRAY_I<KX_LENGTH, KX_LENGTH>] Weir height
A_ACTFRACM [KX_ARRAY_I<KX_FRACTION, KX_FRACTION>] Active area per panel
L_WEIRM [KX_ARRAY_I<KX_LENGTH, KX_LENGTH>] Weir length
DCE_AREAM [KX_ARRAY_I<KX_AREA, KX_AREA>] Downcomer escape area
EFFO [KX_FRACTION] Overall VLE efficiency
LEVELPM [KX_ARRAY_I<KX_LENGTH, KX_LENGTH>] Aerated liquid level
LEVELPM0 [KX_ARRAY_I<KX_LENGTH, KX_LENGTH>] Aerated liquid level at time 0
QL_OUTM [KX_ARRAY_I<KX_FLOW_VOL, KX_FLOW_VOL>] Liquid volumetric flow rate per panel
VLP [KX_ARRAY_I<KX_VOLUME, KX_VOLUME>] Volume of liquid per panel
HT_BACKUPM [KX_ARRAY_I<KX_LENGTH, KX_LENGTH>] Clear liquid backup in downcomer
HT_BACKUP_FRACM [KX_ARRAY_I<KX_REALVARIABLE, KX_REALVARIABLE>] Aerated liquid backup in downcomer as fraction of tray spacing
HT_DOWNCOMERM [KX_ARRAY_I<KX_LENGTH, KX_LENGTH>] Liquid head loss in downcomer
FLOOD_FACM [KX_ARRAY_I<KX_REALVARIABLE, KX_REALVARIABLE>] Flooding factor
LF_TRAY [KX_REALVARIABLE] Liquid volume fraction of aerated liquid on tray per panel
LF_DC [KX_REALVARIABLE] Liquid volume fraction of aerated liquid in downcomer per panel
FLOOD_FACA [KX_REALVARIABLE] -
FLOOD_FACB [KX_REALVARIABLE] -
FLOOD_FACC [KX_REALVARIABLE] -
FLOOD_FACD [KX_REALVARIABLE] -
HT_BACKUPA [KX_LENGTH] -
HT_BACKUPB [KX_LENGTH] -
HT_BACKUPC [KX_LENGTH] -
HT_BACKUPD [KX_LENGTH] -
DIAM [KX_LENGTH] Stage/reflux drum/sump diameter
HT [KX_LENGTH] Stage spacing or reflux drum/sump length
C0 [KX_PRESS_DROP_COEFF2] Orifice coefficient
REV_COF [KX_POS_LARGE] C0 Multiplier for reverse flow
C1 [KX_PRESS_DROP_COEFF2] Switch for delPL
P_DIFFV [KX_PRESS_DIFF] Pressure drop due to vapor
P_DIFFVP [KX_PRESS_DROP] Positive P_diffv
FL_HYT [KX_FLOW_MOL_LIQ] Liquid flow for VELMAR calculation
FFACTOR [KX_POS_LARGE] Reduced F Factor
FLOWPARAM [KX_POS_LARGE] Hydraulic flow parameter
VL_HYD [KX_VOLUME] Liquid volume from VELMAR calculation
VISCL [KX_VISC_LIQ] Liquid viscosity
VISCVHYT [KX_VISC_VAP] Vapor viscosity
SURFL [KX_SURF_TENS] Liquid surface tension
BETA [KX_FRACTION] Liquid split fraction
Y [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Vapor mole fraction
X [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid mole fraction
YM [KX_ARRAY_S<KX_MASSFRACTION, KX_MASSFRACTION>] Vapor mass fraction
XM [KX_ARRAY_S<KX_MASSFRACTION, KX_MASSFRACTION>] Liquid mass fraction
Z [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Overall mole fraction
HL [KX_ENTH_MOL_LIQ] Liquid molar enthalpy
HV [KX_ENTH_MOL_VAP] Vapor molar enthalpy
X1 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 1 mole fraction
XM1 [KX_ARRAY_S<KX_MASSFRACTION, KX_MASSFRACTION>] Liquid 1 mass fraction
ML1 [KX_HOLDUP_MOL] Liquid 1 molar holdup
RHOL1 [KX_DENS_MOL_LIQ] Liquid 1 molar density
RHOML1 [KX_DENS_MASS_LIQ] Liquid 1 mass density
MWL1 [KX_MOLWEIGHT] Liquid 1 molecular weight
HL1 [KX_ENTH_MOL_LIQ] Liquid 1 molar enthalpy
VL1 [KX_VOLUME] Liquid 1 volume
LF1 [KX_LIQFRACTION] Liquid 1 fraction
X2 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Liquid 2 mole fraction
XM2 [KX_ARRAY_S<KX_MASSFRACTION, KX_MASSFRACTION>] Liquid 2 mass fraction
ML2 [KX_HOLDUP_MOL_LIQ] Liquid 2 molar holdup
RHOL2 [KX_DENS_MOL_LIQ] Liquid 2 molar density
RHOML2 [KX_DENS_MASS_LIQ] Liquid 2 mass density
MWL2 [KX_MOLWEIGHT] Liquid 2 molecular weight
HL2 [KX_ENTH_MOL_LIQ] Liquid 2 molar enthalpy
VL2 [KX_VOLUME] Liquid 2 volume
LF2 [KX_LIQFRACTION] Liquid 2 fraction
CBASIS [KX_ARRAY_I<KX_CBASEVAL, KX_CBASEVAL>] Power law concentration basis
RPHASE [KX_ARRAY_I<KX_RPHASEVAL, KX_RPHASEVAL>] Reaction phase type
EXPONENT [KX_ARRAY_SI<KX_CONSTANT, KX_CONSTANT>] Exponent
COEF [KX_ARRAY_SI<KX_NOTYPE, KX_NOTYPE>] Stoiciometric coefficient
PRE_EXP [KX_ARRAY_I<KX_CONSTANT, KX_CONSTANT>] Pre-exponential factor
ACT_ENERGY [KX_ARRAY_I<KX_ENERGY_ACT, KX_ENERGY_ACT>] Activation Energy
TEMP_EXP [KX_ARRAY_I<KX_CONSTANT, KX_CONSTANT>] Temperature exponent
RATE [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] Reaction rates
MWS [KX_ARRAY_S<KX_MOLWEIGHT, KX_MOLWEIGHT>] -
RESTIMEL [KX_TIME_] Liquid residence time
RESTIMEV [KX_TIME_] Vapor residence time
F_OUT [KX_FLOW_MOL] Total mole flow
KX_INTV_SET1 [KX_INTEGERSET] -
INTV [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Integer vector
KX_REALV_SET1 [KX_INTEGERSET] -
REALV [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Real vector
KX_INTBV_SET1 [KX_INTEGERSET] -
INTBV [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Block integer vector
KX_REALBV_SET1 [KX_INTEGERSET] -
REALBV [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Block real vector
MR [KX_HOLDUP_MOL] Reactive molar holdup
MLR [KX_HOLDUP_MOL_LIQ] Liquid reactive molar holdup
MVR [KX_HOLDUP_MOL_VAP] Vapor reactive molar holdup
LHOLD_RAT [KX_NOTYPE] -
VHOLD_RAT [KX_NOTYPE] -
LIQREACHOLDUP [KX_NOTYPE] -
VAPREACHOLDUP [KX_NOTYPE] -
FAB [KX_KX_MIMATERIALPORT] -
ABOVES [KX_STRINGSET] -
FL_AB [KX_ARRAY_S<KX_FLOW_MOL_LIQ, KX_FLOW_MOL_LIQ>] -
X_AB [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
HL_AB [KX_ARRAY_S<KX_ENTH_MOL_LIQ, KX_ENTH_MOL_LIQ>] -
FV_AB [KX_ARRAY_S<KX_FLOW_MOL_VAP, KX_FLOW_MOL_VAP>] -
Y_AB [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
HV_AB [KX_ARRAY_S<KX_ENTH_MOL_VAP, KX_ENTH_MOL_VAP>] -
VFAB [KX_ARRAY_S<KX_VAPFRACTION, KX_VAPFRACTION>] -
LFAB [KX_ARRAY_S<KX_LIQFRACTION, KX_LIQFRACTION>] -
BETAAB [KX_ARRAY_S<KX_FRACTION, KX_FRACTION>] -
H_ABC [KX_ARRAY_S<KX_ENTH_MOL, KX_ENTH_MOL>] -
T_ABC [KX_ARRAY_S<KX_TEMPERATURE, KX_TEMPERATURE>] -
P_ABC [KX_ARRAY_S<KX_PRESSURE, KX_PRESSURE>] -
P_RATAB [KX_ARRAY_S<KX_POS_LARGE, KX_POS_LARGE>] -
X1_AB [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
LF1AB [KX_ARRAY_S<KX_LIQFRACTION, KX_LIQFRACTION>] -
HL1_AB [KX_ARRAY_S<KX_ENTH_MOL_LIQ, KX_ENTH_MOL_LIQ>] -
X2_AB [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
LF2AB [KX_ARRAY_S<KX_LIQFRACTION, KX_LIQFRACTION>] -
HL2_AB [KX_ARRAY_S<KX_ENTH_MOL_LIQ, KX_ENTH_MOL_LIQ>] -
FT_AB [KX_ARRAY_S<KX_FLOW_MOL_LIQ, KX_FLOW_MOL_LIQ>] -
GEN_AB [KX_ARRAY_SS<KX_FLOW_MOL_, KX_FLOW_MOL_>] -
ZT_AB [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
FON [KX_KX_MIMATERIALPORT] -
ONS [KX_STRINGSET] -
NONS [KX_INTEGERPARAMETER] -
FL_ON [KX_ARRAY_S<KX_FLOW_MOL_LIQ, KX_FLOW_MOL_LIQ>] -
X_ON [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
HL_ON [KX_ARRAY_S<KX_ENTH_MOL_LIQ, KX_ENTH_MOL_LIQ>] -
FV_ON [KX_ARRAY_S<KX_FLOW_MOL_VAP, KX_FLOW_MOL_VAP>] -
Y_ON [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
HV_ON [KX_ARRAY_S<KX_ENTH_MOL_VAP, KX_ENTH_MOL_VAP>] -
VFON [KX_ARRAY_S<KX_VAPFRACTION, KX_VAPFRACTION>] -
LFON [KX_ARRAY_S<KX_LIQFRACTION, KX_LIQFRACTION>] -
BETAON [KX_ARRAY_S<KX_FRACTION, KX_FRACTION>] -
H_ONC [KX_ARRAY_S<KX_ENTH_MOL, KX_ENTH_MOL>] -
T_ONC [KX_ARRAY_S<KX_TEMPERATURE, KX_TEMPERATURE>] -
P_RATON [KX_ARRAY_S<KX_POS_LARGE, KX_POS_LARGE>] -
P_ONC [KX_ARRAY_S<KX_PRESSURE, KX_PRESSURE>] -
X1_ON [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
LF1ON [KX_ARRAY_S<KX_LIQFRACTION, KX_LIQFRACTION>] -
HL1_ON [KX_ARRAY_S<KX_ENTH_MOL_LIQ, KX_ENTH_MOL_LIQ>] -
X2_ON [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
LF2ON [KX_ARRAY_S<KX_LIQFRACTION, KX_LIQFRACTION>] -
HL2_ON [KX_ARRAY_S<KX_ENTH_MOL_LIQ, KX_ENTH_MOL_LIQ>] -
FT_ON [KX_ARRAY_S<KX_FLOW_MOL_LIQ, KX_FLOW_MOL_LIQ>] -
GEN_ON [KX_ARRAY_SS<KX_FLOW_MOL_, KX_FLOW_MOL_>] -
ZT_ON [KX_ARRAY_SS<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
FV_HYT [KX_FLOW_MOL_VAP] -
Y_HYT [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
TV_HYT [KX_TEMPERATURE] -
PV_HYT [KX_PRESSURE] -
HV_HYT [KX_ENTH_MOL_VAP] -
RHOVHYT [KX_DENS_MOL_VAP] -
MWVHYT [KX_MOLWEIGHT] -
ZFACTOR [KX_NOTYPE] -
F_FAC [KX_PHASEFACTOR] -
DELTA_T_SUB [KX_TEMP_DIFF] Subcooling temperature change
TL_SUB [KX_TEMPERATURE] Subcooled temperature
HL_SUB [KX_ENTH_MOL_LIQ] Subcooled liquid molar enthalpy
RHOLS [KX_DENS_MOL_LIQ] Subcooled liquid molar density
X1S [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Subcooled liquid 1 mole fraction
X2S [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Subcooled liquid 2 mole fraction
HL1S [KX_ENTH_MOL_LIQ] Subcooled liquid 1 molar enthalpy
HL2S [KX_ENTH_MOL_LIQ] Subcooled liquid 2 molar enthalpy
RHOL1S [KX_DENS_MOL_LIQ] Subcooled liquid 1 molar density
RHOL2S [KX_DENS_MOL_LIQ] Subcooled liquid 2 molar density
LF1S [KX_LIQFRACTION] Subcooled liquid 1 fraction
LF2S [KX_LIQFRACTION] Subcooled liquid 2 fraction
FIN_SUB [KX_FLOW_MOL] -
GEN_SUB [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] -
X_SUB [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -
FL1DIST_DRWR [KX_FLOW_MOL_LIQ] Specified liquid 1 distillate flow rate
FL2DIST_DRWR [KX_FLOW_MOL_LIQ] Specified liquid 2 distillate flow rate
FL1DIST_DRW [KX_FLOW_MOL_LIQ] Liquid 1 distillate flow rate
FL2DIST_DRW [KX_FLOW_MOL_LIQ] Liquid 2 distillate flow rate
FML1DIST_DRWR [KX_FLOW_MASS] Specified liquid 1 mass distillate flow rate
FML2DIST_DRWR [KX_FLOW_MASS] Specified liquid 2 mass distillate flow rate
FML1DIST_DRW [KX_FLOW_MASS] Liquid 1 distillate mass flow rate
FML2DIST_DRW [KX_FLOW_MASS] Liquid 2 distillate mass flow rate
FL1DIST_OVER [KX_FLOW_MOL_LIQ] Liquid 1 distillate overflow rate
FL2DIST_OVER [KX_FLOW_MOL_LIQ] Liquid 2 distillate overflow rate
FML [KX_ARRAY_S<KX_CONSTANT, KX_CONSTANT>] -
FV_OUT [KX_FLOW_MOL_REV] -
MW_VAPOUT [KX_MOLWEIGHT] Combined molecular wt of outlet vapor and vapor from above-stage feed
RHO_VAPOUT [KX_DENS_MOL_VAP] Combined molar density of outlet vapor and vapor from above-stage feed
X1D [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Decanter liquid 1 mole fraction
X2D [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] Decanter liquid 2 mole fraction
HL1D [KX_ENTH_MOL_LIQ] Decanter liquid 1 molar enthalpy
HL2D [KX_ENTH_MOL_LIQ] Decanter liquid 2 molar enthalpy
RHOL1D [KX_DENS_MOL_LIQ] Decanter liquid 1 molar density
RHOL2D [KX_DENS_MOL_LIQ] Decanter liquid 2 molar density
EQUIPMASS [KX_MASS] Mass of stage
EQUIPCP [KX_CP_MASS] Specific heat capacity of stage
QENV [KX_ENTHFLOW] Rate of heat transfer to environment
UENV [KX_HEAT_TRANS_COEFF] Heat trans. coeff. for heat transfer to environment
AENV [KX_AREA] Area for heat transfer to environment
LIQIN [KX_MATERIALPORT] -
LIQOUT [KX_MATERIALPORT] -
VAPIN [KX_MATERIALPORTREV_EXT] -
VAPOUT [KX_MATERIALPORTREV] -
IN_HS [KX_KX_MIHEATPORT] -
OUT_HS [KX_HEATPORT] -
RIVIDUVIV [KX_YESNO] Flash uses True Components
RATEELEC [KX_ARRAY_S<KX_NOTYPE, KX_NOTYPE>] Electrolyte chemistry component generation rate
RATEU [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] Reaction rates
CHEMID [KX_STRINGPARAMETER] -
GLOBALCHEM [KX_STRINGSET] -
MCP [KX_ARRAY_S<KX_NOTYPE, KX_NOTYPE>] Component molar holdup
SIMAPP [KX_STRINGSET] Simulation approach
SSIMAPP [KX_STRINGPARAMETER] -
CHEMISTRYNAME [KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>] Name of the Global Structure of Electrolyte Chemistry Information
ISEXTERNAL [KX_LOGICALPARAMETER] True for ExternalCondenser option in Strandel
OUT_LD [KX_MATERIALPORT] Liquid Distillate (Required if no vapor distillate)
OUT_VD [KX_MATERIALPORT] Vapor Distillate (Required if no liquid distillate)
DISTL_NAME [KX_STRINGPARAMETER] -
REFLUX_NAME [KX_STRINGPARAMETER] -
KX_PFLASH2_SET1 [KX_INTEGERSET] -
PFLASH2 [KX_ARRAY_I<KX_PROPS_FLASH2_EXT, KX_PROPS_FLASH2_EXT>] -
KX_PEFLASH2_SET1 [KX_INTEGERSET] -
PEFLASH2 [KX_ARRAY_I<KX_PROPS_EFLASH_EXT, KX_PROPS_EFLASH_EXT>] -
KX_PFLASH3_SET1 [KX_INTEGERSET] -
PFLASH3 [KX_ARRAY_I<KX_PROPS_FLASH3_EXT, KX_PROPS_FLASH3_EXT>] -
KX_PFLASH2W_SET1 [KX_INTEGERSET] -
PFLASH2W [KX_ARRAY_I<KX_PROPS_FLASH2W_EXT, KX_PROPS_FLASH2W_EXT>] -
KX_PLIQSUB_SET1 [KX_INTEGERSET] -
PLIQSUB [KX_ARRAY_I<KX_PROPS_LIQUID, KX_PROPS_LIQUID>] -
KX_PELIQSUB_SET1 [KX_INTEGERSET] -
PELIQSUB [KX_ARRAY_I<KX_PROPS_EFLASH, KX_PROPS_EFLASH>] -
KX_PLLESUB_SET1 [KX_INTEGERSET] -
PLLESUB [KX_ARRAY_I<KX_PROPS_LLE, KX_PROPS_LLE>] -
KX_PLWESUB_SET1 [KX_INTEGERSET] -
PLWESUB [KX_ARRAY_I<KX_PROPS_LWE, KX_PROPS_LWE>] -
KX_PLLEDEC_SET1 [KX_INTEGERSET] -
PLLEDEC [KX_ARRAY_I<KX_PROPS_LLE, KX_PROPS_LLE>] -
KX_PLWEDEC_SET1 [KX_INTEGERSET] -
PLWEDEC [KX_ARRAY_I<KX_PROPS_LLE, KX_PROPS_LLE>] -
KX_TRAY_FLOOD_SET1 [KX_INTEGERSET] -
TRAY_FLOOD [KX_ARRAY_I<KX_TRAY_FLOOD, KX_TRAY_FLOOD>] -
KX_PACK_FLOOD_SET1 [KX_INTEGERSET] -
PACK_FLOOD [KX_ARRAY_I<KX_PACK_FLOOD, KX_PACK_FLOOD>] -
KX_PVAPHYT_SET1 [KX_INTEGERSET] -
PVAPHYT [KX_ARRAY_I<KX_PROPS_VAPOR, KX_PROPS_VAPOR>] -
KX_POW_SET1 [KX_INTEGERSET] -
POW [KX_ARRAY_I<KX_POWERLAW, KX_POWERLAW>] -
KX_USR_SET1 [KX_INTEGERSET] -
USR [KX_ARRAY_I<KX_USERREACTION, KX_USERREACTION>] -
KX_PFLASH2AB_SET1 [KX_INTEGERSET] -
PFLASH2AB [KX_ARRAY_IS<KX_PROPS_FLASH2, KX_PROPS_FLASH2>] -
KX_PEFLASH2AB_SET1 [KX_INTEGERSET] -
PEFLASH2AB [KX_ARRAY_IS<KX_PROPS_EFLASH, KX_PROPS_EFLASH>] -
KX_PFLASH3AB_SET1 [KX_INTEGERSET] -
PFLASH3AB [KX_ARRAY_IS<KX_PROPS_FLASH3, KX_PROPS_FLASH3>] -
KX_PFLASH2WAB_SET1 [KX_INTEGERSET] -
PFLASH2WAB [KX_ARRAY_IS<KX_PROPS_FLASH2W, KX_PROPS_FLASH2W>] -
KX_PVAPOUT_SET1 [KX_INTEGERSET] -
PVAPOUT [KX_ARRAY_I<KX_PROPS_VAPOR, KX_PROPS_VAPOR>] -
KX_PFLASH2ON_SET1 [KX_INTEGERSET] -
PFLASH2ON [KX_ARRAY_IS<KX_PROPS_FLASH2, KX_PROPS_FLASH2>] -
KX_PEFLASH2ON_SET1 [KX_INTEGERSET] -
PEFLASH2ON [KX_ARRAY_IS<KX_PROPS_EFLASH, KX_PROPS_EFLASH>] -
KX_PFLASH3ON_SET1 [KX_INTEGERSET] -
PFLASH3ON [KX_ARRAY_IS<KX_PROPS_FLASH3, KX_PROPS_FLASH3>] -
KX_PFLASH2WON_SET1 [KX_INTEGERSET] -
PFLASH2WON [KX_ARRAY_IS<KX_PROPS_FLASH2W, KX_PROPS_FLASH2W>] -
DISTV [KX_CONNECTION] -
DISTL [KX_CONNECTION] -)";

// Splits at newlines and keeps everything else, trailing blanks included. A last line without a
// newline still counts, and an empty text gives an empty vector. A blank line would come back as
// an empty string, which is why kMembers starts right after its opening parenthesis and ends right
// before the closing one.
std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The registry is compared line by line, so a member that is added, dropped, moved, renamed or
// given another class or description has to be changed in kMembers as well. Blanks count too: the
// line of Q ends in a space, and trimming it would break the match.
TEST_F(StageSetupTest, RegistersItsMembersInOrderEachIndexSetBeforeItsArray) {
  // The stage is constructed but not driven, so this test sees what construction alone registers,
  // before an assignment has run.
  KX_STAGE stage(true, nullptr);
  EXPECT_EQ(Members(stage), Lines(kMembers));

  // Directions and host port types: five inputs, ten outputs, heat on two.
  std::vector<std::string> inputs, outputs, heat;
  // The names are gathered in the order of Properties(), so the three lists expected further down
  // check the order of the ports as well as which ports there are.
  for (const KX_Containable* m : stage.Properties()) {
    if (m->RegisteredDirection() == KX_DirInput) inputs.push_back(m->Name());
    if (m->RegisteredDirection() == KX_DirOutput) outputs.push_back(m->Name());
    // The cast gives null for a member that is not a KX_Type. Such a member may not carry a
    // direction, and the continue in that branch keeps the later checks from dereferencing the
    // null pointer.
    const auto* t = dynamic_cast<const KX_Type*>(m);
    if (!t) {  // a link to a flowsheet global or a structure
      EXPECT_EQ(m->RegisteredDirection(), KX_DirNone) << m->Name();
      continue;
    }
    EXPECT_TRUE(t->IsToBeExported()) << m->Name();
    // Direction and host port type have to come together. A member with a direction needs a port
    // type, which is either heat, and then collected, or material. A member without a direction
    // must have none, so a type given to an ordinary variable fails here as surely as one
    // forgotten on a port.
    if (m->RegisteredDirection() != KX_DirNone) {
      EXPECT_TRUE(t->HostPortGiven()) << m->Name();
      if (t->HostPort() == KX_HostHeat)
        heat.push_back(m->Name());
      else
        EXPECT_EQ(t->HostPort(), KX_HostMaterial) << m->Name();
    } else {
      EXPECT_FALSE(t->HostPortGiven()) << m->Name();
    }
  }
  EXPECT_EQ(inputs, (std::vector<std::string>{"FAB", "FON", "LIQIN", "VAPIN", "IN_HS"}));
  EXPECT_EQ(outputs, (std::vector<std::string>{"VAPDRAW", "LIQDRAW", "LIQ1DRAW", "LIQ2DRAW", "RELIEF", "LIQOUT",
                                               "VAPOUT", "OUT_HS", "OUT_LD", "OUT_VD"}));
  // Both heat ports also stand in the direction lists above, one as an input and one as an output.
  // That leaves thirteen of the fifteen directed ports, and the loop has already required those to
  // be material.
  EXPECT_EQ(heat, (std::vector<std::string>{"IN_HS", "OUT_HS"}));
  // Only the electrolyte flash array is told a name for its externals.
  for (const KX_Containable* m : stage.Properties())
    EXPECT_EQ(m->ExternalsName(), m->Name() == "PEFLASH2" ? "GEN" : "") << m->Name();

  // The tab between name and version belongs to the identity text, and the default description is
  // expected to be the same text.
  EXPECT_STREQ(KX_STAGE::KX_ContainerId(), "Model STAGE\tV10");
  EXPECT_STREQ(stage.KX_DefaultDESCRIPTION(), "Model STAGE\tV10");
  // Letter case plays no part in the comparison, but the whole text does. The next line shows that
  // sharing the opening "Model STAGE" is not enough for a match.
  EXPECT_TRUE(stage.ContainerDerivesFrom("mODEL stage\tv10"));
  EXPECT_FALSE(stage.ContainerDerivesFrom("Model STAGEVOS\tV10"));
  // No submodel exists before the assignments size the arrays.
  EXPECT_EQ(stage.TRAY_FLOOD.PortCount(), 0);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Reads the option members of a stage that has not been driven, so the values are the defaults of
// the types and not the result of an assignment. The valid sets are compared in order, so
// rearranging the strings of a set fails the test even if its content stays the same.
TEST_F(StageSetupTest, OptionTypesGiveTheirDefaultsAndValidSetsInOrder) {
  KX_STAGE stage(true, nullptr);
  EXPECT_STREQ(stage.FLOWOPT.v(), "Adjacent");
  EXPECT_STREQ(stage.SCOPT.v(), "None");
  EXPECT_STREQ(stage.RTYPE.v(), "POWERLAW");
  // Unlike the other options here, the two holdup bases hold an integer, and their valid set is
  // the integers 1 to 3.
  EXPECT_EQ(stage.LHOLDBASIS.v(), 1);
  EXPECT_EQ(stage.VHOLDBASIS.v(), 1);
  EXPECT_EQ(stage.FLOWOPT.VALID().v().Strings(), (std::vector<std::string>{"Adjacent", "Total"}));
  EXPECT_EQ(stage.RTYPE.VALID().v().Strings(), (std::vector<std::string>{"POWERLAW", "USER", "USERREACTION"}));
  EXPECT_EQ(stage.SCOPT.VALID().v().Strings(), (std::vector<std::string>{"None", "Reflux", "Reflux-and-Distillate"}));
  EXPECT_EQ(Elements(stage.LHOLDBASIS.VALID().v()), (std::vector<int>{1, 2, 3}));
  // The holdup basis puts its valid set ahead of the integer parameter's
  // properties; both members share the type's default objects.
  EXPECT_EQ(stage.LHOLDBASIS.FindProperty("valid"), &stage.LHOLDBASIS.VALID());
  // The type's own valid set takes property id 1 and moves the inherited properties up by one, so
  // what the integer parameter finds under id 1 is found here under id 2. The qualified call on
  // the next lines goes round the override to reach the inherited numbering.
  EXPECT_EQ(stage.LHOLDBASIS.FindPropertyById(1), &stage.LHOLDBASIS.VALID());
  EXPECT_EQ(stage.LHOLDBASIS.FindPropertyById(2),
            static_cast<KX_INTEGERPARAMETER&>(stage.LHOLDBASIS).KX_INTEGERPARAMETER::FindPropertyById(1));
  int id = 0;
  // The name is given in capitals here and in small letters in the FindProperty call above, and
  // both reach the same property. The variable starts at 0 so that a lookup that leaves it alone
  // cannot pass for id 1.
  stage.LHOLDBASIS.PropertyNameToId("VALID", id);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(stage.LHOLDBASIS.KX_DefaultVALID(), stage.VHOLDBASIS.KX_DefaultVALID());
  // The address is compared with that of a second, temporary stage, which lives until the end of
  // the full expression. Equal addresses mean that the default set belongs to the type and not to
  // a single stage.
  EXPECT_EQ(&stage.SCOPT.KX_DefaultVALID(), &KX_STAGE(true, nullptr).SCOPT.KX_DefaultVALID());
}

// A stage over benzene and toluene with two feeds from above and one liquid
// draw, driven under the given settings.
struct Stage : Driven<KX_STAGE> {
  // Passes the settings on to Driven together with a function that connects the ports. The lambda
  // captures by value, so its copies of the settings and name lists stay valid if it runs after
  // the constructor's arguments are gone. With the defaults the stage has feeds A and B from
  // above, the draw distl and no feed onto the stage.
  explicit Stage(const Settings& settings = {}, std::vector<std::string> aboves = {"A", "B"},
                 std::vector<std::string> draws = {"distl"})
      : Driven<KX_STAGE>(settings, [=](KX_STAGE& s) {
          // Each name becomes a connection of FAB, and the elements of arrays over ABOVES follow
          // from these names: feeds A and B give X_AB(BENZENE,A), X_AB(BENZENE,B) and so on. An
          // empty list leaves such arrays without elements.
          for (const auto& f : aboves) s.FAB.Connect(f.c_str());
          for (const auto& d : draws) s.LIQDRAW.Connect(d.c_str());
          // The feeds onto the stage that the settings name are connected.
          for (const auto& [name, value] : settings)
            if (name == "ONS") {
              // The setting is split at commas without trimming, so "F1,F2" connects F1 and F2,
              // while a blank after the comma would become part of the second name. An empty value
              // connects nothing.
              std::istringstream in(value);
              for (std::string f; std::getline(in, f, ',');) s.FON.Connect(f.c_str());
            }
        }) {}
  // Has to be called before a stage is built, and again after a session reset, because the arrays
  // over components take their elements from this list. The expected texts in this file rely on
  // these two names and on their order.
  static void Components() { kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"}); }
};

// The assignments of one statement, targets below the stage.
std::vector<std::string> Of(int statement) {
  // One statement can leave several records, one for each element it sets or one for each pass it
  // runs in, and they are kept in the order made. An empty result means that the statement
  // assigned nothing, which the tests use to show that its condition was not met. Number 0 stands
  // for what the runtime itself assigns.
  std::vector<std::string> out;
  for (const std::string& a : AssignmentsOf(statement)) out.push_back(RelativeText(a, "B1"));
  return out;
}

TEST_F(StageSetupTest, AssignsItsStatementsInOrderWithTheirValues) {
  Stage::Components();
  // Built with no settings, so the table below holds the values under the default options with
  // feeds A and B and the draw distl.
  Stage d;
  using V = std::vector<std::string>;
  // A sample of statements and not the full list. An empty vector is an expectation of its own:
  // statements 97, 175 and 211 assign nothing under the defaults, and the next test gives the
  // options under which they do. Array statements are listed element by element, with the
  // component varying slowest, as in the four elements of X_AB for statement 192.
  const std::vector<std::pair<int, V>> cases = {
      // The globals: PI with its six decimals, TAMB a fixed variable.
      {1, {"VQVERSION=10.2"}},
      {17, {"PI=3.141593"}},
      {20, {"TAMB=10"}},
      {21, {"TAMB.SPEC=Fixed"}},
      {35, {"ZERO=0"}},
      {64, {"TIMESCALER=3600"}},
      {66, {"LATESTVERSION=11"}},
      {72, {"PUMPAB={}"}},
      {80, {"LIQUIDHEAD.VALUE=No"}},
      {83, {"MODTYPE.VALUE=STRANDEL"}},
      {87, {"DEL_VL1=-0.005"}},
      {97, {}},
      {99, {"LIQDRAWS={distl}"}},
      {103, {"FL_OVER(distl)=0"}},
      {107, {"T.UPPER=9726.85"}},
      {112, {"VESHEAD.VALUE=0"}},
      {166, {"REV_COF=1"}},
      {170, {"Y(BENZENE)=0.5", "Y(TOLUENE)=0.5"}},
      {175, {}},
      {188, {"LHOLD_RAT.SPEC=Fixed"}},
      {191, {"ABOVES={A, B}"}},
      {192, {"X_AB(BENZENE,A)=0.5", "X_AB(BENZENE,B)=0.5", "X_AB(TOLUENE,A)=0.5", "X_AB(TOLUENE,B)=0.5"}},
      {197, {"P_RATAB(A).SPEC=Fixed", "P_RATAB(B).SPEC=Fixed"}},
      {201, {"NONS=0"}},
      {211, {}},
      {227, {"FML(distl)=1"}},
      {231, {"EQUIPMASS.SPEC=Fixed"}},
      {232, {"EQUIPMASS=0"}},
      {237, {"UENV=0.0005"}},
      {247, {"RIVIDUVIV=No"}},
      {248, {"MC(BENZENE).SPEC=Initial", "MC(TOLUENE).SPEC=Initial"}},
      {252, {"DISTL_NAME=distl"}},
      {254, {}},
      {278, {"FV_INP.LOWER=0"}},
      {291, {"QR.SPEC=Fixed"}},
      {298, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Of(c.first), c.second) << "statement " << c.first;
  // Value forms: integers where the statements give integers.
  EXPECT_EQ(FormsOf(66), V{"int"});
  // The text of a record cannot tell an integer from a real: LATESTVERSION=11 reads the same for
  // both. So the form of the value is checked apart from its text, and statements 109 and 110 show
  // that neighbours may differ in it.
  EXPECT_EQ(FormsOf(110), V{"int"});
  EXPECT_EQ(FormsOf(109), V{"double"});
  // Every statement of the stage runs in number order, the index sets
  // excepted (statements 36 to 63, given before 64 and again after the last
  // statement).
  std::vector<int> numbers;
  // Keeps the records whose target is a plain member of B1. The test on the statement number drops
  // what the runtime assigns under number 0, the prefix test drops targets outside the stage, and
  // the search for a parenthesis drops array elements and the settings of submodels.
  for (const auto& r : kvt::Assignments())
    if (r.statement > 0 && r.target.rfind("B1.", 0) == 0 && r.target.find('(') == std::string::npos)
      numbers.push_back(r.statement);
  // Two things are tracked in one walk: the highest ordinary statement so far, and how often the
  // block of index sets begins. For a sequence 35, 36 to 63, 64 up to the last, 36 to 63, the
  // first 64 is compared with 35 and the count of blocks ends at 2.
  int last = 0, indexRuns = 0;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    // Statement 36 opens the block and is taken as its marker. This works because its target is a
    // set without a parenthesis, so the filter above lets it through, and it is expected once in
    // each run of the block.
    if (numbers[k] == 36) ++indexRuns;
    // Leaves the block out of the order check without touching last. Otherwise the second run
    // would compare 36 with the last statement of the stage and fail.
    if (numbers[k] >= 36 && numbers[k] <= 63) continue;
    // Equal numbers are allowed, since one statement may record more than one target.
    EXPECT_GE(numbers[k], last) << "at " << k;
    last = numbers[k];
  }
  EXPECT_EQ(indexRuns, 2);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Each case drives a new stage under a few settings and checks only the statements it lists, so a
// case says nothing of other statements that its options also switch. Many cases list an
// alternative with an empty result, to show that exactly one of two branches ran.
TEST_F(StageSetupTest, StatementsUnderTheirOptions) {
  Stage::Components();
  using V = std::vector<std::string>;
  // The settings are applied by name when the stage is driven, and each pair in statements is a
  // statement number with the full text it must have recorded.
  struct Case {
    const char* name;
    Settings settings;
    std::vector<std::pair<int, V>> statements;
  };
  // Some pairs show the conditions best. Fixing MLR makes 187 free LHOLD_RAT and silences 188,
  // while the vapour side stays fixed by 190. A user reaction gets NRTY=3 from 290 with three
  // phases and NRTY=2 from 289 with two. With NR at -1 the USR submodel still exists and 286 and
  // 287 still run, but 288 does not. The phase option is matched without regard to letter case, as
  // "vapor-liquid-freewater" shows.
  const std::vector<Case> cases = {
      {"three phases with subcooling",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"SCOPT", "Reflux"}},
       {{97, {"COMP3PHASE={BENZENE, TOLUENE}"}},
        {98, {"COMPSUB={BENZENE, TOLUENE}"}},
        {175, {"X1(BENZENE)=0.5", "X1(TOLUENE)=0.5"}},
        {218, {"X1S(BENZENE)=0.5", "X1S(TOLUENE)=0.5"}}}},
      {"three phases without subcooling",
       {{"VALIDPHASES", "vapor-liquid-freewater"}},
       {{97, {"COMP3PHASE={BENZENE, TOLUENE}"}}, {98, {}}, {218, {}}}},
      // The power-law submodel given the stage's two reactions, so that its
      // links have their elements.
      {"panels and reactions",
       {{"NHYPASS", "2"}, {"NR", "2"}, {"POW(1).NR", "2"}},
       {{85, {"HYPASS={1, 2}"}},
        {150, {"HT_WEIRM(1)=0.05", "HT_WEIRM(2)=0.05"}},
        {158, {"LEVELPM0(1).SPEC=Fixed", "LEVELPM0(2).SPEC=Fixed"}},
        {179, {"RPHASE(1)=L", "RPHASE(2)=L"}},
        {180,
         {"COEF(BENZENE,1).SPEC=Fixed", "COEF(BENZENE,2).SPEC=Fixed", "COEF(TOLUENE,1).SPEC=Fixed",
          "COEF(TOLUENE,2).SPEC=Fixed"}},
        {285, {"LEVELPM0(1)=1", "LEVELPM0(2)=1"}}}},
      {"workspace vectors",
       {{"NINT", "2"}, {"NREALB", "1"}},
       {{183, {"INTV(1).SPEC=Fixed", "INTV(2).SPEC=Fixed"}}, {184, {}}, {186, {"REALBV(1).SPEC=Fixed"}}}},
      {"fixed reactive liquid holdup",
       {{"MLR.SPEC", "Fixed"}},
       {{187, {"LHOLD_RAT.SPEC=Free"}}, {188, {}}, {190, {"VHOLD_RAT.SPEC=Fixed"}}}},
      {"feeds onto the stage, Murphree",
       {{"ONS", "F1"}, {"EFFTYPE", "Murphree"}},
       {{201, {"NONS=1"}},
        {206, {"P_RATON(F1)=1"}},
        {211, {"COMPVELMAR={BENZENE, TOLUENE}"}},
        {212, {"Y_HYT(BENZENE)=0.5", "Y_HYT(TOLUENE)=0.5"}}}},
      // A simple tray mixes its hydraulic vapour from the same feeds.
      {"feeds onto a simple tray",
       {{"ONS", "F1"}},
       {{211, {"COMPVELMAR={BENZENE, TOLUENE}"}}, {212, {"Y_HYT(BENZENE)=0.5", "Y_HYT(TOLUENE)=0.5"}}}},
      {"feeds onto the stage, packing without Murphree",
       {{"ONS", "F1"}, {"NHYPASS", "7"}, {"FLOOD_CALC", "Yes"}, {"STAGETYPE", "1"}},
       {{211, {}}, {212, {}}}},
      {"reverse flow", {{"REVERSEFLOW", "true"}}, {{276, {}}, {277, {}}, {278, {}}}},
      {"LMTD heating through a heat port", {{"HEATOPT", "LMTD"}}, {{291, {}}, {293, {"QR.SPEC=Free"}}, {298, {}}}},
      {"dynamic heating", {{"HEATOPT", "Dynamic"}}, {{296, {"QR.SPEC=Free"}}, {297, {"TMED_OUT.SPEC=Initial"}}}},
      {"flooding of a tray",
       {{"FLOOD_CALC", "Yes"}, {"TRAY_FLOOD_CALC_METH", "Kister-Haas"}},
       {{283, {"TRAY_FLOOD(1).FLOOD_CALC_METH=Kister-Haas"}}, {284, {}}}},
      {"flooding of packing",
       {{"FLOOD_CALC", "Yes"}, {"NHYPASS", "7"}},
       {{283, {}}, {284, {"PACK_FLOOD(1).FLOOD_CALC_METH=Eckert"}}, {285, {}}}},
      {"user reaction, three phases",
       {{"NR", "2"}, {"RTYPE", "USERREACTION"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}},
       {{286, {"USR(1).MODTYPE=STRANDEL"}}, {288, {"USR(1).STAGENUMBER=1"}}, {289, {}}, {290, {"USR(1).NRTY=3"}}}},
      {"user reaction, two phases", {{"NR", "1"}, {"RTYPE", "USERREACTION"}}, {{289, {"USR(1).NRTY=2"}}, {290, {}}}},
      {"user reaction of no reactions counted",
       {{"NR", "-1"}, {"RTYPE", "USERREACTION"}},
       {{286, {"USR(1).MODTYPE=STRANDEL"}}, {287, {"USR(1).BLOCKID="}}, {288, {}}}},
  };
  for (const Case& c : cases) {
    // The order matters. The reset comes first so that a case does not see the records or
    // diagnostics of the one before, the components follow because the new session needs its list,
    // and the stage comes last because it takes its elements from that list.
    kvt::ResetSession();
    Stage::Components();
    Stage d(c.settings);
    for (const auto& s : c.statements) EXPECT_EQ(Of(s.first), s.second) << c.name << ", statement " << s.first;
    // Checked inside the loop, so that a diagnostic is reported under the name of the case that
    // raised it and is not lost in the next reset.
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
  }
}

}  // namespace stage_setup

namespace stage_setup {

// The elements of each internal index set after the drive, "SET={...}" for
// the sets that hold an element.
std::vector<std::string> HeldIndexSets(KX_STAGE& s) {
  // The result follows registration order and leaves out empty sets, so an expectation names
  // exactly the submodels and work vectors that exist. A set that wrongly gains an element shows
  // up as an extra entry, and one that wrongly loses it as a missing one.
  std::vector<std::string> out;
  for (const KX_Containable* m : s.Properties()) {
    const std::string& n = m->Name();
    // Accepts names that start with KX_ and end in _SET1. The length test has to stand before the
    // comparison: for a name shorter than five characters the unsigned difference n.size() - 5
    // would wrap to a huge position, and compare would throw std::out_of_range.
    if (n.rfind("KX_", 0) != 0 || n.size() < 5 || n.compare(n.size() - 5, 5, "_SET1") != 0) continue;
    const auto* set = dynamic_cast<const KX_INTEGERSET*>(m);
    // Short-circuiting protects the null case, since the size is read only if the cast succeeded.
    if (!set || set->v().SetSize() == 0) continue;
    std::string e;
    // The comma goes before every element but the first, so the elements 1, 2 and 3 become
    // "1,2,3".
    for (int k : Elements(set->v())) e += (e.empty() ? "" : ",") + std::to_string(k);
    // Cuts three characters from the front and five from the back, eight in all. KX_PFLASH2_SET1
    // has 15 characters, so the seven from position 3 are kept and give PFLASH2.
    out.push_back(n.substr(3, n.size() - 8) + "={" + e + "}");
  }
  return out;
}

// Compares the complete list of index sets that hold an element, so each case also proves that no
// other submodel is made. A new index set in KX_STAGE that is filled under the default options
// changes the expectation of nearly every case.
TEST_F(StageSetupTest, IndexSetsFollowPhasesSubcoolingHydraulicsReactionsAndFeeds) {
  using V = std::vector<std::string>;
  // The feeds from above are a field of their own because PVAPOUT depends on them. Feeds onto the
  // stage come in through the ONS setting instead, which the Stage constructor turns into
  // connections of FON.
  struct Case {
    const char* name;
    Settings settings;
    std::vector<std::string> aboves;
    V held;
  };
  // VALIDPHASES picks one family of flashes: PFLASH2, PFLASH3 or PFLASH2W, with its AB and ON
  // companions. The companions hold {1} even without feeds, because their arrays are also indexed
  // by feed name and so stay empty. A decanter adds PLLEDEC, or PLWEDEC for free water, but with
  // reflux and distillate both subcooled PLLESUB stands alone. A negative NR still calls for the
  // power-law submodel, while RTYPE USER makes neither POW nor USR.
  const std::vector<Case> cases = {
      {"defaults, no feed from above", {}, {}, {"PFLASH2={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"feeds from above", {}, {"A"}, {"PFLASH2={1}", "PFLASH2AB={1}", "PVAPOUT={1}", "PFLASH2ON={1}"}},
      {"workspace sizes",
       {{"NINT", "3"}, {"NREALB", "1"}},
       {},
       {"INTV={1,2,3}", "REALBV={1}", "PFLASH2={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"two liquids, decanter",
       {{"VALIDPHASES", "vapor-liquid-liquid"}, {"DECONE", "1"}},
       {},
       {"PFLASH3={1}", "PLLEDEC={1}", "PFLASH3AB={1}", "PFLASH3ON={1}"}},
      {"two liquids, decanter and subcooled reflux",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"DECONE", "1"}, {"SCOPT", "Reflux"}},
       {},
       {"PFLASH3={1}", "PLLESUB={1}", "PLLEDEC={1}", "PFLASH3AB={1}", "PFLASH3ON={1}"}},
      {"two liquids, decanter, reflux and distillate subcooled",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"DECONE", "1"}, {"SCOPT", "Reflux-and-Distillate"}},
       {},
       {"PFLASH3={1}", "PLLESUB={1}", "PFLASH3AB={1}", "PFLASH3ON={1}"}},
      {"free water, decanter",
       {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"DECONE", "1"}},
       {},
       {"PFLASH2W={1}", "PLWEDEC={1}", "PFLASH2WAB={1}", "PFLASH2WON={1}"}},
      {"subcooled liquid",
       {{"SCOPT", "Reflux-and-Distillate"}},
       {},
       {"PFLASH2={1}", "PLIQSUB={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"tray flooding",
       {{"FLOOD_CALC", "Yes"}},
       {},
       {"PFLASH2={1}", "TRAY_FLOOD={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"packing flooding, no feed on the stage",
       {{"FLOOD_CALC", "Yes"}, {"NHYPASS", "7"}},
       {},
       {"PFLASH2={1}", "PACK_FLOOD={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"packing flooding, a feed on the stage",
       {{"FLOOD_CALC", "Yes"}, {"NHYPASS", "7"}, {"ONS", "F1"}},
       {},
       {"PFLASH2={1}", "PACK_FLOOD={1}", "PVAPHYT={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"panels on a stage of type 1",
       {{"NHYPASS", "3"}, {"STAGETYPE", "1"}, {"ONS", "F1"}},
       {},
       {"PFLASH2={1}", "PVAPHYT={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"panels on a stage of type 2",
       {{"NHYPASS", "3"}, {"STAGETYPE", "2"}, {"ONS", "F1"}},
       {},
       {"PFLASH2={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"power law with a negative count",
       {{"NR", "-1"}},
       {},
       {"PFLASH2={1}", "POW={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"user kinetics submodel",
       {{"NR", "2"}, {"RTYPE", "USERREACTION"}},
       {},
       {"PFLASH2={1}", "USR={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
      {"user routines", {{"NR", "2"}, {"RTYPE", "USER"}}, {}, {"PFLASH2={1}", "PFLASH2AB={1}", "PFLASH2ON={1}"}},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    Stage::Components();
    // No draws are connected in these cases. The feeds from above are given explicitly, since the
    // constructor's default of A and B would add PVAPOUT everywhere.
    Stage d(c.settings, c.aboves, {});
    EXPECT_EQ(HeldIndexSets(*d.object), c.held) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
  }
}

// A stage whose component list names an electrolyte chemistry and asks for
// true components: the true-components test turns RIVIDUVIV to "Yes" after
// the first pass of the index sets, which had no electrolyte flash.
TEST_F(StageSetupTest, ElementSettingsReachOnlyTheElementsTheFinalIndexSetsName) {
  // Four preparations have to be in place before a stage is built here: the components, the name
  // of the chemistry, the wish for true components, and the structure that the name refers to.
  Stage::Components();
  // The quote at the end closes an element of the string set, so this is a set with the single
  // element GLYCHEM. The same form is used for BENZENE in the test of the numeric functions.
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", KX_StrSetValue("GLYCHEM\""));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("Yes\""));
  // The component list gives the bare name GLYCHEM, while the structure is registered with the
  // prefix "Chemistry.", and it is this longer name that CHEMID and CHEMISTRYNAME are expected to
  // receive.
  NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.GLYCHEM", {});
  using V = std::vector<std::string>;
  {
    // One run of the assignments on a new stage, as the host makes its first.
    KX_STAGE stage(true, nullptr);
    // The identity has to be B1, since Of() takes its texts relative to that name. It is set
    // before the run, because the records name their targets by it.
    stage.SetIdentity("B1", nullptr);
    // Clears the record first, so that the entries counted below come from this one run. The links
    // to the globals are bound before the assignments are executed.
    kvt::ClearAssignments();
    kvt::BindLinks(stage);
    stage.SetDims();
    stage.ExecuteAssignments(100, 1);
    // The index sets run in pass 0 and pass 1 only; before the element
    // settings the runtime provides the electrolyte flash the final options
    // call for (statement 0), so that it exists when it is configured.
    EXPECT_EQ(Of(41), (V{"KX_PEFLASH2_SET1={}", "KX_PEFLASH2_SET1={1}"}));
    EXPECT_EQ(Of(40), (V{"KX_PFLASH2_SET1={1}", "KX_PFLASH2_SET1={}"}));
    // These records carry number 0 because they come from the runtime and not from a statement of
    // the stage. They have to exist before statement 279, which writes to PEFLASH2(1). Without
    // them the setting would have no element to reach at that point.
    EXPECT_EQ(Of(0), (V{"KX_PEFLASH2_SET1={1}", "KX_PEFLASH2AB_SET1={1}", "KX_PEFLASH2ON_SET1={1}"}));
    // A single record, although the index sets ran twice: the element is configured once, after
    // the set has its final content.
    EXPECT_EQ(Of(279), V{"PEFLASH2(1).VALIDPHASES=Vapor-Liquid"});
    EXPECT_STREQ(stage.PEFLASH2(1).VALIDPHASES.v(), "Vapor-Liquid");
    EXPECT_EQ(AllDiagnostics(), "");
  }
  // Only the diagnostics are cleared. The session is not reset, so the component options and the
  // chemistry structure set up above also serve the next stage.
  kvt::ClearDiagnostics();
  // The settings give every electrolyte array an element to configure: Reflux calls for PELIQSUB,
  // feed A from above for PEFLASH2AB(1,A), and F1 for PEFLASH2ON(1,F1).
  Stage d(Settings{{"SCOPT", "Reflux"}, {"ONS", "F1"}}, {"A"}, {});
  EXPECT_EQ(Of(243), V{"CHEMID=Chemistry.GLYCHEM"});
  EXPECT_EQ(Of(244), V{"CHEMISTRYNAME=Chemistry.GLYCHEM"});
  EXPECT_EQ(Of(246), V{"RIVIDUVIV=Yes"});
  // With true components the starting specifications change: the elements of MC, which statement
  // 248 makes Initial in the plain case, are set Free by 249, and T becomes Initial through 250
  // instead.
  EXPECT_EQ(Of(249), (V{"MC(BENZENE).SPEC=Free", "MC(TOLUENE).SPEC=Free"}));
  EXPECT_EQ(Of(250), V{"T.SPEC=Initial"});
  EXPECT_EQ(Of(279), V{"PEFLASH2(1).VALIDPHASES=Vapor-Liquid"});
  EXPECT_EQ(Of(280), V{"PEFLASH2(1).CHEMID=Chemistry.GLYCHEM"});
  EXPECT_EQ(Of(281), V{"PELIQSUB(1).VALIDPHASES=Liquid-Only"});
  EXPECT_EQ(Of(282), V{"PELIQSUB(1).CHEMID=Chemistry.GLYCHEM"});
  EXPECT_EQ(Of(299), V{"PEFLASH2AB(1,A).VALIDPHASES=Vapor-Liquid"});
  EXPECT_EQ(Of(302), V{"PEFLASH2ON(1,F1).CHEMID=Chemistry.GLYCHEM"});
  // Reads the value from the submodel itself, since a record alone would not show that the setting
  // arrived in the element that finally exists.
  EXPECT_EQ(d.object->PEFLASH2(1).CHEMID.v(), std::string("Chemistry.GLYCHEM"));
  EXPECT_EQ(AllDiagnostics(), "");

  // The electrolyte flash without subcooling: no subcooled liquid's flash
  // is made or configured.
  kvt::ResetSession();
  // After a reset the components, both options and the structure all have to be given again before
  // the next stage is built.
  Stage::Components();
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", KX_StrSetValue("GLYCHEM\""));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("Yes\""));
  NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.GLYCHEM", {});
  Stage unsubcooled(Settings{{"ONS", "F1"}}, {"A"}, {});
  EXPECT_EQ(Of(246), V{"RIVIDUVIV=Yes"});
  EXPECT_EQ(Of(279), V{"PEFLASH2(1).VALIDPHASES=Vapor-Liquid"});
  // Both passes leave the set empty, the second one too, although RIVIDUVIV is Yes by then. The
  // electrolyte flash alone is therefore not enough to call for PELIQSUB: subcooling has to be
  // asked for as well.
  EXPECT_EQ(Of(45), (V{"KX_PELIQSUB_SET1={}", "KX_PELIQSUB_SET1={}"}));
  // Statements 281 and 282 configure PELIQSUB(1), which does not exist in this case, so they must
  // not record anything.
  for (int n : {281, 282}) EXPECT_EQ(Of(n), V{}) << n;
  EXPECT_EQ(AllDiagnostics(), "");

  // Without the chemistry the flashes are plain ones and nothing is
  // configured.
  kvt::ResetSession();
  Stage::Components();
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", KX_StrSetValue("<none>\""));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("Yes\""));
  Stage none(Settings{{"ONS", "F1"}}, {"A"}, {});
  EXPECT_EQ(Of(247), V{"RIVIDUVIV=No"});
  // These are the statements that set VALIDPHASES and CHEMID on the electrolyte arrays. All of
  // them stay silent, even though the feeds A and F1 are connected and would give the AB and ON
  // arrays their elements.
  for (int n : {279, 280, 281, 282, 299, 300, 301, 302}) EXPECT_EQ(Of(n), V{}) << n;
  EXPECT_EQ(Of(248), (V{"MC(BENZENE).SPEC=Initial", "MC(TOLUENE).SPEC=Initial"}));
}

// For each case this follows three views of the same set-up: the equations of group 1, the
// connections recorded by statements 273 and 274, and the equations those connections add. The
// views have to agree, so a connection made without its equations is noticed, and the reverse as
// well.
TEST_F(StageSetupTest, ExternalCondenserFixesItsPortsAndJoinsTheConnectedDistillates) {
  using V = std::vector<std::string>;
  // The group1 field is compared only with equations whose label starts with KX_Eqn. The equations
  // that come from connections are gathered separately, and what is expected of them is worked out
  // from the connections field.
  struct Case {
    const char* name;
    Settings settings;
    V group1;  // labels of the equations of group 1, connections included
    V connections;
    const char* distl;
  };
  const V inlet = {"KX_Eqn1 g1: 20 FV_INP VAPIN.F_EXT", "KX_Eqn2 g1: 19 -1 21 RHOVIN VAPIN.V"};
  // Connected distillate ports do nothing until ISEXTERNAL is true, as the first case shows. An
  // external condenser brings the two inlet equations with or without distillates. DISTL_NAME
  // changes to Out_LD only when the liquid distillate is connected too, so a vapour distillate
  // alone leaves it at distl.
  const std::vector<Case> cases = {
      {"no external condenser", {{"OUT_VD.CONNECTED", "true"}, {"OUT_LD.CONNECTED", "true"}}, {}, {}, "distl"},
      {"external, nothing connected", {{"ISEXTERNAL", "true"}}, inlet, {}, "distl"},
      {"external, vapour distillate",
       {{"ISEXTERNAL", "true"}, {"OUT_VD.CONNECTED", "true"}},
       inlet,
       {"273 B1.VAPDRAW B1.OUT_VD"},
       "distl"},
      {"external, both distillates",
       {{"ISEXTERNAL", "true"}, {"OUT_VD.CONNECTED", "true"}, {"OUT_LD.CONNECTED", "true"}},
       inlet,
       {"273 B1.VAPDRAW B1.OUT_VD", "274 B1.LIQDRAW B1.OUT_LD"},
       "Out_LD"},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    Stage::Components();
    // No feeds and no draws are connected by hand, so the connections found below are those the
    // assignments made.
    Stage d(c.settings, {}, {});
    V group1, labels;
    for (const std::string& t : d.Trees())
      if (t.find(" g1: ") != std::string::npos) {
        // Sorts the equations of group 1 by label. Numbered ones are kept whole, and of the others
        // only the first six characters are kept, such as distv0. One connection gives several
        // equations in a row, so a label is added only when it differs from the last one. A label
        // that came back after another would be listed twice and fail the comparison.
        if (t.rfind("KX_Eqn", 0) == 0)
          group1.push_back(t);
        else if (labels.empty() || labels.back() != t.substr(0, 6))
          labels.push_back(t.substr(0, 6));
      }
    EXPECT_EQ(group1, c.group1) << c.name;
    // The connections the assignments made (once per run of the
    // assignments), each recorded once.
    V connections;
    // The search covers the whole list and not just the last entry, because repeated runs give
    // 273, 274, 273, 274, where equal entries are not neighbours. The first appearance keeps its
    // place, so the order is still checked.
    for (const auto& r : kvt::Connections()) {
      const std::string text = std::to_string(r.statement) + " " + r.first + " " + r.second;
      if (std::find(connections.begin(), connections.end(), text) == connections.end()) connections.push_back(text);
    }
    EXPECT_EQ(connections, c.connections) << c.name;
    // The connections' equations, "distv0" before "distl0", each equating the
    // like-named variables of the distillate port and its draw connection.
    V expectedLabels;
    // Reads the third digit of the statement number at the start of the text: 273 gives distv0 and
    // 274 gives distl0. This holds only while these two statements make the connections and their
    // numbers have three digits.
    for (const std::string& r : c.connections) expectedLabels.push_back(r[2] == '3' ? "distv0" : "distl0");
    EXPECT_EQ(labels, expectedLabels) << c.name;
    EXPECT_STREQ(d.object->DISTL_NAME.v(), c.distl) << c.name;
    // Derived from the expectation and not from the settings: a case lists the inlet equations
    // exactly when it sets ISEXTERNAL.
    const bool external = !c.group1.empty();
    EXPECT_EQ(Of(270), external ? V{"STAGETYPE=1"} : V{}) << c.name;
    EXPECT_EQ(Of(272), external ? V{"VAPOUT.F.SPEC=Fixed"} : V{}) << c.name;
    // Only the number of records is checked for statement 261, not their text, so a changed value
    // there would pass unnoticed.
    EXPECT_EQ(Of(261).size(), external ? 2u : 0u) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
  }
}

// Checks one equation in three ways: by its printed tree, by the count in its announcement and by
// its residual at values set by hand.
TEST_F(StageSetupTest, OverallHoldupSumsTheComponentHoldups) {
  Stage::Components();
  Stage d(Settings{}, {}, {});
  const std::vector<std::string> trees = d.Trees();
  // An assertion and not an expectation, because front() on an empty vector is undefined and the
  // test must stop before it.
  ASSERT_FALSE(trees.empty());
  // The tree is written operator first. The residuals below show that code 20 takes the left side
  // minus the right and that 44 adds up the operands that follow it, with 0 closing the list.
  EXPECT_EQ(trees.front(), "KX_Eqn3 g2: 20 M 44 MC(BENZENE) MC(TOLUENE) 0");
  // The nz3 agrees with the three variables in the equation: M and the two elements of MC.
  EXPECT_EQ(d.Announced().front(), "KX_Eqn3 g2 nz3");
  // M = 3, MC = 1 and 2: no residual.
  d.object->M.SetNumericValue(3.0);
  (*d.object->MC)("BENZENE").SetNumericValue(1.0);
  (*d.object->MC)("TOLUENE").SetNumericValue(2.0);
  // An exact comparison is possible, since 3 - (1 + 2) has no rounding in binary.
  EXPECT_EQ(ResidualOf(*d.object, "KX_Eqn3"), 0.0);
  (*d.object->MC)("TOLUENE").SetNumericValue(2.5);
  // Now 3 - (1 + 2.5) = -0.5. The sign also fixes the direction of the residual, left side minus
  // right.
  EXPECT_DOUBLE_EQ(ResidualOf(*d.object, "KX_Eqn3"), -0.5);

  // No components: a sum with no operands.
  kvt::ResetSession();
  // An empty list has to be defined after the reset. The tree then keeps its sum code with the
  // closing 0 right behind it, so the equation is still built when there is nothing to add.
  kvt::DefineComponentList(kvt::kDefaultComponentList, {});
  Stage empty(Settings{}, {}, {});
  EXPECT_EQ(empty.Trees().front(), "KX_Eqn3 g2: 20 M 44 0");
  EXPECT_EQ(AllDiagnostics(), "");
}

// The table here and the registry are kept in step by hand: a procedure call that is added to
// KX_STAGE, removed or renumbered has to be changed in both.
TEST_F(StageSetupTest, EveryProcedureCallHasItsSiteWithClassGroupModeNumberAndFlag) {
  // The label is part of the key, because one procedure can be called from several equations:
  // KXProc_PLEVVES, for one, stands at KX_Eqn247 and again at KX_Eqn248.
  struct Site {
    const char* label;
    const char* procedure;
    int group, mode, number, flag;
  };
  const Site sites[] = {
      {"KX_Eqn95", "KXProc_PVTVOL", 58, 0, 152252472, 0},
      {"KX_Eqn142", "KXProc_PMOLWEIGHTS", 61, 0, 152255800, 0},
      {"KX_Eqn153", "KXProc_PPHASEFAC", 65, 20, 152255416, 0},
      {"KX_Eqn247", "KXProc_PLEVVES", 101, 0, 152263096, 0},
      {"KX_Eqn248", "KXProc_PLEVVES", 101, 0, 152263416, 0},
      {"KX_Eqn251", "KXProc_PLIMIT", 102, 0, 152264952, 1},
      {"KX_Eqn253", "KXProc_PLIMIT", 103, 0, 152263736, 0},
      {"KX_Eqn258", "KXProc_PVISC_LIQ", 103, 0, 152266936, 1},
      {"KX_Eqn259", "KXProc_PHYDRA", 103, 10, 152267000, 0},
      {"KX_Eqn260", "KXProc_PVISC_LIQ", 103, 0, 152265016, 1},
      {"KX_Eqn261", "KXProc_PVISC_VAP", 103, 0, 152265208, 1},
      {"KX_Eqn262", "KXProc_PVISC_VAP", 103, 0, 152266040, 1},
      {"KX_Eqn263", "KXProc_PSURF_TENSY", 103, 0, 152265400, 1},
      {"KX_Eqn290", "KXProc_PMOLWEIGHTS", 117, 0, 152268216, 0},
      {"KX_Eqn346", "KXProc_PQSPEC", 118, 5, 152274040, 0},
      {"KX_Eqn347", "KXProc_PMINRAMPA", 118, 0, 152274104, 0},
      {"KX_Eqn348", "KXProc_PQSPEC", 118, 5, 152277112, 0},
      {"KX_Eqn356", "KXProc_PLMTD", 118, 20, 152275512, 0},
      {"KX_Eqn386", "KXProc_PL12CHAIRX", 122, 5, 152280312, 0},
      {"KX_Eqn387", "KXProc_PL12CHAIRX", 122, 5, 152280568, 0},
      {"KX_Eqn403", "KXProc_PCHAIRX", 122, 5, 152281336, 0},
      {"KX_Eqn411", "KXProc_PCHAIRX", 122, 5, 152281464, 0},
      {"KX_Eqn416", "KXProc_PCHAIRX", 123, 5, 152283000, 0},
      {"KX_Eqn422", "KXProc_PL12CHAIRX", 124, 5, 152281656, 0},
      {"KX_Eqn437", "KXProc_PL12CHAIRX", 125, 5, 152285368, 0},
      {"KX_Eqn497", "KXProc_PDIVIDE", 136, 20, 152288568, 0},
      {"KX_Eqn508", "KXProc_PDIVIDE", 136, 20, 152287992, 0},
  };
  // Comparing through std::string compares the characters, where == on two C strings would compare
  // addresses. Each match adds 1 to the count. As the table above has 27 different labels and each
  // must be found, a total of 27 leaves no room for a row that the table does not know.
  int rows = 0;
  for (const kx::ProcedureCallSite& r : kx::ProcedureCallSites()) rows += std::string(r.model) == "KX_STAGE";
  EXPECT_EQ(rows, 27);
  for (const Site& s : sites) {
    const kx::ProcedureCallSite* r = kx::FindProcedureCallSite("KX_STAGE", s.procedure, s.label);
    // Stops the test when a site is not found, since the lines below dereference the pointer.
    ASSERT_NE(r, nullptr) << s.label;
    EXPECT_EQ(r->group, s.group) << s.label;
    EXPECT_EQ(r->modeValue, s.mode) << s.label;
    EXPECT_EQ(r->equationId, s.number) << s.label;
    EXPECT_EQ(r->equationFlag, s.flag) << s.label;
  }
  // The three user-kinetics calls stand with the other user routines.
  const struct {
    kx::reaction::Site site;
    const char* label;
    const char* procedure;
    int number;
  } user[] = {{kx::reaction::Site::StageVaporLiquid, "KX_Eqn322", "KXProc_PZEVKUSR", 152272248},
              {kx::reaction::Site::StageVaporLiquidTrueComponents, "KX_Eqn323", "KXProc_PZEVKUSR", 152271544},
              {kx::reaction::Site::StageThreePhases, "KX_Eqn325", "KXProc_PZEVKUS3", 152271800}};
  for (const auto& u : user) {
    // The enumerator serves as the index into kCallSites, so the order of that table has to follow
    // the order of the enumeration. The label and procedure checks below catch a row that has
    // slipped out of place.
    const kx::reaction::CallSite& r = kx::reaction::kCallSites[static_cast<int>(u.site)];
    EXPECT_STREQ(r.modelType, "KX_STAGE");
    EXPECT_STREQ(r.label, u.label);
    EXPECT_STREQ(r.procedureClass, u.procedure);
    // All three share one group, so the group is written here and not carried as a column of the
    // table.
    EXPECT_EQ(r.group, 117);
    EXPECT_EQ(r.equationId, u.number);
  }
}

}  // namespace stage_setup

namespace stage_setup {

// A stage with two feeds from above, feeds F1 and F2 onto the stage (F2 a
// pump-around), two liquid draws and three hydraulic panels, its values set
// by hand.
struct Valued : Stage {
  // The base gets empty settings on purpose of the connections: Stage would connect every name it
  // finds under ONS, and here only F1 and F2 may be connections of FON. A name such as GHOST,
  // given to this constructor, is therefore in ONS without being connected.
  explicit Valued(const Settings& settings) : Stage(Settings{}, {"A", "B"}, {"D1", "D2"}) {
    KX_STAGE& s = *object;
    s.FON.Connect("F1");
    s.FON.Connect("F2");
    // The drive stands between the connections and the values. The connections come first so that
    // their names are known when the arrays are sized, and the values come last because the
    // assignments would overwrite them, as statement 103 sets FL_OVER to 0.
    Drive(settings);
    (*s.FV_AB)("A").SetNumericValue(1.0);
    (*s.FV_AB)("B").SetNumericValue(2.0);
    (*s.HV_AB)("A").SetNumericValue(10.0);
    (*s.HV_AB)("B").SetNumericValue(20.0);
    (*s.Y_AB)("BENZENE", "A").SetNumericValue(0.25);
    (*s.Y_AB)("BENZENE", "B").SetNumericValue(0.5);
    // The flows differ from feed to feed, 3 for F1 and 4 for F2, so a sum that takes the wrong
    // feed or both gives a different number. H of F1 is not set here, and the test that needs it
    // reads it from the connection.
    s.FON.CONNECTION("F1").F.SetNumericValue(3.0);
    s.FON.CONNECTION("F2").F.SetNumericValue(4.0);
    s.FON.CONNECTION("F2").Z("BENZENE").SetNumericValue(0.75);
    s.FON.CONNECTION("F2").Z("TOLUENE").SetNumericValue(0.25);
    s.FON.CONNECTION("F2").H.SetNumericValue(-2.0);
    (*s.FL_OVER)("D1").SetNumericValue(7.0);
    s.LIQDRAW.CONNECTION("D1").Z("BENZENE").SetNumericValue(0.5);
    s.LIQDRAW.CONNECTION("D2").Z("BENZENE").SetNumericValue(0.125);
    s.LIQDRAW.CONNECTION("D1").F.SetNumericValue(8.0);
    s.LIQDRAW.CONNECTION("D2").F.SetNumericValue(16.0);
    // HT of 2.0 and LF_DC of 0.5 are the two divisors of the backup terms. Their product is 1, so
    // the ratios listed below are also the numbers stored.
    s.HT.SetNumericValue(2.0);
    s.LF_DC.SetNumericValue(0.5);
    const double backups[] = {0.5, 0.2, 0.2};
    // Multiplies each wanted ratio by HT and LF_DC, so that dividing by both gives it back: 0.2 *
    // 2.0 * 0.5 is stored, and 0.2 / 2.0 / 0.5 is found. Panels 2 and 3 are equal, which gives the
    // minimum a tie.
    for (int k = 1; k <= 3; ++k) (*s.HT_BACKUPM)(k).SetNumericValue(backups[k - 1] * 2.0 * 0.5);
  }
};

TEST_F(StageSetupTest, NumericFunctionsTotalTheirRunsAtTheCurrentValues) {
  Stage::Components();
  // Three panels give the minimum functions their three terms, and PUMPAB names F2 alone, so sums
  // over the pump-around have to leave out F1.
  Valued d(Settings{{"NHYPASS", "3"}, {"PUMPAB", "F2"}});
  KX_STAGE& s = *d.object;
  KX_StrSetValue benzene("BENZENE\"");
  KX_StringSetIter i(benzene);
  // The iterator stands on an element only after Next() has succeeded. The functions that take it
  // read the component name from it, so the test stops here if there is none.
  ASSERT_TRUE(i.Next());
  // Read from the stage, so that the expected value follows whatever EPS is and the test does not
  // repeat its number.
  const double eps = (*s.EPS).v();
  struct Case {
    const char* name;
    double value, expected;
  };
  // Worked through: the feeds from above give 1 + 2 = 3, their enthalpy 10 + 40 = 50 and their
  // benzene 0.25 + 1 = 1.25. EPS is added to each flow and not to the total, which adds 30 * EPS
  // to the 50. F2 alone gives 4 and 4 * -2 = -8. The draws give 8 + 16 = 24, with benzene 4 + 2 =
  // 6. The overflow of D2 keeps its assigned 0, so only 7 * 0.5 = 3.5 remains.
  const Case cases[] = {
      {"vapour from above", s.Sigma153239856(), 3.0},
      {"its enthalpy", s.Sigma153241616(), 1.0 * 10 + 2.0 * 20},
      {"its enthalpy with EPS", s.Sigma153240016(), (1.0 + eps) * 10 + (2.0 + eps) * 20},
      {"benzene from above", s.Sigma153304056(i), 1.0 * 0.25 + 2.0 * 0.5},
      {"the iterator argument not read", s.Sigma153305456(i), 3.0},
      {"every feed onto the stage", s.Sigma152893216(), 4.0 * -2.0 + 3.0 * s.FON.CONNECTION("F1").H.v()},
      {"pump-around flow", s.Sigma153086792(), 4.0},
      {"pump-around enthalpy", s.Sigma153285216(), -8.0},
      {"pump-around over its own components", s.Sigma153283936(i), 4.0 * (0.75 + 0.25)},
      {"liquid draw flows", s.Sigma152890576(), 24.0},
      {"benzene drawn", s.Sigma152164512(i), 8.0 * 0.5 + 16.0 * 0.125},
      {"overflow of benzene", s.Sigma152169232(i), 7.0 * 0.5},
  };
  // Compares with GoogleTest's tolerance of four units in the last place, since the order of
  // additions inside a sum may round differently from the expression written here.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
  EXPECT_STREQ(i.v(), "BENZENE");  // the iterator stays where it was

  // The panels' downcomer backups over the tray spacing: 0.5, 0.2, 0.2.
  KX_IntegerSetIter k(s.HYPASS.v());
  // The largest finite double, which the minimum functions give back for a position that does not
  // exist.
  const double largest = 1.7976931348623157e308;
  // The second argument chooses what is returned. With -1 it is the minimum itself, here the
  // smallest of 0.5, 0.2 and 0.2, and the third argument plays no part in the result expected.
  EXPECT_DOUBLE_EQ(s.Min153054608(k, -1, 0.0), 0.2);
  // From 0 upwards the second argument is a position counted from zero, and the result tells
  // whether that term equals the third argument. Position 0 is panel 1 with 0.5, which is not 0.2,
  // so the answer is 0. Positions 1 and 2 are the tied panels, and both answer 1.
  EXPECT_EQ(s.Min153054608(k, 0, 0.2), 0.0);
  EXPECT_EQ(s.Min153054608(k, 1, 0.2), 1.0);
  EXPECT_EQ(s.Min153054608(k, 2, 0.2), 1.0);
  // Position 3 lies past the last of three panels, and -2 on the next line is neither a position
  // nor the request for the minimum. Both give the largest double.
  EXPECT_EQ(s.Min153054608(k, 3, 0.2), largest);
  EXPECT_EQ(s.Min153054608(k, -2, 0.2), largest);
  // The comparison is exact: a reference that is off by as little as 1e-15 no longer matches the
  // term.
  EXPECT_EQ(s.Min153054608(k, 1, 0.2 + 1e-15), 0.0);
  // Over the spacing plus the weir height (0.05 m).
  EXPECT_DOUBLE_EQ(s.Min153052168(k, -1, 0.0), (0.2 / 2.05) / 0.5);
  // A NaN term replaces the running minimum and the next term replaces it.
  (*s.HT_BACKUPM)(2).SetNumericValue(std::nan(""));
  // The terms are now 0.5, NaN and 0.2. NaN takes the place of 0.5, then 0.2 takes the place of
  // NaN, so the result is 0.2. Had the NaN been the last term, it would have stayed as the result.
  EXPECT_DOUBLE_EQ(s.Min153054608(k, -1, 0.0), 0.2);
  // NaN is not equal to itself, so position 1 answers 0 even when the reference is NaN too.
  EXPECT_EQ(s.Min153054608(k, 1, std::nan("")), 0.0);
}

TEST_F(StageSetupTest, FeedNamesThatAreNotConnectionsAreReportedAndLeftOut) {
  Stage::Components();
  // PUMPAB mixes a connected name with an unknown one, while ONS holds an unknown name only. F1
  // and F2 are connected by Valued in either case.
  Valued d(Settings{{"PUMPAB", "F2, NOPE"}, {"ONS", "GHOST"}});
  KX_STAGE& s = *d.object;
  EXPECT_TRUE(Diagnosed("PUMPAB names \"NOPE\", which is not a connection of FON")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("ONS names \"GHOST\", which is not a connection of FON")) << AllDiagnostics();
  // The quotes belong to the text searched for, so this looks for the feed name as the message
  // prints it and not for the letters F1 anywhere in the diagnostics.
  EXPECT_FALSE(Diagnosed("\"F1\"")) << AllDiagnostics();
  EXPECT_FALSE(Diagnosed("\"F2\"")) << AllDiagnostics();
  // The pump-around sums take the connected name alone.
  EXPECT_DOUBLE_EQ(s.Sigma153086792(), 4.0);
  EXPECT_DOUBLE_EQ(s.Sigma153285216(), -8.0);
}

}  // namespace stage_setup

namespace stage_setup {

// Covers assignment from a driven stage to a fresh one, with one check for each kind of state: a
// value, a parameter, a text, a specification, a set, and the fields in m_kx.
TEST_F(StageSetupTest, ACopyTakesEveryMemberAndTheTrailingFields) {
  Stage::Components();
  Stage d(Settings{{"NHYPASS", "2"}}, {"A"}, {"D1"});
  KX_STAGE& s = *d.object;
  // A value set by hand after the drive, so that finding it in the copy cannot be put down to a
  // default or an assignment.
  s.T.SetNumericValue(87.5);
  (*s.HT_WEIRM)(2).SetNumericValue(0.07);
  // This stage is never driven and gets no settings, so what it shows after the assignment can
  // only come from its own defaults or from the source. Two panels in HYPASS, for instance, come
  // from the NHYPASS setting of the source.
  KX_STAGE copy(true, nullptr);
  copy = s;
  EXPECT_EQ(copy.T.v(), 87.5);
  EXPECT_EQ(copy.NHYPASS.v(), 2);
  EXPECT_STREQ(copy.BLOCKVERSION.v(), "11.1");
  // The specification travels with the value: QR was made Fixed by statement 291 when the source
  // was driven.
  EXPECT_EQ(copy.QR.Spec(), KX_FIXED);
  EXPECT_EQ(Elements(copy.HYPASS.v()), (std::vector<int>{1, 2}));
  EXPECT_EQ(copy.m_kx.groupBase, s.m_kx.groupBase);
  EXPECT_EQ(copy.m_kx.localEquations, s.m_kx.localEquations);
  // The container is compared with that of the source, so the copy is expected to report the same
  // container and not one of its own.
  EXPECT_EQ(copy.m_kx.container, s.m_kx.container);
  // The identity text alone derives; the bare type name is the base's answer.
  EXPECT_FALSE(copy.ContainerDerivesFrom("STAGE"));
}

}  // namespace stage_setup
