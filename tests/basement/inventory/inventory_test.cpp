/*
 * Checks the basement inventory from its status and text rules up to the modal, its pooled tiles
 * and the popup page that a tap opens. The fixture installs a quick run as the global storage,
 * publishes a tutorial with a settable step as a sticky event and sets up a navigation manager
 * over both nodes. Screen tests shape the run first, then publish an Open request and step the
 * clock before they look for the modal in the scene. Status and text tests call static functions
 * directly and need no open screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/inventory/basement_inventory_generator_maker.h"
#include "basement/inventory/basement_inventory_modal.h"
#include "basement/inventory/basement_inventory_popup.h"
#include "basement/storage/basement_player_storage.h"
#include "basement/storage/basement_upgrade.h"
#include "basement/views/scraps_balance.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/insertable.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "support/fake_ftue_storage.h"

namespace Quenfold {
namespace {

using Testing::NavigationTest;
using Item = BasementInventoryItem;
using Status = BasementPlayerStorage::InventoryItemStatus;
using Skin = BasementPlayerStorage::EventSkin;
using Style = BasementPlayerStorage::UpgradeStyle;
using Details = BasementInventoryModal::InventoryItemDetails;
// Fills in the item type alone and leaves the other fields at their defaults, which is enough for
// the unlock text and for the popup's argument.
Details DetailsOf(Item item) {
  Details details;
  details.itemType = item;
  return details;
}

class InventoryRun : public BasementPlayerStorage {
 public:
  explicit InventoryRun(BasementQFModule* module) : BasementPlayerStorage(module) {}
  bool IsActive() const override { return active; }
  bool active = true;
};

class InventoryTutorial : public FakeFtueStorage {
 public:
  // Answers the settable step for the basement flow and 0 for any other, so a request under a
  // different flow name would look like a tutorial that has not begun.
  int GetStepFor(std::string_view flow) const override { return flow == "basement" ? step : 0; }
  // At step 7 the status table expects the checkpoint to be unlocked, while at step 6 it is still
  // locked, so the default suits tests that want the tutorial out of the way.
  int step = 7;
};

// An active run of a quick basement event in English, with the inventory's and the popup's nodes.
class InventoryTest : public NavigationTest {
 protected:
  // The resets come first so that nothing stored by an earlier test meets the language and the run
  // values set below.
  InventoryTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    BasementQFModule::runSpeed = [] { return BasementEventType::Quick; };
    BasementPlayerStorage::SetInstance(&storage);
    storage.SetEventType(BasementEventType::Quick);
    storage.SetEventSkin(Skin::Basement);
    storage.SetEventUpgradeStyle(Style::GeneratorParts);
    BuildNavigationScene();
    BasementInventoryModal::Register(*bundle);
    BasementInventoryPopupModal::Register(*bundle);
    // A sticky event also reaches code that asks for the tutorial later, such as a modal opened in
    // a test. It carries a raw pointer to a member, so the destructor has to remove it.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&tutorial));
    // Keeps the item types in order of arrival, which lets a test prove that a tap announced
    // nothing.
    EventBus::Instance().AddListener<BasementChannel::InventoryPopupOpened>(
        this, [this](BasementChannel::InventoryPopupOpened& e) { opened.push_back(e.itemType); });
    // Both screen names lead to the fixture's own nodes, and the mapping is in place before the
    // manager is built from the flow.
    flow->registrations = {{BasementInventoryNode::kScreenName, &inventoryNode},
                           {BasementInventoryPopupNode::kScreenName, &popupNode}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  void TearDown() override {
    // The manager is released before the base class takes down what it was set up on.
    manager.reset();
    NavigationTest::TearDown();
  }
  // Undoes what the constructor put in process-wide places. The sticky event and the storage
  // pointer both refer to members that are destroyed right after this body.
  ~InventoryTest() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IFtueStorage>>();
    BasementPlayerStorage::SetInstance(nullptr);
    BasementQFModule::runSpeed = nullptr;
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  // Power stays unset (-1) until a run sets it.
  void SetRun(int floor, int parts, bool charger, int power = 50) {
    // A negative power skips the write and keeps whatever is stored; it does not unset a power
    // written earlier in the same test.
    if (power >= 0) storage.SetHealthPoints(power);
    storage.SetRound(floor);
    storage.SetGeneratorParts(parts);
    storage.SetChargerUnlocked(charger);
  }
  // Publishes the request and gives navigation 20 frames, a third of a second on the test clock,
  // to bring the modal up. The result is null when it did not open, so callers assert before using
  // it.
  BasementInventoryModal* Open() {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<BasementNavigationChannel::InventoryScreen>(QFScreen::ScreenType::Modal)));
    Step(20);
    return root->GetComponentInChildren<BasementInventoryModal>();
  }
  std::vector<BasementInventoryTile*> Tiles(BasementInventoryModal& modal) {
    return modal.gridContainer->GetComponentsInChildren<BasementInventoryTile>();
  }
  // Finds a tile by the item it shows, not by its position, and returns null when no tile shows
  // that item.
  BasementInventoryTile* TileOf(BasementInventoryModal& modal, Item item) {
    for (BasementInventoryTile* tile : Tiles(modal)) {
      if (tile->GetItem().itemType == item) return tile;
    }
    return nullptr;
  }
  BasementInventoryPopupModal* Popup() { return root->GetComponentInChildren<BasementInventoryPopupModal>(); }
  // The popup holds several pages, and the active one is taken as the page on show. Empty entries
  // are skipped, and null means that no page is active.
  BasementInventoryPopupPage* ShownPage(BasementInventoryPopupModal& popup) {
    for (const auto& page : popup.pages) {
      if (page.Get() != nullptr && page->GetSceneObject()->ActiveSelf()) return page.Get();
    }
    return nullptr;
  }
  // Closes the popup first and the inventory beneath it second, with frames after each so that one
  // close is finished before the scene is searched again. Either may be absent: PageTexts opens
  // the popup with no inventory below it.
  void CloseAll() {
    if (BasementInventoryPopupModal* popup = Popup()) popup->OnOKButtonClick();
    Step(20);
    if (auto* modal = root->GetComponentInChildren<BasementInventoryModal>()) {
      Events::ModalChannel::AtModalTouchClose close(false);
      modal->AtModalClickClose(close);
    }
    Step(20);
  }
  // Calls the tile's own click handler, so the tile itself decides by its status whether the tap
  // has an effect. The frames give a popup time to open.
  void Tap(BasementInventoryTile& tile) {
    platform::PointerEventData data;
    tile.OnPointerClick(data);
    Step(20);
  }

  // Members are built from the top down: storage needs the module's address, and the manager comes
  // last because it works with the flow and the nodes.
  BasementQFModule module;
  InventoryRun storage{&module};
  InventoryTutorial tutorial;
  BasementInventoryNode inventoryNode;
  BasementInventoryPopupNode popupNode;
  std::vector<Item> opened;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
};

TEST_F(InventoryTest, ItemStatusesByTutorialStepAndRun) {
  struct Case {
    const char* name;
    int step;
    int floor;
    int power;
    int parts;
    bool charger;
    std::vector<Status> statuses;  // Lamp, Battery, Generator, Charger, PowerLoss, Checkpoint
  };
  using S = Status;
  // The two rows with power -1 must stay ahead of the others, since SetRun cannot unset a power
  // once a later row has stored 0 or 50. The first row pairs step 0 with floor 9, parts and a
  // charger, to show that the step outweighs the run. A stored power of 0 does not hold the lamp
  // back, as the third row shows.
  const Case cases[] = {
      {"step 0: all locked", 0, 9, -1, 2, true, {S::Locked, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked}},
      {"step 1, power not yet set", 1, 1, -1, 0, false, {S::Disabled, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked}},
      {"step 2", 2, 1, 0, 0, false, {S::Unlocked, S::Locked, S::Locked, S::Locked, S::Unlocked, S::Locked}},
      {"step 7, floor 2, charger not found", 7, 2, 50, 0, false,
       {S::Unlocked, S::Disabled, S::Disabled, S::Disabled, S::Unlocked, S::Unlocked}},
      {"step 7, floor 2, charger found", 7, 2, 50, 0, true,
       {S::Unlocked, S::Disabled, S::Disabled, S::Unlocked, S::Unlocked, S::Unlocked}},
      {"step 6, floor 3 with a part", 6, 3, 50, 1, true,
       {S::Unlocked, S::Unlocked, S::Unlocked, S::Unlocked, S::Unlocked, S::Locked}},
  };
  const Item items[] = {Item::Lamp, Item::Battery, Item::Generator, Item::Charger, Item::PowerLoss, Item::Checkpoint};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRun(c.floor, c.parts, c.charger, c.power);
    for (std::size_t i = 0; i < 6; ++i) {
      // The step is passed in, so this table does not depend on the tutorial storage.
      EXPECT_EQ(BasementInventoryModal::GetItemStatus(items[i], c.step, storage), c.statuses[i]) << static_cast<int>(items[i]);
    }
  }
  // A value without a case of its own is refused with an exception, not given a default status or
  // an empty text.
  EXPECT_ANY_THROW(BasementInventoryModal::GetItemStatus(static_cast<Item>(9), 7, storage));
  EXPECT_ANY_THROW(BasementInventoryTile::GetItemDescription(static_cast<Item>(9), storage));
}

TEST_F(InventoryTest, ItemTextsInBothSkins) {
  SetRun(5, 2, true);
  // The amounts are read from storage, so the texts are checked for their form and the test does
  // not fix the numbers themselves. Only the 2 parts come from SetRun.
  const std::string power = std::to_string(storage.GetMaxHealthPoints());
  const std::string battery = std::to_string(storage.GetHealthPointsFromItem());
  const std::string charge = std::to_string(storage.GetHealthPointRegeneration());
  const std::string parts = "2 / " + std::to_string(storage.GetMaxGeneratorParts());
  EXPECT_EQ(BasementInventoryTile::GetItemDescription(Item::Lamp, storage).ToString(), power + " \u2154 MAX");
  EXPECT_EQ(BasementInventoryTile::GetItemDescription(Item::Battery, storage).ToString(), "+" + battery + " \u2154");
  EXPECT_EQ(BasementInventoryTile::GetItemDescription(Item::Generator, storage).ToString(), parts);
  EXPECT_EQ(BasementInventoryTile::GetItemDescription(Item::Charger, storage).ToString(), "+" + charge + " \u2154");
  struct Case {
    Skin skin;
    std::string unlock;
    std::string checkpoint;
  };
  // Computed before the loop, so both skins are held to the same floor. The skin changes the
  // wording and the sign: 3 reads as "floor -3" in one and as "house 3" in the other.
  const int after = storage.GetNewFloorAfterLoss();
  for (const Case& c : {Case{Skin::Basement, "Unlocks on floor -3", "Floor -" + std::to_string(after)},
                        Case{Skin::TrickOrTreat, "Unlocks at house 3", "House " + std::to_string(after)}}) {
    SCOPED_TRACE(static_cast<int>(c.skin));
    storage.SetEventSkin(c.skin);
    EXPECT_EQ(BasementInventoryTile::GetItemUnlockText(DetailsOf(Item::Battery)).ToString(), c.unlock);
    EXPECT_EQ(BasementInventoryTile::GetItemDescription(Item::Checkpoint, storage).ToString(), c.checkpoint);
  }
}

TEST_F(InventoryTest, PowerLossReadsWithoutASignAtZero) {
  // On floor 1 a draw costs 0, and a sign put in front without a check would give "-0". Floor 5
  // costs 3 and does carry the minus.
  for (const auto& [floor, text] : {std::pair<int, const char*>{1, "0 \u2154"}, {5, "-3 \u2154"}}) {
    storage.SetRound(floor);
    EXPECT_EQ(BasementInventoryTile::GetItemDescription(Item::PowerLoss, storage).ToString(), text) << floor;
  }
}

TEST_F(InventoryTest, TheInventoryShowsSixTilesAndGivesThemBackToThePool) {
  // At tutorial step 7 this run leaves the battery, generator and charger disabled and the other
  // three unlocked, so both looks are on screen at once.
  SetRun(2, 0, false);
  BasementInventoryModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  std::vector<BasementInventoryTile*> tiles = Tiles(*modal);
  ASSERT_EQ(tiles.size(), 6u);
  const Item order[] = {Item::Lamp, Item::Battery, Item::Generator, Item::Charger, Item::PowerLoss, Item::Checkpoint};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(tiles[i]->GetItem().itemType, order[i]);
    // The slot around the tile must carry the label that belongs to the item, so a tile in the
    // right position but in the wrong slot is still caught.
    EXPECT_EQ(tiles[i]->GetSceneObject()->Parent()->GetComponent<Slot>()->FirstLabel(), BasementInventoryModal::SlotName(order[i]));
  }
  BasementInventoryTile* charger = TileOf(*modal, Item::Charger);
  ASSERT_NE(charger, nullptr);
  EXPECT_EQ(charger->GetStatus(), Status::Disabled);
  EXPECT_TRUE(charger->disabledContainer->ActiveSelf());
  EXPECT_FALSE(charger->unlockedContainer->ActiveSelf());
  // A disabled tile still tells what the item would give, and adds the floor where it unlocks.
  EXPECT_EQ(charger->inventoryItemDisabledTitle->GetText(), "+" + std::to_string(storage.GetHealthPointRegeneration()) + " \u2154");
  EXPECT_EQ(charger->inventoryItemDisabledDetails->GetText(), "Unlocks on floor -2");
  BasementInventoryTile* lamp = TileOf(*modal, Item::Lamp);
  EXPECT_EQ(lamp->inventoryItemTitle->GetText(), "Lamp");
  EXPECT_TRUE(lamp->inventoryItemImage->GetSceneObject()->ActiveSelf());
  // The generator is drawn greyed in place of its picture.
  BasementInventoryTile* generator = TileOf(*modal, Item::Generator);
  auto* widget = generator->GetSceneObject()->GetComponentInChildren<BasementInventoryGeneratorMaker>();
  ASSERT_NE(widget, nullptr);
  // Pictures are indexed by the number of parts, so with 0 parts entry 0 is the one drawn.
  EXPECT_TRUE(widget->lightCardImagesForGeneratorPart[0].disabledImage->ActiveSelf());
  EXPECT_FALSE(generator->inventoryItemDisabledImage->GetSceneObject()->ActiveSelf());
  // The fixture sets the GeneratorParts style, so the scraps background and balance stay hidden
  // here.
  EXPECT_FALSE(modal->backgroundScraps->ActiveSelf());
  EXPECT_FALSE(modal->scrapsBalanceHolder->ActiveSelf());

  // The scene objects are noted before closing, because afterwards there is no modal left to reach
  // them through.
  std::vector<platform::SceneObject*> objects;
  for (BasementInventoryTile* tile : tiles) objects.push_back(tile->GetSceneObject());
  CloseAll();
  EXPECT_EQ(root->GetComponentInChildren<BasementInventoryModal>(), nullptr);
  // Idle means that the object went back to the pool and waits there to be handed out again.
  for (platform::SceneObject* object : objects) EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(object));
  // Shown again, the same tiles come back, without a generator widget left from before.
  modal = Open();
  ASSERT_NE(modal, nullptr);
  tiles = Tiles(*modal);
  ASSERT_EQ(tiles.size(), 6u);
  for (BasementInventoryTile* tile : tiles) {
    // Membership is enough, as the pool need not hand the objects out in their former order.
    EXPECT_NE(std::find(objects.begin(), objects.end(), tile->GetSceneObject()), objects.end());
  }
  // A widget that stayed on its tile through the pool would make this count 2.
  EXPECT_EQ(modal->gridContainer->GetComponentsInChildren<BasementInventoryGeneratorMaker>().size(), 1u);
}

TEST_F(InventoryTest, AtTutorialStepZeroEveryTileIsLockedWithItsUnlockFloor) {
  tutorial.step = 0;
  // Floor 9 with two parts and a charger satisfies the run's own conditions, so the locks can come
  // only from the tutorial step, which is set before the modal opens.
  SetRun(9, 2, true);
  BasementInventoryModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  const std::pair<Item, const char*> floors[] = {{Item::Lamp, "-1"},    {Item::Battery, "-3"},   {Item::Generator, "-4"},
                                                 {Item::Charger, "-2"}, {Item::PowerLoss, "-2"}, {Item::Checkpoint, "-20"}};
  for (const auto& [item, floor] : floors) {
    BasementInventoryTile* tile = TileOf(*modal, item);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->lockedContainer->ActiveSelf());
    EXPECT_FALSE(tile->unlockedContainer->ActiveSelf());
    EXPECT_EQ(tile->inventoryItemLockedDetails->GetText(), std::string("Unlocks on floor ") + floor);
    // The taps are judged together after the loop, where one event from any of the six tiles would
    // leave the list non-empty.
    Tap(*tile);
  }
  EXPECT_TRUE(opened.empty()) << "a locked tile does not react";
  EXPECT_EQ(Popup(), nullptr);
  // A locked generator tile gets no widget at all, unlike a disabled one, which gets the greyed
  // widget.
  EXPECT_EQ(modal->gridContainer->GetComponentsInChildren<BasementInventoryGeneratorMaker>().size(), 0u);
}

TEST_F(InventoryTest, TheScrapsStyleShowsItsBackgroundAndBalance) {
  // Style and scraps are written before Open, so the modal meets them when it is set up.
  storage.SetEventUpgradeStyle(Style::Scraps);
  storage.SetScraps(7);
  BasementInventoryModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  EXPECT_TRUE(modal->backgroundScraps->ActiveSelf());
  EXPECT_FALSE(modal->backgroundRegular->ActiveSelf());
  auto* balance = modal->scrapsBalanceHolder->GetComponentInChildren<ScrapsBalance>();
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->balanceText->GetText(), "7");
}

TEST_F(InventoryTest, ATapOnAnUnlockedTileOpensItsPage) {
  // With this run the charger is disabled and power loss is unlocked, one tile of each kind to
  // tap.
  SetRun(2, 0, false);
  BasementInventoryModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  Tap(*TileOf(*modal, Item::Charger));
  EXPECT_EQ(Popup(), nullptr) << "a disabled tile does not react";
  Tap(*TileOf(*modal, Item::PowerLoss));
  // Two tiles were tapped but one item is listed, so the disabled charger announced nothing.
  EXPECT_EQ(opened, std::vector<Item>{Item::PowerLoss});
  BasementInventoryPopupModal* popup = Popup();
  ASSERT_NE(popup, nullptr);
  BasementInventoryPopupPage* page = ShownPage(*popup);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetItemType(), Item::PowerLoss);
  EXPECT_EQ(popup->modalTitle->GetText(), "Power loss");
  EXPECT_EQ(page->text->GetText(), "Every card you draw from the stock costs you \u2154.\n\nThe deeper you go, the more \u2154 each draw costs.");
  popup->OnOKButtonClick();
  Step(20);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<BasementInventoryModal>(), nullptr) << "the inventory stays";
}

TEST_F(InventoryTest, PageTexts) {
  struct Case {
    const char* name;
    Item item;
    int floor;
    int parts;
    bool checkpoint;
    std::vector<std::string> paragraphs;
  };
  // Read once before the loop. The rows change the floor, the parts and the checkpoint, and the
  // expected texts rely on none of these moving the amounts.
  const std::string max = std::to_string(storage.GetMaxHealthPoints());
  const std::string battery = std::to_string(storage.GetHealthPointsFromItem());
  const std::string charge = std::to_string(storage.GetHealthPointRegeneration());
  const std::string maxParts = std::to_string(storage.GetMaxGeneratorParts());
  const std::string lampCap = std::to_string(storage.Upgrades().GetFloorCap(Item::Lamp));
  const std::string batteryCap = std::to_string(storage.Upgrades().GetFloorCap(Item::Battery));
  // The row for floor 3 expects the text with the cap in it, which needs a cap above 3. Asserted
  // here, a changed cap is reported as such and not as a wrong page text.
  ASSERT_GT(storage.Upgrades().GetFloorCap(Item::Battery), 3) << "the battery's first tier opens below floor 3";
  // Each entry is the beginning of a paragraph, so a text that breaks off, such as "Your next
  // battery waits on floor -", leaves the rest unchecked. The number of paragraphs is exact,
  // though: the battery page has three on floor 3 and two on floor 18, and the generator page
  // drops from three to two once the checkpoint is passed.
  const Case cases[] = {
      {"lamp, capped", Item::Lamp, 1, 0, false,
       {"Your lamp holds up to " + max + " \u2154 of power.",
        "Reach floor -" + lampCap + " to upgrade your Lamp beyond " + max + "\u2154."}},
      {"lamp, open", Item::Lamp, 30, 0, false,
       {"Your lamp holds up to " + max + " \u2154 of power.", "Upgrade your lamp after a round to hold more \u2154."}},
      {"battery on floor 3, capped", Item::Battery, 3, 0, false,
       {"Every battery you find gives you " + battery + " \u2154.", "Your next battery waits on floor -", 
        "Reach floor -" + batteryCap + " to upgrade your Battery beyond " + battery + "\u2154."}},
      {"battery on floor 18: no next battery", Item::Battery, 18, 0, false,
       {"Each floor hides ", "Use the parts of the Generator to make every battery give more \u2154."}},
      {"charger, open", Item::Charger, 30, 0, false,
       {"Win a round and the charger gives you " + charge + " \u2154.",
        "Use the parts of the Generator to make the charger give more \u2154."}},
      {"generator before the checkpoint", Item::Generator, 6, 2, false,
       {"2/" + maxParts + " parts", "Complete the generator to win ", "The parts you find let you upgrade your items after a round."}},
      {"generator after the checkpoint", Item::Generator, 6, 5, true,
       {"5/" + maxParts + " parts", "The parts you find let you upgrade your items after a round."}},
      {"checkpoint", Item::Checkpoint, 25, 5, true, {"Floor -", "A checkpoint keeps you", "Lose a round and you go back only "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRun(c.floor, c.parts, true);
    storage.SetPassedCheckpoint(c.checkpoint);
    popupNode.IsValid(std::any(DetailsOf(c.item)));
    // Opens the popup directly with the item's details as argument, so no tile has to be unlocked
    // for the row.
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<BasementNavigationChannel::InventoryPopupScreen>(QFScreen::ScreenType::Modal), std::any(DetailsOf(c.item))));
    Step(20);
    BasementInventoryPopupModal* popup = Popup();
    ASSERT_NE(popup, nullptr);
    BasementInventoryPopupPage* page = ShownPage(*popup);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetItemType(), c.item);
    const std::string text = page->text->GetText();
    std::vector<std::string> paragraphs;
    // Splits the text at blank lines. For "A\n\nB" the first search finds 1 and pushes "A", from
    // becomes 3, the next search finds nothing, and "B" is pushed as the rest before the loop
    // ends. A text with no blank line gives one paragraph.
    for (std::size_t from = 0;;) {
      const std::size_t at = text.find("\n\n", from);
      paragraphs.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) break;
      from = at + 2;
    }
    // Asserted before the loop, which uses the same index on both lists.
    ASSERT_EQ(paragraphs.size(), c.paragraphs.size()) << text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
      // A search with rfind from position 0 can match only at the start, so 0 means "begins with"
      // and any other result is a mismatch.
      EXPECT_EQ(paragraphs[i].rfind(c.paragraphs[i], 0), 0u) << paragraphs[i];
    }
    if (c.item == Item::Generator) {
      auto* widget = page->GetSceneObject()->GetComponentInChildren<BasementInventoryGeneratorMaker>();
      ASSERT_NE(widget, nullptr);
      // The number of parts is used as the index without a clamp, so the row with 5 parts needs at
      // least six pictures.
      EXPECT_TRUE(widget->lightCardImagesForGeneratorPart[static_cast<std::size_t>(c.parts)].image->ActiveSelf());
    }
    // The next row looks the popup up in the scene again, so this one has to be gone by then.
    CloseAll();
  }
}

TEST_F(InventoryTest, ThePopupNodeWantsTheItemsDetails) {
  EXPECT_ANY_THROW(popupNode.IsValid({}));
  try {
    // Here the argument is present but holds an int, which takes a different path to the refusal
    // than the empty one above.
    popupNode.IsValid(std::any(3));
    ADD_FAILURE() << "an argument of another type is refused";
  } catch (const std::exception& error) {
    // The message must begin with the node's constant and " Current type "; what follows is not
    // compared, and is printed if the check fails.
    EXPECT_EQ(std::string(error.what()).rfind(std::string(BasementInventoryPopupNode::kMissingArgument) + " Current type ", 0), 0u)
        << error.what();
  }
  EXPECT_TRUE(popupNode.IsValid(std::any(DetailsOf(Item::Lamp))));
  storage.active = false;
  // The inventory node takes no argument and depends on the run being active.
  EXPECT_FALSE(inventoryNode.IsValid({}));
}

TEST_F(InventoryTest, TheBatteryPageBelowFloorThreeIsLoggedAndThePopupStillCloses) {
  SetRun(2, 0, true);
  // On floor 2 the battery tile is disabled and would ignore a tap, so the popup is opened
  // directly to reach its page too early.
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<BasementNavigationChannel::InventoryPopupScreen>(QFScreen::ScreenType::Modal), std::any(DetailsOf(Item::Battery))));
  Step(20);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, BasementInventoryPopupPageBattery::kTooEarly));
  // The error must not escape into navigation: the popup is still there and OK still closes it.
  BasementInventoryPopupModal* popup = Popup();
  ASSERT_NE(popup, nullptr);
  popup->OnOKButtonClick();
  Step(20);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(InventoryTest, TheGeneratorShowsItsPartsUpToTheLastPicture) {
  platform::SceneObject* holder = platform::CreateUiObject("Holder", root);
  // A bare holder with the maker's own slot label takes the place of a tile or page.
  holder->AddComponent<Slot>(std::vector<std::string>{BasementInventoryGeneratorMaker::kSlot});
  BasementInventoryGeneratorMaker* maker = BasementPrefabHelper::AttachGeneratorPrefab(holder, 0, false);
  ASSERT_NE(maker, nullptr);
  auto& entries = maker->lightCardImagesForGeneratorPart;
  // Index of the last picture, and the ceiling for the parts drawn: the last row asks for last + 3
  // and expects the pictures to stop at last.
  const int last = static_cast<int>(entries.size()) - 1;
  struct Case {
    const char* name;
    int parts;
    bool fresh;
    bool disabled;
    int highest;
  };
  for (const Case& c : {Case{"none", 0, false, false, 0}, Case{"two, the second new", 2, true, false, 2},
                        Case{"disabled", 1, false, true, 1}, Case{"more than drawn", last + 3, true, false, last}}) {
    SCOPED_TRACE(c.name);
    // Cleared by hand so that a mark from one row cannot carry over into the next.
    for (auto& entry : entries) entry.newImage->SetActive(false);
    platform::SceneObject* fresh = maker->MakeGenerator(c.parts, c.fresh, c.disabled);
    for (int i = 0; i <= last; ++i) {
      const auto& entry = entries[static_cast<std::size_t>(i)];
      // The pictures add up: with 2 parts, entries 0, 1 and 2 are on and the rest are off. When
      // disabled, the same range is drawn with the grey pictures and the coloured ones are off.
      EXPECT_EQ(entry.image->ActiveSelf(), i <= c.highest && !c.disabled) << i;
      EXPECT_EQ(entry.disabledImage->ActiveSelf(), i <= c.highest && c.disabled) << i;
    }
    // The call returns the mark on the highest picture drawn when a part is new, and null
    // otherwise.
    EXPECT_EQ(fresh, c.fresh ? entries[static_cast<std::size_t>(c.highest)].newImage.Get() : nullptr);
  }
}

}  // namespace
}  // namespace Quenfold
