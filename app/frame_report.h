#pragma once
// What each frame of the window cost, by the screen on top while it was drawn (the shop under
// CanvasGameplay, the stage under CanvasRatePerformance, the ceremony under CanvasEnd): the
// work of a frame, events to the shown picture with its drawing finished, without the wait
// that paces it.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "show/canvas_id.h"

namespace game {

class FrameReport {
 public:
  void Add(CanvasID top, double seconds);
  // One line per screen, most frames first:
  //   "frames under CanvasGameplay: 5400, mean 12.10 ms, median 11.80 ms, slowest tenth from 15.20 ms"
  void Print(std::FILE* out) const;

 private:
  std::map<CanvasID, std::vector<double>> seconds_;
};

}  // namespace game
