/*
 * Demangles a type's run-time name and strips it to the bare class name; where demangling fails,
 * the raw name goes through the same cuts.
 */
#include "platform/system/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop template arguments, then namespaces.
  if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  // Template arguments are already gone here: in a::B<c::D> the last "::" would otherwise be the
  // one inside the brackets.
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace platform
