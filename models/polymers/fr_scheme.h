// What the two free-radical kinetic-scheme structures (KX_FRGLOBAL and
// KX_FRGLOBAL2, siblings with no common base) hold alike: their first 116
// members (component roles, segments, the catalogue of the 14 reaction
// types with their switches, initiator data and every type's Arrhenius
// parameters with activation volume) and the assignment statements 1 to 160
// that give them their defaults.
#pragma once
#include <functional>

#include "frame/frame.h"
#include "members/arrays.h"
#include "models/polymers/gelcorrelation.h"
#include "models/polymers/scheme_support.h"

// The component roles but special initiation, in declaration and statement
// order: y(x, count, its description, name array, its description, name set,
// the count's default, the union of KX_FRGLOBAL, the union of KX_FRGLOBAL2).
// clang-format off
#define KX_FR_ROLES(y, x)                                                                                              \
  y(x, NINI, "Number of initiators", INITIATOR, "Initiator Name", INISET, 1, UnionFn124603832, UnionFn116156704)       \
  y(x, NAG, "Number of Agents", AGENT, "Agent Name", AGSET, 0, UnionFn124607112, UnionFn116159664)                     \
  y(x, NINH, "Number of Inhibitors", INHIBITOR, "Inhibitor Name", INHSET, 0, UnionFn124542272, UnionFn116162104)       \
  y(x, NCINI, "Number of co-initiators", COINITIATOR, "Co-initiator Name", CINISET, 0, UnionFn124545472,               \
    UnionFn116135824)                                                                                                  \
  y(x, NMON, "Number of Monomers", MONOMER, "Monomer Name", MONSET, 0, UnionFn124546872, UnionFn116138784)             \
  y(x, NCAT, "Number of Catalysts", CATALYST, "Catalyst Name", CATSET, 0, UnionFn124550032, UnionFn116140544)          \
  y(x, NSOL, "Number of Solvents", SOLVENT, "Solvent Name", SOLSET, 0, UnionFn124552832, UnionFn90552432)

// The 14 reaction types in the declaration order of their parameter blocks:
// y(x, short code, reaction name, array kind, index sets, description
// prefix, description suffix of the pre-exponential factor and activation
// energy). Initiator decomposition and special initiation stand apart: other
// members are declared between their blocks. R names each component-role set
// as the holder of the parameters reaches it: KX_FR_OWN_SET for a scheme that
// holds its role sets (special initiation over its own monomers MONSISET).
#define KX_FR_ACTIVE_SEGMENT ", 1st dimension is active segment"
#define KX_FR_OWN_SET(set) set
#define KX_FR_REACTION_ID(y, x, R) y(x, ID, "INIT-DEC", KX_ARRAY_SS, (IDSET, R(INISET)), "ID", "")
#define KX_FR_REACTION_SI(y, x, R) \
  y(x, SI, "INIT-SP", KX_ARRAY_SSS, (SISET, R(MONSISET), R(CINISET)), "SI", "")
#define KX_FR_REACTIONS_CHAIN(y, x, R)                                                                                \
  y(x, CI, "CHAIN-INI", KX_ARRAY_SS, (CISET, R(MONSET)), "CI", "")                                                    \
  y(x, CP, "PROPAGATION", KX_ARRAY_SSS, (CPSET, R(MONSET), R(MONSET)), "CP", KX_FR_ACTIVE_SEGMENT)                    \
  y(x, CTM, "CHAT-MON", KX_ARRAY_SSS, (CTMSET, R(MONSET), R(MONSET)), "CTM", KX_FR_ACTIVE_SEGMENT)                    \
  y(x, TC, "TERM-COMB", KX_ARRAY_SSS, (TCSET, R(MONSET), R(MONSET)), "TC", KX_FR_ACTIVE_SEGMENT)                      \
  y(x, TD, "TERM-DIS", KX_ARRAY_SSS, (TDSET, R(MONSET), R(MONSET)), "TD", KX_FR_ACTIVE_SEGMENT)                       \
  y(x, CTA, "CHAT-AGENT", KX_ARRAY_SSS, (CTASET, R(MONSET), R(AGSET)), "CTA", KX_FR_ACTIVE_SEGMENT)                   \
  y(x, CX, "INHIBITION", KX_ARRAY_SSS, (CXSET, R(MONSET), R(INHSET)), "Inhibition", KX_FR_ACTIVE_SEGMENT)             \
  y(x, IDC, "INIT-CAT", KX_ARRAY_SSS, (IDCSET, R(INISET), R(CATSET)), "Catalyzed initiation", KX_FR_ACTIVE_SEGMENT)   \
  y(x, CTP, "CHAT-POL", KX_ARRAY_SSS, (CTPSET, R(MONSET), R(MONSET)), "CTP", KX_FR_ACTIVE_SEGMENT)                    \
  y(x, CTS, "CHAT-SOL", KX_ARRAY_SSS, (CTSSET, R(MONSET), R(SOLSET)), "CTS", KX_FR_ACTIVE_SEGMENT)                    \
  y(x, BS, "B-SCISSION", KX_ARRAY_SS, (BSSET, R(MONSET)), "Beta Scission", "")                                        \
  y(x, SCB, "SC-BRANCH", KX_ARRAY_SSS, (SCBSET, R(MONSET), R(MONSET)), "Short Chain Branching", KX_FR_ACTIVE_SEGMENT)
