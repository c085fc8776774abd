/*
 * Connects banner slots to ad networks. For the AdMob slot, attaching leads through Init to
 * CreateBanner, which builds the network's view, subscribes to its events and starts a hidden
 * load; the events are posted to the main thread and passed by Tell to the slot's callbacks. The
 * native button instead names a slot after its entry and zone, publishes a request to attach a
 * prefab there, and finishes the layout and button setup when the attached object is handed back.
 */
#include "crosspromo/ads/ad_network_views.h"

#include <exception>
#include <string>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "crosspromo/ads/admob_manager.h"
#include "crosspromo/ads/standby_networks.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "platform/ads/local_ad_network.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

using platform::SceneObject;

// Defined here because the header only forward-declares BannerView, and the unique_ptr member
// needs the complete type to destroy it.
TypeAdMobBannerView::TypeAdMobBannerView() = default;

TypeAdMobBannerView::~TypeAdMobBannerView() {
  // The view must not outlive its attacher: its events would reach a freed one.
  if (adMobBannerView) adMobBannerView->Destroy();
}

void TypeAdMobBannerView::CustomAttaches() {
  AdsBannerAttacher::CustomAttaches();
  // Passes the members back in as copies, so Init can move its parameters into the same members.
  Init(callbacks, banners);
}

void TypeAdMobBannerView::Init(std::shared_ptr<QFxPromoCallback> callbackSet, std::vector<std::shared_ptr<Banner>> entries) {
  callbacks = std::move(callbackSet);
  banners = std::move(entries);
  AdMobManager* manager = AdMobManager::InstanceOrNull();
  // Having no manager is treated like having no banner data: CreateBanner logs it and leaves the
  // slot as it was.
  CreateBanner(manager != nullptr ? manager->GetBannerData() : std::nullopt);
}

void TypeAdMobBannerView::CreateBanner(const std::optional<AdMobBannerData>& bannerData) {
  if (!bannerData) {
    Logger::Info("No banner data when creating banner");
    return;
  }
  // The old view is hidden and destroyed before its replacement is built, so the slot holds one
  // view at a time.
  if (adMobBannerView) Release();
  adMobBannerView = std::make_unique<platform::ads::BannerView>(bannerData->adUnitID, bannerData->adSize, bannerData->adPosition);
  // The poster gets its dispatcher before the handlers that post through it are subscribed.
  toMain_.Use(platform::Engine::Current().Dispatcher());
  // Each event is handed to the main thread, where the view may have gone meanwhile.
  const auto onMain = [this](void (*work)(TypeAdMobBannerView&)) {
    // The returned handler copies this and the function pointer, so it does not depend on the
    // local onMain. The work itself captures nothing and reaches the view through its argument.
    return [this, work] { toMain_.Post([this, work] { work(*this); }); };
  };
  platform::ads::BannerView& view = *adMobBannerView;
  view.OnAdLoaded.Add(onMain([](TypeAdMobBannerView& self) {
    Logger::Info("Banner loaded.");
    self.bannerLoaded = true;
  }));
  // This event carries a string, which the wrapper drops to fit the argument-free handler.
  view.OnAdFailedToLoad.Add([failed = onMain([](TypeAdMobBannerView& self) {
                              Logger::Info("Banner failed to load.");
                              self.Tell([](QFxPromoCallback& set, Banner* first) {
                                if (set.onAdFail) set.onAdFail(first);
                              });
                            })](const std::string&) { failed(); });
  view.OnAdOpening.Add(onMain([](TypeAdMobBannerView& self) {
    Logger::Info("Banner opening.");
    self.Tell([](QFxPromoCallback& set, Banner* first) {
      if (set.onAdView) set.onAdView(first);
    });
  }));
  view.OnAdClosed.Add(onMain([](TypeAdMobBannerView& self) {
    Logger::Info("Banner closed.");
    self.Tell([](QFxPromoCallback& set, Banner* first) {
      if (set.onAdClose) set.onAdClose(first);
    });
  }));
  view.OnAdLeavingApplication.Add(onMain([](TypeAdMobBannerView& self) {
    Logger::Info("Banner leaving app.");
    self.Tell([](QFxPromoCallback& set, Banner* first) {
      if (set.onAdClick) set.onAdClick(first);
    });
  }));
  view.LoadAd(bannerData->request);
  // Keeps the view out of sight while isShowing is false; Show makes it visible.
  view.Hide();
}

void TypeAdMobBannerView::Tell(void (*pick)(QFxPromoCallback&, Banner*)) const {
  // Callbacks and entries are read when the posted work runs, so an event arriving after another
  // Init goes to the new set. With several entries, the first stands for the slot.
  if (callbacks == nullptr || banners.empty()) return;
  try {
    pick(*callbacks, banners.front().get());
  } catch (const std::exception& error) {
    // An exception from a callback is logged here and does not travel on into the code that ran
    // the posted work.
    Logger::Exception(error);
  }
}

// A show before the banner has loaded is dropped: its load does not show it later.
void TypeAdMobBannerView::Show() {
  if (!adMobBannerView || !bannerLoaded || isShowing) return;
  isShowing = true;
  adMobBannerView->Show();
}

void TypeAdMobBannerView::Hide() {
  if (!adMobBannerView || !isShowing) return;
  isShowing = false;
  adMobBannerView->Hide();
}

void TypeAdMobBannerView::Release() {
  if (adMobBannerView) {
    adMobBannerView->Hide();
    adMobBannerView->Destroy();
    // With the pointer empty, later Show, Hide and Release calls skip the view.
    adMobBannerView.reset();
  }
  isShowing = false;
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

void AdFANNativeButton::CustomAttaches() {
  AdsBannerAttacher::CustomAttaches();
  if (banners.empty() || banners.front()->type == nullptr || placementZone == nullptr) return;
  // A type text of "A" and a zone text of "B" give "content__A__B". The same string names the Slot
  // component and the attach request, so the two must stay equal.
  const std::string slot = "content__" + banners.front()->type->ToString() + "__" + placementZone->ToString();
  if (SceneObject* holder = slotGO.Get()) holder->AddComponent<Slot>(std::vector<std::string>{slot});
  const std::string zone = placementZone->ToString();
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        kFeature, zone, slot,
        [zone](SceneObject* attached) {
          if (attached == nullptr) return;
          attached->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
          attached->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
          attached->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
          // Zero offsets make the rect's edges meet its anchors.
          if (auto* rect = platform::RectTransform::Of(attached)) {
            rect->SetOffsetMin({0.0f, 0.0f});
            rect->SetOffsetMax({0.0f, 0.0f});
          }
          auto* button = attached->GetComponentInChildren<AdFanSmallNativeButton>();
          if (button == nullptr) return Logger::Error("Cannot find AdFanSmallNativeButton");
          button->Init(&FANManager::Instance(), zone);
        },
        parentBannerGO.Get(), false));
  } catch (const std::exception& error) {
    // A failure thrown while publishing is logged, and attaching ends without the ad content.
    Logger::Exception(error);
  }
}

}  // namespace Quenfold
