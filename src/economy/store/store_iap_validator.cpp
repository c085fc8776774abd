/*
 * Sends a store receipt, together with some player data, to the game server and reduces the
 * outcome to one of three results. ValidatePurchase collects the receipt's fields, lets AddParams
 * add the player's, builds the address and starts a web request whose callbacks report through
 * done. A failed request goes through CheckOf, where the status code alone decides. The magic
 * manager arrives by an event and is kept for later calls.
 */
#include "economy/store/store_iap_validator.h"

#include <memory>
#include <utility>

#include "account/i_user_player.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/storage/device_utils.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/magic/magic_manager.h"
#include "economy/store/store_iap_purchase_event_data.h"
#include "net/web/web_request.h"
#include "platform/scene/handle.h"
#include "platform/system/crash_reporter.h"

namespace Quenfold::QFIAP::StoreIAP {

StoreIAPValidator::StoreIAPValidator(int timeOutDuration) : timeOutDuration(timeOutDuration) {}

// The path is the same for every store, so the address depends on configuration alone; a project
// code "ABC" gives base + "/abc/v1/AndroidPurchase".
std::string StoreIAPValidator::Url() {
  const std::string project = InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
  return ConfigManager::ConfigUrls().Qfapi_base() + "/" + project + "/v1/" + validationPath;
}

ReceiptCheck StoreIAPValidator::CheckOf(int statusCode) {
  if (statusCode >= 200 && statusCode < 300) return ReceiptCheck::accepted;
  if (statusCode >= 400 && statusCode < 500 && statusCode != 408 && statusCode != 429) return ReceiptCheck::refused;
  // Codes outside both ranges end here too: 0, 302 and 503 all give unchecked, so none of them
  // counts as a refusal.
  return ReceiptCheck::unchecked;
}

void StoreIAPValidator::AddParams(StringDictionary& paramList) {
  paramList.Set("deviceId", QFDeviceID::deviceUniqueIdentifier());
  // listening_ stops later calls from registering a second listener while the manager is still
  // unknown. Until it arrives, "magic" is left out and the request goes ahead without it.
  if (magicManager == nullptr && !listening_) {
    listening_ = true;
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) { magicManager = e.Instance(); });
  }
  if (magicManager != nullptr) paramList.Set("magic", std::to_string(magicManager->GetAvailableCurrency()));
  if (UserManager::HasInstance()) {
    if (IUserPlayer* player = UserManager::Instance().userPlayer()) {
      paramList.Set("level", std::to_string(player->GetLevel(false)));
      if (player->HasFacebookId()) paramList.Set("fbid", player->GetFacebookId());
    }
  }
}

void StoreIAPValidator::ValidatePurchase(const StoreIAPPurchaseEventData& data, CheckDone done) {
  StringDictionary paramList;
  for (auto& [key, value] : data.GetValidationData()) paramList.Set(key, value);
  AddParams(paramList);
  std::string url;
  try {
    url = Url();
  } catch (const std::exception& e) {
    // done is still called when no address can be built, so the caller gets an answer and the
    // receipt is not taken as refused.
    Logger::Exception(e);
    if (done) done(ReceiptCheck::unchecked);
    return;
  }
  // Receipts, signatures and ids stay out of the log: it names the fields only.
  std::string names;
  for (const auto& [key, value] : paramList) names += (names.empty() ? "" : ", ") + key;
  Logger::Info("Validating Purchase : fields = " + names + " requestUrl = " + url);

  WebRequest::Options options(timeOutDuration);
  options.requestType = WebRequest::RequestType::WebSocket;
  options.retryRequestOnFail = true;
  options.maxRetries = 3;
  WebRequest::WebRequestCallback callbacks;
  // Both callbacks hold their own copy of done and do not capture this, so an answer needs nothing
  // from the validator object.
  callbacks.onSuccess = [done](const WebRequest::Result&) {
    Logger::Info("Purchase Validator onSuccess");
    if (done) done(ReceiptCheck::accepted);
  };
  callbacks.onFail = [done](const WebRequest::Result& result) {
    // The answer may repeat the receipt: the tab keeps only the status code and the error.
    platform::CrashReporter::ClearTab(crashTab);
    platform::CrashReporter::AddToTab(crashTab, "error", result.error.value_or(""));
    platform::CrashReporter::AddToTab(crashTab, "code", std::to_string(result.statusCode));
    Logger::Error("Purchase Validator onFailed " + std::to_string(result.statusCode));
    if (done) done(CheckOf(result.statusCode));
  };
  WebRequest::Create()->Execute(url, paramList, std::move(callbacks), options);
}

}  // namespace Quenfold::QFIAP::StoreIAP
