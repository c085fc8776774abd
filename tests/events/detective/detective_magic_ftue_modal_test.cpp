/*
 * Plays the detective's magic tutorial from opening to closing on a running board and checks what
 * it blocks, shows and stores. Requests for the rules are answered by a fake events manager, and
 * the tutorial step goes to an in-memory store. Listeners on the global bus stand in for the
 * currency balance and record display changes and received packs. The board's own bus carries the
 * magic action that ends the tutorial.
 */
#include "events/detective/detective_magic_ftue_modal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/aids/input_blocker.h"
#include "board/board_fixture.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/rules/detective_magic_event_rules.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "support/fake_ftue_storage.h"
#include "support/test_game.h"

namespace Quenfold::BoardTest {
namespace {

using DashboardEvents::DetectiveMagicEventRules;
using DashboardEvents::DetectiveMagicFTUEModal;
using Blocked = InputBlocker::BlockedComponent;

// Keeps tutorial steps in a map, so a test can read back what the rules saved.
class TutorialStepStore : public FakeFtueStorage {
 public:
  // A key that was never stored reads as step 0.
  int GetStepFor(std::string_view key) const override {
    const auto found = steps.find(std::string(key));
    return found != steps.end() ? found->second : 0;
  }
  void SetStepFor(int value, std::string_view key, bool) override { steps[std::string(key)] = value; }
  std::map<std::string, int> steps;
};

class TutorialEvents : public DashboardEventsManager {
 public:
  // Answers for the detective's bundle alone; other names get null. The returned rules belong to
  // this object.
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    return bundle == DetectiveMagicEventRules::kFunctionalityBundle ? &rules : nullptr;
  }
  DetectiveMagicEventRules rules;
};

// The tutorial over a running round of one board, its rules announced by a fake events manager.
class DetectiveTutorialTest : public BoardTest {
 protected:
  DetectiveTutorialTest() {
    // The store is set before the manager is announced, so whoever receives the announcement finds
    // rules that can already read and save their step.
    events.rules.orlunFtueStorage = &steps;
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    // Answers each balance request with 4, which is where the 4 in the expected "4->5 gift" comes
    // from.
    bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        &listener, [](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(4, 0); });
    bus.AddListener<CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>>(
        &listener, [this](CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>& e) {
          // Records each display change as text, for example "4->5 gift" when the source is the
          // tutorial's reward. Other sources leave out the suffix.
          shown.push_back(std::to_string(e.oldValue) + "->" + std::to_string(e.newValue) +
                          (e.source == CurrencyUpdateSource::FTUEReward ? " gift" : ""));
        });
    bus.AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(&listener, [this](auto&) { ++packs; });
    board = MakeBoard(7);
    board->managers->AddComponent<InputBlocker>(board.get());
    game.SetUserBoard(board.get());
  }
  // The board is detached from the game while both still exist. The sticky announcement must also
  // go, because it holds a pointer to this fixture's events member and would otherwise stay on the
  // bus for later tests.
  ~DetectiveTutorialTest() override {
    game.SetUserBoard(nullptr);
    EventBus::Instance().RemoveAllListeners(&listener);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>();
  }
  // Instantiates the modal from its template and calls AtModalAttach by hand, since no modal host
  // does it here. Returns null if the template or its component is not found, so callers assert on
  // the result.
  DetectiveMagicFTUEModal* Open() {
    platform::SceneObject* root =
        platform::TemplateRegistry::Instantiate("DashboardEvents/default/detective_magic_ftue_modal", nullptr);
    auto* modal = root != nullptr ? root->GetComponentInChildren<DetectiveMagicFTUEModal>() : nullptr;
    if (modal == nullptr) return nullptr;
    Events::ModalChannel::AtModalAttach attach(nullptr);
    modal->AtModalAttach(attach);
    return modal;
  }
  // Checks who holds the lock, not just whether there is one: the owner has to be the rules object
  // itself.
  bool HeldByRules(Blocked item) {
    const std::vector<const void*> owners = board->managers->GetComponent<InputBlocker>()->LockOwners(item);
    return std::find(owners.begin(), owners.end(), static_cast<const void*>(&events.rules)) != owners.end();
  }
  // Sends the request on the board's own bus, as if it came from the magic button.
  void Magic() {
    BoardV2Channel::MagicActionEvent request(false, BoardV2Channel::MagicActionEvent::MagicAnimationStyle::FromMagicButton);
    board->myBus->Publish(request);
  }

  TutorialStepStore steps;
  TutorialEvents events;
  ListenerOwner listener;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
  TestGame game;
  std::vector<std::string> shown;
  int packs = 0;
};

TEST_F(DetectiveTutorialTest, TheTutorialShowsAFreeMagicAndEndsOnceWithTheBoardsMagic) {
  DetectiveMagicFTUEModal* tutorial = Open();
  ASSERT_NE(tutorial, nullptr);
  for (Blocked item : {Blocked::Undo, Blocked::NewGame, Blocked::Menu}) {
    EXPECT_TRUE(HeldByRules(item)) << InputBlocker::ToString(item) << ": the choice lets it go for the same owner";
  }
  EXPECT_FALSE(HeldByRules(Blocked::Magic)) << "the player's way out";

  Events::ModalChannel::AtModalInAnimationFinished in;
  // The gift, the pack message and the saved step are checked after this call, so the tutorial has
  // to be past its opening animation before the magic is used.
  tutorial->AtModalInAnimationFinished(in);
  EXPECT_EQ(shown, std::vector<std::string>{"4->5 gift"}) << "only the displays change";
  EXPECT_EQ(packs, 1);
  EXPECT_EQ(steps.GetStepFor(DetectiveMagicEventRules::kFtueKey),
            static_cast<int>(DetectiveMagicEventRules::FTUESteps::PopupSeen));
  EXPECT_TRUE(tutorial->loopTimer.IsActive());
  Step(60 * 7);
  EXPECT_TRUE(tutorial->loopTimer.IsActive()) << "the button's hint repeats until the tap";

  Magic();
  EXPECT_TRUE(tutorial->modalClosing);
  EXPECT_FALSE(tutorial->loopTimer.IsActive());
  EXPECT_FALSE(tutorial->listenersAdded);
  // The second magic and the direct Finish() come after closing has begun. The list of display
  // changes must still hold its single entry, so the gift is not shown twice.
  Magic();
  tutorial->Finish();
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace Quenfold::BoardTest
