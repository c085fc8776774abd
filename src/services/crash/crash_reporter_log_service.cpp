/*
 * Turns an error into a JSON document with its surroundings and posts it to the configured log
 * address. Report resolves the token and address, and disables the component when either is
 * missing or a release build's address is not https. Document then gathers the parts, each guarded
 * against exceptions. Device, user and build entries are kept once filled, while the game entries
 * are read anew for each report. Start only asks for the managers that enrich those game entries,
 * so a report made earlier simply carries fewer of them.
 */
#include "services/crash/crash_reporter_log_service.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "account/stats/stats_manager.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_api_keys.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/config/game_utils.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_session_id.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"
#include "economy/currencies_channel.h"
#include "economy/paying_status.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transitions_view_model.h"
#include "platform/maths/random.h"
#include "platform/net/http_client.h"
#include "platform/render/screen.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "services/localization/language.h"
#include "ui/ftue_storage.h"

namespace Quenfold {
namespace {

void WriteLogServiceLine(const std::string& line) { platform::LogSink::Write(platform::LogLevel::Info, line); }

// The search resumes behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. The placeholder must not be empty, as an empty one would
// match at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// getenv gives null for an unset variable, from which a std::string must not be built. Callers
// therefore see unset and empty alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// The ordered type keeps the entries in the order they were listed, and an empty list becomes {}
// instead of null.
nlohmann::ordered_json AsObject(const CrashReporterLogService::Entries& entries) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) object[key] = value;
  return object;
}

}  // namespace

void CrashReporterLogService::Start() {
  QFBehaviour::Start();
  // The three manager pointers filled by these listeners may stay null, so SolitaireContext tests
  // each before using it.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<StatsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<StatsManager>& e) { statsManager = e.Instance(); });
  modalManager = Navigation::NodeTransitionsViewModel::InstanceOrNull();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<UserManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<UserManager>& e) { userManager = e.Instance(); });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueManager = e.Instance(); });
  // At 0 the first condition fails and no number is drawn; at 100 every start fails, since the
  // draw cannot exceed 100. The throw stands last so that the listeners above are already
  // registered.
  if (generateTestExceptionAtStart >= 1 && generateTestExceptionAtStart >= platform::Random::Range(0, 100)) {
    Logger::Error("Test Custom Error for logservice");
    throw std::runtime_error("Test Custom Exception for logservice");
  }
}

// The flag is set ahead of the base class's teardown, so a report arriving during or after it
// returns at once.
void CrashReporterLogService::OnDestroy() {
  destroyed_ = true;
  QFBehaviour::OnDestroy();
}

// The configured token wins and the environment is asked only when that is empty. The result may
// still be empty, which makes Report disable the component.
std::string CrashReporterLogService::Token() {
  std::string token = ConfigManager::ConfigApiKeys().Logservice();
  return token.empty() ? Environment(kTokenVariable) : token;
}

// Fills the template: with the game ID "demo", "{TAG}" becomes "engine_error,project_demo". The
// environment's address is considered in debug builds only. An empty template is returned as empty
// before any replacement, so that Report can recognise it.
std::string CrashReporterLogService::Address(const std::string& token) const {
  std::string address = ConfigManager::ConfigUrls().Logservice_errors();
  if (platform::Application::IsDebugBuild()) {
    if (std::string own = Environment(kAddressVariable); !own.empty()) address = std::move(own);
  }
  if (address.empty()) return {};
  ReplaceAll(address, "{TOKEN}", token);
  ReplaceAll(address, "{TAG}", std::string(kEngineTag) + ",project_" + GameUtils::GetGameID());
  return address;
}

// None of the early returns calls `delivered`, and an exception from Send is logged here instead
// of passed on. A caller thus learns of delivery through the callback alone, not from a normal
// return.
void CrashReporterLogService::Report(const std::string& errorClass, const std::string& message,
                                     const std::string& severity, const std::string& stackTrace, Delivered delivered) {
  if (destroyed_ || !Enabled()) return;
  const std::string token = Token();
  const std::string address = token.empty() ? std::string() : Address(token);
  if (token.empty() || address.empty()) {
    WriteLogServiceLine("CrashReporterLogService shutting down, no token found.");
    // Disabling makes the Enabled() test above end later reports at once, so the line is not
    // written again for each of them while the component stays disabled.
    SetEnabled(false);
    return;
  }
  // The token rides in the address: a release build sends it over TLS only.
  if (!platform::Application::IsDebugBuild() && address.rfind("https://", 0) != 0) {
    WriteLogServiceLine("CrashReporterLogService shutting down, the log address is not https.");
    SetEnabled(false);
    return;
  }
  Log("CrashReporterLogService", "Crash - Report");
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Post;
  request.url = address;
  request.contentType = "application/json";
  request.body = Document(errorClass, message, severity, stackTrace);
  try {
    // The exchange runs on the client's worker; the answer comes back on the main thread.
    platform::HttpClient::Instance().Send(std::move(request), [delivered = std::move(delivered)](const platform::HttpResponse& response) {
      // 204 counts as accepted and 302 does not. The callback is optional and tested first,
      // because calling an empty std::function throws.
      if (delivered) delivered(response.Completed() && response.statusCode >= 200 && response.statusCode < 300);
    });
  } catch (const std::exception& e) {
    WriteLogServiceLine("Exception in CrashReporterLogService (6)" + std::string(e.what()));
  }
}

