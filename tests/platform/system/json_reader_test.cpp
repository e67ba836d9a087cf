/*
 * Checks which texts the JSON reader refuses and with what message, that an accepted text gives
 * the value nlohmann builds, and how the same limits work on files. ReadJson takes the text, a
 * name for its source, the output value, the error string and optional limits; without them
 * nesting stops at 128 levels. A refusal returns false, puts the source name first in the error
 * and leaves the output as it was. The file functions return Read, Missing or Refused instead, so
 * a caller can tell an absent file from a bad one.
 */
#include "platform/system/json_reader.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/json_lines.h"

namespace {

using platform::JsonFileRead;
using platform::JsonLimits;
using platform::ReadJson;

// Nested(4, '[', ']') gives [[[[1]]]], so the nth opening bracket stands at byte n.
std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), open) + inner + std::string(static_cast<size_t>(depth), close);
}

// Each level adds five bytes, so the nth brace stands at byte 5 * (n - 1) + 1.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text += std::string(static_cast<size_t>(depth), '}');
  return text;
}

TEST(JsonReader, RefusesWhatTheLibraryMustNeverSee) {
  struct Case {
    const char* name;
    std::string text;
    JsonLimits limits;
    std::string expected;  // a part of the error
  };
  // Positions count from 1. The 129th brace is at 128 * 5 + 1 = 641. A text cut short is reported
  // one past its end: 11 bytes, so byte 12. In the three-line case the first two lines take 2 + 10
  // bytes and the line break after tru is the 11th byte of the third, hence byte 23, column 11.
  // Texts with a NUL pass their length, since a plain literal would end at the NUL.
  const Case cases[] = {
      {"objects 10,000 deep", NestedObjects(10000), {}, "t.json nests deeper than 128 levels at byte 641 (line 1, column 641)"},
      {"arrays 100,000 deep", Nested(100000, '[', ']'), {}, "nests deeper than 128 levels at byte 129 "},
      {"arrays one past the limit", Nested(129, '[', ']'), {}, "at byte 129 "},
      {"a smaller limit", Nested(4, '[', ']'), {1024, 3}, "nests deeper than 3 levels at byte 4 "},
      {"a NUL after the value", std::string("{\"coin\":5}\0{\"coin\":9}", 21), {}, "holds a NUL byte at byte 11 "},
      {"a NUL inside a text", std::string("{\"a\":\"x\0y\"}", 11), {}, "holds a NUL byte at byte 8 "},
      {"a NUL after an escape", std::string("[\"\\\0\"]", 6), {}, "holds a NUL byte at byte 4 "},
      {"larger than the limit", "[" + std::string(100, ' ') + "]", {64, 10}, "is larger than the 64 bytes it may hold (102 bytes)"},
      {"empty", "", {}, "t.json is empty"},
      {"white space only", " \n\t", {}, "t.json is empty"},
      {"cut short", "{\"a\": [1, 2", {}, "is not valid JSON at byte 12 (line 1, column 12)"},
      {"text after the value", "{} x", {}, "is not valid JSON at byte 4 "},
      {"on a later line", "{\n  \"a\": 1,\n  \"b\": tru\n}", {}, "is not valid JSON at byte 23 (line 3, column 11)"},
      {"a number out of range", "[1e999]", {}, "holds a number out of range at byte 6 "},
      {"invalid UTF-8 in a text", "[\"\xff\"]", {}, "is not valid JSON at byte 3 "},
  };
  for (const Case& c : cases) {
    // A marker that is still there after the call only if the refusal left the output alone.
    nlohmann::json out = "untouched";
    std::string error;
    EXPECT_FALSE(ReadJson(c.text, "t.json", out, error, c.limits)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.rfind("t.json", 0), 0u) << c.name << ": the error names its source first";
    EXPECT_EQ(out, "untouched") << c.name;
  }
}

TEST(JsonReader, NeverQuotesTheText) {
  nlohmann::json out;
  std::string error;
  // The bad escape is the q at byte 28, right behind the text that must stay out of the message,
  // so the error may give the position but not the surroundings.
  ASSERT_FALSE(ReadJson(R"({"ads.sdk_key": "SECRETabc\q"})", "settings.json", out, error));
  EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
  EXPECT_NE(error.find("byte 28"), std::string::npos) << error;
  // The library's own out-of-range message quotes the number, so it cannot be passed on as it is.
  ASSERT_FALSE(ReadJson("[1e999999, \"SECRET\"]", "answer", out, error));
  EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
  EXPECT_EQ(error.find("1e999999"), std::string::npos) << error;
}

