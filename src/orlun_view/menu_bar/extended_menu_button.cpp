/*
 * Runs the button that opens the extended menu and the two animations that draw attention to it,
 * one for achievements and one for dashboard events. Init gathers what it needs and leaves the
 * button disabled; Enable makes it usable and checks for an event worth showing. Bus events start
 * and stop the animations in between, with the achievement one taking precedence. A click goes
 * through a throttle to OpenExtendedMenu, which ends the animations before it opens the screen.
 */
#include "orlun_view/menu_bar/extended_menu_button.h"

#include "board/model/board_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "quests/achievement_channel.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "ui/ftue_channel.h"

namespace Quenfold {

void ExtendedMenuButton::Init() {
  // A button that is already assigned is kept; the search among the children is only the fallback.
  if (!myButton) myButton = GetSceneObject()->GetComponentInChildren<platform::Button>(true);
  myButtonClickThrottled = std::make_unique<ThrottleCallback>([this] { OpenExtendedMenu(); }, kClickThrottleName);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) {
        eventsManager = e.Instance();
        // Checks made before the manager arrives end without a result, so its arrival has to
        // trigger one.
        CheckEvents();
      });
  AddListeners();
  Disable();
}

void ExtendedMenuButton::StopAchievementAnimationForGood() {
  // Clearing this flag is what sets the method apart from Disable, which stops the running
  // animation but leaves the flag as it is.
  shouldPlayFTUEAnimation = false;
  StopAchievementFTUEAnimation();
}

void ExtendedMenuButton::AddListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<AchievementChannel::AchievementsFTUEToastShown>(this, [this](auto&) { PlayAchievementFTUEAnimation(); });
  bus.AddListener<AchievementChannel::AchievementsFTUEToastClosed>(this, [this](auto&) { StopAchievementAnimationForGood(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { StopAchievementAnimationForGood(); });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](auto&) { CheckEvents(); });
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    GameKlondikeBase* driver = GameKlondikeBase::Instance();
    BoardV2::SolitaireBoardModel* board = driver ? driver->GetUserBoard() : nullptr;
    if (board == nullptr || board->myBus == nullptr) return;
    // The user's board has its own bus, so the auto-win listener is added anew at each round's
    // start. The bus is remembered so that the listener can be taken off when the round stops.
    boardBus = board->myBus;
    board->myBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) { StopAchievementAnimationForGood(); });
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    // The reference is weak, so the bus may already be gone, and then there is nothing to remove.
    if (std::shared_ptr<IEventBus> board = boardBus.lock()) board->RemoveAllListeners(static_cast<ListenerOwner*>(this));
    boardBus.reset();
  });
}

void ExtendedMenuButton::OnClick() {
  if (myButtonClickThrottled) myButtonClickThrottled->Trigger();
}

void ExtendedMenuButton::Enable() {
  interactable = true;
  if (platform::Button* button = myButton.Get()) button->SetInteractable(true);
  // Looks again for an event, because Enable may come long after the last status change.
  CheckEvents();
}

void ExtendedMenuButton::Disable() {
  interactable = false;
  if (platform::Button* button = myButton.Get()) button->SetInteractable(false);
  StopAchievementFTUEAnimation();
}

// An event is due when the user has not seen its current phase and that phase's popup field is not
// set. An active event with both activeSeen and activeEventPopup unset starts the animation; if
// either is set, it does not. Any other status starts nothing, and nothing here stops an animation
// already playing.
void ExtendedMenuButton::CheckEvents() {
  if (eventsManager == nullptr) {
    Logger::Info("Missing events manager!");
    return;
  }
  const DashboardEvent* event = eventsManager->GetActiveEvent();
  if (event == nullptr) return;
  bool due = false;
  switch (eventsManager->GetActiveEventStatus()) {
    case DashboardEvent::Status::PreEvent: due = !event->UserHasSeenPreEvent() && !event->preEventPopup; break;
    case DashboardEvent::Status::Active: due = !event->activeSeen && !event->activeEventPopup; break;
    case DashboardEvent::Status::PostEvent: due = !event->UserHasSeenPostEvent() && !event->postEventPopup; break;
    default: break;
  }
  if (due) StartEventAnimation();
}

void ExtendedMenuButton::StartEventAnimation() {
  // The event animation gives way to the achievement one and is not restarted while it plays.
  if (achievementFTUEAnimationPlaying || eventAnimationPlaying) return;
  eventAnimationPlaying = true;
  if (platform::SceneObject* holder = eventNotificationIconHolder.Get()) {
    holder->SetActive(true);
    AnimationHelper::StartAllAnimationsInChildren(holder, kStartEventAnimation);
  }
}

void ExtendedMenuButton::OpenExtendedMenu() {
  // The "profile" step counts as complete only if the menu is opened while the achievement
  // animation is playing.
  if (achievementFTUEAnimationPlaying) {
    StopAchievementAnimationForGood();
    EventBus::Instance().Publish(FtueChannel::FtueStepComplete("profile"));
  }
  StopEventAnimation();
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<Orlun::OrlunNavigationChannel::ExtendedMenuScreen>(Navigation::ScreenType::Modal)));
}

}  // namespace Quenfold
