/*
 * Builds product lists from their templates over a small catalogue and checks which cells show,
 * what they look like and which of them send currency on a purchase. MakeList joins a ShopModel to
 * a list and steps until its cells exist; tests that must adjust a list before its model arrives
 * do the same by hand. Results reach the cells as bus messages, so a case publishes a purchase end
 * and reads the scene or counts the answers. The last two tests use the same fixture for a
 * component that moves into an open shop and for the keep-multiplier modal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/iap_channel.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"
#include "economy/shop/default_shop.h"
#include "economy/shop/keep_multiplier_shop_modal.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "economy/shop/move_myself_in_shop.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/shop_cells.h"
#include "navigation/core/resource_loader.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "economy/support/shop_support.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using QFIAP::ShopModel;
using QFIAP::ShopType;
using Testing::NavigationTest;

// Keeps the bank's content in a plain field that a case can set. The number of purchases is fixed
// at 0 and writes to it are dropped.
class TestPiggyStorage : public PiggyBankStorageBase {
 public:
  int PiggyBankQuantity() override { return quantity; }
  void SetPiggyBankQuantity(int value) override { quantity = value; }
  int PiggyBankPurchaseNumber() override { return 0; }
  void SetPiggyBankPurchaseNumber(int) override {}
  int quantity = 0;
};

using StorageProvider = StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>;

// A product list made from its template over a model of the test's packages.
class ShopListTest : public NavigationTest {
 protected:
  // The templates are registered before any test loads one, and the holder gives the lists a
  // common parent within the scene.
  ShopListTest() {
    BuildNavigationScene();
    ShopTemplates::Register(*bundle);
    holder = platform::CreateUiObject("Holder", root);
  }
  // The provider on the sticky bus points to this fixture's storage, so it must not stay there for
  // later tests.
  ~ShopListTest() override { bus().RemoveStickyEvents<StorageProvider>(); }

  // The template has to carry the List component on its root, as the result is used without a null
  // check. The model is also kept in the fixture, so it lives as long as the list that shows it.
  template <class List = ShopViewModel>
  List* MakeList(const char* templateName, PayingStatus status = PayingStatus::nonPayer) {
    model = std::make_shared<ShopModel>(ShopType::defaultShop(), OfferType::none, status, shops.catalog.packages, true);
    auto asset = ResourceLoader::LoadPrefab(std::string("ShopModals"), std::string(templateName), std::nullopt);
    SceneObject* made = asset->Instantiate(holder);
    auto* list = made->GetComponent<List>();
    list->AttachModel(model);
    // The number of frames grows with the catalogue, because the cells are not all ready at once:
    // 3 packages get 7 steps.
    Step(static_cast<int>(shops.catalog.packages.size()) + 4);
    return list;
  }
  // Returns the SKUs of the visible cells in the list's own order. A package without a cell or
  // with an inactive one is left out, which is how packages that lost the first place disappear
  // from the result.
  static std::vector<std::string> Shown(const ShopViewModel& list) {
    std::vector<std::string> skus;
    for (const auto& [package, cell] : list.AllPackages()) {
      if (cell.Get() != nullptr && cell->ActiveSelf()) skus.push_back(package->GetSku());
    }
    return skus;
  }

  Testing::ShopCatalogFixture shops;
  TestModuleManager modules;
  PiggyBankQFModule piggyBank;
  TestPiggyStorage storage;
  std::shared_ptr<ShopModel> model;
  SceneObject* holder = nullptr;
};

TEST_F(ShopListTest, TheFirstPlaceShowsTheFreeGiftElseThePiggyBankElseTheCheapestPackage) {
  using S = std::vector<std::string>;
  struct Case {
    const char* name;
    bool freePackage;
    bool claimable;
    bool piggyBankModule;
    bool piggyBankPackage;
    bool claimedWhileOpen;
    S shown;
  };
  // The candidates for the first place exclude one another. A claimable gift hides both the piggy
  // bank and 1_magic_2; once it is claimed the piggy bank takes over, but only with both its
  // module and its package. The two dearer packages stay in each row.
  const std::vector<Case> cases = {
      {"claimable gift, no piggy bank", true, true, false, false, false, {"daily_free_nonPayer", "4_magic_5", "10_magic_10"}},
      {"claimed gift, no piggy bank", true, false, false, false, false, {"1_magic_2", "4_magic_5", "10_magic_10"}},
      {"no gift, no piggy bank", false, false, false, false, false, {"1_magic_2", "4_magic_5", "10_magic_10"}},
      {"claimable gift with the piggy bank", true, true, true, true, false, {"daily_free_nonPayer", "4_magic_5", "10_magic_10"}},
      {"claimed gift with the piggy bank", true, false, true, true, false, {"1_piggybank_2", "4_magic_5", "10_magic_10"}},
      {"gift claimed in the open shop with the piggy bank", true, true, true, true, true,
       {"1_piggybank_2", "4_magic_5", "10_magic_10"}},
      {"the piggy-bank module without its package", false, false, true, false, false, {"1_magic_2", "4_magic_5", "10_magic_10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list of packages and the modules are refilled for each case, in the order gift, piggy
    // bank, magic by rising price.
    shops.catalog.packages.clear();
    modules.Clear();
    if (c.piggyBankModule) modules.Add(&piggyBank);
    Testing::TestFreePackage* free = nullptr;
    if (c.freePackage) {
      free = shops.Add<Testing::TestFreePackage>();
      free->claimable = c.claimable;
    }
    if (c.piggyBankPackage) shops.Add<Testing::TestPiggyBankPackage>();
    shops.AddMagic("1_magic_2");
    shops.AddMagic("4_magic_5");
    shops.AddMagic("10_magic_10");
    ShopViewModel* list = MakeList("DiamondShopProductsListViewPrefab");
    ASSERT_TRUE(list->CellsDone());
    // The gift is claimed after the cells were built. The purchase end makes the open list choose
    // its first place again, so the piggy bank must appear without the shop being reopened.
    if (c.claimedWhileOpen) {
      free->claimable = false;
      bus().Publish(IAPChannel::PurchaseEnd(free, PurchaseResult::skippedFlow));
    }
    EXPECT_EQ(Shown(*list), c.shown);
    // The old list is destroyed and given two steps to go, so that it does not answer the messages
    // of the next case.
    SceneObject::Destroy(list->GetSceneObject());
    Step(2);
  }
}

TEST_F(ShopListTest, AClaimOrAPurchaseSendsTheCurrencyFromItsCell) {
  Testing::TestFreePackage* free = shops.Add<Testing::TestFreePackage>();
  CurrencyPackage* bought = shops.AddMagic("4_magic_5");
  ShopViewModel* list = MakeList("DiamondShopProductsListViewPrefab");
  std::vector<std::string> flights;
  bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [&flights](auto& e) {
    // The flag tells a flight from the gift's cell apart from that of a paid cell, as both use the
    // same event.
    flights.push_back(e.withDailyFree ? "magic from the gift" : "magic");
  });
  // Only a result that granted sends the currency.
  for (const auto& [result, flies] : {std::pair{PurchaseResult::success, true}, std::pair{PurchaseResult::canceled, false},
                                      std::pair{PurchaseResult::failed, false}, std::pair{PurchaseResult::notValid, false},
                                      std::pair{PurchaseResult::skippedFlow, true}}) {
    // Emptied for each result, so the expected size is 1 or 0 and not a running total.
    flights.clear();
    bus().Publish(IAPChannel::PurchaseEnd(bought, result));
    EXPECT_EQ(flights.size(), flies ? 1u : 0u) << ToString(result);
  }
  flights.clear();
  // A claim arrives by another message than a purchase and names the gift by pointer, so an equal
  // gift outside the list is not mistaken for this one.
  bus().Publish(CurrenciesChannel::RewardWasClaimed<FreeMagicCooldown>(nullptr, free));
  // A claim of a gift this list does not show sends nothing.
  Testing::TestFreePackage elsewhere;
  bus().Publish(CurrenciesChannel::RewardWasClaimed<FreeMagicCooldown>(nullptr, &elsewhere));
  EXPECT_EQ(flights, (std::vector<std::string>{"magic from the gift"}));
  // The listener writes to a local vector, so it has to be off the bus before this function
  // returns.
  bus().RemoveAllListeners(static_cast<const void*>(this));
  ASSERT_NE(list, nullptr);
}

TEST_F(ShopListTest, APlainListGivesEachPaidCellThePictureOfItsPlaceAndADolphinTheMirror) {
  shops.AddMagic("1_magic_2");
  shops.AddMagic("4_magic_5");
  shops.AddMagic("10_magic_10");
  for (PayingStatus status : {PayingStatus::nonPayer, PayingStatus::dolphin}) {
    SCOPED_TRACE(ToString(status));
    ShopViewModel* list = MakeList("DiamondShopProductsListViewPrefab", status);
    const int images = static_cast<int>(list->shopProductImages.size());
    int index = 0;
    for (const auto& [package, cell] : list->AllPackages()) {
      auto* vm = cell->GetComponent<CurrencyPackageVM>();
      // Pictures go by the place in the list and not by the package. Place 0 takes the first
      // picture for a non-payer and the last for a dolphin; with n pictures, a dolphin's place 1
      // takes number n - 2.
      const int expected = status == PayingStatus::dolphin ? images - 1 - index : index;
      EXPECT_EQ(vm->packImage->GetSprite(), list->shopProductImages[expected]) << package->GetSku();
      ++index;
    }
    SceneObject::Destroy(list->GetSceneObject());
    Step(2);
  }
}

TEST_F(ShopListTest, OrlunCellsShowTheSaleLayoutAwayFromTheFirstPlaceAndMirrorForDolphins) {
  using Tag = CurrencyPackage::TagType;
  struct Case {
    const char* name;
    PayingStatus status;
    int salePosition;  // where the 40-magic sale package stands among four by price
    bool saleLayout;
    int coins;  // the animated picture's coins: its template's index + 1
  };
  // The sale layout goes by the position in price order, whereas the picture goes by the place on
  // screen. For a dolphin the dearest of four stands at place 0 and takes template 4 - 1 - 0 = 3,
  // which has 4 coins. It still shows the sale layout, because its position by price is 3 and not
  // 0.
  const std::vector<Case> cases = {
      {"sale package at position 2", PayingStatus::nonPayer, 2, true, 3},
      {"sale package at position 0", PayingStatus::nonPayer, 0, false, 1},
      // A dolphin's list runs from the dearest package, which is first and takes the last template.
      {"dolphin, the dearest package takes the last of 4 templates", PayingStatus::dolphin, 3, true, 4},
      {"dolphin, the cheapest package takes the first", PayingStatus::dolphin, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shops.catalog.packages.clear();
    // Prices rise with i, so the index in the catalogue is also the position by price. With the
    // sale at 2 the SKUs are 5_magic_10, 6_magic_11, 40_magic_12 and 8_magic_13.
    for (int i = 0; i < 4; ++i) {
      if (i == c.salePosition) {
        shops.AddMagic("40_magic_" + std::to_string(10 + i), std::vector<Tag>{Tag::SpecialSale});
      } else {
        shops.AddMagic(std::to_string(5 + i) + "_magic_" + std::to_string(10 + i));
      }
    }
    auto* list = MakeList<RAVazuruzud::OrlunShopViewModel>("ShopProductsListViewPrefab", c.status);
    list->shopProductAnimationPrefabs.resize(4);
    SceneObject::Destroy(list->GetSceneObject());
    Step(2);
    // Made again with four templates, as the case says.
    model = std::make_shared<ShopModel>(ShopType::defaultShop(), OfferType::none, c.status, shops.catalog.packages, true);
    auto asset = ResourceLoader::LoadPrefab(std::string("ShopModals"), std::string("ShopProductsListViewPrefab"), std::nullopt);
    list = asset->Instantiate(holder)->GetComponent<RAVazuruzud::OrlunShopViewModel>();
    // Set before the model is attached, because the cells pick their pictures from this list as
    // they are built, and the dolphin's mirror counts back from its length.
    list->shopProductAnimationPrefabs.resize(4);
    list->AttachModel(model);
    Step(30);
    SceneObject* cell = list->CellFor(shops.catalog.packages[c.salePosition]);
    ASSERT_NE(cell, nullptr);
    auto* vm = cell->GetComponent<RAVazuruzud::OrlunCurrencyPackageVM>();
    EXPECT_EQ(vm->saleContainer->ActiveSelf(), c.saleLayout);
    EXPECT_EQ(vm->defaultContainer->ActiveSelf(), !c.saleLayout);
    EXPECT_EQ(vm->quantitySale->GetText(), "40");
    // The quantity before the sale is half of the one on offer: 40 now, 20 before.
    EXPECT_EQ(vm->quantityBeforeSale->GetText(), "20");
    // Exactly one picture must sit in the slot; one left over from an earlier use of the cell
    // would show up here as a second child.
    ASSERT_EQ(vm->animationSlot->Children().size(), 1u);
    SceneObject* picture = vm->animationSlot->Children().front().get();
    EXPECT_EQ(picture->Name(), "ShopProductPrefab " + shops.catalog.packages[c.salePosition]->GetSku() + "_animated");
    EXPECT_TRUE(picture->ActiveSelf());
    // Counting the coins reveals which template was taken, since template 2 has 3 of them.
    EXPECT_EQ(static_cast<int>(picture->Children().size()), c.coins);
    SceneObject::Destroy(list->GetSceneObject());
    Step(2);
  }
}

TEST_F(ShopListTest, TooFewAnimationsUseTheLastAndAFiveShowsTwoBeforeTheSale) {
  shops.AddMagic("5_magic_2", std::vector<CurrencyPackage::TagType>{CurrencyPackage::TagType::SpecialSale});
  shops.AddMagic("7_magic_3");
  model = std::make_shared<ShopModel>(ShopType::defaultShop(), OfferType::none, PayingStatus::nonPayer, shops.catalog.packages, true);
  auto asset = ResourceLoader::LoadPrefab(std::string("ShopModals"), std::string("ShopProductsListViewPrefab"), std::nullopt);
  auto* list = asset->Instantiate(holder)->GetComponent<RAVazuruzud::OrlunShopViewModel>();
  // One picture for two cells: the second cell finds none at its index, logs an error and reuses
  // the last one instead of staying empty.
  list->shopProductAnimationPrefabs.resize(1);
  list->AttachModel(model);
  Step(10);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, RAVazuruzud::OrlunShopViewModel::notEnoughAnimations))
      << ::testing::PrintToString(logs.Texts(platform::LogLevel::Error));
  auto* vm = list->CellFor(shops.catalog.packages[0])->GetComponent<RAVazuruzud::OrlunCurrencyPackageVM>();
  // Half of 5 is cut down to a whole number, so the text reads 2 and not 2.5.
  EXPECT_EQ(vm->quantityBeforeSale->GetText(), "2");
  auto* second = list->CellFor(shops.catalog.packages[1])->GetComponent<RAVazuruzud::OrlunCurrencyPackageVM>();
  EXPECT_EQ(second->animationSlot->Children().size(), 1u);
  // Released, the cells go back to the pool without their pictures.
  list->Release();
  Step();
  // The cell went back to the pool and was not destroyed, so the pointer taken earlier can still
  // be read. A picture left in the slot would turn up in the next list that draws this cell.
  EXPECT_TRUE(vm->animationSlot->Children().empty());
}

TEST_F(ShopListTest, AnOrlunCellSendsTheMagicFromItsPictureOnlyForItsOwnPurchase) {
  // This package is never bought here. Its cell is present so that a cell answering another
  // package's purchase would raise the count.
  CurrencyPackage* first = shops.AddMagic("4_magic_5");
  CurrencyPackage* second = shops.AddMagic("10_magic_10");
  model = std::make_shared<ShopModel>(ShopType::defaultShop(), OfferType::none, PayingStatus::nonPayer, shops.catalog.packages, true);
  auto asset = ResourceLoader::LoadPrefab(std::string("ShopModals"), std::string("ShopProductsListViewPrefab"), std::nullopt);
  auto* list = asset->Instantiate(holder)->GetComponent<RAVazuruzud::OrlunShopViewModel>();
  list->AttachModel(model);
  Step(10);
  std::vector<platform::Vector3> flights;
  bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [&flights](auto& e) { flights.push_back(e.packPosition); });
  struct Case {
    // A running total: the three refusals leave it at 0, the skipped flow makes it 1 and the
    // success 2. If both cells had answered, it would read 2 and 4.
    PurchaseResult result;
    std::size_t flights;
  };
  // Only what was granted flies: a refused receipt paid nothing.
  for (const Case& c : {Case{PurchaseResult::canceled, 0}, Case{PurchaseResult::failed, 0}, Case{PurchaseResult::notValid, 0},
                        Case{PurchaseResult::skippedFlow, 1}, Case{PurchaseResult::success, 2}}) {
    bus().Publish(IAPChannel::PurchaseEnd(second, c.result));
    EXPECT_EQ(flights.size(), c.flights) << ToString(c.result);
  }
  auto* vm = list->CellFor(second)->GetComponent<RAVazuruzud::OrlunCurrencyPackageVM>();
  // The currency must start from the picture's slot and not from the middle of the cell, so the
  // last flight is compared with the slot's position on screen.
  const platform::Vector3 from = vm->animationSlot->GetTransform().Position();
  EXPECT_EQ(flights.back().x, from.x);
  EXPECT_EQ(flights.back().y, from.y);
  bus().RemoveAllListeners(static_cast<const void*>(this));
  ASSERT_NE(first, nullptr);
}

TEST_F(ShopListTest, ThePiggyBankCellShowsWhatTheBankHoldsAndLocksWhenEmpty) {
  struct Case {
    int held;
    const char* label;
    bool interactable;
  };
  // Announced before any list exists, so that the cells can ask the storage for its content as
  // soon as they are attached.
  bus().Publish(std::make_shared<StorageProvider>(static_cast<PiggyBankStorageBase*>(&storage)));
  // Without a language loaded the label is the English word, not its key.
  for (const Case& c : {Case{0, "diamonds", false}, Case{1, "diamond", true}, Case{25, "diamonds", true}}) {
    SCOPED_TRACE(c.held);
    storage.quantity = c.held;
    shops.catalog.packages.clear();
    modules.Clear();
    modules.Add(&piggyBank);
    CurrencyPackage* piggy = shops.Add<Testing::TestPiggyBankPackage>();
    shops.AddMagic("1_magic_2");
    ShopViewModel* list = MakeList("DiamondShopProductsListViewPrefab");
    auto* vm = list->CellFor(piggy)->GetComponent<PiggyBankPackageVM>();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->quantityText->GetText(), std::to_string(c.held));
    // A cell with a name text names the currency, singular for exactly one.
    SceneObject* named = platform::CreateUiObject("Named", holder);
    // A view model built by hand, as this check needs a name text that the test can supply itself.
    // The text is assigned before AttachPackage, which is the call that fills it in.
    auto* nameVm = named->AddComponent<PiggyBankPackageVM>();
    nameVm->currencyName = named->AddComponent<platform::Text>();
    nameVm->AttachPackage(piggy);
    EXPECT_EQ(nameVm->currencyName->GetText(), c.label);
    // An empty bank has nothing to sell, so 0 locks the click and disables the button; from 1
    // upwards the lock is an empty string.
    EXPECT_EQ(vm->clickLock(), c.held < 1 ? CurrencyPackageVM::zeroQuantityLock : "");
    EXPECT_EQ(vm->buyButton->IsInteractable(), c.interactable);
    EXPECT_EQ(vm->packImage->GetSprite(), list->piggyBankImage);
    // The bank's new quantity shows on the cell.
    bus().Publish(CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::PiggyBank>(c.held, c.held + 3, CurrencyUpdateSource::Shop));
    EXPECT_EQ(vm->quantityText->GetText(), std::to_string(c.held + 3));
    SceneObject::Destroy(list->GetSceneObject());
    Step(2);
  }
}

// MoveMyselfInShop follows the shops of its kinds, keeping its place on screen.
TEST_F(ShopListTest, MoveMyselfInShopFollowsTheListedShopKindsAndComesBack) {
  struct Case {
    const char* name;
    ShopType shop;
    bool convert;  // the in-round offer's messages
    bool moves;
  };
  // One row is expected to stay put, to show that a shop outside the list is ignored both when it
  // opens and when it finishes.
  const std::vector<Case> cases = {
      {"the default magic shop", ShopType::defaultShop(), false, true},
      {"the default diamonds shop is a default shop too", ShopType::defaultDiamondsShop(), false, true},
      {"the new-game shop", ShopType::newGameShop(), false, false},
      {"the in-round offer when listed", ShopType::convertDuringRound(), true, true},
  };
  SceneObject* home = platform::CreateUiObject("Home", holder);
  SceneObject* shopParent = platform::CreateUiObject("ShopParent", holder);
  // The shop's parent is set off from the home, so a move that kept the local position instead of
  // the place on screen would be noticed.
  platform::RectTransform::Of(shopParent)->SetAnchoredPosition({200.0f, 100.0f});
  SceneObject* balance = platform::CreateUiObject("Balance", home);
  auto* image = balance->AddComponent<platform::Image>();
  auto* mover = balance->AddComponent<RAVazuruzud::MoveMyselfInShop>();
  // The list holds kinds and not full shop types. The currency plays no part in the match, so the
  // diamonds shop is followed through the entry for the default shop.
  mover->shopTypes = {ShopType::Type::defaultShop, ShopType::Type::convertDuringRound};
  mover->disableRaycastTargets = true;
  mover->moveBackToOriginalLocalPosition = true;
  int movedIn = 0;
  int movedBack = 0;
  mover->OnMoveToShop.push_back([&movedIn] { ++movedIn; });
  mover->OnMoveBack.push_back([&movedBack] { ++movedBack; });
  Step();
  // Placed after the component's first frame and with no step before the shop opens, so the
  // position to return to has to be read when the move begins and not at the start.
  balance->GetTransform().SetLocalPosition({30.0f, 40.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew in each case, just before the opening, as the place the object must keep while
    // its parent changes.
    const platform::Vector3 world = balance->GetTransform().Position();
    auto shopModel = std::make_shared<ShopModel>(c.shop);
    if (c.convert) {
      bus().Publish(ShopChannel::ConvertDuringRoundOpened(shopModel, &shopParent->GetTransform()));
    } else {
      bus().Publish(ShopChannel::ShopModalOpened(shopModel, &shopParent->GetTransform(), false));
    }
    EXPECT_EQ(balance->Parent(), c.moves ? shopParent : home);
    EXPECT_NEAR(balance->GetTransform().Position().x, world.x, 0.01f);
    // While it sits in the shop the image lets touches through to what lies behind it; the finish
    // message makes it a target again.
    EXPECT_EQ(image->RaycastTarget(), !c.moves);
    if (c.convert) {
      bus().Publish(ShopChannel::ConvertDuringRoundFinished(shopModel));
    } else {
      bus().Publish(ShopChannel::ShopModalFinished(shopModel));
    }
    EXPECT_EQ(balance->Parent(), home);
    EXPECT_TRUE(image->RaycastTarget());
    // Back home the original local position counts, and it must be exact, so that small errors do
    // not add up over several visits.
    EXPECT_EQ(balance->GetTransform().LocalPosition().x, 30.0f);
  }
  // Three of the four rows move, and each move is matched by one return; the new-game shop calls
  // neither callback.
  EXPECT_EQ(movedIn, 3);
  EXPECT_EQ(movedBack, 3);
}

// A bought-back multiplier: the store restores it when it consumes the product.
class TestKeepMultiplierPackage : public CurrencyPackage {
 public:
  TestKeepMultiplierPackage()
      : CurrencyPackage(std::string("keep_multiplier_3"), std::vector<PayingStatus>{PayingStatus::nonPayer}, OfferType::none,
                        std::vector<ShopType>{ShopType::keepMultiplierShop()}, false, Tags{}) {
    currencyType = CurrencyName::KeepMultiplier;
  }

 protected:
  // The SKU keep_multiplier_3 does not follow the quantity, currency, price pattern of the magic
  // packages, so the price and the single product are set directly.
  void ParseSku() override {
    priceSku = 3.0f;
    products.push_back(std::make_unique<MagicProduct>(1, "keep"));
  }
};

TEST_F(ShopListTest, TheKeepMultiplierShopRestoresOnlyWhatIsBoughtAndForgetsTheRestWhenItCloses) {
  enum class Act { Buy, Success, NotValid, Canceled, Failed, SkippedFlow, OtherPackageBought, Close, BubbleOpen, MissOut };
  struct Case {
    const char* name;
    bool priced;
    std::vector<Act> acts;
    bool finished;
    bool purchased;
    // A purchase leaves the 8 in place, since restoring it is not the modal's work; it just must
    // not erase it. A finish without a purchase sets it to 0.
    int multiplierAfter;  // the saved multiplier, 8 before
  };
  // While a purchase is open, Close does nothing, which is why the rows with Buy and Close alone
  // end unfinished at 8. A refusal, a cancel or a failure ends that state without finishing the
  // shop, so a Close after it counts and clears the multiplier.
  const std::vector<Case> cases = {
      {"bought", true, {Act::Buy, Act::Success}, true, true, 8},
      {"granted without the store", true, {Act::Buy, Act::SkippedFlow}, true, true, 8},
      {"a refused receipt buys nothing: it stays open", true, {Act::Buy, Act::NotValid}, false, false, 8},
      {"a refused receipt, then a close forgets the multiplier", true, {Act::Buy, Act::NotValid, Act::Close}, true, false, 0},
      {"a cancelled purchase leaves it open", true, {Act::Buy, Act::Canceled}, false, false, 8},
      {"a failed purchase, then a close forgets the multiplier", true, {Act::Buy, Act::Failed, Act::Close}, true, false, 0},
      {"a close during the purchase is ignored", true, {Act::Buy, Act::Close}, false, false, 8},
      {"a magic package bought elsewhere changes nothing", true, {Act::Buy, Act::OtherPackageBought, Act::Close}, false, false, 8},
      {"missing out forgets the multiplier", true, {Act::MissOut}, true, false, 0},
      {"closing forgets it too", true, {Act::Close}, true, false, 0},
      {"a bubble open: close closes the bubble only", true, {Act::BubbleOpen, Act::Close}, false, false, 8},
      {"without a price the buy button does nothing", false, {Act::Buy, Act::Close}, true, false, 0},
  };
  KeepMultiplierShopModal::Register(*bundle);
  LeaderboardTournamentScoreQFModule scoreModule;
  LeaderboardTournamentScore score(&scoreModule);
  // The score is built over its module and the module is then pointed back at it. Both live
  // outside the loop, so the cases share one score and reset its value.
  scoreModule.ldbTournamentScore = &score;
  modules.Add(&scoreModule);
  CurrencyPackage* magic = shops.AddMagic("4_magic_5");
  auto* keep = shops.Add<TestKeepMultiplierPackage>();
  // Only the list of offered packages is replaced. The magic package is no longer on offer but
  // still exists, and serves below as the purchase made elsewhere.
  shops.catalog.packages = {keep};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scoreModule.ldbTournamentScore->latestScoreMultiplier = 8;
    // An empty price stands for a store that has not answered yet: the loader shows, the text is
    // empty and buying starts nothing.
    keep->displayPrice = c.priced ? "$2.99" : "";
    int blockerPresses = 0;
    std::vector<std::string> starts;
    bus().AddListener<ShopChannel::ShopBlockerPressed>(this, [&blockerPresses](auto&) { ++blockerPresses; });
    bus().AddListener<IAPChannel::PurchaseStart>(this, [&starts](IAPChannel::PurchaseStart& e) { starts.push_back(e.package->GetSku()); });
    auto asset = ResourceLoader::LoadPrefab(std::string("ShopModals"), std::string(KeepMultiplierShopModal::kResourceSlug), std::nullopt);
    SceneObject* made = asset->Instantiate(holder);
    auto* modal = made->GetComponent<KeepMultiplierShopModal>();
    // The model goes in before the attach and the show, in the order in which navigation would
    // bring them; the texts are read once all three are done.
    modal->Init(std::make_shared<ShopModel>(ShopType::keepMultiplierShop(), OfferType::none, PayingStatus::nonPayer,
                                            std::nullopt, true));
    Events::ModalChannel::AtModalAttach attach(nullptr);
    modal->AtModalAttach(attach);
    Events::ModalChannel::AtModalShow show;
    modal->AtModalShow(show);
    EXPECT_EQ(modal->lastMultiplierText->GetText(), "Score multiplier: 8");
    EXPECT_EQ(modal->newMultiplierText->GetText(), "Score multiplier: 1");
    EXPECT_EQ(modal->buyButtonText->GetText(), c.priced ? "$2.99" : "");
    EXPECT_EQ(modal->buyButtonLoader->ActiveSelf(), !c.priced);
    for (Act act : c.acts) {
      switch (act) {
        case Act::Buy: modal->Purchase(); break;
        case Act::Success: bus().Publish(IAPChannel::PurchaseEnd(keep, PurchaseResult::success)); break;
        case Act::NotValid: bus().Publish(IAPChannel::PurchaseEnd(keep, PurchaseResult::notValid)); break;
        case Act::Canceled: bus().Publish(IAPChannel::PurchaseEnd(keep, PurchaseResult::canceled)); break;
        case Act::Failed: bus().Publish(IAPChannel::PurchaseEnd(keep, PurchaseResult::failed)); break;
        case Act::SkippedFlow: bus().Publish(IAPChannel::PurchaseEnd(keep, PurchaseResult::skippedFlow)); break;
        // Ends the purchase of another package, so the modal must go on waiting for its own. The
        // Close that follows in that row is therefore still ignored.
        case Act::OtherPackageBought: bus().Publish(IAPChannel::PurchaseEnd(magic, PurchaseResult::success)); break;
        case Act::Close: {
          Events::ModalChannel::AtModalTouchClose close(false);
          modal->AtModalClickClose(close);
          break;
        }
        // With the bubble open, the next close is spent on the bubble: it publishes the blocker
        // press counted above, and the shop and its multiplier stay.
        case Act::BubbleOpen: bus().Publish(ShopChannel::BalanceInfoBubbleOpened(true)); break;
        case Act::MissOut: modal->MissOut(); break;
      }
    }
    EXPECT_EQ(modal->Finished(), c.finished);
    EXPECT_EQ(modal->UserPurchased(), c.purchased);
    EXPECT_EQ(scoreModule.ldbTournamentScore->latestScoreMultiplier, c.multiplierAfter);
    // A purchase start is expected only where the row begins with Buy and a price is shown;
    // otherwise the list must be empty.
    EXPECT_EQ(starts, c.priced && c.acts.front() == Act::Buy ? std::vector<std::string>{"keep_multiplier_3"} : std::vector<std::string>{});
    const bool bubble = std::find(c.acts.begin(), c.acts.end(), Act::BubbleOpen) != c.acts.end();
    EXPECT_EQ(blockerPresses, bubble ? 1 : 0);
    // Both listeners refer to variables of this pass, so they are removed before the pass ends;
    // the next one registers its own.
    bus().RemoveAllListeners(static_cast<const void*>(this));
    SceneObject::Destroy(made);
    Step(2);
  }
}

}  // namespace
}  // namespace Quenfold
