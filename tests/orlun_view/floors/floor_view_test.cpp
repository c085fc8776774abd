/*
 * Builds single floors and checks their content: the same for the same number and seed, fitted to
 * its slots, returned to the object pool on recycling, and dressed by the current skin. Most tests
 * get a floor from the fixture's helper, read it through SlotsInLayout, CurrentItemContainers or
 * Snapshot, and often build it again in place to see what changes. The box odds and the floater's
 * drift are tested on their own, without a built floor. The object pool and the screen size are
 * shared by the process, so the test that resizes the screen resets it at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "orlun/items/orlun_item_skin_manager.h"
#include "orlun_view/floors/orlun_floor_number_text.h"
#include "orlun_view/floors/orlun_floor_slot_animation.h"
#include "orlun_view/floors/orlun_item.h"
#include "orlun_view_fixture.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/screen.h"
#include "platform/scene/object_pool.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "qf_build_paths.h"

namespace Quenfold::OrlunViewTest {
namespace {

class FloorViewTest : public ViewTest {
 protected:
  // A frame passes between creating the object and Init, and Build comes last. Each call adds
  // another floor under the canvas and leaves the earlier ones there, so a test can compare
  // several.
  OrlunFloorVM* Floor(int number, int seed) {
    OrlunFloorVM* floor = OrlunFloorVM::CreateFloorObject(canvas);
    Step();
    floor->Init(number, seed);
    floor->Build(number, seed);
    return floor;
  }
};

TEST_F(FloorViewTest, AFloorBuiltTwiceFromTheSameInputsLooksTheSame) {
  for (auto [number, seed] : std::vector<std::pair<int, int>>{{1, 4242}, {5, 4242}, {30, 4242}, {77, 9}}) {
    OrlunFloorVM* floor = Floor(number, seed);
    const std::string first = Snapshot(*floor);
    EXPECT_FALSE(floor->SlotsInLayout().empty()) << first;
    // Rebuilt in place after showing another floor, and built on a second view.
    floor->Build(number + 1, seed);
    // This shows that building in place really replaces the content. Without it, a Build that did
    // nothing would still pass the comparison after the return to the first number.
    EXPECT_NE(Snapshot(*floor), first);
    floor->Build(number, seed);
    EXPECT_EQ(Snapshot(*floor), first) << "floor " << number;
    EXPECT_EQ(Snapshot(*Floor(number, seed)), first) << "floor " << number;
  }
}

TEST_F(FloorViewTest, EverySlotOfABuiltFloorHoldsOneItemThatFitsIt) {
  for (int number = 1; number <= 40; ++number) {
    OrlunFloorVM* floor = Floor(number, 31337);
    std::map<std::string, std::string> byGroup;
    // Items are told apart by the address of their template's insertable, so this finds repeats
    // only because containers with the same item point to the same template.
    std::set<const OrlunContainerInsertable*> once;
    for (const OrlunFloorVM::SlotInLayout& slot : floor->SlotsInLayout()) {
      ASSERT_LE(slot.object->ChildCount(), 1u);
      // A slot may stay empty; what is checked is that it never holds more than one child and that
      // a child carries a fitting item.
      if (slot.object->ChildCount() == 0) continue;
      auto* container = slot.object->Child(0)->GetComponent<OrlunItemContainer>();
      ASSERT_NE(container, nullptr);
      const OrlunItemTemplate* item = container->CurrentItem();
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->insertable.FitsInContainer(slot.slot->slot)) << item->item.itemId << " in " << ContainerName(slot.slot->slot);
      // Grouped slots of one kind repeat the same item.
      if (!slot.slot->groupId.empty()) {
        // The kind is part of the key, so a group "a" with two kinds of slot has two entries, and
        // only slots of the same kind must match.
        const std::string key = slot.slot->groupId + "/" + std::string(ContainerName(slot.slot->slot));
        // emplace leaves an existing entry alone and reports false, so the first slot of a group
        // sets the item and later ones are compared with it.
        auto [it, fresh] = byGroup.emplace(key, item->item.itemId);
        if (!fresh) {
          EXPECT_EQ(it->second, item->item.itemId) << "floor " << number << " group " << key;
        }
      } else if (!item->insertable.duplicateItem) {
        // Only slots outside a group get here, and items marked duplicateItem are exempt, since
        // both may rightly repeat on one floor.
        EXPECT_TRUE(once.insert(&item->insertable).second) << item->item.itemId << " twice on floor " << number;
      }
    }
  }
}

TEST_F(FloorViewTest, ABoxIsShownWithTheShareOfLockedCandidates) {
  struct Case {
    int unlocked, locked;
    float r;
    bool box;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0.0f, false},   // nothing to choose from
                                         {2, 0, 0.0f, false},   // all unlocked: never a box
                                         {0, 3, 0.999f, true},  // all locked: always a box
                                         {1, 1, 0.25f, true},   // p = 1/4
                                         {1, 1, 0.26f, false},
                                         {1, 3, 0.5f, true},    // p = 3/6
                                         {1, 3, 0.51f, false}}) {
    // The draw r shows a box up to and including the share: with a share of 1/4, 0.25 gives a box
    // and 0.26 does not. A draw of 0 still gives none when nothing is locked, so that case can't
    // rest on the comparison alone.
    EXPECT_EQ(OrlunFloorVM::ShowBox(c.unlocked, c.locked, c.r), c.box) << c.unlocked << "/" << c.locked << " r " << c.r;
  }
}

TEST_F(FloorViewTest, RecyclingEmptiesTheFloorAndTheNumberPlateShowsTheFloor) {
  OrlunFloorVM* floor = Floor(12, 5);
  auto* plate = floor->GetSceneObject()->GetComponentInChildren<OrlunFloorNumberText>(true);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetSceneObject()->GetComponent<platform::Text>()->GetText(), "12");
  floor->UpdateOrlunFloor(7);
  EXPECT_EQ(plate->GetSceneObject()->GetComponent<platform::Text>()->GetText(), "7");
  // The ladder is still there after the plate changed to 7, so updating the number keeps the
  // content. It also gives the empty result after recycling something to differ from.
  EXPECT_FALSE(floor->FindOrlunItemsInFloor(Container::Ladder).empty());
  floor->RecycleLayout();
  EXPECT_TRUE(floor->SlotsInLayout().empty());
  EXPECT_TRUE(floor->CurrentItemContainers().empty());
  EXPECT_TRUE(floor->FindOrlunItemsInFloor(Container::Ladder).empty());
}

TEST_F(FloorViewTest, ARebuiltFloorTakesItsLayoutContainersAndItemsBackFromThePool) {
  OrlunFloorVM* floor = Floor(5, 4242);
  platform::SceneObject* layout = floor->currentLayout;
  ASSERT_NE(layout, nullptr);
  // The objects are noted before RecycleLayout, because afterwards the floor no longer lists its
  // containers.
  std::set<platform::SceneObject*> shown;
  for (const OrlunItemContainer* c : floor->CurrentItemContainers()) {
    shown.insert(c->GetSceneObject());
    if (c->ItemObject() != nullptr) shown.insert(c->ItemObject());
  }
  ASSERT_FALSE(shown.empty());
  floor->RecycleLayout();
  auto& pool = platform::ObjectPool::Instance();
  EXPECT_TRUE(pool.IsIdle(layout));
  for (platform::SceneObject* object : shown) {
    EXPECT_TRUE(pool.IsIdle(object)) << object->Name();
  }

  // The inputs have to be the same as before: another floor could need objects that were never
  // shown, and the checks for reuse below would fail.
  floor->Build(5, 4242);
  EXPECT_EQ(floor->currentLayout, layout);
  for (const OrlunItemContainer* c : floor->CurrentItemContainers()) {
    EXPECT_TRUE(shown.contains(c->GetSceneObject())) << "a new container " << c->GetSceneObject()->Name();
    if (c->ItemObject() != nullptr) {
      EXPECT_TRUE(shown.contains(c->ItemObject())) << "a new item " << c->ItemObject()->Name();
    }
  }
}

// A floater drifts round its place, starting below it, and stands exactly there when stopped;
// started again it first goes back, so its place never creeps.
TEST_F(FloorViewTest, AFloaterDriftsRoundItsPlaceAndStopsExactlyThere) {
  platform::SceneObject* holder = platform::CreateUiObject("floor", canvas);
  auto* floater = holder->AddComponent<OrlunFloorFloaterSlotAnimation>();
  platform::SceneObject* target = platform::CreateUiObject("tt_floater", holder);
  const platform::Vector3 rest{40.0f, 25.0f, 0.0f};
  target->GetTransform().SetLocalPosition(rest);
  Step();
  // The second round starts from a stopped floater. If stopping left it slightly off, or if the
  // restart while drifting took the drifted point as its place, the comparisons with rest would
  // show it.
  for (int round = 0; round < 2; ++round) {
    floater->StartAnimation(target);
    // Positive means lower than the resting place. The start offset may equal minOffset but must
    // stay under maxOffset.
    const float below = rest.y - target->GetTransform().LocalPosition().y;
    EXPECT_GE(below, floater->minOffset);
    EXPECT_LT(below, floater->maxOffset);
    EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().x, rest.x);
    Step(37);
    const platform::Vector3 drifted = target->GetTransform().LocalPosition();
    EXPECT_TRUE(drifted.x != rest.x || drifted.y != rest.y) << "it moves";
    if (round == 0) floater->StartAnimation(target);  // again while drifting
    Step(200);  // past its loops: it loops for ever
    EXPECT_TRUE(platform::IsTweeningTarget(target));
    floater->StopAnimation();
    EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().x, rest.x);
    EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().y, rest.y);
    EXPECT_FALSE(platform::IsTweeningTarget(target));
  }
}

// The winter holidays dress the furniture in snow and lights; back to the default skin, the dress goes.
TEST_F(FloorViewTest, TheWinterSkinDressesTheFurnitureAndTheDefaultSkinUndressesIt) {
  platform::Screen::SetSize(1000, 700);
  office->skinManager->overrideSkin = true;
  office->skinManager->overrideSkinType = OrlunItem::SkinType::WinterHoliday;
  OrlunFloorVM* floor = Floor(5, 4242);
  // The containers are read afresh on each call, since the floor is rebuilt between the two uses.
  // Unboxing containers are left out, so the checks on layers cover real items only.
  auto items = [floor] {
    std::vector<std::pair<Container, OrlunItem*>> found;
    for (OrlunItemContainer* c : floor->CurrentItemContainers()) {
      auto* item = c->ItemObject() != nullptr ? c->ItemObject()->GetComponent<OrlunItem>() : nullptr;
      if (item != nullptr && !item->isUnboxingContainer) found.emplace_back(c->slotKind, item);
    }
    return found;
  };
  int dressed = 0;
  for (const auto& [kind, item] : items()) {
    ASSERT_EQ(item->layers.size(), 2u) << item->itemId;
    EXPECT_EQ(item->currentSkin, OrlunItem::SkinType::WinterHoliday) << item->itemId;
    EXPECT_TRUE(item->layers[1]->GetSceneObject()->ActiveSelf()) << item->itemId;
    // Layer 1 is active on every item under the winter skin, but only some ground items need to
    // have anything attached to it, so these are counted and one is enough.
    if (OrlunConstants::IsGroundContainer(kind) && item->layers[1]->GetSceneObject()->ChildCount() > 0) ++dressed;
  }
  EXPECT_GT(dressed, 0) << "snow lies on the furniture";
  const std::filesystem::path dir = QF_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_TRUE(platform::SaveCanvasesAsPng(dir / "orlun_winter_floor.png", &error)) << error;

  office->skinManager->overrideSkin = false;
  // The number and seed are unchanged, so the skin override is the only difference between the two
  // looks.
  floor->Build(5, 4242);
  for (const auto& [kind, item] : items()) {
    EXPECT_EQ(item->currentSkin, OrlunItem::SkinType::Default) << item->itemId;
    EXPECT_FALSE(item->layers[1]->GetSceneObject()->ActiveSelf()) << item->itemId;
    EXPECT_TRUE(item->layers[0]->GetSceneObject()->ActiveSelf()) << item->itemId;
  }
  // The size set at the start is not tied to the fixture and would otherwise carry over into later
  // tests.
  platform::Screen::ResetForTests();
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
