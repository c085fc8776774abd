/*
 * Searches a board for the next hint, first among card moves and then among draw, deck reset and
 * magic. Card moves come from lists of conditions, each tried over the pile pairs that suit its
 * kind, and the first match ends the search. The basic strategy decides from the board and the
 * magic state alone. The derived one also weighs the magic balance, the number of face-down cards
 * and a history of proposals, which it extends whenever the board bus reports a move between
 * piles.
 */
#include "classic_board/hints/hint_strategy.h"

#include <string>

#include "board/model/board_channel_classic.h"
#include "classic_board/model/board_state.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/magic/magic_manager.h"
#include "round/players/player.h"

namespace Quenfold::HintPowerUp {

// The order of insertion is the order of priority within each list. A null board is allowed: the
// conditions are still built, but the search methods return before using them.
HintStrategy::HintStrategy(RAVazuruzud::SolitaireBoardModel* board) : boardModel(board) {
  foundationMoves.push_back(std::make_unique<HintCondition::CardsToFoundation>(board));
  pileMoves.push_back(std::make_unique<HintCondition::UnlockCardOrEmptySpace>(board));
  pileMoves.push_back(std::make_unique<HintCondition::MoveKingFromPile>(board));
  discardMoves.push_back(std::make_unique<HintCondition::MoveKingFromDiscard>(board));
  discardMoves.push_back(std::make_unique<HintCondition::MoveCardFromDiscard>(board));
  if (boardModel != nullptr && boardModel->myBus)
    boardModel->myBus->AddListener<BoardChannel::MagicStateEvent>(
        this, [this](BoardChannel::MagicStateEvent& e) { AtMagicStateEvent(e); });
}

void HintStrategy::AtMagicStateEvent(const BoardChannel::MagicStateEvent& e) {
  magicStateEnabled = e.state == MagicPowerUp::MagicState::Enabled;
}

// Tries the discard pile against each foundation before any tableau pile, so a discard card wins
// when both could go up.
std::unique_ptr<Hint> HintStrategy::CheckFoundation(const ICondition& condition) const {
  auto tryFrom = [&](CardPileModel* from) -> std::unique_ptr<Hint> {
    for (const auto& [suit, foundation] : boardModel->pileFoundations)
      if (auto hint = condition.Evaluate(from, foundation)) return hint;
    return nullptr;
  };
  if (auto hint = tryFrom(boardModel->pileDiscard)) return hint;
  for (CardPileModel* tableau : boardModel->pilesTableau)
    if (auto hint = tryFrom(tableau)) return hint;
  return nullptr;
}

// Tries both directions of a pair, since the first pile is the source and the second the target;
// with 7 piles that is up to 7 x 6 = 42 evaluations per condition.
std::unique_ptr<Hint> HintStrategy::CheckPile(const ICondition& condition) const {
  for (CardPileModel* a : boardModel->pilesTableau)
    for (CardPileModel* b : boardModel->pilesTableau)
      if (a != b)
        if (auto hint = condition.Evaluate(a, b)) return hint;
  return nullptr;
}

std::unique_ptr<Hint> HintStrategy::CheckDiscard(const ICondition& condition) const {
  for (CardPileModel* b : boardModel->pilesTableau)
    if (auto hint = condition.Evaluate(boardModel->pileDiscard, b)) return hint;
  return nullptr;
}

// Goes through foundation moves, then moves between tableau piles, then discard moves. A condition
// is tried on all its pairs before the next one starts, so a late match of UnlockCardOrEmptySpace
// still beats an early one of MoveKingFromPile.
std::unique_ptr<Hint> HintStrategy::getAvailableCardMove() const {
  if (boardModel == nullptr) return nullptr;
  for (const auto& condition : foundationMoves)
    if (auto hint = CheckFoundation(*condition)) return hint;
  for (const auto& condition : pileMoves)
    if (auto hint = CheckPile(*condition)) return hint;
  for (const auto& condition : discardMoves)
    if (auto hint = CheckDiscard(*condition)) return hint;
  return nullptr;
}

std::unique_ptr<Hint> HintStrategy::getAvailableHint() {
  if (boardModel == nullptr) return nullptr;
  if (auto move = getAvailableCardMove()) return move;
  const int resets = boardModel->boardState ? boardModel->boardState->numFlipsSinceLastFoundationMove : 0;
  // After two flips without a foundation move, magic goes ahead of drawing; with fewer it waits
  // until neither a draw nor a reset is possible.
  if (resets >= 2 && magicStateEnabled) return Hint::GetMagicHint();
  const int draw = boardModel->pileDraw->GetCardsCount();
  const int discard = boardModel->pileDiscard->GetCardsCount();
  if (draw >= 1) return Hint::GetDrawHint(boardModel->pileDraw->GetLastCard(), boardModel->pileDraw, boardModel->pileDiscard);
  // A single discard card doesn't justify a reset. With draw 0 and discard 1 the result is magic
  // if enabled, else null.
  if (discard >= 2) return Hint::GetDeckResetHint(boardModel->pileDraw);
  if (magicStateEnabled) return Hint::GetMagicHint();
  const bool local = boardModel->player != nullptr && boardModel->player->IsLocalPlayer();
  Logger::Info("getAvailableHint return NULL discard:" + std::to_string(discard) + " draw:" + std::to_string(draw) +
               " magic state: " + (magicStateEnabled ? "True" : "False") + " isLocalPlayer: " +
               (local ? "True" : "False"));
  return nullptr;
}

HintStrategyOrlun::HintStrategyOrlun(RAVazuruzud::SolitaireBoardModel* board) : HintStrategy(board) {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) { magicManager = e.Instance(); });
  // Called for its side effect: the hint is thrown away, but its type goes into lastHintTypes.
  if (boardModel != nullptr && boardModel->myBus)
    boardModel->myBus->AddListener<BoardChannel::MoveCardsFromPileToPile>(
        this, [this](auto&) { GetAvailableHintWithoutMagic(); });
}

