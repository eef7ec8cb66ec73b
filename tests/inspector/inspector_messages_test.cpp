// Messages that name the mistake: each input with the message it earns, how
// often, what it must not say besides, and the exit status; the inspector's
// JSON valid whatever the input, with numbers as numbers and usage errors as
// a document of their own; kx-column's arguments refused one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector/report.h"
#include "test_support.h"

using namespace testing_support;

namespace {

struct MessageCase {
  const char* args;     // the program's arguments (a shell word list)
  const char* message;  // a text of its output, seen exactly once
  int status;           // the exit status
  const char* absent;   // a text the output must not have (nullptr: none)
};

void ExpectMessages(const std::vector<MessageCase>& cases, InspectorRun (*run)(const std::string&)) {
  for (const auto& c : cases) {
    const InspectorRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_EQ(Occurrences(r.out, c.message), 1) << c.args << "\nwants once: " << c.message << "\n" << r.out;
    if (c.absent) {
      EXPECT_EQ(r.out.find(c.absent), std::string::npos) << c.args << "\nwants no: " << c.absent << "\n" << r.out;
    }
  }
}

InspectorRun OnModels(const std::string& args) { return InspectModel(args); }
InspectorRun OnDefaults(const std::string& args) { return RunInspector(args); }

InspectorRun ColumnRun(const std::string& args) { return RunColumn(args); }

// The programs writing their standard output to a device that is full.
InspectorRun ColumnToFull(const std::string& args) {
  return RunShell("{ ASAN_OPTIONS=detect_leaks=0 " + ProgramOfTheBuild("kx-column") + " " + args + " > /dev/full; }");
}
InspectorRun InspectorToFull(const std::string& args) {
  return RunShell(std::string("{ ASAN_OPTIONS=detect_leaks=0 ") + KX_INSPECTOR + " " + args + " > /dev/full; }");
}

}  // namespace

