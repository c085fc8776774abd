/*
 * Builds a knockout bracket round by round. The constructors pair the players into round 1;
 * DoProgress then picks a winner per pairing, pairs the winners and appends them as a new round,
 * until one pairing is left for SelectWinnerAtEndTournament. playerMatches is the latest round and
 * shares its PlayerMatch objects with the full list, so a winner set through one shows in the
 * other. The two classes differ in where they place the local player.
 */
#include "tournaments/manager/tree_progression.h"

#include <algorithm>
#include <cmath>

#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "round/players/player.h"

namespace Quenfold {

namespace {

// Winners keep the order of their pairings, so without a reshuffle those of pairings 0 and 1 meet
// next.
std::vector<Player*> DecideWinners(const std::vector<std::shared_ptr<PlayerMatch>>& matches) {
  std::vector<Player*> winners;
  winners.reserve(matches.size());
  for (const auto& match : matches) winners.push_back(TreeProgression::ChooseWinner(*match));
  return winners;
}

Player* DecideFinal(const std::vector<std::shared_ptr<PlayerMatch>>& matches) {
  if (matches.empty()) {
    Logger::Error("Tree progression has no final to decide");
    return nullptr;
  }
  return TreeProgression::ChooseWinner(*matches.front());
}

}  // namespace

std::vector<std::shared_ptr<PlayerMatch>> TreeProgression::Pair(const std::vector<Player*>& players) {
  std::vector<std::shared_ptr<PlayerMatch>> pairs;
  for (std::size_t i = 0; i + 1 < players.size(); i += 2) pairs.push_back(std::make_shared<PlayerMatch>(players[i], players[i + 1]));
  return pairs;
}

Player* TreeProgression::ChooseWinner(PlayerMatch& match) {
  Player* winner = nullptr;
  // Player 1 is checked first, so it wins if both are local. A null player fails both checks but
  // can still be picked by the coin.
  if (match.GetPlayer1() != nullptr && match.GetPlayer1()->IsLocalPlayer()) {
    winner = match.GetPlayer1();
  } else if (match.GetPlayer2() != nullptr && match.GetPlayer2()->IsLocalPlayer()) {
    winner = match.GetPlayer2();
  } else {
    winner = platform::Random::Range(0, 2) == 1 ? match.GetPlayer2() : match.GetPlayer1();
  }
  match.SetWinner(winner);
  return winner;
}

TreeProgression::TreeProgression(std::vector<Player*> players) {
  playerMatches = Pair(players);
  generatedPlayerMatches->push_back(playerMatches);
}

int TreeProgression::GetMaxNumberOfRounds() const {
  // front() has an element to return because the constructor appends round 1 even when it holds no
  // pairings.
  const auto pairings = static_cast<double>(generatedPlayerMatches->front().size());
  // No pairing at all has no depth; log2(0) would be minus infinity.
  if (pairings == 0) return 0;
  return static_cast<int>(std::lround(std::log2(2 * pairings)));
}

void TreeProgression::DoProgress() {
  // Called on the final, this would append an empty round, as a single winner has no partner, and
  // so raise the round count.
  playerMatches = Pair(DecideWinners(playerMatches));
  generatedPlayerMatches->push_back(playerMatches);
}

Player* TreeProgression::SelectWinnerAtEndTournament() { return DecideFinal(playerMatches); }

TreeProgressionFirstHalf::TreeProgressionFirstHalf(std::vector<Player*>& players) {
  PlaceLocalPlayerInFirstHalf(players);
  playerMatches = TreeProgression::Pair(players);
  generatedPlayerMatches->push_back(playerMatches);
}

void TreeProgressionFirstHalf::PlaceLocalPlayerInFirstHalf(std::vector<Player*>& players) {
  auto isLocal = [](const Player* p) { return p != nullptr && p->IsLocalPlayer(); };
  if (std::none_of(players.begin(), players.end(), isLocal)) {
    Logger::Error(kNoLocalPlayerMessage);
    return;
  }
  const auto half = static_cast<std::ptrdiff_t>(players.size() / 2);
  // With 8 players half is 4: a local player at index 0 to 3 ends the loop, one at 4 to 7 causes
  // another shuffle.
  while (std::find_if(players.begin(), players.end(), isLocal) - players.begin() >= half) {
    // A one-player list has no first half; the local player stays where it is.
    if (half == 0) return;
    shuffler.emplace(platform::Random::Range(0, 1000));
    shuffler->ShuffleList(players);
  }
}

int TreeProgressionFirstHalf::GetMaxNumberOfRounds() const {
  if (generatedPlayerMatches->empty()) return 0;
  return static_cast<int>(generatedPlayerMatches->front().size()) - 1;
}

void TreeProgressionFirstHalf::DoProgress() {
  std::vector<Player*> winners = DecideWinners(playerMatches);
  // With two winners half is 1, so the local player ends up as the first player of the final.
  PlaceLocalPlayerInFirstHalf(winners);
  playerMatches = TreeProgression::Pair(winners);
  generatedPlayerMatches->push_back(playerMatches);
}

Player* TreeProgressionFirstHalf::SelectWinnerAtEndTournament() { return DecideFinal(playerMatches); }

}  // namespace Quenfold
