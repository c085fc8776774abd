/*
 * Copies player state into a tab of the crash reports as it changes. Start subscribes to the
 * property and currency events and writes the session id directly; from then on each event
 * overwrites its own entry. An entry other than the session id is therefore missing until its
 * first event arrives.
 */
#include "analytics/common/bugsnag_session_info.h"

#include <string>

#include "account/player_properties_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_session_id.h"
#include "economy/currencies_channel.h"
#include "economy/paying_status.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold {

// The handlers capture nothing; this serves as the key under which they are registered and removed
// together.
BugsnagSessionInfo::~BugsnagSessionInfo() { EventBus::Instance().RemoveAllListeners(this); }

void BugsnagSessionInfo::Start() {
  AddQfCrossPromoListeners();
  platform::CrashReporter::AddToTab(kTab, "QFSessionID", QFSessionID::Get());
}

void BugsnagSessionInfo::AddQfCrossPromoListeners() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<PlayerPropertiesChannel::FacebookIdPropertyUpdate>(
      this, [](PlayerPropertiesChannel::FacebookIdPropertyUpdate& e) {
        // An empty id is written as the text "null", so that it replaces an earlier id instead of
        // leaving it in the tab.
        platform::CrashReporter::AddToTab(kTab, "fb_id", e.facebookId.empty() ? std::string("null") : e.facebookId);
      });
  // Whether a token is held, never the token itself: reports leave the device.
  bus.AddListener<PlayerPropertiesChannel::FacebookBusinessTokenUpdate>(
      this, [](PlayerPropertiesChannel::FacebookBusinessTokenUpdate& e) {
        platform::CrashReporter::AddToTab(kTab, "fb_btoken", e.businessToken.empty() ? "null" : "set");
      });
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(
      this, [](PlayerPropertiesChannel::PayingStatusPropertyUpdate& e) {
        platform::CrashReporter::AddToTab(kTab, "paying", ToString(e.newValue));
      });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      this, [](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>& e) {
        // Only the new balance is kept, not the change.
        platform::CrashReporter::AddToTab(kTab, "magic", std::to_string(e.newValue));
      });
  bus.AddListener<PlayerPropertiesChannel::AiLevelPropertyUpdate>(this, [](PlayerPropertiesChannel::AiLevelPropertyUpdate& e) {
    platform::CrashReporter::AddToTab(kTab, "ai_level", std::to_string(e.level));
  });
  bus.AddListener<PlayerPropertiesChannel::UserLifetimePropertyUpdate>(
      this, [](PlayerPropertiesChannel::UserLifetimePropertyUpdate& e) {
        platform::CrashReporter::AddToTab(kTab, "lifetime", std::to_string(e.lifetimeDays));
      });
}

}  // namespace Quenfold
