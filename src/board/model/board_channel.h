/*
 * Defines the messages that announce round results, timers, hints, undo, magic and score changes
 * on a card board. Each message is a struct nested in BoardChannel that also derives from it, so
 * the names are only declared inside the class and get their bodies below, once the base is
 * complete. A publisher fills a message through its constructor and a listener reads the public
 * fields. Cards, piles, players and scene objects travel as raw pointers that the messages do not
 * free, so they must outlive the handling of the message.
 */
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

class IRoundPlayer;
class CardPileModel;
class MovingPileModel;
class CardViewModel;
class CardPileViewModel;
struct QFPointerEventData;
// The fixed underlying type lets messages hold a CardSuit by value without seeing its enumerators;
// it must match the type in the full definition.
enum class CardSuit : std::int32_t;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud
namespace HintPowerUp {
class Hint;
}

// A forward declaration is enough even for the shared_ptr below, because a shared_ptr picks its
// deleter where the object is created.
class SmarterTimer;

// What happens on a card board, shared by the classic board and the live board. Messages travel
// on the bus of the board they concern. The classic board's own move messages are defined in
// board_channel_classic.h.
struct BoardChannel : GameEvent {
  // The classic board's move causes.
  enum class MoveCardSource : std::int32_t {
    // The values index the name table in board_channel.cpp. A new cause needs the next number and
    // a name at the same place in that table; without the name it prints as "UNKNOWN".
    DEALER = 0, PLAYER_INPUT = 1, MAGIC = 2, UNDO = 3, HINT = 4, AUTO_END = 5, MAGNET = 6, CONTROLLER = 7,
    FREE_MAGIC = 8
  };
  using AtFinish = std::function<void(bool success)>;
  // Returns static text that the caller must not free. It is never null, so it can be appended to
  // a string directly.
  static const char* MoveCardSourceName(MoveCardSource source);

  // A member of each object rather than a static, so every message builds its own copy of the
  // text.
  std::string channelName = "BoardChannel";

  // Round outcome and timers.
  struct PlayerSentAllCards;
  struct UserFinishedGame;
  struct UserGotStuck;
  struct CheckFaceDownCards;
  struct AutoWin;
  struct StartEndGameTimer;
  struct StartNarrowLossTimer;
  struct ElapsedEndGameTimer;
  struct Elapsed20SecondsTimer;
  struct EnableNewGameButton;
  // Hints.
  struct HintActionEvent;
  struct HintActionEventValid;
  struct AutoHintActionEvent;
  struct HintAnimationRequestEvent;
  struct HintAnimationStart;
  struct HintAnimationFinish;
  struct HintAnimationCancelled;
  struct HintStateEvent;
  // Undo.
  struct UndoActionEvent;
  struct UndoActionEventValid;
  struct UndoButtonChangeState;
  struct UndoDeckReset;
  // Magic and score.
  struct MagicActionEvent;
  struct MagicAtChanceActionEvent;
  struct MagicStateEvent;
  struct AnimateMagicButton;
  struct WhichCardWillMoveWithMagic;
  struct MoveCardWithMagic;
  struct StartMagicButtonUseMagicAnimation;
  struct ScoreUpdateEvent;
  struct AnimateBeingBehind;
  struct AtCardSendFirst;
  // Classic moves (board_channel_classic.h).
  struct MoveCardsFromPileToPile;
  struct MoveCardsFromPileToPileBeforeBoardAction;
  struct UpdateMoveCardViewsFromPileToPile;
  struct MoveCardsFromPileToPileWithAnimation;
  struct MoveCardsFromPileToPileAtIndex;
  struct MoveCardsFromPileToPileStart;
  struct AfterCardsReachedDestination;
  struct MoveCardFailed;
  struct MoveCardFromPileToPileFailed;
  struct AfterCardTurnFace;
  struct DeckReset;
  struct SendToFoundationAnimationStarted;
  struct SendToFoundationAnimationFinished;
  struct MovingPileAnimateTo;
  struct MovingPileStartDrag;
  struct MovingPileDrag;
  struct MovingPileEndDrag;
  struct TouchCard;
  struct TouchCardDiscarded;
  struct TouchCardSucceded;
  struct TouchCardFailed;
  struct RequestCardHighlight;
  struct RequestCardDehighlight;
  struct RequestPileHighlight;
  struct RequestPileDehighlight;
  struct AfterCardHighlightChanged;
  struct AfterPileHighlightChanged;
  struct GenerateCardsAfterDeal;
  struct BoardGeneratedCards;
  struct GridLayoutGroupUpdatedSpacing;
  struct SetInputTouchLocked;
};

