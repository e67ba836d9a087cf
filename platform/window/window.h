#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (used in the GLES 3.0 subset),
// the UI drawer, and the player's mouse and touches turned into the UI's pointer events.
//
// The front end drives it around engine frames:
//   window->PollEvents();   // before the step: the events reach widgets in its input step
//   engine.Step(dt);        // the window draws in the step's draw phase (Phase::Draw)
//   window->Present();
// While a full-screen ad shows, touches go to the ad (its close button, which joins the
// input queue like any touch), not to the game. Escape (a phone's back key) and closing the
// window ask the engine to quit.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace platform {

class Engine;
class UiDrawer;

struct WindowOptions {
  std::string title = "Fashion Show";
  int width = 540;  // a portrait phone at half the reference resolution
  int height = 960;
  bool vsync = true;
  std::string fontPath;  // empty: DejaVu Sans where the system keeps it
};

class Window {
 public:
  // Opens the window and its context; null (and `error` says why) when no display or no
  // OpenGL 3.3 can be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Draws `engine`'s UI at its draw phase and feeds it the window's input, until Detach.
  void Attach(Engine& engine);
  void Detach();

  // Works through the window's events. Call once before each engine step.
  void PollEvents();
  // Drops the mouse and touches (a replay plays its own input); quitting still works.
  void IgnorePointers(bool ignore) { ignorePointers_ = ignore; }
  // Shows the frame just drawn.
  void Present();
  // The frame just drawn (before Present): RGBA rows from the top, opaque; empty on failure.
  std::vector<unsigned char> ReadPixels() const;
  // The frame just drawn (before Present), as a PNG file; false and `error` on failure.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

  // The drawing surface in pixels (the UI's screen size).
  glm::ivec2 drawableSize() const;

 private:
  Window() = default;
  void Handle(const SDL_Event& event);
  void Pointer(int kind, const glm::vec2& windowPoint, int pointerId);
  glm::vec2 ToScreen(const glm::vec2& windowPoint) const;
  void SyncScreenSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<UiDrawer> drawer_;
  Engine* engine_ = nullptr;
  int drawHandler_ = 0;
  std::set<int> gamePointers_;  // pointers that went down on the game, not on an ad
  bool mouseDown_ = false;
  bool ignorePointers_ = false;
};

}  // namespace platform
