/*
 * Opens the gift modal through the navigation manager and checks its texts, its claim and the
 * balance counters above it. The fixture listens on the event bus and writes each announcement
 * into one list of strings, so a test compares order and count in a single check. Frames advance
 * only through Step, which lets a test look at the modal between an event and its effect.
 */
#include "economy/offers/gift_modal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "economy/shop/balance_templates.h"
#include "economy/shop/gift_nodes.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "support/test_game.h"

namespace Quenfold::GiftModalTest {
namespace {

using Strings = std::vector<std::string>;

// The app-update gift's modal opened as its node opens it, during a round; what it announces.
class GiftModalTest : public Testing::NavigationTest {
 protected:
  GiftModalTest() {
    Language::Create<Language>();
    BuildNavigationScene();
    GiftModal::Register(*bundle);
    BalanceTemplates::Register(*bundle);
    flow->registrations = {{GiftModalNode::kScreenName, &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().AddListener<ShopChannel::GiftModalOpened>(this, [this](auto&) { heard.push_back("opened"); });
    bus().AddListener<ShopChannel::GiftModalClaimed>(this, [this](ShopChannel::GiftModalClaimed& e) {
      heard.push_back("claimed " + std::to_string(e.currencyQuantity) + " " + ToString(e.currency));
    });
    bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto&) { heard.push_back("flight"); });
  }
  void TearDown() override {
    // The manager goes first, while the scene it works on still stands; the base class then takes
    // the scene down.
    manager.reset();
    NavigationTest::TearDown();
  }
  ~GiftModalTest() override {
    // The listeners capture this and write to heard, so they must be off the bus before the
    // members are destroyed.
    bus().RemoveAllListeners(this);
    Language::ResetForTests();
  }
  GiftModal* Open() {
    bus().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::GiftScreen>(QFScreen::ScreenType::Modal, std::any())));
    // Publishing only asks for the screen; the modal is looked up after 40 frames, and a null
    // result means it never opened.
    Step(40);
    return Modal();
  }
  GiftModal* Modal() { return root->GetComponentInChildren<GiftModal>(); }

  GiftModalNode node;
  TestGame game{RoundPhase::Started};
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  Strings heard;
};

TEST_F(GiftModalTest, ItShowsTheGiftAndAClaimFliesItToTheBalanceOnceThenCloses) {
  GiftModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(heard, Strings{"opened"});
  EXPECT_EQ(modal->quantityText.Get()->GetText(), "2 Magic");
  EXPECT_EQ(modal->titleRibbon.Get()->GetText(), "Thanks for updating!");

  // The close button claims as the claim button does, once.
  Events::ModalChannel::AtModalTouchClose close(false);
  modal->AtModalClickClose(close);
  // This second claim must add nothing: the list below still holds one "claimed 2 Magic" and one
  // "flight".
  modal->CollectFreeCurrency();
  EXPECT_EQ(heard, (Strings{"opened", "claimed 2 Magic", "flight"}));
  Step(30);
  ASSERT_EQ(Modal(), modal) << "closed before the magic arrived";
  // The modal waits for this event. The 30 frames before it leave the modal open, and the 30 after
  // it see it gone.
  bus().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>());
  Step(30);
  EXPECT_EQ(Modal(), nullptr);
}

TEST_F(GiftModalTest, WithNowhereToFlyFromAClaimClosesAtOnce) {
  GiftModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  // Without a holder no flight is announced, so no finishing event will come; the modal has to
  // close without waiting for one.
  modal->animationHolder = nullptr;
  modal->CollectFreeCurrency();
  Step(30);
  EXPECT_EQ(Modal(), nullptr);
  EXPECT_EQ(heard, (Strings{"opened", "claimed 2 Magic"}));
}

// The balance the gift flies to shows its counters, not an empty plate.
TEST_F(GiftModalTest, TheBalanceAboveTheGiftHasItsCounters) {
  GiftModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  auto* holder = modal->GetSceneObject()->GetComponentInChildren<BalanceHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder->CounterFor(CurrencyName::Magic), nullptr);
  EXPECT_NE(holder->CounterFor(CurrencyName::Diamonds), nullptr);
}

}  // namespace
}  // namespace Quenfold::GiftModalTest
