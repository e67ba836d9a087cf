#pragma once
// The style list: every title, outfit pack and effect a player can own, in display order,
// as one scene object the stylish, customize and suggestion screens all read. It loads the
// list by address and then every effect's template, so wearing an effect never waits.
//
// Which style is which is decided by styleId and type together: the unset style of a new
// profile (id 0, type Title) never matches a real one, whose ids start at 1.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine/scene.h"
#include "profile/player_data.h"
#include "profile/style_data.h"

namespace game {

class CustomStyleManager : public SceneSingleton<CustomStyleManager> {
 public:
  std::vector<StyleData> styleList;

  // Fetches the list at `address` (replacing styleList when it arrives) and then the effect
  // templates it names. A list that cannot be read leaves styleList as it is, with one line.
  void StartLoading(const std::string& address);
  // The list or its effect templates are on their way.
  bool loading() const { return pending_ > 0; }

  // The first style with this id, or none.
  const StyleData* GetStyleData(int id) const;
  // The list's own record of a remembered style (the profile's copy, say): same id and
  // type; none for an unset style or one the list no longer has.
  const StyleData* Find(const StyleData& remembered) const;
  // The loaded template of an effect style, taken from the list's record; none when the
  // style is no effect of the list or its template did not load.
  const platform::SceneObject* EffectTemplate(const StyleData& style) const;
  // Hands `done` the template (none as above) once it is loaded: at once when it is.
  void WithEffectTemplate(const StyleData& style, std::function<void(const platform::SceneObject*)> done);

 private:
  void OnListLoaded(platform::Object* loaded, const std::string& address);
  int pending_ = 0;
};

// The same style: ids and types equal, and a real id (the unset style matches nothing).
bool IsSameStyle(const StyleData& a, const StyleData& b);

// Ownership: the styleIds of PlayerData.listStyleOwned.
bool OwnsStyle(const PlayerData& profile, int32_t styleId);
// Appends the id, as every screen that grants a style does (each offers only what is not
// owned, so the list gets no id twice).
void OwnStyle(PlayerData& profile, int32_t styleId);

}  // namespace game
