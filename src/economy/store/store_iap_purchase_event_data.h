#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::store {
struct Product;
}

namespace Quenfold::QFIAP::StoreIAP {

// The receipt of one purchase, in the form of its store.
class StoreIAPPurchaseEventData {
 public:
  static constexpr const char* googlePlayStore = "googleplay";
  static constexpr const char* appleAppStore = "appleappstore";
  static constexpr const char* fakeStore = "fake";

  class GooglePlay;
  class AppleAppStore;
  class FakeStore;

  virtual ~StoreIAPPurchaseEventData() = default;
  // The form fields of the server check, in order.
  virtual std::vector<std::pair<std::string, std::string>> GetValidationData() const = 0;
  virtual bool IsFake() const { return false; }

  // Raises on a receipt that is not JSON; an unknown store is read as Google's.
  static std::unique_ptr<StoreIAPPurchaseEventData> Parse(const platform::store::Product& product);

  std::string orderId;
  std::string currency;
  float price = 0.0f;

 protected:
  // The price as invariant text ("1.99"), whatever the device's language.
  std::string PriceText() const;
};

class StoreIAPPurchaseEventData::GooglePlay : public StoreIAPPurchaseEventData {
 public:
  std::vector<std::pair<std::string, std::string>> GetValidationData() const override {
    return {{"data", json}, {"signature", signature}, {"currency", currency}, {"price", PriceText()}};
  }
  std::string json;
  std::string signature;
};

class StoreIAPPurchaseEventData::AppleAppStore : public StoreIAPPurchaseEventData {
 public:
  std::vector<std::pair<std::string, std::string>> GetValidationData() const override {
    return {{"data", receiptBase64}, {"currency", currency}, {"price", PriceText()}};
  }
  std::string receiptBase64;
};

class StoreIAPPurchaseEventData::FakeStore : public StoreIAPPurchaseEventData {
 public:
  std::vector<std::pair<std::string, std::string>> GetValidationData() const override { return {}; }
  bool IsFake() const override { return true; }
};

}  // namespace Quenfold::QFIAP::StoreIAP
