// The value a test gives a member at a point of its own: drawn from a hash of
// the member's name, so that a term with the wrong sign, factor or member
// moves the value of the tree that reads it.
#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// The FNV-1a hash of a text.
inline std::uint64_t NameHash(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
  return h;
}

// A member's value: from 1 to 3 in size, of either sign unless positive is
// asked for, never zero.
inline double MemberValue(const std::string& path, bool positive = false) {
  const std::uint64_t h = NameHash(path);
  const double size = 1.0 + 2.0 * static_cast<double>((h >> 8) % 1000003) / 1000003.0;
  return (h & 1) && !positive ? -size : size;
}

}  // namespace testing_support
