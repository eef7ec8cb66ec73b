// Reference members: identity texts, default objects, binding of externals
// (by name, through an externals map, through a chain of externals), global
// links and their defaults, structure references, virtual members, and links
// that cannot be bound.
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/fixture_links.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// ---------------------------------------------------------------- test-local classes

// An integer parameter type and a variable type built on a base-library
// variable type, as the library declares them for one type.
class KX_HOLDUPBASIS_LINKTEST : public KX_INTEGERPARAMETER {
 public:
  explicit KX_HOLDUPBASIS_LINKTEST(bool construct = true) : KX_INTEGERPARAMETER(construct, 1) {}
};
KX_VARIABLE_TYPE(KX_LENGTH_HX_LINKTEST, KX_LENGTH, 2.0, 0.0, 10.0, 1.0, "m")

// A structure that counts its constructions and can be made to throw in its
// constructor: the subject of the three default-object factories.
class KX_PROBESTRUCT : public KX_GENERICSTRUCTURE {
 public:
  static int built;
  static bool fail;
  explicit KX_PROBESTRUCT(bool construct = true, KX_Container* container = nullptr)
      : KX_GENERICSTRUCTURE(construct, container) {
    ++built;
    if (fail) throw std::runtime_error("probe construction refused");
  }
  static const char* KX_ContainerId() { return "Structure PROBESTRUCT\tV10"; }
  const char* KX_DefaultDESCRIPTION() const override { return KX_ContainerId(); }
};
int KX_PROBESTRUCT::built = 0;
bool KX_PROBESTRUCT::fail = false;

// Structures whose identity texts differ from KX_FIXSTRUCT's by a suffix, and
// one derived from it.
class KX_FIXSTRUCT2 : public KX_GENERICSTRUCTURE {
 public:
  explicit KX_FIXSTRUCT2(bool construct = true, KX_Container* container = nullptr)
      : KX_GENERICSTRUCTURE(construct, container) {}
  static const char* KX_ContainerId() { return "Structure FIXSTRUCT2\tV10"; }
  const char* KX_DefaultDESCRIPTION() const override { return KX_ContainerId(); }
  bool ContainerDerivesFrom(const char* name) override { return RQValue::CompareCI(name, KX_ContainerId()) == 0; }
};

class KX_FIXSTRUCTX : public KX_FIXSTRUCT {
 public:
  explicit KX_FIXSTRUCTX(bool construct = true, KX_Container* container = nullptr)
      : KX_FIXSTRUCT(construct, container) {}
  static const char* KX_ContainerId() { return "Structure FIXSTRUCTX\tV10"; }
  const char* KX_DefaultDESCRIPTION() const override { return KX_ContainerId(); }
  bool ContainerDerivesFrom(const char* name) override {
    return RQValue::CompareCI(name, KX_ContainerId()) == 0 || KX_FIXSTRUCT::ContainerDerivesFrom(name);
  }
};

// A submodel that records whether its external member was bound when its
// SetDims ran.
class KX_DIMPROBE : public KX_GENERICMODEL {
 public:
  KX_External<KX_LENGTH> DX;
  KX_Virtual<KX_REALPARAMETER> LEN;
  bool boundAtSetDims = false;
  bool linkedAtSetDims = false;
  int setDimsCalls = 0;
  explicit KX_DIMPROBE(bool construct = true, KX_Container* container = nullptr) : KX_GENERICMODEL(false, container) {
    if (construct) {
      kx::Registrar r(*this, container);
      r(DX, "DX");
      r(LEN, "LEN");
    }
  }
  void SetDims() override {
    if (setDimsCalls++ == 0) {
      boundAtSetDims = DX.BoundObject() != nullptr;
      linkedAtSetDims = LEN.LinkedObject() != nullptr;
    }
  }
};

// A container for probes and submodels, its members given by the test.
class KX_HOLDER : public KX_GENERICMODEL {
 public:
  explicit KX_HOLDER() : KX_GENERICMODEL(false, nullptr) {}
  kx::Registrar Reg() { return kx::Registrar(*this, nullptr); }
};

// A model with a virtual member over a real parameter, and a binding type
// derived from it that binds that member to a member of its own before the
// base registers.
class KX_VBASE : public KX_GENERICMODEL {
 public:
  KX_Virtual<KX_REALPARAMETER> SPACING;
  explicit KX_VBASE(bool construct = true, KX_Container* container = nullptr) : KX_GENERICMODEL(false, container) {
    if (construct) Construct();
  }
  void Construct() {
    KX_GENERICMODEL::Construct();
    kx::Registrar(*this, nullptr)(SPACING, "SPACING", "Preferred node spacing for domain");
  }
};
class KX_VBIND : public KX_VBASE {
 public:
  KX_REALPARAMETER OWNSPACING{true};
  bool boundBeforeBase = false;
  explicit KX_VBIND(bool construct = true, KX_Container* container = nullptr) : KX_VBASE(false, container) {
    if (construct) Construct();
  }
  void Construct() {
    SPACING.SetVirtual(&OWNSPACING);
    boundBeforeBase = SPACING.LinkedObject() == &OWNSPACING;
    KX_VBASE::Construct();
  }
};

const kvt::AssignmentRecord* FindRecord(int statement, const std::string& target, const std::string& property = "") {
  for (const auto& a : kvt::Assignments())
    if (a.statement == statement && a.target == target && a.property == property) return &a;
  return nullptr;
}

}  // namespace

class LinksTest : public HostTest {
 protected:
  void TearDown() override {
    KX_PROBESTRUCT::fail = false;
    HostTest::TearDown();
  }
};

// ---------------------------------------------------------------- identity texts

template <class T>
void ExpectIdentity(const std::string& expected, const char* what) {
  KX_Virtual<T> v;
  KX_External<T> e;
  EXPECT_EQ(std::string(v.VirtualBaseType()), expected) << what;
  EXPECT_EQ(std::string(e.ExternalTypeName()), expected) << what;
}

