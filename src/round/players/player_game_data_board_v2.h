#pragma once

#include <cstdint>
#include <functional>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold {

namespace BoardV2 {

class MovePayload;

// The round data of one BoardV2 board: counts the playing cards on the foundations, announces once
// that the board's player sent them all (BoardChannel.PlayerSentAllCards on the board's bus), counts
// deck resets since the last foundation move, and carries the board's score and stuck flag.
class PlayerGameDataBoardV2 : public BoardV2::SolitaireBoardComponent,
                              public BoardV2::IMoveCallbackListener,
                              public BoardV2::IDeckResetCount,
                              public BoardV2::IPlayerRoundData {
 public:
  using ScoreUpdated = std::function<void(std::int64_t score)>;

  explicit PlayerGameDataBoardV2(BoardV2::SolitaireBoardModel* board);
  ~PlayerGameDataBoardV2() override;

  // Counts the payload once it is validated and applied; nothing while the deal is still running,
  // nor for the dealer's or a hint's payloads.
  void AttachListeners(BoardV2::MovePayload& payload) override;
  void CustomRelease() override;

  std::int64_t Score() const { return _score; }
  // Raises OnScoreUpdated on every set, changed or not.
  void SetScore(std::int64_t score);
  bool IsStuck() const { return _isStuck; }
  // A set to true publishes BoardChannel.UserGotStuck on the board's bus, every time.
  void SetIsStuck(bool stuck) override;
  void SetCardsSent(std::int32_t cardsSent) override { CardsSent = cardsSent; }
  void SetLevelTemporaryModifier(std::int32_t newTempLevelModifier) { TemporaryModifier = newTempLevelModifier; }
  std::int32_t DeckResetCountSinceLastFoundationMove() const override { return deckResetCountSinceLastFoundationMove; }

  // The score's subscribers, each held once: a set goes over a list of handles to them, so it
  // copies no subscriber (one whose capture is large would cost a heap block on every score).
  class Subscribers {
   public:
    void push_back(ScoreUpdated subscriber) { list_.push_back(std::make_shared<const ScoreUpdated>(std::move(subscriber))); }
    void clear() { list_.clear(); }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }

   private:
    friend class PlayerGameDataBoardV2;
    std::vector<std::shared_ptr<const ScoreUpdated>> list_;
  };
  Subscribers OnScoreUpdated;
  std::int32_t CardsSent = 0;
  std::int32_t CardsSentByAiHelper = 0;
  std::int32_t CardsSentFirst = 0;
  std::int32_t TemporaryModifier = 0;
  std::int64_t _score = 0;
  bool _isStuck = false;
  std::int32_t deckResetCountSinceLastFoundationMove = 0;
  // All cards were counted before the round started; the announcement waits for StartGame.
  bool disSendAllCardsBefore = false;
  bool gameStarted = false;
  bool playerSendAllCardsAlready = false;

 private:
  void AtValidMove(BoardV2::MovePayload& payload);
  void AtStartGame();
  std::int32_t PlayingCardsOnBoard() const;
  void AnnounceAllCardsSent();

  // The subscribers a SetScore calls, one reused list per nesting level: a subscriber may set the
  // score again.
  std::vector<std::unique_ptr<std::vector<std::shared_ptr<const ScoreUpdated>>>> scoreCallLists_;
  std::size_t scoreCallDepth_ = 0;
};

}  // namespace BoardV2

}  // namespace Quenfold
