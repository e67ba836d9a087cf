#pragma once
// What one finished show came to, as the headless run reports it: the theme, the six
// contestants in ranked order with their stars and the eleven slots they wore, the
// player's place, stars and gold, and the style, effect and title the player showed.
#include <string>
#include <utility>
#include <vector>

namespace game {

struct ContestantResult {
  std::string name;
  int stars = 0;
  std::vector<std::pair<std::string, std::string>> outfit;  // slot -> item, in slot order
};

struct ShowResult {
  int show = 0;  // 1 for the first show of the run
  std::string theme;
  std::vector<ContestantResult> candidates;
  int place = 0;  // 1 to 6
  int stars = 0;
  int goldWon = 0;
  int goldAfter = 0;
  std::string style = "None";   // the outfit pack worn, by name
  std::string effect = "None";  // the effect worn, by name
  std::string title = "None";   // the title over the player
  bool saved = true;  // false: the profile reported here did not reach lasting storage
};

// The result as one line of JSON, keys in the order above; "saved": false ends the line of
// a show whose profile was not kept, and a kept one says nothing of it.
std::string ToJsonLine(const ShowResult& result);

// The result of the show that just ended, read from the map, the contestants, the end
// screen and the profile (before the next show resets them).
ShowResult CollectShowResult(int show);

}  // namespace game
