#include "platform/system/json_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// "byte 17 (line 2, column 5)" for the 1-based byte `position` of `text`.
std::string Where(std::string_view text, size_t position) {
  if (position < 1) position = 1;
  size_t line = 1;
  size_t column = 1;
  const size_t end = std::min(position - 1, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "byte " + std::to_string(position) + " (line " + std::to_string(line) + ", column " +
         std::to_string(column) + ")";
}

std::string SizeText(size_t bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// What the JSON library is never shown: too much, a NUL, or too deep. One pass over the
// bytes, strings skipped, so the check itself cannot recurse.
bool PreScan(std::string_view text, std::string_view source, const JsonLimits& limits, std::string& error) {
  const std::string name(source);
  if (text.size() > limits.maxBytes) {
    error = name + " is larger than the " + SizeText(limits.maxBytes) + " it may hold (" +
            std::to_string(text.size()) + " bytes)";
    return false;
  }
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') {
      error = name + " holds a NUL byte at " + Where(text, i + 1) + "";
      return false;
    }
    if (inString) {
      if (c == '\\') {
        if (i + 1 < text.size() && text[i + 1] == '\0') continue;  // reported on the next turn
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth) {
        error = name + " nests deeper than " + std::to_string(limits.maxDepth) + " levels at " + Where(text, i + 1) +
                "";
        return false;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

// Builds the value as the library's own builder does, and keeps where a fault was met
// instead of the library's message, which quotes the text.
template <class Json>
class Builder final : public nlohmann::json_sax<Json> {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  explicit Builder(Json& root) : root_(root) {}

  bool null() override { return Add(Json(nullptr)); }
  bool boolean(bool value) override { return Add(Json(value)); }
  bool number_integer(number_integer_t value) override { return Add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Add(Json(value)); }
  bool string(string_t& value) override { return Add(Json(std::move(value))); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& name) override {
    key_ = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fault) override {
    position_ = position;
    id_ = fault.id;
    return false;
  }

  size_t position() const { return position_; }
  int id() const { return id_; }

 private:
  // An object that keeps its keys in order looks a key up by walking them: past a few
  // members it gets an index, so that a text of many keys costs what its length does.
  static constexpr bool kOrdered = std::is_same_v<Json, nlohmann::ordered_json>;
  static constexpr size_t kIndexFrom = 16;
  struct OpenValue {
    Json* value;
    std::unordered_map<string_t, size_t> index;  // key -> place, once the object is indexed
  };

  // The slot of `key_` in an ordered object: a duplicate key keeps its first place and takes
  // the last value, as the library's own builder does.
  Json& Member(OpenValue& open) {
    // The members as the list they are: the map's own lookups walk them.
    auto& members = static_cast<typename Json::object_t::Container&>(open.value->template get_ref<typename Json::object_t&>());
    if (open.index.empty() && members.size() >= kIndexFrom)
      for (size_t i = 0; i < members.size(); ++i) open.index.emplace(members[i].first, i);
    if (!open.index.empty()) {
      auto [at, fresh] = open.index.emplace(key_, members.size());
      if (!fresh) return members[at->second].second;
    } else {
      for (auto& member : members)
        if (member.first == key_) return member.second;
    }
    members.emplace_back(key_, Json());
    return members.back().second;
  }

  // Where a new value goes: the root, the end of the open array, or the key just read.
  Json* Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    OpenValue& open = open_.back();
    Json& parent = *open.value;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    Json* slot = nullptr;
    if constexpr (kOrdered) {
      slot = &Member(open);
    } else {
      slot = &parent[key_];
    }
    *slot = std::move(value);
    return slot;
  }
  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json value) {
    Json* placed = Place(std::move(value));
    open_.push_back(OpenValue{placed, {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<OpenValue> open_;
  string_t key_;
  size_t position_ = 0;
  int id_ = 0;
};

template <class Json>
bool Read(std::string_view text, std::string_view source, Json& out, std::string& error, const JsonLimits& limits) {
  if (!PreScan(text, source, limits, error)) return false;
  const std::string name(source);
  Json value;
  Builder<Json> builder(value);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception&) {
    // The builder reports every fault the library finds; anything else is memory.
    error = name + " could not be read (out of memory)";
    return false;
  }
  if (!ok) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      error = name + " is empty";
    } else if (builder.id() == 406) {
      error = name + " holds a number out of range at " + Where(text, builder.position());
    } else {
      error = name + " is not valid JSON at " + Where(text, builder.position());
    }
    return false;
  }
  out = std::move(value);
  return true;
}

template <class Json>
JsonFileRead ReadFile(const std::filesystem::path& file, Json& out, std::string& error, const JsonLimits& limits) {
  std::string text;
  const JsonFileRead read = ReadTextFile(file, text, error, limits.maxBytes);
  if (read != JsonFileRead::Read) return read;
  return Read(text, file.string(), out, error, limits) ? JsonFileRead::Read : JsonFileRead::Refused;
}

}  // namespace

bool ReadJson(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error,
              JsonLimits limits) {
  return Read(text, source, out, error, limits);
}

bool ReadJson(std::string_view text, std::string_view source, nlohmann::ordered_json& out, std::string& error,
              JsonLimits limits) {
  return Read(text, source, out, error, limits);
}

JsonFileRead ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                          JsonLimits limits) {
  return ReadFile(file, out, error, limits);
}

JsonFileRead ReadJsonFile(const std::filesystem::path& file, nlohmann::ordered_json& out, std::string& error,
                          JsonLimits limits) {
  return ReadFile(file, out, error, limits);
}

JsonFileRead ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error, size_t maxBytes) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return JsonFileRead::Missing;
  if (ec) {
    error = file.string() + " cannot be looked at: " + ec.message();
    return JsonFileRead::Refused;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = file.string() + " is not a file";
    return JsonFileRead::Refused;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > maxBytes) {
    error = file.string() + " is larger than the " + SizeText(maxBytes) + " it may hold (" + std::to_string(size) +
            " bytes)";
    return JsonFileRead::Refused;
  }
  // Without waiting: a FIFO put there since the look opens at once and is refused below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = file.string() + " cannot be opened";
    return JsonFileRead::Refused;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    error = file.string() + " is not a file";
    return JsonFileRead::Refused;
  }
  // Read one byte past the limit, so a file that grew after the look is still refused.
  std::string text;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      error = file.string() + " could not be read to its end";
      return JsonFileRead::Refused;
    }
    if (got == 0) break;
    text.append(buffer.data(), static_cast<size_t>(got));
    if (text.size() > maxBytes) {
      ::close(fd);
      error = file.string() + " is larger than the " + SizeText(maxBytes) + " it may hold";
      return JsonFileRead::Refused;
    }
  }
  ::close(fd);
  out = std::move(text);
  return JsonFileRead::Read;
}

}  // namespace platform
