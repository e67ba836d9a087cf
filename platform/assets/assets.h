#pragma once
// Assets by address.
//
// An address ("Assets/_Gameplay/Data/Scriptable/HatData.asset") names a file under the
// assets folder through the address table, assets/addresses.json:
//   { "ADDRESS": {"file": "catalogs/hat.json", "kind": "ScriptableHat", "entry": "Hat12"}, ... }
// `kind` picks the decoder that turns the file's bytes into an object; `entry` (optional) is
// handed to the decoder, for files that hold several assets. The platform knows no game
// kinds: the game registers a decoder per kind. The kinds "Prefab", "Material" and "Sprite"
// are built in (their JSON forms are in prefab.h).
//
// Loads are asynchronous: the file is read and decoded on a worker thread, and the
// completion runs on the main thread in the loads step of a frame (Phase::Loads). There is
// at most one load per address in flight; every requester is called back, in request
// order. A loaded asset stays loaded (owned here) for the life of this object.
//
// Two modes. Deterministic (headless runs and tests): a load requested in frame N (or
// before the first frame) completes in the loads step of frame N+1, waiting for the worker
// if needed, so a seeded run replays exactly. WhenReady (the window): a load completes in
// the first loads step after the worker has finished it.
//
// A missing file, an address that is not in the table, an unknown kind or a decoder that
// fails: one error line naming the address, and a completion with no asset (nullptr).
// Nothing is kept, so a later request tries again.
//
// The assets folder: the FS_ASSETS_DIR environment variable when set; otherwise the first
// folder named "assets" holding addresses.json found beside the executable or in a folder
// above it (a build tree inside the source tree, or an install with bin/ and assets/ side
// by side); otherwise <executable folder>/../share/fashionshow/assets.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"

namespace platform {

class Engine;

// What a decoder is given. Runs on the worker thread: it must not touch the scene.
struct AssetSource {
  std::string_view address;
  std::string_view entry;
  std::string_view bytes;
  const std::filesystem::path& file;
};

// Builds the asset, or returns nullptr with the reason in `error` (the loader logs it on the
// main thread, so log lines keep their order). A throw counts as a failure.
using AssetDecoder = std::function<std::shared_ptr<Object>(const AssetSource& source, std::string& error)>;

// One row of the address table.
struct AssetEntry {
  std::string file;   // relative to the assets folder
  std::string kind;
  std::string entry;  // may be empty
};

// A reference to an asset by address, as data records hold it.
struct AssetRef {
  std::string address;
  AssetRef() = default;
  AssetRef(std::string a) : address(std::move(a)) {}
  AssetRef(const char* a) : address(a) {}
  bool empty() const { return address.empty(); }
  bool operator==(const AssetRef&) const = default;
};

std::filesystem::path ResolveAssetsFolder();

class Assets {
 public:
  enum class Mode { Deterministic, WhenReady };
  using Completion = std::function<void(Object*)>;

  // Reads the address table of `folder`. With an engine, completions run in its loads
  // step; without one (tools), only LoadNow works.
  Assets(Engine* engine, std::filesystem::path folder, Mode mode = Mode::Deterministic);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // The loader given to `engine`; when none was given, one on ResolveAssetsFolder() in
  // deterministic mode is made and given to it.
  static Assets& Of(Engine& engine);

  void RegisterDecoder(std::string kind, AssetDecoder decoder);
  bool HasDecoder(std::string_view kind) const;

  const std::filesystem::path& folder() const { return folder_; }
  Mode mode() const { return mode_; }
  const std::map<std::string, AssetEntry, std::less<>>& addresses() const { return table_; }
  std::optional<AssetEntry> Resolve(std::string_view address) const;

  // The loaded asset at `address`, or nullptr when it is not loaded (yet).
  Object* Loaded(std::string_view address) const;
  template <class T>
  T* Loaded(std::string_view address) const {
    return dynamic_cast<T*>(Loaded(address));
  }
  // The same, sharing ownership (for assets kept in shared fields, such as materials).
  template <class T>
  std::shared_ptr<T> LoadedShared(std::string_view address) const {
    auto it = loaded_.find(address);
    return it == loaded_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }
  bool IsLoading(std::string_view address) const;

  // Starts loading `address`, or joins the load in flight; `done` runs on the main thread
  // in a later loads step. An asset that is already loaded is handed over at once.
  void Load(const std::string& address, Completion done);

  // Reads and decodes on the calling thread, keeping the result like a completed load; for
  // tools and for checks that run without a frame loop. Joins nothing in flight. A failure
  // is logged, or, when `error` is given, written there instead.
  Object* LoadNow(const std::string& address, std::string* error = nullptr);

  // File loads started since creation (a joined request starts none).
  int64_t loadsStarted() const;
  // Requests waiting for a completion.
  size_t pending() const;

  // Runs the due completions; the engine calls it in its loads step.
  void CompleteDue();

 private:
  struct Job;
  struct Worker;
  std::shared_ptr<Object> Decode(const std::string& address, std::string& error) const;
  void Finish(const std::shared_ptr<Job>& job);

  Engine* engine_ = nullptr;
  std::filesystem::path folder_;
  Mode mode_;
  int phaseHandler_ = 0;
  std::map<std::string, AssetEntry, std::less<>> table_;
  std::map<std::string, AssetDecoder, std::less<>> decoders_;
  std::map<std::string, std::shared_ptr<Object>, std::less<>> loaded_;
  std::map<std::string, std::shared_ptr<Job>, std::less<>> inFlight_;
  std::vector<std::shared_ptr<Job>> order_;  // in flight, in request order
  int64_t loadsStarted_ = 0;
  std::unique_ptr<Worker> worker_;
};

// The loader of the current engine (Assets::Of(engine())).
Assets& assets();

}  // namespace platform
