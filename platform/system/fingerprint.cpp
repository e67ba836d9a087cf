/*
 * Folds bytes one at a time into a running 64-bit state, so the order of calls matters and hex()
 * can be read between them.
 */
#include "platform/system/fingerprint.h"

#include <cstdio>

namespace platform {

void Fingerprint::Add(std::string_view bytes) {
  for (const char c : bytes) {
    hash_ ^= static_cast<unsigned char>(c);
    hash_ *= 0x100000001b3ULL;
  }
}

void Fingerprint::AddField(std::string_view bytes) {
  // "ab" goes in as "2:ab".
  const std::string length = std::to_string(bytes.size()) + ":";
  Add(length);
  Add(bytes);
}

std::string Fingerprint::hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace platform
