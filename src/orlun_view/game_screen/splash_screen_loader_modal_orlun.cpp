/*
 * Registers a splash template whose content carries this loader, and raises the loader's starting
 * value when the modal attaches.
 */
#include "orlun_view/game_screen/splash_screen_loader_modal_orlun.h"

#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_templates.h"
#include "navigation/screens/splash_screen_loader_node.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/slider.h"

namespace Quenfold {

void SplashScreenLoaderModalOrlun::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(SplashScreenLoaderNode::kFeatureSlug, ScreenTemplates::kSkin, SplashScreenLoaderNode::kModalResource,
                     [](platform::SceneObject* parent) {
                       return ScreenTemplates::BuildSplash(parent, [](platform::SceneObject* content) {
                         content->AddComponent<SplashScreenLoaderModalOrlun>();
                       });
                     });
}

void SplashScreenLoaderModalOrlun::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  // Set ahead of the base call, so whatever the base does on attach already finds 0.55 as the
  // minimum.
  minSliderValue = kStartValue;
  SplashScreenLoaderModal::AtModalAttach(e);
  // Comes after the base call so that this value is the last one written here; without a bar it is
  // skipped.
  if (platform::Slider* bar = ProgressBar()) bar->SetValue(kStartValue);
}

}  // namespace Quenfold
