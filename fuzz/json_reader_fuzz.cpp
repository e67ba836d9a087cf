// The guarded JSON reader against the library it wraps: whatever the library reads within
// the limits, the reader builds the same value; everything else it refuses, with the byte.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/system/json_reader.h"

namespace {

// Deepest nesting outside texts, counted the simple way.
int Depth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  nlohmann::ordered_json read;
  std::string error;
  const bool ok = platform::ReadJson(text, "input", read, error);
  fuzz::Check(ok == error.empty(), "the reader's outcome and its error disagree");
  if (!ok) {
    fuzz::Check(error.starts_with("input "), "an error does not name its source first");
    fuzz::Check(error.find(" at byte ") != std::string::npos || error.ends_with(" is empty") ||
                    error.find(" is larger than ") != std::string::npos,
                "an error names no byte");
  }
  const bool inLimits = text.find('\0') == std::string_view::npos && Depth(text) <= platform::kJsonMaxDepth;
  if (!inLimits) {
    fuzz::Check(!ok, "the reader took a text past its limits");
    return 0;
  }
  // Within the limits the library's own parse is safe to run and to compare with.
  const auto library = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  fuzz::Check(ok == !library.is_discarded(), "the reader and the library disagree on whether the text is JSON");
  if (ok) fuzz::Check(read == library, "the reader built another value than the library");
  return 0;
}
