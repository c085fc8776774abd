/*
 * Builds a ready-made eight-player tournament by playing it forward: the players come first, each
 * round then pairs the winners of the one before, and the model is made last from the bracket and
 * the rounds. The struct owns the players, and the bracket and matches are built from raw pointers
 * to them.
 */
#include "tournaments/tree/sample_bracket.h"

#include <string>
#include <utility>

#include "round/players/player.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/opponents.h"

namespace Quenfold {

SampleBracket::SampleBracket(int stage) {
  static const char* const kNames[] = {"Arvid Holm",    "Mira Solberg", "Tomas Okafor", "Ana Lucia Rivas",
                                       "Luca Bellandi", "Hanna Berg",   "Kofi Mensah"};
  static const int kCountries[] = {752, 752, 566, 566, 380, 276, 288};
  std::vector<Player*> bracket;
  int next = 0;
  for (int i = 0; i < 8; ++i) {
    if (i == 1) {
      auto user = std::make_unique<Player>("You");
      user->isLocalPlayer = true;
      players.push_back(std::move(user));
    } else {
      Opponents row;
      row.Name = kNames[next];
      row.FacebookId = std::to_string(100001 + next);
      row.Country = kCountries[next];
      row.HasAvatar = 1;
      row.Bundle = 1;
      row.Gender = next % 2 == 0 ? 1 : 2;
      ++next;
      players.push_back(std::make_unique<Player>(row));
    }
    bracket.push_back(players.back().get());
  }
  auto rounds = std::make_shared<PlayerMatchRounds>();
  std::vector<Player*> entrants = bracket;
  for (int round = 1; round <= 3 && round <= stage; ++round) {
    std::vector<std::shared_ptr<PlayerMatch>> matches;
    std::vector<Player*> winners;
    for (std::size_t i = 0; i + 1 < entrants.size(); i += 2) {
      auto match = std::make_shared<PlayerMatch>(entrants[i], entrants[i + 1]);
      // By starting slot 0 to 7, slots 1, 2, 5 and 6 win round one, 1 and 5 round two, and 1 the
      // final.
      Player* winner = match->IsLocalPlayerMatch() ? match->GetLocalPlayer() : (i / 2 % 2 == 1 ? entrants[i] : entrants[i + 1]);
      // Stage 2 gives a decided round one and an open round two; only stage 4 or more decides the
      // final.
      if (round < stage) match->SetWinner(winner);
      winners.push_back(winner);
      matches.push_back(std::move(match));
    }
    rounds->push_back(std::move(matches));
    entrants = std::move(winners);
  }
  model = std::make_unique<TournamentModel>(bracket, std::vector<ShuffleModel>(3), 3, rounds);
}

// Defaulted here because the unique_ptr members need the complete types to delete them.
SampleBracket::~SampleBracket() = default;

}  // namespace Quenfold
