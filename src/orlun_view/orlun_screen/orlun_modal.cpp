#include "orlun_view/orlun_screen/orlun_modal.h"

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "orlun_view/floors/orlun_scenes.h"
#include "orlun_view/floors/orlun_vm.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/safe_area_fit.h"

namespace Quenfold {

namespace {

// Below the game board's canvas, so a round is drawn over the floors; the navigation's menus and
// popups stay above both.
constexpr int kSortingOrder = -2;

// The floors' own canvas: back in its place under the modal, and the background built behind the
// floors once the view has built them, on the same floor.
class OrlunScreenFloors : public QFBehaviour {
 public:
  OrlunVM* view = nullptr;
  OrlunBackgroundVM* background = nullptr;

 protected:
  void Start() override {
    QFBehaviour::Start();
    // The template's copy was a canvas of its own when it was made, fitted to the screen; under
    // the modal it fills the modal instead.
    GetSceneObject()->GetTransform().ResetLocal();
    platform::RectTransform::Of(GetSceneObject())->Stretch();
  }
  void Update() override {
    if (started_ || view == nullptr || background == nullptr || view->floors.empty()) return;
    started_ = true;
    // Once, even if it fails: no later frame has anything to do.
    PauseUpdates();
    background->orlunManagerOffice = view->orlunManagerOffice;
    background->currentRound = view->currentRound;
    background->Init();
    background->AddListeners();
  }

 private:
  bool started_ = false;
};

platform::SceneObject* BuildOrlunModal(platform::SceneObject* parent) {
  platform::SceneObject* content = platform::CreateUiObject(OrlunModal::kResourceSlug, parent);
  platform::RectTransform::Of(content)->Stretch();
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{OrlunModal::kResourceSlug};
  insertable->modalOptions.inAnimation.type = Modals::AnimationType::FadeIn;
  insertable->modalOptions.inAnimation.duration = 0.3f;
  // The floors draw in a canvas of their own, on a child: the content is placed by its modal. The
  // sky and the street reach the screen's edges, whatever its shape.
  platform::SceneObject* floors = platform::CreateUiObject("Floors", content);
  platform::RectTransform::Of(floors)->Stretch();
  floors->AddComponent<UI::SafeAreaFit>()->wholeScreen = true;
  auto* canvas = floors->AddComponent<platform::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
  OrlunScenes::DrawSky(floors);
  const OrlunScenes::Climb climb = OrlunScenes::CreateClimb(floors);
  auto* starter = floors->AddComponent<OrlunScreenFloors>();
  starter->view = climb.view;
  starter->background = climb.background;
  content->AddComponent<OrlunModal>();
  return content;
}

[[maybe_unused]] const bool orlunModalRegistered = [] {
  OrlunModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void OrlunModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, kSkin, kResourceSlug, BuildOrlunModal);
}

void OrlunModal::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<RAVazuruzud::QFNavigationChannel::MenuBarScreen>(Navigation::ScreenType::Screen)));
}

void OrlunModal::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  if (auto* view = GetSceneObject()->GetComponentInChildren<OrlunVM>()) view->RecycleAll();
}

}  // namespace Quenfold
