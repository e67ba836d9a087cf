#include "platform/window/window.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>
#include <cstring>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <stb_image_write.h>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/system/log.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_key_targets.h"
#include "platform/system/wall_clock.h"
#include "platform/window/ad_overlay_view.h"
#include "platform/window/photo.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/ui_drawer.h"

namespace platform {
namespace {

// The kinds of event that Pointer takes as a plain int, the same for the mouse and for fingers.
enum PointerKind { kDown, kMove, kUp };

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
#ifdef __GLIBC__
  // The software renderer allocates every frame's bins afresh and frees them after. By
  // default glibc hands such freed memory back to the system at once, so every frame faulted
  // it in again: that tripled the cost of a frame of many draws. Keep it for reuse.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
  // Touches stay touches and the mouse stays a mouse: no copies of one as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to a driver that shows nothing: a window nobody can see
  // is no window. Asked for by name (SDL_VIDEODRIVER), such a driver is meant.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* chosen = SDL_GetCurrentVideoDriver();
  const std::string driver = chosen ? chosen : "";
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    error = "no display (the video driver fell back to " + driver + ")";
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  // Pads are a bonus: without the subsystem the keys and the mouse still play.
  window->padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!window->padsReady_) log::Info(std::string("Window - no game pads: ") + SDL_GetError());
  window->keys_ = std::make_unique<KeyboardGamepad>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  log::Info(std::string("Window - ") + SDL_GetCurrentVideoDriver() + ", OpenGL " + (version ? version : "?") + " (" +
            (renderer ? renderer : "?") + ")");
  window->photoFolder_ = options.photoFolder;
  window->drawer_ = std::make_unique<UiDrawer>(options.fontPath);
  window->scene_ = std::make_unique<SceneRenderer>();
  window->scene_->SetFont(window->drawer_->font(), window->drawer_->boldFont(), window->drawer_->fontTexture());
  const std::string name = renderer ? renderer : "";
  const bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                        name.find("swrast") != std::string::npos;
  window->scene_->SetSamples(options.sceneSamples >= 0 ? options.sceneSamples : software ? 0 : WindowOptions::kHardwareSamples);
  const long pixels = options.sceneMaxPixels >= 0 ? options.sceneMaxPixels : software ? WindowOptions::kSoftwarePixels : 0;
  window->scene_->SetMaxPixels(static_cast<size_t>(pixels));
  return window;
}

Window::~Window() {
  Detach();
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  for (void* fence : frameFences_)
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
  scene_.reset();  // their GL objects go while the context is still there
  drawer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  keys_.reset();  // its pads close before their subsystem goes
  if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

void Window::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  SyncScreenSize();
  UiInput::Of(engine);  // hooked into the input step before the first events arrive
  drawHandler_ = engine.AddPhaseHandler(Phase::Draw, [this] {
    SyncScreenSize();
    if (!drawing_) return;
    const glm::ivec2 size = drawableSize();
    scene_->Draw(*engine_, size);
    drawer_->Draw(*engine_, glm::vec2(size), engine_->time().unscaledDeltaTime, &scene_->textures());
    if (photoDue_) KeepPhoto();
  }, true);  // a paused game is still drawn, with the ad over it
}

void Window::Detach() {
  if (engine_ && drawHandler_) engine_->RemovePhaseHandler(drawHandler_);
  drawHandler_ = 0;
  engine_ = nullptr;
  gamePointers_.clear();
  if (keys_) keys_->Release();
  walkSent_ = lookSent_ = glm::vec2(0.0f);
  paused_ = false;
  soundHeld_ = false;
}

std::vector<std::string> Window::LayoutProblems() const {
  if (!engine_) return {};
  return drawer_->LayoutProblems(*engine_, glm::vec2(drawableSize()));
}

glm::ivec2 Window::drawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

// A size with a zero side is ignored, so the UI keeps its last usable size; an unchanged one is
// not set again.
void Window::SyncScreenSize() {
  if (!engine_) return;
  const glm::vec2 size(drawableSize());
  Ui& ui = Ui::Of(*engine_);
  if (size.x > 0 && size.y > 0 && size != ui.screenSize()) ui.SetScreenSize(size);
}

// Converts window units to pixels: in an 800 x 600 window with a 1600 x 1200 drawable, (100, 50)
// becomes (200, 100). y is not flipped here.
glm::vec2 Window::ToScreen(const glm::vec2& windowPoint) const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const glm::vec2 drawable(drawableSize());
  if (w <= 0 || h <= 0) return windowPoint;
  return windowPoint * drawable / glm::vec2(static_cast<float>(w), static_cast<float>(h));
}