TEST_F(LinksTest, IdentityTextIsTheClassOwnOrThatOfTheRuntimeClassItIsBuiltOn) {
  // A derived type gives its own identity, not its base's.
  ExpectIdentity<KX_FIXMIXER2>("Model FIXMIXER2\tV10", "derived model");
  ExpectIdentity<KX_FIXMIXER>("Model FIXMIXER\tV10", "model");
  ExpectIdentity<KX_FIXSTRUCT>("Structure FIXSTRUCT\tV10", "structure");
  ExpectIdentity<KX_MODE_FIXMIXER>(KX_STRINGPARAMETER::KX_ContainerId(), "model-local option type");
  ExpectIdentity<KX_YESNO>(KX_STRINGPARAMETER::KX_ContainerId(), "base-library option type");
  ExpectIdentity<KX_HOLDUPBASIS_LINKTEST>(KX_INTEGERPARAMETER::KX_ContainerId(), "integer parameter type");
  ExpectIdentity<KX_TIMESCALERPARAMETER>(KX_REALPARAMETER::KX_ContainerId(), "real parameter type");
  ExpectIdentity<KX_FalseLOGICALPARAMETER>(KX_LOGICALPARAMETER::KX_ContainerId(), "logical parameter type");
  // Built on a base-library variable type: still the runtime's variable class.
  ExpectIdentity<KX_LENGTH_HX_LINKTEST>(KX_REALVARIABLE::KX_ContainerId(), "variable type");
  ExpectIdentity<KX_STRINGSET>(KX_STRINGSET::KX_ContainerId(), "runtime set");
  EXPECT_STRNE(KX_STRINGSET::KX_ContainerId(), KX_INTEGERSET::KX_ContainerId());
}

// ---------------------------------------------------------------- default objects

TEST_F(LinksTest, DefaultObjectsAreBuiltInTheFormOfTheirKind) {
  KX_Virtual<KX_FIXSTRUCT> structure;
  std::unique_ptr<KX_Type> made(structure.NewDefaultVirtual());
  auto* s = dynamic_cast<KX_FIXSTRUCT*>(made.get());
  ASSERT_NE(s, nullptr);
  // Construct ran with no container: the members are registered under the new object.
  EXPECT_EQ(s->VALUE1.Owner(), s);
  EXPECT_TRUE(s->VALUE1.IsRegistered());
  EXPECT_EQ(s->RefCount(), 0);  // no reference taken

  KX_Virtual<KX_MODE_FIXMIXER> option;
  std::unique_ptr<KX_Type> opt(option.NewDefaultVirtual());
  auto* o = dynamic_cast<KX_MODE_FIXMIXER*>(opt.get());
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->v(), "Simple");  // built with its flag true: its default is in place

  KX_Virtual<KX_INTEGERSET> set;  // no flag: the default constructor
  std::unique_ptr<KX_Type> st(set.NewDefaultVirtual());
  EXPECT_NE(dynamic_cast<KX_INTEGERSET*>(st.get()), nullptr);

  KX_Global<KX_TEMPERATURE> tamb;
  std::unique_ptr<KX_Type> t(tamb.NewDefaultGlobal());
  ASSERT_NE(dynamic_cast<KX_TEMPERATURE*>(t.get()), nullptr);
  EXPECT_EQ(t->RefCount(), 0);

  KX_GLOBALSTRUCTUREREFNAME<KX_FIXSTRUCT> ref;
  std::unique_ptr<KX_ModelType> dummy(ref.CreateDummyInstance());
  auto* d = dynamic_cast<KX_FIXSTRUCT*>(dummy.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->VALUE1.Owner(), d);
  EXPECT_EQ(d->RefCount(), 0);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(LinksTest, FactoriesGiveNullWithoutConstructingWhenNoStorageIsHad) {
  KX_Virtual<KX_PROBESTRUCT> v;
  KX_Global<KX_PROBESTRUCT> g;
  KX_GLOBALSTRUCTUREREFNAME<KX_PROBESTRUCT> r;
  struct Case {
    const char* name;
    std::function<KX_Type*()> make;
  } cases[] = {
      {"NewDefaultVirtual", [&] { return v.NewDefaultVirtual(); }},
      {"NewDefaultGlobal", [&] { return g.NewDefaultGlobal(); }},
      {"CreateDummyInstance", [&] { return r.CreateDummyInstance(); }},
  };
  for (auto& c : cases) {
    int built = KX_PROBESTRUCT::built;
    long live = kvt::LiveAllocations();
    kvt::FailNthAllocation(1);
    EXPECT_EQ(c.make(), nullptr) << c.name;
    EXPECT_EQ(KX_PROBESTRUCT::built, built) << c.name << ": a constructor ran";
    EXPECT_EQ(kvt::LiveAllocations(), live) << c.name;

    // A constructor that throws gives the storage back; the exception passes on.
    KX_PROBESTRUCT::fail = true;
    EXPECT_THROW(c.make(), std::runtime_error) << c.name;
    KX_PROBESTRUCT::fail = false;
    EXPECT_EQ(KX_PROBESTRUCT::built, built + 1) << c.name;
    EXPECT_EQ(kvt::LiveAllocations(), live) << c.name << ": storage kept";
  }
}

// ---------------------------------------------------------------- externals

