// Stands in for the sound and effect feedback while show/feeling_manager.cpp is still being
// written, so the show's tests link; it compiles to nothing once that file exists (a build
// tree that compiled it before then must rebuild this file). It plays nothing.
#if !__has_include("show/feeling_manager.cpp")

#include "show/feeling_manager.h"

namespace game {

void FeelingManager::OnCreated() {}
void FeelingManager::PlaySoundOneShot(const SoundInfor&) {}

}  // namespace game

#endif