std::string CrashReporterLogService::Document(const std::string& errorClass, const std::string& message,
                                              const std::string& severity, const std::string& stackTrace) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  // Each part on its own: one that fails leaves out only itself.
  auto guarded = [](int step, auto&& part) {
    // The step number in the written line tells which part was lost, for example (2) for "Device".
    try {
      part();
    } catch (const std::exception& e) {
      WriteLogServiceLine("Exception in CrashReporterLogService (" + std::to_string(step) + ")" + e.what());
    }
  };
  guarded(1, [&] {
    document["LEVEL"] = severity;
    document["Message"] = message;
    document["Stack_Trace"] = stackTrace;
    document["errorClass"] = errorClass;
  });
  guarded(2, [&] { document["Device"] = AsObject(DeviceContext()); });
  guarded(3, [&] { document["User"] = AsObject(UserContext()); });
  guarded(4, [&] { document["Build"] = AsObject(BuildContext()); });
  guarded(5, [&] {
    // "Game" is written after "Solitaire" within the same step, so an exception while gathering
    // the first leaves out both.
    document["Solitaire"] = AsObject(SolitaireContext());
    Entries game;
    if (modalManager != nullptr) {
      Navigation::Node* top = modalManager->GetTopNode();
      // With a manager but no open node "CurrentModal" is an empty string; without a manager the
      // key is absent and "Game" is {}. The null test must precede typeid, which needs an existing
      // node.
      game.emplace_back("CurrentModal", top != nullptr ? ShortTypeName(typeid(*top)) : std::string());
    }
    document["Game"] = AsObject(game);
  });
  // Invalid UTF-8 in a line must not lose the report.
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Filled by the first report and reused, so the screen size, such as "1080x1920", is the one of
// that moment. If a lookup throws, the list stays empty and the next report tries again.
const CrashReporterLogService::Entries& CrashReporterLogService::DeviceContext() {
  if (device.empty()) {
    device = {{"ID", QFDeviceID::deviceUniqueIdentifier()},
              {"Model", DeviceUtils::GetDeviceModel()},
              {"Screen", std::to_string(platform::Screen::Width()) + "x" + std::to_string(platform::Screen::Height())},
              {"OS", DeviceUtils::GetOS()},
              {"Editor", "0"},
              {"Platform", platform::Application::Platform()}};
  }
  return device;
}

// Session, lifetime and language are likewise those of the first successful filling. A missing
// Language gives an empty text, not a missing key.
const CrashReporterLogService::Entries& CrashReporterLogService::UserContext() {
  if (user.empty()) {
    Language* language = Language::InstanceOrNull();
    user = {{"SessionID", QFSessionID::Get()},
            {"Lifetime", std::to_string(QFSessionID::GetUserLifetime())},
            {"Language", language != nullptr ? language->CurrentLanguage() : std::string()}};
  }
  return user;
}

// "BaseUrls" holds the resource's name when the configuration has one and is empty otherwise.
const CrashReporterLogService::Entries& CrashReporterLogService::BuildContext() {
  if (build.empty()) {
    build = {{"Type", platform::Application::IsDebugBuild() ? "Debug" : "Release"},
             {"Version", ConfigManager::ConfigVersion().GetFullVersion()},
             {"BaseUrls", ConfigManager::ConfigUrls().configBaseUrls() != nullptr ? ConfigBaseUrls::kResourceName : ""},
             {"ConfigBundle", GameUtils::GetGameID()}};
  }
  return build;
}

// Not kept between reports, since these values change during play. A source that is not there
// leaves its entries out, so a missing key differs from a real 0.
CrashReporterLogService::Entries CrashReporterLogService::SolitaireContext() {
  Entries solitaire;
  // The magic keeper answers while the message is published, when there is one.
  IEventBus& bus = eventBus != nullptr ? *eventBus : EventBus::Instance();  // a report may come before the start
  // The lambda writes to a local list by reference, which holds only because the answer comes
  // before Publish returns; a later answer would write to a destroyed list.
  bus.Publish(CurrenciesChannel::GetAvailableCurrency<Currency::Magic>(
      [&solitaire](int quantity, std::int64_t) { solitaire.emplace_back("MagicAmount", std::to_string(quantity)); }));
  if (ftueManager != nullptr) solitaire.emplace_back("FTUEStep", std::to_string(ftueManager->GetStepFor("main")));
  if (statsManager != nullptr) {
    solitaire.emplace_back("PlayedGames", std::to_string(statsManager->GetNumPlayedGames()));
    solitaire.emplace_back("TournPlayed", std::to_string(statsManager->GetTournamentsPlayed()));
    solitaire.emplace_back("TourWins", std::to_string(statsManager->GetTournamentWins()));
  }
  // The user module makes the manager without announcing it.
  UserManager* user = userManager != nullptr ? userManager : UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  // With neither an announced manager nor an existing instance, the paying status is left out.
  if (user != nullptr) solitaire.emplace_back("PayingStatus", ToString(user->UserPayingStatus()));
  return solitaire;
}

}  // namespace Quenfold
