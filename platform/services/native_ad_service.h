#pragma once
// The native-ad service: ads the game draws itself from the parts the service supplies (an
// icon, a headline, the advertiser's name, the ad-choices logo and a call to action). It is
// a service of its own, apart from the ad mediation, initialised on its own.
//
// A loader asks for ads of one unit; each LoadAd answers once, through the loader's
// handlers, on the service's own worker thread (never on the caller's): a handler must not
// block on the main thread; it hands its work over instead.
//
// The game registers the scene objects that show an ad's parts; the service counts an
// impression once the registered parts are on screen, and a click when the game reports a
// tap on one of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class SceneObject;
class Texture;

struct NativeAdError {
  int code = 0;
  std::string message;
};

// The parts a registered scene object shows.
enum class NativeAdPart { Icon, Headline, Body, AdChoicesLogo, Advertiser, CallToAction };

// One loaded ad; its parts never change. Any thread may read it; register and report on
// the main thread.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::string GetHeadlineText() const = 0;
  virtual std::string GetAdvertiserText() const = 0;
  virtual std::string GetCallToActionText() const = 0;
  virtual std::shared_ptr<Texture> GetIconTexture() const = 0;
  virtual std::shared_ptr<Texture> GetAdChoicesLogoTexture() const = 0;

  // Whether the service took `object` as the part: an object of the scene, shown or not.
  virtual bool Register(NativeAdPart part, SceneObject& object) = 0;
  // The player tapped `object`; counted when it is a registered part of this ad.
  virtual void ReportClick(const SceneObject& object) = 0;

  // The ad in one line, for logs.
  virtual std::string ToString() const = 0;
};

struct NativeAdLoaderHandlers {
  std::function<void(std::shared_ptr<NativeAd> ad)> loaded;
  std::function<void(const NativeAdError& error)> failedToLoad;
};

// The loader of one unit, for native ads only.
class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  virtual const std::string& adUnitId() const = 0;
  // Once this returns, no earlier handler runs on another thread or ever again. Called from
  // inside a handler it applies to later answers.
  virtual void SetHandlers(NativeAdLoaderHandlers handlers) = 0;
  // A request with the default targeting; answered once.
  virtual void LoadAd() = 0;
};

class NativeAdService {
 public:
  virtual ~NativeAdService() = default;
  // Reports completion once, on the service's thread, after a while. A second call is
  // answered like the first.
  virtual void Initialize(std::function<void()> completed) = 0;
  virtual std::shared_ptr<NativeAdLoader> CreateLoader(const std::string& adUnitId) = 0;
};

}  // namespace platform
