/*
 * Builds the prompt's layout and runs it as a modal whose closing depends on the views left.
 * Attaching hides the close button, sets the text, wires the store button and subscribes for the
 * nagging manager. When the manager arrives, AtManager counts the view and may allow closing.
 * canClose carries that answer to the show and close events, and hiding or exiting clears it so
 * that a reused prompt starts locked.
 */
#include "services/nagging/nagging_screen_modal.h"

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "core/util/logger.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "services/nagging/nagging_manager.h"
#include "services/nagging/nagging_screen_node.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

constexpr float kNaggingPanelHeight = 640.0f;

LocalizedString WithAppName(const char* key) {
  return LocalizedString::Get(key, LocalizationDictionary{std::make_pair(std::string("application_name"),
                                                                         ConfigManager::ConfigMain().App_name())});
}

}  // namespace

platform::SceneObject* NaggingScreenModal::Build(platform::SceneObject* parent) {
  platform::SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  platform::SceneObject* content =
      ScreenArt::FramedModal(NaggingScreenNode::kModalResource, parent, kNaggingPanelHeight, "", &panel, &title);
  platform::SceneObject* body = ScreenArt::Box("Body", panel, {760.0f, 230.0f}, ScreenArt::kCream, {0.0f, 40.0f});
  auto* modal = content->AddComponent<NaggingScreenModal>();
  modal->text = ScreenArt::Label("Text", body, "", 40, ScreenArt::kInk);
  modal->text->SetLineSpacing(1.2f);
  modal->button = ScreenArt::MakeFocusButton("Button", panel, {320.0f, 96.0f}, ScreenArt::kGo, "", {0.0f, -200.0f});
  if (title != nullptr) UITextExtension::SetLocalizedKey(title, "NEW_VERSION_TITLE");
  if (platform::SceneObject* label = modal->button->GetSceneObject()->Find("Label")) {
    UITextExtension::SetLocalizedKey(label->GetComponent<platform::Text>(), "NEW_VERSION_BUTTON");
  }
  return content;
}

void NaggingScreenModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  if (platform::Application::IsDebugBuild()) Logger::Warn("NaggingScreenModal attached");
  myModalView = e.modalViewModel;
  // Hidden before the subscription below: the manager may be delivered at once, and hiding
  // afterwards would undo its ShowCloseButton.
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
  UITextExtension::SetLocalizedText(text.Get(), WithAppName(kTextKey));
  if (!wired) {
    // A pooled prompt comes back attached again: its button is wired once.
    wired = true;
    // The click listener captures a handle instead of `this`, so a press after the prompt is gone
    // finds nothing and does nothing.
    platform::Handle<NaggingScreenModal> self = this;
    if (platform::Button* pressed = button.Get()) {
      pressed->OnClick().AddListener([self] {
        if (NaggingScreenModal* me = self.Get()) me->OpenStorePage();
      });
    }
  }
  // Hiding and exiting do not unsubscribe, so a reattached prompt may still hold its earlier
  // subscription. Without this, one showing could be delivered the manager twice and count as two
  // views.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<NaggingManager>>(
      static_cast<ListenerOwner*>(this),
      [this](StickyChannel::ProviderRequestAsync<NaggingManager>& m) { AtManager(m.Instance()); });
}

void NaggingScreenModal::AtManager(NaggingManager* manager) {
  if (manager == nullptr) return;
  // Counted before the question, so the current showing is included. With 3 views allowed, the
  // first three showings can be closed and the fourth, at 4 > 3, stays locked. Until the manager
  // arrives the prompt is locked as well.
  manager->IncreaseNaggingScreenViewCount();
  if (manager->shouldShowNaggingScreenCloseButtton()) {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
    canClose = true;
  }
}

void NaggingScreenModal::OpenStorePage() {
  const std::string url = ConfigManager::ConfigStore().GetFullStoreUrl();
  if (debugEnabled && platform::Application::IsDebugBuild()) Logger::Info(kOpenUrlLog + url);
  platform::UrlOpener::Open(url);
}

void NaggingScreenModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  // Unsubscribed before Finish, so that a manager announced later does not count a view for a
  // prompt already closed.
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

// The frame shows its close button as it shows; it stays only while the player may close.
void NaggingScreenModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  if (canClose) return;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

// The object may be attached again with its fields kept; permission given for this showing must
// not carry over to one for which the views have run out.
void NaggingScreenModal::AtModalHide(Events::ModalChannel::AtModalHide&) { canClose = false; }

void NaggingScreenModal::AtModalExit(Events::ModalChannel::AtModalExit&) { canClose = false; }

}  // namespace Quenfold
