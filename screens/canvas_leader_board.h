#pragma once
// The show's results: one row per contestant, best first, with the stars and gold each won;
// the player's row in pink. Opening it pays the player's stars into the profile and fixes the
// gold the player collects on the end screen, which follows 6 s later or on "next".
//   CanvasLeaderBoard                       the screen
//   CanvasLeaderBoard/Board/Row<i>          row i, 0 at the top, with its texts
//       /Place, /Name, /Stars, /Gold        (placeList, nameList, startList, coinList)
//   CanvasLeaderBoard/BtnNext               on to the end screen
#include <array>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasLeaderBoard : public UICanvas {
 public:
  static constexpr int kRowCount = 6;
  static constexpr const char* kPath = "CanvasLeaderBoard";
  static constexpr const char* kNextPath = "CanvasLeaderBoard/BtnNext";
  static constexpr std::array<const char*, kRowCount> kRowPaths = {
      "CanvasLeaderBoard/Board/Row0", "CanvasLeaderBoard/Board/Row1", "CanvasLeaderBoard/Board/Row2",
      "CanvasLeaderBoard/Board/Row3", "CanvasLeaderBoard/Board/Row4", "CanvasLeaderBoard/Board/Row5"};
  static constexpr double kAutoCloseTime = 6.0;
  static constexpr const char* kTextColor = "#000000";
  static constexpr const char* kPlayerColor = "#e22ab5";

  // One text per row, row 0 at the top.
  std::vector<platform::Ref<platform::Text>> nameList, startList, coinList, placeList;

  // Builds the screen under `parent` (the scene's roots with nullptr), hidden, and registers
  // it with the screen manager.
  static CanvasLeaderBoard* Build(platform::SceneObject* parent = nullptr);
  // A place as the rows label it: "1st" for index 0, "2nd", "3rd", "4th" ...
  static std::string PlaceName(size_t index);

  void OnOpen() override;
  // Fills the rows from the ranked candidates and pays the player's place.
  void Setup();
  void OnClickNext();

 private:
  void ShowEnd();
  platform::DelayedHandle autoClose_;
};

}  // namespace game
