#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

enum class WebRequestStatus { Success = 0, Failed = 1, TimeOut = 2 };
inline const char* ToString(WebRequestStatus status) {
  switch (status) {
    case WebRequestStatus::Success: return "Success";
    case WebRequestStatus::Failed: return "Failed";
    case WebRequestStatus::TimeOut: return "TimeOut";
  }
  return "Unknown";
}

// The end of every server call, published once per request.
struct WebRequestChannel : GameEvent {
  struct WebRequestComplete;
};

struct WebRequestChannel::WebRequestComplete : WebRequestChannel {
  WebRequestComplete(std::int64_t duration, std::string baseUrl, WebRequestStatus status)
      : duration(duration), baseUrl(std::move(baseUrl)), status(status) {}

  // "WebRequestComplete: <baseUrl> was <status> in <duration> ms"
  std::string ToString() const {
    return "WebRequestComplete: " + baseUrl + " was " + Quenfold::ToString(status) + " in " + std::to_string(duration) +
           " ms";
  }

  std::int64_t duration;  // whole milliseconds of the final attempt
  std::string baseUrl;
  WebRequestStatus status;
};

}  // namespace Quenfold
