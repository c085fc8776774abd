/*
 * Keeps a banner slot supplied with a random campaign of its zone: waits, picks a type, has the
 * manager fill the slot, and schedules another attempt when nothing was attached. Bus events drive
 * the rest, with modal changes, toasts and the debug menu toggling visibility. A newly attached
 * banner starts hidden and appears at the next show request; until an attacher has arrived,
 * showing and hiding do nothing. A slot serves one fill, so a refill replaces it first.
 */
#include "crosspromo/manager/random_banner_vm.h"

#include <exception>

#include "core/base/game_object_helper.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "account/player_properties_channel.h"
#include "crosspromo/manager/qf_cross_promo_manager.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/views/xpromo_slot.h"
#include "crosspromo/xpromo/xpromo_client.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/quit_screen_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold {

namespace {

// A std::exception ends only the work passed in; it is logged and the caller carries on with its
// next step.
template <class F>
void randomBannerGuard(F&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

Navigation::Node* frontModalNode() {
  auto* transitions = Navigation::NodeTransitionsViewModel::InstanceOrNull();
  Modals::ModalViewModel* view = transitions ? transitions->GetTopModalView() : nullptr;
  return view ? view->node() : nullptr;
}

}  // namespace

// Defined here because destroying bannerAttacher needs the complete IBannerAttacher, which the
// header only declares.
RandomBannerVM::RandomBannerVM() = default;
RandomBannerVM::~RandomBannerVM() = default;

// When this returns early, no listener is added and no fill starts, so the owner has to call Init
// itself.
void RandomBannerVM::Start() {
  QFBehaviour::Start();
  if (!autoInit || !QFCrossPromo::enabled || !QFCrossPromo::GetInstance().bannerManager.initialized) return;
  Init();
  EventBus::Instance().AddListener<GameChannel::StartGame>(static_cast<ListenerOwner*>(this),
                                                           [this](GameChannel::StartGame&) { Show(); });
}

void RandomBannerVM::Init() {
  IEventBus& bus = EventBus::Instance();
  auto* self = static_cast<ListenerOwner*>(this);
  // Zones are matched by name, so failures of other placements leave this banner alone. The refill
  // takes down the failed banner first and waits 20 s after that.
  bus.AddListener<XPromoChannel::AdsFailed>(self, [this](XPromoChannel::AdsFailed& e) {
    if (destroyed || e.placementZone == nullptr || e.placementZone->Name() != placementZoneString) return;
    Logger::Info("Banner failed in " + e.placementZone->Name() + " trying to recreate it in 20 seconds");
    StartFill(bannerFailRecreateDelay);
  });
  // A modal other than the one recorded at Init hides the banner, and so does having no modal at
  // all. Returning to the recorded one shows it, unless a toast still holds it back.
  bus.AddListener<SlotChannel::CurrentModalChanged>(self, [this](SlotChannel::CurrentModalChanged& e) {
    if (parentNode == nullptr) return;
    Navigation::Node* front = e.modalVM ? e.modalVM->node() : nullptr;
    if (front != parentNode) return Hide();
    if (!(listenToToastEvents && closedByToast)) Show();
  });
  bus.AddListener<QuitScreenChannel::QuitAppMenuClosed>(self, [this](QuitScreenChannel::QuitAppMenuClosed& e) {
    if (e.exitingApp) Release();
  });
  if (listenToToastEvents) {
    // Clearing the remembered debug state keeps a closing debug menu from bringing the banner back
    // while toasts run.
    auto toastsHold = [this](auto&) {
      closedByToast = true;
      statusBeforeDebugMenuOpened = false;
      Hide();
    };
    bus.AddListener<ToastNotificationsChannel::ToastsStarted>(self, toastsHold);
    bus.AddListener<ToastNotificationsChannel::ToastsResumed>(self, toastsHold);
    bus.AddListener<ToastNotificationsChannel::ToastsFinished>(self, [this](auto&) {
      closedByToast = false;
      Show();
    });
  }
  if (platform::Application::IsDebugBuild()) {
    bus.AddListener<DebugChannel::EnabledMenu>(self, [this](auto&) {
      // Must be read before Hide, which resets bannerShowing.
      statusBeforeDebugMenuOpened = bannerShowing;
      Hide();
    });
    bus.AddListener<DebugChannel::DisabledMenu>(self, [this](auto&) {
      if (statusBeforeDebugMenuOpened) Show();
    });
  }
  if (autoReleaseAtGameEnd) {
    bus.AddListener<GameChannel::BeforeStopGame>(self, [this](auto&) { Release(); });
  }
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
      self, [this](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) {
        // Campaigns depend on the paying status.
        if (e.oldValue != e.newValue) StartFill(kFirstFillDelay);
      });
  // Init has to run while the banner's own screen is the top modal, as that node becomes the
  // reference for later modal changes. With a null node the modal listener ignores them.
  parentNode = frontModalNode();
  // Saved now because a refill destroys this slot and lays out its replacement with the same
  // anchors.
  if (platform::SceneObject* slot = dummySlotGO.Get()) {
    if (auto* rect = platform::RectTransform::Of(slot)) {
      dummySlotOriginalAnchorMin = rect->AnchorMin();
      dummySlotOriginalAnchorMax = rect->AnchorMax();
    }
  }
  StartFill(kFirstFillDelay);
}

void RandomBannerVM::StartFill(float waitSeconds) { StartRoutine(FillRoutine(waitSeconds)); }

