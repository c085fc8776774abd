#pragma once

#include <string>
#include <vector>

#include "board_view/views/board_view_component.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class CardView;
class PileView;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {
class MovePayload;
namespace Hint {
class Hint;
}
}  // namespace Quenfold::BoardV2

namespace Quenfold::BoardV2::Animations {

// Shows the board's hints: the card to move shakes and a fading copy of it flies to where it would
// land; a deck-reset hint shakes the draw pile; a magic hint makes the magic button glow. What it
// highlights stays highlighted until the hint is cancelled.
class HintAnimator : public BoardViewComponent {
 public:
  static constexpr float minScaleMagicAnimation = 0.9f;
  static constexpr float hintMoveAnimationDuration = 1.5f;
  static constexpr float hintMoveAnimationFinalAlpha = 0.3f;
  static constexpr const char* kCopyTemplate = "Card/Card";

  explicit HintAnimator(SolitaireBoardModel* board) : BoardViewComponent(board) {}
  ~HintAnimator() override;

  // The payload is a hint; it goes back to its pool when its animation ends.
  void AnimateHint(MovePayload& payload);
  // Finishes every running hint at once, takes every highlight off and stops the magic glow; tells
  // the board when anything was stopped.
  void CancelHintAnimation();
  void CustomRelease() override;

  // Shrinks to scaleMin and grows past 1 while it rocks about z, 0.96 s in all.
  static platform::Sequence DoHintRotateAnimation(platform::SceneObject& target, float scaleMin);

  std::vector<platform::Tween> runningHintAnimations;
  std::vector<PileView*> highlightedPiles;
  std::vector<CardView*> highlightedCards;

 private:
  void AnimateMoveHint(Hint::Hint& hint);
  void AnimateDeckResetHint(Hint::Hint& hint);
  CardView* CopyCardForHint(const Hint::Hint& hint);
  void HintAnimationStart(Hint::Hint& hint, platform::SceneObject* animated, platform::Tween sequence);
  void HintAnimationFinish(Hint::Hint& hint, platform::SceneObject* animated, platform::Tween sequence);
  // A sequence cut short lets its hint and its copy go; false for one that had completed, or when
  // the animator itself is going.
  bool HintAnimationKilled(Hint::Hint& hint, platform::SceneObject* copyObject, platform::Tween sequence);
  // Every sequence made, so none outlives the animator.
  void Keep(platform::Tween sequence);

  std::vector<platform::Tween> made_;
  // Completed sequences whose kill is still to come.
  std::vector<platform::Tween> finished_;
  bool destroying_ = false;
  std::string hintId_;
};

}  // namespace Quenfold::BoardV2::Animations
