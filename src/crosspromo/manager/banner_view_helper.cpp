/*
 * Builds the view for a slot and the callbacks that report what happens to it. Show picks an
 * attacher by type, chooses ad or banner callbacks by the attacher's class, creates the slot
 * object and hands everything over in Setup. The callbacks capture just the placement zone and
 * event type, and publish a log event on the bus whenever the view calls them. Zones and event
 * types are passed on by address, so they must outlive the callbacks.
 */
#include "crosspromo/manager/banner_view_helper.h"

#include <exception>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "crosspromo/ads/ad_network_views.h"
#include "crosspromo/ads/ads_banner_attacher.h"
#include "crosspromo/views/banner_attachers.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

using Callbacks = QFxPromoCallback;

// Banner, version and zone may each be null: their slugs and names are then left empty and the
// sale and missed-out flags false. Only clicks carry a pressed text; the other events pass null.
void publishBannerEvent(const QFxPromo::PlacementZone* placementZone, const EventType& eventType, const Banner* banner,
                        const QFBannerVersion* version, const QFBannerVersionZone* zone,
                        const ZoneTextPressed* pressed) {
  auto event = std::make_shared<XPromoChannel::LogEvent>();
  event->placementZone = placementZone;
  event->eventType = &eventType;
  event->target = BannerViewHelper::GetTarget(banner, version, zone);
  event->banner = banner ? banner->slug : std::string();
  event->version = version ? version->slug : std::string();
  event->zone = zone ? zone->name : std::string();
  event->isSale = banner != nullptr && banner->type == &QFxPromo::Type::MOBILE_SALE;
  event->isMissOut = version != nullptr && version->isMissOut;
  event->zoneTextPressed = pressed;
  EventBus::Instance().Publish(event);
}

// Ads have no version or zone to report, so those fields, the target and the sale flags keep the
// event's defaults.
void publishAdEvent(const QFxPromo::PlacementZone* placementZone, const EventType& eventType, const Banner* banner,
                    const ZoneTextPressed* pressed) {
  auto event = std::make_shared<XPromoChannel::LogEvent>();
  event->placementZone = placementZone;
  event->eventType = &eventType;
  event->banner = banner ? banner->slug : std::string();
  event->zoneTextPressed = pressed;
  EventBus::Instance().Publish(event);
}

Callbacks::ZoneEvent zoneEventOf(const QFxPromo::PlacementZone* placementZone, const EventType& eventType) {
  // Capturing eventType by reference binds to the object the caller passed, not to this function's
  // parameter, so the lambda stays valid after the return as long as that object lives. The
  // callers here pass EventType's own members.
  return [placementZone, &eventType](const Banner* banner, const QFBannerVersion* version,
                                     const QFBannerVersionZone* zone) {
    publishBannerEvent(placementZone, eventType, banner, version, zone, nullptr);
  };
}

Callbacks::ClickEvent clickEventOf(const QFxPromo::PlacementZone* placementZone) {
  return [placementZone](const Banner* banner, const QFBannerVersion* version, const QFBannerVersionZone* zone,
                         const ZoneTextPressed* pressed) {
    publishBannerEvent(placementZone, EventType::CLICK, banner, version, zone, pressed);
  };
}

