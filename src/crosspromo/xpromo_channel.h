/*
 * Defines the messages the cross-promotion code exchanges over the event bus and the fixed
 * vocabularies they refer to. The vocabulary classes build on EnumBase and have one constant
 * object per value; messages and conditions point to these objects and compare their addresses.
 * Text from outside becomes such a pointer through GetEnum, which first brings it to the case of
 * the stored names. Requests, screens and ads report through structs derived from XPromoChannel,
 * while the tracking events derive from TrackingChannel. The constants are defined at the end,
 * once their classes are complete.
 */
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
// A declaration is enough, since a message holds just a shared_ptr to it. Code that reads the
// answer has to include the full definition itself.
class Result;
}
// QFBanner and Banner are unrelated types as far as this header shows: AtSuccess carries the
// first, XPromoClosed the second.
class QFBanner;
class Banner;
class QFBannerVersion;
namespace QFIAP {
class ShopModel;
}

namespace XPromoText {
// ASCII case changes: the campaign document's names are plain ASCII on every device.
inline std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // For example 'b' is 98, and 98 - 97 + 65 = 66 is 'B'. Digits, underscores and bytes outside
    // ASCII stay as they are, and the locale has no say, so a lookup gives the same result under
    // any device language.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}
// The counterpart of Upper, for vocabularies whose names are stored in lower case. The condition
// operators that search text and the request's culture parameter use it too.
inline std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}
}  // namespace XPromoText

// The vocabularies of the campaign document. Values are told apart by identity, never by number:
// some classes give two values one number.
namespace QFxPromo {
// The kind of a slot entry.
class Type : public EnumBase<Type, int> {
 public:
  using EnumBase::EnumBase;
  // Only declared here, because the class is incomplete inside its own body and cannot yet hold
  // objects of itself. A new value needs a declaration here and a definition at the end of the
  // header.
  static const Type BANNER, FLOATING_BANNER, INTERSTITIAL, TRIPPLE_INTERSTITIAL, APPLOVIN_INTERSTITIAL, MOBILE_SALE,
      DIRECT_BUTTON, ADMOB_BANNER, ADMOB_INTERSTITIAL, FAN_BANNER, FAN_INTERSTITIAL, FAN_NATIVE_BUTTON, ADMOB_REWARDED,
      EMPTY_SLOT;
  // Upper-cased first; nullptr when unknown.
  static const Type* GetEnum(std::string_view text) { return Parse(XPromoText::Upper(text)); }
};
// A placement of banners and ads, known by value and name.
class PlacementZone : public EnumBase<PlacementZone, int> {
 public:
  using EnumBase::EnumBase;
  // The member names leave out the "MOBILE_" that most of the stored names begin with;
  // ByMemberName bridges that difference.
  static const PlacementZone BANNER_IN_GAME_ROUND_1, BANNER_IN_GAME_ROUND_2, BANNER_IN_GAME_ROUND_3,
      BANNER_IN_COOLDOWN_WON, BANNER_IN_COOLDOWN_LOST, BANNER_MAIN_MENU, INTERSTITIAL_IN_GAME_ROUND_1,
      INTERSTITIAL_IN_GAME_ROUND_2, INTERSTITIAL_MAIN_MENU, INTERSTITIAL_AFTER_TOURNEY_WIN,
      INTERSTITIAL_AFTER_TOURNEY_WIN_CLOSED, INTERSTITIAL_AFTER_TOURNEY_LOSE, INTERSTITIAL_IN_COOLDOWN_LOST,
      INTERSTITIAL_IN_COOLDOWN_WIN, INTERSTITIAL_MORE_GAMES_BUTTON, INTERSTITIAL_AFTER_MAGIC_FREE,
      INTERSTITIAL_BEFORE_NAGGING, INTERSTITIAL_AFTER_SHOP_CLOSED, INTERSTITIAL_AFTER_MAIN_SALE_CLOSED,
      DIRECT_BUTTON_MAIN_MENU, INTERSTITIAL_START_APP, INTERSTITIAL_BEFORE_ROUND_SP, BANNER_IN_GAME_ROUND_SP,
      INTERSTITIAL_HALF_SCREEN, NATIVE_BUTTON_NEW_GAME, INTERSTITIAL_AFTER_ROUND, REWARDED_IN_SHOP,
      XPROMO_EVENT_MENU_WIN, XPROMO_EVENT_POPUP_WIN, XPROMO_EVENT_MENU_LOSE, XPROMO_EVENT_POPUP_LOSE,
      XPROMO_EVENT_LAYOUT;
  // Upper-cased first; nullptr when unknown.
  static const PlacementZone* GetEnum(std::string_view text) { return Parse(XPromoText::Upper(text)); }
  // By its name or by its member's name, as features name zones ("REWARDED_IN_SHOP").
  static const PlacementZone* ByMemberName(std::string_view text) {
    // The text is tried as it is first, so "MOBILE_REWARDED_IN_SHOP" and "XPROMO_EVENT_LAYOUT" are
    // found at once.
    if (const PlacementZone* zone = GetEnum(text)) return zone;
    // "REWARDED_IN_SHOP" is not a stored name, so it gets here and is found as
    // "MOBILE_REWARDED_IN_SHOP". GetEnum changes the case, so lower-case text works as well; text
    // that fails both lookups gives nullptr.
    return GetEnum("MOBILE_" + std::string(text));
  }
};
// A player parameter that campaign conditions test.
class Param : public EnumBase<Param, int> {
 public:
  using EnumBase::EnumBase;
  // Unlike the other vocabularies, the members are spelled in lower case, as their stored names
  // are.
  static const Param has_facebook, paying_status, lifetime, magic, is_quenfold, ai_level, megasale_on, device_type,
      tournaments_played, tournament_wins, tournaments_lost, sdk_version, dp_units, platform, os, os_version,
      app_version, device_model, diamond;
  // Lower-cased first; nullptr when unknown.
  static const Param* GetEnum(std::string_view text) { return Parse(XPromoText::Lower(text)); }
};
}  // namespace QFxPromo

