#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/i_board_animator.h"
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

// Remembers which cards of its board the player is dragging.
class BoardDragHandler : public BoardViewComponent {
 public:
  using BoardViewComponent::BoardViewComponent;

  bool IsDragging() const { return !draggedCards.empty(); }
  // Both raise "DragHandler receiver card from another board!" for a card of another board.
  void WatchDraggedCard(const CardPtr& card);
  void UnwatchDraggedCard(const CardPtr& card);

  virtual void HandleDragStart(MovePayload& payload) = 0;
  virtual void HandleDragEnd(MovePayload& payload) = 0;

  std::vector<CardPtr> draggedCards;
};

}  // namespace Quenfold::BoardV2

namespace Quenfold::BoardV2::Animations {

class BoardRunningAnimations;

// The board's animator without tweens, and the base of the animated ones. It is the board's drag
// handler, its last move validator (it refuses the player's moves on piles whose cards are still
// moving) and the step that shows every processed payload: here each card is put in place at
// once and the payload finishes. It also owns what every animator shares: the pile locks, the
// duration table, the layout of piles from the model, the hiding of covered card views and the
// registry of running card animations.
class BoardAnimatorWithoutAnimations : public BoardDragHandler, public IBoardAnimator {
 public:
  explicit BoardAnimatorWithoutAnimations(SolitaireBoardModel* board);
  ~BoardAnimatorWithoutAnimations() override;

  // Makes the boards of the Teleport kind, and those of a kind without an animator, use this one.
  static void Register();
  // The board's animator when the board view made it; none otherwise.
  static BoardAnimatorWithoutAnimations* Of(const SolitaireBoardModel* board);

  void CustomRelease() override;
  void Release() override { SolitaireBoardComponent::Release(); }
  void HandleDragStart(MovePayload& payload) override;
  void HandleDragEnd(MovePayload& payload) override;
  bool ValidateMove(MovePayload& payload) override;
  void Animate(MovePayload& payload) override;
  bool IsDragging() const override { return BoardDragHandler::IsDragging(); }
  // An animator that shows no hints has none to stop.
  void CancelHintAnimation() override {}
  bool RevealsMagicCard() const override { return revealMagicCardAnimation; }
  float MagicCardRevealDuration() const override { return magicCardRevealDuration(); }
  // The board's view.
  platform::Component* ViewHost() override;
  bool CardPosition(const Card& card, platform::Vector3& position) override;
  bool TapAsPlayer(const Card& card) override;
  bool ClickDrawPile() override;

  // Lays every pile out from the model (foundations, tableaus, discard, draw, the event decks).
  virtual void ArrangeAllPiles();
  virtual void ArrangePile(Pile& pile, bool updateUI);
  // Each pile once, absent and initial piles skipped.
  void ArrangePiles(std::span<Pile* const> piles);
  // Hides the covered card views once the round's cards have faded in.
  void OptimizeAllPiles();
  // Makes the card views of the board's cards invisible before they fade in.
  void HideAllCards();
  // Makes every card view of the board opaque again, shown or not, so a covered view that was
  // hidden before the layout made it inactive is seen once it is uncovered: the fade-in brings back
  // only the views that are active.
  void ShowAllCards();
  // Raise "not implemented" here; the animators that fade give them.
  virtual void FadeInAllCards(std::function<void()> startCallback, std::function<void()> finishCallback);
  virtual void FadeOutAllCards(std::function<void()> callback);
  virtual std::vector<std::vector<CardView*>> GetFadeAnimationOrder();

  // Seconds of a payload's card animation by its kind.
  float GetCardAnimationDuration(const MovePayload& payload) const override;
  // Seconds of one entry of the duration table; 0 for an unknown key.
  float Duration(std::string_view key) const;
  float flipAnimationDelay() const { return Duration("flip_animation_delay"); }
  float arrangePileDuration() const { return Duration("arrange_pile"); }
  float magicCardRevealDuration() const { return Duration("magic_card_reveal"); }
  float magicCardRevealDelayBeforeMove() const { return Duration("magic_card_reveal_delay_before_move"); }

