#pragma once

#include <optional>
#include <string>

#include "net/web/web_request.h"

namespace Quenfold {

namespace Api {
// The answer of the campaign request: no response for a failed request.
class Result {
 public:
  std::optional<std::string> response = std::string();
  WebRequest::StatusCodes statusCode = WebRequest::StatusCodes::ERROR;
};
}  // namespace Api

// The campaign request to the cross-promotion server.
namespace XPromoApi {
constexpr int kRequestTimeout = 30000;
constexpr int kMaxRetries = 5;
// The client version the server is told.
constexpr const char* kClientVersion = "2.7";

// The request's parameters in the order they are sent. Raises XPromoException when the app or
// session identifier is empty. "debug" only in development builds with an access code.
StringDictionary Parameters(const std::string& identifier, const std::string& sessionId);
// Sends it; the answer comes as XPromoChannel::OnSuccess or XPromoChannel::OnFail.
void GetCrossPromos(const std::string& identifier, const std::string& sessionId);
}  // namespace XPromoApi

}  // namespace Quenfold
