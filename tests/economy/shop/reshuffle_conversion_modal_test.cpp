/*
 * Turns leftover reshuffles into magic through the conversion modal and checks both balances, the
 * texts and the fly-in event. Open instantiates the registered template, hands the two keepers
 * over, steps a frame and then attaches, in that order. The conversion debits the reshuffle keeper
 * first, and magic is credited only if that debit went through. Claiming and closing lead to the
 * same single conversion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/time/timestamp_manager.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/reshuffle/reshuffle_manager.h"
#include "economy/reshuffle/reshuffle_qf_module.h"
#include "economy/shop/reshuffle/reshuffle_conversion_modal.h"
#include "economy/shop_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

// The modal over 3 reshuffles and 5 magic, its keepers handed in as the module manager would.
class ReshuffleConversionModalTest : public StorageTest {
 protected:
  ReshuffleConversionModalTest() {
    // The keeper is already constructed at this point, so the 3 counts only because the install
    // quantity is read later, when a balance is first needed.
    reshuffleSettings.install_quantity.OverwriteValue("3");
    // Again, for tests before this one may have emptied the template registry.
    ReshuffleConversionModal::Register(*RuntimeFeatureBundle::InBuild());
    EventBus::Instance().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto&) { ++flyIns; });
  }
  ~ReshuffleConversionModalTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  // The keepers are set before the first step and before the attach, since the modal needs them by
  // then. Without them both pointers stay unset, which is the case of a modal that nobody
  // supplied.
  ReshuffleConversionModal* Open(bool withKeepers = true) {
    platform::SceneObject* made = platform::TemplateRegistry::Instantiate(
        "ReshuffleConversionModal/default/ReshuffleConversionModal", platform::SceneObject::Create("Modals"));
    auto* modal = made->GetComponentInChildren<ReshuffleConversionModal>();
    if (withKeepers) {
      modal->reshuffleManager = &reshuffles;
      modal->magicManager = &magic;
    }
    Step();
    Events::ModalChannel::AtModalAttach attach(nullptr);
    modal->AtModalAttach(attach);
    return modal;
  }
  static std::string Text(const platform::Handle<platform::Text>& text) { return text->GetText(); }

  LocalTimestampManager clock{nullptr};
  // Each module is declared before the manager built on it, so it is constructed earlier and
  // destroyed later than its user.
  MagicQFModule magicModule;
  MagicManager magic{magicModule};
  ReshuffleQFModule reshuffleSettings;
  ReshuffleManager reshuffles{&reshuffleSettings};
  int flyIns = 0;
};

TEST_F(ReshuffleConversionModalTest, ClaimingOrClosingTurnsEveryReshuffleIntoMagicOnce) {
  for (const bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "close button" : "claim button");
    // Drops the balances of the previous pass, so that the install quantity applies afresh and the
    // second way of leaving starts from 3 reshuffles again.
    ResetStores();
    flyIns = 0;
    ReshuffleConversionModal* modal = Open();
    EXPECT_EQ(Text(modal->reshuffleText), "3");
    EXPECT_EQ(Text(modal->magicText), "+3");
    const int magicBefore = magic.GetAvailableCurrency();
    Events::ModalChannel::AtModalTouchClose close(false);
    // The second press or close must find the work done: 3 reshuffles give 3 magic and one fly-in,
    // not 6 and two.
    for (int twice = 0; twice < 2; ++twice) {
      if (byClose) {
        modal->AtModalClickClose(close);
      } else {
        modal->claimButton->Press();
      }
    }
    EXPECT_EQ(reshuffles.GetAvailableCurrency(), 0);
    EXPECT_EQ(magic.GetAvailableCurrency(), magicBefore + 3);
    EXPECT_EQ(flyIns, 1);
    EXPECT_FALSE(modal->claimButton->Interactable());
  }
}

TEST_F(ReshuffleConversionModalTest, ARefusedDebitMintsNoMagic) {
  // A change stamped later than now: the keeper refuses the conversion's debit.
  ASSERT_TRUE(reshuffles.SetCurrencyQuantityAndTimestamp(0, 3, TimestampManager::Instance().GetServerTimestamp() + 1000,
                                                         CurrencyUpdateSource::Debug));
  const int magicBefore = magic.GetAvailableCurrency();
  ReshuffleConversionModal* modal = Open();
  // The call takes reshuffles and gives magic. Both balances have to stay as they were, for a
  // credit after a refused debit would create magic from nothing.
  modal->ConvertMagicToReshuffle();
  EXPECT_EQ(reshuffles.GetAvailableCurrency(), 3);
  EXPECT_EQ(magic.GetAvailableCurrency(), magicBefore);
}

TEST_F(ReshuffleConversionModalTest, ALanguageChangeRefreshesTheTextsAndMissingKeepersEndItUnconverted) {
  ReshuffleConversionModal* modal = Open();
  EXPECT_EQ(Text(modal->ribbonText), "Magic for you");
  EXPECT_EQ(Text(modal->infoText), "Your unused reshuffles turn into magic!");
  // Adding currency alone is not what the test waits for; the language message makes the modal
  // write its texts again, and they then show the current 3 + 2 = 5.
  reshuffles.AddCurrency(2, CurrencyUpdateSource::Debug);
  EventBus::Instance().Publish(GameChannel::LanguageUpdated("fr"));
  EXPECT_EQ(Text(modal->magicText), "+5");

  // A second modal without keepers logs the lack when attached. Closing it must still work and
  // leaves the 5 reshuffles alone.
  ReshuffleConversionModal* bare = Open(false);
  EXPECT_TRUE(logs.Contains(ReshuffleConversionModal::missingMessage));
  Events::ModalChannel::AtModalTouchClose close(false);
  bare->AtModalClickClose(close);
  EXPECT_EQ(reshuffles.GetAvailableCurrency(), 5);
}

}  // namespace
}  // namespace Quenfold
