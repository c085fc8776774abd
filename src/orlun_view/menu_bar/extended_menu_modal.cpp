/*
 * Runs the extended menu from attach to detach over the global event bus. When the modal attaches,
 * it subscribes to the events that can close it and passes itself to the menu entries, which wire
 * their buttons to throttled requests for modal screens. Ways of closing meet in
 * ExtendedMenuModal::Finish, which passes the request to the modal's view model. The collection
 * button comes separately through a slot, sets itself up once made, and finishes the achievements
 * tutorial by way of the shared FTUE storage.
 */
#include "orlun_view/menu_bar/extended_menu_modal.h"

#include <any>
#include <functional>
#include <string>

#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/logger.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/menu_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_storage.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

using Navigation::ScreenType;

// Without an argument the screen is opened with an empty std::any; the leaderboard, tutorial and
// settings entries pass true instead.
template <class Screen>
void OpenModal(std::any args = {}) {
  EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<Screen>(ScreenType::Modal), std::move(args)));
}

}  // namespace

// --- Modal ---

void ExtendedMenuModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  viewModel = e.modalViewModel;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& s) {
    if (!s.localIdentitySelected) Finish();
  });
  bus.AddListener<DashboardEventsChannel::DashboardActiveEventAction>(
      this, [this](DashboardEventsChannel::DashboardActiveEventAction& a) {
        if (!a.closeModal) return;
        // Set before Finish because AtModalOutAnimationFinished reads it once the modal has
        // animated out. A close request without an event counts as no sale, so the modal just
        // closes.
        closedFromSaleEvent = a.activeEvent != nullptr && a.activeEvent->IsSaleEvent();
        Finish();
      });
  if (ExtendedMenuViewModel* menu = menuViewModel.Get()) menu->Init(this);
}

void ExtendedMenuModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

void ExtendedMenuModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  // The entries are a listener owner of their own, so removing the modal's listeners would leave
  // theirs on the global bus, with lambdas that hold a raw this.
  if (ExtendedMenuViewModel* menu = menuViewModel.Get()) menu->RemoveListeners();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void ExtendedMenuModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  if (!closedFromSaleEvent) return;
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
}

void ExtendedMenuModal::Finish() {
  if (Modals::ModalViewModel* view = viewModel.Get()) view->Finish();
}

// --- Menu entries ---

ExtendedMenuViewModel::ExtendedMenuViewModel() = default;
ExtendedMenuViewModel::~ExtendedMenuViewModel() = default;

void ExtendedMenuViewModel::Init(ExtendedMenuModal* modal) {
  menuModal = modal;
  // Both blockers start hidden. Later each SetMenuInputBlocker touches just the one picked by
  // withLoadingAnimation, so a blocker has to be switched off with the same flag that switched it
  // on.
  for (auto* blocker : {inputBlocker.Get(), inputBlockerWithLoading.Get()}) {
    if (blocker != nullptr) blocker->SetActive(false);
  }
  WireButtons();
  AttachCollectionButton();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<MenuChannel::SetMenuInputBlocker>(this, [this](MenuChannel::SetMenuInputBlocker& e) {
    platform::SceneObject* blocker = e.withLoadingAnimation ? inputBlockerWithLoading.Get() : inputBlocker.Get();
    if (blocker != nullptr) blocker->SetActive(e.blockerEnabled);
  });
  bus.AddListener<MenuChannel::CloseMenuModal>(this, [this](auto&) {
    if (ExtendedMenuModal* m = menuModal.Get()) m->Finish();
  });
}