// Settings a user gets wrong, and what the inspector answers.
TEST(InspectorMessagesTest, SettingsNameTheMistake) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          // A parameter has no specification: one refusal that says so.
          {"TRAY_FLOOD --fix FLOOD_CALC_METH=Fair",
           "your setting --fix FLOOD_CALC_METH=Fair is refused: B1.FLOOD_CALC_METH is a parameter, which has no "
           "specification to fix: it takes a value alone (--set FLOOD_CALC_METH=VALUE)\n",
           1, "no member"},
          // A mistyped name: refused once (not its SPEC again), with the nearest name.
          {"TRAY_FLOOD --fix HTT=0.6", "your setting HTT=0.6 is refused: no member HTT in B1 (nearest: HT)\n", 1,
           "HTT.SPEC"},
          // A --fix is quoted as given and told the nearest variables to
          // fix, not their specifications (--fix HT.SPEC is refused).
          {"TRAY_FLOOD --fix HTT", "your setting --fix HTT is refused: no member HTT in B1 (nearest: HT)\n", 1,
           "HT.SPEC"},
          // A nearest name is one a setting takes: not an array over an
          // empty set, an element its set lacks or a property the member
          // lacks; with the parts of the path after it.
          {"STAGE --connect FON=S1 --set 'FON(S1)=1'", "your setting FON(S1)=1 is refused: no member FON(S1) in B1\n",
           1, "nearest"},
          {"PIPE_INT --set 'M__(1)=1'", "your setting M__(1)=1 is refused: no member M__(1) in B1", 1, "MC_(1)"},
          {"PVC_FREERADICAL --set 'GFF(\"CHAT-AGENT\")=1'", "no member B1.GFF(\"CHAT-AGENT\") in HOLDER (nearest: ", 1,
           "B1.EFF("},
          {"PIPE_INT --set 'PFLASH2Q(7).T=1'",
           "your setting PFLASH2Q(7).T=1 is refused: no member PFLASH2Q(7) in B1 (nearest: PFLASH2_(7).T)\n", 1,
           "PFLASH2I(7)"},
          {"PIPE_INT --set 'PFLASH2Q(1).T=1'",
           "your setting PFLASH2Q(1).T=1 is refused: no member PFLASH2Q(1) in B1 (nearest: PFLASH2I(1).T, "
           "PFLASH2_(1).T)\n",
           1, nullptr},
          {"PIPE_INT --set NPTS.VALIE=1",
           "your setting NPTS.VALIE=1 is refused: no member NPTS.VALIE in B1 (nearest: "
           "NPTS.VALUE)\n",
           1, "NPTS.VALID"},
          // A path that goes on past a property.
          {"PIPE_INT --set NPTS.VALUE.X=1",
           "your setting NPTS.VALUE.X=1 is refused: no member NPTS.VALUE.X in B1: NPTS.VALUE is a property of B1.NPTS, "
           "which holds a value and no members (a path ends at a property: --set NPTS.VALUE=VALUE)\n",
           1, "nearest"},
          // What takes no value of its own says what it holds.
          {"PIPE_INT --set PFLASH2I=1",
           "your setting PFLASH2I=1 is refused: B1.PFLASH2I is an array over B1.KX_PFLASH2I_SET1 of objects that hold "
           "members: set its elements' members, one at a time (--set 'PFLASH2I(1).T=1')\n",
           1, nullptr},
          {"PIPE_INT --set 'PFLASH2I(1)=1'",
           "your setting PFLASH2I(1)=1 is refused: B1.PFLASH2I(1) holds members, not a value of its own: set one of "
           "them (--set 'PFLASH2I(1).T=1')\n",
           1, "cannot be assigned"},
          {"STAGE --set LIQIN=abc",
           "your setting LIQIN=abc is refused: B1.LIQIN holds members, not a value of its own: set one of them (--set "
           "'LIQIN.F=abc')\n",
           1, "LIQIN takes"},
          {"STAGE --connect FON=S1 --set FON=1",
           "your setting FON=1 is refused: B1.FON is a multiport, which takes no value: the members of its "
           "connections do (--set 'FON.CONNECTION(S1).MEMBER=1')\n",
           1, nullptr},
          // The table at fault of a curve's routine, by its input and the
          // member the call gave it: the efficiency curve's flow table.
          {"PUMPPERFCURVE --set NPOINT=5 --solve",
           "procedure Tessaly.RQ55IF_sppumpcurve failed: the flows of curve 1 do not increase from point to point: in "
           "the flow table (input 8, HOLDER.B1.VOLFLOWTABE), point 7 holds 1 after 1 at point 6, of the 10 points the "
           "call gives curve 1 (input 4, HOLDER.B1.NPOINTSE(1))\n",
           1, nullptr},
          // A name of one letter has no name near enough to suggest.
          {"TRAY_FLOOD --set Q=1", "your setting Q=1 is refused: no member Q in B1\n", 1, "nearest"},
          // Blanks around a name are ignored, as they are around a value.
          {"TRAY_FLOOD --fix ' HT = 0.6'", "  HT  [KX_LENGTH, none]  \"Tray spacing\"  = 0.6 m  fixed\n", 0,
           "no member"},
          {"TRAY_FLOOD --set ' =1'", "inspect: --set takes NAME=VALUE, not \" =1\"\n", 2, nullptr},
          // An element of an array over the component list, with no component given.
          {"STAGE --fix 'Y(NITROGEN)=1'",
           "your setting Y(NITROGEN)=1 is refused: no member Y(NITROGEN) in B1: B1.Y is an array over "
           "B1.ComponentList.COMPONENTS, which is empty (a component list holds no component until they are given: "
           "--components A,B)\n",
           1, "Y(NITROGEN).SPEC"},
          // A value outside its bounds: warned about, and taken.
          {"TRAY_FLOOD --set HT=1e308",
           "setting HT=1e308: 1e308 is above the upper bound 1000000 (B1.HT.UPPER); the value is taken\n", 0, nullptr},
          // A bound set on the other side of the value.
          {"TRAY_FLOOD --set FLOOD_FAC.UPPER=-1",
           "setting FLOOD_FAC.UPPER=-1: the value 0 of B1.FLOOD_FAC is above its new upper bound; the bound is "
           "taken, and the value stays 0, outside it\n",
           0, nullptr},
          {"TRAY_FLOOD --set FLOOD_FAC.LOWER=5",
           "setting FLOOD_FAC.LOWER=5: the value 0 of B1.FLOOD_FAC is below its new lower bound; the bound is "
           "taken, and the value stays 0, outside it\n",
           0, nullptr},
          {"TRAY_FLOOD --set FLOOD_FAC.UPPER=5", "diagnostics\n  none\n", 0, "bound is taken"},
          // A size refused at a limit names the user's setting too.
          {"PIPE_INT --set NPTS=3000000",
           "set B1.KX_PFLASH2__SET1 (statement 28): the integer range 1..3000000 has 3000000 elements, more than the "
           "110000 a set may have: the drive stops before its elements are made (the sizes set: NPTS=3000000)\n",
           1, nullptr},
          {"PIPE_INT --set NPTS=100000 --set L=2",
           "objects the arrays may hold (elements counted with their members): the drive stops before they are "
           "made (the sizes set: NPTS=100000)\n",
           1, "L=2"},
          // Options of the component list that the types read as a number.
          {"ZIEGLERNATTA4 --list-option SITES=abc",
           "inspect: --list-option takes for SITES the number of sites, one whole number from 0, not \"abc\"\n", 2,
           nullptr},
          {"ZIEGLERNATTA4 --list-option SITES=1,2",
           "inspect: --list-option takes for SITES the number of sites, one whole number from 0, not \"1,2\"\n", 2,
           nullptr},
          {"ZIEGLERNATTA4 --list-option sites=-1", "for sites the number of sites, one whole number from 0", 2,
           nullptr},
          // Past the int range the range is named, as a single integer's is.
          {"ZIEGLERNATTA4 --list-option SITES=2147483648",
           "inspect: --list-option takes for SITES the number of sites, an integer from 0 to 2147483647, not "
           "\"2147483648\"\n",
           2, nullptr},
          {"POWERLAW --list-option KBASE=x", "for KBASE a code, one whole number from 0, not \"x\"\n", 2, nullptr},
          {"ZIEGLERNATTA4 --list-option SITES=2", "diagnostics\n  none\n", 0, "--list-option takes"},
      },
      OnModels);
}

