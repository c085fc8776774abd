/*
 * Drives the support form from the click to the server's answer. A click passes a throttle into
 * SendFeedback, which checks the fields, collects the details, raises the blocker and starts the
 * request; the answer ends in OnSuccess, which closes the modal, or OnFail, which shows the error.
 * Two flags carry the state: sending bars a second request, and failedToSendFeedback lets the next
 * successful connect send again. Init has to run on each attach, because Release takes away the
 * bus listeners that supply the managers and the reconnect news.
 */
#include "services/feedback/send_us_feedback_view_model.h"

#include <exception>
#include <utility>

#include "account/dxl_manager.h"
#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/time/throttle_callback.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "core/util/string_dictionary.h"
#include "net/persistent_connection_channel.h"
#include "net/web/web_request.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "services/feedback/feedback_details.h"
#include "services/feedback/send_us_feedback_modal.h"
#include "services/send_us_feedback_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {

// Searches the children as well, so playing an error id on the blocker reaches the popup inside
// it.
void PlayFeedbackAnimation(platform::SceneObject* object, const char* id) {
  if (object != nullptr) AnimationHelper::StartAllAnimationsInChildren(object, id);
}

void SetFeedbackActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

SendUsFeedbackViewModel::SendUsFeedbackViewModel() {
  // The throttled callback goes through a handle, so a call that arrives after the form is
  // destroyed does nothing.
  platform::Handle<SendUsFeedbackViewModel> self = this;
  sendFeedbackClick = std::make_unique<ThrottleCallback>(
      [self] {
        if (SendUsFeedbackViewModel* me = self.Get()) me->SendFeedback();
      },
      kThrottleName);
}

// The bus listeners capture a bare this, so they must be gone before the object is.
SendUsFeedbackViewModel::~SendUsFeedbackViewModel() { Release(); }

void SendUsFeedbackViewModel::Init(SendUsFeedbackModal* owner) {
  modal = owner;
  failedToSendFeedback = false;
  sending = false;
  // Undoes what an earlier use may have left: OnFail hides the dots and leaves the blocker up when
  // there is a popup.
  SetFeedbackActive(loadingBlocker.Get(), false);
  SetFeedbackActive(loadingObject.Get(), true);

  // A pooled form attaches again: it listens afresh each time.
  Release();
  IEventBus& bus = EventBus::Instance();
  ListenerOwner* me = static_cast<ListenerOwner*>(this);
  bus.AddListener<PersistentConnectionChannel::OnConnectRequestFinished>(
      me, [this](PersistentConnectionChannel::OnConnectRequestFinished& e) {
        // Sending again goes through the whole of SendFeedback, so the fields are read and checked
        // anew and the details are fresh, not those of the failed try.
        if (e.connected && failedToSendFeedback) SendFeedback();
      });
  // The managers arrive through these listeners, possibly after the form is open. Collect accepts
  // null for each, so sending does not wait for them.
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(
      me, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) { dxlManager = e.Instance(); });
  userManager = UserManager::HasInstance() ? &UserManager::Instance() : nullptr;
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      me, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ShuffleIDUsageManager>>(
      me, [this](StickyChannel::ProviderRequestAsync<ShuffleIDUsageManager>& e) { shuffleUsage = e.Instance(); });

  // The click listener sits on the button, where Release does not reach it. Adding it on every
  // attach would trigger the throttle several times for one click.
  if (!wired) {
    wired = true;
    if (platform::Button* button = buttonSendFeedback.Get()) {
      platform::Handle<SendUsFeedbackViewModel> self = this;
      button->OnClick().AddListener([self] {
        if (SendUsFeedbackViewModel* model = self.Get()) model->sendFeedbackClick->Trigger();
      });
    }
  }
}

// Called from Init, OnSuccess, the modal's detach and the destructor, so it has to bear being
// repeated. Afterwards a reconnect no longer sends anything until Init runs again.
void SendUsFeedbackViewModel::Release() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

bool SendUsFeedbackViewModel::EmailIsValid(std::string_view address) { return FeedbackEmailIsValid(address); }

// With base B, code name Abc, version 1 and request send, the result is B/abc/v1/send. The base is
// expected without a closing slash, as one is added here.
std::string SendUsFeedbackViewModel::GetFeedbackApiUrl(int version, const std::string& request) {
  const std::string project = InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
  return ConfigManager::ConfigUrls().Qfapi_base() + "/" + project + "/v" + std::to_string(version) + "/" + request;
}

// An empty result covers a missing field, an empty one and a refused address alike. The text is
// not trimmed, so a trailing blank is refused.
std::string SendUsFeedbackViewModel::CheckedEmail() const {
  const platform::InputField* field = inputFieldEmail.Get();
  if (field == nullptr || field->GetText().empty() || !EmailIsValid(field->GetText())) return {};
  return field->GetText();
}

