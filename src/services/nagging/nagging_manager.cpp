/*
 * Compares the running game's version with the latest one known and keeps in the player prefs what
 * the prompt needs. StartChecks judges first by the version saved from an earlier document, then
 * starts the fetch, then announces the manager. AtDocument judges again when a document arrives
 * and saves its version for the next start. Two stored numbers, the views so far and the views
 * allowed, decide whether the prompt can be closed.
 */
#include "services/nagging/nagging_manager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/modules/module_registry.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "core/util/string_dictionary.h"
#include "net/web/web_request.h"
#include "net/web/web_request_qf_module.h"
#include "platform/frame/clock.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

const ModuleRegistration<NaggingManagerQFModule> naggingManagerQfModuleRegistration;

void DebugLine(const std::string& line) {
  if (platform::Application::IsDebugBuild()) Logger::Info(line);
}

// A member of the document: a missing number reads as 0, a missing text as empty.
int DocumentNumber(const nlohmann::json& node, const char* group, const char* key) {
  const auto outer = node.find(group);
  if (outer == node.end() || !outer->is_object()) return 0;
  const auto inner = outer->find(key);
  // A JSON true is not a number and reads as 0, so the enabled switch has to be sent as 1. A
  // fraction is cut: 2.9 reads as 2.
  return inner != outer->end() && inner->is_number() ? inner->get<int>() : 0;
}

std::string DocumentText(const nlohmann::json& node, const char* group, const char* key) {
  const auto outer = node.find(group);
  if (outer == node.end() || !outer->is_object()) return {};
  const auto inner = outer->find(key);
  return inner != outer->end() && inner->is_string() ? inner->get<std::string>() : std::string();
}

}  // namespace

NaggingCDNJsonStruct::NaggingCDNJsonStruct(std::string version, int sessionCount, bool enabled)
    : latestVersion(std::move(version)), timestamp(platform::Clock::UnixNow()), availableSessionCount(sessionCount),
      isEnabled(enabled) {}

std::optional<NaggingCDNJsonStruct> NaggingJsonHelper::ParseDocument(const std::string& text) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which is not
  // an object and so ends as nullopt below.
  const nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
  if (!node.is_object()) return std::nullopt;
  return NaggingCDNJsonStruct(DocumentText(node, "update_fields", "latestAppVersion"),
                              DocumentNumber(node, "config_fields", "sessionsAvailable"),
                              DocumentNumber(node, "config_fields", "isEnabled") == 1);
}

void NaggingJsonHelper::CallCDNServer(Callback handler) {
  jsonHandler = std::move(handler);
  const Quenfold::ConfigUrls& urls = ConfigManager::ConfigUrls();
  const std::string url = urls.Cdn_base() + urls.Nagging_cdn_path();
  DebugLine(kUrlLog + url);
  // A forged document could keep the player behind a prompt that never closes: release builds
  // take it only over a checked connection.
  if (!platform::Application::IsDebugBuild() && url.rfind("https://", 0) != 0) {
    Logger::Error(kInsecure);
    return;
  }
  StringDictionary parameters;
  WebRequest::Options options;
  options.encryptData = false;
  options.addDefaultParams = false;
  options.usePostMethod = false;
  options.requestType = WebRequest::RequestType::HttpClient;
  WebRequest::WebRequestCallback callbacks;
  // The success callback holds its own copy of the handler and not `this`, so a late reply does
  // not touch the helper.
  Callback done = jsonHandler;
  callbacks.onSuccess = [done](const WebRequest::Result& result) {
    // An empty or unreadable reply ends here without calling the handler, so the answer of the
    // local check and the stored values stand.
    if (!result.response || result.response->empty()) return;
    if (std::optional<NaggingCDNJsonStruct> document = ParseDocument(*result.response)) {
      if (done) done(*document);
    }
  };
  callbacks.onFail = [](const WebRequest::Result& result) { DebugLine(kFailedLog + result.error.value_or("")); };
  // An exception from the call itself is logged like a failed request, so StartChecks still
  // reaches its announcement.
  try {
    WebRequest::Create()->Execute(url, parameters, std::move(callbacks), options);
  } catch (const std::exception& ex) {
    DebugLine(kFailedLog + std::string(ex.what()));
  }
}

