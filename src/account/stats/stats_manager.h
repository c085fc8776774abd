#pragma once

#include <memory>
#include <string>

#include "account/i_play_stats.h"
#include "core/base/qf_behaviour.h"

namespace Quenfold {

class DXLDocument;
class IEventBus;

// The player's lifetime counters on the device: rounds started, tournaments played and won. Each
// change goes out as PrivateChannel::PropertyUpdate<int> on `myBus` and as a debug value on the
// master bus. Announced with StickyChannel::ProviderRequestAsync<StatsManager> and as its IPlayStats.
class StatsManager : public QFBehaviour, public IPlayStats {
 public:
  static constexpr const char* kNumPlayedGamesSuffix = "_numPlayedGames";
  static constexpr const char* kTournamentWinsSuffix = "_tournamentWins";
  static constexpr const char* kTournamentsPlayedSuffix = "_tournamentsPlayed";
  static constexpr const char* kDocumentPlayedGames = "num_played_games";
  static constexpr const char* kDocumentPlayedTournaments = "num_played_tournaments";
  static constexpr const char* kDocumentWonTournaments = "num_won_tournaments";
  static constexpr const char* kNegativeWins = "Trying to set negative tournament wins";
  static constexpr const char* kNegativePlayed = "Trying to set negative tournaments played";

  StatsManager();
  ~StatsManager() override;

  int GetNumPlayedGames() const override { return numPlayedGames; }
  int GetTournamentWins() const override { return tournamentWins; }
  int GetTournamentsPlayed() const override { return numPlayedTournaments; }
  int GetTournamentLosses() const { return numPlayedTournaments - tournamentWins; }

  void SetNumPlayedGames(int value, bool saveOnDisk);
  // Both raise ArgumentException for a negative value and leave the counter as it was.
  void SetTournamentWins(int value, bool saveOnDisk) override;
  void SetTournamentsPlayed(int value, bool saveOnDisk) override;
  // Sets and saves games played without any message.
  void OverrideNumPlayedGames(int value) override;
  // Takes the counters the document's custom data holds.
  void OverrideDataWithDXLdata(const DXLDocument* fromDocument);

  IEventBus& MyBus() { return *myBus; }

 protected:
  void Start() override;
  virtual void AddListeners();
  virtual void LoadData();

 private:
  static std::string Key(const char* suffix);
  // The shared step of the three setters.
  template <class DebugValue>
  void Change(int& counter, int value, const char* name, const char* suffix, bool saveOnDisk);

  int numPlayedGames = 0;
  int numPlayedTournaments = 0;
  int tournamentWins = 0;
  std::shared_ptr<IEventBus> myBus;
};

}  // namespace Quenfold