#define KX_FR_REACTIONS(y, x, R) KX_FR_REACTION_ID(y, x, R) KX_FR_REACTION_SI(y, x, R) KX_FR_REACTIONS_CHAIN(y, x, R)

// The per-type sets, in declaration and statement order.
#define KX_FR_CODE_SETS(y, x) \
  y(x, ID) y(x, SI) y(x, CI) y(x, CP) y(x, CTM) y(x, CTA) y(x, CX) y(x, TC) y(x, TD) y(x, IDC) y(x, CTP) y(x, CTS) \
  y(x, BS) y(x, SCB)
#define KX_FR_CODE_SET_MEMBER(x, Code) x(Member, KX_STRINGSET, Code##SET)

// A reaction type's four parameter arrays.
#define KX_FR_RATE_MEMBERS(x, Code, Name, Kind, Sets, Prefix, Suffix)          \
  x(Array, Kind<KX_POS_LARGE>, K0_##Code, Sets, Prefix " pre-exp" Suffix)      \
  x(Array, Kind<KX_ENERGY_ACT>, AE_##Code, Sets, Prefix " Act energy" Suffix)  \
  x(Array, Kind<KX_VOL_ACT>, AV_##Code, Sets, Prefix " Act volume")            \
  x(Array, Kind<KX_REFTEMP>, TR_##Code, Sets, Prefix " Tref")

// The monomer a phase's mechanism names (AMON), the reaction catalogue with
// its switches and code sets, and the initiators' data; R as in the table of
// reactions.
#define KX_FR_CATALOGUE_MEMBERS(x, R)                                                                      \
  x(Member, KX_STRINGPARAMETER, AMON)                                                                      \
  x(Member, KX_STRINGSET, ALLREACTIONS)                                                                    \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, RXNCODE, (ALLREACTIONS))                                        \
  x(Array, KX_ARRAY_S<KX_YESNOHIDE>, REACTION, (ALLREACTIONS))                                             \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, RXNARRAY, (ALLREACTIONS))                                       \
  x(Member, KX_STRINGSET, RXNSET)                                                                          \
  KX_FR_CODE_SETS(KX_FR_CODE_SET_MEMBER, x)                                                                \
  x(Array, KX_ARRAY_S<KX_INTEGERPARAMETER>, NRAD, (R(INISET)), "Number of radicals formed by initiator")   \
  x(Array, KX_ARRAY_S<KX_FRACTION>, EFF, (R(INISET)), "Efficiency factor for initiator decomposition")

// Members 1 to 116 of both structures, in registration order.
#define KX_FR_SCHEME_MEMBERS(x)                                                                       \
  KX_FR_ROLES(KX_SCHEME_ROLE_MEMBERS, x)                                                              \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                   \
  x(Array, KX_ARRAY_S<KX_COMPONENTS>, SEGMON, (MONSET), "Monomer-Segment mapping")                    \
  KX_FR_CATALOGUE_MEMBERS(x, KX_FR_OWN_SET)                                                           \
  KX_FR_REACTION_ID(KX_FR_RATE_MEMBERS, x, KX_FR_OWN_SET)                                                          \
  KX_SCHEME_ROLE_MEMBERS(x, N_SI, "Number of special initiation reactions", MONSI, "Monomer Name", MONSISET) \
  KX_FR_REACTION_SI(KX_FR_RATE_MEMBERS, x, KX_FR_OWN_SET)                                                          \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, A_SI, (MONSISET), "SI cini exponent")                        \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, B_SI, (MONSISET), "SI mon exponent")                         \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, C_SI, (MONSISET), "SI hnu exponent")                         \
  x(Member, KX_POS_LARGE, HNU_SI, "SI radiation")                                                     \
  KX_FR_REACTIONS_CHAIN(KX_FR_RATE_MEMBERS, x, KX_FR_OWN_SET)

