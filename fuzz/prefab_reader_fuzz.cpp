// The JSON asset kinds of the engine (prefabs, materials, sprites): a template or an
// asset is built, or refused with a reason; what is read is written back and read again.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/assets/prefab.h"
#include "platform/system/json_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto prefab = platform::ReadPrefab(fuzz::Text(data, size), error, "prefab.json");
  fuzz::Check(prefab ? error.empty() : !error.empty(), "a refusal without a reason, or a reason without a refusal");

  nlohmann::json node;
  if (!platform::ReadJson(fuzz::Text(data, size), "asset.json", node, error)) return 0;
  error.clear();
  if (auto material = platform::MaterialFromJson(node, error)) {
    std::string again;
    auto copy = platform::MaterialFromJson(nlohmann::json::parse(platform::MaterialToJson(*material).dump()), again);
    fuzz::Check(copy && platform::MaterialToJson(*copy) == platform::MaterialToJson(*material),
                "a material does not survive its own form");
  } else {
    fuzz::Check(!error.empty(), "a material was refused without a reason");
  }
  error.clear();
  if (auto sprite = platform::SpriteFromJson(node, error)) {
    std::string again;
    auto copy = platform::SpriteFromJson(nlohmann::json::parse(platform::SpriteToJson(*sprite).dump()), again);
    fuzz::Check(copy && platform::SpriteToJson(*copy) == platform::SpriteToJson(*sprite),
                "a sprite does not survive its own form");
  } else {
    fuzz::Check(!error.empty(), "a sprite was refused without a reason");
  }
  return 0;
}
