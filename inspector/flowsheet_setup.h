// What the inspector's command line puts in the flowsheet before the type is
// driven: the default component list with its options, the named structure
// instances with settings of their own, and the names each multiport of the
// type is connected under.
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kvt_driver.h"

namespace inspect {

// A text with the blanks around it taken off, as they are around a name or
// a value on the command line.
std::string Trimmed(const std::string& s);

// "" when every name may name a connection; else what a name may not hold
// (=, ( or ), which the path of a connection's member would cut at).
std::string ConnectionNameFault(const std::vector<std::string>& names);

using Setting = std::pair<std::string, std::string>;

class FlowsheetSetup {
 public:
  // --components A,B: the names of the default list; --components LIST=A,B
  // the names of the list LIST (Solid=AB), which the types name by their
  // own list names. False, with what was expected, for a malformed list or a
  // list given twice.
  bool SetComponents(const std::string& text, std::string& why);
  // The names of a list already read (a case file's "components LIST A,B"):
  // of the default list where `list` is empty or names it, `given` its text
  // as a refusal shows it. False, with the reason, for a list given before
  // (the default list once, however it is named).
  bool SetComponentList(const std::string& list, std::vector<std::string> names, std::string& why,
                        const std::string& given = "");
  // The lists named so (LIST, its names), in the order given.
  const std::vector<std::pair<std::string, std::vector<std::string>>>& NamedLists() const { return m_namedLists; }
  // The options that gave the default list ("--components", "--list-option
  // POLYMER=..."), in the order given, each with the option of the list it
  // gave ("" for the component names): none where it was not given.
  std::vector<std::pair<std::string, std::string>> DefaultListGiven() const;
  // --list-option OPTION=A,B: one option of the default list (POLYMER,
  // SEGMENTS, SITES, POLY-ATT, CATA-ATT, ... or a distribution option), its
  // value a set of names. False, with what was expected, for an option the
  // lists do not have, a malformed set, or an option given twice.
  bool AddListOption(const std::string& text, std::string& why);
  // --connect PORT=A,B: names for one multiport, added to those of an
  // earlier --connect of the same port. False, with the reason ("takes ..."
  // or "PORT ..."), for a malformed list or a name the port is already
  // connected under. The names of every --connect of a port are counted
  // together, each option's as it is taken (its commas and one): once they
  // pass the most a port may have, the port's names are no longer read, and
  // ConnectionsRefused names the port with all the names given to it.
  bool AddConnection(const std::string& text, std::string& why);
  // Names already read for one multiport (a case file's "connect PORT A,B"),
  // `given` of them counted towards the port's most: as AddConnection takes
  // them once it has read them.
  bool AddConnectionNames(const std::string& port, const std::vector<std::string>& names, std::size_t given,
                          std::string& why);
  // "" while each port's names are within the most; else, for the first
  // port past it, "PORT takes at most N connection names: ..." with the
  // number of names all its options gave. Asked once every option is taken.
  std::string ConnectionsRefused() const;
  // The same for one port ("" while it is within the most).
  std::string ConnectionRefused(const std::string& port) const;
  // The sizes of the lists given, as the options name them, each list with
  // the names it was given: "--components: 2000 names", "--components
  // Solid: 3 names", "--list-option SEGMENTS: 40 names", "--connect FEEDS:
  // 12 names".
  std::vector<std::string> ListSizes() const;
  // --structure NAME=TYPE.
  bool AddStructure(const std::string& text, std::string& why);

  const std::vector<Setting>& Structures() const { return m_structures; }
  const std::vector<std::pair<std::string, std::vector<std::string>>>& Connections() const { return m_connections; }

  // Defines the lists named on the command line, and the default component
  // list (the --components names, with the options given) when --components
  // or a list option was given. Done
  // after the named lists the library's types name by default
  // (DefineNamedComponentLists) and before anything is driven: the
  // structure instances read their lists as the type does.
  void DefineDefaultList() const;

  // The settings of each structure instance, in the order of Structures():
  // those whose path begins with its name (ignoring case), taken out of
  // `settings` with that first part removed ("ZN1.NCAT" sets NCAT of ZN1).
  std::vector<std::vector<Setting>> TakeStructureSettings(std::vector<Setting>& settings) const;
  // The same, with where each setting was given (a case file's "FILE:LINE",
  // at the same place as in `settings`, none past its end for the command
  // line's) taken out alike: each instance's at the same place as its
  // settings, in `ownGivenAt`, the rest left at theirs in `givenAt`.
  std::vector<std::vector<Setting>> TakeStructureSettings(std::vector<Setting>& settings,
                                                          std::vector<std::string>& givenAt,
                                                          std::vector<std::vector<std::string>>& ownGivenAt) const;
  // The same, with where each setting stood in `settings` as given: the
  // rest's places in `places`, each instance's in `ownPlaces`, at the same
  // places as the settings.
  std::vector<std::vector<Setting>> TakeStructureSettings(std::vector<Setting>& settings,
                                                          std::vector<std::string>& givenAt,
                                                          std::vector<std::vector<std::string>>& ownGivenAt,
                                                          std::vector<std::size_t>& places,
                                                          std::vector<std::vector<std::size_t>>& ownPlaces) const;

  // The names this thread's setups compared with one another (ignoring
  // case) to find a name among those given before it: the work that grows
  // with the number of options given.
  static unsigned long NamesCompared();

 private:
  // Names compared ignoring case, as the command line's names are: each
  // option is looked up among those given before it in a time that grows
  // with the log of their number.
  struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  // Where each name is in its list.
  using Places = std::map<std::string, std::size_t, NameLess>;
  // The names given to a port so far (0 for a port not given).
  std::size_t Given(const std::string& port) const;
  bool m_componentsGiven = false;
  std::vector<std::string> m_components;
  std::vector<std::pair<std::string, std::vector<std::string>>> m_namedLists;
  std::vector<std::pair<std::string, std::vector<std::string>>> m_listOptions;
  std::vector<Setting> m_structures;
  std::vector<std::pair<std::string, std::vector<std::string>>> m_connections;
  // The names given to each port of m_connections, at the same place.
  std::vector<std::size_t> m_connectionNamesGiven;
  // The names each port is connected under, at the same place.
  std::vector<std::set<std::string, NameLess>> m_connectedUnder;
  Places m_namedListAt, m_listOptionAt, m_structureAt, m_connectionAt;
};

}  // namespace inspect
