// The Ziegler-Natta kinetic scheme: a global structure that names the
// components playing each role (catalysts, co-catalysts, monomers, hydrogen,
// poisons, pre-catalysts, solvents, chain-transfer agents, electron donors,
// by-products), the segment of each monomer and the terminal-double-bond
// segment, the catalyst sites, the switches of the 28 reaction types and,
// for every switched-on type, its Arrhenius parameters per site and species.
// It sends no equations: the kinetics models read its members by name.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "models/polymers/scheme_support.h"

// The component roles, in declaration and statement order:
// y(x, count, its description, name array, its description, name set,
//   the count's default, the union that builds the name set).
// clang-format off
#define KX_ZN_ROLES(y, x)                                                                                     \
  y(x, NCAT, "Number of catalysts", CATALYST, "Catalyst Name", CATSET, 1, UnionFn107952432)                   \
  y(x, NCOCAT, "Number of co-catalysts", COCATALYST, "Co-catalyst Name", COCATSET, 0, UnionFn107954072)       \
  y(x, NMON, "Number of Monomers", MONOMER, "Monomer Name", MONSET, 1, UnionFn107955992)                      \
  y(x, NH2, "Number of hydrogens", HYDROGEN, "Hydrogen Name", H2SET, 0, UnionFn107957952)                     \
  y(x, NPOI, "Number of poisons", POISON, "Poison Name", POISET, 0, UnionFn107960392)                         \
  y(x, NPRECAT, "Number of pre-catalysts", PRECATALYST, "Pre-catalyst Name", PRECATSET, 0, UnionFn107963152)  \
  y(x, NSOL, "Number of Solvents", SOLVENT, "Solvent Name", SOLSET, 0, UnionFn107964832)                      \
  y(x, NAG, "Number of Agents", AGENT, "Agent Name", AGSET, 0, UnionFn107967112)                              \
  y(x, NDONOR, "Number of donors", DONOR, "Donor Name", DONSET, 0, UnionFn107970912)                          \
  y(x, NBYP, "Number of byproducts", BYPRODUCT, "Byproduct Name", BYPSET, 0, UnionFn107974912)

// The 28 reaction types, in declaration and statement order:
// y(x, parameter set, short code, reaction name, array kind, index sets,
//   phrase of the descriptions[, phrase of the order and reference temperature]).
// The parameter sets: Plain (K0_, AE_, ORD_, TR_), Transfer (those and
// TDBF_, the chain transfers), NoOrder (no ORD_), Recased (ORD_ and TR_
// described with a phrase of their own).
#define KX_ZN_REACTIONS(y, x)                                                                                        \
  y(x, Plain, SSA, "ACT-SPON", KX_ARRAY_SIS, (SSASET, SITES, CATSET), "spont site act")                            \
  y(x, Recased, SAC, "ACT-COCAT", KX_ARRAY_SISS, (SACSET, SITES, CATSET, COCATSET), "site act by co-cat",          \
    "site act by Co-cat")                                                                                            \
  y(x, Plain, SAE, "ACT-EDONOR", KX_ARRAY_SISS, (SAESET, SITES, CATSET, DONSET), "site act by edonor")             \
  y(x, Plain, SAH, "ACT-H2", KX_ARRAY_SISS, (SAHSET, SITES, CATSET, H2SET), "site act by hydrogen")                \
  y(x, Plain, SAM, "ACT-MON", KX_ARRAY_SISS, (SAMSET, SITES, CATSET, MONSET), "site act by monomer")               \
  y(x, Plain, CI, "CHAIN-INI", KX_ARRAY_SIS, (CISET, SITES, MONSET), "chain-init")                                 \
  y(x, Plain, CP, "PROPAGATION", KX_ARRAY_SISS, (CPSET, SITES, MONSET, MONSET), "chain prop")                      \
  y(x, Transfer, CTM, "CHAT-MON", KX_ARRAY_SISS, (CTMSET, SITES, MONSET, MONSET), "chain tran monomer")            \
  y(x, Transfer, CTA, "CHAT-AGENT", KX_ARRAY_SISS, (CTASET, SITES, MONSET, AGSET), "chain tran agent")             \
  y(x, Transfer, CTS, "CHAT-SOL", KX_ARRAY_SISS, (CTSSET, SITES, MONSET, SOLSET), "chain tran solvent")            \
  y(x, Transfer, CTC, "CHAT-COCAT", KX_ARRAY_SISS, (CTCSET, SITES, MONSET, COCATSET), "chain tran co-cat")         \
  y(x, Transfer, CTH, "CHAT-H2", KX_ARRAY_SISS, (CTHSET, SITES, MONSET, H2SET), "chain tran hydrogen")             \
  y(x, Transfer, CTE, "CHAT-EDONOR", KX_ARRAY_SISS, (CTESET, SITES, MONSET, DONSET), "chain tran donor")           \
  y(x, Transfer, SCT, "CHAT-SPON", KX_ARRAY_SIS, (SCTSET, SITES, MONSET), "spont chain tran")                      \
  y(x, Plain, SDP, "DEACT-POISON", KX_ARRAY_SIS, (SDPSET, SITES, POISET), "site deact poison")                     \
  y(x, Plain, SDC, "DEACT-COCAT", KX_ARRAY_SIS, (SDCSET, SITES, COCATSET), "site deact co-cat")                    \
  y(x, Plain, SDM, "DEACT-MON", KX_ARRAY_SIS, (SDMSET, SITES, MONSET), "site deact monomer")                       \
  y(x, Plain, SDE, "DEACT-EDONOR", KX_ARRAY_SIS, (SDESET, SITES, DONSET), "site deact donor")                      \
  y(x, Plain, SDH, "DEACT-H2", KX_ARRAY_SIS, (SDHSET, SITES, H2SET), "site deact hydrogen")                        \
  y(x, NoOrder, SSD, "DEACT-SPON", KX_ARRAY_SI, (SSDSET, SITES), "spont site deact")                               \
  y(x, Plain, CCP, "COCAT-POISON", KX_ARRAY_SSS, (CCPSET, COCATSET, POISET), "co-cat poison")                      \
  y(x, Plain, SIH, "FSINH-H2", KX_ARRAY_SIS, (SIHSET, SITES, H2SET), "site inhib by hydrogen")                     \
  y(x, Plain, SRH, "RSINH-H2", KX_ARRAY_SIS, (SRHSET, SITES, H2SET), "reverse site inhib by hydrogen")             \
  y(x, Plain, SIP, "FSINH-POISON", KX_ARRAY_SIS, (SIPSET, SITES, POISET), "site inhib by poison")                  \
  y(x, Plain, SRP, "RSINH-POISON", KX_ARRAY_SIS, (SRPSET, SITES, POISET), "reverse site inhib by poison")          \
  y(x, Plain, TDB, "TDB-POLY", KX_ARRAY_SISS, (TDBSET, SITES, MONSET, TDBSEG), "term double bond propagation")     \
  y(x, Plain, ATA, "ATACT-PROP", KX_ARRAY_SISS, (ATASET, SITES, MONSET, MONSET), "atactic prop")                   \
  y(x, Plain, ACC, "CAT-ACTIVATE", KX_ARRAY_SSS, (ACCSET, PRECATSET, CATSET), "catalyst activation")

