#pragma once
// The JSON form of StyleData: one key per field in declaration order, enumerations as
// their numbers, asset references as address strings.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "profile/style_data.h"

namespace game {

nlohmann::ordered_json StyleDataToJson(const StyleData& style);

// Reads the keys present in `node` into `style` (a missing key keeps what `style` holds).
// A value of the wrong JSON type, a number outside int32 or a node that is not an object
// is a failure: returns false with the reason in `error`. A null text reads as empty.
bool StyleDataFromJson(const nlohmann::json& node, StyleData& style, std::string& error);

}  // namespace game
