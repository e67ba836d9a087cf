// The banner.
#include "platform/local/local_ad_network.h"

#include "platform/local/local_ad_network_names.h"
#include "platform/system/http.h"
#include "platform/system/log.h"

namespace platform {

using local_ad_network::kPrefix;

// Warnings are logged once mutex_ is let go: a log sink may call into the network.
void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  {
    std::lock_guard lock(mutex_);
    // try_emplace leaves an existing banner's state alone, so a second call for the same unit only
    // moves it to the new position and starts no second load.
    auto [it, created] = banners_.try_emplace(adUnitId);
    it->second.position = position;
    if (created) {
      if (firstBanner_.empty()) firstBanner_ = adUnitId;
      StartBannerLoad(adUnitId);
      return;
    }
  }
  log::Warning(std::string(kPrefix) + "banner " + MaskedId(adUnitId) + " was already created");
}

// Called with mutex_ held, both from the public methods and from worker events. Each load takes a
// new generation number, which its completion and its refresh timer carry along. A callback whose
// number is no longer the banner's current one does nothing, so one banner never runs two refresh
// cycles side by side.
void LocalAdNetwork::StartBannerLoad(const std::string& adUnitId) {
  BannerState& banner = banners_[adUnitId];
  banner.loading = true;
  banner.refreshDue = false;
  const uint64_t generation = ++banner.generation;
  // Reachability is sampled when the request starts, not when it ends; without a reachability
  // source the device counts as online.
  const bool online = !reachability_ || reachability_->IsReachable();
  Schedule(ClockNow() + LoadLatency(),
           [this, adUnitId, generation, online] { FinishBannerLoad(adUnitId, generation, online); });
}

void LocalAdNetwork::FinishBannerLoad(const std::string& adUnitId, uint64_t generation, bool online) {
  BannerState& banner = banners_[adUnitId];
  if (banner.generation != generation) return;
  banner.loading = false;
  const auto& rates = config_.kinds[static_cast<int>(AdKind::Banner)];
  std::optional<AdServiceError> error;
  // The order decides which error wins, and a draw is taken only once the earlier checks pass.
  // With a failureRate of 0.1 and a fillRate of 0.9, 10% of loads fail, 9% (0.9 * 0.1) get no fill
  // and 81% are filled.
  if (!initialized_) {
    error = Error(kNotInitialized, "The service is not initialised", "Banner load before initialisation");
  } else if (!online) {
    error = Error(kNetworkError, "Network error", "The device has no network");
  } else if (adUnitId.empty()) {
    error = Error(kInvalidAdUnit, "Invalid ad unit", "An empty ad-unit identifier was given");
  } else if (Draw() < rates.failureRate) {
    error = Error(kNetworkError, "Network error", "The banner request failed: no network");
  } else if (Draw() >= rates.fillRate) {
    error = Error(kNoFill, "No fill", "Waterfall: no network filled the banner");
  }
  // A failure leaves loaded, network and impressionCounted untouched, so an ad from an earlier
  // load stays in place. The retry runs even while the banner is hidden, unlike the refresh after
  // a success.
  if (error) {
    const AdServiceError e = *error;
    Notify(AdKind::Banner, [adUnitId, e](const AdServiceHandlers& h) {
      if (h.loadFailed) h.loadFailed(adUnitId, e);
    });
    // Banners retry by themselves, at the refresh pace.
    Schedule(ClockNow() + config_.bannerRefreshSeconds, [this, adUnitId, generation] {
      if (banners_[adUnitId].generation == generation) StartBannerLoad(adUnitId);
    });
    return;
  }
  banner.loaded = true;
  // Each fill is a new ad and may earn one impression of its own.
  banner.impressionCounted = false;
  banner.network = PickNetwork();
  Notify(AdKind::Banner, [adUnitId](const AdServiceHandlers& h) {
    if (h.loaded) h.loaded(adUnitId);
  });
  // Queued after the loaded notification, so handlers hear of the ad before its revenue. A hidden
  // banner's impression waits for ShowBanner.
  if (banner.visible) CountBannerImpression(adUnitId, banner);
  Schedule(ClockNow() + config_.bannerRefreshSeconds, [this, adUnitId, generation] {
    BannerState& b = banners_[adUnitId];
    if (b.generation != generation) return;
    if (b.visible) {
      StartBannerLoad(adUnitId);
    } else {
      // A hidden banner stops refreshing here; ShowBanner sees the flag and starts the overdue
      // load.
      b.refreshDue = true;
    }
  });
}

void LocalAdNetwork::CountBannerImpression(const std::string& adUnitId, BannerState& banner) {
  banner.impressionCounted = true;
  Impression(AdKind::Banner, adUnitId, banner.network, "");
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end()) {
      it->second.background = color;
      return;
    }
  }
  log::Warning(std::string(kPrefix) + "no banner " + MaskedId(adUnitId) + " to colour");
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
  std::unique_lock lock(mutex_);
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    lock.unlock();
    log::Warning(std::string(kPrefix) + "no banner " + MaskedId(adUnitId) + " to show");
    return;
  }
  BannerState& banner = it->second;
  // Showing a visible banner again changes nothing and schedules no further impression check.
  if (banner.visible) return;
  banner.visible = true;
  // The impression is the worker's, in order with everything else it reports.
  Schedule(ClockNow(), [this, adUnitId] {
    // The state is read afresh, since the banner may have been hidden or counted before this event
    // runs.
    BannerState& b = banners_[adUnitId];
    if (b.visible && b.loaded && !b.impressionCounted) CountBannerImpression(adUnitId, b);
  });
  if (banner.refreshDue && !banner.loading) StartBannerLoad(adUnitId);
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end()) {
      // impressionCounted is kept, so hiding and showing the same ad again does not report its
      // revenue twice.
      it->second.visible = false;
      return;
    }
  }
  log::Warning(std::string(kPrefix) + "no banner " + MaskedId(adUnitId) + " to hide");
}

std::optional<BannerView> LocalAdNetwork::Banner() const {
  std::lock_guard lock(mutex_);
  if (firstBanner_.empty()) return std::nullopt;
  // The entry exists, because firstBanner_ is set only after its insertion; at() also works on a
  // const map, where operator[] does not.
  const BannerState& b = banners_.at(firstBanner_);
  return BannerView{b.visible, b.loaded, b.position, b.background, b.network};
}

}  // namespace platform
