#pragma once
// A full-screen ad as the network shows it, with the player's closes counted, and a banner.
#include <optional>

#include "platform/services/ad_mediation_service.h"

namespace testsupport {

struct FakeAdOverlay : platform::AdOverlay {
  std::optional<platform::ShowingAd> ad;
  std::optional<platform::BannerView> banner;
  int closes = 0;
  std::optional<platform::ShowingAd> CurrentAd() const override { return ad; }
  void CloseCurrentAd() override {
    ++closes;
    ad.reset();
  }
  std::optional<platform::BannerView> Banner() const override { return banner; }
};

}  // namespace testsupport
