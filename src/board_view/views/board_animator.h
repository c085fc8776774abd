#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_view/animations/animation_queue.h"
#include "board_view/views/board_animator_without_animations.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::BoardV2::Animations {

class HintAnimator;
class LightCardAnimator;
class TheTreasureHuntCardAnimator;

// The animator of a board the user plays. Before the round has started it places cards at once,
// like its base; then every processed move is tweened: the cards fly from where they were shown to
// their new slots (growing on their way to a foundation, fast after a drop), a refused tap or drag
// start shakes the card, a card that changes its face turns over, a deck reset slides its first card
// back while draws wait, and hints shake and fly. A move finishes, and lets its piles go, when the
// last of its per-card tweens has landed.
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

  void CustomRelease() override;
  void CancelHintAnimation() override;
  // Also nothing handed over and not yet finished, and no reset, reveal or card queue running.
  bool AnimationsSettled() const override;

  // The foundations and decks first, then the tableau row by row; each group fades together.
  std::vector<std::vector<CardView*>> GetFadeAnimationOrder() override;
  // After a 1 s pause the groups fade in, one step apart; the finish callback comes after the last.
  void FadeInAllCards(Callback startCallback, Callback finishCallback) override;
  // The groups fade out from the last to the first, the piles' places shown again.
  void FadeOutAllCards(Callback callback) override;
  virtual void EnablePilesBackground();

  // The per-card tweens still running per payload; an entry stays at 0 for the pooled payload's next use.
  std::vector<std::pair<const MovePayload*, int>> runningInternalAnimations;
  // Valid drag starts whose drag has not ended yet; they hold their pile's lock.
  std::vector<MovePayload*> currentDraggingPayloads;
  bool revealMagicAnimationRunning = false;
  // A deck reset is being animated: undo, draw and magic are unclickable, and draws (with their
  // turns) wait in the queue until it has ended.
  bool deckDrawAnimationRunning = false;
  // The undo of a deck reset is being animated: the replayed reset and the moves back to the
  // discard pile join its queue.
  bool undoDeckDrawAnimationRunning = false;
  AnimationQueue deckResetAnimationQueue;
  // Played event cards go to their decks one after another; their turns wait in the same queues.
  AnimationQueue lightCardRevealAnimationQueue;
  AnimationQueue huntCardRevealAnimationQueue;
  std::unique_ptr<HintAnimator> hintAnimator;
  std::unique_ptr<LightCardAnimator> lightAnimator;
  std::unique_ptr<TheTreasureHuntCardAnimator> treasureHuntAnimator;

 protected:
  void AnimateMove(MovePayload& payload) override;

  // Raises animationFinished, lets the piles go when asked and sends the payload back to its pool.
  void CleanupMovePayloadAtAnimationFinish(MovePayload& payload, bool releaseLockedPiles);

  // Paused builders.
  platform::Sequence AnimateCardsMoveRegular(MovePayload& payload, float duration);
  platform::Sequence AnimateCardsMoveAndGrowRegular(MovePayload& payload, float duration);
  // Magic with the reveal: the card rises by its height, waits and flies; it grows in neither.
  platform::Sequence AnimateMagicRevealAndMove(MovePayload& payload);
  platform::Sequence AnimateMagicRevealAndMoveAndGrow(MovePayload& payload);
  // The first card shakes sideways; none when it is face down or a one-way foundation holds it.
  platform::Sequence AnimateWrongMove(MovePayload& payload);
  // The card turns edge-on, shows its new face and turns back.
  platform::Sequence AnimateCardFlip(MovePayload& payload, float duration);
  // The discard pile's first card slides onto the draw pile, the others are put there at once.
  platform::Sequence AnimateDrawDeckReset(MovePayload& payload, float duration);
  // The draw pile's last card turns up while it slides back onto the discard pile; the others are
  // put there at once.
  platform::Sequence AnimateUndoDrawDeckReset(MovePayload& payload, float duration);
  // The event card's face leaves its view for its animator; the card view takes its deck slot.
  platform::Sequence AnimateLightCardMoveAndGrow(MovePayload& payload, float duration);
  platform::Sequence AnimateTreasureHuntCardMoveAndGrow(MovePayload& payload, float duration);

  void DoCardMoveRegular(MovePayload& payload, float duration);
  void DoMagic(MovePayload& payload, float duration);
  void DoCardFlip(MovePayload& payload, float duration);
  void DoDrawDeckReset(MovePayload& payload, float duration);
  // The undo marker: an undone deck reset is animated when it is replayed.
  void DoUndo(MovePayload& payload);
  void DoUndoDrawDeckReset(MovePayload& payload);
  void DoLightCardMoveAndGrow(MovePayload& payload, float duration);
  void DoTreasureHuntCardMoveAndGrow(MovePayload& payload, float duration);
  void ReleaseDragStartAnimation(const MovePayload& dragEnd);
  MovePayload* GetDragStartPayloadForDragEndPayload(const MovePayload& dragEnd) const;

  void AddInternalTween(const MovePayload& payload);
  void InternalTweenFinished(MovePayload& payload);

  // The registry over the payload's card views: every registration kills that kind on the card first.
  void UpdateAnimatingCards(const MovePayload& payload, platform::Tween tween);
  void UpdateAnimatingCard(CardView& cardView, platform::Tween tween, const MovePayload& payload);
  void UpdateCardInAllAnimations(CardView& cardView, platform::Tween tween, const MovePayload& payload);
  void UpdateCardInAllAnimations(const MovePayload& payload, platform::Tween tween);
  void UpdateAnimatingCardsAtAnimationFinish(const MovePayload& payload, const platform::Tween& tween);

 private:
  // A reveal to a foundation lets go of the reveal flag before its card's other landing steps, one
  // to a tableau after them.
  enum class Flight { Move, MoveAndGrow, Reveal, RevealToFoundation };
  platform::Sequence AnimateMagicReveal(MovePayload& payload, Flight flight);
  // The generic move: the card views take their slots at once, their pictures fly there one by one.
  platform::Sequence AnimateCardsGeneric(const std::string& animationID, Flight flight, MovePayload& payload,
                                         float duration);
  // The per-card tween of a move: the picture flies from where it was shown to its rest in the card.
  void FillFlight(platform::Sequence& one, CardView& cardView, Flight flight, platform::Vector2 rest, float duration);
  std::vector<CardView*> CardViewsOf(const MovePayload& payload);
  // The cards of a deck reset wait unseen on their pile while one of them slides.
  void HideAllBut(const MovePayload& payload, const CardView* moving);
  // The picture stays where it was shown, on the animation layer, while its card view takes its new
  // slot; answers where it rests in its card (zero when it was away), the end of its way.
  platform::Vector2 LiftPicture(CardView& cardView);
  // The end of a deck reset or its undo: the inputs come back, the sliding card rests in its slot,
  // the move finishes and its dummy goes.
  void FinishDeckSlide(MovePayload& payload, CardView& moving, const platform::Tween& sequence,
                       platform::SceneObject* dummy);
  enum class EventCard { Light, TreasureHunt };
  platform::Sequence AnimateEventCardMoveAndGrow(MovePayload& payload, float duration, EventCard kind);
  // Completed or killed, the tween runs `finish` once, unless the animator is going away.
  // Defined where it is used; the callable is kept in the tween's callbacks, not a std::function.
  template <class Finish>
  void FinishOnce(platform::Tween& tween, Finish finish);
  void Keep(platform::Tween tween);
  bool GameStarted() const;

  // Payloads handed over and not yet finished; whatever ends them, they go back to their pool.
  std::vector<MovePayload*> inFlight_;
  std::vector<platform::Tween> made_;
  bool destroying_ = false;
  // Whether the undo marker's replay brought back a deck reset to animate.
  bool undoResetQueued_ = false;
};

}  // namespace Quenfold::BoardV2::Animations
