/*
 * Sends floaters round a random closed path by tween and puts them back when the tween is killed.
 * The map holds one running tween per target, so a restart kills the old tween before the resting
 * place is read, and stopping kills them all. The return to the resting place lives in the kill
 * callback, so both ways of ending share it.
 */
#include "orlun_view/floors/orlun_floor_slot_animation.h"

#include <utility>
#include <vector>

#include "platform/animation/transform_tweens.h"
#include "platform/base/liveness.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/path.h"

namespace Quenfold {

void OrlunFloorFloaterSlotAnimation::StartAnimation(platform::SceneObject* target) {
  if (target == nullptr) return;
  if (!animatedObjects) animatedObjects = std::make_unique<std::map<platform::SceneObject*, platform::Tween>>();
  // A floater started again first goes back to its place.
  if (auto it = animatedObjects->find(target); it != animatedObjects->end()) {
    platform::Tween running = it->second;
    animatedObjects->erase(it);
    running.Kill(false);
  }
  platform::Transform& transform = target->GetTransform();
  const platform::Vector3 rest = transform.LocalPosition();
  const auto a = static_cast<float>(platform::Random::Range(minOffset, maxOffset));
  const platform::Vector3 start{rest.x, rest.y - a, rest.z};
  transform.SetLocalPosition(start);
  auto draw = [this] { return static_cast<float>(platform::Random::Range(minOffset, maxOffset)); };
  std::vector<platform::Vector3> points;
  // With a = 60 and d, f, h = 70, 80, 90, a round starts 60 below the rest, swings 70 left at rest
  // height, 80 above it, 90 right and back to the start. Three loops give 12 points and a duration
  // of 3.
  for (int k = 0; static_cast<float>(k) < loops; ++k) {
    const float d = draw();
    const float f = draw();
    const float h = draw();
    for (const platform::Vector2 p : {platform::Vector2{-d, a}, platform::Vector2{0.0f, f + a}, platform::Vector2{h, a},
                                      platform::Vector2{0.0f, 0.0f}}) {
      points.push_back({start.x + p.x, start.y + p.y, start.z});
    }
  }
  platform::Tween tween =
      platform::PathMove(transform, platform::Path(std::move(points), platform::PathType::CatmullRom, 5), loopDuration * loops, true)
          .SetLoops(-1)
          .SetEase(platform::Ease::Linear);
  // Wherever the drift was, the floater goes back to its place.
  platform::SceneObject* object = target;
  // The callback may run after the object is gone, so the token is asked before the pointer is
  // used.
  const platform::LivenessToken alive = object->Liveness();
  tween.OnKill([object, alive, rest] {
    if (platform::IsAlive(alive)) object->GetTransform().SetLocalPosition(rest);
  });
  (*animatedObjects)[target] = tween;
}

void OrlunFloorFloaterSlotAnimation::StopAnimation() {
  if (!animatedObjects) return;
  // Killing a tween puts its object back, which must not reach into the map being cleared.
  auto running = std::move(*animatedObjects);
  animatedObjects.reset();
  for (auto& [object, tween] : running) tween.Kill(false);
}

}  // namespace Quenfold
