// User kinetics: what the type registers (its four option types included),
// assigns under each block convention and heat option, and sends; the
// holdup, rate and heat relations checked at consistent states. The type is
// driven inside a container that owns the holdups, molecular weights and
// molar densities its external members stand for, as a column stage does.
#include "models/columns/userreaction.h"

#include "test_support.h"

using namespace testing_support;

namespace {

// A stage-like container: the members the externals stand for, and the
// submodel registered as "B1".
class KX_USRHOST : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_USRHOST, KX_GENERICMODEL)
 public:
  KX_HOLDUP_MOL_LIQ ML{true};
  KX_HOLDUP_MOL_VAP MV{true};
  KX_MOLWEIGHT MWL{true};
  KX_MOLWEIGHT MWV{true};
  KX_DENS_MOL_LIQ RHOL{true};
  KX_DENS_MOL_VAP RHOV{true};
  KX_USERREACTION USR{true, nullptr};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_USRHOST, Model, "USRHOST")

void KX_USRHOST::Construct() {
  // The base class is constructed before the registrar adds the members. The five quantities and
  // two molecular weights must be registered under exactly the names that the submodel's externals
  // carry (ML, MV, MWL, MWV, RHOL, RHOV), because an external such as ML is expected to show up in
  // the equations as H.ML.
  KX_GENERICMODEL::Construct();
  kx::Registrar r(*this, m_kx.container);
  r(ML, "ML");
  r(MV, "MV");
  r(MWL, "MWL");
  r(MWV, "MWV");
  r(RHOL, "RHOL");
  r(RHOV, "RHOV");
  // The submodel's name appears in the expected diagnostics, as in H.B1.DBLKREAL(1). Renaming it
  // here breaks those texts. The expected statements and equation trees name the submodel's own
  // members bare and only the container's members with the H. prefix.
  r(USR, "B1");
}
void KX_USRHOST::SetDims() { KX_GENERICMODEL::SetDims(); }
// The container has no assignment statements of its own, so control passes straight to the base
// class with the level lowered by one.
long KX_USRHOST::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
// The container sends no equations. It only supplies the quantities that the submodel's equations
// refer to.
void KX_USRHOST::Equations(kx::EqnSink&) {}

// The equations of one group, in order, without those of routine calls.
std::vector<std::string> GroupWithoutCalls(const std::vector<std::string>& trees, int g) {
  std::vector<std::string> out;
  for (const auto& t : Group(trees, g))
    if (t.find("Tessaly.") == std::string::npos) out.push_back(t);
  return out;
}

class UserReactionTest : public HostTest {
 protected:
  // The fixture owns the container, and with it the USR that Drive hands to the driver. Tests with
  // several cases reset the session, replace the host and call Drive again, in that order, and
  // from then on read only the new driver and the new host->USR.
  std::unique_ptr<KX_USRHOST> host{new KX_USRHOST(true, nullptr)};
  // Defines the default component list, sets its KBASE option if one is asked for, and only then
  // drives the submodel, so the assignments and equations already see both. A kbase of 0 leaves
  // the option unset, and statement 38 is then expected to assign KBASE := 0.
  // KX_IntSetValue(kbase, kbase) is a range with a single member.
  std::unique_ptr<Driven<KX_USERREACTION>> Drive(const Settings& settings,
                                                 const std::vector<std::string>& components = {"A", "B"},
                                                 int kbase = 0) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, components);
    if (kbase != 0) kvt::SetComponentListOption(kvt::kDefaultComponentList, "KBASE", KX_IntSetValue(kbase, kbase));
    return std::make_unique<Driven<KX_USERREACTION>>(*host, host->USR, Inside(settings));
  }
};

