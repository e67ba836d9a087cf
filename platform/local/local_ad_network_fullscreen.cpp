// Full-screen ads: loading, showing, rewards and impressions.
#include "platform/local/local_ad_network.h"

#include "platform/local/local_ad_network_names.h"
#include "platform/system/http.h"
#include "platform/system/log.h"

namespace platform {

using local_ad_network::kPrefix;
using local_ad_network::kNetworks;
using local_ad_network::FormatOf;

bool LocalAdNetwork::IsReady(AdKind kind, const std::string& adUnitId) const {
  std::lock_guard lock(mutex_);
  // A lookup with find creates no slot for a unit that was never loaded.
  auto it = slots_.find({kind, adUnitId});
  return it != slots_.end() && it->second.ready;
}

void LocalAdNetwork::Load(AdKind kind, const std::string& adUnitId) {
  if (kind == AdKind::Banner) {
    log::Warning(std::string(kPrefix) + "banners load by themselves once created");
    return;
  }
  std::lock_guard lock(mutex_);
  StartLoad(kind, adUnitId);
}

// Runs with mutex_ held. Every outcome, including a refusal that is known at once, reaches the
// handlers through a scheduled event and not from inside the caller's Load.
void LocalAdNetwork::StartLoad(AdKind kind, const std::string& adUnitId) {
  const double now = ClockNow();
  if (!initialized_ || adUnitId.empty()) {
    const AdServiceError error =
        !initialized_ ? Error(kNotInitialized, "The service is not initialised", "Load asked before initialisation")
                      : Error(kInvalidAdUnit, "Invalid ad unit", "An empty ad-unit identifier was given");
    Schedule(now + config_.showLatency, [this, kind, adUnitId, error] {
      Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
        if (h.loadFailed) h.loadFailed(adUnitId, error);
      });
    });
    return;
  }
  Slot& slot = slots_[{kind, adUnitId}];
  // A request made during a load joins it: the handlers get one result for both calls.
  if (slot.loading) {
    log::Info(std::string(kPrefix) + std::string(AdKindName(kind)) + " " + MaskedId(adUnitId) + " is already loading");
    return;
  }
  slot.loading = true;
  const bool online = !reachability_ || reachability_->IsReachable();
  Schedule(now + LoadLatency(), [this, kind, adUnitId, online] { FinishLoad(kind, adUnitId, online); });
}

// Runs as a worker event under mutex_. The loading flag is cleared before any outcome is decided,
// so a handler that reacts to a failure by calling Load can start a new request. The failure paths
// do not touch ready, so an ad loaded earlier can still be shown.
void LocalAdNetwork::FinishLoad(AdKind kind, const std::string& adUnitId, bool online) {
  Slot& slot = slots_[{kind, adUnitId}];
  slot.loading = false;
  if (!online) {
    const AdServiceError error = Error(kNetworkError, "Network error", "The device has no network");
    Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
      if (h.loadFailed) h.loadFailed(adUnitId, error);
    });
    return;
  }
  const auto& rates = config_.kinds[static_cast<int>(kind)];
  if (Draw() < rates.failureRate) {
    // A failed request is split evenly between a timeout and a network error.
    const bool timeout = Draw() < 0.5;
    const AdServiceError error =
        timeout ? Error(kTimeout, "Request timed out", "The mediation request timed out before any network answered")
                : Error(kNetworkError, "Network error", "The mediation request failed: no network");
    Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
      if (h.loadFailed) h.loadFailed(adUnitId, error);
    });
    return;
  }
  // A slot that already holds an ad skips the fill draw, keeps its network and simply reports
  // loaded again.
  if (!slot.ready && Draw() >= rates.fillRate) {
    std::string info = "Waterfall:";
    for (auto network : kNetworks) info += " " + std::string(network) + " no fill (204);";
    // Drops the semicolon after the last network, so the text reads "Waterfall: Harbor Ads no fill
    // (204); Maple Exchange no fill (204)" and so on, with no trailing separator.
    info.pop_back();
    const AdServiceError error = Error(kNoFill, "No fill", std::move(info));
    Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
      if (h.loadFailed) h.loadFailed(adUnitId, error);
    });
    return;
  }
  if (!slot.ready) {
    slot.ready = true;
    slot.network = PickNetwork();
  }
  Notify(kind, [adUnitId](const AdServiceHandlers& h) {
    if (h.loaded) h.loaded(adUnitId);
  });
}

