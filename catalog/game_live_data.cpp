/*
 * Resets the cache by clearing each kind's map, which drops the references but destroys none of
 * the templates.
 */
#include "catalog/game_live_data.h"

namespace game {

void GameLiveData::Init() {
  hairLiveData.clear();
  hatLiveData.clear();
  emotionLiveData.clear();
  shirtLiveData.clear();
  shoeLiveData.clear();
  skirtLiveData.clear();
  bagLiveData.clear();
  dressLiveData.clear();
  glassLiveData.clear();
  neckLiveData.clear();
  wingLiveData.clear();
}

}  // namespace game
