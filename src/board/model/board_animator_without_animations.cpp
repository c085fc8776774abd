#include "board/model/board_animator_without_animations.h"

#include <algorithm>

#include "board/cards/pile.h"
#include "board/model/move_payload.h"
#include "round/game_klondike_base.h"

namespace Quenfold::BoardV2 {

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
  if (payload.IsMagicMove()) return Duration("player_magic");
  if (payload.moveCardType == MovePayload::Type::DrawDeckReset) return Duration("player_deck_reset");
  if (payload.source && payload.source->type == Pile::Type::DeckDraw) return Duration("player_draw");
  if (payload.destination && payload.destination->type == Pile::Type::Foundation) return Duration("player_foundation");
  return Duration("player_default");
}

bool BoardAnimatorWithoutAnimations::IsPileLocked(const Pile* pile) const {
  if (!pile) return false;
  return std::any_of(locks_.begin(), locks_.end(), [pile](const auto& lock) { return lock.first == pile; });
}

void BoardAnimatorWithoutAnimations::Lock(const Pile* pile) {
  if (!pile) return;
  for (auto& [locked, count] : locks_) {
    if (locked == pile) {
      ++count;
      return;
    }
  }
  locks_.emplace_back(pile, 1);
}

void BoardAnimatorWithoutAnimations::Unlock(const Pile* pile) {
  for (auto it = locks_.begin(); it != locks_.end(); ++it) {
    if (it->first != pile) continue;
    if (--it->second == 0) locks_.erase(it);
    return;
  }
}

void BoardAnimatorWithoutAnimations::LockPiles(const MovePayload& payload) {
  Lock(payload.source.get());
  if (payload.destination != payload.source) Lock(payload.destination.get());
}

bool BoardAnimatorWithoutAnimations::ValidateMove(MovePayload& payload) {
  bool locked = false;
  if (payload.moveCardType == MovePayload::Type::DragEnd) {
    locked = payload.destination != payload.source && IsPileLocked(payload.destination.get());
  } else if (payload.moveCardSource == MovePayload::Source::PlayerInput ||
             payload.moveCardSource == MovePayload::Source::Controller) {
    locked = IsPileLocked(payload.source.get()) || IsPileLocked(payload.destination.get());
  }
  if (locked) payload.destination = payload.source;
  return !locked;
}

void BoardAnimatorWithoutAnimations::Animate(MovePayload& payload) {
  if (payload.moveCardType == MovePayload::Type::BatteryRefill || !payload.isValid) {
    // Refused payloads finish at once, so whoever waits for their animation is let go.
    if (payload.moveCardType == MovePayload::Type::DragStart) OnDragStart(payload);
    if (payload.moveCardType == MovePayload::Type::DragEnd) OnDragEnd(payload);
    payload.TriggerAnimationFinishedCallback();
    payload.Release();
    return;
  }
  if (payload.moveCardType == MovePayload::Type::DragStart) OnDragStart(payload);
  if (payload.moveCardType == MovePayload::Type::DragEnd) OnDragEnd(payload);
  LockPiles(payload);
  PlayAnimation(payload);
}

void BoardAnimatorWithoutAnimations::PlayAnimation(MovePayload& payload) { FinishAnimation(payload); }

void BoardAnimatorWithoutAnimations::FinishAnimation(MovePayload& payload) {
  payload.TriggerAnimationFinishedCallback();
  Unlock(payload.source.get());
  if (payload.destination != payload.source) Unlock(payload.destination.get());
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (payload.IsCardFaceChange() && game && !game->gameStarted()) {
    // Turned during the deal: nothing holds the payload once the board is done with it.
    payload.releaseAfterProcessing = true;
  } else {
    payload.Release();
  }
}

void BoardAnimatorWithoutAnimations::CustomRelease() {
  locks_.clear();
  dragging_ = false;
}

}  // namespace Quenfold::BoardV2
