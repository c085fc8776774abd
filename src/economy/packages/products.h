/*
 * Declares what a package can contain: one product type per currency, each pairing a quantity with
 * a currency name. Packages hand the split sku to a static TryParse, which picks the quantity by
 * token position and makes the product only if that succeeds. Free packages and the piggy bank
 * skip parsing and call a constructor directly. Later, Consume receives the purchase result and
 * pays out if the result grants.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/iap_product.h"

namespace Quenfold {

// The products of the store packages. Each reads its quantity from one token of the sku; a token
// that is missing, not a decimal integer, or -1 leaves the product out.
namespace ProductParsing {
// The return value tells whether a quantity was found; on failure the output is -1, so callers
// must check the result before building a product.
bool TryParseQuantity(const std::vector<std::string>& skuTokens, std::size_t position, const char* warning, int& quantity);
}

// P must offer a static TryParseValues taking the tokens and an int, and a constructor taking a
// quantity and a name. The output is reset first, so a failed parse leaves null and not a product
// from an earlier call. The whole sku becomes the product's name.
template <class P>
bool TryParseProduct(const std::string& sku, const std::vector<std::string>& skuTokens, std::unique_ptr<P>& product) {
  product.reset();
  if (skuTokens.empty()) return false;
  int quantity = -1;
  if (!P::TryParseValues(skuTokens, quantity)) return false;
  product = std::make_unique<P>(quantity, sku);
  return true;
}

// Parsing reads only token 0 and does not check the currency word in token 1, so the caller
// decides the currency by choosing the class: "500_diamonds_10" parsed here would give 500 magic.
class MagicProduct : public IAPProduct {
 public:
  static constexpr std::size_t quantityPosition = 0;
  static constexpr std::size_t currencyPosition = 1;
  static constexpr const char* parseWarning = "Could not parse MagicProduct! ";

  explicit MagicProduct(std::string name) : IAPProduct(CurrencyName::Magic, std::move(name)) {}
  // The daily free package uses this directly, with the keeper's quantity and the name "free",
  // since its sku carries no amount.
  MagicProduct(int quantity, std::string name) : IAPProduct(CurrencyName::Magic, std::move(name), quantity) {}

  static bool TryParse(const std::string& sku, const std::vector<std::string>& skuTokens, std::unique_ptr<MagicProduct>& product) {
    return TryParseProduct(sku, skuTokens, product);
  }
  static bool TryParseValues(const std::vector<std::string>& skuTokens, int& quantity) {
    return ProductParsing::TryParseQuantity(skuTokens, quantityPosition, parseWarning, quantity);
  }
  void Consume(PurchaseResult result) override;
  void AddMagic();
};

// Has the same sku layout as MagicProduct, so "500_diamonds_10" gives 500. It differs in the
// currency name passed to the base class and in the update that Consume publishes.
class DiamondProduct : public IAPProduct {
 public:
  static constexpr std::size_t quantityPosition = 0;
  static constexpr std::size_t currencyPosition = 1;
  static constexpr const char* parseWarning = "Could not parse DiamondProduct! ";

  explicit DiamondProduct(std::string name) : IAPProduct(CurrencyName::Diamonds, std::move(name)) {}
  DiamondProduct(int quantity, std::string name) : IAPProduct(CurrencyName::Diamonds, std::move(name), quantity) {}

  static bool TryParse(const std::string& sku, const std::vector<std::string>& skuTokens, std::unique_ptr<DiamondProduct>& product) {
    return TryParseProduct(sku, skuTokens, product);
  }
  static bool TryParseValues(const std::vector<std::string>& skuTokens, int& quantity) {
    return ProductParsing::TryParseQuantity(skuTokens, quantityPosition, parseWarning, quantity);
  }
  void Consume(PurchaseResult result) override;
  void AddDiamonds();
};

class MultiplierProduct : public IAPProduct {
 public:
  static constexpr std::size_t quantityPosition = 0;
  static constexpr std::size_t currencyPosition = 1;
  // Used when the multiplier comes second in a combined sku. In "100_magic_3_multiplier_5" token 0
  // belongs to the magic, so the multiplier's 3 has to come from token 2.
  static constexpr std::size_t secondaryQuantityPosition = 2;
  static constexpr std::size_t secondaryCurrencyPosition = 3;
  static constexpr const char* parseWarning = "Could not parse MultiplierProduct! ";

  explicit MultiplierProduct(std::string name) : IAPProduct(CurrencyName::Multiplier, std::move(name)) {}
  MultiplierProduct(int quantity, std::string name) : IAPProduct(CurrencyName::Multiplier, std::move(name), quantity) {}

  static bool TryParse(const std::string& sku, const std::vector<std::string>& skuTokens,
                       std::unique_ptr<MultiplierProduct>& product, bool asSecondaryCurrency);
  // The flag only moves the position that is read; the checks on the token are the same. Leaving
  // it out means the multiplier is the sku's first currency.
  static bool TryParseValues(const std::vector<std::string>& skuTokens, int& quantity, bool asSecondaryCurrency = false) {
    return ProductParsing::TryParseQuantity(skuTokens, asSecondaryCurrency ? secondaryQuantityPosition : quantityPosition,
                                            parseWarning, quantity);
  }
  void Consume(PurchaseResult result) override;
  void AddMultiplier();
};

class TournamentWithoutCooldownProduct : public IAPProduct {
 public:
  static constexpr std::size_t quantityPosition = 0;
  static constexpr std::size_t currencyPosition = 1;
  static constexpr const char* parseWarning = "Could not parse TournamentProduct! ";

  explicit TournamentWithoutCooldownProduct(std::string name)
      : IAPProduct(CurrencyName::TournamentWithoutCooldown, std::move(name)) {}
  TournamentWithoutCooldownProduct(int quantity, std::string name)
      : IAPProduct(CurrencyName::TournamentWithoutCooldown, std::move(name), quantity) {}

  static bool TryParse(const std::string& sku, const std::vector<std::string>& skuTokens,
                       std::unique_ptr<TournamentWithoutCooldownProduct>& product) {
    return TryParseProduct(sku, skuTokens, product);
  }
  // A sku with just an amount in token 0 is enough, as no other token is read.
  static bool TryParseValues(const std::vector<std::string>& skuTokens, int& quantity) {
    return ProductParsing::TryParseQuantity(skuTokens, quantityPosition, parseWarning, quantity);
  }
  void Consume(PurchaseResult result) override;
  void AddTournamentCurrency();
};

// Extra minutes on the running board when a round is narrowly lost.
class InGameTimeProduct : public IAPProduct {
 public:
  static constexpr std::size_t extraTimePosition = 3;
  // MagicPackage::ParseSku also uses this position to see whether a sku is long enough for extra
  // time: "100_magic_5" has three tokens and gets none, while "100_magic_5_extratime_10" has five
  // and gives 10. A change here therefore affects that package too.
  static constexpr std::size_t amountPosition = 4;
  static constexpr const char* parseWarning = "Could not parse as InGameTimeProduct! ";

  explicit InGameTimeProduct(std::string name) : IAPProduct(CurrencyName::InGameTime, std::move(name)) {}
  InGameTimeProduct(int quantity, std::string name) : IAPProduct(CurrencyName::InGameTime, std::move(name), quantity) {}

  static bool TryParse(const std::string& sku, const std::vector<std::string>& skuTokens, std::unique_ptr<InGameTimeProduct>& product) {
    return TryParseProduct(sku, skuTokens, product);
  }
  static bool TryParseValues(const std::vector<std::string>& skuTokens, int& quantity) {
    return ProductParsing::TryParseQuantity(skuTokens, amountPosition, parseWarning, quantity);
  }
  int GetExtraTimeAmount() const { return quantity; }
  // The board's narrow-loss timer is reached through the tournament manager, which this layer
  // does not see yet: a granting result raises instead of pretending to grant.
  void Consume(PurchaseResult result) override;

  bool AtTournamentManagerCalled = false;
};

// Forward declarations are enough because this header only holds pointers to these types; the code
// that calls them includes their full definitions.
class ICurrencyConverter;
class PiggyBankStorageBase;

// One purchase of the piggy bank: it empties the whole balance into diamonds through the
// piggy-bank converter. Its quantity becomes the balance it paid out.
class PiggyBankProduct : public IAPProduct {
 public:
  static constexpr const char* missingStorageMessage = "Storage is null!";
  static constexpr const char* missingConverterMessage = "Converter is null in PiggyBankProduct";

  // PiggyBankPackage builds its product this way, because the amount is not known until the
  // balance is read at the purchase.
  explicit PiggyBankProduct(std::string name) : IAPProduct(CurrencyName::PiggyBank, std::move(name)) {}
  PiggyBankProduct(int quantity, std::string name) : IAPProduct(CurrencyName::PiggyBank, std::move(name), quantity) {}
  void Consume(PurchaseResult result) override;
  // Raises InvalidOperationException without the converter, once the purchase is counted.
  void AddCurrencyFromPiggyBank();

 private:
  // Both are taken from their announcements at each purchase, so a product that outlives them
  // never reaches a stale one.
  void InitStorage();

  // Neither pointer is owned. Both stay null until a granting purchase runs InitStorage, so they
  // must not be used before it.
  PiggyBankStorageBase* storage = nullptr;
  ICurrencyConverter* converter = nullptr;
};

}  // namespace Quenfold
