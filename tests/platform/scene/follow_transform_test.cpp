#include <gtest/gtest.h>

#include "platform/scene/component.h"
#include "platform/scene/follow_transform.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// Moves its object in the frame's update, as a card's drag does.
class Mover : public platform::Component {
 public:
  Vector3 to;

 protected:
  void Update() override { GetTransform().SetPosition(to); }
};

class FollowTransformTest : public EngineTest {};

TEST_F(FollowTransformTest, FollowsWhereTheTargetWasMovedInTheSameFrame) {
  SceneObject* layer = SceneObject::Create("Layer", &engine().Root());
  layer->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  SceneObject* card = SceneObject::Create("Card", &engine().Root());
  auto* mover = card->AddComponent<Mover>();
  SceneObject* dummy = SceneObject::Create("Dummy", layer);
  // Made before the mover ran, and updated before it would be: only a late step sees the move.
  auto* follow = dummy->AddComponent<platform::FollowTransform>();
  follow->target = card;
  mover->to = {120.0f, -40.0f, 0.0f};
  Step();
  EXPECT_EQ(dummy->GetTransform().Position(), mover->to);

  // A forced step stands on the target at once; a gone target leaves the follower where it is.
  card->GetTransform().SetPosition({5.0f, 6.0f, 0.0f});
  follow->Follow();
  EXPECT_EQ(dummy->GetTransform().Position(), (Vector3{5.0f, 6.0f, 0.0f}));
  SceneObject::DestroyImmediate(card);
  Step();
  EXPECT_EQ(dummy->GetTransform().Position(), (Vector3{5.0f, 6.0f, 0.0f}));
}

}  // namespace