// Layout units covered by one window unit, measured along x: 2 pixels to the window unit and a UI
// scale of 4 give 0.5.
float Window::UnitsPerPixel() const {
  if (!engine_) return 1.0f;
  const float scale = Ui::Of(*engine_).scaleFactor();
  const glm::vec2 pixels = ToScreen(glm::vec2(1.0f));
  return scale > 0 ? pixels.x / scale : 1.0f;
}

// The windowed size is noted before entering fullscreen, for restoring it on the way out. The sync
// at the end gives the UI its new size without waiting for the resize event.
void Window::ToggleFullscreen() {
  const bool leaving = fullscreen();
  if (!leaving) SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    log::Warning(std::string("Window - fullscreen could not be switched: ") + SDL_GetError());
    return;
  }
  // Not every video driver gives the window its old size back by itself.
  glm::ivec2 now(0);
  SDL_GetWindowSize(window_, &now.x, &now.y);
  if (leaving && windowedSize_.x > 0 && now != windowedSize_) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
  SyncScreenSize();
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test holds for it too.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

// Pause and sticks are settled once, after the whole queue, so focus lost and regained within one
// poll does not pause the game. UpdatePause goes first because DeflectSticks reads paused_.
void Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  if (!engine_) return;
  UpdatePause();
  DeflectSticks();
}

bool Window::AdShowing() const {
  const AdOverlay* overlay = engine_ ? engine_->Get<AdOverlay>() : nullptr;
  return overlay && overlay->CurrentAd().has_value();
}

void Window::KeepPhoto() {
  photoDue_ = false;
  if (photoFolder_.empty()) {
    log::Warning("Window - no photo taken: this run keeps no photos");
    return;
  }
  const WallClock* clock = engine_ ? engine_->Get<WallClock>() : nullptr;
  const LocalDateTime at = clock ? clock->Now() : SystemWallClock().Now();
  const glm::ivec2 size = drawableSize();
  std::string why;
  const std::filesystem::path file = SavePhoto(photoFolder_, at, size.x, size.y, ReadPixels(), why);
  if (file.empty()) {
    log::Warning("Window - the photo was not kept: " + why);
  } else {
    log::Info("Window - photo kept as " + file.string());
  }
}

void Window::KeyPressed(KeyAction action) {
  if (action == KeyAction::ToggleFullscreen) {
    ToggleFullscreen();
    return;
  }
  if (action == KeyAction::Photo) {
    TakePhoto();  // a photo of what is on the screen, an ad or not
    return;
  }
  if (ignorePlayerInput_) return;
  const KeyboardRole role = action == KeyAction::Confirm ? KeyboardRole::Confirm : KeyboardRole::Back;
  if (AdShowing()) {
    // As the phone's back key does, Escape closes the ad (through the queue, as its close
    // button does); nothing reaches the game below.
    if (role == KeyboardRole::Back) UiInput::Of(*engine_).CloseAd();
    return;
  }
  if (Button* button = FindKeyboardButton(*engine_, role)) {
    UiInput::Of(*engine_).Press(&button->gameObject());
    return;
  }
  if (role == KeyboardRole::Back && BackKeyQuits(*engine_)) engine_->AskToQuit();
}

void Window::DeflectSticks() {
  if (ignorePlayerInput_) return;
  const double frame = engine_->time().unscaledDeltaTime > 0 ? engine_->time().unscaledDeltaTime : 1.0 / 60.0;
  glm::vec2 walk = keys_->Walk();
  glm::vec2 look = keys_->Look(frame);
  if (AdShowing() || engine_->applicationPaused()) walk = look = glm::vec2(0.0f);
  // Sent every frame while deflected, so a stick the game reset moves again at once, as
  // under a finger that keeps moving; then once more at rest.
  UiInput& input = UiInput::Of(*engine_);
  if (walk != glm::vec2(0.0f) || walkSent_ != glm::vec2(0.0f)) input.DeflectStick(PadStick::Left, walk);
  if (look != glm::vec2(0.0f) || lookSent_ != glm::vec2(0.0f)) input.DeflectStick(PadStick::Right, look);
  walkSent_ = walk;
  lookSent_ = look;
}

void Window::WindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: engine_->Quit(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: SyncScreenSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      keys_->Release();  // keys let go while away are never reported
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      keys_->Release();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
    default: break;
  }
}

void Window::UpdatePause() {
  const bool pause = !engine_->runInBackground && (!focused_ || minimised_);
  if (pause != paused_) {
    paused_ = pause;
    log::Info(pause ? "Window - out of focus: the game pauses" : "Window - back in focus: the game goes on");
    engine_->SetApplicationPaused(PauseReason::Focus, pause);
  }
  // The sound holds while the game does, for whatever reason (a full-screen ad too).
  const bool hold = engine_->applicationPaused();
  if (hold == soundHeld_) return;
  soundHeld_ = hold;
  if (AudioOutput* output = engine_->Get<AudioOutput>()) output->SetPaused(hold);
}