// Replaces a used slot, then waits, then fills. An XPromoSlot component marks the slot as used: a
// first fill finds none and keeps the original object, as does a retry after no campaign type was
// found. Each step has its own guard, so a failing attacher release doesn't stop the slot from
// being replaced.
platform::Routine RandomBannerVM::FillRoutine(float waitSeconds) {
  platform::SceneObject* slot = dummySlotGO.Get();
  if (slot != nullptr && slot->GetComponent<XPromoSlot>() != nullptr) {
    randomBannerGuard([this] {
      if (bannerAttacher) bannerAttacher->Release();
      bannerAttacher.reset();
    });
    randomBannerGuard([this] {
      platform::SceneObject::Destroy(dummySlotGO.Get());
      dummySlotGO.Reset();
    });
    co_await platform::NextFrame();
    randomBannerGuard([this] {
      platform::SceneObject* made = platform::CreateUiObject(kNewSlotName, GetSceneObject());
      GameObjectHelper::ResetLocalPositionScaleRotation(made, false);
      auto* rect = platform::RectTransform::Of(made);
      // Zero offsets make the rectangle coincide with its anchors: with (0,0) and (1,1) the new
      // slot covers its parent entirely.
      rect->SetAnchors(dummySlotOriginalAnchorMin, dummySlotOriginalAnchorMax);
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
      dummySlotGO = made;
    });
  }
  co_await platform::Seconds(waitSeconds);
  FillSlot();
}

// A missing campaign type is retried after 20 s, whereas a null slot or an unknown zone name is
// just logged: the exception ends in the guard and no new attempt is scheduled.
void RandomBannerVM::FillSlot() {
  randomBannerGuard([this] {
    platform::SceneObject* slotObject = dummySlotGO.Get();
    if (slotObject == nullptr) return Logger::Error("RandomBannerVM cannot fill slot because dummySlotGO is null");
    const QFxPromo::PlacementZone* zone = QFxPromo::PlacementZone::GetEnum(placementZoneString);
    if (zone == nullptr) throw XPromoException("RandomBannerVM has no zone " + placementZoneString);
    XPromoClient* client = XPromoClient::InstanceOrNull();
    const QFxPromo::Type* type = client ? client->GetRandomBannerTypeForPlacement(*zone) : nullptr;
    if (type == nullptr) {
      Logger::Warn("RandomBannerVM no random type campaign for " + zone->Name());
      return StartFill(bannerFailRecreateDelay);
    }
    auto* slot = slotObject->AddComponent<XPromoSlot>();
    slot->Set(*type, *zone);
    // Handles instead of raw pointers, because the manager may answer after this model or the slot
    // has gone; both are checked again on arrival.
    platform::Handle<XPromoSlot> liveSlot = slot;
    platform::Handle<RandomBannerVM> self = this;
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<QFCrossPromoManager>>(
        static_cast<ListenerOwner*>(this),
        [self, liveSlot](StickyChannel::ProviderRequestAsync<QFCrossPromoManager>& e) {
          RandomBannerVM* model = self.Get();
          XPromoSlot* filled = liveSlot.Get();
          QFCrossPromoManager* manager = e.Instance();
          if (model == nullptr || filled == nullptr || manager == nullptr) return;
          // Once per fill: a later announcement finds this slot already served.
          if (filled->placementZoneString.empty()) return;
          manager->FillXpromoSlot(model->dummySlotGO.Get(), filled, [self](std::unique_ptr<IBannerAttacher> attacher) {
            if (RandomBannerVM* owner = self.Get()) owner->AtFilled(std::move(attacher));
          });
        });
  });
}

void RandomBannerVM::AtFilled(std::unique_ptr<IBannerAttacher> attacher) {
  bannerAttacher = std::move(attacher);
  if (bannerAttacher || destroyed) return Hide();
  Logger::Info("Banner failed in " + placementZoneString + ". Trying to recreate it in 20 seconds");
  StartFill(bannerFailRecreateDelay);
}

void RandomBannerVM::Hide() {
  if (!bannerAttacher) return;
  randomBannerGuard([this] {
    bannerShowing = false;
    bannerAttacher->Hide();
    Logger::Info("Hiding random banner!");
  });
}

void RandomBannerVM::Show() {
  if (!bannerAttacher) return;
  randomBannerGuard([this] {
    bannerShowing = true;
    if (showDelay == 0) return ShowNow();
    StartRoutine(ShowLater(showDelay));
  });
}

platform::Routine RandomBannerVM::ShowLater(float waitSeconds) {
  co_await platform::Seconds(waitSeconds);
  // A refill can drop the attacher during the wait without stopping this routine, so it is tested
  // again.
  if (bannerAttacher) ShowNow();
}

void RandomBannerVM::ShowNow() {
  bannerAttacher->Show();
  Logger::Info("Showing random banner!");
}

// Stopping the routines also cancels a pending 20 s retry, and the destroyed flag keeps a late
// empty fill from starting another.
void RandomBannerVM::Release() {
  randomBannerGuard([this] {
    if (bannerAttacher) bannerAttacher->Release();
    bannerAttacher.reset();
    bannerShowing = false;
    Logger::Info("Releasing random banner!");
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    StopAllRoutines();
    parentNode = nullptr;
    destroyed = true;
  });
}

// The listeners added in Init capture this as a raw pointer, so they must go before the object
// does.
void RandomBannerVM::OnDestroy() {
  destroyed = true;
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  parentNode = nullptr;
}

}  // namespace Quenfold
