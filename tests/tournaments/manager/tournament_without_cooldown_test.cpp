/*
 * Drives the ticket balance through bus messages and checks the stored value, the callback answers
 * and the number on screen. The fixture puts one keeper component in the scene and steps once
 * before a test body runs. The tests then publish a request and read the callback's result on the
 * next line, so they rely on the bus answering within Publish. A rising number on the display
 * needs further frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "tournaments/manager/tournament_without_cooldown_manager.h"
#include "tournaments/manager/tournaments_fixture.h"
#include "tournaments/manager/tournaments_wncd_balance_vm.h"

namespace Quenfold::TournamentsTest {
namespace {

using Ticket = Currency::TournamentWithoutCooldown;
using Key = TournamentWithoutCooldownManager;

class TicketsTest : public TournamentsTest {
 protected:
  TicketsTest() {
    keeper = platform::SceneObject::Create("Tickets", &engine().Root())->AddComponent<TournamentWithoutCooldownManager>();
    Step();
  }
  IEventBus& bus() { return EventBus::Instance(); }
  TournamentWithoutCooldownManager* keeper = nullptr;
};

TEST_F(TicketsTest, AFreshReadStoresZeroAndChecksSayNo) {
  EXPECT_FALSE(QFPlayerPrefs::HasKey(Key::kQuantityKey));
  // The empty optional tells a missing answer from a negative one: with no reply it stays empty,
  // and the comparison with false fails.
  std::optional<bool> has;
  bus().Publish(CurrenciesChannel::CheckAvailableCurrency<Ticket>([&](bool yes) { has = yes; }));
  EXPECT_EQ(has, false);
  EXPECT_TRUE(QFPlayerPrefs::HasKey(Key::kQuantityKey));
  // A missing key would give back the fallback of -1, so 0 here can only be a stored value.
  EXPECT_EQ(QFPlayerPrefs::GetPref(Key::kQuantityKey, -1), 0);
}

TEST_F(TicketsTest, UpdatesFloorAtZeroAndAnswerTheNewBalance) {
  keeper->AddFreeTournaments(2);
  std::optional<int> answered;
  // 2 - 5 would be -3, but the balance stops at 0 and the callback gets that 0, not the requested
  // change. The gain of 3 below then gives 3, where a hidden debt would have left 0.
  bus().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Ticket>(-5, CurrencyUpdateSource::ClearCooldown,
                                                                    [&](int balance, std::int64_t) { answered = balance; }));
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(keeper->GetAvailableFreeTournaments(), 0);
  bus().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Ticket>(3, CurrencyUpdateSource::Reward));
  std::optional<int> read;
  bus().Publish(CurrenciesChannel::GetAvailableCurrency<Ticket>([&](int balance, std::int64_t) { read = balance; }));
  EXPECT_EQ(read, 3);
}

TEST_F(TicketsTest, ByNameAnswersOnlyForTheTicketCurrency) {
  keeper->AddFreeTournaments(4);
  // For the other two currencies the keeper must stay silent, not answer 0, so the optional has to
  // remain empty.
  for (CurrencyName name : {CurrencyName::TournamentWithoutCooldown, CurrencyName::Diamonds, CurrencyName::Magic}) {
    std::optional<int> answered;
    bus().Publish(CurrenciesChannel::GetAvailableCurrencyByName(name, [&](int balance, std::int64_t) { answered = balance; }));
    EXPECT_EQ(answered.has_value(), name == CurrencyName::TournamentWithoutCooldown) << static_cast<int>(name);
  }
  EXPECT_EQ(static_cast<int>(CurrencyName::TournamentWithoutCooldown), 3);
}

TEST_F(TicketsTest, TheDisplayDropsAtOnceAndCountsGainsUp) {
  keeper->AddFreeTournaments(5);
  auto* root = platform::SceneObject::Create("Display", &engine().Root());
  auto* text = platform::SceneObject::Create("Amount", root)->AddComponent<platform::Text>();
  auto* display = root->AddComponent<TournamentsWNCDBalanceVM>();
  display->amount = text;
  Step();
  EXPECT_EQ(display->manager, keeper);
  EXPECT_EQ(text->GetText(), "5");
  bus().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Ticket>(-1, CurrencyUpdateSource::ClearCooldown));
  EXPECT_EQ(text->GetText(), "4");
  bus().Publish(ShopChannel::CurrencyPackReceived<Ticket>({0, 0, 0}));
  bus().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Ticket>(3, CurrencyUpdateSource::Reward));
  EXPECT_EQ(text->GetText(), "4");  // the count-up has not run yet
  // The gain climbs from 4 to 7 over several frames; 120 steps leave it time to finish.
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_EQ(text->GetText(), "7");
}

TEST_F(TicketsTest, DebugCommandsOnlyInDevelopmentBuilds) {
  for (bool debug : {false, true}) {
    platform::Application::SetDebugBuildForTests(debug);
    std::vector<std::string> names;
    bus().AddListener<DebugChannel::AddDebugFunction>(this, [&](DebugChannel::AddDebugFunction& e) {
      names.push_back(e.name);
      // Running the command while it is being registered adds one ticket to a balance of 0, which
      // the debug pass checks below.
      if (e.name == "TWNCD/TWNCD +1") e.function();
    });
    platform::SceneObject::Create("Debug", &engine().Root())->AddComponent<TournamentWithoutCooldownDebug>();
    Step();
    // The listener holds a reference to names, which dies with this pass, so it must go before the
    // next pass registers its own.
    bus().RemoveAllListeners(static_cast<const void*>(this));
    if (debug) {
      EXPECT_EQ(names, (std::vector<std::string>{"TWNCD/Clear TWNCD", "TWNCD/TWNCD +1", "TWNCD/TWC +10"}));
      EXPECT_EQ(keeper->GetAvailableFreeTournaments(), 1);
    } else {
      EXPECT_TRUE(names.empty());
    }
  }
  // The flag is static and outlives the fixture; left on, it would change what later tests in the
  // same process see.
  platform::Application::SetDebugBuildForTests(false);
}

}  // namespace
}  // namespace Quenfold::TournamentsTest