TEST_F(UserReactionTest, MembersAreRegisteredWithEachIndexSetBeforeItsArray) {
  // Each entry reads name, type in brackets, description, with "-" where there is no description.
  // Order is part of the check: REACTIONS comes ahead of RPHASE and the other arrays over
  // reactions, and each KX_..._SET1 stands directly ahead of the vector it indexes. A new member
  // must be entered here at its place of registration.
  const std::vector<std::string> expected = {
      "P_STD [KX_Global<KX_REALPARAMETER>] -",
      "T_MAX [KX_Global<KX_REALPARAMETER>] Temperature upper limit (C)",
      "T_MIN [KX_Global<KX_REALPARAMETER>] Temperature lower limit (C)",
      "T_STD [KX_Global<KX_REALPARAMETER>] -",
      "UCF1 [KX_Global<KX_REALPARAMETER>] -",
      "ML [KX_External<KX_HOLDUP_MOL_LIQ>] -",
      "MV [KX_External<KX_HOLDUP_MOL_VAP>] -",
      "MWL [KX_External<KX_MOLWEIGHT>] -",
      "MWV [KX_External<KX_MOLWEIGHT>] -",
      "RHOL [KX_External<KX_DENS_MOL_LIQ>] -",
      "RHOV [KX_External<KX_DENS_MOL_VAP>] -",
      "UOM [KX_INTEGERPARAMETER] -",
      "NR [KX_INTEGERPARAMETER] Number of reactions",
      "REACTIONS [KX_INTEGERSET] -",
      "BLOCKID [KX_STRINGPARAMETER] Name of block",
      "RXID [KX_STRINGPARAMETER] Quillon Plus block reaction ID",
      "MODTYPE [KX_MODELTYPE_USERREACTION] Model type",
      "NRTY [KX_RPHASETYP_USERREACTION] Reactor phase type",
      "RPHASE [KX_ARRAY_I<KX_RPHASEVAL, KX_RPHASEVAL>] Reaction phase",
      "USERHOR [KX_ARRAY_I<KX_YESNO, KX_YESNO>] Heat of reaction defined by user",
      "INTWRK [KX_INTEGERPARAMETER] Size of reaction integer work space",
      "RELWRK [KX_INTEGERPARAMETER] Size of reaction real work space",
      "USERV [KX_INTEGERPARAMETER] Size of user value work space",
      "INTWORK [KX_INTEGERPARAMETER] Size of block reaction integer work space",
      "RELWORK [KX_INTEGERPARAMETER] Size of block reaction real work space",
      "NINT [KX_INTEGERPARAMETER] Vector size of reaction integer value",
      "NREL [KX_INTEGERPARAMETER] Vector size of reaction real values",
      "NBINT [KX_INTEGERPARAMETER] Vector size of block reaction integer value",
      "NBREL [KX_INTEGERPARAMETER] Vector size of block reaction real value",
      "VALIDPHASES [KX_VALIDFWPHASETYPE] Process Phase type",
      "IVALIDPHASES [KX_INTEGERPARAMETER] Integer flag for process phase type",
      "DOFLASH [KX_LOGICALPARAMETER] True to get additional flash(closed flash), False to skip the flash(open flash)",
      "CTYPE [KX_COOLTYPEOPT_USERREACTION] Tubrex Cooling type",
      "NCTYPE [KX_INTEGERPARAMETER] Tubrex cooling type value",
      "STAGENUMBER [KX_INTEGERPARAMETER] Strandel Stage number",
      "DISTI_IHLBAS [KX_HOLDUPBASIS_USERREACTION] Basis for liquid holdup specification",
      "DISTI_IHVBAS [KX_HOLDUPBASIS_USERREACTION] Basis for vapor holdup specification",
      "CONC [KX_ARRAY_SI<KX_POS_LARGE, KX_POS_LARGE>] -",
      "RATE [KX_ARRAY_S<KX_FLOW_MOL_, KX_FLOW_MOL_>] Component reaction rates",
      "KX_DBLKREAL_SET1 [KX_INTEGERSET] -",
      "DBLKREAL [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Block real values",
      "KX_DBLKINT_SET1 [KX_INTEGERSET] -",
      "DBLKINT [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Block integer values",
      "KX_DRINT_SET1 [KX_INTEGERSET] -",
      "DRINT [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Reactions integer values",
      "KX_DRREAL_SET1 [KX_INTEGERSET] -",
      "DRREAL [KX_ARRAY_I<KX_NOTYPE, KX_NOTYPE>] Reactions real values",
      "F [KX_FLOW_MOL] -",
      "Z [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
      "Y [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
      "X [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
      "X1 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
      "X2 [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
      "P [KX_PRESSURE] -",
      "T [KX_TEMPERATURE] -",
      "V [KX_VOLUME] -",
      "VL [KX_VOLUME] -",
      "VV [KX_VOLUME] -",
      "BETA [KX_FRACTION] -",
      "LF [KX_FRACTION] -",
      "VF [KX_FRACTION] -",
      "COEF [KX_ARRAY_SI<KX_NOTYPE, KX_NOTYPE>] Component stoichiometric coefficient",
      "RATEU [KX_ARRAY_I<KX_FLOW_MOL_, KX_FLOW_MOL_>] Reaction rates",
      "PROPCALC [KX_NOTYPE] -",
      "V_REAC_FR [KX_FRACTION] Fraction of reaction volume",
      "L [KX_LENGTH] Reactor length",
      "EL [KX_LENGTH] Reactor element length",
      "XCURR [KX_LENGTH] Actual distance",
      "DIAM [KX_LENGTH] Reactor diameter",
      "NTUBE [KX_CONSTANT] -",
      "VOIDAGE [KX_FRACTION] Reactor Bed Voidage",
      "RHOM_CAT [KX_DENS_MASS] Catalyst Mass Density",
      "TCOOL [KX_TEMPERATURE] Coolant Temperature",
      "DISTR_TIMLIQ [KX_REALVARIABLE] Liquid residence time in stage (hr)",
      "DISTR_TIMVAP [KX_REALVARIABLE] Vapor residence time in stage (hr)",
      "DISTR_HLDLIQ [KX_REALVARIABLE] Liquid holdup in stage (units depend on DISTI_IHLBAS)",
      "DISTR_HLDVAP [KX_REALVARIABLE] Vapor holdup in stage (units depend on DISTI_IHVBAS)",
      "VAPHOLDRAT [KX_RATIO_] -",
      "LIQHOLDRAT [KX_RATIO_] -",
      "ISEXPORTEDSSMODEL [KX_YESNO] Is this an exported steady state model?",
      "KBASE [KX_INTEGERPARAMETER] -",
      "QHR [KX_ARRAY_I<KX_ENTH_MOL, KX_ENTH_MOL>] Heat of reaction",
      "QTOT [KX_ENTHFLOW] Duty from heats of reaction",
      "QH [KX_ARRAY_I<KX_ENTH_MOL, KX_ENTH_MOL>] -",
      "QPROP [KX_ARRAY_I<KX_ENTH_MOL, KX_ENTH_MOL>] -",
      "HL [KX_ARRAY_S<KX_ENTH_MOL, KX_ENTH_MOL>] -",
      "HV [KX_ARRAY_S<KX_ENTH_MOL, KX_ENTH_MOL>] -",
  };
  KX_USERREACTION usr(true, nullptr);
  EXPECT_EQ(Members(usr), expected);
  // The identity is the whole text, with a tab between name and version. ContainerDerivesFrom
  // ignores letter case but wants that whole text, so the bare type name does not match.
  EXPECT_STREQ(KX_USERREACTION::KX_ContainerId(), "Model USERREACTION\tV10");
  EXPECT_TRUE(usr.ContainerDerivesFrom("model userreaction\tv10"));
  EXPECT_FALSE(usr.ContainerDerivesFrom("USERREACTION"));
  // The string option types.
  EXPECT_STREQ(usr.MODTYPE.v(), "VESSIX");
  EXPECT_EQ(usr.MODTYPE.VALID().v().Strings(), (std::vector<std::string>{"STRANDEL", "TUBREX", "VESSIX"}));
  EXPECT_STREQ(usr.CTYPE.v(), "Adiabatic");
  EXPECT_EQ(usr.CTYPE.VALID().v().Strings(),
            (std::vector<std::string>{"Adiabatic", "Co-Cool", "Counter-Cool", "TCool-Spec"}));
  // Compares addresses, not contents: an unrelated object of the option type reports the same
  // default object, so the default belongs to the type and is shared by its instances.
  EXPECT_EQ(&usr.MODTYPE.KX_DefaultVALID(), &KX_MODELTYPE_USERREACTION(true).KX_DefaultVALID());
  kvt::ClearDiagnostics();
}

