#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classic_board/hint_type.h"
#include "classic_board/magic_state.h"
#include "core/bus/game_event.h"
#include "platform/maths/vector.h"
#include "round/result_type.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class Player;
class CardPileModel;
class MovingPileModel;
class CardViewModel;
class CardPileViewModel;
class QFPointerEventData;
enum class CardSuit : std::int32_t;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud
namespace HintPowerUp {
class Hint;
}

class SmarterTimer;

// What happens on a card board, shared by the classic board and the live board. Messages travel
// on the bus of the board they concern. The classic board's own move messages are defined in
// board_channel_classic.h.
class BoardChannel : public GameEvent {
 public:
  // The classic board's move causes.
  enum class MoveCardSource : std::int32_t {
    DEALER = 0, PLAYER_INPUT = 1, MAGIC = 2, UNDO = 3, HINT = 4, AUTO_END = 5, MAGNET = 6, CONTROLLER = 7,
    FREE_MAGIC = 8
  };
  using AtFinish = std::function<void(bool success)>;
  static const char* MoveCardSourceName(MoveCardSource source);

  std::string channelName = "BoardChannel";

  // Round outcome and timers.
  class PlayerSentAllCards;
  class UserFinishedGame;
  class UserGotStuck;
  class CheckFaceDownCards;
  class AutoWin;
  class StartEndGameTimer;
  class StartNarrowLossTimer;
  class ElapsedEndGameTimer;
  class Elapsed20SecondsTimer;
  class EnableNewGameButton;
  // Hints.
  class HintActionEvent;
  class HintActionEventValid;
  class AutoHintActionEvent;
  class HintAnimationRequestEvent;
  class HintAnimationStart;
  class HintAnimationFinish;
  class HintAnimationCancelled;
  class HintStateEvent;
  // Undo.
  class UndoActionEvent;
  class UndoActionEventValid;
  class UndoButtonChangeState;
  class UndoDeckReset;
  // Magic and score.
  class MagicActionEvent;
  class MagicAtChanceActionEvent;
  class MagicStateEvent;
  class AnimateMagicButton;
  class WhichCardWillMoveWithMagic;
  class MoveCardWithMagic;
  class StartMagicButtonUseMagicAnimation;
  class ScoreUpdateEvent;
  class AnimateBeingBehind;
  class AtCardSendFirst;
  // Classic moves (board_channel_classic.h).
  class MoveCardsFromPileToPile;
  class MoveCardsFromPileToPileBeforeBoardAction;
  class UpdateMoveCardViewsFromPileToPile;
  class MoveCardsFromPileToPileWithAnimation;
  class MoveCardsFromPileToPileAtIndex;
  class MoveCardsFromPileToPileStart;
  class AfterCardsReachedDestination;
  class MoveCardFailed;
  class MoveCardFromPileToPileFailed;
  class AfterCardTurnFace;
  class DeckReset;
  class SendToFoundationAnimationStarted;
  class SendToFoundationAnimationFinished;
  class MovingPileAnimateTo;
  class MovingPileStartDrag;
  class MovingPileDrag;
  class MovingPileEndDrag;
  class TouchCard;
  class TouchCardDiscarded;
  class TouchCardSucceded;
  class TouchCardFailed;
  class RequestCardHighlight;
  class RequestCardDehighlight;
  class RequestPileHighlight;
  class RequestPileDehighlight;
  class AfterCardHighlightChanged;
  class AfterPileHighlightChanged;
  class GenerateCardsAfterDeal;
  class BoardGeneratedCards;
  class GridLayoutGroupUpdatedSpacing;
  class SetInputTouchLocked;
};

// ---- Round outcome and timers ----

class BoardChannel::PlayerSentAllCards : public BoardChannel {
 public:
  explicit PlayerSentAllCards(Player* sentBy = nullptr) : player(sentBy) {}
  std::string functionName = "PlayerSentAllCards";
  Player* player;
};

class BoardChannel::UserFinishedGame : public BoardChannel {
 public:
  UserFinishedGame(Player* finishedBy, bool finished, bool gotStuck,
                   std::optional<ResultType> resultType = std::nullopt)
      : user(finishedBy), finished4k(finished), isStuck(gotStuck), customResultType(resultType) {}
  std::string functionName = "UserFinishedGame";
  Player* user;
  bool finished4k;
  bool isStuck;
  std::optional<ResultType> customResultType;
};

