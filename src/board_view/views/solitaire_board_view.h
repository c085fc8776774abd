#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Canvas;
class CanvasScaler;
class RectTransform;
class SceneObject;
}  // namespace platform

namespace Quenfold {

namespace BoardV2 {
class BlockerAnimator;
class BoardState;
class Card;
class PlayingCard;
class MovePayload;
class Pile;
class SolitaireBoardModel;
}  // namespace BoardV2
class CardView;
class DrawDeckInput;
class PileView;
class PileViewHeightCalculator;

// Shows one board: a card view per card, a pile view per pile, the shared pile layout, and the
// geometry the animators need. One lives per board of a round.
class SolitaireBoardView : public platform::Component {
 public:
  // The card view template, the pile view template and the board template with the pile slots.
  static constexpr const char* kCardTemplate = "Card/Card";
  static constexpr const char* kDebugCardTemplate = "Card/DebugCard";
  static constexpr const char* kPileTemplate = "Pile/Pile";
  // The pooled container a hint's card flies in.
  static constexpr const char* kHintContainerTemplate = "Board/HintContainer";
  static platform::SceneObject* MakeHintContainer(platform::SceneObject* parent);

  SolitaireBoardView();
  ~SolitaireBoardView() override;

  void Start() override;
  // Follows the tableau container's height once a frame: see FollowTableauContainer.
  void LateUpdate() override;
  // When the tableau container's height changed (the window was resized, the screen turned), the
  // piles' limit takes the new height and every tableau pile at rest is laid out again; a pile whose
  // cards are moving takes it with the layout that ends their move.
  void FollowTableauContainer();

  // The set-up routine: card views on its first frame, the pile registry on the next.
  platform::Routine Init();
  virtual void InitAtStart();
  virtual void CachePileViews();
  virtual void CreateCardViews();
  // Playing cards only; the events' board adds the event cards.
  virtual void SpawnCardPrefab(const std::shared_ptr<BoardV2::Card>& card);
  // The view that shows the card, or none.
  virtual CardView* GetCardView(const BoardV2::Card* card);
  // GetCardView of `card`, a copy's card (a board state kept with a move), where `own` is the
  // board's card it most likely copies: with no two of the board's cards alike, the view of a
  // registered `own` alike is the copy's, found without the copy's longer way.
  CardView* GetCardViewOfCopy(const BoardV2::Card* card, const BoardV2::Card* own);
  // For a walk over a pile: the views GetCardView gives the leading `cards` that the hints know
  // at once (the board's own playing cards, or with `own` the copies of the cards of `own` in the
  // same places), into `out`; how many, at most `out`'s size. The rest go the one-by-one way.
  std::size_t KnownCardViews(std::span<const std::shared_ptr<BoardV2::Card>> cards,
                             std::span<const std::shared_ptr<BoardV2::Card>> own, std::span<CardView*> out) const;
  std::vector<CardView*> GetCardViews(const std::vector<std::shared_ptr<BoardV2::Card>>& cards);
  // The input of the empty draw-pile slot, or none.
  virtual DrawDeckInput* GetDrawDeckInput();
  PileView* GetPileView(const BoardV2::Pile* pile) const;

  void AttachFoundationPileViews(const std::vector<PileView*>& views);
  void AttachTableauPileViews(const std::vector<PileView*>& views);
  void AttachDiscard(PileView* view) { discardPile = view; }
  void AttachDraw(PileView* view) { drawPile = view; }
  // The event decks' views, from their holders (the light deck only when the basement runs).
  void AttachLightDeck(PileView* view) { lightDeckPile = view; }
  void AttachHuntDeck(PileView* view) { huntDeckPile = view; }
  // Lays every card view out in its pile view.
  void DistributeCardsToPiles();

  // The foundation, tableau and discard pile views whose rectangles overlap the dragged card's
  // (one overlapped foundation adds every foundation); false when none.
  virtual bool ValidateDragAndDrop(const CardView& draggedCard, std::vector<PileView*>& pileViews);
  // The piles of those views, nearest to the dragged card first (of equally near ones the first
  // in the order above): where a drop of the card may go, for the board's rules to choose.
  std::vector<std::shared_ptr<BoardV2::Pile>> DropPiles(CardView& draggedCard);

  platform::Vector3 GetDestination(const BoardV2::MovePayload& payload,
                                   const std::vector<platform::Vector3>& positions) const;
  platform::Vector3 GetDestinationRelativeToPreviousCard(const BoardV2::MovePayload& payload,
                                                         const std::vector<platform::Vector3>& positions) const;
  // Where a hinted card is shown landing: on the top card of a non-empty tableau pile, else on the
  // destination pile's cards container.
  platform::Vector3 GetHintDestination(const BoardV2::MovePayload& payload,
                                       const std::vector<platform::Vector3>& positions) const;

