#pragma once
// A test of the show's map side over the shipped catalogs: the catalog fixture with the
// profile (DataManager under a GameManager) and a MapManager; tests add shelves, characters
// and a recording of what the show asks of the screens.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "show/map_manager.h"
#include "show/show_ui.h"
#include "tests/support/catalog_fixture.h"

namespace testsupport {

// What the show asked of the screens, in order, as short lines ("msg No internet connection",
// "open CanvasCurtain" ...).
class RecordingShowUi : public game::ShowUi {
 public:
  std::vector<std::string> calls;
  float timeLeft = 60.0f;
  bool soundOn = true;
  bool musicOn = true;
  std::string chosenAnim;
  int gold = -1;

  void ShowMsg(std::string_view text) override { calls.push_back("msg " + std::string(text)); }
  void OpenCanvas(game::CanvasID id) override { calls.push_back("open " + Name(id)); }
  void CloseCanvas(game::CanvasID id) override { calls.push_back("close " + Name(id)); }
  bool IsOpen(game::CanvasID) const override { return false; }
  void SetJoysticksShown(bool shown) override { calls.push_back(shown ? "joysticks on" : "joysticks off"); }
  void SetGameplayGold(int coin) override { gold = coin; }
  void HideGameplay() override { calls.push_back("hide CanvasGameplay"); }
  float ShoppingTimeLeft() const override { return timeLeft; }
  void TutorialWearStep() override {}
  void StartPhotoFlashes(platform::Component&) override { calls.push_back("flashes on"); }
  void StopPhotoFlashes() override { calls.push_back("flashes off"); }
  void SetRateTableShown(bool shown) override { calls.push_back(shown ? "rate table on" : "rate table off"); }
  void ResetVoting() override { calls.push_back("reset voting"); }
  std::string ChosenAnim() const override { return chosenAnim; }
  void LockAnimPicker() override { calls.push_back("lock picker"); }
  bool IsSoundOn() const override { return soundOn; }
  bool IsMusicOn() const override { return musicOn; }

  int Count(std::string_view call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  static std::string Name(game::CanvasID id);
};

inline std::string RecordingShowUi::Name(game::CanvasID id) {
  static const char* const kNames[] = {"None", "CanvasGameplay", "CanvasCabin", "CanvasRatePerformance", "CanvasStart",
                                       "CanvasSetting", "CanvasHairSalon", "CanvasCurtain", "CanvasLeaderBoard",
                                       "CanvasEnd", "CanvasSkinSalon", "CanvasTutorial", "CanvasLoading",
                                       "CanvasInventory", "CanvasDailyReward", "CanvasOnlineReward", "CanvasStylish",
                                       "CanvasCustomize", "CanvasSuggest", "CanvasAppRating"};
  const auto i = static_cast<size_t>(id);
  return i < std::size(kNames) ? kNames[i] : "?";
}

class ShowFixture : public CatalogFixture {
 protected:
  ShowFixture() {
    // The bare materials, kind icons and Hair2's template, as the game scene has them.
    config->LoadDefaultResources();
    engine.Step(1.0 / 60);
    engine.Provide<game::ShowUi>(ui);
    platform::SceneObject* gm = engine.CreateObject("GameManager");
    data = engine.CreateObject("DataManager", gm)->AddComponent<game::DataManager>();
    data->LoadData(500);
    manager = gm->AddComponent<game::GameManager>();
    manager->config = config;
    manager->data = data;
    map = engine.CreateObject("MapManager")->AddComponent<game::MapManager>();
  }

  void Theme(game::ThemePool theme) { map->currentTheme.theme = theme; }

  std::shared_ptr<RecordingShowUi> ui = std::make_shared<RecordingShowUi>();
  game::DataManager* data = nullptr;
  game::GameManager* manager = nullptr;
  game::MapManager* map = nullptr;
};

}  // namespace testsupport
