/*
 * Both helpers only build or store text; what a failed write means for the run is left to the
 * caller.
 */
#include "app/content_files.h"

#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

namespace content_tool {

bool WriteText(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
  std::error_code ec;
  // `ec` keeps this from throwing; a folder that could not be made shows as a failed open below.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << text;
  if (!stream) {
    err << file.string() << ": cannot be written\n";
    return false;
  }
  return true;
}

std::string AddressTableText(const nlohmann::json& table) {
  std::string text = "{";
  bool first = true;
  for (const auto& [address, row] : table.items()) {
    text += first ? "\n  " : ",\n  ";
    first = false;
    text += nlohmann::json(address).dump() + ": " + row.dump();
  }
  text += "\n}\n";
  return text;
}

}  // namespace content_tool
