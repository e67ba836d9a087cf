#pragma once
// The style list as the game ships it (assets/styles/styles.json):
//   {"class": "CustomStyleManager",
//    "styleList": [
//      {"type": "Title", "styleId": 1, "currency": "Event", "starRequired": 5, "titTxt": "AMATEUR"},
//      {"type": "OutfitPack", "styleId": 2, "currency": "Event", "icon": "Styles/Icons/Style2",
//       "name": "Sunny Day", "starRequired": 30, "skinColorCode": "#F1C8A5", "emoType": "Emotion17",
//       "shirtType": "Shirt27", "skirtType": "Skirt7", "hairType": "Hair5", "shoeType": "Shoe5"},
//      {"type": "Effect", "styleId": 4, "currency": "Event", "icon": "Styles/Icons/Style4",
//       "name": "Sparkle Crown", "starRequired": 75, "effectTemplate": "Styles/Effects/SparkleCrown"},
//      ...]}
// The keys are StyleData's fields; enumerations are written by member name and a key left
// out keeps the field's zero value. Reading is strict, as the catalogs' is (an unknown key
// or name, a number outside 32 bits is an error naming the record), through the guarded
// JSON reader; `source` names the text in its errors.
#include <string>
#include <string_view>
#include <vector>

#include "profile/style_data.h"

namespace game {

bool StyleListFromText(std::string_view text, std::vector<StyleData>& out, std::string& error,
                       std::string_view source = "the style list");
std::string StyleListToText(const std::vector<StyleData>& list);

}  // namespace game
