/*
 * Checks moves against locked piles and completes accepted ones without showing any motion.
 * ValidateMove turns a refused move back to its source, and Animate then updates the drag state,
 * takes the payload's locks and hands it to the virtual PlayAnimation. FinishAnimation tells the
 * listeners, gives the locks back and lets the payload go. Here all of that happens within one
 * Animate call, so locks last only that long; a derived animator that finishes later holds them
 * until then.
 */
#include "board/model/board_animator_without_animations.h"

#include <algorithm>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board/model/move_payload.h"
#include "round/game_klondike_base.h"

namespace Quenfold::BoardV2 {

// A refused drag start leaves the flag false, while a drag end clears it whether or not the drop
// was valid.
void BoardDragHandler::OnDragStart(MovePayload& payload) { dragging_ = payload.isValid; }
void BoardDragHandler::OnDragEnd(MovePayload&) { dragging_ = false; }

BoardAnimatorWithoutAnimations::BoardAnimatorWithoutAnimations(SolitaireBoardModel* owner)
    : board(owner),
      animationDurations{{"player_deck_reset", 0.3f},
                         {"player_magic", 0.7f},
                         {"player_draw", 0.3f},
                         {"player_foundation", 0.6f},
                         {"player_default", 0.3f},
                         {"invalid_drag", 0.05f},
                         {"correct_drag", 0.05f},
                         {"flip_animation_delay", 0.1f},
                         {"arrange_pile", 0.15f},
                         {"light_card_grow", 0.1f},
                         {"magic_card_reveal", 0.5f},
                         {"magic_card_reveal_delay_before_move", 0.4f},
                         {"treasure_hunt_card_grow", 0.1f}} {
  // Set in the body because this field is declared before animationDurations; in the initializer
  // list it would read the table before it is built. It is a copy, so later changes to the table
  // do not reach it.
  magicCardRevealDuration = Duration("magic_card_reveal");
}

BoardAnimatorWithoutAnimations::~BoardAnimatorWithoutAnimations() = default;

float BoardAnimatorWithoutAnimations::Duration(std::string_view key) const {
  for (const auto& [k, seconds] : animationDurations) {
    if (k == key) return seconds;
  }
  return 0.0f;
}

float BoardAnimatorWithoutAnimations::GetCardAnimationDuration(const MovePayload& payload) const {
  using Type = MovePayload::Type;
  // Validity is checked before the kind: a refused drop takes 0.05 seconds and any other refused
  // payload 0.3, even a magic one.
  if (!payload.isValid) return Duration(payload.moveCardType == Type::DragEnd ? "invalid_drag" : "player_default");
  switch (payload.moveCardType) {
    case Type::PileToPile:
    case Type::CardTap:
      // A move to a foundation takes 0.6 seconds; one to another pile, or with no destination,
      // takes 0.3.
      return Duration(payload.destination && payload.destination->type == Pile::Type::Foundation ? "player_foundation"
                                                                                                 : "player_default");
    case Type::Magic:
    case Type::FreeMagic:
      return Duration("player_magic");
    case Type::DrawDeckReset:
      return Duration("player_deck_reset");
    case Type::DragEnd:
      return Duration("correct_drag");
    case Type::LightCardGrow:
      return Duration("light_card_grow");
    case Type::TreasureHuntCardGrow:
      return Duration("treasure_hunt_card_grow");
    default:
      return Duration("player_default");
  }
}

bool BoardAnimatorWithoutAnimations::IsPileLocked(const Pile* pile) const {
  if (!pile) return false;
  // Entries stay in the list after their last lock is given back, so finding the pile is not
  // enough; it must still have a holder.
  return std::any_of(lockedPiles_.begin(), lockedPiles_.end(),
                     [pile](const auto& entry) { return entry.first == pile && !entry.second.empty(); });
}

// Locks are counted by payload address: a payload that locked a pile twice must unlock it twice,
// and one payload cannot free another's lock. Unlocking without holding a lock leaves the holders
// as they were.
void BoardAnimatorWithoutAnimations::SetPileLocked(const Pile* pile, bool locked, const MovePayload& payload) {
  if (!pile) return;
  auto it = std::find_if(lockedPiles_.begin(), lockedPiles_.end(), [pile](const auto& entry) { return entry.first == pile; });
  if (it == lockedPiles_.end()) {
    lockedPiles_.emplace_back(pile, std::vector<const MovePayload*>{});
    // The append may reallocate the vector and makes the end iterator stale, so it is pointed at
    // the new last entry.
    it = std::prev(lockedPiles_.end());
  }
  std::vector<const MovePayload*>& holders = it->second;
  if (locked) {
    holders.push_back(&payload);
  } else if (auto held = std::find(holders.begin(), holders.end(), &payload); held != holders.end()) {
    holders.erase(held);
  }
}

// Both piles are tried without knowing which was locked; a pile this payload does not hold is left
// alone.
void BoardAnimatorWithoutAnimations::ReleaseLockedPiles(const MovePayload& payload) {
  SetPileLocked(payload.source.get(), false, payload);
  SetPileLocked(payload.destination.get(), false, payload);
}

void BoardAnimatorWithoutAnimations::TakeLocks(const MovePayload& payload) {
  if (payload.moveCardType == MovePayload::Type::DragStart && payload.isValid) {
    SetPileLocked(payload.source.get(), true, payload);
    return;
  }
  // While this lock is held, ValidateMove refuses player and controller moves from or to the
  // discard pile. If the controller or its board state is absent, no lock is taken.
  if (payload.IsCardMove() && payload.moveCardSource == MovePayload::Source::Magnet && payload.source &&
      payload.source->type == Pile::Type::DeckDiscard && board && board->boardController &&
      board->boardController->boardState && board->boardController->boardState->GetDrawPile().cards.empty()) {
    SetPileLocked(payload.source.get(), true, payload);
  }
}

bool BoardAnimatorWithoutAnimations::ValidateMove(MovePayload& payload) {
  bool locked = false;
  // Only the destination is tested for a drop, because the source may still be locked by the drag
  // start of the same drag.
  if (payload.moveCardType == MovePayload::Type::DragEnd) {
    // A drop back on its own pile is always taken.
    locked = payload.destination != payload.source && IsPileLocked(payload.destination.get());
  } else if (payload.moveCardSource == MovePayload::Source::PlayerInput ||
             payload.moveCardSource == MovePayload::Source::Controller) {
    // Payloads from other sources, such as undo or magnet moves, are not held back by locks.
    locked = IsPileLocked(payload.source.get()) || IsPileLocked(payload.destination.get());
  }
  // A refused move from pile A to locked pile B leaves with A as its destination, so it leads back
  // to where it came from.
  if (locked) payload.destination = payload.source;
  return !locked;
}

void BoardAnimatorWithoutAnimations::Animate(MovePayload& payload) {
  if (payload.moveCardType == MovePayload::Type::BatteryRefill || !payload.isValid) {
    // Refused payloads finish at once, so whoever waits for their animation is let go.
    if (payload.moveCardType == MovePayload::Type::DragStart) OnDragStart(payload);
    if (payload.moveCardType == MovePayload::Type::DragEnd) OnDragEnd(payload);
    // This path takes no locks, so there are none to give back. The payload must not be touched
    // after Release.
    payload.TriggerAnimationFinishedCallback();
    payload.Release();
    return;
  }
  if (payload.moveCardType == MovePayload::Type::DragStart) OnDragStart(payload);
  if (payload.moveCardType == MovePayload::Type::DragEnd) OnDragEnd(payload);
  // Locks have to be taken before PlayAnimation, which may finish and release the payload before
  // it returns; a lock taken afterwards would have nothing left to free it.
  TakeLocks(payload);
  PlayAnimation(payload);
}

void BoardAnimatorWithoutAnimations::PlayAnimation(MovePayload& payload) { FinishAnimation(payload); }

void BoardAnimatorWithoutAnimations::FinishAnimation(MovePayload& payload) {
  payload.TriggerAnimationFinishedCallback();
  // The payload's pile pointers are read here, so this has to come before the payload is released.
  ReleaseLockedPiles(payload);
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  // With no game instance the payload is released directly, like any payload that is not a face
  // change.
  if (payload.IsCardFaceChange() && game && !game->gameStarted()) {
    // Turned during the deal: nothing holds the payload once the board is done with it.
    payload.releaseAfterProcessing = true;
  } else {
    payload.Release();
  }
}

// Drops locks whoever holds them. A payload that finishes later finds no lock of its own, and
// giving it back then changes no holder.
void BoardAnimatorWithoutAnimations::CustomRelease() {
  lockedPiles_.clear();
  dragging_ = false;
}

}  // namespace Quenfold::BoardV2
