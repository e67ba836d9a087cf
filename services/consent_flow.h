#pragma once
// Asks the player once whether they consent to personalised ads, and keeps the answer in the
// preference store under "ConsentFlow_ConsentAgree" (1 agreed, 0 declined, absent: not
// asked). The ad manager waits for an answer before it starts the ad service; the adapter
// hands the answer to the service.
#include <string>
#include <string_view>

#include "core/singleton.h"

namespace game {

// The texts of the consent panel. {app_name} and {privacy_policy} stand for the game's name
// and the link to the policy page.
struct ConsentFlowSettings {
  std::string PolicyTitle =
      "To use \"{app_name}\" you must agree to our Privacy Policy. We put a lot of love into this app and we hope "
      "you enjoy it!";
  std::string PolicyMessage = "Please press \"Continue\" to agree our {privacy_policy} and start using our app.";
  std::string PolicyUrl;  // setting "consent.policy_url"; empty: the link is shown without an address
  std::string NSUserTrackingUsageDescription = "This only uses device info for more interesting and relevant ads";

  // Loaded on first use: the defaults above, with the policy address from the settings.
  static const ConsentFlowSettings& Instance();

  static constexpr std::string_view kAppName = "Fashion Show";
  static constexpr std::string_view kPrivacyPolicyLink = "Privacy Policy";
  // A text with both placeholders filled in.
  static std::string Fill(std::string_view text);
};

class ConsentFlow : public ServiceSingleton<ConsentFlow> {
 public:
  static constexpr std::string_view consentKey = "ConsentFlow_ConsentAgree";

  // The consent panel (set in the scene), hidden until it is needed.
  platform::Ref<platform::SceneObject> consentFlowUi;

  static bool HasConsentSetting();
  static bool GetConsentSetting();
  // Stores the answer (1 or 0), saves the store and hides the panel.
  static void SetConsentSetting(bool agree);
  // Acceptance of the privacy policy is not asked apart from consent.
  static bool isPrivacyAgree();
  // Shows the panel if no answer is stored and ends once one is. Without a panel in the
  // scene it logs an error and ends at once, leaving the answer unset (and the ads off).
  static platform::Routine ShowConsentFlowUI();

 protected:
  // Not used: the consent step runs from the ad manager's start-up.
  platform::Routine Loader() override;
};

}  // namespace game
