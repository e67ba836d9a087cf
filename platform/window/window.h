#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (used in the GLES 3.0 subset),
// the scene renderer and the UI drawer over it, and the player's mouse and touches turned
// into the UI's pointer events.
//
// The front end drives it around engine frames:
//   window->PollEvents();   // before the step: the events reach widgets in its input step
//   engine.Step(dt);        // the window draws in the step's draw phase (Phase::Draw)
//   window->Present();
// While a full-screen ad shows, touches go to the ad (its close button, which joins the
// input queue like any touch), not to the game.
// Closing the window asks the engine to quit.
//
// Keys and game pads (keyboard_gamepad.h): the walking keys and the pad's sticks deflect
// the on-screen sticks they drive (Joystick::padStick) through the input queue, as a held
// touch would; Enter presses the top Confirm button and Escape the top Back button
// (ui_key_targets.h). Escape with no Back button asks to quit (Engine::AskToQuit) only from
// a screen that says so (Canvas::backQuits: the start screen); over a full-screen ad it
// closes the ad.
// F11 or Alt+Enter switches fullscreen (the desktop's size) on and off. F12 (a pad's
// Back+A) keeps the next frame drawn as a photo in WindowOptions::photoFolder, with one log
// line saying where, or why not.
//
// Focus: while the window is out of focus or minimised and the engine does not run in the
// background, the game is paused (Engine::SetApplicationPaused) and paused() says so; the
// front end then steps no game time and waits for events. While a full-screen ad pauses
// the game the frames go on, drawing the still game under the ad. The sound holds while
// the game is paused for either reason.
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/window/keyboard_gamepad.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class Engine;
class SceneRenderer;
class UiDrawer;

// Writes RGBA rows from the top as a PNG file; false and `error` on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error);

struct WindowOptions {
  std::string title = "Fashion Show";
  int width = 540;  // a portrait phone at half the reference resolution
  int height = 960;
  bool vsync = true;
  std::string fontPath;  // empty: DejaVu Sans where the system keeps it
  // Where F12 (or a pad's Back+A) keeps a photo of the frame (photo.h); empty: nowhere.
  std::filesystem::path photoFolder;
  // Samples per pixel of the 3D scene (0: none). By default 4 on a graphics card and none on
  // a software renderer (Mesa's llvmpipe), where multisampling doubled the cost of a
  // 540 x 960 frame of the shop and added 9 ms even to a frame of six characters.
  int sceneSamples = kAutomaticSamples;
  static constexpr int kAutomaticSamples = -1;
  static constexpr int kHardwareSamples = 4;
  // The most pixels the 3D scene is drawn at before it is scaled up to the window (0: the
  // window's own; SceneRenderer::SetMaxPixels). By default none on a graphics card, and a
  // little over a 720 x 1280 screen's on a software renderer, whose cost is its pixels: a
  // 1080 x 1920 frame of the shop took 38 ms on two cores, drawn at this size 22.
  long sceneMaxPixels = kAutomaticPixels;
  static constexpr long kAutomaticPixels = -1;
  static constexpr long kSoftwarePixels = 1'000'000;
};

class Window {
 public:
  // Opens the window and its context; null (and `error` says why) when no display or no
  // OpenGL 3.3 can be had. A driver that draws nowhere (offscreen, dummy) counts as no
  // display unless SDL_VIDEODRIVER asks for it.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Draws `engine`'s scene and then its UI at its draw phase and feeds it the window's
  // input, until Detach.
  void Attach(Engine& engine);
  void Detach();

  // What a player would see wrong on the UI drawn now (UiDrawer::LayoutProblems).
  std::vector<std::string> LayoutProblems() const;

  // Works through the window's events. Call once before each engine step.
  void PollEvents();
  // Drops the mouse, touches, keys and pads (a replay plays its own input); quitting and
  // fullscreen still work.
  void IgnorePlayerInput(bool ignore) { ignorePlayerInput_ = ignore; }
  // Shows the frame just drawn.
  void Present();
  // Waits until the frame is drawn (the software renderer draws on its own threads), so a
  // frame can be timed whole.
  void FinishDrawing();
  // The frame just drawn (before Present): RGBA rows from the top, opaque; empty on failure.
  std::vector<unsigned char> ReadPixels() const;
  // The frame just drawn (before Present), as a PNG file; false and `error` on failure.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

  // Whether the engine's frames are drawn (a run that pictures screens skips those it will
  // not picture); while not, the window shows the last frame drawn.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  // Keeps the next frame drawn as a photo (what F12 asks for); the log says where.
  void TakePhoto() { photoDue_ = true; }

  // The drawing surface in pixels (the UI's screen size).
  glm::ivec2 drawableSize() const;

  // Fills the desktop (or goes back to a window); the UI follows the new size.
  void ToggleFullscreen();
  bool fullscreen() const;
  // The game is paused because the window is out of focus or minimised.
  bool paused() const { return paused_; }

  // What draws the 3D scene (its samples, its figures).
  SceneRenderer& sceneRenderer() { return *scene_; }

 private:
  Window() = default;
  void Handle(const SDL_Event& event);
  // Keys and text for the field that has the keyboard; whether the event was theirs.
  bool Typed(const SDL_Event& event);
  void Pointer(int kind, const glm::vec2& windowPoint, int pointerId);
  void WindowEvent(const SDL_Event& event);
  void KeyPressed(KeyAction action);
  // Hands this frame's stick deflections of the keys and pads to the input queue.
  void DeflectSticks();
  void UpdatePause();
  bool AdShowing() const;
  glm::vec2 ToScreen(const glm::vec2& windowPoint) const;
  // Reference units of the UI per window pixel.
  float UnitsPerPixel() const;
  void SyncScreenSize();
  // Writes the frame just drawn into the photo folder, saying so in one line.
  void KeepPhoto();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<UiDrawer> drawer_;
  std::unique_ptr<SceneRenderer> scene_;
  Engine* engine_ = nullptr;
  int drawHandler_ = 0;
  std::set<int> gamePointers_;  // pointers that went down on the game, not on an ad
  bool mouseDown_ = false;
  std::unique_ptr<KeyboardGamepad> keys_;
  glm::vec2 walkSent_{0.0f}, lookSent_{0.0f};  // the deflections last handed on
  bool padsReady_ = false;                     // the game-controller subsystem is up
  bool focused_ = true;
  bool minimised_ = false;
  bool paused_ = false;
  bool soundHeld_ = false;  // the sound is held because the game is paused
  glm::ivec2 windowedSize_{0};  // the window's size before it went fullscreen
  std::filesystem::path photoFolder_;
  bool photoDue_ = false;
  bool drawing_ = true;
  // The frames handed to the driver and not known drawn yet (GLsync), oldest first.
  std::deque<void*> frameFences_;
  static constexpr size_t kFramesInFlight = 2;
  static constexpr unsigned long long kFenceWaitNanoseconds = 1'000'000'000ull;  // a hung driver stalls a second at most
  bool ignorePlayerInput_ = false;
};

}  // namespace platform
