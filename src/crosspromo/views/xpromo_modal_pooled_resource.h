#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "crosspromo/xpromo/banner.h"
#include "platform/maths/color.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

// A pooled part of a banner: remembers its look when a banner takes it and goes back to the
// pool, looking as before, when that banner's interstitial closes or the banner is released.
class XpromoModalPooledResource : public QFBehaviour, public IPoolRelease {
 public:
  static constexpr const char* kComponentDestroyed = "XpromoModalPooledResource comp was destroyed before XpromoClosed";
  static constexpr const char* kObjectDestroyed = "XpromoModalPooledResource GO was destroyed before XpromoClosed";
  static constexpr const char* kDestroyedUnreleased = "TODO banners should put the objects back to pool";

  void SetUsed(std::shared_ptr<Banner> usedBy);
  void ReleaseObject() override;
  void OnDestroy() override;

  std::shared_ptr<Banner> banner;
  platform::Image* imageComponent = nullptr;
  platform::SpriteRef originalSprite;
  platform::Image::Type originalSpriteType = platform::Image::Type::Simple;
  platform::Color imageOriginalColor;
  platform::Button* buttonComponent = nullptr;
  platform::SpriteRef originalButtonPressedSprite;
};

}  // namespace Quenfold
