#pragma once
// Small text helpers shared by the readers of keys and names.
#include <string>
#include <string_view>

namespace platform {

// `text` with A-Z turned into a-z (keys and names are ASCII).
inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace platform
