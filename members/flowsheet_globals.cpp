/*
 * Holds a constant table of flowsheet-wide default values, finds an entry by name ignoring case,
 * and assigns an entry's value through an Assigner. Each entry carries a kind that says which of
 * its value fields counts; the lookups test its class, and the assignment switches on its kind.
 * Name lookups go through one hash index, built from the table on first use and only read
 * afterwards. The results are pointers into the static table, so they stay valid while the program
 * runs and callers must not free them.
 */
#include "members/flowsheet_globals.h"

#include <cstdint>
#include <iterator>

#include "frame/report.h"

namespace kx {
namespace {

// clang-format off
#define KX_G_REAL_OF(name, Class, value, description) \
  {name, #Class, &typeid(Class), GlobalValueKind::Real, value, nullptr, 0, description}
// The usual real entry. A real of another class goes through KX_G_REAL_OF directly, as
// GLOBALTIMESCALER does. The choice matters because links are matched on the exact class; the
// class text and the typeid come from the same argument, so the two cannot drift apart.
#define KX_G_REAL(name, value, description) KX_G_REAL_OF(name, KX_REALPARAMETER, value, description)
// The number stays 0 and is not read for this kind; a null literal stands for a set with no
// elements, as in CAUSR1COMPS.
#define KX_G_SET(name, literal, description) \
  {name, "KX_STRINGSET", &typeid(KX_STRINGSET), GlobalValueKind::Set, 0, literal, 0, description}
#define KX_G_INT(name, value, description) \
  {name, "KX_INTEGERPARAMETER", &typeid(KX_INTEGERPARAMETER), GlobalValueKind::Integer, value, nullptr, 0, description}
// The truth value is kept in the numeric field, false as 0 and true as 1, and AssignGlobalDefault
// turns it back with a comparison against zero.
#define KX_G_LOGICAL(name, value, description) \
  {name, "KX_LOGICALPARAMETER", &typeid(KX_LOGICALPARAMETER), GlobalValueKind::Logical, value, nullptr, 0, description}
// Several classes share the Text kind, for example KX_ONOFF and KX_YESNO, so the kind alone does
// not tell whether a link fits an entry; the class must be compared too.
#define KX_G_TEXT(name, Class, text, description) \
  {name, #Class, &typeid(Class), GlobalValueKind::Text, 0, text, 0, description}
// The one kind whose spec is read: TAMB carries 10 together with KX_FIXED, while the other macros
// put 0 there.
#define KX_G_VARIABLE(name, Class, value, spec, description) \
  {name, #Class, &typeid(Class), GlobalValueKind::Variable, value, nullptr, spec, description}

// Real values exactly as the models write them ("PI" is 3.141593). A set's
// literal lists its elements in order, each followed by a double quote; the
// empty set is built from a null text.
const FlowsheetGlobal kGlobals[] = {
  KX_G_REAL("BAR_TO_N_M2", 100000, nullptr),
  KX_G_REAL("BARM3_TO_GJ", 0.0001, nullptr),
  KX_G_REAL("C_TO_K", 273.15, nullptr),
  KX_G_REAL("CDSFLOW_SCALE", 1e-6, nullptr),
  KX_G_REAL("CISFLOW_SCALE", 1e-6, nullptr),
  KX_G_REAL("CPSFLOW_SCALE", 1e-6, nullptr),
  KX_G_REAL("CVSFLOW_SCALE", 1e-6, nullptr),
  KX_G_REAL("DEL_PL", 0.0001, nullptr),
  KX_G_REAL("DEL_PU", 5, nullptr),
  KX_G_REAL("DEL_VL", -0.005, nullptr),
  KX_G_REAL("DEL_VU", -0.005, nullptr),
  KX_G_REAL("DELTA_T", 5, nullptr),
  KX_G_REAL("DPMAX", 5000, "Pressure drop upper limit (bar)"),
  KX_G_REAL("DPMIN", 0, nullptr),
  KX_G_REAL("EPS", 1e-5, nullptr),
  KX_G_REAL("F_MAX", 1000000, "Flow rate upper limit (kmol/hr)"),
  KX_G_REAL("F_MIN", 0, nullptr),
  KX_G_REAL("G", 9.80665, "Acceleration due to gravity (m/s2)"),
  KX_G_REAL("GJ_TO_KJ", 1000000, nullptr),
  KX_G_REAL("HR_TO_S", 3600, nullptr),
  KX_G_REAL("KMOLE_TO_MOLE", 1000, nullptr),
  KX_G_REAL("KTC", 100, "RiviDuviv tuning parameter for fictitious controller"),
  KX_G_REAL("KW_TO_GJ_HR", 0.0036, nullptr),
  KX_G_REAL("LARGE", 1e30, nullptr),
  KX_G_REAL("LCB_SCALE", 0.001, nullptr),
  KX_G_REAL("LEFLOW_SCALE", 1e-6, nullptr),
  KX_G_REAL("LSFLOW_SCALE", 1e-6, nullptr),
  KX_G_REAL("LSMOM_SCALE", 0.001, nullptr),
  KX_G_REAL("N_M2_TO_BAR", 1e-5, nullptr),
  KX_G_REAL("ONE", 1, nullptr),
  KX_G_REAL("P_MAX", 500, "Pressure upper limit (bar)"),
  KX_G_REAL("P_MIN", 1e-5, "Pressure lower limit (bar)"),
  KX_G_REAL("P_STD", 1.01325, nullptr),
  KX_G_REAL("PI", 3.141593, nullptr),
  KX_G_REAL("R", 8.31433, "Ideal gas constant (kJ/kmol/k)"),
  KX_G_REAL("SATFLOW_SCALE", 0.001, nullptr),
  KX_G_REAL("SCB_SCALE", 0.001, nullptr),
  KX_G_REAL("SFLOW_SCALE", 0.001, nullptr),
  KX_G_REAL("SMOM_SCALE", 1, nullptr),
  KX_G_REAL("T_MAX", 9726.85, "Temperature upper limit (C)"),
  KX_G_REAL("T_MIN", -253.15, "Temperature lower limit (C)"),
  KX_G_REAL("T_STD", 15.55561, nullptr),
  KX_G_REAL("TMOM_SCALE", 1000, nullptr),
  KX_G_REAL("TOL_MCP", 1e-10, "RiviDuviv tolerance to prevent singularity when Mcp = 0"),
  KX_G_REAL("UCF1", 3600, nullptr),
  KX_G_REAL("UCF12", 273.15, nullptr),
  KX_G_REAL("UCF13", 0.0001, nullptr),
  KX_G_REAL("UCF15", 1000, nullptr),
  KX_G_REAL("UCF18", 1000000, nullptr),
  KX_G_REAL("UCF2", 1000, nullptr),
  KX_G_REAL("UCF3", 100000, nullptr),
  KX_G_REAL("UCF5", 1e-9, nullptr),
  KX_G_REAL("UCF6", 0.0036, nullptr),
  KX_G_REAL("UCF7", 9.80665, nullptr),
  KX_G_REAL("UCF8", 1e-5, nullptr),
  KX_G_REAL("UEC1", 9.80665, nullptr),
  KX_G_REAL("UEC4", 8.31433, nullptr),
  KX_G_REAL("UEC6", 1.2747e-8, nullptr),
  KX_G_REAL("UEC7", 0.2104, nullptr),
  KX_G_REAL("V_HEEL", -0.001, nullptr),
  KX_G_REAL("XPC", 1, nullptr),
  KX_G_REAL("ZERO", 0, nullptr),
  KX_G_REAL("ZMOM_SCALE", 0.001, nullptr),
  KX_G_SET("ATTSET", "FRAGFLOW\"HTHFLOW\"LCB\"LSMOM\"SCB\"SMOM\"TMOM\"ZMOM\"", nullptr),
  KX_G_SET("CATATTSET", "CDSFLOW\"CPSFLOW\"", nullptr),
  KX_G_SET("CATSITEATTSET", "CIONFLOW\"CISFLOW\"CVSFLOW\"P0FLOW\"PT0FLOW\"", nullptr),
  KX_G_SET("CAUSR1COMPS", nullptr, "Components with CAUSR1 attribute"),
  KX_G_SET("CAUSR2COMPS", nullptr, "Components with CAUSR2 attribute"),
  KX_G_SET("CAUSR3COMPS", nullptr, "Components with CAUSR3 attribute"),
  KX_G_SET("CAUSR4COMPS", nullptr, "Components with CAUSR4 attribute"),
  KX_G_SET("CAUSR5COMPS", nullptr, "Components with CAUSR5 attribute"),
  KX_G_SET("CAUSRACOMPS", nullptr, "Components with CAUSRA attribute"),
  KX_G_SET("CAUSRATTS", "ELEM1\"ELEM10\"ELEM2\"ELEM3\"ELEM4\"ELEM5\"ELEM6\"ELEM7\"ELEM8\"ELEM9\"", nullptr),
  KX_G_SET("CAUSRBCOMPS", nullptr, "Components with CAUSRB attribute"),
  KX_G_SET("CAUSRCCOMPS", nullptr, "Components with CAUSRC attribute"),
  KX_G_SET("CAUSRDCOMPS", nullptr, "Components with CAUSRD attribute"),
  KX_G_SET("CAUSRECOMPS", nullptr, "Components with CAUSRE attribute"),
  KX_G_SET("GENANALATTS", "ELEM1\"ELEM10\"ELEM11\"ELEM12\"ELEM13\"ELEM14\"ELEM15\"ELEM16\"ELEM17\"ELEM18\"ELEM19\"ELEM2\"ELEM20\"ELEM3\"ELEM4\"ELEM5\"ELEM6\"ELEM7\"ELEM8\"ELEM9\"", nullptr),
  KX_G_SET("GENANALCOMPS", nullptr, "Components with GENANAL attribute"),
  KX_G_SET("PROXANALATTS", "ASH\"FC\"MOISTURE\"VM\"", nullptr),
  KX_G_SET("PROXANALCOMPS", nullptr, "Components with PROXANAL attribute"),
  KX_G_SET("SEGATTSET", "CIS-FLOW\"LEFLOW\"LSFLOW\"SFLOW\"TDBFLOW\"TRANSFLO\"XFLOW\"", nullptr),
  KX_G_SET("SITEATTSET", "ASSMOM\"ASTMOM\"DSSMOM\"DSTMOM\"LSSMOM\"LSTMOM\"SATFLOW\"SLCB\"SSCB\"SSMOM\"STMOM\"SZMOM\"", nullptr),
  KX_G_SET("SITESEGATTSET", "ASEFLOW\"ASSFLOW\"DSEFLOW\"DSSFLOW\"LSEFLOW\"LSSFLOW\"SSFLOW\"", nullptr),
  KX_G_SET("STRAVAIL", "Liquid\"Solid\"Vapor\"", nullptr),
  KX_G_SET("STREAMCLASSSET", "CONVEN\"MCINCPSD\"MIXCINC\"MIXCIPSD\"MIXCISLD\"MIXNC\"MIXNCPSD\"", nullptr),
  KX_G_SET("SULFANALATTS", "ORGANIC\"PYRITIC\"SULFATE\"", nullptr),
  KX_G_SET("SULFANALCOMPS", nullptr, "Components with SULFANAL attribute"),
  KX_G_SET("ULTANALATTS", "ASH\"CARBON\"CHLORINE\"HYDROGEN\"NITROGEN\"OXYGEN\"SULFUR\"", nullptr),
  KX_G_SET("ULTANALCOMPS", nullptr, "Components with ULTANAL attribute"),
  KX_G_INT("NINTERVALSCI", 10, "Number of intervals for CI substreams"),
  KX_G_INT("NINTERVALSNC", 10, "Number of intervals for NC substreams"),
  KX_G_INT("NPOINTS", 1, nullptr),
  KX_G_INT("NPTSMWD", 100, "Number of points sampled in calculation of MWD"),
  KX_G_INT("UPPER", 100000, "Upper limit on distribution"),
  KX_G_TEXT("VQVERSION", KX_STRINGPARAMETER, "10.2", nullptr),
  KX_G_TEXT("WATERID", KX_STRINGPARAMETER, "Water", "Water component ID"),
  KX_G_TEXT("DISTRIBUTION", KX_ONOFF, "Off", "Switch for Polymer MWD"),
  KX_G_TEXT("GPC", KX_ONOFF, "On", "GPC distribution calculation mode"),
  KX_G_LOGICAL("GLOBALPDRIVEN", false, "Simulation is pressure driven"),
  KX_G_LOGICAL("GLOBALRFLOW", false, "Simulation supports reverse flow"),
  KX_G_TEXT("GLOBALLIQHEAD", KX_YESNO, "No", "Liquid outlet pressure includes hydrostatic head"),
  KX_G_VARIABLE("GLOBALMAX_SITES", KX_NOTYPE, 1, KX_FREE, nullptr),
  KX_G_TEXT("GLOBALSTREAMCLASS", KX_COMPONENTS, "CONVEN", "Global Stream Class"),
  KX_G_REAL_OF("GLOBALTIMESCALER", KX_TIMESCALERPARAMETER, 3600, "Seconds per model time unit"),
  KX_G_VARIABLE("TAMB", KX_TEMPERATURE, 10, KX_FIXED, "Ambient Temperature"),
};

#undef KX_G_REAL_OF
#undef KX_G_REAL
#undef KX_G_SET
#undef KX_G_INT
#undef KX_G_LOGICAL
#undef KX_G_TEXT
#undef KX_G_VARIABLE
// clang-format on

}  // namespace

// Hands out the table itself, in its written order, with its length in count. Nothing is copied.
const FlowsheetGlobal* FlowsheetGlobals(int& count) {
  count = static_cast<int>(std::size(kGlobals));
  return kGlobals;
}

namespace {

// A hash of a name folded to upper case (FNV-1a over ASCII, the letters the
// table's names are written in).
std::uint32_t FoldedHash(const char* name) {
  // The arithmetic is meant to wrap modulo 2^32, which unsigned types guarantee. The name must not
  // be null; FindFlowsheetGlobal tests that before coming here.
  std::uint32_t h = 2166136261u;
  for (const char* c = name; *c; ++c) {
    // Without the cast a byte above 127 could be negative where char is signed, and would then
    // spread its sign bits over the whole hash.
    unsigned char b = static_cast<unsigned char>(*c);
    // Only a to z are folded: 'p' (112) becomes 'P' (80), so "pi" and "PI" hash alike. The folding
    // has to agree with CompareCI on the table's names, since Find compares names only after the
    // hashes match.
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - ('a' - 'A'));
    h = (h ^ b) * 16777619u;
  }
  return h;
}

// The table's entries by the hash of their names, ignoring case, in an
// open-addressing table at most half full: every type links a few globals
// and assigns each one's default in every round of assignments, so a
// look-up is one hash and, mostly, one comparison of the name. Made once
// from the constant table; no session changes it.
constexpr std::size_t GlobalsRoom() {
  // Doubles until there are at least two slots per entry. With the table's 106 entries 212 are
  // needed, so room goes 8, 16, 32, 64, 128 and stops at 256. It must stay a power of two, because
  // the index is taken with a mask.
  std::size_t room = 8;
  while (room < 2 * std::size(kGlobals)) room *= 2;
  return room;
}
struct GlobalsByName {
  // With 256 slots this is 255: the low eight bits of a hash give its first slot, and a step past
  // slot 255 comes back to 0.
  static constexpr std::size_t kMask = GlobalsRoom() - 1;
  struct Slot {
    // Null marks a free slot, which is also what ends a probe.
    const FlowsheetGlobal* global = nullptr;
    // The full hash, kept so that entries that merely share a slot index are passed over without
    // comparing text.
    std::uint32_t hash = 0;
  };
  // The slots are already empty when the body runs, so Find can be used on the half-built index.
  // The loop takes entries by reference because their addresses are stored; a copy would leave
  // dangling pointers.
  GlobalsByName() {
    // In the table's order: of two names equal ignoring case the first
    // answers (the table has none).
    for (const FlowsheetGlobal& g : kGlobals) {
      if (Find(g.name)) continue;
      const std::uint32_t h = FoldedHash(g.name);
      std::size_t i = h & kMask;
      while (slots[i].global) i = (i + 1) & kMask;
      slots[i] = Slot{&g, h};
    }
  }
  // Probes from the name's home slot until the entry or a free slot turns up. It ends for unknown
  // names because at least half the slots are free, and a free slot proves absence because entries
  // are never removed.
  const FlowsheetGlobal* Find(const char* name) const {
    const std::uint32_t h = FoldedHash(name);
    for (std::size_t i = h & kMask; slots[i].global; i = (i + 1) & kMask)
      if (slots[i].hash == h && RQValue::CompareCI(slots[i].global->name, name) == 0) return slots[i].global;
    return nullptr;
  }
  Slot slots[GlobalsRoom()];
};

}  // namespace

// A null or unknown name gives null. The index is a function-local static, so the first call with
// a name builds it, and the language guarantees one initialization even when threads arrive
// together.
const FlowsheetGlobal* FindFlowsheetGlobal(const char* name) {
  if (!name) return nullptr;
  static const GlobalsByName byName;
  return byName.Find(name);
}

// Silent test: null both for an unknown name and for a class mismatch. The types must be
// identical, so a class derived from the entry's class does not match.
const FlowsheetGlobal* LinkableGlobal(const char* name, const std::type_info& linkClass) {
  const FlowsheetGlobal* g = FindFlowsheetGlobal(name);
  return g && *g->type == linkClass ? g : nullptr;
}

// Applies the same test as LinkableGlobal but reports which of the two reasons made it fail.
const FlowsheetGlobal* CheckGlobalLink(const char* name, const std::type_info& linkClass) {
  const FlowsheetGlobal* g = FindFlowsheetGlobal(name);
  if (!g) {
    // A null name is reported as an empty one, since a std::string must not be built from a null
    // pointer.
    kx::ReportFault(std::string("no flowsheet global is named \"") + (name ? name : "") + "\"");
    return nullptr;
  }
  if (*g->type != linkClass) {
    kx::ReportFault(std::string("the flowsheet global ") + g->name + " is a " + g->className +
                    "; a link of another class cannot link it");
    return nullptr;
  }
  return g;
}

// Looks the name up and leaves a miss to the other overload, which reports it; the name is passed
// along for that message.
void AssignGlobalDefault(Assigner& a, int& statement, KX_VarParamProp& global, const std::string& name) {
  AssignGlobalDefault(a, statement, global, FindFlowsheetGlobal(name.c_str()), name.c_str());
}

// A found entry of a handled kind moves statement on by exactly one; a null entry is reported and
// leaves it unchanged. A new kind needs its own case, or nothing is assigned and the number stands
// still.
void AssignGlobalDefault(Assigner& a, int& statement, KX_VarParamProp& global, const FlowsheetGlobal* g,
                         const char* name) {
  if (!g) {
    kx::ReportFault(std::string("no default for the global link ") + name + ": no flowsheet global is named so");
    return;
  }
  switch (g->kind) {
    case GlobalValueKind::Real:
      a(statement++, global, g->number);
      break;
    case GlobalValueKind::Integer:
      // The number is converted so that the assigner receives an int and not a real; NPTSMWD, for
      // example, arrives as the integer 100.
      a(statement++, global, static_cast<int>(g->number));
      break;
    case GlobalValueKind::Logical:
      a(statement++, global, g->number != 0.0);
      break;
    case GlobalValueKind::Text:
      a(statement++, global, g->text);
      break;
    case GlobalValueKind::Set:
      // The wrapper marks the text as a set literal; bare, it would be passed just like the plain
      // text of the Text case.
      a(statement++, global, KX_StrSetValue(g->text));
      break;
    case GlobalValueKind::Variable: {
      // The value and the specification go out under the same statement number, so the increment
      // waits until both are done.
      a(statement++, global, g->number);
      // The specification is a property of the variable; an unbound link's
      // inert object is a variable too.
      if (auto* variable = dynamic_cast<KX_Variable*>(&global))
        a(statement, variable->SPEC(), static_cast<KX_SpecType>(g->spec));
      // Outside the if, so the count moves by one even when the global is not a KX_Variable and
      // gets no specification.
      ++statement;
      break;
    }
  }
}

}  // namespace kx
