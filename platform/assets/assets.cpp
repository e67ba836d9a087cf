/*
 * Turns addresses into loaded objects, reading and decoding files on one worker thread and keeping
 * the books on the main thread. Load queues a Job, the worker runs Decode on it, and CompleteDue,
 * called in the Loads phase, hands it to Finish, which stores the object and calls the requesters
 * back. The worker's mutex guards the queue, the stop flag, the job results and the decoders. The
 * maps of loaded and in-flight assets have no lock, so Load, LoadNow and CompleteDue belong on the
 * main thread.
 */
#include "platform/assets/assets.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/assets/prefab.h"
#include "platform/engine/engine.h"
#include "platform/system/json_reader.h"
#include "platform/system/log.h"

namespace platform {

// One load: made on the main thread, decoded on the worker, finished on the main thread.
struct Assets::Job {
  std::string address;
  // In deterministic mode the job is due only in a frame with a higher number than this one.
  long long requestFrame = 0;
  std::vector<Completion> callbacks;  // main thread only
  // Written by the worker under the worker's lock.
  bool done = false;
  // Once done has been seen true under the lock, the worker no longer touches the job, so Finish
  // reads the result and error without locking.
  std::shared_ptr<Object> result;
  std::string error;
};

struct Assets::Worker {
  std::mutex mutex;
  std::condition_variable wake;      // work queued or stop
  std::condition_variable finished;  // a job is done
  std::deque<std::shared_ptr<Job>> queue;
  bool stop = false;
  std::thread thread;

  void Run(const Assets& owner) {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stop || !queue.empty(); });
        // Stop goes before queued work: a decode under way is completed, but jobs still in the
        // queue are dropped.
        if (stop) return;
        job = queue.front();
        queue.pop_front();
      }
      std::string error;
      // Decode must run without the lock. It takes the same mutex to look up the decoder and would
      // block itself, and the main thread could not queue work during a slow read.
      std::shared_ptr<Object> result = owner.Decode(job->address, error);
      {
        std::lock_guard lock(mutex);
        job->result = std::move(result);
        job->error = std::move(error);
        job->done = true;
      }
      finished.notify_all();
    }
  }
};

namespace {

// Relies on the Linux /proc file system; where the link cannot be read the path is empty and the
// caller falls back.
std::filesystem::path ExecutablePath() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

std::string ReadFile(const std::filesystem::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream text;
  text << in.rdbuf();
  // Only a read error counts as failure here; an empty file gives an empty text with ok true.
  ok = !in.bad();
  return text.str();
}

// A decoder of a JSON document read by `read`.
template <class T>
AssetDecoder JsonDecoder(std::shared_ptr<T> (*read)(const nlohmann::json&, std::string&)) {
  return [read](const AssetSource& source, std::string& error) -> std::shared_ptr<Object> {
    nlohmann::json node;
    if (!ReadJson(source.bytes, source.file.string(), node, error)) return nullptr;
    return read(node, error);
  };
}

}  // namespace

std::filesystem::path ResolveAssetsFolder() {
  // An empty variable counts as unset, and a given folder is taken without checking that it
  // exists.
  if (const char* env = std::getenv("FS_ASSETS_DIR"); env && *env) return env;
  const auto exe = ExecutablePath();
  if (!exe.empty()) {
    // For /a/build/bin/app this tries /a/build/bin, /a/build, /a and then /. The root test is
    // needed because the parent of / is / itself, which would loop forever.
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      std::error_code ec;
      if (std::filesystem::exists(dir / "assets" / "addresses.json", ec)) return dir / "assets";
      if (dir == dir.root_path()) break;
    }
    return exe.parent_path() / ".." / "share" / "fashionshow" / "assets";
  }
  return "assets";
}

