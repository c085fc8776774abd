/*
 * Taps the cooldown buttons and compares the exact sequence of bus messages that follows, then the
 * seconds of cooldown left. The fixture plays the currency side: it answers balance checks from
 * two plain numbers and logs what the buttons send as short strings. A test creates the manager
 * with Announce, makes a button, sets the balances and the time of the loss, taps, and reads the
 * log with Sent, which also empties it. The clock stands still throughout, so remaining times are
 * exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "platform/frame/clock.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/buttons/tournament_cooldown_start_button.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_without_cooldown_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "tournaments/tournament_channel.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

// The buttons over a real manager and ticket keeper; magic and diamonds answer from `magic` and
// `diamonds`. Every message the buttons send is written down in order.
class CooldownStartButtonTest : public StorageTest {
 protected:
  static constexpr std::int64_t kNow = 1'800'000'000;

  CooldownStartButtonTest() {
    platform::Clock::SetForTests(kNow);
    Language::Create<Language>();
    // Localized values are written straight into the text as plain strings, which lets the tests
    // compare labels such as "Costs 1".
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.ToString()); });
    modules.Add(&autoOpponent);
    modules.Add(&module);
    modules.Add(&diamondsModule);
    tickets = platform::SceneObject::Create("Tickets", &engine().Root())->AddComponent<TournamentWithoutCooldownManager>();
    Step();
    IEventBus& bus = EventBus::Instance();
    // The check is answered inside the publish, so the button knows the result before its tap
    // returns. A balance equal to the price is enough.
    bus.AddListener<CurrenciesChannel::CheckAvailableCurrency<Currency::Magic>>(this, [this](auto& e) {
      sent.push_back("CheckMagic:" + std::to_string(e.amountToCheck));
      e.callback(magic >= e.amountToCheck);
    });
    bus.AddListener<CurrenciesChannel::CheckAvailableCurrency<Currency::Diamonds>>(this, [this](auto& e) {
      sent.push_back("CheckDiamonds:" + std::to_string(e.amountToCheck));
      e.callback(diamonds >= e.amountToCheck);
    });
    // A payment is logged but not taken from `magic`, so the balance stays what the test set,
    // however often a button pays.
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        this, [this](auto& e) { sent.push_back("Magic:" + std::to_string(e.quantity)); });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>>(
        this, [this](auto& e) { sent.push_back("Diamonds:" + std::to_string(e.quantity)); });
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::TournamentWithoutCooldown>>(
        this, [this](auto& e) { sent.push_back("Ticket:" + std::to_string(e.quantity)); });
    bus.AddListener<TournamentChannel::TournamentOriginChanged>(
        this, [this](auto& e) { sent.push_back("Origin:" + std::to_string(static_cast<int>(e.origin))); });
    bus.AddListener<TournamentChannel::CooldownFinished>(this, [this](auto&) { sent.push_back("CooldownFinished"); });
  }
  ~CooldownStartButtonTest() override {
    // The manager goes first, while the modules it was initialised with, the listeners and the
    // test clock are still in place.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    platform::Clock::ResetForTests();
  }

  void Announce() {
    // Kept out of the constructor so that a test can tap a button before there is a manager.
    manager = std::make_unique<TournamentManager>();
    manager->Init(&module, nullptr);
  }
  // The cooldown of a tournament lost just now.
  void LoseNow() { manager->SetCooldownTimeStarted(kNow); }

  template <class B>
  B* MakeButton() {
    auto* object = platform::SceneObject::Create("Button", &engine().Root());
    auto* button = object->AddComponent<B>();
    // The label is attached before the frame runs, so the button has it when it first writes its
    // price.
    button->costText = platform::SceneObject::Create("Cost", object)->AddComponent<platform::Text>();
    Step();
    return button;
  }
  void Tap(TournamentCooldownStartButton* button) {
    platform::PointerEventData data;
    button->OnPointerClick(data);
  }
  // Joins the log with spaces, for example "Origin:4 CheckMagic:1", and clears it, so two calls in
  // a row give the messages and then an empty string.
  std::string Sent() {
    std::string out;
    for (const auto& s : sent) out += (out.empty() ? "" : " ") + s;
    sent.clear();
    return out;
  }

  TestModuleManager modules;
  AutoOpponentQFModule autoOpponent;
  TournamentManagerQFModule module;
  DiamondsQFModule diamondsModule;
  TournamentWithoutCooldownManager* tickets = nullptr;
  std::unique_ptr<TournamentManager> manager;
  int magic = 0;
  int diamonds = 0;
  std::vector<std::string> sent;
};

TEST_F(CooldownStartButtonTest, EachWayOfEndingTheCooldownInOrder) {
  struct Case {
    const char* name;
    bool cooldownEnabled;
    bool lostNow;
    int tickets;
    int magic;
    std::string messages;
    std::int64_t remaining;
  };
  // The rows follow the order in which the button tries its ways out: no cooldown to end, then a
  // ticket, then magic. The ticket row has 5 magic too, yet expects no CheckMagic. In the last row
  // the origin is announced before the check fails, so it is sent although nothing is paid and the
  // full 900 seconds remain.
  const std::vector<Case> cases = {
      {"cooldown off", false, true, 1, 5, "CooldownFinished", 0},
      {"cooldown over", true, false, 1, 5, "CooldownFinished", 0},
      {"ticket though magic is held", true, true, 1, 5, "Origin:6 Ticket:-1 CooldownFinished", 0},
      {"magic", true, true, 0, 5, "Origin:4 CheckMagic:1 Magic:-1 CooldownFinished", 0},
      {"too little magic", true, true, 0, 0, "Origin:4 CheckMagic:1", 900},
  };
  Announce();
  auto* button = MakeButton<TournamentCooldownStartButton>();
  EXPECT_EQ(button->costText->GetText(), "Costs 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    module.cooldown_enabled.OverwriteValue(c.cooldownEnabled ? "true" : "false");
    if (c.lostNow) {
      LoseNow();
    } else {
      // 2000 seconds ago is well past the 900 second cooldown, so nothing of it is left.
      manager->SetCooldownTimeStarted(kNow - 2000);
    }
    // Tickets left by the row before are removed first. The expected results rely on the count
    // stopping at zero: from 1, taking 100 gives 0, and adding 1 gives 1, not -98.
    tickets->AddFreeTournaments(-100);
    tickets->AddFreeTournaments(c.tickets);
    magic = c.magic;
    // Throws away whatever the setup above logged, so that the comparison sees the tap alone.
    Sent();
    Tap(button);
    EXPECT_EQ(Sent(), c.messages);
    // Switched on again before the time is read, so that the 0 in the "cooldown off" row shows the
    // loss itself was cleared and not just hidden by the setting.
    module.cooldown_enabled.OverwriteValue("true");
    EXPECT_EQ(manager->GetCooldownSecondsRemained(), c.remaining);
    button->eventTrigger.reset();  // a later tap, past the throttle
  }
}

TEST_F(CooldownStartButtonTest, DiamondsAfterALossPayTheConfiguredPrice) {
  // Set before the button is made, because the label is compared right after its first frame.
  diamondsModule.cooldownQuantity.OverwriteValue("7");
  Announce();
  auto* button = MakeButton<TournamentCooldownStartButtonDiamonds>();
  button->tournamentCooldownAfterLoss = true;
  EXPECT_EQ(button->costText->GetText(), "Costs 7");
  LoseNow();
  // Exactly the price, the smallest balance that passes the check.
  diamonds = 7;
  Tap(button);
  EXPECT_EQ(Sent(), "Origin:3 CheckDiamonds:7 Diamonds:-7 CooldownFinished");
  EXPECT_EQ(manager->GetCooldownSecondsRemained(), 0);
}

TEST_F(CooldownStartButtonTest, NoManagerOrASecondTapWithinASecondDoNothing) {
  auto* button = MakeButton<TournamentCooldownStartButton>();
  Tap(button);  // raises inside the tap, which logs it
  EXPECT_EQ(Sent(), "");
  Announce();
  Step();
  LoseNow();
  magic = 5;
  // The tap without a manager may have started the throttle, which would swallow the next one as
  // the clock has not moved.
  button->eventTrigger.reset();
  Tap(button);
  Tap(button);
  // One set of messages for two taps. The balance is still 5 and an ended cooldown would answer
  // with another CooldownFinished, so it is the throttle that silences the second tap.
  EXPECT_EQ(Sent(), "Origin:4 CheckMagic:1 Magic:-1 CooldownFinished");
}

}  // namespace
}  // namespace Quenfold
