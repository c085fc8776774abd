/*
 * Sends a document manager's delta as one web request and reports back through the caller's
 * callbacks. The delta is taken out of the caller's object and written as text into the form,
 * SyncStarted is published, and the answer lands in one of two handlers that keep the count
 * DidNotExceedMaxRetries reads. If something throws on the way, the delta is merged back and
 * updateFailedBeforeRequest runs.
 */
#include "account/dxl/dxl_provider.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_json_text.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "core/bus/event_bus.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"

namespace Quenfold {

DXLProvider::DXLProvider() {
  try {
    TryGetQFModule(module);
  } catch (const InvalidOperationException&) {
    module = nullptr;  // no module manager: the transport stays idle
  }
}

std::string DXLProvider::GetApiUrl(int version) {
  return ConfigManager::ConfigUrls().Qfapi_base() + "/dxl3/v" + std::to_string(version) + "/User";
}

void DXLProvider::UpdateDocumentToServer(int dxlVersion, const std::string& gameId, Json& updateProjectParams,
                                         const StringDictionary& queryParams, OnSuccess onSuccess, OnFailed onFailed,
                                         bool /*useThreads*/, std::function<void()> updateFailedBeforeRequest) {
  // This return runs none of the callbacks and leaves the delta as it was.
  if (module == nullptr || !module->enabled.AsBool()) return;
  Json projectParamsCopy = updateProjectParams;
  // A queued last_login marks the send that follows a session start or a login change. It has to
  // be read before the delta is emptied below.
  const bool expectingNewIdentity = updateProjectParams.is_object() && updateProjectParams.contains("last_login");
  // Changes made while this request is under way go into the new delta.
  updateProjectParams = Json::object();
  try {
    StringDictionary form;
    form.Set("game", gameId);
    for (const auto& [key, value] : queryParams) form.Set(key, value);
    form.Set("json", DXLJsonText(projectParamsCopy));

    EventBus::Instance().Publish(DxlEventChannel::SyncStarted(expectingNewIdentity));

    WebRequest::Options options(requestTimeOutDuration);
    options.requestType = WebRequest::RequestType::WebSocket;
    options.retryRequestOnFail = false;
    const std::string url = GetApiUrl(dxlVersion);

    std::weak_ptr<DXLProvider*> alive = self_;
    auto succeeded = [alive, onSuccess, onFailed, projectParamsCopy, expectingNewIdentity](const std::optional<Json>& reply) {
      std::shared_ptr<DXLProvider*> self = alive.lock();
      if (!self) return;
      if (reply) {
        (*self)->currentFailedRetries = 0;
        if (onSuccess) onSuccess(*reply, expectingNewIdentity);
      } else {
        // An answer that arrived but could not be read as JSON counts as a failure, so the caller
        // gets its values back.
        ++(*self)->currentFailedRetries;
        if (onFailed) onFailed(std::nullopt, projectParamsCopy, expectingNewIdentity);
      }
    };
    auto failed = [alive, onFailed, projectParamsCopy, expectingNewIdentity](const std::optional<Json>& reply) {
      std::shared_ptr<DXLProvider*> self = alive.lock();
      if (!self) return;
      ++(*self)->currentFailedRetries;
      if (onFailed) onFailed(reply, projectParamsCopy, expectingNewIdentity);
    };
    dxlRequestProvider.SendDataToServer(url, form, false, std::move(succeeded), std::move(failed), options);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    // Nothing went out, so the delta comes back for the next send (newer values kept).
    Json restored = std::move(projectParamsCopy);
    if (restored.is_object() && updateProjectParams.is_object()) {
      // With {a:1, b:2} taken out for sending and {b:3} queued since, for instance by a
      // SyncStarted listener, the delta becomes {a:1, b:3}.
      for (auto it = updateProjectParams.begin(); it != updateProjectParams.end(); ++it) restored[it.key()] = it.value();
      updateProjectParams = std::move(restored);
    }
    if (updateFailedBeforeRequest) updateFailedBeforeRequest();
  }
}

}  // namespace Quenfold