// Messages whose advice can be followed: each names the mistake, says what
// holds, and advises only what the inspector takes.
TEST(InspectorMessagesTest, AdviceThatCanBeFollowed) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string pbe =
      "PBE_MODEL --components A,B,AB --structure CP=CRYSTPARAMCFG --structure PS=PSDGLOBAL --set CRYSTPARAM=CP "
      "--set PSDDATA=PS --set CP.NRXN=1 --set 'CP.STOIC(1,A)=-1' --set 'CP.STOIC(1,B)=-1' --set 'CP.STOIC(1,AB)=1' ";
  const std::string tray =
      "TRAY_FLOOD --fix HT=0.6 --fix SURFL=0.02 --fix HOLE_AREA=0.1 --fix ACTIVE_AREA=1.5 --fix MWV_IN=78 --fix "
      "FV_IN=250 --fix MWL=78 --fix FL=220 --fix RHOV_IN=0.1 --fix SYS_FOAM_FAC --solve ";
  const std::string cooler =
      "TORSELLCOOLER --connect IN_F=S1 --fix 'IN_F.CONNECTION(S1).F=100' --fix 'IN_F.CONNECTION(S1).Z(NITROGN)=0.79' "
      "--fix 'IN_F.CONNECTION(S1).Z(OXYGEN)=0.21' --fix 'IN_F.CONNECTION(S1).H=0.003646825' "
      "--fix 'IN_F.CONNECTION(S1).P=5' --fix 'IN_F.CONNECTION(S1).AV=1' --fix T=40 --solve ";
  const std::string pbeNamed = pbe + "--components Solid=AB --components Liquid=A,B";
  const std::string trayNegative = tray + "--fix RHOL=0.01", trayPositive = tray + "--fix RHOL=10";
  const std::string coolerMisspelt = cooler + "--components NITROGN,OXYGEN";
  ExpectMessages(
      {
          // A member set by two paths to it: the later setting refused, the
          // first standing, each quoted as it was given.
          {"TRAY_FLOOD --set HT=1 --set B1.HT=2",
           "your setting B1.HT=2 is refused: B1.HT is named already (your setting HT=1): each member once\n", 1,
           "HT  [KX_LENGTH, none]  \"Tray spacing\"  = 2 m"},
          {"TRAY_FLOOD --set HT=1 --set HT.VALUE=2",
           "your setting HT.VALUE=2 is refused: B1.HT is named already (your setting HT=1): each member once\n", 1,
           nullptr},
          {"ZIEGLERNATTA4 --fix HOLDER.T=80 --fix T=90",
           "your setting T=90 is refused: HOLDER.T is named already (your setting HOLDER.T=80): each member once\n", 1,
           nullptr},
          {"PUMPPERFCURVE --set FV_IN=1 --set HOLDER.FV_IN=2",
           "your setting HOLDER.FV_IN=2 is refused: HOLDER.FV_IN is named already (your setting FV_IN=1): each member "
           "once\n",
           1, nullptr},
          {"FRMECH --structure FR1=FRGLOBAL --set FR=FR1 --set FR1.NINI=1 --set FR.NINI=2",
           "your setting FR.NINI=2 is refused: FR1.NINI is named already (your setting FR1.NINI=1): each member "
           "once\n",
           1, nullptr},
          {"STAGE --connect FON=S1 --connect B1.FON=S1",
           "inspect: --connect B1.FON: B1.FON is connected under S1 already: a port takes each name once (case is "
           "ignored), not S1 again\n",
           2, nullptr},
          // A misspelt type or option: the nearest names, and no usage text.
          {"TRAY_FLOD",
           "inspect: no exported type \"TRAY_FLOD\" (nearest: TRAY_FLOOD; inspect --list shows the types)\n", 2,
           nullptr},
          {"TRAY_FLOOD --slove",
           "inspect: unknown option --slove (nearest: --solve; inspect --help shows the options)\n", 2, "usage:"},
          {"TRAY_FLOOD --list",
           "inspect: --list lists every type and drives none: give it without a type (TRAY_FLOOD), or the type "
           "without --list\n",
           2, nullptr},
          // One rule for a thing named twice: a usage error, whatever the
          // option; a member, known by the path that reaches it only as the
          // type is driven, is set once, by whichever path, its later
          // setting refused.
          {"TRAY_FLOOD --set HT=1 --set ht=2",
           "your setting ht=2 is refused: B1.HT is named already (your setting HT=1): each member once\n", 1,
           "HT  [KX_LENGTH, none]  \"Tray spacing\"  = 2 m"},
          {"TRAY_FLOOD --fix HT=1 --set HT.SPEC=Free",
           "your setting HT.SPEC=Free is refused: B1.HT.SPEC is named already (your setting --fix HT=1): each "
           "member once\n",
           1, nullptr},
          {"PBE_MODEL --components A --components B",
           "inspect: --components takes the default component list once, not again (\"B\")\n", 2, nullptr},
          {"PBE_MODEL --components Solid=A --components solid=B",
           "inspect: --components takes each component list once, not solid again\n", 2, nullptr},
          // The default list is one list, by name or not.
          {"PBE_MODEL --components A --components default=B",
           "inspect: --components takes each component list once, not default again\n", 2, nullptr},
          {"PBE_MODEL --components Default=A --components B",
           "inspect: --components takes the default component list once, not again (\"B\")\n", 2, nullptr},
          {"TRAY_FLOOD --structure S=PSDGLOBAL --structure s=PSDGLOBAL",
           "inspect: --structure takes a name not given before, not s again\n", 2, nullptr},
          // The nearest a misspelt path is told is the path to give: the
          // port's pressure and the flux's lower bound are taken as named.
          {"PSV_BASE --components NITROGEN --set IN_F.P=3", "diagnostics\n  none\n", 0, "refused"},
          {"PSV_BASE --components NITROGEN --set FLUX.LOWER=1", "diagnostics\n  none\n", 0, "refused"},
          // --fix NAME.VALUE fixes what --set NAME.VALUE sets.
          {"TRAY_FLOOD --fix HT.VALUE=1", "  HT  [KX_LENGTH, none]  \"Tray spacing\"  = 1 m  fixed\n", 0, "no member"},
          // A bound that leaves the value outside it: what holds.
          {"TRAY_FLOOD --set HT.UPPER=0.5",
           "setting HT.UPPER=0.5: the value 1 of B1.HT is above its new upper bound; the bound is taken, and the value "
           "stays 1, outside it\n",
           0, nullptr},
          // An element the array's set lacks: the array, the index and the set's elements.
          // An index that is another of the property table's names for a
          // listed component is told which component, either way round; one
          // the table gives another component, or none, is not.
          {"STAGE --components NITROGEN --fix 'Y(N2)=1'",
           "your setting Y(N2)=1 is refused: no element Y(N2) in B1: B1.Y is an array over "
           "B1.ComponentList.COMPONENTS, which has no element N2: its elements are NITROGEN; N2 is the property "
           "table's name for NITROGEN, but an index is the component's name as the list gives it: NITROGEN\n",
           1, "no member"},
          {"STAGE --components n2,OXYGEN --fix 'Y(Nitrogen)=1'",
           "which has no element Nitrogen: its elements are n2, OXYGEN; Nitrogen is the property table's name for "
           "n2, but an index is the component's name as the list gives it: n2\n",
           1, nullptr},
          {"STAGE --components NITROGEN --fix 'Y(O2)=1'", "which has no element O2: its elements are NITROGEN\n", 1,
           "property table"},
          {"PSV_SPECVOLC --components NITROGEN,OXYGEN --fix 'ZIN(NITROGN)=1'",
           "your setting ZIN(NITROGN)=1 is refused: no element ZIN(NITROGN) in B1: B1.ZIN is an array over "
           "B1.ComponentList.COMPONENTS, which has no element NITROGN (nearest: NITROGEN): its elements are NITROGEN, "
           "OXYGEN\n",
           1, "property table"},
          // A value for a whole array: set its elements; its SPEC is not refused again.
          {"STAGE --components NITROGEN --fix Y=1",
           "your setting Y=1 is refused: B1.Y is an array over B1.ComponentList.COMPONENTS: set its elements, one at a "
           "time (--set 'Y(NITROGEN)=1')\n",
           1, "Y.SPEC"},
          // The runtime's refusal of a setting is the setting's, not an assignment's.
          {"DOMAINREV --set NUMSECTIONS=0", "your setting NUMSECTIONS=0 is refused: 0 is below the lower bound 1\n", 1,
           "statement 0"},
          // A named structure's setting refused ends as a setting refused.
          {"FRMECH --structure FR1=FRGLOBAL --set FR=FR1 --set FR1.XX=1",
           "your setting FR1.XX=1 is refused: no member XX in FR1\n", 1, nullptr},
          {"FRMECH --structure FR1=FRGLOBAL --set FR=FR1 --set FR1.XX=1",
           "inspect: a setting was refused (see diagnostics)\n", 1, "the host reported"},
          // A placeholder a converged solve reads: one warning for its
          // structure type, the advice at the population balance's own
          // reference; the configuration nothing reads, none.
          {"PBE_MODEL --solve", "; --structure NAME=PSDGLOBAL --set PSDDATA=NAME names a real one\n", 0,
           "CRYSTPARAMCFG --set"},
          // The crystalliser's default: its weight fractions' balance sums
          // over the empty solid list, 0 = 0, and determines no fraction.
          {"CRYSTALLIZER --solve",
           "solve  singular: singular Jacobian at the solution found (rank 0 of 1): equations that depend on the "
           "others: HOLDER.B1.KX_Eqn8 (equation 0)\n  free variables left undetermined: HOLDER.B1.PSDZW(1)\n",
           1, "placeholder structure of type"},
          // The placeholders' equations counted apart from the type's own;
          // with the structures named there are none.
          {"CRYSTALLIZER --solve",
           "counts  equations 412 (306 of them from 3 placeholder structures, which stand in for structure "
           "instances not named; 106 the type's own), nonzeros 1029,",
           1, nullptr},
          {pbeNamed.c_str(), "\ncounts  equations ", 0, "placeholder structures"},
          // A list the type names, filled from the command line.
          {pbeNamed.c_str(), "lists     DryPol, Polymer, Water defined empty", 0, "has no element"},
          {pbe.c_str(), "lists     DryPol, Liquid, Polymer, Solid, Water defined empty", 1, nullptr},
          // An equation that cannot be evaluated: the operation that fails.
          {trayNegative.c_str(),
           "  the operation that fails: (-1.111111111) ^ 0.5: a negative base raised to a power that is not a whole "
           "number\n",
           1, nullptr},
          {trayPositive.c_str(), "solve  converged", 0, "the operation that fails"},
          // A structure type mistyped: the nearest structure type, and no model type.
          {"TRAY_FLOOD --structure FR1=FRGLOBL",
           "inspect: --structure FR1=FRGLOBL: \"FRGLOBL\" is not an exported structure type (nearest: FRGLOBAL; "
           "inspect --list shows the types and their kinds)\n",
           2, nullptr},
          {"TRAY_FLOOD --structure S=TRAY_FLOD",
           "inspect: --structure S=TRAY_FLOD: \"TRAY_FLOD\" is not an exported structure type (inspect --list", 2,
           "nearest"},
          // A reference that names no instance: the instance to name, of the
          // type it takes where that type is exported, and named it is found.
          {"FRMECH --set FR=FR1",
           "inspect: HOLDER.B1.FR names FR1, which no structure instance has: --structure FR1=FRGLOBAL names one\n", 1,
           nullptr},
          {"FRMECH --structure FR1=FRGLOBAL --set FR=FR1", "diagnostics\n  none\n", 0, "names one"},
          {"PSV_BASE --list-option CHEMISTRY=GLOBAL",
           "names \"Chemistry.GLOBAL\", which no structure instance has; it reaches a dummy instance\n", 1,
           "names one"},
          // A port that is not one: the type's multiports, one to a line, and the nearest.
          {"TORSELLCOOLER --connect IN=S1",
           "inspect: --connect IN is not a multiport of TORSELLCOOLER; its multiports:\n  IN_F\n  IN_HS\n", 2,
           "nearest"},
          {"TORSELLCOOLER --connect IN_G=S1", "--connect IN_G is not a multiport of TORSELLCOOLER (nearest: IN_F); its",
           2, nullptr},
          // A component the package lacks: the nearest of its names, then the ones it has, once.
          {"STAGE --components OXYGN,XYZZY",
           "inspect: the property package has no data for component OXYGN (nearest: OXYGEN)\ninspect: the property "
           "package has no data for component XYZZY\ninspect: the components it has:\n  WATER\n  NITROGEN\n  "
           "OXYGEN\n",
           1, nullptr},
          {"STAGE --components OXYGN", "\n  PROPYLENE\n", 1, nullptr},
          {"STAGE --components OXYGEN", "diagnostics\n  none\n", 0, "the components it has"},
          // A component the property package lacks is named before the parts.
          {coolerMisspelt.c_str(),
           "  first: the property package has no data for component NITROGN (see diagnostics), so the property "
           "equations that use it are not sent and the parts below lack them; name components the package has (a "
           "misspelt name?) before fixing or freeing anything\n  under-determined:",
           1, nullptr},
      },
      OnModels);
}

