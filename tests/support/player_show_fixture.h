#pragma once
// The player on a flat floor with shelves of its own, the feedback manager over a silent
// audio output, the ad objects over a scripted mediation service and the analytics and
// attribution recorders: what buying, judging and walking need.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/remote_config_data.h"
#include "core/main_thread_dispatcher.h"
#include "platform/audio/audio.h"
#include "platform/navigation/navigation.h"
#include "platform/system/http.h"
#include "platform/ui/ui.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/mediation_service_adapter.h"
#include "show/contestants.h"
#include "show/feeling_manager.h"
#include "show/player_controller.h"
#include "show/shelf.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/show_fixture.h"

namespace testsupport {

// The memory store, counting the profile's saves.
class CountingPreferenceStore : public platform::MemoryPreferenceStore {
 public:
  int saves = 0;
  void SetString(std::string_view key, std::string_view value) override {
    // Only string writes to this one key count; other keys are stored without changing the
    // counter.
    if (key == "PLAYER_DATA") ++saves;
    MemoryPreferenceStore::SetString(key, value);
  }
};

class PlayerShowFixture : public ShowFixture {
 protected:
  static constexpr const char* kRewarded = "fs-rewarded";

  PlayerShowFixture() {
    engine.Provide<platform::AudioOutput>(audio);
    engine.Provide<platform::AnalyticsService>(analytics);
    engine.Provide<platform::AttributionService>(attribution);
    engine.Provide<platform::PartnerAttributionService>(partner);
    engine.Provide<platform::NetworkReachability>(network);
    game::MainThreadDispatcher::Instance();
    feeling = engine.CreateObject("FeelingManager")->AddComponent<game::FeelingManager>();
    feeling->LoadDefaultSounds();

    platform::NavMeshSource floor;
    // Centred at y = -0.05 and 0.1 thick, so the top is at y = 0; the floor spans -12 to 12 in x
    // and z.
    floor.floors.push_back({{0.0f, -0.05f, 0.0f}, {24.0f, 0.1f, 24.0f}, 0.0f});
    EXPECT_TRUE(platform::NavMesh::Of(engine).Bake(floor));
    player = game::BuildPlayer(engine);
    engine.Step(1.0 / 60);
    // Provided only after the player is built and one frame has run, so nothing written during
    // that setup can show up in `saves`.
    engine.Provide<platform::PreferenceStore>(store);
  }

  ~PlayerShowFixture() override {
    // Gone while the event bus is still there.
    if (player) engine.Destroy(&player->gameObject());
    if (map) engine.Destroy(&map->gameObject());
    // Destroy only marks objects; flushing removes them here, before the base fixture's members
    // are torn down.
    engine.FlushDestroyed();
  }

  // A shelf at `at` selling the record's item as the map would put it there.
  template <class T>
  game::Shelf* ShelfOf(T type, game::Currency currency, int32_t price, glm::vec3 at = {4.0f, 0.0f, 4.0f}) {
    // An unknown type fails the test and returns null, so callers should check the result before
    // using it.
    const auto* record = config->GetData(type);
    EXPECT_NE(record, nullptr);
    if (!record) return nullptr;
    // Runs frames until the record's item and decoration are cached, since both are passed to
    // Setup below.
    EXPECT_TRUE(LoadAll({record}));
    platform::SceneObject* object = engine.CreateObject("Shelf");
    object->tag = "Shelf";
    object->transform.localPosition = at;
    auto* zone = object->AddComponent<platform::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {1.2f, 1.0f, 1.2f};
    auto* shelf = object->AddComponent<game::Shelf>();
    shelf->itemHold = engine.CreateObject("ItemHold", object);
    platform::SceneObject* stone = engine.CreateObject("SteppingStone", object);
    shelf->steppingStone = stone;
    shelf->radialMat = std::make_shared<platform::Material>("Ring");
    auto* base = engine.CreateObject("Base", stone)->AddComponent<platform::Renderer>();
    auto* ring = engine.CreateObject("Ring", stone)->AddComponent<platform::Renderer>();
    // The renderer gets the same material the shelf keeps as radialMat, not a separate one.
    ring->material = shelf->radialMat;
    shelf->backupCircle = base;
    shelf->activeCircle = ring;
    shelf->whiteCircle = std::make_shared<platform::Material>("White");
    shelf->pinkCircle = std::make_shared<platform::Material>("Pink");
    shelf->adIcon = engine.CreateObject("AdIcon", stone);
    shelf->goldIcon = engine.CreateObject("GoldIcon", stone);
    shelf->priceTxt = engine.CreateObject("Price", stone)->AddComponent<platform::WorldText>();
    // Called last, when the parts above have been created and assigned to the shelf.
    shelf->Setup(record->GetItem(), record->GetDeco(), currency, price);
    return shelf;
  }

