/*
 * Builds the support form's scene objects in code and connects them to the modal around them.
 * Static initialisers register the node and the template; the node's Attach asks for the modal by
 * its resource name, and Build creates the content with the modal and its view model on one
 * object. On attach the modal keeps its view and starts the model, which calls back to hide or
 * show the close button and to finish. On detach both drop their bus listeners, and the next
 * attach starts the model again.
 */
#include "services/feedback/send_us_feedback_modal.h"

#include "core/bus/event_bus.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/feedback/send_us_feedback_view_model.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

// Used for the panel and for the blocker over it, so the two keep the same height. The rows have
// fixed offsets in Build and do not follow a change here.
constexpr float kFeedbackPanelHeight = 1040.0f;

const Navigation::NodeRegistration<SendUsFeedbackNode> sendUsFeedbackNodeRegistration{"SendUsFeedbackScreen"};

// The lambda is run for its effect and the flag merely gives it a place. It runs during static
// initialisation, so whatever it calls has to work before main starts.
[[maybe_unused]] const bool sendUsFeedbackModalRegistered = [] {
  SendUsFeedbackModal::RegisterTemplate(*RuntimeFeatureBundle::InBuild());
  return true;
}();

// Creates the label with no text, since the localized key supplies it, and gives it a shake that
// waits to be started by its id.
platform::Text* FeedbackTitle(const char* name, platform::SceneObject* panel, const char* key, float y) {
  platform::SceneObject* holder = platform::CreateUiObject(name, panel);
  platform::RectTransform::Of(holder)->SetSizeDelta({760.0f, 60.0f});
  platform::RectTransform::Of(holder)->SetAnchoredPosition({0.0f, y});
  platform::Text* title = ScreenArt::Label("Text", holder, "", 40, ScreenArt::kInk, true);
  title->SetAlignment(platform::TextAnchor::MiddleLeft);
  UITextExtension::SetLocalizedKey(title, key);
  // A wrong or missing entry shakes its title sideways and back.
  auto* shake = title->GetSceneObject()->AddComponent<platform::TweenAnimation>();
  // The std::string makes this compare characters, not pointers. Any name other than "EmailTitle"
  // gets the message's shake, so renaming the title in Build means changing it here too.
  shake->id = name == std::string("EmailTitle") ? SendUsFeedbackViewModel::kEmailShake : SendUsFeedbackViewModel::kMessageShake;
  shake->kind = platform::TweenAnimation::Kind::LocalMove;
  shake->isRelative = true;
  shake->endValue = {18.0f, 0.0f, 0.0f};
  shake->duration = 0.05f;
  // Six legs of 0.05 s last 0.3 s. Yoyo turns round after each leg, so an even count brings the
  // title back to where it began, while an odd one would leave it 18 units aside.
  shake->loops = 6;
  shake->loopType = platform::LoopType::Yoyo;
  shake->autoGenerate = false;
  shake->autoPlay = false;
  return title;
}

platform::InputField* FeedbackField(const char* name, platform::SceneObject* panel, platform::Vector2 size, float y,
                                    const char* placeholder, bool multiLine) {
  platform::SceneObject* rim = ScreenArt::Framed(name, panel, size, ScreenArt::kGold, platform::Color::FromBytes(255, 255, 255),
                                                 {0.0f, y}, 4.0f);
  auto* field = rim->AddComponent<platform::InputField>();
  platform::SceneObject* area = platform::CreateUiObject("TextArea", rim);
  // The text area is inset from the rim by 40 in width and 24 in height: the 760 x 96 e-mail field
  // leaves 720 x 72 for text.
  platform::RectTransform::Of(area)->SetSizeDelta({size.x - 40.0f, size.y - 24.0f});
  platform::Text* text = ScreenArt::Label("Text", area, placeholder, 34, ScreenArt::kInk);
  text->SetAlignment(multiLine ? platform::TextAnchor::UpperLeft : platform::TextAnchor::MiddleLeft);
  field->textComponent = text;
  field->placeholder = placeholder;
  field->multiLine = multiLine;
  return field;
}

// Adds one scale animation that stays idle until its id is played. The model is held by handle
// because the callback may run after the model is gone.
void FeedbackPopupTween(platform::SceneObject* popup, const char* id, float scale, platform::Ease ease,
                        platform::Handle<SendUsFeedbackViewModel> model, bool out) {
  auto* tween = popup->AddComponent<platform::TweenAnimation>();
  tween->id = id;
  tween->kind = platform::TweenAnimation::Kind::Scale;
  tween->endFloat = scale;
  tween->duration = 0.25f;
  tween->ease = ease;
  tween->autoGenerate = false;
  tween->autoPlay = false;
  // Only the closing animation reports its end: that is the moment to take the blocker down, while
  // after the opening one it has to stay up beneath the popup.
  if (out) {
    tween->onComplete.push_back([model] {
      if (SendUsFeedbackViewModel* m = model.Get()) m->HideErrorPopupComplete();
    });
  }
}

}  // namespace

// The node names the same slug and resource in GetFeatureSlug and Attach, so these constants have
// to stay shared for the form to be found.
void SendUsFeedbackModal::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kModalResource, Build);
}

