#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/xpromo/banner.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// A view of chosen slot entries, built inside a fresh slot object that it puts into a named slot.
class IBannerAttacher {
 public:
  virtual ~IBannerAttacher() = default;
  virtual void Setup(platform::SceneObject* parentBannerGO, platform::SceneObject* slotGO, const std::string& slotName,
                     std::vector<std::shared_ptr<Banner>> banners, const QFxPromo::PlacementZone* placementZone,
                     std::shared_ptr<QFxPromoCallback> callbacks) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Release() = 0;
};

}  // namespace Quenfold
