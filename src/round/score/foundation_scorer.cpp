/*
 * Turns moves onto a foundation into score changes and holds them back until the move's animation
 * ends. AttachListeners hooks both moments of a payload: at the valid move the card is filtered,
 * struck off the board's waiting cards and passed to the derived scorer, which calls Hold; at the
 * end of the animation the held changes go out on the board's bus. The payload's address is the
 * key between the two steps, so both callbacks must get the same payload object.
 */
#include "round/score/foundation_scorer.h"

#include <cstddef>

#include <algorithm>

#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "round/score/player_score_bonus_cards_board_v2.h"

namespace Quenfold::BoardV2::Score {

using Source = MovePayload::Source;

void FoundationScorer::AttachListeners(MovePayload& payload) {
  if (payload.moveCardSource == Source::Dealer || payload.moveCardSource == Source::Hint) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
  payload.animationFinished.Add(this, [this](MovePayload& p) { AtAnimationFinished(p); });
}

bool FoundationScorer::IsScoringMove(const MovePayload& payload) {
  if (!payload.IsCardMove() || !payload.destination || payload.destination->type != Pile::Type::Foundation) {
    return false;
  }
  // MoveHistoryDealer is a source apart from Dealer, so it also passes the test in AttachListeners
  // and a replayed move scores like a played one.
  switch (payload.moveCardSource) {
    case Source::PlayerInput:
    case Source::AutoEnd:
    case Source::Magnet:
    case Source::MoveHistoryDealer:
      return payload.HasCards();
    default:
      return false;
  }
}

void FoundationScorer::AtValidMove(MovePayload& payload) {
  if (!IsScoringMove(payload) || !myBoard || !myBoard->managers) return;
  auto* bonusCards = myBoard->managers->GetComponent<PlayerScoreBonusCardsBoardV2>();
  // Asking for the bonus strikes the card off, so this comes after all the other tests: a move
  // turned down later would have used up the card's only chance to score.
  if (!bonusCards || !bonusCards->GetOneTimeBonusFor(payload.cards.front().get())) return;
  AfterMoveCardUpToFoundation(payload);
}

namespace {
// The scores of the moves whose animations overlap, each a card's points and the kings' bonus.
constexpr std::size_t kOverlappingMoves = 8;
}  // namespace

FoundationScorer::FoundationScorer(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {
  // Made with the board, so its first scores allocate nothing.
  movePayloadsWithScore.reserve(kOverlappingMoves);
  spareChanges_.reserve(kOverlappingMoves);
  // Two lists are ready from the start; more join as published moves hand theirs back, up to
  // kOverlappingMoves.
  for (int i = 0; i < 2; ++i) {
    spareChanges_.emplace_back();
    spareChanges_.back().reserve(2);
  }
}

void FoundationScorer::Hold(const MovePayload& payload, std::vector<ScoreData> changes) {
  auto it = std::find_if(movePayloadsWithScore.begin(), movePayloadsWithScore.end(),
                         [&payload](const auto& entry) { return entry.first == &payload; });
  // A second Hold for the same payload replaces the first, so one animation publishes one list.
  if (it != movePayloadsWithScore.end()) {
    it->second = std::move(changes);
  } else {
    movePayloadsWithScore.emplace_back(&payload, std::move(changes));
  }
}

void FoundationScorer::AtAnimationFinished(MovePayload& payload) {
  auto it = std::find_if(movePayloadsWithScore.begin(), movePayloadsWithScore.end(),
                         [&payload](const auto& entry) { return entry.first == &payload; });
  if (it == movePayloadsWithScore.end()) return;
  // The list is taken out and its entry erased before anything is published, because a listener
  // that leads to another Hold could reallocate the vector and leave the iterator dangling.
  std::vector<ScoreData> changes = std::move(it->second);
  movePayloadsWithScore.erase(it);
  if (myBoard && myBoard->myBus) {
    for (const ScoreData& change : changes) {
      BoardV2Channel::ScoreUpdateEvent e(change.currentScore, change.oldScore, myBoard->player, &payload, false);
      myBoard->myBus->Publish(e);
    }
  }
  // Clearing keeps the buffer, which is the part worth handing on to the next SpareChanges call.
  changes.clear();
  // A few cover the moves whose animations overlap.
  if (changes.capacity() > 0 && spareChanges_.size() < kOverlappingMoves) spareChanges_.push_back(std::move(changes));
}

std::vector<FoundationScorer::ScoreData> FoundationScorer::SpareChanges() {
  if (spareChanges_.empty()) {
    std::vector<ScoreData> fresh;
    // A card's points and the four kings' bonus.
    fresh.reserve(2);
    return fresh;
  }
  std::vector<ScoreData> spare = std::move(spareChanges_.back());
  spareChanges_.pop_back();
  return spare;
}

// Held changes are dropped unpublished; an animation that ends afterwards finds no entry and does
// nothing.
void FoundationScorer::ReleaseScores() {
  movePayloadsWithScore.clear();
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold::BoardV2::Score
