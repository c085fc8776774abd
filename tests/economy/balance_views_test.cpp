/*
 * Checks the balance counter, the package cells and CurrencyPackage's product lookup on scene
 * objects built in code. The counter tests start the AddToQuantityText routine, advance frames
 * with Step and then read the text, the running animations and the amounts a helper component
 * noted as icons took off. The cell tests attach a package, press buttons or set tags, and compare
 * the purchases started on the event bus, the pictures and the texts. The bus, the template
 * registry and the static pointers outlive a test, so the fixtures' destructors undo what they put
 * there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "economy/daily/daily_free_view_model.h"
#include "economy/iap_channel.h"
#include "economy/packages/packages.h"
#include "economy/packages/products.h"
#include "economy/views/base_currency_balance_vm.h"
#include "economy/views/currency_package_vm.h"
#include "navigation/core/resource_loader.h"
#include "platform/render/texture_asset.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

constexpr const char* kIcon = "TestFlyingIcon";

// Notes the shown amount each time an icon starts flying.
class IconFlight : public platform::Component {
 public:
  // Static because the registered template creates the icons and gives the test no handle on them.
  // Both are null outside a BalanceCounterTest, and OnEnable then notes nothing.
  static inline std::vector<int>* flights = nullptr;
  static inline BaseCurrencyBalanceVM* display = nullptr;

 protected:
  // Enabling counts as a flight, not creation, so an icon that comes out of the pool again is
  // noted again.
  void OnEnable() override {
    if (flights != nullptr && display != nullptr) flights->push_back(display->CurrentAmount());
  }
};

// A counter at 0 with its fields wired by hand: "IconHolder" takes the icons, "Amount" shows the
// number, and each flight leaves the amount shown at that moment in flights.
class BalanceCounterTest : public StorageTest {
 protected:
  BalanceCounterTest() {
    platform::TemplateRegistry::Register(kIcon, [](platform::SceneObject* parent) {
      auto* icon = platform::SceneObject::Create(kIcon, parent);
      icon->AddComponent<platform::RectTransform>();
      icon->AddComponent<IconFlight>();
      return icon;
    });
    auto* root = platform::SceneObject::Create("Balance");
    auto* target = platform::SceneObject::Create("Target", root);
    auto* holder = platform::SceneObject::Create("IconHolder", target);
    auto* text = platform::SceneObject::Create("Amount", root)->AddComponent<platform::Text>();
    display = root->AddComponent<BaseCurrencyBalanceVM>();
    display->iconAnimated = kIcon;
    display->parentForIcon = holder;
    display->amount = text;
    // Random positions would let the flights differ from run to run, while the tests count fixed
    // numbers of frames.
    display->randomIconPositions = false;
    display->currentAmount = 0;
    IconFlight::flights = &flights;
    IconFlight::display = display;
    // The fields above are set before this first frame, so that the counter starts with its
    // template, holder and text in place.
    Step();
    // An icon enabled while the counter set itself up would be noted too; only flights caused by a
    // receipt may count.
    flights.clear();
  }
  // The flights vector ends with this fixture, so the static pointers are cleared first; an icon
  // enabled later would otherwise write into freed memory.
  ~BalanceCounterTest() override {
    IconFlight::flights = nullptr;
    IconFlight::display = nullptr;
    platform::TemplateRegistry::Unregister(kIcon);
  }

  // Starts the count as a routine and returns without waiting for it; the result shows only after
  // further steps. The total is the balance after the receipt, so it has to include add.
  void Receive(int add, int total) { display->StartRoutine(display->AddToQuantityText(add, total, false)); }
  std::string Shown() const { return display->amount->GetText(); }

  BaseCurrencyBalanceVM* display = nullptr;
  std::vector<int> flights;
};

// Icons follow the steps of five above the start: 12 gives three (at 0, 5 and 10), 2 gives one,
// and even 0 gives one.
TEST_F(BalanceCounterTest, OneIconPerStepAndTheFirstAtOnce) {
  struct Case {
    int add;
    std::size_t icons;
  };
  for (const Case& c : std::vector<Case>{{12, 3}, {2, 1}, {0, 1}}) {
    SCOPED_TRACE(c.add);
    flights.clear();
    // The display is not reset between the cases, so the start moves from 0 to 12 to 14 and the
    // checks are relative to it.
    const int before = display->CurrentAmount();
    Receive(c.add, before + c.add);
    Step(180);
    EXPECT_EQ(flights.size(), c.icons);
    if (!flights.empty()) {
      EXPECT_EQ(flights.front(), before) << "the first flies before the count";
    }
    EXPECT_EQ(display->CurrentAmount(), before + c.add);
    EXPECT_EQ(Shown(), std::to_string(before + c.add));
    EXPECT_EQ(display->RunningAnimations(), 0);
    EXPECT_EQ(display->FlyingIcons(), 0) << "every icon is back in the pool";
  }
  // With 12 the later icons start as the count passes 5 and 10 above the start.
  flights.clear();
  const int before = display->CurrentAmount();
  Receive(12, before + 12);
  Step(180);
  // An assert, because the lines below index the second and third flight. The start is 14 here, so
  // the second icon must leave while 19 to 23 is shown and the third at 24 or later.
  ASSERT_EQ(flights.size(), 3u);
  EXPECT_GE(flights[1] - before, 5);
  EXPECT_LT(flights[1] - before, 10);
  EXPECT_GE(flights[2] - before, 10);
}

// Three containers serve three receipts; the fourth shows its balance at once, and the count
// ends on the newest balance whatever order the others finish in.
TEST_F(BalanceCounterTest, AFourthReceiptShowsItsBalanceAtOnceWithoutIcons) {
  // All four receipts start before a single frame has run, so they compete for the containers,
  // each with a higher total than the one before.
  Receive(10, 10);
  Receive(10, 20);
  Receive(10, 30);
  Receive(10, 40);
  Step(7);  // past the 0.1 s wait: every receipt asked for a container
  EXPECT_EQ(flights.size(), 1u) << "only the first receipt flies at once";
  EXPECT_EQ(Shown(), "40");
  EXPECT_EQ(display->RunningAnimations(), 1) << "the other two wait a second for the first";
  // Looks at every frame and not just the last, because a receipt that finishes late could put its
  // own 20 or 30 over the 40 for a moment.
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    ASSERT_EQ(Shown(), "40") << "never a stale number, frame " << frame;
  }
  EXPECT_EQ(display->RunningAnimations(), 0);
  EXPECT_EQ(Shown(), "40");
  // A receipt after them finds a free container again.
  flights.clear();
  Receive(5, 45);
  Step(180);
  EXPECT_EQ(flights.size(), 1u);
  EXPECT_EQ(Shown(), "45");
}

// This counter gets no template, holder or text, so the count has to end on the given total, 3 + 4
// = 7, without any of them.
TEST_F(BalanceCounterTest, ACountWithoutAnIconTemplateStillCounts) {
  auto* object = platform::SceneObject::Create("Bare");
  auto* bare = object->AddComponent<BaseCurrencyBalanceVM>();
  bare->currentAmount = 3;
  Step();
  bare->StartRoutine(bare->AddToQuantityText(4, 7, true));
  Step(180);
  EXPECT_EQ(bare->CurrentAmount(), 7) << "no containers: shown at once";
}

// A cell template with the children the cells look for.
platform::SceneObject* CellObject(const char* name) {
  auto* cell = platform::SceneObject::Create(name);
  platform::SceneObject::Create("Button", cell)->AddComponent<platform::Button>();
  // A second button beside the first, so that a test can tap both and see whether they count as
  // one purchase.
  platform::SceneObject::Create("ClickableArea", cell)->AddComponent<platform::Button>();
  platform::SceneObject::Create("Price", cell)->AddComponent<platform::Text>();
  platform::SceneObject::Create("TextQuantity", cell)->AddComponent<platform::Text>();
  return cell;
}

// Stands in for the store. A PurchaseStart is only noted and never carried out, so a purchase
// keeps running until the test itself publishes its PurchaseEnd.
class PackageCellTest : public StorageTest {
 protected:
  PackageCellTest() {
    auto& bus = EventBus::Instance();
    bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) { started.push_back(e.package); });
    // The store's prices are in at once.
    bus.AddListener<IAPChannel::PackagesStatus>(this, [](IAPChannel::PackagesStatus& e) { e.callback(); });
  }
  // The listeners capture this fixture while the bus lives on, so one left behind would write into
  // a destroyed vector.
  ~PackageCellTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  // The sku carries the quantity: "4_magic_1" shows as 4 and "0_magic_1" as 0. The caller owns the
  // package and hands out raw pointers to it, so it has to live as long as the cells use it.
  static std::unique_ptr<CurrencyPackage> Magic(const std::string& sku) {
    return CurrencyPackage::Create<MagicPackage>(sku, std::vector<PayingStatus>{PayingStatus::nonPayer}, OfferType::none,
                                                 std::vector<QFIAP::ShopType>{QFIAP::ShopType::defaultShop()}, false,
                                                 std::nullopt);
  }

  std::vector<CurrencyPackage*> started;
};

TEST_F(PackageCellTest, TwoTapsWithinASecondBuyOnce) {
  auto package = Magic("4_magic_1");
  auto* store = CellObject("Store")->AddComponent<CurrencyPackageVM>();
  auto* daily = CellObject("Daily")->AddComponent<DailyFreeViewModel>();
  Step();
  store->AttachPackage(package.get());
  // The test hands the daily cell its text before attaching the package, because the quantity is
  // written to it from then on; the store cell's quantityText is not set here.
  daily->quantity = daily->GetSceneObject()->Find("TextQuantity")->GetComponent<platform::Text>();
  daily->AttachPackage(package.get());
  for (BasePackageVM* cell : std::vector<BasePackageVM*>{store, daily}) {
    SCOPED_TRACE(cell->GetSceneObject()->Name());
    started.clear();
    cell->buyButton->Press();
    cell->clickableArea->Press();
    EXPECT_EQ(started, std::vector<CurrencyPackage*>{package.get()});
    // Ends the purchase before the wait, so that the next press depends on the time passed and not
    // on a purchase still running.
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package.get(), PurchaseResult::canceled));
    Step(70);
    cell->buyButton->Press();
    EXPECT_EQ(started.size(), 2u) << "a tap after the second";
    // Without this the daily cell would begin its turn while the store cell's purchase still runs.
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(package.get(), PurchaseResult::canceled));
  }
  EXPECT_EQ(store->quantityText->GetText(), "4");
  EXPECT_EQ(daily->quantity->GetText(), "4");
}

TEST_F(PackageCellTest, LockedCellsIgnoreTaps) {
  auto empty = Magic("0_magic_1");
  auto* cell = CellObject("Empty")->AddComponent<CurrencyPackageVM>();
  Step();
  cell->AttachPackage(empty.get());
  EXPECT_EQ(cell->quantityText->GetText(), "0");
  EXPECT_FALSE(cell->buyButton->Interactable());
  EXPECT_FALSE(cell->clickableArea->Interactable());
  // Called directly, past the disabled buttons, to show that BuyProduct itself also refuses a
  // quantity of 0.
  cell->BuyProduct();
  EXPECT_TRUE(started.empty()) << "quantity 0";

  auto full = Magic("4_magic_1");
  cell->ReleaseObject();
  cell->AttachPackage(full.get());
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(empty.get()));  // another cell's purchase runs
  // The PurchaseStart published above by the test was noted as well, so it is dropped before the
  // tap that matters.
  started.clear();
  cell->BuyProduct();
  EXPECT_TRUE(started.empty()) << "a purchase is running";
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(empty.get(), PurchaseResult::success));
  // Accepted right after the PurchaseEnd with no frame between: the refused calls before it
  // started no one-second pause.
  cell->BuyProduct();
  EXPECT_EQ(started, std::vector<CurrencyPackage*>{full.get()});
}

// A cell with both tags and both sale backgrounds, as the shops' cells have them.
platform::SceneObject* TaggedCellObject() {
  platform::SceneObject* cell = CellObject("Tagged");
  platform::SceneObject* best = platform::SceneObject::Create("TagBestValue", cell);
  best->AddComponent<platform::RawImage>();
  platform::SceneObject::Create("TagText", best)->AddComponent<platform::Text>();
  platform::SceneObject* sale = platform::SceneObject::Create("TagSale", cell);
  sale->AddComponent<platform::RawImage>();
  platform::SceneObject::Create("TagSaleText", sale)->AddComponent<platform::Text>();
  // The backgrounds start hidden, while the two tags start visible and are hidden by the tag test
  // itself.
  platform::SceneObject::Create("SaleBackgroundSmall", cell)->SetActive(false);
  platform::SceneObject::Create("SaleBackgroundMedium", cell)->SetActive(false);
  platform::SceneObject* pack = platform::SceneObject::Create("PackImage", cell);
  pack->AddComponent<platform::RectTransform>();
  pack->AddComponent<platform::RawImage>();
  platform::SceneObject::Create("PackSeparator", cell)->AddComponent<platform::RawImage>();
  return cell;
}

// Needs a ResourceLoader in the scene, which the tests create first, and gives null when the asset
// is not found. The tests compare the pointers, so two lookups of one slug have to return the same
// texture object.
std::shared_ptr<const platform::Texture> ShopTexture(const char* slug) {
  const auto asset = ResourceLoader::GetSkinAsset<platform::TextureAsset>(FeatureSkinElementSlugs(std::string("ShopModals"), std::string(slug)));
  return asset ? asset->GetTexture() : nullptr;
}

TEST_F(PackageCellTest, EachTagShowsItsPictureTextAndBackground) {
  using Tag = CurrencyPackage::TagType;
  struct Case {
    Tag tag;
    const char* texture;  // on the tag that shows; none when nothing shows
    const char* text;
    bool best, sale, small, medium;
  };
  // The SaleSmall row, for example, expects the sale tag with "+50%" and the small background,
  // with the other tag and the medium background off. The last two rows are tags for which the
  // cell shows nothing.
  const Case cases[] = {
      {Tag::BestValue, CurrencyPackageVM::kTagBestValue, "BEST VALUE", true, false, false, false},
      {Tag::MostPopular, CurrencyPackageVM::kTagMostPopular, "MOST POPULAR", true, false, false, false},
      {Tag::SaleSmall, CurrencyPackageVM::kTagSaleSmall, "+50%", false, true, true, false},
      {Tag::SaleMedium, CurrencyPackageVM::kTagSaleMedium, "+100%", false, true, false, true},
      {Tag::SpecialSale, nullptr, "", false, false, false, false},
      {Tag::SaleLarge, nullptr, "", false, false, false, false},
  };
  platform::SceneObject::Create("Loader")->AddComponent<ResourceLoader>();
  auto package = Magic("4_magic_1");
  auto* cell = TaggedCellObject()->AddComponent<CurrencyPackageVM>();
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    cell->AttachPackage(package.get());
    // The template leaves both tags active, so they are hidden here; a row that expects nothing
    // could not pass otherwise unless attaching hid them.
    cell->tagBestValue->SetActive(false);
    cell->tagSale->SetActive(false);
    cell->EnableTagOnProduct(CurrencyPackage::Tags(std::vector<CurrencyPackage::TagType>{c.tag}));
    EXPECT_EQ(cell->tagBestValue->ActiveSelf(), c.best);
    EXPECT_EQ(cell->tagSale->ActiveSelf(), c.sale);
    EXPECT_EQ(cell->saleBackgroundSmall->ActiveSelf(), c.small);
    EXPECT_EQ(cell->saleBackgroundMedium->ActiveSelf(), c.medium);
    if (c.texture != nullptr) {
      // Checked first because two failed lookups would both be null, and the comparison below
      // would then pass without any picture.
      ASSERT_NE(ShopTexture(c.texture), nullptr) << "the shops ship the tag's picture";
      platform::RawImage* shown = c.best ? cell->tagRawImage : cell->saleRawImage;
      EXPECT_EQ(shown->GetTexture(), ShopTexture(c.texture));
      EXPECT_EQ((c.best ? cell->tagText : cell->tagSaleText)->GetText(), c.text);
    }
    cell->ReleaseObject();
    // A released cell is used again for another package, so nothing of the last tag may stay
    // visible.
    EXPECT_FALSE(cell->tagBestValue->ActiveSelf());
    EXPECT_FALSE(cell->tagSale->ActiveSelf());
    EXPECT_FALSE(cell->saleBackgroundSmall->ActiveSelf());
    EXPECT_FALSE(cell->saleBackgroundMedium->ActiveSelf());
  }
  cell->AttachPackage(package.get());
  // No tag list and an empty one both leave the cell as it is; releasing it at the end of the loop
  // had already hidden the tags.
  cell->EnableTagOnProduct(std::nullopt);
  cell->EnableTagOnProduct(CurrencyPackage::Tags(std::vector<CurrencyPackage::TagType>{}));
  EXPECT_FALSE(cell->tagBestValue->ActiveSelf());
  // A single tag the cell has no look for is reported as an error that ends with the tag's name.
  cell->EnableTagOnProduct(Tag::Smallest);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, std::string(CurrencyPackageVM::unknownTagLine) + "Smallest"));
}

TEST_F(PackageCellTest, APackPictureTakesItsOwnSizeAndASeparatorItsOwnLook) {
  platform::SceneObject::Create("Loader")->AddComponent<ResourceLoader>();
  auto package = Magic("4_magic_1");
  auto* cell = TaggedCellObject()->AddComponent<CurrencyPackageVM>();
  Step();
  cell->AttachPackage(package.get());
  ASSERT_NE(cell->packImageTexture, nullptr);
  // The test needs just some picture with a known size, so it borrows one of the tags'.
  const auto picture = ShopTexture(CurrencyPackageVM::kTagSaleSmall);
  cell->SetProductImageSprite(picture);
  EXPECT_EQ(cell->packImageTexture->GetTexture(), picture);
  // The size is read from the picture's own RectTransform, which has to follow the texture's width
  // and height.
  const platform::Vector2 size = platform::RectTransform::Of(cell->packImageTexture->GetSceneObject())->SizeDelta();
  EXPECT_EQ(size.x, static_cast<float>(picture->Width()));
  EXPECT_EQ(size.y, static_cast<float>(picture->Height()));
  cell->SetProductImageSprite(std::shared_ptr<const platform::Texture>());
  EXPECT_EQ(cell->packImageTexture->GetTexture(), picture) << "no picture keeps the last";
  cell->SetCustomSeparatorImage(picture);
  EXPECT_EQ(cell->packSeperator->GetComponent<platform::RawImage>()->GetTexture(), picture);
}

// The lookup goes by the exact class, so a SpecialMagic is not found as the MagicProduct it
// derives from. A lookup by dynamic_cast would find it and fail this test.
TEST(CurrencyPackageTest, GetProductMatchesTheExactClassOnly) {
  struct SpecialMagic : MagicProduct {
    using MagicProduct::MagicProduct;
  };
  auto package = CurrencyPackage::Create<MagicPackage>(std::string("4_magic_1"), std::vector<PayingStatus>{},
                                                       OfferType::none, std::vector<QFIAP::ShopType>{}, false, std::nullopt);
  EXPECT_NE(package->GetProduct<MagicProduct>(), nullptr);
  EXPECT_EQ(package->GetProduct<DiamondProduct>(), nullptr);
  package->products.clear();
  EXPECT_EQ(package->GetProduct<MagicProduct>(), nullptr) << "no products";
  package->products.push_back(std::make_unique<SpecialMagic>(4, "4_magic_1"));
  EXPECT_EQ(package->GetProduct<MagicProduct>(), nullptr);
  EXPECT_NE(package->GetProduct<SpecialMagic>(), nullptr);
}

}  // namespace
}  // namespace Quenfold
