#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board_view/i_event_card_slots.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "round/game/game_klondike_base.h"
#include "round/game/igame_recycler.h"
#include "round/round_deal.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class BasementInventoryBatteryMaker;
class IEndGameResult;
class BasementQFModule;
class BaseTournamentManager;
class MenuBarOrlun;
class Player;
class PlayerStorageOrlunBase;
class RandomBannerVM;
class ShuffleManager;
class SolitaireBoardView;
class ToastNotificationsManager;
namespace Navigation {
class Node;
}
namespace BoardV2 {
class BlockerAnimator;
namespace Undo {
class MoveHistoryDealer;
}
}  // namespace BoardV2

namespace BoardV2 {

// The Orlun round driver on the game screen: builds the round's board, its view and its aids over
// several frames, fades the cards in and starts the round, follows pauses, modals and the round's
// end, and gives the pooled objects back slowly when the screen goes.
class GameOrlunBoardV2 : public GameKlondikeBase, public Modals::IModalEventListener, public IGameRecycler {
 public:
  static constexpr const char* kTouchInputLayerName = "TouchInputLayer";
  static constexpr const char* kBoardFeature = "PlayerBoard";
  static constexpr const char* kBoardTemplate = "EventsSolitaireBoard";
  static constexpr const char* kBoardObjectName = "SolitaireBoardUser";
  static constexpr const char* kWrongBoardMessage = "Trying to get wrong SolitaireBoardModel from Game instance";
  // Followed by the step and its error.
  static constexpr const char* kSetUpFailedMessage = "The round's set-up failed at ";
  // The deal of a round when the build announced no Orlun round manager and deal chooser.
  static inline std::int32_t fallbackDeal = 1;

  GameOrlunBoardV2();
  ~GameOrlunBoardV2() override;

  void UserForfeit() override {}
  std::vector<ShuffleModifiers> GetModifiers() const override;
  RoundPhase Phase() const override { return phase_; }
  // Also tells the round's board.
  void SetPhase(RoundPhase phase) override;
  SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) override;
  BoardV2::SolitaireBoardModel* GetUserBoard() override { return boardModel.get(); }
  // A single-board driver: asking for a player's board is an error.
  BoardV2::SolitaireBoardModel* GetPlayerBoard(Player* player) override;

  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  std::vector<platform::SceneObject*> GetGOToRelease() override;
  void ClearGOToReleaseList() override { goToRelease.clear(); }
  void RecycleBoardV2() override {}

  // The debug driver overrides these four; every call goes through the virtual slot.
  virtual void InitSolitaireBoard(Player* player);
  virtual platform::SceneObject* GetBoardPrefabCopy();
  platform::SceneObject* BoardParent() const;
  virtual void CustomInAnimationFinished();
  virtual void AtTournamentStartTransitionComplete();

  void SetTouchInputLocked(bool locked);
  bool inputIsLocked() const { return inputIsLocked_; }
  bool gameIsReady() const { return gameIsReady_; }
  bool initStarted() const { return initStarted_; }

  // The game screen's menu bar registers itself at each round start.
  void SetMenuBar(MenuBarOrlun* bar) { menuBar = bar; }
  MenuBarOrlun* GetMenuBar() const { return menuBar; }
  BasementInventoryBatteryMaker* GetBasementInventoryBatteryMaker() const { return basementBatteryMaker.Get(); }

  // Set by the game screen's template.
  // Where the board view goes, with the piles and the animation layers: the board the screen scales
  // to fit. The driver's own object when unset.
  platform::Handle<platform::SceneObject> boardContainer;
  platform::Handle<BoardV2::BlockerAnimator> animationBlocker;
  platform::Handle<platform::SceneObject> animationContainer;
  platform::Handle<platform::SceneObject> customAnimationContainer;
  platform::RectTransform* tableauContainer = nullptr;
  platform::Handle<platform::SceneObject> basementBatterySlot;
  platform::Handle<platform::SceneObject> basementBannerSlot;

 protected:
  void Start() override;
  void OnDestroy() override;
  void ReleaseBoards() override;

  // The round starts once the cards have faded in.
  void StartRound(bool openGameStartScreens);
  void DetachListeners();

  ShuffleManager* shuffleManager = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  Player* user = nullptr;
  BasementQFModule* basementModule = nullptr;
  platform::Handle<BasementInventoryBatteryMaker> basementBatteryMaker;
  ToastNotificationsManager* toastNotificationsManager = nullptr;
  platform::Handle<platform::SceneObject> touchInputLayer;
  MenuBarOrlun* menuBar = nullptr;
  platform::Handle<RandomBannerVM> bannerAdViewModel;
  Navigation::Node* parentNode = nullptr;
  std::vector<platform::Handle<platform::SceneObject>> goToRelease;
  std::unique_ptr<BoardV2::SolitaireBoardModel> boardModel;
  platform::Handle<SolitaireBoardView> boardView;

 private:
  platform::Routine StartInit();
  platform::Routine InitPlayer(Player* player);
  platform::Routine InitBoardPrefabs();
  platform::Routine InitBoardPrefabsUser1();
  platform::Routine InitPower_Ups();
  platform::Routine InitAds();
  platform::Routine ReleaseObjectSlowly();
  // After a set-up step threw: everything the round took goes back and its screen closes.
  void AbandonRound();
  void CheckPlayerHelper();
  // The deal the round's board was dealt from, with the round's modifiers as they stand now.
  RoundDeal CurrentDeal() const;
  void FinishInit();
  void AtBeforeStop(const std::shared_ptr<IEndGameResult>& gameResult);
  void FadeOutCards();
  void CustomOutAnimationFinished();
  void AtGameFinished(const std::shared_ptr<IEndGameResult>& gameResult);
  void StopFromOutside();
  void AtCurrentModalChanged(Navigation::Node* frontNode);
  void ShowDashboardEventPopup();
  void AttachBasementPowerPrefab();
  void HideAndReleaseBanner();
  bool BasementRuns() const;
  bool BasementEnabled() const;
  // A pooled pile object's set-up: named, kept for the release, and its view bound and handed over.
  template <class View>
  void SetUpPooledPile(platform::SceneObject* attached, const char* objectName, const char* missingMessage,
                       void (*handOver)(SolitaireBoardView&, View&));

  // Where the played light cards' objects fly, named to the animators while this screen runs.
  struct EventCardSlots : IEventCardSlots {
    explicit EventCardSlots(const GameOrlunBoardV2& owner) : game(owner) {}
    platform::SceneObject* basementBatterySlot() const override { return game.basementBatterySlot.Get(); }
    platform::SceneObject* basementBannerSlot() const override { return game.basementBannerSlot.Get(); }
    const GameOrlunBoardV2& game;
  };
  EventCardSlots eventCardSlots_{*this};

  // The set-up step under way, for the log when one throws.
  const char* setUpStep_ = "";
  bool initStarted_ = false;
  bool gameIsReady_ = false;
  bool inputIsLocked_ = false;
  RoundPhase phase_ = RoundPhase::NotDealt;
  bool boardsReleased_ = false;
  // The player when the build has no user manager yet.
  std::unique_ptr<Player> ownPlayer;
  std::unique_ptr<BoardV2::Undo::MoveHistoryDealer> moveHistoryDealer;
};

}  // namespace BoardV2

}  // namespace Quenfold
