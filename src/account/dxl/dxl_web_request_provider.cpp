#include "account/dxl/dxl_web_request_provider.h"

#include <exception>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "net/persistent_connection_channel.h"
#include "platform/scene/engine.h"

namespace Quenfold {

void DXLWebRequestProvider::SendDataToServer(const std::string& apiURL, StringDictionary& paramList,
                                             bool /*expectingNewIdentity*/, OnReply onSuccess, OnReply onFailed,
                                             std::optional<WebRequest::Options> options) {
  EventBus::Instance().Publish(PersistentConnectionChannel::SendWWWRequestEvent(kSendEventName));
  if (!options) options = WebRequest::Options();
  try {
    WebRequest::WebRequestCallback callbacks;
    callbacks.onSuccess = [onSuccess](const WebRequest::Result& result) {
      if (onSuccess) onSuccess(result.GetResponseAsJSON());
    };
    callbacks.onFail = [onFailed](const WebRequest::Result& result) {
      // A request cut by its own time-out carries a text of ours, not a reply to read.
      const bool replied = result.statusCode > 0 && result.response != std::optional<std::string>(WebRequest::kLocalTimeOut);
      if (onFailed) onFailed(replied ? result.GetResponseAsJSON() : std::nullopt);
    };
    WebRequest::Create()->Execute(apiURL, paramList, std::move(callbacks), options);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    // The caller waits for an answer; it hears of the failure on the next frame like any other.
    if (onFailed) platform::Engine::Current().Dispatcher().Post([onFailed] { onFailed(std::nullopt); });
  }
}

}  // namespace Quenfold
