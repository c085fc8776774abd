/*
 * Plays the modal shown after a lost run from opening to closing, in the generator-parts style and
 * in the scraps style. A test puts floor, parts, score or scraps into the storage, opens the modal
 * over the event bus, claims on page one, waits for the parts to fly to the tiles on page two, and
 * chooses or buys there before a possible final page. The storage's upgrade token lets the modal
 * open, so it has to be set beforehand. Listeners in the fixture record the published messages,
 * which tests compare with the state left in the storage.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/inventory/basement_inventory_generator_maker.h"
#include "basement/inventory/basement_inventory_modal.h"
#include "basement/inventory/basement_inventory_popup.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/storage/basement_upgrade.h"
#include "basement/texts/basement_localizations.h"
#include "basement/upgrade/basement_scraps_upgrade.h"
#include "basement/upgrade/basement_upgrade_modal.h"
#include "basement/views/scraps_balance.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"

namespace Quenfold {
namespace {

using Testing::NavigationTest;
using Item = BasementInventoryItem;
using State = BasementUpgradeTile::State;

// Hands out one event that the test owns and may change at any time; resetting the pointer means
// that no event is running.
class UpgradeModalEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  DashboardEvent::Status GetActiveEventStatus() const override { return status; }
  std::unique_ptr<DashboardEvent> event;
  DashboardEvent::Status status = DashboardEvent::Status::Active;
};

class UpgradeModalRun : public BasementPlayerStorage {
 public:
  explicit UpgradeModalRun(BasementQFModule* module) : BasementPlayerStorage(module) {}
  bool IsActive() const override { return active; }
  bool active = true;
};

class UpgradeModalTransition : public BasementTransitionManager {
 public:
  bool IsTransitionToBasementComplete() const override { return true; }
};

// A running basement event with the storage of a lost run, the upgrade modal's node in a flow and
// the upgrade messages recorded.
class UpgradeModalTest : public NavigationTest {
 protected:
  // The order is part of the setup: the globals and the running event come first, then the event
  // provider is published, and only then does the storage start. The listeners are in place before
  // the manager is built, so what the modal publishes from its opening on is recorded.
  UpgradeModalTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    BasementTransitionManager::SetInstance(&transition);
    BasementPlayerStorage::SetInstance(&basement);
    events.event = std::make_unique<DashboardEvent>();
    events.event->functionalityBundle = "basement_1_regular";
    BuildNavigationScene();
    BasementUpgradeModal::Register(*bundle);
    // The generator widget, the scraps balance and the details popup are the inventory's.
    BasementInventoryModal::Register(*bundle);
    BasementInventoryPopupModal::Register(*bundle);
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    basement.Start();
    bus.AddListener<BasementChannel::UpgradeChosen>(&chosen, [this](BasementChannel::UpgradeChosen& e) { chosen.push_back(e); });
    bus.AddListener<BasementChannel::ScrapsStartOverFlow>(
        &flows, [this](BasementChannel::ScrapsStartOverFlow& e) { flows.emplace_back(e.unusedScraps, e.hoardingScraps); });
    bus.AddListener<BasementChannel::PlayScrapsPayoutAnimation>(&payouts, [this](auto&) { ++payouts; });
    bus.AddListener<BasementChannel::InventoryPopupOpened>(&popupsOpened, [this](BasementChannel::InventoryPopupOpened& e) {
      popupsOpened.emplace_back(e.itemType, e.sendTrackingEvent);
    });
    // Built here and not as a plain member, once the storage and the event are in place. The flow
    // gets its bare address, so it must live until the manager is gone.
    node = std::make_unique<BasementUpgradeNode>();
    flow->registrations = {{BasementUpgradeNode::kScreenName, node.get()}, {BasementInventoryPopupNode::kScreenName, &popupNode}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  // The manager goes before the scene and before the nodes its flow points to.
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
  }
  ~UpgradeModalTest() override {
    node.reset();
    BasementPlayerStorage::SetInstance(nullptr);
    BasementTransitionManager::SetInstance(nullptr);
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  // A lost run on that floor with those parts and score.
  void LostRun(int floor, int parts, std::int64_t score = 0) {
    // The token marks the run as lost; without it the node refuses to open. Scraps, tiers and the
    // payout flag are not set here, so a test that depends on them sets those itself.
    basement.SetRound(floor);
    basement.SetGeneratorParts(parts);
    basement.SetScore(score);
    basement.SetUpgradeToken(true);
  }
  void UseScraps(const std::string& bundleName = "basement_2_regular") {
    // Turns the event that the fixture started as a parts event into a scraps event. The upgrade
    // manager is set last, so that it is chosen with the new style in place.
    events.event->functionalityBundle = bundleName;
    basement.SetEventUpgradeStyle(BasementPlayerStorage::UpgradeStyle::Scraps);
    basement.SetEventSkin(BasementPlayerStorage::GetEventSkin(bundleName));
    basement.SetBasementUpgradeManager();
  }
  // 2.0 becomes 121 frames at 60 to a second. The cast cuts off fractions, and the extra frame
  // keeps a product just under a whole number from ending the wait too early.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f) + 1); }

  // Null when the node refuses. The wait covers the modal's way in, so page one can be looked at
  // on return.
  BasementUpgradeModal* Open() {
    EventBus::Instance().Publish(
        NavigationChannel::Open(std::make_shared<BasementNavigationChannel::UpgradeScreen>(QFScreen::ScreenType::Modal)));
    Seconds(0.6f);
    return Shown();
  }
  BasementUpgradeModal* Shown() { return root->GetComponentInChildren<BasementUpgradeModal>(); }
  template <class T>
  T* PageOf(int index) {
    // Null for a closed modal, for an absent page and for a page of another type.
    BasementUpgradeModal* modal = Shown();
    return modal != nullptr ? dynamic_cast<T*>(modal->Page(index)) : nullptr;
  }
  // A failed ASSERT leaves only this function: the failure is recorded, but the test goes on.
  static void Press(platform::Handle<platform::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    ASSERT_TRUE(button->Interactable());
    button->Press();
  }
  // Through the first page to the end of the second page's fly-in, noting each generator count shown.
  BasementUpgradeModalPage_Second* ToSecondPage(std::vector<std::string>* counts = nullptr) {
    auto* first = PageOf<BasementUpgradeModalPage_First>(0);
    if (first == nullptr) return nullptr;
    Seconds(2.0f);  // a scraps payout, when there is one
    Press(first->claimRewardButton);
    Seconds(1.2f);
    auto* second = PageOf<BasementUpgradeModalPage_Second>(1);
    if (second == nullptr) return nullptr;
    platform::SceneObject* generator = second->myGeneratorSlot.Get();
    // Runs its 480 frames even without counts, since callers rely on the fly-in being over.
    for (int frame = 0; frame < 8 * 60; ++frame) {
      Step();
      if (counts == nullptr || generator == nullptr) continue;
      platform::SceneObject* text = generator->Find("Generator/GeneratorProgressText");
      const bool shown = generator->ActiveInHierarchy() && text != nullptr && text->ActiveInHierarchy();
      const std::string now = shown ? text->GetComponentInChildren<platform::Text>()->GetText() : "hidden";
      // Only changes are noted, so 480 frames shrink to a list such as 2 / 5, 1 / 5, 0 / 5,
      // hidden.
      if (counts->empty() || counts->back() != now) counts->push_back(now);
    }
    return second;
  }
  // In page order: lamp, charger, battery.
  static std::vector<State> StatesOf(const BasementUpgradeModalPage_Second& page) {
    std::vector<State> states;
    for (BasementUpgradeTile* tile : page.Tiles()) states.push_back(tile->state);
    return states;
  }
  static std::string ButtonText(BasementUpgradeModalPage_Second& page) { return page.buttonText->GetText(); }

  UpgradeModalEvents events;
  UpgradeModalTransition transition;
  BasementQFModule module;
  UpgradeModalRun basement{&module};
  std::vector<BasementChannel::UpgradeChosen> chosen;
  // The flags unusedScraps and hoardingScraps, in that order, one pair for each message.
  std::vector<std::pair<bool, bool>> flows;
  int payouts = 0;
  std::vector<std::pair<Item, bool>> popupsOpened;
  std::unique_ptr<BasementUpgradeNode> node;
  BasementInventoryPopupNode popupNode;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

// Each refused row changes one condition against the first row, so a wrong answer points to that
// condition: the token, the active run, the event's status or its bundle.
TEST_F(UpgradeModalTest, NodeValidity) {
  struct Case {
    const char* name;
    bool active;
    bool token;
    DashboardEvent::Status status;
    std::string bundle;
    bool valid;
  };
  using S = DashboardEvent::Status;
  const Case cases[] = {
      {"lost run in a running event", true, true, S::Active, "basement_1_regular", true},
      {"no lost run", true, false, S::Active, "basement_1_regular", false},
      {"not in the basement", false, true, S::Active, "basement_1_regular", false},
      {"event over", true, true, S::PostEvent, "basement_1_regular", false},
      {"scraps event", true, true, S::Active, "basement_2_regular", true},
      {"not a basement event", true, true, S::Active, "special_sale", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    basement.active = c.active;
    basement.SetUpgradeToken(c.token);
    events.status = c.status;
    events.event->functionalityBundle = c.bundle;
    EXPECT_EQ(node->IsValid({}), c.valid);
  }
  events.event.reset();
  EXPECT_FALSE(node->IsValid({}));
}

// Each part that flies takes one off the count. Two parts open up the charger and the battery;
// with four, the other two double the lamp and the charger, and the count runs 4, 3, 2, 1, 0
// before the widget hides. With no parts the lamp is the only candidate and is selected already.
TEST_F(UpgradeModalTest, FlyIn) {
  struct Case {
    const char* name;
    int floor;
    int parts;
    std::vector<State> states;
    std::vector<bool> highlighted;
    // -1 means that nothing is selected yet, and the button stays locked until the player picks a
    // tile.
    int selected;
    bool buttonShown;
    std::string button;
    std::vector<std::string> counts;
  };
  using enum BasementUpgradeTile::State;
  // The floor makes the last two rows differ: both have four parts, but on floor 1 each tile is
  // capped.
  const Case cases[] = {
      {"no parts: the lamp alone, chosen for the player", 10, 0, {Selected, Locked, Locked}, {false, false, false}, 0, true,
       "Upgrade Lamp", {"0 / 5", "hidden"}},
      {"two parts: three tiles, the player picks", 10, 2, {Active, Active, Active}, {false, false, false}, -1, false, "",
       {"2 / 5", "1 / 5", "0 / 5", "hidden"}},
      {"four parts: the lamp and the charger doubled", 10, 4, {Active, Active, Active}, {true, true, false}, -1, false, "",
       {"4 / 5", "3 / 5", "2 / 5", "1 / 5", "0 / 5", "hidden"}},
      // The doubling steps that meet a capped tile hide the count at once, before any flight.
      {"every tile capped: the points instead", 1, 4, {UpgradeCapped, UpgradeCapped, UpgradeCapped}, {false, false, false}, -1,
       true, "Claim", {"hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LostRun(c.floor, c.parts);
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> counts;
    auto* page = ToSecondPage(&counts);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(StatesOf(*page), c.states);
    std::vector<bool> highlighted;
    for (BasementUpgradeTile* tile : page->Tiles()) highlighted.push_back(tile->highlighted);
    EXPECT_EQ(highlighted, c.highlighted);
    EXPECT_EQ(page->SelectedIndex(), c.selected);
    EXPECT_EQ(page->button->Interactable(), c.buttonShown);
    if (c.buttonShown) {
      EXPECT_EQ(ButtonText(*page), c.button);
    }
    EXPECT_EQ(counts, c.counts);
    if (c.selected >= 0) {
      // The only candidate cannot be deselected, which would leave the player with nothing to
      // confirm.
      EXPECT_FALSE(page->Tiles()[static_cast<std::size_t>(c.selected)]->canToggle);
    }
    // The modal goes away with its screen.
    if (!c.buttonShown) {
      page->Tiles()[0]->BottomClick();
      Seconds(0.6f);
    }
    Press(page->button);
    Seconds(6.0f);
    // An absent or inactive final page is passed over; the check after it still demands a closed
    // modal.
    if (auto* last = PageOf<BasementUpgradeModalPage_Final>(2); last != nullptr && last->GetSceneObject()->ActiveInHierarchy()) {
      Seconds(2.0f);
      Press(last->button);
    }
    Seconds(1.0f);
    EXPECT_EQ(Shown(), nullptr);
    chosen.clear();
  }
}

// The parts drawn by the inventory's generator widget, the entries past them hidden.
std::vector<bool> UpgradeGeneratorDrawn(const BasementInventoryGeneratorMaker& maker) {
  std::vector<bool> drawn;
  for (const auto& entry : maker.lightCardImagesForGeneratorPart) drawn.push_back(entry.image.Get() != nullptr && entry.image->ActiveSelf());
  return drawn;
}

TEST_F(UpgradeModalTest, TheInventorysGeneratorCountsDownAndATilesDetailsOpenTheItemsPopup) {
  LostRun(4, 2);
  ASSERT_NE(Open(), nullptr);
  auto* first = PageOf<BasementUpgradeModalPage_First>(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->generator.Get(), nullptr);
  auto* maker = first->generator->GetComponentInChildren<BasementInventoryGeneratorMaker>();
  ASSERT_NE(maker, nullptr) << "the inventory's generator widget, in the generator's slot";
  // Two parts draw three of the six entries: entry 0 is on in addition to one entry for each part.
  EXPECT_EQ(UpgradeGeneratorDrawn(*maker), (std::vector<bool>{true, true, true, false, false, false}));
  BasementUpgradeModalPage_Second* second = ToSecondPage();
  ASSERT_NE(second, nullptr);
  // The same object as on page one, not a copy, so maker can still be used. It is hidden by now,
  // hence the true in the search.
  EXPECT_EQ(second->myGeneratorSlot->GetComponentInChildren<BasementInventoryGeneratorMaker>(true), maker) << "carried to page two";
  EXPECT_EQ(UpgradeGeneratorDrawn(*maker)[1], false) << "every part flew to a tile";

  const std::vector<BasementUpgradeTile*> tiles = second->Tiles();
  ASSERT_EQ(tiles.size(), 3u);
  for (BasementUpgradeTile* tile : tiles) {
    const Item item = tile->MyItem();
    SCOPED_TRACE(static_cast<int>(item));
    popupsOpened.clear();
    tile->TopClick();
    Step(20);
    auto* popup = root->GetComponentInChildren<BasementInventoryPopupModal>();
    ASSERT_NE(popup, nullptr) << "the details popup opens for the tile's item";
    EXPECT_EQ(popupsOpened, (std::vector<std::pair<Item, bool>>{{item, false}}));
    EXPECT_EQ(popup->modalTitle->GetText(), BasementLocalizations::GetInventoryItemTitle(item).ToString());
    int shownPages = 0;
    for (const auto& page : popup->pages) {
      if (page.Get() == nullptr || !page->GetSceneObject()->ActiveSelf()) continue;
      ++shownPages;
      EXPECT_EQ(page->GetItemType(), item);
      EXPECT_FALSE(page->text->GetText().empty());
    }
    EXPECT_EQ(shownPages, 1);
    // Closed before the next tile, or the search would find the old popup again.
    popup->OnOKButtonClick();
    Step(30);
    EXPECT_EQ(root->GetComponentInChildren<BasementInventoryPopupModal>(), nullptr);
  }
}

TEST_F(UpgradeModalTest, DoubledValuesShowOnTheTile) {
  LostRun(10, 4);
  basement.SetMaxHealthPointsTier(0);
  ASSERT_NE(Open(), nullptr);
  auto* page = ToSecondPage();
  ASSERT_NE(page, nullptr);
  const std::vector<BasementUpgradeTile*> tiles = page->Tiles();
  const int lamp = basement.GetMaxHealthPoints();
  const int lampStep = basement.Upgrades().GetUpgradeValueForGeneratorParts(Item::Lamp);
  const std::string power = BasementUpgradeTile::powerSymbol;
  EXPECT_EQ(tiles[0]->currentValueText->GetText(), std::to_string(lamp) + power);
  // With four parts the lamp is doubled, so its step counts twice: a value of 10 with a step of 2
  // would show 14. The battery would need the fifth part for that and goes up by one.
  EXPECT_EQ(tiles[0]->upgradedValueText->GetText(), std::to_string(lamp + 2 * lampStep) + power);
  const int battery = basement.GetHealthPointsFromItem();
  EXPECT_EQ(tiles[2]->upgradedValueText->GetText(), "+" + std::to_string(battery + 1) + power);
}

TEST_F(UpgradeModalTest, TheChosenUpgradeRaisesItsTierAndTheNextRunStartsWherePageThreeSays) {
  LostRun(10, 5, 4000);
  basement.SetPassedCheckpoint(true);
  const int tierBefore = basement.GetHealthPointsFromItemTier();
  // Read before the choice: confirming resets the run, and the storage then already holds the new
  // floor.
  const int newFloor = basement.GetNewFloorAfterLoss();
  const std::int64_t newScore = basement.GetScoreAfterLoss();
  ASSERT_NE(Open(), nullptr);
  auto* page = ToSecondPage();
  ASSERT_NE(page, nullptr);
  BasementUpgradeTile* battery = page->Tiles()[2];
  battery->BottomClick();
  EXPECT_EQ(battery->state, State::Selected);
  // One selection disables the other tiles, so that only one upgrade can be confirmed.
  EXPECT_EQ(StatesOf(*page), (std::vector<State>{State::Disabled, State::Disabled, State::Selected}));
  Seconds(0.6f);
  EXPECT_EQ(ButtonText(*page), "Upgrade Battery");
  // Tapped again, the choice is undone and every tile is a candidate again.
  battery->BottomClick();
  EXPECT_EQ(StatesOf(*page), (std::vector<State>{State::Active, State::Active, State::Active}));
  battery->BottomClick();
  Seconds(0.6f);
  Press(page->button);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].itemToUpgrade, Item::Battery);
  EXPECT_TRUE(chosen[0].secondTier);
  EXPECT_EQ(chosen[0].generatorParts, 5);
  EXPECT_FALSE(chosen[0].pointBonus);
  EXPECT_TRUE(chosen[0].cappedItems.empty());
  // Five parts double the battery too, so the tier goes up by two.
  EXPECT_EQ(basement.GetHealthPointsFromItemTier(), tierBefore + 2);
  // The run is reset as soon as the upgrade is confirmed, before page three shows the new floor.
  EXPECT_EQ(basement.GetRound(), newFloor);
  Seconds(5.0f);
  auto* last = PageOf<BasementUpgradeModalPage_Final>(2);
  ASSERT_NE(last, nullptr);
  ASSERT_TRUE(last->GetSceneObject()->ActiveInHierarchy());
  EXPECT_EQ(last->detailsText->GetText(), "Floor -" + std::to_string(newFloor) + "\nScore " + std::to_string(newScore));
  Seconds(2.0f);
  Press(last->button);
  Seconds(1.0f);
  EXPECT_EQ(Shown(), nullptr);
  // The token is used up, so the modal cannot open twice for one lost run.
  EXPECT_FALSE(basement.GetUpgradeToken());
  EXPECT_FALSE(node->IsValid({}));
}

TEST_F(UpgradeModalTest, WithEveryTileCappedTheClaimGivesTheFloorsPointsAfterTheReset) {
  LostRun(1, 4, 0);
  ASSERT_NE(Open(), nullptr);
  auto* page = ToSecondPage();
  ASSERT_NE(page, nullptr);
  const int bonus = basement.GetScoreBonusForNoUpgrades(1);
  Press(page->button);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_TRUE(chosen[0].pointBonus);
  // Four parts reach two doubling steps, but with nothing upgraded there is no second tier.
  EXPECT_FALSE(chosen[0].secondTier);
  EXPECT_EQ(chosen[0].cappedItems, (std::vector<Item>{Item::Lamp, Item::Charger, Item::Battery}));
  // The bonus goes on top of the score that the reset leaves, so the loss takes nothing from it.
  EXPECT_EQ(basement.GetScore(), basement.GetScoreAfterLoss() + bonus);
}

// The stray tile is in the scene but not among the page's tiles, so selecting it throws. A
// checkpoint is not one of the upgrades, and asking for its number of parts throws as well.
TEST_F(UpgradeModalTest, ATileNotOnThePageIsRefused) {
  LostRun(10, 2);
  ASSERT_NE(Open(), nullptr);
  auto* page = ToSecondPage();
  ASSERT_NE(page, nullptr);
  platform::SceneObject* stray = platform::SceneObject::Create("Stray", root);
  auto* tile = stray->AddComponent<BasementUpgradeTile>();
  EXPECT_ANY_THROW(page->SelectionChanged(*tile));
  EXPECT_ANY_THROW(BasementUpgradeTile::GetRequiredGeneratorParts(Item::Checkpoint));
}

// --- Scraps pages ---

TEST_F(UpgradeModalTest, ScrapsArePaidOutOnceARun) {
  UseScraps();
  LostRun(6, 0, 2600);
  basement.SetScraps(3);
  const int earned = basement.GetScrapsForScore(2600);
  ASSERT_GT(earned, 1);
  ASSERT_NE(Open(), nullptr);
  auto* first = PageOf<BasementScrapsUpgradeModalPage_First>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->scrapsRewardText->GetText(), "Your score of 2600 earned you " + std::to_string(earned) + " Scraps.");
  EXPECT_FALSE(first->claimRewardButton->Interactable());
  // The inventory's balance, in its slot, shows the scraps the score is about to bring.
  ScrapsBalance* balance = first->scrapsBalance.Get();
  ASSERT_NE(balance, nullptr);
  EXPECT_TRUE(balance->GetSceneObject()->IsChildOf(first->scrapsBalanceHolder.Get()));
  EXPECT_EQ(balance->toGetText->GetText(), "+" + std::to_string(earned));
  Seconds(2.1f);
  EXPECT_TRUE(first->claimRewardButton->Interactable());
  EXPECT_EQ(basement.GetScraps(), 3 + earned);
  EXPECT_TRUE(basement.GetScrapsPayedOut());
  EXPECT_EQ(payouts, 1);
  // Shown again before the player goes on, the modal pays nothing more.
  Shown()->Finish();
  Seconds(1.0f);
  // The same run is opened again, so only the token is renewed. The payout flag from the first
  // time makes the modal skip the payment, and the button still becomes usable.
  basement.SetUpgradeToken(true);
  ASSERT_NE(Open(), nullptr);
  first = PageOf<BasementScrapsUpgradeModalPage_First>(0);
  ASSERT_NE(first, nullptr);
  Seconds(2.1f);
  EXPECT_EQ(basement.GetScraps(), 3 + earned);
  EXPECT_EQ(payouts, 1);
  EXPECT_TRUE(first->claimRewardButton->Interactable());
}

TEST_F(UpgradeModalTest, ScrapsRewardTexts) {
  struct Case {
    std::int64_t score;
    std::string text;
  };
  UseScraps();
  // 100 stays below the 500 points that one scrap takes, and 700 passes it once, so the two rows
  // meet the empty and the singular wording.
  for (const Case& c : {Case{100, "No Scraps this time: score 500 points to earn one."}, Case{700, "Your score of 700 earned you 1 Scrap."}}) {
    SCOPED_TRACE(c.score);
    LostRun(6, 0, c.score);
    basement.SetScrapsPayedOut(false);
    ASSERT_NE(Open(), nullptr);
    auto* first = PageOf<BasementScrapsUpgradeModalPage_First>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->scrapsRewardText->GetText(), c.text);
    Shown()->Finish();
    Seconds(1.0f);
  }
}

TEST_F(UpgradeModalTest, TwoScrapsPurchasesEachAnnounceTheirCappedList) {
  UseScraps();
  LostRun(6, 2, 0);
  // Tiers at 0 fix the prices read below. A price goes with the tier reached, so it is read before
  // a purchase changes the tier.
  basement.SetMaxHealthPointsTier(0);
  basement.SetHealthPointRegenerationTier(0);
  basement.SetHealthPointsFromItemTier(0);
  const int lampCost = basement.Upgrades().GetRequiredCurrency(Item::Lamp);
  const int chargerCost = basement.Upgrades().GetRequiredCurrency(Item::Charger);
  // Enough for the lamp and then the charger, and then nothing.
  basement.SetScraps(lampCost + chargerCost);
  ASSERT_NE(Open(), nullptr);
  auto* page = dynamic_cast<BasementScrapsUpgradeModalPage_Second*>(ToSecondPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ButtonText(*page), "Continue");
  EXPECT_TRUE(page->UserHasUpgrades());
  auto* lamp = dynamic_cast<BasementScrapsUpgradeTile*>(page->Tiles()[0]);
  auto* charger = dynamic_cast<BasementScrapsUpgradeTile*>(page->Tiles()[1]);
  auto* battery = dynamic_cast<BasementScrapsUpgradeTile*>(page->Tiles()[2]);
  const bool batteryAffordable = basement.Upgrades().CanUpgradeAndHasEnoughCurrency(Item::Battery);
  // Two parts reach the battery, so it is not locked; whether it is active depends on its price
  // against the scraps at hand.
  EXPECT_EQ(battery->state, batteryAffordable ? State::Active : State::Disabled);
  ASSERT_TRUE(lamp->button->Interactable());
  lamp->button->myButton->Press();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].itemToUpgrade, Item::Lamp);
  EXPECT_EQ(basement.GetMaxHealthPointsTier(), 1);
  EXPECT_EQ(basement.GetScraps(), chargerCost);
  // Gives the purchase time to play out, after which the tiles show what the rest of the scraps
  // can buy.
  Seconds(5.0f);
  const bool lampAgain = basement.Upgrades().CanUpgradeAndHasEnoughCurrency(Item::Lamp);
  EXPECT_EQ(lamp->state, lampAgain ? State::Active : State::Disabled);
  ASSERT_EQ(charger->state, State::Active);
  charger->button->myButton->Press();
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1].itemToUpgrade, Item::Charger);
  EXPECT_EQ(basement.GetHealthPointRegenerationTier(), 1);
  EXPECT_EQ(basement.GetScraps(), 0);
  // In this style an item counts as capped when it cannot be bought now, be it for its tier or its
  // price. The item just bought is left out of its own message. Having no scraps does not decide
  // it alone, since a price can be 0.
  std::vector<Item> capped;
  for (Item item : {Item::Lamp, Item::Battery}) {
    if (!basement.Upgrades().CanUpgradeAndHasEnoughCurrency(item)) capped.push_back(item);
  }
  EXPECT_EQ(chosen[1].cappedItems, capped);
  Seconds(5.0f);
  EXPECT_FALSE(charger->button->Interactable());
  EXPECT_TRUE(page->button->Interactable());
  Press(page->button);
  ASSERT_EQ(flows.size(), 1u);
  EXPECT_FALSE(flows[0].first);
  // Continuing after purchases resets without a bonus.
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(UpgradeModalTest, ContinuingFromTheScrapsPage) {
  struct Case {
    const char* name;
    int scraps;
    bool bonus;
    bool unusedScraps;
    bool hoardingScraps;
  };
  UseScraps();
  const Case cases[] = {
      {"nothing affordable: the floor's points", 0, true, false, false},
      {"affordable but nothing bought: no points", 500, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LostRun(6, 2, 0);
    // At tier 0 the lamp is free and would be affordable with no scraps; at tier 2 the row with 0
    // scraps really has nothing to buy.
    basement.SetMaxHealthPointsTier(2);
    basement.SetHealthPointRegenerationTier(2);
    basement.SetHealthPointsFromItemTier(2);
    basement.SetScraps(c.scraps);
    // Marked as paid, so page one adds nothing to the scraps that the row sets.
    basement.SetScrapsPayedOut(true);
    ASSERT_NE(Open(), nullptr);
    auto* page = dynamic_cast<BasementScrapsUpgradeModalPage_Second*>(ToSecondPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->UserHasUpgrades(), !c.bonus);
    const std::int64_t score = basement.GetScoreAfterLoss();
    const int bonus = basement.GetScoreBonusForNoUpgrades(6);
    flows.clear();
    chosen.clear();
    Press(page->button);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].first, c.unusedScraps);
    EXPECT_EQ(flows[0].second, c.hoardingScraps);
    // The bonus travels as an UpgradeChosen message with pointBonus set; going on without one
    // sends none.
    EXPECT_EQ(chosen.size(), c.bonus ? 1u : 0u);
    if (c.bonus) {
      EXPECT_TRUE(chosen[0].pointBonus);
    }
    // First row: the score after the loss plus the bonus for floor 6. Second row: the score alone,
    // because an affordable upgrade was passed up.
    EXPECT_EQ(basement.GetScore(), score + (c.bonus ? bonus : 0));
    // Cleared on going on, so the next run can be paid out again.
    EXPECT_FALSE(basement.GetScrapsPayedOut());
    Seconds(3.0f);
    if (auto* last = PageOf<BasementUpgradeModalPage_Final>(2); last != nullptr && last->GetSceneObject()->ActiveInHierarchy()) {
      Seconds(2.0f);
      Press(last->button);
    }
    Seconds(1.0f);
    EXPECT_EQ(Shown(), nullptr);
  }
}

TEST_F(UpgradeModalTest, ScrapsTilesAreReachedByThePartsAndPricedOnTheirButtons) {
  UseScraps();
  LostRun(6, 1, 0);
  basement.SetMaxHealthPointsTier(0);
  basement.SetScraps(0);
  // The rest of the test depends on this: with no scraps the lamp can be chosen only because it is
  // free.
  ASSERT_EQ(basement.Upgrades().GetRequiredCurrency(Item::Lamp), 0);
  ASSERT_NE(Open(), nullptr);
  auto* page = ToSecondPage();
  ASSERT_NE(page, nullptr);
  auto* lamp = dynamic_cast<BasementScrapsUpgradeTile*>(page->Tiles()[0]);
  auto* battery = dynamic_cast<BasementScrapsUpgradeTile*>(page->Tiles()[2]);
  // The free lamp is the only candidate: chosen for the player.
  EXPECT_EQ(lamp->state, State::Selected);
  EXPECT_TRUE(lamp->button->freeTextHolder->ActiveSelf());
  EXPECT_FALSE(lamp->button->defaultTextHolder->ActiveSelf());
  // One part reaches the charger, which is then disabled for its price; the battery needs a second
  // part, so it is locked and shows no button at all.
  EXPECT_EQ(page->Tiles()[1]->state, State::Disabled);
  EXPECT_EQ(battery->state, State::Locked);
  EXPECT_FALSE(battery->button->GetSceneObject()->ActiveSelf());
}

TEST_F(UpgradeModalTest, TheCandyButtonServesTheTrickOrTreatSkin) {
  // The skin is worked out from this bundle name, and it decides which button the tiles are given.
  UseScraps("trick_or_treat_regular");
  LostRun(6, 2, 0);
  ASSERT_NE(Open(), nullptr);
  auto* page = ToSecondPage();
  ASSERT_NE(page, nullptr);
  auto* lamp = dynamic_cast<BasementScrapsUpgradeTile*>(page->Tiles()[0]);
  ASSERT_NE(lamp->button.Get(), nullptr);
  EXPECT_EQ(lamp->button->GetSceneObject()->Name(), "TrickOrTreatCandyUpgradeTileButton");
}

}  // namespace
}  // namespace Quenfold
