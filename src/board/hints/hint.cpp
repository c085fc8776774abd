/*
 * Builds the pooled payloads that stand for proposed moves and hands them back to the pool. The
 * factories share Make, which marks each payload as coming from a hint; other code tests that mark
 * to tell hints from the player's moves.
 */
#include "board/hints/hint.h"

namespace Quenfold::BoardV2::Hint {

namespace {

Hint* Make(HintPowerUp::HintType type, MovePayload::Type payloadType) {
  Hint* hint = MovePayload::ObjectPool::Get<Hint>();
  hint->type = type;
  hint->moveCardType = payloadType;
  hint->moveCardSource = MovePayload::Source::Hint;
  return hint;
}

// Card and draw hints both travel as a CardTap, so only the hint type tells them apart.
Hint* MakeCardMove(HintPowerUp::HintType type, const CardPtr& card, const PilePtr& source, const PilePtr& destination) {
  Hint* hint = Make(type, MovePayload::Type::CardTap);
  hint->cards.assign(1, card);
  hint->source = source;
  hint->destination = destination;
  return hint;
}

}  // namespace

Hint* Hint::CardHint(const CardPtr& card, const PilePtr& source, const PilePtr& destination) {
  return MakeCardMove(HintPowerUp::HintType::CardMove, card, source, destination);
}

Hint* Hint::DrawHint(const CardPtr& card, const PilePtr& source, const PilePtr& destination) {
  return MakeCardMove(HintPowerUp::HintType::DrawCard, card, source, destination);
}

Hint* Hint::MagicHint() { return Make(HintPowerUp::HintType::Magic, MovePayload::Type::Magic); }

Hint* Hint::DeckResetHint() { return Make(HintPowerUp::HintType::ResetDeck, MovePayload::Type::DrawDeckReset); }

void Hint::ReleaseNow() {
  // Set before the call, so that the flag is already in place when processing finishes.
  releaseAfterProcessing = true;
  FinishedProcessing();
}

}  // namespace Quenfold::BoardV2::Hint