// ---- Round outcome and timers ----

struct BoardChannel::PlayerSentAllCards : BoardChannel {
  explicit PlayerSentAllCards(IRoundPlayer* sentBy = nullptr) : player(sentBy) {}
  std::string functionName = "PlayerSentAllCards";
  // Null when the publisher names no player, so a listener has to test it before use.
  IRoundPlayer* player;
};

struct BoardChannel::UserFinishedGame : BoardChannel {
  // The finished and stuck flags are stored as passed; nothing here derives one from the other or
  // checks the pair.
  UserFinishedGame(IRoundPlayer* finishedBy, bool finished, bool gotStuck,
                   std::optional<ResultType> resultType = std::nullopt)
      : user(finishedBy), finished4k(finished), isStuck(gotStuck), customResultType(resultType) {}
  std::string functionName = "UserFinishedGame";
  IRoundPlayer* user;
  bool finished4k;
  bool isStuck;
  // Empty unless the publisher passes a result, which keeps "no custom result" apart from every
  // real ResultType value.
  std::optional<ResultType> customResultType;
};

struct BoardChannel::UserGotStuck : BoardChannel {
  explicit UserGotStuck(IRoundPlayer* stuck = nullptr) : user(stuck) {}
  std::string functionName = "UserGotStuck";
  IRoundPlayer* user;
};

struct BoardChannel::CheckFaceDownCards : BoardChannel {
  CheckFaceDownCards() = default;
  // The flag is not computed from the two counts: the publisher supplies all three and keeps them
  // in agreement.
  CheckFaceDownCards(bool hasFaceDown, std::int32_t playingCards, std::int32_t otherCards)
      : hasFaceDownCards(hasFaceDown), numberOfFaceDownPlayingCards(playingCards),
        numberOfFaceDownOtherCards(otherCards) {}
  bool hasFaceDownCards = false;
  std::int32_t numberOfFaceDownPlayingCards = 0;
  std::int32_t numberOfFaceDownOtherCards = 0;
};

struct BoardChannel::AutoWin : BoardChannel {
  // A plain AutoWin() does not ask for the search; the publisher has to pass true.
  explicit AutoWin(bool search = false) : searchFaceDownCards(search) {}
  bool searchFaceDownCards;
};

struct BoardChannel::StartEndGameTimer : BoardChannel {
  explicit StartEndGameTimer(IRoundPlayer* stuck, std::shared_ptr<SmarterTimer> endTimer = nullptr)
      : player(stuck), timer(std::move(endTimer)) {}
  IRoundPlayer* player;
  // Shared ownership: the timer stays alive at least as long as this message or a copy of it. Null
  // when the publisher passes none.
  std::shared_ptr<SmarterTimer> timer;
};

struct BoardChannel::StartNarrowLossTimer : BoardChannel {
  explicit StartNarrowLossTimer(std::int32_t timerMinutes) : minutes(timerMinutes) {}
  std::string functionName = "StartNarrowLossTimer";
  std::int32_t minutes;
};

struct BoardChannel::ElapsedEndGameTimer : BoardChannel {
  // Without an argument the player is null, as in the other messages whose player is optional.
  explicit ElapsedEndGameTimer(IRoundPlayer* elapsedFor = nullptr) : player(elapsedFor) {}
  std::string functionName = "ElapsedEndGameTimer";
  IRoundPlayer* player;
};

struct BoardChannel::Elapsed20SecondsTimer : BoardChannel {
  std::string functionName = "Elapsed20SecondsTimer";
};

