#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/board_messages_channel.h"
#include "core/base/qf_model.h"
#include "core/util/buffer.h"

namespace Quenfold {

class IEventBus;
class Player;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

using BoardMessageEvent = std::optional<BoardMessagesChannel::ShowMessage>;
// A uniform whole number in [min, max); the platform's by default, a fixed one in tests.
using BoardMessageRandom = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

// The condition sets of the board messages: each check answers a message to show, or none.
class IBoardMessagesConditions {
 public:
  virtual ~IBoardMessagesConditions() = default;
  virtual void Init(const std::vector<RAVazuruzud::SolitaireBoardModel*>& boards) = 0;
  virtual BoardMessageEvent CheckCardsMovedFromPileToPile(const BoardChannel::MoveCardsFromPileToPileWithAnimation& e) = 0;
  virtual BoardMessageEvent CheckCardsReachedDestination(const BoardChannel::AfterCardsReachedDestination& e) = 0;
  virtual BoardMessageEvent CheckCardsReachedDestinationWithDelay(const BoardChannel::AfterCardsReachedDestination& e) = 0;
  virtual BoardMessageEvent CheckScore() = 0;
  virtual std::vector<std::string> GetMessagesForCondition(std::int32_t condition) const = 0;
  virtual void Clear() = 0;
};

class BoardMessageCondition : public QFModel {
 public:
  BoardMessageCondition(std::string conditionName, float percent, std::vector<std::string> ids)
      : name(std::move(conditionName)), chance(percent), messageIds(std::move(ids)) {}
  // A draw in 0..100, both ends included, at most the chance; false without messages.
  bool IsValid(const BoardMessageRandom& random) const;
  std::string GetMessageId(const BoardMessageRandom& random) const;

  std::string name;
  float chance;
  std::vector<std::string> messageIds;
};

struct CardSentWithTimeStamp {
  float timestamp = 0.0f;
  RAVazuruzud::Card* card = nullptr;
};

class BoardMessageConditionsBase : public QFModel {
 public:
  static constexpr int kRecordCapacity = 10;
  static constexpr const char* kNoLocalPlayerLead = "Checking for player in the lead , but no local player";
  static constexpr const char* kNoLocalPlayerScore = "Checking score difference , but no local player";

  BoardMessageConditionsBase();

  // A message of the condition with its background, when a fresh draw passes.
  BoardMessageEvent GetShowMessageEvent(const BoardMessageCondition& condition) const;
  // No other board's player scores higher; ties and a round alone count as a lead.
  bool IsLocalPlayerInTheLead() const;
  // The user's score minus the first other board's player's; 0 without one.
  std::int64_t ScoreDifference() const;
  const Player* FirstOtherPlayer() const;

  std::vector<std::pair<std::string, std::vector<std::int32_t>>> messageToConditionMapping;
  std::map<std::string, std::string> messageToBackgroundImageMapping;
  std::vector<RAVazuruzud::SolitaireBoardModel*> allBoards;
  Player* localPlayer = nullptr;
  Buffer<CardSentWithTimeStamp> lastCardsSentToFoundation{kRecordCapacity};
  BoardMessageRandom random;
  // Game time in seconds; the engine's by default.
  std::function<float()> now;
};

// The one condition set: aces and quick runs to the foundations, the lead changing hands and the
// opponent pulling far ahead.
class DefaultBoardMessagesConditions : public BoardMessageConditionsBase, public IBoardMessagesConditions {
 public:
  static constexpr const char* kFeatureName = "BoardMessage";

  explicit DefaultBoardMessagesConditions(bool hasSounds);
  ~DefaultBoardMessagesConditions() override;

  void Init(const std::vector<RAVazuruzud::SolitaireBoardModel*>& boards) override;
  BoardMessageEvent CheckCardsMovedFromPileToPile(const BoardChannel::MoveCardsFromPileToPileWithAnimation& e) override;
  BoardMessageEvent CheckCardsReachedDestination(const BoardChannel::AfterCardsReachedDestination& e) override;
  BoardMessageEvent CheckCardsReachedDestinationWithDelay(const BoardChannel::AfterCardsReachedDestination& e) override;
  BoardMessageEvent CheckScore() override;
  std::vector<std::string> GetMessagesForCondition(std::int32_t condition) const override;
  void Clear() override;

  const BoardMessageCondition& Condition(std::int32_t id) const { return conditions.at(static_cast<std::size_t>(id - 1)); }

  bool localPlayerWasBehind = false;
  std::vector<BoardMessageCondition> conditions;

 private:
  bool IsUsersBoard(const RAVazuruzud::SolitaireBoardModel* board) const;
  void RegisterSounds(IEventBus& soundBus);
};

}  // namespace Quenfold
