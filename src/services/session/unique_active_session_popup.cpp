/*
 * Shows and hides the in-game session popup, which stays in the scene between uses. The manager
 * calls Init once the template is built and StartInAnimation when the device is kicked; the button
 * starts a SessionRetry, which answers through Finish or Idle. Visibility is switched on the input
 * blocker, not on the root, so the component stays in place while hidden. modalVisible pairs each
 * opening message with one closing message.
 */
#include "services/session/unique_active_session_popup.h"

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "navigation/screens/screen_templates.h"
#include "net/unique_active_session_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/session/unique_active_session_manager.h"
#include "services/session/unique_active_session_retry.h"

namespace Quenfold::UniqueActiveSession {

namespace {

using platform::SceneObject;
namespace Art = ScreenArt;

SceneObject* BuildPopup(SceneObject* parent) {
  SceneObject* root = platform::Stretched("UniqueActiveSessionPopup", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"unique_active_session"});
  // Catches every touch while the popup is up, so the round behind it cannot be played.
  SceneObject* blocker = platform::Stretched("InputBlocker", root);
  blocker->AddComponent<platform::Image>()->SetColor(Art::kShade);
  const SessionPanel panel = BuildSessionPanel(blocker);
  auto* popup = root->AddComponent<UniqueActiveSessionPopup>();
  popup->retryButton = panel.retry;
  popup->textContainer = panel.text;
  popup->loaderContainer = panel.loader;
  popup->inputBlocker = blocker;
  // Captures a handle instead of the raw pointer, so a click after the popup is gone finds null
  // and does nothing.
  panel.retry->OnClick().AddListener([handle = platform::Handle<UniqueActiveSessionPopup>(popup)] {
    if (UniqueActiveSessionPopup* p = handle.Get()) p->Retry();
  });
  // Built hidden, because the manager attaches the popup ahead of need.
  blocker->SetActive(false);
  return root;
}

[[maybe_unused]] const bool uniqueActiveSessionPopupRegistered = [] {
  UniqueActiveSessionPopup::RegisterTemplate(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void UniqueActiveSessionPopup::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, ScreenTemplates::kSkin, kResourceSlug, BuildPopup);
}

// The sequence's callbacks and the bus listeners point into this object, so both are stopped
// before the base class tears it down.
void UniqueActiveSessionPopup::OnDestroy() {
  sessionRetry.Kill();
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

// Leaves the popup hidden and locked. Listening already starts here, so close calls can arrive
// while nothing is shown; Finish filters them out.
void UniqueActiveSessionPopup::Init(UniqueActiveSessionManager* manager) {
  activeSessionManager = manager;
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(false);
  if (platform::SceneObject* blocker = inputBlocker.Get()) blocker->SetActive(false);
  sessionRetry.Listen();
}

void UniqueActiveSessionPopup::StartInAnimation() {
  // A second kick while the popup is up neither repeats the opening message nor interrupts a
  // running retry by going back to Idle.
  if (modalVisible) return;
  EventBus::Instance().Publish(UniqueActiveSessionChannel::UniqueActiveSessionModalAction(true));
  modalVisible = true;
  if (platform::SceneObject* blocker = inputBlocker.Get()) blocker->SetActive(true);
  InAnimationFinished();  // the template has no in animation of its own
}

void UniqueActiveSessionPopup::InAnimationFinished() { Idle(); }

// Undoes what Retry changed, so a timed-out attempt leaves the button usable again.
void UniqueActiveSessionPopup::Idle() {
  if (platform::SceneObject* text = textContainer.Get()) text->SetActive(true);
  if (platform::SceneObject* loader = loaderContainer.Get()) loader->SetActive(false);
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(true);
}

// The button is locked for the whole attempt, otherwise repeated taps would restart the sequence
// and push its time-out back.
void UniqueActiveSessionPopup::Retry() {
  if (platform::SceneObject* text = textContainer.Get()) text->SetActive(false);
  if (platform::SceneObject* loader = loaderContainer.Get()) loader->SetActive(true);
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(false);
  sessionRetry.Start([this] { return activeSessionManager != nullptr && activeSessionManager->JoinedRoom(); });
}

// Does nothing unless visible: an identity switch during normal play also reaches this method
// through the retry's close hook.
void UniqueActiveSessionPopup::Finish() {
  if (!modalVisible) return;
  EventBus::Instance().Publish(UniqueActiveSessionChannel::UniqueActiveSessionModalAction(false));
  // Without this the sequence would run on to its time-out and call Idle on the closed popup.
  sessionRetry.Kill();
  modalVisible = false;
  OutAnimationFinished();
}

void UniqueActiveSessionPopup::OutAnimationFinished() {
  if (platform::SceneObject* blocker = inputBlocker.Get()) blocker->SetActive(false);
}

}  // namespace Quenfold::UniqueActiveSession
