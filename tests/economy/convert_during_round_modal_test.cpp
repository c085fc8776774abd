/*
 * Opens the conversion offer through the navigation channel, with working diamond and magic
 * managers and a converter behind it, and follows it until it has closed. The fixture sets the
 * balances first, then builds the scene, registers the modal and its node, and sets up the
 * navigation manager. What the offer announces on the shop channel goes into one list, so the
 * tests compare whole sequences, and an extra or missing event fails them. The offer ends in three
 * ways here: after a conversion, by its close handler and when the round stops.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "economy/converters/currency_converter.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/shop/conversion/diamonds_to_magic_views.h"
#include "economy/views/currency_balance_vms.h"
#include "economy/shop/convert_during_round_modal.h"
#include "economy/shop/convert_during_round_node.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"

namespace Quenfold {
namespace {

using Testing::NavigationTest;

// The stores forgotten in memory, so that this test reads its own empty data folder.
void ResetStores() {
  // Also called from the destructor, so that the balances of one test do not stay in memory for
  // the next.
  QFPlayerPrefs::ResetForTests();
  KeyValueSettings::ResetForTests();
}

// The offer opened as the magic button opens it, over 25 diamonds and no magic at ten diamonds a
// magic; what it announces, in order.
class ConvertDuringRoundModalTest : public NavigationTest {
 protected:
  ConvertDuringRoundModalTest() {
    // The balances start from this test's own empty data folder.
    ResetStores();
    // Set before the managers are made, which start from these amounts as long as the stores hold
    // no balance.
    magicModule.install_quantity.OverwriteValue("0");
    diamondsModule.install_quantity.OverwriteValue("25");
    magic = std::make_unique<MagicManager>(magicModule);
    diamonds = std::make_unique<DiamondsManager>(&diamondsModule);
    // At 0.1 magic a diamond the 25 diamonds would make 2.5, so the most that converts is 20
    // diamonds into 2 magic.
    converter = std::make_unique<ConverterDiamondsToMagic>(0.1f);
    BuildNavigationScene();
    // The modal goes into the bundle and its node into the flow before the manager is set up, so
    // that a later open request finds both.
    ConvertDuringRoundModal::Register(*bundle);
    flow->registrations = {{ConvertDuringRoundNode::kScreenName, &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().AddListener<ShopChannel::ConvertDuringRoundOpened>(this, [this](ShopChannel::ConvertDuringRoundOpened& e) {
      heard.push_back("opened");
      openedWithParent = e.modalParent != nullptr;
    });
    bus().AddListener<ShopChannel::ConvertDuringRoundFinished>(this, [this](ShopChannel::ConvertDuringRoundFinished& e) {
      // Puts the outcome and the shop type into one entry, such as "finished nothing bought
      // convertDuringRound"; without a shop model the type is left out.
      heard.push_back(std::string("finished ") + (e.userPurchased ? "bought" : "nothing bought") +
                      (e.shopModel ? " " + std::string(QFIAP::ShopType::TypeName(e.shopModel->GetShopType().type)) : ""));
    });
    bus().AddListener<ShopChannel::ShopBlockerPressed>(this, [this](auto&) { heard.push_back("blocker"); });
  }
  void TearDown() override {
    // The manager goes while everything the base fixture set up is still there.
    manager.reset();
    NavigationTest::TearDown();
  }
  ~ConvertDuringRoundModalTest() override {
    bus().RemoveAllListeners(static_cast<const void*>(this));
    ResetStores();
  }

  // Opens the offer and lets it come in; its modal, or none.
  ConvertDuringRoundModal* Open() {
    // Asks for the screen on the bus instead of creating the modal, so the node and the flow take
    // part. If nothing opened, the search below gives null, which the tests assert against before
    // they use the modal.
    bus().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::ConvertDuringRoundScreen>(QFScreen::ScreenType::Modal),
        QFIAP::ShopType::TypeName(QFIAP::ShopType::Type::convertDuringRound)));
    Step(40);
    return root->GetComponentInChildren<ConvertDuringRoundModal>();
  }
  // Calls the modal's handler directly, without a touch; backButton marks the event as coming from
  // the back button.
  static void Close(ConvertDuringRoundModal& modal, bool backButton = false) {
    Events::ModalChannel::AtModalTouchClose e(backButton);
    modal.AtModalClickClose(e);
  }

  // Members are destroyed in reverse order, so the managers go before the modules they were given,
  // and the flow before the node it points to.
  LocalTimestampManager clock{nullptr};
  MagicQFModule magicModule;
  DiamondsQFModule diamondsModule;
  std::unique_ptr<MagicManager> magic;
  std::unique_ptr<DiamondsManager> diamonds;
  std::unique_ptr<ConverterDiamondsToMagic> converter;
  ConvertDuringRoundNode node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  std::vector<std::string> heard;
  bool openedWithParent = false;
};

TEST_F(ConvertDuringRoundModalTest, ItAnnouncesItselfShowsTheBalancesAndTheSlider) {
  ConvertDuringRoundModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"opened"});
  EXPECT_TRUE(openedWithParent);
  ASSERT_NE(modal->GetShopModel(), nullptr);
  EXPECT_EQ(modal->GetShopModel()->GetShopType(), QFIAP::ShopType::convertDuringRound());
  platform::SceneObject* title = modal->GetSceneObject()->Find(ConvertDuringRoundModal::kTitlePath);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<platform::Text>()->GetText(), "Get magic");

  auto* magicCounter = root->GetComponentInChildren<MagicBalanceVM>();
  auto* diamondsCounter = root->GetComponentInChildren<DiamondBalanceVM>();
  auto* slider = root->GetComponentInChildren<Diamonds::DiamondsToMagicConversionSliderVM>();
  ASSERT_NE(magicCounter, nullptr);
  ASSERT_NE(diamondsCounter, nullptr);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(diamondsCounter->amount->GetText(), "25");
  EXPECT_EQ(magicCounter->amount->GetText(), "0");
  // The slider offers all the whole magic the 25 diamonds buy.
  EXPECT_EQ(slider->sliderValue(), 2);
  // The text shows the price of the 2 magic and not the balance; the other 5 diamonds are too few
  // for another magic.
  EXPECT_EQ(slider->diamondsQuantityText->GetText(), "20");
}

TEST_F(ConvertDuringRoundModalTest, AConversionClosesItOnceTheMagicDisplayHasShownIt) {
  ConvertDuringRoundModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  auto* slider = root->GetComponentInChildren<Diamonds::DiamondsToMagicConversionSliderVM>();
  ASSERT_NE(slider, nullptr);
  slider->ConvertButtonClicked();
  Step(2);
  // Both balances have changed already, with 25 - 20 = 5 diamonds left, while the offer is still
  // open: its closing waits for the display and not for the managers.
  EXPECT_EQ(magic->GetAvailableCurrency(), 2);
  EXPECT_EQ(diamonds->GetAvailableCurrency(), 5);
  EXPECT_EQ(heard, std::vector<std::string>{"opened"});  // the magic counts up first
  // The count-up, its icons' flight and the pause after them.
  for (int frame = 0; frame < 240 && heard.size() < 2; ++frame) Step();
  // A conversion is not reported as a purchase, so the entry says "nothing bought" although 2
  // magic came in.
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "finished nothing bought convertDuringRound"}));
  // The finish is announced before the modal has left the scene, so its removal needs some more
  // frames.
  Step(30);
  EXPECT_EQ(root->GetComponentInChildren<ConvertDuringRoundModal>(), nullptr);
}

TEST_F(ConvertDuringRoundModalTest, WithABubbleOpenCloseOnlyClosesTheBubbleWhileAStopClosesAtOnce) {
  struct Case {
    const char* name;
    bool stopTheRound;
  };
  for (const Case& c : {Case{"close button", false}, Case{"round stops", true}}) {
    SCOPED_TRACE(c.name);
    heard.clear();
    ConvertDuringRoundModal* modal = Open();
    ASSERT_NE(modal, nullptr);
    // From here on the bubble counts as open, and the modal's blocker has to be active for as long
    // as it does.
    bus().Publish(ShopChannel::BalanceInfoBubbleOpened(true));
    EXPECT_TRUE(modal->balanceBlocker->ActiveSelf());
    Events::ModalChannel::AtModalClickOverlay overlay;
    modal->AtModalClickOverlay(overlay);
    Close(*modal);
    Close(*modal, true);
    // Three attempts to close, by overlay, close and back button, bring two blocker entries and no
    // finish.
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "blocker", "blocker"}));
    if (c.stopTheRound) {
      // Here the bubble is still open, so the stop has to end the offer without waiting for it to
      // close.
      bus().Publish(GameChannel::StopGame());
    } else {
      bus().Publish(ShopChannel::BalanceInfoBubbleOpened(false));
      EXPECT_FALSE(modal->balanceBlocker->ActiveSelf());
      Close(*modal);
    }
    // The stop of the round that follows a close finds it gone.
    bus().Publish(GameChannel::StopGame());
    // Just one finish although the round was stopped once more, so a closed offer must not answer
    // a second time.
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "blocker", "blocker", "finished nothing bought convertDuringRound"}));
    // Lets the modal leave the scene, so that the next case finds only the one it opens itself.
    Step(30);
    EXPECT_EQ(root->GetComponentInChildren<ConvertDuringRoundModal>(), nullptr);
  }
}

}  // namespace
}  // namespace Quenfold
