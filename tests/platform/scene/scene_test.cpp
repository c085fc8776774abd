/*
 * Builds small object trees, changes them through the scene calls and checks what is left by
 * names, handles, counters and log entries. Small components turn callbacks into counts or hooks,
 * so a test can act from inside a frame or a teardown. Destroy only marks an object and the work
 * is done at the end of the next Step, while DestroyImmediate finishes before it returns; many
 * tests depend on that difference. Handles are taken before a destruction, because a raw pointer
 * cannot be asked afterwards whether its object is gone. World positions and moves out of doomed
 * subtrees are checked from tables of cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::Handle;
using platform::SceneObject;
using platform::Vector3;
using ::testing::ElementsAre;

// Lists direct children only, in sibling order, so one comparison covers both who is there and in
// what place.
std::vector<std::string> Names(const SceneObject& parent) {
  std::vector<std::string> names;
  for (const auto& c : parent.Children()) names.push_back(c->Name());
  return names;
}

// The hooks stay installed and run on each call, so one that should act in a single frame has to
// check the count itself.
class Probe : public Component {
 public:
  int updates = 0;
  std::function<void()> onUpdate;
  std::function<void()> onDestroy;

 protected:
  void Update() override {
    // Counted before the hook runs, so the hook sees 1 in the first Update and 2 in the second.
    ++updates;
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

// Has no behaviour: the tests need only its presence and its address.
class Marker : public Component {};

// Kinds a lookup may ask for by a base class or an interface, the component part at an offset in some.
class SceneKind {
 public:
  virtual ~SceneKind() = default;
  virtual int Which() const = 0;
};
class Base : public Component {};
// Is a Base but no SceneKind, so a lookup by the interface has to pass it over.
class PlainBase final : public Base {};
// SceneKind does not derive from Component, so getting from one part to the other takes knowledge
// of the whole class.
class KindAfter : public Component, public SceneKind {
 public:
  int Which() const override { return 1; }
};
// The bases stand the other way round than in KindAfter, so a lookup that merely reinterpreted the
// pointer would go wrong on one of the two.
class KindFirst : public SceneKind, public Base {
 public:
  int Which() const override { return 2; }
};

using SceneTest = EngineTest;

TEST_F(SceneTest, DestroyDuringAFrameKeepsTheObjectUntilTheFrameEnds) {
  SceneObject* doomed = SceneObject::Create("doomed");
  SceneObject* child = SceneObject::Create("child", doomed);
  auto* probe = child->AddComponent<Probe>();
  Handle<SceneObject> doomedHandle = doomed;
  Handle<Probe> probeHandle = probe;

  bool seenDuringFrame = false;
  auto* killer = SceneObject::Create("killer")->AddComponent<Probe>();
  killer->onUpdate = [&] {
    // Waits for the second frame, when all the components have already been through one.
    if (killer->updates == 2) {
      SceneObject::Destroy(doomed);
      // Read right after the Destroy, inside the same Update: the child is still found by path,
      // still has its probe and already counts as pending, though only its parent was passed in.
      seenDuringFrame = engine().Root().Find("doomed/child") == child &&
                        child->GetComponent<Probe>() == probe && child->IsPendingDestroy();
    }
  };
  Step();
  Step();
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_TRUE(doomedHandle.IsDestroyed());
  EXPECT_TRUE(probeHandle.IsDestroyed());
  // The handle answers null once its component is gone, where the raw pointer would dangle.
  EXPECT_EQ(probeHandle.Get(), nullptr);
  EXPECT_EQ(engine().Root().Find("doomed"), nullptr);
  EXPECT_THAT(Names(engine().Root()), ElementsAre("killer"));
}

TEST_F(SceneTest, RepeatedAndMixedDestroysFreeEachObjectOnce) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b", a);
  Handle<SceneObject> ha = a, hb = b;
  SceneObject::Destroy(b);
  SceneObject::Destroy(b);
  // Null is accepted and does nothing.
  SceneObject::Destroy(nullptr);
  SceneObject::DestroyImmediate(a);  // takes the queued child with it
  EXPECT_TRUE(ha.IsDestroyed());
  EXPECT_TRUE(hb.IsDestroyed());
  // The frame's end comes to the requests for b after b has already gone with its parent.
  Step();
  EXPECT_EQ(engine().Root().ChildCount(), 0u);

  // The root cannot be destroyed; the request is answered with an error in the log.
  SceneObject::Destroy(&engine().Root());
  Step();
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "root"));
}

TEST_F(SceneTest, ObjectsDestroyedFromOnDestroyGoInTheSameFrame) {
  SceneObject* first = SceneObject::Create("first");
  SceneObject* second = SceneObject::Create("second");
  Handle<SceneObject> secondHandle = second;
  // second is not marked until first is being torn down at the end of the frame. A single Step has
  // to be enough, so requests made during the teardown are still taken up in it.
  first->AddComponent<Probe>()->onDestroy = [second] { SceneObject::Destroy(second); };
  SceneObject::Destroy(first);
  Step();
  EXPECT_TRUE(secondHandle.IsDestroyed());
}

// Hears the changes to its object's place and children.
class TreeWatcher : public Component {
 public:
  int childrenChanged = 0;
  int parentChanged = 0;

 protected:
  void OnTransformChildrenChanged() override { ++childrenChanged; }
  // Counts each notice whatever its argument says.
  void OnTransformParentChanged(bool) override { ++parentChanged; }
};

TEST_F(SceneTest, ABatchOfDestroysKeepsTheRestInOrderAndFreesEachObjectOnce) {
  SceneObject* parent = SceneObject::Create("parent");
  auto* watcher = parent->AddComponent<TreeWatcher>();
  std::vector<SceneObject*> children;
  std::vector<Handle<SceneObject>> handles;
  for (int i = 0; i < 8; ++i) {
    children.push_back(SceneObject::Create(std::to_string(i), parent));
    handles.emplace_back(children.back());
    children.back()->AddComponent<Probe>();
  }
  // Made one at a time, the children give one notice each, unlike the batch below.
  EXPECT_EQ(watcher->childrenChanged, 8);
  // A grandchild queued with its own parent, a component that never started, and every other
  // child of the parent.
  SceneObject* grandchild = SceneObject::Create("grandchild", children[2]);
  Handle<SceneObject> grandchildHandle = grandchild;
  // Asked for before its parent: child 2 is marked by the loop that follows, so the grandchild is
  // due both by itself and through its parent.
  SceneObject::Destroy(grandchild);
  for (int i = 0; i < 8; i += 2) SceneObject::Destroy(children[static_cast<std::size_t>(i)]);
  SceneObject::Create("late", parent)->AddComponent<Probe>();
  SceneObject::Destroy(parent->Find("late"));
  // Drops the notices from creating children, so that only those of the batch are counted.
  watcher->childrenChanged = 0;
  Step();

  EXPECT_THAT(Names(*parent), ElementsAre("1", "3", "5", "7"));
  EXPECT_TRUE(grandchildHandle.IsDestroyed());
  // For example, 3 % 2 is 1, so handle 3 must still be alive, while handle 4 must not.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(handles[static_cast<std::size_t>(i)].IsDestroyed(), i % 2 == 0) << i;
  EXPECT_EQ(watcher->childrenChanged, 1) << "one notice for the whole batch";
  Step();
  // Two Steps give two updates: losing the neighbours made no survivor miss a call or get one
  // twice.
  for (SceneObject* survivor : {children[1], children[7]}) EXPECT_EQ(survivor->GetComponent<Probe>()->updates, 2);
}

TEST_F(SceneTest, MovesAmongParentsAndSiblingsAreHeard) {
  SceneObject* from = SceneObject::Create("from");
  SceneObject* to = SceneObject::Create("to");
  SceneObject* moved = SceneObject::Create("moved", from);
  SceneObject::Create("sibling", to);
  auto* fromWatcher = from->AddComponent<TreeWatcher>();
  auto* toWatcher = to->AddComponent<TreeWatcher>();
  auto* movedWatcher = moved->AddComponent<TreeWatcher>();

  // A move tells three sides once each: the parent left, the parent joined and the object itself.
  moved->SetParent(to);
  EXPECT_EQ(fromWatcher->childrenChanged, 1);
  EXPECT_EQ(toWatcher->childrenChanged, 1);
  EXPECT_EQ(movedWatcher->parentChanged, 1);
  // A change of order alone also counts as a change of the parent's children.
  moved->SetAsFirstSibling();
  EXPECT_EQ(toWatcher->childrenChanged, 2);
  moved->SetParent(to);  // already there: only its place among the siblings changes
  EXPECT_EQ(movedWatcher->parentChanged, 1);
  SceneObject::DestroyImmediate(moved);
  // The fourth notice: one for the arrival, one for going first, one for the repeated SetParent
  // and one for the destruction.
  EXPECT_EQ(toWatcher->childrenChanged, 4);
}

// What is kept about the way up from an object stands through changes elsewhere and through those
// that leave who is whose parent and which components each has; any other change on it ends it.
TEST_F(SceneTest, TheWayUpStandsUntilTheTreeOnItChanges) {
  // leaf hangs under mid and mid under top, while other stands apart with no part in leaf's way
  // up.
  struct Tree {
    SceneObject* top;
    SceneObject* mid;
    SceneObject* leaf;
    SceneObject* other;
  };
  struct Case {
    const char* name;
    // Plain function pointers are enough, as the changes capture nothing and get the tree as an
    // argument.
    void (*change)(Tree&);
    bool stands;
  };
  // The rows marked false change a link or a component on the path from leaf to the root. An
  // object made below leaf is off that path, so it leaves the answer true.
  const Case cases[] = {
      {"an object made elsewhere", [](Tree& t) { SceneObject::Create("new", t.other); }, true},
      {"an object made below", [](Tree& t) { SceneObject::Create("new", t.leaf); }, true},
      {"a move elsewhere", [](Tree& t) { SceneObject::Create("new")->SetParent(t.other); }, true},
      {"a component added elsewhere", [](Tree& t) { t.other->AddComponent<Marker>(); }, true},
      {"an object destroyed elsewhere", [](Tree& t) { SceneObject::DestroyImmediate(t.other); }, true},
      {"moves, turns, switches and sibling order",
       [](Tree& t) {
         t.mid->GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
         t.top->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
         t.top->SetActive(false);
         t.mid->GetComponent<Marker>()->SetEnabled(false);
         t.mid->SetAsLastSibling();
         t.leaf->SetParent(t.mid);  // already there
       },
       true},
      {"the object moved", [](Tree& t) { t.leaf->SetParent(t.other); }, false},
      {"its parent moved", [](Tree& t) { t.mid->SetParent(t.other); }, false},
      {"the top moved under another", [](Tree& t) { t.top->SetParent(t.other); }, false},
      {"a component added above", [](Tree& t) { t.top->AddComponent<Marker>(); }, false},
      {"a component added to the object", [](Tree& t) { t.leaf->AddComponent<Marker>(); }, false},
  };
  // Each round builds its own tree, since the changes move and destroy parts of it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t{SceneObject::Create("top"), nullptr, nullptr, SceneObject::Create("other")};
    t.mid = SceneObject::Create("mid", t.top);
    // Added before the moment is taken, because adding it later would itself end what is kept
    // about the way up.
    t.mid->AddComponent<Marker>();
    // Comes after mid, so that SetAsLastSibling on mid really changes the order.
    SceneObject::Create("sibling", t.top);
    t.leaf = SceneObject::Create("leaf", t.mid);
    // Taken when the tree is complete, so that only the row's change lies between it and the
    // check.
    const std::uint64_t at = platform::TreeChanges::Now();
    c.change(t);
    EXPECT_EQ(t.leaf->WayUpStandsSince(at), c.stands);
  }
}

// Components end one by one while their objects are destroyed: nothing kept about a way up
// through them stands from the moment their destroy callbacks begin.
TEST_F(SceneTest, TheWayUpIntoADestroyedSubtreeNoLongerStands) {
  SceneObject* top = SceneObject::Create("top");
  SceneObject* leaf = SceneObject::Create("leaf", SceneObject::Create("mid", top));
  auto* probe = leaf->AddComponent<Probe>();
  const std::uint64_t at = platform::TreeChanges::Now();
  // Starts as true, so the test also fails if the destroy callback never runs.
  bool stood = true;
  probe->onDestroy = [&] { stood = leaf->WayUpStandsSince(at); };
  SceneObject::Destroy(top);
  EXPECT_TRUE(leaf->WayUpStandsSince(at)) << "marked, its callbacks wait for the end of the frame";
  Step();
  EXPECT_FALSE(stood);
}

TEST_F(SceneTest, ADefaultHandleIsDestroyed) {
  Handle<SceneObject> none;
  EXPECT_TRUE(none.IsDestroyed());
  // The same state read through the conversion to bool, which is true only for a live object.
  EXPECT_FALSE(none);
  Handle<SceneObject> live = SceneObject::Create("x");
  EXPECT_TRUE(live);
  EXPECT_EQ(live->Name(), "x");
}

TEST_F(SceneTest, ChildrenKeepTheirOrderAndCanBeMoved) {
  SceneObject* root = &engine().Root();
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  SceneObject* c = SceneObject::Create("c");
  EXPECT_THAT(Names(*root), ElementsAre("a", "b", "c"));
  c->SetAsFirstSibling();
  EXPECT_THAT(Names(*root), ElementsAre("c", "a", "b"));
  // An index past the end means the last place: with three children, 99 puts c at index 2.
  c->SetSiblingIndex(99);
  EXPECT_THAT(Names(*root), ElementsAre("a", "b", "c"));
  EXPECT_EQ(b->SiblingIndex(), 1);

  // Builds the chain a, c, b, one below the other, for the path lookups and the cycle that follow.
  c->SetParent(a);
  b->SetParent(c);
  EXPECT_EQ(root->Find("a/c/b"), b);
  EXPECT_EQ(root->Find("a/x"), nullptr);
  EXPECT_EQ(b->Parent(), c);

  a->SetParent(b);  // would make a cycle
  // The refused move leaves the tree as it was, besides the error in the log.
  EXPECT_EQ(a->Parent(), root);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "child of itself"));

  // A null parent stands for the root.
  b->SetParent(nullptr);
  EXPECT_EQ(b->Parent(), root);
}

// A move under the object's own subtree is refused whichever objects on the way are switched off;
// one into another subtree goes through.
TEST_F(SceneTest, AMoveUnderItsOwnSubtreeIsRefusedWhateverIsSwitchedOff) {
  SceneObject* root = &engine().Root();
  // Each letter names an object to switch off, and the rounds cover every combination of the
  // three. With "ac", for instance, b stays on between two that are off, so a check that stopped
  // at inactive objects would miss the cycle.
  for (const std::string off : {"", "a", "b", "c", "ab", "bc", "ac", "abc"}) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b", a);
    SceneObject* c = SceneObject::Create("c", b);
    SceneObject* elsewhere = SceneObject::Create("elsewhere");
    for (const char name : off) (name == 'a' ? a : name == 'b' ? b : c)->SetActive(false);
    // c is two levels below a. The next attempt, b under c, tries the same with a direct child.
    a->SetParent(c);
    EXPECT_EQ(a->Parent(), root) << "switched off: " << off;
    b->SetParent(c);
    EXPECT_EQ(b->Parent(), a) << "switched off: " << off;
    // c leaves its chain first; after that nothing stands against moving a, which still holds b.
    c->SetParent(elsewhere);
    EXPECT_EQ(c->Parent(), elsewhere) << "switched off: " << off;
    a->SetParent(elsewhere);
    EXPECT_EQ(a->Parent(), elsewhere) << "switched off: " << off;
    // By now a, b and c are all below this object, so one call removes everything the round made.
    SceneObject::DestroyImmediate(elsewhere);
  }
}

// A child leaving its parent leaves the others where they were, whatever the order of leaving:
// names, places and lookups stay right after each one.
TEST_F(SceneTest, ChildrenLeavingInAnyOrderKeepTheOthersInPlace) {
  // The numbers are those the children were created with, not their places at the time they leave.
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4, 5, 6, 7},  // first to last
      {7, 6, 5, 4, 3, 2, 1, 0},  // last to first
      {1, 3, 5, 0, 7, 2, 6, 4},  // scattered
  };
  for (const auto& order : orders) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* elsewhere = SceneObject::Create("elsewhere");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 8; ++i) children.push_back(SceneObject::Create(std::to_string(i), parent));
    // A plain list of the numbers still present, against which the parent is compared after each
    // leaving.
    std::vector<int> left(order.size());
    for (int i = 0; i < 8; ++i) left[static_cast<std::size_t>(i)] = i;
    for (std::size_t step = 0; step < order.size(); ++step) {
      SceneObject* leaving = children[static_cast<std::size_t>(order[step])];
      // Moves and destructions take turns, so both ways of leaving are mixed within each order.
      if (step % 2 == 0) {
        leaving->SetParent(elsewhere);
      } else {
        SceneObject::DestroyImmediate(leaving);
      }
      // Removes by value, not by position: in the scattered order, 0, 2, 4, 5, 6, 7 are left after
      // 1 and 3.
      std::erase(left, order[step]);
      std::vector<std::string> expected;
      for (int i : left) expected.push_back(std::to_string(i));
      // Stops here on a mismatch, as the checks below go through the children by the expected
      // list.
      ASSERT_EQ(Names(*parent), expected) << "after " << order[step];
      ASSERT_EQ(parent->ChildCount(), left.size());
      for (std::size_t i = 0; i < left.size(); ++i) {
        // Reached through the remaining numbers only, since some of the other pointers belong to
        // destroyed objects. With 0, 2, 4, 5, 6, 7 left, child 4 has to be at place 2.
        SceneObject* child = children[static_cast<std::size_t>(left[i])];
        EXPECT_EQ(child->SiblingIndex(), static_cast<int>(i));
        EXPECT_EQ(parent->Child(i), child);
        EXPECT_EQ(parent->Find(child->Name()), child);
      }
    }
    SceneObject::DestroyImmediate(parent);
    SceneObject::DestroyImmediate(elsewhere);
  }
}

// The children a parent was left with still move among themselves and take new ones at the end.
TEST_F(SceneTest, ChildrenLeftAfterOthersLeaveStillMoveAndGrow) {
  SceneObject* parent = SceneObject::Create("parent");
  std::vector<SceneObject*> children;
  for (int i = 0; i < 6; ++i) children.push_back(SceneObject::Create(std::to_string(i), parent));
  // From 0 1 2 3 4 5, losing 1 and then 4 leaves 0 2 3 5; moving 5 to the front gives 5 0 2 3, and
  // the new child goes last.
  SceneObject::DestroyImmediate(children[1]);
  children[4]->SetParent(nullptr);
  children[5]->SetAsFirstSibling();
  SceneObject::Create("new", parent);
  EXPECT_THAT(Names(*parent), ElementsAre("5", "0", "2", "3", "new"));
  // The index is the place after the move: taking 0 out leaves 5 2 3 new, and place 3 is then just
  // before the new one.
  children[0]->SetSiblingIndex(3);
  EXPECT_THAT(Names(*parent), ElementsAre("5", "2", "3", "0", "new"));
  EXPECT_EQ(children[3]->SiblingIndex(), 2);
}

TEST_F(SceneTest, ComponentLookupsSearchTheExpectedObjects) {
  SceneObject* top = SceneObject::Create("top");
  SceneObject* mid = SceneObject::Create("mid", top);
  SceneObject* hidden = SceneObject::Create("hidden", mid);
  SceneObject* leaf = SceneObject::Create("leaf", mid);
  auto* topMarker = top->AddComponent<Marker>();
  auto* hiddenMarker = hidden->AddComponent<Marker>();
  auto* leafMarker = leaf->AddComponent<Marker>();
  hidden->SetActive(false);

  // Looks at the object itself only, though both of its children have a Marker.
  EXPECT_EQ(mid->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), leafMarker) << "inactive skipped";
  // Once inactive objects count, hidden wins because it comes before leaf among the children.
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), hiddenMarker);
  // The search upwards starts with the object itself, so leaf finds its own Marker before the one
  // on top.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
  EXPECT_EQ(mid->GetComponentInParent<Marker>(), topMarker);
  EXPECT_EQ(top->GetComponentInChildren<Probe>(), nullptr);
  // The object asked is part of its own result and comes first.
  EXPECT_EQ(top->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{topMarker, leafMarker}));

  // Into a kept list: what it held goes, and its storage is used again.
  std::vector<Marker*> kept{hiddenMarker, hiddenMarker, hiddenMarker};
  const Marker* const* storage = kept.data();
  mid->GetComponentsInChildren(kept, true);
  EXPECT_EQ(kept, (std::vector<Marker*>{hiddenMarker, leafMarker}));
  EXPECT_EQ(kept.data(), storage);
  hidden->GetComponentsInChildren(kept);
  EXPECT_TRUE(kept.empty()) << "an inactive object gives none";

  EXPECT_EQ(engine().FindObject("leaf"), leaf);
  EXPECT_EQ(engine().FindObject("hidden"), nullptr) << "only active objects are found by name";
}

// Lookups by a base class or an interface answer the component itself, on every object of a class
// once its first lookup worked the cast out, and none on classes of another kind.
TEST_F(SceneTest, LookupsByABaseOrAnInterfaceFindTheComponentOnEveryObjectOfItsClass) {
  // The first round meets the classes for the first time; the later ones ask new objects of the
  // same classes, where a cast remembered wrongly would give a wrong address.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    SceneObject* after = SceneObject::Create("after");
    // Stands ahead of KindAfter on the same object, so the lookups have to go past a component
    // that does not match.
    after->AddComponent<Marker>();
    auto* kindAfter = after->AddComponent<KindAfter>();
    SceneObject* first = SceneObject::Create("first");
    auto* kindFirst = first->AddComponent<KindFirst>();
    SceneObject* plain = SceneObject::Create("plain");
    auto* plainBase = plain->AddComponent<PlainBase>();

    EXPECT_EQ(after->GetComponent<SceneKind>(), static_cast<SceneKind*>(kindAfter));
    // A virtual call through the result works only if the pointer really leads to the SceneKind
    // part.
    EXPECT_EQ(after->GetComponent<SceneKind>()->Which(), 1);
    EXPECT_EQ(first->GetComponent<SceneKind>(), static_cast<SceneKind*>(kindFirst));
    EXPECT_EQ(first->GetComponent<SceneKind>()->Which(), 2);
    EXPECT_EQ(plain->GetComponent<SceneKind>(), nullptr);
    EXPECT_EQ(first->GetComponent<Base>(), static_cast<Base*>(kindFirst));
    // A const type may be asked for and finds the same component.
    EXPECT_EQ(plain->GetComponent<const Base>(), plainBase);
    EXPECT_EQ(after->GetComponent<Base>(), nullptr);
    // The Marker and the KindAfter, since both are Components.
    EXPECT_EQ(after->GetComponents<Component>().size(), 2u);
  }
}

struct WorldCase {
  const char* name;
  Vector3 parentPosition;
  Vector3 parentEuler;
  Vector3 parentScale;
  Vector3 childLocal;
  Vector3 expectedWorld;
};

class WorldPositionTest : public EngineTest, public ::testing::WithParamInterface<WorldCase> {};

// The child's local position is scaled, then turned, then moved by the parent. In the case "all",
// (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), and with the parent at (1, 1, 0) ends at (1, 3, 0).
TEST_P(WorldPositionTest, GoesThroughTheParentAndBack) {
  const WorldCase& c = GetParam();
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  parent->GetTransform().SetLocalPosition(c.parentPosition);
  parent->GetTransform().SetLocalEulerAngles(c.parentEuler);
  parent->GetTransform().SetLocalScale(c.parentScale);
  child->GetTransform().SetLocalPosition(c.childLocal);

  const Vector3 world = child->GetTransform().Position();
  // Compared with a tolerance, as a turn computed in floating point is seldom exact.
  EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4);
  EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4);
  EXPECT_NEAR(world.z, c.expectedWorld.z, 1e-4);

  // The way back: setting the expected world position has to bring out the local one the case
  // started from.
  child->GetTransform().SetPosition(c.expectedWorld);
  EXPECT_NEAR(child->GetTransform().LocalPosition().x, c.childLocal.x, 1e-4);
  EXPECT_NEAR(child->GetTransform().LocalPosition().y, c.childLocal.y, 1e-4);
}

// In thirtyDegreesAboutY, x is 2 * cos 30 = 1.7320508 plus the parent's 3, and z is -2 * sin 30 =
// -1; the height 4 lies along the axis and stays.
INSTANTIATE_TEST_SUITE_P(
    Parents, WorldPositionTest,
    ::testing::Values(WorldCase{"moved", {10, 5, 1}, {}, {1, 1, 1}, {1, 2, 3}, {11, 7, 4}},
                      WorldCase{"scaled", {0, 0, 0}, {}, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
                      WorldCase{"turned", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      WorldCase{"all", {1, 1, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {1, 3, 0}},
                      WorldCase{"turnedAboutY", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
                      WorldCase{"turnedAboutX", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
                      // z first, then x: the x axis turns onto y, then y onto z.
                      WorldCase{"zThenX", {0, 0, 5}, {90, 0, 90}, {2, 2, 2}, {1, 0, 0}, {0, 0, 7}},
                      WorldCase{"thirtyDegreesAboutY", {3, 0, 0}, {0, 30, 0}, {1, 1, 1}, {2, 4, 0}, {4.7320508f, 4, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, ReparentingCanKeepTheWorldPlacement) {
  SceneObject* from = SceneObject::Create("from");
  SceneObject* to = SceneObject::Create("to");
  to->GetTransform().SetLocalPosition({100, 0, 0});
  to->GetTransform().SetLocalScale({2, 2, 1});
  SceneObject* moved = SceneObject::Create("moved", from);
  moved->GetTransform().SetLocalPosition({4, 6, 0});

  // To stay at (4, 6) the local position becomes ((4 - 100) / 2, 6 / 2) = (-48, 3), and the local
  // scale is halved against the parent's 2, which keeps the overall scale at 1.
  moved->SetParent(to, /*keepWorldPosition=*/true);
  EXPECT_NEAR(moved->GetTransform().Position().x, 4, 1e-4);
  EXPECT_NEAR(moved->GetTransform().Position().y, 6, 1e-4);
  EXPECT_NEAR(moved->GetTransform().LossyScale().x, 1, 1e-4);

  // Without the flag the local values stay and the world position follows the new parent.
  moved->SetParent(from);
  EXPECT_NEAR(moved->GetTransform().LocalPosition().x, -48, 1e-4) << "local values kept";
}

