/*
 * Builds the scene objects that navigation runs on and hands back the root canvas. BuildRoot makes
 * the canvas, its scaler and the three layers under the scaler's holder. Build starts from that,
 * finds the popup layer again by name and puts the optional loading bar and the debug view there.
 * The managers go on objects created apart from the returned root.
 */
#include "navigation/flows/navigation_scene.h"

#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_manager.h"
#include "navigation/screens/debug_navigation.h"
#include "navigation/screens/back_button_manager.h"
#include "navigation/screens/loading_blocker_manager.h"
#include "navigation/screens/retry_blocker_manager.h"
#include "navigation/screens/screen_art.h"
#include "navigation/screens/splash_art.h"
#include "navigation/screens/splash_screen_loader_modal.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::Navigation {

namespace {

// SplashArt::Draw creates the slider and the text, so it must run before the loader component can
// be given them.
void AddModuleLoader(platform::SceneObject* popup) {
  platform::SceneObject* loading = platform::Stretched("ModuleLoader", popup);
  loading->AddComponent<platform::Image>()->SetColor(ScreenArt::kFelt);
  SplashArt::Parts parts = SplashArt::Draw(loading);
  auto* moduleLoader = loading->AddComponent<SplashScreenModuleLoader>();
  moduleLoader->loadingSlider = parts.bar;
  moduleLoader->funnyText = parts.funny;
  // Comes last, once both fields above are assigned.
  moduleLoader->Init();
}

}  // namespace

platform::SceneObject* NavigationScene::BuildRoot() {
  platform::SceneObject* root = platform::CreateUiObject(SlotManager::kNavManagerName);
  root->AddComponent<platform::Canvas>();
  auto* scaler = root->AddComponent<UI::CustomCanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
  scaler->SetMatchWidthOrHeight(1.0f);
  // The layers hang from the scaled holder, not from the root itself. Build searches this same
  // holder, so both places must change together.
  platform::SceneObject* holder = scaler->GetScaledHolder();
  for (const char* layer : {kScreenLayer, kModalLayer, kPopupLayer}) platform::Stretched(layer, holder);
  return root;
}

platform::SceneObject* NavigationScene::Build(bool withModuleLoader) {
  platform::SceneObject* root = BuildRoot();
  // Relies on BuildRoot having added both the scaler and a layer named kPopupLayer.
  platform::SceneObject* popup = root->GetComponent<UI::CustomCanvasScaler>()->GetScaledHolder()->Find(kPopupLayer);

  // Shown from the first frame while the modules load; it goes when the splash modal is up.
  if (withModuleLoader) AddModuleLoader(popup);

  // Development builds draw the navigation stack it is sent over the screens.
  platform::CreateUiObject("DebugNavigation", popup)->AddComponent<DebugNavigation>();

  // Created whatever withModuleLoader says; that flag governs the start-up bar alone. A scene that
  // calls BuildRoot directly has to add the services it needs itself, as the main menu scene does
  // with SlotManager, NodeTransitionsViewModel and BackButtonManager.
  platform::SceneObject* services = platform::SceneObject::Create("Navigation");
  services->AddComponent<SlotManager>();
  services->AddComponent<NodeTransitionsViewModel>();
  services->AddComponent<LoadingBlockerManager>();
  services->AddComponent<RetryBlockerManager>();
  platform::SceneObject::Create("BackButton")->AddComponent<BackButtonManager>();
  return root;
}

}  // namespace Quenfold::Navigation