// The per-class gel members (the parameter-name set, declared among them in
// KX_FRGLOBAL, is declared earlier in KX_FRGLOBAL2), with the correlation
// option type of each structure.
#define KX_FR_GEL_CLASS_MEMBERS(x, CorrelationType)                                              \
  x(Array, KX_ARRAY_S<KX_YESNOHIDE>, GELEFFECT, (ALLGELSET), "Diffusion limited reaction?")      \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, GELARRAY, (ALLGELSET))                                \
  x(Member, KX_STRINGSET, GELSET)                                                                \
  x(Array, KX_ARRAY_S<CorrelationType>, GELCORR, (GELSET), "Correlation type for Gel effect")    \
  x(Array, KX_ARRAY_SS<KX_NOTYPE>, GELPARAMS, (GELSET, GELPARAMSET), "Gel effect parameter")

// The union declarations of one structure's column of the role table.
#define KX_FR_UNION_DECLARATION_1(x, Count, CountText, Names, NamesText, Set, Default, Union1, Union2) \
  KX_SetValue& Union1();
#define KX_FR_UNION_DECLARATION_2(x, Count, CountText, Names, NamesText, Set, Default, Union1, Union2) \
  KX_SetValue& Union2();
// clang-format on

// The literal sets of the gel classes and of their parameter names.
#define KX_FR_GEL_CLASSES "CHAT-AGENT\"CHAT-MON\"CHAT-POL\"CHAT-SOL\"INIT-EFF\"INITIATION\"PROPAGATION\"TERMINATION\""
#define KX_FR_GEL_PARAMETERS "a1\"a10\"a2\"a3\"a4\"a5\"a6\"a7\"a8\"a9\""