TEST_F(LinksTest, ExternalsBindByNameThroughTheMapAndThroughAChainOfExternals) {
  KX_FIXPLANT plant(true, nullptr);
  kvt::Drive(plant, "B1", {});
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  // The map of "PCALC" binds its "DX" to the pipe's "L_EQV", itself an
  // external bound to the plant's: DX stands for the plant's object.
  EXPECT_EQ(plant.PIPE.PCALC.ExternalsPairs().size(), 1u);
  EXPECT_EQ(&*plant.PIPE.PCALC.DX, &plant.L_EQV);
  EXPECT_EQ(plant.PIPE.PCALC.DX.BoundThrough(), &plant.PIPE.L_EQV);
  EXPECT_NE(plant.PIPE.PCALC.DX.BindingNote().find("DX to L_EQV"), std::string::npos)
      << plant.PIPE.PCALC.DX.BindingNote();
  EXPECT_EQ(&*plant.PIPE.L_EQV, &plant.L_EQV);
  // Names the map does not give bind by name, to a plain member or through
  // an external.
  EXPECT_EQ(&*plant.PIPE.PCALC.DIAM, &plant.PIPE.DIAM);
  EXPECT_EQ(&*plant.PIPE.PCALC.PDRIVEN, &plant.PDRIVEN);

  // The element's equation names the bound objects.
  EXPECT_EQ(testing_support::EquationTexts(plant.PIPE.PCALC),
            std::vector<std::string>{"KX_Eqn1: B1.PIPE.PCALC.DP - B1.L_EQV * B1.PIPE.DIAM"});
}

TEST_F(LinksTest, EveryLinkIsBoundBeforeItsOwnersSetDims) {
  KX_HOLDER top;
  KX_LENGTH dx(true);
  KX_DIMPROBE probe(true, nullptr);
  auto r = top.Reg();
  r(dx, "DX");
  r(probe, "PROBE");
  kvt::Drive(top, "B1", {});
  EXPECT_GE(probe.setDimsCalls, 1);
  EXPECT_TRUE(probe.boundAtSetDims);
  EXPECT_TRUE(probe.linkedAtSetDims);
  EXPECT_EQ(&*probe.DX, &dx);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(LinksTest, TheBindingVisitsTheLinksAndMappedMembersTheListHoldsWhereverItChanges) {
  // The members a binding visits against those of the list that are links
  // or have an externals map, in the list's order.
  auto expectVisited = [](const KX_Container& c, const std::string& when) {
    std::vector<const KX_Containable*> listed, visited;
    for (const KX_Containable* m : c.Properties())
      if (m->ReferenceKind() != KX_Containable::Reference::None || m->HasExternalsPairs()) listed.push_back(m);
    for (std::size_t k = 0; k < c.BindingCount(); ++k) visited.push_back(c.BindingMember(k));
    EXPECT_EQ(visited, listed) << when;
  };
  KX_HOLDER top;
  KX_LENGTH diam(true), dx(true);
  KX_LOGICALPARAMETER pdriven(true);
  auto plain = std::make_unique<KX_REALPARAMETER>(true);
  auto early = std::make_unique<KX_Virtual<KX_REALPARAMETER>>();
  KX_Virtual<KX_REALPARAMETER> spacing, twin, odd;
  auto last = std::make_unique<KX_Virtual<KX_REALPARAMETER>>();
  KX_FIXDPCALC calc(true, nullptr), mapped(true, nullptr), unmapped(true, nullptr);
  auto r = top.Reg();
  r(*plain, "PLAIN");
  r(*early, "EARLY");
  r(diam, "DIAM");
  r(spacing, "SPACING");
  r(calc, "CALC");
  expectVisited(top, "links registered among other members");
  expectVisited(calc, "a model's own externals");
  r(mapped, "MAPPED")->ExternalsMap("DX\0DIAM\0");
  expectVisited(top, "a map given to the last member registered");
  r(unmapped, "UNMAPPED")->ExternalsMap("DX\0NOSUCH\0");
  unmapped.ExternalsMap(nullptr);
  expectVisited(top, "a map taken away");
  calc.ExternalsMap("DIAM\0DX\0NOPE\0DX\0");
  expectVisited(top, "a map given to a member before the last");
  plain.reset();
  expectVisited(top, "the first member gone, those after it moved down");
  early.reset();
  expectVisited(top, "a link gone from the middle");
  r(dx, "DX");
  r(pdriven, "PDRIVEN");
  r(twin, "spacing");                                                          // a second member of the name
  odd.AddProperty(&top, "ODD", nullptr, static_cast<KX_Direction>(2), false);  // checked apart
  r(*last, "LAST");
  expectVisited(top, "members registered after others left, by each path");
  last.reset();
  expectVisited(top, "the last link gone");

  kvt::Drive(top, "B1", {});
  expectVisited(top, "after the drive");
  // Each link was bound, through the maps that stand.
  EXPECT_EQ(&*calc.DIAM, &dx);
  EXPECT_EQ(&*calc.DX, &dx);
  EXPECT_EQ(&*calc.PDRIVEN, &pdriven);
  EXPECT_EQ(&*mapped.DX, &diam);
  EXPECT_EQ(&*unmapped.DX, &dx);
  for (auto* v : {&spacing, &twin, &odd}) EXPECT_TRUE(v->LinksDefaultObject()) << v->Name();
  // The maps given after registration are checked, the one taken away is not.
  EXPECT_TRUE(Diagnosed("externals map of B1.CALC names \"NOPE\", which is not an external member of the submodel"))
      << AllDiagnostics();
  EXPECT_EQ(AllDiagnostics().find("NOSUCH"), std::string::npos) << AllDiagnostics();
  EXPECT_NE(AllDiagnostics().find("two members named \"spacing\""), std::string::npos) << AllDiagnostics();
}

TEST_F(LinksTest, APathReachesTheFirstObjectOfItsNameAndAMemberByTheNameItHasNow) {
  // The first member named DX holds no object (an external member); the
  // object of that name registered after it is the one a path reaches.
  KX_HOLDER top;
  KX_External<KX_LENGTH> link;
  KX_LENGTH dx(true), length(true);
  auto r = top.Reg();
  r(link, "DX");
  r(dx, "dx");
  r(length, "LEN");
  EXPECT_NE(AllDiagnostics().find("two members named \"dx\""), std::string::npos) << AllDiagnostics();
  EXPECT_EQ(kvt::FindByPath(top, "DX"), &dx);
  EXPECT_EQ(kvt::FindByPath(top, "dx.SCALE"), &dx.SCALE());
  // A member renamed is reached by its new name alone.
  length.SetIdentity("LENGTH", &top);
  EXPECT_EQ(kvt::FindByPath(top, "length"), &length);
  EXPECT_EQ(kvt::FindByPath(top, "LEN"), nullptr);
}

TEST_F(LinksTest, AnExternalThatCannotBeBoundIsReportedAndGivesAnInertObject) {
  // At the top there is no container to look in.
  KX_FIXDPCALC alone(true, nullptr);
  auto report = kvt::Drive(alone, "B1", {});
  EXPECT_TRUE(Diagnosed("external member B1.DX cannot be bound: B1 has no containing object")) << AllDiagnostics();
  EXPECT_EQ((*alone.DX).FullName(), "(unbound)");
  EXPECT_EQ(report.equations, 1);  // the type still ran: its terms are inert
  EXPECT_EQ(alone.DX.BoundObject(), nullptr);

  // A container without the member, and one whose member is of another class.
  kvt::ResetSession();
  KX_HOLDER top;
  KX_REALPARAMETER dx(true);
  KX_FIXDPCALC calc(true, nullptr);
  auto r = top.Reg();
  r(dx, "DX");
  r(calc, "CALC")->ExternalsMap("DIAM\0NOSUCH\0");
  kvt::Drive(top, "B1", {});
  EXPECT_TRUE(Diagnosed("external member B1.CALC.DIAM cannot be bound: B1 has no member \"NOSUCH\""))
      << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("externals map of B1.CALC binds DIAM to \"NOSUCH\", which B1 does not have"))
      << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("external member B1.CALC.DX stands for B1.DX, a KX_REALPARAMETER, not a KX_LENGTH"))
      << AllDiagnostics();
  EXPECT_EQ((*calc.DX).FullName(), "(unbound)");
  EXPECT_NE(static_cast<void*>(&*calc.DX), static_cast<void*>(&dx));

  // An unregistered member is never bound.
  KX_External<KX_LENGTH> loose;
  EXPECT_EQ((*loose).FullName(), "(unbound)");
  EXPECT_TRUE(Diagnosed("external member <unnamed> cannot be bound: it is not registered")) << AllDiagnostics();
}

