// fashionshow-content wardrobe: every catalog item worn by the character, one numbered cell
// each, on one PNG sheet, with a key that says which item each cell holds. The character is
// the game's own (its body, its wearing rules, the shipped items), standing in front of a
// plain backdrop, turned a little so the sides and the back show too. Cells carry a number
// and nothing else, so a viewer can be asked what they see without being told.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/content_tool.h"
#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "catalog/scriptable_data.h"
#include "character/character.h"
#include "character/character_body.h"
#include "platform/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/renderer.h"
#include "platform/window/window.h"
#include "profile/game_manager.h"

namespace content_tool {
namespace {

using game::ItemType;

// Dresses one character in each chosen catalog item in turn and joins the pictures into a sheet.
// Wardrobe opens a window of exactly one cell's size, starts the engine with the game's data and
// has CatalogCells turn the catalog records into cells, whose two closures put the item on and
// tell whether its assets have arrived. Once they have, the loop undresses, dresses, steps a few
// frames, reads the window back and passes the pixels to Sheet, which places them by index. The
// number on the sheet and the row in the key both come from that index, after any shuffle.
struct Cell {
  ItemType kind;
  std::string type;
  int32_t itemId;
  std::function<void(game::Character&)> wear;
  std::function<bool()> loaded;
};

// Digits five pixels wide and seven high, a row a byte (the high five bits).
constexpr std::array<std::array<uint8_t, 7>, 10> kDigits = {{
    {0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70},
    {0x20, 0x60, 0x20, 0x20, 0x20, 0x20, 0x70},
    {0x70, 0x88, 0x08, 0x10, 0x20, 0x40, 0xF8},
    {0xF8, 0x10, 0x20, 0x10, 0x08, 0x88, 0x70},
    {0x10, 0x30, 0x50, 0x90, 0xF8, 0x10, 0x10},
    {0xF8, 0x80, 0xF0, 0x08, 0x08, 0x88, 0x70},
    {0x30, 0x40, 0x80, 0xF0, 0x88, 0x88, 0x70},
    {0xF8, 0x08, 0x10, 0x20, 0x40, 0x40, 0x40},
    {0x70, 0x88, 0x88, 0x70, 0x88, 0x88, 0x70},
    {0x70, 0x88, 0x88, 0x78, 0x08, 0x10, 0x60},
}};

// One RGBA buffer for all cells, four bytes a pixel. It starts filled with 255, so places the last
// row leaves empty stay opaque white.
class Sheet {
 public:
  Sheet(int columns, int rows, glm::ivec2 cell)
      : columns_(columns), cell_(cell), width_(columns * cell.x), height_(rows * cell.y),
        pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

  // The index counts from 0, row by row: with 20 columns of 240x360 cells, index 23 is column 3 of
  // row 1, at x 720, y 360. The copy is not clipped, so the index must lie within the grid and
  // rgba must hold a full cell, its rows in the same order as the sheet's.
  void Paste(int index, const std::vector<unsigned char>& rgba) {
    const int x0 = (index % columns_) * cell_.x;
    const int y0 = (index / columns_) * cell_.y;
    for (int y = 0; y < cell_.y; ++y)
      std::copy_n(&rgba[static_cast<size_t>(y) * static_cast<size_t>(cell_.x) * 4], static_cast<size_t>(cell_.x) * 4,
                  &pixels_[(static_cast<size_t>(y0 + y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4]);
    // The cell's number, top left, dark on a white label; a thin frame between cells.
    const std::string number = std::to_string(index + 1);
    // One dot of a digit is this many pixels square: 3 for a cell 360 high, and never less than 1
    // for cells lower than 120.
    const int scale = std::max(1, cell_.y / 120);
    // A digit takes six dots, five drawn and one of gap, and the 3 extra leave two dots free at
    // either end. At scale 3 the number 24 gets a label of (2 * 6 + 3) * 3 = 45 by 33 pixels.
    const int labelW = (static_cast<int>(number.size()) * 6 + 3) * scale;
    const int labelH = 11 * scale;
    Fill(x0, y0, labelW, labelH, {255, 255, 255});
    for (size_t d = 0; d < number.size(); ++d) {
      const auto& glyph = kDigits[static_cast<size_t>(number[d] - '0')];
      // The highest bit of a row byte is the leftmost dot, and shifting the mask by gx moves it
      // right.
      for (int gy = 0; gy < 7; ++gy)
        for (int gx = 0; gx < 5; ++gx)
          if (glyph[static_cast<size_t>(gy)] & (0x80 >> gx))
            Fill(x0 + (2 + static_cast<int>(d) * 6 + gx) * scale, y0 + (2 + gy) * scale, scale, scale, {40, 30, 60});
    }
    // Just the right and bottom edges are drawn, over the picture's own last column and row, so
    // neighbours share one line instead of showing two.
    Fill(x0 + cell_.x - 1, y0, 1, cell_.y, {200, 190, 210});
    Fill(x0, y0 + cell_.y - 1, cell_.x, 1, {200, 190, 210});
  }

  bool Write(const std::filesystem::path& file, std::string& error) const {
    return platform::WritePng(file, width_, height_, pixels_, error);
  }

 private:
  // Clips to the sheet, not to the cell, so a rectangle reaching past the sheet's edge is drawn in
  // part.
  void Fill(int x, int y, int w, int h, std::array<unsigned char, 3> color) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
      for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
        unsigned char* p = &pixels_[(static_cast<size_t>(yy) * static_cast<size_t>(width_) + static_cast<size_t>(xx)) * 4];
        p[0] = color[0];
        p[1] = color[1];
        p[2] = color[2];
        p[3] = 255;
      }
  }

