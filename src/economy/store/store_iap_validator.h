#pragma once

#include <functional>
#include <string>

#include "core/base/qf_model.h"
#include "core/util/string_dictionary.h"

namespace Quenfold {
class MagicManager;
}

namespace Quenfold::QFIAP::StoreIAP {

class StoreIAPPurchaseEventData;

// How the server check of a receipt ended.
enum class ReceiptCheck { accepted, refused, unchecked };

// Has the game server check a receipt. Any success answer accepts it; a 4xx answer refuses it,
// except 408 (also a local time-out or a dropped socket) and 429; anything else after the retries
// leaves it unchecked, to be checked again at the next start.
class StoreIAPValidator : public QFModel {
 public:
  static constexpr const char* validationPath = "AndroidPurchase";
  static constexpr const char* crashTab = "webrequest";

  using CheckDone = std::function<void(ReceiptCheck)>;

  explicit StoreIAPValidator(int timeOutDuration = 30000);

  void ValidatePurchase(const StoreIAPPurchaseEventData& data, CheckDone done);
  // The player's fields after the store's: "deviceId", "magic" (when known), "level".
  void AddParams(StringDictionary& paramList);
  static ReceiptCheck CheckOf(int statusCode);
  static std::string Url();

  int timeOutDuration;

 private:
  MagicManager* magicManager = nullptr;
  bool listening_ = false;
};

}  // namespace Quenfold::QFIAP::StoreIAP
