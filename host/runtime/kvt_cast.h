// dynamic_cast remembered per most-derived class. The host walks every
// member of every object many times over (binding links, collecting the
// objects to drive, registering and releasing members); a plain
// dynamic_cast walks the class hierarchy each time and compares type names
// across libraries at every step. The first cast of an object of a given
// class here does that once and keeps the answer (null, or the offset of the
// target within the object); later casts of objects of that class read it.
// Classes here have no virtual bases, so the offset is the same for every
// object of a class.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace kvt {

// Local to the host library: no other library shares its tables.
template <class To, class From>
__attribute__((visibility("hidden"))) To* TypeCast(From* object) {
  static_assert(std::is_polymorphic<From>::value, "a cast by the object's class needs a polymorphic source");
  if (!object) return nullptr;
  constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
  using Byte = std::conditional_t<std::is_const<From>::value, const char, char>;
  struct Table {
    std::mutex lock;
    std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  };
  // Never destroyed: objects released while the process ends still cast.
  static Table* const table = new Table;
  const std::type_info* type = &typeid(*object);
  // Each thread keeps the offsets it used last in a small table of its own,
  // indexed by the address of the class's type information: most casts find
  // their class there without taking the lock.
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static thread_local Slot recent[256];
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(type);
  Slot& slot = recent[((address >> 4) ^ (address >> 12)) & 255u];
  std::ptrdiff_t offset;
  if (slot.type == type) {
    offset = slot.offset;
  } else {
    std::lock_guard<std::mutex> hold(table->lock);
    auto it = table->offsets.find(type);
    if (it == table->offsets.end()) {
      To* cast = dynamic_cast<To*>(object);
      it = table->offsets.emplace(type, cast ? reinterpret_cast<Byte*>(cast) - reinterpret_cast<Byte*>(object) : kNot)
               .first;
    }
    offset = it->second;
    slot.type = type;
    slot.offset = offset;
  }
  if (offset == kNot) return nullptr;
  return reinterpret_cast<To*>(reinterpret_cast<Byte*>(object) + offset);
}

}  // namespace kvt
