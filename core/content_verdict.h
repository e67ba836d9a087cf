#pragma once
// Why the game's data cannot be played, said by the part that found it: a catalog that did
// not load, a map its checks refuse. The game flow does not start a show on such data; a
// headless run, which has nobody to wait for a fix, stops at once and says why. The first
// reason found is the one kept.
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/engine.h"

namespace game {

class ContentVerdict {
 public:
  static ContentVerdict& Of(platform::Engine& engine) {
    return engine.GetOrProvide<ContentVerdict>([] { return std::make_shared<ContentVerdict>(); });
  }
  void Refuse(std::string why) {
    if (why_.empty()) why_ = std::move(why);
  }
  bool playable() const { return why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  std::string why_;
};

}  // namespace game
