/*
 * Decides from the play count alone whether each popup is due, keeping no state between calls.
 */
#include "screens/start_popup_rules.h"

namespace game {

bool SuggestPopupDue(int32_t playTime, int32_t interval, bool enabled) {
  if (!enabled || playTime <= 3 || interval == 0) return false;
  return static_cast<int64_t>(playTime) % interval == 0;
}

bool RatingPopupDue(int32_t playTime, int32_t levelShowRate, bool enabled) {
  if (!enabled) return false;
  // Playtime 4 with rate 10 gives -5, which is due.
  const int64_t phase = static_cast<int64_t>(playTime) - levelShowRate + 1;
  return phase % 5 == 0;
}

}  // namespace game
