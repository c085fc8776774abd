#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/cards/shuffler.h"
#include "core/base/qf_model.h"
#include "tournaments/manager/player_match.h"

namespace Quenfold {

class Player;

// The rounds of a bracket: round r is element r - 1, its pairings in bracket order. The list is
// shared with the tournament model, which counts its rounds by its length.
using PlayerMatchRounds = std::vector<std::vector<std::shared_ptr<PlayerMatch>>>;

// Turns a bracket's players into pairings round after round and decides the pairings the user
// does not play. The local player always wins its own pairing here: the manager only asks for
// progress after the user won its round.
class ITreeProgression {
 public:
  virtual ~ITreeProgression() = default;
  virtual std::shared_ptr<PlayerMatchRounds> GetGeneratedPlayerMatches() const = 0;
  virtual int GetMaxNumberOfRounds() const = 0;
  // Decides the latest round's winners and appends the next round.
  virtual void DoProgress() = 0;
  // Decides the final, the first pairing of the latest round; none when that round is empty.
  virtual Player* SelectWinnerAtEndTournament() = 0;
};

// The bracket as the players were shuffled.
class TreeProgression : public QFModel, public ITreeProgression {
 public:
  explicit TreeProgression(std::vector<Player*> players);

  std::shared_ptr<PlayerMatchRounds> GetGeneratedPlayerMatches() const override { return generatedPlayerMatches; }
  // log2 of twice the pairings of round 1, rounded: 8 players give 3, 2 players give 1.
  int GetMaxNumberOfRounds() const override;
  void DoProgress() override;
  Player* SelectWinnerAtEndTournament() override;

  // Pairs players 0 and 1, 2 and 3, ...; a last player without a partner leaves the bracket.
  static std::vector<std::shared_ptr<PlayerMatch>> Pair(const std::vector<Player*>& players);
  // The local player if it plays, else a fair coin from the platform's random source.
  static Player* ChooseWinner(PlayerMatch& match);

  std::shared_ptr<PlayerMatchRounds> generatedPlayerMatches = std::make_shared<PlayerMatchRounds>();
  std::vector<std::shared_ptr<PlayerMatch>> playerMatches;
};

// Moves the user into the upper half of the bracket before pairing, so it meets the other
// upper-half winner in round 2.
class TreeProgressionFirstHalf : public QFModel, public ITreeProgression {
 public:
  static constexpr const char* kNoLocalPlayerMessage =
      "TreeProgressionFirstHalf: no local player in the list, left as it is";

  // Reorders `players` itself, as the manager's list is the bracket's.
  explicit TreeProgressionFirstHalf(std::vector<Player*>& players);

  std::shared_ptr<PlayerMatchRounds> GetGeneratedPlayerMatches() const override { return generatedPlayerMatches; }
  // Pairings of round 1 minus one: 8 players give 3, 2 players give 0.
  int GetMaxNumberOfRounds() const override;
  void DoProgress() override;
  Player* SelectWinnerAtEndTournament() override;

  // Reshuffles until the first local player sits in the first half. A list without a local
  // player is left alone (with an error log): no shuffle could ever place it.
  void PlaceLocalPlayerInFirstHalf(std::vector<Player*>& players);

  std::shared_ptr<PlayerMatchRounds> generatedPlayerMatches = std::make_shared<PlayerMatchRounds>();
  std::vector<std::shared_ptr<PlayerMatch>> playerMatches;
  std::optional<Shuffler<Player*>> shuffler;
};

}  // namespace Quenfold