  // A new empty container on the animation layer, named `id`, at the target's world position;
  // with `follow` it keeps to the target.
  platform::SceneObject* GetDummyContainerOnAnimationLayer(const std::string& id, platform::SceneObject* target,
                                                           bool follow);
  // The container a moved run flies in: over the card it will cover, following it, or over the
  // destination pile's cards when it covers none.
  platform::SceneObject* GetDummyContainerOnAnimationLayer(const std::string& animationID,
                                                           const BoardV2::MovePayload& payload);
  // The payload's container as above, named `id`, from the pool of kHintContainerTemplate, so a
  // hint shown again and again makes no new objects.
  platform::SceneObject* GetPooledDummyContainer(std::string_view id, const BoardV2::MovePayload& payload);
  // The same, at the target's world position and, with `follow`, keeping to it; the name is taken.
  platform::SceneObject* GetPooledDummyContainer(std::string&& id, platform::SceneObject* target, bool follow);
  // Stops following; once the container has emptied it leaves the layer and waits, hidden, for the
  // next GetPooledDummyContainer.
  void ReturnPooledDummyContainer(platform::SceneObject* dummy);
  // Stops following and destroys the container once it has emptied.
  void RemoveDummyContainer(platform::SceneObject* dummy);
  void RemoveDummyContainers(const std::vector<platform::SceneObject*>& dummies);

  // Back to the pool at the end of a round.
  void ReleasePooledObjects();

  PileViewHeightCalculator* pileViewHeightCalculator() const { return pileViewHeightCalculator_.get(); }

  // The board model the view shows.
  BoardV2::SolitaireBoardModel* board = nullptr;
  platform::Handle<BoardV2::BlockerAnimator> animationBlocker;
  platform::Handle<platform::SceneObject> animationContainer;
  platform::Handle<platform::SceneObject> customAnimationContainer;
  platform::RectTransform* tableauContainer = nullptr;
  platform::CanvasScaler* canvasScaler = nullptr;
  platform::Canvas* canvas = nullptr;
  const char* cardPrefab = kCardTemplate;
  std::vector<PileView*> foundationPiles;
  std::vector<PileView*> tableauPiles;
  PileView* discardPile = nullptr;
  PileView* drawPile = nullptr;
  PileView* lightDeckPile = nullptr;
  PileView* huntDeckPile = nullptr;
  DrawDeckInput* drawDeckInput = nullptr;
  std::vector<std::pair<std::shared_ptr<BoardV2::Card>, CardView*>> cardToCardView;
  std::vector<std::pair<const BoardV2::Pile*, PileView*>> pileToPileView;
  float cardHeight = 0.0f;
  float currentTableauContainerHeight = 0.0f;
  float defaultPileHeight = 0.0f;

 protected:
  virtual std::unique_ptr<PileViewHeightCalculator> MakeHeightCalculator();
  // A view of the template from the pool, bound to the card and registered.
  void SpawnCardView(const std::shared_ptr<BoardV2::Card>& card, const char* templateName);
  // Maps the model's foundations to the attached foundation views; raises on a count mismatch.
  void CacheFoundationPileViews(const BoardV2::BoardState& state);

  std::unique_ptr<PileViewHeightCalculator> pileViewHeightCalculator_;

 private:
  // Where in cardToCardView each card, and each playing card's suit and value, first stands:
  // hints, checked on every use and made again when they miss.
  static constexpr std::size_t kSuits = 4;
  static constexpr std::size_t kValues = 13;
  static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
  std::unordered_map<const BoardV2::Card*, std::size_t> byAddress_;
  std::array<std::size_t, kSuits * kValues> byValue_{};
  // No card registered twice: a card found where its suit and value stand is found nowhere else.
  bool addressesDistinct_ = false;
  // Besides, no two registered playing cards alike: a card alike one of them is no other one.
  bool valuesDistinct_ = false;
  // What the hints were made from: the count and the first and last card registered. Another
  // one has them made again; a change it does not show is caught by the check of each use.
  std::array<const void*, 3> indexedAt_{};
  std::array<const void*, 3> IndexedFingerprint() const {
    const bool empty = cardToCardView.empty();
    return {reinterpret_cast<const void*>(cardToCardView.size()), empty ? nullptr : cardToCardView.front().first.get(),
            empty ? nullptr : cardToCardView.back().first.get()};
  }
  // IndexedFingerprint() == indexedAt_, a member at a time: it runs for every card looked up.
  bool IndexIsCurrent() const {
    const std::array<const void*, 3> now = IndexedFingerprint();
    return now[1] == indexedAt_[1] && now[2] == indexedAt_[2] && now[0] == indexedAt_[0];
  }
  // GetCardView of a card that is not one of the board's own with a view, or with hints to make
  // again; `at` is where its suit and value point with the hints current, else kNoEntry.
  CardView* GetCardViewPastOwnCard(const BoardV2::Card& card, std::size_t at);
  // GetCardView past the board's own playing cards.
  CardView* FindCardView(const BoardV2::Card& card);
  // The place of the card's suit and value in byValue_, or kNoEntry when out of range.
  static std::size_t ValueSlot(const BoardV2::PlayingCard& card);
  // The entry the card's suit and value point at, or kNoEntry.
  std::size_t ByValue(const BoardV2::PlayingCard& card) const;
  void IndexCards();
  // The object the payload's container stands over, and whether it follows it.
  platform::SceneObject* DummyTargetOf(const BoardV2::MovePayload& payload, bool& follow);
  void PlaceDummy(platform::SceneObject& dummy, platform::SceneObject* target, bool follow);
  static void GiveBackDummy(platform::SceneObject* dummy);
  // GetPooledDummyContainer named `id`, taking `owned` (which `id` shows) for the name when given.
  platform::SceneObject* PooledDummy(std::string_view id, std::string* owned, platform::SceneObject* target,
                                     bool follow);
};

}  // namespace Quenfold
