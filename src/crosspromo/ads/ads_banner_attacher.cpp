/*
 * Stores what an ad entry was set up with, announces its slot on the event bus and then lets the
 * subclass pass on the content. For interstitials that means handing the banners and callbacks to
 * the host found from the slot.
 */
#include "crosspromo/ads/ads_banner_attacher.h"

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "crosspromo/views/banner_attachers.h"
#include "crosspromo/views/xpromo_interstitial_host.h"
#include "navigation/core/insertable.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

using platform::SceneObject;

void AdsBannerAttacher::Setup(SceneObject* parent, SceneObject* slot, const std::string& name,
                              std::vector<std::shared_ptr<Banner>> entries, const QFxPromo::PlacementZone* zone,
                              std::shared_ptr<QFxPromoCallback> callbackSet) {
  callbacks = std::move(callbackSet);
  parentBannerGO = parent;
  banners = std::move(entries);
  placementZone = zone;
  slotGO = slot;
  slotName = name;
  // The fields above must be filled first, since AttachView and the CustomAttaches override it
  // leads to take no arguments and read them.
  AttachView();
  if (slot != nullptr) BaseBannerAttacher::SetStretched(slot);
}

void AdsBannerAttacher::Show() { Logger::Warn(kNotImplemented); }
void AdsBannerAttacher::Hide() { Logger::Warn(kNotImplemented); }
void AdsBannerAttacher::Release() { Logger::Warn(kNotImplemented); }

void AdsBannerAttacher::AttachView() {
  SceneObject* slot = slotGO.Get();
  // Published even without a slot; the message then carries a null Insertable and the slot's name.
  EventBus::Instance().Publish(
      SlotChannel::AttachGameObject(slot ? slot->GetComponent<Insertable>() : nullptr, slotName));
  CustomAttaches();
}

void TypeInterstitialAdView::CustomAttaches() {
  SceneObject* slot = slotGO.Get();
  auto* modal = slot ? slot->GetComponentInParent<IXPromoInterstitialHost>() : nullptr;
  // Without a slot or a host the banners are not handed over, and the log is the sole sign of it:
  // no callback is called from here.
  if (modal == nullptr) return Logger::Error(kNoModal);
  modal->ReceiveAdBanners(banners, callbacks);
}

}  // namespace Quenfold
