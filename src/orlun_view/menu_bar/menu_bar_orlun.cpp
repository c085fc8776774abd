/*
 * Carries the menu bar through round after round. Start subscribes to the buses, attaches the
 * widgets and opens the game screen; a ready board then binds the score and power-ups and plays
 * the entry animations, and the start and stop of a game move the magic button out and back. At
 * the end of a round the tournament transition moves the background panel and announces the
 * result, and AtResume reads the result again to choose between riding to the next floor and
 * reopening the game. The two hall-of-fame flags link these last steps.
 */
#include "orlun_view/menu_bar/menu_bar_orlun.h"

#include <algorithm>
#include <utility>

#include "account/dxl_event_channel.h"
#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/board/basement_inventory_battery_charge.h"
#include "basement/power/basement_power_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/buttons/i_menu_bar_orlun_input_manager.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "events/dashboard_events_channel.h"
#include "navigation/core/insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/floors/game_orlun_background_animations.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "orlun_view/menu_bar/menu_bar_orlun_input_manager_board_v2.h"
#include "platform/maths/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/score/score_view.h"
#include "round/solitaire_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "ui/ftue_storage.h"
#include "ui/toasts/toast_notifications_manager.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

using BoardV2::SolitaireBoardModel;
using BoardV2::Score::ScoreView;

// Null both when no round driver exists and when the current one is of another kind, so callers
// check the result.
BoardV2::GameOrlunBoardV2* RoundDriver() { return dynamic_cast<BoardV2::GameOrlunBoardV2*>(GameKlondikeBase::Instance()); }

platform::SceneObject* ParentOf(platform::SceneObject* object) { return object ? object->Parent() : nullptr; }

// Does nothing when either object is missing, which lets callers pass the content of a handle
// unchecked.
void MoveKeepingPlace(platform::SceneObject* object, platform::SceneObject* parent) {
  if (object != nullptr && parent != nullptr) object->SetParent(parent, true);
}

}  // namespace

MenuBarOrlun::MenuBarOrlun() = default;
MenuBarOrlun::~MenuBarOrlun() = default;

void MenuBarOrlun::Start() {
  QFBehaviour::Start();
  menuBarInputManager = GetSceneObject()->GetComponent<IMenuBarOrlunInputManager>();
  AddToggleCallbacks();
  SetOverlayShown(false);
  // With the module absent or disabled the storage and transition manager stay null,
  // IsBasementEventValid is false, and the bar uses its ordinary score widgets.
  if (TryGetQFModule(basementModule) && basementModule != nullptr && basementModule->enabled.AsBool()) {
    basementStorage = BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
    basementTransitionManager = BasementTransitionManager::Instance();
  }

  IEventBus& bus = *eventBus;
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { AtBeforeStopGame(); });
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { AtStartGame(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { orlunFtueStorage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  bus.AddListener<BasementChannel::UpdatePowerVisually>(this, [this](auto&) { SetBasementOrlunOverlay(); });
  bus.AddListener<BasementChannel::LightCardObjectAnimationEnd>(this, [this](auto&) { SetBasementOrlunOverlay(); });
  bus.AddListener<DashboardEventsChannel::SetOrlunOverlayForEvent>(
      this, [this](DashboardEventsChannel::SetOrlunOverlayForEvent& e) {
        if (platform::Image* overlay = orlunOverlay.Get()) overlay->SetColor(e.color);
        if (e.setColor) SetOverlayShown(e.enabled);
      });
  // The bar works with the second-generation board only.
  bus.AddListener<SolitaireChannel::BoardReadyAfterInitPlayer>(this, [](auto&) { throw NotImplementedException(); });
  bus.AddListener<BoardV2Channel::BoardReadyAfterInitPlayer>(
      this, [this](BoardV2Channel::BoardReadyAfterInitPlayer& e) { AtBoardReady(e.boardModel); });
  // Must follow the lookup of the input manager and the basement fields: the choice of score
  // widgets depends on the latter, and the attached buttons are handed to the former.
  AttachAllPrefabs();
  bus.AddListener<OrlunChannel::ElevatorUpFinished>(this, [this](OrlunChannel::ElevatorUpFinished& e) {
    // The debug ride moves the view alone.
    if (!e.isDebug) ShowNextFloorCurtainDownAnimationFinished();
  });

  BackToDefaultAndOpenGame();
  newGameButtonThrottle = std::make_unique<ThrottleCallback>(
      [] {
        EventBus::Instance().Publish(
            NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::NewGameShopMetaScreen>()));
      },
      kNewGameThrottleName);
  newGameButtonThrottle->throttleTime = kNewGameThrottleTime;

  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
    if (!e.localIdentitySelected) DoEndGameFlow();
  });
  bus.AddListener<BasementChannel::StartBasementTransition>(this, [this](auto&) {
    // A basement transition ends the game flow only when a round has started; otherwise there is
    // nothing to bring down.
    GameKlondikeBase* driver = GameKlondikeBase::Instance();
    if (driver != nullptr && RoundPhases::IsStarted(driver->Phase())) DoEndGameFlow();
  });
  bus.AddListener<BasementChannel::UpdatePowerFromCharger>(this, [this](auto&) { StartBasementBatteryChargeAnimation(); });
  bus.AddListener<OrlunChannel::FloorNumberChangedAfterHOFReset>(this, [this](auto&) { AtHOFReset(); });
  bus.AddListener<OrlunChannel::StartTournamentEndTransition>(this, [this](auto&) { AtStartTournamentEndTransition(); });
}

