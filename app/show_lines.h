#pragma once
// Prints each finished show as one line of JSON on standard output (the same line for a
// window run, a headless run and a replay of either) and, when asked, stops the run after a
// number of shows.
#include "platform/engine/engine.h"

namespace game {

class ShowLines {
 public:
  // 0: the run goes on after any number of shows.
  explicit ShowLines(int stopAfter) : stopAfter_(stopAfter) {}

  // Hooks into the show-to-show flow as soon as it exists; call before every frame.
  void Poll(platform::Engine& engine);
  int finished() const { return finished_; }

 private:
  int stopAfter_;
  int finished_ = 0;
  bool hooked_ = false;
};

}  // namespace game
