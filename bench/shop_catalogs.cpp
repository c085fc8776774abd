// Start-up work of the shops: building each package catalog (every sku parsed into its products),
// then one shop model for each fixed shop type and paying status from the registry over all
// catalogs. Reports µs per catalog build and per model. Without a module manager the piggy-bank
// packages look for their module in vain, as they do at a start-up that has none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/shop/shop_model.h"

namespace {

using namespace Quenfold;
using QFIAP::ShopType;

template <class T>
void Build(benchmark::State& state) {
  for (auto _ : state) {
    T::ResetInstance();
    benchmark::DoNotOptimize(&T::Instance());
  }
  T::ResetInstance();
}
BENCHMARK_TEMPLATE(Build, DefaultMagicPackages)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Build, DefaultDiamondPackages)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Build, DefaultPiggyBankPackages)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Build, WelcomeMagicPackages)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Build, WelcomeDiamondPackages)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Build, NarrowLossShopPackage)->Unit(benchmark::kMicrosecond);

std::vector<ShopType> FixedShops() {
  return {ShopType::defaultShop(),          ShopType::zeroShop(),
          ShopType::welcomeShop(),          ShopType::upsell(),
          ShopType::narrowLoss(),           ShopType::sale(),
          ShopType::convertDuringRound(),   ShopType::newGameShop(),
          ShopType::upsaleShop(),           ShopType::specialSaleEventShop(),
          ShopType::menuShop(),             ShopType::specialSaleEventZeroShop(),
          ShopType::defaultDiamondsShop(),  ShopType::zeroDiamondsShop(),
          ShopType::welcomeDiamondsShop(),  ShopType::diamondsPiggyBankCurrencyInfoShop(),
          ShopType::defaultPowerShop(),     ShopType::defaultScrapsShop(),
          ShopType::leaderboardRewardShop(), ShopType::keepMultiplierShop()};
}

// Arg: the paying status; every fixed shop type per iteration, dolphins in descending order.
void BM_ShopModel(benchmark::State& state) {
  const auto status = static_cast<PayingStatus>(state.range(0));
  CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{
      &DefaultMagicPackages::Instance(), &DefaultDiamondPackages::Instance(), &DefaultPiggyBankPackages::Instance(),
      &WelcomeMagicPackages::Instance(), &WelcomeDiamondPackages::Instance(), &NarrowLossShopPackage::Instance()}));
  const std::vector<ShopType> shops = FixedShops();
  for (auto _ : state) {
    for (const ShopType& shop : shops) {
      QFIAP::ShopModel model(shop, OfferType::any, status, std::nullopt, true);
      benchmark::DoNotOptimize(model.GetLowestPricePackage());
    }
  }
  // Seconds per model, printed with its prefix ("1.4u" is 1.4 µs).
  state.counters["per_model"] = benchmark::Counter(static_cast<double>(shops.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  CurrencyAssets::ResetInstance();
}
BENCHMARK(BM_ShopModel)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