void ExtendedMenuViewModel::WireButtons() {
  using OC = Orlun::OrlunNavigationChannel;
  using SP = Orlun::SinglePlayerNavigationChannel;
  using QF = RAVazuruzud::QFNavigationChannel;
  // Button and throttle are references to the view model's fields, so filling the table's throttle
  // fills the member, which outlives this local table.
  struct Entry {
    platform::Handle<platform::Button>& button;
    std::unique_ptr<ThrottleCallback>& throttle;
    const char* name;
    std::function<void()> open;
  };
  Entry entries[] = {
      {leaderboardButton, ldbBtnClick, "menuLdbButtonClick", [] { OpenModal<OC::OrlunLeaderboardScreen>(true); }},
      {myStatsButton, myStatsBtnClick, "menuMyStatsButtonClick", [] { OpenModal<SP::MyStatsScreen>(); }},
      {ftueButton, ftueBtnClick, "profileMenuFTUEButtonClick", [] { OpenModal<QF::FTUEScreen>(true); }},
      {sendUsFeedbackButton, sendUsFeedbackBtnClick, "menuSendUsFeedbackButtonClick",
       [] { OpenModal<SP::SendUsFeedbackScreen>(); }},
      {settingsButton, settingsBtnClick, "menuSettingsButtonClick", [] { OpenModal<OC::ExtendedSettingsScreen>(true); }},
  };
  for (Entry& entry : entries) {
    entry.throttle = std::make_unique<ThrottleCallback>(entry.open, entry.name);
    platform::Button* button = entry.button.Get();
    if (button == nullptr) continue;
    // The click listener keeps a raw pointer to a throttle owned by this object. The handle check
    // covers the object's destruction, but replacing the throttle in its field would leave the
    // listener pointing at freed memory.
    ThrottleCallback* throttle = entry.throttle.get();
    platform::Handle<ExtendedMenuViewModel> self = this;
    button->OnClick().AddListener([self, throttle] {
      if (self) throttle->Trigger();
    });
  }
}

void ExtendedMenuViewModel::AttachCollectionButton() {
  platform::Handle<ExtendedMenuViewModel> self = this;
  // A failed attach is logged and swallowed, so that Init still goes on to add its blocker and
  // close listeners and the menu works without the collection entry.
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        "MenuModal", "CollectionButton", "slot_collection_button",
        [self](platform::SceneObject* made) {
          if (!self) return;
          if (auto* button = made->GetComponentInChildren<CollectionModalButton>(true)) button->Init();
        },
        GetSceneObject()));
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void ExtendedMenuViewModel::RemoveListeners() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

void ExtendedMenuViewModel::OnInputBlockerClicked() { EventBus::Instance().Publish(MenuChannel::MenuInputBlockerClicked()); }

// --- Collection button ---

CollectionModalButton::CollectionModalButton() = default;
CollectionModalButton::~CollectionModalButton() = default;

// The storage listener stores the pointer and does not replay the animation, so the PlayAnimation
// call at the end has an effect only if the storage has arrived by then.
void CollectionModalButton::Init() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
  achBtnClick = std::make_unique<ThrottleCallback>(
      [this] {
        // Clearing the flag first makes the tutorial step complete once per highlight; later
        // clicks go straight to the achievements screen.
        if (achievementsButtonAnimationPlaying) {
          achievementsButtonAnimationPlaying = false;
          AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "Stop");
          EventBus::Instance().Publish(FtueChannel::FtueStepComplete("collection"));
        }
        OpenModal<Orlun::SinglePlayerNavigationChannel::AchievementScreen>();
      },
      "profileMenuAchButtonClick");
  if (auto* button = GetSceneObject()->GetComponentInChildren<platform::Button>(true)) {
    platform::Handle<CollectionModalButton> self = this;
    button->OnClick().AddListener([self] {
      if (CollectionModalButton* me = self.Get()) me->achBtnClick->Trigger();
    });
  }
  GetSceneObject()->SetActive(true);
  PlayAnimation(true);
}

// Step 4 is what ExtendedMenuButton writes when it plays its own tutorial animation, so this
// highlight follows that one. For example, at step 4 the flag goes up at once, and 0.5 s later the
// step becomes 5 and the flow is finished; the next menu sees 5 and returns. Since the flag does
// not wait for the delay, an early click still reports the step.
void CollectionModalButton::PlayAnimation(bool withDelay) {
  achievementsButtonAnimationPlaying = false;
  if (ftueStorage == nullptr || ftueStorage->GetStepFor(kAchievementsFlow) != 4) return;
  achievementsButtonAnimationPlaying = true;
  DelayedCall(withDelay ? 0.5f : 0.0f, [this] {
    if (ftueStorage == nullptr) return;
    ftueStorage->SetStepFor(5, kAchievementsFlow, false);
    ftueStorage->SetFinished(true, kAchievementsFlow);
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "StartButtonAnimation");
  });
}

}  // namespace Quenfold
