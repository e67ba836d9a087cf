/*
 * Sets one callback on GameFlow, when Poll first finds it, that prints each finished show and asks
 * the engine to quit at the limit.
 */
#include "app/show_lines.h"

#include <cstdio>

#include "game/game_flow.h"
#include "game/show_result.h"

namespace game {

void ShowLines::Poll(platform::Engine& engine) {
  if (hooked_ || !GameFlow::ins) return;
  hooked_ = true;
  GameFlow::ins->onShowFinished = [this, &engine](int show) {
    std::printf("%s\n", ToJsonLine(CollectShowResult(show)).c_str());
    std::fflush(stdout);
    finished_ = show;
    if (stopAfter_ > 0 && finished_ >= stopAfter_) engine.Quit();
  };
}

}  // namespace game
