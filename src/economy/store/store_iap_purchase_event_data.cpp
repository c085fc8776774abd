/*
 * Turns the receipt text of a store product into a typed record. The store name in the outer JSON
 * picks the record type, the payload fills its store-specific fields, and the product itself
 * supplies currency, price and order id.
 */
#include "economy/store/store_iap_purchase_event_data.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/store/purchase_service.h"

namespace Quenfold::QFIAP::StoreIAP {

namespace {
std::string TextOf(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string StoreIAPPurchaseEventData::PriceText() const {
  char text[32];
  // Six significant digits hide the float's rounding: 4.99 prints as 4.99, and 5 without decimals.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(price));
  return text;
}

std::unique_ptr<StoreIAPPurchaseEventData> StoreIAPPurchaseEventData::Parse(const platform::store::Product& product) {
  // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
  // and throws here; ProcessPurchase catches that and reports the purchase as not valid.
  const nlohmann::json receipt = nlohmann::json::parse(product.receipt, nullptr, false);
  if (!receipt.is_object()) throw Exception("The receipt of " + product.id + " is not readable");
  std::string store = TextOf(receipt, "Store");
  std::transform(store.begin(), store.end(), store.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string payload = TextOf(receipt, "Payload");
  std::unique_ptr<StoreIAPPurchaseEventData> data;
  // Returns before the common fields are filled in, so a fake record carries no currency, price or
  // order id from the product.
  if (store == fakeStore) return std::make_unique<FakeStore>();
  if (store == appleAppStore) {
    auto apple = std::make_unique<AppleAppStore>();
    apple->receiptBase64 = payload;
    data = std::move(apple);
  } else {
    if (store != googlePlayStore) Logger::Error("Unknown store " + store + ", treated like the Google store");
    auto google = std::make_unique<GooglePlay>();
    // The payload is JSON within JSON. If it cannot be read, json and signature are left unset and
    // nothing is thrown.
    const nlohmann::json inner = nlohmann::json::parse(payload, nullptr, false);
    if (inner.is_object()) {
      google->json = TextOf(inner, "json");
      google->signature = TextOf(inner, "signature");
    }
    data = std::move(google);
  }
  data->currency = product.metadata.isoCurrencyCode;
  data->price = static_cast<float>(product.metadata.localizedPrice);
  data->orderId = product.transactionID;
  return data;
}

}  // namespace Quenfold::QFIAP::StoreIAP
