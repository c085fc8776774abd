#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/aids/magic_manager_board_v2.h"
#include "board/cards/board_state.h"

namespace Quenfold {

class DashboardEventsManager;
class DetectiveMagicEventManager;

namespace BoardV2 {

// The magic of the Orlun board. While the detective-magic event ("magic_discover") runs, a magic
// use opens a choice of up to three face-down cards, scored by how much their reveal would help,
// and magic plays the card the player picks.
class MagicManagerAndEventsBoardV2 : public MagicManagerBoardV2 {
 public:
  // Insertion-ordered card points; the choice modal reads the entries by position.
  using ScoreMap = std::vector<std::pair<BoardV2::CardPtr, int>>;

  static constexpr const char* kMagicDiscover = "magic_discover";
  static constexpr int rule_1_points = 5;
  static constexpr int rule_2_points = 2;
  static constexpr int rule_3_points = 4;
  static constexpr int rule_4_points = 4;
  static constexpr int rule_5_points = 2;
  static constexpr int rule_5_max_cards_send = 3;
  static constexpr int rule_6_points = 1;
  static constexpr int rule_7_points = 1;

  explicit MagicManagerAndEventsBoardV2(BoardV2::SolitaireBoardModel* board);
  ~MagicManagerAndEventsBoardV2() override;

  void AtMagicActionEvent(BoardV2Channel::MagicActionEvent& e) override;
  void SendMagicPayload(bool freeMagic, float startDelay) override;
  void AtValidMove(BoardV2::MovePayload& payload) override;
  void AtAnimationFinished(BoardV2::MovePayload& payload) override;
  BoardV2::CardPtr GetCardForMagic() override;

  // Debug builds only: the event counts as active.
  void ForceSetDetectiveMagicEventAction();
  bool IsDetectiveMagicActive() const;
  DetectiveMagicEventManager* GetDetectiveMagicManager() const;
  int NumberOfFaceDownCards() const;
  // The player's pick from the choice modal.
  void UserMagicForCardSelectedByUser(const BoardV2::CardPtr& card);
  // The first, second and third pick with their points.
  ScoreMap GetCardsForMagic();

  // The scoring steps, one by one.
  void GetDefaultCardValues(ScoreMap& scores) const;
  std::vector<BoardV2::CardPtr> GetFirstAndSecondCardForMagic(const ScoreMap& scores) const;
  void DoStep_1_ForMagic(ScoreMap& scores) const;
  void DoStep_2_ForMagic(ScoreMap& scores) const;
  std::vector<BoardV2::CardPtr> DoStep_3_ForMagic(ScoreMap& scores) const;
  void DoStep_4_ForMagic(ScoreMap& scores) const;
  void DoStep_5_ForMagic(ScoreMap& scores) const;
  void DoStep_6_ForMagic(ScoreMap& scores) const;
  void DoStep_7_ForMagic(ScoreMap& scores) const;
  BoardV2::CardPtr DoStep_8_ForMagic(ScoreMap& scores, const std::vector<BoardV2::CardPtr>& firstAndSecond) const;

  BoardV2::CardPtr cardSelectedByUser;
  DashboardEventsManager* eventsManager = nullptr;
  std::optional<BoardV2Channel::MagicActionEvent> actionEvent;
  bool detectiveMagicFTUEOpened = false;
  bool debugDetectiveMagic = false;

 private:
  bool TutorialRunning() const;
  int Balance() const;
  BoardV2::BoardState& State() const;
  void Simulate(const BoardV2::CardPtr& card, std::unique_ptr<BoardV2::BoardState>& state, bool first, int limit,
                const BoardV2::CardList& defaults, int& sent) const;
};

}  // namespace BoardV2

}  // namespace Quenfold