  // The ad objects over the scripted service; a rewarded ad is ready when `ready`.
  void BuildAds(bool ready) {
    // The service has to be provided before the adapter and controller that work over it are
    // created. Calling this is also what fills adsManager, which is null until then.
    engine.Provide<platform::AdMediationService>(ads);
    store->SetInt("ConsentFlow_ConsentAgree", 1);
    auto* adapter = engine.CreateObject("AdsMediation")->AddComponent<game::MediationServiceAdapter>();
    auto* controller = engine.CreateObject("AdController")->AddComponent<game::AdController>();
    adsManager = game::AdsManager::Instance();
    // The manager gets its config and adapter before the controller's Setup and the first frame.
    adsManager->remoteConfigData = &remote;
    adsManager->_adsMediation = adapter;
    controller->Setup();
    engine.Step(1.0 / 60);
    adsManager->Instantiate(0);
    // The scripted service reports that it is initialized only when told to, here after
    // Instantiate, and a frame follows so the game can react.
    ads->FireInitialized();
    engine.Step(1.0 / 60);
    if (ready) {
      // Readiness is set before the loaded event, so code reacting to the event already finds the
      // ad ready. Both calls must name the same ad unit. With `ready` false neither happens.
      ads->SetReady(platform::AdKind::Rewarded, kRewarded, true);
      ads->FireLoaded(platform::AdKind::Rewarded, kRewarded);
    }
    engine.Step(1.0 / 60);
  }

  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // Turns seconds into a frame limit at 60 frames a second: 2.5 s gives 150 frames. The fraction
    // is cut off, so 0.01 s gives a limit of 0.
    return engine.RunUntil(done, static_cast<int>(seconds * 60), 1.0 / 60);
  }

  // Plays are looked up by clip name, so sounds whose clips share a name share a count; a sound
  // without a clip gives 0.
  int Sounds(const game::SoundInfor& sound) const { return sound.clip ? audio->oneShots(sound.clip->name) : 0; }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    // Keeps the recorder's order and any repeats, so tests can check sequences as well as
    // presence.
    for (const auto& e : analytics->events()) names.push_back(e.name);
    return names;
  }

  std::shared_ptr<platform::SilentAudioOutput> audio = std::make_shared<platform::SilentAudioOutput>();
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
  std::shared_ptr<RecordingPartner> partner = std::make_shared<RecordingPartner>();
  std::shared_ptr<platform::ManualNetworkReachability> network =
      std::make_shared<platform::ManualNetworkReachability>(true);
  std::shared_ptr<CountingPreferenceStore> store = std::make_shared<CountingPreferenceStore>();
  std::shared_ptr<ScriptedAdService> ads = std::make_shared<ScriptedAdService>();
  // BuildAds hands the ads manager this object's address, so a test can change values here in
  // place.
  game::RemoteConfigData remote;
  game::FeelingManager* feeling = nullptr;
  game::PlayerController* player = nullptr;
  game::AdsManager* adsManager = nullptr;
};

}  // namespace testsupport