  bool IsPileLocked(const Pile* pile) const;
  // No card animation registered and no pile locked; the tweened animators add what they queue.
  virtual bool AnimationsSettled() const;
  BoardRunningAnimations& GetBoardRunningAnimations() { return *runningAnimations; }

  // Runs a follow step at once, so the node stands on its target now.
  static void ForceUpdateFollowTransform(platform::SceneObject* node);

  // A drag whose end never came holds nothing past the round: its locks go and no card counts as
  // dragged any more. Runs when the round is about to stop.
  void FinishStaleDrags();

  // Developer output of the locks and of the card views whose input is off.
  void PrintLockedPiles() const;
  void PrintLockedCards();

  // Magic moves lift the card to show it before it moves (set by the head-to-head game).
  bool revealMagicCardAnimation = false;
  // Payloads holding a lock on each pile; an entry, once made, stays until release.
  std::vector<std::pair<PilePtr, std::vector<MovePayload*>>> lockedPiles;
  std::unique_ptr<BoardRunningAnimations> runningAnimations;
  // Animation durations, key to seconds.
  std::vector<std::pair<std::string, float>> cardAnimationDuration;

 protected:
  // Places the payload's cards and finishes it; the tweened animators play instead.
  virtual void AnimateMove(MovePayload& payload);
  // Raises animationFinished, unlocks the payload's piles and lets the payload go.
  void AnimateFinished(MovePayload& payload);
  // Lays the pile out as it stood right after the payload's move; raises "Card count mismatch"
  // when the positions and the cards disagree.
  void ArrangePileUsingBoardState(Pile& pile, const MovePayload& payload, bool updateUI);

  void OptimizePileView(PileView* pileView, bool withBackground);
  void OptimizePileView(const Pile* pile, bool withBackground);
  void OptimizePileViews(std::span<Pile* const> piles);
  void UpdatePileHeight(PileView& pileView);
  void UpdatePileHeight(PileView& pileView, Pile& pileModel);

  platform::Tween FadeIn(CardView& cardView, float duration);
  platform::Tween FadeOut(CardView& cardView, float duration);
  platform::Tween FadeIn(const Card& card, float duration);
  platform::Tween FadeOut(const Card& card, float duration);

  // Hangs the dragged run under `parent` (the animation layer by default), each card under the
  // one before it, so moving the first moves them all.
  void PrepareCardsForDrag(const MovePayload& payload, platform::SceneObject* parent);

  // Running animations per card view; the tween holds the view's input off until its last one ends.
  void AddAnimatingCard(CardView& cardView, const MovePayload& payload, platform::Tween tween);
  void AddAnimatingCards(const std::vector<CardView*>& cardViews, const MovePayload& payload, platform::Tween tween);
  void AddAnimatingCardInAllAnimations(CardView& cardView, const MovePayload& payload, platform::Tween tween);
  void AddAnimatingCardsInAllAnimations(const std::vector<CardView*>& cardViews, const MovePayload& payload,
                                        platform::Tween tween);
  // A move also cuts a shake short.
  void KillRunningAnimations(CardView& cardView, const MovePayload& payload);
  void KillRunningAnimations(const std::vector<CardView*>& cardViews, const MovePayload& payload);
  void RemoveAnimatingCard(CardView& cardView, const platform::Tween& tween);
  void RemoveAnimatingCards(const std::vector<CardView*>& cardViews, const platform::Tween& tween);

  void SetPileLocked(const PilePtr& pile, bool locked, MovePayload& payload);
  void ReleaseLockedPiles(MovePayload& payload);
  // A single last card moving between the draw and the discard pile: a reset must wait for it.
  bool CheckIfShouldLockDeckReset(const MovePayload& payload) const;

  // A pooled dummy container on the animation layer following the card view, which then rides in
  // it; it goes back with the board view's ReturnPooledDummyContainer.
  platform::SceneObject* PrepareCardForAnimation(const std::string& animationId, CardView& cardView,
                                                 const MovePayload& payload);
  void PrepareCardAfterAnimation(const Card& card, const MovePayload& payload);

  static constexpr const char* kCardStarTrail = "CardStarTrail";

 private:
  CardView* CardViewOf(const Card* card);
};

}  // namespace Quenfold::BoardV2::Animations
