#pragma once
// The ad kinds and the status the ad manager keeps for each.

namespace game {

enum class AdStatus { None = 0, Loading = 1, Failed = 2, Loaded = 3, Displayed = 4, DisplayFailed = 5 };

enum class AdType { AppOpenAd = 0, BannerAd = 1, InterAd = 2, RewardedAd = 3 };

}  // namespace game
