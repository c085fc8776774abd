/*
 * Pins how a sku becomes a package with products, a price and a purchase number, when that package
 * is valid, and what it grants once a purchase ends. Parsing goes by the position of the tokens
 * between underscores. Consuming a package hands the purchase result to its products, which
 * publish their grants on the event bus, where Grants writes them down as text. The later tests
 * add a piggy bank storage and a scripted ad provider, both announced through sticky events.
 * Because the bus and the settings are shared by the whole process, the tests clear the state they
 * would otherwise leave behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/exceptions.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "crosspromo/rewarded_ad_provider.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "economy/iap_channel.h"
#include "economy/currencies_channel.h"
#include "economy/packages/packages.h"
#include "economy/packages/products.h"
#include "economy/paying_status.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"
#include "economy/running_round_hooks.h"
#include "economy/store/purchase_manager.h"
#include "round/iround_player.h"
#include "tournaments/base_tournament_manager.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;

// Every grant the products publish, as "<currency> <quantity> <source>".
class Grants {
 public:
  Grants() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(this, [this](auto& e) { Add("Magic", e.quantity, e.source); });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>>(this, [this](auto& e) { Add("Diamonds", e.quantity, e.source); });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::TournamentWithoutCooldown>>(
        this, [this](auto& e) { Add("TournamentWithoutCooldown", e.quantity, e.source); });
    // Updates sent by currency name get a prefix, so a test also sees which of the two kinds of
    // event a product used. The multiplier is granted this way.
    bus.AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [this](CurrenciesChannel::UpdateCurrencyByName& e) {
      Add(std::string("by name ") + ToString(e.currency), e.quantity, e.updateSource);
    });
  }
  // The listeners capture this, so they must be gone before the object is.
  ~Grants() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  // Hands the list over and empties it in one step, so each check sees only the grants since the
  // one before.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

 private:
  // Magic, 4 and the shop source become "Magic 4 Shop".
  void Add(const std::string& what, int quantity, CurrencyUpdateSource source) {
    heard.push_back(what + " " + std::to_string(quantity) + " " + ToString(source));
  }
  std::vector<std::string> heard;
};

// Keeps the package's own product order, so comparing the result checks the order as well as the
// contents.
std::vector<std::string> Texts(const CurrencyPackage& package) {
  std::vector<std::string> texts;
  for (const auto& product : package.GetProducts()) texts.push_back(product->ToString());
  return texts;
}

const std::vector<PayingStatus> kNonPayer = {PayingStatus::nonPayer};

TEST(ProductsTest, OnlyAnAcceptedPurchaseGrants) {
  struct Kind {
    std::shared_ptr<IAPProduct> product;
    std::string grant;
  };
  // The granted amount is the first constructor argument; the sku does not decide it. The
  // multiplier made with 30 grants 30, although its sku begins with 60. The tournament entry
  // differs from the others in its source, Reward instead of Shop.
  const std::vector<Kind> kinds = {
      {std::make_shared<MagicProduct>(4, "4_magic_1"), "Magic 4 Shop"},
      {std::make_shared<DiamondProduct>(100, "100_diamonds_10"), "Diamonds 100 Shop"},
      {std::make_shared<MultiplierProduct>(30, "60_magic_30_multiplier_40"), "by name Multiplier 30 Shop"},
      {std::make_shared<TournamentWithoutCooldownProduct>(2, "2_tournament"), "TournamentWithoutCooldown 2 Reward"},
  };
  // skippedFlow counts as accepted just like success. It is the result with which a rewarded ad
  // ends its purchase further down.
  const std::vector<std::pair<PurchaseResult, bool>> results = {
      {PurchaseResult::success, true},   {PurchaseResult::skippedFlow, true}, {PurchaseResult::notValid, false},
      {PurchaseResult::canceled, false}, {PurchaseResult::failed, false},
  };
  Grants grants;
  for (const Kind& kind : kinds) {
    for (const auto& [result, grants_] : results) {
      SCOPED_TRACE(kind.product->ToString() + " " + ToString(result));
      kind.product->Consume(result);
      EXPECT_EQ(grants.Take(), grants_ ? std::vector<std::string>{kind.grant} : std::vector<std::string>{});
    }
  }
}

// Extra time goes to the local player's classic board when it has one, else to the running
// round's user board; without a tournament manager or any board the grant raises.
TEST(ProductsTest, ExtraTimeStartsTheNarrowLossTimerOnTheLocalPlayersBoard) {
  // A local player whose classic board the test can set; null means that the player has none.
  struct LocalPlayer : IRoundPlayer {
    bool IsLocalPlayer() const override { return true; }
    bool IsUsingOpponentBoard() const override { return false; }
    std::int32_t GetLevel(bool) const override { return 0; }
    RAVazuruzud::SolitaireBoardModel* ClassicBoard() const override { return board; }
    RAVazuruzud::SolitaireBoardModel* board = nullptr;
  };
  struct Manager : BaseTournamentManager {
    IRoundPlayer* GetLocalPlayer() override { return player; }
    IRoundPlayer* player = nullptr;
  };
  // Starts from an empty bus, so that no tournament manager announced earlier can answer the first
  // Consume.
  EventBus::ResetForTests();
  RAVazuruzud::SolitaireBoardModel classic;
  // Each board gets a bus of its own, since the address of the bus is how the test tells which
  // board the timer was started on.
  classic.myBus = EventBus::BusFactory();
  std::shared_ptr<IEventBus> userBoard = EventBus::BusFactory();
  std::vector<std::pair<IEventBus*, int>> timers;
  RunningRoundHooks::startNarrowLossTimer = [&timers](IEventBus& bus, int minutes) { timers.emplace_back(&bus, minutes); };
  RunningRoundHooks::userBoardBus = []() -> IEventBus* { return nullptr; };

  InGameTimeProduct product(2, "1_magic_2_extratime_2");
  EXPECT_THROW(product.Consume(PurchaseResult::success), Exception) << "no tournament manager";
  LocalPlayer player;
  Manager manager;
  // The manager has no local player yet and the hook returns no user board, so both ways to a
  // board are closed and the grant still raises.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
  EXPECT_THROW(product.Consume(PurchaseResult::success), Exception) << "no board";
  EXPECT_TRUE(timers.empty());
  RunningRoundHooks::userBoardBus = [&userBoard] { return userBoard.get(); };
  // There is still no local player here, so the two minutes go to the user board.
  product.Consume(PurchaseResult::skippedFlow);
  manager.player = &player;
  player.board = &classic;
  // The user board is still available, but the classic board now takes precedence.
  product.Consume(PurchaseResult::success);
  for (PurchaseResult refused : {PurchaseResult::notValid, PurchaseResult::canceled, PurchaseResult::failed}) {
    product.Consume(refused);
  }
  // Two accepted purchases give two timers, in the order they were made; the three refused ones
  // leave no entry.
  EXPECT_EQ(timers, (std::vector<std::pair<IEventBus*, int>>{{userBoard.get(), 2}, {classic.myBus.get(), 2}}));
  // The hooks refer to locals of this test and the bus holds a pointer to the local manager, so
  // all of them are cleared before the function returns.
  RunningRoundHooks::startNarrowLossTimer = nullptr;
  RunningRoundHooks::userBoardBus = nullptr;
  EventBus::ResetForTests();
}

TEST(ProductsTest, QuantitiesAreReadFromTheirOwnToken) {
  struct Case {
    std::string sku;
    // Token 0, token 2 and token 4 read as magic, secondary multiplier and extra time.
    std::optional<int> magic, secondaryMultiplier, extraTime;
  };
  // Position decides, not the words between the numbers: "4_magic_1" yields 4 as magic and 1 as
  // secondary multiplier, although no multiplier is named. A negative, non-numeric or absent token
  // yields no product, and the other tokens are still read. "abc_magic_1" thus gives no magic but
  // a multiplier of 1.
  const std::vector<Case> cases = {
      {"4_magic_1", 4, 1, std::nullopt},
      {"abc_magic_1", std::nullopt, 1, std::nullopt},
      {"-1_magic_2", std::nullopt, 2, std::nullopt},
      {"60_magic_30_multiplier_40", 60, 30, 40},
      {"1_magic_2", 1, 2, std::nullopt},
      {"1_magic_2_extratime_2", 1, 2, 2},
      {"1_magic_-1_x_-1", 1, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sku);
    const std::vector<std::string> tokens = SplitSku(c.sku);
    std::unique_ptr<MagicProduct> magic;
    EXPECT_EQ(MagicProduct::TryParse(c.sku, tokens, magic), c.magic.has_value());
    // The return value and the pointer must agree, so a caller may test either one.
    EXPECT_EQ(magic != nullptr, c.magic.has_value());
    if (magic) {
      EXPECT_EQ(magic->GetQuantity(), *c.magic);
      EXPECT_EQ(magic->GetName(), c.sku);
    }
    std::unique_ptr<MultiplierProduct> multiplier;
    // With the last argument true, the multiplier is read from token 2, the place that holds the
    // price in a plain magic sku.
    EXPECT_EQ(MultiplierProduct::TryParse(c.sku, tokens, multiplier, true), c.secondaryMultiplier.has_value());
    if (multiplier) {
      EXPECT_EQ(multiplier->GetQuantity(), *c.secondaryMultiplier);
    }
    std::unique_ptr<InGameTimeProduct> time;
    EXPECT_EQ(InGameTimeProduct::TryParse(c.sku, tokens, time), c.extraTime.has_value());
    if (time) {
      EXPECT_EQ(time->GetExtraTimeAmount(), *c.extraTime);
    }
  }
  std::unique_ptr<MagicProduct> none;
  // The sku itself is well formed, but the numbers are taken from the token list, so an empty list
  // gives nothing.
  EXPECT_FALSE(MagicProduct::TryParse("4_magic_1", {}, none)) << "no tokens, no product";
  EXPECT_EQ(MagicProduct(4, "4_magic_1").ToString(), "[Magic] 4");
}

TEST(PackagesTest, TheSkuGrammar) {
  // Selects the way the package is built, because the same position in a sku means different
  // things to different kinds of package.
  enum Class { Magic, MagicAndMultiplier, Diamonds, PiggyBank };
  struct Case {
    Class kind;
    std::string sku;
    std::vector<std::string> products;
    float priceSku;
    // Stays zero except for piggy bank packages, whose leading number is the purchase they are
    // meant for.
    int purchaseNumber = 0;
  };
  // For plain magic the price is token 2, and a number at token 4 adds extra time whatever word
  // precedes it: "3_magic_5_anything_7" costs 5 and brings 7. With a multiplier, token 2 is the
  // quantity and the price moves to token 4, so "60_magic_30_multiplier_40" costs 40. A comma
  // groups digits, making "1,000" a thousand, and an absent price reads as zero. The two skus
  // ending in "_free" are accepted without any products.
  const std::vector<Case> cases = {
      {Magic, "4_magic_1", {"[Magic] 4"}, 1.0f},
      {Magic, "1_magic_2_extratime_2", {"[Magic] 1", "[InGameTime] 2"}, 2.0f},
      {Magic, "20_magic_10_v3", {"[Magic] 20"}, 10.0f},
      {Magic, "2_magic_2_new", {"[Magic] 2"}, 2.0f},
      {Magic, "3_magic_5_anything_7", {"[Magic] 3", "[InGameTime] 7"}, 5.0f},
      {Magic, "3_magic_5_extratime_x", {"[Magic] 3"}, 5.0f},
      {Magic, "4_magic", {"[Magic] 4"}, 0.0f},
      {Magic, "4_magic_1.99", {"[Magic] 4"}, 1.99f},
      {Magic, "4_magic_1,000", {"[Magic] 4"}, 1000.0f},
      {MagicAndMultiplier, "60_magic_30_multiplier_40", {"[Magic] 60", "[Multiplier] 30"}, 40.0f},
      {Diamonds, "100_diamonds_10", {"[Diamonds] 100"}, 10.0f},
      {Diamonds, "ads_free", {}, 0.0f},
      {Magic, "daily_free", {}, 0.0f},
      {PiggyBank, "3_piggybank_10", {"[PiggyBank] 0"}, 10.0f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sku);
    std::unique_ptr<CurrencyPackage> package;
    const std::vector<ShopType> shops = {ShopType::defaultShop()};
    switch (c.kind) {
      case Magic: package = MagicPackageFactory().GetPackage(c.sku, kNonPayer, OfferType::none, shops, false, std::nullopt); break;
      case MagicAndMultiplier:
        package = MagicAndMultiplierPackageFactory().GetPackage(c.sku, kNonPayer, OfferType::none, shops, false, std::nullopt);
        break;
      case Diamonds: package = DiamondPackageFactory().GetPackage(c.sku, kNonPayer, OfferType::none, shops, false, std::nullopt); break;
      // This kind is created directly rather than through a factory. In "3_piggybank_10" the 3
      // becomes the purchase number and not a quantity, so the product reads 0.
      case PiggyBank:
        package = CurrencyPackage::Create<PiggyBankPackage>(c.sku, kNonPayer, OfferType::none, shops, false, std::nullopt);
        break;
    }
    EXPECT_EQ(Texts(*package), c.products);
    EXPECT_FLOAT_EQ(package->GetPriceSku(), c.priceSku);
    EXPECT_EQ(package->GetPurchaseNumber(), c.purchaseNumber);
  }
}

TEST(PackagesTest, ABrokenSkuStopsItsCatalog) {
  struct Case {
    std::string sku;
    std::string message;  // empty: a bad number
  };
  // The first two skus have no usable quantity in token 0, so the package ends up empty, and the
  // message ends with the sku. The last two do give 4 magic but fail on the price: a price that
  // cannot be read is an error, while an absent one is zero.
  const std::vector<Case> cases = {
      {"-1_magic_2", "Package but contains no products.-1_magic_2"},
      {"magic_4_1", "Package but contains no products.magic_4_1"},
      {"4_magic_abc", ""},
      {"4_magic_1e", ""},
  };
  const std::vector<ShopType> defaultShop = {ShopType::defaultShop()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sku);
    try {
      MagicPackageFactory().GetPackage(c.sku, kNonPayer, OfferType::none, defaultShop, false, std::nullopt);
      ADD_FAILURE() << "built";
    } catch (const FormatException&) {
      // This handler comes before the one for Exception, so a bad number is told apart from an
      // empty package. Its text is not compared.
      EXPECT_TRUE(c.message.empty());
    } catch (const Exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // For a piggy bank the leading token is the purchase number, so a letter there is a format
  // error, not just a product left out.
  EXPECT_THROW(CurrencyPackage::Create<PiggyBankPackage>("x_piggybank_1", kNonPayer, OfferType::none,
                                                         std::vector<ShopType>{ShopType::defaultDiamondsShop()}, false,
                                                         std::nullopt),
               FormatException);
  // A repeated shop is refused outright; the later entry neither replaces nor joins the earlier
  // one.
  EXPECT_THROW(MagicPackageFactory().GetPackage("4_magic_1", kNonPayer, OfferType::none,
                                                {ShopType::defaultShop(), ShopType::zeroShop(), ShopType::defaultShop()},
                                                false, std::nullopt),
               ArgumentException)
      << "a shop listed twice";
}

TEST(PackagesTest, TargetsTagsAndProductsOfAPackage) {
  auto package = MagicAndMultiplierPackageFactory().GetPackage(
      "60_magic_30_multiplier_40", {PayingStatus::dolphin, PayingStatus::whale}, OfferType::sale,
      {ShopType::zeroShop(), ShopType::defaultShop()}, false, std::vector{CurrencyPackage::TagType::BestValue});
  // The shops come back in the order they were passed in.
  EXPECT_EQ(package->GetShopType(), (std::vector<ShopType>{ShopType::zeroShop(), ShopType::defaultShop()}));
  ASSERT_NE(package->GetTargetUser(ShopType::defaultShop()), nullptr);
  // Built from a list of shops, the package gives each of them the same audience.
  EXPECT_EQ(*package->GetTargetUser(ShopType::defaultShop()), (std::vector{PayingStatus::dolphin, PayingStatus::whale}));
  // A shop the package is not sold in gives null, not an empty list.
  EXPECT_EQ(package->GetTargetUser(ShopType::defaultDiamondsShop()), nullptr);
  EXPECT_TRUE(package->HasTag(CurrencyPackage::TagType::BestValue));
  EXPECT_FALSE(package->HasTag(CurrencyPackage::TagType::MostPopular));
  package->AddTag(CurrencyPackage::TagType::MostPopular);
  package->AddTag(CurrencyPackage::TagType::MostPopular);
  // Adding a tag twice keeps it once: BestValue from the factory plus MostPopular makes two.
  EXPECT_EQ(package->GetTags()->size(), 2u);
  // Looking a product up by type finds the same object as asking by position: magic comes first,
  // the multiplier second, and a type the package lacks gives null.
  EXPECT_EQ(package->GetProduct<MultiplierProduct>(), package->GetSecondProduct());
  EXPECT_EQ(package->GetProduct<MagicProduct>(), package->GetFirstProduct());
  EXPECT_EQ(package->GetProduct<DiamondProduct>(), nullptr);
  EXPECT_EQ(package->ToString(), "[CurrencyPackage: sku=60_magic_30_multiplier_40]");

  // Constructor B keeps the map as given.
  auto byMap = CurrencyPackage::Create<DiamondPackage>(
      std::string("100_diamonds_10"),
      CurrencyPackage::Targets{{ShopType::zeroDiamondsShop(), {PayingStatus::whale}},
                               {ShopType::defaultDiamondsShop(), {PayingStatus::nonPayer}}},
      OfferType::none, false, std::nullopt);
  // The map lets each shop have its own audience, here whales in one and non-payers in the other.
  EXPECT_EQ(*byMap->GetTargetUser(ShopType::zeroDiamondsShop()), std::vector{PayingStatus::whale});
  // The package was created with no tag list at all, and asking for a tag must still answer false.
  EXPECT_FALSE(byMap->HasTag(CurrencyPackage::TagType::BestValue));
  EXPECT_EQ(byMap->GetCurrencyType(), CurrencyName::Diamonds);

  Grants grants;
  package->Consume(PurchaseResult::success);
  // Consuming the package once reaches both products in their order. The 40 in the sku is the
  // price and grants nothing.
  EXPECT_EQ(grants.Take(), (std::vector<std::string>{"Magic 60 Shop", "by name Multiplier 30 Shop"}));

  TournamentWithoutCooldownPackage* entries = nullptr;
  auto tournament = CurrencyPackage::Create<TournamentWithoutCooldownPackage>(std::string("3_tournament_free"));
  // A borrowed pointer; the package still belongs to tournament, which lives to the end of the
  // test.
  entries = tournament.get();
  EXPECT_FALSE(entries->IsStorePackage());
  EXPECT_TRUE(entries->IsFree());
  EXPECT_EQ(Texts(*entries), std::vector<std::string>{"[TournamentWithoutCooldown] 3"});
}

TEST(PackagesTest, PiggyBankPackagesComeFirstThenByPrice) {
  const std::vector<ShopType> shops = {ShopType::defaultDiamondsShop()};
  auto piggy = CurrencyPackage::Create<PiggyBankPackage>(std::string("5_piggybank_20"), kNonPayer, OfferType::none, shops,
                                                         false, std::nullopt);
  auto cheap = MagicPackageFactory().GetPackage("4_magic_1", kNonPayer, OfferType::none, shops, false, std::nullopt);
  auto dear = MagicPackageFactory().GetPackage("65_magic_40", kNonPayer, OfferType::none, shops, false, std::nullopt);
  auto dearToo = DiamondPackageFactory().GetPackage("650_diamonds_40", kNonPayer, OfferType::none, shops, false, std::nullopt);
  // The piggy bank package costs 20 against 1 and still sorts first, because its kind outranks the
  // price.
  EXPECT_EQ(PackageComparer::Compare(*piggy, *cheap), -1);
  EXPECT_EQ(PackageComparer::Compare(*cheap, *piggy), 1);
  EXPECT_EQ(PackageComparer::Compare(*cheap, *dear), -1);
  EXPECT_EQ(PackageComparer::Compare(*dear, *cheap), 1);
  // Both cost 40, and neither the currency nor the quantity breaks the tie.
  EXPECT_EQ(PackageComparer::Compare(*dear, *dearToo), 0);
  EXPECT_FALSE(piggy->IsValid()) << "no piggy-bank module or storage yet";
}

// The piggy bank's purchase count as the test sets it.
class CountedStorage : public PiggyBankStorageBase {
 public:
  int PiggyBankQuantity() override { return 0; }
  void SetPiggyBankQuantity(int) override {}
  // Read on each call, so the test can change the count between two checks without building the
  // packages again.
  int PiggyBankPurchaseNumber() override { return purchases; }
  void SetPiggyBankPurchaseNumber(int value) override { purchases = value; }
  int purchases = 0;
};

TEST(PiggyBankPackageTest, EachPurchaseOffersItsOwnPackage) {
  TestModuleManager modules;
  PiggyBankQFModule module;
  modules.Add(&module);
  CountedStorage storage;
  const std::vector<ShopType> shops = {ShopType::defaultDiamondsShop()};
  std::vector<std::unique_ptr<PiggyBankPackage>> packages;
  for (const char* sku : {"1_piggybank_2", "2_piggybank_5", "3_piggybank_10", "4_piggybank_15", "5_piggybank_20"}) {
    packages.push_back(CurrencyPackage::Create<PiggyBankPackage>(std::string(sku), kNonPayer, OfferType::none, shops, false, std::nullopt));
  }
  // Joins the purchase numbers of all valid packages, so two packages on offer at once would show
  // up as two digits, such as "12".
  auto valid = [&packages] {
    std::string numbers;
    for (const auto& package : packages) {
      if (package->IsValid()) numbers += std::to_string(package->GetPurchaseNumber());
    }
    return numbers;
  };
  EXPECT_EQ(valid(), "") << "before the storage is announced";
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(&storage));
  // Purchases made so far, and the packages then on offer.
  const std::vector<std::pair<int, std::string>> matrix = {{0, "1"}, {1, "2"}, {2, "3"}, {3, "3"}, {4, "5"}, {9, "5"}};
  // Up to two purchases the next package is on offer: none made gives 1, two made give 3. After
  // three the third stays on offer, and the fourth package appears in no row. From four on it is
  // the fifth, which nine purchases do not exhaust.
  for (const auto& [made, offered] : matrix) {
    storage.purchases = made;
    EXPECT_EQ(valid(), offered) << made << " purchases made";
  }
  module.enabled.OverwriteValue("FALSE");
  EXPECT_EQ(valid(), "") << "a disabled piggy bank offers nothing";
  // The sticky event points to the storage on this test's stack, so it must leave the bus before
  // the function returns.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>();
}

TEST(ShopTypeTest, EqualByTypeAndCurrency) {
  EXPECT_FALSE(ShopType::defaultDiamondsShop() == ShopType::defaultShop());
  EXPECT_TRUE(ShopType(ShopType::Type::defaultShop, CurrencyName::Magic) == ShopType::defaultShop());
  // Equal shop types must have equal hashes, or the set below would keep both copies.
  EXPECT_EQ(std::hash<ShopType>{}(ShopType(ShopType::Type::defaultShop, CurrencyName::Magic)),
            std::hash<ShopType>{}(ShopType::defaultShop()));
  // Four entries go in, but the last equals the first, so three remain. The two default shops stay
  // apart because their currencies differ.
  std::unordered_set<ShopType> keys = {ShopType::defaultShop(), ShopType::defaultDiamondsShop(), ShopType::keepMultiplierShop(),
                                       ShopType(ShopType::Type::defaultShop, CurrencyName::Magic)};
  EXPECT_EQ(keys.size(), 3u);
  // The text is made from the type and the currency, not from the name of the function that
  // returned the shop.
  EXPECT_EQ(ShopType::diamondsPiggyBankCurrencyInfoShop().ToString(), "ShopType currencyInfoShop, Diamonds");
  EXPECT_EQ(ShopType::leaderboardRewardShop().ToString(), "ShopType leaderboardReward, PiggyBank");
  EXPECT_EQ(ShopType::specialSaleEventZeroShop().ToString(), "ShopType specialSaleEventZeroShop, Magic");
}

const std::vector<PayingStatus> kEveryStatus(PayingStatusHelper::any.begin(), PayingStatusHelper::any.end());

// A provider whose ads the test ends: one plays at a time, each with its own id, and ends once.
class ScriptedAdProvider : public IRewardedAdProvider {
 public:
  explicit ScriptedAdProvider(int quantityReward) : quantityReward_(quantityReward) {}

  void SetAvailable(bool available) { available_ = available; }
  // The next ad opens nothing: its watch ends unrewarded before WatchAd returns.
  void SetNextEndsAtOnce() { endsAtOnce_ = true; }
  bool IsPlaying() const { return playing_ != 0; }
  // Ends the running ad; with none running it does nothing, so an ad cannot end twice through
  // here. The running id is cleared before the event goes out, so a listener already finds the
  // provider idle. An unrewarded end carries the quantity 0.
  void Finish(bool rewarded) {
    if (playing_ == 0) return;
    const int id = std::exchange(playing_, 0);
    EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(rewarded, rewarded ? quantityReward_ : 0, id));
  }

  bool HasAd() override { return available_ && playing_ == 0; }
  int GetNextRewardQuantity() override { return quantityReward_; }
  // Returns the id of the started ad, or 0 when there is none to play. Ids count up from 1, which
  // keeps 0 free for that meaning.
  int WatchAd() override {
    if (!HasAd()) return 0;
    const int id = playing_ = ++lastId_;
    EventBus::Instance().Publish(RewardedAdChannel::WatchStart());
    // The end is published while the caller is still waiting for the id, so the id returned below
    // belongs to an ad that is already over.
    if (std::exchange(endsAtOnce_, false)) Finish(false);
    return id;
  }

 private:
  int quantityReward_;
  bool available_ = false;
  bool endsAtOnce_ = false;
  // The id of the ad now playing, or 0 when there is none.
  int playing_ = 0;
  int lastId_ = 0;
};

// The diamond shop's rewarded ad, with a session limit of two ads and the shop's cross-promotion
// placement live.
class RewardedAdDiamondPackageTest : public ::testing::Test {
 protected:
  RewardedAdDiamondPackageTest() {
    // The settings store too, or the day's count of the tests before carries over.
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    QFCrossPromo::GetInstance().readyInterstitialZones = {RewardedAdDiamondPackage::kPlacement};
    // The members are initialized before this body runs, so the package is created before the
    // provider is announced.
    EventBus::Instance().Publish(StickyChannel::ProviderRequestAsync<IRewardedAdProvider>(&provider));
    // Notes whether an ended purchase was for the fixture's package, so a result published for
    // another one would be seen too.
    EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
      ends.push_back(std::string(e.package == package.get() ? "own " : "other ") + ToString(e.result));
    });
  }
  // The listener and the sticky event both point into this fixture, so they are removed before its
  // members go.
  ~RewardedAdDiamondPackageTest() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IRewardedAdProvider>>();
    QFCrossPromo::GetInstance().readyInterstitialZones.clear();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  // Sets the limits on the module it is given and returns that same module, so that it can be used
  // in a member initializer.
  static RewardedAdQFModule& Limited(RewardedAdQFModule& module) {
    module.fallback_qty.OverwriteValue("3");
    module.session_limit_max_count.OverwriteValue("2");
    module.cooldown = std::make_shared<RewardedAdCooldownDiamonds>(&module);
    return module;
  }

  ScriptedAdProvider provider{3};
  RewardedAdQFModule moduleStore;
  // A reference to moduleStore, not a second module. Members are initialized in the order they are
  // declared, so the limits are in place before the package below is built with this module.
  RewardedAdQFModule& module = Limited(moduleStore);
  Grants grants;
  std::unique_ptr<RewardedAdDiamondPackage> package =
      CurrencyPackage::Create<RewardedAdDiamondPackage>(kEveryStatus, &module);
  std::vector<std::string> ends;
};

TEST_F(RewardedAdDiamondPackageTest, IsAFreeAdPackageOutsideTheStore) {
  // The package makes up its own sku, which ends in nonPayer although the package targets every
  // paying status.
  EXPECT_EQ(package->GetSku(), "ads_free_nonPayer");
  EXPECT_FALSE(package->IsStorePackage());
  EXPECT_TRUE(package->IsFree());
  EXPECT_EQ(package->GetFreeType(), IFreePackageType::AdsReward);
  EXPECT_EQ(Texts(*package), (std::vector<std::string>{"[Diamonds] 3"}));
}

TEST_F(RewardedAdDiamondPackageTest, ValidOnlyWithAnAdReadyAndWithinTheLimits) {
  EXPECT_FALSE(package->IsValid());
  provider.SetAvailable(true);
  EXPECT_TRUE(package->IsValid());
  QFCrossPromo::GetInstance().readyInterstitialZones.clear();
  EXPECT_FALSE(package->IsValid()) << "the cross-promotion has no interstitial for the shop";
  QFCrossPromo::GetInstance().readyInterstitialZones = {RewardedAdDiamondPackage::kPlacement};
  EXPECT_TRUE(package->IsValid());
  // Two claims use up the session limit of two, although an ad and the placement are still
  // available.
  module.cooldown->AtClaim(nullptr);
  module.cooldown->AtClaim(nullptr);
  EXPECT_FALSE(package->IsValid());
  // Having no cooldown object does not mean having no limit: the package is then invalid as well.
  module.cooldown.reset();
  EXPECT_FALSE(package->IsValid());
  // Without the module the package has nothing to give and never shows.
  auto bare = CurrencyPackage::Create<RewardedAdDiamondPackage>(kEveryStatus, nullptr);
  EXPECT_FALSE(bare->IsValid());
}

TEST_F(RewardedAdDiamondPackageTest, AnAdEndsThePurchaseAndCountsPaidOrNot) {
  struct Case {
    bool rewarded;
    std::vector<std::string> grants;
    std::string end;
  };
  // A rewarded ad ends the purchase as skippedFlow and grants; an unrewarded one ends it as failed
  // and grants nothing.
  const Case cases[] = {{true, {"Diamonds 3 Shop"}, "own skippedFlow"}, {false, {}, "own failed"}};
  int watched = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewarded);
    provider.SetAvailable(true);
    package->WatchAd();
    ASSERT_TRUE(provider.IsPlaying());
    // Starting the ad must not grant anything yet; the grant belongs to its end.
    EXPECT_TRUE(grants.Take().empty());
    provider.Finish(c.rewarded);
    EXPECT_EQ(grants.Take(), c.grants);
    EXPECT_EQ(std::exchange(ends, {}), (std::vector<std::string>{c.end}));
    // The count runs on across the cases, 1 and then 2, so the unrewarded ad uses up the session
    // limit too.
    EXPECT_EQ(module.cooldown->Watched(), ++watched);
  }
}

TEST_F(RewardedAdDiamondPackageTest, OnlyTheAdItStartedGrants) {
  provider.SetAvailable(true);
  // Someone else's ad ends, and an end names an ad the package never started.
  provider.WatchAd();
  provider.Finish(true);
  package->WatchAd();
  // The foreign ad had id 1 and the package's own has id 2. Id 999 belongs to neither, so this end
  // must not pay out, although it is marked as rewarded.
  EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(true, 3, 999));
  EXPECT_TRUE(grants.Take().empty());
  EXPECT_TRUE(ends.empty());
  // Ads of others do not use up the package's limit either.
  EXPECT_EQ(module.cooldown->Watched(), 0);
  // Its own ad ends once; a repeated end of it grants nothing more.
  provider.Finish(true);
  EXPECT_EQ(grants.Take(), (std::vector<std::string>{"Diamonds 3 Shop"}));
  // Repeats the end of the package's own ad, id 2. Had the package kept that id after the first
  // end, this would pay a second time.
  EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(true, 3, 2));
  EXPECT_TRUE(grants.Take().empty());
  EXPECT_EQ(ends, (std::vector<std::string>{"own skippedFlow"}));
}

TEST_F(RewardedAdDiamondPackageTest, AWatchThatEndsBeforeItStartedEndsThePurchaseAndFreesThePackage) {
  // Not called directly; the test reaches it by publishing PurchaseStart on the bus.
  QFIAP::PurchaseManager purchases;
  provider.SetAvailable(true);
  provider.SetNextEndsAtOnce();
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(package.get()));
  EXPECT_FALSE(provider.IsPlaying());
  // The end arrived before the package had received an id to compare with, yet it must be taken as
  // the package's own, or the purchase would stay open.
  EXPECT_EQ(std::exchange(ends, {}), (std::vector<std::string>{"own failed"}));
  EXPECT_EQ(module.cooldown->Watched(), 1);
  // The next tap plays an ad again, and its end is the package's.
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(package.get()));
  // An ad playing again shows that the package did not go on waiting for the one already over.
  ASSERT_TRUE(provider.IsPlaying());
  provider.Finish(true);
  EXPECT_EQ(grants.Take(), (std::vector<std::string>{"Diamonds 3 Shop"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"own skippedFlow"}));
}

TEST_F(RewardedAdDiamondPackageTest, ThePurchaseFlowPlaysTheAdAndTheAdEndsThePurchase) {
  QFIAP::PurchaseManager purchases;
  // The same purchase manager serves both rounds, so the second one also shows that the first
  // purchase was properly closed.
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded);
    ends.clear();
    provider.SetAvailable(true);
    EventBus::Instance().Publish(IAPChannel::PurchaseStart(package.get()));
    ASSERT_TRUE(provider.IsPlaying());
    // While the ad plays the purchase stays open; its result is published only when the ad ends.
    EXPECT_TRUE(ends.empty());
    provider.Finish(rewarded);
    EXPECT_EQ(grants.Take(), rewarded ? std::vector<std::string>{"Diamonds 3 Shop"} : std::vector<std::string>{});
    EXPECT_EQ(ends, (std::vector<std::string>{rewarded ? "own skippedFlow" : "own failed"}));
  }
}

TEST_F(RewardedAdDiamondPackageTest, AViewedWatchButtonIsAnnouncedWithItsShop) {
  std::vector<std::string> seen;
  EventBus::Instance().AddListener<RewardedAdChannel::WatchButtonVisible>(&seen, [&](RewardedAdChannel::WatchButtonVisible& e) {
    seen.push_back(e.shopType.ToString() + (e.package == package.get() ? " own" : " other"));
  });
  package->ProductWasViewedInShop(ShopType::defaultDiamondsShop());
  // The address of the local list serves as the listener's owner. The lambda refers to that list,
  // so it is removed before the list goes out of scope.
  EventBus::Instance().RemoveAllListeners(&seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"ShopType defaultShop, Diamonds own"}));
}

TEST_F(RewardedAdDiamondPackageTest, WithoutAnAdWatchingStartsNothing) {
  package->WatchAd();
  provider.SetAvailable(true);
  // The provider had no ad, so the watch brought back 0. An end that carries 0 must not match
  // that, or a purchase that never started would be paid.
  EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(true, 3, 0));
  EXPECT_TRUE(grants.Take().empty());
  EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace Quenfold