// Wherever a name is given (a component a procedure meets, a property, a
// port's member, an option's prefix), a mistyped one is told the nearest;
// an option is given once, its value is no option, and a bound is named
// exactly.
TEST(InspectorMessagesTest, EveryNameGivenIsToldTheNearest) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  // The models' run gives the model library once already.
  const std::string libraryAgain = std::string("--library ") + KX_MODEL_LIBRARY + " TRAY_FLOOD";
  const std::string libraryTwice =
      std::string("inspect: --library ") + KX_MODEL_LIBRARY + " is given twice: give each library once\n";
  ExpectMessages(
      {
          // A component a procedure meets: the nearest and the package's
          // components, in its failure and after the report as for STAGE.
          {"PSV_VAP --components OXYGN --solve",
           "  procedure Ostrel.RQ55IF_spcpmv failed: the ideal property package has no data for component \"OXYGN\" "
           "(nearest: OXYGEN; the components it has: WATER, NITROGEN, OXYGEN, HYDROGEN, CARBON-DIOXIDE and 16 "
           "more)\n",
           1, "component table"},
          {"PSV_VAP --components OXYGN --solve",
           "inspect: the property package has no data for component OXYGN (nearest: OXYGEN)\ninspect: the components "
           "it has:\n  WATER\n",
           1, nullptr},
          {"STAGE --components OXYGN",
           ": the ideal property package has no data for component \"OXYGN\" (nearest: OXYGEN; the components it has: "
           "WATER, ",
           1, nullptr},
          // A property of a variable, a member of a port: the nearest named
          // by its whole path, the path the setting takes (B1 has a P and a
          // FLUX of its own, and no member LOWER), an array's with the
          // setting's indices.
          {"TRAY_FLOOD --set HT.SPC=Fixed",
           "your setting HT.SPC=Fixed is refused: no member HT.SPC in B1 (nearest: HT.SPEC)\n", 1, nullptr},
          {"TRAY_FLOOD --set HT.UPPR=2", "no member HT.UPPR in B1 (nearest: HT.UPPER)\n", 1, nullptr},
          {"PSV_BASE --fix IN_F.FF=100",
           "your setting IN_F.FF=100 is refused: no member IN_F.FF in B1 (nearest: IN_F.F)\n", 1, nullptr},
          {"PSV_BASE --components NITROGEN --set IN_F.PP=3",
           "your setting IN_F.PP=3 is refused: no member IN_F.PP in B1 (nearest: IN_F.P)\n", 1, nullptr},
          {"PSV_BASE --components NITROGEN --set FLUX.LOWR=1",
           "your setting FLUX.LOWR=1 is refused: no member FLUX.LOWR in B1 (nearest: FLUX.LOWER)\n", 1, nullptr},
          {"PSV_BASE --components WATER --fix 'IN_F.ZZ(WATER)=1'",
           "your setting IN_F.ZZ(WATER)=1 is refused: no member IN_F.ZZ(WATER) in B1 (nearest: IN_F.Z(WATER))\n", 1,
           nullptr},
          // The one option a prefix begins; none for a prefix of several.
          {"TRAY_FLOOD --mem 5",
           "inspect: unknown option --mem (nearest: --memory-budget; inspect --help shows the options)\n", 2, nullptr},
          {"TRAY_FLOOD --comp A",
           "inspect: unknown option --comp (nearest: --components; inspect --help shows the options)\n", 2, nullptr},
          {"TRAY_FLOOD --li", "inspect: unknown option --li (inspect --help shows the options)\n", 2, nullptr},
          // --OPTION=VALUE: the option it names, by a prefix or as near; an
          // option that takes a value, told where the value goes. Options are
          // told apart as written: one in other letters is the nearest.
          {"TRAY_FLOOD --comp=A",
           "inspect: unknown option --comp=A (nearest: --components; inspect --help shows the options)\n", 2, nullptr},
          {"TRAY_FLOOD --componets=A,B",
           "inspect: unknown option --componets=A,B (nearest: --components; inspect --help shows the options)\n", 2,
           nullptr},
          {"TRAY_FLOOD --set=HT=1", "inspect: --set=HT=1: the value follows its option after a blank (--set HT=1)\n", 2,
           nullptr},
          {"TRAY_FLOOD --solve=yes", "inspect: unknown option --solve=yes (nearest: --solve;", 2, nullptr},
          {"TRAY_FLOOD --Solve", "inspect: unknown option --Solve (nearest: --solve;", 2, nullptr},
          // An option where a value belongs: the value is missing, and the
          // option is not taken as it.
          {"TRAY_FLOOD --components --json",
           "{\n  \"error\": \"--components needs component names, not the option --json\",\n  \"status\": 2\n}\n", 2,
           "\"members\""},
          {"TRAY_FLOOD --set --solve", "inspect: --set needs NAME=VALUE, not the option --solve\n", 2, "solve  "},
          {"TRAY_FLOOD --memory-budget --list", "inspect: --memory-budget needs BYTES, not the option --list\n", 2,
           nullptr},
          // Every option once, but those that name what they give.
          {"TRAY_FLOOD --solve --solve", "inspect: --solve is given twice: give each option once\n", 2, nullptr},
          {"TRAY_FLOOD --json --json", "\"error\": \"--json is given twice: give each option once\"", 2, nullptr},
          {"TRAY_FLOOD --memory-budget 100000000 --memory-budget 200000000",
           "inspect: --memory-budget is given twice: give each option once\n", 2, nullptr},
          {"--list --list", "inspect: --list is given twice: give each option once\n", 2, nullptr},
          {"--list --fixtures --fixtures", "inspect: --fixtures is given twice: give each option once\n", 2, nullptr},
          {libraryAgain.c_str(), libraryTwice.c_str(), 2, "members"},
          // The memory budget read as every count is.
          {"TRAY_FLOOD --memory-budget 1e9",
           "inspect: --memory-budget takes a whole number of bytes in digits, from 1 to 9223372036854775807, not "
           "\"1e9\"\n",
           2, nullptr},
          {"TRAY_FLOOD --memory-budget ' 100000000 '", "diagnostics\n  none\n", 0, nullptr},
          // A bound named exactly, never rounded past the value it judges.
          {"TRAY_FLOOD --set HT=1.797693135e+308",
           "your setting HT=1.797693135e+308 is refused: HT takes a number no larger in size than "
           "1.7976931348623157e+308, not \"1.797693135e+308\"\n",
           1, nullptr},
          {"TRAY_FLOOD --set HT.UPPER=0.12345678906 --set HT=0.12345678907",
           "setting HT=0.12345678907: 0.12345678907 is above the upper bound 0.12345678906 (B1.HT.UPPER); the value "
           "is taken\n",
           0, nullptr},
      },
      OnModels);
  ExpectMessages(
      {
          {"--case relief.cases:OrificeWater --case relief.cases:OrificeOil",
           "inspect: --case is given twice: give each option once\n", 2, nullptr},
      },
      OnDefaults);
}

