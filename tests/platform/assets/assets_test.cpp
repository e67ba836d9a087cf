#include "platform/assets/assets.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

namespace {

using platform::Assets;
using platform::Object;

struct TextAsset : Object {
  std::string text;
};

// Where the slow decoder waits. The time limits only keep a test that never opens it from
// hanging the run; reaching one fails.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void Pass() {
    std::unique_lock lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
    if (!changed_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; }))
      ADD_FAILURE() << "the slow decoder was never let through";
  }
  // Until a decoder waits at the gate: the loader's worker then holds none of its locks.
  void WaitForArrival() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::seconds(60), [this] { return arrived_; }))
      ADD_FAILURE() << "the slow decoder never started";
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  bool arrived_ = false;
};

// Opens the gate once the thread running the frames has gone to sleep inside the loader's
// part of a loads step. With the worker held at the gate (and so holding none of the
// loader's locks), the only sleep there is the loader waiting for the worker: the held
// decoder is then slower than the frame however loaded the machine is. Made before the
// loader and told when it has been made, so its two handlers run either side of the loader's.
class OpenWhenTheFrameWaits {
 public:
  OpenWhenTheFrameWaits(platform::Engine& engine, Gate& gate)
      : stat_("/proc/self/task/" + std::to_string(gettid()) + "/stat") {
    engine.AddPhaseHandler(platform::Phase::Loads, [this] { inLoader_ = true; });
    watcher_ = std::thread([this, &gate] {
      while (!stop_) {
        if (inLoader_ && FrameThreadState() == 'S') {
          gate.Open();
          return;
        }
        std::this_thread::yield();
      }
    });
  }
  ~OpenWhenTheFrameWaits() {
    stop_ = true;
    watcher_.join();
  }
  void LoaderMade(platform::Engine& engine) {
    engine.AddPhaseHandler(platform::Phase::Loads, [this] { inLoader_ = false; });
  }
  OpenWhenTheFrameWaits(const OpenWhenTheFrameWaits&) = delete;
  OpenWhenTheFrameWaits& operator=(const OpenWhenTheFrameWaits&) = delete;

 private:
  // 'R' running, 'S' asleep, ...: the field after the thread's name in its stat line. Read
  // without allocating, so the watcher takes none of the locks the frame might want.
  char FrameThreadState() const {
    const int fd = open(stat_.c_str(), O_RDONLY);
    if (fd < 0) return '?';
    char text[512];
    const ssize_t size = read(fd, text, sizeof text);
    close(fd);
    for (ssize_t i = size - 1; i >= 0; --i)
      if (text[i] == ')') return i + 2 < size ? text[i + 2] : '?';
    return '?';
  }

  const std::string stat_;
  std::atomic<bool> inLoader_{false};
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() {
    Write("addresses.json", R"({
      "Text/A": {"file": "a.txt", "kind": "Text"},
      "Text/B": {"file": "b.txt", "kind": "Text"},
      "Text/Missing": {"file": "missing.txt", "kind": "Text"},
      "Text/Slow": {"file": "a.txt", "kind": "Slow"},
      "Text/AfterSlow": {"file": "b.txt", "kind": "Signal"},
      "Text/Bad": {"file": "a.txt", "kind": "Failing"},
      "Text/NoKind": {"file": "a.txt", "kind": "Unknown"},
      "Text/Escape": {"file": "../outside.txt", "kind": "Text"},
      "Prefab/Stand": {"file": "stand.json", "kind": "Prefab"}
    })");
    Write("a.txt", "alpha");
    Write("b.txt", "beta");
    Write("stand.json", R"({"name": "Stand", "materials": {"wood": {"color": "#804020"}},
      "children": [
        {"name": "Top", "position": [0, 1, 0], "renderer": {"mesh": "box", "size": [2, 0.1, 1], "material": "wood"}},
        {"name": "Leg", "active": false, "renderer": {"mesh": "cylinder", "material": "wood"}}]})");
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name, std::ios::binary) << text;
  }

  ~AssetsTest() override { gate.Open(); }  // a failed test does not leave the worker held

  // In the deterministic mode the slow decoder is let through once the frame waits for it.
  Assets& Make(Assets::Mode mode = Assets::Mode::Deterministic) {
    if (mode == Assets::Mode::Deterministic) opener = std::make_unique<OpenWhenTheFrameWaits>(engine, gate);
    auto made = std::make_shared<Assets>(&engine, folder.path(), mode);
    made->RegisterDecoder("Text", [this](const platform::AssetSource& source, std::string&) -> std::shared_ptr<Object> {
      ++decodes;
      auto asset = std::make_shared<TextAsset>();
      asset->text = std::string(source.bytes);
      return asset;
    });
    made->RegisterDecoder("Slow", [this](const platform::AssetSource& source, std::string&) -> std::shared_ptr<Object> {
      gate.Pass();
      auto asset = std::make_shared<TextAsset>();
      asset->text = std::string(source.bytes);
      return asset;
    });
    // The worker decodes in request order, one at a time: once this one runs, every load
    // asked before it has been decoded.
    made->RegisterDecoder("Signal", [this](const platform::AssetSource& source,
                                           std::string&) -> std::shared_ptr<Object> {
      {
        std::lock_guard lock(signalMutex);
        signalled = true;
      }
      signalChanged.notify_all();
      auto asset = std::make_shared<TextAsset>();
      asset->text = std::string(source.bytes);
      return asset;
    });
    made->RegisterDecoder("Failing", [](const platform::AssetSource&, std::string& error) -> std::shared_ptr<Object> {
      error = "the bytes make no sense";
      return nullptr;
    });
    engine.Provide<Assets>(made);
    if (opener) opener->LoaderMade(engine);
    return *made;
  }

  static std::string TextOf(Object* asset) {
    auto* text = dynamic_cast<TextAsset*>(asset);
    return text ? text->text : "<none>";
  }

  // Until the "Signal" decoder has run; fails after a minute rather than hanging.
  bool WaitForSignal() {
    std::unique_lock lock(signalMutex);
    return signalChanged.wait_for(lock, std::chrono::seconds(60), [this] { return signalled; });
  }

  testsupport::ScratchFolder folder;
  testsupport::LogCapture logs;
  Gate gate;
  std::unique_ptr<OpenWhenTheFrameWaits> opener;  // both outlive the engine and its loader
  std::mutex signalMutex;
  std::condition_variable signalChanged;
  bool signalled = false;
  platform::Engine engine;
  std::atomic<int> decodes{0};
};

