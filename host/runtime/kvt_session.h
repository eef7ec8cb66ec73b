// One session of the stand-in host: everything it keeps between calls
// (diagnostics, assignment records, connections made by assignments, the
// flowsheet, the component lists, the routine registry, the pattern buffers,
// the simulation time and the procedure settings) lives in the session that
// is current on the calling thread, so that two sessions cannot interfere.
//
// Each part of the host keeps its own state type and reaches it with
// CurrentSession().Get<State>(); the session makes a part on its first use
// and destroys the parts in the reverse order of their making.
//
// A thread that makes no session current uses the process's default
// session (so do the threads of a program that never makes one). The runtime's equation-group counter
// KX_ModelType::m_stLastGroup is a static member of the platform's model base: the session keeps its value while
// another session is current on the thread, and restores it when it becomes current again. Threads share it, so
// sessions on two threads may hold records, lists and routines at once but not drive models at once.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace kvt {

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The state of one part of the host in this session, made on first use.
  // A part made already is read from a table of fixed room by its slot, without
  // a look at the owning list (the host asks for its parts on every
  // assignment and diagnostic).
  template <class State>
  State& Get() {
    static const std::size_t slot = NewSlot();
    if (slot < kKeptSlots && m_kept[slot]) return *static_cast<State*>(m_kept[slot]);
    if (slot >= m_parts.size() || !m_parts[slot]) Make(slot, [] { return std::shared_ptr<void>(new State()); });
    return *static_cast<State*>(m_parts[slot].get());
  }
  // The same for a part that owns one of the reserved slots (each State its
  // own): its slot is known where it is asked for, so the part made already
  // is one load.
  static constexpr std::size_t kAssignmentsSlot = 0;  // the assignment records
  static constexpr std::size_t kReservedSlots = 1;
  template <class State, std::size_t kSlot>
  State& GetReserved() {
    static_assert(kSlot < kReservedSlots, "a reserved slot");
    if (void* kept = m_kept[kSlot]) return *static_cast<State*>(kept);
    Make(kSlot, [] { return std::shared_ptr<void>(new State()); });
    return *static_cast<State*>(m_kept[kSlot]);
  }

 private:
  friend class SessionScope;
  static std::size_t NewSlot();
  void Make(std::size_t slot, const std::function<std::shared_ptr<void>()>& make);

  // The parts of the first slots as plain pointers, each set while its part
  // in m_parts lives (null before it is made and once it goes).
  static constexpr std::size_t kKeptSlots = 32;
  static_assert(kReservedSlots <= kKeptSlots, "the reserved slots are kept slots");
  void* m_kept[kKeptSlots] = {};
  std::vector<std::shared_ptr<void>> m_parts;  // by slot
  std::vector<std::size_t> m_order;            // slots in the order their parts were made
  int m_lastGroup = 0;                         // m_stLastGroup while the session is not current
};

namespace session_detail {
// The session current on this thread, null until the thread first asks for
// one without having made one current. Read at a fixed offset in the static
// thread-local block (CMakeLists.txt says why it may), inline at every
// look-up of a session's part. A plain pointer, constant-initialised: as
// __thread it is read without a check for a thread-local initialiser.
extern __attribute__((tls_model("initial-exec"))) __thread Session* t_current;
// The process's default session, made current on the thread that asks.
Session& FirstSession();
}  // namespace session_detail

// The session current on this thread.
inline Session& CurrentSession() {
  Session* current = session_detail::t_current;
  return current ? *current : session_detail::FirstSession();
}

// Makes a session current on this thread for the scope's lifetime; the one
// current before becomes current again when the scope ends.
class SessionScope {
 public:
  explicit SessionScope(Session& session);
  ~SessionScope();
  SessionScope(const SessionScope&) = delete;
  SessionScope& operator=(const SessionScope&) = delete;

 private:
  Session* m_previous;
  Session* m_session;
};

}  // namespace kvt
