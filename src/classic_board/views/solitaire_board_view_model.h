#pragma once

#include <map>
#include <memory>
#include <string>

#include "classic_board/views/solitaire_board_klondike_vm.h"
#include "round/solitaire_channel.h"
#include "ui/i_avatar_view.h"
#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class IEventBus;
namespace RAVazuruzud {
class IEndGameTimer;
}

// The view templates of a classic board: pile views and the card view, spawned from the pool.
class SolitaireBoardViewPrefabs : public QFBehaviour {
 public:
  // The classic board's own templates, registered by this layer.
  static constexpr const char* kPileTemplate = "ClassicBoard/Pile";
  static constexpr const char* kCardTemplate = "ClassicBoard/Card";
  static void RegisterTemplates();

  CardPileViewModel* FillFoundation(platform::SceneObject* container, RAVazuruzud::CardSuit suit);
  CardPileViewModel* FillPileTableau(platform::SceneObject* container, int pileIndex);
  CardPileViewModel* FillPileDraw(platform::SceneObject* container);
  CardPileViewModel* FillPileDiscard(platform::SceneObject* container);
  CardPileViewModel* FillPileMoving(platform::SceneObject* container);
  CardViewModel* FillCard(platform::SceneObject* father);

  // Empty names fall back: all five piles to the pile template when the discard one is empty,
  // the card to the card template.
  std::string pileDiscardPrefab, pileDrawPrefab, pileFoundationPrefab, pileTableauPrefab, pileMovingPrefab;
  std::string cardPrefab;

 protected:
  void Awake() override;

 private:
  CardPileViewModel* SpawnPile(const std::string& name, platform::SceneObject* parent);
};

// The user's board and every opponent shown as a full board.
class SolitaireBoardViewModel : public SolitaireBoardKlondikeVM {
 public:
  void Init() override;
  void AttachModel(RAVazuruzud::SolitaireBoardModel* board) override;
  bool isInBoundries(platform::Vector3) const override { return true; }
  // A hook for subclasses: runs after the listeners are in place.
  virtual void AttachCustomListeners() {}
  void DetachListeners();
  // Connects a power-up's object to this board: the undo button, the auto-win button and the hint
  // button with its animator and auto-hint. Magic and buy-magic connect here once their buttons exist.
  void AtConnectPowerUp(platform::SceneObject* prefabInstance, const char* marker);
  void AtAttachedScoreView(SolitaireChannel::AttachedScoreViewToPlayer& e);
  void AtAttachedNameView(SolitaireChannel::AttachedNameViewToPlayer& e);
  // Binds the board's player to the avatar; one shown with a transition stays hidden until the
  // game screen shows it.
  void AtAttachedAvatar(SolitaireChannel::AttachedAvatarToPlayer& e);
  void AtAttachedScoreAnimation(platform::SceneObject* object);
  // Shows the user's new-game button, on boards that handle it.
  void AtEnabledNewGameButton();
  // The end-of-round countdown: a stuck player's, or minutes bought after a narrow loss.
  void AtEndGameTimerStart(BoardChannel::StartEndGameTimer& e);
  void AtNarrowLossTimerStart(std::int32_t minutes);
  void ReleaseObjectsToPools() override;

  static constexpr const char* kNewGameButtonTemplate = "ClassicBoard/NewGameButton";
  platform::Handle<platform::SceneObject> magicBtnGO;
  platform::Handle<platform::SceneObject> scoreAnimationsGO;
  // The player's avatar once attached, with its object (the face is not a component).
  IAvatarView* avatarView = nullptr;
  platform::Handle<platform::SceneObject> avatarGO;
  platform::Handle<RAVazuruzud::IEndGameTimer> endGameTimerGO;

 protected:
  void OnDestroy() override;
  std::shared_ptr<IEventBus> listenedBus;

 private:
  RAVazuruzud::IEndGameTimer* MakeEndGameTimer();
};

// The small opponent board: only the top card of each foundation shows.
class SolitaireBoardOpponentViewModel : public SolitaireBoardViewModel {
 public:
  platform::Routine GenerateCardsAfterDeal() override;
  void AtUpdateMoveCardViewsFromPileToPile(const BoardChannel::UpdateMoveCardViewsFromPileToPile& e) override;
  void ReleaseObjectsToPools() override;

  std::map<RAVazuruzud::CardSuit, CardPileViewModel*> suitFoundations;

 private:
  std::vector<std::unique_ptr<RAVazuruzud::Card>> displayCards;
};

// TV builds: tableau columns squeeze into the height of the tableau area.
class SolitaireBoardVMtvOS : public SolitaireBoardViewModel {
 public:
  void AtAttachedTableau(platform::SceneObject* container) override;
};

}  // namespace Quenfold