namespace kx {

// What each structure supplies to the shared statements: its own set
// unions, and the defaults of each reaction type's parameter block (in the
// order of KX_FR_REACTIONS), given its first statement number.
struct FrSchemeHooks {
  std::function<KX_SetValue&()> roleUnions[7];
  std::function<KX_SetValue&()> specialInitiationUnion;
  std::function<KX_SetValue&()> reactionUnion;
  std::function<void(int)> rateBlocks[14];
};

// The rows of KX_FR_REACTIONS as (code, reaction name), in that order.
struct FrReaction {
  const char* code;
  const char* name;
};
extern const FrReaction kFrReactions[14];
// The reaction names as one literal set text.
extern const char* const kFrReactionNames;
// The codes in the order of their RXNCODE statements (34 to 47).
extern const char* const kFrCodeStatementOrder[14];

// The reaction catalogue, statements n to n + 35: the 14 reaction names
// (n), each reaction's code (n + 1 to n + 14, in kFrCodeStatementOrder), the
// switches with the set of the switched-on codes (n + 15 to n + 18), one
// code set per code (n + 19 to n + 32), and each initiator's two radicals
// with full efficiency (n + 33 to n + 35).
template <class S>
void AssignFrReactionCatalogue(S& s, Assigner& a, int n, KX_STRINGSET& initiators,
                               const std::function<KX_SetValue&()>& reactionUnion) {
#define KX_FR_CODE_SET(x, Code) a(next++, s.Code##SET, CodeSet(#Code, s.RXNSET));
  a(n, s.ALLREACTIONS, KX_StrSetValue(kFrReactionNames));
  int next = n + 1;
  for (const char* code : kFrCodeStatementOrder)
    for (const FrReaction& r : kFrReactions)
      if (RQValue::CompareCI(r.code, code) == 0) a(next++, (*s.RXNCODE)(r.name), r.code);
  AssignSwitches(a, n + 15, s.ALLREACTIONS, *s.REACTION, &*s.RXNCODE, *s.RXNARRAY, s.RXNSET, reactionUnion);
  next = n + 19;
  KX_FR_CODE_SETS(KX_FR_CODE_SET, ~)
  RateBlock(a, n + 33, initiators).Value(*s.NRAD, 2).Fixed(*s.EFF).Value(*s.EFF, 1);
#undef KX_FR_CODE_SET
}

// Statements 1 to 160 of either structure: the internal index sets (1-8, in
// both passes), the roles (9-29), segments (30-32), the reaction catalogue
// (33-68), the parameter blocks (69-74, 78-83, 89-160) and special
// initiation (75-77, 84-88).
template <class S>
void AssignFrScheme(S& s, Assigner& a, const FrSchemeHooks& h) {
#define KX_FR_INDEX_SET(x, Count, CountText, Names, ...) \
  a.IndexSet(n++, s.KX_##Names##_SET1, KX_IntSetValue(1, s.Count.v()));
#define KX_FR_ROLE(x, Count, CountText, Names, NamesText, Set, Default, ...)                                  \
  AssignRole(a, n, s.Count, Default, *s.Names, s.KX_##Names##_SET1, components, s.Set, h.roleUnions[role++]); \
  n += 3;
  a.IndexSets([&s, &a] {
    int n = 1;
    KX_FR_ROLES(KX_FR_INDEX_SET, ~)
    a.IndexSet(8, s.KX_MONSI_SET1, KX_IntSetValue(1, s.N_SI.v()));
  });
  const KX_SetValue components = static_cast<KX_STRINGSET&>(*s.ComponentList).v();
  int n = 9;
  int role = 0;
  KX_FR_ROLES(KX_FR_ROLE, ~)

  KX_ComponentListOptionArray& options = *s.ComponentList;
  a(30, s.SEGMENTS, options("SEGMENTS").v());
  for (KX_StringSetIter m(s.MONSET.v()); m.Next();) a(31, (*s.SEGMON)(m.v()).VALID(), s.SEGMENTS.v());
  for (KX_StringSetIter m(s.MONSET.v()); m.Next();) a(32, s.AMON, m.v());

  AssignFrReactionCatalogue(s, a, 33, s.INISET, h.reactionUnion);
  h.rateBlocks[0](69);
  AssignRole(a, 75, s.N_SI, 0, *s.MONSI, s.KX_MONSI_SET1, s.MONSET.v(), s.MONSISET, h.specialInitiationUnion);
  h.rateBlocks[1](78);
  RateBlock(a, 84, s.MONSISET).Value(*s.A_SI, 0.0).Value(*s.B_SI, 1.0).Value(*s.C_SI, 0.0);
  a.ValueFixed(87, s.HNU_SI, 0);
  for (int k = 2; k < 14; ++k) h.rateBlocks[k](89 + 6 * (k - 2));
#undef KX_FR_INDEX_SET
#undef KX_FR_ROLE
}

// The gel classes: the literal set of the classes (statement nClasses), the
// literal set of their parameter names (nParameters, unless 0: a scheme that
// states it elsewhere), then from nSwitches their switches ("No" by
// default), the switched-on classes and, for each of those, its parameters 0
// and fixed.
template <class S>
void AssignFrGelClasses(S& s, Assigner& a, int nClasses, int nParameters, int nSwitches,
                        const std::function<KX_SetValue&()>& gelUnion) {
  a(nClasses, s.ALLGELSET, KX_StrSetValue(KX_FR_GEL_CLASSES));
  if (nParameters) a(nParameters, s.GELPARAMSET, KX_StrSetValue(KX_FR_GEL_PARAMETERS));
  AssignSwitches(a, nSwitches, s.ALLGELSET, *s.GELEFFECT, nullptr, *s.GELARRAY, s.GELSET, gelUnion);
  RateBlock(a, nSwitches + 4, s.GELSET, s.GELPARAMSET).ZeroFixed(s.GELPARAMS);
}

}  // namespace kx

// Each structure's hooks, expanded in its own scope: the defaults of one
// reaction type's parameter block, the pre-exponential factor and the
// activation energy 0 and fixed, the activation volume and the reference
// temperature fixed at the values they hold.
#define KX_FR_RATE_BLOCK(x, Code, Name, Kind, Sets, ...) \
  [this, &a](int first) {                                \
    kx::RateBlock(a, first, KX_UNPARENTHESISED Sets)     \
        .ZeroFixed(K0_##Code)                            \
        .ZeroFixed(AE_##Code)                            \
        .Fixed(AV_##Code)                                \
        .Fixed(TR_##Code);                               \
  },
#define KX_FR_UNION_CALL_1(x, Count, CountText, Names, NamesText, Set, Default, Union1, Union2) \
  [this]() -> KX_SetValue& { return Union1(); },
#define KX_FR_UNION_CALL_2(x, Count, CountText, Names, NamesText, Set, Default, Union1, Union2) \
  [this]() -> KX_SetValue& { return Union2(); },
// The role unions of one structure, its class given as x.
#define KX_FR_ROLE_UNION_1(x, Count, CountText, Names, NamesText, Set, Default, Union1, Union2) \
  KX_SetValue& x::Union1() {                                                                    \
    static KX_SetValue result(static_cast<unsigned short>(8));                                  \
    return kx::NameUnion(result, Count, *Names, KX_##Names##_SET1);                             \
  }
#define KX_FR_ROLE_UNION_2(x, Count, CountText, Names, NamesText, Set, Default, Union1, Union2) \
  KX_SetValue& x::Union2() {                                                                    \
    static KX_SetValue result(static_cast<unsigned short>(8));                                  \
    return kx::NameUnion(result, Count, *Names, KX_##Names##_SET1);                             \
  }
