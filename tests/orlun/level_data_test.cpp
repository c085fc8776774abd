/*
 * Parses level data from JSON texts and checks the errors that bad texts raise as well as the
 * objects that good ones yield. Four small valid texts act as the baseline: the fault test
 * replaces one of them per case, and two other tests parse them unchanged. The texts refer to one
 * another by slug and item id, so an edit to one can make another fail to parse. The checks on
 * shipped data read OrlunResources, which the fixture fills again before each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "orlun/level/orlun_level_data.h"
#include "orlun/level/orlun_resources.h"
#include "orlun_fixture.h"

namespace Quenfold::OrlunTest {
namespace {

using LevelDataTest = OrlunTest;

// The order matters, because later checks take lamp as item 0 and sofa as item 1. The box's
// validator names Home, so that slug has to exist in kCollections.
constexpr const char* kItems = R"({"items": [
  {"itemId": "lamp", "slots": ["B1", "B2"]},
  {"itemId": "sofa", "slots": ["A1"]},
  {"itemId": "box", "slots": ["X"], "validator": {"kind": "CollectionBoxItemValidator", "itemCollectionSlug": ["Home"]}}]})";
// Boxes has no weight on purpose: it is the entry from which the default of 100 is read.
constexpr const char* kCollections = R"({"OrlunItemCollections": [{"slug": "Home", "weight": 5, "items": ["lamp", "sofa"]}],
  "OrlunBoxesCollections": [{"slug": "Boxes", "items": ["box"]}]})";
constexpr const char* kPalettes = R"({"palettes": [{"slug": "Sun", "stair": "#ff0000"}]})";
// B1 is the single slot here, so lamp (B1, B2) fits this layout and sofa (A1) does not.
constexpr const char* kLayouts = R"({"layouts": [{"slug": "G", "mayBeGroundFloor": true, "myStairPosition": "A", "slots": ["B1"]}]})";

TEST_F(LevelDataTest, FaultsInTheDataNameTheFileAndTheEntry) {
  // The member initializers start every case from the valid texts, so an error can be put down to
  // the one text that was replaced. The member expected has no initializer, so a helper has to set
  // it.
  struct Case {
    std::string items = kItems, collections = kCollections, palettes = kPalettes, layouts = kLayouts;
    const char* expected;
  };
  auto withItems = [](std::string text, const char* expected) { Case c; c.items = std::move(text); c.expected = expected; return c; };
  auto withCollections = [](std::string text, const char* expected) { Case c; c.collections = std::move(text); c.expected = expected; return c; };
  auto withPalettes = [](std::string text, const char* expected) { Case c; c.palettes = std::move(text); c.expected = expected; return c; };
  auto withLayouts = [](std::string text, const char* expected) { Case c; c.layouts = std::move(text); c.expected = expected; return c; };
  // Each expected text is looked for as a substring, so the entries without a file name leave the
  // file unchecked. Some cases break a second reference as well: the items text with the container
  // Shelf also drops sofa, which Home still lists. Such a case relies on the named fault being
  // reported first.
  const Case cases[] = {
      withCollections(R"({"OrlunChairCollections": []})", "orlun/collections.json: list \"OrlunChairCollections\": unknown collection list"),
      withItems(R"({"items": [{"itemId": "lamp", "slots": ["B1"]}, {"itemId": "sofa", "slots": ["A1"]}, {"itemId": "box", "slots": ["X"],
                   "validator": {"kind": "CollectionBoxItemValidator", "itemCollectionSlug": "Nowhere"}}]})",
                "orlun/items.json: item \"box\": unknown collection Nowhere"),
      withCollections(R"({"OrlunItemCollections": [{"slug": "Home", "weight": -1, "items": []}]})",
                      "orlun/collections.json: collection \"Home\": weight below zero"),
      withPalettes(R"({"palettes": [{"slug": "Sun", "weight": -3}]})", "orlun/palettes.json: palette \"Sun\": weight below zero"),
      withLayouts(R"({"layouts": [{"slug": "F", "previousStairPosition": "A", "slots": []}]})",
                  "orlun/layouts.json: layout \"F\": no stair position"),
      withLayouts(R"({"layouts": [{"slug": "F", "myStairPosition": "B", "slots": []}]})", "orlun/layouts.json: layout \"F\": no stair position"),
      withLayouts(R"({"layouts": [{"slug": "F", "myStairPosition": "D", "previousStairPosition": "A", "slots": []}]})",
                  "layout \"F\": unknown stair position"),
      withItems(R"({"items": [{"itemId": "lamp", "slots": ["Shelf"]}]})", "orlun/items.json: item \"lamp\": unknown container"),
      withCollections(R"({"OrlunItemCollections": [{"slug": "Home", "items": ["chair"]}]})",
                      "orlun/collections.json: collection \"Home\": unknown item \"chair\""),
      withItems(R"({"items": [{"itemId": "lamp", "slots": ["B1"]}, {"itemId": "lamp", "slots": ["C"]}]})", "item \"lamp\": item id listed twice"),
      withItems("{\"items\": [", "orlun/items.json: not JSON"),
  };
  for (const Case& c : cases) {
    try {
      OrlunLevelData::FromTexts(c.items, c.collections, c.palettes, c.layouts);
      // Reached when parsing raised nothing. ADD_FAILURE does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const OrlunLevelDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(LevelDataTest, CollectionsHandOutTheirTemplatesPerContainerInASeededOrder) {
  const auto data = OrlunLevelData::FromTexts(kItems, kCollections, kPalettes, kLayouts);
  const OrlunCollectionKeeper& home = *data->itemCollections.at(0);
  // The second argument is the seed of the order. No item of Home has a slot in C, and that gives
  // an empty list, not an error.
  EXPECT_TRUE(home.GetAllItemsFor(Container::C, 3).empty());
  ASSERT_EQ(home.GetAllItemsFor(Container::B2, 3).size(), 1u);
  EXPECT_EQ(home.GetAllItemsFor(Container::B1, 3).front()->item.itemId, "lamp");
  EXPECT_TRUE(home.HasItem("sofa"));
  // The box is known to the data but belongs to Boxes; its validator naming Home does not make it
  // a member of Home.
  EXPECT_FALSE(home.HasItem("box"));
  EXPECT_EQ(data->boxesCollections.at(0)->GetWeight(), 100) << "the default weight";

  const OrlunCollectionKeeper& modern = *OrlunResources::Data().itemCollections.at(0);
  // Equal seeds have to give the same templates in the same sequence, so the two results are
  // compared element by element.
  const auto once = modern.GetAllItemsFor(Container::B1, 77);
  EXPECT_EQ(once, modern.GetAllItemsFor(Container::B1, 77));
  auto other = modern.GetAllItemsFor(Container::B1, 78);
  // Another seed may change the order but not the members. Sets drop the order, and the test does
  // not demand a different one, since two seeds can give the same sequence.
  std::set<const OrlunItemTemplate*> a(once.begin(), once.end()), b(other.begin(), other.end());
  EXPECT_EQ(a, b);
}

TEST_F(LevelDataTest, TheShippedDataCoversEveryStairCombinationAndCollectionName) {
  OrlunLevelData& data = OrlunResources::Data();
  std::set<std::pair<FloorStairPosition, FloorStairPosition>> floors;
  std::set<FloorStairPosition> grounds;
  for (const OrlunLayout* layout : data.layouts) {
    // Layouts of the cross-promotion event are recognised by their class and left out, so they
    // cannot fill a gap in the ordinary set.
    if (!layout->IsValidForOrlunType(OrlunType::Default) || dynamic_cast<const XpromoEventLayout*>(layout)) continue;
    if (layout->mayBeGroundFloor) {
      grounds.insert(layout->myStairPosition);
    } else {
      // An upper floor has to join the stair below to its own, so it is recorded as an ordered
      // pair: (A, B) and (B, A) count separately, while repeats count once.
      floors.insert({layout->previousStairPosition, layout->myStairPosition});
    }
  }
  EXPECT_EQ(grounds.size(), 3u);
  // Six matches 3 × 2, the ordered pairs of two different positions out of three. The number of
  // pairs is checked, not which ones they are.
  EXPECT_EQ(floors.size(), 6u);
  std::set<std::string> names;
  // Both lists feed one set, so a needed name may stand in either of them. The boxes collections
  // are not searched.
  for (const auto* list : {&data.itemCollections, &data.architectureCollections}) {
    for (const OrlunCollectionKeeper* keeper : *list) names.insert(keeper->slug);
  }
  for (const char* needed : {"ModernCollection", "DefaultCollection", "ArchitectureCollection", "HOFArchitectureCollection",
                             "BasementCollection", "BasementArchitectureCollection", "BasementHOFArchitectureCollection",
                             "TrickOrTreatCollection", "TrickOrTreatArchitectureCollection", "XpromoCollection",
                             "XpromoArchitectureCollection", "XpromoHOFArchitectureCollection"}) {
    EXPECT_TRUE(names.count(needed)) << needed;
  }
}

TEST_F(LevelDataTest, PalettesAndLayoutsAnswerByTypeAndLabel) {
  const auto data = OrlunLevelData::FromTexts(kItems, kCollections, kPalettes, kLayouts);
  const OrlunColorPalette& sun = *data->palettes.at(0);
  EXPECT_FLOAT_EQ(sun.GetByPalette(ColorPalette::Stair).r, 1.0f);
  EXPECT_FLOAT_EQ(sun.GetByPalette(ColorPalette::Stair).g, 0.0f);
  // The value 9 stands for a kind that the palette does not handle. Green is a telling channel
  // here: white gives 1, whereas the red stair colour gives 0.
  EXPECT_FLOAT_EQ(sun.GetByPalette(static_cast<ColorPalette>(9)).g, 1.0f) << "white for an unknown kind";
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "not implemented in OrlunColorPallette"));
  // The palette text lists no types and still accepts TrickOrTreat, unlike a layout without types,
  // which is refused below.
  EXPECT_TRUE(sun.IsValidForOrlunType(OrlunType::TrickOrTreat));

  const OrlunLayout& ground = *data->layouts.at(0);
  EXPECT_FALSE(ground.IsValidForOrlunType(OrlunType::TrickOrTreat)) << "layouts default to Default and Basement";
  EXPECT_TRUE(ground.CanFitItem(data->items.at(0)->insertable)) << "lamp fits B1";
  EXPECT_FALSE(ground.CanFitItem(data->items.at(1)->insertable));
  // Labels are stored in lower case although the text has B1 and B2.
  EXPECT_EQ(data->items.at(0)->insertable.labels, (std::vector<std::string>{"b1", "b2"}));

  // The outer spaces are trimmed and the letters lowered, but the inner space stays in the
  // resource name.
  OrlunCollectionKeeper keeper("  Modern Collection ", 1, {});
  EXPECT_EQ(keeper.GetSplitTestResourceNameWeight(), "orlun_modern collection");
}

}  // namespace
}  // namespace Quenfold::OrlunTest
