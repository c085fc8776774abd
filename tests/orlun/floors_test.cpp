/*
 * Pins which layout, collections, palette and stairs a floor gets from its number and seed, and
 * how ownership, weights, events and leaderboards change that. Tests make the office through the
 * fixture and compare whole looks or single picks, where "-" stands for no pick. Settings that
 * decide the office's type or its Orlun type have to be in place before Make, while weights, the
 * leaderboard type and the cross-promotion flags are changed on an office already made. A restart
 * is played by releasing the four objects, calling Restart and making them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/modules/split_test_server_data.h"
#include "floors_fixture.h"
#include "net/split_test_channel.h"
#include "orlun/history/orlun_item_unlock_history_channel.h"
#include "orlun/level/orlun_level_qf_module_master.h"
#include "orlun/level/orlun_resources.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace Quenfold::OrlunTest {
namespace {

using Stair = FloorStairPosition;

TEST_F(FloorsTest, StairsFollowTheFixedSequenceOfEachOrlunType) {
  Make("basement");
  // The cast holds because the "basement" setting creates this class, as
  // OfficeTypesComeFromTheSetting checks.
  auto& events = static_cast<OrlunManagerOfficeHOFAndEvents&>(*office);
  struct Case {
    OrlunType type;
    int seed;
    int floor;
    Stair expected;
  };
  // Seed 7 with floor 2 appears for both Basement and TrickOrTreat and expects A and B, so the
  // type alone makes the difference.
  for (const Case& c : {Case{OrlunType::Default, 10, 2, Stair::B}, Case{OrlunType::Default, 10, 3, Stair::C},
                        Case{OrlunType::Default, 10, 7, Stair::A}, Case{OrlunType::Basement, 7, 2, Stair::A},
                        Case{OrlunType::Basement, 6, 0, Stair::A}, Case{OrlunType::TrickOrTreat, 7, 2, Stair::B},
                        Case{OrlunType::TrickOrTreat, 8, 2, Stair::A}, Case{OrlunType::Default, -5, 2, Stair::B}}) {
    events.currentOrlunType = c.type;
    EXPECT_EQ(events.GetStairPositionForFloor(c.seed, c.floor), c.expected) << c.seed << "+" << c.floor;
  }
  // B is also a regular result, as for seed 10 and floor 2, so only this message proves that the
  // negative seed took the default.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Received corrupted orlun seed and floor number (-5,2). Using default value!"));
}

TEST_F(FloorsTest, GoldenFloorsForAFewSeeds) {
  Make();
  storage->SetTotalGaveUp(1);  // past the first-floor default
  struct Golden {
    int seed;
    int floor;
    FloorLook look;
  };
  // The values follow FloorLook's field order. The letters in a layout's name agree with the
  // stairs: for seed 4242 floor 1 is GroundC with stair C, and floor 2 is FloorCA, which starts at
  // C and ends at A. A row that breaks this is suspect even if it matches the output.
  const Golden golden[] = {
      {1, 1, {"GroundALoft", "ModernCollection", "ArchitectureCollection", "BoxesCollection", "Lagoon", Stair::A}},
      {1, 2, {"FloorACGallery", "BotanicalCollection", "ArchitectureCollection", "GiftBoxesCollection", "Harbour", Stair::C}},
      {1, 7, {"FloorCALoft", "RetroCollection", "ArchitectureCollection", "BoxesCollection", "Lagoon", Stair::A}},
      {1, 500, {"FloorACAtrium", "RetroCollection", "ArchitectureCollection", "GiftBoxesCollection", "Blossom", Stair::C}},
      {4242, 1, {"GroundCGallery", "NordicCollection", "ArchitectureCollection", "BoxesCollection", "Dusk", Stair::C}},
      {4242, 2, {"FloorCALoft", "ModernCollection", "ArchitectureCollection", "BoxesCollection", "Harbour", Stair::A}},
      {4242, 7, {"FloorBCGallery", "RetroCollection", "ArchitectureCollection", "GiftBoxesCollection", "Sunrise", Stair::C}},
      {4242, 500, {"FloorCAGallery", "IndustrialCollection", "ArchitectureCollection", "BoxesCollection", "Sunrise", Stair::A}},
      {499999, 1, {"GroundAGallery", "RetroCollection", "ArchitectureCollection", "GiftBoxesCollection", "Candlelight", Stair::A}},
      {499999, 2, {"FloorACLoft", "ModernCollection", "ArchitectureCollection", "BoxesCollection", "Blossom", Stair::C}},
      {499999, 7, {"FloorCAGallery", "IndustrialCollection", "ArchitectureCollection", "BoxesCollection", "Harbour", Stair::A}},
      {499999, 500, {"FloorACGallery", "IndustrialCollection", "ArchitectureCollection", "BoxesCollection", "Sunrise", Stair::C}},
  };
  for (const Golden& g : golden) {
    // Look takes the floor before the seed, the reverse of the table's columns.
    const FloorLook look = Look(g.floor, g.seed);
    EXPECT_EQ(look, g.look) << g.seed << "/" << g.floor;
  }
}

// With items won but not yet seen, each floor also shows one of them: which one is pinned too.
TEST_F(FloorsTest, GoldenNewItemsForAFewSeeds) {
  Make();
  storage->SetTotalGaveUp(1);
  std::vector<std::string> unseen;
  for (const auto& item : items->GetItems(CollectibleItem::Status::Unavailable)) unseen.push_back(item->itemId);
  // Sorted so that the picks below do not depend on the order in which the storage lists its
  // items.
  std::sort(unseen.begin(), unseen.end());
  ASSERT_GE(unseen.size(), 40u);
  // Takes indexes 0, 8, 16 and so on, which spreads the new items over the sorted list. Adding or
  // removing an unavailable item shifts these picks and with them the golden values.
  for (std::size_t i = 0; i < unseen.size(); i += 8) items->GetItem(unseen[i])->SetCurrentStatus(CollectibleItem::Status::New);
  items->AfterDXLSync();
  // The division rounds up: 40 items give 47 / 8 = 5 picks, and 41 give 48 / 8 = 6.
  ASSERT_EQ(items->NewItems().size(), (unseen.size() + 7) / 8);

  std::string shown;
  // Look reports the chosen item only through this event; if a floor announced several, the last
  // would remain.
  EventBus::Instance().AddListener<OrlunItemUnlockHistoryChannel::AddItemToHistory>(
      this, [&shown](OrlunItemUnlockHistoryChannel::AddItemToHistory& e) { shown = e.itemId; });
  struct Golden {
    int seed;
    int floor;
    const char* newItem;
  };
  const Golden golden[] = {
      {1, 1, "basement_barrel_2"},        {1, 2, "basement_barrel_2"},
      {1, 7, "trickortreat_owl_11"},      {1, 500, "wleft_gala_1"},
      {4242, 1, "xpromo_xpromo_flag_3"},  {4242, 2, "ladder_festival_2"},
      {4242, 7, "trickortreat_owl_11"},   {4242, 500, "walls_brick_1"},
      {499999, 1, "trickortreat_owl_11"}, {499999, 2, "cravel_default_chip_2"},
      {499999, 7, "wright_haunted_1"},    {499999, 500, "cravel_default_chip_2"},
  };
  for (const Golden& g : golden) {
    // Without this, a floor that announces nothing could pass with the item of the floor before.
    shown.clear();
    Look(g.floor, g.seed);
    EXPECT_EQ(shown, g.newItem) << g.seed << "/" << g.floor;
  }
  // The listener holds a reference to the local string, so it must be gone before the test
  // returns.
  EventBus::Instance().RemoveAllListeners(this);
}

TEST_F(FloorsTest, AFloorLooksTheSameEveryTimeAndAfterARestart) {
  Make();
  std::vector<FloorLook> first;
  for (int floor = 1; floor <= 20; ++floor) first.push_back(Look(floor, 31337));
  // Going down instead of up shows that a look does not depend on which floors were asked for
  // before.
  for (int floor = 20; floor >= 1; --floor) EXPECT_EQ(Look(floor, 31337), first[floor - 1]) << floor;
  // Saved while the storage still exists; the objects of the first run are then released, so the
  // second pass cannot draw on them.
  storage->FlushSave();
  office.reset();
  history.reset();
  items.reset();
  storage.reset();
  Restart();
  Make();
  for (int floor = 1; floor <= 20; ++floor) EXPECT_EQ(Look(floor, 31337), first[floor - 1]) << floor;
}

TEST_F(FloorsTest, FiftyFloorsInARowLookDifferent) {
  Make();
  for (int seed : {1, 77, 123456}) {
    std::set<std::string> layouts, collections, palettes;
    // Starts with empty slugs, so floor 1 passes the comparisons with the floor below.
    FloorLook previous;
    for (int floor = 1; floor <= 50; ++floor) {
      const FloorLook look = Look(floor, seed);
      EXPECT_NE(look.layout, "-");
      EXPECT_FALSE(look == previous) << "floor " << floor << " repeats the one below";
      // Stricter than the check above: the layout alone must change, even when the other parts
      // already differ.
      EXPECT_NE(look.layout, previous.layout) << "floor " << floor;
      layouts.insert(look.layout);
      collections.insert(look.collection);
      palettes.insert(look.palette);
      previous = look;
    }
    // These are lower bounds over 50 floors, counted anew for each seed. kOwned names five
    // collections besides ArchitectureCollection, so a minimum of four allows one to be missed.
    EXPECT_GE(layouts.size(), 12u) << seed;
    EXPECT_GE(collections.size(), 4u) << seed;
    EXPECT_GE(palettes.size(), 6u) << seed;
  }
}

TEST_F(FloorsTest, TheFirstFloorOfANewPlayerUsesTheDefaultCollection) {
  Make();
  // Nobody has given up yet in this run. The golden table, made after one give-up, has
  // NordicCollection for the same floor and seed.
  EXPECT_EQ(Look(1, 4242).collection, "ModernCollection");
  level.unlocked_item_collections.OverwriteValue("RetroCollection,ArchitectureCollection");
  office.reset();
  history.reset();
  items.reset();
  storage.reset();
  Restart();
  Make();
  EXPECT_EQ(Look(1, 4242).collection, "-") << "no Modern item owned and no new item for floor 1";
  // Only the first floor is held to the default collection; the second draws from what is owned.
  EXPECT_EQ(Look(2, 4242).collection, "RetroCollection");
}

TEST_F(FloorsTest, ASplitTestWeightOfZeroRemovesACollectionFromLaterChoices) {
  Make();
  // Needed because the loop starts at floor 1, which would otherwise take ModernCollection as the
  // new player's default.
  storage->SetTotalGaveUp(1);
  auto data = std::make_shared<SplitTestServerData>();
  // The key is "orlun_" followed by the collection's slug in lower case, and the weight is sent as
  // text.
  data->SetValue("orlun_moderncollection", "0");
  EventBus::Instance().Publish(SplitTestChannel::SplitTestDataUpdate(nullptr, data));
  for (int floor = 1; floor <= 60; ++floor) EXPECT_NE(Look(floor, 9).collection, "ModernCollection") << floor;
  EXPECT_EQ(office->GetCollection("ModernCollection")->GetWeight(), 0);
  // Passes if the log names ModernCollection or holds no such warning at all; it fails if only
  // other entries were ignored.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Ignoring ModernCollection because no weight") ||
              !logs.Contains(platform::LogLevel::Warning, "Ignoring")) << "weightless entries never reach the draw";
}

TEST_F(FloorsTest, ANewItemOutsideEveryValidCollectionIsSealedOrTheHistoryReset) {
  // With only the architecture unlocked, no ordinary collection can be drawn, so the result
  // depends on the new item alone.
  level.unlocked_item_collections.OverwriteValue("ArchitectureCollection");
  Make();
  // The run's seed decides between the two outcomes: asking with 499 below contradicts it, asking
  // with 500 agrees.
  storage->SetOrlunSeed(500);
  storage->SetTotalGaveUp(1);
  // A history of another seed is corrupt: it is reset and the retry finds nothing.
  EventBus::Instance().Publish(OrlunItemUnlockHistoryChannel::AddItemToHistory(6, "nordic_candle_1"));
  // Makes sure the item really arrived; otherwise the later check that it is gone would prove
  // nothing.
  ASSERT_TRUE(history->HasNewItems(6));
  EXPECT_EQ(SlugOf(office->GetRandomCollectionBasedOnWeight(6, 499)), "-");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Found corrupted unlock history , resetting it now!"));
  EXPECT_FALSE(history->HasNewItems(6));

  // A new item of this run is sealed as seen, and the retry finds its collection.
  EventBus::Instance().Publish(OrlunItemUnlockHistoryChannel::AddItemToHistory(5, "retro_radio_1"));
  EXPECT_EQ(SlugOf(office->GetRandomCollectionBasedOnWeight(5, 500)), "RetroCollection");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "New unlocked item is not part of a valid collection"));
  // Sealing unlocked the item, which is what made its collection a valid choice for the retry.
  EXPECT_TRUE(items->IsUnlocked("retro_radio_1"));
}

TEST_F(FloorsTest, TheBasementUsesOnlyItsOwnCollections) {
  basement.active = true;
  basement.eventSkin = BasementPlayerStorage::EventSkin::Basement;
  // Owns everything in both lists, so the ordinary collections are available and must still not be
  // drawn.
  level.unlocked_item_collections.OverwriteValue(std::string(kOwned) + kEvents);
  Make("basement");
  ASSERT_EQ(office->currentOrlunType, OrlunType::Basement);
  std::set<std::string> layouts;
  for (int floor = 1; floor <= 30; ++floor) {
    const FloorLook look = Look(floor, 64);
    EXPECT_EQ(look.collection, "BasementCollection") << "owned or not";
    EXPECT_EQ(look.architecture, "BasementArchitectureCollection");
    EXPECT_NE(look.layout, "-") << floor;
    EXPECT_NE(look.palette, "Pumpkin");
    layouts.insert(look.layout);
  }
  EXPECT_FALSE(layouts.count("GroundALoft")) << "an event Orlun has no ground floor";
  // With its one collection weightless the event finds nothing; it does not fall back to the owned
  // ones.
  office->GetCollection("BasementCollection")->SetWeight(0);
  EXPECT_EQ(Look(3, 64).collection, "-");
}

TEST_F(FloorsTest, TrickOrTreatFloorsUseTheirOwnLayoutsAndPalettes) {
  basement.active = true;
  basement.eventSkin = BasementPlayerStorage::EventSkin::TrickOrTreat;
  level.unlocked_item_collections.OverwriteValue(std::string(kOwned) + kEvents);
  Make("basement");
  ASSERT_EQ(office->currentOrlunType, OrlunType::TrickOrTreat);
  for (int floor = 1; floor <= 12; ++floor) {
    const FloorLook look = Look(floor, 3);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with this prefix.
    EXPECT_EQ(look.layout.rfind("TrickOrTreat", 0), 0u) << look.layout;
    EXPECT_EQ(look.collection, "TrickOrTreatCollection");
    EXPECT_EQ(look.architecture, "TrickOrTreatArchitectureCollection");
    EXPECT_TRUE(look.palette == "Pumpkin" || look.palette == "Moonlit") << look.palette;
  }
}

TEST_F(FloorsTest, TheHallOfFameHasItsOwnArchitecture) {
  level.unlocked_item_collections.OverwriteValue(std::string(kOwned) + kEvents);
  Make("hof");
  storage->SetTotalGaveUp(1);
  EXPECT_EQ(Look(4, 8).architecture, "ArchitectureCollection");
  // The same office answers differently from here on, so the leaderboard type is read at the draw
  // and not kept from Make.
  leaderboards.type = LeaderboardTypes::Types::ORLUN_HOF;
  EXPECT_EQ(Look(4, 8).architecture, "HOFArchitectureCollection");
  leaderboards.type = LeaderboardTypes::Types::GLOBAL_WEEKLY;
  EXPECT_THROW(Look(4, 8), InvalidOperationException) << "\"Unknown leaderboard type!\"";
}

TEST_F(FloorsTest, TheCrossPromotionChallengeTakesOverCollectionsAndLayouts) {
  level.unlocked_item_collections.OverwriteValue(std::string(kOwned) + kEvents);
  Make("basement");
  storage->SetTotalGaveUp(1);
  OrlunManagerOfficeHOFAndEvents::overrideOrlunType = true;
  OrlunManagerOfficeHOFAndEvents::isDebugXpromo = true;
  const FloorLook look = Look(5, 12);
  // The flags are static and would carry over into later tests, so they are cleared before the
  // results are checked.
  OrlunManagerOfficeHOFAndEvents::overrideOrlunType = false;
  OrlunManagerOfficeHOFAndEvents::isDebugXpromo = false;
  EXPECT_EQ(look.collection, "XpromoCollection");
  EXPECT_EQ(look.architecture, "XpromoArchitectureCollection");
  EXPECT_EQ(look.layout.rfind("Xpromo", 0), 0u) << look.layout;
  EXPECT_NE(Look(5, 12).collection, "XpromoCollection") << "outside the challenge it is never chosen";
}

// The challenge's layouts are all upper floors: its ground floor takes one of them.
TEST_F(FloorsTest, TheCrossPromotionChallengeHasNoGroundFloor) {
  level.unlocked_item_collections.OverwriteValue(std::string(kOwned) + kEvents);
  Make("basement");
  OrlunManagerOfficeHOFAndEvents::overrideOrlunType = true;
  OrlunManagerOfficeHOFAndEvents::isDebugXpromo = true;
  const OrlunLayout* ground = office->GetRandomGroundLayoutPrefabBasedOnWeight(1, 12);
  const OrlunLayout* next = office->GetNextGroundLayout("");
  // Cleared before the ASSERT lines, which would leave the test early on a null layout and skip
  // this.
  OrlunManagerOfficeHOFAndEvents::overrideOrlunType = false;
  OrlunManagerOfficeHOFAndEvents::isDebugXpromo = false;
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->Slug.rfind("Xpromo", 0), 0u) << ground->Slug;
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Slug.rfind("Xpromo", 0), 0u) << next->Slug;
  // The same office offers a real ground layout again once the flags are off, so nothing of the
  // challenge sticks to it.
  EXPECT_TRUE(office->GetRandomGroundLayoutPrefabBasedOnWeight(1, 12)->mayBeGroundFloor) << "outside it, a ground layout";
}

// The floor generator's scene shows every collection with a weight, whatever the player unlocked,
// on the generator of every variant. Only a development build with the scene's options panel is in it.
TEST_F(FloorsTest, TheFloorGeneratorsSceneDrawsCollectionsThePlayerHasNotUnlocked) {
  struct Case {
    const char* name;
    bool panel;
    bool debug;
    bool inScene;
  };
  level.unlocked_item_collections.OverwriteValue("ModernCollection,ArchitectureCollection");
  // Panel and debug build are both required: the first case lacks the panel, the last lacks the
  // debug build, and only the middle one counts as the scene.
  for (const Case& c : {Case{"the game", false, true, false}, Case{"the scene", true, true, true},
                        Case{"the scene of a release build", true, false, false}}) {
    platform::Application::SetDebugBuildForTests(c.debug);
    platform::SceneObject* panel = c.panel ? platform::SceneObject::Create("OptionsSelector") : nullptr;
    OrlunLevelQFModuleMaster::SetCollectionSelector(panel);
    EXPECT_EQ(level.IsInFloorGeneratorScene(), c.inScene) << c.name;
    EXPECT_EQ(level.OfficeType(), c.inScene ? OrlunLevelQFModuleMaster::kEventsOfficeType : "default") << c.name;
    // Uses the default office even in the scene, where the level itself would ask for the events
    // type; this shows that ignoring ownership does not depend on the variant.
    Make();
    std::set<std::string> drawn;
    std::set<std::string> architectures;
    // Starts at 2 because a new player's first floor is tied to the default collection and would
    // say nothing about the draw.
    for (int floor = 2; floor <= 40; ++floor) {
      drawn.insert(SlugOf(office->GetRandomCollectionBasedOnWeight(floor, 4242)));
      architectures.insert(SlugOf(office->GetRandomArchitectureCollectionBasedOnWeight(floor, 4242)));
    }
    if (c.inScene) {
      // The player has unlocked just one ordinary collection, so more than three different ones
      // prove that ownership is ignored.
      EXPECT_GT(drawn.size(), 3u) << c.name;
      EXPECT_FALSE(drawn.contains("-")) << c.name;
    } else {
      EXPECT_EQ(drawn, std::set<std::string>{"ModernCollection"}) << c.name;
    }
    EXPECT_EQ(architectures, std::set<std::string>{"ArchitectureCollection"}) << c.name << ": the default generator's own";
    office.reset();
    history.reset();
    items.reset();
    storage.reset();
    if (panel != nullptr) platform::SceneObject::Destroy(panel);
    // The selector is not cleared by hand: after the panel is destroyed and one step has run, the
    // level must no longer count as being in the scene.
    Step();
    EXPECT_FALSE(level.IsInFloorGeneratorScene()) << c.name << ": the panel is gone";
  }
}

TEST_F(FloorsTest, OfficeTypesComeFromTheSetting) {
  struct Case {
    const char* type;
    bool hof;
    bool events;
    bool cravel;
  };
  // The classes build on one another: "hof" is only the first kind, while "basement" and "cravel"
  // are both kinds. The default collection is what sets "cravel" apart from "basement".
  for (const Case& c : {Case{"default", false, false, false}, Case{"hof", true, false, false}, Case{"basement", true, true, false},
                        Case{"cravel", true, true, true}}) {
    auto made = OrlunManagerOffice::Create(c.type);
    EXPECT_EQ(dynamic_cast<OrlunManagerOfficeHOF*>(made.get()) != nullptr, c.hof) << c.type;
    EXPECT_EQ(dynamic_cast<OrlunManagerOfficeHOFAndEvents*>(made.get()) != nullptr, c.events) << c.type;
    EXPECT_EQ(made->GetDefaultCollectionSlug(), c.cravel ? "DefaultCollection" : "ModernCollection") << c.type;
  }
  // Caught by hand instead of with EXPECT_THROW because the message is compared too; the added
  // failure is reached only if nothing is thrown.
  try {
    OrlunManagerOffice::Create("tower");
    ADD_FAILURE();
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Unknwon OrlunManagerOffice type!");
  }
  // Needs no restoring, since the fixture's destructor sets the same null instance.
  BasementPlayerStorage::SetInstance(nullptr);
  EXPECT_THROW(OrlunManagerOffice::Create("basement"), Exception) << "needs the basement storage";
}

TEST_F(FloorsTest, DebugCyclingWrapsAroundTheValidEntries) {
  Make();
  // No layout has to match the given slug: an unknown one still yields a valid ground layout to
  // start cycling from.
  OrlunLayout* first = office->GetNextGroundLayout("nothing");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->mayBeGroundFloor);
  OrlunLayout* next = office->GetNextGroundLayout(first->Slug);
  EXPECT_NE(next, first);
  // The stair given is where the floor below ends, so the layout must begin at B and lead to
  // another position.
  OrlunLayout* floor = office->GetNextFloorLayout("", Stair::B);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->previousStairPosition, Stair::B);
  EXPECT_NE(floor->myStairPosition, Stair::B);
  const auto* last = OrlunResources::GetColorPalettes()[8];  // the last palette of a Default Orlun
  // Index 8 is followed by index 0. The pointers are compared, so the office must return the entry
  // of the shared list and not a copy.
  EXPECT_EQ(office->GetNextColorPalette(last->slug), OrlunResources::GetColorPalettes()[0]);
}

}  // namespace
}  // namespace Quenfold::OrlunTest
