/*
 * Identifies a shop by its kind and its currency, as a value that can be compared, printed and
 * used as a key in hashed containers. The named functions hand out shared constants made by one
 * template, while the public constructor allows other pairs. The type's name feeds both the
 * printed text and the hash, so the enum and the name table must change together.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "economy/currency.h"

namespace Quenfold::QFIAP {

// Names one shop: what kind of shop it is and the currency it sells. Keys the packages' targeting.
class ShopType {
 public:
  // The values index the table in TypeName, so they must run from 0 without gaps and in the same
  // order as the names.
  enum class Type {
    any = 0,
    defaultShop = 1,
    zeroShop = 2,
    welcomeShop = 3,
    upsell = 4,
    narrowLoss = 5,
    sale = 6,
    convertDuringRound = 7,
    newGameShop = 8,
    specialSaleEventShop = 9,
    upsaleShop = 10,
    menuShop = 11,
    leaderboardReward = 12,
    specialSaleEventZeroShop = 13,
    currencyInfoShop = 14,
  };

  ShopType(Type type, CurrencyName currency) : type(type), currency(currency) {}

  // Both parts count: defaultShop() and defaultDiamondsShop() share a type but are different
  // shops.
  friend bool operator==(const ShopType& a, const ShopType& b) {
    return a.type == b.type && a.currency == b.currency;
  }

  // "ShopType defaultShop, Magic".
  std::string ToString() const { return std::string("ShopType ") + TypeName(type) + ", " + Quenfold::ToString(currency); }

  static const char* TypeName(Type type) {
    constexpr const char* kNames[] = {"any", "defaultShop", "zeroShop", "welcomeShop", "upsell",
                                      "narrowLoss", "sale", "convertDuringRound", "newGameShop",
                                      "specialSaleEventShop", "upsaleShop", "menuShop", "leaderboardReward",
                                      "specialSaleEventZeroShop", "currencyInfoShop"};
    // leaderboardReward is 12 and gives kNames[12]. A negative value turns into a huge index, so
    // the one upper check also catches it and yields "Unknown".
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kNames) ? kNames[index] : "Unknown";
  }

  // The fixed shops.
  static const ShopType& defaultShop() { return Fixed<Type::defaultShop, CurrencyName::Magic>(); }
  static const ShopType& zeroShop() { return Fixed<Type::zeroShop, CurrencyName::Magic>(); }
  static const ShopType& welcomeShop() { return Fixed<Type::welcomeShop, CurrencyName::Magic>(); }
  static const ShopType& upsell() { return Fixed<Type::upsell, CurrencyName::Magic>(); }
  static const ShopType& narrowLoss() { return Fixed<Type::narrowLoss, CurrencyName::Magic>(); }
  static const ShopType& sale() { return Fixed<Type::sale, CurrencyName::Magic>(); }
  static const ShopType& convertDuringRound() { return Fixed<Type::convertDuringRound, CurrencyName::Magic>(); }
  static const ShopType& newGameShop() { return Fixed<Type::newGameShop, CurrencyName::Magic>(); }
  static const ShopType& upsaleShop() { return Fixed<Type::upsaleShop, CurrencyName::Magic>(); }
  // The two special sale shops carry Magic, and DiamondShopManager returns these same constants
  // for the diamonds game.
  static const ShopType& specialSaleEventShop() { return Fixed<Type::specialSaleEventShop, CurrencyName::Magic>(); }
  static const ShopType& menuShop() { return Fixed<Type::menuShop, CurrencyName::Magic>(); }
  static const ShopType& specialSaleEventZeroShop() {
    return Fixed<Type::specialSaleEventZeroShop, CurrencyName::Magic>();
  }
  static const ShopType& defaultDiamondsShop() { return Fixed<Type::defaultShop, CurrencyName::Diamonds>(); }
  static const ShopType& zeroDiamondsShop() { return Fixed<Type::zeroShop, CurrencyName::Diamonds>(); }
  static const ShopType& welcomeDiamondsShop() { return Fixed<Type::welcomeShop, CurrencyName::Diamonds>(); }
  static const ShopType& diamondsPiggyBankCurrencyInfoShop() {
    return Fixed<Type::currencyInfoShop, CurrencyName::Diamonds>();
  }
  static const ShopType& defaultPowerShop() { return Fixed<Type::defaultShop, CurrencyName::Power>(); }
  static const ShopType& defaultScrapsShop() { return Fixed<Type::defaultShop, CurrencyName::Scraps>(); }
  static const ShopType& leaderboardRewardShop() { return Fixed<Type::leaderboardReward, CurrencyName::PiggyBank>(); }
  // Its type is defaultShop, so TypeName does not tell it from the other default shops; only the
  // currency does.
  static const ShopType& keepMultiplierShop() { return Fixed<Type::defaultShop, CurrencyName::KeepMultiplier>(); }

  // Equality and hash read both fields, so a shop must not change while it serves as a key.
  Type type;
  CurrencyName currency;

 private:
  // Each pair of type and currency has its own static, built on first use and kept until the
  // program ends, so the returned references stay valid and repeated calls give the same object.
  template <Type T, CurrencyName C>
  static const ShopType& Fixed() {
    static const ShopType instance(T, C);
    return instance;
  }
};

}  // namespace Quenfold::QFIAP

template <>
struct std::hash<Quenfold::QFIAP::ShopType> {
  // Starts from the name's hash and mixes in the currency, so shops of one type with different
  // currencies usually land apart. It uses just the fields that equality compares, so equal shops
  // hash alike.
  std::size_t operator()(const Quenfold::QFIAP::ShopType& shop) const noexcept {
    const std::size_t a = std::hash<std::string>{}(Quenfold::QFIAP::ShopType::TypeName(shop.type));
    return a ^ (std::hash<int>{}(static_cast<int>(shop.currency)) + 0x9e3779b9 + (a << 6) + (a >> 2));
  }
};
