/*
 * Asks the service for pending currency grants and publishes each non-zero total on the event bus.
 * CheckServer gates and sends the request; its success callback clears the running flag, lets
 * GiveGrants sum and publish the reply, and then stamps the time the cooldown counts from. A
 * failed request leaves that stamp alone, so the next call may ask again at once. Callbacks reach
 * the object through a weak pointer to self_, which is empty once the object is gone.
 */
#include "account/dxl/dxl_manager_data_push.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/config/config_manager.h"
#include "core/config/config_main.h"
#include "core/config/config_urls.h"
#include "core/util/logger.h"
#include "net/web/server_reply.h"
#include "net/web/web_request.h"
#include "platform/frame/clock.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold for bytes from 0x80 up.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Matches without regard to case by walking the enum numbers from None to Candy; a currency
// numbered above Candy would not be found here.
std::optional<CurrencyName> CurrencyByName(const std::string& name) {
  const std::string wanted = Lower(name);
  for (int i = static_cast<int>(CurrencyName::None); i <= static_cast<int>(CurrencyName::Candy); ++i) {
    const auto currency = static_cast<CurrencyName>(i);
    if (Lower(ToString(currency)) == wanted) return currency;
  }
  return std::nullopt;
}

std::int64_t Now() { return platform::Clock::UnixNow(); }

}  // namespace

DXLManagerDataPush::DXLManagerDataPush() = default;
DXLManagerDataPush::~DXLManagerDataPush() = default;

std::string DXLManagerDataPush::GetUrl() {
  return ConfigManager::ConfigUrls().Qfapi_base() + "/" +
         Lower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode)) + "/v1/DataPush";
}

void DXLManagerDataPush::CheckServer(const std::string& dxlId) {
  if (requestRunning) return;
  // Zero means no success yet, so the first call passes. With a stamp of 1000, calls are turned
  // away until the clock reads 1600.
  if (lastRequestResponseTime != 0 && Now() - lastRequestResponseTime < kCooldownSeconds) return;
  Logger::Info("Getting server data for " + dxlId);
  // Raised before the request is built, and lowered by the catch below; otherwise a throw on the
  // way would block later checks for good.
  requestRunning = true;
  try {
    StringDictionary params;
    params.Set("dxl_id", dxlId);
    WebRequest::Options options;
    options.requestType = WebRequest::RequestType::WebSocket;
    options.retryRequestOnFail = true;
    options.maxRetries = 5;
    WebRequest::WebRequestCallback callbacks;
    std::weak_ptr<DXLManagerDataPush*> alive = self_;
    callbacks.onSuccess = [alive](const WebRequest::Result& result) {
      std::shared_ptr<DXLManagerDataPush*> self = alive.lock();
      if (!self) return;
      Logger::Info("Response success!");
      (*self)->requestRunning = false;
      (*self)->GiveGrants(result.GetResponseAsJSON());
      (*self)->lastRequestResponseTime = Now();
    };
    callbacks.onFail = [alive](const WebRequest::Result& result) {
      std::shared_ptr<DXLManagerDataPush*> self = alive.lock();
      if (!self) return;
      (*self)->requestRunning = false;
      platform::CrashReporter::ClearTab(kCrashTab);
      platform::CrashReporter::AddToTab(kCrashTab, "response", result.response.value_or(""));
      platform::CrashReporter::AddToTab(kCrashTab, "error", result.error.value_or(""));
      platform::CrashReporter::AddToTab(kCrashTab, "code", std::to_string(result.statusCode));
      Logger::Error("Could not check server for push data!");
    };
    WebRequest::Create()->Execute(GetUrl(), params, std::move(callbacks), options);
  } catch (const std::exception& e) {
    requestRunning = false;
    Logger::Exception(e);
  }
}

std::map<CurrencyName, int> DXLManagerDataPush::ReadGrants(const std::optional<Json>& reply) {
  std::map<CurrencyName, int> totals;
  try {
    // No reply at all and a reply whose "data" is not an array end the same way: one logged error
    // and empty totals.
    const Json* data = reply ? ReplyMember(&*reply, "data") : nullptr;
    if (data == nullptr || !data->is_array()) throw std::runtime_error("no \"data\" array");
    for (const Json& entry : *data) {
      const std::int64_t value = ReplyInteger(ReplyMember(&entry, "value")).value_or(0);
      const std::string name = ReplyText(ReplyMember(&entry, "name"));
      // An entry without a readable value or name is passed over, and the entries after it still
      // count.
      if (value == 0 || name.empty()) continue;
      const std::optional<CurrencyName> currency = CurrencyByName(name);
      if (!currency) throw std::runtime_error("unknown currency " + name);
      // Sums past int would wrap; a grant that large is not one.
      const std::int64_t sum = static_cast<std::int64_t>(totals[*currency]) + value;
      if (sum > INT32_MAX || sum < INT32_MIN) throw std::runtime_error("grant out of range for " + name);
      totals[*currency] = static_cast<int>(sum);
    }
  } catch (const std::exception& e) {
    Logger::Error(std::string("Could not parse DataPush response! ") + e.what());
  }
  return totals;
}

void DXLManagerDataPush::GiveGrants(const std::optional<Json>& reply) {
  const std::map<CurrencyName, int> totals = ReadGrants(reply);
  Logger::Info("Found " + std::to_string(totals.size()) + " currencies to give");
  for (const auto& [currency, total] : totals) {
    // Entries can cancel out, such as +5 and -5 for one currency, which leaves a zero total with
    // nothing to hand over.
    if (total == 0) continue;
    Logger::Info("Giving " + std::to_string(total) + " " + ToString(currency));
    EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyByName(currency, total, CurrencyUpdateSource::DXL));
  }
}

}  // namespace Quenfold