struct BoardChannel::EnableNewGameButton : BoardChannel {
  // Enables by default, so switching the button off takes an explicit false.
  explicit EnableNewGameButton(bool enable = true) : enabled(enable) {}
  std::string functionName = "EnableNewGameButton";
  bool enabled;
};

// ---- Hints ----

struct BoardChannel::HintActionEvent : BoardChannel {
  std::string functionName = "HintActionEvent";
};

struct BoardChannel::HintActionEventValid : BoardChannel {
  std::string functionName = "HintActionEventValid";
};

struct BoardChannel::AutoHintActionEvent : BoardChannel {
  std::string functionName = "AutoHintActionEvent";
};

struct BoardChannel::HintAnimationRequestEvent : BoardChannel {
  // Tracking is on unless the publisher passes false as the second argument.
  explicit HintAnimationRequestEvent(HintPowerUp::Hint* requested, bool shouldTrack = true)
      : hint(requested), shouldBeTracked(shouldTrack) {}
  std::string functionName = "HintAnimationRequestEvent";
  HintPowerUp::Hint* hint;
  bool shouldBeTracked;
};

struct BoardChannel::HintAnimationStart : BoardChannel {
  // Start and finish carry the same pair of hint type and animated object, so a listener can match
  // an end to its beginning.
  HintAnimationStart(HintPowerUp::HintType hintType, platform::SceneObject* animated)
      : type(hintType), animatedObject(animated) {}
  HintPowerUp::HintType type;
  platform::SceneObject* animatedObject;
};

struct BoardChannel::HintAnimationFinish : BoardChannel {
  HintAnimationFinish(HintPowerUp::HintType hintType, platform::SceneObject* animated)
      : type(hintType), animatedObject(animated) {}
  HintPowerUp::HintType type;
  platform::SceneObject* animatedObject;
};

// Carries no hint type or object, unlike start and finish, so a listener can't tell from the
// message which animation was cancelled.
struct BoardChannel::HintAnimationCancelled : BoardChannel {};

struct BoardChannel::HintStateEvent : BoardChannel {
  explicit HintStateEvent(HintPowerUp::HintState hintState) : state(hintState) {}
  std::string functionName = "HintStateEvent";
  HintPowerUp::HintState state;
};

// ---- Undo ----

struct BoardChannel::UndoActionEvent : BoardChannel {
  // Payment is opt-in: UndoActionEvent() leaves payIfLimited false.
  explicit UndoActionEvent(bool pay = false) : payIfLimited(pay) {}
  std::string functionName = "UndoActionEvent";
  bool payIfLimited;
};

struct BoardChannel::UndoActionEventValid : BoardChannel {
  std::string functionName = "UndoActionEventValid";
};

struct BoardChannel::UndoButtonChangeState : BoardChannel {
  // There is no default here, so each publisher states the wanted button state.
  explicit UndoButtonChangeState(bool active) : shouldBeActive(active) {}
  std::string functionName = "UndoButtonChangeState";
  bool shouldBeActive;
};

struct BoardChannel::UndoDeckReset : BoardChannel {
  std::string functionName = "UndoDeckReset";
};

// ---- Magic and score ----

struct BoardChannel::MagicActionEvent : BoardChannel {
  MagicActionEvent() = default;
  explicit MagicActionEvent(bool drawTwo) : drawTwoCards(drawTwo) {}
  // This form leaves drawTwoCards at its default of false, and the form that takes only the flag
  // leaves the callback empty.
  explicit MagicActionEvent(AtFinish onFinish) : callback(std::move(onFinish)) {}
  MagicActionEvent(bool drawTwo, AtFinish onFinish) : callback(std::move(onFinish)), drawTwoCards(drawTwo) {}
  std::string functionName = "MagicActionEvent";
  // May be empty, and calling an empty std::function throws std::bad_function_call, so test it
  // before the call.
  AtFinish callback;
  bool drawTwoCards = false;
};

