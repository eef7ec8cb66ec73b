// The free-radical mechanism of one phase of the suspension PVC reactor, by
// the method of moments: the equations of KX_FRMECH over the kinetic scheme
// of its parent phase, which it reaches member by member through externals
// (the parent's switches, code sets, Arrhenius parameters, initiator data and
// gel-effect factors) instead of through a scheme structure.
#pragma once
#include "models/polymers/fr_sums.h"

// Globals, then the externals in the order of their names ignoring case,
// then the mechanism's own members.
// clang-format off
#define KX_PVC_FRMECH_MEMBERS(x) \
  x(Global, KX_ONOFF, DISTRIBUTION) \
  x(Global, KX_REALPARAMETER, LCB_SCALE) \
  x(Global, KX_REALPARAMETER, LEFLOW_SCALE) \
  x(Global, KX_REALPARAMETER, LSFLOW_SCALE) \
  x(Global, KX_REALPARAMETER, LSMOM_SCALE) \
  x(Global, KX_REALPARAMETER, SCB_SCALE) \
  x(Global, KX_REALPARAMETER, SFLOW_SCALE) \
  x(Global, KX_REALPARAMETER, SMOM_SCALE) \
  x(Global, KX_REALPARAMETER, TMOM_SCALE) \
  x(Global, KX_REALPARAMETER, ZMOM_SCALE) \
  x(Member, KX_External<KX_REALPARAMETER>, A_SI) \
  x(Member, KX_External<KX_ARRAY_SS<KX_ENERGY_ACT>>, AE_BS) \
  x(Member, KX_External<KX_ARRAY_SS<KX_ENERGY_ACT>>, AE_CI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_CP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_CTA) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_CTM) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_CTP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_CTS) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_CX) \
  x(Member, KX_External<KX_ARRAY_SS<KX_ENERGY_ACT>>, AE_ID) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_IDC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_SCB) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_SI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_TC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_ENERGY_ACT>>, AE_TD) \
  x(Member, KX_External<KX_STRINGSET>, AGSET) \
  x(Member, KX_External<KX_STRINGSET>, ALLGELSET) \
  x(Member, KX_External<KX_STRINGSET>, ALLREACTIONS) \
  x(Member, KX_External<KX_STRINGPARAMETER>, AMON) \
  x(Member, KX_External<KX_STRINGSET>, ATTS) \
  x(Member, KX_External<KX_ARRAY_SS<KX_VOL_ACT>>, AV_BS) \
  x(Member, KX_External<KX_ARRAY_SS<KX_VOL_ACT>>, AV_CI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_CP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_CTA) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_CTM) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_CTP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_CTS) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_CX) \
  x(Member, KX_External<KX_ARRAY_SS<KX_VOL_ACT>>, AV_ID) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_IDC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_SCB) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_SI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_TC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_VOL_ACT>>, AV_TD) \
  x(Member, KX_External<KX_REALPARAMETER>, B_SI) \
  x(Member, KX_External<KX_POS_LARGE>, BETA) \
  x(Member, KX_External<KX_STRINGSET>, BSSET) \
  x(Member, KX_External<KX_REALPARAMETER>, C_SI) \
  x(Member, KX_External<KX_STRINGSET>, CATSET) \
  x(Member, KX_External<KX_STRINGSET>, CINISET) \
  x(Member, KX_External<KX_STRINGSET>, CISET) \
  x(Member, KX_External<KX_STRINGSET>, CPSET) \
  x(Member, KX_External<KX_STRINGSET>, CTASET) \
  x(Member, KX_External<KX_STRINGSET>, CTMSET) \
  x(Member, KX_External<KX_STRINGSET>, CTPSET) \
  x(Member, KX_External<KX_STRINGSET>, CTSSET) \
  x(Member, KX_External<KX_STRINGSET>, CXSET) \
  x(Member, KX_External<KX_ARRAY_S<KX_FRACTION>>, EFF) \
  x(Member, KX_External<KX_STRINGSET>, GELSET) \
  x(Member, KX_External<KX_ARRAY_S<KX_FRACTION>>, GF) \
  x(Member, KX_External<KX_POS_LARGE>, HNU_SI) \
  x(Member, KX_External<KX_STRINGSET>, IDCSET) \
  x(Member, KX_External<KX_STRINGSET>, IDSET) \
  x(Member, KX_External<KX_STRINGSET>, INHSET) \
  x(Member, KX_External<KX_STRINGSET>, INISET) \
  x(Member, KX_External<KX_ARRAY_SS<KX_POS_LARGE>>, K0_BS) \
  x(Member, KX_External<KX_ARRAY_SS<KX_POS_LARGE>>, K0_CI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_CP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_CTA) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_CTM) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_CTP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_CTS) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_CX) \
  x(Member, KX_External<KX_ARRAY_SS<KX_POS_LARGE>>, K0_ID) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_IDC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_SCB) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_SI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_TC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_POS_LARGE>>, K0_TD) \
  x(Member, KX_External<KX_STRINGSET>, MONSET) \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS) \
  x(Member, KX_External<KX_ARRAY_S<KX_INTEGERPARAMETER>>, NRAD) \
  x(Member, KX_External<KX_PRESSURE>, P) \
  x(Member, KX_External<KX_ARRAY_S<KX_POLATTRIBUTES>>, POLSCALAR) \
  x(Member, KX_External<KX_ARRAY_SS<KX_POLATTRIBUTES>>, POLSEG) \
  x(Member, KX_External<KX_STRINGSET>, POLYATTSEL) \
  x(Member, KX_External<KX_STRINGSET>, POLYMER) \
  x(Member, KX_External<KX_ARRAY_S<KX_REACTION>>, RATES) \
  x(Member, KX_External<KX_ARRAY_S<KX_YESNOHIDE>>, REACTION) \
  x(Member, KX_External<KX_DENS_MOL_LIQ>, RHOL) \
  x(Member, KX_External<KX_ARRAY_S<KX_POLATTRATES>>, RSCALAR) \
  x(Member, KX_External<KX_ARRAY_SS<KX_POLATTRATES>>, RSEG) \
  x(Member, KX_External<KX_STRINGSET>, SCBSET) \
  x(Member, KX_External<KX_STRINGSET>, SEGATTS) \
  x(Member, KX_External<KX_STRINGSET>, SEGMENTS) \
  x(Member, KX_External<KX_ARRAY_S<KX_STRINGPARAMETER>>, SEGMON) \
  x(Member, KX_External<KX_STRINGSET>, SISET) \
  x(Member, KX_External<KX_STRINGSET>, SOLSET) \
  x(Member, KX_External<KX_TEMPERATURE>, T) \
  x(Member, KX_External<KX_POS_LARGE>, TAU) \
  x(Member, KX_External<KX_STRINGSET>, TCSET) \
  x(Member, KX_External<KX_STRINGSET>, TDSET) \
  x(Member, KX_External<KX_TEMPERATURE_ABS>, TK) \
  x(Member, KX_External<KX_ARRAY_SS<KX_REFTEMP>>, TR_BS) \
  x(Member, KX_External<KX_ARRAY_SS<KX_REFTEMP>>, TR_CI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_CP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_CTA) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_CTM) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_CTP) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_CTS) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_CX) \
  x(Member, KX_External<KX_ARRAY_SS<KX_REFTEMP>>, TR_ID) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_IDC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_SCB) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_SI) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_TC) \
  x(Member, KX_External<KX_ARRAY_SSS<KX_REFTEMP>>, TR_TD) \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, X) \
  x(Member, KX_External<KX_MASSFRACTION>, XP) \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, POLSCALES, (*POLYATTSEL)) \
  x(Member, KX_REALPARAMETER, RMIN) \
  x(Member, KX_REALPARAMETER, RGAS) \
  x(Member, KX_VOLUME, VL) \
  x(Array, KX_ARRAY_S<KX_CONC_MOLE>, CONC, (*ComponentList)) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, F, (*MONSET)) \
  x(Array, KX_ARRAY_SS<KX_POS_LARGE>, K_ID, (*IDSET, *INISET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_SI, (*SISET, *MONSET, *CINISET)) \
  x(Array, KX_ARRAY_SS<KX_POS_LARGE>, K_CI, (*CISET, *MONSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CP, (*CPSET, *MONSET, *MONSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTM, (*CTMSET, *MONSET, *MONSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_TC, (*TCSET, *MONSET, *MONSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_TD, (*TDSET, *MONSET, *MONSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTA, (*CTASET, *MONSET, *AGSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CX, (*CXSET, *MONSET, *INHSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_IDC, (*IDCSET, *INISET, *CATSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTP, (*CTPSET, *MONSET, *MONSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTS, (*CTSSET, *MONSET, *SOLSET)) \
  x(Array, KX_ARRAY_SS<KX_POS_LARGE>, K_BS, (*BSSET, *MONSET)) \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_SCB, (*SCBSET, *MONSET, *MONSET)) \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, MU0, (*MONSET)) \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, MU0_, (*MONSET)) \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, MU1, (*MONSET)) \
  x(Member, KX_POS_LARGE, SMU1) \
  x(Member, KX_POS_LARGE, MU2) \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, LAM1, (*MONSET)) \
  x(Member, KX_POS_LARGE, LAM2) \
  x(Member, KX_POS_LARGE, LAM3) \
  x(Member, KX_POS_LARGE, CONR) \
  x(Member, KX_POS_LARGE, RPOLY) \
  x(Member, KX_NEG_SMALL, CORR) \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, ALPHA, (*MONSET)) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, FEG, (*MONSET)) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, SFRAC, (*MONSET)) \
  x(Member, KX_POS_LARGE, A) \
  x(Member, KX_NOTYPE, B) \
  x(Member, KX_NEG_SMALL, C) \
  x(Member, KX_POS_LARGE, SMU0) \
  x(Member, KX_POS_LARGE, SMU0_) \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, FPL, (*MONSET))
// clang-format on

// The reaction types whose Arrhenius arrays the parent holds: y(code, array kind).
#define KX_PVC_SCHEME_RATES(y)                                                                              \
  y(ID, KX_ARRAY_SS) y(SI, KX_ARRAY_SSS) y(CI, KX_ARRAY_SS) y(CP, KX_ARRAY_SSS) y(CTM, KX_ARRAY_SSS)        \
      y(CTA, KX_ARRAY_SSS) y(CX, KX_ARRAY_SSS) y(TC, KX_ARRAY_SSS) y(TD, KX_ARRAY_SSS) y(IDC, KX_ARRAY_SSS) \
          y(CTP, KX_ARRAY_SSS) y(CTS, KX_ARRAY_SSS) y(BS, KX_ARRAY_SS) y(SCB, KX_ARRAY_SSS)

// The numeric functions: y(number, parameters, the run built by the
// balances b), one for each run the equations send but the mended chain
// initiation of the segment flows; parameters as in fr_sums.h.
// clang-format off
#define KX_PVC_FRMECH_SUMS(y) \
  y(154086512, S, b.Decomposition(s)) \
  y(154517152, N, b.InitiatedChainsByMonomer()) \
  y(154517592, N, b.QSI()) \
  y(154518992, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(154519832, N, b.SecondMomentGrowth()) \
  y(154520992, N, b.SecondMomentCross()) \
  y(154521912, S, b.Catalysed(s)) \
  y(154524072, S, b.SpecialInitiation(s)) \
  y(154527872, S, b.template RadicalConsumption<FrRateCTA>(b.fr.CTASET, s)) \
  y(154529872, S, b.template RadicalConsumption<FrRateCX>(b.fr.CXSET, s)) \
  y(154532432, S, b.template RadicalConsumption<FrRateCTS>(b.fr.CTSSET, s)) \
  y(154534552, S, b.RSI(s)) \
  y(154535712, S, b.RCI(s)) \
  y(154536312, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(154538192, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(154538832, N, b.ReagentMass(b.fr.INISET)) \
  y(154538912, N, b.SegmentMassFlow()) \
  y(154539872, N, b.ReagentMass(b.fr.AGSET)) \
  y(154540272, N, b.ReagentMass(b.fr.SOLSET)) \
  y(154540552, N, b.ReagentMass(b.fr.INHSET)) \
  y(154540672, N, b.ReagentMass(b.fr.CINISET)) \
  y(154540832, N, b.PrimaryInitiation()) \
  y(154542672, N, b.Consumed(*b.m.K_CTA, b.fr.CTASET, b.fr.AGSET)) \
  y(154543192, N, b.RID()) \
  y(154543712, N, b.Consumed(*b.m.K_CTS, b.fr.CTSSET, b.fr.SOLSET)) \
  y(154545192, S, b.TransferOf(*b.m.K_CTM, b.fr.CTMSET, b.fr.MONSET, *b.m.CONC, s)) \
  y(154545512, N, b.BetaScission()) \
  y(154546312, S, b.TransferOf(*b.m.K_CX, b.fr.CXSET, b.fr.INHSET, *b.m.CONC, s)) \
  y(154547072, S, b.TransferOf(*b.m.K_CTA, b.fr.CTASET, b.fr.AGSET, *b.m.CONC, s)) \
  y(154547552, S, b.BetaScissionOf(s)) \
  y(154547792, S, b.TransferOf(*b.m.K_CTS, b.fr.CTSSET, b.fr.SOLSET, *b.m.CONC, s)) \
  y(154549512, S, b.TransferOf(*b.m.K_CTP, b.fr.CTPSET, b.fr.MONSET, *b.m.LAM1, s)) \
  y(154551232, S, b.RSI(s)) \
  y(154551712, S, b.RCI(s)) \
  y(154553432, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(154553712, S, b.PropagationOut(s)) \
  y(154554472, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(154555232, S, b.TerminationOut(*b.m.K_TC, b.fr.TCSET, s)) \
  y(154556552, S, b.TerminationOut(*b.m.K_TD, b.fr.TDSET, s)) \
  y(154556672, S, b.BranchingIn(s)) \
  y(154558472, S, b.BranchingOut(s)) \
  y(154558752, T, b.PropagationFromOthers(t, s)) \
  y(154559032, T, b.PropagationToAll(t, s)) \
  y(154560392, N, b.QCX()) \
  y(154562032, N, b.QCX()) \
  y(154562592, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(154563032, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(154564072, N, b.RID()) \
  y(154566032, N, b.QSI()) \
  y(154566552, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(154568072, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(154568952, N, b.QCX()) \
  y(154570352, S, b.RCI(s)) \
  y(154570472, S, b.RSI(s)) \
  y(154572592, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(154574072, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(154574712, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(154575232, N, b.TransferLoss()) \
  y(154576632, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(154577512, N, b.QSI()) \
  y(154577912, N, b.ChainInitiation()) \
  y(154578952, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(154579232, N, b.LiveByMonomer(*b.m.K_CP, b.fr.CPSET)) \
  y(154579792, N, b.FirstMomentPolymerTransfer()) \
  y(154581192, U, b.PropagationByFraction()) \
  y(154582112, S, b.PropagationByFractionOf(s)) \
  y(154590880, N, b.Total(*b.m.MU1)) \
  y(154647424, U, b.Total(*b.m.LAM1)) \
  y(154652864, U, b.Total(*b.m.MU0)) \
  y(154653120, U, b.Total(*b.m.CONC)) \
  y(154653952, N, b.Total(*b.m.FEG)) \
  y(154695464, N, b.SecondMomentTransferLoss()) \
  y(154696984, T, b.Combination(s, t)) \
  y(154697184, N, b.SecondMomentEnded()) \
  y(154697424, T, b.Disproportionation(s, t)) \
  y(154698784, N, b.SecondMomentPolymerTransfer()) \
  y(154699024, N, b.Termination(*b.m.K_TC, b.fr.TCSET)) \
  y(154699864, N, b.TransferLoss()) \
  y(154700984, N, b.ChainInitiation()) \
  y(154701344, N, b.Termination(*b.m.K_TD, b.fr.TDSET)) \
  y(154701784, N, b.QSI()) \
  y(154703344, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(154704264, N, b.SecondMomentPropagation()) \
  y(154704504, N, b.LiveByMonomer(*b.m.K_CP, b.fr.CPSET)) \
  y(154707544, N, b.InitiatedChains()) \
  y(154707704, N, b.QSI()) \
  y(154708624, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(154710064, N, b.CombinedChains()) \
  y(154711344, S, b.RSI(s)) \
  y(154712744, S, b.In(*b.m.K_CTM, b.fr.CTMSET, s)) \
  y(154714184, S, b.In(*b.m.K_CP, b.fr.CPSET, s)) \
  y(154714504, N, b.InitiatedChains()) \
  y(154716664, N, b.QSI()) \
  y(154717464, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(154717664, N, b.MomentGrowth(false)) \
  y(154718824, N, b.MomentCross(false)) \
  y(154720784, N, b.MomentCombination(false)) \
  y(154722624, N, b.InitiatedChains()) \
  y(154724424, N, b.QSI()) \
  y(154725024, N, b.MomentGrowth(true)) \
  y(154725824, N, b.LiveByMonomer(*b.m.K_CTM, b.fr.CTMSET)) \
  y(154728224, N, b.MomentCross(true)) \
  y(154729304, N, b.MomentCombination(true)) \
  y(154730664, N, b.LongChainBranching()) \
  y(154731584, N, b.ShortChainBranching()) \
  y(154732504, N, b.TerminatedPairs(*b.m.K_TD, b.fr.TDSET)) \
  y(154733144, N, b.Propagation()) \
  y(154734264, N, b.MonomerTransfer()) \
  y(154734904, N, b.Consumed(*b.m.K_CTS, b.fr.CTSSET, b.fr.SOLSET)) \
  y(154736064, N, b.Consumed(*b.m.K_CTA, b.fr.CTASET, b.fr.AGSET)) \
  y(154736664, N, b.Consumed(*b.m.K_CX, b.fr.CXSET, b.fr.INHSET)) \
  y(154737944, N, b.Propagation()) \
  y(154738384, N, b.BetaScission()) \
  y(154738744, N, b.TerminatedPairs(*b.m.K_TC, b.fr.TCSET))
// clang-format on
#define KX_PVC_SUM_DECLARE(N, P, ...) double Sigma##N KX_FR_SUM_PARAMS_##P;
#define KX_PVC_SUM_DEFINE(N, P, ...) KX_FR_SUM_DEFINE(KX_PVC_FRMECH, N, P, __VA_ARGS__)

class KX_PVC_FRMECH;

namespace kx {

// A set of the parent's scheme, read as the set itself.
struct FrSetLink {
  KX_External<KX_STRINGSET>& link;
  operator KX_STRINGSET&() const { return *link; }
  auto v() const { return (*link).v(); }
  auto fv() const { return (*link).fv(); }
};
inline KX_STRINGSET& Own(const FrSetLink& set) { return *set.link; }
// A single parameter or variable of the parent's scheme.
template <class T>
struct FrVarLink {
  KX_External<T>& link;
  operator KX_VarParam&() const { return *link; }
  auto v() const { return (*link).v(); }
  auto fv() const { return (*link).fv(); }
};
// One special-initiation exponent for every monomer, read as a structure's
// exponent array is: (*A_SI)(monomer).
struct FrExponentLink {
  KX_External<KX_REALPARAMETER>& link;
  const FrExponentLink& operator*() const { return *this; }
  KX_REALPARAMETER& operator()(const char*) const { return *link; }
};

// The parent's scheme as the equations of the free-radical mechanisms read a
// scheme structure. Special initiation acts on every monomer: its monomer set
// is MONSET.
struct PvcScheme {
  explicit PvcScheme(KX_PVC_FRMECH& m);
  FrSetLink MONSET;
  FrSetLink INISET;
  FrSetLink CINISET;
  FrSetLink AGSET;
  FrSetLink INHSET;
  FrSetLink SOLSET;
  FrSetLink CATSET;
  FrSetLink IDSET;
  FrSetLink SISET;
  FrSetLink CISET;
  FrSetLink CPSET;
  FrSetLink CTMSET;
  FrSetLink CTASET;
  FrSetLink CXSET;
  FrSetLink TCSET;
  FrSetLink TDSET;
  FrSetLink IDCSET;
  FrSetLink CTPSET;
  FrSetLink CTSSET;
  FrSetLink BSSET;
  FrSetLink SCBSET;
  FrSetLink MONSISET;
  FrExponentLink A_SI, B_SI, C_SI;
  FrVarLink<KX_POS_LARGE> HNU_SI;
  FrVarLink<KX_STRINGPARAMETER> AMON;
  KX_External<KX_ARRAY_S<KX_STRINGPARAMETER>>& SEGMON;
  KX_External<KX_ARRAY_S<KX_INTEGERPARAMETER>>& NRAD;
  KX_External<KX_ARRAY_S<KX_FRACTION>>& EFF;
  KX_External<KX_ARRAY_S<KX_YESNOHIDE>>& REACTION;
#define KX_PVC_SCHEME_RATE_ARRAYS(Code, Kind)  \
  KX_External<Kind<KX_POS_LARGE>>& K0_##Code;  \
  KX_External<Kind<KX_ENERGY_ACT>>& AE_##Code; \
  KX_External<Kind<KX_VOL_ACT>>& AV_##Code;    \
  KX_External<Kind<KX_REFTEMP>>& TR_##Code;
  KX_PVC_SCHEME_RATES(KX_PVC_SCHEME_RATE_ARRAYS)
#undef KX_PVC_SCHEME_RATE_ARRAYS
};

// The mechanism's way to its scheme: *FR gives the view, made anew.
struct PvcSchemeLink {
  KX_PVC_FRMECH* owner;
  PvcScheme operator*() const;
  // A copied mechanism keeps its own way to its own externals.
  PvcSchemeLink& operator=(const PvcSchemeLink&) { return *this; }
};

// The forms of the PVC mechanism: the offset 1e-5 before the term, the root
// 1e-5 + (Q Q + 4 (kt R)), no component mass rates (the distribution
// parameters in group 33), and the live balances by attribute without the
// transfer terms.
template <>
struct FrForm<KX_PVC_FRMECH> {
  static constexpr bool kMassRates = false;
  static constexpr bool kFullLiveBalances = false;
  static Ex Offset(KX_PVC_FRMECH&, Ex x) { return Ex(1e-5) + std::move(x); }
  static Ex Root(KX_PVC_FRMECH&, Ex qq, Ex four) { return Ex(1e-5) + (std::move(qq) + std::move(four)); }
  static Ex Divisor(KX_PVC_FRMECH&, Ex twoKt) { return Ex(1e-5) + std::move(twoKt); }
};

// Special initiation's rate constants in per-hour units by the pair 1e6 and 3.6e9.
struct PvcRateSI : FrRateSI {
  static constexpr double kS1 = 1e6;
  static constexpr double kS2 = 3.6e9;
  static constexpr bool kIntS2 = false;
};

}  // namespace kx

class KX_PVC_FRMECH : public KX_GENERICMODEL {
  KX_FRAME(KX_PVC_FRMECH, KX_GENERICMODEL)
 public:
  // The gel-effect factor of a reaction type's gel class, if it has one.
  template <class Rate, class... I>
  std::optional<kx::Ex> Gel(kx::EqnSink&, I...) {
    if constexpr (Rate::kGelClass == nullptr)
      return std::nullopt;
    else
      return kx::Ex((*GF)(Rate::kGelClass));
  }
  // The gel factor of the initiators' efficiency.
  kx::Ex GelEfficiency(kx::EqnSink&, const char*, const char*) { return kx::Ex((*GF)("INIT-EFF")); }
  // The monomer term of chain initiation in the primary-radical balance.
  kx::Ex InitiatedMonomer(const char* k) { return kx::Ex((*CONC)(k)); }
  kx::PvcSchemeLink FR{this};
  // The sums of the balances' runs from current values.
  KX_PVC_FRMECH_SUMS(KX_PVC_SUM_DECLARE)
  KX_FRAME_FIELDS
};