void Window::Handle(const SDL_Event& event) {
  if (!engine_) return;
  if (Typed(event)) return;
  if (const KeyAction action = keys_->Handle(event, UnitsPerPixel()); action != KeyAction::None) KeyPressed(action);
  switch (event.type) {
    case SDL_QUIT:
      engine_->Quit();
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        Pointer(kDown, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, 0);
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
        Pointer(kMove, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Pointer(kUp, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, 0);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers come in 0..1 of the window; ids after the mouse's 0.
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      const glm::vec2 point(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h));
      const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
      const int kind = event.type == SDL_FINGERDOWN ? kDown : event.type == SDL_FINGERUP ? kUp : kMove;
      Pointer(kind, point, id);
      break;
    }
    default:
      break;
  }
}

bool Window::Typed(const SDL_Event& event) {
  InputField* field = InputField::Focused();
  if (!field || ignorePlayerInput_) return false;
  if (event.type == SDL_TEXTINPUT) {
    field->Type(event.text.text);
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  // While a field has the keyboard the keys type; Enter or Escape give the keyboard back.
  switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: field->Backspace(); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE: InputField::Unfocus(); break;
    default: break;
  }
  return true;
}

void Window::Pointer(int kind, const glm::vec2& windowPoint, int pointerId) {
  if (ignorePlayerInput_) return;
  const glm::vec2 point = ToScreen(windowPoint);
  UiInput& input = UiInput::Of(*engine_);
  const bool ours = gamePointers_.count(pointerId) > 0;
  AdOverlay* overlay = engine_->Get<AdOverlay>();
  if (overlay && !ours) {
    const bool adShowing = overlay->CurrentAd().has_value();
    const AdOverlayLayout layout =
        LayoutAdOverlay(glm::vec2(drawableSize()), Ui::Of(*engine_).screenScale(), adShowing, overlay->Banner());
    if (adShowing) {
      // The ad takes every touch; lifting over its close button closes it.
      if (kind == kUp && layout.closeButton && layout.closeButton->Contains(point)) input.CloseAd();
      return;
    }
    if (kind == kDown && layout.banner && layout.banner->Contains(point)) return;  // the banner's own
  }
  switch (kind) {
    case kDown:
      gamePointers_.insert(pointerId);
      input.PointerDown(point, pointerId);
      break;
    case kMove:
      if (ours) input.PointerMove(point, pointerId);
      break;
    case kUp:
      // A touch that began on the game ends there, even if an ad came up meanwhile.
      if (ours) input.PointerUp(point, pointerId);
      gamePointers_.erase(pointerId);
      break;
    default:
      break;
  }
}

void Window::Present() {
  if (!drawing_) return;  // nothing new to show
  SDL_GL_SwapWindow(window_);
  // A driver that does not wait for the display lets a loop that does not pace itself run
  // ahead of the drawing: every frame's buffers are kept until it is drawn, and they piled
  // up to gigabytes. Wait for the frame before last, so at most two are in flight.
  frameFences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  while (frameFences_.size() > kFramesInFlight) {
    auto fence = static_cast<GLsync>(frameFences_.front());
    frameFences_.pop_front();
    if (fence) {
      glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNanoseconds);
      glDeleteSync(fence);
    }
  }
}

void Window::FinishDrawing() { glFinish(); }

// Returns RGBA rows from the top down, without padding, or an empty vector if the drawable has no
// area or the read fails.
std::vector<unsigned char> Window::ReadPixels() const {
  const glm::ivec2 size = drawableSize();
  if (size.x <= 0 || size.y <= 0) return {};
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (GLenum status = glGetError(); status != GL_NO_ERROR) {
    log::Error("Window - reading the frame failed (OpenGL error " + std::to_string(status) + ")");
    return {};
  }
  // OpenGL's rows start at the bottom; an image's at the top.
  std::vector<unsigned char> flipped(pixels.size());
  // With 3 rows, row 0 of the image takes row 2 of the read, row 1 stays, and row 2 takes row 0.
  for (int y = 0; y < size.y; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(size.y - 1 - y) * row], row);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window is opaque
  return flipped;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no picture to write to " + file.string();
    return false;
  }
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "could not write " + file.string();
    return false;
  }
  return true;
}

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  const glm::ivec2 size = drawableSize();
  const std::vector<unsigned char> pixels = ReadPixels();
  if (pixels.empty()) {
    error = "the frame could not be read";
    return false;
  }
  return WritePng(file, size.x, size.y, pixels, error);
}

}  // namespace platform