  int columns_;
  glm::ivec2 cell_;
  // Must stay declared before pixels_: members are initialised in declaration order, and the
  // buffer's size is computed from these two.
  int width_, height_;
  std::vector<unsigned char> pixels_;
};

// Every record but each kind's None, in catalog order (of the kinds asked for).
std::vector<Cell> CatalogCells(const game::GameConfig& config, const std::vector<std::string>& kinds) {
  std::vector<Cell> cells;
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    const auto* catalog = config.CatalogField<T>();
    const std::string_view kind = game::EnumName(game::KindTraits<T>::kind);
    // Leaves the lambda, so it skips this one kind and not the rest. An empty list lets all kinds
    // through; a name that matches no kind selects nothing.
    if (!catalog || (!kinds.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())) return;
    for (const auto& record : game::KindTraits<T>::List(*catalog)) {
      if (record.type == T::None) continue;
      // The closures outlive this loop and keep the pointer, so the catalog's records must stay
      // where they are for as long as the cells are used.
      const auto* r = &record;
      Cell cell{game::KindTraits<T>::kind, std::string(game::EnumName(record.type)), record.itemId, nullptr,
                [r] { return r->GetItem() && r->GetDeco(); }};
      // The kind is settled at compile time: an emotion is worn by its enumeration value, anything
      // else by its item, which is skipped while it is null.
      cell.wear = [r](game::Character& c) {
        if constexpr (std::is_same_v<T, game::EmotionType>) {
          c.WearClothes(r->type);
        } else if (const game::Item* item = r->GetItem()) {
          c.ChooseClothesType(*item);
        }
      };
      // The assets need not be here when this returns; Wardrobe steps the engine until loaded()
      // answers true.
      record.LoadAsset();
      cells.push_back(std::move(cell));
    }
  });
  return cells;
}

}  // namespace

