#pragma once
// The rivals: their names, the pools of starting looks, and the order of the catwalk.
#include <array>
#include <string>
#include <vector>

#include "catalog/item_types.h"
#include "core/singleton.h"

namespace game {

class Enemy;

class EnemyManager : public SceneSingleton<EnemyManager> {
 public:
  std::vector<platform::Ref<Enemy>> enemyList;  // the catwalk order
  int32_t curCandidate = 0;                     // rivals that have started their catwalk this show

  std::vector<EmotionType> presetEmo = {EmotionType::Emotion2,  EmotionType::Emotion4,  EmotionType::Emotion10,
                                        EmotionType::Emotion11, EmotionType::Emotion15, EmotionType::Emotion16,
                                        EmotionType::Emotion17, EmotionType::Emotion18, EmotionType::Emotion20,
                                        EmotionType::Emotion21};
  std::vector<ShirtType> presetShirt = {ShirtType::Swim1, ShirtType::Swim2, ShirtType::Swim3, ShirtType::Swim5,
                                        ShirtType::Swim6, ShirtType::Swim7, ShirtType::Swim8, ShirtType::Swim10};
  std::vector<SkirtType> presetSkirt = {SkirtType::Trouser26, SkirtType::Trouser6,  SkirtType::Trouser18,
                                        SkirtType::Trouser21, SkirtType::Trouser23, SkirtType::Trouser27,
                                        SkirtType::Trouser28, SkirtType::Trouser29};
  std::vector<HairType> presetHair = {HairType::Hair1,  HairType::Hair3,  HairType::Hair6,  HairType::Hair8,
                                      HairType::Hair10, HairType::Hair11, HairType::Hair14, HairType::Hair22,
                                      HairType::Hair21, HairType::Hair24};
  std::vector<ShoeType> presetShoe = {ShoeType::Shoe9, ShoeType::Shoe10, ShoeType::Shoe1,
                                      ShoeType::Shoe8, ShoeType::Shoe17, ShoeType::Shoe2};

  void SetupEnemy();
  void ActivateEnemy();
  void ContinueAllenemy();
  void WearAllClothes();
  void MoveEnemyToStage();
  void PerformSignal();
  void SkipAllCatwalk();
  void CalculateScoreAll();
  void ResetAllEnemy();
  // The names and titles over the rivals' heads; the start screen hides them, so none pokes
  // in cut off at the window's edge behind its buttons.
  void SetLabelsShown(bool shown);

  // Whether the player's catwalk has been started this show (it starts once, however skip
  // and the camera flight interleave).
  bool playerCatwalkStarted() const { return playerCatwalkStarted_; }

 private:
  bool playerCatwalkStarted_ = false;
};

// The rivals' display names.
struct NameUtility {
  static std::array<std::string, 24> NAME_LIST;
  // Fisher-Yates with the game's generator, in place.
  static void Shuffle();
};

}  // namespace game
