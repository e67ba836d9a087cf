/*
 * Turns the player's record into JSON text and back. Writing and reading each list the keys by
 * hand, so a new field needs a line in both functions or its value is lost at the next start.
 * Reading fills a fresh record and returns it only when the whole chain of reads succeeds, so a
 * caller never gets a half-read profile.
 */
#include "profile/player_data.h"

#include "core/json_fields.h"
#include "platform/system/json_reader.h"
#include "profile/style_data_json.h"

namespace game {

std::string SerializePlayerData(const PlayerData& data) {
  // ordered_json keeps keys as inserted, while plain json would sort them by name, so the order of
  // these lines is the order in the saved text.
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  root["coin"] = data.coin;
  root["listItemOwned"] = data.listItemOwned;
  root["listStyleOwned"] = data.listStyleOwned;
  root["listRemindNoti"] = data.listRemindNoti;
  root["listDailyReceived"] = data.listDailyReceived;
  root["isFirstPlay"] = data.isFirstPlay;
  root["playTime"] = data.playTime;
  root["dailyRwCount"] = data.dailyRwCount;
  root["onlineRwCount"] = data.onlineRwCount;
  root["firstTimeLogin"] = data.firstTimeLogin;
  root["onlineRwTrack"] = data.onlineRwTrack;
  root["onlineQuitTrack"] = data.onlineQuitTrack;
  root["starEarn"] = data.starEarn;
  root["loginDay"] = data.loginDay;
  root["playerTitle"] = data.playerTitle;
  root["isDoneWearTuto"] = data.isDoneWearTuto;
  root["isDoneStyleTuto"] = data.isDoneStyleTuto;
  root["curOutfit"] = StyleDataToJson(data.curOutfit);
  root["curEffect"] = StyleDataToJson(data.curEffect);
  root["isRated"] = data.isRated;
  // Indent -1 puts everything on one line, and false leaves non-ASCII letters unescaped. With the
  // default handler, dump would throw on invalid UTF-8.
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<PlayerData> ParsePlayerData(std::string_view text, std::string* error) {
  using namespace json_fields;
  std::string reason;
  auto failed = [&]() -> std::optional<PlayerData> {
    if (error) *error = reason;
    return std::nullopt;
  };
  nlohmann::json root;
  if (!platform::ReadJson(text, "the text", root, reason)) return failed();
  if (!root.is_object()) {
    reason = "the profile is not a JSON object";
    return failed();
  }
  // Starts as a new profile, which is where the value of a missing key comes from.
  PlayerData data;
  auto style = [&](const char* key, StyleData& out) {
    auto it = root.find(key);
    if (it == root.end()) return true;
    if (it->is_null()) {  // no style: the all-zero record
      out = StyleData{};
      return true;
    }
    if (StyleDataFromJson(*it, out, reason)) return true;
    // Puts the profile's key in front of the nested reason, because StyleDataFromJson is not told
    // which of the two styles it reads.
    reason = std::string("\"") + key + "\": " + reason;
    return false;
  };
  // The chain stops at the first failure, so reason describes that one and later keys are not
  // read.
  const bool ok =
      ReadInt32(root, "coin", data.coin, reason) &&
      ReadInt32List(root, "listItemOwned", data.listItemOwned, reason) &&
      ReadInt32List(root, "listStyleOwned", data.listStyleOwned, reason) &&
      ReadInt32List(root, "listRemindNoti", data.listRemindNoti, reason) &&
      ReadInt32List(root, "listDailyReceived", data.listDailyReceived, reason) &&
      ReadBool(root, "isFirstPlay", data.isFirstPlay, reason) &&
      ReadInt32(root, "playTime", data.playTime, reason) &&
      ReadInt32(root, "dailyRwCount", data.dailyRwCount, reason) &&
      ReadInt32(root, "onlineRwCount", data.onlineRwCount, reason) &&
      ReadInt32(root, "firstTimeLogin", data.firstTimeLogin, reason) &&
      ReadInt32(root, "onlineRwTrack", data.onlineRwTrack, reason) &&
      ReadInt32(root, "onlineQuitTrack", data.onlineQuitTrack, reason) &&
      ReadInt32(root, "starEarn", data.starEarn, reason) &&
      ReadInt32(root, "loginDay", data.loginDay, reason) &&
      ReadString(root, "playerTitle", data.playerTitle, reason) &&
      ReadBool(root, "isDoneWearTuto", data.isDoneWearTuto, reason) &&
      ReadBool(root, "isDoneStyleTuto", data.isDoneStyleTuto, reason) &&
      style("curOutfit", data.curOutfit) && style("curEffect", data.curEffect) &&
      ReadBool(root, "isRated", data.isRated, reason);
  if (!ok) return failed();
  return data;
}

}  // namespace game
