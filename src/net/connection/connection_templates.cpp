/*
 * Builds the lost-connection views in code, as trees of scene objects, and registers the builder
 * functions as templates in a feature bundle. One builder makes the popup that lies over the game,
 * the other makes both modals of the LostConnectionNode screen, which differ in name and overlay
 * colour. Each builder creates the children first, then adds the behaviour component and hands it
 * the children it will switch on and off. A static initializer registers the templates in the
 * build's own bundle.
 */
#include "net/connection/connection_templates.h"

#include <string>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/screens/screen_art.h"
#include "navigation/screens/screen_templates.h"
#include "net/connection/lost_connection_modal_with_background.h"
#include "net/connection/lost_connection_node.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

using platform::SceneObject;
namespace Art = ScreenArt;

// The root is the shade itself and carries a button, so a tap outside the panel reaches the popup
// as a retry as well.
SceneObject* BuildLostConnection(SceneObject* parent) {
  SceneObject* overlay = platform::Stretched("LostConnectionPopup", parent);
  overlay->AddComponent<Insertable>(std::vector<std::string>{"lost_connection"});
  overlay->AddComponent<platform::Image>()->SetColor(Art::kShade);
  platform::Button* overlayButton = overlay->AddComponent<platform::Button>();
  // The frame is 12 units larger than the panel each way, which leaves a gold rim of 6 on every
  // side.
  SceneObject* frame = Art::Box("Frame", overlay, {872.0f, 612.0f}, Art::kGold);
  SceneObject* panel = Art::Box("Panel", frame, {860.0f, 600.0f}, Art::kCream);
  // Flush with the panel's top edge: the centre at 230 plus half the height, 70, gives 300, half
  // of the panel's 600. A change to the panel's height has to move the ribbon too.
  SceneObject* ribbon = Art::Box("Ribbon", panel, {860.0f, 140.0f}, Art::kFelt, {0.0f, 230.0f});
  // The popup shows both states (no connection, servers down): its title names neither.
  Art::Label("Title", ribbon, "Can't connect", 60, Art::kCream, true);
  platform::Button* close = Art::MakeButton("CloseButton", panel, {90.0f, 90.0f}, Art::kStop, "X", {380.0f, 250.0f});
  SceneObject* lost = Art::Box("LostConnectionText", panel, {760.0f, 90.0f}, Art::kCream, {0.0f, 95.0f});
  Art::Label("Text", lost, "Your connection was lost.", 42, Art::kInk, true);
  SceneObject* saved = Art::Box("ProgressSavedText", panel, {760.0f, 90.0f}, Art::kCream, {0.0f, 10.0f});
  Art::Label("Text", saved, "Don't worry: your progress is saved.", 38, Art::kInk);
  // Spans y from -30 to 140, across both texts above, so it can only be shown in their place; the
  // popup's StopLoading turns on either those two or this one.
  SceneObject* offline = Art::Box("ServersOfflineText", panel, {760.0f, 170.0f}, Art::kCream, {0.0f, 55.0f});
  Art::Label("Text", offline, "Our servers are down.\nPlease try again soon.", 42, Art::kInk, true);
  // Its lower edge, 100 - 45 = 55, meets the upper edge of the saved-progress text, 10 + 45 = 55,
  // so both fit while a retry runs.
  SceneObject* loader = Art::Box("Loader", panel, {760.0f, 90.0f}, Art::kCream, {0.0f, 100.0f});
  Art::Label("Text", loader, "Reconnecting...", 48, Art::kFelt, true);
  loader->SetActive(false);
  platform::Button* tryAgain =
      Art::MakeFocusButton("TryAgainButton", panel, {420.0f, 130.0f}, Art::kGo, "Try again", {0.0f, -170.0f});
  auto* popup = overlay->AddComponent<LostConnection::LostConnectionModalWithBackground>();
  // The popup skips empty handles without complaint, so a button not assigned here would show but
  // do nothing, and a text would never change. Start adds the click listeners through these
  // handles, so they have to be set before it runs.
  popup->overlayButton = overlayButton;
  popup->closeButton = close;
  popup->tryAgainButton = tryAgain;
  popup->lostConnectionText = lost;
  popup->progressSavedText = saved;
  popup->serversOfflineText = offline;
  popup->loaderHolder = loader;
  return overlay;
}

// The lost-connection screen's modal: a panel over a shade, or (full) over the felt.
SceneObject* BuildLostConnectionScreen(SceneObject* parent, const char* name, bool full) {
  SceneObject* content = platform::Stretched(name, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  // The object's name doubles as its label, so both follow the slug that the registration passes
  // in.
  insertable->labels = std::vector<std::string>{name};
  // A reference, so the settings below land in the insertable itself; a copy would lose them.
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = full ? Art::kFeltDark : Art::kShade;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  SceneObject* frame = Art::Box("Frame", content, {872.0f, 532.0f}, Art::kGold);
  SceneObject* panel = Art::Box("Panel", frame, {860.0f, 520.0f}, Art::kCream);
  // Flush with the top again, now for a panel 520 high: 190 + 70 = 260.
  SceneObject* ribbon = Art::Box("Ribbon", panel, {860.0f, 140.0f}, Art::kFelt, {0.0f, 190.0f});
  Art::Label("Title", ribbon, "No connection", 60, Art::kCream, true);
  SceneObject* text = Art::Box("Text", panel, {760.0f, 150.0f}, Art::kCream, {0.0f, 30.0f});
  Art::Label("Text", text, "Your connection was lost.\nYour progress is saved.", 42, Art::kInk, true);
  // Takes exactly the box of the text above; the modal shows one or the other, never both, so it
  // starts out hidden.
  SceneObject* loader = Art::Box("Loader", panel, {760.0f, 150.0f}, Art::kCream, {0.0f, 30.0f});
  Art::Label("Text", loader, "Reconnecting...", 48, Art::kFelt, true);
  loader->SetActive(false);
  platform::Button* tryAgain =
      Art::MakeFocusButton("TryAgainButton", panel, {420.0f, 130.0f}, Art::kGo, "Try again", {0.0f, -150.0f});
  // The panel has one button only; taps on the overlay and close requests reach the modal as
  // events, not through a handle.
  auto* modal = content->AddComponent<LostConnection::LostConnectionModal>();
  modal->tryAgainButton = tryAgain;
  modal->textHolder = text;
  modal->loaderHolder = loader;
  return content;
}

// The constant exists for its initializer, which runs the registration during static
// initialization. InBuild() is dereferenced there, so it has to deliver a bundle that early.
[[maybe_unused]] const bool connectionTemplatesRegistered = [] {
  RegisterConnectionTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// All three templates share a feature slug and a skin, so the resource slug alone tells them
// apart: ModalPartialWithBackground, ModalPartial and ModalFull.
void RegisterConnectionTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(LostConnection::LostConnectionModalWithBackground::kFeatureSlug, ScreenTemplates::kSkin,
                     LostConnection::LostConnectionModalWithBackground::kResourceSlug, BuildLostConnection);
  using Node = LostConnection::LostConnectionNode;
  // A template builder receives only the parent, so each lambda fixes the name and the full flag
  // for its modal.
  bundle.AddTemplate(Node::kFeatureSlug, ScreenTemplates::kSkin, Node::kModalPartial, [](SceneObject* parent) {
    return BuildLostConnectionScreen(parent, Node::kModalPartial, false);
  });
  bundle.AddTemplate(Node::kFeatureSlug, ScreenTemplates::kSkin, Node::kModalFull, [](SceneObject* parent) {
    return BuildLostConnectionScreen(parent, Node::kModalFull, true);
  });
}

}  // namespace Quenfold
