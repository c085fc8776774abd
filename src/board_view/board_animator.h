#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "board/model/board_animator_without_animations.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class CardView;
class SolitaireBoardView;
}  // namespace Quenfold

namespace Quenfold::BoardV2::Animations {

class HintAnimator;

// The animator of a board the user plays. Before the round has started it places cards at once,
// like its base; then every processed move is tweened: the cards fly from where they were shown to
// their new slots (growing on their way to a foundation, moving fast after a drop), a refused tap or
// drag start shakes the card, a card that changes its face turns over, and hints shake and fly. A
// payload finishes, and lets its piles go, when the last of its card tweens has finished.
class BoardAnimator : public BoardAnimatorWithoutAnimations {
 public:
  static constexpr float flipAnimationDuration = 0.2f;
  static constexpr float growAnimationMaxSize = 1.25f;
  static constexpr float oneFrameDelay = 0.1f;
  static constexpr int wrongAnimationLoops = 2;
  static constexpr float wrongAnimationLoopDuration = 0.04f;
  static constexpr float wrongAnimationDistancePercentage = 0.05f;
  static constexpr float allCardFadeInDelay = 1.0f;
  static constexpr float allCardFadeInDuration = 0.75f;
  static constexpr float allCardFadeOutDuration = 0.75f;

  using Callback = std::function<void()>;

  explicit BoardAnimator(SolitaireBoardModel* board);
  ~BoardAnimator() override;

  // Makes the boards of the animated kind use this animator.
  static void Register();

  void Animate(MovePayload& payload) override;
  void CustomRelease() override;
  void CancelHintAnimation() override;

  virtual void ArrangeAllPiles();
  virtual void ArrangePile(Pile& pile, bool updateUI);
  // Lays the pile out as it stood right after the payload's move, so an animation that sets off
  // after later moves still starts from the right slots.
  void ArrangePileUsingBoardState(Pile& pile, const MovePayload& payload, bool updateUI);

  // Every card of the board made see-through, before the round's fade-in.
  void HideAllCards();
  // The foundations and decks first, then the tableau row by row; each group fades together.
  std::vector<std::vector<CardView*>> GetFadeAnimationOrder();
  // After a 1 s pause the groups fade in, one step apart; the finish callback comes after the last.
  void FadeInAllCards(Callback startCallback, Callback finishCallback);
  // The groups fade out from the last to the first, the piles' places shown again.
  void FadeOutAllCards(Callback callback);
  virtual void EnablePilesBackground();

  // The card tweens still running per payload.
  std::vector<std::pair<const MovePayload*, int>> runningInternalAnimations;
  // Valid drag starts whose drag has not ended yet; they hold their pile's lock.
  std::vector<MovePayload*> currentDraggingPayloads;
  bool revealMagicAnimationRunning = false;
  // A deck reset is being animated: the undo, draw and magic inputs are unclickable, and draws
  // (with their card turns) wait until it has ended.
  bool deckDrawAnimationRunning = false;
  std::unique_ptr<HintAnimator> hintAnimator;

 protected:
  void PlayAnimation(MovePayload& payload) override;
  void OnDragStart(MovePayload& payload) override;
  void OnDragEnd(MovePayload& payload) override;

  SolitaireBoardView* myBoardView() const;

 private:
  bool GameStarted() const;
  // A valid payload, by type.
  void AnimateValid(MovePayload& payload);
  // A refused payload after the round has started.
  void AnimateRefused(MovePayload& payload);
  // Raises animationFinished, lets go of the piles a valid payload holds and releases the payload.
  void CleanupMovePayloadAtAnimationFinish(MovePayload& payload);

  // The cards fly from where they are shown to their slots after the payload's start delay and one
  // frame's pause; with `grow` they grow to 1.25 and back on the way.
  platform::Sequence AnimateCardsMove(MovePayload& payload, float duration, bool grow);
  void DoCardMoveRegular(MovePayload& payload, float duration);
  void DoMagic(MovePayload& payload, float duration);
  void ReleaseDragStartAnimation(const MovePayload& dragEnd);
  // The discard pile's first card slides onto the draw pile, the others are put there at once.
  void DoDrawDeckReset(MovePayload& payload, float duration);
  // Starts what waited for the deck reset.
  void PlayAfterDeckReset();
  // Ends at once a deck reset still sliding and what waited for it: turns jump to their end, moves
  // finish where their cards stand.
  void EmptyDeckResetQueue();
  // The first card shakes sideways; none when the card is face down or a one-way foundation holds it.
  platform::Sequence AnimateWrongMove(MovePayload& payload);
  // The card turns edge-on, shows its new face and turns back.
  platform::Sequence AnimateCardFlip(MovePayload& payload, float duration);

  void AddInternalTween(const MovePayload& payload);
  void InternalTweenFinished(MovePayload& payload);
  // Kills what runs on the card and marks the new tween as its own; input stays off until the
  // last tween on the card has ended.
  void StartCardAnimation(CardView& view, platform::Tween tween);
  void EndCardAnimation(CardView& view, platform::Tween tween);
  // The card's graphics onto the animation layer where they are shown, and back into the card.
  void LiftOntoAnimationLayer(CardView& view);
  static void PutBack(CardView& view);
  platform::Tween FadeTo(CardView& view, float alpha, float duration);

  std::vector<std::pair<CardView*, platform::Tween>> cardTweens_;
  platform::Sequence deckReset_;
  // Turns and moves waiting for the deck reset; a move names its payload.
  std::vector<std::pair<platform::Sequence, MovePayload*>> afterDeckReset_;
  // Moves whose cards have not taken off yet.
  std::vector<std::pair<platform::Tween, MovePayload*>> pendingMoves_;
  std::vector<platform::Tween> fades_;
};

}  // namespace Quenfold::BoardV2::Animations
