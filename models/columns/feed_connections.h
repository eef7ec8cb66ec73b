// The names of a feed set (ONS, ONSVAP, ABOVES, ...) whose feeds a column
// stage reads through the connection ports of a multiport (FON, FAB). A name
// that is no connection of the multiport has no port: every statement and
// every sum term that would read the port is left out for that name, while
// the feed's other statements stand. While the equations are announced the
// stage reports, once per such name, what was left out for it.
#pragma once
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/equations.h"
#include "members/multiport.h"

namespace kx::columns {

class FeedConnections {
 public:
  // `names` and `connections` are read through the sink, as the equations
  // read them.
  FeedConnections(EqnSink& s, KX_STRINGSET& names, const char* portName, KX_MULTIPORT_BaseType& port);
  FeedConnections(const FeedConnections&) = delete;
  FeedConnections& operator=(const FeedConnections&) = delete;

  const KX_SetValue& Names() const { return m_names; }
  // Whether `name` has a connection port. When it has none, `left` (the
  // labels of the statements that would read it) is noted as left out.
  bool Reaches(const char* name, std::initializer_list<const char*> left);
  // The names of `names` that have a connection port, in the set's order: a
  // sum over their ports. `left` (the sums' description) is noted for the
  // others.
  KX_SetValue Walked(const KX_SetValue& names, const char* left);
  // The reports, one per name that is not a connection and had something
  // left out; made while announcing only (`owner`: the stage's full name).
  void Report(const std::string& owner) const;

  // The names this thread's feed sets compared with those noted before them
  // to find a name among them: a few for each name noted, however many
  // were noted.
  static unsigned long NamesCompared();

 private:
  struct Missing {
    std::string name;
    std::vector<std::string> left;
  };
  // Names compared as written (counted in NamesCompared).
  struct SameName {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  void Note(const char* name, const char* left);
  bool m_announcing;
  std::string m_setName;
  std::string m_portName;
  KX_SetValue m_names;
  KX_SetValue m_connections;
  // The names noted, in the order first noted, and where each is in it.
  std::vector<Missing> m_missing;
  std::unordered_map<std::string, std::size_t, std::hash<std::string>, SameName> m_missingAt;
};

// A feed flash's composition, the feed port's over the components the two
// share (group g); left out for a feed without a port.
template <class Flash>
void FeedComposition(EqnSink& s, FeedConnections& feeds, KX_KX_MIMATERIALPORT& port, const char* name, Flash& flash,
                     int g, const char* label) {
  if (!feeds.Reaches(name, {label})) return;
  KX_MATERIALPORT& feed = port.CONNECTION(name);
  for (KX_StringSetIter k(Intersection(s.val(static_cast<KX_STRINGSET&>(flash.ComponentList)),
                                       s.val(static_cast<KX_STRINGSET&>(feed.ComponentList))));
       k.Next();)
    s.Eq(g, label, flash.Z(k.v()) - feed.Z(k.v()));
}

// The names of a stage's whole liquid feeds: ONS_TOT less ONS, then less
// ONSVAP.
template <class Stage>
KX_StrSetValue LiquidFeedNames(EqnSink& s, Stage& st) {
  KX_StrSetValue liquid(s.val(st.ONS_TOT));
  liquid -= s.val(st.ONS);
  liquid -= s.val(st.ONSVAP);
  return liquid;
}

// Reports each whole feed (of ONSVAP, or a liquid feed) named without a
// connection port of FON, whose terms the sums over the feeds' ports leave
// out.
template <class Stage>
void ReportWholeFeedsWithoutPorts(EqnSink& s, Stage& st) {
  FeedConnections vapour(s, st.ONSVAP, "FON", st.FON);
  vapour.Walked(vapour.Names(), "its terms of any sum over the vapour feeds (ONSVAP)");
  vapour.Report(st.FullName());
  FeedConnections liquid(s, st.ONS_TOT, "FON", st.FON);
  liquid.Walked(LiquidFeedNames(s, st), "its terms of any sum over the liquid feeds (ONS_TOT less ONS and ONSVAP)");
  liquid.Report(st.FullName());
}

}  // namespace kx::columns
