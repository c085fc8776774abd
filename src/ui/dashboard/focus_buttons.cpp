// The buttons the screens ask to be focusable become dashboard buttons, with a gold ring that
// shows while the focus is on them.
#include "navigation/screens/screen_art.h"
#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/outline_effect.h"
#include "ui/dashboard/button_dashboard.h"

namespace Quenfold {
namespace {

constexpr float kRingWidth = 9.0f;

platform::Button* MakeDashboardButton(platform::SceneObject* object) {
  auto* button = object->AddComponent<ButtonDashboard>();
  auto* ring = object->AddComponent<platform::OutlineEffect>();
  ring->SetEffectColor(ScreenArt::kGold);
  ring->SetEffectDistance({kRingWidth, kRingWidth});
  ring->SetEnabled(false);
  platform::Handle<platform::OutlineEffect> live = ring;
  button->OnSelectEvent.AddListener([live] {
    if (platform::OutlineEffect* r = live.Get()) r->SetEnabled(true);
  });
  button->OnDeselectEvent.AddListener([live] {
    if (platform::OutlineEffect* r = live.Get()) r->SetEnabled(false);
  });
  return button;
}

[[maybe_unused]] const bool installed = [] {
  ScreenArt::SetFocusButtonMaker(MakeDashboardButton);
  return true;
}();

}  // namespace
}  // namespace Quenfold
