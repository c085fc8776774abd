/*
 * Builds the campaign request and turns its outcome into bus messages. GetCrossPromos takes its
 * parameters from Parameters, which throws on an empty identifier before a request is created. The
 * two callbacks wrap the outcome in a shared Api::Result and publish it, so the caller gets no
 * return value and has to listen on the bus for the answer.
 */
#include "crosspromo/xpromo/xpromo_api.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/storage/qf_player_prefs.h"
#include "crosspromo/xpromo_channel.h"
#include "crosspromo/xpromo_exception.h"
#include "platform/frame/clock.h"
#include "platform/system/application.h"
#include "services/localization/language.h"

namespace Quenfold::XPromoApi {

StringDictionary Parameters(const std::string& identifier, const std::string& sessionId) {
  if (identifier.empty()) throw XPromoException("App identifier was not set!");
  if (sessionId.empty()) throw XPromoException("Session identifier was not set!");
  StringDictionary params;
  params.Set("client_identifier", identifier);
  params.Set("client_version", kClientVersion);
  params.Set("app_version", ConfigManager::ConfigVersion().GetFullVersion());
  params.Set("client_session", sessionId);
  params.Set("client_timestamp", std::to_string(platform::Clock::UnixNow()));
  // Asking for the instance must not create the language service here; while there is none, the
  // fallback language is sent, lower-cased like a real one.
  const Language* language = Language::InstanceOrNull();
  params.Set("culture", XPromoText::Lower(language ? language->CurrentLanguage() : Language::kFallbackLanguage));
  // The access code comes from the environment or the development build's setting, never from
  // the sources; without one the server is not asked for test campaigns.
  if (platform::Application::IsDebugBuild()) {
    if (const std::string code = WebRequest::DebugAccessCode(); !code.empty()) params.Set("debug", code);
  }
  // Set even when nothing is stored; the default is then an empty text.
  params.Set("req_hash", QFPlayerPrefs::GetPref("qfxp_req_hash", std::string()));
  return params;
}

void GetCrossPromos(const std::string& identifier, const std::string& sessionId) {
  StringDictionary params = Parameters(identifier, sessionId);
  WebRequest::Options options(kRequestTimeout);
  options.requestType = WebRequest::RequestType::WebSocket;
  options.retryRequestOnFail = true;
  options.maxRetries = kMaxRetries;
  options.addDefaultParams = false;
  WebRequest::WebRequestCallback callbacks;
  callbacks.onSuccess = [](const WebRequest::Result& result) {
    auto answer = std::make_shared<Api::Result>();
    // A success without a body becomes an empty string, so a present response still means that the
    // request succeeded.
    answer->response = result.response.value_or(std::string());
    answer->statusCode = result.status;
    XPromoChannel::OnSuccess message;
    message.response = std::move(answer);
    EventBus::Instance().Publish(message);
  };
  callbacks.onFail = [](const WebRequest::Result& result) {
    auto answer = std::make_shared<Api::Result>();
    // Has to be cleared by hand: Api::Result starts with an empty string, which a listener would
    // take for a successful but empty answer.
    answer->response = std::nullopt;
    answer->statusCode = result.status;
    XPromoChannel::OnFail message;
    message.response = std::move(answer);
    EventBus::Instance().Publish(message);
  };
  WebRequest::Create()->Execute(ConfigManager::ConfigUrls().Xpromo_base() + "Get", params, std::move(callbacks),
                                options);
}

}  // namespace Quenfold::XPromoApi
