#pragma once
// A 64-bit FNV-1a hash for telling two inputs apart (the game's data, the settings of a
// run). It guards against mistakes, not against someone forging a match.
//
//   platform::Fingerprint print;
//   print.AddField("catalogs/hat.json");
//   print.AddField(bytes);
//   print.hex();  // "9c3e0a7d41b2f508"
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Fingerprint {
 public:
  void Add(std::string_view bytes);
  // The length, then the bytes: ("ab", "c") and ("a", "bc") differ.
  void AddField(std::string_view bytes);
  uint64_t value() const { return hash_; }
  // Sixteen lower-case hex digits.
  std::string hex() const;

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace platform
