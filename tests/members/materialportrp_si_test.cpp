// The library's material port: its members, its default assignments over
// its sets and component list, its (absent) equations, its identity, its
// export option and its copies.
#include "members/materialportrp_si.h"

#include <dlfcn.h>

#include <string>
#include <typeinfo>

#include "members/links.h"
#include "test_support.h"

using testing_support::HostTest;

namespace {

// Keeps the two helpers for the assignment and copy tests: one fills a set member from a literal,
// the other turns the recorded assignments into text that can be compared whole.
class PortTest : public HostTest {
 protected:
  // The literal ends each element with a double quote, the last one included, so s2"S1" holds two
  // elements. The flag picks an integer or a string set and has to suit the member being filled.
  static void Give(KX_Set& set, const char* literal, bool integers) {
    KX_Value v(KX_SetValue(RQValue(literal, integers ? kvIntegerSet : kvStringSet)), 0u, 5u, 0);
    set.Assign(&v);
  }
  // "statement target.property" of every assignment recorded.
  static std::vector<std::string> Statements() {
    std::vector<std::string> out;
    // Keeps the order of recording, so a comparison checks sequence as well as content. The dot
    // appears only where a property was recorded: statement 1 gives "1 P1.EXPORTAS", statement 2
    // gives "2 P1.F.SPEC".
    for (const auto& a : kvt::Assignments())
      out.push_back(std::to_string(a.statement) + " " + a.target + (a.property.empty() ? "" : "." + a.property));
    return out;
  }
};

}  // namespace