// A reference case changed on the command line: its expected values shown,
// not judged, and the status that of the solve; the case as written judged.
TEST(InspectorMessagesTest, ACaseChangedOnTheCommandLineIsNotJudged) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"--case relief.cases:OrificeWater --fix P_DROP=3",
           "  not judged: the expected values belong to the case as written, and the command line changed it "
           "(--fix P_DROP=3)\n",
           0, "NOT MET"},
          {"--case relief.cases:OrificeWater --fix P_DROP=3",
           "  FLUX = 24459.72505, expected 19971.28 within relative 1e-06  not judged\n", 0, "solved values not"},
          {"--case relief.cases:OrificeWater --fix P_DROP=3 --json",
           "\"judged\": false, \"changed_by\": [\"--fix P_DROP=3\"]", 0, "\"met\": false"},
          {"--case relief.cases:OrificeWater", "  FLUX = 19971.28188, expected 19971.28 within relative 1e-06  ok\n", 0,
           "not judged"},
          // A case not in the file: the nearest, and the file's cases one to a line.
          {"--case relief.cases:OrificeWatr",
           " (nearest: OrificeWater); its cases:\n  OrificeWater\n  OrificeWaterWithApproach\n  OrificeOil\n", 2,
           nullptr},
          // An empty case or library is a usage error, not the default.
          {"TRAY_FLOOD --case ''",
           "inspect: --case takes FILE:NAME (for example relief.cases:OrificeWater), not \"\"\n", 2, "members"},
          {"TRAY_FLOOD --library ''", "inspect: --library takes the path of a model library, not \"\"\n", 2, "members"},
          // A case changed so that it does not solve still fails.
          {"--case relief.cases:OrificeWater --fix RHO=-1", "inspect: the equations were not solved (see solve)\n", 1,
           nullptr},
      },
      OnDefaults);
}

