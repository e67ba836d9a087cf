#pragma once
// The screens between shows over the shipped style list and catalogs: the screen fixture
// (player, profile, ads with a rewarded ad ready, analytics and attribution recorders) with
// the style list loaded and the start screen, the star track, the customize screen, the
// closet and the suggestion popup built. The player has played a few shows.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ui_input.h"
#include "profile/player_data.h"
#include "screens/canvas_customize.h"
#include "screens/canvas_inventory.h"
#include "screens/canvas_start.h"
#include "screens/canvas_stylish.h"
#include "screens/canvas_suggest.h"
#include "tests/screens/screen_show_fixture.h"
#include "tests/support/shipped_styles.h"

namespace testsupport {

class StyleScreensFixture : public ScreenShowFixture {
 protected:
  StyleScreensFixture() {
    BuildAds(true);
    styles = LoadShippedStyles(engine);
    start = game::CanvasStart::Build();
    stylish = game::CanvasStylish::Build();
    customize = game::CanvasCustomize::Build();
    inventory = game::CanvasInventory::Build();
    suggest = game::CanvasSuggest::Build();
    data->playerData.playTime = 3;
    engine.Step(kFrame);
  }

  const game::StyleData& Style(int id) const {
    const game::StyleData* style = styles->GetStyleData(id);
    EXPECT_NE(style, nullptr) << "no style " << id;
    static const game::StyleData kNone;
    return style ? *style : kNone;
  }
  // The first shipped style of a type and currency.
  const game::StyleData& First(game::StyleType type, game::Currency currency) const {
    for (const game::StyleData& style : styles->styleList)
      if (style.type == type && style.currency == currency) return style;
    ADD_FAILURE() << "no such style in the list";
    static const game::StyleData kNone;
    return kNone;
  }
  static bool Shown(const platform::Ref<platform::SceneObject>& o) { return o && o->activeSelf(); }
  template <class W>
  static bool Shown(const platform::Ref<W>& w) {
    return w && w->gameObject().activeSelf();
  }
  void Own(int id) { data->playerData.listStyleOwned.push_back(id); }
  bool Owns(int id) const { return game::OwnsStyle(data->playerData, id); }

  void Open(game::CanvasID id) {
    screens->OpenCanvas(id);
    engine.Step(kFrame);
  }
  // The rewarded ad now showing plays to its end and pays.
  void WatchAd() {
    ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
    ads->FireReward(platform::AdKind::Rewarded, kRewarded);
    ads->FireHidden(platform::AdKind::Rewarded, kRewarded);
    RunSeconds(0.1);
  }
  // The profile as last saved.
  std::optional<game::PlayerData> Saved() const {
    return game::ParsePlayerData(store->GetString("PLAYER_DATA", ""));
  }
  std::string Message() const { return screens->msg ? screens->msg->shownText() : std::string(); }

  game::CustomStyleManager* styles = nullptr;
  game::CanvasStart* start = nullptr;
  game::CanvasStylish* stylish = nullptr;
  game::CanvasCustomize* customize = nullptr;
  game::CanvasInventory* inventory = nullptr;
  game::CanvasSuggest* suggest = nullptr;
};

}  // namespace testsupport