void MenuBarOrlun::OnDestroy() {
  // The board's bus is held weakly, so this is skipped when the board has already taken its bus
  // with it.
  if (std::shared_ptr<IEventBus> bus = boardBus.lock()) bus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  QFBehaviour::OnDestroy();
}

void MenuBarOrlun::AddToggleCallbacks() {
  try {
    if (platform::Button* toggle = newGameContextMenuToggle.Get()) {
      toggle->OnClick().AddListener([self = platform::Handle<MenuBarOrlun>(this)] {
        if (MenuBarOrlun* bar = self.Get()) bar->OpenNewGameMenu();
      });
    }
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void MenuBarOrlun::OpenNewGameMenu() {
  // The toggle is wired early in Start, before the throttle is created, so a click without a
  // throttle is ignored.
  if (newGameButtonThrottle) newGameButtonThrottle->Trigger();
}

// The storage's null check comes first here, and SetBasementOrlunOverlay relies on it: a true
// result means basementStorage can be dereferenced.
bool MenuBarOrlun::IsBasementEventValid() const {
  return basementStorage != nullptr && basementStorage->IsActive() && basementTransitionManager != nullptr &&
         basementTransitionManager->IsTransitionToBasementComplete();
}

// --- Widgets ---

void MenuBarOrlun::AttachInto(platform::Handle<platform::SceneObject>& field, const char* feature, const char* prefab,
                              const char* slot) {
  // A filled field is left alone, so AttachAllPrefabs can run again and fill just the gaps.
  if (field) return;
  platform::Handle<platform::SceneObject>* target = &field;
  platform::Handle<MenuBarOrlun> self = this;
  try {
    // Callers read the field right after this call, so they count on the callback having run
    // before Publish returns. The handle check keeps the callback from writing into a bar that is
    // gone.
    eventBus->Publish(SlotChannel::AttachPrefab(
        feature, prefab, slot,
        [self, target](platform::SceneObject* made) {
          if (self) *target = made;
        },
        GetSceneObject()));
  } catch (const Exception& ex) {
    // A widget whose template the build lacks leaves its slot empty.
    Logger::Warn(std::string("Menu bar: ") + ex.what());
  }
}

void MenuBarOrlun::AttachAllPrefabs() {
  if (IsBasementEventValid()) {
    AddBasementScore();
    SetBasementOrlunOverlay();
  } else {
    AddScore();
  }
  AddPowerUps();
  AddOtherButtons();
  // Comes last because it passes on the objects that the steps above attached; a button that could
  // not be made goes in as null.
  SetMenuBarInputManager();
}

void MenuBarOrlun::AddScore() {
  AttachInto(boardScore, "ScoreText", "ScoreTextContainer", "slot_text_score_area");
  AttachInto(multiplierView, "OrlunMultiplierView", "MultiplierContainer", "slot_multiplier_area");
}

// In basement mode both fields hold score widgets: multiplierView takes a second score container
// instead of a multiplier, which is why InitScore binds it too.
void MenuBarOrlun::AddBasementScore() {
  AttachInto(boardScore, "ScoreText", "BasementOldScoreTextContainer", "slot_text_score_area");
  AttachInto(multiplierView, "ScoreText", "BasementScoreTextContainer", "slot_multiplier_area");
}

void MenuBarOrlun::AddPowerUps() {
  AttachInto(undoButton, "UndoButton", "UndoButton", "board_powerup_undo");
  AttachInto(magicButton, "MagicButton", "MagicButtonLarge", "board_magic_button");
}

void MenuBarOrlun::AddOtherButtons() {
  // The check in AttachInto cannot prevent a second menu button here, since the local handle
  // starts empty on each call. This return also keeps Init to one call per button.
  if (extendedMenuButton) return;
  platform::Handle<platform::SceneObject> made;
  AttachInto(made, "MenuModal", "MenuModalButton", "slot_menubar_menu_button");
  platform::SceneObject* object = made.Get();
  if (object == nullptr) return;
  extendedMenuButton = object->GetComponentInChildren<ExtendedMenuButton>(true);
  if (ExtendedMenuButton* button = extendedMenuButton.Get()) button->Init();
}

void MenuBarOrlun::SetMenuBarInputManager() {
  if (menuBarInputManager == nullptr) return;
  platform::Button* toggle = newGameContextMenuToggle.Get();
  ExtendedMenuButton* menu = extendedMenuButton.Get();
  menuBarInputManager->SetButtons(magicButton.Get(), undoButton.Get(), toggle ? toggle->GetSceneObject() : nullptr,
                                  menu ? menu->GetSceneObject() : nullptr);
}

ScoreView* MenuBarOrlun::GetScoreView() const { return scoreView.Get(); }

// --- A round ---

void MenuBarOrlun::AtBoardReady(SolitaireBoardModel* board) {
  Init(board);
  // Without an input manager the bar still shows the round. One of the wrong kind throws, but only
  // after the score and power-ups have been bound.
  if (menuBarInputManager == nullptr) return;
  auto* second = dynamic_cast<BoardV2::MenuBarOrlunInputManagerBoardV2*>(menuBarInputManager);
  if (second == nullptr) throw InvalidCastException("The menu bar needs the second-generation input manager");
  second->Init(board);
}

void MenuBarOrlun::Init(SolitaireBoardModel* board) {
  boardV2 = board;
  boardBus = board ? board->myBus : nullptr;
  AfterInit();
}

// InitScore goes first because it may attach missing widgets, which the power-up setup and the
// entry animations then need to find.
void MenuBarOrlun::AfterInit() {
  InitScore();
  InitPowerUps();
  CaptureToastNotifications();
  DoInAnimations();
}

void MenuBarOrlun::InitScore() {
  if (!boardScore || !multiplierView) AttachAllPrefabs();
  // Each call overwrites scoreView, even with null when the widget has no view. In basement mode
  // the second call wins, so GetScoreView returns the view in multiplierView; otherwise it returns
  // the one in boardScore.
  auto bind = [this](platform::SceneObject* widget) {
    ScoreView* view = widget ? widget->GetComponentInChildren<ScoreView>(true) : nullptr;
    scoreView = view;
    if (view != nullptr) view->AttachToBoardBus(boardV2);
  };
  bind(boardScore.Get());
  if (IsBasementEventValid()) bind(multiplierView.Get());
}

void MenuBarOrlun::InitPowerUps() {
  GameKlondikeBase::InitComponents(undoButton.Get(), boardV2);
  GameKlondikeBase::InitComponents(magicButton.Get(), boardV2);
}

void MenuBarOrlun::CaptureToastNotifications() {
  platform::SceneObject* holder = toastNotificationsHolder.Get();
  if (holder == nullptr) return;
  if (auto* toasts = AnnouncedProvider<ToastNotificationsManager>()) toasts->MoveToastView(&holder->GetTransform());
}

void MenuBarOrlun::ReleaseToastNotifications() {
  // Without a holder CaptureToastNotifications never moved the toast view, so there is nothing to
  // give back; with one, passing null undoes the move.
  if (!toastNotificationsHolder) return;
  if (auto* toasts = AnnouncedProvider<ToastNotificationsManager>()) toasts->MoveToastView(nullptr);
}

// Score, multiplier, menu, magic and undo widgets are animated from their parent, so animations on
// the slot around them play too, while the new game toggle is animated from its own object. With
// hasButtonAnimations off, just the score and the multiplier move.
void MenuBarOrlun::PlayBarAnimations(const char* score, const char* multiplier, const char* buttons) {
  if (platform::SceneObject* parent = ParentOf(boardScore.Get())) AnimationHelper::StartAllAnimationsInChildren(parent, score);
  if (platform::SceneObject* parent = ParentOf(multiplierView.Get())) {
    AnimationHelper::StartAllAnimationsInChildren(parent, multiplier);
  }
  if (!hasButtonAnimations) return;
  platform::Button* toggle = newGameContextMenuToggle.Get();
  ExtendedMenuButton* menu = extendedMenuButton.Get();
  for (platform::SceneObject* target : {toggle ? toggle->GetSceneObject() : nullptr,
                                        ParentOf(menu ? menu->GetSceneObject() : nullptr), ParentOf(magicButton.Get()),
                                        ParentOf(undoButton.Get())}) {
    if (target != nullptr) AnimationHelper::StartAllAnimationsInChildren(target, buttons);
  }
}

void MenuBarOrlun::DoInAnimations() { PlayBarAnimations("Score_IN", "Multiplier_IN", "IN"); }
void MenuBarOrlun::DoOutAnimations() { PlayBarAnimations("Score_OUT", "Multiplier_OUT", "OUT"); }

void MenuBarOrlun::AtStartGame() {
  // Gives the round driver a way back to the bar; a driver of another kind is passed over and the
  // remaining steps still run.
  if (BoardV2::GameOrlunBoardV2* driver = RoundDriver()) driver->SetMenuBar(this);
  // The bar is drawn over the game screen that opened after it; its panel stays behind the board.
  if (auto* slot = GetSceneObject()->GetComponentInParent<Slot>()) slot->GetSceneObject()->SetAsLastSibling();
  SetBasementOrlunOverlay();
  StartBasementBatteryChargeAnimation();
  MoveMagicButtonToGame();
}

void MenuBarOrlun::AtBeforeStopGame() {
  // The button has to be home before the exit animations, because PlayBarAnimations starts from
  // its current parent. Left on the board's layer, it would set off that layer's animations
  // instead of its slot's.
  MoveMagicButtonToMenuBar();
  DoOutAnimations();
  ReleaseToastNotifications();
}

void MenuBarOrlun::MoveMagicButtonToGame() {
  platform::SceneObject* button = magicButton.Get();
  GameKlondikeBase* driver = GameKlondikeBase::Instance();
  SolitaireBoardView* view = nullptr;
  // The board view is looked up only if one of the two flags asks for a move. Without a view the
  // button stays put but its parent is still remembered, so moving it back later changes nothing.
  if (driver != nullptr && (moveMagicButtonToAnimationLayer || moveMagicButtonToCustomAnimationLayer)) {
    if (SolitaireBoardModel* user = driver->GetUserBoard()) view = driver->GetBoardView(user);
  }
  if (moveMagicButtonToAnimationLayer && button != nullptr) {
    magicButtonOriginalParent = button->Parent();
    if (view != nullptr) MoveKeepingPlace(button, view->animationContainer.Get());
  }
  if (moveMagicButtonToCustomAnimationLayer && button != nullptr) {
    magicButtonOriginalParent = button->Parent();
    if (view != nullptr) MoveKeepingPlace(button, view->customAnimationContainer.Get());
  }
}

void MenuBarOrlun::MoveMagicButtonToMenuBar() {
  if (moveMagicButtonToAnimationLayer) MoveKeepingPlace(magicButton.Get(), magicButtonOriginalParent.Get());
  if (moveMagicButtonToCustomAnimationLayer) MoveKeepingPlace(magicButton.Get(), magicButtonOriginalParent.Get());
}

// Remembers one parent only, so MoveMagicButtonBack undoes the latest move: after going from A to
// B and then to C, the button returns to B.
void MenuBarOrlun::MoveMagicButtonTo(platform::SceneObject* newParent) {
  platform::SceneObject* button = magicButton.Get();
  if (newParent == nullptr || button == nullptr) return;
  magicButtonOriginalParent = button->Parent();
  MoveKeepingPlace(button, newParent);
}

void MenuBarOrlun::MoveMagicButtonBack() {
  if (magicButtonOriginalParent) MoveKeepingPlace(magicButton.Get(), magicButtonOriginalParent.Get());
}

// --- End of a round ---

void MenuBarOrlun::PublishCurtainFinished(std::shared_ptr<IEndGameResult> result, bool isHOFReset) {
  auto message = std::make_shared<OrlunChannel::OrlunCourtainEndGameAnimationFinished>();
  message->gameResult = std::move(result);
  message->isHOFReset = isHOFReset;
  EventBus::Instance().Publish(message);
}

void MenuBarOrlun::AtStartTournamentEndTransition() {
  std::shared_ptr<IEndGameResult> result = tournamentManager ? tournamentManager->GetGameResult() : nullptr;
  if (result == nullptr) return;
  GameOrlunBackgroundAnimations* panel = backgroundAnimations.Get();
  platform::Handle<MenuBarOrlun> self = this;
  // Builds the callback for the end of the panel's animation. It shares ownership of the result,
  // which therefore lives until the animation is over, and it does nothing if the bar has been
  // destroyed by then.
  auto finished = [self, result](bool isHOFReset) {
    return [self, result, isHOFReset] {
      if (MenuBarOrlun* bar = self.Get()) bar->PublishCurtainFinished(result, isHOFReset);
    };
  };
  // A reset outranks the result: a round won during a reset still brings the panel down and
  // reports isHOFReset. AtResume tests in the same order, so both agree on which way the round
  // ended.
  if (hofResetDuringGame) {
    if (panel) panel->StartDownAnimation(finished(true));
  } else if (result->IsAnyWin()) {
    eventBus->Publish(std::make_shared<OrlunChannel::BuildLastFloor>(false));
    if (panel) panel->StartUpAnimation(finished(false));
  } else {
    if (panel) panel->StartDownAnimation(finished(false));
  }
}

void MenuBarOrlun::AtResume() {
  // The manager may not have arrived through the listener from Start, so it is asked for once
  // more; resuming cannot go on without it and throws.
  if (tournamentManager == nullptr) tournamentManager = AnnouncedProvider<BaseTournamentManager>();
  if (tournamentManager == nullptr) throw Exception(kNoTournamentManager);
  lastGameResult = tournamentManager->GetGameResult();
  // This flag is used up here, so one reset reopens the game from the default state once, without
  // looking at the last result.
  if (hofResetDuringGame) {
    hofResetDuringGame = false;
    BackToDefaultAndOpenGame();
    return;
  }
  // A reset between rounds is carried over to the next one: from now on hofResetDuringGame is set,
  // so the next tournament transition takes the reset branch whatever the result, and the resume
  // after it clears the flag. This resume itself still goes by the last result.
  if (hofResetOutsideGame) {
    hofResetDuringGame = true;
    hofResetOutsideGame = false;
  }
  // Only a win raised the panel and built the next floor to ride up to; after a draw or lost
  // power the panel came down on the floor the view stands on, and the round goes on from there.
  if (lastGameResult != nullptr && lastGameResult->IsAnyWin()) {
    ShowNextFloorCurtainUpAnimationFinished();
    return;
  }
  BackToDefaultAndOpenGame();
}

// With a panel, the game screen opens from the callback of the default animation, provided the bar
// still exists; without one it opens at once. Start uses this as well as AtResume.
void MenuBarOrlun::BackToDefaultAndOpenGame() {
  GameOrlunBackgroundAnimations* panel = backgroundAnimations.Get();
  if (panel == nullptr) {
    OpenOrlunGameMetaScreen();
    return;
  }
  panel->SetDownSize();
  panel->StartDefaultAnimation([self = platform::Handle<MenuBarOrlun>(this)] {
    if (self) OpenOrlunGameMetaScreen();
  });
}

void MenuBarOrlun::OpenOrlunGameMetaScreen() {
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<Orlun::OrlunNavigationChannel::OrlunGameMetaScreen>()));
}

