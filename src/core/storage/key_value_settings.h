#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenfold {

// The device's key-value settings: int, float and string entries under string keys, one entry
// per key (writing a key replaces whatever it held). Kept in memory and written to one file in
// the persistent data folder when saved, with the previous version kept beside it; a missing or
// broken file falls back to that backup. The file carries a checksum of its entries; a damaged file
// is kept aside and never read again. Main thread only.
class KeyValueSettings {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kBackupFileName = "settings.bck";
  // The game's settings take a few KiB; a larger file is damage, and a save that would be larger
  // is refused, so the files on the disk stay readable.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string value);

  // The entry's value, or the default when the key is absent or holds another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // The string entry of the backup file, read now: for a reader whose entry in the main file is
  // damaged or missing, before it falls back to its defaults. None when the backup has no such
  // entry or does not read.
  static std::optional<std::string> GetBackupString(std::string_view key);
  // Says that an entry of the main file as read was damaged or missing, so what the reader holds
  // comes from the backup or from defaults: the next save must not make that file the backup.
  static void KeepBackup();

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static std::vector<std::string> AllKeys();  // in key order
  static std::size_t Count();

  // Saves asked for within this many seconds of the disk's clock are written as one, with the
  // entries as they are when it is due; the first of a quiet spell goes at once.
  static constexpr double kSaveInterval = 0.25;

  // Writes the entries on a worker thread (at once without an engine); a pause or a quit writes
  // a save still waiting before it goes on.
  static void Save();
  // Writes a save still waiting and waits until every save asked for is on the disk.
  static void Flush();

  // Writes the entries as they are now on this thread, after the saves already started, and
  // waits for the disk: false when they could not be stored (a later save tries again). For
  // changes the game may only act on once they are stored.
  static bool SaveDurably();
  // While one is alive, saves asked for wait, so changes made together reach the disk together
  // (SaveDurably, or the last hold's end, writes them). Main thread only.
  class HoldSaves {
   public:
    HoldSaves();
    ~HoldSaves();
    HoldSaves(const HoldSaves&) = delete;
    HoldSaves& operator=(const HoldSaves&) = delete;
  };

  // Forgets the entries in memory (after waiting for pending writes); the next use reads the
  // file of the current persistent data folder.
  static void ResetForTests();
};

}  // namespace Quenfold
