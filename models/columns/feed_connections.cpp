/*
 * Collects the names of one feed set that lack a connection port and turns them into one fault
 * report each. The constructor reads names and connections through the sink; Reaches and Walked
 * test against those connections and hand failures to Note. Report sees only what has been noted
 * so far, so it must follow the statements that use the ports.
 */
#include "models/columns/feed_connections.h"

#include <algorithm>

#include "frame/report.h"

namespace kx::columns {
namespace {
// This thread's count of names compared (FeedConnections::NamesCompared).
thread_local unsigned long t_namesCompared = 0;
}  // namespace

bool FeedConnections::SameName::operator()(const std::string& a, const std::string& b) const {
  ++t_namesCompared;
  return a == b;
}

unsigned long FeedConnections::NamesCompared() { return t_namesCompared; }

FeedConnections::FeedConnections(EqnSink& s, KX_STRINGSET& names, const char* portName, KX_MULTIPORT_BaseType& port)
    : m_announcing(!s.Sending()),
      m_setName(names.Name()),
      m_portName(portName),
      m_names(s.val(names)),
      m_connections(s.val(port.ConnectionSet())) {}

void FeedConnections::Note(const char* name, const char* left) {
  // A name is found among those noted before it by its hash, not by a
  // search along them.
  const auto [at, added] = m_missingAt.emplace(name, m_missing.size());
  // emplace leaves an existing entry alone, so a repeated name keeps its index; for a new one, the
  // size taken before this push is its position.
  if (added) m_missing.push_back(Missing{name, {}});
  // What a name leaves out is a few labels: searched along.
  std::vector<std::string>& lefts = m_missing[at->second].left;
  if (std::find(lefts.begin(), lefts.end(), left) == lefts.end()) lefts.emplace_back(left);
}

bool FeedConnections::Reaches(const char* name, std::initializer_list<const char*> left) {
  if ((name <= m_connections) != 0) return true;
  for (const char* l : left) Note(name, l);
  return false;
}

// Takes its own `names` because a caller may walk a subset of the feed set, and may discard the
// result, calling only for the notes.
KX_SetValue FeedConnections::Walked(const KX_SetValue& names, const char* left) {
  for (KX_StringSetIter n(names); n.Next();)
    if (!((n.v() <= m_connections) != 0)) Note(n.v(), left);
  return Intersection(names, m_connections);
}

void FeedConnections::Report(const std::string& owner) const {
  // Notes gather in either mode; this test alone keeps a sending pass from reporting them.
  if (!m_announcing) return;
  for (const Missing& m : m_missing) {
    std::string left;
    // Three labels A, B, C join as "A, B and C": at k = 2, k + 1 equals the size.
    for (std::size_t k = 0; k < m.left.size(); ++k)
      left += (k == 0 ? "" : k + 1 == m.left.size() ? " and " : ", ") + m.left[k];
    ReportFault(owner + ": " + m_setName + " names \"" + m.name + "\", which is not a connection of " + m_portName +
                "; what reads its port is left out for it: " + left);
  }
}

}  // namespace kx::columns