// A case file named wrong: the nearest case file and those of its directory
// where there is none by the name, or what is wrong with the path given.
TEST(InspectorMessagesTest, ACaseFileNamedWrongNamesTheNearestOrTheFault) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"--case relief.case:OrificeWater",
           "/relief.case or relief.case.cases (nearest: relief.cases); the case "
           "files of ",
           2, nullptr},
          {"--case relief.case:OrificeWater", ":\n  columns.cases\n  exchangers.cases\n  fire.cases\n", 2, nullptr},
          {"--case relif:OrificeWater", "/relif or relif.cases (nearest: relief.cases); ", 2, nullptr},
          // File names are told apart as written: one in other letters is the nearest.
          {"--case Relief.cases:OrificeWater", "/Relief.cases (nearest: relief.cases); ", 2, nullptr},
          {"--case RELIEF:OrificeWater", "/RELIEF or RELIEF.cases (nearest: relief.cases); ", 2, nullptr},
          {"--case /nonexistent/x:Y",
           "inspect: no case file /nonexistent/x or x.cases; there is no case file in "
           "/nonexistent\n",
           2, nullptr},
          // A path that is there is read as given, and refused for what it is.
          {"--case /dev/zero:X", "inspect: /dev/zero: is not a regular file (a case file is one)\n", 2, "no case file"},
          {"--case /dev:X", "inspect: /dev: is a directory, not a case file\n", 2, nullptr},
      },
      OnDefaults);
}

// The variables that only a condition in force reads are counted and named
// with those to fix, the first time.
TEST(InspectorMessagesTest, AVariableOnlyAConditionReadsIsAskedForWithTheRest) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"PSV_VAP --solve",
           "  1 free variable that only the conditions in force read, choosing the equations in force; fix it too: "
           "B1.ETA_A\n",
           1, nullptr},
          {"PSV_VAP --solve", "fix 5 of these variables and the 1 the conditions read (6 in all)\n", 1, nullptr},
          {"PSV_VAP --solve", "  B1.ETA_A = 1  (in no equation, read by a condition in force: fix it)\n", 1,
           "B1.ETA_A = 1  (in no equation: not solved for)"},
          {"PSV_VAP --solve --json", "\"read_by_conditions_only\": [\"B1.ETA_A\"]", 1, nullptr},
          // Fixed, it is asked for no more.
          {"PSV_VAP --fix ETA_A=1 --solve", "\nsolve  not square", 1, "only the conditions in force read"},
      },
      OnModels);
}

