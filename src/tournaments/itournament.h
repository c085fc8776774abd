#pragma once

#include <memory>

#include "round/shuffle_model.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

class PlayerMatch;

// A running tournament, an Orlun run or a practice match: its deal, round and kind. A practice
// match reports round 0.
class ITournament {
 public:
  virtual ~ITournament() = default;
  virtual int GetNumberOfPlayers() const { return 0; }
  // The deal the round is played on.
  virtual ShuffleModel GetCurrentShuffle() const = 0;
  // The current round, 1 to 3 in a knockout tournament.
  virtual int GetRoundNumber() const { return 1; }
  // How many rounds the tournament has; rounds are counted from 0.
  virtual int GetNumberOfRounds() const { return 3; }
  // The final round was played.
  virtual bool IsFinishedWithFinalePlayed() const { return false; }
  // The kind of tournament; a knockout unless told otherwise.
  virtual TournamentType GetTournamentType() const { return TournamentType::Normal; }
  // The user's pairing of the current round; a practice game answers its one match.
  virtual std::shared_ptr<PlayerMatch> GetCurrentUserMatch() const { return nullptr; }
  // The current round resumes an interrupted one.
  virtual bool CurrentRoundIsContinue() const { return false; }
};

}  // namespace Quenfold
