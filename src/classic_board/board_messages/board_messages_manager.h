#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/board_messages/board_message_conditions.h"
#include "core/base/qf_model.h"

namespace Quenfold {

class BoardMessagesQFModule;
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// Asks the condition set for a bubble after each arrival on a followed board and each score change
// of an opponent, and shows at most one every few seconds of game time on the user's board bus,
// only while the round runs. Lives for one round.
class BoardMessagesManager : public QFModel {
 public:
  static constexpr const char* kNoModuleMessage = "Moudule is null or disabled. Shutting down!";
  static constexpr const char* kNoConditionsMessage = "BoardMessagesManager created with no conditions. Shutting down!";
  static constexpr float kDelayedCheck = 0.5f;

  explicit BoardMessagesManager(RAVazuruzud::SolitaireBoardModel* board);
  ~BoardMessagesManager() override;
  BoardMessagesManager(const BoardMessagesManager&) = delete;
  BoardMessagesManager& operator=(const BoardMessagesManager&) = delete;

  bool isValid() const { return valid_; }
  void Send(const BoardMessageEvent& message);

  RAVazuruzud::SolitaireBoardModel* myBoard = nullptr;
  IBoardMessagesConditions* conditions = nullptr;
  std::vector<RAVazuruzud::SolitaireBoardModel*> allBoards;
  BoardMessagesQFModule* module = nullptr;
  bool enabled = false;
  std::int32_t timeBetweenMessages = 3;
  std::optional<float> lastMessageTimestamp;

 private:
  void Follow(RAVazuruzud::SolitaireBoardModel* board, bool scores);
  void AtArrival(const BoardChannel::AfterCardsReachedDestination& e);
  void AtTheGameHasFinished();
  float Now() const;

  bool valid_ = false;
  bool finished_ = false;
};

}  // namespace Quenfold
