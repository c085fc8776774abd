// What the scene keeps of world places and activity must answer exactly what working it out
// again would, after every kind of change, above or at the object, read between changes or not.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/maths/affine3.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

// The world values worked out from the local ones up the chain, in the order the engine's sums go.
float WalkedRotationZ(const SceneObject& o) {
  return o.GetTransform().LocalEulerAngles().z + (o.Parent() != nullptr ? WalkedRotationZ(*o.Parent()) : 0.0f);
}

Vector3 WalkedScale(const SceneObject& o) {
  const Vector3 local = o.GetTransform().LocalScale();
  if (o.Parent() == nullptr) return local;
  const Vector3 p = WalkedScale(*o.Parent());
  return {p.x * local.x, p.y * local.y, p.z * local.z};
}

// A point of the object's space in the world: scaled, turned and moved by each object up the
// chain in turn, the matrix of each built whole (the sums of a plain scale and move when unturned).
Vector3 WalkedPoint(const SceneObject& o, Vector3 local) {
  const Transform& t = o.GetTransform();
  const Vector3 at = t.LocalPosition();
  const Vector3 e = t.LocalEulerAngles();
  const Vector3 s = t.LocalScale();
  const bool unturned = e.x == 0.0f && e.y == 0.0f && e.z == 0.0f;
  const Vector3 p = unturned ? Vector3{s.x * local.x + at.x, s.y * local.y + at.y, s.z * local.z + at.z}
                             : platform::Affine3::FromTrs(at, e, s).Apply(local);
  return o.Parent() != nullptr ? WalkedPoint(*o.Parent(), p) : p;
}

Vector3 WalkedPosition(const SceneObject& o) {
  const Vector3 local = o.GetTransform().LocalPosition();
  return o.Parent() != nullptr ? WalkedPoint(*o.Parent(), local) : local;
}

// A world point in the object's space: the parent's answer first, then moved back, turned back
// and unscaled (zero on an axis scaled to nothing).
Vector3 WalkedInverse(const SceneObject& o, Vector3 world) {
  const Vector3 in = o.Parent() != nullptr ? WalkedInverse(*o.Parent(), world) : world;
  const Transform& t = o.GetTransform();
  const Vector3 at = t.LocalPosition();
  const Vector3 moved{in.x - at.x, in.y - at.y, in.z - at.z};
  const Vector3 e = t.LocalEulerAngles();
  const bool unturned = e.x == 0.0f && e.y == 0.0f && e.z == 0.0f;
  const Vector3 turned = unturned ? platform::Affine3{}.Apply(moved) : platform::Affine3::Rotation(e).Inverse().Apply(moved);
  const Vector3 s = t.LocalScale();
  auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {divide(turned.x, s.x), divide(turned.y, s.y), divide(turned.z, s.z)};
}

bool WalkedActivity(const SceneObject& o) {
  for (const SceneObject* at = &o; at != nullptr; at = at->Parent()) {
    if (!at->ActiveSelf()) return false;
  }
  return true;
}