// A reaction type's own set: its code while it is switched on, else empty.
#define KX_ZN_CODE_SET_MEMBER(x, Parameters, Code, ...) x(Member, KX_STRINGSET, Code##SET)

// A reaction type's rate-parameter arrays.
#define KX_ZN_RATE_MEMBERS(x, Parameters, Code, Name, Kind, Sets, ...) \
  KX_ZN_RATES_##Parameters(x, Code, Kind, Sets, __VA_ARGS__)
#define KX_ZN_RATES_Recased(x, Code, Kind, Sets, Phrase, OrderPhrase)  \
  x(Array, Kind<KX_POS_LARGE>, K0_##Code, Sets, "Pre-exp " Phrase)     \
  x(Array, Kind<KX_ENERGY_ACT>, AE_##Code, Sets, "Eact " Phrase)       \
  x(Array, Kind<KX_POS_LARGE>, ORD_##Code, Sets, "Order " OrderPhrase) \
  x(Array, Kind<KX_REFTEMP>, TR_##Code, Sets, "Tref " OrderPhrase)
#define KX_ZN_RATES_Plain(x, Code, Kind, Sets, Phrase) KX_ZN_RATES_Recased(x, Code, Kind, Sets, Phrase, Phrase)
#define KX_ZN_RATES_Transfer(x, Code, Kind, Sets, Phrase) \
  KX_ZN_RATES_Plain(x, Code, Kind, Sets, Phrase)           \
  x(Array, Kind<KX_POS_LARGE>, TDBF_##Code, Sets, "Fraction of this reaction generating TDBs")
#define KX_ZN_RATES_NoOrder(x, Code, Kind, Sets, Phrase)           \
  x(Array, Kind<KX_POS_LARGE>, K0_##Code, Sets, "Pre-exp " Phrase) \
  x(Array, Kind<KX_ENERGY_ACT>, AE_##Code, Sets, "Eact " Phrase)   \
  x(Array, Kind<KX_REFTEMP>, TR_##Code, Sets, "Tref " Phrase)

// The members, in registration order.
#define KX_ZNGLOBAL_MEMBERS(x)                                                  \
  KX_ZN_ROLES(KX_SCHEME_ROLE_MEMBERS, x)                                            \
  x(Member, KX_STRINGSET, SEGMENTS)                                             \
  x(Array, KX_ARRAY_S<KX_COMPONENTS>, SEGMON, (MONSET), "Monomer-Segment mapping") \
  x(Member, KX_COMPONENTS, TDB, "Terminal double bond segment")                 \
  x(Member, KX_STRINGSET, TDBSEG)                                               \
  x(Member, KX_INTEGERPARAMETER, NSITES)                                        \
  x(Member, KX_INTEGERSET, SITES)                                               \
  x(Member, KX_STRINGSET, ALLZNREACTIONS)                                       \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, RXNCODE, (ALLZNREACTIONS))           \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, RXNARRAY, (ALLZNREACTIONS))          \
  x(Array, KX_ARRAY_S<KX_YESNOHIDE>, REACTION, (ALLZNREACTIONS))                \
  x(Member, KX_STRINGSET, RXNSET)                                               \
  KX_ZN_REACTIONS(KX_ZN_CODE_SET_MEMBER, x)                                     \
  KX_ZN_REACTIONS(KX_ZN_RATE_MEMBERS, x)
// clang-format on

#define KX_ZN_ROLE_UNION_DECLARATION(x, Count, CountText, Names, NamesText, Set, Default, Union) KX_SetValue& Union();

class KX_ZNGLOBAL : public KX_GENERICSTRUCTURE {
  KX_FRAME(KX_ZNGLOBAL, KX_GENERICSTRUCTURE)
 public:
  // The names given for one role: the texts of its name array's elements 1
  // to the count, the empty text of a name not given included.
  KX_ZN_ROLES(KX_ZN_ROLE_UNION_DECLARATION, ~)
  // The codes in RXNARRAY over every reaction name, the empty text included.
  KX_SetValue& UnionFn107990712();
  KX_FRAME_FIELDS
};
