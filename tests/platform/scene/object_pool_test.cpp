#include "platform/scene/object_pool.h"

#include <gtest/gtest.h>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "support/engine_fixture.h"

namespace {

using platform::ObjectPool;
using platform::SceneObject;

class ObjectPoolTest : public EngineTest {
 protected:
  ObjectPoolTest() {
    ObjectPool::ResetForTests();
    platform::TemplateRegistry::ResetForTests();
    platform::TemplateRegistry::Register("Card", [this](SceneObject* parent) {
      ++built;
      SceneObject* card = SceneObject::Create("Card", parent);
      SceneObject::Create("Face", card);
      return card;
    });
  }
  ~ObjectPoolTest() override {
    ObjectPool::ResetForTests();
    platform::TemplateRegistry::ResetForTests();
  }

  ObjectPool& pool = ObjectPool::Instance();
  int built = 0;
};

TEST_F(ObjectPoolTest, WarmedInstancesAreReusedAndReleasedOnesComeBack) {
  EXPECT_EQ(pool.WarmUp("Card", 2), 2);
  EXPECT_EQ(pool.WarmUp("Card", 2), 0);  // already warm
  EXPECT_EQ(pool.IdleCount("Card"), 2);

  SceneObject* board = SceneObject::Create("Board");
  SceneObject* a = pool.Spawn("Card", board);
  SceneObject* b = pool.Spawn("Card", board);
  SceneObject* c = pool.Spawn("Card", board);  // the pool is empty: a new one
  EXPECT_EQ(built, 3);
  for (SceneObject* card : {a, b, c}) {
    EXPECT_EQ(card->Parent(), board);
    EXPECT_TRUE(card->ActiveInHierarchy());
  }
  EXPECT_EQ(pool.SpawnedCount("Card"), 3);

  std::vector<SceneObject*> released;
  pool.SetReleaseCallback("Card", [&](SceneObject& card) {
    EXPECT_TRUE(card.ActiveSelf());  // still as the owner left it
    released.push_back(&card);
  });
  pool.Release(b);
  pool.Release(b);  // twice: no effect
  EXPECT_EQ(released, (std::vector<SceneObject*>{b}));
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_NE(b->Parent(), board);
  EXPECT_TRUE(pool.IsIdle(b));

  SceneObject* again = pool.Spawn("Card", board);
  EXPECT_EQ(again, b);
  EXPECT_EQ(built, 3);
  EXPECT_TRUE(again->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, InstancesDestroyedWhilePooledAreDropped) {
  pool.WarmUp("Card", 3);
  SceneObject* first = pool.Spawn("Card");
  pool.Release(first);
  ASSERT_EQ(pool.IdleCount("Card"), 3);

  // The whole pool's parent is swept, as a scene teardown would: nothing dangles.
  SceneObject::DestroyImmediate(first->Parent());
  EXPECT_EQ(pool.IdleCount("Card"), 0);
  SceneObject* fresh = pool.Spawn("Card");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(built, 4);

  // One idle instance destroyed the deferred way is not handed out while its end is pending.
  pool.Release(fresh);
  SceneObject::Destroy(fresh);
  SceneObject* other = pool.Spawn("Card");
  EXPECT_NE(other, fresh);
  Step();
  EXPECT_EQ(pool.IdleCount("Card"), 0);
}

// Hands its card back when its object goes, as a board does when its screen closes.
class ReleasesCardOnDestroy : public platform::Component {
 public:
  SceneObject* card = nullptr;

 protected:
  void OnDestroy() override { ObjectPool::Instance().Release(card); }
};

TEST_F(ObjectPoolTest, InstancesReleasedAsTheSceneClosesAreDropped) {
  SceneObject* screen = SceneObject::Create("Screen");
  SceneObject* card = pool.Spawn("Card", screen);
  screen->AddComponent<ReleasesCardOnDestroy>()->card = card;
  Step();

  // The card cannot leave a parent whose end has begun: it goes with it, neither parked nor logged.
  TearDown();
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
  EXPECT_EQ(pool.IdleCount("Card"), 0);
  EXPECT_EQ(pool.SpawnedCount("Card"), 0);
}

TEST_F(ObjectPoolTest, ForeignOrDeadObjectsAndUnknownTemplates) {
  SceneObject* stranger = SceneObject::Create("Stranger");
  pool.Release(stranger);  // not ours: destroyed at the end of the frame
  EXPECT_TRUE(stranger->IsPendingDestroy());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Stranger"));

  SceneObject* card = pool.Spawn("Card");
  SceneObject::DestroyImmediate(card);
  EXPECT_EQ(pool.SpawnedCount("Card"), 0);

  EXPECT_EQ(pool.Spawn("Missing"), nullptr);
  EXPECT_EQ(pool.WarmUp("Missing", 3), 0);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 2u);
  pool.Release(nullptr);
}

// A template whose making clears the pools and fills them anew: the instance made still counts
// for its own template, whichever pool now stands where its pool stood.
TEST_F(ObjectPoolTest, AnInstanceKeepsItsTemplateWhenMakingItRefillsThePools) {
  platform::TemplateRegistry::Register("Chip", [](SceneObject* parent) { return SceneObject::Create("Chip", parent); });
  platform::TemplateRegistry::Register("Token", [this](SceneObject* parent) {
    pool.Clear();
    pool.Spawn("Chip");
    pool.Spawn("Card");
    return SceneObject::Create("Token", parent);
  });
  pool.Spawn("Card");
  SceneObject* token = pool.Spawn("Token");
  EXPECT_EQ(pool.SpawnedCount("Token"), 1);
  EXPECT_EQ(pool.SpawnedCount("Card"), 1);
  pool.Release(token);
  EXPECT_EQ(pool.IdleCount("Token"), 1);
  EXPECT_EQ(pool.Spawn("Card")->Name(), "Card");
}

// Templates and pools asked for lately are looked at first; they must still answer for the name
// asked once their lists are remade in another order (a template unregistered, the pools cleared
// and filled anew).
TEST_F(ObjectPoolTest, NamesAskedForLatelyFindTheirOwnAfterTheListsChange) {
  auto make = [](const char* name) { return [name](SceneObject* parent) { return SceneObject::Create(name, parent); }; };
  for (const char* name : {"Chip", "Token", "Coin"}) platform::TemplateRegistry::Register(name, make(name));
  for (const char* name : {"Chip", "Token", "Coin", "Card"}) EXPECT_EQ(pool.Spawn(name)->Name(), name);

  platform::TemplateRegistry::Unregister("Chip");  // the templates behind it move up a place
  EXPECT_EQ(pool.Spawn("Chip"), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Chip"));
  for (const char* name : {"Coin", "Token", "Card"}) EXPECT_EQ(pool.Spawn(name)->Name(), name);

  pool.Clear();  // the pools come back in another order
  for (const char* name : {"Coin", "Card", "Token"}) EXPECT_EQ(pool.Spawn(name)->Name(), name);
  SceneObject* coin = pool.Spawn("Coin");
  pool.Release(coin);
  EXPECT_EQ(pool.IdleCount("Coin"), 1);
  EXPECT_EQ(pool.IdleCount("Token"), 0);
  EXPECT_EQ(pool.Spawn("Token")->Name(), "Token");
  EXPECT_EQ(pool.Spawn("Coin"), coin);
}

// Objects the pool handed out and that died without coming back leave no trace: a new object
// made where one of them lived is a stranger to the pool, and the dead are not counted.
TEST_F(ObjectPoolTest, ObjectsDestroyedWhileSpawnedAreForgotten) {
  std::vector<SceneObject*> strangers;
  for (int i = 0; i < 300; ++i) {
    SceneObject::DestroyImmediate(pool.Spawn("Card"));
    SceneObject* stranger = SceneObject::Create("Stranger");
    SceneObject::Create("Face", stranger);
    EXPECT_FALSE(pool.IsSpawned(stranger));
    EXPECT_FALSE(pool.IsIdle(stranger));
    strangers.push_back(stranger);
  }
  EXPECT_EQ(pool.SpawnedCount("Card"), 0);
  SceneObject* kept = pool.Spawn("Card");
  pool.Release(strangers.back());
  EXPECT_TRUE(strangers.back()->IsPendingDestroy());
  pool.Release(kept);
  EXPECT_TRUE(pool.IsIdle(kept));
  EXPECT_EQ(pool.IdleCount("Card"), 1);
}

}  // namespace
