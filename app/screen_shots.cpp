/*
 * Keeps a queue of pictures to take, filled by a listener on the screen manager and worked off
 * once per drawn frame. Opening a screen queues an entry, closing it removes that screen's
 * entries, and AfterFrame saves those that are due and unobstructed. WantsFrame reads the same
 * queue beforehand, so a caller can skip drawing frames that no entry waits for. The listener has
 * no clock of its own: it stamps changes with the time the latest AfterFrame stored.
 */
#include "app/screen_shots.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/system/log.h"
#include "platform/window/window.h"
#include "screens/screen_switch.h"

namespace game {
ScreenShots::ScreenShots(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool ScreenShots::Prepare(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec || !std::filesystem::is_directory(folder_)) {
    error = "cannot make the screenshot folder " + folder_.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

void ScreenShots::Hook() {
  UIManager* manager = UIManager::ins.get();
  // Runs every frame but adds one listener per manager; a different manager gets its own.
  if (!manager || hooked_.get() == manager) return;
  hooked_ = manager;
  manager->AddScreenListener([this](CanvasID id, bool opened) {
    lastChange_ = now_;
    if (opened) {
      // Numbers count openings, so a screen that closes unpictured leaves a gap in the file names.
      due_.push_back({id, ++opened_, now_ + kSettleSeconds});
    } else {
      std::erase_if(due_, [id](const Due& due) { return due.id == id; });
    }
  });
}

bool ScreenShots::WantsFrame(double now) const {
  // Until the screen manager is there, nothing is known of what opens when.
  if (!hooked_) return true;
  // An overdue entry that is still blocked keeps asking for frames until it is pictured or
  // dropped.
  for (const Due& due : due_)
    if (due.at <= now) return true;
  return false;
}

void ScreenShots::AfterFrame(platform::Engine& engine, platform::Window& window, bool drawn) {
  now_ = engine.time().unscaledTime;
  Hook();
  // Time and hook are updated even on undrawn frames, so openings are still queued.
  if (!drawn) return;
  const platform::AdOverlay* overlay = engine.Get<platform::AdOverlay>();
  // The fade between two shows covers the screen that opens under it.
  const bool switching = ScreenSwitch::ins && ScreenSwitch::ins->doBlock;
  // Any change restarts the wait for all entries: one due at 10.6 waits until 11.0 if another
  // screen closes at 10.4.
  const bool settled = now_ - lastChange_ >= kSettleSeconds && !(overlay && overlay->CurrentAd()) && !switching;
  for (auto it = due_.begin(); it != due_.end();) {
    const bool open = hooked_ && hooked_->IsOpen(it->id);
    // Another screen drawn over it (the curtain over the leaderboard it opened) hides it.
    const bool covered = open && hooked_->SortOrder(hooked_->TopOpen()) > hooked_->SortOrder(it->id);
    if (open && (it->at > now_ || !settled || covered)) {
      ++it;
      continue;
    }
    // An entry whose screen is no longer open falls through to the erase without a picture.
    if (open) {
      char name[80];
      const std::string_view screen = CanvasName(it->id);
      if (it->shot == 1)
        std::snprintf(name, sizeof name, "%02d-%.*s.png", it->order, static_cast<int>(screen.size()), screen.data());
      else
        std::snprintf(name, sizeof name, "%02d-%.*s-%d.png", it->order, static_cast<int>(screen.size()), screen.data(),
                      it->shot);
      const std::filesystem::path file = folder_ / name;
      std::string why;
      if (window.SaveScreenshot(file, why)) {
        ++saved_;
        std::printf("screenshot: %s\n", file.c_str());
        std::fflush(stdout);
        for (const std::string& problem : window.LayoutProblems())
          platform::log::Warning(std::string(kLayoutPrefix) + name + ": " + problem);
        if (it->shot < kShotsPerOpening) {
          // Counted from the actual save, so a late picture delays the rest: saved at 10.6, the
          // next are due at 12.6, 17.6 and 22.6.
          it->at = now_ + (it->shot == 1 ? kSecondLookSeconds : kRepeatSeconds);
          ++it->shot;
          ++it;
          continue;
        }
      } else {
        // A failed save is not retried; the entry is dropped, along with its later pictures.
        platform::log::Warning("ScreenShots - " + why);
      }
    }
    it = due_.erase(it);
  }
}

}  // namespace game
