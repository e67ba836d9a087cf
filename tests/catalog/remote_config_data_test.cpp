/*
 * Checks the remote-configuration record: its JSON form, merging a text into it, its shipped
 * asset, the attribution values taken from settings, hiding secrets, and the reads the game uses.
 * A merge takes effect as a whole or not at all, and members absent from the text keep their
 * values. Raw fields may hold numbers that make no sense in play, and the read methods correct or
 * report them at the time of use. Messages about a refused value name the member but leave out its
 * content.
 */
#include "catalog/remote_config_data.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/settings.h"
#include "tests/support/log_capture.h"

namespace {

using game::RemoteConfigData;
using platform::log::Level;

// The exact text of a default record, with no spaces and with members in declaration order. A
// field that is added, moved or given another default must be changed here as well. The threshold
// is a float and still has to print as 0.01, without the extra digits of its nearest binary value.
const char* const kDefaultJson =
    R"({"attribution":{"app_token":"","secret_id":0,"info1":0,"info2":0,"info3":0,"info4":0,)"
    R"("events":{"BannerAdLoad":"","BannerAdShow":"","BannerAdLoadFailure":"","BannerAdShowFailure":"",)"
    R"("InterAdLoad":"","InterAdShow":"","InterAdLoadFailure":"","InterAdShowFailure":"",)"
    R"("AppOpenAdLoad":"","AppOpenAdShow":"","AppOpenAdLoadFailure":"","AppOpenAdShowFailure":"",)"
    R"("RewardedAdLoad":"","RewardedAdShow":"","RewardedAdLoadFailure":"","RewardedAdShowFailure":""}},)"
    R"("conf_ad_rev_threshold":0.01,)"
    R"("ads":{"ads_open_app_delay":5,"interstitial_ads_countdown":50,"long_inter_countdown":60,"long_first_inter_delay":90},)"
    R"("top6_reward":0,"top5_reward":0,"top4_reward":0,"top3_reward":0,"top2_reward":0,"top1_reward":0,)"
    R"("gameplay_countdown":0,"enable_native_ad":true,"enable_popup_reward":true,"popup_reward_interval":5,)"
    R"("player_default_gold":100,"open_ad_capping_time":50,"open_ad_on_off":true,"level_show_rate":3,)"
    R"("show_rate_off_country":true,"offline_play_on_off":true,"native_ad_unit_id":"","doll_game":"G8"})";

// The test runner names the folder; run by hand, the source tree's own is used.
std::filesystem::path AssetsFolder() {
  // A variable that is set but empty counts as unset. Otherwise the asset path would be taken
  // relative to the working directory.
  if (const char* dir = std::getenv("FS_ASSETS_DIR"); dir && *dir) return dir;
  // Three steps up from this source file drop the file name, then catalog, then tests, and leave
  // the root of the source tree.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

TEST(RemoteConfigData, TheJsonFormListsEveryFieldInDeclarationOrder) {
  EXPECT_EQ(RemoteConfigData().ToJson(), kDefaultJson);
}

TEST(RemoteConfigData, ItsJsonFormReadsBackToTheSameRecord) {
  RemoteConfigData original;
  original.attribution.app_token = "t";
  // Too large for 32 bits, so the info numbers must stay 64 bits wide both in writing and in
  // reading.
  original.attribution.info3 = -9000000000;
  original.attribution.events.RewardedAdShowFailure = "abc123";
  // 0.37 has no exact binary form. The record compares equal only if the text carries enough
  // digits to give back the same float.
  original.conf_ad_rev_threshold = 0.37f;
  original.ads.long_first_inter_delay = 12;
  original.top4_reward = 44;
  original.enable_native_ad = false;
  original.native_ad_unit_id = "unit";
  RemoteConfigData copy;
  ASSERT_TRUE(copy.MergeFromJson(original.ToJson()));
  EXPECT_EQ(copy, original);
}

TEST(RemoteConfigData, AMergeChangesOnlyTheMembersPresent) {
  RemoteConfigData base;
  base.top1_reward = 300;
  base.top2_reward = 200;

  // Each part starts from a new copy of base, so an earlier merge cannot cover up a fault in a
  // later one.
  RemoteConfigData onlyTop1 = base;
  ASSERT_TRUE(onlyTop1.MergeFromJson(R"({"top1_reward": 999})"));
  RemoteConfigData expected = base;
  expected.top1_reward = 999;
  EXPECT_EQ(onlyTop1, expected);

  RemoteConfigData nested = base;
  // Nested objects are merged member by member. Naming one countdown inside "ads" must not put the
  // others back to their defaults, and the same holds two levels down in "events".
  ASSERT_TRUE(nested.MergeFromJson(R"({"ads": {"long_inter_countdown": 10}, "attribution": {"events": {"InterAdShow": "x"}}})"));
  expected = base;
  expected.ads.long_inter_countdown = 10;
  expected.attribution.events.InterAdShow = "x";
  EXPECT_EQ(nested, expected);

  RemoteConfigData unknownOnly = base;
  // Unknown members are passed over without failing the merge, whatever their type, and an empty
  // object changes nothing.
  ASSERT_TRUE(unknownOnly.MergeFromJson(R"({"something_new": [1, 2], "ads": {}})"));
  EXPECT_EQ(unknownOnly, base);
}

TEST(RemoteConfigData, ABrokenOrWronglyTypedTextLeavesTheWholeRecord) {
  // The first entries are not JSON or not an object, and the rest hold a value of the wrong type
  // or size. 4294967296 is 2^32, one more than 32 bits can hold, and 18446744073709551615 is 2^64
  // - 1, past the largest signed 64-bit number. Numbers in quotes, 1 for a bool and a fraction for
  // a whole number are refused, not converted.
  const char* const texts[] = {
      "{",
      "",
      "[]",
      R"("just a string")",
      R"({"top2_reward": 5, "top1_reward": "300"})",  // the valid member before it is not kept either
      R"({"top1_reward": 1.5})",
      R"({"top1_reward": 4294967296})",
      R"({"enable_native_ad": 1})",
      R"({"ads": 5})",
      R"({"ads": {"ads_open_app_delay": true}})",
      R"({"attribution": {"info1": "12"}})",
      R"({"attribution": {"events": {"BannerAdLoad": 3}}})",
      R"({"conf_ad_rev_threshold": "0.5"})",
      R"({"native_ad_unit_id": 7})",
      R"({"attribution": {"secret_id": 18446744073709551615}})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    testsupport::LogCapture logs;
    RemoteConfigData record;
    record.top1_reward = 300;
    // The whole record is compared, not only the 300, so a member taken over before the faulty one
    // was reached would show up.
    const RemoteConfigData before = record;
    EXPECT_FALSE(record.MergeFromJson(text));
    EXPECT_EQ(record, before);
    // Exactly one warning is expected for each text, however many members it holds.
    EXPECT_EQ(logs.Count(Level::Warning, "the record is unchanged"), 1);
  }
}

TEST(RemoteConfigData, WarningsNameTheMemberButNeverQuoteTheText) {
  testsupport::LogCapture logs;
  RemoteConfigData record;
  // This text is valid JSON with a wrong type in info2, so the warning can name the member's path.
  // The next one breaks off after the token has been read, and that error must not repeat any of
  // it either.
  EXPECT_FALSE(record.MergeFromJson(R"({"attribution": {"app_token": "tok-SECRET-1", "info2": "SECRET-2"}})"));
  EXPECT_FALSE(record.MergeFromJson(R"({"attribution": {"app_token": "tok-SECRET-3", "info2": 5)"));
  EXPECT_TRUE(logs.Contains("attribution.info2"));
  EXPECT_FALSE(logs.Contains("SECRET"));
}

TEST(RemoteConfigData, TheShippedAssetHoldsPlayableValuesAndNoSecrets) {
  const auto asset = RemoteConfigData::LoadAsset(AssetsFolder() / RemoteConfigData::kAssetPath);
  ASSERT_TRUE(asset.has_value());
  EXPECT_EQ(asset->top1_reward, 300);
  EXPECT_EQ(asset->top2_reward, 200);
  EXPECT_EQ(asset->top3_reward, 150);
  EXPECT_EQ(asset->top4_reward, 100);
  EXPECT_EQ(asset->top5_reward, 80);
  EXPECT_EQ(asset->top6_reward, 50);
  EXPECT_EQ(asset->gameplay_countdown, 90);
  EXPECT_EQ(asset->native_ad_unit_id, "native_start_screen");
  // Everything else is the code's default.
  RemoteConfigData expected;
  expected.top1_reward = 300;
  expected.top2_reward = 200;
  expected.top3_reward = 150;
  expected.top4_reward = 100;
  expected.top5_reward = 80;
  expected.top6_reward = 50;
  expected.gameplay_countdown = 90;
  expected.native_ad_unit_id = "native_start_screen";
  // Comparing whole records covers the fields not listed above, the attribution values among them.
  // A token or secret number put into the shipped file would make this fail.
  EXPECT_EQ(*asset, expected);
}

TEST(RemoteConfigData, AMissingAssetIsReported) {
  testsupport::LogCapture logs;
  // A missing file gives an empty optional and one error line. No record of defaults is returned
  // in its place, so the caller has to decide what to use.
  EXPECT_FALSE(RemoteConfigData::LoadAsset("/nonexistent/remote_config.json").has_value());
  EXPECT_EQ(logs.Count(Level::Error, "is missing"), 1);
}

TEST(RemoteConfigData, TheAttributionSecretComesFromTheSettings) {
  testsupport::LogCapture logs;
  platform::Settings settings;
  RemoteConfigData record;
  // With nothing set, applying the settings leaves the record at its defaults.
  record.ApplyAttributionSettings(settings);
  EXPECT_EQ(record, RemoteConfigData());

  settings.Set("attribution.app_token", "tok-abc");
  settings.Set("attribution.secret_id", "7");
  // The spaces around the number are accepted, and the value needs more than 32 bits.
  settings.Set("attribution.info1", " 1234567890123 ");
  settings.Set("attribution.info2", "-5");
  settings.Set("attribution.info3", "not-a-number-SECRET");
  // The 99 shows that a setting that is not a number leaves the earlier value in place instead of
  // writing 0. The warning gives the key without the text that was refused.
  record.attribution.info3 = 99;
  record.ApplyAttributionSettings(settings);
  EXPECT_EQ(record.attribution.app_token, "tok-abc");
  EXPECT_EQ(record.attribution.secret_id, 7);
  EXPECT_EQ(record.attribution.info1, 1234567890123);
  EXPECT_EQ(record.attribution.info2, -5);
  EXPECT_EQ(record.attribution.info3, 99);
  EXPECT_EQ(record.attribution.info4, 0);
  EXPECT_EQ(logs.Count(Level::Warning, "attribution.info3 is not a whole number"), 1);
  EXPECT_FALSE(logs.Contains("SECRET"));
}

TEST(RemoteConfigData, RedactionHidesTheTokenAndTheSecret) {
  RemoteConfigData record;
  record.attribution.app_token = "tok-SECRET";
  record.attribution.secret_id = 918273645;
  record.attribution.info4 = 56473829;
  // The event tokens are not treated as secrets and must stay readable, as must the rewards.
  record.attribution.events.BannerAdLoad = "visible-token";
  const std::string shown = RemoteConfigData::RedactSecrets(record.ToJson());
  EXPECT_EQ(shown.find("tok-SECRET"), std::string::npos);
  EXPECT_EQ(shown.find("918273645"), std::string::npos);
  EXPECT_EQ(shown.find("56473829"), std::string::npos);
  EXPECT_NE(shown.find(R"("app_token":"<redacted>")"), std::string::npos);
  EXPECT_NE(shown.find("visible-token"), std::string::npos);
  EXPECT_NE(shown.find(R"("top1_reward":0)"), std::string::npos);

  // A text that cannot be parsed has no members to pick out, so none of it is shown, only its
  // length. The 40 counts each character up to the closing quote of the token.
  EXPECT_EQ(RemoteConfigData::RedactSecrets(R"({"attribution":{"app_token":"tok-SECRET")"),
            "<not valid JSON, 40 characters, not shown>");
  // When "attribution" is not an object, its whole value is replaced, since a secret could stand
  // there directly. A text without that member comes back as it was.
  EXPECT_EQ(RemoteConfigData::RedactSecrets(R"({"attribution":"tok-SECRET"})"), R"({"attribution":"<redacted>"})");
  EXPECT_EQ(RemoteConfigData::RedactSecrets(R"({"top1_reward":5})"), R"({"top1_reward":5})");
}

TEST(RemoteConfigData, RedactionHidesEverySecretMemberOnItsOwn) {
  struct Case {
    const char* member;
    const char* value;
  };
  // The values are JSON source, so the token carries its own quotes and the numbers have none.
  // With one secret member in each text, a member that redaction missed would fail under its own
  // name.
  const Case cases[] = {{"app_token", R"("tok-9f8e7d")"}, {"secret_id", "918273645"}, {"info1", "111222333"},
                        {"info2", "444555666"},           {"info3", "777888999"},   {"info4", "123123123"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    const std::string text = std::string(R"({"attribution":{")") + c.member + R"(":)" + c.value +
                             R"(,"events":{"InterAdShow":"kept"}},"top1_reward":5})";
    // Hidden numbers turn into the string "<redacted>", so the result is still valid JSON. The
    // comparison is of the whole text, which shows that nothing next to the secret is touched.
    EXPECT_EQ(RemoteConfigData::RedactSecrets(text), std::string(R"({"attribution":{")") + c.member +
                                                         R"(":"<redacted>","events":{"InterAdShow":"kept"}},)"
                                                         R"("top1_reward":5})");
  }
}

TEST(RemoteConfigData, ReadsForUseClampWhatIsOutOfRange) {
  testsupport::LogCapture logs;
  RemoteConfigData d;
  d.top1_reward = 300;
  d.top6_reward = 50;
  d.top3_reward = -10;
  d.gameplay_countdown = 0;
  d.player_default_gold = -1;
  d.open_ad_capping_time = -50;
  d.popup_reward_interval = -5;
  d.ads.interstitial_ads_countdown = -1;
  EXPECT_EQ(d.PlaceReward(1), 300);
  EXPECT_EQ(d.PlaceReward(3), 0);
  EXPECT_EQ(d.PlaceReward(6), 50);
  // Places after the sixth get the sixth place's reward. This logs nothing, as the count of
  // warnings below shows.
  EXPECT_EQ(d.PlaceReward(9), 50);
  // Unlike the other reads here, the countdown is handed on as it is: 0 and negative numbers have
  // meanings of their own, so they are reported but not clamped.
  EXPECT_EQ(d.GameplayCountdown(), 0) << "a clock of 0 is kept: it never runs";
  EXPECT_EQ(d.PlayerDefaultGold(), 0);
  EXPECT_EQ(d.OpenAdCappingTime(), 0);
  EXPECT_EQ(d.PopupRewardInterval(), 0);
  EXPECT_EQ(d.ads.InterstitialAdsCountdown(), 0);
  EXPECT_EQ(d.ads.LongInterCountdown(), 60);
  EXPECT_EQ(logs.Count(Level::Warning, "top3_reward is -10; using 0"), 1);
  EXPECT_EQ(logs.Count(Level::Warning,
                       "gameplay_countdown is 0: the shopping clock does not run; only the showcase button ends shopping"),
            1);
  // Six reads so far were worth a warning: the third place's reward, the countdown, the gold, the
  // capping time, the popup interval and the interstitial countdown.
  EXPECT_EQ(logs.Count(Level::Warning, "RemoteConfigData - "), 6);

  d.gameplay_countdown = -5;
  // A negative countdown is returned unchanged and has its own message, which brings the count to
  // seven.
  EXPECT_EQ(d.GameplayCountdown(), -5);
  EXPECT_EQ(logs.Count(Level::Warning, "gameplay_countdown is -5: shopping ends on its first frame"), 1);

  d.gameplay_countdown = 90;
  d.player_default_gold = 100;
  EXPECT_EQ(d.GameplayCountdown(), 90);
  EXPECT_EQ(d.PlayerDefaultGold(), 100);
  // Still seven, so reading values that are in range adds no warning.
  EXPECT_EQ(logs.Count(Level::Warning, "RemoteConfigData - "), 7);
}

}  // namespace
