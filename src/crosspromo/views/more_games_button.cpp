/*
 * Shows the more-games button in a modal's slot and opens an interstitial when it is tapped. On
 * attach, the attacher either publishes a request for the button's prefab or waits for the
 * SlotManager to hide the slot. The button's view model wires the tap to a throttled callback,
 * which asks the cross-promotion singleton again. On detach, the attacher releases the button and
 * drops its listeners.
 */
#include "crosspromo/views/more_games_button.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "crosspromo/qf_cross_promo.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold {

namespace {
constexpr const char* kMoreGamesZone = "INTERSTITIAL_MORE_GAMES_BUTTON";
}

MoreGamesButtonViewModel::MoreGamesButtonViewModel() = default;
MoreGamesButtonViewModel::~MoreGamesButtonViewModel() = default;

void MoreGamesButtonViewModel::Start() {
  callback = std::make_unique<ThrottleCallback>(
      [] {
        QFCrossPromo& crossPromo = QFCrossPromo::GetInstance();
        // Asked again on the tap, because what was available when the button was attached may be
        // gone by now.
        if (crossPromo.HasAnyValidInterstitials(kMoreGamesZone)) crossPromo.ShowAnyInterstitialType(kMoreGamesZone);
      },
      kThrottleName);
  QFBehaviour::Start();
  platform::SceneObject* child = GetSceneObject()->Find(kButtonPath);
  auto* pressable = child ? child->GetComponent<platform::Button>() : nullptr;
  if (pressable == nullptr) return;
  // The listener holds a handle instead of a raw `this`, so a click that arrives after the view
  // model is gone does nothing.
  platform::Handle<MoreGamesButtonViewModel> self = this;
  pressable->OnClick().AddListener([self] {
    if (MoreGamesButtonViewModel* model = self.Get(); model != nullptr && model->callback) model->callback->Trigger();
  });
}

void MoreGamesButtonAttacher::AtModalAttach(Events::ModalChannel::AtModalAttach& /*e*/) {
  QFCrossPromo& crossPromo = QFCrossPromo::GetInstance();
  if (QFCrossPromo::enabled && crossPromo.bannerManager.initialized && crossPromo.HasAnyValidInterstitials(kMoreGamesZone)) {
    platform::Handle<MoreGamesButtonAttacher> self = this;
    // The made object comes back through the callback, which also goes through a handle in case
    // the attacher is gone by then. AtModalDetach needs the stored object to release it.
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        kFeatureSlug, kResourceSlug, slotName,
        [self](platform::SceneObject* made) {
          if (MoreGamesButtonAttacher* attacher = self.Get()) attacher->button = made;
        },
        GetSceneObject(), false));
    return;
  }
  // Reached when cross-promotion is off, not initialized or has no valid interstitial for the
  // zone. The slot is looked up once the provider of the SlotManager answers.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SlotManager>>(
      static_cast<ListenerOwner*>(this), [this](StickyChannel::ProviderRequestAsync<SlotManager>& e) {
        SlotManager* slots = e.Instance();
        platform::SceneObject* slot = slots ? slots->FindSlotByName(slotName, nullptr) : nullptr;
        if (slot != nullptr && slot->ActiveSelf()) slot->SetActive(false);
      });
}

void MoreGamesButtonAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  if (platform::SceneObject* made = button.Get()) {
    // Releases through the first component that implements IPoolRelease and stops there, so the
    // object is not released twice.
    for (const auto& component : made->Components()) {
      if (auto* pooled = dynamic_cast<IPoolRelease*>(component.get())) {
        pooled->ReleaseObject();
        break;
      }
    }
  }
  // The listener from AtModalAttach captures a raw `this`, so it must not stay registered after
  // the detach.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
