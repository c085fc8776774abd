#pragma once

namespace Quenfold {

// The player's lifetime counters as the cloud document reads and restores them, so the document
// code need not include the statistics manager. StatsManager announces itself as one with
// StickyChannel::ProviderRequestAsync<IPlayStats>.
class IPlayStats {
 public:
  virtual ~IPlayStats() = default;
  virtual int GetNumPlayedGames() const = 0;
  virtual int GetTournamentsPlayed() const = 0;
  virtual int GetTournamentWins() const = 0;
  // Sets and saves games played without any message.
  virtual void OverrideNumPlayedGames(int value) = 0;
  virtual void SetTournamentsPlayed(int value, bool saveOnDisk) = 0;
  virtual void SetTournamentWins(int value, bool saveOnDisk) = 0;
};

}  // namespace Quenfold