// Does not open the game screen. That waits for ElevatorUpFinished, which Start routes to
// ShowNextFloorCurtainDownAnimationFinished.
void MenuBarOrlun::ShowNextFloorCurtainUpAnimationFinished() {
  eventBus->Publish(std::make_shared<OrlunChannel::StartElevatorUp>(false));
  if (GameOrlunBackgroundAnimations* panel = backgroundAnimations.Get()) panel->StartOrlunDownAnimation();
}

void MenuBarOrlun::ShowNextFloorCurtainDownAnimationFinished() {
  OpenOrlunGameMetaScreen();
  // The screen has already been requested, so nothing has to wait for this animation and it gets
  // no callback.
  if (GameOrlunBackgroundAnimations* panel = backgroundAnimations.Get()) panel->StartDefaultAnimation(nullptr);
}

// Clearing both flags first leaves exactly one set afterwards, even when a second reset arrives in
// a different phase from the first.
void MenuBarOrlun::AtHOFReset() {
  hofResetDuringGame = false;
  hofResetOutsideGame = false;
  GameKlondikeBase* driver = GameKlondikeBase::Instance();
  if (driver != nullptr && RoundPhases::IsStarted(driver->Phase())) {
    hofResetDuringGame = true;
  } else {
    hofResetOutsideGame = true;
  }
}

