#include "game/autopilot.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_app_rating.h"
#include "screens/canvas_cabin.h"
#include "screens/canvas_customize.h"
#include "screens/canvas_daily_reward.h"
#include "screens/canvas_end.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_hair_salon.h"
#include "screens/canvas_inventory.h"
#include "screens/canvas_leader_board.h"
#include "screens/canvas_online_rw.h"
#include "screens/canvas_rate_performance.h"
#include "screens/canvas_setting.h"
#include "screens/canvas_skin_salon.h"
#include "screens/canvas_start.h"
#include "screens/canvas_stylish.h"
#include "screens/canvas_suggest.h"
#include "screens/canvas_tutorial.h"
#include "screens/salon_canvas.h"
#include "screens/screen_switch.h"
#include "screens/ui_manager.h"
#include "services/consent_flow.h"
#include "show/enemy_manager.h"
#include "show/hair_salon.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/shelf.h"
#include "show/show_driver.h"
#include "show/skin_salon.h"

namespace game {
namespace {

constexpr int kShelvesAShow = 14;     // how much a person buys in one visit
constexpr double kErrandLimit = 14.0;  // seconds before a walk that gets nowhere is given up
constexpr float kStopShoppingAt = 6.0f;

bool Open(CanvasID id) { return UIManager::ins && UIManager::ins->IsOpen(id); }

float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

double Now() { return platform::Time().time; }

bool Owns(int32_t itemId) {
  if (!GameManager::ins || !GameManager::ins->data) return false;
  const auto& owned = GameManager::ins->data->playerData.listItemOwned;
  return std::find(owned.begin(), owned.end(), itemId) != owned.end();
}

}  // namespace

Autopilot::Autopilot(uint64_t seed) : random_(seed ^ 0xa070b11a7eULL) {}

Autopilot::~Autopilot() = default;

Autopilot* Autopilot::Join(platform::Engine& engine) {
  platform::SceneObject* pilot = engine.CreateObject("Autopilot");
  engine.DontDestroyOnLoad(pilot);
  return pilot->AddComponent<Autopilot>(engine.random().seed());
}

void Autopilot::Think(double minSeconds, double maxSeconds) {
  nextActionAt_ = Now() + random_.Range(static_cast<float>(minSeconds), static_cast<float>(maxSeconds));
}

bool Autopilot::Thinking() const { return Now() < nextActionAt_; }

bool Autopilot::Visible(const std::string& path) const {
  const platform::SceneObject* object = engine()->FindObject(path);
  if (!object || !object->activeInHierarchy()) return false;
  // What takes the tap decides: a button if there is one, else any widget.
  const platform::Widget* widget = object->GetComponent<platform::Button>();
  if (!widget) widget = object->GetComponent<platform::Widget>();
  return !widget || widget->IsInteractable();
}

bool Autopilot::Tap(const std::string& path) {
  if (!Visible(path)) return false;
  press_ = platform::UiInput::Of(*engine()).Press(path);
  return true;
}

bool Autopilot::Tap(platform::SceneObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  press_ = platform::UiInput::Of(*engine()).Press(object);
  return true;
}

void Autopilot::Update() {
  if (!driver_) driver_ = std::make_unique<ShowDriver>(*engine());
  // Each new visit of the start screen is looked at afresh.
  const bool startOpen = Open(CanvasID::CanvasStart);
  if (startOpen && !startWasOpen_) {
    settingsSeen_ = dailySeen_ = onlineSeen_ = false;
    dailyTried_ = onlineTried_ = ratingAnswered_ = false;
  }
  startWasOpen_ = startOpen;
  if (!press_.done()) return;  // a tap still on its way
  if (ScreenSwitch::ins && ScreenSwitch::ins->doBlock) return;  // the screen is covered

  // The consent question, on its panel.
  if (ConsentFlow::HasInstance())
    if (platform::SceneObject* panel = ConsentFlow::Instance()->consentFlowUi.get(); panel && panel->activeInHierarchy()) {
      if (!Thinking()) {
        Tap(panel->Find("BtnAgree"));
        Think(0.5, 1.0);
      }
      return;
    }

  if (Coached() || Popups()) return;
  if (Open(CanvasID::CanvasEnd)) return Collect();
  if (Open(CanvasID::CanvasLeaderBoard)) {
    // Behind the curtain there is nothing to read yet; then a player reads it a while.
    if (Open(CanvasID::CanvasCurtain)) {
      Think(2.0, 4.0);
      return;
    }
    if (!Thinking()) {
      if (random_.Value() < 0.5f) Tap(CanvasLeaderBoard::kNextPath);
      Think(2.0, 4.0);
    }
    return;
  }
  if (Open(CanvasID::CanvasRatePerformance)) return Vote();
  for (const auto& [id, path] : {std::pair{CanvasID::CanvasHairSalon, CanvasHairSalon::kPath},
                                 std::pair{CanvasID::CanvasSkinSalon, CanvasSkinSalon::kPath}}) {
    if (!Open(id)) continue;
    driver_->ReleaseJoystick();
    if (Thinking()) return;
    if (!salonColoured_) {
      salonColoured_ = true;
      Tap(SalonCanvas::SwatchPath(path, static_cast<size_t>(random_.Range(0, 8))));
      Think(1.0, 2.5);
    } else {
      Tap(id == CanvasID::CanvasHairSalon ? CanvasHairSalon::kClosePath : CanvasSkinSalon::kClosePath);
      // Back in the shop the salon errand ends by stepping off the ring (Shop).
      errand_ = Errand::Salon;
      errandUntil_ = Now() + 6.0;
    }
    return;
  }
  if (Open(CanvasID::CanvasCabin)) {
    driver_->ReleaseJoystick();
    if (!Thinking()) {
      Tap(CanvasCabin::kExitPath);
      Think(0.8, 1.5);
    }
    return;
  }
  if (Open(CanvasID::CanvasGameplay)) return Shop();
  // The side screens sit over the start screen; the suggestion popup over them all.
  if (Open(CanvasID::CanvasSuggest)) return Suggest();
  if (Open(CanvasID::CanvasStylish)) return Stylish();
  if (Open(CanvasID::CanvasCustomize)) return Customize();
  if (Open(CanvasID::CanvasInventory)) return Inventory();
  driver_->ReleaseJoystick();
  if (Open(CanvasID::CanvasStart)) StartScreen();
}

void Autopilot::StartScreen() {
  if (Thinking()) return;
  if (Visible(CanvasStart::kStartButtonPath)) {
    // Before a show: a new player looks at everything once; later, a lit gift now and then.
    const bool newPlayer =
        GameManager::ins && GameManager::ins->data && GameManager::ins->data->playerData.playTime == 0;
    const auto look = [&](bool& seen, const char* button, const char* dot) {
      if (seen) return false;
      seen = true;
      const bool wanted = newPlayer || (dot && Visible(dot) && random_.Value() < 0.5f);
      if (!wanted || !Visible(button)) return false;
      Tap(button);
      Think(0.8, 1.6);
      return true;
    };
    if (look(settingsSeen_, CanvasStart::kSettingButtonPath, nullptr)) return;
    if (look(dailySeen_, CanvasStart::kDailyButtonPath, CanvasStart::kDailyDotPath)) return;
    if (look(onlineSeen_, CanvasStart::kOnlineButtonPath, CanvasStart::kOnlineDotPath)) return;
    BetweenShows();
    if (!press_.done() || Thinking() || betweenPlanned_) return;
    // A new show: a fresh plan.
    shelvesTried_ = 0;
    cabinVisited_ = salonVisited_ = salonColoured_ = false;
    votedRival_ = -1;
    posePicked_ = skipDecided_ = rerolled_ = false;
    pointedStep_ = 0;
    errand_ = Errand::None;
    Tap(CanvasStart::kStartButtonPath);
    Think(1.0, 2.0);
  } else if (!rerolled_ && Visible(CanvasStart::kSwitchThemeButtonPath)) {
    rerolled_ = true;
    if (random_.Value() < 0.1f) Tap(CanvasStart::kSwitchThemeButtonPath);
    Think(0.5, 1.0);
  }
}

void Autopilot::ThinkReal(double minSeconds, double maxSeconds) {
  nextRealAt_ = platform::Time().unscaledTime + random_.Range(static_cast<float>(minSeconds), static_cast<float>(maxSeconds));
}

bool Autopilot::ThinkingReal() const { return platform::Time().unscaledTime < nextRealAt_; }

bool Autopilot::Coached() {
  if (!Visible(CanvasTutorial::kBlackPanelPath)) return false;
  // The panel holds the game (its clock may stand still): read it, then tap on.
  driver_->ReleaseJoystick();
  if (ThinkingReal()) return true;
  if (nextRealAt_ == 0) {
    ThinkReal(1.0, 2.0);
    return true;
  }
  // What the panel pointed at is remembered once it has gone (Shop follows it).
  if (const CanvasTutorial* tutorial = UIManager::ins->Screen<CanvasTutorial>(CanvasID::CanvasTutorial))
    pointedStep_ = tutorial->currentStep;
  Tap(CanvasTutorial::kBlackPanelPath);
  nextRealAt_ = 0;
  return true;
}

bool Autopilot::Popups() {
  // A gift's ad is playing: its reward comes once it ends.
  if (const platform::AdOverlay* overlay = engine()->Get<platform::AdOverlay>();
      overlay && overlay->CurrentAd() && (Open(CanvasID::CanvasDailyReward) || Open(CanvasID::CanvasOnlineReward))) {
    Think(1.0, 2.0);
    return true;
  }
  if (Open(CanvasID::CanvasSetting)) {
    driver_->ReleaseJoystick();
    if (!Thinking()) {
      Tap(CanvasSetting::kClosePath);
      Think(0.5, 1.0);
    }
    return true;
  }
  if (Open(CanvasID::CanvasAppRating)) {
    if (Thinking()) return true;
    if (Visible(CanvasAppRating::kSubmitPath)) {
      Tap(random_.Value() < 0.7f ? CanvasAppRating::kSubmitPath : CanvasAppRating::kCancelPath);
    } else if (!ratingAnswered_) {
      ratingAnswered_ = true;
      const float r = random_.Value();
      if (r < 0.6f) {
        Tap(CanvasAppRating::StarPath(CanvasAppRating::kStars - 1));
      } else if (r < 0.85f) {
        Tap(CanvasAppRating::StarPath(2));
      } else {
        Tap(CanvasAppRating::kNotNowPath);
      }
    }
    Think(0.8, 1.5);
    return true;
  }
  if (Open(CanvasID::CanvasDailyReward)) {
    if (Thinking()) return true;
    if (!dailyTried_ && Visible(CanvasDailyReward::kMainPath)) {
      dailyTried_ = true;
      for (int day = 0; day < CanvasDailyReward::kDays; ++day)
        if (Tap(CanvasDailyReward::ClaimPath(day))) {
          Think(3.0, 5.0);  // an ad plays
          return true;
        }
    }
    Tap(CanvasDailyReward::kClosePath);
    Think(0.8, 1.5);
    return true;
  }
  if (Open(CanvasID::CanvasOnlineReward)) {
    if (Thinking()) return true;
    if (!onlineTried_) {
      onlineTried_ = true;
      if (Tap(CanvasOnlineRw::kRewardPath)) {
        Think(3.0, 5.0);
        return true;
      }
      Think(1.0, 2.0);  // a look at the wait
      return true;
    }
    Tap(CanvasOnlineRw::kClosePath);
    Think(0.8, 1.5);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- between shows

int Autopilot::VisitStep(int screen) {
  if (visitScreen_ != screen) {
    visitScreen_ = screen;
    visitStep_ = 0;
  }
  return visitStep_++;
}

bool Autopilot::InView(const platform::SceneObject& object) const {
  const platform::Ui& ui = platform::Ui::Of(*engine());
  const std::optional<platform::UiGeometry> g = ui.Layout(object);
  if (!g || !object.activeInHierarchy()) return false;
  const glm::vec2 centre = g->ToScreen(g->box.center());
  const platform::ScreenRect screen{glm::vec2(0.0f), ui.screenSize()};
  return screen.Contains(centre) && (!g->clip || g->clip->Contains(centre));
}

void Autopilot::Drag(const platform::SceneObject& view, glm::vec2 delta) {
  const std::optional<platform::UiGeometry> g = platform::Ui::Of(*engine()).Layout(view);
  if (!g) return;
  constexpr int kFinger = 3;
  platform::UiInput& input = platform::UiInput::Of(*engine());
  const glm::vec2 from = g->ToScreen(g->box.center());
  input.PointerDown(from, kFinger);
  for (int step = 1; step <= 4; ++step) input.PointerMove(from + delta * static_cast<float>(step) / 4.0f, kFinger);
  input.PointerUp(from + delta, kFinger);
}

// Called on the start screen before a show: decides once a visit what to look at, then
// goes there one screen at a time; betweenPlanned_ clears when nothing is left to see.
void Autopilot::BetweenShows() {
  if (!betweenPlanned_) {
    betweenPlanned_ = true;
    const bool returning = GameManager::ins && GameManager::ins->data && GameManager::ins->data->playerData.playTime > 0;
    lookRound_ = returning && !runVisited_;
    const bool lookRound = lookRound_;
    runVisited_ = true;
    // The draws are made whatever is on show, so the run's draws do not hang on it.
    const bool shop = random_.Value() < 0.3f;
    const bool customize = random_.Value() < 0.2f;
    wantStylish_ = lookRound || Visible(CanvasStart::kStylishDotPath);
    wantShop_ = lookRound || shop;
    wantCustomize_ = lookRound || customize;
    stylishVisits_ = 0;
  }
  // Back from wearing a new style while more is there to claim: back to the track.
  constexpr int kMostTrackVisits = 4;
  if (Visible(CanvasStart::kStylishDotPath) && stylishVisits_ < kMostTrackVisits) wantStylish_ = true;
  if (wantStylish_) {
    wantStylish_ = false;
    ++stylishVisits_;
    if (Tap(CanvasStart::kStylishButtonPath)) return Think(0.6, 1.2);
  }
  if (wantShop_) {
    wantShop_ = false;
    if (Tap(CanvasStart::kInventoryButtonPath)) return Think(0.6, 1.2);
  }
  if (wantCustomize_) {
    wantCustomize_ = false;
    if (Tap(CanvasStart::kCustomButtonPath)) return Think(0.6, 1.2);
  }
  betweenPlanned_ = false;
  lookRound_ = false;
}

void Autopilot::Stylish() {
  if (Thinking()) return;
  // A person gives up on a track that will not come into view.
  constexpr int kMostSteps = 16;
  if (VisitStep(static_cast<int>(CanvasID::CanvasStylish)) > kMostSteps && !Visible(CanvasStylish::kPopupPath)) {
    Tap(CanvasStylish::kClosePath);
    return Think(0.6, 1.2);
  }
  if (Visible(CanvasStylish::kPopupPath)) {
    // A new style: now and then straight on to wear it.
    const bool wear = random_.Value() < 0.5f;
    if (!wear) claimed_ = {};
    Tap(wear ? CanvasStylish::kCustomizePath : CanvasStylish::kYesPath);
    return Think(0.8, 1.5);
  }
  const CanvasStylish* track = UIManager::ins->Screen<CanvasStylish>(CanvasID::CanvasStylish);
  for (size_t i = 0; track && i < track->listItem.size(); ++i) {
    platform::SceneObject* claim = engine()->FindObject(CanvasStylish::ClaimPath(i));
    if (!claim || !claim->activeInHierarchy()) continue;
    if (InView(*claim)) {
      if (const StylishItem* card = track->listItem[i].get()) claimed_ = card->thisData;
      Tap(claim);
      return Think(0.8, 1.6);
    }
    // Off to one side: drag the track towards it.
    const platform::Ui& ui = platform::Ui::Of(*engine());
    const platform::SceneObject* view = engine()->FindObject(std::string(CanvasStylish::kContentPath));
    const auto at = ui.Layout(*claim);
    if (view && view->parent() && at) {
      const float centre = ui.screenSize().x / 2.0f;
      Drag(*view->parent(), {centre - at->ToScreen(at->box.center()).x, 0.0f});
    }
    return Think(0.5, 1.0);
  }
  Tap(CanvasStylish::kClosePath);
  Think(0.6, 1.2);
}

void Autopilot::Customize() {
  if (Thinking()) return;
  const int step = VisitStep(static_cast<int>(CanvasID::CanvasCustomize));
  const bool effectTab = random_.Value() < 0.4f;
  if (claimed_.styleId > 0) {
    // On from a claim: the new style's own card, as a person looks at what they just got.
    const bool model = claimed_.type == StyleType::OutfitPack;
    if (step == 0) {
      Tap(model ? CanvasCustomize::kModelTabPath : CanvasCustomize::kEffectTabPath);
      return Think(0.8, 1.5);
    }
    if (step == 1) {
      Tap(CanvasCustomize::StyleCardPath(model, claimed_.styleId) + "/BtnIcon");
      return Think(1.0, 2.0);
    }
    claimed_ = {};
    Tap(CanvasCustomize::kClosePath);
    return Think(0.6, 1.2);
  }
  if (step == 0) {
    if (effectTab) Tap(CanvasCustomize::kEffectTabPath);
    return Think(0.8, 1.5);
  }
  if (step <= 2) {
    const CanvasCustomize* screen = UIManager::ins->Screen<CanvasCustomize>(CanvasID::CanvasCustomize);
    const bool model = screen && screen->modelHolder && screen->modelHolder->activeInHierarchy();
    std::vector<platform::SceneObject*> owned, ads;
    for (const auto& ref : model ? screen->customModelList : screen->customEffectList) {
      const CustomizeItem* card = ref.get();
      if (!card || card->isDefault) continue;
      if (platform::SceneObject* reward = card->rwBtn ? card->rwBtn->owner() : nullptr; reward && InView(*reward)) {
        if (reward->activeInHierarchy()) ads.push_back(reward);
      }
      if (card->lockIcon && !card->lockIcon->activeSelf())
        if (platform::SceneObject* face = card->gameObject().Find("BtnIcon"); face && InView(*face)) owned.push_back(face);
    }
    const float r = random_.Value();
    if (step == 1 && ads.empty() && r < 0.35f) {
      // The cards to be had for an ad are further down: a look at them.
      if (const platform::SceneObject* view = (model ? screen->modelScrollView : screen->effectScrollView).get())
        Drag(*view, {0.0f, -0.45f * platform::Ui::Of(*engine()).screenSize().y});
      return Think(0.6, 1.2);
    }
    if (!ads.empty() && r < 0.3f) {
      Tap(ads[static_cast<size_t>(random_.Range(0, static_cast<int>(ads.size())))]);
    } else if (!owned.empty() && r < 0.75f) {
      Tap(owned[static_cast<size_t>(random_.Range(0, static_cast<int>(owned.size())))]);
    } else if (r > 0.96f && !lookRound_) {
      // Plain for a change (not on the first look round, which shows what is owned).
      Tap(CanvasCustomize::CardPath(model, "Default") + "/BtnIcon");
    }
    visitStep_ = 3;  // one choice a visit
    return Think(1.0, 2.0);
  }
  Tap(CanvasCustomize::kClosePath);
  Think(0.6, 1.2);
}

void Autopilot::Inventory() {
  if (Thinking()) return;
  const int step = VisitStep(static_cast<int>(CanvasID::CanvasInventory));
  const CanvasInventory* shop = UIManager::ins->Screen<CanvasInventory>(CanvasID::CanvasInventory);
  if (step == 0) {
    // A first look along the tabs the strip shows.
    const int tab = random_.Range(0, 5);
    if (tab > 0) Tap(CanvasInventory::TabPath(tab));
    return Think(1.0, 2.0);
  }
  if (Visible(CanvasInventory::kLoadingPath)) {
    --visitStep_;  // still loading: the same step again
    return Think(0.3, 0.6);
  }
  if (step == 1 && shop) {
    const int32_t gold = GameManager::ins && GameManager::ins->data ? GameManager::ins->data->playerData.coin : 0;
    std::vector<platform::SceneObject*> buy, ads;
    for (const auto& ref : shop->allShopItem()) {
      const ShopItem* card = ref.get();
      if (!card) continue;
      if (platform::SceneObject* b = card->buyBtn ? card->buyBtn->owner() : nullptr; b && InView(*b) && card->price <= gold)
        buy.push_back(b);
      if (platform::SceneObject* a = card->adBtn ? card->adBtn->owner() : nullptr; a && InView(*a)) ads.push_back(a);
    }
    const float r = random_.Value();
    if (!buy.empty() && r < 0.6f) {
      Tap(buy[static_cast<size_t>(random_.Range(0, static_cast<int>(buy.size())))]);
    } else if (!ads.empty() && r < 0.75f) {
      Tap(ads[static_cast<size_t>(random_.Range(0, static_cast<int>(ads.size())))]);
    }
    return Think(1.0, 2.0);
  }
  Tap(CanvasInventory::kClosePath);
  Think(0.6, 1.2);
}

void Autopilot::Suggest() {
  if (Thinking()) return;
  const int step = VisitStep(static_cast<int>(CanvasID::CanvasSuggest));
  if (step == 0) {
    const CanvasSuggest* popup = UIManager::ins->Screen<CanvasSuggest>(CanvasID::CanvasSuggest);
    std::vector<platform::SceneObject*> offers;
    if (popup && popup->holder)
      for (size_t i = 0; i < popup->holder->childCount(); ++i)
        if (platform::SceneObject* reward = popup->holder->GetChild(i)->Find("BtnReward");
            reward && reward->activeInHierarchy() && !popup->holder->GetChild(i)->destroyPending())
          offers.push_back(reward);
    if (!offers.empty() && random_.Value() < 0.4f) {
      Tap(offers[static_cast<size_t>(random_.Range(0, static_cast<int>(offers.size())))]);
      return Think(3.0, 5.0);  // an ad plays
    }
    return Think(0.8, 1.5);
  }
  Tap(CanvasSuggest::kClosePath);
  Think(0.6, 1.2);
}

bool Autopilot::Affordable(const Shelf& shelf) const {
  const Item* item = shelf.itemTemplate.get();
  if (!item) return false;
  if (shelf.currency == Currency::FREE || Owns(item->itemId)) return true;
  if (shelf.currency == Currency::COIN)
    return GameManager::ins && GameManager::ins->data && GameManager::ins->data->playerData.coin >= shelf.price;
  return false;
}

Shelf* Autopilot::ChooseShelf() {
  MapManager* map = MapManager::ins.get();
  PlayerController* player = PlayerController::ins();
  if (!map || !player) return nullptr;
  const glm::vec3 here = player->gameObject().WorldPosition();
  // Every item on a shelf suits the theme somewhat; a pink circle suits it well, and a slot
  // still empty is worth filling first.
  struct Pick {
    Shelf* shelf;
    int worth;
  };
  std::vector<Pick> picks;
  std::vector<Shelf*> ads;
  for (int kind = static_cast<int>(ItemType::Hat); kind <= static_cast<int>(ItemType::Neck); ++kind) {
    bool empty = false;
    VisitKind(static_cast<ItemType>(kind), [&](auto tag) {
      using T = typename decltype(tag)::Type;
      empty = player->SlotOf<T>() == T::None;
    });
    // A dress fills the shirt and skirt slots too.
    if ((kind == static_cast<int>(ItemType::Shirt) || kind == static_cast<int>(ItemType::Skirt)) &&
        player->dressType != FullDressType::None)
      empty = false;
    for (auto* list : map->ListsOf(static_cast<ItemType>(kind)))
      for (auto& ref : *list) {
        Shelf* shelf = ref.get();
        // A circle that shows is an item the player does not wear.
        if (!shelf || !shelf->stocked() || !shelf->steppingStone || !shelf->steppingStone->activeInHierarchy())
          continue;
        const int worth = (empty ? 2 : 0) + (shelf->isPinkCir() ? 1 : 0);
        if (worth == 0) continue;
        if (Affordable(*shelf)) picks.push_back({shelf, worth});
        if (shelf->currency == Currency::ADS && !Owns(shelf->itemTemplate->itemId) && shelf->isPinkCir())
          ads.push_back(shelf);
      }
  }
  // Now and then an item is worth watching an ad for.
  if (!ads.empty() && random_.Value() < 0.15f)
    picks.push_back({ads[static_cast<size_t>(random_.Range(0, static_cast<int>(ads.size())))], 3});
  if (picks.empty()) return nullptr;
  int best = 0;
  for (const Pick& p : picks) best = std::max(best, p.worth);
  std::vector<Shelf*> top;
  for (const Pick& p : picks)
    if (p.worth == best) top.push_back(p.shelf);
  // Of three picks among the best, the nearest: people buy what is close, but not always.
  Shelf* chosen = nullptr;
  for (int i = 0; i < 3; ++i) {
    Shelf* pick = top[static_cast<size_t>(random_.Range(0, static_cast<int>(top.size())))];
    if (!chosen ||
        Distance(pick->steppingStone->WorldPosition(), here) < Distance(chosen->steppingStone->WorldPosition(), here))
      chosen = pick;
  }
  return chosen;
}

void Autopilot::Shop() {
  const CanvasGameplay* shop = CanvasGameplay::Shared();
  PlayerController* player = PlayerController::ins();
  if (!shop || !player) return;
  if (Visible(CanvasGameplay::kShowcasePopupPath)) {
    driver_->ReleaseJoystick();
    if (!Thinking()) {
      Tap(CanvasGameplay::kYesPath);
      Think(0.5, 1.0);
    }
    return;
  }
  // With no clock running (a shopping time of 0), shopping ends only at the showcase.
  const bool clockRuns = shop->startTime > 0;
  if (clockRuns && shop->currentTime < kStopShoppingAt) {
    driver_->ReleaseJoystick();
    return;
  }
  if (errand_ == Errand::None) {
    if (Thinking()) return;
    const float r = random_.Value();
    // A new player does what the tutorial shows: shelves until it points at the cabin, and
    // the cabin or the showcase once it has pointed there.
    const CanvasTutorial* tutorial =
        Open(CanvasID::CanvasTutorial) ? UIManager::ins->Screen<CanvasTutorial>(CanvasID::CanvasTutorial) : nullptr;
    const bool learning = tutorial && (tutorial->currentStep <= 2 || tutorial->currentStep == 7);
    const int pointed = std::exchange(pointedStep_, 0);
    if (pointed == 3 && !cabinVisited_ && r < 0.8f && Visible(CanvasGameplay::kCabinButtonPath)) {
      cabinVisited_ = true;
      driver_->ReleaseJoystick();
      Tap(CanvasGameplay::kCabinButtonPath);
      Think(2.0, 3.5);
      return;
    }
    if (pointed == 4 && r < 0.5f && Visible(CanvasGameplay::kShowcaseButtonPath)) {
      driver_->ReleaseJoystick();
      Tap(CanvasGameplay::kShowcaseButtonPath);
      Think(0.8, 1.5);
      return;
    }
    if (!learning && !cabinVisited_ && r < 0.12f && Visible(CanvasGameplay::kCabinButtonPath)) {
      cabinVisited_ = true;
      driver_->ReleaseJoystick();
      Tap(CanvasGameplay::kCabinButtonPath);
      Think(2.0, 3.5);
      return;
    }
    if (!learning && !salonVisited_ && r < 0.22f) {
      salonVisited_ = true;
      SalonSpot* spot = nullptr;
      if (player->hairType != HairType::None) spot = engine()->FindComponent<HairSalon>();
      if (!spot) spot = engine()->FindComponent<SkinSalon>();
      if (spot && spot->steppingStone) {
        errand_ = Errand::Salon;
        errandPoint_ = spot->steppingStone->WorldPosition();
        errandUntil_ = Now() + kErrandLimit;
        return;
      }
    }
    // Late in the show now and then, or as soon as it is there when no clock runs.
    const bool goToShow = clockRuns ? !learning && shop->currentTime < 25.0f && r > 0.985f : true;
    if (goToShow && Visible(CanvasGameplay::kShowcaseButtonPath)) {
      driver_->ReleaseJoystick();
      Tap(CanvasGameplay::kShowcaseButtonPath);
      Think(0.8, 1.5);
      return;
    }
    Shelf* shelf = shelvesTried_ < kShelvesAShow ? ChooseShelf() : nullptr;
    if (!shelf) {
      driver_->ReleaseJoystick();
      Think(1.0, 2.0);
      return;
    }
    ++shelvesTried_;
    target_ = shelf;
    errand_ = Errand::Shelf;
    errandPoint_ = shelf->steppingStone->WorldPosition();
    errandUntil_ = Now() + kErrandLimit;
  }
  if (Now() > errandUntil_) {  // got stuck: try something else
    errand_ = Errand::None;
    driver_->ReleaseJoystick();
    return;
  }
  if (errand_ == Errand::Shelf) {
    if (!target_ || !target_->stocked()) {
      errand_ = Errand::None;
      return;
    }
    if (!driver_->SteerStep(errandPoint_, 0.2f)) return;
    // On the circle: the purchase comes once the ring has filled.
    if (player->stayTime() < 0.0f) {
      errand_ = Errand::None;
      Think(0.3, 1.2);
    }
    return;
  }
  if (errand_ == Errand::Salon) {
    // Seated by the spot, its screen takes over (above); back from it, the errand is done.
    if (salonColoured_) {
      // Step off the ring, as a person does: standing on it fills it again and seats the
      // player once more.
      // The seat is behind the ring: walk on past it, away from the seat.
      const glm::vec3 here = player->gameObject().WorldPosition();
      glm::vec3 away = errandPoint_ - here;
      away.y = 0.0f;
      away = glm::length(away) > 0.01f ? glm::normalize(away) : glm::vec3(0.0f, 0.0f, 1.0f);
      errand_ = Errand::Idle;
      errandPoint_ += 2.0f * away;
      errandUntil_ = Now() + 4.0;
      return;
    }
    driver_->SteerStep(errandPoint_, 0.2f);
  }
  if (errand_ == Errand::Idle && driver_->SteerStep(errandPoint_, 0.3f)) {
    errand_ = Errand::None;
    Think(0.5, 1.0);
  }
}

void Autopilot::Vote() {
  driver_->ReleaseJoystick();
  CanvasRatePerformance* voting = UIManager::ins->Screen<CanvasRatePerformance>(CanvasID::CanvasRatePerformance);
  const EnemyManager* rivals = EnemyManager::ins.get();
  if (!voting || !rivals || Thinking()) return;
  if (!skipDecided_ && Visible(CanvasRatePerformance::kSkipPath)) {
    skipDecided_ = true;
    if (random_.Value() < 0.12f) {
      Tap(CanvasRatePerformance::kSkipPath);
      Think(0.5, 1.0);
      return;
    }
  }
  if (!posePicked_ && Visible(CanvasRatePerformance::kAnimTabPath)) {
    posePicked_ = true;
    if (random_.Value() < 0.5f) {
      Tap(CanvasRatePerformance::kAnimTabPath);
      Think(0.6, 1.2);
      return;
    }
  }
  if (Visible(CanvasRatePerformance::kAnimTablePath)) {
    const auto& states = CanvasRatePerformance::kAnimStates;
    if (voting->chosenAnim.empty()) {
      Tap(CanvasRatePerformance::AnimItemPath(states[static_cast<size_t>(random_.Range(0, static_cast<int>(states.size())))]));
    } else {
      Tap(CanvasRatePerformance::kCancelPath);
    }
    Think(0.5, 1.0);
    return;
  }
  if (!voting->isRated && votedRival_ != rivals->curCandidate && Visible(CanvasRatePerformance::kRateTablePath)) {
    // Mostly generous, sometimes harsh.
    const float r = random_.Value();
    const int star = r < 0.1f ? 0 : r < 0.25f ? 1 : r < 0.5f ? 2 : r < 0.8f ? 3 : 4;
    if (Tap(CanvasRatePerformance::kStarPaths[static_cast<size_t>(star)])) votedRival_ = rivals->curCandidate;
    Think(0.5, 1.5);
  }
}

void Autopilot::Collect() {
  driver_->ReleaseJoystick();
  const CanvasEnd* end = UIManager::ins->Screen<CanvasEnd>(CanvasID::CanvasEnd);
  if (!end || end->collected() || Thinking()) return;
  if (!Visible(CanvasEnd::kBonusPath)) return;  // the curtains are still opening
  if (random_.Value() < 0.35f) {
    Tap(CanvasEnd::kBonusPath);
    Think(3.0, 5.0);  // an ad plays; if none can, the plain collect follows
    return;
  }
  if (Tap(CanvasEnd::kNoThanksPath)) Think(1.0, 2.0);
  else Think(0.5, 1.0);
}

}  // namespace game
