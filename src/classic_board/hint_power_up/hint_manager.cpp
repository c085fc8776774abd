/*
 * Listens to board and game events, asks the strategy for the current best hint and publishes the
 * result as a light state. Card moves, card turns and deck resets lead to a new check only between
 * the start of the game and its end or auto-win. A hint request takes a separate path: it asks the
 * strategy again and publishes an animation request, without looking at the light state.
 */
#include "classic_board/hint_power_up/hint_manager.h"

#include <string>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/hint.h"
#include "classic_board/hints/hint_strategy.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "round/game_channel.h"

namespace Quenfold::HintPowerUp {

// The strategy is borrowed, never deleted here, so it must outlive this manager's use of it; null
// is accepted and counts as having no hint.
HintManager::HintManager(std::shared_ptr<IEventBus> bus, HintStrategy* requestedStrategy)
    : solitaireBoardBus(std::move(bus)), hintStrategy(requestedStrategy) {
  Init();
}

HintManager::~HintManager() { RemoveListeners(); }

void HintManager::Init() {
  if (solitaireBoardBus) {
    IEventBus& bus = *solitaireBoardBus;
    bus.AddListener<BoardChannel::HintActionEvent>(this, [this](auto&) { AtHintAction(); });
    auto check = [this](auto&) {
      if (gameStarted) CheckHintState();
    };
    bus.AddListener<BoardChannel::AfterCardsReachedDestination>(this, check);
    bus.AddListener<BoardChannel::AfterCardTurnFace>(this, check);
    bus.AddListener<BoardChannel::DeckReset>(this, check);
    bus.AddListener<BoardChannel::UndoDeckReset>(this, check);
    bus.AddListener<BoardChannel::SendToFoundationAnimationStarted>(this, [this](auto&) {
      if (!gameStarted) return;
      // The flag makes CheckHintState return early, so card events during the animation can't
      // replace the Off published here. The finish event clears it first and then checks, or that
      // check would be skipped too.
      shouldIgnoreHintState = true;
      if (solitaireBoardBus) solitaireBoardBus->Publish(BoardChannel::HintStateEvent(HintState::Off));
    });
    bus.AddListener<BoardChannel::SendToFoundationAnimationFinished>(this, [this](auto&) {
      if (!gameStarted) return;
      shouldIgnoreHintState = false;
      CheckHintState();
    });
    // The light state freezes once auto-win plays the round out.
    bus.AddListener<BoardChannel::AutoWin>(this, [this](auto&) { gameStarted = false; });
  }
  IEventBus& master = EventBus::Instance();
  master.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    gameStarted = true;
    CheckHintState();
  });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtEndGame(); });
}

void HintManager::CheckHintState() {
  if (shouldIgnoreHintState) return;
  std::unique_ptr<Hint> hint = hintStrategy ? hintStrategy->getAvailableHint() : nullptr;
  HintState state = HintState::Disabled;
  if (hint) {
    // A card move or magic gives Lighted, a draw or a deck reset gives Off, and Disabled is left
    // for no hint at all.
    state = hint->type == HintType::DrawCard || hint->type == HintType::ResetDeck ? HintState::Off : HintState::Lighted;
  }
  if (solitaireBoardBus) solitaireBoardBus->Publish(BoardChannel::HintStateEvent(state));
}

void HintManager::AtHintAction() {
  std::unique_ptr<Hint> hint = hintStrategy ? hintStrategy->getAvailableHint() : nullptr;
  if (!hint) {
    Logger::Info(kNoHintMessage);
    return;
  }
  Logger::Info("AtHintAction Request hint animation of type " + HintTypeName(hint->type));
  // The event carries a raw pointer to a hint owned by this function, so listeners must not keep
  // it after the call returns.
  if (solitaireBoardBus) solitaireBoardBus->Publish(BoardChannel::HintAnimationRequestEvent(hint.get(), true));
}

void HintManager::AtEndGame() {
  gameStarted = false;
  // Must precede the reset, since removing the board listeners needs the bus pointer. The
  // destructor's later call then finds it null and touches only the global bus.
  RemoveListeners();
  solitaireBoardBus.reset();
}

void HintManager::RemoveListeners() {
  EventBus::Instance().RemoveAllListeners(this);
  if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(this);
}

}  // namespace Quenfold::HintPowerUp