// The global bus can outlive this object, and its listener captures this.
HintStrategyOrlun::~HintStrategyOrlun() { EventBus::Instance().RemoveAllListeners(this); }

// Each call adds one history entry, even when nothing is found, so an extra call from elsewhere
// would distort the count of moves. On a null board both pile counts are 0, which keeps the draw
// and reset branches from touching it.
std::unique_ptr<Hint> HintStrategyOrlun::GetAvailableHintWithoutMagic() {
  std::unique_ptr<Hint> found = getAvailableCardMove();
  if (!found && GetNumberOfCardsInDrawPile() >= 1)
    found = Hint::GetDrawHint(boardModel->pileDraw->GetLastCard(), boardModel->pileDraw, boardModel->pileDiscard);
  if (!found && GetNumberOfCardsInDiscardPile() >= 2) found = Hint::GetDeckResetHint(boardModel->pileDraw);
  lastHintTypes.Add(found ? std::optional<HintType>(found->type) : std::nullopt);
  return found;
}

// One card move, or one empty entry, among the stored ones is enough for false. The count matters
// as well: 14 draws in a row pass the loop but fail 14 >= 15.
bool HintStrategyOrlun::AreLastHintsDrawReset() const {
  for (int i = 0; i < lastHintTypes.Count(); ++i) {
    const auto& entry = lastHintTypes[static_cast<std::size_t>(i)];
    if (!entry || (*entry != HintType::DrawCard && *entry != HintType::ResetDeck)) return false;
  }
  return lastHintTypes.Count() >= numberOfDeckMoves;
}

// Reads as 0 until the manager has been provided, which blocks both magic branches of
// getAvailableHint.
std::int64_t HintStrategyOrlun::GetMagicQuantity() const {
  return magicManager != nullptr ? magicManager->GetAvailableCurrency() : 0;
}

int HintStrategyOrlun::GetNumberOfFaceDownCards() const {
  int count = 0;
  if (boardModel != nullptr)
    for (const CardPileModel* tableau : boardModel->pilesTableau) count += static_cast<int>(tableau->GetFaceDownCards().size());
  return count;
}

int HintStrategyOrlun::GetNumberOfCardsInDrawPile() const {
  return boardModel != nullptr ? boardModel->pileDraw->GetCardsCount() : 0;
}

int HintStrategyOrlun::GetNumberOfCardsInDiscardPile() const {
  return boardModel != nullptr ? boardModel->pileDiscard->GetCardsCount() : 0;
}

// Only reads the history and never adds to it, so asking repeatedly between moves doesn't bring
// magic closer.
std::unique_ptr<Hint> HintStrategyOrlun::getAvailableHint() {
  if (boardModel == nullptr) return nullptr;
  if (auto move = getAvailableCardMove()) return move;
  const int resets = boardModel->boardState ? boardModel->boardState->numFlipsSinceLastFoundationMove : 0;
  // All five conditions must hold for magic to go ahead of a draw. With 3 flips, 2 face-down cards
  // and a balance of 1, a card move still in the history means a draw is proposed instead, if the
  // draw pile has a card.
  if (magicStateEnabled && GetMagicQuantity() >= 1 && GetNumberOfFaceDownCards() >= 2 && resets >= 2 &&
      AreLastHintsDrawReset())
    return Hint::GetMagicHint();
  if (GetNumberOfCardsInDrawPile() >= 1)
    return Hint::GetDrawHint(boardModel->pileDraw->GetLastCard(), boardModel->pileDraw, boardModel->pileDiscard);
  if (GetNumberOfCardsInDiscardPile() >= 2) return Hint::GetDeckResetHint(boardModel->pileDraw);
  // The last resort asks for more face-down cards than the early branch, 3 instead of 2, but needs
  // no flips or history. With both piles empty and 2 face-down cards the result is null.
  if (magicStateEnabled && GetMagicQuantity() >= 1 && GetNumberOfCardsInDrawPile() == 0 &&
      GetNumberOfCardsInDiscardPile() <= 1 && GetNumberOfFaceDownCards() >= 3)
    return Hint::GetMagicHint();
  return nullptr;
}

}  // namespace Quenfold::HintPowerUp