void MenuBarOrlun::DoEndGameFlow() {
  // The navigation stack is reset once the panel is down, or right after the delay when there is
  // no panel, so the flow completes either way.
  DelayedCall(kEndGameFlowDelay, [this] {
    auto resetStack = [] { EventBus::Instance().Publish(NavigationChannel::ResetStack()); };
    if (GameOrlunBackgroundAnimations* panel = backgroundAnimations.Get()) {
      panel->StartDownAnimation(resetStack);
    } else {
      resetStack();
    }
  });
}

// --- Basement ---

void MenuBarOrlun::StartBasementBatteryChargeAnimation() {
  if (basementModule == nullptr || !basementModule->enabled.AsBool()) return;
  BasementPowerManager* power = BasementPowerManager::InstanceOrNull();
  if (power == nullptr || !power->CanChargeBattery(nullptr)) return;
  DelayedCall(kBatteryChargeDelay, [this] {
    // The charge plays once, then its object goes.
    auto charged = [](platform::SceneObject* made) {
      if (made == nullptr) return;
      // Power is regenerated as soon as the object exists, not at the end of the animation, so it
      // also happens when the template has no charge component.
      if (BasementPowerManager* manager = BasementPowerManager::InstanceOrNull()) manager->RegeneratePowerAfterWin();
      platform::Handle<platform::SceneObject> object = made;
      auto done = [object] {
        if (platform::SceneObject* gone = object.Get()) platform::SceneObject::Destroy(gone);
      };
      if (auto* charge = made->GetComponentInChildren<BasementInventoryBatteryCharge>(true)) {
        // The charger rises from the game screen's banner into its battery.
        if (BoardV2::GameOrlunBoardV2* driver = RoundDriver()) {
          charge->bannerSlot = driver->basementBannerSlot;
          charge->batterySlot = driver->basementBatterySlot;
        }
        charge->Animate(done);
      } else {
        // Nothing will animate, so the object is destroyed at once and does not linger in its
        // slot.
        done();
      }
    };
    try {
      eventBus->Publish(SlotChannel::AttachPrefab(kBatteryChargeFeature, kBatteryChargeTemplate, kBatteryChargeSlot,
                                                  charged, GetSceneObject()));
    } catch (const Exception& ex) {
      Logger::Warn(std::string("Menu bar: ") + ex.what());
    }
  });
}

// --- Overlay ---

void MenuBarOrlun::SetOverlayShown(bool shown) {
  if (platform::Image* overlay = orlunOverlay.Get()) overlay->GetSceneObject()->SetActive(shown);
}

void MenuBarOrlun::SetBasementOrlunOverlay() {
  platform::Image* overlay = orlunOverlay.Get();
  if (overlay == nullptr) return;
  // Missing tutorial storage counts as not started, which keeps the overlay hidden.
  const bool tutorialStarted = orlunFtueStorage != nullptr && orlunFtueStorage->GetStepFor("basement") > 0;
  if (!IsBasementEventValid() || !tutorialStarted) {
    SetOverlayShown(false);
    return;
  }
  // The overlay darkens as power drops: 100 percent gives alpha 0, 30 percent gives 70 and 0
  // percent gives 100 out of 255, so an empty battery still leaves the view visible. A percentage
  // above 100 would go negative and is held at 0, and the upper limit keeps the value within a
  // byte.
  const int alpha = std::max(0, 100 - basementStorage->GetPowerPercentage());
  overlay->SetColor(platform::Color::FromBytes(19, 7, 1, static_cast<std::uint8_t>(std::min(alpha, 255))));
  SetOverlayShown(true);
}

}  // namespace Quenfold
