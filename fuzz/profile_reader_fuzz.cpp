// The saved profile, as the profile manager reads it at start-up: a stored text is a
// profile, or it is kept aside whole and a sound new profile takes its place.
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/engine/engine.h"
#include "platform/system/prefs.h"
#include "profile/data_manager.h"
#include "profile/player_data.h"

namespace {

struct Game {
  platform::Engine engine;
  game::DataManager* data = engine.CreateObject("GameManager")->AddComponent<game::DataManager>();
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  const std::optional<game::PlayerData> parsed = game::ParsePlayerData(text, &error);
  fuzz::Check(parsed.has_value() == error.empty(), "a refusal without a reason, or a reason without a refusal");
  if (parsed) {
    // What was read is saved and read back as the same profile.
    const auto again = game::ParsePlayerData(game::SerializePlayerData(*parsed));
    fuzz::Check(again && *again == *parsed, "a profile does not survive being saved and read again");
  }

  static Game game;
  auto store = std::make_shared<platform::MemoryPreferenceStore>();
  store->SetString(game::DataManager::kPlayerDataKey, text);
  game.engine.Provide<platform::PreferenceStore>(store);
  game.data->LoadData(100);
  if (parsed) {
    fuzz::Check(game.data->playerData == *parsed, "a readable profile was not used as stored");
    fuzz::Check(game.data->corruptCopyKey().empty(), "a readable profile was kept aside");
  } else {
    const std::string& key = game.data->corruptCopyKey();
    fuzz::Check(!key.empty() && store->GetString(key) == text, "a damaged profile was not kept whole");
    const auto replaced = game::ParsePlayerData(store->GetString(game::DataManager::kPlayerDataKey));
    fuzz::Check(replaced && *replaced == game.data->playerData, "the new profile was not saved in its place");
  }
  return 0;
}