TEST_F(PortTest, RegistersItsTwentyOneMembersInOrder) {
  // One row per member in registration order; a null description means that none was registered.
  // The type is held by reference because std::type_info cannot be copied, and typeid results live
  // until the program ends.
  struct Row {
    const char* name;
    const char* description;
    const std::type_info& type;
  } rows[] = {
      {"EXPORTAS", nullptr, typeid(KX_DYNEXPORTPARAM)},
      {"F", "Molar flow rate", typeid(KX_NOTYPE)},
      {"T", "Temperature", typeid(KX_NOTYPE)},
      {"P", "Pressure", typeid(KX_NOTYPE)},
      {"H", "Molar enthalpy", typeid(KX_NOTYPE)},
      {"V", "Molar volume", typeid(KX_NOTYPE)},
      {"Z", "Mole fractions", typeid(KX_ARRAY_S<KX_NOTYPE>)},
      {"SEGMENTS", nullptr, typeid(KX_STRINGSET)},
      {"SITES", nullptr, typeid(KX_INTEGERSET)},
      {"ATTS", nullptr, typeid(KX_STRINGSET)},
      {"SEGATTS", nullptr, typeid(KX_STRINGSET)},
      {"SITEATTS", nullptr, typeid(KX_STRINGSET)},
      {"SITESEGATTS", nullptr, typeid(KX_STRINGSET)},
      {"CATATTS", nullptr, typeid(KX_STRINGSET)},
      {"CATSITEATTS", nullptr, typeid(KX_STRINGSET)},
      {"POLSCALAR", nullptr, typeid(KX_ARRAY_S<KX_NOTYPE>)},
      {"POLSEG", nullptr, typeid(KX_ARRAY_SS<KX_NOTYPE>)},
      {"POLSITE", nullptr, typeid(KX_ARRAY_IS<KX_NOTYPE>)},
      {"POLSITESEG", nullptr, typeid(KX_ARRAY_SIS<KX_NOTYPE>)},
      {"CATSCALAR", nullptr, typeid(KX_ARRAY_S<KX_NOTYPE>)},
      {"CATSITE", nullptr, typeid(KX_ARRAY_IS<KX_NOTYPE>)},
  };
  KX_MATERIALPORTRP_SI port(true, nullptr);
  const auto& members = port.Properties();
  // Stops the test on a mismatch, since the loop below runs to members.size() and would index past
  // the 21 rows if there were more members.
  ASSERT_EQ(members.size(), 21u);
  for (std::size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    KX_Containable& m = *members[i];
    EXPECT_EQ(m.Name(), rows[i].name);
    // Description() gives an empty text where there is none, so this separate check tells a member
    // without a description from one with an empty description.
    EXPECT_EQ(m.HasDescription(), rows[i].description != nullptr);
    EXPECT_EQ(m.Description(), rows[i].description ? rows[i].description : "");
    // Applied to a reference to a polymorphic object, typeid gives the dynamic type, so a class
    // derived from the expected one would not match.
    EXPECT_EQ(typeid(m), rows[i].type);
    EXPECT_EQ(m.Owner(), &port);
    EXPECT_EQ(m.RegisteredDirection(), KX_DirNone);
    auto& t = dynamic_cast<KX_Type&>(m);
    EXPECT_TRUE(t.IsToBeExported());
    EXPECT_FALSE(t.HostPortGiven());
  }
  // Given a container, the port registers its members under it.
  KX_Container holder;
  // The holder is declared first and so outlives the port whose members are registered under it.
  KX_MATERIALPORTRP_SI inner(true, &holder);
  EXPECT_EQ(holder.Properties().size(), 21u);
  EXPECT_TRUE(inner.Properties().empty());
  EXPECT_EQ(inner.m_kx.container, &holder);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(PortTest, AssignsItsThirteenStatementsOverItsSets) {
  // The expected rows hold just what follows the six scalar statements, which are the same
  // whatever the sets contain. With every set filled, statement 11 runs over 2 segments, 2 sites
  // and 2 attributes, giving 8 rows; the seven array statements give 17 in all, 23 with the first
  // six.
  struct Case {
    const char* what;
    std::vector<std::string> components;
    bool fillSets;
    std::vector<std::string> expected;  // after statements 1 to 6
  } cases[] = {
      {"no components, empty sets", {}, false, {}},
      {"components only", {"water", "Benzene"}, false, {"7 P1.Z(\"Benzene\").SPEC", "7 P1.Z(\"water\").SPEC"}},
      {"every set",
       {"W"},
       true,
       {"7 P1.Z(\"W\").SPEC", "8 P1.POLSCALAR(\"A\").SPEC", "9 P1.POLSEG(\"S1\",\"SA\").SPEC",
        "9 P1.POLSEG(\"s2\",\"SA\").SPEC", "10 P1.POLSITE(1,\"TA\").SPEC", "10 P1.POLSITE(2,\"TA\").SPEC",
        "11 P1.POLSITESEG(\"S1\",1,\"X\").SPEC", "11 P1.POLSITESEG(\"S1\",1,\"y\").SPEC",
        "11 P1.POLSITESEG(\"S1\",2,\"X\").SPEC", "11 P1.POLSITESEG(\"S1\",2,\"y\").SPEC",
        "11 P1.POLSITESEG(\"s2\",1,\"X\").SPEC", "11 P1.POLSITESEG(\"s2\",1,\"y\").SPEC",
        "11 P1.POLSITESEG(\"s2\",2,\"X\").SPEC", "11 P1.POLSITESEG(\"s2\",2,\"y\").SPEC", "12 P1.CATSCALAR(\"C\").SPEC",
        "13 P1.CATSITE(1,\"CS\").SPEC", "13 P1.CATSITE(2,\"CS\").SPEC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case resets the session before defining its own component list, so that neither the
    // list nor the records of the case before it count here.
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, c.components);
    KX_MATERIALPORTRP_SI port(true, nullptr);
    port.SetIdentity("P1", nullptr);
    if (c.fillSets) {
      Give(port.SEGMENTS, "s2\"S1\"", false);
      Give(port.SITES, "2\"1\"", true);
      Give(port.ATTS, "A\"", false);
      Give(port.SEGATTS, "SA\"", false);
      Give(port.SITEATTS, "TA\"", false);
      Give(port.SITESEGATTS, "y\"X\"", false);
      Give(port.CATATTS, "C\"", false);
      Give(port.CATSITEATTS, "CS\"", false);
    }
    // The sets are filled before this call because the arrays take their elements from them; the
    // empty sets of the first two cases leave statements 8 to 13 nothing to assign.
    port.SetDims();
    // Cleared last, so that the comparison sees just what ExecuteAssignments records and nothing
    // from the setup.
    kvt::ClearAssignments();
    // The arguments 3 and 9 are distinct so that the level and tag checked on each record below
    // cannot be mistaken for each other.
    EXPECT_EQ(port.ExecuteAssignments(3, 9), 0);
    std::vector<std::string> expected = {"1 P1.EXPORTAS", "2 P1.F.SPEC", "3 P1.T.SPEC",
                                         "4 P1.P.SPEC",   "5 P1.H.SPEC", "6 P1.V.SPEC"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Statements(), expected);
    for (const auto& a : kvt::Assignments()) {
      EXPECT_TRUE(a.applied) << a.target;
      EXPECT_EQ(a.level, 3);
      EXPECT_EQ(a.tag, 9u);
      EXPECT_EQ(a.value, a.statement == 1 ? "MoleFractionPort" : "Fixed");
    }
    EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  }
}

TEST_F(PortTest, HasNoEquationsAndLeavesItsCountsAtZero) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A"});
  KX_MATERIALPORTRP_SI port(true, nullptr);
  // A nonzero start shows that the port takes its group base from this static counter. The counter
  // still reads 5 afterwards because the port adds no equations.
  KX_ModelType::m_stLastGroup = 5;
  auto report = kvt::Drive(port, "P1", {});
  EXPECT_EQ(report.equations, 0);
  EXPECT_EQ(report.nonzeros, 0);
  EXPECT_EQ(port.LastSetUpCount(), 0);
  EXPECT_EQ(port.m_kx.groupBase, 5);
  EXPECT_EQ(port.m_kx.localEquations, 0);
  EXPECT_EQ(port.m_kx.localNonZeros, 0);
  EXPECT_EQ(KX_ModelType::m_stLastGroup, 5);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(PortTest, IdentityAndDerivation) {
  KX_MATERIALPORTRP_SI port(true, nullptr);
  EXPECT_STREQ(KX_MATERIALPORTRP_SI::KX_ContainerId(), "Port MATERIALPORTRP_SI\tV10");
  EXPECT_STREQ(port.KX_DefaultDESCRIPTION(), "Port MATERIALPORTRP_SI\tV10");
  struct Case {
    const char* name;
    bool derives;
  } cases[] = {
      {"Port MATERIALPORTRP_SI\tV10", true}, {"port materialportrp_si\tv10", true}, {"Port GENERICPORT\tV10", true},
      {"MATERIALPORTRP_SI", false},          {"Port MATERIALPORTRP_SI", false},     {"Port MULTIPORT\tV10", false},
  };
  // The whole identity has to match, tab and version included, with case ignored. The port's own
  // identity and that of GENERICPORT pass; the bare name, or the name without its version, does
  // not.
  for (const auto& c : cases) EXPECT_EQ(port.ContainerDerivesFrom(c.name), c.derives) << c.name;
}

TEST_F(PortTest, ExportOptionHasItsDefaultAndValidValues) {
  KX_DYNEXPORTPARAM option(true);
  option.SetIdentity("EXPORTAS", nullptr);
  EXPECT_STREQ(option.v(), "MoleFractionPort");
  EXPECT_EQ(option.VALID().v().Text(), "{Ignore, MoleFractionPort, PolymerPort, UnknownPort}");
  // The host reads the valid list as the literal text the option registers,
  // each value followed by a double quote, in this order.
  EXPECT_STREQ(option.KX_RegisteredVALIDText(), "Ignore\"MoleFractionPort\"PolymerPort\"UnknownPort\"");
  EXPECT_EQ(&option.KX_DefaultVALUE(), &option.KX_DefaultVALUE());
  EXPECT_EQ(&option.KX_DefaultVALID(), &option.KX_DefaultVALID());
  // The address is the same for another instance, so the default valid set is shared and not built
  // per option.
  EXPECT_EQ(&option.KX_DefaultVALID(), &KX_DYNEXPORTPARAM(true).KX_DefaultVALID());
  // The value is matched without regard to case, and the option then reads back in the spelling of
  // its valid list.
  KX_Value polymer("polymerport", 0u, 1u, 1);
  EXPECT_EQ(option.Assign(&polymer), KX_AssignDone);
  EXPECT_STREQ(option.v(), "PolymerPort");
  KX_Value bogus("Bogus", 0u, 1u, 2);
  EXPECT_EQ(option.Assign(&bogus), KX_AssignRefused);
  // Without the flag the parameter has neither default nor valid set.
  KX_DYNEXPORTPARAM bare(false);
  EXPECT_STREQ(bare.v(), "");
  EXPECT_EQ(bare.VALID().v().SetSize(), 0);
}

TEST_F(PortTest, CopyCarriesMembersElementsAndTrailingFields) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  KX_Container holder;
  // The two ports start with different containers, so the container check at the end can tell that
  // assignment carries that pointer over too.
  KX_MATERIALPORTRP_SI source(true, &holder), copy(true, nullptr);
  // Both ports are dimensioned before Z is indexed, so that the elements exist on each side of the
  // copy.
  source.SetDims();
  copy.SetDims();
  KX_Value f(4.0, 0u, 1u, 1), z(0.25, 0u, 1u, 2);
  source.F.Assign(&f);
  source.Z("b").Assign(&z);
  Give(source.ATTS, "MW\"", false);
  source.m_kx.groupBase = 11;
  source.m_kx.localEquations = 2;
  source.m_kx.localNonZeros = 3;
  EXPECT_EQ(&(copy = source), &copy);
  EXPECT_EQ(copy.F.v(), 4.0);
  EXPECT_EQ(copy.Z("B").v(), 0.25);
  // The element's value is copied while the element itself stays the copy's own object.
  EXPECT_NE(&copy.Z("B"), &source.Z("B"));
  EXPECT_EQ(copy.ATTS.v().Text(), "{MW}");
  EXPECT_EQ(copy.m_kx.groupBase, 11);
  EXPECT_EQ(copy.m_kx.localEquations, 2);
  EXPECT_EQ(copy.m_kx.localNonZeros, 3);
  EXPECT_EQ(copy.m_kx.container, &holder);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(PortTest, ThePortArraysElementFactoryMakesFreeStandingPorts) {
  KX_ARRAY_S<KX_MATERIALPORTRP_SI> ports;
  KX_Type* made = ports.NewElement();
  ASSERT_NE(made, nullptr);
  auto* port = dynamic_cast<KX_MATERIALPORTRP_SI*>(made);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Properties().size(), 21u);
  EXPECT_EQ(port->Properties()[0]->Owner(), port);
  EXPECT_EQ(port->m_kx.container, nullptr);
  // Counted while the element is alive. The new element starts unreferenced, so one AddRef and one
  // Release destroy it, and neither pointer may be used afterwards.
  long live = kvt::LiveAllocations();
  made->AddRef();
  made->Release();  // destroyed through its virtual destructor, storage back through MyFree
  EXPECT_EQ(kvt::LiveAllocations(), live - 1);
  // Makes the next allocation fail; the factory then returns null.
  kvt::FailNthAllocation(1);
  EXPECT_EQ(ports.NewElement(), nullptr);
}

TEST_F(PortTest, TheLibraryHoldsTheReferenceMemberInstancesOfThePortAndItsMultiports) {
  // Exported with their tables, so that the runtime and other libraries use
  // the library's own instances.
  void* library = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* type : {"20KX_MATERIALPORTRP_SI", "25KX_KX_MIMATERIALPORTRP_SI", "26KX_KX_MIOMATERIALPORTRP_SI",
                           "25KX_KX_MOMATERIALPORTRP_SI"})
    for (const char* member : {"10KX_Virtual", "11KX_External"}) {
      // Builds the Itanium C++ ABI symbol of a class template's virtual table, in which each name
      // follows its length: _ZTV10KX_VirtualI20KX_MATERIALPORTRP_SIE. Renaming a class means
      // changing its number too, or the lookup finds nothing.
      const std::string table = std::string("_ZTV") + member + "I" + type + "E";
      EXPECT_NE(dlsym(library, table.c_str()), nullptr) << table;
    }
  dlclose(library);

  // The port's default object, obtained through its virtual instance.
  KX_GENERICMODEL owner(true, nullptr);
  KX_Virtual<KX_MATERIALPORTRP_SI> port;
  port.AddProperty(&owner, "PORT", nullptr, KX_DirNone, false);
  owner.SetIdentity("B1", nullptr);
  // Stops here if there is no link, because the port is dereferenced below.
  ASSERT_NE(port.VirtualLink(), nullptr);
  EXPECT_TRUE(port.LinksDefaultObject());
  KX_MATERIALPORTRP_SI& object = *port;
  EXPECT_EQ(object.FullName(), "B1.PORT");
  EXPECT_NE(object.FindProperty("Z"), nullptr);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}
