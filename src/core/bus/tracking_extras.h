#pragma once

#include <string>

#include "core/util/serializable_dictionary.h"

namespace Quenfold {

// The analytics base of the trackers; here only the names of the extras an event may carry.
struct TrackingBase {
  enum class Extras {
    REF = 1,
    SOURCE_APP,
    TARGET_APP,
    BANNER,
    BANNER_VERSION,
    ZONE,
    WWW_REQUEST_STATUS,
    CONNECTION_TYPE,
    MEDIA_SOURCE,
    CAMPAIGN_NAME,
    ROUND_NUMBER,
    EVENT_SLUG,
    ABTEST_VERSION,
    PAYING_STATUS,
    LDB_TYPE,
    DXL_ID,
    MULTIPLIER,
    USER_LABEL,
    BUDGET_STATUS,
  };
};

// The name of an extra: its member name in the JSON form of an event ("ref", "s_app", ...).
const char* ToString(TrackingBase::Extras extra);

class TrackingExtrasSerializableDictionary : public SerializableDictionary<TrackingBase::Extras, std::string> {};

}  // namespace Quenfold
