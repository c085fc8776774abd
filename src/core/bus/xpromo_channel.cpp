/*
 * Defines the shared constants for event types and pressed text zones, numbered from 1, and the
 * log text of an event.
 */
#include "core/bus/xpromo_channel.h"

namespace Quenfold {

const EventType EventType::CLICK{1, "click"};
const EventType EventType::VIEW{2, "view"};
const EventType EventType::CLOSE{3, "close"};
const EventType EventType::FAIL{4, "fail"};
const EventType EventType::INSTALL{5, "install"};

const ZoneTextPressed ZoneTextPressed::NONE{1, "none"};
const ZoneTextPressed ZoneTextPressed::FIRST_TEXT{2, "first_text"};
const ZoneTextPressed ZoneTextPressed::SECOND_TEXT{3, "second_text"};

// Gives "LogEvent zone:type"; a null zone or type leaves its side empty, so an event with neither
// gives "LogEvent :".
std::string XPromoChannel::LogEvent::ToString() const {
  return "LogEvent " + (placementZone ? placementZone->ToString() : std::string()) + ":" +
         (eventType ? eventType->Name() : std::string());
}

}  // namespace Quenfold