TEST_F(LinksTest, CopiedLinksKeepTheBindingOfTheirPlace) {
  KX_FIXPLANT plant(true, nullptr);
  kvt::Drive(plant, "B1", {});
  KX_External<KX_LENGTH> copy(plant.PIPE.PCALC.DX);
  EXPECT_EQ(&*copy, &plant.L_EQV);

  KX_Global<KX_REALPARAMETER> eps;
  eps = plant.EPS;
  double before = (*plant.EPS).v();
  EXPECT_EQ(&*eps, &*plant.EPS);  // the binding, not a copy of the global's value
  EXPECT_DOUBLE_EQ((*eps).v(), before);
  EXPECT_FALSE(eps.IsRegistered());

  // Assigning one owner to another leaves each link where its own place
  // binds it.
  KX_FIXPLANT other(true, nullptr);
  kvt::Drive(other, "B2", {});
  KX_REALPARAMETER* ownLength = &*other.PIPE.LENGTH;
  other.PIPE = plant.PIPE;
  EXPECT_EQ(&*other.PIPE.PCALC.DX, &other.L_EQV);
  EXPECT_EQ(&*other.PIPE.LENGTH, ownLength);
  EXPECT_NE(&*other.PIPE.LENGTH, &*plant.PIPE.LENGTH);
  EXPECT_EQ(&*other.PIPE.DELTA_T, &*plant.PIPE.DELTA_T);  // one flowsheet global
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// ---------------------------------------------------------------- globals

TEST_F(LinksTest, GlobalDefaultsAreAssignedThroughTheLinksAndReadBack) {
  KX_FIXPLANT plant(true, nullptr);
  kvt::Drive(plant, "B1", {});
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  // Statements in registration order from 1; a variable takes two.
  struct Expected {
    int statement;
    const char* target;
    const char* property;
    const char* form;
    const char* value;
  } plantStatements[] = {
      {1, "ATTSET", "", "set", "{FRAGFLOW, HTHFLOW, LCB, LSMOM, SCB, SMOM, TMOM, ZMOM}"},
      {2, "CAUSR1COMPS", "", "set", "{}"},
      {3, "DELTA_T", "", "double", "5"},
      {4, "DISTRIBUTION", "", "text", "Off"},
      {5, "EPS", "", "double", "1e-05"},
      {6, "GLOBALLIQHEAD", "", "text", "No"},
      {7, "GLOBALMAX_SITES", "", "double", "1"},
      {8, "GLOBALMAX_SITES", "SPEC", "spec", "Free"},
      {9, "GLOBALPDRIVEN", "", "bool", "false"},
      {10, "GLOBALSTREAMCLASS", "", "text", "CONVEN"},
      {11, "GLOBALTIMESCALER", "", "double", "3600"},
      {12, "NPTSMWD", "", "int", "100"},
      {13, "T_MAX", "", "double", "9726.85"},
      {14, "T_MIN", "", "double", "-253.15"},
      {15, "WATERID", "", "text", "Water"},
      // The pipe's: numbered in its own class.
      {1, "DEL_VL", "", "double", "-0.005"},
      {3, "TAMB", "", "double", "10"},
      {4, "TAMB", "SPEC", "spec", "Fixed"},
      {5, "UCF12", "", "double", "273.15"},
      {6, "UCF3", "", "double", "100000"},
  };
  for (const auto& e : plantStatements) {
    const kvt::AssignmentRecord* a = FindRecord(e.statement, e.target, e.property);
    ASSERT_NE(a, nullptr) << e.statement << " " << e.target;
    EXPECT_EQ(a->form, e.form) << e.target;
    EXPECT_EQ(a->value, e.value) << e.target;
    EXPECT_TRUE(a->applied) << e.target;
  }
  EXPECT_EQ(FindRecord(16, "B1.PDRIVEN")->value, "false");  // the type's own statements follow

  // Read back through the links.
  EXPECT_DOUBLE_EQ((*plant.T_MIN).v(), -253.15);
  EXPECT_DOUBLE_EQ((*plant.T_MAX).v(), 9726.85);
  EXPECT_EQ((*plant.ATTSET).v().SetSize(), 8);
  EXPECT_EQ((*plant.CAUSR1COMPS).v().SetSize(), 0);
  EXPECT_STREQ((*plant.DISTRIBUTION).v(), "Off");
  EXPECT_STREQ((*plant.GLOBALSTREAMCLASS).v(), "CONVEN");
  EXPECT_STREQ((*plant.WATERID).v(), "Water");
  EXPECT_EQ((*plant.NPTSMWD).v(), 100);
  EXPECT_FALSE((*plant.GLOBALPDRIVEN).v());
  EXPECT_DOUBLE_EQ((*plant.GLOBALTIMESCALER).v(), 3600.0);
  EXPECT_EQ((*plant.GLOBALMAX_SITES).Spec(), KX_FREE);
  EXPECT_DOUBLE_EQ((*plant.PIPE.TAMB).v(), 10.0);
  EXPECT_EQ((*plant.PIPE.TAMB).Spec(), KX_FIXED);
  // ... and as the type's later statements read them.
  EXPECT_DOUBLE_EQ(plant.T.UPPER().v(), 9726.85);
  EXPECT_DOUBLE_EQ(plant.T.LOWER().v(), -253.15);

  // One flowsheet global per name, shared by every link of the name, made on
  // first use with the registered description.
  EXPECT_EQ(&*plant.DELTA_T, &*plant.PIPE.DELTA_T);
  EXPECT_EQ(static_cast<KX_Containable*>(&*plant.DELTA_T), kvt::FindGlobal("delta_t"));
  EXPECT_EQ(kvt::Globals().size(), 18u);
  ASSERT_NE(kvt::FindGlobal("T_MAX"), nullptr);
  EXPECT_EQ(kvt::FindGlobal("T_MAX")->Description(), "Temperature upper limit (C)");
  EXPECT_FALSE(kvt::FindGlobal("DELTA_T")->HasDescription());
}

TEST_F(LinksTest, ANewFlowsheetRebindsTheLinks) {
  KX_FIXPLANT plant(true, nullptr);
  kvt::Drive(plant, "B1", {});
  kvt::ResetSession();
  EXPECT_EQ(kvt::FindGlobal("EPS"), nullptr);
  EXPECT_EQ(plant.EPS.BoundObject(), nullptr);
  EXPECT_EQ(plant.PIPE.PCALC.DX.BoundObject(), nullptr);
  kvt::Drive(plant, "B1", {});
  EXPECT_EQ(static_cast<KX_Containable*>(&*plant.EPS), kvt::FindGlobal("EPS"));
  EXPECT_DOUBLE_EQ((*plant.EPS).v(), 1e-5);
  EXPECT_EQ(&*plant.PIPE.PCALC.DX, &plant.L_EQV);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Each drive binds every link before sizing: in a new flowsheet a link bound
// in the one before is bound again by the drive (its global made again),
// though nothing reads it.
TEST_F(LinksTest, EachDriveInANewFlowsheetMakesTheGlobalsItsLinksName) {
  KX_HOLDER top;
  KX_Global<KX_REALPARAMETER> eps;
  auto r = top.Reg();
  kx::LinkGlobal(r, eps, "EPS");
  for (int flowsheet = 0; flowsheet < 2; ++flowsheet) {
    if (flowsheet > 0) kvt::ResetSession();
    EXPECT_EQ(kvt::FindGlobal("EPS"), nullptr) << flowsheet;
    kvt::Drive(top, "B1", {});
    ASSERT_NE(kvt::FindGlobal("EPS"), nullptr) << flowsheet;
    EXPECT_EQ(eps.BoundObject(), kvt::FindGlobal("EPS")) << flowsheet;
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(LinksTest, AGlobalLinkedWithTwoClassesIsReportedNotMisread) {
  KX_HOLDER top;
  KX_Global<KX_REALPARAMETER> real;
  KX_Global<KX_INTEGERPARAMETER> integer;
  auto r = top.Reg();
  kx::LinkGlobal(r, real, "EPS");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  kx::LinkGlobal(r, integer, "NPTSMWD");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  KX_HOLDER misdeclared;
  KX_Global<KX_INTEGERPARAMETER> eps;
  auto m = misdeclared.Reg();
  kx::LinkGlobal(m, eps, "EPS");  // the table knows EPS as a real parameter
  EXPECT_TRUE(Diagnosed("the flowsheet global EPS is a KX_REALPARAMETER")) << AllDiagnostics();
  KX_Global<KX_INTEGERPARAMETER> unknown;
  kx::LinkGlobal(m, unknown, "NOSUCH");
  EXPECT_TRUE(Diagnosed("no flowsheet global is named \"NOSUCH\"")) << AllDiagnostics();
  kvt::ClearDiagnostics();

  // Two links of different classes under one name: the second reads the inert object.
  KX_HOLDER other;
  KX_Global<KX_INTEGERPARAMETER> wrong;
  other.Reg()(wrong, "EPS");
  top.SetIdentity("B1", nullptr);
  other.SetIdentity("B2", nullptr);
  EXPECT_NE(real.GlobalLink(), nullptr);
  EXPECT_EQ((*wrong).FullName(), "(unbound)");
  EXPECT_TRUE(Diagnosed("global link B2.EPS stands for EPS, a KX_REALPARAMETER, not a KX_INTEGERPARAMETER"))
      << AllDiagnostics();
}

TEST_F(LinksTest, TheTableHoldsEveryFlowsheetGlobalOnceWithAValueOfItsClass) {
  int count = 0;
  const kx::FlowsheetGlobal* table = kx::FlowsheetGlobals(count);
  ASSERT_EQ(count, 106);
  int real = 0, sets = 0;
  for (int i = 0; i < count; ++i) {
    const auto& g = table[i];
    EXPECT_EQ(kx::FindFlowsheetGlobal(g.name), &g) << g.name << " is in the table twice";
    real += *g.type == typeid(KX_REALPARAMETER);
    sets += *g.type == typeid(KX_STRINGSET);
    bool variable = *g.type == typeid(KX_NOTYPE) || *g.type == typeid(KX_TEMPERATURE);
    EXPECT_EQ(g.kind == kx::GlobalValueKind::Variable, variable) << g.name;
    EXPECT_EQ(g.spec != 0, variable) << g.name;
    if (g.kind == kx::GlobalValueKind::Set) {
      // Sets of component names start empty; attribute sets hold a literal.
      std::string n = g.name;
      bool comps = n.size() > 5 && n.compare(n.size() - 5, 5, "COMPS") == 0;
      EXPECT_EQ(g.text == nullptr, comps) << g.name;
      EXPECT_EQ(KX_StrSetValue(g.text).SetSize() == 0, comps) << g.name;
    }
  }
  EXPECT_EQ(real, 63);
  EXPECT_EQ(sets, 27);
  EXPECT_DOUBLE_EQ(kx::FindFlowsheetGlobal("pi")->number, 3.141593);
  EXPECT_EQ(kx::FindFlowsheetGlobal("TAMB")->spec, KX_FIXED);
  EXPECT_EQ(kx::FindFlowsheetGlobal("GLOBALMAX_SITES")->spec, KX_FREE);
  EXPECT_STREQ(kx::FindFlowsheetGlobal("KTC")->description, "RiviDuviv tuning parameter for fictitious controller");
  EXPECT_EQ(kx::FindFlowsheetGlobal("NOSUCH"), nullptr);
}

// ---------------------------------------------------------------- registration order

TEST_F(LinksTest, GlobalsThenExternalsAreRegisteredFirstInNameOrderIgnoringCase) {
  struct Pair {
    const char* before;
    const char* after;
  } order[] = {{"DEL_VL", "DELTA_T"}, {"UCF12", "UCF3"}, {"P_MIN", "PI"},   {"C_TO_K", "CATATTSET"},
               {"A_SI", "AE_BS"},     {"F_IN", "FV_IN"}, {"P_OUT", "PEFF"}, {"t_max", "T_MIN"}};
  for (const auto& p : order) {
    EXPECT_TRUE(kvt::LinkNameLess(p.before, p.after)) << p.before << " " << p.after;
    EXPECT_FALSE(kvt::LinkNameLess(p.after, p.before)) << p.before << " " << p.after;
  }

  KX_FIXPIPE pipe(true, nullptr);
  std::vector<std::string> names;
  for (KX_Containable* m : pipe.Properties()) names.push_back(m->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"DEL_VL", "DELTA_T", "TAMB", "UCF12", "UCF3", "L_EQV", "PDRIVEN", "DIAM",
                                             "LENGTH", "KIN", "PCALC", "DPTOT"}));
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  // The host reports a run of external members out of order; global links
  // keep the order their type declares (the compressor curve links
  // VQVERSION before PI).
  KX_HOLDER wrong;
  KX_Global<KX_REALPARAMETER> deltaT, delVl;
  KX_External<KX_LENGTH> ucf3, ucf12;
  auto r = wrong.Reg();
  kx::LinkGlobal(r, deltaT, "DELTA_T");
  kx::LinkGlobal(r, delVl, "DEL_VL");
  r(ucf3, "UCF3");
  r(ucf12, "UCF12");
  EXPECT_FALSE(Diagnosed("global link DEL_VL is registered after DELTA_T")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("external member UCF12 is registered after UCF3")) << AllDiagnostics();
}

// ---------------------------------------------------------------- structure references

TEST_F(LinksTest, AStructureIsReachedByItsNameAndTheNamePassesToTheSubmodel) {
  auto* kin1 = new KX_FIXSTRUCT(true, nullptr);
  auto* kin2 = new KX_FIXSTRUCT(true, nullptr);
  kin1->VALUE1.SetNumericValue(0.25);
  kin2->VALUE1.SetNumericValue(0.5);
  ASSERT_TRUE(kvt::AddStructureInstance("KIN1", kin1));
  ASSERT_TRUE(kvt::AddStructureInstance("KIN2", kin2));
  EXPECT_FALSE(kvt::AddStructureInstance("kin1", kin2));  // names compare ignoring case
  kvt::ClearDiagnostics();

  KX_FIXPLANT plant(true, nullptr);
  kvt::DriveOptions options;
  options.settings.emplace_back("KIN", "kin1");
  kvt::Drive(plant, "B1", options);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(&*plant.KIN, kin1);
  // The plant passed the name its reference holds to the pipe's reference.
  EXPECT_EQ(&*plant.PIPE.KIN, kin1);
  EXPECT_STREQ((*plant.PIPE.KIN).v().v(), "kin1");
  EXPECT_FALSE(plant.PIPE.KIN.GaveDummy());
  EXPECT_DOUBLE_EQ(plant.PIPE.DIAM.v(), 0.25);  // read from the structure

  // A new name reaches the submodel the next time the assignments run.
  KX_Value second("KIN2", 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
  plant.KIN.Assign(&second);
  const int level = kvt::DriveOptions().level;
  plant.ExecuteAssignments(level, 1);
  plant.PIPE.ExecuteAssignments(level - kvt::kLevelStep, 1);
  EXPECT_EQ(&*plant.PIPE.KIN, kin2);
  EXPECT_DOUBLE_EQ(plant.PIPE.DIAM.v(), 0.5);

  // An instance no reference reaches now carries its flowsheet name.
  EXPECT_STREQ(kin1->v().v(), "KIN1");
}

// A drive whose reference reaches a named instance of the flowsheet lists
// the instance once, as a top object, where a walk after the drive finds
// it; so does a drive in a flowsheet that names an instance no reference
// reaches, and lists only the dummy instance the reference reaches.
TEST_F(LinksTest, ADrivesObjectsWithNamedInstancesAreThoseAWalkAfterItFinds) {
  auto* kin1 = new KX_FIXSTRUCT(true, nullptr);
  ASSERT_TRUE(kvt::AddStructureInstance("KIN1", kin1));
  for (const char* name : {"kin1", ""}) {
    KX_FIXPLANT plant(true, nullptr);
    kvt::DriveOptions options;
    if (*name) options.settings.emplace_back("KIN", name);
    const kvt::DriveReport report = kvt::Drive(plant, "B1", options);
    EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
    std::vector<KX_Type*> fresh;
    kvt::CollectObjects(plant, fresh);
    ASSERT_EQ(report.objects.size(), fresh.size()) << name;
    int reached = 0;
    for (std::size_t k = 0; k < fresh.size(); ++k) {
      EXPECT_EQ(report.objects[k].object, fresh[k]) << name << ", object " << k;
      reached += report.objects[k].object == kin1;
    }
    EXPECT_EQ(reached, *name ? 1 : 0) << name;
    EXPECT_EQ(plant.KIN.GaveDummy(), !*name) << name;
  }
}

// A walk's entries tell what each object is as its class makes it (a
// container, a variable or parameter, a variable, a real variable, a link
// that brings objects), and an entry made without that tells the same from
// the object: the drive's passes read the entries in place of the objects.
TEST_F(LinksTest, AWalksEntriesTellEachObjectsKindAsItsClassDoes) {
  KX_FIXPLANT plant(true, nullptr);
  const kvt::DriveReport report = kvt::Drive(plant, "B1", {});
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  std::vector<kvt::WalkEntry> entries;
  kvt::CollectObjects(plant, entries);
  using E = kvt::WalkEntry;
  int containers = 0, variables = 0, reals = 0, bringing = 0;
  for (const E& e : entries) {
    KX_Type* o = e.object;
    const bool bringsObjects =
        dynamic_cast<KX_VirtualBase*>(o) != nullptr || dynamic_cast<KX_GlobalStructureRefBase*>(o) != nullptr;
    const unsigned char expected = static_cast<unsigned char>(
        E::kRecorded | (dynamic_cast<KX_Container*>(o) ? E::kContainer : 0) |
        (dynamic_cast<KX_VarParam*>(o) ? E::kVarParam : 0) | (dynamic_cast<KX_Variable*>(o) ? E::kVariable : 0) |
        (dynamic_cast<KX_REALVARIABLE*>(o) ? E::kRealVariable : 0) | (bringsObjects ? E::kBringsObjects : 0));
    EXPECT_EQ(int(e.kind), int(expected)) << o->FullName();
    EXPECT_EQ(e.AsContainer(), dynamic_cast<KX_Container*>(o)) << o->FullName();
    const E unrecorded{o, e.depth, 0};
    EXPECT_EQ(int(unrecorded.Kind()), int(expected)) << o->FullName();
    EXPECT_EQ(unrecorded.AsContainer(), e.AsContainer()) << o->FullName();
    containers += (expected & E::kContainer) != 0;
    variables += (expected & E::kVariable) != 0;
    reals += (expected & E::kRealVariable) != 0;
    bringing += bringsObjects;
  }
  // The plant, its pipe and the pipe's element are containers; the lengths,
  // temperatures and pressures real variables; the virtual member and the
  // two structure references bring objects.
  EXPECT_GE(containers, 3);
  EXPECT_GE(reals, 3);
  EXPECT_GE(variables, reals);
  EXPECT_GE(bringing, 3);
  // The drive's records read the same kinds.
  ASSERT_EQ(report.objects.size(), entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const kvt::ObjectRecord& r = report.objects[k];
    EXPECT_EQ(r.object, entries[k].object);
    EXPECT_EQ(r.kind, (entries[k].kind & E::kRealVariable) ? kvt::ObjectRecord::Kind::RealVariable
                      : (entries[k].kind & E::kVariable)   ? kvt::ObjectRecord::Kind::Variable
                                                           : kvt::ObjectRecord::Kind::Other);
    EXPECT_EQ(r.model != nullptr, dynamic_cast<KX_ModelType*>(entries[k].object) != nullptr);
  }
}

TEST_F(LinksTest, AReferenceNamingNoInstanceReachesItsDummyInstance) {
  KX_FIXPLANT plant(true, nullptr);
  auto report = kvt::Drive(plant, "B1", {});
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  ASSERT_TRUE(plant.KIN.GaveDummy());
  KX_FIXSTRUCT& dummy = *plant.KIN;
  EXPECT_EQ(dummy.VALUE1.Owner(), &dummy);  // complete, registered under itself
  EXPECT_EQ(dummy.FullName(), "B1.KIN.<dummy>");
  EXPECT_NE(&*plant.PIPE.KIN, &dummy);  // each reference has its own
  bool driven = false;
  for (const auto& o : report.objects) driven = driven || o.object == &dummy;
  EXPECT_TRUE(driven);

  // A name no instance has, and an instance of another class: reported, and
  // the dummy instance stands in.
  auto* other = new KX_FIXSTRUCT2(true, nullptr);
  kvt::AddStructureInstance("OTHER", other);
  KX_Value nosuch("NOSUCH", 0u, 1u, 0);
  plant.KIN.Assign(&nosuch);
  EXPECT_EQ(&*plant.KIN, &dummy);
  EXPECT_TRUE(Diagnosed("structure reference B1.KIN names \"NOSUCH\", which no structure instance has"))
      << AllDiagnostics();
  KX_Value wrong("OTHER", 0u, 1u, 0);
  plant.KIN.Assign(&wrong);
  EXPECT_EQ(&*plant.KIN, &dummy);
  EXPECT_TRUE(Diagnosed("structure reference B1.KIN names \"OTHER\", a Structure FIXSTRUCT2, which it does not accept"))
      << AllDiagnostics();
}

TEST_F(LinksTest, CompatibleStructuresAreTheClassAndItsDerivedClasses) {
  KX_GLOBALSTRUCTUREREFNAME<KX_FIXSTRUCT> ref;
  KX_FIXSTRUCT same(true, nullptr);
  KX_FIXSTRUCT2 suffixed(true, nullptr);
  KX_FIXSTRUCTX derived(true, nullptr);
  EXPECT_TRUE(ref.CheckCompatibleStructureType(&same));
  EXPECT_FALSE(ref.CheckCompatibleStructureType(&suffixed));
  EXPECT_TRUE(ref.CheckCompatibleStructureType(&derived));
  EXPECT_FALSE(ref.CheckCompatibleStructureType(nullptr));
}

// ---------------------------------------------------------------- virtual members

TEST_F(LinksTest, AVirtualMemberHoldsItsDefaultObjectOrTheObjectChosenForIt) {
  KX_FIXPLANT plant(true, nullptr);
  kvt::Drive(plant, "B1", {});
  ASSERT_TRUE(plant.PIPE.LENGTH.LinksDefaultObject());
  KX_REALPARAMETER& length = *plant.PIPE.LENGTH;
  EXPECT_EQ(length.FullName(), "B1.PIPE.LENGTH");
  EXPECT_DOUBLE_EQ(length.v(), 12.0);  // assigned through the member
  EXPECT_EQ(&*plant.PIPE.LENGTH, &length);
  EXPECT_EQ(plant.PIPE.LENGTH.Description(), "Domain length");

  // A binding type binds its base's member before the base registers it.
  KX_VBIND bound(true, nullptr);
  EXPECT_TRUE(bound.boundBeforeBase);
  kvt::Drive(bound, "B2", {});
  EXPECT_EQ(&*bound.SPACING, &bound.OWNSPACING);
  EXPECT_FALSE(bound.SPACING.LinksDefaultObject());
  EXPECT_FALSE(bound.OWNSPACING.IsRegistered());
  EXPECT_EQ(bound.SPACING.Owner(), &bound);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(LinksTest, AVirtualMemberWithNoObjectIsReportedAndGivesAnInertObject) {
  KX_HOLDER top;
  KX_Virtual<KX_FIXSTRUCT> section;
  top.Reg()(section, "SECTION");
  top.SetIdentity("B1", nullptr);
  kvt::FailNthAllocation(1);
  KX_FIXSTRUCT& inert = *section;
  kvt::FailNthAllocation(0);
  EXPECT_EQ(inert.FullName(), "(unbound)");
  EXPECT_TRUE(Diagnosed("virtual member B1.SECTION has no object")) << AllDiagnostics();
  // Linking is tried again on the next use.
  KX_FIXSTRUCT& linked = *section;
  EXPECT_NE(&linked, &inert);
  EXPECT_TRUE(section.LinksDefaultObject());
}

// ---------------------------------------------------------------- the inspector

TEST_F(LinksTest, TheInspectorShowsWhatEachReferenceMemberStandsFor) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "the inspector runs on the native build";
  std::string text = RunInspector("FIXPLANT --structure KIN1=FIXSTRUCT --set KIN=KIN1").out;
  for (const char* line :
       {"  PIPE.PCALC.DX: external -> B1.L_EQV (externals map of B1.PIPE.PCALC (DX to L_EQV), "
        "through B1.PIPE.L_EQV)\n",
        "  PIPE.PCALC.DIAM: external -> B1.PIPE.DIAM (by name)\n",
        "  PIPE.LENGTH: virtual -> B1.PIPE.LENGTH (default object)\n",
        "  PIPE.KIN: structure -> KIN1 (named instance)\n", " T_MAX = 9726.85,",
        "  flowsheet globals, each bound to the flowsheet's global of its name:\n    14 of B1, 5 of PIPE\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

  std::string json = RunInspector("FIXPLANT --json").out;
  for (const char* entry :
       {"{\"member\": \"KIN\", \"link\": {\"kind\": \"structure\", \"bound\": true, \"target\": \"B1.KIN.<dummy>\", "
        "\"note\": \"dummy instance\"}}",
        "{\"member\": \"PIPE.L_EQV\", \"link\": {\"kind\": \"external\", \"bound\": true, \"target\": \"B1.L_EQV\", "
        "\"note\": \"by name\"}}",
        "\"name\": \"EPS\", \"description\": null, \"direction\": 0, \"class\": \"KX_Global<KX_REALPARAMETER>\", "
        "\"link\": {\"kind\": \"global\", \"bound\": true, \"target\": \"EPS\", \"note\": \"flowsheet global = "
        "1e-05\"}"})
    EXPECT_NE(json.find(entry), std::string::npos) << entry << "\n" << json;

  // Only a structure type can be named in the flowsheet.
  std::string alone = RunInspector("FIXPLANT --json --structure K=FIXMIXER").out;
  EXPECT_NE(alone.find("\"FIXMIXER\" is not an exported structure type"), std::string::npos) << alone;
}
