/*
 * Sets the contract for reading and writing the Orlun run's state and leaves the storing to a
 * derived class. PlayerStorageOrlunCacheAndDXL keeps the stored values in a JSON document, where
 * most setters schedule a save and a getter can fill in the default of a missing key. The running
 * score is held in memory apart from the stored one, so the two can differ. Only the seed draw,
 * the seed override and the lifetime sum have bodies here.
 */
#pragma once

#include <cstdint>

#include "core/base/qf_model.h"
#include "round/shuffle_model.h"

namespace Quenfold {

class DXLDocument;

// What every user of the Orlun run's stored state sees: floor, seed, stored deal, score and
// multiplier, all-time highs and lifetime totals. Announced with
// StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>.
class PlayerStorageOrlunBase : public QFModel {
 public:
  // Drawn seeds start at 1, clear of the -1 that means no override and, in an adopted cloud
  // document, no seed.
  static constexpr int kSeedRangeMin = 1;
  static constexpr int kSeedRangeEndExcluded = 500000;

  virtual int OrlunStorageVersion() = 0;
  virtual void SetOrlunStorageVersion(int value) = 0;
  virtual std::int64_t ScoreCurrentMemory() = 0;
  virtual void SetScoreCurrentMemory(std::int64_t value) = 0;
  virtual std::int64_t ScoreCurrentCache() = 0;
  virtual void SetScoreCurrentCache(std::int64_t value) = 0;
  virtual std::int64_t ScoreAllTimeHigh() = 0;
  virtual void SetScoreAllTimeHigh(std::int64_t value) = 0;
  virtual bool HallOfFameTournament() = 0;
  virtual void SetHallOfFameTournament(bool value) = 0;
  virtual std::int64_t ScoreLifetimeSumCache() = 0;
  virtual void SetScoreLifetimeSumCache(std::int64_t value) = 0;
  virtual int RankAllTimeHigh() = 0;
  // A better rank is a smaller number: the storage starts at INT_MAX and its rank listener stores
  // only a lower one.
  virtual void SetRankAllTimeHigh(int value) = 0;
  virtual int RoundCurrent() = 0;
  virtual void SetRoundCurrent(int value) = 0;
  virtual int ScoreMultiplier() = 0;
  virtual void SetScoreMultiplier(int value) = 0;
  virtual int RoundStarted() = 0;
  virtual void SetRoundStarted(int value) = 0;
  virtual int OrlunSeed() = 0;
  virtual void SetOrlunSeed(int value) = 0;
  virtual int RoundAllTimeHigh() = 0;
  virtual void SetRoundAllTimeHigh(int value) = 0;
  virtual std::int64_t ScoreThisRound() = 0;
  virtual void SetScoreThisRound(std::int64_t value) = 0;
  virtual int MaxScoreMultiplier() = 0;
  virtual void SetMaxScoreMultiplier(int value) = 0;
  virtual int TotalFloors() = 0;
  // The storage ignores a value that is not above the stored total, so this cannot lower it.
  virtual void SetTotalFloors(int value) = 0;
  virtual int TotalMagicUsed() = 0;
  virtual void SetTotalMagicUsed(int value) = 0;
  virtual int TotalUndoUsed() = 0;
  virtual void SetTotalUndoUsed(int value) = 0;
  virtual int TotalRoundsPlayed() = 0;
  virtual void SetTotalRoundsPlayed(int value) = 0;
  virtual int TotalGaveUp() = 0;
  virtual void SetTotalGaveUp(int value) = 0;
  virtual int TotalUnlockedItems() = 0;
  virtual void SetTotalUnlockedItems(int value) = 0;
  virtual int ShuffleID() = 0;
  virtual void SetShuffleID(int value) = 0;
  virtual ShuffleModel::ShuffleType ShuffleType() = 0;
  virtual void SetShuffleType(ShuffleModel::ShuffleType value) = 0;
  virtual int CurrentWinStreak() = 0;
  virtual void SetCurrentWinStreak(int value) = 0;
  virtual int BestWinStreak() = 0;
  virtual void SetBestWinStreak(int value) = 0;
  virtual int CurrentLoseStreak() = 0;
  virtual void SetCurrentLoseStreak(int value) = 0;
  virtual int BestLoseStreak() = 0;
  virtual void SetBestLoseStreak(int value) = 0;
  // A new random seed from 1 to 499 999.
  virtual int GetNewOrlunSeed();
  // Whether a fetched cloud document must replace the local data.
  virtual bool ShouldResetLocalStats(const DXLDocument* localDocument, const DXLDocument* serverDocument) = 0;
  virtual bool RateUsSeenByClient() = 0;
  virtual void SetRateUsSeenByClient(bool value) = 0;

  // Adds the current round without storing the sum: 1000 stored and 50 this round give 1050.
  std::int64_t ScoreLifetimeSumMemory() { return ScoreLifetimeSumCache() + ScoreThisRound(); }

  // A test hook: a seed other than -1 is what every new seed becomes.
  static int& OverrideOrlunSeed() {
    // One value for the whole process, handed out by reference, so a change reaches every storage.
    static int value = -1;
    return value;
  }
};

}  // namespace Quenfold
