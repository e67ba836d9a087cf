#pragma once
// The map of the show: its three zones, the fourteen shelf lists, the theme of the show, the
// catwalk's places and the ranked contestants. It stocks the shelves for a theme, stops the
// shopping and takes everybody to the stage.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "catalog/catalog_records.h"
#include "catalog/item_types.h"
#include "core/notification_center.h"
#include "core/singleton.h"
#include "platform/engine/sprite.h"

namespace game {

class Shelf;

struct ThemeData {
  ThemePool theme = ThemePool::Modern;
  std::shared_ptr<platform::Sprite> sprite;
  // The shop's look in this theme (the map layout's "tints" and "light").
  std::map<std::string, glm::vec4, std::less<>> tints;
  glm::vec4 light{1.0f};
};

struct Candidate {
  // The player's name among the candidates.
  static constexpr const char* kPlayerName = "You";

  Candidate() = default;
  Candidate(std::string candidateName, int candidateScore) : name(std::move(candidateName)), score(candidateScore) {}
  std::string name;  // a rival's name, or "You"
  int score = 0;     // the stars won
};

class MapManager : public SceneSingleton<MapManager> {
 public:
  using ShelfList = std::vector<platform::Ref<Shelf>>;
  // In the order the shelf groups are declared (the shoe list's name is spelled so).
  ShelfList skirtShelfList, shoeShelkList, shirtShelfList, headphoneShelfList, muShelfList, noShelfList,
      hairShelfList, emotionShelfList, dressShelfList, bagShelfList, wingShelfList, necklaceShelfList,
      scarfShelfList, glassShelfList;

  platform::Ref<platform::SceneObject> shopZone, stageZone, ceremonyZone;
  platform::Ref<platform::SceneObject> classRoom, beach;  // stage backdrops, loaded while shopping
  int32_t zoneCount = 0;  // which backdrop the next stage shows: 0 classroom, 1 beach
  glm::vec3 performPos{0.0f}, startCatwalkPos{0.0f}, endCatwalkPos{0.0f};
  // Where each rival waits its turn at the stage, in walking order, so the rivals stand
  // apart; with none they wait at startCatwalkPos.
  std::vector<glm::vec3> waitingPos;
  platform::Ref<platform::SceneObject> door;
  platform::Ref<platform::SceneObject> initPos;
  std::vector<ThemeData> listTheme;
  ThemeData currentTheme;
  std::shared_ptr<platform::Sprite> randomThemeImg;
  std::vector<Candidate> candidateList;
  // The three podium spots of the ceremony, first place first (the end screen stands the
  // best three there).
  std::vector<platform::Ref<platform::SceneObject>> podiumPlaces;

  static constexpr glm::vec3 kDoorClosed{-1.275f, 0.0f, 0.0f};
  // How long the stocking waits for one record's assets before it skips it.
  static constexpr double kAssetWaitLimit = 30.0;

  // Stocks every shelf group for currentTheme (a timed routine on the map manager), the
  // shop taking on the theme's colours and light first. A new Setup stops the one still running.
  platform::RoutineHandle StartSetup();
  platform::Routine Setup();
  // The scene's palette (render_settings.h) in currentTheme's colours and light.
  void ApplyThemeLook() const;

  std::vector<const SkirtData*> FilterSkirt(int count);
  std::vector<const ShoeData*> FilterShoe(int count);
  std::vector<const ShirtData*> FilterShirt(int count);
  std::vector<const HatData*> FilterHeadphone(int count);
  std::vector<const HatData*> FilterMu(int count);
  std::vector<const HatData*> FilterNo(int count);
  std::vector<const HairData*> FilterHair(int count);
  std::vector<const EmotionData*> FilterEmotion(int count);
  std::vector<const DressData*> FilterDress(int count);
  std::vector<const BagData*> FilterBag(int count);
  std::vector<const WingData*> FilterWing(int count);
  std::vector<const GlassData*> FilterGlass(int count);
  std::vector<const NeckData*> FilterNecklace(int count);
  std::vector<const NeckData*> FilterScarf(int count);

  // The buy circles of one kind, or of every kind.
  void CheckShelfCircle(ItemType itemType);
  void CheckAllCircle();
  // Ends shopping; the stage follows a second later.
  void StopShopping();
  // Scores and ranks every contestant into candidateList.
  void JudgeAll();

  void OnAdsManagerReady(const Notification& notification);

  // The shelf lists of a kind (the hat and neck kinds have several).
  std::vector<ShelfList*> ListsOf(ItemType itemType);
  bool setupRunning() const { return setupRoutine_.running(); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnCreated() override;

 private:
  void StageTransition();
  platform::RoutineHandle setupRoutine_;
};

}  // namespace game
