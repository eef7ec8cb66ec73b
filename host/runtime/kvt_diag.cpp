#include "kvt_diag.h"

#include <atomic>
#include <functional>

#include "kvt_session.h"

namespace kvt {
namespace {
std::atomic<unsigned long> g_generations{0};

// The messages in the order they came, and an index of them: a fault
// repeated in a loop is kept once (the list stays readable), found without
// a walk over the list (a type may report hundreds of thousands of distinct
// faults). The index is open addressing over a power-of-two table, each
// slot a message's hash and its position in the list plus one (0: empty),
// so a message is held once and a lookup reads one slot or a few.
struct DiagnosticState {
  struct Slot {
    std::size_t hash;
    std::size_t at;
  };
  std::vector<std::string> messages;
  std::vector<Slot> slots;
  unsigned long generation = ++g_generations;

  // The slot of a message: the one holding it, or the empty one where it
  // goes.
  Slot& SlotOf(const std::string& message, std::size_t hash) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots[i];
      if (slot.at == 0 || (slot.hash == hash && messages[slot.at - 1] == message)) return slot;
    }
  }
  // Lays the index out again for the messages kept, in a table of at least
  // twice their number plus `more` (the table is made before anything
  // changes, so a failure to make it leaves the index as it was).
  // A table that grows takes its slots from the table before it, by the
  // hashes they hold (the messages themselves are not read again); one laid
  // out after messages were forgotten (no table) hashes the messages kept.
  void Index(std::size_t more) {
    std::size_t size = 16;
    while (size < 2 * (messages.size() + more)) size *= 2;
    std::vector<Slot> table(size, Slot{0, 0});
    const std::size_t mask = size - 1;
    const auto place = [&table, mask](const Slot& slot) {
      std::size_t i = slot.hash & mask;
      while (table[i].at != 0) i = (i + 1) & mask;
      table[i] = slot;
    };
    if (!slots.empty()) {
      for (const Slot& slot : slots)
        if (slot.at != 0) place(slot);
    } else {
      for (std::size_t p = 0; p < messages.size(); ++p) place(Slot{std::hash<std::string>()(messages[p]), p + 1});
    }
    slots.swap(table);
  }
};
DiagnosticState& State() { return CurrentSession().Get<DiagnosticState>(); }
}  // namespace

void Diagnose(const std::string& message) {
  DiagnosticState& state = State();
  if (state.slots.size() < 2 * (state.messages.size() + 1)) state.Index(state.messages.size() + 1);
  const std::size_t hash = std::hash<std::string>()(message);
  DiagnosticState::Slot& slot = state.SlotOf(message, hash);
  if (slot.at != 0) return;
  // A copy of the message's own length (the text given was built by joining
  // pieces, with room to spare).
  state.messages.push_back(message);
  slot = DiagnosticState::Slot{hash, state.messages.size()};
}
const std::vector<std::string>& Diagnostics() { return State().messages; }
void ClearDiagnostics() {
  DiagnosticState& state = State();
  state.messages.clear();
  state.slots.clear();
  state.generation = ++g_generations;
}
void DropDiagnosticsAfter(std::size_t count) {
  DiagnosticState& state = State();
  if (state.messages.size() <= count) return;
  state.generation = ++g_generations;
  state.messages.resize(count);
  // The index lays itself out again at the next message.
  state.slots.clear();
}
unsigned long DiagnosticsGeneration() { return State().generation; }
}  // namespace kvt

extern "C" void kvtReportLibraryFault(const char* message) { kvt::Diagnose(message ? message : ""); }