class BoardChannel::UserGotStuck : public BoardChannel {
 public:
  explicit UserGotStuck(Player* stuck = nullptr) : user(stuck) {}
  std::string functionName = "UserGotStuck";
  Player* user;
};

class BoardChannel::CheckFaceDownCards : public BoardChannel {
 public:
  CheckFaceDownCards() = default;
  CheckFaceDownCards(bool hasFaceDown, std::int32_t playingCards, std::int32_t otherCards)
      : hasFaceDownCards(hasFaceDown), numberOfFaceDownPlayingCards(playingCards),
        numberOfFaceDownOtherCards(otherCards) {}
  bool hasFaceDownCards = false;
  std::int32_t numberOfFaceDownPlayingCards = 0;
  std::int32_t numberOfFaceDownOtherCards = 0;
};

class BoardChannel::AutoWin : public BoardChannel {
 public:
  explicit AutoWin(bool search = false) : searchFaceDownCards(search) {}
  bool searchFaceDownCards;
};

class BoardChannel::StartEndGameTimer : public BoardChannel {
 public:
  explicit StartEndGameTimer(Player* stuck, std::shared_ptr<SmarterTimer> endTimer = nullptr)
      : player(stuck), timer(std::move(endTimer)) {}
  Player* player;
  std::shared_ptr<SmarterTimer> timer;
};

class BoardChannel::StartNarrowLossTimer : public BoardChannel {
 public:
  explicit StartNarrowLossTimer(std::int32_t timerMinutes) : minutes(timerMinutes) {}
  std::string functionName = "StartNarrowLossTimer";
  std::int32_t minutes;
};

class BoardChannel::ElapsedEndGameTimer : public BoardChannel {
 public:
  explicit ElapsedEndGameTimer(Player* elapsedFor = nullptr) : player(elapsedFor) {}
  std::string functionName = "ElapsedEndGameTimer";
  Player* player;
};

class BoardChannel::Elapsed20SecondsTimer : public BoardChannel {
 public:
  std::string functionName = "Elapsed20SecondsTimer";
};

class BoardChannel::EnableNewGameButton : public BoardChannel {
 public:
  explicit EnableNewGameButton(bool enable = true) : enabled(enable) {}
  std::string functionName = "EnableNewGameButton";
  bool enabled;
};

// ---- Hints ----

class BoardChannel::HintActionEvent : public BoardChannel {
 public:
  std::string functionName = "HintActionEvent";
};

class BoardChannel::HintActionEventValid : public BoardChannel {
 public:
  std::string functionName = "HintActionEventValid";
};

class BoardChannel::AutoHintActionEvent : public BoardChannel {
 public:
  std::string functionName = "AutoHintActionEvent";
};

class BoardChannel::HintAnimationRequestEvent : public BoardChannel {
 public:
  explicit HintAnimationRequestEvent(HintPowerUp::Hint* requested, bool shouldTrack = true)
      : hint(requested), shouldBeTracked(shouldTrack) {}
  std::string functionName = "HintAnimationRequestEvent";
  HintPowerUp::Hint* hint;
  bool shouldBeTracked;
};

class BoardChannel::HintAnimationStart : public BoardChannel {
 public:
  HintAnimationStart(HintPowerUp::HintType hintType, platform::SceneObject* animated)
      : type(hintType), animatedObject(animated) {}
  HintPowerUp::HintType type;
  platform::SceneObject* animatedObject;
};

class BoardChannel::HintAnimationFinish : public BoardChannel {
 public:
  HintAnimationFinish(HintPowerUp::HintType hintType, platform::SceneObject* animated)
      : type(hintType), animatedObject(animated) {}
  HintPowerUp::HintType type;
  platform::SceneObject* animatedObject;
};

class BoardChannel::HintAnimationCancelled : public BoardChannel {};

class BoardChannel::HintStateEvent : public BoardChannel {
 public:
  explicit HintStateEvent(HintPowerUp::HintState hintState) : state(hintState) {}
  std::string functionName = "HintStateEvent";
  HintPowerUp::HintState state;
};

// ---- Undo ----

class BoardChannel::UndoActionEvent : public BoardChannel {
 public:
  explicit UndoActionEvent(bool pay = false) : payIfLimited(pay) {}
  std::string functionName = "UndoActionEvent";
  bool payIfLimited;
};