Assets::Assets(Engine* engine, std::filesystem::path folder, Mode mode)
    : engine_(engine), folder_(std::move(folder)), mode_(mode), worker_(std::make_unique<Worker>()) {
  const auto tableFile = folder_ / "addresses.json";
  nlohmann::json table;
  std::string why;
  const JsonFileRead read = ReadJsonFile(tableFile, table, why);
  if (read == JsonFileRead::Missing) {
    log::Error("Assets - no address table at " + tableFile.string());
  } else if (read == JsonFileRead::Refused) {
    log::Error("Assets - " + why + "; no asset can be found");
  } else {
    if (!table.is_object()) {
      log::Error("Assets - the address table " + tableFile.string() + " is not a JSON object");
    } else {
      for (const auto& [address, row] : table.items()) {
        AssetEntry entry;
        const auto file = row.is_object() ? row.find("file") : row.end();
        const auto kind = row.is_object() ? row.find("kind") : row.end();
        if (!row.is_object() || file == row.end() || !file->is_string() || kind == row.end() || !kind->is_string()) {
          log::Error("Assets - the address '" + address + "' has no file and kind; left out");
          continue;
        }
        entry.file = file->get<std::string>();
        entry.kind = kind->get<std::string>();
        if (auto e = row.find("entry"); e != row.end() && e->is_string()) entry.entry = e->get<std::string>();
        // Addresses are resolved under the assets folder only.
        const std::filesystem::path rel(entry.file);
        // The test compares whole path parts: "a/../b.json" is left out even though it would stay
        // inside, while "a..b.json" is kept.
        if (rel.is_absolute() || std::any_of(rel.begin(), rel.end(), [](const auto& p) { return p == ".."; })) {
          log::Error("Assets - the address '" + address + "' points outside the assets folder; left out");
          continue;
        }
        table_.emplace(address, std::move(entry));
      }
    }
  }
  RegisterDecoder("Prefab", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Object> {
    return std::shared_ptr<Object>(ReadPrefab(source.bytes, error, source.file.string()));
  });
  RegisterDecoder("Material", JsonDecoder(MaterialFromJson));
  RegisterDecoder("Sprite", JsonDecoder(SpriteFromJson));
  if (engine_) phaseHandler_ = engine_->AddPhaseHandler(Phase::Loads, [this] { CompleteDue(); });
  // The thread starts last because it reads folder_, table_ and decoders_. The table does not
  // change after this point, which is why it is read without a lock.
  worker_->thread = std::thread([this] { worker_->Run(*this); });
}

// Stop is set under the lock so the worker cannot miss it between testing its condition and going
// to sleep. The join comes before the members it uses are destroyed. Completions still pending are
// never called.
Assets::~Assets() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
  }
  worker_->wake.notify_all();
  worker_->thread.join();
  if (engine_) engine_->RemovePhaseHandler(phaseHandler_);
}

Assets& Assets::Of(Engine& engine) {
  return engine.GetOrProvide<Assets>(
      [&] { return std::make_shared<Assets>(&engine, ResolveAssetsFolder(), Mode::Deterministic); });
}

Assets& assets() { return Assets::Of(engine()); }

void Assets::RegisterDecoder(std::string kind, AssetDecoder decoder) {
  // The worker reads the decoders while decoding.
  std::lock_guard lock(worker_->mutex);
  // A second decoder for a kind replaces the first, built-in kinds included; assets already loaded
  // stay as they are.
  decoders_.insert_or_assign(std::move(kind), std::move(decoder));
}

bool Assets::HasDecoder(std::string_view kind) const {
  std::lock_guard lock(worker_->mutex);
  return decoders_.find(kind) != decoders_.end();
}

std::optional<AssetEntry> Assets::Resolve(std::string_view address) const {
  auto it = table_.find(address);
  if (it == table_.end()) return std::nullopt;
  return it->second;
}

Object* Assets::Loaded(std::string_view address) const {
  auto it = loaded_.find(address);
  return it == loaded_.end() ? nullptr : it->second.get();
}

bool Assets::IsLoading(std::string_view address) const { return inFlight_.find(address) != inFlight_.end(); }

int64_t Assets::loadsStarted() const { return loadsStarted_; }

// Counts loads, not callers: three requests for one address in flight make one.
size_t Assets::pending() const { return order_.size(); }