TEST_F(UserReactionTest, IntegerOptionTypesAddAValidPropertyAheadOfTheBases) {
  KX_HOLDUPBASIS_USERREACTION basis(true);
  KX_RPHASETYP_USERREACTION phase(true);
  // Defaults: 1 of its own; the integer parameter's for the phase type.
  EXPECT_EQ(basis.v(), 1);
  EXPECT_EQ(phase.v(), 0);
  EXPECT_EQ(phase.KX_DefaultVALUE(), nullptr);
  ASSERT_NE(basis.KX_DefaultVALUE(), nullptr);
  // Pointer equality again shows one default per type. The second comparison uses an object built
  // with false, so the default valid set is reachable even where the constructor flag leaves the
  // system attributes out.
  EXPECT_EQ(basis.KX_DefaultVALUE(), KX_HOLDUPBASIS_USERREACTION(true).KX_DefaultVALUE());
  EXPECT_EQ(basis.KX_DefaultVALID(), KX_HOLDUPBASIS_USERREACTION(false).KX_DefaultVALID());
  // The valid set 1 to 3, as the property VALID.
  EXPECT_EQ(basis.KX_VALIDValue().Integers(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(phase.KX_VALIDValue().Integers(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(basis.FindProperty("valid"), &basis.VALID());
  EXPECT_EQ(basis.FindProperty("VALUE"), &basis.VALUE());
  EXPECT_EQ(basis.FindProperty("SPEC"), nullptr);
  // Ids: VALID is 1, the base's VALUE (its 1) becomes 2.
  EXPECT_EQ(basis.FindPropertyById(1), &basis.VALID());
  EXPECT_EQ(basis.FindPropertyById(2), &basis.VALUE());
  EXPECT_EQ(basis.FindPropertyById(3), nullptr);
  // The id goes in as an offset and comes out as the answer. From 0, VALUE passes this type's
  // single property (1) and is then found first in the base (2), which agrees with
  // FindPropertyById(2) above. A name found nowhere turns the id into -1, whatever had been added
  // on the way.
  int id = 0;
  basis.PropertyNameToId("VALUE", id);
  EXPECT_EQ(id, 2);
  id = 5;
  basis.PropertyNameToId("valid", id);  // raised by exactly 1, the base not asked
  EXPECT_EQ(id, 6);
  id = 0;
  basis.PropertyNameToId("LOWER", id);  // the base knows no such property
  EXPECT_EQ(id, -1);
  // The host refuses a value outside the valid set.
  KX_Value three(3, 0u, 1u, 1), four(4, 0u, 1u, 2);
  // 3 is the upper end of the valid set and is taken. The refused 4 leaves the stored 3 untouched,
  // so a refusal has no side effect on the value and is visible only in the return code and the
  // diagnostic.
  EXPECT_EQ(basis.Assign(&three), KX_AssignDone);
  EXPECT_EQ(basis.v(), 3);
  EXPECT_EQ(basis.Assign(&four), KX_AssignRefused);
  EXPECT_EQ(basis.v(), 3);
  ASSERT_FALSE(Diagnostics().empty());
  EXPECT_NE(Diagnostics().back().find("4 is not one of {1, 2, 3}"), std::string::npos) << Diagnostics().back();
  // Built without the system attributes: the parameter's own initial value.
  KX_HOLDUPBASIS_USERREACTION bare(false);
  // Without the system attributes the type's default of 1 is not applied, so the value is 0 here
  // against 1 for the object built with true at the top of the test.
  EXPECT_EQ(bare.v(), 0);
  // External members over the types report the integer parameter's identity.
  KX_External<KX_HOLDUPBASIS_USERREACTION> external;
  EXPECT_STREQ(external.ExternalTypeName(), KX_INTEGERPARAMETER::KX_ContainerId());
  kvt::ClearDiagnostics();
}

// Statements 10 to 14 (between the index sets and the user vectors), for
// reactions 1 and 2.
const std::vector<std::string> kHead = {
    "10 UOM := 1 (int)",
    "11 REACTIONS := {1, 2} (set)",
    "12 BLOCKID.VALUE := Block_ID (text)",
    "13 USERHOR(1).VALUE := No (text)",
    "13 USERHOR(2).VALUE := No (text)",
    "14 STAGENUMBER := 1 (int)",
};
// Statements 19 to 40 for components A, B and reactions 1, 2 (KBASE 0).
const std::vector<std::string> kMiddle = {
    "19 T.UPPER := 9726.85 (double)",
    "20 T.LOWER := -253.15 (double)",
    "21 COEF(A,1).SPEC := Fixed (spec)",
    "21 COEF(A,2).SPEC := Fixed (spec)",
    "21 COEF(B,1).SPEC := Fixed (spec)",
    "21 COEF(B,2).SPEC := Fixed (spec)",
    "22 COEF(A,1) := 0 (double)",
    "22 COEF(A,2) := 0 (double)",
    "22 COEF(B,1) := 0 (double)",
    "22 COEF(B,2) := 0 (double)",
    "23 PROPCALC := 1 (int)",
    "24 V_REAC_FR := 1 (int)",
    "25 VOIDAGE.SPEC := Fixed (spec)",
    "26 VOIDAGE := 0.01 (double)",
    "27 RHOM_CAT.SPEC := Fixed (spec)",
    "28 RHOM_CAT := 1000 (int)",
    "29 TCOOL.SPEC := Fixed (spec)",
    "30 TCOOL := 25 (int)",
    "31 DISTR_TIMLIQ.SPEC := Fixed (spec)",
    "32 DISTR_TIMVAP.SPEC := Fixed (spec)",
    "33 VAPHOLDRAT.SPEC := Fixed (spec)",
    "34 VAPHOLDRAT := 1 (double)",
    "35 LIQHOLDRAT.SPEC := Fixed (spec)",
    "36 LIQHOLDRAT := 1 (double)",
    "37 ISEXPORTEDSSMODEL.VALUE := No (text)",
};

TEST_F(UserReactionTest, AssignsTheIndexSetsInBothPassesAndEverythingElseInPassZero) {
  // The four sizes cover the possible kinds of index set: 2 gives {1, 2}, 1 gives {1}, and both 0
  // and the negative -3 give an empty set instead of an error. The vectors over the empty sets
  // then have nothing to fix, which is why no statement numbered 16 or 18 is expected between 15,
  // 17 and 19.
  auto d = Drive({{"NR", "2"}, {"NBREL", "2"}, {"NINT", "1"}, {"NBINT", "0"}, {"NREL", "-3"}});
  const std::vector<std::string> sets0 = {
      "6 KX_DBLKREAL_SET1 := {1, 2} (set)",
      "7 KX_DBLKINT_SET1 := {} (set)",
      "8 KX_DRINT_SET1 := {1} (set)",
      "9 KX_DRREAL_SET1 := {} (set)",
  };
  // The expected list is assembled in execution order: globals, index sets, head, user vectors,
  // middle, heats of reaction. The same four index set statements then come once more at the very
  // end, and nothing else is repeated there.
  const std::vector<std::string> expected = Join({
      {"1 P_STD := 1.01325 (double)", "2 T_MAX := 9726.85 (double)", "3 T_MIN := -253.15 (double)",
       "4 T_STD := 15.55561 (double)", "5 UCF1 := 3600 (double)"},
      sets0,
      kHead,
      {"15 DBLKREAL(1).SPEC := Fixed (spec)", "15 DBLKREAL(2).SPEC := Fixed (spec)",
       "17 DRINT(1).SPEC := Fixed (spec)"},
      kMiddle,
      {"38 KBASE := 0 (int)", "39 QHR(1).SPEC := Fixed (spec)", "39 QHR(2).SPEC := Fixed (spec)",
       "40 QHR(1) := 0 (int)", "40 QHR(2) := 0 (int)",
       // KBASE not 1: only QH is freed
       "48 QH(1).SPEC := Free (spec)", "48 QH(2).SPEC := Free (spec)"},
      sets0,  // pass 1
  });
  EXPECT_EQ(d->Statements(), expected);
  const auto& records = kvt::Assignments();
  // Statements 1 to 5 fill records 0 to 4, so record 5 is statement 6, the first index set. The
  // notes tell the two passes apart, which the statement texts cannot do because they are
  // identical in both.
  EXPECT_EQ(records[5].note, "index set pass 0");
  EXPECT_EQ(records.back().note, "index set pass 1");
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(UserReactionTest, TheUserVectorsAddressOneToTheirSizesOverAnIndexSetOfTheirOwn) {
  // An index set given a value of its own at a higher level than the type's
  // stands over the range of the size parameter, and over the runtime's
  // provision of elements: statement 15 still addresses 1 to NBREL, the
  // element the array holds is fixed, and the host names the two it does
  // not hold, whose assignments it ignores.
  auto d = Drive({{"NBREL", "3"}, {"KX_DBLKREAL_SET1", "2"}});
  std::vector<std::string> fifteen;
  for (const auto& s : d->Statements())
    if (s.compare(0, 3, "15 ") == 0) fifteen.push_back(s);
  EXPECT_EQ(fifteen, (std::vector<std::string>{"15 DBLKREAL(2).SPEC := Fixed (spec)"}));
  EXPECT_EQ(Elements(d->object->KX_DBLKREAL_SET1.v()), std::vector<int>{2});
  const std::string diagnostics = AllDiagnostics();
  for (const char* element : {"DBLKREAL(1)", "DBLKREAL(3)"})
    EXPECT_NE(diagnostics.find(std::string("assignment (statement 15) to H.B1.") + element + ".SPEC ignored"),
              std::string::npos)
        << diagnostics;
  EXPECT_EQ(diagnostics.find("DBLKREAL(2)"), std::string::npos) << diagnostics;
}

// A code is assigned only for MODTYPE VESSIX with DOFLASH false and one of the listed phase texts.
// Letter case does not matter, as the "vessix" row shows. Two texts share code 3 and two share
// code 5. The last four rows each break one of the conditions and expect no assignment at all.
TEST_F(UserReactionTest, ThePhaseCodeComesFromTheValidPhasesOfAStirredTankWithoutItsFlash) {
  struct Case {
    const char* modtype;
    bool doflash;
    const char* phases;
    int code;  // -1: not assigned
  } cases[] = {
      {"VESSIX", false, "Vapor-Only", 1},          {"VESSIX", false, "Liquid-Only", 2},
      {"VESSIX", false, "Liquid-FreeWater", 3},    {"VESSIX", false, "Liquid-Liquid", 3},
      {"VESSIX", false, "Vapor-Liquid", 4},        {"vessix", false, "VAPOR-LIQUID-FREEWATER", 5},
      {"VESSIX", false, "Vapor-Liquid-Liquid", 5}, {"VESSIX", false, "Solid-Only", -1},
      {"VESSIX", true, "Vapor-Only", -1},          {"TUBREX", false, "Vapor-Only", -1},
      {"STRANDEL", false, "Liquid-Only", -1},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    // A fresh container for each row keeps option values of the previous row from leaking in. The
    // options are then assigned directly on its members, ahead of Drive, which runs the statements
    // that read them.
    host.reset(new KX_USRHOST(true, nullptr));
    // Texts outside the option types' valid sets are given with the sets widened.
    auto give = [](KX_STRINGPARAMETER& option, const char* text) {
      KX_Value valid(KX_StrSetValue((std::string(text) + "\"").c_str()), 0u, kvt::kUserLevel, 0);
      option.VALID().Assign(&valid);
      KX_Value value(text, 0u, kvt::kUserLevel, 0);
      EXPECT_EQ(option.Assign(&value), KX_AssignDone) << text;
    };
    give(host->USR.MODTYPE, c.modtype);
    give(host->USR.VALIDPHASES, c.phases);
    KX_Value flash(c.doflash, 0u, kvt::kUserLevel, 0);
    host->USR.DOFLASH.Assign(&flash);
    // The value is given at level 1 and not at the user level, so the type's own statement can
    // still replace it. For "Vapor-Liquid" the 7 becomes 4, and for "Solid-Only" it must survive.
    KX_Value seven(7, 0u, 1u, 0);  // a value from before, kept when nothing is assigned
    host->USR.IVALIDPHASES.Assign(&seven);
    auto d = Drive({});
    std::vector<std::string> codes;
    for (const auto& s : d->Statements())
      if (s.find("IVALIDPHASES") != std::string::npos) codes.push_back(s);
    if (c.code < 0) {
      EXPECT_TRUE(codes.empty()) << c.modtype << " " << c.phases;
      EXPECT_EQ(host->USR.IVALIDPHASES.v(), 7);
    } else {
      ASSERT_EQ(codes.size(), 1u) << c.phases;
      // Each code has a statement of its own, numbered 40 plus the code. "Liquid-FreeWater" has
      // code 3 and so expects "43 IVALIDPHASES := 3 (int)".
      EXPECT_EQ(codes[0], std::to_string(40 + c.code) + " IVALIDPHASES := " + std::to_string(c.code) + " (int)");
      EXPECT_EQ(host->USR.IVALIDPHASES.v(), c.code);
    }
  }
}

// With the export option on, nothing runs after statement 40, even with KBASE 1. With it off, QH
// is freed for both reactions under KBASE 2 and under KBASE 1. KBASE 1 also decides QHR by
// reaction: reaction 1 has USERHOR No and is freed (46), reaction 2 has USERHOR Yes and is fixed
// (47).
TEST_F(UserReactionTest, HeatsOfReactionAreFreedByTheExportOptionAndKbase) {
  struct Case {
    const char* exported;
    int kbase;
    std::vector<std::string> tail;  // statements after 40
    int qhr2Spec;
  } cases[] = {
      {"Yes", 1, {}, KX_FIXED},
      {"No", 2, {"48 QH(1).SPEC := Free (spec)", "48 QH(2).SPEC := Free (spec)"}, KX_FIXED},
      {"No",
       1,
       {"46 QHR(1).SPEC := Free (spec)", "47 QHR(2).SPEC := Fixed (spec)", "48 QH(1).SPEC := Free (spec)",
        "48 QH(2).SPEC := Free (spec)"},
       KX_FIXED},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    host.reset(new KX_USRHOST(true, nullptr));
    auto d = Drive({{"NR", "2"}, {"ISEXPORTEDSSMODEL", c.exported}, {"USERHOR(2)", "Yes"}}, {"A", "B"}, c.kbase);
    std::vector<std::string> tail;
    // Statement texts begin with their number and atoi stops at the blank after it, so "48
    // QH(1).SPEC := Free (spec)" counts as 48.
    for (const auto& s : d->Statements())
      if (std::atoi(s.c_str()) > 40) tail.push_back(s);
    EXPECT_EQ(tail, c.tail) << c.exported << " " << c.kbase;
    // QHR(2) ends up fixed in all three rows: in the first two because statement 39 fixed it and
    // nothing later frees it, in the third because statement 47 fixes it.
    EXPECT_EQ((*host->USR.QHR)(2).Spec(), c.qhr2Spec);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// The trees are in prefix form. "20 DISTR_HLDLIQ 21 22 H.ML H.RHOL LIQHOLDRAT" sets the holdup
// equal to ML / RHOL * LIQHOLDRAT, as the numeric check at the end confirms. The label follows
// from the basis: 10 plus the basis for liquid (KX_Eqn11 to 13), 13 plus the basis for vapour
// (KX_Eqn14 to 16). Rows 2/3 and 3/2 show that the phases choose independently.
TEST_F(UserReactionTest, PlugFlowAndStageConventionsSendTheirGeometryAndHoldupEquations) {
  struct Case {
    const char* modtype;
    int liquidBasis, vapourBasis;
    std::vector<std::string> trees;  // statement 1
  } cases[] = {
      {"TUBREX", 1, 1, {"KX_Eqn7 g1: 20 EL L", "KX_Eqn8 g1: 1 XCURR"}},
      {"STRANDEL",
       1,
       1,
       {"KX_Eqn11 g1: 20 DISTR_HLDLIQ 21 22 H.ML H.RHOL LIQHOLDRAT",
        "KX_Eqn14 g1: 20 DISTR_HLDVAP 21 22 H.MV H.RHOV VAPHOLDRAT"}},
      {"STRANDEL",
       2,
       3,
       {"KX_Eqn12 g1: 20 DISTR_HLDLIQ 21 21 H.ML H.MWL LIQHOLDRAT", "KX_Eqn16 g1: 20 DISTR_HLDVAP 21 H.MV VAPHOLDRAT"}},
      {"STRANDEL",
       3,
       2,
       {"KX_Eqn13 g1: 20 DISTR_HLDLIQ 21 H.ML LIQHOLDRAT", "KX_Eqn15 g1: 20 DISTR_HLDVAP 21 21 H.MV H.MWV VAPHOLDRAT"}},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    host.reset(new KX_USRHOST(true, nullptr));
    auto d = Drive({{"MODTYPE", c.modtype},
                    {"DISTI_IHLBAS", std::to_string(c.liquidBasis)},
                    {"DISTI_IHVBAS", std::to_string(c.vapourBasis)},
                    {"ISEXPORTEDSSMODEL", "Yes"}});
    const std::vector<std::string> trees = d->Trees();
    // With the export option on, group 2 shrinks to the single equation on QTOT. The rate and heat
    // relations by reaction are not sent.
    EXPECT_EQ(Group(trees, 2), (std::vector<std::string>{"KX_Eqn26 g2: 1 QTOT"}));
    EXPECT_EQ(GroupWithoutCalls(trees, 1), c.trees) << c.modtype << " " << c.liquidBasis << c.vapourBasis;
    // The routine's equations: the plug-flow one after the geometry, the
    // stage's before the holdups.
    const bool tubrex = std::string(c.modtype) == "TUBREX";
    // The routine's label appears twice because it yields one equation per component, here A and
    // B. The first eight characters of a tree are exactly a label with a two-digit number, such as
    // "KX_Eqn11". That holds for the stage rows, the only ones for which this branch is evaluated.
    EXPECT_EQ(d->Labels(), tubrex ? (std::vector<std::string>{"KX_Eqn7", "KX_Eqn8", "KX_Eqn9", "KX_Eqn9", "KX_Eqn26"})
                                  : (std::vector<std::string>{"KX_Eqn10", "KX_Eqn10", c.trees[0].substr(0, 8),
                                                              c.trees[1].substr(0, 8), "KX_Eqn26"}));
    EXPECT_EQ(AllDiagnostics(), "");
  }

  // A holdup basis outside 1 to 3 gives no holdup equation for its phase.
  kvt::ResetSession();
  host.reset(new KX_USRHOST(true, nullptr));
  // The valid set has to be widened to 1 to 5 first, or the 4 would be refused and the basis would
  // stay at its default of 1. The vapour basis is left at that default, so KX_Eqn14 is still sent
  // while no liquid holdup equation appears.
  KX_Value none(KX_IntSetValue(1, 5), 0u, kvt::kUserLevel, 0);
  host->USR.DISTI_IHLBAS.VALID().Assign(&none);
  KX_Value four(4, 0u, kvt::kUserLevel, 0);
  ASSERT_EQ(host->USR.DISTI_IHLBAS.Assign(&four), KX_AssignDone);
  auto d = Drive({{"MODTYPE", "STRANDEL"}, {"ISEXPORTEDSSMODEL", "Yes"}});
  EXPECT_EQ(d->Labels(), (std::vector<std::string>{"KX_Eqn10", "KX_Eqn10", "KX_Eqn14", "KX_Eqn26"}));

  // The holdup relations hold at a consistent state: 12 kmol liquid at
  // 8 kmol/m3 is 1.5 m3, times a ratio of 0.9; 0.4 kmol vapour of molecular
  // weight 30 is 12 kg.
  kvt::ResetSession();
  host.reset(new KX_USRHOST(true, nullptr));
  auto s = Drive({{"MODTYPE", "STRANDEL"}, {"DISTI_IHLBAS", "1"}, {"DISTI_IHVBAS", "2"}});
  // The numbers are set after Drive because statements 34 and 36 assign 1 to the two ratios and
  // would otherwise overwrite the 0.9. Liquid: 12 / 8 * 0.9 = 1.35. Vapour: 0.4 * 30 * 1 = 12.
  host->ML.SetNumericValue(12.0);
  host->RHOL.SetNumericValue(8.0);
  host->USR.LIQHOLDRAT.SetNumericValue(0.9);
  host->USR.DISTR_HLDLIQ.SetNumericValue(1.35);
  host->MV.SetNumericValue(0.4);
  host->MWV.SetNumericValue(30.0);
  host->USR.VAPHOLDRAT.SetNumericValue(1.0);
  host->USR.DISTR_HLDVAP.SetNumericValue(12.0);
  // Counts the equations compared, so the loop cannot pass merely because neither label was sent.
  int checked = 0;
  for (const auto& r : TreeResiduals(host->USR))
    if (r.first == "KX_Eqn11" || r.first == "KX_Eqn15") {
      EXPECT_NEAR(r.second, 0.0, 1e-12) << r.first;
      ++checked;
    }
  EXPECT_EQ(checked, 2);
  // With 1.5 in place of 1.35 the residual is 1.5 - 1.35 = 0.15. This shows that the ratio enters
  // the equation, and that the residual is the left side minus the right.
  host->USR.DISTR_HLDLIQ.SetNumericValue(1.5);  // the ratio left out
  for (const auto& r : TreeResiduals(host->USR)) {
    if (r.first == "KX_Eqn11") {
      EXPECT_NEAR(r.second, 0.15, 1e-12);
    }
  }
}

TEST_F(UserReactionTest, StatementTwoSendsTheHeatsOfReactionForEachOption) {
  // The sum runs over the components without any coefficient, so the right-hand side is the same
  // for both reactions. In the tree, 44 opens a sum and the closing 0 ends its list of terms.
  const std::vector<std::string> rates = {
      "KX_Eqn17 g2: 20 RATEU(1) 44 RATE(A) RATE(B) 0",
      "KX_Eqn17 g2: 20 RATEU(2) 44 RATE(A) RATE(B) 0",
  };
  const std::string duty = "KX_Eqn25 g2: 20 QTOT 44 21 QH(1) RATEU(1) 21 QH(2) RATEU(2) 0";
  // KBASE 2: the user's heats.
  auto d = Drive({{"NR", "2"}, {"MODTYPE", "TUBREX"}}, {"A", "B"}, 2);
  std::vector<std::string> trees = Group(d->Trees(), 2);
  EXPECT_EQ(trees, Join({rates, {"KX_Eqn24 g2: 20 QHR(1) QH(1)", "KX_Eqn24 g2: 20 QHR(2) QH(2)", duty}}));
  EXPECT_EQ(d->Calls().size(), 1u);  // the routine's only: no enthalpy call

  // KBASE 1: from the component enthalpies of each reaction's phase.
  kvt::ResetSession();
  host.reset(new KX_USRHOST(true, nullptr));
  // Reaction 1 is set to vapour with a user heat, while reaction 2 keeps the defaults. Reaction 1
  // therefore builds QPROP from HV (KX_Eqn20) and reaction 2 from HL (KX_Eqn21). KX_Eqn22 appears
  // only for QH(2), where the user gives no heat. HL and HV are requested for every component,
  // whatever the phases of the reactions.
  auto e = Drive({{"NR", "2"}, {"MODTYPE", "TUBREX"}, {"RPHASE(1)", "V"}, {"USERHOR(1)", "Yes"}}, {"A", "B"}, 1);
  trees = Group(e->Trees(), 2);
  EXPECT_EQ(trees,
            Join({rates,
                  {"KX_Eqn18 g2: HL(A) - Tessaly.RQ55IF_spenth_molar[1_1](T_STD, P_STD, 0)",
                   "KX_Eqn18 g2: HL(B) - Tessaly.RQ55IF_spenth_molar[1_2](T_STD, P_STD, 0)",
                   "KX_Eqn19 g2: HV(A) - Tessaly.RQ55IF_spenth_molar[1_1](T_STD, P_STD, 1)",
                   "KX_Eqn19 g2: HV(B) - Tessaly.RQ55IF_spenth_molar[1_2](T_STD, P_STD, 1)",
                   "KX_Eqn20 g2: 20 QPROP(1) 44 21 HV(A) COEF(A,1) 21 HV(B) COEF(B,1) 0",
                   "KX_Eqn21 g2: 20 QPROP(2) 44 21 HL(A) COEF(A,2) 21 HL(B) COEF(B,2) 0", "KX_Eqn22 g2: 1 QH(2)",
                   "KX_Eqn23 g2: 20 QHR(1) 19 QPROP(1) QH(1)", "KX_Eqn23 g2: 20 QHR(2) 19 QPROP(2) QH(2)", duty}}));
  // One routine call gives the rates and two enthalpy calls give HL and HV. Each yields two
  // equations, one per component.
  EXPECT_EQ(e->Calls(), (std::vector<std::string>{"KX_Eqn9 g1 KXProc_PIXOUSR site 255198416 mode 50 eq2",
                                                  "KX_Eqn18 g2 KXProc_PENTH_MOLAR site 255199568 mode 0 eq2",
                                                  "KX_Eqn19 g2 KXProc_PENTH_MOLAR site 255201168 mode 0 eq2"}));
  // Nonzeros in expression order: 1 + nc, 1 + 2 nc, 1 + 2 nr.
  const auto announced = e->Announced();
  // The label is compared together with the blank that follows it, so asking for "KX_Eqn1" could
  // not pick up "KX_Eqn17". The first match is returned, or "none" if the label was not announced.
  auto entry = [&](const std::string& label) {
    for (const auto& a : announced)
      if (a.compare(0, label.size() + 1, label + " ") == 0) return a;
    return std::string("none");
  };
  // With two components and two reactions: RATEU plus 2 rates is 3, QPROP plus 2 pairs of enthalpy
  // and coefficient is 5, QTOT plus 2 pairs of QH and RATEU is 5.
  EXPECT_EQ(entry("KX_Eqn17"), "KX_Eqn17 g2 nz3");
  EXPECT_EQ(entry("KX_Eqn20"), "KX_Eqn20 g2 nz5");
  EXPECT_EQ(entry("KX_Eqn25"), "KX_Eqn25 g2 nz5");

  // Without reactions: only the duty, an empty sum.
  kvt::ResetSession();
  host.reset(new KX_USRHOST(true, nullptr));
  auto f = Drive({{"NR", "0"}, {"MODTYPE", "TUBREX"}}, {"A", "B"});
  // An empty sum is still a valid right-hand side, so the duty equation stays and makes QTOT zero.
  // The equations by reaction (KX_Eqn17, KX_Eqn24) vanish.
  EXPECT_EQ(f->Trees().back(), "KX_Eqn25 g2: 20 QTOT 44 0");
  EXPECT_EQ(f->Equations(), 5);  // the geometry, the routine's two, the duty
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(UserReactionTest, EveryReactionRateIsTheSumOfTheComponentRatesAndTheDutyWeightsQh) {
  auto d = Drive({{"NR", "2"}, {"MODTYPE", "TUBREX"}}, {"A", "B", "C"}, 2);
  KX_USERREACTION& u = host->USR;
  const char* names[3] = {"A", "B", "C"};
  // The rates add up to -4 - 2 + 4.5 = -1.5, a nonzero sum that would expose a dropped or doubled
  // component.
  const double rate[3] = {-4.0, -2.0, 4.5};
  // Under KBASE 2 the heat equations do not use COEF, HV or HL. They get values here for the Sigma
  // functions at the end. For components A, B, C the second reaction's coefficients are 0, 0.5 and
  // 1, HV is -0.1, -0.2, -0.3 and HL is -0.2, -0.4, -0.6.
  for (int k = 0; k < 3; ++k) {
    (*u.RATE)(names[k]).SetNumericValue(rate[k]);
    (*u.COEF)(names[k], 1).SetNumericValue(k == 2 ? 1.0 : -1.0);
    (*u.COEF)(names[k], 2).SetNumericValue(0.5 * k);
    (*u.HV)(names[k]).SetNumericValue(-0.1 * (k + 1));
    (*u.HL)(names[k]).SetNumericValue(-0.2 * (k + 1));
  }
  // Consistent values: each RATEU the sum -1.5; QHR = QH; QTOT = sum QH RATEU.
  for (int i = 1; i <= 2; ++i) {
    (*u.RATEU)(i).SetNumericValue(-1.5);
    (*u.QH)(i).SetNumericValue(0.25 * i);
    (*u.QHR)(i).SetNumericValue(0.25 * i);
  }
  u.QTOT.SetNumericValue(-1.5 * 0.25 - 1.5 * 0.5);
  for (const auto& r : TreeResiduals(u)) {
    // The two geometry equations are left out because the reactor lengths were not given matching
    // values in this test.
    if (r.first != "KX_Eqn7" && r.first != "KX_Eqn8") {
      EXPECT_NEAR(r.second, 0.0, 1e-12) << r.first;
    }
  }
  // The numeric functions give the same sums.
  KX_IntegerSetIter second(u.REACTIONS.v());
  second.Next();
  second.Next();
  EXPECT_DOUBLE_EQ(u.Sigma256081224(second), -1.5);
  EXPECT_DOUBLE_EQ(u.Sigma255520816(), -1.5 * 0.25 - 1.5 * 0.5);
  // The terms add up to 0 - 0.1 - 0.3 = -0.4 with HV, and on the next line to 0 - 0.2 - 0.6 = -0.8
  // with HL, so swapping the two enthalpies would be noticed.
  EXPECT_DOUBLE_EQ(u.Sigma255519336(second), -0.1 * 0.0 - 0.2 * 0.5 - 0.3 * 1.0);  // HV COEF(c, 2)
  EXPECT_DOUBLE_EQ(u.Sigma255520536(second), -0.2 * 0.0 - 0.4 * 0.5 - 0.6 * 1.0);  // HL COEF(c, 2)
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(UserReactionTest, EachBlockConventionCallsItsRoutineWithItsArgumentList) {
  // Two components, two reactions, one element in each user vector but two
  // in DRREAL: every argument shows in the equations' lists.
  const std::string core =
      "F, COEF(A,1), COEF(B,1), COEF(A,2), COEF(B,2), DBLKINT(1), DBLKREAL(1), INTWORK, RELWORK, USERV, DRINT(1), "
      "DRREAL(1), DRREAL(2), INTWRK, RELWRK, NRTY, BETA, VF, LF";
  // The leading arguments of the stirred tank without its flash. The variant with the flash omits
  // IVALIDPHASES and PROPCALC and therefore spells its list out. The stage convention does not use
  // the tail, but ends with the holdup bases, holdups and residence times.
  const std::string tank = "BLOCKID, RXID, IVALIDPHASES, PROPCALC, V, V_REAC_FR, T, P, Z(A), Z(B), ";
  const std::string tail = ", VV, VL, UOM)";
  // Vapour-only and liquid-only call the same routine from different sites, as do liquid with free
  // water and vapour-liquid. The latter two differ in the compositions passed: X1 and X2 against Y
  // and X.
  struct Case {
    Settings settings;
    std::string call;      // the call record
    std::string equation;  // the first of its equations
  } cases[] = {
      {{{"DOFLASH", "true"}, {"VALIDPHASES", "Vapor-Only"}},
       "KX_Eqn1 g1 KXProc_PRKUSR site 255198800 mode 50 eq2",
       "KX_Eqn1 g1: RATE(A) - Tessaly.RQ55IF_sprkusr[1_1](BLOCKID, RXID, V, V_REAC_FR, T, P, Z(A), Z(B), " + core +
           tail},
      {{{"DOFLASH", "false"}, {"VALIDPHASES", "Vapor-Only"}},
       "KX_Eqn2 g1 KXProc_PRKUSR1 site 255198864 mode 50 eq2",
       "KX_Eqn2 g1: RATE(A) - Tessaly.RQ55IF_sprkusr1[1_1](" + tank + core + tail},
      {{{"DOFLASH", "false"}, {"VALIDPHASES", "Liquid-Only"}},
       "KX_Eqn3 g1 KXProc_PRKUSR1 site 255198480 mode 50 eq2",
       "KX_Eqn3 g1: RATE(A) - Tessaly.RQ55IF_sprkusr1[1_1](" + tank + core + tail},
      {{{"DOFLASH", "false"}, {"VALIDPHASES", "Liquid-FreeWater"}},
       "KX_Eqn4 g1 KXProc_PRKUSR2 site 255197456 mode 50 eq2",
       "KX_Eqn4 g1: RATE(A) - Tessaly.RQ55IF_sprkusr2[1_1](" + tank + "X1(A), X1(B), X2(A), X2(B), " + core + tail},
      {{{"DOFLASH", "false"}, {"VALIDPHASES", "vapor-liquid"}},
       "KX_Eqn5 g1 KXProc_PRKUSR2 site 255199120 mode 50 eq2",
       "KX_Eqn5 g1: RATE(A) - Tessaly.RQ55IF_sprkusr2[1_1](" + tank + "Y(A), Y(B), X(A), X(B), " + core + tail},
      {{{"DOFLASH", "false"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}},
       "KX_Eqn6 g1 KXProc_PRKUSR3 site 255199248 mode 50 eq2",
       "KX_Eqn6 g1: RATE(A) - Tessaly.RQ55IF_sprkusr3[1_1](" + tank + "Y(A), Y(B), X1(A), X1(B), X2(A), X2(B), " +
           core + tail},
      {{{"MODTYPE", "TUBREX"}},
       "KX_Eqn9 g1 KXProc_PIXOUSR site 255198416 mode 50 eq2",
       "KX_Eqn9 g1: RATE(A) - Tessaly.RQ55IF_spixousr[1_1](BLOCKID, RXID, NCTYPE, NTUBE, L, EL, XCURR, DIAM, VOIDAGE, "
       "RHOM_CAT, TCOOL, T, P, Z(A), Z(B), " +
           core + tail},
      {{{"MODTYPE", "STRANDEL"}},
       "KX_Eqn10 g1 KXProc_PZORKUSER site 255197520 mode 50 eq2",
       "KX_Eqn10 g1: RATE(A) - Tessaly.RQ55IF_spzorkuser[1_1](STAGENUMBER, BLOCKID, RXID, V, T, P, Z(A), Z(B), " +
           core + ", DISTI_IHLBAS, DISTI_IHVBAS, DISTR_HLDLIQ, DISTR_HLDVAP, DISTR_TIMLIQ, DISTR_TIMVAP)"},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    host.reset(new KX_USRHOST(true, nullptr));
    Settings settings = {{"NR", "2"}, {"NBINT", "1"}, {"NBREL", "1"}, {"NINT", "1"}, {"NREL", "2"}};
    // The settings of the row are appended to the common sizes, so each row names only the options
    // that select its convention.
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    auto d = Drive(settings);
    ASSERT_FALSE(d->Calls().empty()) << c.call;
    EXPECT_EQ(d->Calls().front(), c.call);
    std::string first;
    // Takes the first tree in group 1 that contains a routine call. The front element would not do
    // for the plug-flow row, where the two geometry equations come first.
    for (const auto& t : Group(d->Trees(), 1))
      if (first.empty() && t.find("Tessaly.") != std::string::npos) first = t;
    EXPECT_EQ(first, c.equation);
    // The procedure must point at the block's own ComponentList member, not at an equal text
    // elsewhere, hence the comparison of addresses.
    EXPECT_EQ(host->USR.ProcedureCalls().front().procedure->ComponentListName(), &host->USR.ComponentList);
    EXPECT_EQ(AllDiagnostics(), "") << c.call;
  }
}

TEST_F(UserReactionTest, EmptySetsGiveEmptyArgumentsAndCallsWithoutEquations) {
  // No reactions and no user vectors: COEF has no element, nor do the four
  // user vectors; the routine still yields one rate per component.
  auto d = Drive({{"NR", "0"}, {"MODTYPE", "STRANDEL"}});
  EXPECT_EQ(Group(d->Trees(), 1).front(),
            "KX_Eqn10 g1: RATE(A) - Tessaly.RQ55IF_spzorkuser[1_1](STAGENUMBER, BLOCKID, RXID, V, T, P, Z(A), Z(B), F, "
            "INTWORK, RELWORK, USERV, INTWRK, RELWRK, NRTY, BETA, VF, LF, DISTI_IHLBAS, DISTI_IHVBAS, DISTR_HLDLIQ, "
            "DISTR_HLDVAP, DISTR_TIMLIQ, DISTR_TIMVAP)");
  EXPECT_EQ(AllDiagnostics(), "");

  // No components: the call yields no equation and hands over no procedure
  // (the runtime records a call without one).
  kvt::ResetSession();
  host.reset(new KX_USRHOST(true, nullptr));
  // The relations by reaction do not depend on having components. KX_Eqn17 is still sent for the
  // one reaction, with an empty sum that makes RATEU(1) zero.
  auto e = Drive({{"NR", "1"}}, {});
  EXPECT_EQ(e->Calls(), (std::vector<std::string>{" g1 - site 0 mode - eq0"}));
  EXPECT_EQ(e->Labels(), (std::vector<std::string>{"KX_Eqn17", "KX_Eqn24", "KX_Eqn25"}));
  EXPECT_EQ(Group(e->Trees(), 2).front(), "KX_Eqn17 g2: 20 RATEU(1) 44 0");
  EXPECT_EQ(AllDiagnostics(), "");

  // An index set narrower than the size parameter: the argument still has
  // the elements 1 to NREL, and the one the array does not hold is named.
  kvt::ResetSession();
  host.reset(new KX_USRHOST(true, nullptr));
  // NREL 3 fixes the argument's length while the set holds only 1 and 3. DRREAL(2) keeps its place
  // in the list, so the later arguments do not shift, and the gap is reported as a diagnostic.
  auto f = Drive({{"NR", "1"}, {"NREL", "3"}, {"KX_DRREAL_SET1", "1,3"}}, {"A"});
  const std::string first = Group(f->Trees(), 1).front();
  EXPECT_NE(first.find("DRREAL(1), DRREAL(2), DRREAL(3), INTWRK"), std::string::npos) << first;
  EXPECT_NE(AllDiagnostics().find("equation leaf H.B1.DRREAL(2) is outside its array's index sets"), std::string::npos)
      << AllDiagnostics();
}

// Option texts outside those the statements test give fewer equations and no
// fault: no routine call, the heats of reaction as ever (statement 2: one
// "KX_Eqn17" and "KX_Eqn24" for the one reaction, then "KX_Eqn25").
TEST_F(UserReactionTest, OptionTextsOutsideTheTestedOnesGiveNoCallAndNoFault) {
  struct Case {
    const char* option;
    const char* text;
    Settings settings;
  };
  const Case cases[] = {
      {"VALIDPHASES", "Solid-Only", {{"DOFLASH", "false"}, {"VALIDPHASES", "Solid-Only"}, {"NR", "1"}}},
      {"MODTYPE", "BATCH", {{"MODTYPE", "BATCH"}, {"NR", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kvt::ResetSession();
    host.reset(new KX_USRHOST(true, nullptr));
    // The text is added to the valid set of the option under test before Drive, because Drive is
    // what assigns it from the settings. The other option keeps its own valid set. DOFLASH is
    // false in the first row so that the choice of routine rests on VALIDPHASES.
    KX_Value valid(KX_StrSetValue((std::string(c.text) + "\"").c_str()), 0u, kvt::kUserLevel, 0);
    if (std::string(c.option) == "MODTYPE")
      host->USR.MODTYPE.VALID().Assign(&valid);
    else
      host->USR.VALIDPHASES.VALID().Assign(&valid);
    auto d = Drive(c.settings);
    EXPECT_TRUE(d->Calls().empty());
    // KBASE is not set here, and KX_Eqn24 shows that the heats then come from the user's QH, as
    // they do for KBASE 2.
    EXPECT_EQ(d->Labels(), (std::vector<std::string>{"KX_Eqn17", "KX_Eqn24", "KX_Eqn25"}));
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

}  // namespace