TEST(JsonReader, ReadsDeepValuesUpToTheLimitAndIgnoresBracketsInTexts) {
  nlohmann::json out;
  std::string error;
  ASSERT_TRUE(ReadJson(Nested(128, '[', ']'), "t", out, error)) << error;
  const nlohmann::json* inner = &out;
  // Steps through all 128 arrays to the 1 in the middle, which proves that no level was lost.
  for (int i = 0; i < 128; ++i) inner = &(*inner)[0];
  EXPECT_EQ(*inner, 1);

  // Brackets and escaped quotes inside texts are not nesting.
  const std::string brackets = "[\"" + std::string(500, '[') + "\\\"{{{\", {\"k\\\"[\": \"}}}]]\"}]";
  // Real nesting here is 2; counting the 500 brackets of the first text would go past the limit of
  // 128.
  ASSERT_TRUE(ReadJson(brackets, "t", out, error)) << error;
  EXPECT_EQ(out[0].get<std::string>(), std::string(500, '[') + "\"{{{");
  EXPECT_EQ(out[1]["k\"["], "}}}]]");
  // Closing brackets past the opening ones do not lend depth to later ones.
  EXPECT_FALSE(ReadJson("]]]]" + Nested(129, '[', ']'), "t", out, error));
  // The text is invalid either way, so the message decides: a depth allowed to fall to -4 would
  // climb back only to 125 and miss the limit.
  EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
}

TEST(JsonReader, BuildsTheSameValueAsTheLibrary) {
  const std::string text =
      R"({"b": [1, -2, 3.5, 18446744073709551615, true, null, "\u00e9\ud83d\ude00"], "a": {"x": {}, "y": []},)"
      R"( "b2": "t", "dup": 1, "dup": 2})";
  nlohmann::json plain;
  std::string error;
  ASSERT_TRUE(ReadJson(text, "t", plain, error)) << error;
  EXPECT_EQ(plain, nlohmann::json::parse(text));
  EXPECT_EQ(plain["dup"], 2) << "a repeated key keeps the last value, as the library does";
  // The number is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
  EXPECT_TRUE(plain["b"][3].is_number_unsigned());

  // nlohmann::json sorts its keys, so only the ordered kind can show whether b stayed in front of
  // a.
  nlohmann::ordered_json ordered;
  ASSERT_TRUE(ReadJson(text, "t", ordered, error)) << error;
  EXPECT_EQ(ordered.dump(), nlohmann::ordered_json::parse(text).dump());
  EXPECT_EQ(ordered.begin().key(), "b") << "the keys keep the order of the text";

  // A bare scalar is a whole document too, and each read replaces what plain held before.
  for (const char* scalar : {"7", "\"x\"", "null", " false "}) {
    ASSERT_TRUE(ReadJson(scalar, "t", plain, error)) << scalar;
    EXPECT_EQ(plain, nlohmann::json::parse(scalar));
  }
}

// An object of many keys keeps its order and its repeated keys as the library's builder
// does, whether it is small or large enough to be looked up through an index.
TEST(JsonReader, ManyKeysKeepTheirOrderAndRepeatsAsTheLibraryDoes) {
  // 7919 is a prime that divides none of these sizes, so the product modulo keys names each key
  // once in mixed order: k0, k2, k1 for 3 keys. Sizes 15, 16 and 17 lie close around 16, the
  // others well away from it.
  for (int keys : {3, 15, 16, 17, 2000}) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string((i * 7919) % keys) + "\": " + std::to_string(i) + ", ";
    // Both keys exist by now, so these repeats replace a value without adding a member; k1 also
    // repeats inside its own object.
    text += "\"k0\": \"last\", \"k1\": {\"k1\": 1, \"k1\": 2}}";
    nlohmann::ordered_json ordered;
    std::string error;
    ASSERT_TRUE(ReadJson(text, "t", ordered, error)) << error;
    EXPECT_EQ(ordered.dump(), nlohmann::ordered_json::parse(text).dump()) << keys << " keys";
    EXPECT_EQ(ordered.size(), static_cast<size_t>(std::max(keys, 2)));
    EXPECT_EQ(ordered["k0"], "last");
  }
}

