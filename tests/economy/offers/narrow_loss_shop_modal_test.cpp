/*
 * Drives the offer shown after a narrowly lost round, from its opening to the event that settles
 * the round. A fake tournament supplies the loss, the fixture plays the store by answering package
 * requests at once or later, and PurchaseEnd events stand in for the outcome of a payment.
 * Whatever the modal announces is collected in order in one list, which the tests compare whole,
 * so an extra or missing event fails them too.
 */
#include "economy/offers/narrow_loss_shop_modal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/round_offers/narrow_loss_shop_node.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/results/end_game_result_board_v2.h"
#include "services/localization/language.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold::NarrowLossShopTest {
namespace {

using TournamentProvider = StickyChannel::ProviderRequestAsync<BaseTournamentManager>;
using Strings = std::vector<std::string>;

// An otherwise plain modal screen; the fixture registers the offer's node under this same name.
struct NarrowLossScreen : QFScreen {
  NarrowLossScreen() : QFScreen(false, ScreenType::Modal) {}
};

// Hands out one shared result object, so what the fixture writes into it is what the modal reads
// when it asks for the game result.
class LostTournament : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  std::shared_ptr<BoardV2::EndGameResultBoardV2> result = std::make_shared<BoardV2::EndGameResultBoardV2>();
};

// The offer opened as its node opens it (forced), after a round lost by 2 points, over the
// shipped magic catalog and a store that loads when the test says.
class NarrowLossShopModalTest : public Testing::NavigationTest {
 protected:
  NarrowLossShopModalTest() {
    Language::Create<Language>();
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&DefaultMagicPackages::Instance()}));
    // Prices are set before any test runs, even for a store that has not loaded. The loading state
    // seen in the tests therefore comes from the unanswered request, not from an empty price.
    for (CurrencyPackage* package : CurrencyAssets::Instance().GetAllPackages()) package->displayPrice = "$1.99";
    BuildNavigationScene();
    NarrowLossShopModal::Register(*bundle);
    tournament.result->result = ResultType::Lost;
    tournament.result->lossPointsDifference = 2;
    tournament.result->hasFaceDownCards = true;
    bus().Publish(std::make_shared<TournamentProvider>(&tournament));
    // A loaded store answers inside the publish itself; otherwise the callback is kept for the
    // test to run. Only the latest one is kept, as a new request overwrites pending.
    bus().AddListener<IAPChannel::PackagesStatus>(this, [this](IAPChannel::PackagesStatus& e) {
      if (storeLoaded) e.callback();
      else pending = e.callback;
    });
    bus().AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) { heard.push_back("buy " + e.package->GetSku()); });
    bus().AddListener<ShopChannel::ShopModalOpened>(this, [this](auto& e) { heard.push_back(std::string("opened") + (e.loadFailed ? " failed" : "")); });
    bus().AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished& e) {
      heard.push_back(std::string("finished ") + (e.userPurchased ? "bought " : "nothing ") +
                      QFIAP::ShopType::TypeName(e.shopModel->GetShopType().type));
    });
    flow->registrations = {{"NarrowLossScreen", &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
  }
  ~NarrowLossShopModalTest() override {
    bus().RemoveAllListeners(this);
    // The sticky event carries a pointer to the tournament member and would stay on the bus after
    // the fixture is gone, so it is removed by type here.
    bus().RemoveStickyEvents<TournamentProvider>();
    // The assets were built over a pointer to the default packages, so they are reset before the
    // packages they refer to.
    CurrencyAssets::ResetInstance();
    DefaultMagicPackages::ResetInstance();
    Language::ResetForTests();
  }
  NarrowLossShopModal* Open() {
    // The true passed along is what forces the opening.
    bus().Publish(NavigationChannel::Open(std::make_shared<NarrowLossScreen>(), std::any(true)));
    Step(40);
    return root->GetComponentInChildren<NarrowLossShopModal>();
  }
  NarrowLossShopModal* Modal() { return root->GetComponentInChildren<NarrowLossShopModal>(); }
  // Ends the purchase of the first package in the modal's own model, then gives the modal 30
  // frames to close. The modal must still be alive when this is called, since the package is read
  // from it.
  void End(NarrowLossShopModal& modal, PurchaseResult result) {
    CurrencyPackage* package = modal.GetShopModel()->GetPackages().front();
    bus().Publish(IAPChannel::PurchaseEnd(package, result));
    Step(30);
  }

  NarrowLossShopNode node;
  LostTournament tournament;
  bool storeLoaded = true;
  std::function<void()> pending;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  Strings heard;
};

