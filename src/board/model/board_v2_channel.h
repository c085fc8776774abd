#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "board/model/board_channel.h"
#include "core/bus/game_event.h"
#include "platform/maths/vector.h"

namespace Quenfold {

namespace BoardV2 {
class Card;
class MovePayload;
class SolitaireBoardModel;
}  // namespace BoardV2

// Messages of the live board only.
class BoardV2Channel : public GameEvent {
 public:
  using AtFinish = std::function<void(bool success)>;

  class BoardReadyAfterInitPlayer;
  class ScoreUpdateEvent;
  class MagicActionEvent;
  class StartMagicButtonUseMagicAnimation;
  class GetMagicButtonUseAnimationDuration;
  class AnimateMagicButtonHint;
  class CancelMagicButtonHint;
  class MagicUsedWhileCurrentHintIsMagic;
  class FirstCardSentToFoundation;
  class AtCardSendFirst;
};

class BoardV2Channel::BoardReadyAfterInitPlayer : public BoardV2Channel {
 public:
  explicit BoardReadyAfterInitPlayer(BoardV2::SolitaireBoardModel* board) : boardModel(board) {}
  BoardV2::SolitaireBoardModel* boardModel;
};

class BoardV2Channel::ScoreUpdateEvent : public BoardV2Channel {
 public:
  ScoreUpdateEvent(std::int64_t newScore, std::int64_t previousScore, Player* user, BoardV2::MovePayload* payload,
                   bool bonus)
      : oldScore(previousScore), score(newScore), player(user), movePayload(payload), isBonus(bonus) {}
  bool isPositive() const { return score > oldScore; }
  std::int64_t oldScore;
  std::int64_t score;
  Player* player;
  BoardV2::MovePayload* movePayload;
  bool isBonus;
};

class BoardV2Channel::MagicActionEvent : public BoardV2Channel {
 public:
  enum class MagicAnimationStyle : std::int32_t { Direct = 0, FromMagicButton = 1 };

  MagicActionEvent(bool doNotConsume, MagicAnimationStyle style) : magicAnimationStyle(style), doNotConsumeMagic(doNotConsume) {}
  MagicActionEvent(bool drawTwo, bool doNotConsume, MagicAnimationStyle style)
      : magicAnimationStyle(style), drawTwoCards(drawTwo), doNotConsumeMagic(doNotConsume) {}
  MagicActionEvent(AtFinish onFinish, bool doNotConsume, MagicAnimationStyle style)
      : magicAnimationStyle(style), callback(std::move(onFinish)), doNotConsumeMagic(doNotConsume) {}
  MagicActionEvent(bool drawTwo, AtFinish onFinish, bool doNotConsume, MagicAnimationStyle style)
      : magicAnimationStyle(style), callback(std::move(onFinish)), drawTwoCards(drawTwo),
        doNotConsumeMagic(doNotConsume) {}

  MagicAnimationStyle magicAnimationStyle;
  AtFinish callback;
  bool drawTwoCards = false;
  bool doNotConsumeMagic;
};

class BoardV2Channel::StartMagicButtonUseMagicAnimation : public BoardV2Channel {
 public:
  StartMagicButtonUseMagicAnimation(platform::Vector3 to, std::function<void()> onDone)
      : toPosition(to), callback(std::move(onDone)) {}
  platform::Vector3 toPosition;
  std::function<void()> callback;
};

// Answered through the callback with the animation's length in seconds.
class BoardV2Channel::GetMagicButtonUseAnimationDuration : public BoardV2Channel {
 public:
  explicit GetMagicButtonUseAnimationDuration(std::function<void(float)> answer) : callback(std::move(answer)) {}
  std::function<void(float)> callback;
};

class BoardV2Channel::AnimateMagicButtonHint : public BoardV2Channel {};

// The callback tells whether the glow was running.
class BoardV2Channel::CancelMagicButtonHint : public BoardV2Channel {
 public:
  explicit CancelMagicButtonHint(std::function<void(bool)> answer) : callback(std::move(answer)) {}
  std::function<void(bool)> callback;
};

class BoardV2Channel::MagicUsedWhileCurrentHintIsMagic : public BoardV2Channel {};
class BoardV2Channel::FirstCardSentToFoundation : public BoardV2Channel {};

// A live-board message of the board channel family: it carries channelName "BoardChannel".
class BoardV2Channel::AtCardSendFirst : public BoardChannel {
 public:
  explicit AtCardSendFirst(BoardV2::Card* sent) : card(sent) {}
  BoardV2::Card* card;
};

}  // namespace Quenfold
