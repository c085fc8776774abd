#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/base/qf_model.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

class IPlayStats;

// The tournament game's tutorial steps in the device settings: "main" (1 while the slides and the
// practice round run, 2 after), "undo" and "welcome_gift". The values reach the device only through
// the four Storage* operations.
class FtueStorageDefaultMobile : public QFModel, public IFtueStorage {
 public:
  static constexpr int FTUE_TUTORIAL = 1;
  static constexpr int FTUE_PRACTICE_GAME_PLAYED = 2;
  static constexpr int UNDO_TUTORIAL_DONE = 2;
  static constexpr const char* MAIN_PROGRESS = "main";
  static constexpr const char* UNDO_TUTORIAL = "undo";
  static constexpr std::uint8_t kVersion = 4;

  FtueStorageDefaultMobile();
  ~FtueStorageDefaultMobile() override;

  std::string ToString() const;
  int GetStepFor(std::string_view progressKey) const override;
  void SetStepFor(int newValue, std::string_view progressKey, bool isFromOverwrite) override;
  std::uint8_t GetVersion() const override { return kVersion; }
  bool HasFinished(std::string_view progressKey) const override;
  void SetFinished(bool newValue, std::string_view progressKey) override;
  int GetVersionInWhichFinished(std::string_view progressKey) const override;
  void Reset(std::string_view progressKey) override;
  // Replaces the device's values, and only after a fresh install or an identity switch.
  void OverrideFtueDataWithDXLdata(bool isFreshInstallThisSession, const Json* ftueData) override;
  virtual int GetDefaultStep(std::string_view progressKey) const;
  const FtueMaxSteps& GetMaxSteps() const override;

  bool IsFTUEGame();
  bool IsPracticeGame();
  bool ShoudlShowFTUEButton();
  bool ShouldLoadFTUE();

 protected:
  // For the Orlun storage, whose map must be in place before the set-up reads it.
  struct Deferred {};
  explicit FtueStorageDefaultMobile(Deferred) {}
  void SetUp();

  virtual void StorageSave(const std::string& key, int value);
  virtual int StorageLoad(const std::string& key, int defaultValue) const;
  virtual bool StorageHas(const std::string& key) const;
  virtual void StorageDelete(const std::string& key);

  bool IsKnown(std::string_view progressKey) const;
  int MaxStepOf(std::string_view progressKey) const;
  // The entry's three fields, read; false for a malformed entry.
  static bool ReadEntry(const Json& entry, std::string& key, int& step, bool& completed);
  // A malformed cloud entry: every flow at its maximum and finished.
  void SetAllToMaximum();
  IPlayStats* GetStatsManager();

  int defaultStep = 1;
  std::string keyValue = "ftue_4_val_";
  std::string keyValueVersion = "ftue_4_ver_";
  std::string keyFinished = "ftue_4_fin_";
  std::string keyFinishedInVersion = "ftue_4_fin_ver_";

 private:
  void CheckLegacySteps1To3();

  mutable std::unordered_map<std::string, int> cache;
  IPlayStats* statsManager = nullptr;
  bool askedForStats = false;
};

// The Orlun game's flows; every default step is 0 and the cloud's values are merged in, never lowering
// a step nor clearing a finished flag.
class FtueStorageOrlun : public FtueStorageDefaultMobile {
 public:
  static constexpr const char* PROFILE_FTUE_STEP = "profile";
  static constexpr const char* COLLECTION_FTUE_STEP = "collection";
  static constexpr const char* ACHIEVEMENT_PROGRESS = "achievements";
  static constexpr const char* FTUE_SHUFFLE_ID = "ftue_shuffle_id";
  static constexpr const char* WELCOME_GIFT = "welcome_gift";
  static constexpr const char* BASEMENT = "basement";
  static constexpr const char* DETECTIVE_MAGIC = "detective_magic";
  static constexpr const char* THE_TREASURE_HUNT = "the_treasure_hunt";

  FtueStorageOrlun();
  const FtueMaxSteps& GetMaxSteps() const override;
  int GetDefaultStep(std::string_view) const override { return 0; }
  void OverrideFtueDataWithDXLdata(bool isFreshInstallThisSession, const Json* ftueData) override;
};

// Keeps the values in memory instead of the device settings (tests of tutorial logic).
class FtueStorageDefaultMobileMemory : public FtueStorageDefaultMobile {
 public:
  FtueStorageDefaultMobileMemory() : FtueStorageDefaultMobile(Deferred{}) { SetUp(); }

 protected:
  void StorageSave(const std::string& key, int value) override { memoryLane[key] = value; }
  int StorageLoad(const std::string& key, int defaultValue) const override {
    auto it = memoryLane.find(key);
    return it == memoryLane.end() ? defaultValue : it->second;
  }
  bool StorageHas(const std::string& key) const override { return memoryLane.contains(key); }
  void StorageDelete(const std::string& key) override { memoryLane.erase(key); }

 private:
  std::unordered_map<std::string, int> memoryLane;
};

}  // namespace Quenfold
