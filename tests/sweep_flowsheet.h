// The flowsheet the sweeps over every exported type drive a type in: the
// values a submodel's container gives its external members, and component
// lists with names in them.
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "inspector/externals_holder.h"
#include "kvt_components.h"
#include "kvt_driver.h"
#include "kvtexp.h"
#include "models/polymers/znglobal.h"

namespace sweep {

// The names of the Ziegler-Natta reaction types, in the order the global
// scheme lists them.
#define KX_SWEEP_ZN_REACTION_NAME(x, Parameters, Code, Name, ...) Name,
inline constexpr const char* kZieglerNattaReactions[] = {KX_ZN_REACTIONS(KX_SWEEP_ZN_REACTION_NAME, _)};
#undef KX_SWEEP_ZN_REACTION_NAME

// Values a submodel's container gives its external members where the
// default object's value is no valid setting (an element count of 0).
inline kvt::DriveOptions ContainerSettings(const std::string& type) {
  static const std::map<std::string, std::vector<std::pair<std::string, std::string>>> settings = {
      {"PIPE_INT2", {{"NPTS", "10"}}},
  };
  kvt::DriveOptions o;
  auto it = settings.find(type);
  if (it != settings.end()) o.settings = it->second;
  return o;
}

// The component lists the types name (the default list and the named ones),
// each given components, so that the arrays over components have elements:
// a liquid and a solid of the crystallisation types, a polymer, water and a
// dry polymer of the PVC reactor.
constexpr const char* kComponents[] = {"A", "AB", "B", "WATER"};
inline void DefineComponentLists() {
  inspect::DefineNamedComponentLists();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "WATER"});
  kvt::DefineComponentList("Liquid", {"A", "B", "WATER"});
  kvt::DefineComponentList("Solid", {"AB"});
  kvt::DefineComponentList("Polymer", {"AB"});
  kvt::DefineComponentList("Water", {"WATER"});
  kvt::DefineComponentList("DryPol", {"AB"});
}

// A configuration's setting "LIST:OPTION" is no member's: it gives the
// flowsheet's component list LIST the value of its option OPTION (SEGMENTS,
// SITES, POLY-ATT ...), or with OPTION "COMPONENTS" its components, the
// names separated by commas. TakeListSettings applies them (after
// DefineComponentLists) and takes them out of the settings.
inline void TakeListSettings(kvt::DriveOptions& o) {
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& setting : o.settings) {
    const std::size_t colon = setting.first.find(':');
    if (colon == std::string::npos) {
      members.push_back(setting);
      continue;
    }
    const std::string list = setting.first.substr(0, colon), option = setting.first.substr(colon + 1);
    std::vector<std::string> names;
    for (std::size_t at = 0; at <= setting.second.size();) {
      const std::size_t comma = std::min(setting.second.find(',', at), setting.second.size());
      if (comma > at) names.push_back(setting.second.substr(at, comma - at));
      at = comma + 1;
    }
    if (option == "COMPONENTS") {
      kvt::DefineComponentList(list, names);
    } else {
      std::string quoted;
      for (const auto& name : names) quoted += name + "\"";
      kvt::SetComponentListOption(list, option, KX_StrSetValue(quoted.c_str()));
    }
  }
  o.settings = members;
}

