#pragma once
// The simple (unqualified) name of a type, for log lines and object names.
#include <string>
#include <typeinfo>

namespace platform {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

}  // namespace platform
