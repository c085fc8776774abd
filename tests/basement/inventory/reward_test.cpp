/*
 * Exercises the reward modal, which pays magic on opening and turns to its second page once the
 * magic has landed, along with the scraps popup and the dashboard card. The fixture puts its own
 * storage and transition manager in the global places and records payments and fly-ins that pass
 * over the event bus. Modals are opened through navigation, and the landing is played by
 * publishing the finished event or by letting enough time pass. The card tests go without
 * navigation: they build the card by hand and give it a fake events manager.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/inventory/basement_event_card.h"
#include "basement/inventory/basement_reward_modal.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/texts/basement_localizations.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/shop_channel.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"

namespace Quenfold {
namespace {

using Testing::NavigationTest;
using RewardSkin = BasementPlayerStorage::EventSkin;
using EventStatus = DashboardEvent::Status;

class RewardRun : public BasementPlayerStorage {
 public:
  explicit RewardRun(BasementQFModule* module) : BasementPlayerStorage(module) {}
  bool IsActive() const override { return true; }
};

// Supplies a settable status and null for the event and its manager, so the card is tested on the
// status alone.
class RewardEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return nullptr; }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  DashboardEvent::Status status = EventStatus::Active;
};

class RewardMove : public BasementTransitionManager {
 public:
  // Whether the player has moved into the basement; the card asks for this while the event is
  // running.
  bool IsTransitionToBasementComplete() const override { return complete; }
  bool complete = true;
};

// The reward modal and the scraps popup over an active quick run in English.
class RewardTest : public NavigationTest {
 protected:
  RewardTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    BasementQFModule::runSpeed = [] { return BasementEventType::Quick; };
    BasementPlayerStorage::SetInstance(&storage);
    BasementTransitionManager::SetInstance(&move);
    storage.SetEventType(BasementEventType::Quick);
    storage.SetEventSkin(RewardSkin::Basement);
    storage.SetRound(9);
    // Ahead of the current round 9, so the card's "-12" proves that it shows the best floor and
    // not the current one.
    storage.SetBestRound(12);
    BuildNavigationScene();
    BasementRewardModal::Register(*bundle);
    ScrapsInfoPopupModal::Register(*bundle);
    IEventBus& bus = EventBus::Instance();
    // Payments and fly-ins are recorded apart, because they happen at different moments: the
    // payment on opening, the fly-in on the claim.
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        this, [this](CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>& e) { paid.push_back(e.quantity); });
    bus.AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto&) { ++flights; });
    flow->registrations = {{BasementRewardNode::kScreenName, &rewardNode}, {ScrapsInfoPopupNode::kScreenName, &scrapsNode}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  void TearDown() override {
    // Released before the base class takes down what the manager was set up on.
    manager.reset();
    NavigationTest::TearDown();
  }
  ~RewardTest() override {
    // Both global pointers refer to members of this fixture and would dangle once it is gone.
    BasementTransitionManager::SetInstance(nullptr);
    BasementPlayerStorage::SetInstance(nullptr);
    BasementQFModule::runSpeed = nullptr;
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  // Without an argument the node decides by the generator's parts. The tests pass true, which
  // opens the modal whatever the parts are.
  BasementRewardModal* OpenReward(std::any args = {}) {
    EventBus::Instance().Publish(
        NavigationChannel::Open(std::make_shared<BasementNavigationChannel::RewardScreen>(QFScreen::ScreenType::Modal), std::move(args)));
    Step(20);
    return root->GetComponentInChildren<BasementRewardModal>();
  }
  ScrapsInfoPopupModal* OpenScrapsInfo() {
    EventBus::Instance().Publish(
        NavigationChannel::Open(std::make_shared<BasementNavigationChannel::ScrapsInfoPopupScreen>(QFScreen::ScreenType::Modal)));
    Step(20);
    return root->GetComponentInChildren<ScrapsInfoPopupModal>();
  }
  // Calls the modal's own handler, which may refuse; the frames let a permitted close finish
  // before the caller looks.
  void ClickOverlay(BasementRewardModal& modal) {
    Events::ModalChannel::AtModalClickOverlay click;
    modal.AtModalClickOverlay(click);
    Step(20);
  }

  BasementQFModule module;
  RewardRun storage{&module};
  RewardMove move;
  RewardEvents events;
  BasementRewardNode rewardNode;
  ScrapsInfoPopupNode scrapsNode;
  std::vector<int> paid;
  int flights = 0;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(RewardTest, TheArgumentDecidesElseTheGeneratorMustBeComplete) {
  const int all = storage.GetMaxGeneratorParts();
  struct Case {
    const char* name;
    int parts;
    std::any args;
    bool valid;
  };
  // A bool argument overrides the parts in both directions: false refuses a complete generator and
  // true admits one with no parts. Without an argument, a single missing part is enough to refuse.
  const Case cases[] = {
      {"complete, no argument", all, {}, true},
      {"a part missing, no argument", all - 1, {}, false},
      {"complete, argument false", all, std::any(false), false},
      {"no parts, argument true", 0, std::any(true), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storage.SetGeneratorParts(c.parts);
    EXPECT_EQ(rewardNode.IsValid(c.args), c.valid);
  }
}

TEST_F(RewardTest, TheRewardIsPaidAtOnceAndTheSecondPageWaitsForTheMagic) {
  BasementRewardModal* modal = OpenReward(std::any(true));
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(paid, std::vector<int>{module.generator_part_reward()}) << "paid when the modal opens";
  EXPECT_TRUE(modal->firstPage->ActiveSelf());
  EXPECT_FALSE(modal->secondPage->ActiveSelf());
  const std::string parts = std::to_string(storage.GetMaxGeneratorParts());
  // Shown as complete, the maximum over itself, although this test stores no parts and opened the
  // modal by argument.
  EXPECT_EQ(modal->partsText->GetText(), parts + "/" + parts + " parts");
  EXPECT_EQ(modal->rewardText->GetText().rfind("The generator is running! You win ", 0), 0u) << modal->rewardText->GetText();
  EXPECT_EQ(modal->checkpointText1->GetText(), "A checkpoint keeps you from falling all the way back.");

  ClickOverlay(*modal);
  ASSERT_EQ(root->GetComponentInChildren<BasementRewardModal>(), modal) << "not closable before the magic landed";
  modal->ClaimReward();
  modal->ClaimReward();
  EXPECT_EQ(flights, 1) << "one fly-in for two presses";
  // Ten frames are fewer than the 60 after which the next test still finds the modal waiting, so
  // the page cannot have turned through time alone.
  Step(10);
  EXPECT_FALSE(modal->CanClose());
  EXPECT_TRUE(modal->firstPage->ActiveSelf());
  // Published by hand in place of the balance's animation. The page turns within this call, as no
  // frames are stepped before the checks.
  EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>());
  EXPECT_TRUE(modal->secondPage->ActiveSelf());
  EXPECT_FALSE(modal->firstPage->ActiveSelf());
  EXPECT_TRUE(modal->CanClose());
  ClickOverlay(*modal);
  EXPECT_EQ(root->GetComponentInChildren<BasementRewardModal>(), nullptr);
  // Still a single payment: neither the claim nor the landing pays again.
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(RewardTest, WithoutABalanceToFlyTheMagicToTheClaimStillTurnsThePage) {
  BasementRewardModal* modal = OpenReward(std::any(true));
  ASSERT_NE(modal, nullptr);
  modal->ClaimReward();
  // No finished event is published in this test, so the modal has to rely on its own wait.
  Step(60);
  EXPECT_FALSE(modal->CanClose()) << "the magic is given time to land";
  // Seconds times 60 gives frames on the test clock. Together with the 60 frames already spent,
  // this goes one second past the wait.
  Step(static_cast<int>(BasementRewardModal::kMagicLandingSeconds * 60.0f));
  EXPECT_TRUE(modal->secondPage->ActiveSelf());
  EXPECT_TRUE(modal->CanClose());
}

TEST_F(RewardTest, TheRewardItemFollowsTheSkinAndTakesTurnsUntilTheSecondPage) {
  struct Case {
    RewardSkin skin;
    const char* item;
  };
  for (const Case& c : {Case{RewardSkin::Basement, BasementRewardModal::kGeneratorItem}, Case{RewardSkin::TrickOrTreat, BasementRewardModal::kCostumeItem}}) {
    SCOPED_TRACE(c.item);
    storage.SetEventSkin(c.skin);
    BasementRewardModal* modal = OpenReward(std::any(true));
    ASSERT_NE(modal, nullptr);
    BasementRewardItem* item = modal->RewardItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetSceneObject()->Name(), c.item);
    // Read and not assumed, since the turns may already be under way during the 20 frames of
    // opening.
    const int before = item->CurrentImage();
    Step(48);  // 0.8 s on the test clock: one turn
    // The index wraps at the number of pictures: with three of them, 2 would be followed by 0.
    EXPECT_EQ(item->CurrentImage(), (before + 1) % static_cast<int>(item->generatorImages.size()));
    for (std::size_t i = 0; i < item->generatorImages.size(); ++i) {
      EXPECT_EQ(item->generatorImages[i]->ActiveSelf(), static_cast<int>(i) == item->CurrentImage()) << i;
    }
    // The landing event turns the page even though nothing was claimed here.
    EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>());
    const int stopped = item->CurrentImage();
    Step(100);
    EXPECT_EQ(item->CurrentImage(), stopped) << "the second page stops the turns";
    // Playing on closes the modal, so the next skin opens a new one.
    modal->Play();
    Step(20);
    EXPECT_EQ(root->GetComponentInChildren<BasementRewardModal>(), nullptr);
  }
}

TEST_F(RewardTest, TheScrapsPopupExplainsInTheSkin) {
  struct Case {
    RewardSkin skin;
    bool candy;
  };
  for (const Case& c : {Case{RewardSkin::Basement, false}, Case{RewardSkin::TrickOrTreat, true}}) {
    SCOPED_TRACE(c.candy);
    storage.SetEventSkin(c.skin);
    ScrapsInfoPopupModal* popup = OpenScrapsInfo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->modalTitle->GetText(), BasementLocalizations::GetScrapsText(true));
    EXPECT_EQ(popup->modalText->GetText(), BasementLocalizations::GetScrapsInfoText().ToString());
    // The two checks above compare against the same localization calls that depend on the skin, so
    // this one pins the actual word.
    EXPECT_NE(popup->modalText->GetText().find(c.candy ? "Candies" : "Scraps"), std::string::npos) << popup->modalText->GetText();
    EXPECT_EQ(popup->candyIconContainer->ActiveSelf(), c.candy);
    EXPECT_EQ(popup->scrapsIconContainer->ActiveSelf(), !c.candy);
    popup->OnOKButtonClick();
    Step(20);
    EXPECT_EQ(root->GetComponentInChildren<ScrapsInfoPopupModal>(), nullptr);
  }
}

TEST_F(RewardTest, TheCardShowsTheBestFloorOnceThePlayerIsIn) {
  struct Case {
    const char* name;
    EventStatus status;
    bool movedIn;
    bool shown;
  };
  // While the event runs, the move decides whether the floor is shown. After the event the floor
  // appears even though the player is not marked as moved in.
  const Case cases[] = {
      {"before the event", EventStatus::PreEvent, false, false},
      {"running, not moved in", EventStatus::Active, false, false},
      {"running, moved in", EventStatus::Active, true, true},
      {"after the event", EventStatus::PostEvent, false, true},
  };
  platform::SceneObject* object = platform::CreateUiObject("Card", root);
  auto* card = object->AddComponent<BasementDashboardEventModal>();
  card->eventInfoText = platform::CreateUiObject("Info", object)->AddComponent<platform::Text>();
  card->dashboardEventsManager = &events;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.status = c.status;
    move.complete = c.movedIn;
    // Starting from a leftover text shows that a hidden floor is actively blanked and not just
    // left alone.
    card->eventInfoText->SetText("stale");
    card->SetUIContent();
    EXPECT_EQ(card->eventInfoText->GetText(), c.shown ? "Your deepest floor: -12" : "");
  }
}

TEST_F(RewardTest, TheCardsGeneratorGlowBlinksEverySecondAndTheWindowFlickers) {
  platform::SceneObject* object = platform::CreateUiObject("Card", root);
  auto* card = object->AddComponent<BasementDashboardEventModal>();
  card->dashboardEventsManager = &events;
  card->generatorComplete = platform::CreateUiObject("Generator", object)->AddComponent<platform::Image>();
  card->generatorCompleteGlow = platform::CreateUiObject("Glow", object)->AddComponent<platform::Image>();
  platform::SceneObject* glow = card->generatorCompleteGlow->GetSceneObject();
  // Filling in the content also starts the blinking, with the glow lit first.
  card->SetUIContent();
  EXPECT_TRUE(glow->ActiveSelf());
  // Three frames past the one-second switch, so rounding in the clock cannot decide the check.
  // Another 60 frames land just past the next switch.
  Step(63);  // 1.05 s
  EXPECT_FALSE(glow->ActiveSelf());
  Step(60);
  EXPECT_TRUE(glow->ActiveSelf());

  platform::SceneObject* window = platform::CreateUiObject("Window", root);
  auto* light = window->AddComponent<platform::Image>();
  // Off to begin with, so that a lit image can only be the blinker's doing.
  light->SetEnabled(false);
  auto* blinker = window->AddComponent<BasementDashboardEventLightBlinker>();
  // Equal limits leave one possible wait, so the light comes on after 1 second.
  blinker->minBlinkRate = blinker->maxBlinkRate = 1.0f;
  blinker->blinkImage = light;
  Step(30);  // 0.5 s
  EXPECT_FALSE(light->Enabled());
  Step(33);  // 1.05 s: lit for 0.1 to 0.3 s
  EXPECT_TRUE(light->Enabled());
  // Lit at 1.0 s, the light goes out somewhere between 1.1 and 1.3 s. The checks at 1.05 and 1.35
  // s lie on either side of that span.
  Step(18);  // 1.35 s
  EXPECT_FALSE(light->Enabled());
  Step(60 * 2);  // the next round lights it again
  // The image itself is not checked here, because the varying lit time makes its state at a given
  // frame uncertain.
  EXPECT_TRUE(blinker->IsBlinking());
  // Destroyed while the blinker is still running. The three seconds that follow carry no
  // expectation: they pass if nothing reaches for the destroyed image.
  platform::SceneObject::DestroyImmediate(window);
  Step(60 * 3);
}

}  // namespace
}  // namespace Quenfold
