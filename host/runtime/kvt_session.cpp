#include "kvt_session.h"

#include <atomic>
#include <mutex>

#include "kvt_model.h"

namespace kvt {
namespace {
// The session of the threads that make none current.
Session& DefaultSession() {
  static Session session;
  return session;
}
// Guards the exchange of the group counter as sessions become current on
// several threads (the drives themselves share the platform's counter).
std::mutex g_groupExchange;
}  // namespace

namespace session_detail {
__attribute__((tls_model("initial-exec"))) __thread Session* t_current = nullptr;
// A thread that has made no session current uses the default one from its
// first look-up on; the session a scope makes current replaces it until the
// scope ends, as it would replace none.
Session& FirstSession() {
  t_current = &DefaultSession();
  return *t_current;
}
}  // namespace session_detail
using session_detail::t_current;

Session::Session() = default;

Session::~Session() {
  // A part going may reach another (the flowsheet's objects report through
  // the diagnostics) and so make it again: such parts go in a later round.
  while (!m_order.empty()) {
    const std::size_t slot = m_order.back();
    m_order.pop_back();
    std::shared_ptr<void> part;
    part.swap(m_parts[slot]);
    if (slot < kKeptSlots) m_kept[slot] = nullptr;
    part.reset();
  }
}

std::size_t Session::NewSlot() {
  static std::atomic<std::size_t> next{kReservedSlots};
  return next++;
}

void Session::Make(std::size_t slot, const std::function<std::shared_ptr<void>()>& make) {
  if (slot >= m_parts.size()) m_parts.resize(slot + 1);
  m_parts[slot] = make();
  if (slot < kKeptSlots) m_kept[slot] = m_parts[slot].get();
  m_order.push_back(slot);
}

SessionScope::SessionScope(Session& session) : m_previous(t_current), m_session(&session) {
  std::lock_guard<std::mutex> hold(g_groupExchange);
  CurrentSession().m_lastGroup = KX_ModelType::m_stLastGroup;
  KX_ModelType::m_stLastGroup = session.m_lastGroup;
  t_current = &session;
}

SessionScope::~SessionScope() {
  std::lock_guard<std::mutex> hold(g_groupExchange);
  m_session->m_lastGroup = KX_ModelType::m_stLastGroup;
  t_current = m_previous;
  KX_ModelType::m_stLastGroup = CurrentSession().m_lastGroup;
}

}  // namespace kvt