// The kind of a cross-promotion tracking event; compared by identity.
class EventType : public EnumBase<EventType, int> {
 public:
  using EnumBase::EnumBase;
  static const EventType CLICK, VIEW, CLOSE, FAIL, INSTALL;
  // The stored names are lower case, so "CLICK" is looked up as "click"; nullptr when unknown.
  static const EventType* GetEnum(std::string_view text) { return Parse(XPromoText::Lower(text)); }
};
// Which text a pressed banner zone was showing; compared by identity.
class ZoneTextPressed : public EnumBase<ZoneTextPressed, int> {
 public:
  using EnumBase::EnumBase;
  // NONE is a value of its own and not the same as a null pointer, which LogEvent uses when no
  // value was given.
  static const ZoneTextPressed NONE, FIRST_TEXT, SECOND_TEXT;
  static const ZoneTextPressed* GetEnum(std::string_view text) { return Parse(XPromoText::Lower(text)); }
};

// Cross-promotion banners and ads.
struct XPromoChannel : GameEvent {
  // The messages derived from this struct run this constructor and so share the one channel name.
  // What tells them apart is their C++ type.
  XPromoChannel() : channelName("XPromoChannel") {}
  std::string channelName;

  using ClickedCallback = std::function<void()>;

  // The messages are declared inside and defined after the struct, because a struct has to be
  // complete before another can derive from it.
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

// Published by the campaign request when the server has answered. The result is shared and
// read-only, so several listeners can keep it without copying the text.
struct XPromoChannel::OnSuccess : XPromoChannel {
  std::shared_ptr<const Api::Result> response;
};
// Carries a result too, though its response text is absent; the status code is what a listener can
// go by.
struct XPromoChannel::OnFail : XPromoChannel {
  std::shared_ptr<const Api::Result> response;
};
// Has no constructor of its own, so the sender fills in the fields one by one. Those it leaves out
// stay null or empty.
struct XPromoChannel::AtSuccess : XPromoChannel {
  std::shared_ptr<const QFBannerVersion> bannerVersion;
  std::shared_ptr<const QFBanner> banner;
  // May be empty. Calling an empty std::function throws std::bad_function_call, so test it first.
  ClickedCallback clickCallback;
};
// Carries nothing beyond the channel name; its type alone is the message.
struct XPromoChannel::AtFailed : XPromoChannel {};
struct XPromoChannel::XPromoOpened : XPromoChannel {};

struct XPromoChannel::XPromoClosed : XPromoChannel {
  // With this constructor there is no default one, so a sender has to state both the banner and
  // its version, even if as null. They are taken by value and moved, which spares a second
  // reference count change.
  XPromoClosed(std::shared_ptr<const Banner> banner, std::shared_ptr<const QFBannerVersion> version)
      : banner(std::move(banner)), version(std::move(version)) {}
  std::shared_ptr<const Banner> banner;
  std::shared_ptr<const QFBannerVersion> version;
};

struct XPromoChannel::UpdateParam : XPromoChannel {
  UpdateParam(const QFxPromo::Param* name, std::any value) : name(name), value(std::move(value)) {}
  // Not owned. The constants of Param have static storage, so a listener may keep the pointer and
  // compare it with their addresses.
  const QFxPromo::Param* name;
  // The exact type put in matters to code that unpacks it: any_cast<std::int32_t> does not find a
  // value stored as a 64-bit integer.
  std::any value;
};

struct XPromoChannel::AdsFailed : XPromoChannel {
  // Explicit, so that a bare zone pointer is not turned silently into a failure message. AdsView
  // takes the same argument, and the type is the only difference between the two.
  explicit AdsFailed(const QFxPromo::PlacementZone* placementZone) : placementZone(placementZone) {}
  const QFxPromo::PlacementZone* placementZone;
};

struct XPromoChannel::AdsView : XPromoChannel {
  explicit AdsView(const QFxPromo::PlacementZone* placementZone) : placementZone(placementZone) {}
  const QFxPromo::PlacementZone* placementZone;
};

struct XPromoChannel::XPromoSaleOpened : XPromoChannel {
  explicit XPromoSaleOpened(std::shared_ptr<const QFIAP::ShopModel> shopModel) : shopModel(std::move(shopModel)) {}
  // Shared with the sender and read-only; ShopModel is only declared in this header.
  std::shared_ptr<const QFIAP::ShopModel> shopModel;
};

// A view, click, close or failure of a banner or ad.
struct XPromoChannel::LogEvent : TrackingChannel {
  // The pointers start as null, meaning not given, and ToString copes with that for this field and
  // the event type. Other readers have to test them before use.
  const QFxPromo::PlacementZone* placementZone = nullptr;
  const EventType* eventType = nullptr;
  std::string target;
  std::string banner;
  std::string version;
  // A free text, separate from placementZone above, which points to one of the fixed placements.
  std::string zone;
  std::string source;
  bool isSale = false;
  bool isMissOut = false;
  // Null when no zone text is reported at all, as opposed to ZoneTextPressed::NONE.
  const ZoneTextPressed* zoneTextPressed = nullptr;

