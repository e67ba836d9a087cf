#pragma once
// Writing the content tool's files: a text file (its folders made), and the address table in
// its one-entry-a-line form.
#include <filesystem>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace content_tool {

// Writes `text` to `file`; a failure is one line on `err`.
bool WriteText(const std::filesystem::path& file, const std::string& text, std::ostream& err);
// The address table as the game ships it: one entry a line, sorted by address.
std::string AddressTableText(const nlohmann::json& table);

}  // namespace content_tool
