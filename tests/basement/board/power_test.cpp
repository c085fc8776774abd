/*
 * Checks how the power manager changes the stored power and when it opens the refill shop, ends
 * the round or lets it go on. The fixture starts a round with 50 power, and tests then call the
 * manager directly or publish the events it listens to. Results are read from the storage, from
 * counters fed by the shared event bus, and from the endings sent on the board's own bus. Shop
 * openings and the charge after a win are delayed, so those tests tick the engine before they
 * look.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_fixture.h"
#include "basement/board/basement_power.h"
#include "basement/board/basement_tutorial.h"
#include "basement/power/power_shop_model.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus_weak.h"
#include "economy/shop_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "round/game_channel.h"
#include "support/fake_end_game_result.h"
#include "support/fake_ftue_storage.h"
#include "support/test_module_manager.h"
#include "tournaments/navigation_channel_tournament.h"

namespace {

using namespace BasementTesting;
using BoardV2::LightCard;
using Kind = LightCard::LightType;

// Keeps the current step and, in order, the values written to it, so a test can tell a step that
// was written from one that was already there.
class PowerSteps : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view) const override { return step; }
  void SetStepFor(int value, std::string_view, bool) override {
    step = value;
    written.push_back(value);
  }
  int step = 0;
  std::vector<int> written;
};

// The power manager and the tutorial of an active Flash run, a round started on a board with its
// auto-win component, and what they publish recorded.
class BasementPowerTest : public BasementTest {
 protected:
  BasementPowerTest() {
    modules.Add(&module);
    Start();
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&steps));
    bus.AddListener<NavigationChannel::Open>(&records, [this](NavigationChannel::Open& e) {
      if (dynamic_cast<BasementNavigationChannel::PowerShopMetaScreen*>(e.screen.get())) ++shops;
      if (dynamic_cast<BasementNavigationChannel::TutorialPopup*>(e.screen.get())) ++popups;
    });
    bus.AddListener<GameChannel::PauseGame>(&records, [this](auto&) { ++pauses; });
    bus.AddListener<GameChannel::ResumeGame>(&records, [this](auto&) { ++resumes; });
    bus.AddListener<BasementChannel::GeneratorFixed>(&records, [this](auto&) { ++fixed; });
    bus.AddListener<BasementChannel::UpdatePowerFromCharger>(&records, [this](auto&) { ++charges; });
    board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    board->managers->AddComponent<BoardV2::AutoWinBoardV2>(board.get());
    // The tests set the board by hand. It needs the auto-win component added above, or penalties
    // are not applied.
    power.myBoard = board.get();
    // The round ends on the user board's own bus.
    board->myBus->AddListener<BoardChannel::UserFinishedGame>(&records, [this](BoardChannel::UserFinishedGame& e) {
      // An ending without a custom result is recorded as Won, so LosePower in the list was named
      // by the sender.
      endings.push_back(e.customResultType.value_or(ResultType::Won));
    });
    // Set before the round starts, because a start at 0 power would open the refill shop and
    // disturb the counters.
    storage->SetHealthPoints(50);
    StartRound();
  }
  ~BasementPowerTest() override {
    // The board is declared after the power manager and is therefore destroyed before it; clearing
    // the pointer keeps the manager from holding a dead board.
    power.myBoard = nullptr;
    // The listeners capture this fixture, so they are removed before its counters go away.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&records));
  }

  void StartRound() {
    EventBus::Instance().Publish(std::make_shared<GameChannel::StartGame>(std::vector<IRoundPlayer*>{}, boardBus, nullptr));
  }
  // The card is initialised with value 0, so what the manager gives comes from the storage's tiers
  // and not from the card. A new card is made per call, since a consumed one has no effect.
  void Consume(Kind kind) {
    LightCard card(nullptr, 1);
    card.InitCard(kind, 0);
    power.ConsumeLightCard(card);
  }
  // Reports that the shop closed but adds no power, even when purchased is true. A test sets the
  // power first to stand for what the purchase gave.
  void CloseShop(bool purchased, bool second = false, bool manual = false) {
    auto shop = std::make_shared<PowerShopModel>();
    shop->isSecondModal = second;
    shop->openedManually = manual;
    EventBus::Instance().Publish(std::make_shared<ShopChannel::ShopModalFinished>(shop, purchased));
  }
  void Wait(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine().Tick(0.05f);
  }

  TestModuleManager modules;
  PowerSteps steps;
  BasementTutorial tutorial;
  BasementPower power;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
  std::shared_ptr<IEventBus> boardBus = EventBusWeak::Create();
  int shops = 0, popups = 0, pauses = 0, resumes = 0, fixed = 0, charges = 0;
  std::vector<ResultType> endings;
};

TEST_F(BasementPowerTest, LightCardsGivePowerAndItems) {
  // The fixture's run is a Flash one, so the event and the stored type are both switched to Quick,
  // whose maximum is 75 here.
  events.Run("basement_1_quick");
  storage->SetEventType(BasementPlayerStorage::EventType::Quick);
  storage->SetHealthPointsFromItemTier(2);
  storage->SetHealthPoints(10);
  Consume(Kind::Battery);
  EXPECT_EQ(storage->GetHealthPoints(), 32);  // 8 + 2 x 7
  // 70 + 22 would be 92, so the cap decides the result.
  storage->SetHealthPoints(70);
  Consume(Kind::Battery);
  EXPECT_EQ(storage->GetHealthPoints(), 75);  // capped at the lamp's maximum

  EXPECT_FALSE(power.HasFoundItemThisRound(BasementInventoryItem::Charger));
  Consume(Kind::Charger);
  EXPECT_TRUE(storage->GetChargerUnlocked());
  EXPECT_TRUE(power.HasFoundItemThisRound(BasementInventoryItem::Charger));
  storage->SetHealthPoints(3);
  Consume(Kind::Lamp);
  EXPECT_EQ(storage->GetHealthPoints(), 75);
  EXPECT_TRUE(power.HasFoundItemThisRound(BasementInventoryItem::Lamp));
  // Batteries were consumed in this round too, but they are not remembered as found items.
  EXPECT_FALSE(power.HasFoundItemThisRound(BasementInventoryItem::Battery));

  // A card already marked consumed must not refill the power a second time: it stays at 3 instead
  // of rising to 75.
  LightCard spent(nullptr, 2);
  spent.InitCard(Kind::Lamp, 0);
  spent.consumed = true;
  storage->SetHealthPoints(3);
  power.ConsumeLightCard(spent);
  EXPECT_EQ(storage->GetHealthPoints(), 3);

  // A new round forgets what the last one found.
  StartRound();
  EXPECT_FALSE(power.HasFoundItemThisRound(BasementInventoryItem::Lamp));
}

TEST_F(BasementPowerTest, TheLastGeneratorPartPassesTheCheckpointOnce) {
  struct Case {
    const char* name;
    int stepBefore;
    std::vector<int> written;
  };
  const Case cases[] = {
      {"while the tutorial runs", 5, {6, 7}},
      // A later run whose tutorial was not repeated still passes the checkpoint and completes its event.
      {"after the tutorial", 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the counter, the written steps and the checkpoint are put
    // back for each.
    fixed = 0;
    steps.step = c.stepBefore;
    steps.written.clear();
    events.Run("basement_1_flash");
    storage->SetEventSlug("basement-slug");
    storage->SetPassedCheckpoint(false);
    storage->SetGeneratorParts(3);
    // With 3 parts stored, the first card leaves the checkpoint closed and the second passes it.
    Consume(Kind::Generator);
    EXPECT_FALSE(storage->GetPassedCheckpoint());
    Consume(Kind::Generator);
    EXPECT_TRUE(storage->GetPassedCheckpoint());
    EXPECT_TRUE(events.event->IsEventCompletedByUser());
    EXPECT_EQ(fixed, 1);
    // Starting from step 5 the tutorial is moved to 6 and then 7; starting from 7 nothing is
    // written, yet the checkpoint is passed all the same.
    EXPECT_EQ(steps.written, c.written);
    // A part beyond the last only counts.
    Consume(Kind::Generator);
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(storage->GetGeneratorParts(), 5);
  }
}

TEST_F(BasementPowerTest, APenaltyDrainsPowerAndOpensTheShopAtZero) {
  steps.step = 7;  // tutorial off for this event: the shop opens from the first time
  // Draws on floor 1 are free, so the power stays at 50. On floor 5 below, a penalty costs 3.
  storage->round = 1;
  power.ApplyPenalty();
  EXPECT_EQ(storage->GetHealthPoints(), 50);

  storage->round = 5;
  storage->SetHealthPoints(10);
  power.ApplyPenalty();
  EXPECT_EQ(storage->GetHealthPoints(), 7);
  EXPECT_EQ(pauses, 0);

  // 2 - 3 stops at 0. Reaching 0 pauses the game within the call, while the shop opens on a later
  // tick, hence the wait before counting it.
  storage->SetHealthPoints(2);
  power.ApplyPenalty();
  EXPECT_EQ(storage->GetHealthPoints(), 0);
  EXPECT_EQ(pauses, 1);
  Wait(0.05f);
  EXPECT_EQ(shops, 1);

  // Without its auto-win component the board takes no penalty.
  storage->SetHealthPoints(10);
  power.myBoard = nullptr;
  power.ApplyPenalty();
  EXPECT_EQ(storage->GetHealthPoints(), 10);
}

TEST_F(BasementPowerTest, ARoundStartingWithoutPowerOpensTheShopAfterAMoment) {
  storage->SetHealthPoints(0);
  StartRound();
  // The delay lies between 0.25 s and 0.35 s; both sides are checked, so neither an immediate nor
  // a much later opening passes.
  Wait(0.25f);
  EXPECT_EQ(shops, 0);
  Wait(0.1f);
  EXPECT_EQ(shops, 1);
}

TEST_F(BasementPowerTest, OnlyTheDueEmptyPowerPopupHoldsTheShopBack) {
  events.event->hasFTUE = true;
  steps.step = 2;
  struct Case {
    int powerStep;
    int shops;
  };
  // Power that reaches 0 before the low-power step opens the shop; at step 2 the popup ends the round.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.powerStep);
    // Clears the step left by the previous case before storing this one.
    tutorial.ClearPowerFTUEStep();
    tutorial.SavePowerFTUEStep(c.powerStep);
    shops = 0;
    storage->SetHealthPoints(0);
    // Called directly, without a penalty, so the stored power step is what differs between the
    // cases.
    power.OpenRefillShop(false);
    Wait(0.05f);
    EXPECT_EQ(shops, c.shops);
  }
}

TEST_F(BasementPowerTest, ClosingTheRefillShopResumesWaitsForTheSecondOfferOrEndsTheRound) {
  // Floor 4, no generator found, the lamp waiting for floor 7 and the charger open: the second offer follows.
  storage->round = 4;
  storage->SetMaxHealthPointsTier(3);
  storage->SetHealthPoints(0);
  // Declining the first offer ends nothing as long as a second one is due; declining that second
  // one ends the round with LosePower.
  CloseShop(false);
  EXPECT_TRUE(endings.empty());
  CloseShop(false, true);
  EXPECT_EQ(endings, std::vector<ResultType>{ResultType::LosePower});

  CloseShop(false, false, true);  // opened from the battery: nothing ends
  EXPECT_EQ(endings.size(), 1u);

  // After a purchase the power decides: with 30 the game resumes, while with 0 the round ends
  // although something was bought.
  storage->SetHealthPoints(30);
  CloseShop(true);
  EXPECT_EQ(resumes, 1);
  storage->SetHealthPoints(0);
  CloseShop(true);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(endings.size(), 2u);

  // Outside an active basement the shop's closing is not the run's.
  transition.complete = false;
  // The same call ended the round above; with the transition incomplete it is ignored.
  CloseShop(false, true);
  EXPECT_EQ(endings.size(), 2u);
}

TEST_F(BasementPowerTest, AWonRoundChargesTheBatteryBeforeItGoesOn) {
  storage->round = 3;
  storage->SetChargerUnlocked(true);
  storage->SetHealthPoints(40);
  int continued = 0;
  auto won = std::make_shared<FakeEndGameResult>(ResultType::Won);
  EventBus::Instance().Publish(std::make_shared<BasementChannel::RestorePlayerPower>([&] { ++continued; }, won));
  Wait(0.15f);
  EXPECT_EQ(charges, 1);
  // The event alone sends the charger's animation on its way without adding power; this call adds
  // it.
  power.RegeneratePowerAfterWin();
  EXPECT_EQ(storage->GetHealthPoints(), 65);  // 40 + 25
  // Brings the total to 2.0 s, with the callback still held back. It comes within the next 0.3 s.
  Wait(1.85f);
  EXPECT_EQ(continued, 0);
  Wait(0.3f);
  EXPECT_EQ(continued, 1);

  // At full power, on floor 1, without the charger or after a loss it goes on at once.
  storage->SetHealthPoints(100);
  EventBus::Instance().Publish(std::make_shared<BasementChannel::RestorePlayerPower>([&] { ++continued; }, won));
  // No tick is needed here: the callback has run by the time Publish returns.
  EXPECT_EQ(continued, 2);
  storage->SetHealthPoints(40);
  auto lost = std::make_shared<FakeEndGameResult>(ResultType::Lost);
  EXPECT_FALSE(power.CanChargeBattery(lost.get()));
  // Shows that a win can charge in this state, so the refusals around it come from the one thing
  // changed: the result, the floor or the charger.
  EXPECT_TRUE(power.CanChargeBattery(won.get()));
  storage->round = 1;
  EXPECT_FALSE(power.CanChargeBattery(won.get()));
  storage->round = 3;
  storage->SetChargerUnlocked(false);
  EXPECT_FALSE(power.CanChargeBattery(won.get()));
}

TEST_F(BasementPowerTest, ALostRoundAfterTheEventResetsTheRun) {
  storage->round = 9;
  auto lost = std::make_shared<FakeEndGameResult>(ResultType::LosePower);
  EventBus::Instance().Publish(std::make_shared<NavigationChannelTournament::TournamentRoundEnd>(lost, 9, nullptr));
  // The round number is kept after the loss because the event is still active; once its status is
  // PostEvent, the same loss sets it back to 1.
  EXPECT_EQ(storage->GetRound(), 9);  // the event still runs: the upgrade choice comes first
  events.status = DashboardEvent::Status::PostEvent;
  EventBus::Instance().Publish(std::make_shared<NavigationChannelTournament::TournamentRoundEnd>(lost, 9, nullptr));
  EXPECT_EQ(storage->GetRound(), 1);
}

}  // namespace
