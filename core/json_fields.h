#pragma once
// Strict readers for the fields of saved records (include from .cpp files only: it pulls in
// the whole JSON library). Each reads `object[key]` into `out` when the key is present and
// leaves `out` as it was when it is absent; a value of another JSON type, or a number that
// does not fit, fails with the key named in `error`.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::json_fields {

inline bool Fail(std::string& error, const char* key, const char* expected) {
  error = std::string("\"") + key + "\" is not " + expected;
  return false;
}

inline bool ToInt32(const nlohmann::json& value, int32_t& out) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  return false;
}

inline bool ReadInt32(const nlohmann::json& object, const char* key, int32_t& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  return ToInt32(*it, out) || Fail(error, key, "a whole number in the 32-bit range");
}

// Enumerations are stored as their numbers; any int32 is kept (an unknown value reads as
// "not that kind" to the code that tests it, rather than losing the whole record).
template <class E>
bool ReadEnum(const nlohmann::json& object, const char* key, E& out, std::string& error) {
  int32_t number = static_cast<int32_t>(out);
  if (!ReadInt32(object, key, number, error)) return false;
  out = static_cast<E>(number);
  return true;
}

inline bool ReadBool(const nlohmann::json& object, const char* key, bool& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) return Fail(error, key, "true or false");
  out = it->get<bool>();
  return true;
}

// null is the zero value of a text and reads as empty.
inline bool ReadString(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (it->is_null()) {
    out.clear();
    return true;
  }
  if (!it->is_string()) return Fail(error, key, "a text");
  out = it->get<std::string>();
  return true;
}

inline bool ReadInt32List(const nlohmann::json& object, const char* key, std::vector<int32_t>& out,
                          std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (it->is_null()) {  // the zero value of a list: empty, never absent
    out.clear();
    return true;
  }
  if (!it->is_array()) return Fail(error, key, "a list of numbers");
  std::vector<int32_t> values;
  values.reserve(it->size());
  for (const auto& element : *it) {
    int32_t number = 0;
    if (!ToInt32(element, number)) return Fail(error, key, "a list of 32-bit whole numbers");
    values.push_back(number);
  }
  out = std::move(values);
  return true;
}

}  // namespace game::json_fields
