#pragma once

#include <memory>
#include <vector>

namespace Quenfold {

class Player;
class TournamentModel;

// A tournament of the user and seven shipped opponents, played up to a stage: 1 before round 1,
// 2 and 3 before those rounds, 4 after a won final. The user wins every match; the others go to
// the first player of odd matches and the second of even ones. For the development scene and tests.
struct SampleBracket {
  explicit SampleBracket(int stage);
  ~SampleBracket();
  SampleBracket(const SampleBracket&) = delete;
  SampleBracket& operator=(const SampleBracket&) = delete;

  Player* User() const { return players.at(1).get(); }

  std::vector<std::unique_ptr<Player>> players;
  std::unique_ptr<TournamentModel> model;
};

}  // namespace Quenfold