void LocalAdNetwork::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
  if (kind == AdKind::Banner) {
    log::Warning(std::string(kPrefix) + "banners are shown with ShowBanner");
    return;
  }
  std::lock_guard lock(mutex_);
  const double now = ClockNow();
  // Refusals are delivered by the worker after showLatency, so displayFailed is never called from
  // within Show.
  const auto failLater = [&](AdServiceError error) {
    Schedule(now + config_.showLatency, [this, kind, adUnitId, error] {
      Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
        if (h.displayFailed) h.displayFailed(adUnitId, error);
      });
    });
  };
  if (!initialized_) return failLater(Error(kNotInitialized, "The service is not initialised", "Show asked before initialisation"));
  // showing_ is set as soon as a show is accepted, so a second Show is refused even during the
  // latency before the first ad appears.
  if (showing_) return failLater(Error(kAlreadyShowing, "Another ad is showing", "Only one full-screen ad shows at a time"));
  auto it = slots_.find({kind, adUnitId});
  if (it == slots_.end() || !it->second.ready)
    return failLater(Error(kNotReady, "No ad is ready to show", "Show asked with no loaded ad"));

  Slot& slot = it->second;
  // Cleared before the display-failure draw, so an ad that fails to display is used up too and the
  // unit needs a new Load.
  slot.ready = false;  // an ad shows once
  const auto& rates = config_.kinds[static_cast<int>(kind)];
  if (Draw() < rates.displayFailureRate) {
    return failLater(Error(kDisplayFailed, "The ad failed to display",
                           slot.network + ": the creative could not be rendered"));
  }
  Showing show;
  // Scheduled events carry this id, so one meant for an earlier show cannot act on a later one.
  show.id = nextShowId_++;
  show.kind = kind;
  show.adUnitId = adUnitId;
  show.network = slot.network;
  double length = config_.adSeconds;
  if (kind == AdKind::Rewarded) {
    show.earnsReward = true;
    // Only the headless player closes early by chance; in the window the player decides.
    const bool early = Draw() < config_.earlyCloseRate;
    // The fraction lies between 0.2 and 0.8: with adSeconds at 30 and a draw of 0.5, an early
    // close comes after 15 seconds. All three draws are taken whatever their use, so the random
    // sequence advances equally under either clock setting.
    const double fraction = 0.2 + 0.6 * Draw();
    show.lateReward = Draw() < config_.lateRewardRate;
    if (early && config_.clock == LocalAdNetworkConfig::Clock::Frames) {
      show.earnsReward = false;
      length *= fraction;
    }
  }
  // The show is reserved but not yet displayed; until the event below runs, CurrentAd reports
  // nothing and CloseCurrentAd does nothing.
  showing_ = show;
  const uint64_t id = show.id;
  const std::string shownPlacement = placement.empty() ? std::string(AdKindName(kind)) : placement;
  Schedule(now + config_.showLatency, [this, id, length, shownPlacement] {
    if (!showing_ || showing_->id != id) return;
    showing_->displayed = true;
    // The length counts from the moment the ad is displayed, so a late event does not shorten it.
    showing_->endsAt = ClockNow() + length;
    wantPause_ = true;
    ++showsBegun_;
    const AdKind k = showing_->kind;
    const std::string unit = showing_->adUnitId;
    Notify(k, [unit](const AdServiceHandlers& h) {
      if (h.displayed) h.displayed(unit);
    });
    Impression(k, unit, showing_->network, shownPlacement);
    // The natural end. If the player closes the ad first, EndShow finds the show gone and this
    // event has no effect.
    Schedule(showing_->endsAt, [this, id] { EndShow(id, false); });
  });
}

// Runs as a worker event, reached from the ad's own timer or from CloseCurrentAd. Whichever comes
// first ends the show, and the id check turns the other into a no-op, so hidden and the reward are
// sent at most once.
void LocalAdNetwork::EndShow(uint64_t showId, bool closedByPlayer) {
  if (!showing_ || showing_->id != showId || !showing_->displayed) return;
  const Showing show = *showing_;
  // Cleared before the notifications are delivered, so a handler of hidden can ask for the next ad
  // without being told that one is still showing. The copy above keeps the data needed below.
  showing_.reset();
  wantPause_ = false;
  const std::string unit = show.adUnitId;
  const bool reward = show.earnsReward && !closedByPlayer;
  const AdServiceReward prize{config_.rewardLabel, config_.rewardAmount};
  // Notifications are delivered in the order they are queued, so calling this before or after the
  // hidden notification is what makes a reward early or late. Game code has to cope with both
  // orders.
  const auto sendReward = [&] {
    Notify(show.kind, [unit, prize](const AdServiceHandlers& h) {
      if (h.rewardReceived) h.rewardReceived(unit, prize);
    });
  };
  if (reward && !show.lateReward) sendReward();
  Notify(show.kind, [unit](const AdServiceHandlers& h) {
    if (h.hidden) h.hidden(unit);
  });
  if (reward && show.lateReward) sendReward();
}

void LocalAdNetwork::Impression(AdKind kind, const std::string& adUnitId, const std::string& network,
                                const std::string& placement) {
  const auto& rates = config_.kinds[static_cast<int>(kind)];
  AdServiceImpression impression;
  impression.networkName = network;
  impression.adUnitId = adUnitId;
  impression.adFormat = std::string(FormatOf(kind));
  // Revenue is spread evenly over the configured range: with a minimum of 0.01, a maximum of 0.03
  // and a draw of 0.25 it is 0.015.
  impression.revenue = rates.revenueMin + (rates.revenueMax - rates.revenueMin) * Draw();
  impression.revenuePrecision = Draw() < 0.8 ? "estimated" : "exact";
  impression.placement = placement;
  Notify(kind, [adUnitId, impression](const AdServiceHandlers& h) {
    if (h.revenuePaid) h.revenuePaid(adUnitId, impression);
  });
}

std::optional<ShowingAd> LocalAdNetwork::CurrentAd() const {
  std::lock_guard lock(mutex_);
  if (!showing_ || !showing_->displayed) return std::nullopt;
  // The remaining time is held at zero for the moment between endsAt and the event that ends the
  // show.
  return ShowingAd{showing_->kind, showing_->network, std::max(0.0, showing_->endsAt - ClockNow())};
}

void LocalAdNetwork::CloseCurrentAd() {
  std::lock_guard lock(mutex_);
  if (!showing_ || !showing_->displayed) return;
  const uint64_t id = showing_->id;
  // The tiny tolerance absorbs rounding in the clock. With endsAt at 30, closing at 29.5 is early
  // and forfeits the reward, while closing at 30 is a full view.
  const bool early = ClockNow() + 1e-9 < showing_->endsAt;
  // Ending the show goes through the worker, so its callbacks keep their order with the other
  // events.
  Schedule(ClockNow(), [this, id, early] { EndShow(id, early); });
}

}  // namespace platform
