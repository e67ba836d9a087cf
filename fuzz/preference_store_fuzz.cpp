// The preference store opened over any bytes in the place of prefs.db (or of its
// write-ahead log, for inputs that start with "WAL:"): it always ends up with a store it
// can write, keeping what it could not use beside it, and the next open finds it sound.
// Inputs that start with "HELD:" are read while another game holds the folder: the store
// plays what it can read of them from memory and changes no byte of the file.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/system/prefs.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fs_fuzz_prefs_" + std::to_string(getpid()));
  return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store read from a folder another game holds: whatever the bytes, it reads as
// something or nothing, writes stay in memory, and the folder is left byte for byte.
void ReadWhileHeld(const std::filesystem::path& folder, std::string_view bytes) {
  const auto file = folder / platform::SqlitePreferenceStore::kFileName;
  WriteFile(file, bytes);
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  fuzz::Check(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0, "the folder could not be held");
  {
    platform::SqlitePreferenceStore store(folder);
    fuzz::Check(!store.persistent(), "a store another game holds was written to");
    (void)store.GetString("PLAYER_DATA");
    (void)store.Keys();
    store.SetString("probe", "in memory");
    fuzz::Check(store.GetString("probe") == "in memory", "a write did not read back from memory");
    fuzz::Check(!store.LastWriteKept(), "a write to memory was reported as kept");
  }
  ::close(lock);
  fuzz::Check(ReadFile(file) == bytes, "a held store's file was changed");
  // A reader may start the log and its index, as the holder's own readers do; nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    fuzz::Check(name == "prefs.db" || name == "prefs.db-wal" || name == "prefs.db-shm",
                "something was moved aside or added in a held folder");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes = fuzz::Text(data, size);
  const std::filesystem::path& folder = Folder();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  const auto file = folder / platform::SqlitePreferenceStore::kFileName;
  if (bytes.starts_with("HELD:")) {
    bytes.remove_prefix(5);
    ReadWhileHeld(folder, bytes);
    return 0;
  }
  if (bytes.starts_with("WAL:")) {
    bytes.remove_prefix(4);
    {
      platform::SqlitePreferenceStore store(folder);
      store.SetString("PLAYER_DATA", "{\"coin\":5}");
    }
    WriteFile(folder / "prefs.db-wal", bytes);
  } else {
    WriteFile(file, bytes);
  }
  {
    platform::SqlitePreferenceStore store(folder);
    fuzz::Check(store.persistent(), "no store that keeps its values was made");
    // Whatever is there reads as something or nothing, never as a failure.
    (void)store.GetString("PLAYER_DATA");
    (void)store.GetInt("FIRST_SESSION");
    (void)store.KindOf("PLAYER_DATA");
    store.SetString("probe", "written");
    fuzz::Check(store.GetString("probe") == "written", "a write did not read back");
    fuzz::Check(store.CopyKey("probe", "probe_copy"), "a key could not be copied");
  }
  platform::SqlitePreferenceStore again(folder);
  fuzz::Check(again.movedAside().empty(), "a store this code made was not sound at the next open");
  fuzz::Check(again.GetString("probe_copy") == "written", "a write was lost across a reopen");
  return 0;
}
