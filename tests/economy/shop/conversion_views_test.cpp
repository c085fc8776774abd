/*
 * These tests check the slider and the button that turn diamonds into magic. Each case opens both
 * views over fresh managers, then acts through the views or publishes the bus messages of a
 * purchase or an animation, and reads back texts, button states and balances. The recurring theme
 * is the lock: a conversion or store purchase blocks converting until the matching fly-in
 * animation ends, or sooner when nothing was bought. A last test checks the plain function that
 * keeps the description text inside the canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/time/timestamp_manager.h"
#include "economy/converters/currency_converter.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/iap_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/shop/conversion/diamonds_to_magic_views.h"
#include "economy/shop/convert_during_round_modal.h"
#include "economy/shop_channel.h"
#include "navigation/core/feature_inventory.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tournaments/tournament_channel.h"
#include "support/storage_fixture.h"

namespace Quenfold::Diamonds {
namespace {

using ConversionSource = CurrencyUpdateSource;

// Refuses every conversion, as a converter does for an amount the balance no longer holds.
class RefusingConverter : public ConverterDiamondsToMagic {
 public:
  RefusingConverter() : ConverterDiamondsToMagic(0.1f) {}
  // Fails without touching a balance, so the views' handling of a refusal can be tested even with
  // enough diamonds.
  bool Convert(int) override { return false; }
};

// The slider and the button views over a diamonds balance at ten diamonds a magic, with the
// default minimum of 10 diamonds; the magic fly-ins they start are counted.
class ConversionViewsTest : public StorageTest {
 protected:
  ConversionViewsTest() {
    // Starting with no magic means that the magic counted in a test comes from its conversions,
    // unless the test sets another amount.
    magicModule.install_quantity.OverwriteValue("0");
    // Again, for tests before this one may have emptied the template registry.
    DiamondsToMagicConversionSliderVM::Register(*RuntimeFeatureBundle::InBuild());
    DiamondsToMagicConversionButtonVM::Register(*RuntimeFeatureBundle::InBuild());
    // Besides counting, this checks in every test that a fly-in is marked as coming from a
    // conversion and not from a daily gift.
    EventBus::Instance().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto& e) {
      ++flyIns;
      EXPECT_TRUE(e.fromConversion);
      EXPECT_FALSE(e.withDailyFree);
    });
  }
  ~ConversionViewsTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  void Open(int diamondsBalance) {
    // The views of an earlier case go before the keepers they read.
    if (shop != nullptr) platform::SceneObject::DestroyImmediate(shop);
    // The old managers are released first because assigning from make_unique builds the new object
    // before it destroys the old one, and for a moment both would exist.
    magic.reset();
    diamonds.reset();
    // The install quantity is set before the manager is built, as it supplies the starting
    // balance. Tests that open repeatedly also reset the stores, so that no balance from the
    // previous case is left over.
    diamondsModule.install_quantity.OverwriteValue(std::to_string(diamondsBalance));
    magic = std::make_unique<MagicManager>(magicModule);
    diamonds = std::make_unique<DiamondsManager>(&diamondsModule);
    shop = platform::SceneObject::Create("Shop");
    // The views are built after both managers, whose balances they show. They belong to the shop
    // object, so these raw pointers become invalid at the next Open.
    slider = platform::TemplateRegistry::Instantiate("ShopModals/default/ConversionSlider", shop)
                 ->GetComponent<DiamondsToMagicConversionSliderVM>();
    button = platform::TemplateRegistry::Instantiate("ShopModals/default/ConversionButton", shop)
                 ->GetComponent<DiamondsToMagicConversionButtonVM>();
    Step(2);
  }
  static void Publish(auto message) { EventBus::Instance().Publish(message); }
  bool SliderConverts() const { return slider->convertButton->Interactable(); }
  bool ButtonConverts() const { return button->convertButton->Interactable(); }

  LocalTimestampManager clock{nullptr};
  MagicQFModule magicModule;
  DiamondsQFModule diamondsModule;
  ConverterDiamondsToMagic converter{0.1f};
  std::unique_ptr<MagicManager> magic;
  std::unique_ptr<DiamondsManager> diamonds;
  platform::SceneObject* shop = nullptr;
  DiamondsToMagicConversionSliderVM* slider = nullptr;
  DiamondsToMagicConversionButtonVM* button = nullptr;
  int flyIns = 0;
};

TEST_F(ConversionViewsTest, TheViewsOfferWhatTheBalanceBuysFromTheMinimumOn) {
  struct Case {
    int balance;
    bool offered;
    float sliderMax;
    int sliderValue;
    const char* sliderDiamonds;
    const char* buttonDiamonds;
    const char* buttonMagic;
  };
  // At ten diamonds a magic, 25 diamonds buy 2 magic for 20 and leave 5 unused. A balance of 5 is
  // below the minimum of 10: the slider then sits at 0 with a maximum of 1, and the button shows
  // the 5 diamonds beside 0 magic.
  for (const Case& c : {Case{5, false, 1.0f, 0, "0", "5", "0"}, Case{25, true, 2.0f, 2, "20", "20", "2"}}) {
    SCOPED_TRACE(c.balance);
    ResetStores();
    Open(c.balance);
    EXPECT_EQ(SliderConverts(), c.offered);
    EXPECT_EQ(slider->slider->Interactable(), c.offered);
    EXPECT_FLOAT_EQ(slider->slider->MaxValue(), c.sliderMax);
    EXPECT_EQ(slider->sliderValue(), c.sliderValue);
    EXPECT_EQ(slider->conversionDescriptionContainer->ActiveSelf(), c.offered);
    EXPECT_EQ(slider->diamondsQuantityText->GetText(), c.sliderDiamonds);
    EXPECT_EQ(button->diamondsValue->GetText(), c.buttonDiamonds);
    EXPECT_EQ(button->magicValue->GetText(), c.buttonMagic);
    EXPECT_EQ(ButtonConverts(), c.offered);
  }
}

TEST_F(ConversionViewsTest, TheSliderAtZeroCannotConvertAndTwoQuickClicksConvertOnce) {
  Open(45);
  // The slider starts at its maximum, the 4 magic that 45 diamonds can buy.
  ASSERT_EQ(slider->sliderValue(), 4);
  slider->slider->SetValue(0.0f);
  EXPECT_FALSE(SliderConverts());
  EXPECT_EQ(slider->diamondsQuantityText->GetText(), "0");
  slider->slider->SetValue(3.0f);
  EXPECT_TRUE(SliderConverts());
  slider->ConvertButtonClicked();
  // The second click comes before the first conversion has finished and must be ignored, or
  // another 30 diamonds would be asked for.
  slider->ConvertButtonClicked();
  Step(3);
  EXPECT_EQ(flyIns, 1);
  // Three magic cost 30 of the 45 diamonds.
  EXPECT_EQ(diamonds->GetAvailableCurrency(), 15);
  EXPECT_EQ(magic->GetAvailableCurrency(), 3);
  // Locked until the magic has flown in.
  EXPECT_FALSE(SliderConverts());
  Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(false));
  EXPECT_TRUE(SliderConverts());
  // Once released, the slider follows the new balance: the remaining 15 diamonds buy 1 magic.
  EXPECT_EQ(slider->sliderValue(), 1);
}

TEST_F(ConversionViewsTest, AStorePurchaseLocksTheViewsUntilItsEndReleasesThem) {
  struct Case {
    PurchaseResult result;
    bool releasedAtTheEnd;
  };
  // A purchase that brings nothing is released when it ends. A successful one stays locked until
  // its diamonds have flown in.
  for (const Case& c : {Case{PurchaseResult::canceled, true}, Case{PurchaseResult::failed, true},
                        Case{PurchaseResult::notValid, true}, Case{PurchaseResult::success, false}}) {
    SCOPED_TRACE(ToString(c.result));
    ResetStores();
    Open(5);
    Publish(IAPChannel::PurchaseStart(nullptr));
    // The balance rises from 5 to 25, which is enough to convert, so the disabled buttons below
    // show the lock and not a lack of diamonds.
    diamonds->AddCurrency(20, ConversionSource::Purchase);
    EXPECT_FALSE(SliderConverts()) << "locked while the purchase runs";
    EXPECT_FALSE(ButtonConverts());
    Publish(IAPChannel::PurchaseEnd(nullptr, c.result));
    EXPECT_EQ(SliderConverts(), c.releasedAtTheEnd);
    EXPECT_EQ(ButtonConverts(), c.releasedAtTheEnd);
    Publish(ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>(false));
    EXPECT_TRUE(SliderConverts());
    EXPECT_TRUE(ButtonConverts());
  }
}

TEST_F(ConversionViewsTest, ARefusedConversionReleasesTheViewsAtOnce) {
  Open(25);
  RefusingConverter refusing;
  // Both views get the refusing converter in place of the working one they found, while the
  // balance of 25 would allow a conversion.
  slider->terms.converter = &refusing;
  button->terms.converter = &refusing;
  slider->ConvertButtonClicked();
  Step(2);
  button->OnConvertButtonPressed();
  // Each view starts its fly-in even though the converter then refuses, so the count is 2 while
  // the diamonds stay at 25.
  EXPECT_EQ(flyIns, 2);
  EXPECT_EQ(diamonds->GetAvailableCurrency(), 25);
  // The refusal itself must clear the lock, because the test publishes no animation end that could
  // do it.
  EXPECT_FALSE(slider->Terms().purchaseRunning);
  EXPECT_FALSE(button->Terms().purchaseRunning);
  EXPECT_TRUE(SliderConverts());
  EXPECT_TRUE(ButtonConverts());
}

TEST_F(ConversionViewsTest, TheAttentionAnimationPlaysWithoutMagicOrWhenAPurchaseReachesTheMinimum) {
  Open(25);
  EXPECT_TRUE(slider->AnimationPlaying()) << "no magic, enough diamonds";
  EventBus::Instance().Publish(TournamentChannel::ShopHelpBubbleClicked(true, true));
  EXPECT_FALSE(slider->AnimationPlaying()) << "a help bubble quiets it";
  EventBus::Instance().Publish(TournamentChannel::ShopHelpBubbleClicked(false, true));
  EXPECT_TRUE(slider->AnimationPlaying());

  ResetStores();
  // With magic in hand the first reason to play is gone, so what follows tests the purchase alone.
  magicModule.install_quantity.OverwriteValue("3");
  Open(5);
  EXPECT_FALSE(slider->AnimationPlaying());
  Publish(IAPChannel::PurchaseStart(nullptr));
  diamonds->AddCurrency(20, ConversionSource::Purchase);
  Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::success));
  // The animation is checked after the diamonds have landed, when the balance has passed the
  // minimum of 10 on its way from 5 to 25.
  Publish(ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>(false));
  EXPECT_TRUE(slider->AnimationPlaying()) << "just bought from 5 to 25";
}

TEST(ConversionDescriptionTest, TheDescriptionStaysInsideTheBandFivePercentFromEachEdge) {
  struct Case {
    float x;
    float halfWidth;
    float moved;
  };
  // A canvas 1000 wide: the band runs from -450 to 450.
  for (const Case& c : {Case{0.0f, 100.0f, 0.0f}, Case{-350.0f, 100.0f, 0.0f}, Case{-420.0f, 100.0f, 70.0f},
                        Case{420.0f, 100.0f, -70.0f}, Case{450.0f, 50.0f, -50.0f}}) {
    SCOPED_TRACE(c.x);
    // The result is the shift to apply, not the new position. At x = -420 with half width 100 the
    // left edge is at -520, so it moves 70 to the right to reach -450. At x = -350 the edge is
    // exactly on -450 and nothing moves.
    EXPECT_FLOAT_EQ(PlaceInsideBand(c.x, c.halfWidth, 1000.0f, 10.0f), c.moved);
  }
}

}  // namespace
}  // namespace Quenfold::Diamonds
