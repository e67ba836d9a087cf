#pragma once
// Keeps the player's profile in memory and in the preference store (under "PLAYER_DATA").
// Every change to the profile is followed by SaveData from the code that made it.
#include <string>
#include <string_view>

#include "platform/engine/scene.h"
#include "profile/player_data.h"

namespace game {

class DataManager : public platform::Component {
 public:
  static constexpr std::string_view kPlayerDataKey = "PLAYER_DATA";
  // A stored profile that cannot be read is kept under this prefix + the current time.
  static constexpr std::string_view kCorruptKeyPrefix = "PLAYER_DATA_CORRUPT_";

  // The profile; set by LoadData at start-up and changed in place afterwards.
  PlayerData playerData;

  // Reads the stored profile, or makes a new one with `playerDefaultGold` gold (not saved
  // here; the first loading screen saves it). A stored profile is used exactly as stored.
  // A stored value that is not a readable profile (not JSON, wrong types, a NUL inside, a
  // number, or anything else) is first copied under kCorruptKeyPrefix + current time, and
  // the new profile is saved in its place at once, so the next start finds a sound profile
  // and copies nothing again; one error line says what was found and where it was kept.
  // A value that cannot be copied aside is never saved over.
  void LoadData(int playerDefaultGold);
  // The same, with the starting gold of the remote-configuration record the game
  // configuration holds (its built-in values: the remote fetch has not answered yet).
  void LoadData();
  // Writes the whole profile under "PLAYER_DATA"; nothing before LoadData, which would
  // write a new player's profile over the stored one.
  void SaveData();
  // LoadData has run: playerData is the player's.
  bool loaded() const { return loaded_; }
  // coin += value, held within 0 .. INT32_MAX. Does not save.
  void ChangeGold(int value);
  // starEarn += stars, held within 0 .. INT32_MAX like the gold. Does not save.
  void AddStars(int stars);

  // The key a damaged profile was copied to by the last LoadData, or empty.
  const std::string& corruptCopyKey() const { return corruptCopyKey_; }
  // Whether the last save reached lasting storage (and, before any save, whether the store
  // keeps what is saved): false on a store that keeps this run in memory (a read-only or
  // full disk, another game on the folder) or after a save the disk refused. The store
  // says so in the log; this tells what is reported of the profile.
  bool saved() const { return saved_; }

 private:
  // False when a damaged profile could not be copied aside: saving would destroy it.
  bool saveAllowed_ = true;
  bool loaded_ = false;
  bool saved_ = true;
  std::string corruptCopyKey_;
};

}  // namespace game
