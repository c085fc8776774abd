/*
 * Turns a request's outcome into readable text: the status becomes a word, which the completion
 * event places between its base URL and its duration.
 */
#include "net/web_request_channel.h"

namespace Quenfold {

const char* ToString(WebRequestStatus status) {
  switch (status) {
    case WebRequestStatus::Success: return "Success";
    case WebRequestStatus::Failed: return "Failed";
    case WebRequestStatus::TimeOut: return "TimeOut";
  }
  return "Unknown";
}

std::string WebRequestChannel::WebRequestComplete::ToString() const {
  return "WebRequestComplete: " + baseUrl + " was " + Quenfold::ToString(status) + " in " + std::to_string(duration) + " ms";
}

}  // namespace Quenfold