Vector3 Plus(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Times(Vector3 a, float f) { return {a.x * f, a.y * f, a.z * f}; }

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

void ExpectSameBits(Vector3 kept, Vector3 walked, const std::string& what) {
  EXPECT_EQ(Bits(kept.x), Bits(walked.x)) << what << " x: " << kept.x << " against " << walked.x;
  EXPECT_EQ(Bits(kept.y), Bits(walked.y)) << what << " y: " << kept.y << " against " << walked.y;
  EXPECT_EQ(Bits(kept.z), Bits(walked.z)) << what << " z: " << kept.z << " against " << walked.z;
}

// A chain a > b > c > d > p > q > r > u, beside a turned, scaled e > f and a plain g > h; odd
// numbers, so any other order of the sums would round differently. Below d, and g and h, objects
// that only hold others: moved, not moved at all, moved by zeros of either sign, and turned by a
// zero of the other sign.
struct World {
  std::map<std::string, SceneObject*> at;

  World() {
    Add("a", nullptr, {3.1f, 1.7f, 0.3f}, {0, 0, 10.3f}, {2.5f, 1.3f, 1});
    Add("b", "a", {1.5f, -2.3f, 0.25f}, {}, {0.7f, 3.1f, 1.1f});
    Add("c", "b", {7.3f, 0.1f, 0}, {0, 0, -33.7f}, {1, 1, 1});
    Add("d", "c", {0.3f, 0.7f, -0.9f}, {}, {1.9f, 0.45f, 1});
    Add("p", "d", {0.35f, -1.15f, 0.2f}, {}, {1, 1, 1});
    Add("q", "p", {}, {}, {1, 1, 1});
    Add("r", "q", {-0.0f, 0.0f, -0.0f}, {}, {1, 1, 1});
    Add("u", "r", {1.05f, 0.0f, -0.0f}, {-0.0f, 0, 0}, {1, 1, 1});
    Add("e", nullptr, {-5.1f, 9.9f, 0}, {0, 0, 45.5f}, {3.3f, 0.25f, 1});
    Add("f", "e", {0.6f, -0.35f, 0}, {}, {1.7f, 1.7f, 1});
    Add("g", nullptr, {0.5f, 0.0f, -2.25f}, {}, {1, 1, 1});
    Add("h", "g", {}, {}, {1, 1, 1});
  }

  void Add(const char* name, const char* parent, Vector3 position, Vector3 euler, Vector3 scale) {
    SceneObject* o = SceneObject::Create(name, parent != nullptr ? at.at(parent) : nullptr);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalEulerAngles(euler);
    o->GetTransform().SetLocalScale(scale);
    at[name] = o;
  }

  Transform& T(const char* name) { return at.at(name)->GetTransform(); }

  void ReadAll() {
    for (auto& [name, o] : at) {
      (void)o->GetTransform().Position();
      (void)o->GetTransform().RotationZ();
      (void)o->GetTransform().LossyScale();
    }
  }

  void ExpectAsWalked(const std::string& when) {
    for (auto& [name, o] : at) {
      const Transform& t = o->GetTransform();
      ExpectSameBits(t.Position(), WalkedPosition(*o), when + ", position of " + name);
      ExpectSameBits(t.LossyScale(), WalkedScale(*o), when + ", scale of " + name);
      EXPECT_EQ(Bits(t.RotationZ()), Bits(WalkedRotationZ(*o))) << when << ", turn of " << name;
    }
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(World&)> change;
  friend std::ostream& operator<<(std::ostream& os, const ChangeCase& c) { return os << c.name; }
};

class KeptWorldTest : public EngineTest, public ::testing::WithParamInterface<ChangeCase> {};

// Each change once with every value read before it, once read only after, and twice in a row
// with a read between.
TEST_P(KeptWorldTest, AnswersAsTheWalkUpTheParentsWould) {
  const ChangeCase& c = GetParam();
  {
    World world;
    world.ReadAll();
    c.change(world);
    world.ExpectAsWalked("read before");
  }
  {
    World world;
    c.change(world);
    world.ExpectAsWalked("read after only");
  }
  {
    World world;
    world.ReadAll();
    c.change(world);
    world.ReadAll();
    c.change(world);
    world.ExpectAsWalked("changed twice");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldTest,
    ::testing::Values(
        ChangeCase{"OwnPosition", [](World& w) { w.T("d").SetLocalPosition(Plus(w.T("d").LocalPosition(), {0.11f, 0.2f, 0})); }},
        ChangeCase{"ParentPosition", [](World& w) { w.T("c").SetLocalPosition(Plus(w.T("c").LocalPosition(), {-1.3f, 0.7f, 0.1f})); }},
        ChangeCase{"GrandparentScale", [](World& w) { w.T("b").SetLocalScale(Times(w.T("b").LocalScale(), 1.37f)); }},
        ChangeCase{"TopTurn", [](World& w) { w.T("a").SetLocalEulerAngles(Plus(w.T("a").LocalEulerAngles(), {0, 0, 7.9f})); }},
        ChangeCase{"TopTurnAboutZ", [](World& w) { w.T("a").SetLocalRotationZ(w.T("a").LocalRotationZ() - 3.3f); }},
        ChangeCase{"TopTurnAboutX", [](World& w) { w.T("a").SetLocalEulerAngles(Plus(w.T("a").LocalEulerAngles(), {20, 0, 0})); }},
        ChangeCase{"Reset", [](World& w) { w.T("b").ResetLocal(); }},
        ChangeCase{"PlainOnesTurnedAndScaled",
                   [](World& w) {
                     w.T("q").SetLocalRotationZ(4.5f);
                     w.T("p").SetLocalScale({1.25f, 0.8f, 1});
                     w.T("g").SetLocalEulerAngles({0, 0, -2.5f});
                   }},
        ChangeCase{"ParentWorldPosition", [](World& w) { w.T("c").SetPosition(Plus(w.T("c").Position(), {0.9f, -4.1f, 0})); }},
        ChangeCase{"ParentWorldTurn", [](World& w) { w.T("b").SetRotationZ(w.T("b").RotationZ() + 12.1f); }},
        ChangeCase{"MovedUnderAnother", [](World& w) { w.at["c"]->SetParent(w.at["c"]->Parent() == w.at["e"] ? w.at["b"] : w.at["e"]); }},
        ChangeCase{"MovedKeepingItsPlace",
                   [](World& w) { w.at["c"]->SetParent(w.at["c"]->Parent() == w.at["f"] ? w.at["b"] : w.at["f"], true); }},
        ChangeCase{"AncestorMovedKeepingItsPlace",
                   [](World& w) { w.at["b"]->SetParent(w.at["b"]->Parent() == w.at["f"] ? w.at["a"] : w.at["f"], true); }},
        ChangeCase{"MovedToTheRoot", [](World& w) { w.at["c"]->SetParent(w.at["c"]->Parent() == w.at["b"] ? nullptr : w.at["b"], true); }},
        ChangeCase{"NewParentMovedAfter",
                   [](World& w) {
                     w.at["d"]->SetParent(w.at["f"], true);
                     w.ReadAll();
                     w.T("e").SetLocalScale(Times(w.T("e").LocalScale(), 0.77f));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A point set twice as a world position: the second time it comes where the parents put it then.
TEST_P(KeptWorldTest, APointSetAgainAfterAChangeLandsWhereTheParentsPutItNow) {
  const ChangeCase& c = GetParam();
  World world;
  const Vector3 point{2.9f, -1.3f, 0.7f};
  world.T("d").SetPosition(point);
  world.T("f").SetPosition(point);
  c.change(world);
  for (const char* name : {"d", "f"}) {
    world.T(name).SetPosition(point);
    const SceneObject* parent = world.at[name]->Parent();
    const Vector3 walked = parent != nullptr ? parent->GetTransform().InverseTransformPoint(point) : point;
    ExpectSameBits(world.T(name).LocalPosition(), walked, std::string("local position of ") + name);
  }
}

// A world position not read yet lands where the parents put it when it was set, whatever changes
// after it: above it, beside it, below it, or its own scale and turn.
TEST_P(KeptWorldTest, AWorldPositionSetBeforeAChangeLandsWhereTheParentsPutItThen) {
  const Vector3 point{2.9f, -1.3f, 0.7f};
  for (const char* name : {"g", "h"}) {
    World world;
    world.Add("g", "d", {0.45f, -0.15f, 0.05f}, {}, {1.3f, 0.9f, 1});
    world.Add("h", "f", {-0.7f, 0.35f, 0}, {0, 0, 5.5f}, {0.8f, 1.2f, 1});
    world.Add("k", name, {0.2f, 0.3f, 0}, {}, {1, 1, 1});
    world.ReadAll();
    const Vector3 expected = WalkedInverse(*world.at[name]->Parent(), point);
    world.T(name).SetPosition(point);
    world.T(name).SetLocalScale({1.7f, 0.6f, 1});
    world.T(name).SetRotationZ(21.5f);
    world.T("k").SetLocalPosition({-0.4f, 0.9f, 0});
    GetParam().change(world);
    ExpectSameBits(world.T(name).LocalPosition(), expected, std::string("local position of ") + name);
    world.ExpectAsWalked(std::string("set on ") + name);
  }
}

using WaitingPositionTest = EngineTest;

TEST_F(WaitingPositionTest, AnObjectDestroyedBeforeItsWorldPositionIsReadLeavesNothingBehind) {
  World world;
  world.Add("g", "d", {0.45f, -0.15f, 0.05f}, {}, {1.3f, 0.9f, 1});
  world.T("g").SetPosition({2.9f, -1.3f, 0.7f});
  SceneObject::DestroyImmediate(world.at["g"]);
  world.at.erase("g");
  world.T("c").SetLocalPosition({0.5f, 0.25f, 0});
  world.ExpectAsWalked("after the destroy");
}

// Zeros of either sign, a point at infinity and one not a number too: the plain steps must give
// those bits as well.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const Vector3 kPoints[] = {{2.9f, -1.3f, 0.7f}, {-0.0f, 1e-7f, -3.3e4f}, {-0.0f, -0.0f, 0.0f},
                           {kInf, -0.0f, 1.5f}, {0.25f, -0.0f, -kInf}, {-0.0f, kNaN, 3.5f}};

// Points brought in before each change too: what is kept of the way down must not outlive it.
TEST_P(KeptWorldTest, BringsAWorldPointBackAsTheWalkUpWould) {
  World world;
  auto expectAsWalked = [&](const std::string& when) {
    for (const Vector3 point : kPoints) {
      for (auto& [name, o] : world.at) {
        ExpectSameBits(o->GetTransform().InverseTransformPoint(point), WalkedInverse(*o, point),
                       when + ", point in " + name);
      }
    }
  };
  expectAsWalked("before");
  GetParam().change(world);
  expectAsWalked("after the change");
  world.T("b").SetLocalScale({0.7f, 0.0f, 1.1f});  // an axis scaled to nothing
  expectAsWalked("scaled to nothing");
  world.T("q").SetLocalPosition({0.25f, 0.0f, 0.0f});
  expectAsWalked("a plain object moved");
}

using DeepChainTest = EngineTest;

// Deeper than the walks keep room for.
TEST_F(DeepChainTest, BringsAPointDeepDownAsTheWalkUpWould) {
  SceneObject* o = nullptr;
  for (int i = 0; i < 40; ++i) {
    o = SceneObject::Create("o" + std::to_string(i), o);
    const float f = static_cast<float>(i);
    o->GetTransform().SetLocalPosition({0.1f * f, -0.3f, 0.0f});
    if (i % 7 == 3) o->GetTransform().SetLocalScale({1.1f, 0.9f, 1.0f});
    if (i % 11 == 5) o->GetTransform().SetLocalRotationZ(3.5f);
  }
  for (const Vector3 point : kPoints) {
    ExpectSameBits(o->GetTransform().InverseTransformPoint(point), WalkedInverse(*o, point), "deepest");
    ExpectSameBits(o->Parent()->GetTransform().InverseTransformPoint(point), WalkedInverse(*o->Parent(), point),
                   "its parent");
  }
}

// Points carried out before each change too: what is kept of the way up must not outlive it.
TEST_P(KeptWorldTest, CarriesAPointOutAsTheWalkUpWould) {
  World world;
  auto expectAsWalked = [&](const std::string& when) {
    for (const Vector3 point : kPoints) {
      for (auto& [name, o] : world.at) {
        const Transform& t = o->GetTransform();
        ExpectSameBits(t.TransformPoint(point), WalkedPoint(*o, point), when + ", point of " + name);
        Vector3 points[2] = {point, {point.z, point.x, point.y}};
        t.TransformPoints(points, 2);
        ExpectSameBits(points[0], WalkedPoint(*o, point), when + ", first of the points of " + name);
        ExpectSameBits(points[1], WalkedPoint(*o, {point.z, point.x, point.y}), when + ", second of the points of " + name);
      }
    }
  };
  world.ReadAll();
  expectAsWalked("before");
  GetParam().change(world);
  expectAsWalked("after the change");
}

// Records, as each of its callbacks runs, which objects count as active.
class ActivityWatch : public Component {
 public:
  std::vector<SceneObject*> watched;
  std::vector<std::string> heard;
  bool enabled = false;  // between OnEnable and OnDisable

 protected:
  void OnEnable() override {
    enabled = true;
    Hear("enable");
  }
  void OnDisable() override {
    enabled = false;
    Hear("disable");
  }

 private:
  void Hear(const char* what) {
    std::string line = what;
    for (SceneObject* o : watched) {
      line += ' ' + o->Name() + (o->ActiveInHierarchy() ? "+" : "-");
      EXPECT_EQ(o->ActiveInHierarchy(), WalkedActivity(*o)) << what << " of " << GetSceneObject()->Name();
    }
    heard.push_back(line);
  }
};

class Hook : public Component {
 public:
  std::function<void()> onDisable;

 protected:
  // Once: the scene closing later must not call it again.
  void OnDisable() override {
    std::function<void()> once = std::move(onDisable);
    onDisable = nullptr;
    if (once) once();
  }
};

using Objects = std::map<std::string, SceneObject*>;

struct ActivityCase {
  const char* name;
  std::function<void(Objects&)> change;
  friend std::ostream& operator<<(std::ostream& os, const ActivityCase& c) { return os << c.name; }
};

class KeptActivityTest : public EngineTest, public ::testing::WithParamInterface<ActivityCase> {};

// a > b > c > d, with c off itself, beside an inactive x > y; every object's answer matches the
// walk up its parents after the change, and inside every callback the change sets off; every
// component is enabled exactly when its object is active, however deep below an object that is off.
TEST_P(KeptActivityTest, AnswersAsTheWalkUpTheParentsWould) {
  std::map<std::string, SceneObject*> at;
  at["a"] = SceneObject::Create("a");
  at["b"] = SceneObject::Create("b", at["a"]);
  at["c"] = SceneObject::Create("c", at["b"]);
  at["d"] = SceneObject::Create("d", at["c"]);
  at["e"] = SceneObject::Create("e", at["b"]);
  at["x"] = SceneObject::Create("x");
  at["y"] = SceneObject::Create("y", at["x"]);
  at["c"]->SetActive(false);
  at["x"]->SetActive(false);
  std::vector<ActivityWatch*> watches;
  for (auto& [name, o] : at) {
    auto* w = o->AddComponent<ActivityWatch>();
    for (auto& [other, p] : at) w->watched.push_back(p);
    watches.push_back(w);
  }
  GetParam().change(at);
  for (auto& [name, o] : at) {
    EXPECT_EQ(o->ActiveInHierarchy(), WalkedActivity(*o)) << name;
    for (ActivityWatch* w : o->GetComponents<ActivityWatch>()) EXPECT_EQ(w->enabled, WalkedActivity(*o)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptActivityTest,
    ::testing::Values(
        ActivityCase{"TopOff", [](Objects& at) { at["a"]->SetActive(false); }},
        ActivityCase{"TopOffAndOnAgain",
                     [](Objects& at) {
                       at["a"]->SetActive(false);
                       at["a"]->SetActive(true);
                     }},
        ActivityCase{"OffBelowAnOffParent", [](Objects& at) { at["y"]->SetActive(false); }},
        ActivityCase{"OnBelowAnOffParent", [](Objects& at) { at["c"]->SetActive(true); }},
        ActivityCase{"OffObjectOnUnderAnOffTop",
                     [](Objects& at) {
                       at["a"]->SetActive(false);
                       at["c"]->SetActive(true);
                       at["a"]->SetActive(true);
                     }},
        ActivityCase{"MovedUnderAnInactiveParent", [](Objects& at) { at["b"]->SetParent(at["y"]); }},
        ActivityCase{"MovedOutOfAnInactiveParent", [](Objects& at) { at["y"]->SetParent(at["a"]); }},
        ActivityCase{"InactiveMovedUnderAnActiveParent", [](Objects& at) { at["x"]->SetParent(at["e"]); }},
        ActivityCase{"MovedToTheRoot", [](Objects& at) { at["d"]->SetParent(nullptr); }},
        ActivityCase{"MadeUnderAnInactiveParent",
                     [](Objects& at) {
                       at["z"] = SceneObject::Create("z", at["d"]);
                       at["w"] = SceneObject::Create("w", at["z"]);
                       at["c"]->SetActive(true);
                     }},
        ActivityCase{"TopOffFromACallbackBelowAnOffObject",
                     [](Objects& at) {
                       // c is switched off while a callback of its subtree switches a off: the
                       // walk of a goes through c while c's own walk is half done.
                       at["c"]->SetActive(true);
                       at["d"]->AddComponent<Hook>()->onDisable = [&at] { at["a"]->SetActive(false); };
                       at["z"] = SceneObject::Create("z", at["d"]);
                       at["z"]->SetActive(false);
                       at["z"]->AddComponent<ActivityWatch>();
                       at["c"]->SetActive(false);
                       at["a"]->SetActive(true);
                       at["c"]->SetActive(true);
                     }},
        ActivityCase{"SwitchedAndMovedFromCallbacks",
                     [](Objects& at) {
                       // While a's subtree is switched off, b's callback moves d out from under it
                       // and switches x on; e's moves y under b.
                       at["c"]->SetActive(true);
                       at["b"]->AddComponent<Hook>()->onDisable = [&at] {
                         at["d"]->SetParent(at["x"]);
                         at["x"]->SetActive(true);
                       };
                       at["e"]->AddComponent<Hook>()->onDisable = [&at] { at["y"]->SetParent(at["b"]); };
                       at["a"]->SetActive(false);
                       at["a"]->SetActive(true);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Kinds a lookup by an interface meets on objects of many classes in turn, more than it keeps
// answers for at once.
class Kind {
 public:
  virtual ~Kind() = default;
  virtual int Which() const = 0;
};
template <int N>
class KindOf : public Component, public Kind {
 public:
  int Which() const override { return N; }
};
template <int N>
class OtherOf : public Component {};

using LookupTest = EngineTest;

TEST_F(LookupTest, ALookupByAnInterfaceOverManyClassesInTurnFindsEachOne) {
  std::vector<SceneObject*> objects;
  auto add = [&]<int N>(std::integral_constant<int, N>) {
    SceneObject* o = SceneObject::Create("o" + std::to_string(N));
    o->AddComponent<OtherOf<N>>();
    o->AddComponent<KindOf<N>>();
    objects.push_back(o);
  };
  add(std::integral_constant<int, 0>{});
  add(std::integral_constant<int, 1>{});
  add(std::integral_constant<int, 2>{});
  add(std::integral_constant<int, 3>{});
  add(std::integral_constant<int, 4>{});
  add(std::integral_constant<int, 5>{});
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      Kind* kind = objects[i]->GetComponent<Kind>();
      ASSERT_NE(kind, nullptr) << i;
      EXPECT_EQ(kind->Which(), static_cast<int>(i));
      EXPECT_EQ(objects[i]->GetComponents<Kind>().size(), 1u);
    }
  }
}

}  // namespace