// Settings that bring runs into a type's equations which the one-option
// configurations do not reach (a logical or an unbounded integer option, or
// two options together), each line one configuration over the container's
// settings. The numeric-function test drives them too.
inline std::vector<kvt::DriveOptions> RunConfigurations(const std::string& type) {
  using Line = std::vector<std::pair<std::string, std::string>>;
  // The default list with nitrogen, two segments, two sites and the site
  // attributes that have a scaled moment, under the line's own settings.
  auto sites = [](Line line) {
    line.insert(line.begin(), {{"Default:COMPONENTS", "A,AB,B,N2"},
                               {"Default:SEGMENTS", "S1,S2"},
                               {"Default:SITES", "2"},
                               {"Default:POLY-ATT", "SSFLOW,SSMOM,SZMOM"}});
    return line;
  };
  // A free-radical scheme (in the configuration the member names start
  // with) with one component in each role, an initiator decomposition and
  // a gel effect on propagation; for a mechanism every reaction switched on.
  auto scheme = [](const std::string& in, bool everyReaction) {
    Line line = {{in + "NINI", "1"},
                 {in + "INITIATOR(1)", "A"},
                 {in + "NAG", "1"},
                 {in + "AGENT(1)", "B"},
                 {in + "NINH", "1"},
                 {in + "INHIBITOR(1)", "A"},
                 {in + "NCINI", "1"},
                 {in + "COINITIATOR(1)", "B"},
                 {in + "NMON", "1"},
                 {in + "MONOMER(1)", "A"},
                 {in + "NCAT", "1"},
                 {in + "CATALYST(1)", "B"},
                 {in + "NSOL", "1"},
                 {in + "SOLVENT(1)", "A"},
                 {in + "N_SI", "1"},
                 {in + "MONSI(1)", "A"},
                 {in + "REACTION(INIT-DEC)", "Yes"},
                 {in + "GELEFFECT(PROPAGATION)", "Yes"}};
    if (everyReaction)
      for (const char* r : {"B-SCISSION", "CHAIN-INI", "CHAT-AGENT", "CHAT-MON", "CHAT-POL", "CHAT-SOL", "INHIBITION",
                            "INIT-CAT", "INIT-SP", "PROPAGATION", "SC-BRANCH", "TERM-COMB", "TERM-DIS"})
        line.emplace_back(in + "REACTION(" + r + ")", "Yes");
    return line;
  };
  // Both feeds carrying NC and CI solids of two substreams, with their size
  // distributions and every kind of component analysis (an attribute "B"
  // as well, a name the test's loops are given).
  auto solids = [](Line line) {
    line.insert(line.begin(), {{"SOLIDSPRESENT", "Yes"},
                               {"NCSOLID", "1,2"},
                               {"CISOLID", "1,2"},
                               {"NCSOLIDS", "Solid"},
                               {"CISOLIDS", "Solid"},
                               {"NC_IN_FEED(F1)", "Yes"},
                               {"NC_IN_FEED(F2)", "Yes"},
                               {"CI_IN_FEED(F1)", "Yes"},
                               {"CI_IN_FEED(F2)", "Yes"},
                               {"PSDNC", "1"},
                               {"PSDCI", "1"},
                               {"NINTERVALSNC", "2"},
                               {"NINTERVALSCI", "2"},
                               {"PROXANALCOMPS", "AB"},
                               {"PROXANALATTS", "ASH,B,MOISTURE"},
                               {"ULTANALCOMPS", "AB"},
                               {"ULTANALATTS", "ASH,B,SULFUR"},
                               {"SULFANALCOMPS", "AB"},
                               {"SULFANALATTS", "B"},
                               {"GENANALCOMPS", "AB"},
                               {"GENANALATTS", "B"}});
    return line;
  };
  // Two crystallisation reactions, A to AB and 2 A + B to 2 AB, in the
  // configuration the member names start with ("" for the structure itself).
  auto reactions = [](const std::string& in) {
    return Line{{in + "NRXN", "2"},        {in + "STOIC(1,A)", "-1"}, {in + "STOIC(1,AB)", "1"},
                {in + "STOIC(2,A)", "-2"}, {in + "STOIC(2,B)", "-1"}, {in + "STOIC(2,AB)", "2"}};
  };
  auto with = [](Line line, const Line& more) {
    line.insert(line.end(), more.begin(), more.end());
    return line;
  };
  // A mechanism's polymer of two monomers and two segments, each monomer's
  // segment, the attributes given (with the live second moment's or
  // without) and the chain-length distribution, its scheme's members named
  // from `in`.
  auto mechanism = [](const std::string& in, const char* attributes) {
    return Line{{"Default:POLYMER", "AB"}, {"Default:SEGMENTS", "S1,S2"}, {"Default:POLY-ATT", attributes},
                {in + "NMON", "2"},        {in + "MONOMER(2)", "B"},      {in + "SEGMON(A)", "S1"},
                {in + "SEGMON(B)", "S2"},  {"DISTRIBUTION", "On"}};
  };
  // The scheme's monomer (and monomer of special initiation) a component of
  // no other role.
  const Line ownMonomer = {{"FR.MONOMER(1)", "WATER"}, {"FR.MONSI(1)", "WATER"}};
  auto zieglerNatta = [](const char* segments) {
    Line line = {{"Default:POLYMER", "AB"},
                 {"Default:SEGMENTS", segments},
                 {"Default:SITES", "2"},
                 {"DISTRIBUTION", "On"},
                 {"Default:POLY-ATT",
                  "ASSMOM,ASTMOM,DSSMOM,DSTMOM,LSSMOM,LSTMOM,SATFLOW,SLCB,SSCB,SSMOM,STMOM,SZMOM,"
                  "ASEFLOW,ASSFLOW,DSEFLOW,DSSFLOW,LSEFLOW,LSSFLOW,SSFLOW"},
                 {"Default:CATA-ATT", "CDSFLOW,CPSFLOW,CIONFLOW,CISFLOW,CVSFLOW,P0FLOW,PT0FLOW"},
                 {"ZN.NMON", "2"},
                 {"ZN.MONOMER(1)", "A"},
                 {"ZN.MONOMER(2)", "B"},
                 {"ZN.SEGMON(A)", "S1"},
                 {"ZN.SEGMON(B)", "S2"}};
    // A terminal-double-bond segment where there is one besides the
    // monomers'.
    if (std::string(segments).find("S3") != std::string::npos) line.emplace_back("ZN.TDB", "S3");
    for (const char* count : {"NCAT", "NCOCAT", "NH2", "NPOI", "NPRECAT", "NSOL", "NAG", "NDONOR", "NBYP"})
      line.emplace_back(std::string("ZN.") + count, "1");
    for (const char* role :
         {"CATALYST", "COCATALYST", "HYDROGEN", "POISON", "PRECATALYST", "SOLVENT", "AGENT", "DONOR", "BYPRODUCT"})
      line.emplace_back(std::string("ZN.") + role + "(1)", role[0] == 'C' || role[0] == 'H' ? "A" : "B");
    for (const char* r : kZieglerNattaReactions) line.emplace_back(std::string("ZN.REACTION(") + r + ")", "Yes");
    return line;
  };
  // A phase of the PVC reactor, given its container's sets: one component
  // in each role of the scheme (two monomers), every reaction's code, the
  // polymer's segments and the attributes given, the radicals each
  // initiator forms (the container's NRAD, 0 until given), each monomer's
  // segment, the gel classes and the chain-length distribution.
  auto phase = [](const char* attributes, const char* segmentAttributes) {
    Line line = {{"MONSET", "A,B"},
                 {"INISET", "A"},
                 {"CINISET", "B"},
                 {"AGSET", "B"},
                 {"INHSET", "A"},
                 {"SOLSET", "A"},
                 {"CATSET", "B"},
                 {"POLYMER", "AB"},
                 {"SEGMENTS", "S1,S2"},
                 {"ATTS", attributes},
                 {"POLYATTSEL", attributes},
                 {"SEGATTS", segmentAttributes},
                 {"NRAD(A)", "2"},
                 {"SEGMON(A)", "S1"},
                 {"SEGMON(B)", "S2"},
                 {"ALLGELSET", "CHAT-AGENT,CHAT-MON,CHAT-POL,CHAT-SOL,INIT-EFF,INITIATION,PROPAGATION,TERMINATION"},
                 {"DISTRIBUTION", "On"}};
    for (const char* code : {"ID", "SI", "CI", "CP", "CTM", "CTA", "CX", "TC", "TD", "IDC", "CTP", "CTS", "BS", "SCB"})
      line.emplace_back(std::string(code) + "SET", code);
    return line;
  };
  const char* const everyAttribute = "FRAGFLOW,HTHFLOW,LCB,LSFLOW,LSMOM,SCB,SFLOW,SMOM,TMOM,ZMOM";
  static const std::map<std::string, std::vector<Line>> table = {
      {"STAGE",
       {{{"NHYPASS", "2"}, {"NEWVELMAR", "true"}},
        {{"NHYPASS", "2"}, {"NEWVELMAR", "false"}},
        {{"STAGENUMBER", "2"}},
        {{"STAGENUMBER", "2"}, {"REVERSEFLOW", "true"}},
        {{"STAGENUMBER", "5"}, {"NSTAGE", "5"}, {"EFFTYPE", "Murphree"}},
        {{"DECONE", "1"}, {"SCOPT", "Reflux-and-Distillate"}},
        {{"RIVIDUVIV", "Yes"}, {"SCOPT", "Reflux"}, {"REFLUX_NAME", "F1"}}}},
      {"STAGEVOS",
       {{{"NHYPASS", "2"}},
        {{"STAGENUMBER", "2"}},
        {{"STAGENUMBER", "2"}, {"REVERSEFLOW", "true"}},
        {{"ONS", "F1"}, {"ONSVAP", ""}, {"THERMALEFFTYPE", "Liquid"}}}},
      {"FURNACE", {{{"PDRIVEN", "true"}}}},
      // An electrolyte coolant, liquid and vapour-liquid: the true-component
      // flows and flashes.
      {"TUBREX_COOLANT1",
       {{{"Default:CHEMISTRY", "C1"}, {"Default:TRUE-COMP", "Yes"}, {"CVALIDPHASES", "Liquid-Only"}},
        {{"Default:CHEMISTRY", "C1"}, {"Default:TRUE-COMP", "Yes"}, {"CVALIDPHASES", "Vapor-Liquid"}}}},
      // The stream's equations only while a port is connected.
      {"MATERIALSTREAMZOR", {{{"IN_F.CONNECTED", "true"}}}},
      // Two reactions, the heats of reaction from the component enthalpies
      // (vapour for the first), the second relative to its reference
      // temperature.
      {"POWERLAW", {{{"NR", "2"}, {"KBASE", "1"}, {"RPHASE(1)", "V"}, {"TOTERM(2)", "Yes"}}}},
      // Two reactions, the heats of reaction from the component enthalpies
      // (vapour for the first).
      {"USERREACTION", {{{"NR", "2"}, {"KBASE", "1"}, {"RPHASE(1)", "V"}}}},
      // A vapour thermal efficiency with one feed both flashed and a vapour
      // feed (the other a whole liquid feed), and a heat outlet.
      {"CONDENSERVOS", {{{"THERMALEFFTYPE", "Vapor"}, {"ONS", "F1"}, {"ONSVAP", "F1"}, {"OUT_HS.CONNECTED", "true"}}}},
      // A liquid thermal efficiency with one feed flashed and the other a
      // whole liquid feed.
      {"REBOILERVOS", {{{"THERMALEFFTYPE", "Liquid"}, {"ONS", "F1"}, {"ONSVAP", ""}}}},
      {"LHHW",
       {{{"Default:KBASE", "1"},
         {"NR", "2"},
         {"NTERM", "2"},
         {"NTERMS(1)", "2"},
         {"NTERMS(2)", "2"},
         {"CBASIS(1)", "Partial pressure"},
         {"RPHASE(2)", "V"}}}},
      {"PIPE_INT2",
       {{{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}, {"INITIALIZE", "No"}},
        {{"INITIALIZE", "No"}, {"VALIDPHASES", "Liquid-Only"}}}},
      {"PSV_BASE",
       {sites({{"POLYMER_IN_FEED", "Yes"},
               {"DISTRIBUTION", "On"},
               {"RIVIDUVIV", "Yes"},
               {"INLETSTAGPRESSURE", "No"},
               {"STAGCALC", "Ideal HEM (Simpson)"},
               {"FLOW_CALC", "Ideal HEM (DIERS)"}})}},
      {"CALVANESIDE", {{{"RIVIDUVIV", "Yes"}, {"NCSOLID", "1,2"}, {"CISOLID", "1,2"}}}},
      {"CALVANEDYNVOL",
       {sites({{"SOLIDSPRESENT", "Yes"},
               {"NCSOLID", "1,2"},
               {"CISOLID", "1,2"},
               {"NCSOLIDS", "Solid"},
               {"CISOLIDS", "Solid"},
               {"ULTANALCOMPS", "AB"},
               {"ULTANALATTS", "SULFUR"},
               {"SULFANALCOMPS", "AB"},
               {"SULFANALATTS", "PYRITIC"},
               {"PROXANALCOMPS", "AB"},
               {"POLYMERPROP", "true"},
               {"SITES", "1,2"},
               {"SITEATTS", "SSMOM,SZMOM"},
               {"SITESEGATTS", "SSFLOW"}})}},
      {"CRYSTPARAMCFG", {reactions("")}},
      {"CUSTOMREACTION", {{{"NR", "2"}}}},
      {"DOMAINREV", {{{"DISCRETIZATIONMETHOD", "OCFE3"}, {"HIGHESTORDERDERIVATIVE", "2"}}}},
      {"FRGLOBAL", {scheme("", false)}},
      {"FRGLOBAL2", {scheme("", false)}},
      // With the polymer's attributes, with the second moment's balance, with
      // the live segment flow "LEFLOW" (the live chains' dynamic balance),
      // and with a monomer in no other role of the scheme (its rate then
      // stated by the monomer-rate equation).
      {"FRMECH",
       {scheme("FR.", true), with(scheme("FR.", true), mechanism("FR.", everyAttribute)),
        with(scheme("FR.", true), mechanism("FR.", "SFLOW,TMOM,ZMOM")),
        with(scheme("FR.", true), mechanism("FR.", "LEFLOW,SFLOW,SMOM,TMOM,ZMOM")),
        with(scheme("FR.", true), ownMonomer)}},
      {"FRMECH2",
       {scheme("FR.", true), with(scheme("FR.", true), mechanism("FR.", everyAttribute)),
        with(scheme("FR.", true), mechanism("FR.", "SFLOW,TMOM,ZMOM")),
        with(scheme("FR.", true), mechanism("FR.", "LEFLOW,SFLOW,SMOM,TMOM,ZMOM")),
        with(scheme("FR.", true), ownMonomer)}},
      // The second mechanism inside its kinetics, whose gel-effect factors
      // include the one of number 0 that the mechanism's efficiency reads.
      {"FREERADICAL2", {with(scheme("FRM.FR.", true), mechanism("FRM.FR.", everyAttribute))}},
      {"ZNGLOBAL", {{{"NCAT", "1"},          {"CATALYST(1)", "A"},  {"NCOCAT", "1"},
                     {"COCATALYST(1)", "B"}, {"NMON", "1"},         {"MONOMER(1)", "A"},
                     {"NH2", "1"},           {"HYDROGEN(1)", "B"},  {"NPOI", "1"},
                     {"POISON(1)", "A"},     {"NPRECAT", "1"},      {"PRECATALYST(1)", "B"},
                     {"NSOL", "1"},          {"SOLVENT(1)", "A"},   {"NAG", "1"},
                     {"AGENT(1)", "B"},      {"NDONOR", "1"},       {"DONOR(1)", "A"},
                     {"NBYP", "1"},          {"BYPRODUCT(1)", "B"}, {"REACTION(ACT-COCAT)", "Yes"}}}},
      // Two sites, every site, site-segment and catalyst attribute, the
      // chain-length distribution, a scheme (the reference's instance) with
      // two monomers of their own segments, one component in every other
      // role and every reaction switched on; with a terminal-double-bond
      // segment and one of no monomer's, and with the monomers' segments
      // alone (the segments then the monomers' union).
      {"ZIEGLERNATTA4", {zieglerNatta("S1,S2,S3,S4"), zieglerNatta("S1,S2")}},
      {"PBE_MODEL", {reactions("CRYSTPARAM.")}},
      {"NUCLEATION", {reactions("CRYSTPARAM.")}},
      {"PSDGLOBAL",
       {{{"Default:CIPSD_PSDNAME", "P"},
         {"Default:P_INTERVALS", "2"},
         {"Default:P_SIZEOFINTERVAL_1", "0.1"},
         {"Default:P_SIZEOFINTERVAL_2", "0.5"},
         {"Default:P_SIZEOFINTERVAL_3", "1.2"}}}},
      {"PVC",
       {sites({{"INIT_MODE", "Yes"}, {"CHARGESPEC", "Composition"}}),
        sites({{"Default:POLY-ATT", "LCB,SFLOW,SMOM,ZMOM"},
               {"DISTRIBUTION", "On"},
               {"NINI", "1"},
               {"INITIATOR(1)", "A"},
               {"NAG", "1"},
               {"AGENT(1)", "B"},
               {"NINH", "1"},
               {"INHIBITOR(1)", "A"},
               {"NMON", "1"},
               {"MONOMER(1)", "B"},
               {"DBNINI", "1"},
               {"DBINITIATOR(1)", "A"},
               {"NSIDERXNS", "1"},
               {"SIDERXN(1).PHASESET", "Liquid1"}})}},
      // With every attribute (the live segment flows and second moment),
      // and with the second moment's own balance.
      {"PVC_FRMECH", {phase(everyAttribute, "LEFLOW,LSFLOW,SFLOW"), phase("SFLOW,TMOM,ZMOM", "SFLOW")}},
      {"PVC_FREERADICAL", {{{"REACTION(INIT-DEC)", "Yes"}, {"GELEFFECT(PROPAGATION)", "Yes"}}}},
      {"REACTORBASE2", {solids({{"RTYPE", "PFR"}}), solids({{"RTYPE", "CSTR"}})}},
      {"SOLUBILITY",
       {with(reactions("CRYSTPARAM."), {{"SATURATIONCALCMETHOD", "Chemistry"}}),
        with(reactions("CRYSTPARAM."), {{"SATURATIONCALCMETHOD", "Solubility Function"},
                                        {"SOLUBILITYDATATYPE", "Ratio"},
                                        {"SOLUBILITYBASIS", "Solution"}})}},
      {"TEEMIXER", {sites({{"POLYMER_IN_FEED", "Yes"}, {"DISTRIBUTION", "On"}})}},
      {"TEESPLITTER", {sites({{"POLYMER_IN_FEED", "Yes"}, {"DISTRIBUTION", "On"}})}},
  };
  std::vector<kvt::DriveOptions> out;
  auto it = table.find(type);
  if (it == table.end()) return out;
  for (const Line& line : it->second) {
    kvt::DriveOptions o = ContainerSettings(type);
    o.settings.insert(o.settings.end(), line.begin(), line.end());
    out.push_back(o);
  }
  return out;
}