void SendUsFeedbackViewModel::SendFeedback() {
  // The blocker covers the form while a request runs; nothing may start a second one.
  if (sending) return;
  // Cleared before the checks: a try that stops at a bad field also cancels the pending resend.
  failedToSendFeedback = false;
  const std::string email = CheckedEmail();
  if (email.empty()) {
    if (platform::Text* title = emailTitle.Get()) PlayFeedbackAnimation(title->GetSceneObject(), kEmailShake);
    return;
  }
  const platform::InputField* messageField = inputFieldMessage.Get();
  const std::string message = messageField != nullptr ? messageField->GetText() : std::string();
  // The e-mail is checked first, so with both fields wrong just its title shakes. A message of
  // blanks counts as text.
  if (message.empty()) {
    if (platform::Text* title = messageTitle.Get()) PlayFeedbackAnimation(title->GetSceneObject(), kMessageShake);
    return;
  }
  const std::string details = FeedbackDetails::Collect(dxlManager, userManager, storage, shuffleUsage).ToJsonText();
  if (details.empty()) return Logger::Error(kParamsError);

  // The details name the device and the player's account: they go into the request's envelope
  // only, never into a log.
  StringDictionary parameters;
  parameters.Set("email", email);
  parameters.Set("message", message);
  parameters.Set("params", details);
  if (SendUsFeedbackModal* owner = modal.Get()) owner->HideCloseButton();
  SetFeedbackActive(loadingBlocker.Get(), true);
  // Set before Execute, so that an answer or an exception arriving during that call clears it and
  // is not overwritten afterwards.
  sending = true;
  EventBus::Instance().Publish(SendUsFeedbackChannel::SendUsFeedbackSend());

  WebRequest::Options options(timeOurDuration);
  options.requestType = WebRequest::RequestType::WebSocket;
  platform::Handle<SendUsFeedbackViewModel> self = this;
  WebRequest::WebRequestCallback callbacks;
  callbacks.onSuccess = [self](const WebRequest::Result&) {
    if (SendUsFeedbackViewModel* me = self.Get()) me->OnSuccess();
  };
  callbacks.onFail = [self](const WebRequest::Result& result) {
    // The server's own response is preferred, then the transport's error, then an empty text.
    if (SendUsFeedbackViewModel* me = self.Get()) me->OnFail(result.statusCode, result.response.value_or(result.error.value_or("")));
  };
  try {
    WebRequest::Create()->Execute(GetFeedbackApiUrl(kApiVersion, kRequestName), parameters, std::move(callbacks), options);
  } catch (const std::exception& error) {
    Logger::Exception(error);
    // An exception takes the ordinary failure path; otherwise sending would stay true and the
    // blocker would remain. The code -1 counts as unanswered, so the next connect tries again.
    OnFail(-1, error.what());
  }
}

void SendUsFeedbackViewModel::OnSuccess() {
  sending = false;
  SetFeedbackActive(loadingBlocker.Get(), false);
  failedToSendFeedback = false;
  // Dropped before the modal finishes, so no later reconnect can act on a form that is done.
  Release();
  if (SendUsFeedbackModal* owner = modal.Get()) owner->Finish();
}

void SendUsFeedbackViewModel::OnFail(int statusCode, const std::string& response) {
  sending = false;
  // Only a request that got no answer (no connection, or its time ran out: the connection reports
  // both as 408) is sent again on the next connect; one the server refused would be refused again
  // at every reconnect.
  const bool unanswered = statusCode < 0 || statusCode == kNoAnswerStatus;
  failedToSendFeedback = unanswered;
  if (hasErrorPopup) {
    // The blocker stays because the popup is its child. The player's OK plays the closing
    // animation, whose end calls HideErrorPopupComplete.
    SetFeedbackActive(loadingObject.Get(), false);
    PlayFeedbackAnimation(loadingBlocker.Get(), kErrorIn);
  } else {
    SetFeedbackActive(loadingBlocker.Get(), false);
  }
  // Published after failedToSendFeedback is set, so a connect that follows finds the flag and
  // sends again.
  if (unanswered) EventBus::Instance().Publish(PersistentConnectionChannel::Disconnect());
  Logger::Error(std::string(kFailLog) + std::to_string(statusCode) + " : " + response);
}

void SendUsFeedbackViewModel::ErrorPopupAction() {
  if (hasErrorPopup) PlayFeedbackAnimation(loadingBlocker.Get(), kErrorOut);
}

// The dots are made visible again for the next request. The resend flag is left alone: closing the
// popup does not cancel a retry.
void SendUsFeedbackViewModel::HideErrorPopupComplete() {
  SetFeedbackActive(loadingBlocker.Get(), false);
  SetFeedbackActive(loadingObject.Get(), true);
  if (SendUsFeedbackModal* owner = modal.Get()) owner->ShowCloseButton();
}

}  // namespace Quenfold
