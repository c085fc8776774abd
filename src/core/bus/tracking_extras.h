#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bus/listener_owner.h"
#include "core/util/enum_base.h"
#include "core/util/json.h"
#include "core/util/serializable_dictionary.h"
#include "economy/currency.h"

namespace Quenfold {

namespace QFIAP {
class ShopType;
}
class MagicManager;
class UserManager;
class TrackingExtrasSerializableDictionary;

// The base of every source of analytics events (the tracking managers, the quest tracker).
class TrackingBase : public ListenerOwner {
 public:
  // An extra of a tracking event: its value (1 to 19) and its name, the member name in the JSON
  // form of an event ("ref", "s_app", ...). Values are compared by identity.
  class Extras : public EnumBase<Extras, int> {
   public:
    using EnumBase::EnumBase;
    static const Extras REF, SOURCE_APP, TARGET_APP, BANNER, BANNER_VERSION, ZONE, WWW_REQUEST_STATUS,
        CONNECTION_TYPE, MEDIA_SOURCE, CAMPAIGN_NAME, ROUND_NUMBER, EVENT_SLUG, ABTEST_VERSION, PAYING_STATUS,
        LDB_TYPE, DXL_ID, MULTIPLIER, USER_LABEL, BUDGET_STATUS;
    // The constant's name ("ROUND_NUMBER"); raises NotImplementedException outside 1 to 19.
    static std::string GetFullName(int value);
    bool IsNumericValue() const { return this == &ROUND_NUMBER; }
  };
  // A caller's extras in their order; an absent text is sent as the empty text.
  using ExtrasList = std::vector<std::pair<const Extras*, std::optional<std::string>>>;

  virtual ~TrackingBase() = default;

  // Development builds write every event as a debug line while it is on.
  bool enabledLogging = true;

  virtual void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                        std::int64_t value, const ExtrasList* extras);
  void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                const ExtrasList* extras = nullptr) {
    LogEvent(category, action, label, 0, extras);
  }
  virtual std::string GetShopTrackingData(const QFIAP::ShopType& shopType, CurrencyName currencyName,
                                          bool isMissOut) = 0;
  virtual std::vector<std::pair<CurrencyName, int>> GetAllCurrenciesFromProject() = 0;

  // The debug line of one event, in development builds when enabledLogging.
  template <class Event>
  void Log(const Event& e) const {
    if (Logging()) e.WriteDebugLine();
  }

  bool Logging() const;

  UserManager* userManager = nullptr;
  MagicManager* magicManager = nullptr;
};

// The name of an extra ("ref"); empty for none.
std::string ToString(const TrackingBase::Extras* extra);

// Stored as the extra's value; a value no extra has fails the load.
void to_json(Json& j, const TrackingBase::Extras* const& extra);
void from_json(const Json& j, const TrackingBase::Extras*& extra);

class TrackingExtrasSerializableDictionary : public SerializableDictionary<const TrackingBase::Extras*, std::string> {};

}  // namespace Quenfold