TEST_F(AssetsTest, DeterministicLoadCompletesInTheNextFramesLoadStep) {
  Assets& assets = Make();
  std::vector<std::string> seen;
  assets.Load("Text/A", [&](Object* a) { seen.push_back(TextOf(a)); });
  EXPECT_TRUE(seen.empty()) << "never inside Load";
  EXPECT_TRUE(assets.IsLoading("Text/A"));
  engine.Step(1.0 / 60);
  ASSERT_EQ(seen, std::vector<std::string>{"alpha"});
  EXPECT_FALSE(assets.IsLoading("Text/A"));
  EXPECT_EQ(TextOf(assets.Loaded("Text/A")), "alpha");

  // Requested during frame 2: not in frame 2, but in the loads step of frame 3, before its ticks.
  bool requested = false;
  long long completedIn = 0;
  const int id = engine.AddPhaseHandler(platform::Phase::Tweens, [&] {
    if (requested) return;
    requested = true;
    assets.Load("Text/B", [&](Object*) { completedIn = engine.time().frameCount; });
  });
  engine.Step(1.0 / 60);
  EXPECT_EQ(completedIn, 0);
  engine.Step(1.0 / 60);
  EXPECT_EQ(completedIn, 3);
  engine.RemovePhaseHandler(id);
}

TEST_F(AssetsTest, DeterministicModeWaitsForASlowDecoder) {
  Assets& assets = Make();
  Object* got = nullptr;
  assets.Load("Text/Slow", [&](Object* a) { got = a; });
  gate.WaitForArrival();
  engine.Step(1.0 / 60);  // the decoder is let through only once the frame waits for it
  EXPECT_EQ(TextOf(got), "alpha");
}

TEST_F(AssetsTest, RequestsWhileInFlightJoinTheOneLoadAndAreCalledInOrder) {
  Assets& assets = Make();
  std::vector<int> order;
  std::vector<Object*> objects;
  for (int i = 0; i < 3; ++i)
    assets.Load("Text/A", [&, i](Object* a) {
      order.push_back(i);
      objects.push_back(a);
    });
  EXPECT_EQ(assets.loadsStarted(), 1);
  engine.Step(1.0 / 60);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(objects[0], objects[1]);
  EXPECT_EQ(objects[1], objects[2]);
  EXPECT_EQ(decodes.load(), 1);
}

TEST_F(AssetsTest, ALoadedAssetIsHandedOverBeforeLoadReturns) {
  Assets& assets = Make();
  assets.Load("Text/A", nullptr);
  engine.Step(1.0 / 60);
  bool called = false;
  assets.Load("Text/A", [&](Object* a) { called = TextOf(a) == "alpha"; });
  EXPECT_TRUE(called);
  EXPECT_EQ(assets.loadsStarted(), 1);
}

