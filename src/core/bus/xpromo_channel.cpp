#include "core/bus/xpromo_channel.h"

namespace Quenfold {

const char* ToString(EventType type) {
  switch (type) {
    case EventType::CLICK: return "CLICK";
    case EventType::VIEW: return "VIEW";
    case EventType::CLOSE: return "CLOSE";
    case EventType::FAIL: return "FAIL";
    case EventType::INSTALL: return "INSTALL";
  }
  return "";
}

std::string XPromoChannel::LogEvent::ToString() const {
  return "LogEvent " + (placementZone ? placementZone->ToString() : std::string()) + ":" + Quenfold::ToString(eventType);
}

}  // namespace Quenfold
