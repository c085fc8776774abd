#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Image;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class BaseTournamentManager;
class BasementPlayerStorage;
class BasementQFModule;
class BasementTransitionManager;
class ExtendedMenuButton;
class GameOrlunBackgroundAnimations;
class IEndGameResult;
class IEventBus;
class IFtueStorage;
class IMenuBarOrlunInputManager;
class ThrottleCallback;
namespace BoardV2 {
class SolitaireBoardModel;
namespace Score {
class ScoreView;
}
}  // namespace BoardV2

// The bar above the board of the Orlun game screen: score, multiplier, undo, magic, menu and
// new-game controls, bound to the board of each round. It also drives the Orlun panel behind the
// game screen through the end of every round: up and the next floor built after a win, down after
// a loss or a hall-of-fame reset, then the elevator ride and back to the next round.
class MenuBarOrlun : public QFBehaviour {
 public:
  static constexpr const char* kNoTournamentManager = "Menu bar started without tournament manager!";
  static constexpr const char* kNewGameThrottleName = "NewGameThrottle";
  static constexpr float kNewGameThrottleTime = 0.5f;
  static constexpr float kEndGameFlowDelay = 1.5f;
  static constexpr float kBatteryChargeDelay = 0.1f;
  static constexpr const char* kBatteryChargeFeature = "BasementInventory";
  static constexpr const char* kBatteryChargeTemplate = "BatteryChargeAnimation";
  static constexpr const char* kBatteryChargeSlot = "basement_battery_charge_animation";

  MenuBarOrlun();
  ~MenuBarOrlun() override;

  void Init(BoardV2::SolitaireBoardModel* board);
  // Navigation came back to the menu bar's screen: the end of the round goes on.
  void AtResume();

  void MoveMagicButtonTo(platform::SceneObject* newParent);
  void MoveMagicButtonBack();
  BoardV2::Score::ScoreView* GetScoreView() const;
  platform::SceneObject* GetMagicButton() const { return magicButton.Get(); }
  bool IsBasementEventValid() const;
  // The new-game button's action, throttled.
  void OpenNewGameMenu();

  BoardV2::SolitaireBoardModel* boardV2 = nullptr;
  std::weak_ptr<IEventBus> boardBus;
  BaseTournamentManager* tournamentManager = nullptr;
  std::shared_ptr<IEndGameResult> lastGameResult;
  BasementQFModule* basementModule = nullptr;
  BasementPlayerStorage* basementStorage = nullptr;
  BasementTransitionManager* basementTransitionManager = nullptr;
  IFtueStorage* orlunFtueStorage = nullptr;
  platform::Handle<platform::Button> newGameContextMenuToggle;
  platform::Handle<GameOrlunBackgroundAnimations> backgroundAnimations;
  platform::Handle<platform::Image> orlunOverlay;
  bool hasButtonAnimations = false;
  platform::Handle<platform::SceneObject> toastNotificationsHolder;
  platform::Handle<platform::SceneObject> magicButtonOriginalParent;
  bool moveMagicButtonToAnimationLayer = false;
  bool moveMagicButtonToCustomAnimationLayer = false;
  platform::Handle<platform::SceneObject> boardScore;
  platform::Handle<platform::SceneObject> multiplierView;
  platform::Handle<platform::SceneObject> undoButton;
  platform::Handle<platform::SceneObject> magicButton;
  std::unique_ptr<ThrottleCallback> newGameButtonThrottle;
  platform::Handle<ExtendedMenuButton> extendedMenuButton;
  IMenuBarOrlunInputManager* menuBarInputManager = nullptr;
  platform::Handle<BoardV2::Score::ScoreView> scoreView;
  bool hofResetDuringGame = false;
  bool hofResetOutsideGame = false;

 protected:
  void Start() override;
  void OnDestroy() override;

  virtual void AddPowerUps();
  virtual void InitPowerUps();
  virtual void SetMenuBarInputManager();

 private:
  void AddToggleCallbacks();
  void AttachAllPrefabs();
  void AddScore();
  void AddBasementScore();
  void AddOtherButtons();
  // Requests the template into the slot under the bar when the field is still empty.
  void AttachInto(platform::Handle<platform::SceneObject>& field, const char* feature, const char* prefab,
                  const char* slot);
  void AfterInit();
  void InitScore();
  void CaptureToastNotifications();
  void ReleaseToastNotifications();
  void DoInAnimations();
  void DoOutAnimations();
  void PlayBarAnimations(const char* score, const char* multiplier, const char* buttons);
  void AtBoardReady(BoardV2::SolitaireBoardModel* board);
  void AtStartGame();
  void AtBeforeStopGame();
  void MoveMagicButtonToGame();
  void MoveMagicButtonToMenuBar();
  void AtStartTournamentEndTransition();
  void ShowNextFloorCurtainUpAnimationFinished();
  void ShowNextFloorCurtainDownAnimationFinished();
  void AtHOFReset();
  void DoEndGameFlow();
  void SetBasementOrlunOverlay();
  void StartBasementBatteryChargeAnimation();
  void SetOverlayShown(bool shown);
  // The panel at its down size grows to its default one, then the next round's screens open.
  void BackToDefaultAndOpenGame();
  void PublishCurtainFinished(std::shared_ptr<IEndGameResult> result, bool isHOFReset);
  static void OpenOrlunGameMetaScreen();
};

}  // namespace Quenfold
