/*
 * Holds two menu buttons that publish navigation requests through a throttle: one opens the shop,
 * the other the settings screen. The shop button gets its shop manager from a bus announcement and
 * looks for free packages at Start and then on a timer, so a manager that arrives late shows up in
 * the badge at the next refresh.
 */
#include "navigation/menus/menu_buttons.h"

#include <optional>
#include <vector>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "economy/ishop_manager.h"
#include "economy/shop/shop_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/frame/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;

// Together with the call in Start, the badge is refreshed at about 0, 1, 6 and 11 seconds, and so
// on. The loop has no end of its own.
platform::Routine RefreshBadge(ExtrasButton* button) {
  co_await platform::Seconds(ExtrasButton::kFirstRefresh);
  for (;;) {
    button->UpdateIcon();
    co_await platform::Seconds(ExtrasButton::kRefreshEvery);
  }
}

}  // namespace

ExtrasButton::ExtrasButton() = default;
ExtrasButton::~ExtrasButton() = default;

void ExtrasButton::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<ShopProvider>(static_cast<ListenerOwner*>(this),
                                      [this](ShopProvider& e) { shopManager = e.Instance(); });
  // Must be found before UpdateIcon runs, which returns early while there is no icon.
  freeIcon = GetSceneObject()->Find(kFreeIconName);
  UpdateIcon();
  StartRoutine(RefreshBadge(this));
}

void ExtrasButton::UpdateIcon() {
  platform::SceneObject* icon = freeIcon.Get();
  if (icon == nullptr) return;
  // Before a shop manager is known there is no shop to look into, so no badge.
  bool hasFree = false;
  if (shopManager != nullptr) {
    // With no user manager yet, the player counts as a non-payer.
    const PayingStatus status =
        UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
    // Built anew at each refresh, so the shop to open and the paying status are the current ones.
    QFIAP::ShopModel model(shopManager->GetValidShopToOpen(), OfferType::none, status, std::nullopt, true);
    hasFree = !model.GetFreePackages(true).empty();
  }
  icon->SetActive(hasFree);
  // Runs at each refresh that finds something free, so the animation is started again about every
  // five seconds.
  if (hasFree) AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kFreeAnimation);
}

void ExtrasButton::OnPointerClick(platform::PointerEventData& /*eventData*/) {
  // The click arrives here directly and not through the button's own click event, so the button's
  // state must be tested by hand. This test is what makes the main menu's sleep hold for the shop
  // button.
  auto* button = GetSceneObject()->GetComponent<platform::Button>();
  if (button == nullptr || !button->IsInteractable()) return;
  pointerDownCalled = true;
  // Made at the first click and then kept, since a new throttle for each click would know nothing
  // of the click before.
  if (callback == nullptr) {
    callback = std::make_unique<ThrottleCallback>(
        [] {
          EventBus::Instance().Publish(
              NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
        },
        "ExtrasButtonClick");
    callback->throttleTime = 1.0f;
  }
  callback->Trigger();
  pointerDownCalled = false;
}

// The shop listener writes to this object, so it must not outlive it.
void ExtrasButton::OnDestroy() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

SettingsButtonViewModel::SettingsButtonViewModel() = default;
SettingsButtonViewModel::~SettingsButtonViewModel() = default;

void SettingsButtonViewModel::Start() {
  QFBehaviour::Start();
  callback = std::make_unique<ThrottleCallback>(
      [] {
        EventBus::Instance().Publish(
            NavigationChannel::Open(std::make_shared<Orlun::SinglePlayerNavigationChannel::SettingsScreen>()));
      },
      "SettingsButtonOnClick");
  callback->throttleTime = 0.5f;
  platform::SceneObject* child = GetSceneObject()->Find(kButtonName);
  auto* button = child != nullptr ? child->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) return;
  // The raw pointer belongs to this component, so the listener tests the handle first and touches
  // the throttle only while its owner lives.
  ThrottleCallback* throttle = callback.get();
  platform::Handle<SettingsButtonViewModel> live = this;
  button->OnClick().AddListener([live, throttle] {
    if (live) throttle->Trigger();
  });
}

}  // namespace Quenfold::RAVazuruzud
