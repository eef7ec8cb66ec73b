#include "models/columns/feed_connections.h"

#include <algorithm>

#include "frame/report.h"

namespace kx::columns {

FeedConnections::FeedConnections(EqnSink& s, KX_STRINGSET& names, const char* portName, KX_MULTIPORT_BaseType& port)
    : m_announcing(!s.Sending()),
      m_setName(names.Name()),
      m_portName(portName),
      m_names(s.val(names)),
      m_connections(s.val(port.ConnectionSet())) {}

void FeedConnections::Note(const char* name, const char* left) {
  auto missing = std::find_if(m_missing.begin(), m_missing.end(), [&](const Missing& m) { return m.name == name; });
  if (missing == m_missing.end()) missing = m_missing.insert(m_missing.end(), Missing{name, {}});
  if (std::find(missing->left.begin(), missing->left.end(), left) == missing->left.end())
    missing->left.emplace_back(left);
}

bool FeedConnections::Reaches(const char* name, std::initializer_list<const char*> left) {
  if ((name <= m_connections) != 0) return true;
  for (const char* l : left) Note(name, l);
  return false;
}

KX_SetValue FeedConnections::Walked(const KX_SetValue& names, const char* left) {
  for (KX_StringSetIter n(names); n.Next();)
    if (!((n.v() <= m_connections) != 0)) Note(n.v(), left);
  return Intersection(names, m_connections);
}

void FeedConnections::Report(const std::string& owner) const {
  if (!m_announcing) return;
  for (const Missing& m : m_missing) {
    std::string left;
    for (std::size_t k = 0; k < m.left.size(); ++k)
      left += (k == 0 ? "" : k + 1 == m.left.size() ? " and " : ", ") + m.left[k];
    ReportFault(owner + ": " + m_setName + " names \"" + m.name + "\", which is not a connection of " + m_portName +
                "; what reads its port is left out for it: " + left);
  }
}

}  // namespace kx::columns
