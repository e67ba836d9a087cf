#pragma once
// A test with the shipped catalogs loaded the way the game loads them: the cache
// (GameLiveData), ScriptableData's eleven fetches and GameConfig.LoadConfigData.
#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "catalog/scriptable_data.h"
#include "tests/support/engine_fixture.h"

namespace testsupport {

class CatalogFixture : public EngineFixture {
 protected:
  CatalogFixture() {
    live = engine.CreateObject("GameLiveData")->AddComponent<game::GameLiveData>();
    live->Init();
    data = engine.CreateObject("ScriptableData")->AddComponent<game::ScriptableData>();
    data->StartLoading();
    engine.Step(1.0 / 60);
    config = engine.CreateObject("GameConfig")->AddComponent<game::GameConfig>();
    config->LoadConfigData();
  }

  // Runs frames until every record's assets in `records` are cached.
  template <class Record>
  bool LoadAll(std::initializer_list<const Record*> records, int maxFrames = 5) {
    for (const Record* r : records) r->LoadAsset();
    return engine.RunUntil(
        [&] {
          for (const Record* r : records)
            if (!r->GetItem() || !r->GetDeco()) return false;
          return true;
        },
        maxFrames);
  }

  game::GameLiveData* live = nullptr;
  game::ScriptableData* data = nullptr;
  game::GameConfig* config = nullptr;
};

}  // namespace testsupport