TEST_F(SceneTest, MovingUnderAnInactiveParentDisablesTheComponents) {
  SceneObject* off = SceneObject::Create("off");
  off->SetActive(false);
  SceneObject* object = SceneObject::Create("object");
  auto* probe = object->AddComponent<Probe>();
  Step();
  object->SetParent(off);
  Step();
  // The one update is from the first Step; the frame after the move adds none.
  EXPECT_EQ(probe->updates, 1);
  EXPECT_FALSE(probe->IsActiveAndEnabled());
}


// Notes in its last callbacks whether it still counts as active and enabled.
class LastWords : public Component {
 public:
  bool* activeAtDisable = nullptr;
  bool* activeAtDestroy = nullptr;

 protected:
  void OnDisable() override { *activeAtDisable = IsActiveAndEnabled(); }
  void OnDestroy() override { *activeAtDestroy = IsActiveAndEnabled(); }
};

TEST_F(SceneTest, ComponentsOfAClosingSceneNoLongerCountAsActive) {
  // Both start as true, so the checks pass only if the callbacks ran and wrote false.
  bool atDisable = true;
  bool atDestroy = true;
  auto* words = SceneObject::Create("screen")->AddComponent<LastWords>();
  words->activeAtDisable = &atDisable;
  words->activeAtDestroy = &atDestroy;
  Step();
  ASSERT_TRUE(words->IsActiveAndEnabled());
  // What they would start or spawn now would outlive the scene.
  TearDown();
  EXPECT_FALSE(atDisable);
  EXPECT_FALSE(atDestroy);
}

