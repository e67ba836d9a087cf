#pragma once
// The screens by name. The screens themselves live in the layer above; the show names the
// ones it opens and closes (through ShowUi) by these.
#include <array>
#include <cstdint>
#include <string_view>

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

// The enumerator's own name ("CanvasStart"); "None" for None or a value outside it.
constexpr std::string_view CanvasName(CanvasID id) {
  constexpr std::array<std::string_view, 20> kNames = {
      "None",           "CanvasGameplay",   "CanvasCabin",       "CanvasRatePerformance", "CanvasStart",
      "CanvasSetting",  "CanvasHairSalon",  "CanvasCurtain",     "CanvasLeaderBoard",     "CanvasEnd",
      "CanvasSkinSalon", "CanvasTutorial",  "CanvasLoading",     "CanvasInventory",       "CanvasDailyReward",
      "CanvasOnlineReward", "CanvasStylish", "CanvasCustomize",  "CanvasSuggest",         "CanvasAppRating"};
  static_assert(kNames.size() == static_cast<size_t>(CanvasID::CanvasAppRating) + 1);
  const auto i = static_cast<size_t>(id);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace game