struct BoardChannel::MagicAtChanceActionEvent : BoardChannel {
  // Stored as given, with no range check or clamping.
  explicit MagicAtChanceActionEvent(std::int32_t probability) : probabilityToUseMagic(probability) {}
  std::int32_t probabilityToUseMagic;
};

struct BoardChannel::MagicStateEvent : BoardChannel {
  explicit MagicStateEvent(MagicPowerUp::MagicState magicState) : state(magicState) {}
  std::string functionName = "MagicStateEvent";
  MagicPowerUp::MagicState state;
};

struct BoardChannel::AnimateMagicButton : BoardChannel {};

// Only magic moves name the card they send: any other source raises.
struct BoardChannel::WhichCardWillMoveWithMagic : BoardChannel {
  // The text of the exception thrown by the constructor, kept as a named constant beside the rule
  // it describes.
  static constexpr const char* kSourceError =
      "WhichCardWillMoveWithMagic event only supports MoveCardSource.MAGIC and MoveCardSource.FREE_MAGIC";
  // Defined in the .cpp file, which is where the exception header is included. When it throws, no
  // message exists, so a publisher can't send a half-valid one.
  WhichCardWillMoveWithMagic(RAVazuruzud::Card* card, CardPileModel* pile, CardSuit suit, MoveCardSource moveSource);
  RAVazuruzud::Card* cardToMoveWithMagic;
  CardPileModel* fromPile;
  CardSuit cardsuit;
  MoveCardSource source;
};

// Inherits the source check: with UNDO, for example, the base constructor throws before the
// callback is stored.
struct BoardChannel::MoveCardWithMagic : BoardChannel::WhichCardWillMoveWithMagic {
  MoveCardWithMagic(RAVazuruzud::Card* card, CardPileModel* pile, CardSuit suit, MoveCardSource moveSource,
                    AtFinish onFinish)
      : WhichCardWillMoveWithMagic(card, pile, suit, moveSource), callback(std::move(onFinish)) {}
  // Takes a success flag, so the receiver can report a failed move as well as a finished one. It
  // may be empty.
  AtFinish callback;
};

struct BoardChannel::StartMagicButtonUseMagicAnimation : BoardChannel {
  // The callback here takes no argument, unlike AtFinish, so it can tell that the animation is
  // done but not whether it succeeded.
  StartMagicButtonUseMagicAnimation(platform::Vector3 to, std::function<void()> onDone)
      : toPosition(to), callback(std::move(onDone)) {}
  platform::Vector3 toPosition;
  std::function<void()> callback;
};

struct BoardChannel::ScoreUpdateEvent : BoardChannel {
  // The new score comes first in the parameters, while the fields hold the old one first.
  // ScoreUpdateEvent(150, 100, ...) gives score 150 and oldScore 100; since both are plain
  // integers, swapping them still compiles and turns a gain into a loss.
  ScoreUpdateEvent(std::int64_t newScore, std::int64_t previousScore, IRoundPlayer* user,
                   std::vector<RAVazuruzud::Card*> scoredCards, bool bonus)
      : oldScore(previousScore), score(newScore), player(user), cards(std::move(scoredCards)), isBonus(bonus) {}
  // Strictly greater: 150 after 100 is positive, while an unchanged score or a drop is not.
  bool isPositive() const { return score > oldScore; }
  std::string functionName = "ScoreUpdateEvent";
  std::int64_t oldScore;
  std::int64_t score;
  IRoundPlayer* player;
  // The message owns this list but not the cards it points to.
  std::vector<RAVazuruzud::Card*> cards;
  bool isBonus;
};

struct BoardChannel::AnimateBeingBehind : BoardChannel {
  // One message serves both directions: true asks for the animation and false withdraws it.
  explicit AnimateBeingBehind(bool animate) : shouldAnimate(animate) {}
  bool shouldAnimate;
};

struct BoardChannel::AtCardSendFirst : BoardChannel {
  explicit AtCardSendFirst(RAVazuruzud::Card* sent) : card(sent) {}
  RAVazuruzud::Card* card;
};

}  // namespace Quenfold
