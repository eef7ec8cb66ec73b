// A text cut at a separator into its non-empty parts ("a,,b," gives a and b),
// for lists the project's own data gives (the property package's aliases);
// a list a user gives is read by kvt::ReadNames, which refuses an empty name.
#pragma once
#include <string>
#include <vector>

namespace inspect {

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace inspect
