/*
 * Keeps the board's Hint input and its hint history in step with the card moves. AttachListeners
 * puts AtValidMove on a payload, and when that callback fires the strategy is asked for its best
 * hint and its best one without magic. The best decides whether the Hint input is locked, while
 * the kind of the plain one goes into the history that the AreLastHintsOfType checks read. The
 * history and lastHintType hold copied kinds, not hints, because both hints are released before
 * AtValidMove returns.
 */
#include "board/hints/hint_manager.h"

#include <algorithm>
#include <string>

#include "board/aids/input_blocker.h"
#include "board/hints/hint.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2::Hint {

namespace {

bool Contains(const std::vector<HintPowerUp::HintType>& types, HintPowerUp::HintType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

InputBlocker* BlockerOf(SolitaireBoardModel* board) {
  return board && board->managers ? board->managers->GetComponent<InputBlocker>() : nullptr;
}

}  // namespace

HintManager::HintManager(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  EventBus::Instance().AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
    if (!myBoard || !myBoard->myBus) return;
    // StartGame can arrive more than once for the same manager, so the old listener goes first;
    // otherwise each start would add another one.
    myBoard->myBus->RemoveAllListeners<BoardChannel::HintAnimationStart>(this);
    myBoard->myBus->AddListener<BoardChannel::HintAnimationStart>(
        this, [this](BoardChannel::HintAnimationStart& e) { lastHintType = e.type; });
  });
}

HintManager::~HintManager() = default;

void HintManager::AttachListeners(MovePayload& payload) {
  if (!myBoard || !RoundPhases::IsDealt(myBoard->Phase()) || payload.moveCardSource == MovePayload::Source::Hint) return;
  payload.afterCardFaceChangeCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
}

void HintManager::AtValidMove(MovePayload& payload) {
  if (!payload.IsCardMove() || !strategy) return;
  if (payload.moveCardSource == MovePayload::Source::Undo) {
    // An undo takes back the one entry its move had added.
    lastNonPowerUpHintTypes.RemoveLast();
    return;
  }
  if (payload.moveCardType == MovePayload::Type::Magic) {
    // This must compare before lastHintType is overwritten below, as it still holds what was
    // offered before this move.
    if (lastHintType == HintPowerUp::HintType::Magic) {
      EventBus::Instance().Publish(BoardV2Channel::MagicUsedWhileCurrentHintIsMagic());
    }
    lastNonPowerUpHintTypes.Clear();
  }

  // The best hint and the best without magic, found in one walk.
  Hint* best = nullptr;
  Hint* plain = nullptr;
  strategy->GetAvailableHintWithAndWithoutMagic(best, plain);
  // The kind is copied out before the release, since the hint may not be read afterwards. When
  // plain and best are the same object, only the release under best runs, so it is let go once.
  const std::optional<HintPowerUp::HintType> plainType = plain ? std::optional(plain->type) : std::nullopt;
  if (plain && plain != best) plain->ReleaseNow();

  InputBlocker* blocker = BlockerOf(myBoard);
  if (best) {
    lastHintType = best->type;
    best->ReleaseNow();
    if (blocker) blocker->UnlockItem(InputBlocker::BlockedComponent::Hint, this);
  } else {
    lastHintType.reset();
    if (blocker) blocker->LockItem(InputBlocker::BlockedComponent::Hint, this);
  }
  // An entry is added even when no plain hint exists, which keeps one entry per move for undo to
  // remove.
  lastNonPowerUpHintTypes.Add(plainType);
}

bool HintManager::AreLastHintsOfType(const std::vector<HintPowerUp::HintType>& requiredTypes, int numberOfMoves) const {
  if (numberOfMoves == 0) throw InvalidOperationException(kNoMovesError);
  const int count = lastNonPowerUpHintTypes.Count();
  if (count < numberOfMoves) return false;
  const auto& items = lastNonPowerUpHintTypes.items;
  // With 5 entries and numberOfMoves 3, this reads indices 2, 3 and 4.
  for (int i = count - numberOfMoves; i < count; ++i) {
    const auto& entry = items[static_cast<std::size_t>(i)];
    if (entry && !Contains(requiredTypes, *entry)) return false;
  }
  return true;
}

bool HintManager::AreLastHintsOfType(const std::vector<HintPowerUp::HintType>& requiredTypes) const {
  // An entry without a kind fails here, unlike in the overload with a move count. An empty history
  // gives true.
  return std::all_of(lastNonPowerUpHintTypes.begin(), lastNonPowerUpHintTypes.end(),
                     [&](const auto& entry) { return entry && Contains(requiredTypes, *entry); });
}

void HintManager::LogLastNonPowerUpHintTypes() const {
  std::string line = "Hints: " + std::to_string(lastNonPowerUpHintTypes.Count()) + " : ";
  for (const auto& entry : lastNonPowerUpHintTypes) {
    line += ": ";
    line += entry ? HintTypeName(*entry) : "null";
  }
  Logger::Info(line);
}

// The listeners on both buses capture this, so they are removed here along with the strategy.
void HintManager::CustomRelease() {
  lastNonPowerUpHintTypes.Clear();
  if (strategy) {
    strategy->Release();
    strategy.reset();
  }
  EventBus::Instance().RemoveAllListeners(this);
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(this);
}

}  // namespace Quenfold::BoardV2::Hint
