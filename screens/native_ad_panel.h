#pragma once
// The start screen's native-ad panel: a card the game draws the native ad in (NativeAdHandler
// fills it and says when it shows), labelled as an ad. Until an ad has loaded it holds a
// loading placeholder; a tap on the advertiser's lines or on the call to action is the ad's
// click.
//   <Screen>/NativeAd                    the panel (nativeAdParentObject)
//   <Screen>/NativeAd/Loading            the placeholder (AdLoading)
//   <Screen>/NativeAd/Loaded             the "Ad" label (AdLoaded)
//   <Screen>/NativeAd/Ad                 the ad (nativeAdObject): Icon, Headline, Advertiser,
//                                        AdChoice, Cta/Text, and the click areas AdverRaw
//                                        and CtaRaw
#include <glm/glm.hpp>

#include "platform/engine/scene.h"

namespace game {

class NativeAdHandler;

namespace native_ad_panel {

inline constexpr const char* kName = "NativeAd";
inline constexpr glm::vec2 kSize{980.0f, 200.0f};

// The panel under `screen`, its centre `offset` from the point `anchor` of the screen, wired
// to `handler` when there is one. Hidden: the handler shows it.
platform::SceneObject* Build(platform::SceneObject* screen, glm::vec2 anchor, glm::vec2 offset, NativeAdHandler* handler);

}  // namespace native_ad_panel
}  // namespace game
