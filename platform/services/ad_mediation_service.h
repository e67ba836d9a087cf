#pragma once
// The ad-mediation service as the game's adapter uses it: initialise it with a key and the
// player's consent, then per ad kind load, show and ask whether one is ready; banners are
// created at an anchor and shown or hidden.
//
// Every notification (initialised, loaded, load failed, displayed, display failed, hidden,
// reward received, revenue paid) arrives on the service's own worker thread, never on the
// caller's. A handler must not block on the main thread; it hands its work over instead.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AdKind { AppOpen = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };
constexpr int kAdKindCount = 4;

// "app_open", "banner", "interstitial", "rewarded": the kind as written in settings and logs.
std::string_view AdKindName(AdKind kind);

// Where a banner sits on the screen.
enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// "top_left" ... "bottom_right".
std::string_view BannerPositionName(BannerPosition position);
// Reads a name as written by BannerPositionName; false (and `position` unchanged) otherwise.
bool ParseBannerPosition(std::string_view name, BannerPosition& position);

struct AdColor {
  float r = 0, g = 0, b = 0, a = 0;
};

// Why a load or a show failed.
struct AdServiceError {
  int code = 0;
  std::string message;
  std::string loadFailureInfo;  // the whole story: which networks were asked and what each said
};

struct AdServiceReward {
  std::string label;
  int amount = 0;
};

// One paid impression.
struct AdServiceImpression {
  std::string networkName;  // the network that filled and paid
  std::string adUnitId;
  std::string adFormat;     // "APP_OPEN", "BANNER", "INTER", "REWARDED"
  double revenue = 0;       // in US dollars
  std::string revenuePrecision;
  std::string placement;
};

// What a subscriber hears about one ad kind. Empty members are skipped.
struct AdServiceHandlers {
  std::function<void(const std::string& adUnitId)> loaded;
  std::function<void(const std::string& adUnitId, const AdServiceError& error)> loadFailed;
  std::function<void(const std::string& adUnitId)> displayed;
  std::function<void(const std::string& adUnitId, const AdServiceError& error)> displayFailed;
  std::function<void(const std::string& adUnitId)> hidden;
  std::function<void(const std::string& adUnitId, const AdServiceReward& reward)> rewardReceived;
  std::function<void(const std::string& adUnitId, const AdServiceImpression& impression)> revenuePaid;
};

class AdMediationService {
 public:
  using SubscriptionId = int;

  virtual ~AdMediationService() = default;

  // The service's own name, as it signs its revenue records.
  virtual std::string_view Name() const = 0;

  virtual SubscriptionId SubscribeInitialized(std::function<void()> handler) = 0;
  virtual SubscriptionId Subscribe(AdKind kind, AdServiceHandlers handlers) = 0;
  // Once this returns, the subscription's handlers are not running on any other thread and
  // never run again. Called from inside a handler it applies to later notifications.
  virtual void Unsubscribe(SubscriptionId id) = 0;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  // Reports initialised once, after a while. A second call is ignored.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  // App-open, interstitial and rewarded ads.
  virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
  virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
  // An empty placement leaves it to the service.
  virtual void Show(AdKind kind, const std::string& adUnitId, const std::string& placement) = 0;

  // The banner loads by itself once created and stays hidden until shown.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};

// What the window draws over the game while an ad is up; any thread.
struct ShowingAd {
  AdKind kind = AdKind::Interstitial;
  std::string networkName;
  double secondsLeft = 0;
};

struct BannerView {
  bool visible = false;
  bool loaded = false;
  BannerPosition position = BannerPosition::BottomCenter;
  AdColor background;
  std::string networkName;
};

class AdOverlay {
 public:
  virtual ~AdOverlay() = default;
  virtual std::optional<ShowingAd> CurrentAd() const = 0;
  // The player's close button. A rewarded ad closed before its end earns nothing.
  virtual void CloseCurrentAd() = 0;
  // The first banner created, if any.
  virtual std::optional<BannerView> Banner() const = 0;
};

// Keys and unit identifiers go to logs only in this form: the last four characters of a
// long value, nothing of a short one.
std::string MaskedId(std::string_view id);

}  // namespace platform
