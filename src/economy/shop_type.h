#pragma once

namespace Quenfold::QFIAP {

// Stand-in: the shop names the board's aids pass; the packages grow it into the shop identity.
struct ShopType {
  static constexpr const char* convertDuringRound = "convertDuringRound";
  static constexpr const char* diamondsPiggyBankCurrencyInfoShop = "diamondsPiggyBankCurrencyInfoShop";
  static constexpr const char* narrowLoss = "narrowLoss";
};

}  // namespace Quenfold::QFIAP