std::optional<VersionNumber> NaggingManager::ParseVersion(const std::string& text) {
  try {
    return ConfigVersion::ParseVersion(text);
  } catch (const std::exception& ex) {
    DebugLine("Nagging: the version \"" + text + "\" does not parse: " + ex.what());
    return std::nullopt;
  }
}

bool NaggingManager::IsNewer(const VersionNumber& candidate, const VersionNumber& current) {
  return candidate > current;
}

NaggingManager::~NaggingManager() {
  // The sticky event carries a raw pointer to this manager, so it is withdrawn before the manager
  // goes. One that was not announced leaves the bus alone.
  if (announced) EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<NaggingManager>>();
}

void NaggingManager::StartChecks() {
  const std::string stored = QFPlayerPrefs::GetPref(lastSavedAppVersion, std::string());
  gameVersion = ParseVersion(ConfigManager::ConfigVersion().GetFullVersion());
  const std::optional<VersionNumber> storedVersion = stored.empty() ? std::nullopt : ParseVersion(stored);
  // With 2.4 stored and the game at 2.3 the prompt is wanted. Once the game itself is 2.4 the
  // stored version is no longer newer, and the views are counted from 0 again for the next update.
  // A first start, or a version that does not parse, takes the same branch.
  if (gameVersion && storedVersion && IsNewer(*storedVersion, *gameVersion)) {
    shouldShowNaggingScreen = true;
  } else {
    QFPlayerPrefs::SetPref(naggingKey, 0);
    shouldShowNaggingScreen = false;
  }
  helper = std::make_unique<NaggingJsonHelper>();
  // alive_ goes with the manager, so an expired weak pointer tells a late document not to use
  // `this`.
  std::weak_ptr<bool> alive = alive_;
  helper->CallCDNServer([this, alive](const NaggingCDNJsonStruct& document) {
    if (!alive.expired()) AtDocument(document);
  });
  // Announced after the local check, because a listener may read shouldShowNaggingScreen as soon
  // as it gets the pointer.
  announced = true;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<NaggingManager>>(this));
}

void NaggingManager::AtDocument(const NaggingCDNJsonStruct& document) {
  const std::optional<VersionNumber> latest = ParseVersion(document.latestVersion);
  if (latest && gameVersion && IsNewer(*latest, *gameVersion)) {
    // The allowance is stored with a newer version; otherwise the earlier one stays.
    QFPlayerPrefs::SetPref(naggingSessionsKey, document.availableSessionCount);
    shouldShowNaggingScreen = true;
  } else {
    shouldShowNaggingScreen = false;
  }
  // Saved even when it does not parse: the next start then finds no stored version to compare and
  // wants no prompt until a document says otherwise.
  QFPlayerPrefs::SetPref(lastSavedAppVersion, document.latestVersion);
}

bool NaggingManager::shouldShowNaggingScreenCloseButtton() const {
  // The prompt counts its own showing before it asks. With 10 views allowed, the tenth showing can
  // still be closed (10 >= 10) and the eleventh cannot.
  return QFPlayerPrefs::GetPref(naggingSessionsKey, defaultNaggingSessionsCount) >= QFPlayerPrefs::GetPref(naggingKey, 0);
}

void NaggingManager::IncreaseNaggingScreenViewCount() {
  QFPlayerPrefs::SetPref(naggingKey, QFPlayerPrefs::GetPref(naggingKey, 0) + 1);
}

NaggingManagerQFModule::NaggingManagerQFModule() = default;
NaggingManagerQFModule::~NaggingManagerQFModule() = default;

std::vector<ModuleClass> NaggingManagerQFModule::GetOptionalDependencies() const {
  return {ModuleClassOf<WebRequestQFModule>()};
}

void NaggingManagerQFModule::AtStartApp() {
  naggingManager = std::make_unique<NaggingManager>();
  if (naggingManager == nullptr) throw std::runtime_error(kCouldNotCreate);
  naggingManager->StartChecks();
  ModuleLoaded(true);
}

}  // namespace Quenfold
