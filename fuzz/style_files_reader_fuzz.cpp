// The style files of the game data, each reader given the same bytes: the style list and
// the icon file are read or refused with a reason and survive their own text; every effect
// look read builds a template that carries its PlayerEffect.
#include "character/effect_look.h"
#include "character/player_effect.h"
#include "character/style_assets.h"
#include "character/style_list_json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::string error;

  std::vector<game::StyleData> styles;
  const bool listRead = game::StyleListFromText(text, styles, error, "styles.json");
  fuzz::Check(listRead == error.empty(), "a style list refused without a reason, or a reason without a refusal");
  if (listRead) {
    const std::string written = game::StyleListToText(styles);
    std::vector<game::StyleData> again;
    fuzz::Check(game::StyleListFromText(written, again, error), "a style list's own text is refused");
    fuzz::Check(again == styles, "a style list does not survive its own text");
  }

  error.clear();
  game::EffectLookFile effects;
  const bool effectsRead = game::EffectLooksFromText(text, effects, error, "effects.json");
  fuzz::Check(effectsRead == error.empty(), "effect looks refused without a reason, or a reason without a refusal");
  for (const game::EffectLook& look : effects.effects) {
    const auto effect = game::BuildEffect(look);
    fuzz::Check(effect && effect->GetComponent<game::PlayerEffect>(), "an effect was built without its PlayerEffect");
    fuzz::Check(effect->childCount() == look.parts.size(), "an effect lost a part");
  }

  error.clear();
  std::vector<game::StyleIcon> icons;
  const bool iconsRead = game::StyleIconsFromText(text, icons, error, "icons.json");
  fuzz::Check(iconsRead == error.empty(), "style icons refused without a reason, or a reason without a refusal");
  if (iconsRead) {
    const std::string written = game::StyleIconsToText(icons);
    std::vector<game::StyleIcon> again;
    fuzz::Check(game::StyleIconsFromText(written, again, error), "a style icon file's own text is refused");
    fuzz::Check(game::StyleIconsToText(again) == written, "a style icon file does not survive its own text");
  }
  return 0;
}
