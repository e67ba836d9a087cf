#pragma once
// What the style screens (the star track, the customize screen, the suggestions) share:
// putting a style on the player and remembering it, showing a style's icon, and the looks
// of their cards.
#include "platform/ui/ui.h"
#include "profile/style_data.h"

namespace game {

class DataManager;

namespace style_kit {

// The profile, or none (with an error line naming `who`).
DataManager* Data(const char* who);

// Applies a style: an outfit pack is worn and becomes the customize screen's currentOutfit
// and the profile's curOutfit; an effect likewise (currentEffect, curEffect); a title
// becomes the text over the player and the profile's playerTitle. Applying one never takes
// off the other kind. Does not save.
void ApplyStyle(const StyleData& style);

// Puts the style's icon into `image` once it has loaded; an icon that does not load leaves
// the image blank, with one warning.
void ShowIcon(platform::Image* image, const StyleData& style);

}  // namespace style_kit
}  // namespace game
