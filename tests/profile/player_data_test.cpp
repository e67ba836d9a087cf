/*
 * Pins the JSON form of a profile in both directions. A hand-written text fixes what the
 * serializer writes for a new profile, and round trips show that a filled one comes back equal.
 * The remaining tests mark where the parser is lenient (missing or unknown keys, null for a text,
 * list or style, odd enumeration numbers) and where it refuses the whole text. A refusal is an
 * empty result, with the reason put into the optional error string.
 */
#include "profile/player_data.h"

#include <gtest/gtest.h>

namespace {

using game::ParsePlayerData;
using game::PlayerData;
using game::SerializePlayerData;
using game::StyleData;
using game::StyleType;

// An unset style: numbers 0 and texts empty. The raw strings join with nothing between them, as
// the serializer writes no spaces.
constexpr const char* kZeroStyle =
    R"({"type":0,"styleId":0,"currency":0,"icon":"","name":"","starRequired":0,"titTxt":"",)"
    R"("effectTemplate":"","skinColorCode":"","emoType":0,"shirtType":0,"skirtType":0,"hairType":0,"shoeType":0})";

// Spelled out rather than built by the serializer, so a changed default, key order or spacing
// shows. A round trip would still pass if save and load changed together.
std::string DefaultProfileText() {
  return std::string(R"({"coin":0,"listItemOwned":[],"listStyleOwned":[],"listRemindNoti":[],)"
                     R"("listDailyReceived":[],"isFirstPlay":true,"playTime":0,"dailyRwCount":0,)"
                     R"("onlineRwCount":2,"firstTimeLogin":0,"onlineRwTrack":0,"onlineQuitTrack":0,)"
                     R"("starEarn":0,"loginDay":0,"playerTitle":"BEGINNER","isDoneWearTuto":false,)"
                     R"("isDoneStyleTuto":false,"curOutfit":)") +
         kZeroStyle + R"(,"curEffect":)" + kZeroStyle + R"(,"isRated":false})";
}

StyleData OutfitPack() {
  StyleData s;
  s.type = StyleType::OutfitPack;
  s.styleId = 12;
  s.currency = game::Currency::ADS;
  s.icon = "styles/icons/pack12";
  s.name = "Beach day";
  s.skinColorCode = "#F1C27D";
  s.emoType = game::EmotionType::Emotion3;
  s.shirtType = game::ShirtType::Swim2;
  s.skirtType = game::SkirtType::Swim1;
  s.hairType = game::HairType::Hair24;
  s.shoeType = game::ShoeType::Shoe20;
  return s;
}

PlayerData RichProfile() {
  PlayerData p;
  p.coin = 2147483647;
  p.listItemOwned = {3, 1, 3, -7};  // duplicates and order are kept as written
  p.listStyleOwned = {12, 40};
  p.listRemindNoti = {1};
  p.listDailyReceived = {0, 1, 2};
  p.isFirstPlay = false;
  p.playTime = 41;
  p.dailyRwCount = 3;
  // Differs from the default 2, so a zero dropped on the way would come back as 2.
  p.onlineRwCount = 0;
  // The lowest int32, opposite coin's highest. 2147483648 doesn't fit an int, so the value is
  // reached by subtraction.
  p.firstTimeLogin = -2147483647 - 1;
  p.onlineRwTrack = 1798011000;
  p.onlineQuitTrack = 1798011999;
  p.starEarn = 180;
  p.loginDay = 20810;
  // Quotes, backslash and newline need escaping in JSON, and the two-byte letter has to come
  // through unchanged. The t after \xa9 is no hex digit, so the escape ends there.
  p.playerTitle = "IDOL \"\xc3\xa9toile\" \\ \n";
  p.isDoneWearTuto = true;
  p.isDoneStyleTuto = true;
  p.curOutfit = OutfitPack();
  p.curEffect.type = StyleType::Effect;
  p.curEffect.styleId = 40;
  p.curEffect.currency = game::Currency::Event;
  p.curEffect.starRequired = 100;
  p.curEffect.effectTemplate = "styles/effects/halo";
  p.isRated = true;
  return p;
}

TEST(PlayerDataForm, DefaultProfileTextPinsTheKeyOrder) {
  EXPECT_EQ(SerializePlayerData(PlayerData{}), DefaultProfileText());
}

TEST(PlayerDataForm, SaveLoadSaveIsByteForByte) {
  for (const PlayerData& original : {PlayerData{}, RichProfile()}) {
    const std::string text = SerializePlayerData(original);
    std::string error;
    const auto loaded = ParsePlayerData(text, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, original);
    // Equal records don't prove equal texts, so the second save is compared as well.
    EXPECT_EQ(SerializePlayerData(*loaded), text);
  }
  // The literal text reads back as the default record too.
  EXPECT_EQ(ParsePlayerData(DefaultProfileText()), PlayerData{});
}

TEST(PlayerDataForm, UnsetOutfitComesBackAsTypeZeroAndIsNotWorn) {
  PlayerData p;
  // styleId stays 0, yet HasEffect is true below: the type decides, not the id.
  p.curEffect.type = StyleType::Effect;
  const auto loaded = ParsePlayerData(SerializePlayerData(p));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->curOutfit, StyleData{});
  EXPECT_EQ(loaded->curOutfit.type, StyleType::Title);
  EXPECT_FALSE(loaded->HasOutfitPack());
  EXPECT_TRUE(loaded->HasEffect());
}

