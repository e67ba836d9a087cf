#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/log.h"
#include "platform/ui_input.h"
#include "platform/window/mixer_audio_output.h"
#include "platform/window/window.h"

namespace game {
namespace {

// A long stall (a debugger, a dragged window) counts as this much time at most, as a
// phone's game loop caps it, so nothing jumps across a whole routine at once.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::optional<int> WindowRun::Run(const LaunchOptions& options, std::string& error) {
  platform::WindowOptions windowOptions;
  windowOptions.width = width;
  windowOptions.height = height;
  std::unique_ptr<platform::Window> window = platform::Window::Open(windowOptions, error);
  if (!window) return std::nullopt;

  platform::Engine engine;
  engine.Provide<platform::AudioOutput>(std::make_shared<platform::MixerAudioOutput>());  // before the game's own
  SetUpGame(engine, options, seed);
  window->Attach(engine);
  const glm::ivec2 size = window->drawableSize();
  std::printf("fashionshow: window %dx%d, data folder %s, seed %llu\n", size.x, size.y, options.dataFolder.c_str(),
              static_cast<unsigned long long>(engine.random().seed()));
  engine.LoadScene(kFirstLoadingScene);

  int code = 0;
  bool screenShown = screen.empty();
  double last = Seconds();
  double delta = 1.0 / 60.0;
  for (long frame = 0; !engine.quitRequested(); ++frame) {
    const double frameStart = Seconds();
    window->PollEvents();
    if (window->paused()) {  // out of focus: no game time passes, and the loop sleeps on events
      SDL_WaitEventTimeout(nullptr, 250);
      last = Seconds();
      --frame;
      continue;
    }
    engine.Step(delta);
    if (!screenShown) {
      if (platform::SceneObject* object = platform::FindObjectByPath(engine, screen)) {
        object->SetActive(true);
        screenShown = true;
        platform::log::Info("fashionshow - showing " + screen);
      }
    }
    if (frames > 0 && frame + 1 >= frames) {
      if (!screenShown) {
        std::fprintf(stderr, "fashionshow: no object %s in %ld frames\n", screen.c_str(), frames);
        code = 1;
      } else if (!screenshot.empty()) {
        std::string why;
        if (window->SaveScreenshot(screenshot, why)) {
          const glm::ivec2 shot = window->drawableSize();
          std::printf("screenshot: %s (%dx%d) after %ld frames\n", screenshot.c_str(), shot.x, shot.y, frames);
        } else {
          std::fprintf(stderr, "fashionshow: screenshot failed: %s\n", why.c_str());
          code = 1;
        }
      }
      break;
    }
    window->Present();

    // Pace to the target frame rate when the swap does not wait for the display.
    if (engine.targetFrameRate > 0) {
      const double due = frameStart + 1.0 / engine.targetFrameRate;
      const double now = Seconds();
      if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
    }
    const double now = Seconds();
    delta = std::clamp(now - last, 0.0, kMaxFrameSeconds);
    last = now;
  }
  window->Detach();  // before the engine goes: the window draws from it
  return code;
}

}  // namespace game
