#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/util/json.h"
#include "orlun/storage/player_storage_orlun_base.h"

namespace Quenfold {

class BasementOrlunScores;
class DXLManager;

// The Orlun run's state as one JSON document in the device settings under "temp_key_stor", copied
// into the custom data of the cloud document after every write and replaced from a newer one.
class PlayerStorageOrlunCacheAndDXL : public PlayerStorageOrlunBase {
 public:
  static constexpr const char* kStorageKey = "temp_key_stor";
  static constexpr int currentStorageVersion = 1;
  static constexpr const char* dxlDocumentKey = "custom_data";
  // A change reaches the settings at most this long after it, on the disk's clock (the wall's,
  // whatever the game's time scale); the changes within it are written together.
  static constexpr double kSaveDelaySeconds = 0.2;

  PlayerStorageOrlunCacheAndDXL();
  ~PlayerStorageOrlunCacheAndDXL() override;

  int OrlunStorageVersion() override;
  void SetOrlunStorageVersion(int value) override;
  std::int64_t ScoreCurrentMemory() override { return _scoreCurrentMemory; }
  void SetScoreCurrentMemory(std::int64_t value) override;
  std::int64_t ScoreCurrentCache() override;
  void SetScoreCurrentCache(std::int64_t value) override;
  std::int64_t ScoreAllTimeHigh() override;
  void SetScoreAllTimeHigh(std::int64_t value) override;
  bool HallOfFameTournament() override;
  void SetHallOfFameTournament(bool value) override;
  std::int64_t ScoreLifetimeSumCache() override;
  void SetScoreLifetimeSumCache(std::int64_t value) override;
  int RankAllTimeHigh() override;
  void SetRankAllTimeHigh(int value) override;
  int RoundCurrent() override;
  void SetRoundCurrent(int value) override;
  int ScoreMultiplier() override;
  void SetScoreMultiplier(int value) override;
  int RoundStarted() override;
  void SetRoundStarted(int value) override;
  int OrlunSeed() override;
  void SetOrlunSeed(int value) override;
  int RoundAllTimeHigh() override;
  void SetRoundAllTimeHigh(int value) override;
  std::int64_t ScoreThisRound() override { return scoreThisRound_; }
  void SetScoreThisRound(std::int64_t value) override { scoreThisRound_ = value; }
  int MaxScoreMultiplier() override;
  void SetMaxScoreMultiplier(int value) override;
  int TotalFloors() override;
  void SetTotalFloors(int value) override;
  int TotalMagicUsed() override;
  void SetTotalMagicUsed(int value) override;
  int TotalUndoUsed() override;
  void SetTotalUndoUsed(int value) override;
  int TotalRoundsPlayed() override;
  void SetTotalRoundsPlayed(int value) override;
  int TotalGaveUp() override;
  void SetTotalGaveUp(int value) override;
  int TotalUnlockedItems() override;
  void SetTotalUnlockedItems(int value) override;
  int ShuffleID() override;
  void SetShuffleID(int value) override;
  ShuffleModel::ShuffleType ShuffleType() override;
  void SetShuffleType(ShuffleModel::ShuffleType value) override;
  int CurrentWinStreak() override;
  void SetCurrentWinStreak(int value) override;
  int BestWinStreak() override;
  void SetBestWinStreak(int value) override;
  int CurrentLoseStreak() override;
  void SetCurrentLoseStreak(int value) override;
  int BestLoseStreak() override;
  void SetBestLoseStreak(int value) override;
  int GetNewOrlunSeed() override;
  bool ShouldResetLocalStats(const DXLDocument* localDocument, const DXLDocument* serverDocument) override;
  bool RateUsSeenByClient() override;
  void SetRateUsSeenByClient(bool value) override;

  // Replaces the copied keys from the document as a whole, bypassing the setters.
  // False when the document has no run to take, or a damaged one (logged): the device's stays.
  bool UpdateLocalDataFromDxlDocument(const DXLDocument* document);
  // Writes the pending document to the settings now.
  void FlushSave();

  const Json& localDocument() const { return localDocument_; }

 private:
  void Load();
  void Upgrade(bool isNewUser);
  void SaveAndSync();
  // Marks the run unsaved; it reaches the settings within the save delay.
  void ScheduleWrite();
  void WriteToSettings();
  void SendDataToDXL();
  void AtResetFlags(DXLDocument* oldDocument, DXLDocument* newDocument);
  // The stored integer, or the default written into the document (no save).
  std::int64_t ReadNumber(std::string_view key, std::int64_t defaultValue);
  bool ReadBool(std::string_view key, bool defaultValue);
  void Write(std::string_view key, Json value, bool save = true);
  void WriteIfLarger(std::string_view key, int value, int current);
  // The cloud copy: every copied key from the current values, in table order.
  void FillCloudCopy(Json& into);

  Json localDocument_;
  // What the basement reads of the run, announced with the store.
  std::unique_ptr<BasementOrlunScores> basementScores_;
  DXLManager* dxl = nullptr;
  // Lives while this storage does: a waiting write holds it weakly.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  // Alive while a write waits for its time; it dies with the engine's routines.
  std::weak_ptr<void> waitingWrite_;
  // A change asked to be saved and not yet written to the settings.
  bool unsavedRun_ = false;
  std::int64_t _scoreCurrentMemory = 0;
  std::int64_t scoreThisRound_ = 0;
};

}  // namespace Quenfold