platform::SceneObject* SendUsFeedbackModal::Build(platform::SceneObject* parent) {
  platform::SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  platform::SceneObject* content = ScreenArt::FramedModal(kModalResource, parent, kFeedbackPanelHeight, "", &panel, &title);
  if (title != nullptr) UITextExtension::SetLocalizedKey(title, "MENU_SEND_FEEDBACK");
  auto* modal = content->AddComponent<SendUsFeedbackModal>();
  auto* model = content->AddComponent<SendUsFeedbackViewModel>();
  // Set here directly; AtModalAttach searches the object again if this handle is empty.
  modal->sendFeedbackViewModel = model;

  model->emailTitle = FeedbackTitle("EmailTitle", panel, "FEEDBACK_EMAIL", 300.0f);
  model->inputFieldEmail = FeedbackField("InputFieldEmail", panel, {760.0f, 96.0f}, 220.0f, "name@example.com", false);
  model->messageTitle = FeedbackTitle("MessageTitle", panel, "FEEDBACK_MESSAGE", 120.0f);
  model->inputFieldMessage = FeedbackField("InputFieldMessage", panel, {760.0f, 340.0f}, -100.0f, "", true);
  platform::Button* send = ScreenArt::MakeFocusButton("ButtonSendFeedback", panel, {320.0f, 96.0f}, ScreenArt::kGo, "",
                                                      {0.0f, -380.0f});
  // The button is made with an empty caption, and its text comes from the key set on its "Label"
  // child.
  if (platform::SceneObject* label = send->GetSceneObject()->Find("Label")) {
    UITextExtension::SetLocalizedKey(label->GetComponent<platform::Text>(), "FEEDBACK_SEND");
  }
  model->buttonSendFeedback = send;

  // The blocker covers the whole form (its box takes every tap); the error popup lives inside it.
  platform::SceneObject* blocker = ScreenArt::Box("LoadingBlocker", panel, {860.0f, kFeedbackPanelHeight}, ScreenArt::kShade);
  // The dots are an object of their own so that a failure can hide them while the blocker and its
  // popup stay visible.
  platform::SceneObject* loading = platform::CreateUiObject("LoadingObject", blocker);
  platform::RectTransform::Of(loading)->SetSizeDelta({400.0f, 120.0f});
  ScreenArt::Label("Dots", loading, "...", 96, ScreenArt::kCream, true);
  platform::SceneObject* popup = ScreenArt::Framed("ErrorPopup", blocker, {700.0f, 420.0f}, ScreenArt::kGold, ScreenArt::kCream);
  platform::SceneObject* message = platform::CreateUiObject("Message", popup);
  platform::RectTransform::Of(message)->SetSizeDelta({620.0f, 220.0f});
  platform::RectTransform::Of(message)->SetAnchoredPosition({0.0f, 60.0f});
  platform::Text* error = ScreenArt::Label("Text", message, "", 36, ScreenArt::kInk);
  error->SetLineSpacing(1.2f);
  UITextExtension::SetLocalizedKey(error, "FEEDBACK_ERROR");
  platform::Button* ok = ScreenArt::MakeFocusButton("ErrorPopupButton", popup, {260.0f, 90.0f}, ScreenArt::kGo, "", {0.0f, -120.0f});
  if (platform::SceneObject* label = ok->GetSceneObject()->Find("Label")) {
    UITextExtension::SetLocalizedKey(label->GetComponent<platform::Text>(), "FEEDBACK_ERROR_OK");
  }
  platform::Handle<SendUsFeedbackViewModel> live = model;
  ok->OnClick().AddListener([live] {
    if (SendUsFeedbackViewModel* m = live.Get()) m->ErrorPopupAction();
  });
  // The popup is hidden by its zero scale, not by being inactive. The opening animation brings it
  // to 1 and the closing one back to 0, ready for another failure.
  popup->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
  FeedbackPopupTween(popup, SendUsFeedbackViewModel::kErrorIn, 1.0f, platform::Ease::OutBack, live, false);
  FeedbackPopupTween(popup, SendUsFeedbackViewModel::kErrorOut, 0.0f, platform::Ease::InBack, live, true);
  blocker->SetActive(false);
  model->loadingBlocker = blocker;
  model->loadingObject = loading;
  // Tells the model that a failure can be shown in the popup; otherwise OnFail would simply take
  // the blocker down.
  model->hasErrorPopup = true;
  return content;
}

void SendUsFeedbackModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  // The view is stored before Init so that the model can already use the close button calls
  // through this modal.
  myModalView = e.modalViewModel;
  if (!sendFeedbackViewModel.Get()) sendFeedbackViewModel = GetSceneObject()->GetComponent<SendUsFeedbackViewModel>();
  if (SendUsFeedbackViewModel* model = sendFeedbackViewModel.Get()) model->Init(this);
}

void SendUsFeedbackModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(); }

// Both owners are cleared, since the modal and the form listen on the bus separately. The form may
// live on and be attached again.
void SendUsFeedbackModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  if (SendUsFeedbackViewModel* model = sendFeedbackViewModel.Get()) model->Release();
}

// The form calls this when a request starts; the button returns once the error popup has closed.
// Without a live view it does nothing.
void SendUsFeedbackModal::HideCloseButton() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void SendUsFeedbackModal::ShowCloseButton() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

// The shared way out for the close button and for a request that succeeded.
void SendUsFeedbackModal::Finish() {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
}

void SendUsFeedbackNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(SendUsFeedbackModal::kModalResource), screen);
}

}  // namespace Quenfold
