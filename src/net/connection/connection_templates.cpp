#include "net/connection/connection_templates.h"

#include <string>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "navigation/screens/screen_templates.h"
#include "net/connection/lost_connection_modal_with_background.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

using platform::SceneObject;
namespace Art = ScreenArt;

SceneObject* BuildLostConnection(SceneObject* parent) {
  SceneObject* overlay = platform::Stretched("LostConnectionPopup", parent);
  overlay->AddComponent<Insertable>(std::vector<std::string>{"lost_connection"});
  overlay->AddComponent<platform::Image>()->SetColor(Art::kShade);
  platform::Button* overlayButton = overlay->AddComponent<platform::Button>();
  SceneObject* frame = Art::Box("Frame", overlay, {872.0f, 612.0f}, Art::kGold);
  SceneObject* panel = Art::Box("Panel", frame, {860.0f, 600.0f}, Art::kCream);
  SceneObject* ribbon = Art::Box("Ribbon", panel, {860.0f, 140.0f}, Art::kFelt, {0.0f, 230.0f});
  Art::Label("Title", ribbon, "No connection", 60, Art::kCream, true);
  platform::Button* close = Art::MakeButton("CloseButton", panel, {90.0f, 90.0f}, Art::kStop, "X", {380.0f, 250.0f});
  SceneObject* lost = Art::Box("LostConnectionText", panel, {760.0f, 90.0f}, Art::kCream, {0.0f, 95.0f});
  Art::Label("Text", lost, "Your connection was lost.", 42, Art::kInk, true);
  SceneObject* saved = Art::Box("ProgressSavedText", panel, {760.0f, 90.0f}, Art::kCream, {0.0f, 10.0f});
  Art::Label("Text", saved, "Don't worry: your progress is saved.", 38, Art::kInk);
  SceneObject* offline = Art::Box("ServersOfflineText", panel, {760.0f, 170.0f}, Art::kCream, {0.0f, 55.0f});
  Art::Label("Text", offline, "Our servers are down.\nPlease try again soon.", 42, Art::kInk, true);
  SceneObject* loader = Art::Box("Loader", panel, {760.0f, 90.0f}, Art::kCream, {0.0f, 100.0f});
  Art::Label("Text", loader, "Reconnecting...", 48, Art::kFelt, true);
  loader->SetActive(false);
  platform::Button* tryAgain =
      Art::MakeFocusButton("TryAgainButton", panel, {420.0f, 130.0f}, Art::kGo, "Try again", {0.0f, -170.0f});
  auto* popup = overlay->AddComponent<LostConnection::LostConnectionModalWithBackground>();
  popup->overlayButton = overlayButton;
  popup->closeButton = close;
  popup->tryAgainButton = tryAgain;
  popup->lostConnectionText = lost;
  popup->progressSavedText = saved;
  popup->serversOfflineText = offline;
  popup->loaderHolder = loader;
  return overlay;
}

[[maybe_unused]] const bool registered = [] {
  RegisterConnectionTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void RegisterConnectionTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(LostConnection::LostConnectionModalWithBackground::kFeatureSlug, ScreenTemplates::kSkin,
                     LostConnection::LostConnectionModalWithBackground::kResourceSlug, BuildLostConnection);
}

}  // namespace Quenfold
