#pragma once

#include <map>
#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class IEventBus;
namespace RAVazuruzud {
class Card;
}

// A shadow under a selected card or run that grows a little, following its card.
class CardShadow : public QFBehaviour {
 public:
  void Show(platform::Vector3 center, platform::Vector2 size, platform::SceneObject* follow);
  void Hide();
  void ReleaseObject();

  float targetSize = 1.3f;
  float animationDuration = 0.5f;
  float cardHeight = 201.0f;
  platform::Handle<platform::SceneObject> target;

 protected:
  void LateUpdate() override;
};

// Shows the selection shadows of the user's board, taken from the pool.
class SolitaireBoardCardShadows : public QFBehaviour {
 public:
  static constexpr const char* kShadowTemplate = "ClassicBoard/CardShadow";
  static constexpr int kPoolSize = 10;
  static void ResetForTests() { hasPool = false; }

  static bool hasPool;
  std::shared_ptr<IEventBus> userBoardBus;
  std::map<const RAVazuruzud::Card*, CardShadow*> activeShadows;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Follow(std::shared_ptr<IEventBus> bus);
};

}  // namespace Quenfold