TEST_F(NarrowLossShopModalTest, ItTellsThePointsMissingAndOffersMagicAndMinutesOnceTheStoreHasLoaded) {
  // Must be set before Open, because the listener reads the flag at the moment the modal asks for
  // its packages.
  storeLoaded = false;
  NarrowLossShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(heard, Strings{"opened failed"});
  EXPECT_EQ(modal->PointDifference(), 2);
  EXPECT_EQ(modal->bubbleText.Get()->GetText(), "So close! You lost by only 2 points.");
  EXPECT_TRUE(modal->StillLoading());
  // A tap while loading must publish no PurchaseStart, so the list stays at its one entry.
  modal->BuyProduct();
  EXPECT_EQ(heard, Strings{"opened failed"}) << "bought before the price was known";
  platform::SceneObject* buy = modal->buyButton.Get();
  EXPECT_TRUE(buy->Find("Loading")->ActiveSelf());

  storeLoaded = true;
  // Runs the held callback by hand. No frame is stepped afterwards, so texts and button must be up
  // to date when it returns. The flag set above matters only to later requests.
  pending();
  EXPECT_FALSE(modal->StillLoading());
  EXPECT_EQ(modal->magicText.Get()->GetText(), "1 magic");
  EXPECT_EQ(modal->timeText.Get()->GetText(), "2 minutes");
  EXPECT_EQ(modal->priceText.Get()->GetText(), "$1.99");
  EXPECT_FALSE(buy->Find("Loading")->ActiveSelf());
  EXPECT_TRUE(buy->Find("Text")->ActiveSelf());
  EXPECT_TRUE(buy->GetComponent<platform::Button>()->IsInteractable());
}

// Runs the four purchase results through the same steps. Only success reports a purchase; the
// other three finish with nothing bought, and in every case the modal closes.
TEST_F(NarrowLossShopModalTest, HowThePurchaseEndsDecidesTheRound) {
  struct Case {
    const char* name;
    PurchaseResult result;
    const char* finish;
  };
  const Case cases[] = {
      {"bought", PurchaseResult::success, "finished bought narrowLoss"},
      {"refused by the server", PurchaseResult::notValid, "finished nothing narrowLoss"},
      {"cancelled", PurchaseResult::canceled, "finished nothing narrowLoss"},
      {"the store could not start it", PurchaseResult::failed, "finished nothing narrowLoss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One node serves all four openings, so the mark left by the previous case is cleared before
    // the next.
    node.alreadyOpened = false;
    heard.clear();
    NarrowLossShopModal* modal = Open();
    ASSERT_NE(modal, nullptr);
    modal->BuyProduct();
    // The second tap falls while the first purchase is running and must not start another: the
    // expected list has a single "buy" entry.
    modal->BuyProduct();
    End(*modal, c.result);
    EXPECT_EQ(heard, (Strings{"opened", "buy 1_magic_2_extratime_2", c.finish}));
    EXPECT_EQ(Modal(), nullptr);
  }
}

TEST_F(NarrowLossShopModalTest, ClosingItEndsTheRoundLost) {
  NarrowLossShopModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  Events::ModalChannel::AtModalTouchClose close(false);
  // Closing without buying must still announce the finish, exactly once and with nothing bought,
  // as the round waits for that outcome.
  modal->AtModalClickClose(close);
  Step(30);
  EXPECT_EQ(heard, (Strings{"opened", "finished nothing narrowLoss"}));
  EXPECT_EQ(Modal(), nullptr);
}

}  // namespace
}  // namespace Quenfold::NarrowLossShopTest
