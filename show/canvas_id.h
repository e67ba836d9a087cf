#pragma once
// The screens by name. The screens themselves live in the layer above; the show names the
// ones it opens and closes (through ShowUi) by these.
#include <cstdint>

namespace game {

enum class CanvasID : int32_t {
  None = 0,
  CanvasGameplay,
  CanvasCabin,
  CanvasRatePerformance,
  CanvasStart,
  CanvasSetting,
  CanvasHairSalon,
  CanvasCurtain,
  CanvasLeaderBoard,
  CanvasEnd,
  CanvasSkinSalon,
  CanvasTutorial,
  CanvasLoading,
  CanvasInventory,
  CanvasDailyReward,
  CanvasOnlineReward,
  CanvasStylish,
  CanvasCustomize,
  CanvasSuggest,
  CanvasAppRating,
};

}  // namespace game
