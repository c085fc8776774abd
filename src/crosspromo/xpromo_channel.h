#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/bus/game_event.h"
#include "core/bus/tracking_channel.h"
#include "core/util/enum_base.h"

namespace Quenfold {

// Types of the cross-promotion subsystem that its messages carry; the channel reads none of
// their fields.
namespace Api {
class Result;
}
class QFBanner;
class Banner;
class QFBannerVersion;
class ShopModel;

namespace QFxPromo {
// A placement of banners and ads, known by value and name.
class PlacementZone : public EnumBase<PlacementZone, int> {
 public:
  using EnumBase::EnumBase;
};
// A targeting parameter.
class Param : public EnumBase<Param, int> {
 public:
  using EnumBase::EnumBase;
};
}  // namespace QFxPromo

// The kind of a cross-promotion tracking event; compared by identity.
class EventType : public EnumBase<EventType, int> {
 public:
  using EnumBase::EnumBase;
  static const EventType CLICK, VIEW, CLOSE, FAIL, INSTALL;
};
// Which text a pressed banner zone was showing; compared by identity.
class ZoneTextPressed : public EnumBase<ZoneTextPressed, int> {
 public:
  using EnumBase::EnumBase;
  static const ZoneTextPressed NONE, FIRST_TEXT, SECOND_TEXT;
};

// Cross-promotion banners and ads.
struct XPromoChannel : GameEvent {
  XPromoChannel() : channelName("XPromoChannel") {}
  std::string channelName;

  using ClickedCallback = std::function<void()>;

  struct OnSuccess;
  struct OnFail;
  struct AtSuccess;
  struct AtFailed;
  struct XPromoOpened;
  struct XPromoClosed;
  struct UpdateParam;
  struct AdsFailed;
  struct AdsView;
  struct XPromoSaleOpened;
  // Tracking messages: sticky, kept 50 deep each.
  struct LogEvent;
  struct XPromoInstallFromAppsFlyer;
  struct XpromoInstallFromOtherSource;
};

struct XPromoChannel::OnSuccess : XPromoChannel {
  std::shared_ptr<const Api::Result> response;
};
struct XPromoChannel::OnFail : XPromoChannel {
  std::shared_ptr<const Api::Result> response;
};
struct XPromoChannel::AtSuccess : XPromoChannel {
  std::shared_ptr<const QFBannerVersion> bannerVersion;
  std::shared_ptr<const QFBanner> banner;
  ClickedCallback clickCallback;
};
struct XPromoChannel::AtFailed : XPromoChannel {};
struct XPromoChannel::XPromoOpened : XPromoChannel {};

struct XPromoChannel::XPromoClosed : XPromoChannel {
  XPromoClosed(std::shared_ptr<const Banner> banner, std::shared_ptr<const QFBannerVersion> version)
      : banner(std::move(banner)), version(std::move(version)) {}
  std::shared_ptr<const Banner> banner;
  std::shared_ptr<const QFBannerVersion> version;
};

struct XPromoChannel::UpdateParam : XPromoChannel {
  UpdateParam(const QFxPromo::Param* name, std::any value) : name(name), value(std::move(value)) {}
  const QFxPromo::Param* name;
  std::any value;
};

struct XPromoChannel::AdsFailed : XPromoChannel {
  explicit AdsFailed(const QFxPromo::PlacementZone* placementZone) : placementZone(placementZone) {}
  const QFxPromo::PlacementZone* placementZone;
};

struct XPromoChannel::AdsView : XPromoChannel {
  explicit AdsView(const QFxPromo::PlacementZone* placementZone) : placementZone(placementZone) {}
  const QFxPromo::PlacementZone* placementZone;
};

struct XPromoChannel::XPromoSaleOpened : XPromoChannel {
  explicit XPromoSaleOpened(std::shared_ptr<const ShopModel> shopModel) : shopModel(std::move(shopModel)) {}
  std::shared_ptr<const ShopModel> shopModel;
};

// A view, click, close or failure of a banner or ad.
struct XPromoChannel::LogEvent : TrackingChannel {
  const QFxPromo::PlacementZone* placementZone = nullptr;
  const EventType* eventType = nullptr;
  std::string target;
  std::string banner;
  std::string version;
  std::string zone;
  std::string source;
  bool isSale = false;
  bool isMissOut = false;
  const ZoneTextPressed* zoneTextPressed = nullptr;

  // "LogEvent <placement zone>:<event type>".
  std::string ToString() const;
  static std::string FormatString(std::string_view value) { return TrackingChannel::LogEvent::FormatString(value); }
};

// An install the attribution service credits to a campaign.
struct XPromoChannel::XPromoInstallFromAppsFlyer : TrackingChannel {
  XPromoInstallFromAppsFlyer(std::string mediaSource, std::string campaignName)
      : mediaSource(std::move(mediaSource)), campaignName(std::move(campaignName)) {}
  std::string mediaSource;
  std::string campaignName;
};

// An install that came through a cross-promotion referral.
struct XPromoChannel::XpromoInstallFromOtherSource : TrackingChannel {
  XpromoInstallFromOtherSource(std::string placementZone, std::string source, std::string target, std::string banner,
                               std::string version, std::string zone)
      : placementZone(std::move(placementZone)),
        source(std::move(source)),
        target(std::move(target)),
        banner(std::move(banner)),
        version(std::move(version)),
        zone(std::move(zone)) {}
  std::string placementZone;
  std::string source;
  std::string target;
  std::string banner;
  std::string version;
  std::string zone;
};

inline const EventType EventType::CLICK{1, "click"};
inline const EventType EventType::VIEW{2, "view"};
inline const EventType EventType::CLOSE{3, "close"};
inline const EventType EventType::FAIL{4, "fail"};
inline const EventType EventType::INSTALL{5, "install"};
inline const ZoneTextPressed ZoneTextPressed::NONE{1, "none"};
inline const ZoneTextPressed ZoneTextPressed::FIRST_TEXT{2, "first_text"};
inline const ZoneTextPressed ZoneTextPressed::SECOND_TEXT{3, "second_text"};

inline std::string XPromoChannel::LogEvent::ToString() const {
  return "LogEvent " + (placementZone ? placementZone->ToString() : std::string()) + ":" +
         (eventType ? eventType->Name() : std::string());
}

}  // namespace Quenfold
