/*
 * Places the card views of a pile, either all at one point or as a column running downwards. A
 * column measures the card height, derives its steps from it, counts its face-down, blocked and
 * in-transit cards, and then lets OffsetY turn an index into a y position. The steps are static
 * and shared by all columns, so each arrangement calculates them afresh before using them. The
 * dynamic column replaces the fixed steps with tighter ones when it would grow too tall.
 */
#include "classic_board/views/card_pile_view_behaviours.h"

#include <cmath>

#include "classic_board/card.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

// Zero means not measured yet. Once a card has given a height, TakeCardHeight keeps it for every
// column.
float CardPileViewBehaviourPile::cardHeight = 0.0f;
float CardPileViewBehaviourPile::cardDownYOffsetPX = 0.0f;
float CardPileViewBehaviourPile::cardUpBlockedYOffsetPX = 0.0f;
float CardPileViewBehaviourPile::cardUpYOffsetPX = 0.0f;
float CardPileViewBehaviourPile::secondUpCardYOffsetPX = 0.0f;

void CardPileViewBehaviourPile::ResetForTests() {
  cardHeight = cardDownYOffsetPX = cardUpBlockedYOffsetPX = cardUpYOffsetPX = secondUpCardYOffsetPX = 0.0f;
}

void CardPileViewBehaviourDeck::ArrangeCardViews() {
  if (views == nullptr) return;
  for (CardViewModel* view : *views) view->GetSceneObject()->GetTransform().SetLocalPosition({});
}

void CardPileViewBehaviourDeck::Reset() {
  pileVM = nullptr;
  views = nullptr;
}

CardPileViewBehaviourPile::CardPileViewBehaviourPile(CardPileViewModel* pile, std::vector<CardViewModel*>* list)
    : views(list), pileVM(pile) {
  // Without a model the type keeps its default, Pile.
  if (pile != nullptr && pile->GetModel() != nullptr) pileType = pile->GetModel()->pileType;
}

void CardPileViewBehaviourPile::Reset() {
  // The list belongs to someone else and is only forgotten. ArrangeCardViews then returns at once
  // and the counters fall back to zero.
  pileVM = nullptr;
  views = nullptr;
}

void CardPileViewBehaviourPile::TakeCardHeight() {
  // An empty pile has nothing to measure, so the height stays zero until a pile with a card is
  // arranged.
  if (cardHeight > 0.0f || views == nullptr || views->empty()) return;
  if (const platform::RectTransform* rect = platform::RectTransform::Of(views->front()->GetSceneObject()))
    cardHeight = rect->GetRect().height;
}

void CardPileViewBehaviourPile::CalculateOffsets() {
  // The steps are negative because the column grows downwards. A card height of 200 gives -20,
  // -60, -60 and -100.
  cardDownYOffsetPX = -0.1f * cardHeight;
  cardUpBlockedYOffsetPX = -0.3f * cardHeight;
  cardUpYOffsetPX = -0.3f * cardHeight;
  secondUpCardYOffsetPX = -0.5f * cardHeight;
}

void CardPileViewBehaviourPile::RefreshCounters() {
  const CardPileModel* model = pileVM != nullptr ? pileVM->GetModel() : nullptr;
  if (model == nullptr) {
    facedownCards = faceupBlockedCards = inTransitCards = 0;
    return;
  }
  facedownCards = model->GetFaceDownCardsCount();
  const int blocked = model->GetBlockedCardsCount();
  // The model's blocked count includes the face-down cards: 5 blocked with 3 face down leaves 2
  // blocked face up. The test keeps a negative difference from wrapping round in the unsigned
  // byte.
  faceupBlockedCards = static_cast<std::uint8_t>(blocked > facedownCards ? blocked - facedownCards : 0);
  inTransitCards = model->GetIntransitCardsCount();
}

// Each card is offset by the steps of the cards above it in the column. With 2 face down, 1
// blocked, and steps of -10, -30, -50 and -30, indexes 0 to 5 land at 0, -10, -20, -50, -100 and
// -130. The wider -50 step falls between the first and second free card. A zero or negative index
// gives the pile's origin.
float CardPileViewBehaviourPile::OffsetY(int i) const {
  const int fd = facedownCards;
  const int bl = faceupBlockedCards;
  if (i <= 0) return 0.0f;
  if (i < fd) return static_cast<float>(i) * cardDownYOffsetPX;
  if (i < fd + bl) return static_cast<float>(fd) * cardDownYOffsetPX + static_cast<float>(i - fd) * cardUpBlockedYOffsetPX;
  const float base = static_cast<float>(fd) * cardDownYOffsetPX + static_cast<float>(bl) * cardUpBlockedYOffsetPX;
  if (i == fd + bl) return base;
  if (i == fd + bl + 1) return base + secondUpCardYOffsetPX;
  return base + secondUpCardYOffsetPX + static_cast<float>(i - fd - bl - 1) * cardUpYOffsetPX;
}