TEST_F(AssetsTest, CompletionsFollowRequestOrderAcrossAddresses) {
  Assets& assets = Make();
  std::vector<std::string> seen;
  assets.Load("Text/Slow", [&](Object* a) { seen.push_back("slow " + TextOf(a)); });
  assets.Load("Text/B", [&](Object* a) { seen.push_back(TextOf(a)); });
  gate.WaitForArrival();
  engine.Step(1.0 / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"slow alpha", "beta"}));
}

TEST_F(AssetsTest, FailuresLogTheAddressAndCompleteWithNoAsset) {
  Assets& assets = Make();
  struct Case {
    const char* address;
    const char* reason;
  };
  for (const Case& c : {Case{"Text/Missing", "cannot read"}, Case{"Nowhere/At/All", "no asset has this address"},
                        Case{"Text/Bad", "the bytes make no sense"}, Case{"Text/NoKind", "no decoder for the kind"},
                        Case{"Text/Escape", "no asset has this address"}}) {
    SCOPED_TRACE(c.address);
    bool called = false;
    Object* got = reinterpret_cast<Object*>(1);
    assets.Load(c.address, [&](Object* a) {
      called = true;
      got = a;
    });
    engine.Step(1.0 / 60);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(assets.Loaded(c.address), nullptr);
    EXPECT_EQ(logs.Count(platform::log::Level::Error, std::string("cannot load '") + c.address + "'"), 1);
    EXPECT_TRUE(logs.Contains(c.reason));
  }
  EXPECT_TRUE(logs.Contains("points outside the assets folder"));
  // Nothing is kept, so asking again tries again.
  const auto before = assets.loadsStarted();
  assets.Load("Text/Missing", nullptr);
  EXPECT_EQ(assets.loadsStarted(), before + 1);
}

TEST_F(AssetsTest, WhenReadyModeCompletesOnceTheWorkerIsDone) {
  Assets& assets = Make(Assets::Mode::WhenReady);
  Object* got = nullptr;
  assets.Load("Text/Slow", [&](Object* a) { got = a; });
  assets.Load("Text/AfterSlow", nullptr);
  engine.RunFrames(5);  // frames go on while the decoder is held
  EXPECT_EQ(got, nullptr);
  gate.Open();
  ASSERT_TRUE(WaitForSignal());  // the worker has finished the slow load
  engine.Step(1.0 / 60);
  EXPECT_EQ(TextOf(got), "alpha");
}

TEST_F(AssetsTest, APrefabIsATemplateTreeWithSharedMaterials) {
  Assets& assets = Make();
  platform::SceneObject* stand = nullptr;
  assets.Load("Prefab/Stand", [&](Object* a) { stand = dynamic_cast<platform::SceneObject*>(a); });
  engine.Step(1.0 / 60);
  ASSERT_NE(stand, nullptr);
  EXPECT_TRUE(stand->isTemplate());
  ASSERT_EQ(stand->childCount(), 2u);
  auto* top = stand->GetChild(0)->GetComponent<platform::Renderer>();
  auto* leg = stand->GetChild(1)->GetComponent<platform::Renderer>();
  ASSERT_TRUE(top && leg);
  EXPECT_EQ(top->mesh, "box");
  EXPECT_EQ(top->size, glm::vec3(2, 0.1f, 1));
  EXPECT_EQ(stand->GetChild(0)->transform.localPosition, glm::vec3(0, 1, 0));
  EXPECT_EQ(top->material, leg->material);
  EXPECT_FALSE(stand->GetChild(1)->activeSelf());
  platform::SceneObject* copy = engine.Instantiate(*stand);
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(copy->GetChild(0)->GetComponent<platform::Renderer>()->material, top->material);
}

TEST_F(AssetsTest, LoadNowDecodesAtOnceAndReportsItsError) {
  Assets& assets = Make();
  EXPECT_EQ(TextOf(assets.LoadNow("Text/B")), "beta");
  EXPECT_EQ(assets.Loaded("Text/B"), assets.LoadNow("Text/B"));
  std::string error;
  EXPECT_EQ(assets.LoadNow("Text/Missing", &error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "Text/Missing"), 0);
}

TEST_F(AssetsTest, TheFolderComesFromTheEnvironmentWhenSet) {
  testsupport::ScopedEnv env("FS_ASSETS_DIR", folder.path().string());
  EXPECT_EQ(platform::ResolveAssetsFolder(), folder.path());
  platform::Assets& made = Assets::Of(engine);
  EXPECT_EQ(made.folder(), folder.path());
  EXPECT_EQ(&Assets::Of(engine), &made);
}

TEST(AssetsFolder, WithoutTheVariableTheShippedFolderIsFoundAboveTheProgram) {
  testsupport::ScopedEnv env("FS_ASSETS_DIR", std::nullopt);
  const auto folder = platform::ResolveAssetsFolder();
  EXPECT_TRUE(std::filesystem::exists(folder / "addresses.json")) << folder;
}

}  // namespace