int Wardrobe(const std::filesystem::path& assetsFolder, const WardrobeOptions& options, std::ostream& out,
             std::ostream& err) {
  std::error_code made;
  std::filesystem::create_directories(options.out, made);
  if (made) {
    err << "cannot make " << options.out.string() << ": " << made.message() << "\n";
    return 1;
  }
  platform::WindowOptions window;
  window.title = "Wardrobe";
  window.width = options.cell.x;
  window.height = options.cell.y;
  window.vsync = false;
  std::string error;
  std::unique_ptr<platform::Window> screen = platform::Window::Open(window, error);
  if (!screen) {
    err << "no window to draw in: " << error << "\n";
    return 1;
  }
  // The pixels read back are pasted and saved as exactly one cell, so a display that scales the
  // drawable to another size has to end the run here.
  if (screen->drawableSize() != options.cell) {
    err << "the window is " << screen->drawableSize().x << "x" << screen->drawableSize().y << ", not the cell's size\n";
    return 1;
  }

  platform::Engine engine;
  engine.Provide<platform::Assets>(std::make_shared<platform::Assets>(&engine, assetsFolder));
  screen->Attach(engine);
  auto* live = engine.CreateObject("GameLiveData")->AddComponent<game::GameLiveData>();
  live->Init();
  auto* data = engine.CreateObject("ScriptableData")->AddComponent<game::ScriptableData>();
  data->StartLoading();
  // Loading moves on as the engine steps, so this steps until each kind has its catalog or the
  // limit runs out.
  engine.RunUntil(
      [&] {
        bool all = true;
        game::ForEachKind([&](auto tag) { all = all && data->CatalogField<typename decltype(tag)::Type>() != nullptr; });
        return all;
      },
      30);
  auto* config = engine.CreateObject("GameConfig")->AddComponent<game::GameConfig>();
  config->LoadConfigData();
  auto* manager = engine.CreateObject("GameManager")->AddComponent<game::GameManager>();
  manager->config = config;
  config->LoadDefaultResources();

  std::vector<Cell> cells = CatalogCells(*config, options.kinds);
  if (cells.empty()) {
    err << "no catalog items in " << assetsFolder.string() << "\n";
    return 1;
  }
  // What every cell wears under its own item (a hair style to see the hats over, say).
  std::vector<Cell> under;
  for (const std::string& type : options.wearing) {
    // Looks through all kinds, whatever options.kinds asks for, so a hair style can be worn on a
    // sheet of hats alone. The first record whose type name matches is taken.
    std::vector<Cell> all = CatalogCells(*config, {});
    auto it = std::find_if(all.begin(), all.end(), [&](const Cell& c) { return c.type == type; });
    if (it == all.end()) {
      err << "no catalog item " << type << " to wear\n";
      return 1;
    }
    under.push_back(std::move(*it));
  }
  const bool ready = engine.RunUntil(
      [&] {
        auto loaded = [](const Cell& c) { return c.loaded(); };
        return config->baseTop && std::all_of(cells.begin(), cells.end(), loaded) &&
               std::all_of(under.begin(), under.end(), loaded);
      },
      60);
  if (!ready) {
    for (const Cell& c : cells)
      if (!c.loaded()) err << "not loaded: " << game::EnumName(c.kind) << " " << c.type << "\n";
    return 1;
  }
  // Shuffled before any number is given out, so sheet and key agree. The same seed repeats the
  // order with the same standard library; another library's std::shuffle may order the cells
  // differently.
  if (options.shuffle != 0) {
    std::mt19937 random(options.shuffle);
    std::shuffle(cells.begin(), cells.end(), random);
  }

  // The stage: a soft backdrop and a round floor; the camera a little above the waist.
  platform::RenderSettings& look = platform::RenderSettings::Of(engine);
  look.backgroundColor = {0.93f, 0.9f, 0.96f, 1.0f};
  platform::SceneObject* floor = engine.CreateObject("Floor");
  auto* ground = floor->AddComponent<platform::Renderer>();
  ground->mesh = "disc";
  ground->size = {2.4f, 0.01f, 2.4f};
  ground->material = std::make_shared<platform::Material>("Floor");
  ground->material->setColor({0.86f, 0.8f, 0.9f, 1.0f});
  platform::SceneObject* camera = engine.CreateObject("Main Camera");
  camera->tag = platform::Camera::kMainCameraTag;
  camera->AddComponent<platform::Camera>()->fieldOfView = 30.0f;
  // The camera's height and aim are fractions of the body's height, so the framing follows a
  // change of the body; its distance is fixed.
  const float height = game::StandingHeight();
  if (options.headOnly) {
    camera->transform.localPosition = {0.0f, 0.9f * height, 1.9f};
    camera->LookAt({0.0f, 0.82f * height, 0.0f});
  } else {
    camera->transform.localPosition = {0.0f, 0.6f * height, 3.9f};
    camera->LookAt({0.0f, 0.52f * height, 0.0f});
  }

  platform::SceneObject* root = engine.CreateObject("Character");
  root->SetLocalEulerAngles({0.0f, options.turn, 0.0f});
  auto* character = root->AddComponent<game::Character>();
  game::AssignCharacterBody(*character, game::BuildCharacterBody(*root));

  // Never wider than the items need: 7 items with 20 columns asked for make a 7 by 1 sheet. The
  // rows round up, so 45 items in 20 columns give (45 + 19) / 20 = 3. options.columns must be at
  // least 1, as the rows are divided by it.
  const int columns = std::min(options.columns, static_cast<int>(cells.size()));
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  Sheet sheet(columns, rows, options.cell);
  std::ofstream key(options.out / "key.csv");
  key << "cell,kind,type,itemId\n";
  for (size_t i = 0; i < cells.size(); ++i) {
    // Undressing first keeps the last cell's item out of this one, and the cell's own item goes on
    // after the shared ones.
    character->Undress();
    for (const Cell& worn : under) worn.wear(*character);
    cells[i].wear(*character);
    character->RefreshAnim("");
    // A frame for the old clothes to go and the pose to settle, the same for every cell.
    engine.RunFrames(3);
    screen->FinishDrawing();
    const std::vector<unsigned char> pixels = screen->ReadPixels();
    if (pixels.empty()) {
      err << "cell " << i + 1 << " could not be read\n";
      return 1;
    }
    sheet.Paste(static_cast<int>(i), pixels);
    if (options.cellFiles) {
      char name[16];
      // Pads to three digits so that names sort in cell order up to 999: cell 7 is 007.png, cell
      // 1000 is 1000.png.
      std::snprintf(name, sizeof name, "%03zu.png", i + 1);
      std::filesystem::create_directories(options.out / "cells", made);
      if (!platform::WritePng(options.out / "cells" / name, options.cell.x, options.cell.y, pixels, error)) {
        err << error << "\n";
        return 1;
      }
    }
    key << i + 1 << "," << game::EnumName(cells[i].kind) << "," << cells[i].type << "," << cells[i].itemId << "\n";
  }
  // Closing flushes what is still buffered, so the test below sees a failed write as well as a
  // file that never opened.
  key.close();
  if (!key) {
    err << "cannot write " << (options.out / "key.csv").string() << "\n";
    return 1;
  }
  if (!sheet.Write(options.out / "wardrobe.png", error)) {
    err << error << "\n";
    return 1;
  }
  // The engine is declared after the window and so is destroyed before it; the two are parted here
  // while both exist.
  screen->Detach();
  out << cells.size() << " items on " << (options.out / "wardrobe.png").string() << " (" << columns << " x " << rows
      << " cells of " << options.cell.x << "x" << options.cell.y << "), key in " << (options.out / "key.csv").string()
      << "\n";
  return 0;
}

}  // namespace content_tool
