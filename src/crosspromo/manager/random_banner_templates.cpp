#include "crosspromo/manager/random_banner_vm.h"
#include "crosspromo/xpromo_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr const char* kGameBannerFeature = "AdMob";
constexpr const char* kGameBannerResource = "GameBanner";
constexpr const char* kGameBannerSlot = "banner_in_game";

// The banner strip of a round: a random banner-like campaign of the single-player round's zone.
platform::SceneObject* buildGameBanner(platform::SceneObject* parent) {
  platform::SceneObject* strip = platform::CreateUiObject(kGameBannerResource, parent);
  platform::RectTransform::Of(strip)->Stretch();
  // Its place in the round's screen is set by position from the slot's bottom edge.
  platform::RectTransform::Of(strip)->SetPivot({0.5f, 0.0f});
  strip->AddComponent<Insertable>(std::vector<std::string>{kGameBannerSlot});
  platform::SceneObject* slot = platform::CreateUiObject("dummySlot", strip);
  platform::RectTransform::Of(slot)->Stretch();
  auto* banner = strip->AddComponent<RandomBannerVM>();
  banner->dummySlotGO = slot;
  banner->placementZoneString = QFxPromo::PlacementZone::BANNER_IN_GAME_ROUND_SP.Name();
  // The round's own screen shows it once its toasts are done.
  banner->listenToToastEvents = false;
  return strip;
}

[[maybe_unused]] const bool gameBannerRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(kGameBannerFeature, "Common", kGameBannerResource, buildGameBanner);
  return true;
}();

}  // namespace

}  // namespace Quenfold