// Usage errors under --json print a JSON document with the error and the
// status 2 (and the message on standard error as without --json).
TEST(InspectorMessagesTest, UsageErrorsUnderJsonAreADocument) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"--json --bogus",
           "{\n  \"error\": \"unknown option --bogus (inspect --help shows the options)\",\n  \"status\": 2\n}\n", 2,
           nullptr},
          {"TRAY_FLOOD --json --set", "{\n  \"error\": \"--set needs NAME=VALUE\",\n  \"status\": 2\n}\n", 2, nullptr},
          {"NOSUCH --json",
           "{\n  \"error\": \"no exported type \\\"NOSUCH\\\" (inspect --list shows the types)\",\n  \"status\": "
           "2\n}\n",
           2, nullptr},
          {"--json --case relief.cases:NoSuchCase", "\n  \"status\": 2\n}\n", 2, nullptr},
          {"--json --library /nonexistent/lib.so TRAY_FLOOD", "  \"error\": \"cannot load /nonexistent/lib.so: ", 2,
           nullptr},
          {"--json", "  \"error\": \"no type named (inspect TYPE, or --case FILE:NAME, or --list)\",\n", 2, nullptr},
          // Without --json, no document.
          {"--bogus", "inspect: unknown option --bogus (inspect --help shows the options)\n", 2, "\"status\": 2"},
      },
      OnDefaults);
}

// Text values become JSON strings that strict readers take whatever their
// bytes: what is not UTF-8 is U+FFFD, well-formed UTF-8 kept, controls escaped.
TEST(InspectorMessagesTest, JsonStringsAreValidWhateverTheBytes) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain \"q\" \\ /", "\"plain \\\"q\\\" \\\\ /\""},
      {"\xff\xfe", "\"\\ufffd\\ufffd\""},                                    // bytes no sequence starts with
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},                                    // two bytes, kept
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xe2\x82\xac\xf0\x9f\x98\x80\""},  // three and four, kept
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},                                    // an overlong form
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},                         // a surrogate
      {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},              // above U+10FFFF
      {"a\xe2\x82", "\"a\\ufffd\\ufffd\""},                                  // cut short at the end
      {"\xe2(", "\"\\ufffd(\""},                                             // cut short by an ASCII byte
      {"\x80z", "\"\\ufffdz\""},                                             // a stray continuation byte
      {std::string("\x01\x7f\n\t", 4), "\"\\u0001\\u007f\\n\\t\""},
  };
  for (const auto& c : cases) EXPECT_EQ(inspect::Json(c.text), c.json) << c.text;
}

// The text report escapes a control character wherever in the report it
// falls: each name below carries one, after a prefix of its own length so
// that the characters fall at every place of the eight bytes the report's
// search looks at together, and the report holds no other.
TEST(InspectorMessagesTest, TheTextReportEscapesEachControlCharacterWhereverItFalls) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const struct {
    const char* octal;    // the character, as printf writes it
    const char* escaped;  // as the report shows it
  } cases[] = {
      {"\\001", "\\u0001"}, {"\\010", "\\u0008"}, {"\\013", "\\u000b"}, {"\\016", "\\u000e"},
      {"\\020", "\\u0010"}, {"\\033", "\\u001b"}, {"\\037", "\\u001f"}, {"\\177", "\\u007f"},
  };
  std::string prefix;
  for (const auto& c : cases) {
    prefix += "p";
    const std::string args = std::string("--library ") + KX_FIXTURE_LIBRARY +
                             " FIXARRAYS --connect \"FEEDS=$(printf '" + prefix + "S" + c.octal + "x')\"";
    const InspectorRun r = RunInspector(args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
    const std::string shown = prefix + "S" + c.escaped + "x";
    EXPECT_NE(r.out.find("connections {" + shown + "}\n"), std::string::npos) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("CONNECTION(\"" + shown + "\")\n"), std::string::npos) << args << "\n" << r.out;
    // The trees print the names as they are: the report's lines escape them.
    EXPECT_NE(r.out.find("sigma(B1.FEEDS.CONNECTION(\"" + shown + "\").F)\n"), std::string::npos) << args << "\n"
                                                                                                  << r.out;
    for (char ch = 1; ch < 0x20; ++ch) {
      if (ch != '\n') {
        EXPECT_EQ(r.out.find(ch), std::string::npos) << args << ": byte " << int(ch) << " shown raw";
      }
    }
    EXPECT_EQ(r.out.find('\x7f'), std::string::npos) << args;
  }
}

// The whole document, with bytes that are not UTF-8 in a setting, reads with
// a strict reader, and members' values are numbers where they are numbers.
TEST(InspectorMessagesTest, JsonReportsReadStrictlyWithNumbersAsNumbers) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string reader =
      " | /usr/bin/python3 -c 'import json, sys; d = json.loads(sys.stdin.buffer.read().decode(\"utf-8\")); "
      "print([(m[\"name\"], m.get(\"value\")) for m in d[\"members\"] if m[\"name\"] in (\"HT\", "
      "\"FLOOD_CALC_METH\")]); print(d[\"diagnostics\"])'";
  const InspectorRun r = InspectModel(
      "TRAY_FLOOD --json --set \"$(printf 'FLOOD_CALC_METH=\\377\\376')\" --set HT=0.6 2>/dev/null" + reader);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[('FLOOD_CALC_METH', 'Fair'), ('HT', 0.6)]\n"), std::string::npos) << r.out;
  // The two bytes read back as two U+FFFD (printed in UTF-8 by the reader).
  EXPECT_NE(r.out.find("\"\xef\xbf\xbd\xef\xbf\xbd\" is not one of {Fair, Kister-Haas}"), std::string::npos) << r.out;

  const InspectorRun elements =
      RunInspector(std::string("--library ") + KX_FIXTURE_LIBRARY + " FIXARRAYS --json --components A --set NTRAY=3");
  EXPECT_EQ(elements.status, 0) << elements.out;
  // Numbers in their shortest form that reads back exactly (0.1, not 0.10000000000000001).
  for (const char* entry :
       {"{\"name\": \"Z(\\\"A\\\")\", \"value\": 1, \"fixed\": true}",
        "{\"name\": \"K(\\\"A\\\",1)\", \"value\": 0.1, \"fixed\": true}",
        "\"class\": \"KX_INTEGERPARAMETER\", \"value\": 3}", "\"class\": \"KX_INTEGERSET\", \"value\": \"{1, 2, 3}\"}"})
    EXPECT_NE(elements.out.find(entry), std::string::npos) << entry << "\n" << elements.out;
}

