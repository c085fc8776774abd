#pragma once

#include <string>

#include "core/util/enum_base.h"
#include "core/util/json.h"
#include "core/util/serializable_dictionary.h"

namespace Quenfold {

// The analytics base of the trackers; here only the names of the extras an event may carry.
struct TrackingBase {
  // An extra of a tracking event: its value (1 to 19) and its name, the member name in the JSON
  // form of an event ("ref", "s_app", ...). Values are compared by identity.
  class Extras : public EnumBase<Extras, int> {
   public:
    using EnumBase::EnumBase;
    static const Extras REF, SOURCE_APP, TARGET_APP, BANNER, BANNER_VERSION, ZONE, WWW_REQUEST_STATUS,
        CONNECTION_TYPE, MEDIA_SOURCE, CAMPAIGN_NAME, ROUND_NUMBER, EVENT_SLUG, ABTEST_VERSION, PAYING_STATUS,
        LDB_TYPE, DXL_ID, MULTIPLIER, USER_LABEL, BUDGET_STATUS;
  };
};

// The name of an extra ("ref"); empty for none.
std::string ToString(const TrackingBase::Extras* extra);

// Stored as the extra's value; a value no extra has fails the load.
void to_json(Json& j, const TrackingBase::Extras* const& extra);
void from_json(const Json& j, const TrackingBase::Extras*& extra);

class TrackingExtrasSerializableDictionary : public SerializableDictionary<const TrackingBase::Extras*, std::string> {};

}  // namespace Quenfold
