// fashionshow-render-timing: what a frame of the 3D scene costs, and what it looks like.
//   fashionshow-render-timing [--size WxH] [--samples N] [--frames N] [--shelves N]   (samples: the window's choice)
//                             [--view shop|closeup|cubes] [--screenshot FILE.png]
// Builds the showcase scene (render_showcase.h) in a window (SDL_VIDEODRIVER=offscreen
// runs it without a display), draws --frames frames after a warm-up and prints the mean
// and slowest-tenth milliseconds of drawing a frame (scene and UI, finished), with what it
// drew. Pin it to the cores you mean to measure on (taskset; LP_NUM_THREADS for llvmpipe).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "app/render_showcase.h"
#include "platform/assets/assets.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window.h"

namespace {

// Gives 2 for a bad command line, apart from the 1 of a run that failed.
int Usage() {
  std::fprintf(stderr,
               "usage: fashionshow-render-timing [--size WxH] [--samples N] [--frames N] [--shelves N]\n"
               "                                 [--view shop|closeup|cubes] [--screenshot FILE.png]\n");
  return 2;
}

// The counter's starting point is arbitrary, so only differences between two readings mean
// anything.
double Milliseconds() {
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int main(int argc, char** argv) {
  int width = 540;
  int height = 960;
  int samples = platform::WindowOptions::kAutomaticSamples;
  int frames = 120;
  int shelves = 120;
  std::string screenshot;
  game::ShowcaseView view = game::ShowcaseView::Shop;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A flag that comes last without its value fails this test in every branch and ends in the
    // usage text.
    const bool more = i + 1 < argc;
    if (arg == "--size" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return Usage();
    } else if (arg == "--samples" && more) {
      samples = std::atoi(argv[++i]);
    } else if (arg == "--frames" && more) {
      // At least one frame, because the mean divides by the number of times and the percentiles
      // index into them. Text that is not a number reads as 0 and so becomes 1.
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--shelves" && more) {
      shelves = std::max(0, std::atoi(argv[++i]));
    } else if (arg == "--view" && more) {
      const std::string v = argv[++i];
      if (v == "shop") {
        view = game::ShowcaseView::Shop;
      } else if (v == "closeup") {
        view = game::ShowcaseView::Closeup;
      } else if (v == "cubes") {
        view = game::ShowcaseView::Cubes;
      } else {
        return Usage();
      }
    } else if (arg == "--screenshot" && more) {
      screenshot = argv[++i];
    } else {
      return Usage();
    }
  }

  platform::WindowOptions options;
  options.width = width;
  options.height = height;
  // Waiting for the display's refresh would tie the pace of the loop to the monitor.
  options.vsync = false;
  options.sceneSamples = samples;
  std::string error;
  std::unique_ptr<platform::Window> window = platform::Window::Open(options, error);
  if (!window) {
    std::fprintf(stderr, "fashionshow-render-timing: %s\n", error.c_str());
    return 1;
  }
  platform::Engine engine;
  window->Attach(engine);
  game::ShowcaseCounts counts;
  if (!game::BuildShowcase(engine, platform::ResolveAssetsFolder(), view, shelves, counts, error)) {
    std::fprintf(stderr, "fashionshow-render-timing: %s\n", error.c_str());
    return 1;
  }

  constexpr int kWarmUp = 10;  // textures are made in the first frames
  std::vector<double> times;
  double stepTotal = 0;
  // The default 120 frames make 130 rounds, the first ten drawn but left out of the times.
  for (int frame = 0; frame < kWarmUp + frames; ++frame) {
    window->PollEvents();
    const double start = Milliseconds();
    // A fixed step, whatever the frame really took, so a slow machine and a fast one animate
    // through the same moments.
    engine.Step(1.0 / 60.0);
    const double stepped = Milliseconds();
    // OpenGL may queue commands and return early. Waiting for them to complete makes `spent` cover
    // the drawing itself, while `stepped`, read just before, covers the step alone.
    glFinish();
    const double spent = Milliseconds() - start;
    if (frame >= kWarmUp) {
      times.push_back(spent);
      stepTotal += stepped - start;
    }
    // The last frame is not presented: a buffer swap can leave the back buffer undefined, and the
    // screenshot is taken after this loop.
    if (frame + 1 < kWarmUp + frames) window->Present();
  }
  std::sort(times.begin(), times.end());
  double total = 0;
  for (double t : times) total += t;
  const double mean = total / static_cast<double>(times.size());
  // With 120 sorted times this is index 108, the fastest of the slowest twelve.
  const double slow = times[std::min(times.size() - 1, times.size() * 9 / 10)];
  // For an even number of times this is the upper of the two middle ones: index 60 of 120.
  const double median = times[times.size() / 2];
  const platform::SceneRenderer::Stats& s = window->sceneRenderer().stats();
  const glm::ivec2 size = window->drawableSize();
  // Size and samples are read back from the window, as the sample count may have been left to it
  // and the drawable size can differ from the one asked for.
  std::printf("%dx%d, %d samples: %.2f ms a frame (median %.2f, slowest tenth from %.2f) over %d frames\n", size.x,
              size.y, window->sceneRenderer().samples(), mean, median, slow, frames);
  // Averaged over the same frames as the mean, so the difference between the two is the time spent
  // in glFinish.
  std::printf("of which %.2f ms in the frame's step before finishing\n", stepTotal / static_cast<double>(times.size()));
  std::printf("scene: %d shelves, %d characters, %d renderers; drawn %d meshes in %d batches (%zu triangles), %d outside the view, "
              "%d shadows, %d world texts, %d world images; %zu textures made\n",
              counts.shelves, counts.characters, counts.renderers, s.meshes, s.batches, s.triangles, s.culled, s.shadows,
              s.worldTexts, s.worldImages, window->sceneRenderer().texturesMade());
  // A failed screenshot changes only the exit code; the timings are already printed.
  int code = 0;
  if (!screenshot.empty()) {
    if (window->SaveScreenshot(screenshot, error)) {
      std::printf("screenshot: %s\n", screenshot.c_str());
    } else {
      std::fprintf(stderr, "fashionshow-render-timing: %s\n", error.c_str());
      code = 1;
    }
  }
  // The engine is declared after the window and so is destroyed first; detaching here parts them
  // while both still exist.
  window->Detach();
  return code;
}