template <class Notice>
void publishAdNotice(const QFxPromo::PlacementZone* placementZone) {
  // A standard exception from publishing the notice is logged and goes no further, so it does not
  // reach the view that invoked the callback.
  try {
    EventBus::Instance().Publish(Notice(placementZone));
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

}  // namespace

std::string BannerViewHelper::GetTarget(const Banner* banner, const QFBannerVersion* /*version*/,
                                        const QFBannerVersionZone* zone) {
  // A zone decides alone: if both its bundle id and its address are empty, the result is empty
  // even when the banner has a target. With an empty bundle id and the address "a", the result is
  // "a".
  if (zone != nullptr) return !zone->bundle_id.empty() ? zone->bundle_id : zone->url;
  if (banner == nullptr) return {};
  return !banner->bundle_id.empty() ? banner->bundle_id : banner->url;
}

std::shared_ptr<QFxPromoCallback> BannerViewHelper::CreateCallbacks(const QFxPromo::PlacementZone* placementZone) {
  auto callbacks = std::make_shared<QFxPromoCallback>();
  callbacks->onClick = clickEventOf(placementZone);
  callbacks->onView = zoneEventOf(placementZone, EventType::VIEW);
  callbacks->onClose = zoneEventOf(placementZone, EventType::CLOSE);
  callbacks->onFail = zoneEventOf(placementZone, EventType::FAIL);
  return callbacks;
}

// The same as CreateCallbacks but with onClose left unset, so closing is not reported through
// these callbacks.
std::shared_ptr<QFxPromoCallback> BannerViewHelper::CreateButtonCallbacks(const QFxPromo::PlacementZone* placementZone) {
  auto callbacks = std::make_shared<QFxPromoCallback>();
  callbacks->onView = zoneEventOf(placementZone, EventType::VIEW);
  callbacks->onClick = clickEventOf(placementZone);
  callbacks->onFail = zoneEventOf(placementZone, EventType::FAIL);
  return callbacks;
}

std::shared_ptr<QFxPromoCallback> BannerViewHelper::CreateAdCallbacks(const QFxPromo::PlacementZone* placementZone) {
  auto callbacks = std::make_shared<QFxPromoCallback>();
  // An ad click names no zone text, so it reports NONE, while the other ad events leave that field
  // null.
  callbacks->onAdClick = [placementZone](const Banner* banner) {
    publishAdEvent(placementZone, EventType::CLICK, banner, &ZoneTextPressed::NONE);
  };
  // A view sends two messages: the log event first, then the AdsView notice. Failing works the
  // same way with AdsFailed; clicks and closes send the log event alone.
  callbacks->onAdView = [placementZone](const Banner* banner) {
    publishAdEvent(placementZone, EventType::VIEW, banner, nullptr);
    publishAdNotice<XPromoChannel::AdsView>(placementZone);
  };
  callbacks->onAdClose = [placementZone](const Banner* banner) {
    publishAdEvent(placementZone, EventType::CLOSE, banner, nullptr);
  };
  callbacks->onAdFail = [placementZone](const Banner* banner) {
    publishAdEvent(placementZone, EventType::FAIL, banner, nullptr);
    publishAdNotice<XPromoChannel::AdsFailed>(placementZone);
  };
  return callbacks;
}

platform::SceneObject* BannerViewHelper::CreateGameObject(const std::string& slotName) {
  platform::SceneObject* object = platform::CreateUiObject(slotName);
  // The slot name is the insertable's only label, so the name given here decides which slot the
  // object fits.
  object->AddComponent<Insertable>(std::vector<std::string>{slotName});
  return object;
}

std::unique_ptr<IBannerAttacher> BannerViewHelper::Show(platform::SceneObject* parentBannerGO,
                                                        const QFxPromo::Type& type,
                                                        std::vector<std::shared_ptr<Banner>> banners,
                                                        const std::string& slotName,
                                                        const QFxPromo::PlacementZone* placementZone) {
  using T = QFxPromo::Type;
  if (parentBannerGO == nullptr) {
    Logger::Error(kNoParent);
    return nullptr;
  }
  std::unique_ptr<IBannerAttacher> attacher;
  std::shared_ptr<QFxPromoCallback> callbacks;
  // Types are compared by address, as each is a single shared object; a copy of a type would match
  // no branch and end in the exception below.
  if (&type == &T::BANNER) {
    attacher = std::make_unique<TypeBannerView>();
  } else if (&type == &T::FLOATING_BANNER) {
    // A new type needs a branch in this chain, or Show throws for it. Interstitial, triple and
    // sale share one view, and the four full-screen ad types share another.
    attacher = std::make_unique<TypeFloatingBannerView>();
  } else if (&type == &T::INTERSTITIAL || &type == &T::TRIPPLE_INTERSTITIAL || &type == &T::MOBILE_SALE) {
    attacher = std::make_unique<TypeInterstitialView>();
  } else if (&type == &T::DIRECT_BUTTON) {
    attacher = std::make_unique<TypeDirectButtonView>();
  } else if (&type == &T::APPLOVIN_INTERSTITIAL || &type == &T::ADMOB_INTERSTITIAL ||
             &type == &T::FAN_INTERSTITIAL || &type == &T::ADMOB_REWARDED) {
    attacher = std::make_unique<TypeInterstitialAdView>();
  } else if (&type == &T::ADMOB_BANNER) {
    attacher = std::make_unique<TypeAdMobBannerView>();
  } else if (&type == &T::FAN_BANNER) {
    attacher = std::make_unique<TypeAdFANBannerView>();
  } else if (&type == &T::FAN_NATIVE_BUTTON) {
    attacher = std::make_unique<AdFANNativeButton>();
  } else {
    throw InvalidOperationException(kUnknownType + type.Name());
  }
  // The attacher's class, not the type, selects the callbacks, so a new ad view gets ad reporting
  // by deriving from AdsBannerAttacher.
  const bool isAd = dynamic_cast<AdsBannerAttacher*>(attacher.get()) != nullptr;
  callbacks = isAd ? CreateAdCallbacks(placementZone) : CreateCallbacks(placementZone);
  // Made once the type is known to have a view, so a refused type leaves no object behind.
  platform::SceneObject* slotGO = CreateGameObject(slotName);
  // The banners and callbacks are moved into the attacher and must not be used here afterwards.
  // The caller owns the returned attacher.
  attacher->Setup(parentBannerGO, slotGO, slotName, std::move(banners), placementZone, std::move(callbacks));
  return attacher;
}

}  // namespace Quenfold
