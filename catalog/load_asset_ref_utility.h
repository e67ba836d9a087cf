#pragma once
// Delivers the asset behind a reference, loading it only when needed: at once when it is
// loaded, attached to the load in flight when there is one, else through a new load. So a
// reference is loaded at most once at a time, and every request gets its callback.
#include <functional>

#include "platform/assets/assets.h"

namespace game {

class LoadAssetRefUtility {
 public:
  // `completedAction` gets the asset as a T, or nullptr when the load failed or the asset
  // is no T. The loader is the current engine's, with the game's decoders registered.
  template <class T>
  static void GetAssetAsync(const platform::AssetRef& aRef, std::function<void(T*)> completedAction) {
    GetObjectAsync(aRef, [action = std::move(completedAction)](platform::Object* asset) {
      if (action) action(dynamic_cast<T*>(asset));
    });
  }

  static void GetObjectAsync(const platform::AssetRef& aRef, std::function<void(platform::Object*)> completedAction);
};

}  // namespace game
