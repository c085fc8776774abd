#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/card_enums.h"
#include "classic_board/i_board_view_release.h"
#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class CardPileModel;
class CardPileViewModel;
class CardViewModel;
class MovingPileModel;
class SolitaireBoardViewPrefabs;
struct SolitaireChannel;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

// One player's classic board drawn: pile views built where the round driver placed the
// containers, one card view per card after the deal, moved with the model's moves. It decides no
// move. At the end of the round every view goes back to the pool.
class SolitaireBoardKlondikeVM : public QFBehaviour, public IBoardViewRelease {
 public:
  using Card = RAVazuruzud::Card;
  using CardSuit = RAVazuruzud::CardSuit;

  virtual void Init() = 0;
  virtual void AttachModel(RAVazuruzud::SolitaireBoardModel* board) = 0;
  virtual bool isInBoundries(platform::Vector3 position) const = 0;

  RAVazuruzud::SolitaireBoardModel* getModel() const { return boardModel; }
  CardPileViewModel* ViewOf(const CardPileModel* pile) const;
  CardViewModel* ViewOf(const Card* card) const;

  void AtAttachedFoundation(platform::SceneObject* container);
  virtual void AtAttachedTableau(platform::SceneObject* container);
  void AtAttachedDrawAndDiscard(platform::SceneObject* container);
  virtual void AtAttachedMovingLayer(platform::SceneObject* container);
  void AtStartDeal();
  // One pile view per frame, then BoardGeneratedCards.
  virtual platform::Routine GenerateCardsAfterDeal();
  void AtMoveCardsFromPileToPileStart(BoardChannel::MoveCardsFromPileToPileStart& e);
  virtual void AtUpdateMoveCardViewsFromPileToPile(const BoardChannel::UpdateMoveCardViewsFromPileToPile& e);
  void ReleaseObjectsToPools() override;
  // Refused touches on this board stay silent.
  void DisableWrongMoves();

  std::vector<MovingPileModel*> pileMovingFamilyView;
  CardPileViewModel* pileDrawView = nullptr;
  CardPileViewModel* pileDiscardView = nullptr;
  std::map<CardSuit, CardPileViewModel*> pileFoundationsView;
  std::vector<CardPileViewModel*> pilesTableauView;
  // In the order the views were made: foundations, tableau, draw, discard, moving piles.
  std::vector<std::pair<CardPileModel*, CardPileViewModel*>> pileModelToViewModel;
  std::map<const Card*, CardViewModel*> cardModelToViewModel;
  platform::Handle<SolitaireBoardViewPrefabs> viewPrefabs;
  RAVazuruzud::SolitaireBoardModel* boardModel = nullptr;
  bool isEnabled = true;
  platform::Handle<platform::SceneObject> animationLayer;
  std::vector<CardViewModel*> cardViewsToMove;
  std::int32_t touchCardBlockers = 0;
  bool viewsCreated = false;
  // Placed by the round driver: the deck-reset button and the magic button, which the hint
  // animator lifts for their hints.
  platform::Handle<platform::SceneObject> deckResetGO;
  platform::Handle<platform::SceneObject> magicBtnGO;

 protected:
  void MapPile(CardPileModel* model, CardPileViewModel* view);
  CardViewModel* MakeCardView(Card* card, CardPileViewModel* pile);
};

}  // namespace Quenfold
