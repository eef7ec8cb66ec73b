#include "models/polymers/znglobal.h"

using namespace kx;

KX_FRAME_DEFINE(KX_ZNGLOBAL, Structure, "ZNGLOBAL")

// clang-format off
#define KX_ZN_ROLE_UNION(x, Count, CountText, Names, NamesText, Set, Default, Union) \
  KX_SetValue& KX_ZNGLOBAL::Union() {                                                \
    static KX_SetValue result(static_cast<unsigned short>(8));                       \
    return NameUnion(result, Count, *Names, KX_##Names##_SET1);                                         \
  }
KX_ZN_ROLES(KX_ZN_ROLE_UNION, ~)
// clang-format on

KX_SetValue& KX_ZNGLOBAL::UnionFn107990712() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return KeyedUnion(result, ALLZNREACTIONS, *RXNARRAY);
}

// The statements, each expanded over its table in table order with the
// statement number n counting on.
// clang-format off
#define KX_ZN_INDEX_SET(x, Count, CountText, Names, ...) \
  a.IndexSet(n++, KX_##Names##_SET1, KX_IntSetValue(1, Count.v()));
#define KX_ZN_ROLE(x, Count, CountText, Names, NamesText, Set, Default, Union)                   \
  AssignRole(a, n, Count, Default, *Names, KX_##Names##_SET1, components, Set, [this]() -> KX_SetValue& { return Union(); }); \
  n += 3;
#define KX_ZN_NAME_TEXT(x, Parameters, Code, Name, ...) Name "\""
#define KX_ZN_CODE(x, Parameters, Code, Name, ...) a(n++, (*RXNCODE)(Name), #Code);
#define KX_ZN_CODE_SET(x, Parameters, Code, ...) a(n++, Code##SET, CodeSet(#Code, RXNSET));
#define KX_ZN_DEFAULTS(x, Parameters, Code, Name, Kind, Sets, ...) \
  n = KX_ZN_DEFAULTS_##Parameters(Code, RateBlock(a, n, KX_UNPARENTHESISED Sets)).Next();
#define KX_ZN_DEFAULTS_Recased(Code, Block) \
  Block.ZeroFixed(K0_##Code).ZeroFixed(AE_##Code).Fixed(ORD_##Code).Fixed(TR_##Code)
#define KX_ZN_DEFAULTS_Plain KX_ZN_DEFAULTS_Recased
#define KX_ZN_DEFAULTS_Transfer(Code, Block) KX_ZN_DEFAULTS_Recased(Code, Block).ZeroFixed(TDBF_##Code)
#define KX_ZN_DEFAULTS_NoOrder(Code, Block) Block.ZeroFixed(K0_##Code).ZeroFixed(AE_##Code).Fixed(TR_##Code)
// clang-format on

void KX_ZNGLOBAL::Assignments(Assigner& a) {
  // 1-10: each role's internal index set, 1 to its count (in both passes).
  a.IndexSets([&] {
    int n = 1;
    KX_ZN_ROLES(KX_ZN_INDEX_SET, ~)
  });
  // 11-40: the roles' counts, valid names and name sets.
  const KX_SetValue components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  int n = 11;
  KX_ZN_ROLES(KX_ZN_ROLE, ~)

  // 41-47: segments, sites and the reaction names.
  KX_ComponentListOptionArray& options = *ComponentList;
  a(41, SEGMENTS, options("SEGMENTS").v());
  for (KX_StringSetIter m(MONSET.v()); m.Next();) a(42, (*SEGMON)(m.v()).VALID(), SEGMENTS.v());
  a(43, TDB.VALID(), SEGMENTS.v());
  // The segment TDB names, its text as it stands (also the empty text).
  a(44, TDBSEG, TDB.v());
  a(45, NSITES, IntegerValue(options("SITES").v()));
  a(46, SITES, KX_IntSetValue(1, NSITES.v()));
  a(47, ALLZNREACTIONS, KX_StrSetValue(KX_ZN_REACTIONS(KX_ZN_NAME_TEXT, ~)));

  // 48-75: the short code of each reaction name.
  n = 48;
  KX_ZN_REACTIONS(KX_ZN_CODE, ~)
  // 76-79: the switches ("No" by default) and the codes of those switched on.
  AssignSwitches(a, 76, ALLZNREACTIONS, *REACTION, &*RXNCODE, *RXNARRAY, RXNSET,
                 [this]() -> KX_SetValue& { return UnionFn107990712(); });
  // 80-107: each reaction type's own set.
  n = 80;
  KX_ZN_REACTIONS(KX_ZN_CODE_SET, ~)
  // 108-288: the Arrhenius parameters of every switched-on type: the
  // pre-exponential factor, the activation energy and the fraction
  // generating terminal double bonds 0 and fixed, the order and the
  // reference temperature fixed at the values they hold.
  n = 108;
  KX_ZN_REACTIONS(KX_ZN_DEFAULTS, ~)
}

void KX_ZNGLOBAL::Equations(EqnSink&) {}
