#pragma once
// Keeps a flag saying whether the internet can be reached: checks at once when it starts,
// then every `countdown` seconds. A check asks the device's reachability first; with a
// network there, it GETs `uri` (setting "connectivity.uri") with a time-out shorter than the
// interval. With no address set, the reachability alone decides. One request at most is in
// flight: a check while it is still out leaves it to answer for both.
#include <memory>
#include <string>

#include "core/singleton.h"

namespace game {

class InternetConnectionCheck : public ServiceSingleton<InternetConnectionCheck> {
 public:
  float countdown = 5;
  std::string uri;  // empty: from the settings
  bool hasConnection = false;

  // Whether the device reports network reachability right now (rewarded actions ask this
  // before they ask for an ad). With no reachability service the network counts as there.
  static bool DeviceReachable();

  // One check.
  void ConnectionCheck();
  // One request, awaited; writes its own result when it finishes.
  platform::Routine Ping();
  // Each request gives up after this many seconds: within one interval.
  double RequestTimeout() const;
  // Whether a request has been sent and not yet answered.
  bool requestInFlight() const;

  void Start() override;

 protected:
  platform::Routine Loader() override;

 private:
  struct PendingRequest;
  platform::Routine ie_CheckLoop();
  bool saidNoAddress_ = false;
  std::shared_ptr<PendingRequest> inFlight_;
};

}  // namespace game