// Runs on the worker and, through LoadNow, on the calling thread, possibly at the same time, so a
// decoder must cope with being called from two threads.
std::shared_ptr<Object> Assets::Decode(const std::string& address, std::string& error) const {
  auto row = table_.find(address);
  if (row == table_.end()) {
    error = "no asset has this address";
    return nullptr;
  }
  const AssetEntry& entry = row->second;
  // Copied out under the lock, so the decoder runs unlocked and stays alive even if
  // RegisterDecoder replaces it meanwhile.
  AssetDecoder decoder;
  {
    std::lock_guard lock(worker_->mutex);
    auto it = decoders_.find(entry.kind);
    if (it != decoders_.end()) decoder = it->second;
  }
  if (!decoder) {
    error = "no decoder for the kind '" + entry.kind + "'";
    return nullptr;
  }
  const auto file = folder_ / entry.file;
  bool ok = false;
  const std::string bytes = ReadFile(file, ok);
  if (!ok) {
    error = "cannot read " + file.string();
    return nullptr;
  }
  try {
    // The source only points at the local bytes and path, which end with this call; a decoder has
    // to copy whatever it keeps.
    auto result = decoder(AssetSource{address, entry.entry, bytes, file}, error);
    if (!result && error.empty()) error = "the " + entry.kind + " decoder made nothing of " + entry.file;
    return result;
  } catch (const std::exception& e) {
    error = std::string("the ") + entry.kind + " decoder failed: " + e.what();
  } catch (...) {
    error = "the " + entry.kind + " decoder failed";
  }
  return nullptr;
}

void Assets::Load(const std::string& address, Completion done) {
  // For a loaded asset the completion runs inside this call, before Load returns, so callers must
  // be ready for it at once.
  if (Object* asset = Loaded(address)) {
    if (done) done(asset);
    return;
  }
  if (auto it = inFlight_.find(address); it != inFlight_.end()) {
    // A joined request keeps the frame of the first one: joining in frame 6 a load asked for in
    // frame 5 can still complete in frame 6.
    it->second->callbacks.push_back(std::move(done));
    return;
  }
  if (!engine_) {
    log::Error("Assets - cannot load '" + address + "' later without a frame loop; use LoadNow");
    if (done) done(nullptr);
    return;
  }
  auto job = std::make_shared<Job>();
  job->address = address;
  job->requestFrame = engine_->time().frameCount;
  job->callbacks.push_back(std::move(done));
  ++loadsStarted_;
  inFlight_.emplace(address, job);
  order_.push_back(job);
  {
    std::lock_guard lock(worker_->mutex);
    worker_->queue.push_back(job);
  }
  worker_->wake.notify_one();
}

// If the worker is loading the same address, the file is decoded twice and Finish keeps the object
// stored here. These loads are not counted in loadsStarted_.
Object* Assets::LoadNow(const std::string& address, std::string* errorOut) {
  if (Object* asset = Loaded(address)) return asset;
  std::string error;
  std::shared_ptr<Object> result = Decode(address, error);
  if (!result) {
    if (errorOut) {
      *errorOut = error;
    } else {
      log::Error("Assets - cannot load '" + address + "': " + error);
    }
    return nullptr;
  }
  Object* raw = result.get();
  loaded_.emplace(address, std::move(result));
  return raw;
}

void Assets::CompleteDue() {
  if (order_.empty()) return;
  const long long frame = engine_ ? engine_->time().frameCount : 0;
  // A snapshot: loads started by completions wait for a later frame.
  const std::vector<std::shared_ptr<Job>> snapshot = order_;
  for (const auto& job : snapshot) {
    if (mode_ == Mode::Deterministic) {
      // A load requested in frame 5 is passed over in frame 5 and completed in frame 6, blocking
      // the main thread if the worker is behind.
      if (job->requestFrame >= frame) continue;
      std::unique_lock lock(worker_->mutex);
      worker_->finished.wait(lock, [&] { return job->done; });
    } else {
      std::lock_guard lock(worker_->mutex);
      // Unfinished jobs are skipped, so in this mode a later request may complete before an
      // earlier one.
      if (!job->done) continue;
    }
    // The lock has been released by here; a completion may call Load, which takes the same mutex.
    Finish(job);
  }
}

void Assets::Finish(const std::shared_ptr<Job>& job) {
  // The job leaves both lists before any callback runs, so a callback that asks again for a failed
  // address starts a new load instead of joining this finished one.
  if (auto it = inFlight_.find(job->address); it != inFlight_.end() && it->second == job) inFlight_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), job), order_.end());
  Object* raw = nullptr;
  if (job->result) {
    // LoadNow may have loaded it meanwhile; the first one stays, so nobody's pointer dies.
    raw = loaded_.emplace(job->address, job->result).first->second.get();
  } else {
    log::Error("Assets - cannot load '" + job->address + "': " + job->error);
  }
  std::vector<Completion> callbacks = std::move(job->callbacks);
  for (auto& callback : callbacks)
    if (callback) callback(raw);
}

}  // namespace platform
