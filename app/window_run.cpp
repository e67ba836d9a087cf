#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/frame_report.h"
#include "app/replay_session.h"
#include "app/screen_shots.h"
#include "app/show_lines.h"
#include "game/autopilot.h"
#include "platform/system/log.h"
#include "platform/ui/ui_input.h"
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

std::optional<int> WindowRun::Run(const LaunchOptions& launch, std::string& error) {
  platform::Engine engine;
  ReplaySession session;
  // However the run ends, the game hears that the app closes (it stamps and saves), once the
  // run's recording, if any, is finished.
  platform::QuitNotice quitNotice{engine};
  session.recordFile = record;
  session.replayFile = replay;
  LaunchOptions options = launch;
  if (std::optional<int> code = session.Prepare(options, seed)) return *code;
  // A look at every screen steps fixed frames, so a run pictures the same moments on a busy
  // machine as on an idle one.
  const double fixedStep = screenshots.empty() || session.replaying() ? 0.0 : speed / 60.0;
  if (fixedStep > 0) options.exactFrames = true;

  platform::WindowOptions windowOptions;
  windowOptions.width = width;
  windowOptions.height = height;
  windowOptions.photoFolder = options.dataFolder / "photos";
  if (session.replaying()) {
    // What the recorded touches hit depends on the screen they were made on.
    windowOptions.width = static_cast<int>(std::lround(session.recordedScreen().x));
    windowOptions.height = static_cast<int>(std::lround(session.recordedScreen().y));
  }
  std::unique_ptr<platform::Window> window = platform::Window::Open(windowOptions, error);
  if (!window) return std::nullopt;

  engine.Provide<platform::AudioOutput>(std::make_shared<platform::MixerAudioOutput>());  // before the game's own
  SetUpGame(engine, options, seed);
  window->Attach(engine);
  const glm::ivec2 size = window->drawableSize();
  std::printf("fashionshow: window %dx%d, data folder %s, seed %llu%s\n", size.x, size.y, options.dataFolder.c_str(),
              static_cast<unsigned long long>(engine.random().seed()),
              session.replaying() ? (", replaying " + replay.string()).c_str() : "");
  std::fflush(stdout);
  if (session.replaying()) {
    if (glm::vec2(size) != session.recordedScreen()) {
      std::fprintf(stderr, "fashionshow: the window draws %dx%d pixels, the recording was made on %.0fx%.0f\n", size.x,
                   size.y, static_cast<double>(session.recordedScreen().x),
                   static_cast<double>(session.recordedScreen().y));
      window->Detach();
      return 1;
    }
    window->IgnorePlayerInput(true);
  }
  if (std::optional<int> code = session.Begin(engine)) {
    window->Detach();
    return *code;
  }
  if (autopilot) Autopilot::Join(engine);
  engine.LoadScene(kFirstLoadingScene);

  ShowLines lines(shows);
  std::optional<ScreenShots> shots;
  if (!screenshots.empty()) {
    shots.emplace(screenshots);
    std::string why;
    if (!shots->Prepare(why)) {
      std::fprintf(stderr, "fashionshow: %s\n", why.c_str());
      window->Detach();
      return 1;
    }
  }
  FrameReport report;
  int code = 0;
  bool screenShown = screen.empty();
  double last = Seconds();
  double delta = fixedStep > 0 ? fixedStep : 1.0 / 60.0;
  for (long frame = 0; !engine.quitRequested(); ++frame) {
    const double frameStart = Seconds();
    window->PollEvents();
    if (window->paused()) {  // out of focus: no game time passes, and the loop sleeps on events
      SDL_WaitEventTimeout(nullptr, 250);
      last = Seconds();
      --frame;
      continue;
    }
    lines.Poll(engine);
    const std::optional<double> step = session.Step(delta);
    if (!step) break;
    // A run that pictures screens draws only the frames it may picture (and the last one);
    // the others are stepped as a phone would step them, unseen.
    const bool lastFrame = frames > 0 && frame + 1 >= frames;
    const bool drawn = !shots || frameReport || lastFrame || shots->WantsFrame(engine.time().unscaledTime + *step);
    window->SetDrawing(drawn);
    engine.Step(*step);
    if (!screenShown) {
      if (platform::SceneObject* object = platform::FindObjectByPath(engine, screen)) {
        object->SetActive(true);
        screenShown = true;
        platform::log::Info("fashionshow - showing " + screen);
      }
    }
    if (shots) shots->AfterFrame(engine, *window, drawn);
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
    if (frameReport) window->FinishDrawing();
    window->Present();
    if (frameReport && UIManager::ins) report.Add(UIManager::ins->TopOpen(), Seconds() - frameStart);

    // Pace to the target frame rate when the swap does not wait for the display; a replay
    // to the steps it recorded; fixed frames as fast as they are drawn.
    const double pace = fixedStep > 0         ? 0.0
                        : session.replaying() ? *step
                        : engine.targetFrameRate > 0 ? 1.0 / engine.targetFrameRate : 0.0;
    if (pace > 0) {
      const double due = frameStart + pace;
      const double now = Seconds();
      if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
    }
    const double now = Seconds();
    // Whole microseconds: a frame's time is not known better, and a recording stays short.
    if (fixedStep <= 0) delta = std::round(std::clamp((now - last) * speed, 0.0, kMaxFrameSeconds) * 1e6) / 1e6;
    last = now;
  }
  window->Detach();  // before the engine goes: the window draws from it
  if (frameReport) report.Print(stdout);
  // A replay stopped early by --frames has shown what it was asked to.
  if (session.replaying() && frames > 0 && code == 0) {
    std::printf("replay: stopped after %ld frames as asked\n", frames);
    return code;
  }
  return session.Finish(code);
}

}  // namespace game
