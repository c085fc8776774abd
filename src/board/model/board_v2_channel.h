/*
 * Defines the messages the live board sends about its start, score changes, magic moves and cards
 * going to a foundation. Each struct is filled by its constructor; answers and completion come
 * back through std::function members that the receiver calls. Board, card, player and payload
 * pointers are borrowed, so no message frees what it points at.
 */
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
struct BoardV2Channel : GameEvent {
  using AtFinish = std::function<void(bool success)>;

  // Declared here and defined below, because a struct can derive from BoardV2Channel only once
  // that class is complete.
  struct BoardReadyAfterInitPlayer;
  struct ScoreUpdateEvent;
  struct MagicActionEvent;
  struct StartMagicButtonUseMagicAnimation;
  struct GetMagicButtonUseAnimationDuration;
  struct AnimateMagicButtonHint;
  struct CancelMagicButtonHint;
  struct MagicUsedWhileCurrentHintIsMagic;
  struct FirstCardSentToFoundation;
  struct AtCardSendFirst;
};

struct BoardV2Channel::BoardReadyAfterInitPlayer : BoardV2Channel {
  explicit BoardReadyAfterInitPlayer(BoardV2::SolitaireBoardModel* board) : boardModel(board) {}
  BoardV2::SolitaireBoardModel* boardModel;
};

struct BoardV2Channel::ScoreUpdateEvent : BoardV2Channel {
  // Takes the new score first although oldScore is the first member; swapped arguments would still
  // compile and turn isPositive around.
  ScoreUpdateEvent(std::int64_t newScore, std::int64_t previousScore, IRoundPlayer* user, BoardV2::MovePayload* payload,
                   bool bonus)
      : oldScore(previousScore), score(newScore), player(user), movePayload(payload), isBonus(bonus) {}
  // An unchanged score is not positive: 50 after 50 gives false.
  bool isPositive() const { return score > oldScore; }
  std::int64_t oldScore;
  std::int64_t score;
  IRoundPlayer* player;
  // Payload objects are used again after their release, so a pointer kept beyond the handling may
  // later show another move.
  BoardV2::MovePayload* movePayload;
  bool isBonus;
};

struct BoardV2Channel::MagicActionEvent : BoardV2Channel {
  enum class MagicAnimationStyle : std::int32_t { Direct = 0, FromMagicButton = 1 };

  // The number of flags decides their meaning: (true, style) sets doNotConsumeMagic, while (true,
  // false, style) sets drawTwoCards and leaves doNotConsumeMagic false.
  MagicActionEvent(bool doNotConsume, MagicAnimationStyle style) : magicAnimationStyle(style), doNotConsumeMagic(doNotConsume) {}
  MagicActionEvent(bool drawTwo, bool doNotConsume, MagicAnimationStyle style)
      : magicAnimationStyle(style), drawTwoCards(drawTwo), doNotConsumeMagic(doNotConsume) {}
  MagicActionEvent(AtFinish onFinish, bool doNotConsume, MagicAnimationStyle style)
      : magicAnimationStyle(style), callback(std::move(onFinish)), doNotConsumeMagic(doNotConsume) {}
  MagicActionEvent(bool drawTwo, AtFinish onFinish, bool doNotConsume, MagicAnimationStyle style)
      : magicAnimationStyle(style), callback(std::move(onFinish)), drawTwoCards(drawTwo),
        doNotConsumeMagic(doNotConsume) {}

  MagicAnimationStyle magicAnimationStyle;
  // Empty after the two constructors without onFinish; calling an empty std::function throws, so
  // test it first.
  AtFinish callback;
  bool drawTwoCards = false;
  bool doNotConsumeMagic;
};

struct BoardV2Channel::StartMagicButtonUseMagicAnimation : BoardV2Channel {
  StartMagicButtonUseMagicAnimation(platform::Vector3 to, std::function<void()> onDone)
      : toPosition(to), callback(std::move(onDone)) {}
  platform::Vector3 toPosition;
  std::function<void()> callback;
};

// Answered through the callback with the animation's length in seconds.
struct BoardV2Channel::GetMagicButtonUseAnimationDuration : BoardV2Channel {
  explicit GetMagicButtonUseAnimationDuration(std::function<void(float)> answer) : callback(std::move(answer)) {}
  std::function<void(float)> callback;
};

struct BoardV2Channel::AnimateMagicButtonHint : BoardV2Channel {};

// The callback tells whether the glow was running.
struct BoardV2Channel::CancelMagicButtonHint : BoardV2Channel {
  explicit CancelMagicButtonHint(std::function<void(bool)> answer) : callback(std::move(answer)) {}
  std::function<void(bool)> callback;
};

struct BoardV2Channel::MagicUsedWhileCurrentHintIsMagic : BoardV2Channel {};
struct BoardV2Channel::FirstCardSentToFoundation : BoardV2Channel {};

// A live-board message of the board channel family: it carries channelName "BoardChannel".
struct BoardV2Channel::AtCardSendFirst : BoardChannel {
  explicit AtCardSendFirst(BoardV2::Card* sent) : card(sent) {}
  BoardV2::Card* card;
};

}  // namespace Quenfold