// Matches the base column up to the first free card and then uses the plain step throughout: the
// same counts give -50, -80 and -110 for indexes 3 to 5.
float CardPileViewBehaviourMovingPile::OffsetY(int i) const {
  const int fd = facedownCards;
  const int bl = faceupBlockedCards;
  if (i <= 0) return 0.0f;
  if (i < fd) return static_cast<float>(i) * cardDownYOffsetPX;
  if (i < fd + bl) return static_cast<float>(fd) * cardDownYOffsetPX + static_cast<float>(i - fd) * cardUpBlockedYOffsetPX;
  return static_cast<float>(fd) * cardDownYOffsetPX + static_cast<float>(bl) * cardUpBlockedYOffsetPX +
         static_cast<float>(i - fd - bl) * cardUpYOffsetPX;
}

void CardPileViewBehaviourPile::ArrangeCardViews() {
  if (views == nullptr || views->empty()) return;
  TakeCardHeight();
  CalculateOffsets();
  RefreshCounters();
  platform::SceneObject* holder = pileVM != nullptr ? pileVM->container() : nullptr;
  for (std::size_t i = 0; i < views->size(); ++i) {
    CardViewModel* view = (*views)[i];
    platform::SceneObject* object = view->GetSceneObject();
    // A wrong parent is only logged; the view is still arranged.
    if (object->Parent() != holder) Logger::Error("Card view found in views, but is not my child!");
    // Such a card keeps its own position and sibling index, but its slot is still counted, so the
    // cards after it do not close up.
    if (view->GetCard() != nullptr && view->GetCard()->ignoreArrangeCardForMagicCard) continue;
    object->SetSiblingIndex(static_cast<int>(i));
    object->GetTransform().SetLocalPosition({0.0f, OffsetY(static_cast<int>(i)), 0.0f});
  }
}

platform::Vector3 CardPileViewBehaviourPile::GetNextVisibleCardLocalPosition(int movingPileCardCount) {
  RefreshCounters();
  const int count = views != nullptr ? static_cast<int>(views->size()) : 0;
  // Cards already on their way take up slots too, but the incoming pile's own cards are subtracted
  // again. With 4 views, 5 cards in transit and 2 of them in this pile, its first card lands at
  // index 7.
  return {0.0f, OffsetY(count + inTransitCards - movingPileCardCount), 0.0f};
}

platform::Vector3 CardPileViewBehaviourPileDynamic::GetNextVisibleCardLocalPosition(int movingPileCardCount) {
  // The shared steps may come from another column, so they are worked out for this one before the
  // base class uses them.
  TakeCardHeight();
  CalculateOffsetsForCardView();
  return CardPileViewBehaviourPile::GetNextVisibleCardLocalPosition(movingPileCardCount);
}

void CardPileViewBehaviourPileDynamic::CalculateOffsetsForCardView() {
  const float h = cardHeight;
  cardDownYOffsetPX = -0.1f * h;
  cardUpYOffsetPX = -0.3f * h;
  secondUpCardYOffsetPX = -(firstCardMoreSpace ? 0.5f : 0.3f) * h;
  const CardPileModel* model = pileVM != nullptr ? pileVM->GetModel() : nullptr;
  if (model == nullptr) return;
  const int cards = model->GetCardsCount();
  const int blocked = model->GetBlockedCardsCount();
  // One less than the number of free cards: 0 for a single free card and -1 for none, which is why
  // the division below is guarded.
  const int gaps = cards - blocked - 1;
  const float needed = h + std::fabs(cardUpYOffsetPX) * static_cast<float>(gaps) +
                       std::fabs(cardDownYOffsetPX) * static_cast<float>(blocked) +
                       (cards - blocked >= 2 ? std::fabs(secondUpCardYOffsetPX) : 0.0f);
  // A column that fits keeps the full steps.
  if (needed <= maxHeightForTableau) return;
  // The smaller steps are set first, and the free cards share what is left. With height 100, limit
  // 300, 12 cards, 4 of them blocked, and the extra space on, 400 is needed. Face-down cards then
  // take 4 times 5, the second free card 40 and one whole card 100, leaving 140 for 7 gaps, so the
  // free step becomes -20.
  cardDownYOffsetPX = -0.05f * h;
  heightReservedForFaceDown = std::fabs(cardDownYOffsetPX) * static_cast<float>(blocked);
  secondUpCardYOffsetPX = -(firstCardMoreSpace ? 0.4f : 0.3f) * h;
  heightReservedForSelected = std::fabs(secondUpCardYOffsetPX);
  heightReservedForAllFaceUpNotSelected = maxHeightForTableau - heightReservedForFaceDown - heightReservedForSelected - h;
  // With fewer than two free cards no card takes the free-card step.
  if (gaps > 0) cardUpYOffsetPX = -heightReservedForAllFaceUpNotSelected / static_cast<float>(gaps);
}

}  // namespace Quenfold