// A table holding a pile holding a card, and a board to move the card to (a dragged card).
struct MoveCase {
  std::string name;
  std::function<void(SceneObject* table, SceneObject* pile, SceneObject* card, SceneObject* board)> act;
  // Whether the card is still there after the frame that follows the action.
  bool cardSurvives;
  // Lets GoogleTest print a case by its name.
  friend std::ostream& operator<<(std::ostream& os, const MoveCase& c) { return os << c.name; }
};

class MoveWhileDestroyingTest : public EngineTest, public ::testing::WithParamInterface<MoveCase> {};

// Only what is still inside a destroyed subtree at the end of the frame goes with it.
TEST_P(MoveWhileDestroyingTest, AMovedObjectGoesWithTheSubtreeItEndsUpIn) {
  const MoveCase& c = GetParam();
  SceneObject* table = SceneObject::Create("table");
  SceneObject* pile = SceneObject::Create("pile", table);
  SceneObject* card = SceneObject::Create("card", pile);
  SceneObject* board = SceneObject::Create("board");
  auto* probe = card->AddComponent<Probe>();
  Handle<SceneObject> cardHandle = card;
  Step();
  c.act(table, pile, card, board);
  Step();
  // Has to stop the test on failure: the lines below use the raw card pointer, which is good only
  // if the card survived.
  ASSERT_EQ(!cardHandle.IsDestroyed(), c.cardSurvives);
  if (!c.cardSurvives) return;
  // Having left the doomed subtree, neither the card nor its component may keep the mark it got
  // there.
  EXPECT_FALSE(card->IsPendingDestroy());
  EXPECT_FALSE(probe->IsPendingDestroy());
  // One update before the action and one in the frame after it, so the move cost the component no
  // call.
  EXPECT_EQ(probe->updates, 2);
  // Having been marked once and spared must not keep a later request from working.
  SceneObject::Destroy(card);
  Step();
  EXPECT_TRUE(cardHandle.IsDestroyed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveWhileDestroyingTest,
    ::testing::Values(
        MoveCase{"OutOfADestroyedParent",
                 [](SceneObject*, SceneObject* pile, SceneObject* card, SceneObject* board) {
                   // The card is marked only through its parent, so moving it out before the frame
                   // ends takes that mark away.
                   SceneObject::Destroy(pile);
                   card->SetParent(board);
                 },
                 true},
        MoveCase{"OutOfADestroyedGrandparent",
                 [](SceneObject* table, SceneObject*, SceneObject* card, SceneObject* board) {
                   // The same from two levels up: the card was never a direct child of what is
                   // destroyed.
                   SceneObject::Destroy(table);
                   card->SetParent(board);
                 },
                 true},
        MoveCase{"WithinTheDestroyedSubtree",
                 [](SceneObject* table, SceneObject*, SceneObject* card, SceneObject*) {
                   // The card changes parents but stays below the doomed table, so it goes too.
                   SceneObject::Destroy(table);
                   card->SetParent(table);
                 },
                 false},
        MoveCase{"ItsOwnDestroyStands",
                 [](SceneObject*, SceneObject* pile, SceneObject* card, SceneObject* board) {
                   // The card has a request of its own here, and leaving the pile cancels only the
                   // one that came through the pile.
                   SceneObject::Destroy(card);
                   SceneObject::Destroy(pile);
                   card->SetParent(board);
                 },
                 false},
        MoveCase{"IntoADestroyedParent",
                 [](SceneObject*, SceneObject*, SceneObject* card, SceneObject* board) {
                   // Joining a doomed parent passes the mark on at once, before any frame has run.
                   SceneObject::Destroy(board);
                   card->SetParent(board);
                   EXPECT_TRUE(card->IsPendingDestroy());
                 },
                 false},
        MoveCase{"OutFromTheParentsOnDestroy",
                 [](SceneObject*, SceneObject* pile, SceneObject* card, SceneObject* board) {
                   // Too late: the pile's subtree is already being torn down.
                   pile->AddComponent<Probe>()->onDestroy = [card, board] { card->SetParent(board); };
                   SceneObject::Destroy(pile);
                 },
                 false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
