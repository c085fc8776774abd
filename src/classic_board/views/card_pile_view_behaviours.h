#pragma once

#include <cstdint>
#include <vector>

#include "classic_board/card_pile_model.h"
#include "core/base/qf_model.h"
#include "platform/maths/vector.h"

namespace Quenfold {

class CardPileViewModel;
class CardViewModel;

// How a pile view lays out its card views.
class ICardPileViewBehaviour {
 public:
  virtual ~ICardPileViewBehaviour() = default;
  virtual void ArrangeCardViews() = 0;
  // Forgets the pile view and its list.
  virtual void Reset() = 0;
  // Where the first card of an incoming moving pile of that many cards lands.
  virtual platform::Vector3 GetNextVisibleCardLocalPosition(int movingPileCardCount) = 0;
};

// A stack: every card at the pile's origin (draw, discard and foundation piles).
class CardPileViewBehaviourDeck : public QFModel, public ICardPileViewBehaviour {
 public:
  CardPileViewBehaviourDeck(CardPileViewModel* pile, std::vector<CardViewModel*>* list) : pileVM(pile), views(list) {}
  void ArrangeCardViews() override;
  void Reset() override;
  platform::Vector3 GetNextVisibleCardLocalPosition(int) override { return {}; }

  CardPileViewModel* pileVM;
  std::vector<CardViewModel*>* views;
};

// A fanned column growing downwards: small steps under face-down cards, a wider gap under the
// first free card.
class CardPileViewBehaviourPile : public QFModel, public ICardPileViewBehaviour {
 public:
  CardPileViewBehaviourPile(CardPileViewModel* pile, std::vector<CardViewModel*>* list);
  void ArrangeCardViews() override;
  void Reset() override;
  platform::Vector3 GetNextVisibleCardLocalPosition(int movingPileCardCount) override;

  // The local y of the card at `index`, from the counters and steps.
  virtual float OffsetY(int index) const;

  // Shared by every column: the values of the pile arranged last.
  static float cardHeight;
  static float cardDownYOffsetPX;
  static float cardUpBlockedYOffsetPX;
  static float cardUpYOffsetPX;
  static float secondUpCardYOffsetPX;
  static void ResetForTests();

  std::vector<CardViewModel*>* views;
  CardPileType pileType = CardPileType::Pile;
  CardPileViewModel* pileVM;
  std::uint8_t facedownCards = 0;
  std::uint8_t faceupBlockedCards = 0;
  std::uint8_t inTransitCards = 0;

 protected:
  void TakeCardHeight();
  virtual void CalculateOffsets();
  void RefreshCounters();
};

// A column without the wider gap (dragged and flying cards).
class CardPileViewBehaviourMovingPile : public CardPileViewBehaviourPile {
 public:
  using CardPileViewBehaviourPile::CardPileViewBehaviourPile;
  float OffsetY(int index) const override;
};

// A column squeezed to fit `maxHeightForTableau`.
class CardPileViewBehaviourPileDynamic : public CardPileViewBehaviourPile {
 public:
  CardPileViewBehaviourPileDynamic(CardPileViewModel* pile, std::vector<CardViewModel*>* list, float maxHeight,
                                   bool moreSpace)
      : CardPileViewBehaviourPile(pile, list), maxHeightForTableau(maxHeight), firstCardMoreSpace(moreSpace) {}
  platform::Vector3 GetNextVisibleCardLocalPosition(int movingPileCardCount) override;
  void CalculateOffsetsForCardView();

  float maxHeightForTableau;
  bool firstCardMoreSpace;
  float heightReservedForFaceDown = 0.0f;
  float heightReservedForSelected = 0.0f;
  float heightReservedForAllFaceUpNotSelected = 0.0f;

 protected:
  void CalculateOffsets() override { CalculateOffsetsForCardView(); }
};

}  // namespace Quenfold
