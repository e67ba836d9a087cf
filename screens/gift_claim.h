#pragma once
// What the daily and online gifts share: a claim needs the network and a rewarded ad, and a
// gift pays its items (added to the owned list in order, again when owned already) and its
// gold. The gold goes through the start screen's count-up when the start screen is open; any
// other time (the show began under the popup) it is paid at once, so a claimed gift always
// pays.
#include <functional>

#include "catalog/content_rules.h"

namespace game::gift_claim {

inline constexpr const char* kNoInternet = "No internet connection";

// Click; without network the fail sound and kNoInternet; else a rewarded ad whose reward runs
// `grant` (on the main thread, a frame after the reward). Whether an ad was asked to show.
bool ClaimWithAd(std::function<void()> grant);

void PayGift(const content::Gift& gift);

}  // namespace game::gift_claim
