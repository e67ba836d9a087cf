#pragma once
// When the start screen asks for the suggestion and the rating popups. Both are read from
// remote values that may be anything a config file holds (0, negative, huge), so the
// remainders are taken in 64 bits and never by zero.
#include <cstdint>

namespace game {

// From the fourth show on, every `interval` shows (the remote popup_reward_interval): with
// 0 never, with -1 (or 1) after every show; `enabled` is enable_popup_reward.
bool SuggestPopupDue(int32_t playTime, int32_t interval, bool enabled);

// When (playTime - levelShowRate + 1) is a multiple of 5, zero and negative multiples
// included; `enabled` is show_rate_off_country. With levelShowRate 10 that is playTime 4,
// 9, 14, ...
bool RatingPopupDue(int32_t playTime, int32_t levelShowRate, bool enabled);

}  // namespace game