// kx-column names the argument at fault and why, and exits with 2.
TEST(InspectorMessagesTest, TheColumnNamesTheArgumentAtFault) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"--trays 0", "kx-column: --trays takes a whole number from 2 to 1000, not 0\n", 2, nullptr},
          {"--trays 2.5", "kx-column: --trays takes a whole number from 2 to 1000, not 2.5\n", 2, nullptr},
          {"--trays 1001", "kx-column: --trays takes a whole number from 2 to 1000, not 1001\n", 2, nullptr},
          // An option given twice is refused, as the inspector refuses a name given twice.
          {"--trays 20 --trays 30", "kx-column: --trays is given twice: give each option once\n", 2, "Benzene"},
          {"--trays 3",
           "kx-column: the default feed tray, 5, lies below the last of 3 trays: give --feed-tray from 1 to 3\n", 2,
           "--trays takes"},
          {"--trays 10 --feed-tray 11",
           "kx-column: --feed-tray takes a whole number from 1 to the number of trays (10), not 11\n", 2, nullptr},
          {"--feed-tray 0", "kx-column: --feed-tray takes a whole number from 1 to the number of trays (10), not 0\n",
           2, nullptr},
          {"--reflux -1", "kx-column: --reflux takes a flow above 0 and at most 1e+09 kmol/hr, not -1\n", 2, nullptr},
          {"--reflux abc", "kx-column: --reflux takes a decimal number, not \"abc\"\n", 2, nullptr},
          {"--reflux inf", "kx-column: --reflux takes a decimal number, not \"inf\"\n", 2, nullptr},
          {"--distillate 100", "kx-column: --distillate takes a flow between 0 and the feed, 100 kmol/hr, not 100\n", 2,
           nullptr},
          {"--trays=20", "kx-column: --trays=20: the value follows its option after a blank (--trays 20)\n", 2,
           nullptr},
          {"--trays", "kx-column: --trays needs a value\n", 2, nullptr},
          {"--bogus 1", "kx-column: unknown argument \"--bogus\"\n", 2, nullptr},
          // A count that is no number is told the range it takes, as one out of it is.
          {"--trays abc", "kx-column: --trays takes a whole number from 2 to 1000, not \"abc\"\n", 2, "decimal"},
          {"--feed-tray x",
           "kx-column: --feed-tray takes a whole number from 1 to the number of trays (10), not \"x\"\n", 2, "decimal"},
          {"--tray 20", "kx-column: unknown argument \"--tray\" (nearest: --trays)\n", 2, nullptr},
          // The one option a prefix begins.
          {"--feed 3", "kx-column: unknown argument \"--feed\" (nearest: --feed-tray)\n", 2, nullptr},
          {"--dist 30", "kx-column: unknown argument \"--dist\" (nearest: --distillate)\n", 2, nullptr},
          {"--feed=3", "kx-column: unknown argument \"--feed=3\" (nearest: --feed-tray)\n", 2, nullptr},
          {"--tray=3", "kx-column: unknown argument \"--tray=3\" (nearest: --trays)\n", 2, nullptr},
          {"--Trays 3", "kx-column: unknown argument \"--Trays\" (nearest: --trays)\n", 2, nullptr},
          // An option where a value belongs is not the value.
          {"--trays --reflux 5", "kx-column: --trays needs a value, not the option --reflux\n", 2, "whole number"},
          {"--reflux --help", "kx-column: --reflux needs a value, not the option --help\n", 2, "usage:"},
          // The units as the host's types give them.
          {"--trays 4 --feed-tray 2", "                T (C)   x benz.   y benz. V (kmol/hr) L (kmol/hr)   Q (GJ/hr)\n",
           0, "kmol/h "},
          {"--help", "  --reflux R         reflux flow, kmol/hr, above 0, at most 1e+09 (default 100)\n", 0, "kmol/h,"},
          {"--help", "  --trays N          number of trays, 2 to 1000 (default 10)\n", 0, nullptr},
      },
      ColumnRun);
  // Output that cannot be written is said, whatever the output, as the
  // inspector says it.
  const char* const full = "kx-column: the output could not be written: No space left on device\n";
  ExpectMessages({{"--help", full, 1, nullptr}, {"--trays 4 --feed-tray 2", full, 1, nullptr}}, ColumnToFull);
  const char* const inspectorFull = "inspect: the output could not be written";
  ExpectMessages({{"--help", inspectorFull, 1, nullptr},
                  {"--list", inspectorFull, 1, nullptr},
                  {"--json --help", inspectorFull, 1, nullptr}},
                 InspectorToFull);
}

// The options the usage shows are the options read and suggested: each is
// taken (a switch alone, an option with a value asking for it), and each
// mistyped by a letter more is refused with it as the nearest.
TEST(InspectorMessagesTest, TheUsagesOptionsAreTheOptionsReadAndSuggested) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun help = RunInspector("--help");
  ASSERT_EQ(help.status, 0) << help.out;
  std::vector<std::string> shown;
  for (std::size_t at = help.out.find("\n  --"); at != std::string::npos; at = help.out.find("\n  --", at + 1)) {
    const std::string name = help.out.substr(at + 3, help.out.find_first_of(" \n", at + 3) - at - 3);
    if (shown.empty() || shown.back() != name) shown.push_back(name);
  }
  ASSERT_GE(shown.size(), 13u) << help.out;
  for (const auto& name : shown) {
    const InspectorRun alone = RunInspector(name + " > /dev/null");
    EXPECT_TRUE(alone.status == 0 || alone.status == 2) << name << "\n" << alone.out;
    EXPECT_EQ(alone.out.find("unknown option"), std::string::npos) << name << "\n" << alone.out;
    const InspectorRun mistyped = RunInspector(name + "x");
    EXPECT_EQ(mistyped.status, 2) << name;
    EXPECT_NE(mistyped.out.find("unknown option " + name + "x (nearest: " + name), std::string::npos) << mistyped.out;
  }
}
