#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/board_channel.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/i_board_animator.h"
#include "core/base/qf_model.h"
#include "round/round_deal.h"
#include "round/round_phase.h"

namespace Quenfold {
class IEventBus;
class IRoundPlayer;
struct GameChannel;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {

class BoardController;
class MovePayload;
class SolitaireBoardManagers;

// One player's Klondike board of the live modes. Every change of the board is a move payload
// that ProcessMovePayload lets the components hear, asks every validator about, applies,
// animates, follows with the card turns it caused, and closes with the payload's callbacks.
//
// Made through Create<Board>(type), which also runs the variant's InitController.
class SolitaireBoardModel : public QFModel {
 public:
  enum class AnimatorType : std::int32_t { Teleport = 0, Animated = 1, Opponent = 2 };
  using AnimatorFactory = std::function<std::unique_ptr<IBoardAnimator>(SolitaireBoardModel*)>;

  static constexpr int kFoundationCount = 4;
  static constexpr int kTableauCount = 7;

  // Raises "not implemented" for a type outside Teleport, Animated and Opponent.
  template <class Board = SolitaireBoardModel>
  static std::unique_ptr<Board> Create(AnimatorType animatorType) {
    std::unique_ptr<Board> board(new Board(animatorType));
    board->InitController();
    return board;
  }

  // The animators come with the board view, which registers one per type. A type without one
  // takes the Teleport type's; a board with none at all finishes each payload at once. Answers
  // the factory it replaces.
  static AnimatorFactory SetAnimatorFactory(AnimatorType type, AnimatorFactory factory);

  ~SolitaireBoardModel() override;
  SolitaireBoardModel(const SolitaireBoardModel&) = delete;
  SolitaireBoardModel& operator=(const SolitaireBoardModel&) = delete;

  // Makes the board's controller; variants make theirs.
  virtual void InitController();

  // The 52 playing cards of this board, Ace of Spades first, King of Clubs last.
  CardList CreateCards();

  // Runs one payload through the pipeline; true when it was valid or was queued.
  bool ProcessMovePayload(MovePayload& payload);
  // Shows a hint (a payload class marked with kIsHint) without changing the board; false while
  // the round is paused.
  template <class H>
    requires(H::kIsHint)
  bool ProcessMovePayload(H& hint) {
    return ProcessHint(hint);
  }
  bool ProcessHint(MovePayload& hint);

  // Publishes the tableau's face-down count, at once or 0.1 s later.
  void CheckBlockedCards(bool withDelay);

  bool OneWayFoundationsEnabled() const;
  bool ResetUndoHistoryAtFoundationMove() const;

  // Ends the board: the animator, the components and the private bus let go; queued payloads
  // are dropped and go back to their pools.
  void Release();

  // The player is the user's own (or plays on a board of its own). Raises "Check if player is
  // null first!" without a player.
  bool isLocalUser() const;

  // The player drags cards of this board.
  bool IsDragging() const { return boardAnimator && boardAnimator->IsDragging(); }
  // The phase of the round the board plays in, as its driver last told it.
  RoundPhase Phase() const { return phase_; }
  void SetPhase(RoundPhase phase) { phase_ = phase; }
  // The user's board of the running round, as its driver names it; none without one. A board that
  // goes stops being it.
  static SolitaireBoardModel* RunningUserBoard() { return runningUserBoard_; }
  static void SetRunningUserBoard(SolitaireBoardModel* board) { runningUserBoard_ = board; }

  // The deal the driver gave the board; none when no driver gave one.
  const std::optional<RoundDeal>& Deal() const { return deal_; }
  void SetDeal(RoundDeal deal) { deal_ = std::move(deal); }

  std::deque<MovePayload*> movePayloadQueue;
  // What shows the board; none on a board nothing shows.
  IBoardAnimator* boardAnimator = nullptr;
  std::unique_ptr<BoardController> boardController;
  std::unique_ptr<SolitaireBoardManagers> managers;
  // Owned by the round driver, which releases it once for all boards.
  ISolitaireBoardManagers* sharedManagers = nullptr;
  IRoundPlayer* player = nullptr;
  std::shared_ptr<IEventBus> myBus;

 protected:
  explicit SolitaireBoardModel(AnimatorType animatorType);

 private:
  // Lists of one pipeline run, kept per nesting level so nested payloads reuse them.
  struct RunLists {
    std::vector<IMoveCallbackListener*> listeners;
    std::vector<IMoveValidator*> validators;
  };

  void AttachListeners(MovePayload& payload, RunLists& lists);
  void Validate(MovePayload& payload, RunLists& lists);
  void Apply(MovePayload& payload);
  bool ShouldCheckFaceDownCards(const MovePayload& payload) const;
  void CheckFaceDownCards(MovePayload& payload);
  void TurnCard(MovePayload& cause, const CardPtr& card, const PilePtr& pile, bool faceUp);
  void PublishFaceDownCards(bool hasFaceDownCards, int playingCards, int otherCards);
  bool GamePaused() const;

  void AtPlayerSentAllCards(BoardChannel::PlayerSentAllCards& e);
  void AtStopGame();
  void AtResumeGame();

  // The animator's step of a payload; without one the payload finishes at once.
  void Animate(MovePayload& payload);

  static inline SolitaireBoardModel* runningUserBoard_ = nullptr;

  RoundPhase phase_ = RoundPhase::NotDealt;
  std::optional<RoundDeal> deal_;
  std::unique_ptr<IBoardAnimator> animator_;
  std::vector<std::unique_ptr<RunLists>> runLists_;
  std::vector<std::unique_ptr<BoardChannel::CheckFaceDownCards>> faceDownMessages_;
  int depth_ = 0;
  int publishDepth_ = 0;
  // Registries released while a payload was being processed; they go once it is done.
  std::vector<std::unique_ptr<SolitaireBoardManagers>> releasedManagers_;
};

// The Orlun board: its state adds the light deck and the treasure-hunt deck.
class DashboardEventsSolitaireBoardModel : public SolitaireBoardModel {
 public:
  void InitController() override;

 protected:
  friend class SolitaireBoardModel;
  using SolitaireBoardModel::SolitaireBoardModel;
};

// The basement board: its state adds the light deck.
class BasementSolitaireBoardModel : public SolitaireBoardModel {
 public:
  void InitController() override;

 protected:
  friend class SolitaireBoardModel;
  using SolitaireBoardModel::SolitaireBoardModel;
};

}  // namespace Quenfold::BoardV2
