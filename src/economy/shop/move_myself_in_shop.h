#pragma once

#include <functional>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "economy/shop_type.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class Graphic;
class SceneObject;
class Transform;
}  // namespace platform

namespace Quenfold::RAVazuruzud {

// Lifts its object (a balance display, say) into an open shop of the listed kinds, keeping where
// it is on screen, and puts it back when that shop closes.
class MoveMyselfInShop : public QFBehaviour {
 public:
  ~MoveMyselfInShop() override;

  void ShopOpened(const QFIAP::ShopType& shopType, platform::Transform* modalParent);
  void ShopClosed(const QFIAP::ShopType& shopType);

  std::vector<QFIAP::ShopType::Type> shopTypes;
  std::vector<std::function<void()>> OnMoveToShop;
  std::vector<std::function<void()>> OnMoveBack;
  bool moveBackToOriginalLocalPosition = false;
  bool disableRaycastTargets = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Listed(const QFIAP::ShopType& shopType) const;

  platform::Handle<platform::SceneObject> originalParent;
  platform::Vector3 originalScale{1.0f, 1.0f, 1.0f};
  platform::Vector3 originalRotation{};
  platform::Vector3 originalLocalPosition{};
  std::vector<platform::Handle<platform::Graphic>> raycastTargets;
};

}  // namespace Quenfold::RAVazuruzud
