/*
 * Builds the loading, retry, quit-menu and splash screens in code and registers their builders
 * with the in-build feature bundle during static initialisation. A template is filed under a
 * feature slug, the skin and a resource slug, and its builder creates the objects under a given
 * parent and returns the root. Overlays carry the label of their manager's slot, while modals
 * carry a label of their own together with their fade settings. The builders also wire components
 * to the buttons and holders they drive, so hierarchy and behaviour have to be changed together.
 */
#include "navigation/screens/screen_templates.h"

#include <string>
#include <utility>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/screens/loading_blocker_manager.h"
#include "navigation/screens/quit_menu_node.h"
#include "navigation/screens/quit_menu_vm.h"
#include "navigation/screens/retry_blocker_manager.h"
#include "navigation/screens/retry_blocker_modal.h"
#include "navigation/screens/screen_art.h"
#include "navigation/screens/splash_art.h"
#include "navigation/screens/splash_screen_loader_modal.h"
#include "navigation/screens/splash_screen_loader_node.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

// The slot becomes the object's insertable label, so callers pass the same constant the manager
// uses when it attaches the overlay.
SceneObject* Overlay(const char* name, const char* slot, SceneObject* parent) {
  SceneObject* overlay = platform::Stretched(name, parent);
  overlay->AddComponent<Insertable>(std::vector<std::string>{slot});
  // Catches every touch, so nothing under it can be pressed.
  overlay->AddComponent<platform::Image>()->SetColor(ScreenArt::kShade);
  return overlay;
}

SceneObject* BuildLoading(SceneObject* parent) {
  SceneObject* overlay = Overlay("ModalLoading", LoadingBlockerManager::kSlotName, parent);
  SceneObject* badge = ScreenArt::Box("Loader", overlay, {420.0f, 140.0f}, ScreenArt::kCream);
  ScreenArt::Label("Text", badge, "Loading...", 52, ScreenArt::kInk, true);
  return overlay;
}

SceneObject* BuildRetry(SceneObject* parent) {
  SceneObject* overlay = Overlay("ModalRetry", RetryBlockerManager::kSlotName, parent);
  SceneObject* panel = ScreenArt::Box("Panel", overlay, {820.0f, 560.0f}, ScreenArt::kCream);
  // Groups title and body so that StartLoading can hide them in one step. The loader and the
  // button sit beside this group in the panel, because the loader must appear when the texts go
  // and the button stays visible, though disabled.
  SceneObject* texts = platform::Stretched("Texts", panel);
  SceneObject* title = ScreenArt::Box("Title", texts, {760.0f, 110.0f}, ScreenArt::kCream, {0.0f, 170.0f});
  ScreenArt::Label("Text", title, "Connection problem", 60, ScreenArt::kInk, true);
  SceneObject* body = ScreenArt::Box("Body", texts, {760.0f, 120.0f}, ScreenArt::kCream, {0.0f, 40.0f});
  ScreenArt::Label("Text", body, "We could not reach the server.", 40, ScreenArt::kInk);
  SceneObject* loader = ScreenArt::Box("Loader", panel, {760.0f, 120.0f}, ScreenArt::kCream, {0.0f, 100.0f});
  ScreenArt::Label("Text", loader, "Trying again...", 48, ScreenArt::kInk, true);
  // Starts in the waiting state, with the texts showing and the loader hidden, as StopLoading
  // would leave it.
  loader->SetActive(false);
  platform::Button* button = ScreenArt::MakeButton("RetryButton", panel, {420.0f, 130.0f}, ScreenArt::kGo, "Retry",
                                                   {0.0f, -150.0f});
  // Belongs on the root: RetryBlockerManager looks for this component on the object it is handed
  // and later switches that same object on and off.
  auto* modal = overlay->AddComponent<RetryBlockerModal>();
  modal->retryButton = button;
  modal->textHolder = texts;
  modal->loaderHolder = loader;
  return overlay;
}

