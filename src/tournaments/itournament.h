#pragma once

#include "round/shuffle_model.h"
#include "tournaments/tournament_type.h"

namespace Quenfold {

class PlayerMatch;

// Stand-in: the running tournament's deal, round and kind, as the saved round, the difficulty and
// the quit confirmation read them; the tournaments grow it.
class ITournament {
 public:
  virtual ~ITournament() = default;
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
  virtual PlayerMatch* GetCurrentUserMatch() const { return nullptr; }
};

}  // namespace Quenfold
