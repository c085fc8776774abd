/*
 * Exercises the magic buttons of a board: the plain one, the one that shows a quantity, and the
 * one that also follows dashboard events. The fixture starts a round on a board built without
 * magic and records what the buttons send, so a press ends in the requests list and uses up
 * nothing. Tests drive the buttons through presses, the board's own bus and the global event bus,
 * then read labels, containers, callbacks or input locks. Time matters throughout: a button drops
 * presses that come too soon, so most tests let the clock run on before pressing again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids_fixture.h"
#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "economy/shop_channel.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "platform/ui/text.h"

namespace Quenfold::AidsTest {
namespace {

using BoardV2::MagicButtonBaseBoardV2;
using BoardV2::MagicButtonWithQuantityAndEventsBoardV2;
using BoardV2::MagicButtonWithQuantityBoardV2;
using Blocked = InputBlocker::BlockedComponent;

// Events manager whose answers the tests set through plain fields. The status is returned whatever
// the value of active, so a test of "no event" has to rely on GetActiveEvent giving null.
class FakeEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override {
    // Counting the reads shows how many listeners reacted to one announcement.
    ++asked;
    return active ? &bundle : nullptr;
  }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  bool active = false;
  DashboardEvent bundle;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
  // Mutable because the const override GetActiveEvent has to count its calls.
  mutable int asked = 0;
};

class MagicButtonsTest : public AidsTest {
 protected:
  // Each magic request becomes one entry holding its drawTwoCards flag, so the size of the list
  // counts the presses that got through and an entry tells how many cards were asked for.
  MagicButtonsTest() {
    board = &MakeAidedBoard(4, Options{.magic = false});
    StartRound(*board);
    board->myBus->AddListener<BoardV2Channel::MagicActionEvent>(
        this, [this](BoardV2Channel::MagicActionEvent& e) { requests.push_back(e.drawTwoCards); });
  }
  // The listener captures this fixture, so it leaves the board's bus before the base class tears
  // down.
  void TearDown() override {
    board->myBus->RemoveAllListeners(this);
    AidsTest::TearDown();
  }

  // Builds a button on its own object under the engine root and brings it to the state after its
  // first frame. The label and callbacks are set before Init, so whatever Init or the start writes
  // or fires already finds them. The fired list may therefore hold entries before a test begins,
  // which is why tests clear it first.
  template <class Button>
  Button* MakeButton() {
    auto* object = platform::SceneObject::Create("MagicButton", &engine().Root());
    auto* button = object->AddComponent<Button>();
    // A button type that does not derive from the quantity button drops this branch at compile
    // time, so it need not have these members.
    if constexpr (std::is_base_of_v<MagicButtonWithQuantityBoardV2, Button>) {
      auto* label = platform::SceneObject::Create("Quantity", object)->AddComponent<platform::Text>();
      button->magicQuantityText = label;
      // Buttons share one list, which keeps the order of calls across them but not which button
      // made a call.
      button->onMagicQuantityUpdated.push_back([this] { fired.push_back("updated"); });
      button->onMagicQuantityAnimationFinished.push_back([this] { fired.push_back("finished"); });
    }
    button->Init(board);
    Step();  // its start
    return button;
  }
  void RunUntil(float seconds) { AidsTest::RunUntil(seconds); }
  static std::string Shown(MagicButtonWithQuantityBoardV2* button) {
    return std::string(button->magicQuantityText->GetText());
  }
  // Publishes the fake as the provider of the events manager. The message carries a pointer to a
  // fixture member, so the fake must outlive whoever keeps it.
  void AnnounceEvents() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  }

  SolitaireBoardModel* board = nullptr;
  std::vector<bool> requests;
  std::vector<std::string> fired;
  FakeEvents events;
};

// The expected counts bracket each throttle time: the plain button's lies between 0.5 s and 1.1 s,
// the events button's between 1.1 s and 1.3 s. A gap of 1.1 s thus passes on the first and is
// dropped on the second.
TEST_F(MagicButtonsTest, ClicksInsideTheThrottleTimeAreDropped) {
  auto* plain = MakeButton<MagicButtonBaseBoardV2>();
  auto* withEvents = MakeButton<MagicButtonWithQuantityAndEventsBoardV2>();
  struct Case {
    MagicButtonBaseBoardV2* button;
    float gap;
    std::size_t requests;
  };
  for (Case c : {Case{plain, 0.5f, 1}, Case{plain, 1.1f, 2}, Case{withEvents, 1.1f, 1}, Case{withEvents, 1.3f, 2}}) {
    requests.clear();
    // Two seconds are longer than either throttle, so the first press of a case is never swallowed
    // by the last press of the case before.
    RunUntil(Now() + 2.0f);
    c.button->OnClick();
    RunUntil(Now() + c.gap);
    c.button->OnClick();
    EXPECT_EQ(requests.size(), c.requests) << c.gap;
  }
}

// Both the bundle and the status count: magic_almighty asks for two cards only while Active, and
// before or after the event it falls back to the default look. magic_discover changes the look but
// still asks for one card, and an unknown bundle changes neither.
TEST_F(MagicButtonsTest, TheMagicEventsDecideTheLookAndTwoCardsPerPress) {
  auto* button = MakeButton<MagicButtonWithQuantityAndEventsBoardV2>();
  platform::SceneObject* object = button->GetSceneObject();
  auto container = [&](const char* name) {
    auto* made = platform::SceneObject::Create(name, object);
    return made;
  };
  button->defaultImageContainer = container("default");
  button->eventActiveMagicAlmightyContainer = container("almighty");
  button->eventActiveMagicDiscoverContainer = container("discover");  // the extra containers stay missing
  AnnounceEvents();
  struct Case {
    const char* bundle;
    DashboardEvent::Status status;
    bool twoCards;
    const char* look;
  };
  for (Case c : {Case{"magic_almighty", DashboardEvent::Status::Active, true, "almighty"},
                 Case{"magic_almighty", DashboardEvent::Status::PreEvent, false, "default"},
                 Case{"magic_almighty", DashboardEvent::Status::PostEvent, false, "default"},
                 Case{"magic_discover", DashboardEvent::Status::Active, false, "discover"},
                 Case{"other", DashboardEvent::Status::Active, false, "default"}}) {
    events.active = true;
    events.bundle.functionalityBundle = c.bundle;
    events.status = c.status;
    // The fake is changed in place, which a button cannot notice, so the fields are set first and
    // this message then makes it read them again.
    EventBus::Instance().Publish(DashboardEventsChannel::EventStatusChanged());
    for (const char* look : {"default", "almighty", "discover"}) {
      EXPECT_EQ(object->Find(look)->ActiveSelf(), std::string(look) == c.look) << c.bundle << " " << look;
    }
    requests.clear();
    // Longer than the events button's throttle, so each case's press gets through.
    RunUntil(Now() + 1.5f);
    button->OnClick();
    // An assertion that stops the test, as the next line reads the first entry.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], c.twoCards) << c.bundle;
  }
}

// MakeButton calls Init once and the loop three times more. Were each call to add another
// listener, a single announcement would be answered four times instead of once.
TEST_F(MagicButtonsTest, ASetUpAgainAtEachRoundHearsTheEventsManagerOnce) {
  auto* button = MakeButton<MagicButtonWithQuantityAndEventsBoardV2>();
  for (int round = 0; round < 3; ++round) button->Init(board);
  events.asked = 0;
  AnnounceEvents();
  EXPECT_EQ(events.asked, 1);
}

// Follows one balance through two buttons: 3 at the start, 8 after buying 5, 7 after a spend, then
// 12 when set outright. The events button holds back a gain from the shop until the fly-in ends,
// while the plain quantity button shows it at once.
TEST_F(MagicButtonsTest, ABoughtBalanceShowsOnlyAfterTheFlyIn) {
  auto* withEvents = MakeButton<MagicButtonWithQuantityAndEventsBoardV2>();
  auto* quantity = MakeButton<MagicButtonWithQuantityBoardV2>();
  EXPECT_EQ(Shown(withEvents), "3");
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(5, CurrencyUpdateSource::Shop));
  EXPECT_EQ(Shown(withEvents), "3") << "waits for the fly-in";
  EXPECT_EQ(Shown(quantity), "8");
  // Drops the calls from set-up and from the purchase, so the list below holds only what the
  // fly-in causes.
  fired.clear();
  EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>());
  EXPECT_EQ(Shown(withEvents), "8");
  // Both buttons fire their finish on the fly-in; the events button then its update.
  EXPECT_EQ(fired, (std::vector<std::string>{"finished", "updated", "finished"}));
  fired.clear();
  RunUntil(Now() + 0.8f);
  EXPECT_EQ(fired, std::vector<std::string>{"finished"}) << "0.75 s later";

  // A spend shows at once on both.
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(-1, CurrencyUpdateSource::InGame));
  EXPECT_EQ(Shown(withEvents), "7");
  EXPECT_EQ(Shown(quantity), "7");
  // This message sets a balance instead of adding to it, so 7 becomes 12 and not 19. The one for
  // coins that follows must leave the magic label at 12.
  EventBus::Instance().Publish(CurrenciesChannel::SetAvailableCurrencyByName(
      CurrencyName::Magic, 12, magicKeeper.GetCurrentTimestamp(), CurrencyUpdateSource::DXL));
  EventBus::Instance().Publish(CurrenciesChannel::SetAvailableCurrencyByName(
      CurrencyName::Coins, 99, magicKeeper.GetCurrentTimestamp(), CurrencyUpdateSource::DXL));
  EXPECT_EQ(Shown(quantity), "12");
  EXPECT_EQ(quantity->lastMagicValue, 12);
}

// The blocker is checked for Magic and Shop because an ordinary shop locks both. The piggy-bank
// info shop is ignored on opening and also on closing: its finish arrives while the other shop is
// still open and must not release that shop's lock.
TEST_F(MagicButtonsTest, ShopsLockOrDisableTheInputs) {
  auto* locking = MakeButton<MagicButtonWithQuantityBoardV2>();
  InputBlocker* blocker = Blocker(*board);
  auto piggyInfo = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::diamondsPiggyBankCurrencyInfoShop());
  auto magicShop = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::defaultShop());
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(piggyInfo));
  EXPECT_TRUE(blocker->CanClick(Blocked::Magic)) << "the piggy-bank info shop changes nothing";
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(magicShop));
  EXPECT_FALSE(blocker->CanClick(Blocked::Magic));
  EXPECT_FALSE(blocker->CanClick(Blocked::Shop));
  requests.clear();
  locking->OnClick();
  EXPECT_TRUE(requests.empty()) << "a locked input ignores the press";
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(piggyInfo));
  EXPECT_FALSE(blocker->CanClick(Blocked::Magic));
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(magicShop));
  EXPECT_TRUE(blocker->CanClick(Blocked::Magic));

  // With the flag off, an open shop makes the button Unclickable, and closing it brings Unlocked.
  // The convert messages carry no shop model, yet run through the same two states.
  locking->disableVisuallyInShop = false;
  std::vector<InputBlocker::State> states;
  blocker->AddStatusChangedListener(this, [&](Blocked item, InputBlocker::State s) {
    // Other inputs may change state along with Magic, so only Magic's changes are kept.
    if (item == Blocked::Magic) states.push_back(s);
  });
  EventBus::Instance().Publish(ShopChannel::ConvertDuringRoundOpened());
  EventBus::Instance().Publish(ShopChannel::ConvertDuringRoundFinished());
  EXPECT_EQ(states, (std::vector{InputBlocker::State::Unclickable, InputBlocker::State::Unlocked}));
  // The listener writes to a local vector, so it must be gone before the test returns.
  blocker->RemoveStatusChangedListener(this);
}

TEST_F(MagicButtonsTest, TheGlowAnswersWhetherItWasRunning) {
  auto* button = MakeButton<MagicButtonBaseBoardV2>();
  std::vector<bool> answers;
  std::vector<HintPowerUp::HintType> started;
  board->myBus->AddListener<BoardChannel::HintAnimationStart>(
      this, [&](BoardChannel::HintAnimationStart& e) { started.push_back(e.type); });
  // Cancelling calls back with whether the glow was running. Nothing has been animated yet, so the
  // first answer is false; the second cancel, after the start, gives true.
  board->myBus->Publish(BoardV2Channel::CancelMagicButtonHint([&](bool running) { answers.push_back(running); }));
  board->myBus->Publish(BoardV2Channel::AnimateMagicButtonHint());
  EXPECT_TRUE(button->hintAnimationRunning);
  board->myBus->Publish(BoardV2Channel::CancelMagicButtonHint([&](bool running) { answers.push_back(running); }));
  EXPECT_EQ(answers, (std::vector{false, true}));
  EXPECT_EQ(started, std::vector{HintPowerUp::HintType::Magic});
}

// Two presses with different obstacles: the first goes through although Magic is locked, the
// second finds no board, so it logs a warning and sends nothing.
TEST_F(MagicButtonsTest, APressWithoutARunningBoardOnlyWarns) {
  auto* button = MakeButton<BoardV2::DebugMagicButtonWithQuantityAndEventsBoardV2>();
  Blocker(*board)->LockItem(Blocked::Magic, this);
  button->OnClick();
  EXPECT_EQ(requests.size(), 1u) << "the debug button ignores the input blocker";
  button->myBoard = nullptr;
  // Lets the throttle run out, so that the missing board and not the throttle stops this press.
  RunUntil(Now() + 1.5f);
  button->OnClick();
  EXPECT_TRUE(logs.Contains("Game is not running but Magic is pressed."));
  EXPECT_EQ(requests.size(), 1u);
}

// It finds the button the scene walk finds: the first one down active objects, none when the
// only one is hidden, destroyed or out of the scene.
TEST_F(MagicButtonsTest, FindInSceneAgreesWithTheSceneWalk) {
  using Make = void (*)(platform::SceneObject& root);
  const struct {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing and get the case's root
    // passed in.
    Make make;
    bool found;
  } cases[] = {
      {"none", [](platform::SceneObject&) {}, false},
      {"one", [](platform::SceneObject& root) {
         platform::SceneObject::Create("Button", &root)->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
       }, true},
      {"under a hidden parent", [](platform::SceneObject& root) {
         auto* parent = platform::SceneObject::Create("Hidden", &root);
         platform::SceneObject::Create("Button", parent)->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
         // The button's own object stays switched on here; only its parent hides it, so checking
         // the object's own flag would not be enough.
         parent->SetActive(false);
       }, false},
      {"hidden itself", [](platform::SceneObject& root) {
         auto* object = platform::SceneObject::Create("Button", &root);
         object->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
         object->SetActive(false);
       }, false},
      {"destroyed", [](platform::SceneObject& root) {
         auto* object = platform::SceneObject::Create("Button", &root);
         object->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
         platform::SceneObject::DestroyImmediate(object);
       }, false},
      {"one shown of two", [](platform::SceneObject& root) {
         auto* hidden = platform::SceneObject::Create("Hidden", &root);
         hidden->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
         hidden->SetActive(false);
         platform::SceneObject::Create("Shown", &root)->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
       }, true},
      {"the second made comes first", [](platform::SceneObject& root) {
         // Creation order and tree order differ: the button under Second is made first, but the
         // walk goes down into First before it reaches Second. A lookup that returned the earliest
         // made button would fail the comparison with the walk.
         auto* first = platform::SceneObject::Create("First", &root);
         platform::SceneObject::Create("Second", &root)->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
         platform::SceneObject::Create("Button", first)->AddComponent<MagicButtonWithQuantityAndEventsBoardV2>();
       }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* scene = platform::SceneObject::Create("Case", &engine().Root());
    c.make(*scene);
    MagicButtonWithQuantityAndEventsBoardV2* walked =
        engine().Root().GetComponentInChildren<MagicButtonWithQuantityAndEventsBoardV2>();
    EXPECT_EQ(MagicButtonWithQuantityAndEventsBoardV2::FindInScene(), walked);
    EXPECT_EQ(walked != nullptr, c.found);
    // The walk starts at the engine root, so buttons left over from one case would be found in the
    // next.
    platform::SceneObject::DestroyImmediate(scene);
  }
}

}  // namespace
}  // namespace Quenfold::AidsTest
