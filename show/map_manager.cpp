/*
 * Runs the shop part of a show and the move to the stage. Setup applies the theme's look and then
 * takes the shelf groups one after another: a Filter method picks the records, and StockGroup
 * waits for their templates and hands them to the shelves. currentTheme drives both the look and
 * the choice, so it has to be set before StartSetup. The circle checks compare the stocked shelves
 * with what the player wears. StopShopping leads to StageTransition by a delayed call, and
 * JudgeAll ranks the contestants afresh on each call.
 */
#include "show/map_manager.h"

#include <algorithm>
#include <string>

#include "catalog/game_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/render_settings.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "show/camera_controller.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/player_controller.h"
#include "show/scoring.h"
#include "show/shelf.h"
#include "show/show_ui.h"

namespace game {
namespace {

namespace log = platform::log;

const GameConfig* Config() { return GameManager::ins ? GameManager::ins->config : nullptr; }

const PlayerData* Profile() {
  return GameManager::ins && GameManager::ins->data ? &GameManager::ins->data->playerData : nullptr;
}

// With no profile nothing counts as owned, so Choose then leaves out the Event records.
bool Owns(int32_t itemId) {
  const PlayerData* profile = Profile();
  if (!profile) return false;
  return std::find(profile->listItemOwned.begin(), profile->listItemOwned.end(), itemId) != profile->listItemOwned.end();
}

// How one shelf group is chosen from its catalog.
struct GroupRule {
  // Compared with a record's typeGroupValue(); the hat lists use 1, 2 and 3 and the neck lists 1
  // and 2 to share one catalog.
  int32_t typeGroup = 0;  // 0: every record of the catalog
  bool freeFirst = true;
  // Lowest index the random trim may remove. With 1 the front record stays for a count of at least
  // one, free or not; with 0, as for hair and wings, no record is certain of a shelf.
  int trimFrom = 1;
};

// The filters' one algorithm: walk the catalog from index 1, keep what is available and
// scores under the theme, put the first free record in front when the rule says so, then
// trim at random to `count`.
template <class T>
std::vector<const RecordOf<T>*> Choose(int count, GroupRule rule, std::string_view debugKind = {}) {
  std::vector<const RecordOf<T>*> result;
  const GameConfig* config = Config();
  const CatalogOf<T>* catalog = config ? config->CatalogField<T>() : nullptr;
  if (!catalog || !MapManager::ins) {
    log::Error("MapManager - no catalog to stock the shelves from");
    return result;
  }
  const ThemePool theme = MapManager::ins->currentTheme.theme;
  const auto& list = KindTraits<T>::List(*catalog);
  bool freePlaced = false;
  for (size_t i = 1; i < list.size(); ++i) {
    const RecordOf<T>& record = list[i];
    if (record.currency == Currency::Event && !Owns(record.itemId)) continue;
    if constexpr (std::is_same_v<T, HairType>) {
      if (record.type == HairType::Hair2) continue;
    }
    if (record.ScoreOf(theme) == 0) continue;
    if (rule.typeGroup != 0 && record.typeGroupValue() != rule.typeGroup) continue;
    // Only the first free record jumps to the front; later ones are appended in catalog order. A,
    // B (free), C, D (free) gives B, A, C, D.
    if (rule.freeFirst && !freePlaced && record.currency == Currency::FREE) {
      freePlaced = true;
      result.insert(result.begin(), &record);
      if (!debugKind.empty())
        log::Info(std::string(debugKind) + std::to_string(i) + "  " + std::string(EnumName(record.type)) +
                  std::string(EnumName(theme)));
      continue;
    }
    result.push_back(&record);
  }
  platform::Random& random = platform::engine().random();
  // A negative count means no trimming, and testing it first keeps the cast from making a huge
  // size of it. With 14 records, count 12 and trimFrom 1, one goes from 1..13 and one from 1..12;
  // the rest keep their order.
  while (count >= 0 && result.size() > static_cast<size_t>(count)) {
    const int last = static_cast<int>(result.size()) - 1;
    // With a single record left, last is 0 and the range becomes 0..0, which is how a count of 0
    // can empty the list.
    const int from = std::min(rule.trimFrom, last);
    result.erase(result.begin() + random.RangeInclusive(from, last));
  }
  return result;
}

// Waits, once per frame, for a record's two templates; gives up after the limit.
bool TemplatesReady(const auto* record) { return record->GetItem() && record->GetDeco(); }

// Record i goes to shelf i: with 5 records and 8 shelves the last 3 shelves are not touched. The
// records come by value so that the routine's own frame holds them across its waits; shelves is a
// bare pointer into the map.
template <class T>
platform::Routine StockGroup(platform::Ref<MapManager> map, MapManager::ShelfList* shelves,
                             std::vector<const RecordOf<T>*> records) {
  for (const auto* record : records) record->LoadAsset();
  const size_t n = std::min(records.size(), shelves->size());
  for (size_t i = 0; i < n; ++i) {
    const RecordOf<T>* record = records[i];
    // The limit starts anew when each record's turn comes, so n slow records can take up to n
    // times kAssetWaitLimit. Unscaled time keeps it running when game time is slowed or stopped.
    const double giveUpAt = platform::Time().unscaledTime + MapManager::kAssetWaitLimit;
    while (!TemplatesReady(record) && platform::Time().unscaledTime < giveUpAt) co_await platform::NextFrame();
    // The map can be destroyed during the wait, and shelves points into it, so the Ref is tested
    // before the list is touched again.
    if (!map) co_return;
    if (!TemplatesReady(record)) {
      log::Warning("MapManager - the templates of " + std::string(EnumName(record->type)) +
                   " never arrived; its shelf keeps what it showed");
      continue;
    }
    if (Shelf* shelf = (*shelves)[i].get())
      shelf->Setup(record->GetItem(), record->GetDeco(), record->currency, record->price);
  }
}

// The shelves of a kind whose item is the one `kind`'s slot holds.
template <class T>
bool WearsShelfItem(const Shelf& shelf, const Character& wearer) {
  const Item* item = shelf.itemTemplate.get();
  return item && item->TypeOf<T>() == wearer.SlotOf<T>();
}

}  // namespace

void MapManager::OnCreated() {}

void MapManager::OnEnable() {
  OnMessageOf<Notification>(AdsManager::OnAdsManagerReadyEvent, [this](const Notification& n) { OnAdsManagerReady(n); });
  if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->AddObserver(this, AdsManager::OnAdsManagerReadyEvent);
}

void MapManager::OnDisable() {
  if (NotificationCenter* bus = NotificationCenter::Existing())
    bus->RemoveObserver(this, AdsManager::OnAdsManagerReadyEvent);
}

void MapManager::OnAdsManagerReady(const Notification&) { AdsManager::ShowBanner(true); }

platform::RoutineHandle MapManager::StartSetup() {
  // A new stocking replaces one still running, so no shelf is left with an older theme.
  if (setupRoutine_.running()) StopRoutine(setupRoutine_);
  setupRoutine_ = StartRoutine(Setup());
  return setupRoutine_;
}

void MapManager::ApplyThemeLook() const {
  platform::RenderSettings& look = platform::RenderSettings::Of(*engine());
  // The last theme's tints go first: a material the new theme does not name would otherwise keep
  // its old colour.
  look.ClearMaterialTints();
  for (const auto& [material, color] : currentTheme.tints) look.SetMaterialTint(material, color);
  look.ambientTint = currentTheme.light;
}

// Puts the scene into its shopping state, then stocks the groups in sequence. Each Filter call
// reads currentTheme when its line is reached, so changing the theme halfway without a new
// StartSetup would mix two themes on the shelves.
platform::Routine MapManager::Setup() {
  ApplyThemeLook();
  if (platform::SceneObject* zone = shopZone.get()) zone->SetActive(true);
  if (platform::SceneObject* zone = stageZone.get()) zone->SetActive(false);
  if (platform::SceneObject* zone = ceremonyZone.get()) zone->SetActive(false);
  if (platform::SceneObject* d = door.get()) d->transform.localPosition = kDoorClosed;
  platform::Ref<MapManager> self(this);
  co_await StockGroup<SkirtType>(self, &skirtShelfList, FilterSkirt(12));
  co_await StockGroup<ShoeType>(self, &shoeShelkList, FilterShoe(8));
  co_await StockGroup<ShirtType>(self, &shirtShelfList, FilterShirt(11));
  co_await StockGroup<HatType>(self, &headphoneShelfList, FilterHeadphone(5));
  co_await StockGroup<HatType>(self, &muShelfList, FilterMu(6));
  co_await StockGroup<HatType>(self, &noShelfList, FilterNo(5));
  co_await StockGroup<HairType>(self, &hairShelfList, FilterHair(11));
  co_await StockGroup<EmotionType>(self, &emotionShelfList, FilterEmotion(10));
  co_await StockGroup<FullDressType>(self, &dressShelfList, FilterDress(16));
  co_await StockGroup<BagType>(self, &bagShelfList, FilterBag(9));
  co_await StockGroup<WingType>(self, &wingShelfList, FilterWing(5));
  co_await StockGroup<GlassType>(self, &glassShelfList, FilterGlass(8));
  co_await StockGroup<NeckType>(self, &necklaceShelfList, FilterNecklace(5));
  co_await StockGroup<NeckType>(self, &scarfShelfList, FilterScarf(5));
}

std::vector<const SkirtData*> MapManager::FilterSkirt(int count) { return Choose<SkirtType>(count, {}, "skirttt: "); }
std::vector<const ShoeData*> MapManager::FilterShoe(int count) { return Choose<ShoeType>(count, {}); }
std::vector<const ShirtData*> MapManager::FilterShirt(int count) { return Choose<ShirtType>(count, {}); }
std::vector<const HatData*> MapManager::FilterHeadphone(int count) { return Choose<HatType>(count, {1}); }
std::vector<const HatData*> MapManager::FilterMu(int count) { return Choose<HatType>(count, {2}); }
std::vector<const HatData*> MapManager::FilterNo(int count) { return Choose<HatType>(count, {3}); }
std::vector<const HairData*> MapManager::FilterHair(int count) { return Choose<HairType>(count, {0, false, 0}); }
std::vector<const EmotionData*> MapManager::FilterEmotion(int count) { return Choose<EmotionType>(count, {}); }
std::vector<const DressData*> MapManager::FilterDress(int count) { return Choose<FullDressType>(count, {}); }
std::vector<const BagData*> MapManager::FilterBag(int count) { return Choose<BagType>(count, {}); }
std::vector<const WingData*> MapManager::FilterWing(int count) { return Choose<WingType>(count, {0, false, 0}); }
std::vector<const GlassData*> MapManager::FilterGlass(int count) { return Choose<GlassType>(count, {}); }
std::vector<const NeckData*> MapManager::FilterNecklace(int count) { return Choose<NeckType>(count, {1}); }
std::vector<const NeckData*> MapManager::FilterScarf(int count) { return Choose<NeckType>(count, {2}); }

std::vector<MapManager::ShelfList*> MapManager::ListsOf(ItemType itemType) {
  switch (itemType) {
    case ItemType::Hat: return {&headphoneShelfList, &muShelfList, &noShelfList};
    case ItemType::Skirt: return {&skirtShelfList};
    case ItemType::Shirt: return {&shirtShelfList};
    case ItemType::Shoe: return {&shoeShelkList};
    case ItemType::Emotion: return {&emotionShelfList};
    case ItemType::Hair: return {&hairShelfList};
    case ItemType::FullDress: return {&dressShelfList};
    case ItemType::Glass: return {&glassShelfList};
    case ItemType::Bag: return {&bagShelfList};
    case ItemType::Wing: return {&wingShelfList};
    case ItemType::Neck: return {&necklaceShelfList, &scarfShelfList};
  }
  return {};
}

// Reads the player's slots and the shelves' items as they are now, so it has to run again after
// the outfit or the stock changes.
void MapManager::CheckShelfCircle(ItemType itemType) {
  const PlayerController* player = PlayerController::ins();
  for (ShelfList* list : ListsOf(itemType)) {
    for (auto& ref : *list) {
      Shelf* shelf = ref.get();
      if (!shelf) continue;
      platform::SceneObject* stone = shelf->steppingStone.get();
      // A shelf that never held an item has nothing to sell: its circle stays hidden.
      bool worn = !shelf->stocked();
      // Without a player nothing is worn, and each stocked shelf shows its circle. VisitKind turns
      // the run-time kind into the type WearsShelfItem needs.
      if (!worn && player) {
        VisitKind(itemType, [&](auto tag) { worn = WearsShelfItem<typename decltype(tag)::Type>(*shelf, *player); });
      }
      if (worn) {
        if (stone) stone->SetActive(false);
      } else {
        shelf->SetupSteppingStone();
        if (stone) stone->SetActive(true);
      }
    }
  }
}

// Relies on Hat and Neck being the lowest and highest ItemType values; a kind added outside that
// range would be left out. For a gap in the numbers ListsOf returns nothing.
void MapManager::CheckAllCircle() {
  for (int kind = static_cast<int>(ItemType::Hat); kind <= static_cast<int>(ItemType::Neck); ++kind)
    CheckShelfCircle(static_cast<ItemType>(kind));
}

// Call it once per show: each call queues its own StageTransition, and each transition moves the
// backdrop alternation on.
void MapManager::StopShopping() {
  Invoke([this] { StageTransition(); }, 1.0);
  if (const PlayerData* profile = Profile(); profile && profile->playTime == 1) AnalyticsManager::Checkpoint(9);
  AnalyticsManager::LogEvent("level_podium");
}

void MapManager::StageTransition() {
  if (CameraController::ins) CameraController::ins->SetCamStage();
  if (PlayerController* player = PlayerController::ins()) player->MoveToStage();
  if (EnemyManager::ins) {
    EnemyManager::ins->WearAllClothes();
    EnemyManager::ins->MoveEnemyToStage();
  }
  if (ShowUi* ui = ShowUi::Of(*engine())) {
    for (CanvasID id : {CanvasID::CanvasGameplay, CanvasID::CanvasCabin, CanvasID::CanvasHairSalon,
                        CanvasID::CanvasSkinSalon, CanvasID::CanvasTutorial})
      ui->CloseCanvas(id);
    ui->OpenCanvas(CanvasID::CanvasRatePerformance);
    ui->SetJoysticksShown(false);
  }
  if (platform::SceneObject* zone = shopZone.get()) zone->SetActive(false);
  if (platform::SceneObject* zone = stageZone.get()) zone->SetActive(true);
  if (platform::SceneObject* zone = ceremonyZone.get()) zone->SetActive(false);
  // A backdrop that has not arrived yet is skipped; the alternation goes on regardless.
  auto show = [](platform::Ref<platform::SceneObject>& backdrop, bool shown) {
    if (platform::SceneObject* b = backdrop.get()) b->SetActive(shown);
  };
  // zoneCount names the backdrop for this show and is then set for the next, so shows alternate
  // classRoom, beach, classRoom. A value other than 0 or 1 changes neither the backdrops nor the
  // count.
  if (zoneCount == 0) {
    show(classRoom, true);
    show(beach, false);
    zoneCount = 1;
  } else if (zoneCount == 1) {
    show(classRoom, false);
    show(beach, true);
    zoneCount = 0;
  }
}

void MapManager::JudgeAll() {
  PlayerController* player = PlayerController::ins();
  // Scores are calculated before they are read below; totalScore could otherwise be an older
  // result.
  if (EnemyManager::ins) EnemyManager::ins->CalculateScoreAll();
  if (player) player->CalculateScore();
  std::vector<Candidate> candidates;
  if (EnemyManager::ins)
    for (auto& ref : EnemyManager::ins->enemyList)
      if (const Enemy* rival = ref.get()) candidates.emplace_back(rival->candidateName, rival->totalScore);
  // The player goes in last and the stable sort keeps equal scores in that order, so a tie goes to
  // the rival: rivals at 30 and 20 with the player at 30 rank rival, You, rival. Without a player
  // the entry is made with 0.
  candidates.emplace_back(Candidate::kPlayerName, player ? player->totalScore : 0);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  candidateList = std::move(candidates);
  for (const Candidate& c : candidateList) log::Info(c.name + "  " + std::to_string(c.score));
}

}  // namespace game