// A modal's content: it goes into the slot of its name and fades in and out.
SceneObject* ModalContent(const char* name, SceneObject* parent, bool overlay) {
  SceneObject* content = platform::Stretched(name, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{name};
  Modals::Options& options = insertable->modalOptions;
  // Without an overlay the type and colour keep the defaults of Options; the splash takes this
  // path and paints its own full background instead.
  if (overlay) {
    options.overlayType = Modals::OverlayType::FullScreen;
    options.overlayColor = ScreenArt::kShade;
  }
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  return content;
}

// Keys of the language sheets (the localization's own alias comes after this layer).
using LocalizationKey = const char*;
constexpr LocalizationKey kQuitTitleKey = "QUIT_MENU_TITLE";
constexpr LocalizationKey kQuitTextKey = "QUIT_MENU_TEXT";
constexpr LocalizationKey kQuitStayKey = "QUIT_MENU_STAY";
constexpr LocalizationKey kQuitQuitKey = "QUIT_MENU_QUIT";

SceneObject* BuildQuitMenu(SceneObject* parent) {
  SceneObject* content = ModalContent(QuitMenuNode::kModalResource, parent, true);
  // Added before the panel exists, so its button list stays empty until the end of this function.
  auto* menu = content->AddComponent<QuitMenuVM>();
  SceneObject* frame = ScreenArt::Box("Frame", content, {872.0f, 632.0f}, ScreenArt::kGold);
  SceneObject* panel = ScreenArt::Box("Panel", frame, {860.0f, 620.0f}, ScreenArt::kCream);
  // The panel is 620 high and the ribbon 150, so a centre at 310 - 75 = 235 lines up their top
  // edges.
  SceneObject* ribbon = ScreenArt::Box("Ribbon", panel, {860.0f, 150.0f}, ScreenArt::kFelt, {0.0f, 235.0f});
  UITextExtension::SetLocalizedKey(ScreenArt::Label("Title", ribbon, "Leave the game?", 64, ScreenArt::kCream, true),
                                   kQuitTitleKey);
  SceneObject* body = ScreenArt::Box("Body", panel, {760.0f, 200.0f}, ScreenArt::kCream, {0.0f, 40.0f});
  UITextExtension::SetLocalizedKey(ScreenArt::Label("Text", body, "Your round is saved. See you soon!", 42, ScreenArt::kInk),
                                   kQuitTextKey);
  // A pad alone can leave the game: both answers take the controller's focus.
  platform::Button* stay =
      ScreenArt::MakeFocusButton("StayButton", panel, {340.0f, 130.0f}, ScreenArt::kGo, "Stay", {-190.0f, -190.0f});
  // Mirrors the stay button: with a width of 340 and a centre at 190 it spans 20 to 360, which
  // leaves a gap of 40 between the two and 70 to the panel's edge at 430.
  platform::Button* quit =
      ScreenArt::MakeFocusButton("QuitButton", panel, {340.0f, 130.0f}, ScreenArt::kStop, "Quit", {190.0f, -190.0f});
  // The listeners capture a handle rather than the raw pointer, so a click that arrives after the
  // menu is destroyed finds null and does nothing.
  platform::Handle<QuitMenuVM> live = menu;
  stay->OnClick().AddListener([live] {
    if (QuitMenuVM* m = live.Get()) m->Finish();
  });
  quit->OnClick().AddListener([live] {
    if (QuitMenuVM* m = live.Get()) m->ExitApp();
  });
  // Relies on the child that MakeFocusButton names Label and that holds the text; neither lookup
  // is checked, so renaming that child would dereference null here.
  for (auto [button, key] : {std::pair{stay, kQuitStayKey}, std::pair{quit, kQuitQuitKey}})
    UITextExtension::SetLocalizedKey(button->GetSceneObject()->Find("Label")->GetComponent<platform::Text>(), key);
  menu->buttons = {stay, quit};
  return content;
}

// Supplies the basic loader component; other callers of BuildSplash can pass a function that adds
// a different one to the same content.
SceneObject* BuildPlainSplash(SceneObject* parent) {
  return ScreenTemplates::BuildSplash(parent, [](SceneObject* content) { content->AddComponent<SplashScreenLoaderModal>(); });
}

// The value is never read; the variable exists so that its initialiser registers the templates
// before the program uses them. This works only if the object file is linked in, which a static
// library does not ensure when nothing else refers to it.
[[maybe_unused]] const bool screenTemplatesRegistered = [] {
  ScreenTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Hands over builder functions, not finished objects. The slugs are the owners' own constants:
// RetryBlockerManager, for one, requests its overlay with the same feature and resource slugs, so
// both sides change together.
void ScreenTemplates::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(LoadingBlockerManager::kFeatureSlug, kSkin, LoadingBlockerManager::kResourceSlug, BuildLoading);
  bundle.AddTemplate(RetryBlockerManager::kFeatureSlug, kSkin, RetryBlockerManager::kResourceSlug, BuildRetry);
  bundle.AddTemplate(QuitMenuNode::kFeatureSlug, kSkin, QuitMenuNode::kModalResource, BuildQuitMenu);
  bundle.AddTemplate(SplashScreenLoaderNode::kFeatureSlug, kSkin, SplashScreenLoaderNode::kModalResource, BuildPlainSplash);
}

// addLoader is called unconditionally and must be callable. It runs before the art is drawn, so
// the loader component is already on the content when SplashArt adds to it.
SceneObject* ScreenTemplates::BuildSplash(SceneObject* parent, AddSplashLoader addLoader) {
  SceneObject* content = ModalContent(SplashScreenLoaderNode::kFeatureSlug, parent, false);
  content->AddComponent<platform::Image>()->SetColor(ScreenArt::kFelt);
  addLoader(content);
  SplashArt::Draw(content);
  return content;
}

// Clears whatever placement an object has after being put under a new parent; RetryBlockerManager
// calls it on the freshly attached overlay.
void ScreenTemplates::ResetPlacement(SceneObject* object) {
  object->GetTransform().SetLocalPosition({});
  object->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  object->GetTransform().SetLocalEulerAngles({});
  // Objects without a rect transform skip this part. For a rect stretched over its parent, zero
  // offsets on both corners make it fill the parent exactly.
  if (auto* rect = platform::RectTransform::Of(object)) {
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
  }
}

}  // namespace Quenfold