// Option parameters of an object: string parameters with a valid set, and
// integer parameters whose type gives them a valid set (property VALID). An
// external option (the container's, which the holder supplies) counts too:
// a setting of it reaches the holder's member.
inline void OptionValues(KX_Type& top, std::vector<std::pair<std::string, std::vector<std::string>>>& out) {
  auto* c = dynamic_cast<KX_Container*>(&top);
  if (!c) return;
  for (KX_Containable* member : c->Properties()) {
    KX_Containable* m = member;
    std::unique_ptr<KX_Type> stand;
    if (auto* e = dynamic_cast<KX_ExternalBase*>(member)) {
      stand.reset(e->NewDefaultExternal());
      if (!stand) continue;
      m = stand.get();
    }
    if (auto* p = dynamic_cast<KX_STRINGPARAMETER*>(m)) {
      if (p->VALID().v().SetSize() == 0) continue;
      out.emplace_back(member->Name(), p->VALID().v().Strings());
    } else if (auto* n = dynamic_cast<KX_INTEGERPARAMETER*>(m)) {
      auto* valid = dynamic_cast<KX_SetVarParamProp*>(n->FindProperty("VALID"));
      if (!valid || valid->v().SetSize() == 0) continue;
      std::vector<std::string> values;
      for (int k : valid->v().Integers()) values.push_back(std::to_string(k));
      out.emplace_back(member->Name(), values);
    }
  }
}

// The sweep's configurations of a type besides its defaults: each value of
// each option (OptionValues) set alone over the container's settings, each
// with its description ("NAME=value").
inline std::vector<std::pair<std::string, kvt::DriveOptions>> OptionConfigurations(const std::string& type,
                                                                                   KX_Type* (*factory)()) {
  std::vector<std::pair<std::string, kvt::DriveOptions>> out;
  KX_Type* probe = factory();
  if (!probe) return out;
  std::vector<std::pair<std::string, std::vector<std::string>>> options;
  OptionValues(*probe, options);
  probe->Release();
  for (const auto& option : options)
    for (const auto& value : option.second) {
      kvt::DriveOptions o = ContainerSettings(type);
      o.settings.emplace_back(option.first, value);
      out.emplace_back(option.first + "=" + value, o);
    }
  return out;
}

}  // namespace sweep