TEST(PlayerDataForm, SetOutfitPackKeepsItsIdTintAndPresets) {
  PlayerData p;
  p.curOutfit = OutfitPack();
  const auto loaded = ParsePlayerData(SerializePlayerData(p));
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->HasOutfitPack());
  EXPECT_EQ(loaded->curOutfit.styleId, 12);
  EXPECT_EQ(loaded->curOutfit.skinColorCode, "#F1C27D");
  EXPECT_EQ(loaded->curOutfit.emoType, game::EmotionType::Emotion3);
  EXPECT_EQ(loaded->curOutfit.shirtType, game::ShirtType::Swim2);
  EXPECT_EQ(loaded->curOutfit.skirtType, game::SkirtType::Swim1);
  EXPECT_EQ(loaded->curOutfit.hairType, game::HairType::Hair24);
  EXPECT_EQ(loaded->curOutfit.shoeType, game::ShoeType::Shoe20);
  EXPECT_EQ(loaded->curOutfit, OutfitPack());
}

TEST(PlayerDataForm, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  // Defaults apply inside a style too: curOutfit names two keys and the rest stay as in a new
  // StyleData.
  const auto loaded = ParsePlayerData(R"({"coin": 55, "curOutfit": {"type": 1, "styleId": 9}, "future": [1]})");
  ASSERT_TRUE(loaded);
  PlayerData expected;
  expected.coin = 55;
  expected.curOutfit.type = StyleType::OutfitPack;
  expected.curOutfit.styleId = 9;
  EXPECT_EQ(*loaded, expected);
  EXPECT_EQ(ParsePlayerData("{}"), PlayerData{});
  // null is the zero value of a text, a list or a style.
  const auto nulls =
      ParsePlayerData(R"({"playerTitle": null, "listItemOwned": null, "curEffect": null, "curOutfit": {"icon": null}})");
  ASSERT_TRUE(nulls);
  // A missing title gives BEGINNER while null gives an empty text. For a number null is an error,
  // as a coin case further down shows.
  EXPECT_EQ(nulls->playerTitle, "");
  EXPECT_TRUE(nulls->listItemOwned.empty());
  EXPECT_EQ(nulls->curEffect, StyleData{});
}

TEST(PlayerDataForm, UnknownEnumerationNumbersAreKept) {
  const auto loaded = ParsePlayerData(R"({"curOutfit": {"type": 7, "hairType": 999}})");
  ASSERT_TRUE(loaded);
  // The number is kept without a check against the enumeration. As 7 isn't OutfitPack, no pack
  // counts as worn.
  EXPECT_EQ(static_cast<int>(loaded->curOutfit.type), 7);
  EXPECT_FALSE(loaded->HasOutfitPack());
  EXPECT_EQ(static_cast<int>(loaded->curOutfit.hairType), 999);
}

TEST(PlayerDataForm, BadTextFailsWithAReason) {
  struct Case {
    const char* text;
    const char* reasonPart;
  };
  // "not json" fails at byte 2, since n could still begin null. 2147483648 and -2147483649 lie one
  // outside int32. 4294967296 is 2^32 and would become 0 if cut to 32 bits. For a nested value the
  // reason can name the outer key and then the inner one, as with curEffect and type.
  const Case cases[] = {
      {"", "the text is empty"},
      {"{\"coin\": 5", "the text is not valid JSON at byte 11 (line 1, column 11)"},
      {"not json", "the text is not valid JSON at byte 2 (line 1, column 2)"},
      {"[1, 2]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {R"({"coin": "5"})", "\"coin\""},
      {R"({"coin": 2.5})", "\"coin\""},
      {R"({"coin": 2147483648})", "\"coin\""},
      {R"({"coin": -2147483649})", "\"coin\""},
      {R"({"coin": null})", "\"coin\""},
      {R"({"isFirstPlay": 1})", "\"isFirstPlay\""},
      {R"({"playerTitle": 7})", "\"playerTitle\""},
      {R"({"listItemOwned": [1, "2"]})", "\"listItemOwned\""},
      {R"({"listStyleOwned": {"a": 1}})", "\"listStyleOwned\""},
      {R"({"listDailyReceived": [1, 4294967296]})", "\"listDailyReceived\""},
      {R"({"curOutfit": 5})", "\"curOutfit\""},
      {R"({"curEffect": {"type": "Effect"}})", "\"curEffect\": \"type\""},
      {R"({"curOutfit": {"skinColorCode": 16777215}})", "\"skinColorCode\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParsePlayerData(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(PlayerDataForm, InvalidUtf8IsReplacedNotThrown) {
  PlayerData p;
  // ff can't occur in UTF-8, and c3 begins a two-byte letter whose second byte is absent. Both
  // become U+FFFD, the bytes ef bf bd, so such a profile doesn't come back byte for byte.
  p.playerTitle = "QUEEN\xff";
  p.curOutfit.name = "\xc3";
  std::string text;
  ASSERT_NO_THROW(text = SerializePlayerData(p));
  const auto loaded = ParsePlayerData(text);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->playerTitle, "QUEEN\xef\xbf\xbd");
  EXPECT_EQ(loaded->curOutfit.name, "\xef\xbf\xbd");
}

}  // namespace