TEST(JsonReader, ATextOrFileOfExactlyTheSizeLimitIsReadAndOneByteMoreIsNot) {
  constexpr size_t kLimit = 64;
  const JsonLimits limits{kLimit, 10};
  // The two brackets count, hence 62 spaces for 64 bytes and 63 for 65.
  const std::string atLimit = "[" + std::string(kLimit - 2, ' ') + "]";
  const std::string pastLimit = "[" + std::string(kLimit - 1, ' ') + "]";
  ASSERT_EQ(atLimit.size(), kLimit);
  nlohmann::json out;
  std::string error;
  EXPECT_TRUE(ReadJson(atLimit, "t", out, error, limits)) << error;
  EXPECT_FALSE(ReadJson(pastLimit, "t", out, error, limits));
  EXPECT_NE(error.find("larger than the 64 bytes"), std::string::npos) << error;

  testsupport::ScratchFolder folder;
  // The unnamed stream closes at the end of its statement, so the file is complete before it is
  // read.
  std::ofstream(folder.path() / "at.json", std::ios::binary) << atLimit;
  std::ofstream(folder.path() / "past.json", std::ios::binary) << pastLimit;
  EXPECT_EQ(platform::ReadJsonFile(folder.path() / "at.json", out, error, limits), platform::JsonFileRead::Read) << error;
  EXPECT_EQ(platform::ReadJsonFile(folder.path() / "past.json", out, error, limits), platform::JsonFileRead::Refused);
  std::string text;
  EXPECT_EQ(platform::ReadTextFile(folder.path() / "at.json", text, error, kLimit), platform::JsonFileRead::Read) << error;
  EXPECT_EQ(text, atLimit);
  EXPECT_EQ(platform::ReadTextFile(folder.path() / "past.json", text, error, kLimit), platform::JsonFileRead::Refused);
}

TEST(JsonReader, FilesAreReadOrRefusedWithTheirPathNamed) {
  testsupport::ScratchFolder folder;
  const auto file = folder.path() / "a.json";
  nlohmann::json out;
  std::string error;
  EXPECT_EQ(platform::ReadJsonFile(file, out, error), JsonFileRead::Missing);

  std::ofstream(file, std::ios::binary) << R"({"k": [1, 2]})";
  ASSERT_EQ(platform::ReadJsonFile(file, out, error), JsonFileRead::Read) << error;
  EXPECT_EQ(out["k"][1], 2);

  // 5000 spaces and two brackets make the 5002 bytes of the message, which gives the limit of 4096
  // as 4 KiB.
  std::ofstream(file, std::ios::binary) << "[" << std::string(5000, ' ') << "]";
  EXPECT_EQ(platform::ReadJsonFile(file, out, error, {4096, 8}), JsonFileRead::Refused);
  EXPECT_NE(error.find(file.string() + " is larger than the 4 KiB it may hold (5002 bytes)"), std::string::npos)
      << error;

  std::ofstream(file, std::ios::binary) << "{\"k\": ";
  EXPECT_EQ(platform::ReadJsonFile(file, out, error), JsonFileRead::Refused);
  EXPECT_NE(error.find(file.string() + " is not valid JSON at byte "), std::string::npos) << error;

  std::filesystem::create_directory(folder.path() / "dir.json");
  // A folder does exist at this path, so the answer is Refused and not Missing.
  EXPECT_EQ(platform::ReadJsonFile(folder.path() / "dir.json", out, error), JsonFileRead::Refused);
  EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
  // Three refusals lie between this check and the read that filled the value.
  EXPECT_EQ(out["k"][1], 2) << "a refused file leaves the value";

  std::string text;
  // These six bytes are not valid JSON, yet they are returned: ReadTextFile applies the size limit
  // and does not parse. A limit one byte lower refuses them.
  EXPECT_EQ(platform::ReadTextFile(file, text, error, 6), JsonFileRead::Read);
  EXPECT_EQ(text, "{\"k\": ");
  EXPECT_EQ(platform::ReadTextFile(file, text, error, 5), JsonFileRead::Refused);
}

}  // namespace
