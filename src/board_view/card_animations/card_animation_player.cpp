/*
 * Changes the speed of a player's stored tweens and tells its subscribers when a showing has
 * ended.
 */
#include "board_view/card_animations/card_animation_player.h"

#include <algorithm>

namespace Quenfold::CardAnimations {

void CardAnimationPlayer::SetTweensTimeScale(float timeScale) {
  if (!animationTweens) return;
  for (platform::Tween& tween : *animationTweens) tween.SetTimeScale(timeScale);
}

void CardAnimationPlayer::AddAnimationFinished(const void* owner, AnimationFinishedEvent callback) {
  onAnimationFinished_.emplace_back(owner, std::move(callback));
}

void CardAnimationPlayer::RemoveAnimationFinished(const void* owner) {
  // An owner may have subscribed more than once; all its entries go.
  std::erase_if(onAnimationFinished_, [owner](const auto& entry) { return entry.first == owner; });
}

void CardAnimationPlayer::Finished() {
  // Runs before the callbacks, so a subscriber finds the player already released.
  Release();
  // Taken first: a subscriber may subscribe again for the next showing.
  auto listeners = std::move(onAnimationFinished_);
  // A moved-from vector has no guaranteed content, so it is emptied before callbacks can add to
  // it.
  onAnimationFinished_.clear();
  for (auto& [owner, callback] : listeners) {
    if (callback) callback();
  }
}

}  // namespace Quenfold::CardAnimations
