// A cell's reward drawn from the Orlun level data: the item once unlocked, its box while locked,
// each view taken from the object pool and handed back when the cell lets it go.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orlun/items/orlun_item_storage.h"
#include "orlun/level/orlun_resources.h"
#include "orlun/orlun_fixture.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "quests/achievements/screens/achievement_screens.h"

namespace Quenfold::OrlunTest {
namespace {

using S = Achievement::AchievementStatus;

class AchievementCellItemsTest : public OrlunTest {
 protected:
  AchievementCellItemsTest() {
    storage = OrlunItemStorage::Create();
    platform::SceneObject* root = platform::CreateUiObject("Cell");
    cell = root->AddComponent<AchievementCell>();
    platform::SceneObject* holder = platform::CreateUiObject("ItemHolder", root);
    platform::RectTransform::Of(holder)->SetSizeDelta({200.0f, 190.0f});
    cell->itemHolder = holder;
    cell->loader = platform::CreateUiObject("Loader", root);
    boxes = OrlunResources::GetCollections(OrlunResources::kBoxesCollections).front();
  }
  ~AchievementCellItemsTest() override { storage.reset(); }

  std::shared_ptr<Achievement> Reward(const std::string& itemId, S status) {
    auto a = std::make_shared<Achievement>("floor_reached_10", 0, "TITLE", "", AchievementCondition::ReachFloor, 10, itemId,
                                           CurrencyName::None, 0);
    a->status = status;
    return a;
  }

  std::unique_ptr<OrlunItemStorage> storage;
  AchievementCell* cell = nullptr;
  const OrlunCollectionKeeper* boxes = nullptr;
};

TEST_F(AchievementCellItemsTest, TheItemOnceUnlockedItsBoxWhileLockedBothFromThePool) {
  struct Case {
    S status;
    bool box;
  };
  platform::ObjectPool& pool = platform::ObjectPool::Instance();
  for (const Case& c : {Case{S::Unlocked, false}, Case{S::New, false}, Case{S::Locked, true}, Case{S::LockedNotSeen, true}}) {
    SCOPED_TRACE(Achievement::StatusName(c.status));
    cell->InitCell(Reward("modern_sofa_2", c.status), storage.get(), nullptr, boxes);
    platform::SceneObject* shown = cell->item.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(pool.IsSpawned(shown));
    // The level data's boxes fit only their own slots: a locked sofa is drawn as a closed box.
    EXPECT_EQ(shown->Name(), c.box ? "modern_sofa_2_closed" : "modern_sofa_2");
    EXPECT_TRUE(cell->hasDataSet);
    EXPECT_FALSE(cell->loader->ActiveSelf());
    cell->ReleaseItemObject();
    EXPECT_TRUE(pool.IsIdle(shown)) << "handed back, not destroyed";
    EXPECT_TRUE(cell->loader->ActiveSelf());
  }
  // The same reward again takes the view that waits in the pool.
  cell->InitCell(Reward("modern_sofa_2", S::Unlocked), storage.get(), nullptr, boxes);
  platform::SceneObject* first = cell->item.Get();
  cell->ReleaseItemObject();
  cell->InitCell(Reward("modern_sofa_2", S::Unlocked), storage.get(), nullptr, boxes);
  EXPECT_EQ(cell->item.Get(), first);

  // An item the level data does not know shows nothing.
  cell->InitCell(Reward("no_such_item", S::Unlocked), storage.get(), nullptr, boxes);
  EXPECT_EQ(cell->item.Get(), nullptr);
}

}  // namespace
}  // namespace Quenfold::OrlunTest