  // "LogEvent <placement zone>:<event type>".
  std::string ToString() const;
  // The qualified name is needed: inside this struct a plain LogEvent means the struct itself, and
  // the call would then never end.
  static std::string FormatString(std::string_view value) { return TrackingChannel::LogEvent::FormatString(value); }
};

// An install the attribution service credits to a campaign.
struct XPromoChannel::XPromoInstallFromAppsFlyer : TrackingChannel {
  // Both arguments are strings, so the compiler does not notice a swap: the media source comes
  // first, then the campaign name.
  XPromoInstallFromAppsFlyer(std::string mediaSource, std::string campaignName)
      : mediaSource(std::move(mediaSource)), campaignName(std::move(campaignName)) {}
  std::string mediaSource;
  std::string campaignName;
};

// An install that came through a cross-promotion referral.
struct XPromoChannel::XpromoInstallFromOtherSource : TrackingChannel {
  // Six strings in a row, again with no help from the compiler if two are swapped. The order is
  // placement zone, source, target, banner, version, zone, which is not the order of the fields in
  // LogEvent.
  XpromoInstallFromOtherSource(std::string placementZone, std::string source, std::string target, std::string banner,
                               std::string version, std::string zone)
      : placementZone(std::move(placementZone)),
        source(std::move(source)),
        target(std::move(target)),
        banner(std::move(banner)),
        version(std::move(version)),
        zone(std::move(zone)) {}
  // Held as text here, whereas LogEvent points to a PlacementZone constant.
  std::string placementZone;
  std::string source;
  std::string target;
  std::string banner;
  std::string version;
  std::string zone;
};

// In the order of their numbers: the lists of All keep it.
inline const QFxPromo::Type QFxPromo::Type::BANNER{1, "MOBILE_BANNER"};
// The inline keyword gives the whole program one object per value, however many source files
// include this header. Comparison by address rests on that.
inline const QFxPromo::Type QFxPromo::Type::FLOATING_BANNER{2, "MOBILE_FLOATING_BANNER"};
inline const QFxPromo::Type QFxPromo::Type::INTERSTITIAL{3, "MOBILE_INTERSTITIAL"};
inline const QFxPromo::Type QFxPromo::Type::TRIPPLE_INTERSTITIAL{4, "MOBILE_TRIPPLE_INTERSTITIAL"};
inline const QFxPromo::Type QFxPromo::Type::APPLOVIN_INTERSTITIAL{5, "MOBILE_APPLOVIN_INTERSTITIAL"};
inline const QFxPromo::Type QFxPromo::Type::MOBILE_SALE{6, "MOBILE_SALE"};
inline const QFxPromo::Type QFxPromo::Type::DIRECT_BUTTON{7, "MOBILE_DIRECT_BUTTON"};
inline const QFxPromo::Type QFxPromo::Type::ADMOB_BANNER{8, "MOBILE_ADMOB_BANNER"};
inline const QFxPromo::Type QFxPromo::Type::ADMOB_INTERSTITIAL{9, "MOBILE_ADMOB_INTERSTITIAL"};
inline const QFxPromo::Type QFxPromo::Type::FAN_BANNER{10, "MOBILE_FAN_BANNER"};
inline const QFxPromo::Type QFxPromo::Type::FAN_INTERSTITIAL{11, "MOBILE_FAN_INTERSTITIAL"};
inline const QFxPromo::Type QFxPromo::Type::FAN_NATIVE_BUTTON{12, "MOBILE_FAN_NATIVE_BUTTON"};
inline const QFxPromo::Type QFxPromo::Type::ADMOB_REWARDED{13, "MOBILE_ADMOB_REWARDED"};
// Shares number 13 with ADMOB_REWARDED, so the number alone cannot tell the two apart; their
// addresses and names can.
inline const QFxPromo::Type QFxPromo::Type::EMPTY_SLOT{13, "MOBILE_EMPTY_SLOT"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::BANNER_IN_GAME_ROUND_1{1, "MOBILE_BANNER_IN_GAME_ROUND_1"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::BANNER_IN_GAME_ROUND_2{2, "MOBILE_BANNER_IN_GAME_ROUND_2"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::BANNER_IN_GAME_ROUND_3{3, "MOBILE_BANNER_IN_GAME_ROUND_3"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::BANNER_IN_COOLDOWN_WON{4, "MOBILE_BANNER_IN_COOLDOWN_WON"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::BANNER_IN_COOLDOWN_LOST{5, "MOBILE_BANNER_IN_COOLDOWN_LOST"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::BANNER_MAIN_MENU{6, "MOBILE_BANNER_MAIN_MENU"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_IN_GAME_ROUND_1{7, "MOBILE_INTERSTITIAL_IN_GAME_ROUND_1"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_IN_GAME_ROUND_2{8, "MOBILE_INTERSTITIAL_IN_GAME_ROUND_2"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_MAIN_MENU{9, "MOBILE_INTERSTITIAL_MAIN_MENU"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_AFTER_TOURNEY_WIN{10, "MOBILE_INTERSTITIAL_AFTER_TOURNEY_WIN"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_AFTER_TOURNEY_WIN_CLOSED{11, "MOBILE_INTERSTITIAL_AFTER_TOURNEY_WIN_CLOSED"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_AFTER_TOURNEY_LOSE{12, "MOBILE_INTERSTITIAL_AFTER_TOURNEY_LOSE"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_IN_COOLDOWN_LOST{13, "MOBILE_INTERSTITIAL_IN_COOLDOWN_LOST"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_IN_COOLDOWN_WIN{14, "MOBILE_INTERSTITIAL_IN_COOLDOWN_WIN"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_MORE_GAMES_BUTTON{15, "MOBILE_INTERSTITIAL_MORE_GAMES_BUTTON"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_AFTER_MAGIC_FREE{16, "MOBILE_INTERSTITIAL_AFTER_MAGIC_FREE"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_BEFORE_NAGGING{17, "MOBILE_INTERSTITIAL_BEFORE_NAGGING"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_AFTER_SHOP_CLOSED{18, "MOBILE_INTERSTITIAL_AFTER_SHOP_CLOSED"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_AFTER_MAIN_SALE_CLOSED{19, "MOBILE_INTERSTITIAL_AFTER_MAIN_SALE_CLOSED"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::DIRECT_BUTTON_MAIN_MENU{20, "MOBILE_DIRECT_BUTTON_MAIN_MENU"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_START_APP{21, "MOBILE_INTERSTITIAL_START_APP"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_BEFORE_ROUND_SP{22, "MOBILE_INTERSTITIAL_BEFORE_ROUND_SP"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::BANNER_IN_GAME_ROUND_SP{23, "MOBILE_BANNER_IN_GAME_ROUND_SP"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_HALF_SCREEN{24, "MOBILE_INTERSTITIAL_HALF_SCREEN"};
// Shares number 24 with INTERSTITIAL_HALF_SCREEN, and the count goes on with 25.
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::NATIVE_BUTTON_NEW_GAME{24, "MOBILE_NATIVE_BUTTON_NEW_GAME"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::INTERSTITIAL_AFTER_ROUND{25, "MOBILE_INTERSTITIAL_AFTER_ROUND"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::REWARDED_IN_SHOP{26, "MOBILE_REWARDED_IN_SHOP"};
// From here on the stored names have no "MOBILE_" in front and equal the member names, so
// ByMemberName finds them at its first attempt.
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::XPROMO_EVENT_MENU_WIN{27, "XPROMO_EVENT_MENU_WIN"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::XPROMO_EVENT_POPUP_WIN{28, "XPROMO_EVENT_POPUP_WIN"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::XPROMO_EVENT_MENU_LOSE{29, "XPROMO_EVENT_MENU_LOSE"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::XPROMO_EVENT_POPUP_LOSE{30, "XPROMO_EVENT_POPUP_LOSE"};
inline const QFxPromo::PlacementZone QFxPromo::PlacementZone::XPROMO_EVENT_LAYOUT{31, "XPROMO_EVENT_LAYOUT"};
// The stored names have to be lower case, because GetEnum lower-cases the text before the lookup.
inline const QFxPromo::Param QFxPromo::Param::has_facebook{1, "has_facebook"};
inline const QFxPromo::Param QFxPromo::Param::paying_status{2, "paying_status"};
inline const QFxPromo::Param QFxPromo::Param::lifetime{3, "lifetime"};
inline const QFxPromo::Param QFxPromo::Param::magic{4, "magic"};
inline const QFxPromo::Param QFxPromo::Param::is_quenfold{5, "is_quenfold"};
inline const QFxPromo::Param QFxPromo::Param::ai_level{6, "ai_level"};
inline const QFxPromo::Param QFxPromo::Param::megasale_on{7, "megasale_on"};
inline const QFxPromo::Param QFxPromo::Param::device_type{8, "device_type"};
inline const QFxPromo::Param QFxPromo::Param::tournaments_played{9, "tournaments_played"};
inline const QFxPromo::Param QFxPromo::Param::tournament_wins{10, "tournament_wins"};
inline const QFxPromo::Param QFxPromo::Param::tournaments_lost{11, "tournaments_lost"};
inline const QFxPromo::Param QFxPromo::Param::sdk_version{12, "sdk_version"};
inline const QFxPromo::Param QFxPromo::Param::dp_units{13, "dp_units"};
inline const QFxPromo::Param QFxPromo::Param::platform{14, "platform"};
// Shares number 14 with platform. A store keyed by number would let one overwrite the other, which
// is why ValidatorData goes by identity.
inline const QFxPromo::Param QFxPromo::Param::os{14, "os"};
inline const QFxPromo::Param QFxPromo::Param::os_version{15, "os_version"};
inline const QFxPromo::Param QFxPromo::Param::app_version{16, "app_version"};
inline const QFxPromo::Param QFxPromo::Param::device_model{17, "device_model"};
// The stored name is "diamonds" while the member is called diamond; text is matched against the
// stored name.
inline const QFxPromo::Param QFxPromo::Param::diamond{18, "diamonds"};
// These names also end up in LogEvent's text form, through Name().
inline const EventType EventType::CLICK{1, "click"};
inline const EventType EventType::VIEW{2, "view"};
inline const EventType EventType::CLOSE{3, "close"};
inline const EventType EventType::FAIL{4, "fail"};
inline const EventType EventType::INSTALL{5, "install"};
inline const ZoneTextPressed ZoneTextPressed::NONE{1, "none"};
inline const ZoneTextPressed ZoneTextPressed::FIRST_TEXT{2, "first_text"};
inline const ZoneTextPressed ZoneTextPressed::SECOND_TEXT{3, "second_text"};

// A missing zone or event type leaves its place empty: with no zone and CLICK the text is
// "LogEvent :click". The function is defined in a header outside its class and therefore has to be
// inline.
inline std::string XPromoChannel::LogEvent::ToString() const {
  return "LogEvent " + (placementZone ? placementZone->ToString() : std::string()) + ":" +
         (eventType ? eventType->Name() : std::string());
}

}  // namespace Quenfold
