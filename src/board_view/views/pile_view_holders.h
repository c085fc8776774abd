#pragma once

#include <string>
#include <vector>

#include "board/cards/playing_card.h"
#include "board/model/solitaire_board_go_component.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

class PileView;

// The holders of the pile views: each takes a pile view from the pool for every pile it serves
// and puts it into the slot named after the pile. A pooled holder gives its pile views back to
// the pool when it is released, so the next round's holder starts with empty slots.
class PlayerTableauView : public BoardV2::SolitaireBoardGOComponent, public IPoolRelease {
 public:
  void ReleaseObject() override;
  static constexpr const char* kSlotPrefix = "slot_pile_tableau_";
  void Init(BoardV2::SolitaireBoardModel* board) override;
  // A holder on a grid takes the spacing of the nearest enabled grid above it; the pile views
  // show one frame later.
  void CopyGridLayoutValuesFromParent();
  const std::vector<PileView*>& GetPiles() const { return pileViews; }
  std::vector<PileView*> pileViews;
};

class PlayerFoundationView : public BoardV2::SolitaireBoardGOComponent, public IPoolRelease {
 public:
  void ReleaseObject() override;
  static constexpr const char* kSlotPrefix = "slot_pile_foundation_";
  void Init(BoardV2::SolitaireBoardModel* board) override;
  void CopyGridLayoutValuesFromParent();
  const std::vector<PileView*>& GetPiles() const { return pileViews; }
  // "spade", "diamond", "heart" or "club".
  static std::string GetSlotNameFromPile(BoardV2::PlayingCard::Suit suit);
  std::vector<PileView*> pileViews;
};

class PlayerDiscardView : public BoardV2::SolitaireBoardGOComponent, public IPoolRelease {
 public:
  void ReleaseObject() override;
  static constexpr const char* kSlotName = "slot_pile_discard";
  void Init(BoardV2::SolitaireBoardModel* board) override;
  PileView* GetPile() const { return pileView; }
  PileView* pileView = nullptr;
};

class PlayerDrawView : public BoardV2::SolitaireBoardGOComponent, public IPoolRelease {
 public:
  void ReleaseObject() override;
  static constexpr const char* kSlotName = "slot_pile_draw";
  void Init(BoardV2::SolitaireBoardModel* board) override;
  PileView* GetPile() const { return pileView; }
  PileView* pileView = nullptr;
};

// The holder of the treasure-hunt deck's pile view. The deck stays out of sight: the holder hides
// itself once its pile view is in place.
class TheTreasureHuntCardPileView : public BoardV2::SolitaireBoardGOComponent, public IPoolRelease {
 public:
  void ReleaseObject() override;
  static constexpr const char* kSlotName = "slot_pile_hunt_cards";
  void Init(BoardV2::SolitaireBoardModel* board) override;
  PileView* GetPile() const { return pileView; }
  PileView* pileView = nullptr;
};

// The holder of the basement's light-card deck view. It is the basement's, but the basement folder
// is built before the board, so it sits with the other holders.
class PlayerLightCardPileView : public BoardV2::SolitaireBoardGOComponent, public IPoolRelease {
 public:
  void ReleaseObject() override;
  static constexpr const char* kSlotName = "slot_pile_light_cards";
  void Init(BoardV2::SolitaireBoardModel* board) override;
  PileView* GetPile() const { return pileView; }
  PileView* pileView = nullptr;
};

}  // namespace Quenfold