class BoardChannel::UndoActionEventValid : public BoardChannel {
 public:
  std::string functionName = "UndoActionEventValid";
};

class BoardChannel::UndoButtonChangeState : public BoardChannel {
 public:
  explicit UndoButtonChangeState(bool active) : shouldBeActive(active) {}
  std::string functionName = "UndoButtonChangeState";
  bool shouldBeActive;
};

class BoardChannel::UndoDeckReset : public BoardChannel {
 public:
  std::string functionName = "UndoDeckReset";
};

// ---- Magic and score ----

class BoardChannel::MagicActionEvent : public BoardChannel {
 public:
  MagicActionEvent() = default;
  explicit MagicActionEvent(bool drawTwo) : drawTwoCards(drawTwo) {}
  explicit MagicActionEvent(AtFinish onFinish) : callback(std::move(onFinish)) {}
  MagicActionEvent(bool drawTwo, AtFinish onFinish) : callback(std::move(onFinish)), drawTwoCards(drawTwo) {}
  std::string functionName = "MagicActionEvent";
  AtFinish callback;
  bool drawTwoCards = false;
};

class BoardChannel::MagicAtChanceActionEvent : public BoardChannel {
 public:
  explicit MagicAtChanceActionEvent(std::int32_t probability) : probabilityToUseMagic(probability) {}
  std::int32_t probabilityToUseMagic;
};

class BoardChannel::MagicStateEvent : public BoardChannel {
 public:
  explicit MagicStateEvent(MagicPowerUp::MagicState magicState) : state(magicState) {}
  std::string functionName = "MagicStateEvent";
  MagicPowerUp::MagicState state;
};

class BoardChannel::AnimateMagicButton : public BoardChannel {};

// Only magic moves name the card they send: any other source raises.
class BoardChannel::WhichCardWillMoveWithMagic : public BoardChannel {
 public:
  static constexpr const char* kSourceError =
      "WhichCardWillMoveWithMagic event only supports MoveCardSource.MAGIC and MoveCardSource.FREE_MAGIC";
  WhichCardWillMoveWithMagic(RAVazuruzud::Card* card, CardPileModel* pile, CardSuit suit, MoveCardSource moveSource);
  RAVazuruzud::Card* cardToMoveWithMagic;
  CardPileModel* fromPile;
  CardSuit cardsuit;
  MoveCardSource source;
};

class BoardChannel::MoveCardWithMagic : public BoardChannel::WhichCardWillMoveWithMagic {
 public:
  MoveCardWithMagic(RAVazuruzud::Card* card, CardPileModel* pile, CardSuit suit, MoveCardSource moveSource,
                    AtFinish onFinish)
      : WhichCardWillMoveWithMagic(card, pile, suit, moveSource), callback(std::move(onFinish)) {}
  AtFinish callback;
};

class BoardChannel::StartMagicButtonUseMagicAnimation : public BoardChannel {
 public:
  StartMagicButtonUseMagicAnimation(platform::Vector3 to, std::function<void()> onDone)
      : toPosition(to), callback(std::move(onDone)) {}
  platform::Vector3 toPosition;
  std::function<void()> callback;
};

class BoardChannel::ScoreUpdateEvent : public BoardChannel {
 public:
  ScoreUpdateEvent(std::int64_t newScore, std::int64_t previousScore, Player* user,
                   std::vector<RAVazuruzud::Card*> scoredCards, bool bonus)
      : oldScore(previousScore), score(newScore), player(user), cards(std::move(scoredCards)), isBonus(bonus) {}
  bool isPositive() const { return score > oldScore; }
  std::string functionName = "ScoreUpdateEvent";
  std::int64_t oldScore;
  std::int64_t score;
  Player* player;
  std::vector<RAVazuruzud::Card*> cards;
  bool isBonus;
};

class BoardChannel::AnimateBeingBehind : public BoardChannel {
 public:
  explicit AnimateBeingBehind(bool animate) : shouldAnimate(animate) {}
  bool shouldAnimate;
};

class BoardChannel::AtCardSendFirst : public BoardChannel {
 public:
  explicit AtCardSendFirst(RAVazuruzud::Card* sent) : card(sent) {}
  RAVazuruzud::Card* card;
};

}  // namespace Quenfold
